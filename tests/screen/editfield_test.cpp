/*
 * Drives the field editors EditField and EditLine with scripted keys on a headless console. Keys
 * are queued before each call, because the editor reads them until one ends the edit; the tests
 * then check the returned text, the way out and the screen cells. EditField hands back trimmed
 * text, while EditLine keeps the full width of the text it was given. The last tests cover
 * EditTextField and EditTextLine, which take named options and return a result struct.
 */
#include "screen/editfield.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keys.h"
#include "screen/status.h"

namespace pnx {
namespace {

constexpr uint8_t kAttr = 0x70, kNormal = 0x17, kEdit = 0x4f;

struct EditFixture : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  // EditField stores a fieldexit code here. LineFixture uses the same variable both ways: the
  // start mode goes in and the ending key comes out.
  int exitKey = -1;

  void SetUp() override {
    ui.screen.console = &console;
    ClearRect(ui.screen, 1, 1, kRows, kColumns, 0x07);
  }

  // The field starts at the cursor, so row 4, column 10 has to be set before each call. The text
  // is a copy that EditField changes in place.
  std::string field(std::string text, int maxLength, bool digits = false, bool upper = false) {
    LocateCursor(ui.screen, 4, 10);
    EditField(ui, text, maxLength, digits, upper, exitKey, kAttr);
    return text;
  }
  std::string screenText(int row, int col, std::size_t n) { return ReadScreenText(ui.screen, row, col, n); }
};

// The cursor starts behind the existing text, so F is appended rather than typed over A. The field
// covers columns 10 to 17, and its unused cells carry the field colour too.
TEST_F(EditFixture, TypingAtTheEndGrowsTheTextAndEscKeepsWhatIsShown) {
  console.pushKeys({'F', key::Esc});
  EXPECT_EQ(field("ABCDE", 8), "ABCDEF");
  EXPECT_EQ(exitKey, fieldexit::Cancel);
  EXPECT_EQ(screenText(4, 10, 8), "ABCDEF  ");
  EXPECT_EQ(ui.screen.cell(4, 17).attr, kAttr);
  EXPECT_EQ(ui.status.current, msg::TextField);
  EXPECT_FALSE(ui.screen.cursor.visible);
}

// The digits flag also lets through point, minus and slash; refused characters are dropped without
// ending the edit. With both flags set, "x9" still gives "9".
TEST_F(EditFixture, FiltersAndCase) {
  struct Case { const char* typed; bool digits, upper; const char* result; };
  const Case cases[] = {
      {"a1b.2-/", true, false, "1.2-/"},
      {"abc", false, true, "ABC"},
      {"aBc", false, false, "aBc"},
      {"x9", true, true, "9"},
  };
  for (const auto& c : cases) {
    console.typeText(c.typed);
    console.pushKey(key::Enter);
    EXPECT_EQ(field("", 8, c.digits, c.upper), c.result) << c.typed;
  }
}

TEST_F(EditFixture, ExitKeysTellWhichWayTheUserLeft) {
  struct Case { int key; int exit; };
  const Case cases[] = {
      {key::Enter, fieldexit::Forward},   {key::Tab, fieldexit::Forward},
      {key::Down, fieldexit::Forward},    {key::Up, fieldexit::Backward},
      {key::ShiftTab, fieldexit::Backward}, {key::Esc, fieldexit::Cancel},
  };
  for (const auto& c : cases) {
    console.pushKey(c.key);
    EXPECT_EQ(field("AB", 5), "AB");
    EXPECT_EQ(exitKey, c.exit) << c.key;
  }
}

// The cursor starts behind B, so the first Left only moves onto B and X replaces it. From the
// first position Left ends the edit by itself, which is why no Enter is queued.
TEST_F(EditFixture, LeftLeavesOnlyFromTheFirstPosition) {
  console.pushKeys({key::Left, 'X', key::Enter});
  EXPECT_EQ(field("AB", 5), "AX");
  EXPECT_EQ(exitKey, fieldexit::Forward);

  console.pushKeys({key::Home, key::Left});
  EXPECT_EQ(field("AB", 5), "AB");
  EXPECT_EQ(exitKey, fieldexit::Backward);
}

// A full field has no free cell behind the text, so End and Right stop on D and Z replaces it.
// Right does not leave the field.
TEST_F(EditFixture, CursorStaysInsideAFullField) {
  console.pushKeys({key::End, key::Right, key::Right, 'Z', key::Enter});
  EXPECT_EQ(field("ABCD", 4), "ABCZ");
  EXPECT_EQ(console.lastCursor().col, 13);  // last cell of columns 10..13
}

// Del removes A and leaves "BCD"; End and Backspace then remove D, which gives "BC".
TEST_F(EditFixture, DeleteAndBackspaceCloseTheGap) {
  console.pushKeys({key::Home, key::Del, key::End, key::Backspace, key::Enter});
  EXPECT_EQ(field("ABCD", 6), "BC");
  console.pushKeys({key::Home, key::Backspace, key::Enter});  // nothing left of the first
  EXPECT_EQ(field("ABCD", 6), "ABCD");
}

// X and Y bring "ABC" to the maximum of five characters, and that ends the edit as Forward without
// an Enter.
TEST_F(EditFixture, InsertModeEndsTheEditWhenTheTextFillsTheField) {
  console.pushKeys({key::Home, key::Ins, 'X', 'Y'});
  EXPECT_EQ(field("ABC", 5), "XYABC");
  EXPECT_EQ(exitKey, fieldexit::Forward);
  EXPECT_EQ(console.pendingKeys(), 0u);

  // Ins does not switch on past the text.
  console.pushKeys({key::End, key::Ins, 'X', key::Home, 'Y', key::Enter});
  // Had Ins taken effect behind the text, Y would have been inserted before A; instead it replaces
  // A in "ABCX".
  EXPECT_EQ(field("ABC", 5), "YBCX");
}

// The blank typed over A becomes a leading blank and is trimmed away, while the one inside the
// text stays. A text longer than the field is cut to the cells shown: four cells of "A LONG TEXT"
// give "A LO".
TEST_F(EditFixture, ResultIsReadBackFromTheScreenAndTrimmed) {
  console.pushKeys({key::Home, ' ', key::Enter});
  EXPECT_EQ(field("AB CD", 8), "B CD");
  console.pushKey(key::Enter);
  EXPECT_EQ(field("A LONG TEXT", 4), "A LO");
}

// EditLine gets its place, row 6 and column 20, as arguments and not from the cursor. cursorPos
// counts from 1 and keeps its value between calls, but a startExit of 0 begins at the first
// position whatever it holds; 2 resumes there.
struct LineFixture : EditFixture {
  int cursorPos = 0;
  std::string line(std::string text, int startExit = 0, bool numberOnly = false, bool upper = false) {
    exitKey = startExit;
    EditLine(ui, text, cursorPos, exitKey, numberOnly, upper, kNormal, kEdit, 6, 20);
    return text;
  }
};

// Alt-R brings back the text as it was passed in, even after Alt-C has blanked it, including the
// blanks at both ends.
TEST_F(LineFixture, AltRPutsBackTheStartingText) {
  console.pushKeys({'9', '9', key::AltC, '1', key::AltR, key::Enter});
  EXPECT_EQ(line(" 12.5   "), " 12.5   ");
  EXPECT_EQ(exitKey, key::Enter);
}

// Alt-C also moves back to the first position: 7 lands there although Right had moved on, and the
// cursor ends on position 2.
TEST_F(LineFixture, AltCBlanksTheField) {
  console.pushKeys({key::Right, key::AltC, '7', key::Tab});
  EXPECT_EQ(line("4321"), "7   ");
  EXPECT_EQ(exitKey, key::Tab);
  EXPECT_EQ(cursorPos, 2);
}

// The ending key itself is reported, even when it is a typed character. Deleting pulls the rest
// left and fills up with a blank, so the length stays four: Backspace on position 3 removes b and
// gives "acd ".
TEST_F(LineFixture, EndingKeys) {
  struct Case { std::vector<int> keys; int exit; const char* text; };
  const Case cases[] = {
      {{'1', '2', '3', '4'}, '4', "1234"},           // typing into the last position
      {{key::Backspace}, key::Backspace, "abcd"},    // Backspace on the first position
      {{key::Left}, key::Left, "abcd"},
      {{key::End, key::Right}, key::Right, "abcd"},  // Right on the last position
      {{key::F5}, key::F5, "abcd"},                  // an extended key it does not use
      {{key::Esc}, key::Esc, "abcd"},
      {{key::Right, key::Right, key::Backspace, key::Enter}, key::Enter, "acd "},
      {{key::Del, key::Enter}, key::Enter, "bcd "},
  };
  for (const auto& c : cases) {
    for (int k : c.keys) console.pushKey(k);
    EXPECT_EQ(line("abcd"), c.text) << c.exit;
    EXPECT_EQ(exitKey, c.exit);
  }
}

// The number filter drops x but accepts the point and e. Both inputs stay short of the fifth
// position, which would end the edit before Enter.
TEST_F(LineFixture, OptionFlagsFilterAndUpperCase) {
  console.typeText("1x.e");
  console.pushKey(key::Enter);
  EXPECT_EQ(line("     ", 0, true, false), "1.e  ");
  console.typeText("ab");
  console.pushKey(key::Enter);
  EXPECT_EQ(line("     ", 0, false, true), "AB   ");
}

TEST_F(LineFixture, InsertModeFollowsABlockCursorAndDropsTheLastCharacter) {
  SetCursorShape(ui.screen, 0, 7);
  console.pushKeys({'X', key::Enter});
  EXPECT_EQ(line("abcd"), "Xabc");
  EXPECT_EQ(ui.screen.cursor.startLine, 0);  // the call's shape comes back

  SetCursorShape(ui.screen, 6, 7);
  console.pushKeys({key::Ins, 'X', key::Enter});
  EXPECT_EQ(line("abcd"), "Xabc");
  EXPECT_EQ(ui.screen.cursor.startLine, 6);
}

TEST_F(LineFixture, FieldIsShownForEditingAndRepaintedNormalAfter) {
  console.pushKey(key::Enter);
  line("12");
  EXPECT_EQ(ui.screen.cell(6, 20).attr, kNormal);
  EXPECT_EQ(ui.screen.cell(6, 21).attr, kNormal);
  // The last frame the console received still shows the editing colour, while the screen cells
  // already hold the normal one.
  EXPECT_EQ(console.lastFrame()[platform::cellIndex(6, 20)].attr, kEdit);
}

TEST_F(LineFixture, ResumingContinuesAtTheGivenPosition) {
  cursorPos = 2;
  console.pushKeys({'Z', key::Enter});
  EXPECT_EQ(line("+   ", 2), "+Z  ");
  EXPECT_EQ(cursorPos, 3);
}

}  // namespace
}  // namespace pnx

