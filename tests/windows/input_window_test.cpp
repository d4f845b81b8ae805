/*
 * Tests the bar-graph input editor from the single item upwards. EditItem draws or edits one item:
 * its k goes in as a mode and comes back as an outcome, while limit comes back as the maximum in
 * use. RunInputWindow lays out a page of such items and turns the outcomes into moves between
 * items and into calls of the context's hooks, and EditSingleItem does the same for one item in a
 * pop-up box. Keys come from a headless console, the hooks record what they are asked, and the
 * checks read the item, the screen cells, the status line and the sounds.
 */
#include "windows/input_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/keys.h"
#include "screen/status.h"
#include "screen/video.h"

namespace pnx {
namespace {

// Characters of code page 437: the full block, the left half block and the light shade. A bar is
// its filled columns, perhaps one half column, then shade up to its full width.
constexpr char kFull = '\xDB', kHalf = '\xDD', kShade = '\xB0';

// Label and format are brought to their fixed widths, as the item's fields expect. The position of
// the bar is not set here: PlacedItem does it by hand, and a page or pop-up works it out.
InputItem MakeItem(std::string_view label, float value, float minimum, float maximum, float step,
                   std::string_view format = " ### units") {
  InputItem item;
  item.label = FixedText(label, kLabelWidth);
  item.format = FixedText(format, kFormatWidth);
  item.value = value;
  item.minimum = minimum;
  item.maximum = maximum;
  item.step = step;
  item.textFg = 7;
  item.barFg = 4;
  item.barBg = 3;
  item.textRow = 1;
  return item;
}

// An item laid out as a window would: bar from column 10 to 30 on row 5.
InputItem PlacedItem(float value, float minimum, float maximum, float step, int barRight = 30) {
  // The width of the bar is barRight less barLeft: 10 and 30 give 20 columns, 10 to 29, and the
  // marker of the item being edited stands at column 31.
  InputItem item = MakeItem("Item", value, minimum, maximum, step);
  item.barRow = 5;
  item.barLeft = 10;
  item.barRight = static_cast<int16_t>(barRight);
  return item;
}

// The context works on the fixture's own ui, editor, years and singles, so a test can set them
// before a call and read them after it. They must be declared above ctx, because members are
// initialised in order.
struct InputWindowFixture : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  ItemEditorState editor;
  int16_t years = 1;
  SingleItemTable singles;
  InputWindowContext ctx{ui, editor, years, &singles, {}};

  std::vector<int> commands;  // sent to the output window manager
  int closes = 0;
  int answer = 0;             // the manager's answer to every command

  void SetUp() override {
    ui.screen.console = &console;
    // Both hooks look at the fixture's members when they are called, so a test may change the
    // answer at any time. Some tests put in a hook of their own.
    ctx.hooks.outputWindowCommand = [this](int command) {
      commands.push_back(command);
      return answer;
    };
    ctx.hooks.closeOutputWindow = [this] { ++closes; };
  }

  // Edits the item with the keys, then Esc.
  int Edit(InputItem& item, std::initializer_list<int> keys, bool shown = false) {
    // Esc always follows the given keys, so the editor ends even when none of them leaves it. If
    // one of them does leave it, the rest stay queued on the console.
    console.pushKeys(keys);
    console.pushKey(key::Esc);
    editor.windowShown = shown;
    // SetUp starts a fresh edit. The same variable then returns the outcome that ended it.
    int k = editkey::SetUp;
    float limit = -1.0f;
    EditItem(ctx, item, k, limit);
    return k;
  }

