// The income statement report: every income statement row for year 0 and
// each contract year, the change against the year before beside the main
// money rows, and the assumptions footnote.
#pragma once

#include "formats/report_pages.h"
#include "model/cost_inputs.h"
#include "model/results.h"
#include "session/report_common.h"

namespace pnx {

// Rows 0..21 by columns 0..2 x contract years, laid out as IncomeS.
ReportTable IncomeStatementReport(const CostInputs& in, const ResultTables& results, const ReportMemory& memory);

}  // namespace pnx
