/*
 * Checks the item catalogue and the rules that later act on it. Tests of the catalogue start from
 * a state that is reset and then loaded, look items up by table, page and number, and compare
 * labels, pictures, defaults and limits with fixed expectations. Limits that a paged item leaves
 * at zero are filled in from its page before the comparison. The later tests change the wage unit
 * or the contract length and check which values survive, which are cleared and how many items a
 * page still has.
 */
#include "variables/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "model/item_refs.h"
#include "variables/items.h"

namespace pnx {
namespace {

using enum ItemTable;

// Every catalogue item as a window shows it: limits and steps after the
// page's have filled in the item's zeros.
struct Expected {
  ItemTable table;
  // Both count from 1; single items belong to no page and carry page 0 here.
  int page, item;
  std::string_view label, format;
  // 0 for an item shown through its number picture; 1 to 4 pick a word scale, and those items have
  // an empty picture.
  int scale;
  float value, minimum, maximum, step;
};

// The layoff pages are sampled: item 1 on each of the three, because its picture names the year,
// and items 2 to 5 on one page or another. A changed default or limit in the catalogue has to be
// changed here as well.
constexpr Expected kExpected[] = {
    {Proposal, 2, 1, " Year 1:  Skilled Workers", " ###% ", 0, 0, -25, 25, 1},
    {Proposal, 2, 2, "          Unskilled ", " ###% ", 0, 0, -25, 25, 1},
    {Proposal, 2, 3, " Year 2:  Skilled", " ###% ", 0, 0, -25, 25, 1},
    {Proposal, 2, 4, "          Unskilled ", " ###% ", 0, 0, -25, 25, 1},
    {Proposal, 2, 5, " Year 3:  Skilled", " ###% ", 0, 0, -25, 25, 1},
    {Proposal, 2, 6, "          Unskilled ", " ###% ", 0, 0, -25, 25, 1},
    {Proposal, 3, 1, "    Year 1 COLA       \xFF", "###.# Cents per CPI Point", 0, 3, 0, 10, 0.5f},
    {Proposal, 3, 2, "    Year 2 COLA       \xFF", "###.# Cents per CPI Point", 0, 3, 0, 10, 0.5f},
    {Proposal, 3, 3, "    Year 3 COLA       \xFF", "###.# Cents per CPI Point", 0, 3, 0, 10, 0.5f},
    {Proposal, 4, 1, "Threshold Profits (pretax)", "###%", 0, 0, 0, 30, 1},
    {Proposal, 4, 2, "Shared Above Threshold", "###%", 0, 0, 0, 100, 5},
    {Proposal, 4, 3, "IMPROSHARE Giveback", "###%", 0, 0, 0, 100, 5},
    {Proposal, 5, 1, "Paid Holidays", "## paid holidays", 0, 7, 0, 15, 1},
    {Proposal, 5, 2, "Paid Sick Days", " ## paid sick days", 0, 0, 0, 5, 1},
    {Proposal, 5, 3, "Paid Personal Days", " ## paid personal days", 0, 1, 0, 5, 1},
    {Proposal, 5, 4, "Paid Rest Breaks", "### Minutes per day", 0, 30, 0, 60, 5},
    {Proposal, 6, 1, "Straight Time Work Week", "##.# hours", 0, 40, 30, 40, 0.5f},
    {Proposal, 6, 2, "Overtime Rate", "#.## x Straight Time", 0, 1.5f, 1.5f, 2, 0.05f},
    {Proposal, 6, 3, "Saturday Rate", "#.## x Straight Time", 0, 1.5f, 1.5f, 2, 0.05f},
    {Proposal, 6, 4, "Sunday Rate", "#.## x Straight Time", 0, 2, 2, 3, 0.05f},
    {Proposal, 7, 1, " 6 Mos.  <= Tenure <  1 Year", "#.# week(s) paid vacation", 0, 1, 0, 5, 0.5f},
    {Proposal, 7, 2, " 1 Year  <=        <  5 Years", " #.# weeks", 0, 2, 0, 5, 0.5f},
    {Proposal, 7, 3, " 5 Years <=        < 10 Years", " #.# weeks", 0, 2, 0, 5, 0.5f},
    {Proposal, 7, 4, "10 Years <=        < 15 Years", " #.# weeks", 0, 3, 0, 5, 0.5f},
    {Proposal, 7, 5, "15 Years <=        < 20 Years", " #.# weeks", 0, 3, 0, 5, 0.5f},
    {Proposal, 7, 6, "20 Years <=        < 25 Years", " #.# weeks", 0, 4, 0, 5, 0.5f},
    {Proposal, 7, 7, "                   > 25 Years", " #.# weeks", 0, 4, 0, 5, 0.5f},
    {Proposal, 8, 1, "Employee Coverage", "Company pays ###% of cost", 0, 50, 0, 100, 5},
    {Proposal, 8, 2, "Dependent Coverage", "Company pays ###% of cost", 0, 0, 0, 100, 5},
    {Proposal, 8, 3, "Scope of Coverage", "", 1, 1, 0.5f, 1.5f, 0.25f},
    {Proposal, 9, 1, "Funding", "Company pays ###% of cost", 0, 50, 0, 100, 5},
    {Proposal, 9, 2, "Base Method", "", 2, 0, -0.1f, 0.1f, 0.1f},
    {Proposal, 9, 3, "Monthly Benefit", "#.#% of base per yr of service", 0, 2, 0, 4, 0.5f},
    {Proposal, 9, 4, "Life Insurance", "##.# times annual salary", 0, 2, 0, 5, 0.5f},
    {Proposal, 10, 1, "General Layoffs", "#.# weeks pay / yr of service", 0, 0, 0, 6, 0.5f},
    {Proposal, 10, 2, "Due to Automation", "#.# weeks pay / yr of service", 0, 0, 0, 6, 0.5f},
    {Proposal, 10, 3, "Company SUB Funding", "## cents per hour worked", 0, 0, 0, 10, 1},
    {Assumption, 1, 1, "The Machine Tool Market", "", 3, 0, -1, 1, 1},
    {Assumption, 1, 2, "Consumer Prices (CPI)", "##% expected annual increase", 0, 5, 0, 10, 1},
    {Assumption, 1, 3, "Health Care Costs", "##% expected annual increase", 0, 13, 5, 20, 1},
    {Assumption, 1, 4, "Producer Prices (PPI)", "###% expected annual change", 0, 3, 0, 10, 1},
    {Assumption, 2, 1, "Productivity", "###% expected annual change", 0, 0, -15, 15, 1},
    {Assumption, 2, 2, "Absenteeism", "##% absenteeism", 0, 3, 0, 10, 1},
    {Assumption, 2, 3, "Attrition", "##% annual attrition", 0, 6, 4, 12, 1},
    {Assumption, 2, 4, "VSP Acceptance", "", 4, 0, -1, 1, 0.5f},
    {Option, 1, 1, "Skilled Trades (#01-10)", "###% laid off in year 1", 0, 0, 0, 100, 5},
    {Option, 2, 1, "Skilled Trades (#01-10)", "###% laid off in year 2", 0, 0, 0, 100, 5},
    {Option, 3, 1, "Skilled Trades (#01-10)", "###% laid off in year 3", 0, 0, 0, 100, 5},
    {Option, 1, 2, "Machine Operators", "###%", 0, 0, 0, 100, 5},
    {Option, 2, 3, "Assemblers", "###%", 0, 0, 0, 100, 5},
    {Option, 3, 4, "Inspectors", "###%", 0, 0, 0, 100, 5},
    {Option, 3, 5, "General Help (#30-50)", "###%", 0, 0, 0, 100, 5},
    {Option, 4, 1, "Minimum Tenure:", "## years needed to qualify", 0, 0, 0, 25, 1},
    {Option, 4, 2, "Benefit Calculation", "## weeks pay per yr of service", 0, 0, 0, 4, 1},
    {Option, 4, 3, "Maximum Benefit", "### weeks pay", 0, 0, 0, 156, 4},
    {Option, 4, 4, "Offer Expires:", "## months from now", 0, 0, 0, 36, 1},
    {Option, 5, 1, " Year 1 Jobs", "#### Jobs", 0, 150, 0, 700, 5},
    {Option, 5, 3, " Year 3 Jobs", "#### Jobs", 0, 150, 0, 700, 5},
    {Single, 0, 1, "Length of Contract", " # Year(s)", 0, 1, 0, 3, 1},
    {Single, 0, 2, " ", "###% at Grandville", 0, 77.5f, 0, 100, 1},
    {Single, 0, 3, "", "###% at Newton", 0, 22.5f, 0, 100, 2.5f},
    {Single, 0, 4, "Hiring vs. Attrition", "###% of leavers replaced", 0, 100, 0, 200, 5},
    {Single, 0, 5, "Workweek Scheduling", " ##.# hours per average week", 0, 42.5f, 30, 55, 0.5f},
    {Single, 0, 6, "Overhead Costs", "### change", 0, 0, -10, 10, 1},
};

// The reset has to come first: it zeroes the values of the paged items, so after the load it would
// wipe the defaults, as the reset test shows with the holidays going from 7 to 0. Each call gives
// a fresh state that a test may change freely.
VariablesState LoadedCatalogue() {
  VariablesState vars;
  ResetItems(vars, ItemColours{});
  LoadCatalogue(vars);
  return vars;
}

TEST(Catalogue, EveryItemHasItsLabelPictureDefaultAndLimits) {
  VariablesState vars = LoadedCatalogue();
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(::testing::Message() << "table " << static_cast<int>(e.table) << " item (" << e.page
                                      << "," << e.item << ")");
    // A copy, so filling in the limits below leaves the loaded state as it was.
    InputItem item = CatalogueItem(vars, e.table, e.page, e.item);
    // The expected texts must fit their fields whole before FixedText brings them to the field's
    // width for the comparison.
    EXPECT_LE(e.label.size(), kLabelWidth);
    EXPECT_LE(e.format.size(), kFormatWidth);
    EXPECT_EQ(item.label, FixedText(e.label, kLabelWidth));
    EXPECT_EQ(item.format, FixedText(e.format, kFormatWidth));
    EXPECT_EQ(item.scale, e.scale);
    EXPECT_FLOAT_EQ(item.value, e.value);
    // Single items have no page to take limits from, so theirs are compared as stored.
    if (e.table != Single) ApplyEffectiveLimits(item, CataloguePage(vars, e.table, e.page), 7, 0);
    EXPECT_FLOAT_EQ(item.minimum, e.minimum);
    EXPECT_FLOAT_EQ(item.maximum, e.maximum);
    EXPECT_FLOAT_EQ(item.step, e.step);
  }
}

TEST(Catalogue, PagesHaveTheirTitlesPlacementAndItemCounts) {
  VariablesState vars = LoadedCatalogue();
  struct Case { ItemTable table; int page; std::string_view title; int top, bottom, count; };
  const Case cases[] = {
      {Proposal, 2, "Proposed Changes in Wage Rates", -1, 0, 6},
      {Proposal, 3, "Proposed Cost of Living Adjustment", -1, 0, 3},
      {Proposal, 7, "Vacation Pay Policy (2 Week August shutdown for all workers)", -1, 0, 7},
      {Proposal, 10, "Severance Pay and Supplemental Unemployment Fund", -1, 0, 3},
      {Assumption, 1, "Economic Expectations   (Watch out for different scales)", 5, 24, 4},
      {Option, 3, "Layoffs at Grandville in Year 3", 5, 24, 5},
      {Option, 4, "Early Retirement / Voluntary Severance Offers", 5, 24, 4},
      {Option, 5, "Total Employment at Newton Plant (Non-Union)", 10, 24, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const InputPage& page = CataloguePage(vars, c.table, c.page);
    EXPECT_EQ(page.pageNumber, c.page);
    EXPECT_EQ(page.title, FixedText(c.title, kPageTextWidth));
    EXPECT_EQ(page.top, c.top);
    EXPECT_EQ(page.bottom, c.bottom);
    EXPECT_FLOAT_EQ(page.spacing, c.table == Proposal ? 0.0f : 0.1f);
    // Each table is counted through its own member. No case names a single item, so what is
    // neither Proposal nor Assumption is Option.
    int count = c.table == Proposal     ? ItemCount(vars.ProposalItems, c.page)
                : c.table == Assumption ? ItemCount(vars.AssumptionItems, c.page)
                                        : ItemCount(vars.OptionItems, c.page);
    EXPECT_EQ(count, c.count);
  }
  EXPECT_EQ(ItemCount(vars.ProposalItems, 1), 0);  // page 1 is not used
}

// The level of a value between its item's limits, as the input window picks
// the word: 1 up to 0.15 of the range, then 0.35, 0.65, 0.85, and 5 above.
int WordLevel(const InputItem& item) {
  // Needs a maximum above the minimum, since the range is the divisor. Coverage scope runs from
  // 0.5 to 1.5, so a value of 0.75 gives 0.25 and level 2, and 1.25 gives 0.75 and level 4.
  const float f = (item.value - item.minimum) / (item.maximum - item.minimum);
  constexpr float kLevelTops[] = {0.15f, 0.35f, 0.65f, 0.85f};
  // A value below the minimum lands on the top level, not on the first.
  if (f < 0) return 5;
  int level = 1;
  for (float top : kLevelTops) {
    // The tops belong to their level, so a fraction equal to the first top is still level 1. Above
    // the last top the loop runs out with the level at 5.
    if (f <= top) return level;
    ++level;
  }
  return level;
}

// Columns of the bar an item of the page gets: the window is 80 wide and the
// bar runs from three past the longest label to three before the frame.
int BarWidth(VariablesState& vars, ItemTable table, int page) {
  // For paged tables only: any table other than Proposal and Assumption is counted as Option.
  const int count = table == Proposal     ? ItemCount(vars.ProposalItems, page)
                    : table == Assumption ? ItemCount(vars.AssumptionItems, page)
                                          : ItemCount(vars.OptionItems, page);
  // Labels are padded with blanks, so the last character that is not blank sets the length. For an
  // all-blank label find_last_not_of gives npos, and adding 1 wraps that round to 0.
  std::size_t longest = 0;
  for (int i = 1; i <= count; ++i)
    longest = std::max(longest, CatalogueItem(vars, table, page, i).label.find_last_not_of(' ') + 1);
  // The bar starts at column 1 + longest + 3 and ends before column 77. With "Dependent Coverage",
  // 18 characters, as the longest label that leaves 77 - 22 = 55 columns.
  return (80 - 3) - (1 + static_cast<int>(longest) + 3);
}

// Every item with a word scale names a word at each value its steps reach,
// each such value a word of its own (so a step always shows a change), and
// every word fits under the item's bar.
TEST(Catalogue, WordScalesCoverTheirItemsAndFitTheBar) {
  VariablesState vars = LoadedCatalogue();
  int scaled = 0;
  for (const ItemEntry& entry : CatalogueItems()) {
    if (entry.scale == 0) continue;
    ++scaled;
    SCOPED_TRACE(::testing::Message() << "item (" << entry.page << "," << entry.item << ") scale "
                                      << entry.scale);
    ASSERT_GE(entry.scale, 1);
    ASSERT_LE(entry.scale, 4);
    // A copy again, because its value is moved through the whole range below.
    InputItem item = CatalogueItem(vars, entry.table, entry.page, entry.item);
    ApplyEffectiveLimits(item, CataloguePage(vars, entry.table, entry.page), 7, 0);
    // WordLevel divides by this range and the step count below divides by the step, so both must
    // be above zero before the test goes on.
    ASSERT_GT(item.maximum, item.minimum);
    ASSERT_GT(item.step, 0);
    const WordScale& words = WordScaleWords(entry.scale);
    const int barWidth = BarWidth(vars, entry.table, entry.page);

    std::set<std::string_view> shown;
    // Rounded, because a float division may land just under the whole number and cutting it off
    // would lose the last step. The pension base has a range of 0.2 and steps of 0.1: 2 steps, so
    // three values.
    const int steps = static_cast<int>(std::lround((item.maximum - item.minimum) / item.step));
    for (int k = 0; k <= steps; ++k) {
      // Worked out from the minimum each time, so that rounding errors do not add up over the
      // steps. Coverage scope reaches 0.5, 0.75, 1, 1.25 and 1.5, which are levels 1 to 5; the
      // market has only -1, 0 and 1, which are levels 1, 3 and 5.
      item.value = entry.minimum + static_cast<float>(k) * item.step;
      std::string_view word = words[WordLevel(item) - 1];
      EXPECT_FALSE(word.empty()) << "no word at " << item.value;
      // insert reports false for a word already in the set, which means that two steps would look
      // alike on the screen.
      EXPECT_TRUE(shown.insert(word).second) << "\"" << word << "\" again at " << item.value;
    }
    // The default is tried separately, since nothing above requires it to lie a whole number of
    // steps from the minimum.
    item.value = entry.value;
    EXPECT_FALSE(words[WordLevel(item) - 1].empty()) << "no word for the default " << entry.value;
    // All five levels are measured, including those that no step reaches, such as 2 and 4 for the
    // market.
    for (std::string_view word : words)
      EXPECT_LE(static_cast<int>(word.size()), barWidth) << "\"" << word << "\"";
  }
  // Keeps the loop from passing without having checked anything, and has to be raised when another
  // item gets a word scale.
  EXPECT_EQ(scaled, 4);  // coverage scope, pension base, market, early retirement
}

TEST(ItemRules, ResetClearsValuesAndLayoutButKeepsLabels) {
  VariablesState vars = LoadedCatalogue();
  // Four different numbers, so that two colours put into each other's fields would show up in the
  // checks.
  const ItemColours colours{14, 1, 4, 3};
  // The row and the page's top are moved off their reset values first; otherwise the checks could
  // not tell a reset from fields that never changed.
  vars.ProposalItems(items::kHolidays).textRow = 9;
  vars.ProposalPages(5).top = 3;
  ResetItems(vars, colours);
  const InputItem& item = vars.ProposalItems(items::kHolidays);
  EXPECT_EQ(item.value, 0);
  EXPECT_EQ(item.textRow, 1);
  EXPECT_EQ(item.textFg, 14);
  EXPECT_EQ(item.textBg, 1);
  EXPECT_EQ(item.barFg, 4);
  EXPECT_EQ(item.barBg, 3);
  EXPECT_EQ(item.label, FixedText("Paid Holidays", kLabelWidth));
  EXPECT_EQ(vars.ProposalPages(5).top, -1);
  EXPECT_FLOAT_EQ(vars.SingleItems(items::kScheduledWeek).value, 42.5f);  // single items are not reset
}

TEST(ItemRules, EffectiveLimitsComeFromThePageWhenZero) {
  InputPage page;  // maximum 0 is 100, step 0 is 1
  InputItem item;
  ApplyEffectiveLimits(item, page, 7, 0);
  EXPECT_EQ(item.maximum, 100);
  EXPECT_EQ(item.minimum, 0);
  EXPECT_EQ(item.step, 1);

  page.minimum = -5;  // a minimum meant to be 0 still takes the page's
  page.fg = 11;
  InputItem other;
  // A limit of the item's own wins over the page: 7 stays, although the page would give 100 as it
  // did above.
  other.maximum = 7;
  ApplyEffectiveLimits(other, page, 7, 0);
  EXPECT_EQ(other.maximum, 7);
  EXPECT_EQ(other.minimum, -5);
  EXPECT_EQ(other.textFg, 11);
  EXPECT_EQ(other.barBg, 0);
}

TEST(ItemRules, AnAllZeroFirstLabelEmptiesThePage) {
  VariablesState vars;
  EXPECT_EQ(ItemCount(vars.OptionItems, 4), 0);
  // Only the label is set, yet the count goes from 0 to 1: an item counts by its label, whatever
  // its value and limits are.
  vars.OptionItems(items::kVspMinTenure).label = FixedText("x", kLabelWidth);
  EXPECT_EQ(ItemCount(vars.OptionItems, 4), 1);
  for (int i = 1; i <= 6; ++i) vars.OptionItems(4, i).label = FixedText("x", kLabelWidth);
  EXPECT_EQ(ItemCount(vars.OptionItems, 4), 6);
}

TEST(WageUnitRule, SwitchingUnitsZeroesTheChangesAndSetsTheLimits) {
  VariablesState vars = LoadedCatalogue();
  // Unit 1 is percent and unit 2 is dollars per hour. The functions take the variable itself and
  // write the unit in force back to it.
  int16_t unit = 1;
  ApplyWageUnitRule(vars, unit);
  vars.ProposalItems(items::kWageSkilledYear1).value = 4;
  vars.ProposalItems(items::kWageUnskilledYear3).value = -3;

  ChangeWageUnit(vars, unit, 1);  // the same unit keeps the values
  EXPECT_EQ(vars.ProposalItems(items::kWageSkilledYear1).value, 4);

  // A number in one unit means nothing in the other: the 4 percent entered above would even lie
  // outside the dollar limit of 2. So the changes of all three years start again from 0.
  ChangeWageUnit(vars, unit, 2);
  EXPECT_EQ(unit, 2);
  // The barWidth of the first wage item follows the unit: 2 for dollars, 1 for percent.
  EXPECT_EQ(vars.ProposalItems(items::kWageSkilledYear1).barWidth, 2);
  for (int i = 1; i <= 6; ++i) {
    const InputItem& item = vars.ProposalItems(2, i);
    EXPECT_EQ(item.value, 0);
    EXPECT_EQ(item.format, FixedText(" $ ##.## / hour ", kFormatWidth));
    EXPECT_FLOAT_EQ(item.minimum, -2);
    EXPECT_FLOAT_EQ(item.maximum, 2);
    EXPECT_FLOAT_EQ(item.step, 0.05f);
  }
  // Half a dollar would also be within the percent limits, so the 0 expected after the switch
  // shows that the value is cleared and not merely cut to the new range.
  vars.ProposalItems(items::kWageSkilledYear2).value = 0.5f;
  ChangeWageUnit(vars, unit, 1);
  EXPECT_EQ(vars.ProposalItems(items::kWageSkilledYear2).value, 0);
  EXPECT_FLOAT_EQ(vars.ProposalItems(items::kWageSkilledYear2).maximum, 25);
}

TEST(WageUnitRule, AnyUnitButDollarsMeansPercentAndValuesStay) {
  VariablesState vars = LoadedCatalogue();
  for (int16_t odd : {0, 3, -1}) {
    int16_t unit = odd;
    vars.ProposalItems(items::kWageUnskilledYear1).value = 1.25f;
    // Unlike ChangeWageUnit this only sets up the unit it is given, so values stay, even 1.25,
    // which is no whole percent step. An odd unit is corrected to 1 in the caller's variable.
    ApplyWageUnitRule(vars, unit);
    EXPECT_EQ(unit, 1);
    EXPECT_EQ(vars.ProposalItems(items::kWageSkilledYear1).barWidth, 1);
    EXPECT_FLOAT_EQ(vars.ProposalItems(items::kWageUnskilledYear1).value, 1.25f);
    EXPECT_FLOAT_EQ(vars.ProposalItems(items::kWageUnskilledYear1).minimum, -25);
  }
}

TEST(ContractLength, LaterYearsAreHiddenAndComeBackWithTheirValues) {
  VariablesState vars = LoadedCatalogue();
  int16_t years = 0;
  vars.SingleItems(items::kContractLength).value = 3;
  ApplyContractLength(vars, years);
  // Differs from the catalogue's default of 0, so finding 7 again at the end shows that the value
  // was kept and not loaded afresh.
  vars.ProposalItems(items::kWageSkilledYear3).value = 7;

  vars.SingleItems(items::kContractLength).value = 2;
  ApplyContractLength(vars, years);
  EXPECT_EQ(years, 2);
  // Wages have two items a year, skilled and unskilled, while COLA and the Newton jobs have one
  // each. Two years therefore leave 4, 2 and 2 items.
  EXPECT_EQ(ItemCount(vars.ProposalItems, 2), 4);
  EXPECT_EQ(ItemCount(vars.ProposalItems, 3), 2);
  EXPECT_EQ(ItemCount(vars.OptionItems, 5), 2);

  vars.SingleItems(items::kContractLength).value = 1;
  ApplyContractLength(vars, years);
  EXPECT_EQ(ItemCount(vars.ProposalItems, 3), 1);

  // Straight from one year to three: both hidden years must come back in one call, with their
  // labels, although the length was cut in two stages.
  vars.SingleItems(items::kContractLength).value = 3;
  ApplyContractLength(vars, years);
  EXPECT_EQ(ItemCount(vars.ProposalItems, 2), 6);
  EXPECT_EQ(vars.ProposalItems(items::kWageSkilledYear3).value, 7);
  EXPECT_EQ(vars.ProposalItems(items::kWageSkilledYear3).label, FixedText(" Year 3:  Skilled", kLabelWidth));
}

TEST(ContractLength, YearsAreRoundedAndKeptToOneToThree) {
  VariablesState vars = LoadedCatalogue();
  struct Case { float value; int16_t years; };
  // A half is not always rounded up: 2.5 gives 2, while 2.6 gives 3. Numbers outside the range go
  // to its nearer end, -4 to 1 and 9 to 3. NaN is neither below 1 nor above 3 in any comparison,
  // and still has to come out as 1.
  for (Case c : {Case{2.5f, 2}, {2.6f, 3}, {0, 1}, {-4, 1}, {9, 3}, {std::nanf(""), 1}}) {
    // Starts outside 1 to 3, so a case fails if the rule leaves the variable alone.
    int16_t years = 0;
    vars.SingleItems(items::kContractLength).value = c.value;
    ApplyContractLength(vars, years);
    EXPECT_EQ(years, c.years) << c.value;
  }
}

TEST(ContractLength, PerYearPagesAreLaidOutAfresh) {
  VariablesState vars = LoadedCatalogue();
  for (int i = 1; i <= 6; ++i) vars.OptionItems(5, i).textRow = 17;
  // Item 8 lies beyond the page's six labelled items. Its row is expected back at 1 too, so the
  // layout is cleared past the items that are shown.
  vars.ProposalItems(2, 8).textRow = 17;
  vars.ProposalItems(items::Cola(1)).textRow = 17;
  vars.ProposalItems(items::kProfitThreshold).textRow = 17;
  int16_t years = 0;
  // The catalogue's contract length is one year, so the Newton jobs of year 2 are hidden after
  // this call and must still get their row back to 1.
  ApplyContractLength(vars, years);
  EXPECT_EQ(vars.ProposalItems(2, 8).textRow, 1);
  EXPECT_EQ(vars.ProposalItems(items::Cola(1)).textRow, 1);
  EXPECT_EQ(vars.OptionItems(items::NewtonJobs(2)).textRow, 1);
  EXPECT_EQ(vars.ProposalItems(items::kProfitThreshold).textRow, 17);  // no per-year items there
}

TEST(NamedItems, EachNameIsTheCatalogueItemItSays) {
  VariablesState vars;
  ResetItems(vars, ItemColours{});
  LoadCatalogue(vars);
  // Inside this test these names hide the ItemTable values of the same spelling; they only choose
  // the table to look in below.
  enum Table { Proposal, Assumption, Option };
  struct Case {
    Table table;
    PageItem at;
    const char* label;
  };
  // A part of the label is enough, so blanks around it do not matter. The cases also pin the order
  // of the helpers' arguments: Layoff(3, 5) is page 3, item 5, the year before the group; the
  // other way round it would reach the Newton jobs page. VacationWeeks(4) is the fourth tenure
  // band, from 10 to 15 years.
  const Case cases[] = {
      {Proposal, items::kWageSkilledYear1, "Year 1:  Skilled"},
      {Proposal, items::WageSkilled(3), "Year 3:  Skilled"},
      {Proposal, items::WageUnskilled(2), "Unskilled"},
      {Proposal, items::Cola(2), "Year 2 COLA"},
      {Proposal, items::kProfitThreshold, "Threshold Profits"},
      {Proposal, items::kProfitShared, "Shared Above"},
      {Proposal, items::kImproshareGiveback, "IMPROSHARE"},
      {Proposal, items::kHolidays, "Holidays"},
      {Proposal, items::kSickDays, "Sick Days"},
      {Proposal, items::kPersonalDays, "Personal Days"},
      {Proposal, items::kRestBreakMinutes, "Rest Breaks"},
      {Proposal, items::kStraightTimeWeek, "Straight Time Work Week"},
      {Proposal, items::kOvertimeRate, "Overtime"},
      {Proposal, items::kSaturdayRate, "Saturday"},
      {Proposal, items::kSundayRate, "Sunday"},
      {Proposal, items::VacationWeeks(4), "10 Years <="},
      {Proposal, items::kEmployeeCoverage, "Employee Coverage"},
      {Proposal, items::kDependentCoverage, "Dependent Coverage"},
      {Proposal, items::kCoverageScope, "Scope"},
      {Proposal, items::kPensionFunding, "Funding"},
      {Proposal, items::kPensionBaseMethod, "Base Method"},
      {Proposal, items::kPensionMonthlyBenefit, "Monthly Benefit"},
      {Proposal, items::kLifeInsurance, "Life Insurance"},
      {Proposal, items::kSeveranceGeneral, "General Layoffs"},
      {Proposal, items::kSeveranceAutomation, "Automation"},
      {Proposal, items::kSubCents, "SUB"},
      {Assumption, items::kMarket, "Market"},
      {Assumption, items::kCpi, "CPI"},
      {Assumption, items::kHealthCostGrowth, "Health Care"},
      {Assumption, items::kPpi, "PPI"},
      {Assumption, items::kProductivity, "Productivity"},
      {Assumption, items::kAbsenteeism, "Absenteeism"},
      {Assumption, items::kAttrition, "Attrition"},
      {Assumption, items::kVspAcceptance, "VSP"},
      {Option, items::Layoff(1, 1), "Skilled Trades"},
      {Option, items::Layoff(3, 5), "General Help"},
      {Option, items::kVspMinTenure, "Minimum Tenure"},
      {Option, items::kVspWeeksPerYear, "Benefit Calculation"},
      {Option, items::kVspMaxWeeks, "Maximum Benefit"},
      {Option, items::kVspExpiry, "Offer Expires"},
      {Option, items::NewtonJobs(2), "Year 2 Jobs"},
  };
  for (const Case& c : cases) {
    const InputItem& item = c.table == Proposal     ? vars.ProposalItems(c.at)
                            : c.table == Assumption ? vars.AssumptionItems(c.at)
                                                    : vars.OptionItems(c.at);
    EXPECT_NE(item.label.find(c.label), std::string::npos) << c.label;
  }
  // Single items are addressed by one number instead of a page and an item, so they need a table
  // of their own.
  const struct {
    int at;
    const char* label;
  } singles[] = {
      {items::kContractLength, "Length of Contract"}, {items::kHiring, "Hiring"},
      {items::kScheduledWeek, "Workweek"},            {items::kOverheadChange, "Overhead"},
  };
  for (const auto& c : singles) EXPECT_NE(vars.SingleItems(c.at).label.find(c.label), std::string::npos) << c.label;
  // The labels of the two plant shares are blank or empty, so only the picture tells which plant a
  // constant stands for.
  EXPECT_NE(vars.SingleItems(items::kNewtonShare).format.find("Newton"), std::string::npos);
  EXPECT_NE(vars.SingleItems(items::kGrandvilleShare).format.find("Grandville"), std::string::npos);
}

}  // namespace
}  // namespace pnx
