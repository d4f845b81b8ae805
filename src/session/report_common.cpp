/*
 * Supplies the wording and year limits that several reports share. The market phrase depends on
 * memory kept by the caller: the footnote only reads it, and a separate call updates it.
 */
#include "session/report_common.h"

#include "core/numbers.h"

namespace pnx {

namespace {

bool IsTrend(float market) { return market == -1.0f || market == 0.0f || market == 1.0f; }

// The summary's and the income statement's words for each trend.
std::string_view MarketPhrase(int trend) {
  // The kNone value has no phrase, so a footnote names no market until a trend is known.
  switch (trend) {
    case -1: return "market decline,";
    case 0: return "no mkt growth,";
    case 1: return "market growth,";
    default: return "";
  }
}

}  // namespace

int MarketTrend(float market, const ReportMemory& memory) {
  // A market of 0.5 is no trend, so with 1 remembered the result is 1.
  return IsTrend(market) ? static_cast<int>(market) : memory.market;
}

void RememberMarket(ReportMemory& memory, float market) { memory.market = MarketTrend(market, memory); }

int ReportYears(const CostInputs& in) { return in.contractYears < 1 ? 1 : in.contractYears > 3 ? 3 : in.contractYears; }

std::string YearHeading(std::string_view word, int year) {
  // NumberText brings the blank before the figure, so none is added here or in the footnote.
  return std::string(word) + NumberText(static_cast<float>(year));
}

void AssumptionsFootnote(ReportTable& table, const CostInputs& in, const ReportMemory& memory) {
  const auto figure = [](float value) { return NumberText(value); };
  std::string note = "!* Assumes ";
  note += MarketPhrase(MarketTrend(in.assumption(1, 1), memory));
  note += std::string(" ") + kDelta + " Prod" + figure(in.assumption(2, 1)) + "%, ";
  note += "CPI up" + figure(in.assumption(1, 2)) + "%, ";
  note += "PPI" + figure(in.assumption(1, 4)) + "%, ";
  note += "Health" + figure(in.assumption(1, 3)) + "%";
  // Overwrites the last label, so the table must already have its rows.
  table.rowLabels.back() = note;
}

}  // namespace pnx