namespace pnx {
namespace {

// The edit begins behind X, so typed letters are appended; upperCase changes them as they are
// typed.
TEST_F(EditFixture, TypedFieldGivesTheTextAndTheWayOut) {
  struct Case { const char* typed; int last; bool upper; const char* text; FieldExit exit; };
  const Case cases[] = {
      {"ab", key::Enter, true, "XAB", FieldExit::Forward},
      {"ab", key::Up, false, "Xab", FieldExit::Backward},
      {"", key::Esc, false, "X", FieldExit::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    console.typeText(c.typed);
    console.pushKey(c.last);
    LocateCursor(ui.screen, 4, 10);
    FieldResult r = EditTextField(
        ui, {.text = "X", .maxLength = 8, .upperCase = c.upper, .attr = kAttr});
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.exit, c.exit);
  }
}

// Without resume the given cursorPos of 3 is ignored and 9 replaces the 1. With resume it replaces
// the 5 on position 3.
TEST_F(EditFixture, TypedLineEditStartsAfreshOrResumes) {
  struct Case { bool resume; int cursorPos; const char* text; int endPos; };
  const Case cases[] = {
      {false, 3, "9.50", 2},  // starts on the first position
      {true, 3, "1.90", 4},   // goes on where the last edit stopped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resume);
    console.pushKeys({'9', key::Enter});
    LineResult r = EditTextLine(ui, {.text = "1.50", .row = 6, .col = 20, .resume = c.resume,
                                     .cursorPos = c.cursorPos, .normalAttr = kNormal,
                                     .editAttr = kEdit});
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.cursorPos, c.endPos);
    EXPECT_EQ(r.key, key::Enter);
  }
}

}  // namespace
}  // namespace pnx
