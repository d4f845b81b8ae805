#include "shell/title.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keys.h"
#include "shell/display.h"

namespace pnx {
namespace {

struct TitleFixture : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  void SetUp() override {
    ui.screen.console = &console;
    SetUpDisplay(ui);
    // Something on the screen before, so a clear shows.
    for (int r = 1; r <= 25; ++r) WriteText(ui.screen, r, 1, std::string(80, '#'), 0x4e);
  }
  bool inBlock(int r, int c) const {
    return r >= kTitleBlockTop && r <= kTitleBlockBottom && c >= kTitleBlockLeft && c <= kTitleBlockRight;
  }
  std::string text(int r, int c, std::size_t n) const { return ReadScreenText(ui.screen, r, c, n); }
};

TEST_F(TitleFixture, NoLogoSwitchOnlyClearsInTheDefaultColours) {
  ui.switches.noLogo = true;
  ShowTitle(ui);
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      ASSERT_EQ(ui.screen.cell(r, c).ch, ' ');
      ASSERT_EQ(ui.screen.cell(r, c).attr, 0x17);
    }
  EXPECT_EQ(console.ticks(), 0u);
}

TEST_F(TitleFixture, FinalScreenIsTheSteppedBlockAndNothingElse) {
  ShowTitle(ui);
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      if (inBlock(r, c)) continue;
      ASSERT_EQ(ui.screen.cell(r, c).ch, ' ') << r << "," << c;
      ASSERT_EQ(ui.screen.cell(r, c).attr, 0x17) << r << "," << c;
    }
  // The innermost frame (rows 16-21, columns 49-76) has stepped three rows
  // down and three columns right.
  EXPECT_EQ(ui.screen.cell(19, 52).ch, 218);
  EXPECT_EQ(ui.screen.cell(19, 79).ch, 191);
  EXPECT_EQ(ui.screen.cell(24, 52).ch, 192);
  EXPECT_EQ(ui.screen.cell(24, 79).ch, 217);
  for (int c = kTitleBlockLeft; c < 52; ++c) EXPECT_EQ(ui.screen.cell(20, c).ch, ' ') << c;  // erased frames
  // The credit line, bright, and the subtitle the box left inside the frame.
  // The credit line stands in the middle of the frame's inside (columns 53-78).
  EXPECT_EQ(text(23, 53, 26), "  A negotiation exercise  ");
  EXPECT_EQ(ui.screen.cell(23, 55).attr, 0x1f);
  EXPECT_NE(text(20, 53, 26).find("A Fancy Calculator"), std::string::npos);
  EXPECT_NE(text(22, 53, 26).find("Collective Bargaining"), std::string::npos);
}

// A key arrives once the animation has waited `after` ticks.
struct KeyDuringTitle : platform::HeadlessConsole {
  uint32_t after = 0;
  int key = 0;
  void waitTicks(int n) override {
    HeadlessConsole::waitTicks(n);
    if (key != 0 && ticks() >= after) {
      pushKey(key);
      key = 0;
    }
  }
};

TEST_F(TitleFixture, AKeyEndsTheAnimationAtOnceAndIsUsedUp) {
  ShowTitle(ui);
  const platform::CellGrid resting = ui.screen.cells;
  const uint32_t fullLength = console.ticks();

  struct Case {
    uint32_t after;
    int key;
  };
  const Case cases[] = {
      {1, key::Esc},     // while the title lines slide in
      {30, 'x'},         // during the long pause
      {60, key::Enter},  // while the box slides
      {fullLength - 4, key::F1},  // during the last step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    KeyDuringTitle keys;
    keys.after = c.after;
    keys.key = c.key;
    ui.screen.console = &keys;
    ShowTitle(ui);
    EXPECT_EQ(ui.screen.console, &keys);  // given back for the menus
    EXPECT_EQ(keys.pollKey(), 0);         // the key is used up
    EXPECT_LT(keys.ticks(), fullLength);
    EXPECT_LE(keys.ticks(), c.after + 24);
    EXPECT_TRUE(ui.screen.cells == resting) << "the title does not end on its resting screen";
  }
}

TEST_F(TitleFixture, WaitsOnTheClockAndShowsTheBoxOnTheWay) {
  ShowTitle(ui);
  // 24 + 11 x 2 + 11 x 2 + 9 x 2 + 3 x 4 ticks of animation, besides the sliding text.
  EXPECT_GT(console.ticks(), 98u);
  EXPECT_GT(console.presents(), 40);
}

TEST_F(TitleFixture, TitleLinesSlideIntoTheBoxFirst) {
  // Stop the picture right after the title lines: a title screen of its own
  // shows them in the box at the top left before it moves.
  struct Stop : platform::HeadlessConsole {
    std::string row4, row6, row7;
    void waitTicks(int n) override {
      if (n == 24) {
        std::string r4 = rowText(4), r6 = rowText(6), r7 = rowText(7);
        row4 = r4, row6 = r6, row7 = r7;
      }
      HeadlessConsole::waitTicks(n);
    }
  } stop;
  ui.screen.console = &stop;
  ShowTitle(ui);
  EXPECT_EQ(stop.row4.substr(0, 36).find("***** PNX 2.2 *****"), 8u);
  EXPECT_EQ(stop.row6.substr(0, 36).find("A Fancy Calculator"), 9u);
  // "for" is followed by a blank, not a stray accented letter.
  EXPECT_EQ(stop.row7.substr(2, 32).find("for "), 14u);
  EXPECT_EQ(stop.row7.find('\xa0'), std::string::npos);
  EXPECT_EQ(static_cast<unsigned char>(stop.row4[0]), 179);
  EXPECT_EQ(static_cast<unsigned char>(stop.row4[2]), 179);
}

}  // namespace
}  // namespace pnx
