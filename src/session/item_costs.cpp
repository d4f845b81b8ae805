/*
 * Prices a proposal by running the cost model repeatedly and taking differences. The list of
 * costed items ties each name to the slots it occupies; an item's cost is the package's cost less
 * that of the same inputs with those slots put back to their defaults. CostByItem makes one run
 * for the package, one for each item in use and one with the listed items all at default, and the
 * remainder becomes the joint effect. PackageRunner gives each run a fresh copy of the caller's
 * model, so no run affects the next. PackageCost is the single-run form that the goal seek uses.
 */
#include "session/item_costs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/numbers.h"
#include "model/costing.h"
#include "model/item_refs.h"

namespace pnx {

namespace {

constexpr int kFullRun = 7;  // through the annual labour costs
constexpr int kAverageEmployee = 1;
constexpr int kAssumptionGroup = 4, kWorkWeekParameter = 7;

int ClampedYears(int years) { return years < 1 ? 1 : years > 3 ? 3 : years; }

// The contract year a per-year slot belongs to, 0 for every year.
int SlotYear(ItemTable table, PageItem slot) {
  // Wage items alternate skilled and unskilled, so 1 and 2 give year 1, 3 and 4 year 2, 5 and 6
  // year 3. MakeCostedItems numbers them the same way.
  if (table == ItemTable::Proposal && slot.page == items::kWagePage) return (slot.item + 1) / 2;
  if (table == ItemTable::Proposal && slot.page == items::kColaPage) return slot.item;
  if (table == ItemTable::Option && slot.page <= 3) return slot.page;  // layoffs of that year
  if (table == ItemTable::Option && slot.page == items::kNewtonPage) return slot.item;
  return 0;
}

// The value of a slot, writable through non-const inputs.
template <typename Inputs>
auto& SlotValue(Inputs& in, ItemTable table, PageItem slot) {
  switch (table) {
    case ItemTable::Option: return in.option(slot);
    case ItemTable::Single: return in.single(slot.item);
    case ItemTable::Assumption: return in.assumption(slot);
    case ItemTable::Proposal: break;
  }
  // Proposal slots are returned here so that all paths return something. The deduced return type
  // needs the same element type from each table, and becomes const when the inputs are const.
  return in.proposal(slot);
}

// The 0 marks an item that is not a user item; the code tests that field to tell the two kinds
// apart.
CostedItem Slot(ItemTable table, int page, int item, std::string name, bool workforce = false) {
  return {std::move(name), table, {{page, item}}, 0, workforce};
}

// The order of this list is the order of the rows in CostByItem's table.
std::vector<CostedItem> MakeCostedItems() {
  using enum ItemTable;
  std::vector<CostedItem> list;
  for (int y = 1; y <= 3; ++y) {
    const std::string year = "Yr " + std::to_string(y);
    list.push_back(Slot(Proposal, items::kWagePage, 2 * y - 1, "Wage " + year + ", Skilled"));
    list.push_back(Slot(Proposal, items::kWagePage, 2 * y, "Wage " + year + ", Unskilled"));
  }
  for (int y = 1; y <= 3; ++y) list.push_back(Slot(Proposal, items::kColaPage, y, "COLA Yr " + std::to_string(y)));
  // Each page and item pair must match a catalogue entry, because SlotDefault looks it up there
  // and answers 0 for a pair it does not find.
  const struct {
    int page, item;
    const char* name;
  } kNamed[] = {
      {4, 1, "Profit Sharing Threshold"}, {4, 2, "Profits Shared"},        {4, 3, "IMPROSHARE Giveback"},
      {5, 1, "Paid Holidays"},            {5, 2, "Paid Sick Days"},        {5, 3, "Paid Personal Days"},
      {5, 4, "Paid Rest Breaks"},         {6, 1, "Straight Time Week"},    {6, 2, "Overtime Rate"},
      {6, 3, "Saturday Rate"},            {6, 4, "Sunday Rate"},           {7, 1, "Vacation, under 1 Yr"},
      {7, 2, "Vacation, 1-5 Yrs"},        {7, 3, "Vacation, 5-10 Yrs"},    {7, 4, "Vacation, 10-15 Yrs"},
      {7, 5, "Vacation, 15-20 Yrs"},      {7, 6, "Vacation, 20-25 Yrs"},   {7, 7, "Vacation, over 25 Yrs"},
      {8, 1, "Employee Health Cover"},    {8, 2, "Dependent Health Cover"}, {8, 3, "Scope of Health Cover"},
      {9, 1, "Pension Funding"},          {9, 2, "Pension Base Method"},   {9, 3, "Pension Benefit"},
      {9, 4, "Life Insurance"},           {10, 1, "Severance, Layoffs"},   {10, 2, "Severance, Automation"},
      {10, 3, "SUB Funding"},
  };
  for (const auto& n : kNamed) list.push_back(Slot(Proposal, n.page, n.item, n.name));
  constexpr const char* kGroups[] = {"Skilled Trades", "Operators", "Assemblers", "Inspectors", "General Help"};
  for (int y = 1; y <= 3; ++y)
    for (int g = 1; g <= 5; ++g)
      list.push_back(Slot(Option, y, g, "Layoffs Yr " + std::to_string(y) + ", " + kGroups[g - 1], true));
  // The four terms of the offer only cost anything together.
  list.push_back({"Voluntary Severance Offer", Option, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}, 0, true});
  for (int y = 1; y <= 3; ++y) list.push_back(Slot(Option, items::kNewtonPage, y, "Newton Jobs Yr " + std::to_string(y)));
  // The true on these entries, the layoffs and the severance offer is what StaticInputs goes by
  // when it resets the items that change the workforce.
  list.push_back(Slot(Single, 0, items::kHiring, "Hiring vs. Attrition", true));
  list.push_back(Slot(Single, 0, items::kScheduledWeek, "Workweek Scheduling", true));
  // User items have no slots, so loops over slots pass them by and the functions below handle them
  // through their number.
  for (int u = 1; u <= 5; ++u) list.push_back({"User Item " + std::to_string(u), Proposal, {}, u, false});
  return list;
}

// Strips spaces at both ends; a text of nothing but spaces becomes empty.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The base is year 0 of the same run. Labour costs of 100, 103, 107 and 112 give 3, 7 and 12, and
// 22 for the life of the contract; years past the contract stay 0.
YearCosts CostOverBase(const ResultTables& t, int years) {
  YearCosts cost{};
  const double base = TotalLabourCost(t, 0);
  for (int y = 1; y <= years; ++y) {
    cost[static_cast<std::size_t>(y)] = TotalLabourCost(t, y) - base;
    cost[kLifeOfContract] += cost[static_cast<std::size_t>(y)];
  }
  return cost;
}

YearCosts Minus(const YearCosts& a, const YearCosts& b) {
  YearCosts d{};
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = a[i] - b[i];
  return d;
}

// Runs the package on a scratch copy of the model, which keeps its baseline.
class PackageRunner {
 public:
  PackageRunner(const ModelState& model, const ModelHooks& hooks) : model_(model), work_(model), hooks_(hooks) {}
  // The result refers to the scratch model and is overwritten by the next run, so the caller must
  // take what it needs first.
  const ResultTables& run(const CostInputs& in) {
    // Starting again from the caller's model keeps the layoffs or wages of one run out of the
    // next.
    work_ = model_;
    RunCostModel(CostingInputs(in, kAverageEmployee), work_, kFullRun, hooks_);
    ++runs_;
    return work_.results;
  }
  int runs() const { return runs_; }

