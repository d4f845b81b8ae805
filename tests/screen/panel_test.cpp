/*
 * Drives the main menu panel on a headless console and checks the cells it leaves behind. A test
 * queues its keys first and then calls the panel through the fixture, because the panel reads them
 * during the call. The panel writes the chosen entry and the adjusted spacing back into the
 * fixture, and the tests compare these with characters and attributes read from the screen grid.
 * Keys still pending afterwards show whether the panel read input at all.
 */
#include "screen/panel.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keys.h"
#include "screen/editfield.h"
#include "screen/status.h"

namespace pnx {
namespace {

// GoogleTest builds a fresh fixture for each test, so keys and cells carry over only between the
// cases of a loop inside one test. Such a case must use up its own keys, or the next one would
// read them.
struct PanelFixture : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  int fg = 7, bg = 1;
  // The background sits in the high four bits: foreground 7 on background 1 gives 0x17, and
  // swapping them gives 0x71.
  uint8_t normal = 0x17, reverse = 0x71;
  int choice = 0, spacing = 0;

  void SetUp() override {
    ui.screen.console = &console;
    ui.colours.dim = 0x18;
    // Attribute 0x07 differs from the panel's colours and from the shadow's 8, so a cell still
    // holding it was not painted.
    ClearRect(ui.screen, 1, 1, kRows, kColumns, 0x07);
  }

  // Slot 0 is the title, so entry k is e[k]. The name table has twelve names, which makes 12 the
  // largest n.
  static std::vector<std::string> entries(int n) {
    std::vector<std::string> e{"Title"};
    const char* names[] = {"Information", "Contracts", "Assumptions", "Reports", "Management",
                           "Setup", "Options", "Extra", "Notes", "Quit", "Rates", "Jobs"};
    for (int i = 0; i < n; ++i) e.emplace_back(names[i]);
    return e;
  }

  // The panel takes spacing and choice from the fixture and changes them there, so both are set
  // again before each call.
  void run(std::vector<std::string>& e, int startChoice = 1, int space = 2, int position = 1) {
    choice = startChoice;
    spacing = space;
    MainMenuPanel(ui, position, e, bg, fg, spacing, choice);
  }

