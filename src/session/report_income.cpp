/*
 * Lays the income statement out as a grid whose rows and columns match those of the IncomeS
 * results, so a figure is copied from the same position it is shown at. A fixed row table supplies
 * the labels and pictures, and the column number decides whether a cell is a year's figure or a
 * change. IncomeStatementReport writes labels and headings first, then passes each remaining cell
 * through FillCell, and adds the footnote last.
 */
#include "session/report_income.h"

#include <string_view>

namespace pnx {

namespace {

constexpr int kLastRow = 20;
constexpr int kFootnoteRow = 21;

// One row: its label, its value picture and suffix, and its change picture
// (empty for rows without changes) with suffix.
struct IncomeRow {
  std::string_view label;
  const char* valuePicture;
  const char* valueSuffix;
  const char* changePicture;
};

constexpr const char* kMoney = "$$###.#";
constexpr const char* kAmount = "###.#";
constexpr const char* kPercent = "4";

// Position in this table is the row number in both the report and IncomeS, so an entry moved here
// would label and format another row's figures.
constexpr IncomeRow kIncomeRows[] = {
    {"Income Statement*", "", "", ""},
    {"Net Sales ($Mil)", kMoney, "", kPercent},
    {"!Grandville Labor", kAmount, "", kPercent},
    {"@Newton Labor", kAmount, "", kPercent},
    {"@Materials & Other", kAmount, "", ""},
    {"@New Contract Items", kAmount, "", ""},
    {"@Inventory Change", kAmount, "", ""},
    {"@Depreciation", kAmount, "", ""},
    {"!Total COGS", kMoney, "", kPercent},
    {"!Gross Profit", kMoney, "", kPercent},
    {"Gross Margin", kPercent, "% ", ""},
    {"!S&A Expense", kAmount, "", ""},
    {"@Non-Recurring Exp.", kAmount, "", ""},
    {"!Pretax Net I", kMoney, "", kPercent},
    {"\xFF", kPercent, "% ", ""},
    {"!Shared Profits", kAmount, "", ""},
    {"!Pretax Net II", kMoney, "", kPercent},
    {"\xFF", kPercent, "% ", ""},
    {"!Income Taxes", kAmount, "", ""},
    {"!Profit After Tax", kMoney, "", kPercent},
    {"\xFF", kPercent, "% ", ""},
};
static_assert(std::size(kIncomeRows) == kLastRow + 1);

// Column 0 is year 0; after it each year has a figure and then a change: 1 and 2 for year 1, 3 and
// 4 for year 2.
bool IsChangeColumn(int h) { return h >= 2 && h % 2 == 0; }

// The picture is tested before the value, so a row without changes stays blank in its change
// columns; a zero where a picture exists shows kNoFigure instead.
void FillCell(ReportTable& t, const IncomeRow& row, int r, int h, float value) {
  const bool change = IsChangeColumn(h);
  const std::string_view picture = change ? row.changePicture : row.valuePicture;
  if (picture.empty()) return;
  if (value == 0) {
    t.set(r, h, value, kNoFigure);
    return;
  }
  t.set(r, h, value, std::string(picture), change ? "%" : row.valueSuffix);
}

}  // namespace

ReportTable IncomeStatementReport(const CostInputs& in, const ResultTables& results, const ReportMemory& memory) {
  const int lastColumn = 2 * ReportYears(in);
  ReportTable t = ReportTable::Sized(kFootnoteRow, lastColumn);
  for (int r = 0; r <= kLastRow; ++r) t.rowLabels[r] = std::string(kIncomeRows[r].label);
  // (h + 1) / 2 turns a figure column into its year: columns 0, 1, 3 and 5 give years 0, 1, 2 and
  // 3.
  for (int h = 0; h <= lastColumn; ++h)
    t.set(0, h, 0, IsChangeColumn(h) ? std::string{kDelta, ' '} : YearHeading("Yr", (h + 1) / 2));
  for (int r = 1; r <= kLastRow; ++r)
    for (int h = 0; h <= lastColumn; ++h) FillCell(t, kIncomeRows[r], r, h, results.IncomeS(r, h));
  AssumptionsFootnote(t, in, memory);
  return t;
}

}  // namespace pnx
