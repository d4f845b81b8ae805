/*
 * Exercises the screen drawing functions against an in-memory screen, then the keyboard and timing
 * calls against a headless console. Most screen tests start from 25 rows of 80 dots in attribute
 * 0x17, so a cell that was wrongly touched or wrongly skipped shows up at once. Rows and columns
 * count from 1, and rectangles are given as top, left, bottom, right with both ends included.
 * Within a test the calls share one screen, so later checks depend on what earlier calls left
 * there.
 */
#include "screen/video.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/keyboard.h"

namespace pnx {
namespace {

struct VideoFixture : ::testing::Test {
  Screen s;
  void SetUp() override {
    for (int r = 1; r <= 25; ++r) WriteText(s, r, 1, std::string(80, '.'), 0x17);
  }
  std::string text(int row, int col, std::size_t n) { return ReadScreenText(s, row, col, n); }
};

TEST_F(VideoFixture, PrintAtCursorRunsOnAndKeepsTheCursor) {
  LocateCursor(s, 3, 78);
  // Three characters fill columns 78 to 80 of row 3 and the other two go on at row 4, column 1.
  PrintAtCursor(s, "abcde", 0x4e);
  EXPECT_EQ(text(3, 78, 3), "abc");
  EXPECT_EQ(text(4, 1, 3), "de.");
  EXPECT_EQ(s.cell(4, 2).attr, 0x4e);
  EXPECT_EQ(s.cursor.row, 3);
  EXPECT_EQ(s.cursor.col, 78);
  // 255 changes the characters only; an empty text changes nothing.
  PrintAtCursor(s, "\x01", kKeepAttribute);
  EXPECT_EQ(s.cell(3, 78).ch, 1);
  EXPECT_EQ(s.cell(3, 78).attr, 0x4e);
  // A full copy of the grid, so the comparison covers characters and attributes of all cells.
  CellGrid before = s.cells;
  PrintAtCursor(s, "", 0x70);
  EXPECT_EQ(s.cells, before);
  // The last cell of the screen is written; nothing beyond it.
  LocateCursor(s, 25, 79);
  PrintAtCursor(s, "xyz", 0x70);
  EXPECT_EQ(text(25, 79, 2), "xy");
  // If "z" wrapped round to the top it would replace this dot.
  EXPECT_EQ(text(1, 1, 1), ".");
}

TEST_F(VideoFixture, PrintAtPositionOnlyForKnownDisplays) {
  const int shown[] = {1, 2, 3, -1, -3, -7, -11};
  for (int display : shown) {
    PrintAtPosition(s, "ok", 0x70, display, 2, 5);
    EXPECT_EQ(text(2, 5, 2), "ok") << display;
    // The dots are put back so that the next display cannot pass on the text left by this one.
    WriteText(s, 2, 5, "..", 0x17);
  }
  const int refused[] = {0, 4, -12};
  for (int display : refused) {
    PrintAtPosition(s, "no", 0x70, display, 2, 5);
    EXPECT_EQ(text(2, 5, 2), "..") << display;
  }
}

TEST_F(VideoFixture, PrintLinesShowsAWindowOfEachElement) {
  std::vector<std::string> lines{"unused", "abcdef", "ab", ""};
  LocateCursor(s, 5, 10);
  // Elements 1 to 3 are shown from their character 2, four columns wide. "abcdef" gives "bcde";
  // shorter elements are filled with blanks, so old dots inside the window vanish.
  PrintLines(s, lines, 1, 3, 2, 4, 0x1e);
  EXPECT_EQ(text(5, 9, 6), ".bcde.");
  EXPECT_EQ(text(6, 10, 4), "b   ");
  EXPECT_EQ(text(7, 10, 4), "    ");
  EXPECT_EQ(text(8, 10, 4), "....");
  EXPECT_EQ(s.cell(7, 13).attr, 0x1e);
}

TEST(Attributes, MakeAttributeAndBrighten) {
  struct Case { int fg, bg; uint8_t attr; };
  // A foreground above 15 sets the top bit: 17 is 16 + 1, so with background 7 the result is 0x80
  // + 0x70 + 1 = 0xf1. The background keeps three bits, so 15 becomes 7.
  const Case cases[] = {{7, 1, 0x17}, {15, 7, 0x7f}, {0, 15, 0x70}, {17, 7, 0xf1}, {31, 0, 0x8f}};
  for (const Case& c : cases) EXPECT_EQ(MakeAttribute(c.fg, c.bg), c.attr) << c.fg << "," << c.bg;
  EXPECT_EQ(Brighten(0x17), 0x1f);
  EXPECT_EQ(Brighten(0x1f), 0x1f);  // no carry into the background
}

TEST_F(VideoFixture, RectanglesClearPaintAndClip) {
  ClearRect(s, 2, 3, 3, 5, 0x70);
  EXPECT_EQ(text(2, 2, 5), ".   .");
  EXPECT_EQ(text(3, 3, 3), "   ");
  EXPECT_EQ(s.cell(3, 5).attr, 0x70);
  ClearRect(s, 5, 1, 5, 3, kKeepAttribute);
  EXPECT_EQ(text(5, 1, 4), "   .");
  EXPECT_EQ(s.cell(5, 1).attr, 0x17);
  PaintRect(s, 7, 1, 7, 2, 0x4f);
  EXPECT_EQ(text(7, 1, 2), "..");
  EXPECT_EQ(s.cell(7, 2).attr, 0x4f);
  ClearRect(s, 24, 79, 30, 90, 0x70);  // clipped to the screen
  EXPECT_EQ(text(25, 80, 1), " ");
  // Only the factors wrap, not the product: 2000 passes through whole, while a width of 300 below
  // becomes 300 - 256 = 44.
  EXPECT_EQ(RectCells(1, 1, 25, 80), 2000);
  EXPECT_EQ(RectCells(1, 1, 1, 300), 44);  // each factor modulo 256
}

TEST_F(VideoFixture, DrawFrameStyles) {
  struct Case { int style; uint8_t h, v, tl, tr, bl, br; };
  // Styles 3 and 4 mix the first two: 3 takes its horizontal from style 2 and its vertical from
  // style 1, and 4 does the reverse. A character given as the style draws all sides and corners.
  const Case cases[] = {
      {1, 196, 179, 218, 191, 192, 217}, {2, 205, 186, 201, 187, 200, 188},
      {3, 205, 179, 213, 184, 212, 190}, {4, 196, 186, 214, 183, 211, 189},
      {'#', '#', '#', '#', '#', '#', '#'},
  };
  for (const Case& c : cases) {
    DrawFrame(s, 2, 2, 5, 8, c.style, 0x1f);
    EXPECT_EQ(s.cell(2, 2).ch, c.tl) << c.style;
    EXPECT_EQ(s.cell(2, 8).ch, c.tr);
    EXPECT_EQ(s.cell(5, 2).ch, c.bl);
    EXPECT_EQ(s.cell(5, 8).ch, c.br);
    EXPECT_EQ(s.cell(2, 5).ch, c.h);
    EXPECT_EQ(s.cell(5, 5).ch, c.h);
    EXPECT_EQ(s.cell(3, 2).ch, c.v);
    EXPECT_EQ(s.cell(4, 8).ch, c.v);
    EXPECT_EQ(s.cell(3, 5).ch, '.');  // inside untouched
  }
  DrawFrame(s, 10, 10, 11, 20, 1, 0x1f);  // under 3 x 3: nothing
  EXPECT_EQ(text(10, 10, 11), std::string(11, '.'));
  // Rows 12 to 14 are the smallest height that is still drawn.
  DrawFrame(s, 12, 1, 14, 5, 1, kKeepAttribute);
  EXPECT_EQ(s.cell(12, 1).attr, 0x17);
}

TEST_F(VideoFixture, SaveAndRestoreRoundTripIncludingAttributes) {
  WriteText(s, 3, 4, "AB", 0x4e);
  RectBuffer buffer;
  SaveRect(s, 3, 4, 4, 6, buffer);
  ASSERT_EQ(buffer.size(), 6u);
  // Each saved cell is one word with the character in the low byte and the attribute in the high
  // byte, here 0x4e41.
  EXPECT_EQ(buffer[0], 'A' | (0x4e << 8));
  // Wiping the screen ensures that what appears next comes from the buffer.
  ClearRect(s, 1, 1, 25, 80, 0x00);
  RestoreRect(s, 10, 20, 11, 22, buffer);  // elsewhere
  EXPECT_EQ(text(10, 20, 3), "AB.");
  EXPECT_EQ(s.cell(10, 21).attr, 0x4e);
  {
    // The destructor puts the screen back at the closing brace, undoing the clear inside the
    // block.
    SavedRect saved(s, 1, 1, 25, 80);
    ClearRect(s, 1, 1, 25, 80, 0x70);
  }
  EXPECT_EQ(text(10, 20, 3), "AB.");
  RestoreRect(s, 24, 79, 25, 81, buffer);  // clipped: nothing wraps
  EXPECT_EQ(text(24, 79, 2), "AB");
  // Column 81 is dropped; had it wrapped, a dot from the buffer would stand here.
  EXPECT_EQ(text(25, 1, 1), " ");
}

TEST(Keyboard, GetKeyIgnoresTypeAheadAndKeyTextsFollowScanCodes) {
  // Declared before ui, so the console outlives the object that holds its address.
  platform::HeadlessConsole console;
  Ui ui;
  ui.screen.console = &console;
  console.pushTypeAhead('a');
  console.pushKey(key::F1);
  EXPECT_EQ(GetKey(ui), key::F1);
  // The typed-ahead "a" was thrown away by GetKey, not kept for later.
  EXPECT_EQ(PollKey(ui), "");
  console.pushKey(key::Home);
  // Extended keys give two characters, a NUL and then the scan code, so the expected text needs
  // its length spelled out.
  EXPECT_EQ(PollKey(ui), std::string("\0G", 2));
  struct Case { int code; std::string text; };
  const Case cases[] = {{'x', "x"}, {key::Up, std::string("\0H", 2)}, {key::PgDn, std::string("\0Q", 2)},
                        {key::F1, std::string("\0;", 2)}, {key::Del, std::string("\0S", 2)}};
  for (const Case& c : cases) EXPECT_EQ(KeyText(c.code), c.text) << c.code;
  uint32_t t = console.ticks();
  Tone(ui, 20, 5);  // below 37 Hz: silent and at once
  EXPECT_EQ(console.tones(), 0);
  EXPECT_EQ(console.ticks(), t);
  WaitTicks(ui, -3);
  EXPECT_EQ(console.ticks(), t);
  WaitTicks(ui, 3);
  EXPECT_EQ(console.ticks(), t + 3);
}

}  // namespace
}  // namespace pnx