 private:
  const ModelState& model_;
  ModelState work_;
  const ModelHooks& hooks_;
  int runs_ = 0;
};

}  // namespace

// The list is built on the first call and never changed, so the item pointers kept in a cost table
// stay valid.
const std::vector<CostedItem>& CostedItems() {
  static const std::vector<CostedItem> list = MakeCostedItems();
  return list;
}

// Gives 0 for an item that is not tied to one year, which includes the severance offer and the
// user items.
int ItemYear(const CostedItem& item) {
  int year = 0;
  for (const PageItem& slot : item.slots) year = std::max(year, SlotYear(item.table, slot));
  return year;
}

// The scheduled week has no fixed default: it goes back to the work week in the parameters, the
// value the start-up load seeds it with.
float SlotDefault(const CostInputs& in, ItemTable table, PageItem slot) {
  if (table == ItemTable::Single && slot.item == items::kScheduledWeek)
    return in.params(kAssumptionGroup, kWorkWeekParameter);
  const int page = table == ItemTable::Single ? 0 : slot.page;
  for (const ItemEntry& e : CatalogueItems())
    if (e.table == table && e.page == page && e.item == slot.item) return e.value;
  return 0;
}

// A slot for a year beyond the contract does not count, so a year 3 wage in a two-year contract
// leaves the item unused. The exact comparison works because WithItemAtDefault stores the same
// default unaltered.
bool ItemInUse(const CostInputs& in, const CostedItem& item) {
  if (item.userItem) return in.userItems(item.userItem).inUse();
  const int years = ClampedYears(in.contractYears);
  for (const PageItem& slot : item.slots)
    if (SlotYear(item.table, slot) <= years && SlotValue(in, item.table, slot) != SlotDefault(in, item.table, slot))
      return true;
  return false;
}

// An item with several slots has them all reset together, so its cost covers the whole offer.
CostInputs WithItemAtDefault(const CostInputs& in, const CostedItem& item) {
  CostInputs out = in;
  if (item.userItem) {
    out.userItems(item.userItem) = UserItem{};
    return out;
  }
  for (const PageItem& slot : item.slots) SlotValue(out, item.table, slot) = SlotDefault(in, item.table, slot);
  return out;
}

// Assumptions are not among the costed items, so they keep the proposal's values, and the cost of
// this package still reflects them.
CostInputs WithEveryItemAtDefault(const CostInputs& in) {
  CostInputs out = in;
  for (const CostedItem& item : CostedItems()) out = WithItemAtDefault(out, item);
  return out;
}

