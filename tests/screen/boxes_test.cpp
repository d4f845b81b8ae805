#include "screen/boxes.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/status.h"

namespace pnx {
namespace {

constexpr uint8_t kBackground = 0x17;

struct BoxFixture : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  MenuColours scheme{7, 0x30, 0x3f, 0x30, 0x38, 0x07, 0x40, 0x1e, 12, 0};
  void SetUp() override {
    ui.screen.console = &console;
    ui.colours.normal = kBackground;
    // A screen full of marks, so every cell the box covers shows.
    for (int r = 1; r <= 25; ++r) WriteText(ui.screen, r, 1, std::string(80, 'x'), kBackground);
  }
  std::string row(int r) { return ReadScreenText(ui.screen, r, 1, 80); }
};

std::string words(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::string("word") + std::to_string(i % 10);
  return text;
}

// A frame underneath that would stand right beside the box's frame ("╔╔")
// moves the box one column aside; a horizontal line does not.
TEST_F(BoxFixture, MessageBoxStepsAsideFromAFrameBesideItsEdge) {
  struct Case {
    const char* name;
    uint8_t beside;
    int column;  // 11 left of the box as centred, 68 right of it
    int left;    // where the box's left frame goes
  };
  const Case cases[] = {
      {"a double corner on the left", 201, 11, 13}, {"a double side on the left", 186, 11, 13},
      {"a single side on the left", 179, 11, 13},   {"a double side on the right", 186, 68, 13},
      {"a double horizontal line", 205, 11, 12},    {"a letter", 'x', 11, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRect(ui.screen, 1, 1, kRows, kColumns, kBackground);
    ui.screen.putCell(11, c.column, c.beside, kBackground);
    LocateCursor(ui.screen, 10, 1);
    MessageBox(ui, "A box of some fifty characters, on a menu's frame.", 52, scheme);
    EXPECT_EQ(ui.screen.cell(10, c.left).ch, 201);
    RemoveMessageBox(ui);
    EXPECT_EQ(ui.screen.cell(11, c.column).ch, c.beside);
  }
}

TEST_F(BoxFixture, MessageBoxIsCentredAtTheCursorRowWithItsShadow) {
  std::string text;  // fifteen words of nine letters: 150 characters, five words a line
  for (int i = 0; i < 15; ++i) text += "abcdefgh" + std::to_string(i % 10) + " ";
  LocateCursor(ui.screen, 10, 5);
  MessageBox(ui, text, 52, scheme);
  std::vector<std::string> lines = WrapText(text, 52);
  ASSERT_EQ(lines.size(), 3u);
  // Box from column 12 to 67: top on row 10, three text rows, bottom on 14.
  EXPECT_EQ(ui.screen.cell(10, 11).ch, 'x');
  EXPECT_EQ(ui.screen.cell(10, 12).ch, 201);
  EXPECT_EQ(ui.screen.cell(10, 67).ch, 187);
  EXPECT_EQ(ui.screen.cell(10, 68).ch, 'x');
  EXPECT_EQ(ui.screen.cell(14, 12).ch, 200);
  EXPECT_EQ(ui.screen.cell(14, 67).ch, 188);
  EXPECT_EQ(ReadScreenText(ui.screen, 11, 14, lines[0].size()), lines[0]);
  EXPECT_EQ(ui.screen.cell(11, 12).attr, 0x3f);  // frame
  EXPECT_EQ(ui.screen.cell(11, 13).attr, 0x3f);  // the padding inside the frame
  EXPECT_EQ(ui.screen.cell(11, 14).attr, 0x30);  // text
  // Shadow: columns 68 and 69 from row 11 to 14, row 15 from column 14 to 69.
  for (int r = 11; r <= 14; ++r) {
    EXPECT_EQ(ui.screen.cell(r, 68).attr, 8) << r;
    EXPECT_EQ(ui.screen.cell(r, 69).attr, 8) << r;
    EXPECT_EQ(ui.screen.cell(r, 70).attr, kBackground) << r;
  }
  EXPECT_EQ(ui.screen.cell(10, 68).attr, kBackground);
  EXPECT_EQ(ui.screen.cell(15, 13).attr, kBackground);
  EXPECT_EQ(ui.screen.cell(15, 14).attr, 8);
  EXPECT_EQ(ui.screen.cell(15, 69).attr, 8);
  EXPECT_EQ(ui.screen.cell(15, 14).ch, 'x');  // the shadow keeps the characters
  EXPECT_TRUE(ui.messageBox.shown);
}

TEST_F(BoxFixture, EmptyTextPutsBackTheScreenOnce) {
  platform::CellGrid before = ui.screen.cells;
  MessageBox(ui, "", 30, scheme);  // no box shown: nothing happens
  EXPECT_EQ(ui.screen.cells, before);
  LocateCursor(ui.screen, 5, 1);
  MessageBox(ui, "Saving the proposal", 30, scheme);
  EXPECT_NE(ui.screen.cells, before);
  RemoveMessageBox(ui);
  EXPECT_EQ(ui.screen.cells, before);
  EXPECT_FALSE(ui.messageBox.shown);
  WriteText(ui.screen, 6, 1, "changed", kBackground);
  before = ui.screen.cells;
  RemoveMessageBox(ui);  // a second removal does not put back an old screen
  EXPECT_EQ(ui.screen.cells, before);
}

TEST_F(BoxFixture, BoxNearTheBottomMovesUpAndWidthIsClamped) {
  platform::CellGrid before = ui.screen.cells;
  LocateCursor(ui.screen, 24, 1);
  MessageBox(ui, words(40), 200, scheme);
  std::size_t lines = WrapText(words(40), kMaxBoxTextWidth).size();
  int top = 25 - static_cast<int>(lines) - 1;
  EXPECT_EQ(ui.screen.cell(top, 1).ch, 201);  // 74 wide: columns 1 to 78
  EXPECT_EQ(ui.screen.cell(top, 78).ch, 187);
  EXPECT_EQ(ui.screen.cell(25, 1).ch, 200);
  EXPECT_EQ(ui.screen.cell(25, 80).attr, 8);
  RemoveMessageBox(ui);
  EXPECT_EQ(ui.screen.cells, before);
}

TEST(WrapText, BreaksAtBlanksAndKeepsEveryCharacter) {
  struct Case { const char* text; int width; std::vector<std::string> lines; };
  const Case cases[] = {
      {"one two three", 7, {"one two", "three"}},
      {"  lead  and trail  ", 4, {"lead", "and", "trai", "l"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},  // a word wider than the line is broken
      {"exact", 5, {"exact"}},
      {"ab cdefgh", 5, {"ab", "cdefg", "h"}},
      {"", 5, {}},
      {"   ", 5, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width), c.lines) << c.text;
  EXPECT_EQ(WrapText(std::string(200, 'a'), 5).size(), static_cast<std::size_t>(kMaxBoxLines));
}

TEST_F(BoxFixture, TitledFrameHangsTheTitleInATab) {
  TitledFrame(ui, 3, 12, 10, 50, 0x17, "Wages", framemode::Draw);
  // d = (10 + 50 - 5) \ 2 = 27: the tab runs from column 25 to 33.
  EXPECT_EQ(ReadScreenText(ui.screen, 3, 24, 11), "\xc4\xc2\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc2\xc4");
  EXPECT_EQ(ReadScreenText(ui.screen, 4, 25, 9), "\xb3 Wages \xb3");
  EXPECT_EQ(ReadScreenText(ui.screen, 5, 25, 9), "\xc0\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xd9");
  EXPECT_EQ(ui.screen.cell(3, 10).ch, 218);
  EXPECT_EQ(ui.screen.cell(12, 50).ch, 217);
  EXPECT_EQ(ui.screen.cell(6, 20).ch, 'x');  // the inside is kept
  EXPECT_EQ(ui.screen.cell(4, 26).attr, 0x17);
  for (int c = 27; c <= 32; ++c) EXPECT_EQ(ui.screen.cell(4, c).attr, 0x1f) << c;
  EXPECT_EQ(ui.screen.cell(4, 33).attr, 0x17);
}

TEST_F(BoxFixture, TitledFrameModes) {
  TitledFrame(ui, 3, 12, 10, 50, 0x1f, "T", framemode::ClearAndDraw);
  EXPECT_EQ(ui.screen.cell(8, 20).ch, ' ');
  EXPECT_EQ(ui.screen.cell(4, 30).attr, 0x1f);  // bright form never carries into the background
  platform::CellGrid before = ui.screen.cells;
  ui.status.current = 6;
  TitledFrame(ui, 3, 12, 10, 50, 0x17, "Unseen", framemode::NoPrompt);
  EXPECT_EQ(ui.screen.cells, before);
  EXPECT_EQ(ui.status.current, msg::NoPrompt);
}

TEST_F(BoxFixture, SlideInTextEndsCentredAndCostsOnlyVirtualTicks) {
  ClearRect(ui.screen, 1, 1, 25, 80, kBackground);
  uint32_t ticks = console.ticks();
  SlideInText(ui, 4, 4, 31, "Abcd", 0x1e);
  EXPECT_EQ(ReadScreenText(ui.screen, 4, 16, 6), " Abcd ");
  EXPECT_EQ(ReadScreenText(ui.screen, 4, 1, 15), std::string(15, ' '));
  EXPECT_EQ(ui.screen.cell(4, 16).attr, 0x1e);
  EXPECT_EQ(ui.screen.cell(4, 22).attr, kBackground);
  EXPECT_GT(console.ticks(), ticks);
  EXPECT_FALSE(ui.screen.cursor.visible);
  // Halves to even: 7.5 gives column 8 for a 21-character text.
  SlideInText(ui, 6, 4, 31, "Collective Bargaining");
  EXPECT_EQ(ReadScreenText(ui.screen, 6, 9, 21), "Collective Bargaining");
}

TEST_F(BoxFixture, SlideInTextShowsTheWindowsInTurn) {
  // The frames the console receives: the text enters from the right.
  ClearRect(ui.screen, 1, 1, 25, 80, kBackground);
  int presents = console.presents();
  SlideInText(ui, 2, 1, 40, "Sliding text");
  EXPECT_GE(console.presents() - presents, 3);
  EXPECT_EQ(console.rowText(2).substr(0, 40), std::string(15, ' ') + "Sliding text" + std::string(13, ' '));
}

TEST(ReplaceText, CaseBlindAndGoesOnAfterTheInsertedText) {
  struct Case { const char* text; const char* old; const char* replacement; const char* result; };
  const Case cases[] = {
      {"Year %Y of %y", "%y", "1", "Year 1 of 1"},
      {"aaa", "a", "aa", "aaaaaa"},  // no endless loop on a replacement holding old
      {"abcabc", "ABC", "", ""},
      {"keep", "", "x", "keep"},     // empty old text: nothing to do
      {"abc", "abcd", "x", "abc"},
      {"xAx", "a", "\xe9", "x\xe9x"},
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    ReplaceText(t, c.old, c.replacement);
    EXPECT_EQ(t, c.result) << c.text;
  }
}

}  // namespace
}  // namespace pnx
