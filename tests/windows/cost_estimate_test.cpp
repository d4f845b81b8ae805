/*
 * Checks the cost estimate window at three levels: its drawing functions alone, the step from
 * typed form texts to a stored item, and the whole editor run from queued keys. For the editor
 * tests the keys go on a recording console, EditUserItem works on one numbered item, and the
 * recorded frames show what was on the screen, and where the cursor stood, while keys were
 * awaited. The item is then read back, since leaving a row or pressing Esc must have stored the
 * form.
 */
#include "windows/cost_estimate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "windows/recording_console.h"
#include "platform/keys.h"
#include "screen/editfield.h"
#include "screen/video.h"

namespace pnx {
namespace {

using testing::RecordingConsole;
using testing::cellAt;
using testing::frameText;


// The context is built from ui and items, and members are initialised in the order they are
// declared, so both must stay above it.
struct CostEstimateFixture : ::testing::Test {
  RecordingConsole console;
  Ui ui;
  UserItems items;
  CostEstimateContext context{ui, items};

  void SetUp() override {
    ui.screen.console = &console;
    // The dots act as a background that no part of the window draws, so a cell that is not put
    // back afterwards shows as something else.
    for (int r = 1; r <= kRows; ++r) WriteText(ui.screen, r, 1, std::string(80, '.'), 0x07);
  }
  // Editing goes on until a key ends it, so a test queues its keys first, with Esc last.
  void run(int number = 2) { EditUserItem(context, number); }
  std::string description(int number = 2) const { return TrimBlanks(items(number).description); }
};

TEST_F(CostEstimateFixture, ANewItemOpensOnItsDescriptionWithNoAmounts) {
  console.pushKey(key::Esc);
  run();
  ASSERT_EQ(console.frames.size(), 1u);
  const auto& f = console.frames[0];
  EXPECT_EQ(f.cursor.row, 20);
  EXPECT_EQ(f.cursor.col, 7);
  // Columns 40 to 75 span the three year fields; an amount of zero must leave them blank and not
  // show 0.00.
  for (int r = 21; r <= 23; ++r) EXPECT_EQ(frameText(f.cells, r, 40, 36), std::string(36, ' ')) << r;
  EXPECT_FALSE(items(2).inUse());
  EXPECT_EQ(items(2).description.size(), 30u);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(ReadScreenText(ui.screen, r, 1, 80), std::string(80, '.')) << r;
}

TEST_F(CostEstimateFixture, TheWindowsHeadings) {
  DrawCostEstimateWindow(ui);
  struct Case { int row, col; std::string text; };
  // Three of these ten-column rules, two blanks apart, start at columns 41, 53 and 65 on row 20,
  // under the three year headings.
  const std::string rule10(10, '\xC4');
  const Case cases[] = {
      {17, 5, "\xDA" + std::string(70, '\xC4') + "\xBF"},
      {18, 7, "  Description" + std::string(30, ' ') + "Estimated Cost"},
      {19, 7, std::string(30, '\xC4') + "      Year 1      Year 2      Year 3"},
      {20, 41, rule10 + "  " + rule10 + "  " + rule10},
      {21, 21, "Lump Sum (000)"},
      {22, 21, "Per Worker"},
      {23, 21, "Per Hour"},
      {24, 5, "\xC0" + std::string(70, '\xC4') + "\xD9"},
      {16, 5, std::string(72, '.')},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadScreenText(ui.screen, c.row, c.col, c.text.size()), c.text) << c.row;
  EXPECT_EQ(ui.screen.cell(22, 30).attr, 80);
}

TEST_F(CostEstimateFixture, AnItemIsShownWithItsPicturesAndZeroAsAnEmptyField) {
  UserItem item;
  item.description = "  Dental plan                 ";
  item.lumpSum(1) = 12.345f;
  item.lumpSum(2) = 0;
  item.lumpSum(3) = -4;
  item.perWorker(1) = 250;
  item.perHour(3) = 0.5f;
  ShowUserItem(ui, item);
  struct Case { int row, col; const char* text; uint8_t attr; };
  // Lump sums and per hour amounts have two decimals and per worker amounts none. A zero is drawn
  // as a blank field in attribute 84, while a shown amount has 0x0F.
  const Case cases[] = {
      {20, 7, "Dental plan", 82},
      {21, 40, "    12.35  ", 0x0F},
      {21, 52, "           ", 84},
      {21, 64, "    -4.00", 0x0F},
      {22, 40, "      250", 0x0F},
      {22, 52, "           ", 84},
      {23, 64, "     0.50", 0x0F},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadScreenText(ui.screen, c.row, c.col, std::string(c.text).size()), c.text) << c.row << "," << c.col;
    EXPECT_EQ(ui.screen.cell(c.row, c.col + 1).attr, c.attr) << c.row << "," << c.col;
  }
  // The form holds text for editing, not the picture: 12.345 keeps its third decimal, a positive
  // number has a blank where the sign would stand, 0.5 has no leading zero, and 0 becomes an empty
  // text. Adding 1 to a row's first field gives the next year.
  CostEstimateForm form = FormOf(item);
  EXPECT_EQ(form.text[costfield::Description], "Dental plan");
  EXPECT_EQ(form.text[costfield::LumpSum], " 12.345");
  EXPECT_EQ(form.text[costfield::LumpSum + 1], "");
  EXPECT_EQ(form.text[costfield::LumpSum + 2], "-4");
  EXPECT_EQ(form.text[costfield::PerHour + 2], " .5");
}

TEST_F(CostEstimateFixture, AnAmountTooWideKeepsEveryDigitOrShowsMarksInsideTheWindow) {
  DrawCostEstimateWindow(ui);
  UserItem item;
  item.description = "Big";
  item.lumpSum(1) = 1234567.f;      // back over the blanks after the label
  item.lumpSum(2) = 99999999999.f;  // no room anywhere: marks
  item.perWorker(2) = 1234567000.f; // back over the empty year 1
  ShowUserItem(ui, item);
  // The year 1 field is columns 40 to 48. The amount with its leading % takes 11 characters, so it
  // keeps its right edge and starts at column 38. Year 2 can't move left, as year 1 is filled, and
  // gets nine marks instead.
  EXPECT_EQ(ReadScreenText(ui.screen, 21, 21, 56),
            "Lump Sum (000)   %1234567.00   %%%%%%%%%" + std::string(15, ' ') + "\xB3");
  EXPECT_EQ(ReadScreenText(ui.screen, 22, 21, 40), "Per Worker" + std::string(19, ' ') + "%1234567000");
  // A narrower amount shown next leaves nothing of the wider one.
  item.lumpSum(1) = 5;
  ShowUserItem(ui, item);
  // The text ends at column 48, so the blanks before 5.00 include columns 38 and 39, where the
  // wide amount began. Drawing only the nine columns of the field would leave them behind.
  EXPECT_EQ(ReadScreenText(ui.screen, 21, 21, 28), "Lump Sum (000)" + std::string(10, ' ') + "5.00");
  EXPECT_EQ(ui.screen.cell(21, 37).attr, 80);
}

TEST(CostEstimateStore, NoDescriptionIsUnnamedOnlyWhenTheAmountsRoundToSomething) {
  struct Case { const char* description; std::vector<std::pair<int, const char*>> amounts; const char* stored; };
  // It is the total that decides: -3 and 3 cancel and leave the description empty. Texts without a
  // number, such as abc or a lone minus, add nothing. A description that was typed is kept
  // whatever the amounts are.
  const Case cases[] = {
      {"", {{2, "5"}}, "Unnamed"},
      {"", {{2, "0.3"}, {9, "0.1"}}, ""},
      {"", {{5, "0.5"}}, ""},        // halves go to the even neighbour, 0
      {"", {{5, "1.5"}}, "Unnamed"},  // and here to 2
      {"", {{3, "-3"}, {4, "3"}}, ""},
      {"", {{6, "abc"}, {7, "-"}}, ""},
      {"Vision", {}, "Vision"},
      {"Vision", {{2, "0.1"}}, "Vision"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    CostEstimateForm form;
    form.text[costfield::Description] = c.description;
    for (auto [field, text] : c.amounts) form.text[static_cast<std::size_t>(field)] = text;
    UserItem item;
    StoreForm(form, item);
    EXPECT_EQ(TrimBlanks(item.description), c.stored) << c.description << " " << c.amounts.size();
    // The stored description has its full width of 30 even when it is empty.
    EXPECT_EQ(item.description.size(), 30u);
  }
}

TEST(CostEstimateStore, AmountTextsReadAsNumbers) {
  struct Case { const char* text; float value; };
  // Reading stops at the first character that can't continue the number, so 1-2 gives 1 and 3/4
  // gives 3. Both bounds, 100000 and -100000, are themselves accepted.
  const Case cases[] = {
      {"12.5", 12.5f}, {" 7", 7}, {"-2.25", -2.25f}, {"", 0}, {"-", 0}, {".", 0},
      {"1-2", 1}, {"3/4", 3}, {".5", 0.5f}, {"100000", 100000}, {"-100000", -100000},
  };
  for (const Case& c : cases) {
    CostEstimateForm form;
    form.text[costfield::PerWorker + 1] = c.text;
    UserItem item;
    // An empty result means that every amount was accepted; otherwise it is the message to show.
    EXPECT_EQ(StoreForm(form, item), "") << c.text;
    EXPECT_EQ(item.perWorker(2), c.value) << c.text;
  }
}

// An amount the exercise cannot mean is named with its bounds, and the item
// keeps the amount it had.
TEST(CostEstimateStore, AmountsOutsideTheirBoundsAreToldAndNotStored) {
  struct Case { int field; const char* text; const char* told; };
  const Case cases[] = {
      {costfield::LumpSum, "99999999999", "Lump Sum (000), Year 1: 1E+11 is outside -100000 to 100000"},
      {costfield::PerWorker + 2, "-100001", "Per Worker, Year 3: -100001 is outside -100000 to 100000"},
      {costfield::PerHour + 1, "10000000000", "Per Hour, Year 2: 1E+10 is outside -100 to 100"},
      {costfield::PerHour, "100.5", "Per Hour, Year 1: 100.5 is outside -100 to 100"},
  };
  for (const Case& c : cases) {
    CostEstimateForm form;
    form.text[costfield::Description] = "Dental";
    form.text[static_cast<std::size_t>(c.field)] = c.text;
    UserItem item;
    // These are the four amounts the cases aim at. The 7 is within all bounds, so finding it
    // afterwards proves that the refused amount did not overwrite it.
    item.lumpSum(1) = item.perWorker(3) = item.perHour(2) = item.perHour(1) = 7;
    EXPECT_EQ(StoreForm(form, item), c.told);
    EXPECT_EQ(FormOf(item).text[static_cast<std::size_t>(c.field)], NumberText(7.0f)) << c.text;
  }
}

TEST(CostEstimateMoves, FieldsWrapAndRowChangesStoreTheItem) {
  struct Case { int from, exitKey, to; bool stores; };
  // Field 1 is the description, 2 to 4 the lump sums, 5 to 7 per worker and 8 to 10 per hour.
  // Moves within a row don't store, and neither does the backward wrap from 1 to 10, though the
  // forward wrap from 10 to 1 does.
  const Case cases[] = {
      {1, fieldexit::Forward, 2, true},   {2, fieldexit::Backward, 1, true},
      {2, fieldexit::Forward, 3, false},  {3, fieldexit::Forward, 4, false},
      {4, fieldexit::Forward, 5, true},   {5, fieldexit::Backward, 4, true},
      {6, fieldexit::Backward, 5, false}, {7, fieldexit::Forward, 8, true},
      {8, fieldexit::Backward, 7, true},  {9, fieldexit::Forward, 10, false},
      {10, fieldexit::Forward, 1, true},  {1, fieldexit::Backward, 10, false},
  };
  for (const Case& c : cases) {
    int to = NextCostField(c.from, c.exitKey);
    EXPECT_EQ(to, c.to) << c.from;
    EXPECT_EQ(MoveStoresItem(c.from, to), c.stores) << c.from << "->" << to;
  }
}

TEST_F(CostEstimateFixture, UpFromTheDescriptionGoesToTheLastPerHourField) {
  items(2).description = "Dental";
  console.pushKeys({key::Up, key::Esc});
  run();
  ASSERT_EQ(console.frames.size(), 2u);
  // Row 23, column 64 is field 10: the year fields start at columns 40, 52 and 64.
  EXPECT_EQ(console.frames[1].cursor.row, 23);
  EXPECT_EQ(console.frames[1].cursor.col, 64);
}

TEST_F(CostEstimateFixture, LeavingARowStoresAndShowsTheItem) {
  console.typeText("Dental");
  console.pushKey(key::Enter);
  console.typeText("12.345");
  // The three Tabs go from field 2 through 3 and 4 to field 5. Only the last one changes the row,
  // so only that one stores the lump sum.
  console.pushKeys({key::Tab, key::Tab, key::Tab});
  console.typeText("300");
  console.pushKey(key::Esc);
  run(4);

  // On field 2 the description had been stored and shown again.
  const auto* onLumpSum = console.at(21, 40);
  // The frame is looked up by cursor position and the result may be null, so the test must stop
  // here before using it.
  ASSERT_NE(onLumpSum, nullptr);
  EXPECT_EQ(frameText(onLumpSum->cells, 20, 7, 6), "Dental");
  // Within the row the typed text stays as typed...
  const auto* onYear2 = console.at(21, 52);
  ASSERT_NE(onYear2, nullptr);
  EXPECT_EQ(frameText(onYear2->cells, 21, 40, 9), "12.345   ");
  EXPECT_EQ(cellAt(onYear2->cells, 21, 40).attr, 82);
  // ...and leaving it shows the stored amount in its picture.
  const auto* onPerWorker = console.at(22, 40);
  ASSERT_NE(onPerWorker, nullptr);
  EXPECT_EQ(frameText(onPerWorker->cells, 21, 40, 9), "    12.35");
  EXPECT_EQ(cellAt(onPerWorker->cells, 21, 45).attr, ui.colours.bright);

  EXPECT_EQ(description(4), "Dental");
  EXPECT_EQ(items(4).lumpSum(1), 12.345f);
  // No row change follows the 300, so it was Esc that stored it.
  EXPECT_EQ(items(4).perWorker(1), 300);
}

TEST_F(CostEstimateFixture, AmountsAloneAreKeptAsUnnamedAndLeadingBlanksAreTrimmed) {
  console.pushKey(key::Tab);
  console.typeText("5");
  console.pushKey(key::Esc);
  run(1);
  EXPECT_EQ(description(1), "Unnamed");
  EXPECT_EQ(items(1).lumpSum(1), 5);

  items(3).description = "   Child care                 ";
  console.pushKey(key::Esc);
  run(3);
  // Opening the item and leaving it at once is enough to rewrite the description: the 10
  // characters move to the front and 20 blanks fill it up to 30.
  EXPECT_EQ(items(3).description, "Child care" + std::string(20, ' '));
}

TEST(FreeUserItem, ANewItemNeverCoversOneInUse) {
  struct Case { std::vector<int> inUse; int free; };
  // The lowest number not in use is taken, so a gap is filled first: with 1 and 3 in use the
  // answer is 2. With all five in use it is 0, which is no item.
  const Case cases[] = {
      {{}, 1}, {{1}, 2}, {{1, 2, 3}, 4}, {{1, 3}, 2}, {{2, 3, 4, 5}, 1}, {{1, 2, 3, 4, 5}, 0},
  };
  for (const Case& c : cases) {
    UserItems items;
    for (int i : c.inUse) items(i).description = "Item " + std::to_string(i);
    EXPECT_EQ(FreeUserItem(items), c.free) << c.inUse.size();
  }
}

TEST_F(CostEstimateFixture, NumbersOutsideTheItemsDoNothing) {
  const CellGrid before = ui.screen.cells;
  for (int n : {0, 6, -1}) run(n);
  // No key was queued, and no frame means that none was waited for: the number is refused before
  // the window opens.
  EXPECT_TRUE(console.frames.empty());
  EXPECT_EQ(ui.screen.cells, before);
}

}  // namespace
}  // namespace pnx