CostInputs StaticInputs(const CostInputs& in) {
  CostInputs out = in;
  for (const CostedItem& item : CostedItems())
    if (item.changesWorkforce) out = WithItemAtDefault(out, item);
  return out;
}

// The runner is local, but the costs are returned by value before it goes away.
YearCosts PackageCost(const CostInputs& in, const ModelState& model, const ModelHooks& hooks) {
  PackageRunner runner(model, hooks);
  return CostOverBase(runner.run(in), ClampedYears(in.contractYears));
}

double ItemCostTable::percentOfBase(double dollars) const { return 100 * safeDiv(dollars, baseCompensation); }

// Dollars and year must belong together: 50,000 dollars over 200,000 hours is 25 cents. The life
// of the contract divides by the hours of its years added up.
double ItemCostTable::centsPerPaidHour(double dollars, int year) const {
  return 100 * safeDiv(dollars, paidHours[static_cast<std::size_t>(year)]);
}

double ItemCostTable::centsPerHourWorked(double dollars, int year) const {
  return 100 * safeDiv(dollars, hoursWorked[static_cast<std::size_t>(year)]);
}

ItemCostTable CostByItem(const CostInputs& proposal, const ModelState& model, CostBasis basis,
                         const ModelHooks& hooks) {
  // Resetting the workforce items before anything else also makes ItemInUse skip them, so a static
  // table has no rows for layoffs or hiring.
  const CostInputs in = basis == CostBasis::Static ? StaticInputs(proposal) : proposal;
  ItemCostTable table;
  table.basis = basis;
  table.contractYears = ClampedYears(in.contractYears);
  PackageRunner runner(model, hooks);
  // This refers to the runner's scratch results. The compensation, hours and package cost must all
  // be read from it before the loop over the items starts its own runs.
  const ResultTables& package = runner.run(in);
  table.baseCompensation = Compensation(package, 0);
  for (int y = 1; y <= table.contractYears; ++y) {
    const std::size_t i = static_cast<std::size_t>(y);
    table.paidHours[i] = PaidHours(package, y);
    table.hoursWorked[i] = package.Hours(9, y);
    table.paidHours[kLifeOfContract] += table.paidHours[i];
    table.hoursWorked[kLifeOfContract] += table.hoursWorked[i];
  }
  table.package = CostOverBase(package, table.contractYears);
  for (const CostedItem& item : CostedItems()) {
    if (!ItemInUse(in, item)) continue;
    ItemCost cost{&item, item.userItem ? Trimmed(in.userItems(item.userItem).description) : item.name, {}};
    // With a package at 500 and 380 without the item, the item costs 120; an item that saves money
    // comes out negative.
    cost.dollars = Minus(table.package, CostOverBase(runner.run(WithItemAtDefault(in, item)), table.contractYears));
    for (std::size_t i = 0; i < cost.dollars.size(); ++i) table.itemsSum[i] += cost.dollars[i];
    table.items.push_back(std::move(cost));
  }
  table.defaults = CostOverBase(runner.run(WithEveryItemAtDefault(in)), table.contractYears);
  // What is left once the defaults and the separate costs are taken off: a package of 500,
  // defaults of 100 and items of 120 and 250 leave 30. It may be negative when items overlap.
  table.together = Minus(Minus(table.package, table.defaults), table.itemsSum);
  table.runs = runner.runs();
  return table;
}

std::string MoneyText(double dollars, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(dollars));
  const std::string digits = text;
  // With no decimals there is no point to find, and the position falls back to the end of the
  // text.
  const std::size_t point = std::min(digits.find('.'), digits.size());
  std::string out;
  for (std::size_t i = 0; i < point; ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets them
    // before the 2 and the 5. Formatting the absolute value keeps a minus sign out of the count.
    if (i > 0 && (point - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  out += digits.substr(point);
  // An amount that rounds to zero loses its sign, so -0.3 without decimals reads $0.
  const bool negative = dollars < 0 && out.find_first_not_of("0.,") != std::string::npos;
  return (negative ? "-$" : "$") + out;
}

// The first note explains the sums CostByItem makes, so a change to how its rows add up needs a
// change here too.
const std::vector<std::string>& ItemCostNotes() {
  static const std::vector<std::string> notes = {
      "An item's cost is the package's cost over the base year less the cost of the same package with that "
      "item at its catalogue default; \"Items Together\" is what the items cost together beyond their "
      "separate costs (layoffs with severance, gain sharing on the profit the other items leave), and "
      "\"Every Item at Default\" what the contract costs with nothing changed (COLA, dearer health care), so "
      "the column adds up to the package.",
      "Dynamic cost runs the model as the proposal stands, with its layoffs, voluntary severance, attrition "
      "and hiring.",
      "Static cost holds the base year's head counts and hours: no layoffs, no voluntary severance, every "
      "leaver replaced and the base year's work week.",
      "Cents per paid hour divide by the hours the wage bill pays for (hours present and paid time off), "
      "cents per hour worked by the hours actually worked, both of the package's own run; % is of base-year "
      "total compensation.",
  };
  return notes;
}

}  // namespace pnx
