/*
 * Builds the contract proposal summary as a table of rows 0 to 36 with one column per contract
 * year. ContractSummaryReport sizes the table and writes the fixed labels, the helpers fill the
 * user item rows and the yearly rows, and kItemRows drives the rows that hold a single value in
 * the first column. Figures come from the proposal inputs and from result tables that a model run
 * must already have filled. StoreTrimmedDescriptions stands apart: it rewrites the user items' own
 * text.
 */
#include "session/report_summary.h"

#include <string>
#include <string_view>

#include "core/textops.h"

namespace pnx {

namespace {

// The five user items take rows 31 to 35, between the last fixed label and the footnote, so these
// three row constants have to move together.
constexpr int kUserItemFirstRow = 31;
constexpr int kLastItemRow = 30;
constexpr int kFootnoteRow = 36;
constexpr int kUserItemCostRowOffset = 17;  // LabCost rows 14..18 hold the costs of user items 1..5

// Labels 0..30 (code page 437; "\xFF" is the blank-looking filler).
constexpr std::string_view kLabels[] = {
    "Contract Proposal",
    "@\xEB Wages, Skilled Workers",
    "\xEB Wages, Unskilled Workers",
    "@COLA (cents / CPI Point)",
    "@Avg Real Net Pay (Yr 0 = 100)",
    "@Profit-Sharing Threshhold",
    "% Shared Above Threshhold",
    "ImproShare Giveback",
    "@Paid Holidays",
    "Paid Sick Days",
    "Paid Personal Days",
    "Paid Rest Breaks",
    "@Straight Time Work Week",
    "Overtime Rate",
    "Saturday Rate",
    "Sunday Rate",
    "@Paid Vacation, tenure < 1 yr",
    "\xFF" "1 to  5 yrs tenure",
    "\xFF" "6 to 10 yrs",
    "11 to 15 yrs",
    "16 to 20 yrs",
    "21 to 25 yrs",
    "Tenure > 25 yrs",
    "@Health Plan, Employee Coverage",
    "Dependent Coverage",
    "@Pension Plan",
    "Monthly Benefit",
    "Life Insurance",
    "@Normal Severance Pay",
    "If due to automation",
    "@Company SUB Funding",
};
// A label's index is its row number, so a label added or dropped stops the build instead of
// shifting the rows below it.
static_assert(std::size(kLabels) == kLastItemRow + 1);

// A single-value row: the proposal item it shows, its picture and suffix.
struct ItemRow {
  int row, page, item;
  const char* picture;
  const char* suffix;
};

// Covers rows 5 to 30. Item numbers do not simply follow the rows: row 26 reads item 3 of page 9,
// right after row 25 reads item 1.
constexpr ItemRow kItemRows[] = {
    {5, 4, 1, "####.#", "% pretax"},
    {6, 4, 2, "####.#", "% shared"},
    {7, 4, 3, "####.#", "% of \xEB prod."},
    {8, 5, 1, "###", " day(s) per year"},
    {9, 5, 2, "###", " day(s) per year"},
    {10, 5, 3, "###", " day(s) per year"},
    {11, 5, 4, "###", " minutes per day"},
    {12, 6, 1, "###.#", " hours"},
    {13, 6, 2, "###.##", " x straight time"},
    {14, 6, 3, "###.##", " x straight time"},
    {15, 6, 4, "###.##", " x straight time"},
    {16, 7, 1, "###.#", " weeks"},
    {17, 7, 2, "###.#", " weeks"},
    {18, 7, 3, "###.#", " weeks"},
    {19, 7, 4, "###.#", " weeks"},
    {20, 7, 5, "###.#", " weeks"},
    {21, 7, 6, "###.#", " weeks"},
    {22, 7, 7, "###.#", " weeks"},
    {23, 8, 1, "####.#", "% paid by company"},
    {24, 8, 2, "####.#", "% paid by company"},
    {25, 9, 1, "####.#", "% paid by company"},
    {26, 9, 3, "###.#", "% of base / yr of service"},
    {27, 9, 4, "###.#", " x annual salary"},
    {28, 10, 1, "###.#", " weeks pay / yr of service"},
    {29, 10, 2, "###.#", " weeks pay / yr of service"},
    {30, 10, 3, "###.##", " cents / hr worked"},
};

void FillYearRows(ReportTable& t, const CostInputs& in, const ResultTables& results, int years) {
  // Unit 2 shows wages as dollar amounts; any other value shows them as percentages.
  const bool dollars = in.wageUnit == 2;
  const char* wagePicture = dollars ? "$$###.##" : "#####.#";
  const char* wageSuffix = dollars ? "" : "%";
  for (int a = 1; a <= years; ++a) {
    const int c = a - 1;
    t.set(0, c, 0, YearHeading("Year", a));
    // Page 2 interleaves the two groups by year: year 3 takes item 5 for skilled and item 6 for
    // unskilled workers.
    t.set(1, c, in.proposal(2, 2 * a - 1), wagePicture, wageSuffix);
    t.set(2, c, in.proposal(2, 2 * a), wagePicture, wageSuffix);
    t.set(3, c, in.proposal(3, a), "#######");
    t.set(4, c, results.Paystub(11, a), "5");
  }
}

void FillUserItemRows(ReportTable& t, const CostInputs& in, const ResultTables& results, int years) {
  for (int k = 1; k <= 5; ++k) {
    const int row = kUserItemFirstRow + k - 1;
    const std::string description = TrimText(in.userItems(k).description);
    t.rowLabels[row] = description.empty() ? "" : "@" + description;
    for (int a = 1; a <= years; ++a) {
      // Year a is read from column 2a - 1, so item 1 in year 2 is LabCost(14, 3); a cost of 45000
      // becomes 45 with the suffix K.
      const float cost = results.LabCost(row - kUserItemCostRowOffset, 2 * a - 1) / 1000.0f;
      // A zero cost leaves the cell unset, even when the item has a description.
      if (cost != 0) t.set(row, a - 1, cost, "$$##,###", "K");
    }
  }
}

}  // namespace

ReportTable ContractSummaryReport(const CostInputs& in, const ResultTables& results, const ReportMemory& memory) {
  const int years = ReportYears(in);
  // The arguments are the last row and last column, not counts, hence years - 1.
  ReportTable t = ReportTable::Sized(kFootnoteRow, years - 1);
  for (int r = 0; r <= kLastItemRow; ++r) t.rowLabels[r] = std::string(kLabels[r]);
  FillUserItemRows(t, in, results, years);
  FillYearRows(t, in, results, years);
  for (const ItemRow& item : kItemRows) t.set(item.row, 0, in.proposal(item.page, item.item), item.picture, item.suffix);
  AssumptionsFootnote(t, in, memory);
  return t;
}

void StoreTrimmedDescriptions(UserItems& items) {
  for (int k = 1; k <= 5; ++k) {
    std::string& description = items(k).description;
    // The width is taken first because description is a reference and the next line shortens the
    // stored text itself.
    const std::size_t width = description.size();
    description = TrimText(description);
    description.resize(width, ' ');
  }
}

}  // namespace pnx
