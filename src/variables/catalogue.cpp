/*
 * Turns constant tables of pages and items into the live window state, and adjusts that state when
 * the wage unit or the contract length changes. LoadCatalogue empties the slots, writes pages and
 * items, and lays the percent form over the wage items last. ApplyWageUnitRule rewrites only that
 * form, while ChangeWageUnit first zeroes the wages. CatalogueItemLimits answers from two tables
 * built once by running the same load on a scratch state, so its limits cannot drift from the
 * entries. ApplyContractLength reads its item's value, so it has to follow a change of that item.
 */
#include "variables/catalogue.h"

#include <map>
#include <memory>
#include <tuple>

#include "core/numbers.h"
#include "model/item_refs.h"

namespace pnx {

namespace {

using enum ItemTable;

// Among the proposals only the cost of living page sets a maximum and a step of its own, 10 and
// 0.5, and its three items pick them up because theirs are 0. A minimum is not listed, as
// WritePage gives every page 0.
constexpr PageEntry kPages[] = {
    {Proposal, 2, "Proposed Changes in Wage Rates", -1, 0, 0, 0},
    {Proposal, 3, "Proposed Cost of Living Adjustment", -1, 0, 10, 0.5f},
    {Proposal, 4, "GainSharing (Profitsharing & Improshare Plan)", -1, 0, 0, 0},
    {Proposal, 5, "Breaks & Holidays: Paid Time Not Worked", -1, 0, 0, 0},
    {Proposal, 6, "Work Schedule and Overtime Policies", -1, 0, 0, 0},
    {Proposal, 7, "Vacation Pay Policy (2 Week August shutdown for all workers)", -1, 0, 0, 0},
    {Proposal, 8, "Medical Plan", -1, 0, 0, 0},
    {Proposal, 9, "Pension Plan & Life Insurance", -1, 0, 0, 0},
    {Proposal, 10, "Severance Pay and Supplemental Unemployment Fund", -1, 0, 0, 0},
    {Assumption, 1, "Economic Expectations   (Watch out for different scales)", 5, 0.1f, 0, 0},
    {Assumption, 2, "Assumptions about the Workforce", 5, 0.1f, 0, 0},
    {Option, 1, "Layoffs at Grandville in Year 1", 5, 0.1f, 0, 0},
    {Option, 2, "Layoffs at Grandville in Year 2", 5, 0.1f, 0, 0},
    {Option, 3, "Layoffs at Grandville in Year 3", 5, 0.1f, 0, 0},
    {Option, 4, "Early Retirement / Voluntary Severance Offers", 5, 0.1f, 0, 0},
    {Option, 5, "Total Employment at Newton Plant (Non-Union)", 10, 0.1f, 0, 0},
};

// Pictures shared by several items.
constexpr std::string_view kCola = "###.# Cents per CPI Point";
constexpr std::string_view kRate = "#.## x Straight Time";
constexpr std::string_view kWeeks = " #.# weeks";
constexpr std::string_view kCompanyPays = "Company pays ###% of cost";
constexpr std::string_view kSeverance = "#.# weeks pay / yr of service";
constexpr std::string_view kIncrease = "##% expected annual increase";
constexpr std::string_view kChange = "###% expected annual change";
constexpr std::string_view kPercent = "###%";

//  table, page, item, label, format, scale, value, minimum, maximum, step
constexpr ItemEntry kItems[] = {
    {Proposal, 2, 1, " Year 1:  Skilled Workers", "", 0, 0, 0, 0, 0},
    {Proposal, 2, 2, "          Unskilled ", "", 0, 0, 0, 0, 0},
    {Proposal, 2, 3, " Year 2:  Skilled", "", 0, 0, 0, 0, 0},
    {Proposal, 2, 4, "          Unskilled ", "", 0, 0, 0, 0, 0},
    {Proposal, 2, 5, " Year 3:  Skilled", "", 0, 0, 0, 0, 0},
    {Proposal, 2, 6, "          Unskilled ", "", 0, 0, 0, 0, 0},
    {Proposal, 3, 1, "    Year 1 COLA       \xFF", kCola, 0, 3, 0, 0, 0},
    {Proposal, 3, 2, "    Year 2 COLA       \xFF", kCola, 0, 3, 0, 0, 0},
    {Proposal, 3, 3, "    Year 3 COLA       \xFF", kCola, 0, 3, 0, 0, 0},
    {Proposal, 4, 1, "Threshold Profits (pretax)", kPercent, 0, 0, 0, 30, 1},
    {Proposal, 4, 2, "Shared Above Threshold", kPercent, 0, 0, 0, 100, 5},
    {Proposal, 4, 3, "IMPROSHARE Giveback", kPercent, 0, 0, 0, 100, 5},
    {Proposal, 5, 1, "Paid Holidays", "## paid holidays", 0, 7, 0, 15, 0},
    {Proposal, 5, 2, "Paid Sick Days", " ## paid sick days", 0, 0, 0, 5, 0},
    {Proposal, 5, 3, "Paid Personal Days", " ## paid personal days", 0, 1, 0, 5, 0},
    {Proposal, 5, 4, "Paid Rest Breaks", "### Minutes per day", 0, 30, 0, 60, 5},
    {Proposal, 6, 1, "Straight Time Work Week", "##.# hours", 0, 40, 30, 40, 0.5f},
    {Proposal, 6, 2, "Overtime Rate", kRate, 0, 1.5f, 1.5f, 2, 0.05f},
    {Proposal, 6, 3, "Saturday Rate", kRate, 0, 1.5f, 1.5f, 2, 0.05f},
    {Proposal, 6, 4, "Sunday Rate", kRate, 0, 2, 2, 3, 0.05f},
    {Proposal, 7, 1, " 6 Mos.  <= Tenure <  1 Year", "#.# week(s) paid vacation", 0, 1, 0, 5, 0.5f},
    {Proposal, 7, 2, " 1 Year  <=        <  5 Years", kWeeks, 0, 2, 0, 5, 0.5f},
    {Proposal, 7, 3, " 5 Years <=        < 10 Years", kWeeks, 0, 2, 0, 5, 0.5f},
    {Proposal, 7, 4, "10 Years <=        < 15 Years", kWeeks, 0, 3, 0, 5, 0.5f},
    {Proposal, 7, 5, "15 Years <=        < 20 Years", kWeeks, 0, 3, 0, 5, 0.5f},
    {Proposal, 7, 6, "20 Years <=        < 25 Years", kWeeks, 0, 4, 0, 5, 0.5f},
    {Proposal, 7, 7, "                   > 25 Years", kWeeks, 0, 4, 0, 5, 0.5f},
    {Proposal, 8, 1, "Employee Coverage", kCompanyPays, 0, 50, 0, 100, 5},
    {Proposal, 8, 2, "Dependent Coverage", kCompanyPays, 0, 0, 0, 100, 5},
    {Proposal, 8, 3, "Scope of Coverage", "", 1, 1, 0.5f, 1.5f, 0.25f},
    {Proposal, 9, 1, "Funding", kCompanyPays, 0, 50, 0, 100, 5},
    {Proposal, 9, 2, "Base Method", "", 2, 0, -0.1f, 0.1f, 0.1f},
    {Proposal, 9, 3, "Monthly Benefit", "#.#% of base per yr of service", 0, 2, 0, 4, 0.5f},
    {Proposal, 9, 4, "Life Insurance", "##.# times annual salary", 0, 2, 0, 5, 0.5f},
    {Proposal, 10, 1, "General Layoffs", kSeverance, 0, 0, 0, 6, 0.5f},
    {Proposal, 10, 2, "Due to Automation", kSeverance, 0, 0, 0, 6, 0.5f},
    {Proposal, 10, 3, "Company SUB Funding", "## cents per hour worked", 0, 0, 0, 10, 1},

    {Assumption, 1, 1, "The Machine Tool Market", "", 3, 0, -1, 1, 1},
    {Assumption, 1, 2, "Consumer Prices (CPI)", kIncrease, 0, 5, 0, 10, 1},
    {Assumption, 1, 3, "Health Care Costs", kIncrease, 0, 13, 5, 20, 1},
    {Assumption, 1, 4, "Producer Prices (PPI)", kChange, 0, 3, 0, 10, 1},
    {Assumption, 2, 1, "Productivity", kChange, 0, 0, -15, 15, 1},
    {Assumption, 2, 2, "Absenteeism", "##% absenteeism", 0, 3, 0, 10, 1},
    {Assumption, 2, 3, "Attrition", "##% annual attrition", 0, 6, 4, 12, 1},
    {Assumption, 2, 4, "VSP Acceptance", "", 4, 0, -1, 1, 0.5f},

    {Option, 1, 1, "Skilled Trades (#01-10)", "###% laid off in year 1", 0, 0, 0, 100, 5},
    {Option, 1, 2, "Machine Operators", kPercent, 0, 0, 0, 100, 5},
    {Option, 1, 3, "Assemblers", kPercent, 0, 0, 0, 100, 5},
    {Option, 1, 4, "Inspectors", kPercent, 0, 0, 0, 100, 5},
    {Option, 1, 5, "General Help (#30-50)", kPercent, 0, 0, 0, 100, 5},
    {Option, 2, 1, "Skilled Trades (#01-10)", "###% laid off in year 2", 0, 0, 0, 100, 5},
    {Option, 2, 2, "Machine Operators", kPercent, 0, 0, 0, 100, 5},
    {Option, 2, 3, "Assemblers", kPercent, 0, 0, 0, 100, 5},
    {Option, 2, 4, "Inspectors", kPercent, 0, 0, 0, 100, 5},
    {Option, 2, 5, "General Help (#30-50)", kPercent, 0, 0, 0, 100, 5},
    {Option, 3, 1, "Skilled Trades (#01-10)", "###% laid off in year 3", 0, 0, 0, 100, 5},
    {Option, 3, 2, "Machine Operators", kPercent, 0, 0, 0, 100, 5},
    {Option, 3, 3, "Assemblers", kPercent, 0, 0, 0, 100, 5},
    {Option, 3, 4, "Inspectors", kPercent, 0, 0, 0, 100, 5},
    {Option, 3, 5, "General Help (#30-50)", kPercent, 0, 0, 0, 100, 5},
    {Option, 4, 1, "Minimum Tenure:", "## years needed to qualify", 0, 0, 0, 25, 1},
    {Option, 4, 2, "Benefit Calculation", "## weeks pay per yr of service", 0, 0, 0, 4, 1},
    {Option, 4, 3, "Maximum Benefit", "### weeks pay", 0, 0, 0, 156, 4},
    {Option, 4, 4, "Offer Expires:", "## months from now", 0, 0, 0, 36, 1},
    {Option, 5, 1, " Year 1 Jobs", "#### Jobs", 0, 150, 0, 700, 5},
    {Option, 5, 2, " Year 2 Jobs", "#### Jobs", 0, 150, 0, 700, 5},
    {Option, 5, 3, " Year 3 Jobs", "#### Jobs", 0, 150, 0, 700, 5},

    {Single, 0, 1, "Length of Contract", " # Year(s)", 0, 1, 0, 3, 1},
    {Single, 0, 2, " ", "###% at Grandville", 0, 77.5f, 0, 100, 1},
    {Single, 0, 3, "", "###% at Newton", 0, 22.5f, 0, 100, 2.5f},
    {Single, 0, 4, "Hiring vs. Attrition", "###% of leavers replaced", 0, 100, 0, 200, 5},
    {Single, 0, 5, "Workweek Scheduling", " ##.# hours per average week", 0, 42.5f, 30, 55, 0.5f},
    {Single, 0, 6, "Overhead Costs", "### change", 0, 0, -10, 10, 1},
};

constexpr WageUnitForm kPercentForm{" ###% ", 25, -25, 1};
constexpr WageUnitForm kDollarForm{" $ ##.## / hour ", 2, -2, 0.05f};

// A row is picked by scale minus 1 and reads from the lowest level to the highest. Scope of
// Coverage, on scale 1, goes from 0.5 to 1.5 in steps of 0.25, which gives five stops for the five
// words, with the default of 1 in the middle.
constexpr WordScale kWordScales[] = {
    {"Miserly", "Below Average", "Industry Average", "Above Average", "Exceptional"},
    // The pension base has three methods only: a value between two of them
    // names none.
    {"Lowest pay during last 5 years", "", "Average pay during last 5 years", "",
     "Highest pay during last 5 years"},
    {"Declining", "Declining", "No Growth", "Strong", "Growing"},
    {"No early retirement for me, bud", "Prone to stick around", "It all depends on the offer",
     "Prone to leave", "Just waiting to bail out"},
};

constexpr int kWageItems = 6;

void WritePage(InputPage& page, const PageEntry& entry) {
  page.pageNumber = entry.page;
  page.title = FixedText(entry.title, kPageTextWidth);
  page.defaultFormat = FixedText("", kPageTextWidth);
  page.scaleFormat = FixedText("", kPageTextWidth);
  page.fg = page.bg = 0;
  page.top = entry.top;
  // Proposal windows leave both ends open, top -1 and bottom 0, for automatic placement; the
  // others are fixed from their top row down to 24.
  page.bottom = entry.table == Proposal ? 0 : 24;
  page.left = page.right = 0;
  page.spacing = entry.spacing;
  page.maximum = entry.maximum;
  page.minimum = 0;
  page.step = entry.step;
  page.orientation = 0;
  page.pageFlag = 0;
}

// Limits and steps of 0 are copied as they are; the page's values stand in for them only when the
// item is used. barWidth and textRow are not written here.
void WriteItem(InputItem& item, const ItemEntry& entry) {
  item.label = FixedText(entry.label, kLabelWidth);
  item.format = FixedText(entry.format, kFormatWidth);
  item.scale = entry.scale;
  item.value = entry.value;
  item.minimum = entry.minimum;
  item.maximum = entry.maximum;
  item.step = entry.step;
}

void EmptySlot(InputItem& item) {
  // NUL characters, not blanks, mark the slot as unused. EffectiveMaximum in gather.cpp tests for
  // exactly this, and a blank label can belong to a real item, as single item 2 shows.
  item.label.assign(kLabelWidth, '\0');
  item.format = FixedText("", kFormatWidth);
  item.scale = 0;
  item.value = item.minimum = item.maximum = item.step = 0;
}

template <typename Items>
void EmptyAllSlots(Items& items) {
  for (int p = Items::rowLo; p <= Items::rowHi; ++p)
    for (int i = Items::colLo; i <= Items::colHi; ++i) EmptySlot(items(p, i));
}

void WriteWageUnitForm(VariablesState& vars, int16_t wageUnit) {
  const WageUnitForm& form = WageUnitFormFor(wageUnit);
  // This one item's barWidth holds the wage unit, 1 or 2, and not a width, so code that sets bar
  // widths on the wage page must leave it alone.
  vars.ProposalItems(items::kWageSkilledYear1).barWidth = wageUnit;
  // The values stay, so a 20 entered as percent would still be 20 under the dollar limit of 2; a
  // real change of unit goes through ChangeWageUnit for this reason.
  for (int i = 1; i <= kWageItems; ++i) {
    InputItem& item = vars.ProposalItems(items::kWagePage, i);
    item.format = FixedText(form.format, kFormatWidth);
    item.maximum = form.maximum;
    item.minimum = form.minimum;
    item.step = form.step;
  }
}

// Both directions are needed because a contract can be lengthened again: going from 1 year to 2
// must bring back the year 2 item while year 3 stays hidden.
void ShowForYear(InputItem& item, int year, int contractYears) {
  if (year > contractYears)
    HideItem(item);
  else
    ShowItem(item);
}

template <typename Items>
void LayOutAfresh(Items& items, int page) {
  for (int i = Items::colLo; i <= Items::colHi; ++i) items(page, i).textRow = 1;
}

}  // namespace

std::span<const PageEntry> CataloguePages() { return kPages; }
std::span<const ItemEntry> CatalogueItems() { return kItems; }

const WageUnitForm& WageUnitFormFor(int16_t wageUnit) {
  return wageUnit == 2 ? kDollarForm : kPercentForm;
}

const WordScale& WordScaleWords(int scale) {
  // An out-of-range scale falls back to the first row instead of indexing outside the array: 3
  // gives index 2, while 0 and 7 both give index 0. Since 0 also yields words, a caller has to
  // test the scale itself before showing them.
  return kWordScales[(scale >= 1 && scale <= 4 ? scale : 1) - 1];
}

InputPage& CataloguePage(VariablesState& vars, ItemTable table, int page) {
  // Single items have no page and would fall into the default branch, so a caller has to test for
  // Single first, as LimitsForUnit does.
  switch (table) {
    case Proposal: return vars.ProposalPages(page);
    case Assumption: return vars.AssumptionPages(page);
    default: return vars.OptionPages(page);
  }
}

InputItem& CatalogueItem(VariablesState& vars, ItemTable table, int page, int item) {
  switch (table) {
    case Proposal: return vars.ProposalItems(page, item);
    case Assumption: return vars.AssumptionItems(page, item);
    case Option: return vars.OptionItems(page, item);
    default: return vars.SingleItems(item);
  }
}

void LoadCatalogue(VariablesState& vars) {
  // Emptying comes first because the loops below touch only listed slots, and a label left in
  // another slot would make its page run on too far.
  EmptyAllSlots(vars.ProposalItems);
  EmptyAllSlots(vars.AssumptionItems);
  EmptyAllSlots(vars.OptionItems);
  for (const PageEntry& entry : kPages) WritePage(CataloguePage(vars, entry.table, entry.page), entry);
  for (const ItemEntry& entry : kItems)
    WriteItem(CatalogueItem(vars, entry.table, entry.page, entry.item), entry);
  // Has to follow the item loop, which writes an empty picture and zero limits into the six wage
  // items.
  WriteWageUnitForm(vars, 1);
}

namespace {

using LimitKey = std::tuple<ItemTable, int, int>;
using LimitTable = std::map<LimitKey, ItemLimits>;

// The byte 0xFF counts as a blank, so the label of proposal item (3,1), with its leading blanks
// and trailing 0xFF, comes out as "Year 1 COLA".
std::string TrimmedLabel(const std::string& label) {
  std::string text = label;
  for (char& c : text)
    if (c == '\xFF') c = ' ';
  const std::size_t first = text.find_first_not_of(' ');
  // An all-blank label, such as that of single item 2, ends here; passing npos to substr as the
  // start would throw.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The limits as an editor finds them: the catalogue loaded for the unit and
// each item's zero limits filled from its page.
LimitTable LimitsForUnit(int16_t wageUnit) {
  // Works on a fresh state on the heap, so the user's values and hidden items neither affect the
  // limits nor get changed.
  auto vars = std::make_unique<VariablesState>();
  LoadCatalogue(*vars);
  ApplyWageUnitRule(*vars, wageUnit);
  LimitTable limits;
  for (const ItemEntry& entry : kItems) {
    InputItem item = CatalogueItem(*vars, entry.table, entry.page, entry.item);
    // Item (3,1) enters with limits 0 and 0 and leaves with 0 and 10 from its page. Single items
    // have no page to borrow from and keep what their entry says.
    if (entry.table != Single) ApplyEffectiveLimits(item, CataloguePage(*vars, entry.table, entry.page), 0, 0);
    limits[{entry.table, entry.page, entry.item}] = {TrimmedLabel(item.label), {item.minimum, item.maximum}};
  }
  return limits;
}

}  // namespace

const ItemLimits* CatalogueItemLimits(ItemTable table, int page, int item, int16_t wageUnit) {
  // Both tables are built on the first call and never changed afterwards, so the returned pointers
  // stay valid until the program ends and a lookup costs one map search.
  static const LimitTable percent = LimitsForUnit(1), dollars = LimitsForUnit(2);
  const LimitTable& limits = wageUnit == 2 ? dollars : percent;
  // The single items are filed under page 0, so whatever page the caller passes for one is
  // ignored.
  auto found = limits.find({table, table == Single ? 0 : page, item});
  return found == limits.end() ? nullptr : &found->second;
}

void ApplyWageUnitRule(VariablesState& vars, int16_t& wageUnit) {
  // The argument is a reference, so the caller's own setting is corrected too: a stored 0 becomes
  // 1.
  if (wageUnit != 2) wageUnit = 1;
  WriteWageUnitForm(vars, wageUnit);
}

void ChangeWageUnit(VariablesState& vars, int16_t& wageUnit, int16_t chosen) {
  // Choosing the current unit again must not wipe the wages already entered.
  if (chosen == wageUnit) return;
  // Cleared before the form changes, since the same number means something else in the new unit: 3
  // percent would turn into 3 dollars an hour, beyond the limit of 2.
  for (int i = 1; i <= 8; ++i) vars.ProposalItems(items::kWagePage, i).value = 0;
  wageUnit = chosen;
  ApplyWageUnitRule(vars, wageUnit);
}

void ApplyContractLength(VariablesState& vars, int16_t& contractYears) {
  // The item allows 0, yet the shortest contract is 1 year, so 0 becomes 1 and 3 stays 3.
  // Everything below uses this clamped number rather than the item's value.
  contractYears = clampedNearest(vars.SingleItems(items::kContractLength).value, 1, 3);
  for (int y = 1; y <= 3; ++y) {
    ShowForYear(vars.ProposalItems(items::WageSkilled(y)), y, contractYears);
    ShowForYear(vars.ProposalItems(items::WageUnskilled(y)), y, contractYears);
    ShowForYear(vars.ProposalItems(items::Cola(y)), y, contractYears);
    ShowForYear(vars.OptionItems(items::NewtonJobs(y)), y, contractYears);
  }
  LayOutAfresh(vars.ProposalItems, items::kWagePage);
  LayOutAfresh(vars.ProposalItems, items::kColaPage);
  LayOutAfresh(vars.OptionItems, items::kNewtonPage);
}

}  // namespace pnx