  std::string Text(int row, int col, std::size_t n) const {
    return ReadScreenText(ui.screen, row, col, n);
  }
};

// --- the bar ------------------------------------------------------------------

struct BarCase {
  const char* name;
  float value, minimum, maximum, step;
  int barRight;
  std::string bar;
};

std::string Bar(int full, int half, int shade) {
  return std::string(full, kFull) + std::string(half, kHalf) + std::string(shade, kShade);
}

TEST_F(InputWindowFixture, DrawsBarsOfFullAndHalfBlocks) {
  // One step covers the width times the step, divided by the range. With 20 columns and 0 to 10
  // that is 2 columns; with barRight at 25 it is 1.5, so one step is a full and a half block, and
  // two steps are 3 full ones. The minimum itself shows a lone half block, so a bar at zero can
  // still be seen.
  const BarCase cases[] = {
      {"at the minimum: zero bar", 0, 0, 10, 1, 30, Bar(0, 1, 19)},
      {"one step of two columns", 1, 0, 10, 1, 30, Bar(2, 0, 18)},
      {"one step of a column and a half", 1, 0, 10, 1, 25, Bar(1, 1, 13)},
      {"two steps of a column and a half", 2, 0, 10, 1, 25, Bar(3, 0, 12)},
      {"at the maximum", 10, 0, 10, 1, 25, Bar(15, 0, 0)},
      {"negative minimum, one step up", -0.9f, -1, 1, 0.1f, 30, Bar(1, 0, 19)},
      {"above the maximum is drawn at it", 40, 0, 10, 1, 30, Bar(20, 0, 0)},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one row and differ in width, so the row is cleared to keep the end of an
    // earlier bar out of the next check.
    ClearRect(ui.screen, 1, 1, 25, 80, 0x07);
    InputItem item = PlacedItem(c.value, c.minimum, c.maximum, c.step, c.barRight);
    // Draw needs no key: it paints the bar and the value and hands back the maximum in limit.
    int k = editkey::Draw;
    float limit = -1.0f;
    EditItem(ctx, item, k, limit);
    EXPECT_EQ(Text(5, 10, c.bar.size()), c.bar);
    EXPECT_EQ(ui.screen.cell(5, 10).attr, MakeAttribute(4, 3));
    EXPECT_FLOAT_EQ(limit, c.maximum);
  }
}

TEST_F(InputWindowFixture, CentresTheValueTextUnderTheBar) {
  InputItem item = PlacedItem(42, 0, 100, 1);
  int k = editkey::Draw;
  float limit = -1.0f;
  EditItem(ctx, item, k, limit);
  // " ### units" then 255, 11 characters in 20 columns: 4 blanks each side, one more after.
  EXPECT_EQ(item.textRow, 6);
  EXPECT_EQ(item.textColumn, 10);
  // The text has two leading blanks of its own, from the format and from the unused digit, so six
  // blanks stand before 42. The last character read is column 30, just past the bar.
  EXPECT_EQ(Text(6, 10, 21), "      42 units\xFF      ");

  using namespace std::string_view_literals;
  // The sv suffix keeps the zero byte, where a plain C string would end. Blanks and zero bytes
  // around the text are dropped first: ab in 5 columns leaves 3, one before and two after. A text
  // that is too long is cut at the width.
  EXPECT_EQ(CentredText("  ab\0 "sv, 5), " ab  ");
  EXPECT_EQ(CentredText("abcd"sv, 7), " abcd  ");
  EXPECT_EQ(CentredText("abcdef", 4), "abcd");
  EXPECT_EQ(CentredText("abc", 0), "");
}

TEST_F(InputWindowFixture, NothingBreaksOnDegenerateItems) {
  struct Case {
    const char* name;
    float minimum, maximum, step;
    int barRight;
  } cases[] = {
      {"step 0", 0, 10, 0, 30},
      {"maximum equal to minimum", 5, 5, 1, 30},
      {"bar of no width", 0, 10, 1, 10},
      {"bar ending left of its start", 0, 10, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputItem item = PlacedItem(c.minimum, c.minimum, c.maximum, c.step, c.barRight);
    Edit(item, {key::Right, key::End, '7', key::Left, 'C', key::Home});
    EXPECT_GE(item.value, c.minimum);
    EXPECT_LE(item.value, c.maximum);
  }
}

// --- keys and values ------------------------------------------------------------

struct KeyCase {
  const char* name;
  std::vector<int> keys;
  float value, minimum, maximum, step;
  float expected;
};

TEST_F(InputWindowFixture, KeysChangeTheValue) {
  // The Ctrl arrows move five steps, cut off at the limits. A digit sets its value if the maximum
  // allows it; otherwise it counts steps, so 7 with a step of 0.5 goes from 0 to 3.5. Shifted
  // digits do the same downwards: $ is -4, below a minimum of 0, so 10 goes down four steps to 6.
  // Centring 0 to 3 gives 1, as the middle, 1.5, is not a whole step.
  const KeyCase cases[] = {
      {"Right", {key::Right}, 5, 0, 100, 1, 6},
      {"plus", {'+'}, 5, 0, 100, 1, 6},
      {"End", {key::End}, 5, 0, 100, 1, 100},
      {"End goes to the limit past a step", {key::End}, 0, 0, 10, 3, 10},
      {"Ctrl-Right", {key::CtrlRight}, 5, 0, 100, 1, 10},
      {"Ctrl-Right stops at the limit", {key::CtrlRight}, 97, 0, 100, 1, 100},
      {"Right past the limit", {key::Right}, 9, 0, 10, 3, 10},
      {"Left", {key::Left}, 5, 0, 100, 1, 4},
      {"minus", {'-'}, 5, 0, 100, 1, 4},
      {"Home", {key::Home}, 50, 0, 100, 1, 0},
      {"Ctrl-Left", {key::CtrlLeft}, 50, 0, 100, 1, 45},
      {"Left past the minimum", {key::Left}, 1, 0, 10, 3, 0},
      {"digit sets", {'3'}, 50, 0, 100, 1, 3},
      {"zero is ten", {'0'}, 50, 0, 100, 1, 10},
      {"digit above the maximum steps up", {'7'}, 0, 0, 5, 1, 5},
      {"digit above the maximum steps by the step", {'7'}, 0, 0, 6.5f, 0.5f, 3.5f},
      {"digit below the minimum is put back", {'3'}, 8, 5, 10, 1, 5},
      {"shifted digit sets a negative value", {'!'}, 5, -5, 5, 1, -1},
      {"shifted ten", {')'}, 5, -10, 5, 1, -10},
      {"shifted digit below the minimum steps down", {'$'}, 10, 0, 100, 1, 6},
      {"C centres", {'C'}, 7, 0, 100, 1, 50},
      {"c centres on whole steps", {'c'}, 0, 0, 3, 1, 1},
      {"hundredths: just below a step lands on the minimum", {key::Left}, 0.0999999f, 0, 1, 0.1f, 0},
      {"ignored keys", {key::Tab, 'x', key::F2, 'N', 'p', key::AltC, 'L'}, 5, 0, 100, 1, 5},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    InputItem item = PlacedItem(c.value, c.minimum, c.maximum, c.step);
    // The keys are a vector, which Edit can't take as its list, so they are queued first and Edit
    // adds only the Esc.
    for (int k : c.keys) console.pushKey(k);
    EXPECT_EQ(Edit(item, {}), outcome::Leave);
    EXPECT_FLOAT_EQ(item.value, c.expected);
    // An empty queue shows that no key ended the edit before the Esc, which matters most for the
    // ignored keys.
    EXPECT_EQ(console.pendingKeys(), 0u);
  }
}

TEST_F(InputWindowFixture, SteppingDownInTenthsLandsOnTheMinimum) {
  struct Case {
    const char* name;
    float value;
    std::vector<int> keys;
  } cases[] = {
      {"a rounding error above a step", 0.1000001f, {key::Left}},
      {"a rounding error below a step", 0.0999999f, {key::Left}},
      {"three tenths up and down again", 0, {key::Right, key::Right, key::Right, key::Left,
                                             key::Left, key::Left}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputItem item = PlacedItem(c.value, 0, 1, 0.1f);
    for (int k : c.keys) console.pushKey(k);
    Edit(item, {});
    // A tenth has no exact binary value, so stepping could leave a tiny remainder. The exact
    // comparison is deliberate: the value must be 0 itself, not merely close to it.
    EXPECT_EQ(item.value, 0.0f);
    // A half block followed by shade is how a bar at its minimum looks, so the screen agrees with
    // the value.
    EXPECT_EQ(Text(5, 10, 2), (std::string{kHalf, kShade}));
  }
}

TEST_F(InputWindowFixture, EachLimitSoundsOnceUntilTheValueMovesAway) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    float value, maximum;
    int tones;
    // Only a key that tries to go past a limit sounds; arriving exactly on it does not. From 10,
    // Right chirps, Left goes to 9, the next Right returns to 10 silently and the last one chirps
    // again: two chirps, so 4 tones and 4 ticks. The buzz case runs the same way at 0 with 2 tones
    // and 6 ticks.
    uint32_t ticks;  // a chirp is two tones of one tick, a buzz one of three
  } cases[] = {
      {"Right at the limit chirps", {key::Right}, 10, 10, 2, 2},
      {"a second Right is silent", {key::Right, key::Right}, 10, 10, 2, 2},
      {"a Left re-arms the chirp", {key::Right, key::Left, key::Right, key::Right}, 10, 10, 4, 4},
      {"reaching the limit is silent", {key::Right}, 9, 10, 0, 0},
      {"End at the limit chirps once", {key::End, key::End}, 10, 10, 2, 2},
      {"a digit stepping into the limit chirps", {'7'}, 0, 5, 2, 2},
      {"Home at the minimum buzzes once", {key::Home, key::Left}, 0, 10, 1, 3},
      {"a Right re-arms the buzz", {key::Left, key::Right, key::Left, key::Left}, 0, 10, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Tones and ticks add up over the life of a console, so each case gets a new one.
    platform::HeadlessConsole fresh;
    ui.screen.console = &fresh;
    InputItem item = PlacedItem(c.value, 0, c.maximum, 1);
    for (int k : c.keys) fresh.pushKey(k);
    fresh.pushKey(key::Esc);
    int k = editkey::SetUp;
    float limit = -1.0f;
    EditItem(ctx, item, k, limit);
    EXPECT_EQ(fresh.tones(), c.tones);
    EXPECT_EQ(fresh.ticks(), c.ticks);
  }
  // The consoles of the loop are gone by now, so the screen must not go on pointing at the last of
  // them.
  ui.screen.console = &console;
}

struct OutcomeCase {
  const char* name;
  int key;
  bool shown;
  int outcome;
};

TEST_F(InputWindowFixture, KeysThatLeaveTheEditorReportTheirOutcome) {
  // The window letters and the value keys leave the editor only while the output window is shown,
  // because it then has to be refreshed or switched. With no window, Right changes the value and
  // editing goes on until Esc, which gives Leave. Upper and lower case N and P have different
  // outcomes, unlike F.
  const OutcomeCase cases[] = {
      {"Up", key::Up, false, outcome::PreviousItem},
      {"Down", key::Down, false, outcome::NextItem},
      {"Enter", key::Enter, false, outcome::NextItem},
      {"Esc", key::Esc, true, outcome::Leave},
      {"F", 'F', false, outcome::Retrieve},
      {"f", 'f', false, outcome::Retrieve},
      {"Alt-F", key::AltF, false, outcome::Retrieve},
      {"W", 'W', false, outcome::ToggleOutput},
      {"Alt-W", key::AltW, true, outcome::ToggleOutput},
      {"Ctrl-Q", key::CtrlQ, false, outcome::ToggleOutput},
      {"L", 'L', true, outcome::ListWindows},
      {"Alt-C", key::AltC, true, outcome::ListWindows},
      {"N", 'N', true, outcome::NextWindow},
      {"n", 'n', true, outcome::NextWindowLower},
      {"P", 'P', true, outcome::PreviousWindow},
      {"p", 'p', true, outcome::PreviousWindowLower},
      {"J", 'j', true, outcome::NextJob},
      {"Ctrl-N", key::CtrlN, true, outcome::NextJob},
      {"Alt-Backspace", key::AltBackspace, true, outcome::NextJob},
      {"Ctrl-P", key::CtrlP, true, outcome::PreviousJob},
      {"Alt-Q", key::AltQ, true, outcome::PreviousJob},
      {"Y", 'Y', true, outcome::NextPeriod},
      {"Alt-N", key::AltN, true, outcome::NextPeriod},
      {"Alt-P", key::AltP, true, outcome::PreviousPeriod},
      {"Right while shown", key::Right, true, outcome::ValueChanged},
      {"digit while shown", '1', true, outcome::ValueChanged},
      {"shifted digit while shown", '!', true, outcome::ValueChanged},
      {"C while shown", 'C', true, outcome::ValueChanged},
      {"L while not shown", 'L', false, outcome::Leave},
      {"Right while not shown", key::Right, false, outcome::Leave},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The minimum of -5 leaves room for the shifted digit, so ! sets -1, and starting at 5 makes
    // every value key a real change.
    InputItem item = PlacedItem(5, -5, 10, 1);
    console.pushKey(c.key);
    editor.windowShown = c.shown;
    int k = editkey::SetUp;
    float limit = -1.0f;
    // A key that doesn't leave the editor would have it wait for another, and this supplies an
    // Esc.
    console.setKeyWhenEmpty(key::Esc);
    EditItem(ctx, item, k, limit);
    EXPECT_EQ(k, c.outcome);
  }
}

TEST_F(InputWindowFixture, EscKeepsTheMarkerOtherReturnsEraseIt) {
  InputItem item = PlacedItem(5, 0, 10, 1);
  Edit(item, {});
  // The marker stands one column to the right of barRight, which is 30.
  EXPECT_EQ(ui.screen.cell(5, 31).ch, '*');
  EXPECT_FALSE(editor.windowShown);
  console.pushKey(key::Down);
  int k = editkey::SetUp;
  float limit = -1.0f;
  EditItem(ctx, item, k, limit);
  EXPECT_EQ(ui.screen.cell(5, 31).ch, ' ');
}

// Without the window this key moves five steps. With it, each call takes a single key, moves one
// step and returns, so that the window can be refreshed between keys; the second key waits in the
// queue for the next call.
TEST_F(InputWindowFixture, WithTheOutputWindowShownCtrlRightTakesOneStepPerKey) {
  InputItem item = PlacedItem(0, 0, 100, 1);
  editor.windowShown = true;
  console.pushKeys({key::CtrlRight, key::CtrlRight});
  int k = editkey::SetUp;
  float limit = -1.0f;
  EditItem(ctx, item, k, limit);
  EXPECT_EQ(k, outcome::ValueChanged);
  EXPECT_FLOAT_EQ(item.value, 1);
  // Resume goes on with the edit that was interrupted. The limit is put to 0 first, so the 100
  // found afterwards must have been set by this call.
  k = editkey::Resume;
  limit = 0;
  EditItem(ctx, item, k, limit);
  EXPECT_EQ(k, outcome::ValueChanged);
  EXPECT_FLOAT_EQ(item.value, 2);
  EXPECT_FLOAT_EQ(limit, 100);
}

// --- bars under an output window ---------------------------------------------

TEST_F(InputWindowFixture, BarsUnderAnOutputWindowAreCutAtItsFrame) {
  // An output window whose right frame stands in column 14; its corner on row 7.
  DrawFrame(ui.screen, 1, 1, 7, 14, 2, 0x1F);
  InputItem side = PlacedItem(10, 0, 10, 1);  // bar row 5 passes the frame's side
  InputItem corner = PlacedItem(10, 0, 10, 1);
  corner.barRow = 7;
  int k = editkey::Draw;
  float limit = -1.0f;
  EditItem(ctx, side, k, limit);
  // The test sets no flag before this point. Drawing the item recognises the frame from the cells
  // on the screen and raises it.
  EXPECT_TRUE(editor.windowShown);
  EXPECT_EQ(ui.screen.cell(5, 14).ch, 186);     // the frame stays
  // The bar covers columns 10 to 29. Four of them lie inside the window and one under its frame,
  // which leaves 15 to 29.
  EXPECT_EQ(Text(5, 15, 15), std::string(15, kFull));  // the rest from one column on
  // The centred text starts at column 14 with a blank, and that blank must not wipe out the frame.
  EXPECT_EQ(ui.screen.cell(6, 14).ch, 186);
  // The value text centred in 20 columns starts right of the frame: it shows whole.
  EXPECT_EQ(Text(6, 15, 9), " 10 units");

  k = editkey::Draw;
  EditItem(ctx, corner, k, limit);
  EXPECT_EQ(ui.screen.cell(7, 14).ch, 188);
  EXPECT_EQ(Text(7, 15, 15), std::string(15, kFull));

  // With nothing over it, the whole bar is drawn.
  editor.windowShown = false;
  InputItem clear = PlacedItem(10, 0, 10, 1);
  // Row 12 is below the bottom row of the window, which is 7, so nothing hides this bar.
  clear.barRow = 12;
  k = editkey::Draw;
  EditItem(ctx, clear, k, limit);
  EXPECT_EQ(Text(12, 10, 20), std::string(20, kFull));
  EXPECT_FALSE(editor.windowShown);
}

// A value text the output window would cut shows not at all: a number with
// its first digits under the frame reads as another one. Beside the frame,
// or under its shadow only, it shows whole.
TEST_F(InputWindowFixture, AValueTextIsShownWholeOrNotAtAll) {
  struct Case {
    const char* name;
    int frameRight;  // the window's right frame column (0: no window)
    int shadowRight;  // its shadow on the text row reaches this column (0: none)
    const char* shown;  // columns 15..24 of the text row
  };
  // The text takes columns 14 to 24 and its first digit is on 16. A frame in column 14 hides only
  // a leading blank and the text is shown, whereas one in column 15 is enough to suppress it.
  const Case cases[] = {
      {"no window", 0, 0, " 10 units\xFF"},
      {"the frame just left of the text", 14, 0, " 10 units\xFF"},
      {"the frame over the text's first digit", 15, 0, "\xBA         "},
      {"the frame over the text's middle", 19, 0, "    \xBA     "},
      {"only the shadow over the text", 0, 20, " 10 units\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRect(ui.screen, 1, 1, kRows, kColumns, 0x07);
    editor.windowShown = false;
    // A single frame character on the text row stands in for a whole window, as that row is where
    // the text would be cut.
    if (c.frameRight != 0) ui.screen.putCell(6, c.frameRight, 186, 0x1F);
    if (c.shadowRight != 0) PaintRect(ui.screen, 6, 1, 6, c.shadowRight, 8);
    InputItem item = PlacedItem(10, 0, 10, 1);
    int k = editkey::Draw;
    float limit = -1.0f;
    EditItem(ctx, item, k, limit);
    EXPECT_EQ(Text(6, 15, 10), c.shown);
    for (int col = 15; col <= 24; ++col) {
      const bool shaded = col <= c.shadowRight;
      // Text written into the shadow must keep the shadow's attribute 8; columns beyond it must
      // have another one.
      EXPECT_EQ(ui.screen.cell(6, col).attr == 8, shaded) << "column " << col;
    }
  }
}

// --- word scales -------------------------------------------------------------

TEST(WordScaleText, NamesTheLevelOfTheValue) {
  // A level includes its upper end: 15 of 0 to 100 is still the first word and 15.0001 the second.
  // A value below the range gives the last word, and a range of nothing the first. Scales 0 and 7
  // have no words, and neither does every level of scale 2. A text with more than the 255
  // character comes back unchanged.
  struct Case {
    int scale;
    float value, minimum, maximum;
    std::string_view text;
    std::string expected;
  } cases[] = {
      {1, 0, 0, 100, "\xFF", "Miserly"},
      {1, 15, 0, 100, "\xFF", "Miserly"},
      {1, 15.0001f, 0, 100, "\xFF", "Below Average"},
      {1, 50, 0, 100, "\xFF", "Industry Average"},
      {1, 85, 0, 100, "\xFF", "Above Average"},
      {1, 100, 0, 100, "\xFF", "Exceptional"},
      {1, -1, 0, 100, "\xFF", "Exceptional"},  // below the range
      {2, 0, -0.1f, 0.1f, "\xFF", "Average pay during last 5 years"},
      {2, -0.05f, -0.1f, 0.1f, "\xFF", ""},
      {3, 1, -1, 1, "\xFF", "Growing"},
      {4, 0.5f, 0, 1, "\xFF", "It all depends on the offer"},
      {0, 50, 0, 100, "\xFF", ""},
      {7, 50, 0, 100, "\xFF", ""},
      {1, 5, 5, 5, "\xFF", "Miserly"},  // no range
      {1, 50, 0, 100, "##% \xFF", "##% \xFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    InputItem item = MakeItem("x", c.value, c.minimum, c.maximum, 1);
    item.scale = static_cast<int16_t>(c.scale);
    EXPECT_EQ(WordScaleText(item, c.text), c.expected);
  }
}

TEST_F(InputWindowFixture, AWordScaleItemShowsItsWord) {
  InputItem item = PlacedItem(1, -1, 1, 1);
  // With a blank format the value text is just the 255 character, which is what lets the word take
  // its place.
  item.format = FixedText("", kFormatWidth);
  item.scale = 3;
  int k = editkey::Draw;
  float limit = -1.0f;
  EditItem(ctx, item, k, limit);
  EXPECT_EQ(Text(6, 10, 20), "      Growing       ");
}

// --- placement ---------------------------------------------------------------

struct PlacementCase {
  const char* name;
  int top, bottom;
  float spacing;
  int items;
  int expectedTop, firstOffset, rowSpacing;
};

TEST(LayOutPage, PlacesItemRows) {
  // An automatic page is placed from the bottom up, so its last bar is on row 22, with its value
  // on 23 above the frame on 24: three items three rows apart give bars at 16, 19 and 22 and a top
  // of 15. A fixed page keeps its top and gives up distance between the items as their number
  // grows, but not below one row.
  const PlacementCase cases[] = {
      {"automatic, few items: three rows apart", -1, 24, 0, 3, 15, 1, 3},
      {"automatic, four items", -1, 24, 0, 4, 12, 1, 3},
      {"automatic, many items: two rows apart", -1, 24, 0, 6, 11, 1, 2},
      {"fixed with spacing, room to spare moves down", 5, 24, 0.1f, 4, 5, 4, 4},
      {"fixed with spacing", 5, 24, 0.1f, 6, 5, 4, 2},
      {"fixed, rows used up", 5, 24, 0.1f, 8, 5, 3, 2},
      {"fixed without spacing", 10, 24, 0, 6, 10, 2, 2},
      {"cramped page keeps rows apart", 20, 24, 0.1f, 6, 20, 3, 1},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    InputPage page;
    page.top = static_cast<int16_t>(c.top);
    page.bottom = static_cast<int16_t>(c.bottom);
    page.spacing = c.spacing;
    PageLayout layout = LayOutPage(page, c.items);
    EXPECT_EQ(layout.top, c.expectedTop);
    EXPECT_EQ(layout.firstOffset, c.firstOffset);
    EXPECT_EQ(layout.spacing, c.rowSpacing);
  }
}

// A page of items as the catalogue writes them.
struct PageFixture : InputWindowFixture {
  InputPage page;
  std::vector<InputItem> items;

  // Limits, step and colours are left at 0 in the items, so the page's own settings apply: a
  // maximum of 100 and a step of 1. Resetting the page also forgets the last item edited in an
  // earlier run.
  void MakePage(int top, int n, float spacing = 0.1f) {
    page = InputPage{};
    page.top = static_cast<int16_t>(top);
    page.spacing = spacing;
    page.title = FixedText("Test Page", kPageTextWidth);
    items.clear();
    const char* labels[] = {"First", "Second item", "Third", "Fourth", "Fifth", "Sixth"};
    // There are always eight entries, and those from n on are hidden. Only six labels exist, so n
    // must not be more than 6.
    for (int i = 0; i < 8; ++i) {
      InputItem item = MakeItem(i < n ? labels[i] : "", 10, 0, 0, 0, "###%");
      if (i >= n) HideItem(item);
      item.textFg = 0, item.barFg = 0, item.barBg = 0;
      items.push_back(item);
    }
  }

  // Nothing is added to the keys here, so they must end with Esc, except where the caller has
  // queued keys already.
  int Run(std::initializer_list<int> keys, InputMode mode = InputMode::DrawAndEdit) {
    console.pushKeys(keys);
    return RunInputWindow(ctx, page, items, mode);
  }
};

TEST_F(PageFixture, AutomaticPageGeometryAndRestore) {
  for (int r = 1; r <= 24; ++r) WriteText(ui.screen, r, 1, std::string(80, '.'), 0x07);
  MakePage(-1, 3);
  EXPECT_EQ(Run({key::Esc}), outcome::Leave);
  // The top that was worked out, 15, is not written back, so the page stays automatic. The
  // positions of the items are.
  EXPECT_EQ(page.top, -1);
  EXPECT_EQ(page.lastItem, 1);
  const int rows[] = {16, 19, 22};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].barRow, rows[i]);
    EXPECT_EQ(items[i].barLeft, 1 + 11 + 3);  // the longest label is 11 long
    EXPECT_EQ(items[i].barRight, 77);
    EXPECT_EQ(items[i].textRow, rows[i] + 1);
    EXPECT_FLOAT_EQ(items[i].maximum, 100);  // the page's default
    EXPECT_FLOAT_EQ(items[i].step, 1);
  }
  // The screen under the window is back.
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(Text(r, 1, 80), std::string(80, '.'));
}

TEST_F(PageFixture, DrawsFrameLabelsBarsAndValues) {
  MakePage(5, 4);
  // The limits are printed above the bars only in this format; three places put the 0 in columns
  // 15 to 17 and the 100 in 75 to 77.
  page.scaleFormat = FixedText("###", kPageTextWidth);
  // Drawing alone reads no key and leaves the window standing, so the cells can be checked
  // afterwards.
  RunInputWindow(ctx, page, items, InputMode::DrawOnly);
  EXPECT_EQ(ui.screen.cell(5, 1).ch, 218);    // single frame
  EXPECT_EQ(ui.screen.cell(24, 80).ch, 217);
  EXPECT_NE(Text(6, 1, 80).find("Test Page"), std::string::npos);  // titled tab
  // Rows 9, 13, 17, 21: label at column 3, bar from 3 + 11 + ... column 15 to 77.
  EXPECT_EQ(Text(9, 3, 5), "First");
  EXPECT_EQ(Text(13, 3, 11), "Second item");
  // The bar has 62 columns for 0 to 100, so 10 is 6.2 of them: six full blocks, and the remaining
  // 0.2 is too little for a half.
  EXPECT_EQ(Text(9, 15, 7), std::string(6, kFull) + kShade);
  EXPECT_NE(Text(10, 15, 62).find(" 10%"), std::string::npos);
  EXPECT_EQ(ui.status.current, msg::InputWindow);
  // The scale: the page's limits over the ends of the bars, two rows below the top.
  EXPECT_EQ(Text(7, 15, 3), "  0");
  EXPECT_EQ(Text(7, 75, 3), "100");
}

TEST_F(PageFixture, UpAndDownWrapAroundThePage) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int changedItem, lastItem;
  } cases[] = {
      {"Down from the last goes to the first", {key::Down, key::Down, key::Right}, 0, 1},
      {"Up from the first goes to the last", {key::Up, key::Right}, 1, 2},
      {"Enter moves down", {key::Enter, key::Right}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakePage(-1, 2);
    for (int k : c.keys) console.pushKey(k);
    Run({key::Esc});
    EXPECT_FLOAT_EQ(items[c.changedItem].value, 11);
    // The page has just two items, so this is the other one, which must keep its 10. The page's
    // lastItem counts from 1, unlike these indexes.
    EXPECT_FLOAT_EQ(items[1 - c.changedItem].value, 10);
    EXPECT_EQ(page.lastItem, c.lastItem);
  }
}

