#include "session/report_costing.h"

#include <string_view>

#include "session/report_common.h"

namespace pnx {

namespace {

// The page rule spans positions 1..72 of a line. Labels start on position
// 5 and the columns 9 after the labels' width; the last column's figures end
// one position before its end, a suffix on that position: sharing 64
// positions keeps the contract column, the footnote and the notes under it.
// With labels of at most 23 characters that leaves the four year columns
// eight positions each and the contract column nine, so each figure and its
// heading end on the same position.
constexpr int kRuleEnd = 72;
constexpr int kSharedWidth = kRuleEnd - 8;
constexpr std::size_t kNoteWidth = kRuleEnd - 4;

// The first row fills every column with the widest picture: the layout
// spreads its free space by the fullest row.
//
// Which columns a row fills: every year, the contract years, or only the
// contract's total.
enum class Span { EveryYear, ContractYears, TotalOnly };

struct CostingRow {
  std::string_view label;
  const char* picture;
  const char* suffix;
  Span span;
  double (*year)(const CostingYear&);      // the year columns
  double (*total)(const CostingMeasures&);  // the contract column, null for none
  bool companyFigure = false;  // left out of the union's report, as its windows leave it out
};

constexpr const char* kThousands = "###,###";
constexpr const char* kDollars = "###,###";
constexpr const char* kRate = "###.##";
constexpr const char* kCount = "5";
constexpr const char* kIndex = "###.#";
constexpr const char* kPercent = "###.#";

double InThousands(double dollars) { return dollars / 1000; }

const CostingRow kCostingRows[] = {
    {"Costing Summary*", "", "", Span::EveryYear, nullptr, nullptr},
    {"Total Labor Cost ($K)", kThousands, "", Span::EveryYear,
     [](const CostingYear& y) { return InThousands(y.totalLabourCost); },
     [](const CostingMeasures& m) {
       double sum = 0;
       for (int y = 1; y <= m.contractYears; ++y) sum += m.year(y).totalLabourCost;
       return InThousands(sum);
     }},
    {"@Cost over Base Yr ($K)", kThousands, "", Span::ContractYears,
     [](const CostingYear& y) { return InThousands(y.costOverBase); },
     [](const CostingMeasures& m) { return InThousands(m.lifeOfContractCost); }},
    {"Over Base, % Base Comp.", kPercent, "%", Span::ContractYears,
     [](const CostingYear& y) { return y.costOverBasePercent; },
     [](const CostingMeasures& m) { return m.lifeOfContractPercent; }},
    {"@Labor Cost / Paid Hour", kRate, "", Span::EveryYear,
     [](const CostingYear& y) { return y.hourlyLabourCost; }, nullptr},
    {"Compensation / Employee", kDollars, "", Span::EveryYear,
     [](const CostingYear& y) { return y.compensationPerEmployee; }, nullptr},
    {"@Grandville Employment", kCount, "", Span::EveryYear,
     [](const CostingYear& y) { return y.grandvilleEmployment; }, nullptr, true},
    {"Layoffs", kCount, "", Span::ContractYears, [](const CostingYear& y) { return y.layoffs; },
     [](const CostingMeasures& m) {
       double sum = 0;
       for (int y = 1; y <= m.contractYears; ++y) sum += m.year(y).layoffs;
       return sum;
     },
     true},
    {"@Profit After Tax ($Mil)", kRate, "", Span::EveryYear,
     [](const CostingYear& y) { return y.profitAfterTax; }, nullptr, true},
    {"@Real Net Pay (Yr 0=100)", kIndex, "", Span::ContractYears,
     [](const CostingYear& y) { return y.realNet[kRealNetAll]; }, nullptr},
    {"Skilled", kIndex, "", Span::ContractYears, [](const CostingYear& y) { return y.realNet[kRealNetSkilled]; },
     nullptr},
    {"Unskilled", kIndex, "", Span::ContractYears, [](const CostingYear& y) { return y.realNet[kRealNetUnskilled]; },
     nullptr},
    {"!1 Cent/Hr Straight Time", kDollars, "", Span::ContractYears,
     [](const CostingYear& y) { return y.centStraightTime; },
     [](const CostingMeasures& m) { return m.centStraightTimeLife; }},
    {"1 Cent/Hr, Rolled Up", kDollars, "", Span::ContractYears, [](const CostingYear& y) { return y.centRolledUp; },
     [](const CostingMeasures& m) { return m.centRolledUpLife; }},
    {"!Package, Last Yr % Base", kPercent, "%", Span::TotalOnly, nullptr,
     [](const CostingMeasures& m) { return m.packagePercent; }},
};

// A contract cell without a suffix of its own is measured one position
// wider, which gives the column room for its heading ahead of the figures.
std::string ContractSuffix(std::string_view suffix) { return suffix.empty() ? " " : std::string(suffix); }

bool Fills(Span span, int year) {
  return span == Span::EveryYear || (span == Span::ContractYears && year > 0);
}

}  // namespace

std::vector<std::string> WrappedLines(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void AppendNote(ReportTable& table, const std::string& text) {
  bool first = true;
  for (const std::string& line : WrappedLines(text, kNoteWidth)) {
    table.notes.push_back((first ? "@" : "") + line);
    first = false;
  }
}

ReportTable CostingSummaryReport(const CostingMeasures& m, bool companyFigures) {
  std::vector<const CostingRow*> rows;
  for (const CostingRow& row : kCostingRows)
    if (companyFigures || !row.companyFigure) rows.push_back(&row);
  const int footnoteRow = static_cast<int>(rows.size());
  const int years = m.contractYears < 1 ? 1 : m.contractYears > 3 ? 3 : m.contractYears;
  const int totalColumn = years + 1;
  ReportTable t = ReportTable::Sized(footnoteRow, totalColumn);
  for (int r = 0; r < footnoteRow; ++r)
    t.rowLabels[static_cast<std::size_t>(r)] = std::string(rows[static_cast<std::size_t>(r)]->label);
  for (int year = 0; year <= years; ++year) t.set(0, year, 0, YearHeading(year == 0 ? "Yr" : "Year", year));
  t.set(0, totalColumn, 0, "Contract");
  for (int r = 1; r < footnoteRow; ++r) {
    const CostingRow& row = *rows[static_cast<std::size_t>(r)];
    for (int year = 0; year <= years; ++year)
      if (Fills(row.span, year))
        t.set(r, year, static_cast<float>(row.year(m.year(year))), row.picture, row.suffix);
    if (row.total) t.set(r, totalColumn, static_cast<float>(row.total(m)), row.picture, ContractSuffix(row.suffix));
  }
  t.rowLabels[static_cast<std::size_t>(footnoteRow)] = "!* Labor costs before overhead; Contract sums the contract years.";
  t.sharedWidth = kSharedWidth;
  for (const std::string& note : CostingNotes()) {
    bool first = true;
    for (const std::string& line : WrappedLines(note, kNoteWidth)) {
      t.notes.push_back((first ? "@" : "") + line);
      first = false;
    }
  }
  return t;
}

}  // namespace pnx