  std::string text(int row, int col, std::size_t n) { return ReadScreenText(ui.screen, row, col, n); }
  uint8_t attr(int row, int col) { return ui.screen.cell(row, col).attr; }
};

TEST_F(PanelFixture, SevenEntriesWithSpacingTwo) {
  auto e = entries(7);
  console.pushKey(key::Esc);
  run(e);
  // w = 13 (" Information "), x = 4, frame columns 2..18.
  EXPECT_EQ(text(1, 2, 17), "\xc9" + std::string(15, '\xcd') + "\xbb");
  EXPECT_EQ(text(2, 4, 13), "    Title    ");
  EXPECT_EQ(text(3, 2, 17), "\xc7" + std::string(15, '\xc4') + "\xb6");
  const int rows[] = {5, 7, 9, 11, 13, 15, 17};
  // Entry i + 1 stands on row 5 + 2 * i. The text is trimmed because the entry is padded within
  // its 13 columns.
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(TrimBlanks(text(rows[i], 4, 13)), e[static_cast<std::size_t>(i + 1)]) << rows[i];
  EXPECT_EQ(text(19, 2, 1), "\xc8");
  EXPECT_EQ(text(18, 2, 1), "\xba");
  // Shadow: columns 19-20 from row 2 to 19, row 20 from column 4 to 20.
  EXPECT_EQ(attr(2, 19), 8);
  EXPECT_EQ(attr(19, 20), 8);
  EXPECT_EQ(attr(20, 4), 8);
  // The shadow lies one row down and two columns right of the frame, so these two cells just
  // outside its ends keep the cleared attribute.
  EXPECT_EQ(attr(20, 3), 0x07);
  EXPECT_EQ(attr(1, 19), 0x07);
  EXPECT_EQ(attr(5, 4), reverse);
  EXPECT_EQ(attr(7, 4), normal);
  EXPECT_EQ(attr(2, 8), Brighten(normal));  // the title while the panel runs
}

// A digit or function key within the range chooses without Enter. With seven entries, 8 and F8 are
// ignored, so those cases need Esc to end the call, and the result is 0.
TEST_F(PanelFixture, DirectChoiceByDigitAndFunctionKey) {
  struct Case { std::vector<int> keys; int choice; };
  const Case cases[] = {
      {{'8', key::Esc}, 0},
      {{key::F7}, 7},
      {{key::F8, key::Esc}, 0},
      {{'3'}, 3},
      {{key::F2}, 2},
  };
  for (const auto& c : cases) {
    auto e = entries(7);
    for (int k : c.keys) console.pushKey(k);
    run(e);
    EXPECT_EQ(choice, c.choice) << c.keys.front();
  }
}

TEST_F(PanelFixture, ArrowsWrapRound) {
  struct Case { std::vector<int> keys; int choice; };
  const Case cases[] = {
      {{key::Up, key::Enter}, 7},
      {{key::End, key::Down, key::Enter}, 1},
      {{key::Down, key::Down, key::Enter}, 3},
      {{key::End, key::Home, key::Enter}, 1},
  };
  for (const auto& c : cases) {
    auto e = entries(7);
    for (int k : c.keys) console.pushKey(k);
    run(e);
    EXPECT_EQ(choice, c.choice);
  }
}

// Esc leaves the panel on the screen, which lets the test see where the bar was. Entry 7 is on row
// 5 + 6 * 2 = 17.
TEST_F(PanelFixture, UpOnTheFirstEntryHighlightsTheLast) {
  auto e = entries(7);
  console.pushKeys({key::Up, key::Esc});
  run(e);
  EXPECT_EQ(attr(17, 4), reverse);
  EXPECT_EQ(attr(5, 4), normal);
  // The bar covers " Options " only, not the panel's full width.
  EXPECT_EQ(attr(17, 12), reverse);
  EXPECT_EQ(attr(17, 13), normal);
}

TEST_F(PanelFixture, EscReturnsZeroWithoutGreying) {
  auto e = entries(7);
  console.pushKey(key::Esc);
  run(e);
  EXPECT_EQ(choice, 0);
  EXPECT_EQ(attr(7, 4), normal);
  EXPECT_EQ(attr(1, 2), normal);
  EXPECT_EQ(ui.status.current, msg::Blank);
}

// After a choice the frame and the other entries take the dim colour, while entry 2, on row 7, is
// brightened instead.
TEST_F(PanelFixture, ChoiceGreysThePanelAndMarksTheEntry) {
  auto e = entries(7);
  console.pushKeys({key::Down, key::Enter});
  run(e);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(attr(1, 2), ui.colours.dim);
  EXPECT_EQ(attr(5, 4), ui.colours.dim);
  EXPECT_EQ(attr(7, 4), Brighten(normal));
}

// With up to nine entries a letter is matched against first letters, ignoring case. Beyond nine it
// is an entry number, A for 10 to C for 12, so 'a' gives 10 although Assumptions, entry 3, begins
// with A.
TEST_F(PanelFixture, LettersHighlightOrChoose) {
  struct Case { int n; std::vector<int> keys; int choice; };
  const Case cases[] = {
      {6, {'r'}, 4},                       // unique first letters: chosen at once
      {7, {'s', key::Enter}, 6},           // shared first letter: Enter confirms
      {10, {'a'}, 10},                     // more than nine entries: A is entry 10
      {12, {'C'}, 12},
      {10, {'C', key::Esc}, 0},            // no entry 12
  };
  for (const auto& c : cases) {
    auto e = entries(c.n);
    if (c.n == 7) e[7] = "Summary";        // Setup and Summary share S
    for (int k : c.keys) console.pushKey(k);
    run(e);
    EXPECT_EQ(choice, c.choice) << c.n;
  }
}

TEST_F(PanelFixture, SharedFirstLetterOnlyMovesTheHighlight) {
  auto e = entries(7);
  e[7] = "Summary";
  console.pushKeys({'s', 's', key::Esc});
  run(e);
  EXPECT_EQ(choice, 0);
  EXPECT_EQ(attr(17, 4), reverse);  // Setup on row 15, then Summary on row 17
  EXPECT_EQ(attr(15, 4), normal);
}

// The rows fit a bottom frame on row 3 + spacing * (n + 1): seven entries at spacing 2 give 19,
// six at 3 give 24. Two entries at 9 would need row 30, while 7 ends on row 24.
TEST_F(PanelFixture, SpacingIsNormalisedAndTheCallerSeesIt) {
  struct Case { int n, given, expected; };
  const Case cases[] = {
      {6, -1, 3}, {7, -1, 2}, {4, 5, 3}, {4, 0, 1}, {4, -3, 1},
      {2, -1, 7},  // 18 \ 2 = 9 would run off the screen
  };
  for (const auto& c : cases) {
    auto e = entries(c.n);
    console.pushKey(key::Esc);
    run(e, 1, c.given);
    EXPECT_EQ(spacing, c.expected) << c.n << " " << c.given;
  }
}

TEST_F(PanelFixture, ShadowNeverGreysTheStatusLine) {
  auto e = entries(6);
  console.pushKey(key::Esc);
  run(e, 1, -1);  // bottom frame on row 24
  EXPECT_EQ(text(24, 2, 1), "\xc8");
  // The shadow of a frame ending on row 24 would fall on row 25, and column 10 lies within its
  // width.
  EXPECT_NE(attr(25, 10), 8);
}

// Neither hook ends the panel, so Enter still chooses entry 1. The file hook turns the cursor on
// to prove that the panel hides it again afterwards.
TEST_F(PanelFixture, HooksForHelpAndFiles) {
  int helps = 0, files = 0;
  ui.onHelp = [&](Ui&) { ++helps; };
  ui.onFiles = [&](Ui& u) {
    ++files;
    ShowCursor(u.screen, true);
  };
  auto e = entries(7);
  console.pushKeys({key::F1, key::AltF, key::Enter});
  run(e);
  EXPECT_EQ(helps, 1);
  EXPECT_EQ(files, 1);
  EXPECT_EQ(choice, 1);
  EXPECT_FALSE(ui.screen.cursor.visible);
}

// A start choice of -3 draws the panel with entry 3 highlighted, on row 9, and returns. The queued
// Enter stays unread and the title is not brightened, since the panel never ran.
TEST_F(PanelFixture, NegativeChoiceDrawsAndReturnsWithoutKeys) {
  auto e = entries(7);
  console.pushKey(key::Enter);
  run(e, -3);
  EXPECT_EQ(console.pendingKeys(), 1u);
  EXPECT_EQ(attr(9, 4), reverse);
  EXPECT_EQ(attr(2, 8), normal);
}

TEST_F(PanelFixture, NegativePositionRunsThePanelAlreadyShown) {
  auto e = entries(7);
  run(e, -1);
  CellGrid drawn = ui.screen.cells;
  ClearRect(ui.screen, 1, 19, 20, 20, 0x07);  // the shadow goes; it must not come back
  console.pushKeys({key::Down, key::Enter});
  run(e, 1, 2, -1);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(attr(3, 19), 0x07);
  EXPECT_NE(ui.screen.cells, drawn);
}

TEST_F(PanelFixture, SecondPositionMovesRightAndDown) {
  auto e = entries(3);
  console.pushKey(key::Esc);
  run(e, 1, 1, 2);
  // x = 16, title on row 4, frame from row 3, column 14.
  EXPECT_EQ(text(3, 14, 1), "\xc9");
  EXPECT_EQ(TrimBlanks(text(4, 16, 13)), "Title");
  EXPECT_EQ(TrimBlanks(text(6, 16, 13)), "Information");
}

// Blank strings after the title do not count as entries, so the call returns 0 without touching
// the queued key.
TEST_F(PanelFixture, NoEntriesReturnsAtOnce) {
  std::vector<std::string> e{"Title", "", ""};
  console.pushKey(key::Enter);
  run(e);
  EXPECT_EQ(choice, 0);
  EXPECT_EQ(console.pendingKeys(), 1u);
}

}  // namespace
}  // namespace pnx