TEST_F(PageFixture, OutputWindowCommandsFollowTheKeys) {
  MakePage(-1, 2);
  Run({'W', key::Right, 'N', 'n', 'P', 'p', 'L', 'J', key::CtrlN, key::CtrlP, 'Y', key::AltN,
       key::AltP, '5', 'W', key::Right, 'W', key::Esc});
  // W opens the window and sends 1, and each change of a value sends 1 again as a refresh. N and n
  // both send 100, and P and p both 200. The second W closes the window without a command, so the
  // Right after it sends nothing, and the third W sends the last 1.
  const std::vector<int> expected{1, 1, 100, 100, 200, 200, 0, 500, 500, 600, 300, 300, 400, 1, 1};
  EXPECT_EQ(commands, expected);
  EXPECT_EQ(closes, 2);  // by W, then by Esc
  EXPECT_FLOAT_EQ(items[0].value, 6);  // 5, then a Right with the window closed
  EXPECT_EQ(ui.status.current, msg::InputWindow);
}

TEST_F(PageFixture, AnEscFromTheManagerClosesTheWindowExceptAfterTheList) {
  MakePage(-1, 2);
  // 27 is the code of Esc, by which the manager says that the user has left the window.
  answer = 27;
  Run({'W', key::Right, 'L', key::Esc});
  // The answer to W closed the window, so neither Right nor L sends anything.
  EXPECT_EQ(commands, std::vector<int>{1});
  // The manager had already closed its window, so the close hook must not be called a second time.
  EXPECT_EQ(closes, 0);

  commands.clear();
  answer = 0;
  ctx.hooks.outputWindowCommand = [this](int command) {
    commands.push_back(command);
    // Here only the list is left with Esc, which must not count as leaving the window: the Right
    // after it still sends a refresh, and the final Esc calls the close hook once.
    return command == outputcommand::List ? 27 : 0;
  };
  Run({'W', 'L', key::Right, key::Esc});
  EXPECT_EQ(commands, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(closes, 1);
}

TEST_F(PageFixture, StatusLineFollowsTheOutputWindow) {
  MakePage(-1, 2);
  std::vector<int> seen;
  // The status is noted at the moment of closing, as later steps could change it before the test
  // looks.
  ctx.hooks.closeOutputWindow = [&] { seen.push_back(ui.status.current); };
  Run({'W', key::Esc});
  EXPECT_EQ(seen, std::vector<int>{msg::InputWindow});  // Esc shows the prompt first
  // With the page flag set, the run ends on the reversed blank line in place of the prompt.
  page.pageFlag = 1;
  Run({'W', 'W', key::Esc});
  EXPECT_EQ(ui.status.current, msg::BlankReverse);
}

TEST_F(PageFixture, F1OffersTheTwoHelpScreens) {
  MakePage(-1, 2);
  std::vector<int> shown;
  std::string pickRow;
  ctx.hooks.showHelp = [&](int screen) {
    shown.push_back(screen);
    pickRow = console.rowText(11).substr(28, 30);  // the list as last shown
  };
  // The first pick takes the list as it opens, the second moves down one, and the third leaves it
  // with Esc, which shows no help at all.
  Run({key::F1, key::Enter, key::F1, key::Down, key::Enter, key::F1, key::Esc, key::Right, key::Esc});
  EXPECT_EQ(shown, (std::vector<int>{1, 2}));
  EXPECT_NE(pickRow.find("Input Window Help"), std::string::npos);
  EXPECT_FLOAT_EQ(items[0].value, 11);  // editing went on after the help
}

TEST_F(PageFixture, RetrievalTellsOfAChangedContractLength) {
  MakePage(-1, 2);
  std::string pattern, box;  // the message as last shown before the refresh
  // Stands in for loading a file: the contract length goes from 1 to 3 years and an item gets a
  // new value while the page is open.
  ctx.hooks.retrieveProposal = [&](std::string_view p) {
    pattern = p;
    years = 3;
    items[0].value = 40;
  };
  ctx.hooks.outputWindowCommand = [&](int command) {
    commands.push_back(command);
    // The second command is the refresh after the retrieval. The console still shows the message
    // then, although the page has moved on.
    if (commands.size() == 2) box = console.rowText(9) + console.rowText(10);
    return 0;
  };
  // W opens the output window; F retrieves; a key closes the message.
  Run({'W', 'F', 'x', key::Esc});
  EXPECT_EQ(pattern, "*.PNX");
  EXPECT_EQ(commands, (std::vector<int>{1, 1}));
  EXPECT_FLOAT_EQ(items[0].value, 40);
  // No read found the queue empty, so the message took one key, the x, and the Esc was left for
  // the page.
  EXPECT_EQ(console.exhaustedReads(), 0);
  EXPECT_EQ(console.pendingKeys(), 0u);
  EXPECT_NE(box.find("just loaded is for 3 year(s)."), std::string::npos) << box;
  EXPECT_EQ(years, 3);
}

// --- the pop-up ---------------------------------------------------------------

TEST_F(InputWindowFixture, PopUpEditsOneItemInAShadowedBox) {
  for (int r = 1; r <= 24; ++r) WriteText(ui.screen, r, 1, std::string(80, '.'), 0x07);
  // A full copy of the screen, compared at the end to show that the box and its shadow were taken
  // away again.
  const Screen before = ui.screen;
  InputItem item = MakeItem("Length of Contract", 1, 0, 3, 1, " # Year(s)");
  std::string shownBox;
  ctx.hooks.outputWindowCommand = [&](int command) {
    commands.push_back(command);
    // The box is gone once the call returns, so its rows are copied while a command is being
    // handled.
    shownBox = Text(17, 10, 41) + "|" + Text(18, 10, 41) + "|" + Text(20, 12, 37);
    return 0;
  };
  // The cursor says where the box should go: its top left corner, moved if the box would not fit.
  LocateCursor(ui.screen, 22, 10);
  console.pushKeys({'W', key::Right, key::Esc});
  EditSingleItem(ctx, item, 1);

  EXPECT_FLOAT_EQ(item.value, 2);
  EXPECT_EQ(singles(1).value, 2);  // stored while the output window was open
  // Item 1 is the contract length, so besides the table its value also goes to the years of the
  // context.
  EXPECT_EQ(years, 2);
  EXPECT_EQ(commands, (std::vector<int>{1, 1}));
  EXPECT_EQ(closes, 1);
  // Moved up from row 22 to row 17, so its shadow ends on row 24.
  EXPECT_EQ(item.barRow, 20);
  EXPECT_EQ(item.textRow, 22);
  EXPECT_EQ(item.barLeft, 12);
  EXPECT_EQ(item.barRight, 48);
  EXPECT_EQ(shownBox.substr(0, 1), "\xC9");
  EXPECT_NE(shownBox.find("Length of Contract"), std::string::npos);
  // The first piece and its separator take 42 characters, and the box starts at column 10, so
  // offset 11 in the second piece is column 21.
  EXPECT_EQ(shownBox.substr(42 + 11, 1), "L");  // centred: column (20 - 18 + 40) / 2 = 21
  // Everything is put back.
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(Text(r, 1, 80), ReadScreenText(before, r, 1, 80));
  EXPECT_EQ(ui.status.current, msg::Blank);
}

TEST_F(InputWindowFixture, PopUpDrawsDividersAndShadow) {
  InputItem item = MakeItem("Overhead Costs", 0, -10, 10, 1, "### change");
  std::string rows;
  uint8_t shadow = 0, corner = 0;
  LocateCursor(ui.screen, 3, 5);
  // Left, then W opens the output window, whose first refresh reads the screen; Enter ends.
  console.pushKeys({key::Left, 'W'});
  // Enter is supplied when the queue runs out, and with a single item it ends the edit.
  console.setKeyWhenEmpty(key::Enter);
  ctx.hooks.outputWindowCommand = [&](int) {
    rows = Text(5, 5, 41) + "|" + Text(7, 5, 41);
    // The box is 41 columns wide from column 5 and seven rows high from row 3, so column 46 is the
    // first one of the shadow on the right and row 10 is the shadow below.
    shadow = ui.screen.cell(4, 46).attr;
    corner = ui.screen.cell(10, 7).attr;
    return 0;
  };
  EditSingleItem(ctx, item, 6);
  const std::string divider = "\xC7" + std::string(39, '\xC4') + "\xB6";
  EXPECT_EQ(rows, divider + "|" + divider);
  EXPECT_EQ(shadow, 8);
  EXPECT_EQ(corner, 8);
  EXPECT_FLOAT_EQ(item.value, -1);
  EXPECT_EQ(singles(6).value, -1);
}

TEST_F(InputWindowFixture, PopUpStaysOnTheScreen) {
  struct Case {
    int row, col;
    // The lowest possible top is 17, as seven rows and the shadow end on 24. The last possible
    // left is 38, as 41 columns and two of shadow end on 80.
    int top, left;
  } cases[] = {
      {5, 10, 5, 10},
      {17, 1, 17, 1},   // its shadow ends on row 24
      {18, 1, 17, 1},
      {25, 20, 17, 20},
      {5, 60, 5, 38},   // its shadow ends in column 80
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    InputItem item = MakeItem("Overhead Costs", 0, -10, 10, 1, "### change");
    LocateCursor(ui.screen, c.row, c.col);
    console.pushKey(key::Esc);
    EditSingleItem(ctx, item, 6);
    // The bar always lies three rows below the top of the box and two columns in from its left, so
    // its position tells where the box went.
    EXPECT_EQ(item.barRow, c.top + 3);
    EXPECT_EQ(item.barLeft, c.left + 2);
  }
}

TEST_F(PageFixture, EditOnlyModeDrawsNoFrameAndLeavesTheScreen) {
  MakePage(5, 2);
  // The first call places the items and leaves the window on the screen for the second call to
  // edit in.
  RunInputWindow(ctx, page, items, InputMode::DrawOnly);
  console.pushKeys({key::Right, key::Esc});
  // Both keys are queued already, so none are passed here.
  EXPECT_EQ(Run({}, InputMode::EditOnly), outcome::Leave);
  EXPECT_FLOAT_EQ(items[0].value, 11);
  EXPECT_EQ(ui.screen.cell(5, 1).ch, 218);  // the window drawn before is still there
}

}  // namespace
}  // namespace pnx
