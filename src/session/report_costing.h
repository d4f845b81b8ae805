// The costing summary report: what the proposal costs year by year over the
// base year and over the life of the contract, what a cent per hour costs
// with and without its roll-up, the package as a share of base-year
// compensation, with the workforce, profit and real net pay beside them, and
// a note on what each measure means.
#pragma once

#include "formats/report_pages.h"
#include "model/costing.h"

namespace pnx {

// The measures by year 0..contract years, the contract's totals in the last
// column; the footnote, then the notes. Without `companyFigures` (the union's
// report) the employment, layoff and profit rows are left out, as the union's
// windows and reports leave them out.
ReportTable CostingSummaryReport(const CostingMeasures& measures, bool companyFigures = true);

// The words of a text in lines of at most `width` characters.
std::vector<std::string> WrappedLines(const std::string& text, std::size_t width);

// The text as a note below the footnote: wrapped to 74 characters, after an
// empty line.
void AppendNote(ReportTable& table, const std::string& text);

}  // namespace pnx
