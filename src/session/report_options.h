// The management options report: employment movements, capital invested,
// output and sales, the voluntary severance offer and two settings, per
// contract year.
#pragma once

#include "formats/report_pages.h"
#include "model/cost_inputs.h"
#include "model/results.h"
#include "session/report_common.h"

namespace pnx {

// Rows 0..30 by one column per contract year.
ReportTable ManagementOptionsReport(const CostInputs& in, const ResultTables& results, const ReportMemory& memory);

// The footnote's market phrase: " assumes market decline" and so on.
std::string SalesEstimateFootnote(float market, const ReportMemory& memory);

}  // namespace pnx
