// What the report builders share: the year headings, the market phrase the
// footnotes remember, and the assumptions footnote.
#pragma once

#include <string>
#include <string_view>

#include "formats/report_pages.h"
#include "model/cost_inputs.h"

namespace pnx {

// Characters of the reports' own texts (code page 437).
constexpr char kDelta = '\xEB';   // "δ", change
constexpr char kFiller = '\xFF';  // blank-looking, not trimmed by the layout
constexpr const char* kNoFigure = "\xC4\xC4\xC4";  // three single lines for a zero

// The machine tool market assumption a footnote last named (-1 decline, 0
// no growth, 1 growth); a value the footnotes have no phrase for keeps it.
struct ReportMemory {
  static constexpr int kNone = 2;
  int market = kNone;
};

// The market trend a footnote names for the assumption's value: the value
// itself when it is -1, 0 or 1, else the one remembered (kNone at first).
int MarketTrend(float market, const ReportMemory& memory);
// Remembers the trend after a footnote was written.
void RememberMarket(ReportMemory& memory, float market);

// The contract years a report shows, kept to 1..3.
int ReportYears(const CostInputs& in);

// "Year 1", "Yr 0": a word and the year with one leading blank.
std::string YearHeading(std::string_view word, int year);

// The footnote of the summary and the income statement, in the table's last
// label: the market phrase and the productivity, CPI, PPI and health cost
// assumptions.
void AssumptionsFootnote(ReportTable& table, const CostInputs& in, const ReportMemory& memory);

}  // namespace pnx
