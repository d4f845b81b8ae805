/*
 * Checks help texts from their lines to the box on the screen. Reading the lines gives a title and
 * a body, the layout derives the box from their size, and drawing needs both. Showing a help does
 * all this, waits for a key and then puts back the cells and the status line. The last test
 * reaches the same path through F1 in a menu.
 */
#include "windows/help_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/keys.h"
#include "screen/menu.h"
#include "screen/status.h"
#include "windows/recording_console.h"

namespace pnx {
namespace {

// The box is centred on 80 columns and is 8 columns and 2 rows larger than the text, counted from
// its first edge. For a width of 67, left is 2 and right 2 + 67 + 8 = 77; for a height of 15, top
// is 4 and bottom 4 + 15 + 2 = 21. Titles are centred by themselves: 40 characters start in column
// (80 - 40) / 2 = 20.
TEST(HelpBoxLayout, EachBuiltInHelpSitsWhereItsSizeSays) {
  struct Case { int number; int height, width, left, top, right, bottom, titleColumn; };
  const Case cases[] = {
      {help::Menus, 15, 67, 2, 4, 77, 21, 30},
      {help::InputVariables, 15, 63, 4, 4, 75, 21, 20},
      {help::OutputWindows, 19, 67, 2, 2, 77, 23, 17},
  };
  for (const Case& c : cases) {
    HelpBox b = LayOutHelpBox(BuiltInHelpText(c.number));
    EXPECT_EQ(b.height, c.height) << c.number;
    EXPECT_EQ(b.width, c.width) << c.number;
    EXPECT_EQ(b.left, c.left) << c.number;
    EXPECT_EQ(b.top, c.top) << c.number;
    EXPECT_EQ(b.right, c.right) << c.number;
    EXPECT_EQ(b.bottom, c.bottom) << c.number;
    EXPECT_EQ(b.titleColumn, c.titleColumn) << c.number;
  }
}

TEST(HelpText, BodyEndsAfterTheFirstLineEndingWithAPoint) {
  struct Case {
    std::vector<std::string_view> lines;
    std::size_t bodyLines;
  };
  // Without a closing point the body would run to the end of the lines; 29 lines after the title
  // are enough to reach the cap instead.
  const std::vector<std::string_view> long30(30, "no end here");
  const Case cases[] = {
      // A point before the backslash does not end the body.
      {{"Title", "must hit Enter/Return to select.\\", "next.", "after"}, 2},
      {{"Title", "one.", "two."}, 1},
      // A trailing blank after the point does not end it either.
      {{"Title", "ends with a blank. ", "last."}, 2},
      {{"Title", "", "x", "y"}, 3},
      {{"Title"}, 0},
      {long30, kMaxHelpBodyLines},
  };
  for (const Case& c : cases) {
    HelpText t = ReadHelpText(c.lines);
    // The remainder keeps the index valid for the case with a title alone: 1 % 1 is 0, and any
    // longer list gives 1.
    EXPECT_EQ(t.body.size(), c.bodyLines) << c.lines[1 % c.lines.size()];
  }
  EXPECT_EQ(BuiltInHelpText(help::Menus).body.back(),
            "For detailed help, select 'Information & Help' on main menu.");
  EXPECT_EQ(BuiltInHelpText(help::Menus).body.size(), 11u);
}

// Letters change with row plus column, so text shifted by one cell is noticed. The attribute
// equals the row number, so an untouched cell in row 24 still has attribute 24.
struct HelpScreenFixture : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  void SetUp() override {
    ui.screen.console = &console;
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kColumns; ++c)
        ui.screen.putCell(r, c, static_cast<uint8_t>('a' + (r + c) % 26), static_cast<uint8_t>(r));
  }
  std::string text(int row, int col, std::size_t n) const { return ReadScreenText(ui.screen, row, col, n); }
};

// The body starts two rows below the top and four columns inside the left edge, at row 6, column
// 8. Its first line ends in a backslash, so row 7 stays empty and the next line moves to row 8.
// The blanks read after "keystroke" show that the backslash itself is not drawn.
TEST_F(HelpScreenFixture, BackslashLinesLeaveAnEmptyRowAndLoseTheBackslash) {
  HelpText t = BuiltInHelpText(help::InputVariables);
  HelpBox b = LayOutHelpBox(t);
  DrawHelpBox(ui.screen, t, b);
  EXPECT_EQ(text(4, 20, 40), "Keystrokes for Adjusting Input Variables");
  EXPECT_EQ(text(6, 8, 64), "Left/Right and Plus/Minus:      1 increment for each keystroke  ");
  EXPECT_EQ(text(7, 5, 70), std::string(70, ' '));
  EXPECT_EQ(text(8, 8, 12), "Ctrl-Arrows:");
  EXPECT_EQ(text(20, 8, 45), "ESC Key:                        Exit to menu.");
  for (int r = 5; r < b.bottom; ++r) EXPECT_EQ(ui.screen.cell(r, 4).ch, 179) << r;
  EXPECT_EQ(ui.screen.cell(4, 4).ch, 218);
  EXPECT_EQ(ui.screen.cell(21, 75).ch, 217);
  EXPECT_EQ(ui.screen.cell(10, 40).attr, 48);
}

