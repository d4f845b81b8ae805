/*
 * Builds the management options report on a fixed list of row labels, with one column per contract
 * year. Employment, output and severance counts come from a table of row functions; investment and
 * the severance offer have their own steps, since they depend on earlier years or on whether an
 * offer exists. Row numbers tie the labels, the functions and the fill steps together, so they
 * have to change together. The footnote words the sales estimate by the market trend.
 */
#include "session/report_options.h"

#include <string_view>

#include "core/numbers.h"
#include "model/model_terms.h"

namespace pnx {

namespace {

constexpr int kLastRow = 29;
constexpr int kFootnoteRow = 30;
constexpr int kGrandvilleInvestmentRow = 13, kNewtonInvestmentRow = 14;
constexpr int kOfferRow = 21;

// The filler bytes are separate literals for a reason: a hex escape takes in any hex digits after
// it, so writing \xFF directly before "Company" or "Attrition" would swallow the C or the A.
// Adjacent literals are joined only after the escapes have been read.
#define F2 "\xFF\xFF"
#define F3 "\xFF\xFF\xFF"
#define F4 "\xFF\xFF\xFF\xFF"
constexpr std::string_view kLabels[] = {
    "MANAGEMENT OPTIONS REPORT",
    "EMPLOYMENT",
    "@" F2 "Company Initial",
    "@" F2 "Grandville Initial",
    F4 "Attrition",
    F4 "Layoffs",
    F4 "Vol. Severance",
    F2 "Grandville Final",
    "@" F2 "Newton Initial",
    F4 "New Hires",
    F2 "Newton Final",
    "@" F2 "Company Final",
    "!INVESTMENT ($Millions)",
    "@" F2 "Grandville",
    "@" F2 "Newton",
    "!OUTPUT & SALES (Units)",
    "@" F3 "Granville (Yr 0 = 100)",
    F3 "Newton    (Yr 0 =  30)",
    "@" F3 "Total     (Yr 0 = 130)",
    "@" F3 "Sales*",
    "@" F3 "Ending Inventory",
    "!VOLUNTARY SEVERANCE PLAN",
    F3,
    F3,
    F3,
    "@" F2 "Number Eligible",
    "@" F2 "Number Accept",
    "!MISCELLANEOUS",
    "@" F2 "Hiring Rate",
    "@" F2 "Scheduled Workweek",
};
#undef F2
#undef F3
#undef F4
static_assert(std::size(kLabels) == kLastRow + 1);

constexpr const char* kCount = "4";

// Rows of head counts and output figures: the value in year y.
struct YearRow {
  int row;
  float (*value)(const ResultTables& t, int y);
};

// Initial counts come from the end of the year before, final counts from the year itself.
// Attrition, layoffs and severance are negated to read as reductions between the two, while row 26
// shows the same severance count as a positive number. New hires are Newton's change over the
// year: from 30 to 42 gives 12, and a fall gives a negative figure.
constexpr YearRow kYearRows[] = {
    {2, [](const ResultTables& t, int y) { return t.EmpDist(5, y - 1); }},
    {3, [](const ResultTables& t, int y) { return t.EmpDist(1, y - 1); }},
    {4, [](const ResultTables& t, int y) { return -t.Layoffs(7, y); }},
    {5, [](const ResultTables& t, int y) { return -t.Layoffs(6, y); }},
    {6, [](const ResultTables& t, int y) { return -t.VSPEmp(2, y); }},
    {7, [](const ResultTables& t, int y) { return t.EmpDist(1, y); }},
    {8, [](const ResultTables& t, int y) { return t.EmpDist(3, y - 1); }},
    {9, [](const ResultTables& t, int y) { return f32(double{t.EmpDist(3, y)} - t.EmpDist(3, y - 1)); }},
    {10, [](const ResultTables& t, int y) { return t.EmpDist(3, y); }},
    {11, [](const ResultTables& t, int y) { return t.EmpDist(5, y); }},
    {16, [](const ResultTables& t, int y) { return t.Produce(6, y); }},
    {17, [](const ResultTables& t, int y) { return t.Produce(13, y); }},
    {18, [](const ResultTables& t, int y) { return t.Produce(14, y); }},
    {19, [](const ResultTables& t, int y) { return t.Produce(17, y); }},
    {20, [](const ResultTables& t, int y) { return t.Produce(20, y); }},
    {25, [](const ResultTables& t, int y) { return t.VSPEmp(1, y); }},
    {26, [](const ResultTables& t, int y) { return t.VSPEmp(2, y); }},
};

struct OfferRow {
  int item;  // option item (4, item)
  const char* suffix;
};
// The order gives the row: entry k is written k rows below kOfferRow, so the four terms fill rows
// 21 to 24.
constexpr OfferRow kOfferRows[] = {
    {1, " years tenure to qualify"},
    {2, " weeks pay / year of tenure"},
    {3, " weeks pay maximum"},
    {4, " months till offer expires"},
};

// The equipment bought in the year before the contract, then the capital
// each year's Newton growth since year 0 needs beyond what is already paid.
void FillInvestment(ReportTable& t, const CostInputs& in, const ResultTables& results, int years) {
  const ModelTerms x = ReadModelTerms(in);
  // Gives each cell its picture and a zero first, because the steps below write to the values
  // alone.
  for (int c = 0; c < years; ++c) {
    t.set(kGrandvilleInvestmentRow, c, 0, "$$##.#");
    t.set(kNewtonInvestmentRow, c, 0, "$$##.#");
  }
  if (in.equipmentChoice == 2) t.cellValues[kGrandvilleInvestmentRow][0] = x.equipmentCostGrandville;
  if (in.equipmentChoice == 3) t.cellValues[kNewtonInvestmentRow][0] = x.equipmentCostNewton;
  // Only equipment bought for Newton counts toward the capital its growth needs; with a purchase
  // for Grandville this starts at 0.
  double invested = t.cellValues[kNewtonInvestmentRow][0];
  for (int y = 1; y <= years; ++y) {
    // Growth is counted from year 0, not from the year before, so `invested` has to carry what
    // earlier columns already paid. With 50 per worker and 0.5 bought beforehand, 40 added workers
    // need 2.0, so year 1 gains 1.5 and shows 2.0. If year 2 stands at 60 added, 3.0 is needed and
    // 1.0 is shown.
    const int added = nearest(double{results.EmpDist(3, y)} - results.EmpDist(3, 0));
    if (added <= 0) continue;
    const double needed = added * double{x.capitalPerNewtonWorker} / 1000.0 - invested;
    // Capital already paid covers this year's growth, so the cell stays as it is; a shrinking work
    // force never produces a negative investment.
    if (needed <= 0) continue;
    float& cell = t.cellValues[kNewtonInvestmentRow][y - 1];
    cell = f32(cell + needed);
    invested += needed;
  }
}

void FillOffer(ReportTable& t, const CostInputs& in) {
  double terms = 0;
  for (const OfferRow& o : kOfferRows) terms += in.option(4, o.item);
  // When the four terms add up to zero, one cell says so and the rows below it stay without
  // figures.
  if (terms == 0) {
    t.set(kOfferRow, 0, 0, std::string(1, kFiller), "None Offered");
    return;
  }
  for (int k = 0; k < 4; ++k) t.set(kOfferRow + k, 0, in.option(4, kOfferRows[k].item), "3", kOfferRows[k].suffix);
}

}  // namespace

// A trend other than -1, 0 or 1 leaves the bare note, with no statement about the market.
std::string SalesEstimateFootnote(float market, const ReportMemory& memory) {
  std::string note = std::string("!") + kFiller + "* Sales estimate";
  switch (MarketTrend(market, memory)) {
    case -1: return note + " assumes market decline";
    case 0: return note + kFiller + "assumes no mkt growth";
    case 1: return note + kFiller + "assumes market growth";
    default: return note;
  }
}

// There is no column for year 0, so year y stands in column y - 1; year 0 enters through the
// initial counts of year 1.
ReportTable ManagementOptionsReport(const CostInputs& in, const ResultTables& results, const ReportMemory& memory) {
  const int years = ReportYears(in);
  ReportTable t = ReportTable::Sized(kFootnoteRow, years - 1);
  for (int r = 0; r <= kLastRow; ++r) t.rowLabels[r] = std::string(kLabels[r]);
  for (int y = 1; y <= years; ++y) {
    t.set(0, y - 1, 0, YearHeading("Year", y));
    for (const YearRow& row : kYearRows) t.set(row.row, y - 1, row.value(results, y), kCount);
  }
  FillInvestment(t, in, results, years);
  FillOffer(t, in);
  // The hiring rate and the workweek are single settings and not yearly ones, so they are written
  // in the first column only.
  t.set(28, 0, in.single(4), "####", "% of quitters replaced");
  t.set(29, 0, in.single(5), "###.#", " scheduled hrs / week");
  t.rowLabels[kFootnoteRow] = SalesEstimateFootnote(in.assumption(1, 1), memory);
  return t;
}

}  // namespace pnx
