/*
 * Checks the status line on row 25: the text of each message, its colours, and how one message
 * replaces another. Drawing a message also records its number as the current one, and the busy
 * message relies on this to bring back the prompt it covered. The tests go through the number
 * passed in, the recorded state and the screen row, since a call can change all three.
 */
#include "screen/status.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/keyboard.h"

namespace pnx {
namespace {

struct StatusFixture : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  void SetUp() override {
    ui.screen.console = &console;
    ui.colours.defaultFg = 7;
    ui.colours.defaultBg = 1;
    ui.colours.normal = MakeAttribute(7, 1);
  }
  std::string row25() { return ReadScreenText(ui.screen, 25, 1, 80); }
};

TEST_F(StatusFixture, EveryMessageIsLaidOutOnExactly80Columns) {
  for (int n = 0; n < 36; ++n) EXPECT_EQ(StatusText(n).size(), 80u) << n;
  std::string dots = StatusText(30);
  EXPECT_EQ(dots.substr(0, 11), std::string(9, ' ') + "\x18\x19");
  EXPECT_EQ(dots.substr(11, 13), std::string(9, ' ') + "PgUp");
  // The text has 14 characters, which leaves 33 blanks on either side of it.
  EXPECT_EQ(StatusText(12), std::string(33, ' ') + "Please Wait..." + std::string(33, ' '));
  EXPECT_EQ(StatusText(21).substr(0, 10), std::string(6, ' ') + "\x1b\x1a\x18\x19");
  EXPECT_EQ(StatusText(7), std::string(80, ' '));
}

// Left is character 27 and Right 26: every "left right" pair reads in that order.
TEST_F(StatusFixture, ArrowPairsReadLeftThenRight) {
  struct Case { int number; const char* segment; };
  const Case cases[] = {
      {6, "\x1b\x1a Adjust"}, {8, "\x1b\x1a\x18\x19 Move"}, {17, "\x1b\x1a Adjust"},
      {21, "\x1b\x1a\x18\x19"}, {22, "\x1b\x1a\x18\x19"}, {31, "\x1b\x1a Adjust"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(StatusText(c.number).find(c.segment), std::string::npos) << c.number;
    EXPECT_EQ(StatusText(c.number).find("\x1a\x1b"), std::string::npos) << c.number;
  }
}

// The number is passed by reference. The first call with the busy message draws it; the second
// restores prompt 6 and writes 6 back into n, which tells the caller what is showing again.
TEST_F(StatusFixture, BusyMessageTogglesBackToThePromptItReplaced) {
  StatusLine(ui, 6);
  int n = msg::Updating;
  StatusLine(ui, n);
  EXPECT_EQ(n, msg::Updating);
  EXPECT_NE(row25().find("Updating Results -- Please Wait"), std::string::npos);
  n = msg::Updating;
  StatusLine(ui, n);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(row25(), StatusText(6));
}

TEST_F(StatusFixture, AttributesFollowTheMessage) {
  StatusLine(ui, 7);
  EXPECT_EQ(ui.screen.cell(25, 1).attr, MakeAttribute(1, 7));
  StatusLine(ui, 0);
  EXPECT_EQ(ui.screen.cell(25, 1).attr, ui.colours.normal);
  StatusLine(ui, 12);
  // Adding 16 to the foreground asks for blinking. With maxColour at 1 the same message is drawn
  // without it.
  EXPECT_EQ(ui.screen.cell(25, 40).attr, MakeAttribute(1 + 16, 7));  // blinking
  ui.colours.maxColour = 1;
  StatusLine(ui, 12);
  EXPECT_EQ(ui.screen.cell(25, 40).attr, MakeAttribute(1, 7));
}

// The typed-ahead x must be thrown away and the y read. Had x been accepted, y would still be
// pending; had both been discarded, the read would have found the queue exhausted. The cursor gets
// its position back but stays hidden.
TEST_F(StatusFixture, AnyKeyWaitsForAFreshKeyAndRestoresTheCursor) {
  console.pushTypeAhead('x');
  console.pushKey('y');
  LocateCursor(ui.screen, 5, 9);
  ShowCursor(ui.screen, true);
  StatusLine(ui, msg::AnyKey);
  EXPECT_EQ(console.pendingKeys(), 0u);
  EXPECT_EQ(console.exhaustedReads(), 0);
  EXPECT_EQ(ui.screen.cursor.row, 5);
  EXPECT_EQ(ui.screen.cursor.col, 9);
  EXPECT_FALSE(ui.screen.cursor.visible);
}

TEST_F(StatusFixture, NumbersBeyondTheTableBecomeCurrentButDrawNothing) {
  StatusLine(ui, 6);
  StatusLine(ui, msg::NoPrompt);
  EXPECT_EQ(ui.status.current, msg::NoPrompt);
  EXPECT_EQ(row25(), StatusText(6));
}

TEST_F(StatusFixture, MemoryFiguresCarryTheirLabelsAndUnits) {
  ui.switches.mem = true;
  int number = 0;
  StatusLine(ui, number);
  const char* labels[] = {"RAM ", "Stack ", "Addr "};
  // The amounts depend on the machine, so only their form is checked: the label in front, some
  // digit, and a unit in the last two characters that are not blank.
  for (int row = 1; row <= 3; ++row) {
    std::string figure = ReadScreenText(ui.screen, row, 65, 14);
    SCOPED_TRACE(figure);
    EXPECT_EQ(figure.rfind(labels[row - 1], 0), 0u);
    std::size_t end = figure.find_last_not_of(' ');
    ASSERT_NE(end, std::string::npos);
    std::string unit = figure.substr(end - 1, 2);
    EXPECT_TRUE(unit == "KB" || unit == "MB" || unit == "GB");
    EXPECT_NE(figure.find_first_of("0123456789"), std::string::npos);
  }
}

}  // namespace
}  // namespace pnx
