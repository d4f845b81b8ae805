/*
 * Turns two cost tables of one proposal, dynamic and static, into the cost by item report and the
 * explained costing. Both reports first collect lines, each holding a dynamic and a static dollar
 * cost and the period it belongs to. TableOf then runs each line through the same column
 * definitions, so the two reports share headings, pictures and arithmetic. Notes are appended once
 * the table and its footnote are in place.
 */
#include "session/report_item_costs.h"

#include <cstdio>

#include "session/report_common.h"
#include "session/report_costing.h"

namespace pnx {

namespace {

constexpr const char* kThousands = "##,###.#";
constexpr const char* kPercent = "###.##";
constexpr const char* kCents = "####.#";
constexpr char kCent = '\x9B';  // "¢" in code page 437

double InThousands(double dollars) { return dollars / 1000; }

// A line's figures in one period: the item's (or a total's) dynamic and
// static cost.
struct LineCost {
  double dynamic = 0, statics = 0;
};

// The figures of a line, column by column.
struct Column {
  const char* head;
  const char* picture;
  double (*value)(const ItemCostTable& dynamic, const ItemCostTable& statics, LineCost cost, int period);
};

// The order here is the order across the page. The functions share one signature so that TableOf
// can call them alike, and each ignores what it does not need. The share and the cents are worked
// out from the dynamic cost with the dynamic table's own bases; the static cost appears in the
// last column alone.
const Column kColumns[] = {
    {"$K", kThousands, [](const ItemCostTable&, const ItemCostTable&, LineCost c, int) { return InThousands(c.dynamic); }},
    {"% Comp", kPercent,
     [](const ItemCostTable& d, const ItemCostTable&, LineCost c, int) { return d.percentOfBase(c.dynamic); }},
    {"\x9B/PdHr", kCents,
     [](const ItemCostTable& d, const ItemCostTable&, LineCost c, int p) { return d.centsPerPaidHour(c.dynamic, p); }},
    {"\x9B/WkHr", kCents,
     [](const ItemCostTable& d, const ItemCostTable&, LineCost c, int p) { return d.centsPerHourWorked(c.dynamic, p); }},
    {"Static $K", kThousands,
     [](const ItemCostTable&, const ItemCostTable&, LineCost c, int) { return InThousands(c.statics); }},
};
// Taken from the table's size, five columns giving 4, so the report widens with an added entry.
constexpr int kLastColumn = static_cast<int>(std::size(kColumns)) - 1;

// The period is the index itself: a contract year, or kLifeOfContract for the total over the
// contract.
double At(const YearCosts& costs, int period) { return costs[static_cast<std::size_t>(period)]; }

// What an item costs on the static basis: nothing when the static cost
// holds it at its default (the workforce items).
double StaticCost(const ItemCostTable& statics, const ItemCost& item, int period) {
  // Item and name must both agree, so lines that share only one of the two are not mixed up.
  // Finding no match is a normal result and yields 0.
  for (const ItemCost& s : statics.items)
    if (s.item == item.item && s.name == item.name) return At(s.dollars, period);
  return 0;
}

std::string PeriodTitle(int period) {
  return period == kLifeOfContract ? "Life of the Contract" : "Year " + std::to_string(period) + " over the Base Year";
}

// The periods shown: each contract year, then the life of the contract.
std::vector<int> Periods(int years) {
  // For a three-year contract this is 1, 2, 3 and then kLifeOfContract.
  std::vector<int> periods;
  for (int y = 1; y <= years; ++y) periods.push_back(y);
  periods.push_back(kLifeOfContract);
  return periods;
}

// A heading line carries its label with `figures` false, and its cost is then never read.
struct Line {
  std::string label;
  LineCost cost;
  int period;
  bool figures = true;
};

void AddNotes(ReportTable& t, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) AppendNote(t, note);
}

// Row 0 holds the title and column heads, line i goes to row i + 1, and the footnote follows the
// last line: two lines fill rows 1 and 2 and put the footnote in row 3.
ReportTable TableOf(const std::string& title, const std::vector<Line>& lines, const std::string& footnote,
                    const ItemCostTable& d, const ItemCostTable& s) {
  const int footnoteRow = static_cast<int>(lines.size()) + 1;
  ReportTable t = ReportTable::Sized(footnoteRow, kLastColumn);
  t.rowLabels[0] = title;
  for (int c = 0; c <= kLastColumn; ++c) t.set(0, c, 0, kColumns[c].head);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    t.rowLabels[static_cast<std::size_t>(r)] = lines[i].label;
    // Headings keep their label but get no cells; without this they would show a row of zero
    // costs.
    if (!lines[i].figures) continue;
    for (int c = 0; c <= kLastColumn; ++c)
      t.set(r, c, static_cast<float>(kColumns[c].value(d, s, lines[i].cost, lines[i].period)), kColumns[c].picture);
  }
  t.rowLabels[static_cast<std::size_t>(footnoteRow)] = footnote;
  return t;
}

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf, not
// written past the buffer.
std::string Figure(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// Each period becomes a block: a heading, the items, then four summary lines. The summary figures
// are read from the tables and not added up here, so the sum of the items and their cost together
// can differ.
ReportTable ItemCostsReport(const ItemCostTable& d, const ItemCostTable& s) {
  std::vector<Line> lines;
  for (int period : Periods(d.contractYears)) {
    lines.push_back({"!" + PeriodTitle(period), {}, period, false});
    // An item is listed from its own year onward: one of year 2 is missing under year 1, but
    // appears under years 2 and 3 and under the life of the contract.
    for (const ItemCost& item : d.items)
      if (period == kLifeOfContract || ItemYear(*item.item) <= period)
        lines.push_back({item.name, {At(item.dollars, period), StaticCost(s, item, period)}, period});
    lines.push_back({"@Sum of the Items", {At(d.itemsSum, period), At(s.itemsSum, period)}, period});
    lines.push_back({"Items Together", {At(d.together, period), At(s.together, period)}, period});
    lines.push_back({"Every Item at Default", {At(d.defaults, period), At(s.defaults, period)}, period});
    lines.push_back({"Package", {At(d.package, period), At(s.package, period)}, period});
  }
  ReportTable t = TableOf("Cost by Item*", lines,
                          "!* Cost over the base year, before overhead; what each line is, below.",
                          d, s);
  AddNotes(t, ItemCostNotes());
  return t;
}

// Everything is read at index 1, so the tables need figures for year 1. With no item in use, the
// line for every item at its default takes the example's place, and the text is built the same
// way.
ReportTable CostingExplainedReport(const ItemCostTable& d, const ItemCostTable& s) {
  // Points into the caller's table, which must stay unchanged while the notes are put together.
  const ItemCost* example = d.items.empty() ? nullptr : &d.items.front();
  const std::string name = example ? example->name : "Every Item at Default";
  const LineCost cost = example ? LineCost{At(example->dollars, 1), StaticCost(s, *example, 1)}
                                : LineCost{At(d.defaults, 1), At(s.defaults, 1)};
  const LineCost package{At(d.package, 1), At(s.package, 1)};
  ReportTable t = TableOf("Costing Explained: Year 1", {{name, cost, 1}, {"Package", package, 1}},
                          "!The proposal's own year-1 figures; the measures, one by one:", d, s);
  const std::string cents = Figure("%.1f", d.centsPerPaidHour(cost.dynamic, 1));
  // An item's cost is what the package would lose with that item at its default. If the package
  // costs $500,000 and the item $120,000, the first note gives $380,000 for the package without
  // it, the difference of the two dynamic costs.
  std::vector<std::string> notes = {
      "Cost over the base year ($K): the year's total labor cost less the base year's. " + name + " costs " +
          MoneyText(cost.dynamic) + " in year 1: the package costs " + MoneyText(package.dynamic) +
          ", and " + MoneyText(package.dynamic - cost.dynamic) + " with that item at its default.",
      "% Comp: the cost as a share of base-year total compensation (" + MoneyText(d.baseCompensation) +
          "): " + Figure("%.2f", d.percentOfBase(cost.dynamic)) + " %.",
      std::string(1, kCent) + "/PdHr: the cost per hour the wage bill pays for (" +
          Figure("%.0f", d.paidHours[1]) + " hours in year 1): " + cents + " cents an hour.",
      std::string(1, kCent) + "/WkHr: the cost per hour actually worked (" + Figure("%.0f", d.hoursWorked[1]) +
          " hours), higher because paid time off is paid but not worked: " +
          Figure("%.1f", d.centsPerHourWorked(cost.dynamic, 1)) + " cents.",
      "Static $K: the same on the base year's head counts and hours (no layoffs, no voluntary severance, "
      "every leaver replaced): " + MoneyText(cost.statics) + ".",
  };
  // The general notes follow the worked figures, so the reader meets the proposal's own numbers
  // first.
  for (const std::string& note : CostingNotes()) notes.push_back(note);
  for (const std::string& note : ItemCostNotes()) notes.push_back(note);
  AddNotes(t, notes);
  return t;
}

}  // namespace pnx