// The box covers rows 2 to 23 and columns 2 to 77. Its shadow, attribute 8, takes columns 78 and
// 79 from row 3 down, and row 24 from column 4 on. The second row of cases lies just outside and
// keeps the row number as attribute.
TEST_F(HelpScreenFixture, ShadowFallsRightAndBelowTheBox) {
  HelpText t = BuiltInHelpText(help::OutputWindows);
  HelpBox b = LayOutHelpBox(t);
  const Cell below = ui.screen.cell(24, 79);
  DrawHelpBox(ui.screen, t, b);
  struct Case { int row, col; uint8_t attr; };
  const Case cases[] = {
      {3, 78, 8}, {3, 79, 8}, {24, 79, 8}, {24, 4, 8},
      {2, 78, 2}, {24, 3, 24}, {3, 80, 3}, {25, 79, 25},
  };
  for (const Case& c : cases) EXPECT_EQ(ui.screen.cell(c.row, c.col).attr, c.attr) << c.row << "," << c.col;
  EXPECT_EQ(ui.screen.cell(24, 79).ch, below.ch);  // the shadow keeps what lies under it
  EXPECT_EQ(text(2, 17, 46), "Keystrokes for Managing Output Display Windows");
  EXPECT_EQ(text(22, 6, 10), "by togglin");
}

TEST_F(HelpScreenFixture, AKeyPutsBackTheScreenAndTheStatusLine) {
  StatusLine(ui, msg::SubMenu);
  // Taken after the status line is written, so the comparison below covers that row too.
  const CellGrid before = ui.screen.cells;
  console.pushKey('x');
  ShowHelp(ui, help::Menus);
  // While it waited the box and the prompt were shown.
  EXPECT_EQ(console.rowText(4).substr(29, 20), "Selecting Menu Items");
  EXPECT_EQ(console.rowText(25), StatusText(msg::AnyKey));
  EXPECT_EQ(console.pendingKeys(), 0u);
  EXPECT_EQ(ui.screen.cells, before);
  EXPECT_EQ(ui.status.current, msg::SubMenu);
}

// No key is queued: a number without a text has to return before anything is presented or waited
// for.
TEST_F(HelpScreenFixture, UnknownNumbersShowNothing) {
  const CellGrid before = ui.screen.cells;
  for (int n : {-1, 3, 96}) {
    ShowHelp(ui, n);
    EXPECT_EQ(console.presents(), 0) << n;
    EXPECT_EQ(ui.screen.cells, before) << n;
  }
}

TEST(MenuHelp, F1InAMenuShowsHelpZeroAndTheMenuGoesOnAsItWas) {
  testing::RecordingConsole console;
  Ui ui;
  ui.screen.console = &console;
  // The menu reaches the help through this hook. The 'x' queued after F1 is taken by the help box,
  // so the menu does not see it.
  ui.onHelp = ShowMenuHelp;
  MenuState menus;
  int level = 1, selection = 1, width = 0, bottom = 0, mode = menumode::Once;
  std::string key;
  std::vector<std::string> items = {"", "Wages", "Benefits", "Schedule"};
  LocateCursor(ui.screen, 3, 10);
  console.pushKeys({key::F1, 'x', key::Down, key::Enter});
  MenuPick(ui, menus, level, items, selection, width, bottom, key, mode, ui.colours.menuScheme);
  EXPECT_EQ(selection, 2);
  // Frames: the menu, the help box, the menu again for Down.
  ASSERT_GE(console.frames.size(), 3u);
  const auto& menu = console.frames[0];
  const auto& help = console.frames[1];
  // Recorded before Down takes effect, so its text must equal the first frame row by row.
  const auto& after = console.frames[2];
  EXPECT_EQ(testing::frameText(help.cells, 4, 30, 20), "Selecting Menu Items");
  EXPECT_EQ(testing::frameText(help.cells, 25, 1, 80), StatusText(msg::AnyKey));
  for (int r = 1; r <= kRows; ++r)
    EXPECT_EQ(testing::frameText(after.cells, r, 1, 80), testing::frameText(menu.cells, r, 1, 80)) << r;
}

}  // namespace
}  // namespace pnx