namespace pnx {
namespace {

TEST_F(PanelFixture, TypedCallRunsDrawsOrReadsTheShownPanel) {
  struct Case { PanelMode mode; std::vector<int> keys; int choice; std::size_t keysLeft; };
  // The order matters. RunShown needs the panel drawn by the cases before it, and DrawOnly comes
  // last because it leaves its Enter in the queue, where a later case would read it.
  const Case cases[] = {
      {PanelMode::DrawAndRun, {key::Down, key::Enter}, 2, 0},
      {PanelMode::DrawAndRun, {key::Esc}, 0, 0},
      {PanelMode::RunShown, {'4'}, 4, 0},
      {PanelMode::DrawOnly, {key::Enter}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto e = entries(7);
    for (int k : c.keys) console.pushKey(k);
    PanelResult r = ShowMainMenuPanel(
        ui, e, {.mode = c.mode, .background = bg, .foreground = fg, .spacing = 2,
                .choice = c.mode == PanelMode::DrawOnly ? 3 : 1});
    EXPECT_EQ(r.choice, c.choice);
    EXPECT_EQ(r.spacing, 2);
    EXPECT_EQ(console.pendingKeys(), c.keysLeft);
  }
  EXPECT_EQ(attr(9, 4), reverse);  // DrawOnly highlighted entry 3
}

}  // namespace
}  // namespace pnx
