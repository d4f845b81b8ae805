// The contract proposal summary: every bargaining item of the proposal by
// contract year, the user-defined items' costs, the average real net pay and
// the assumptions footnote.
#pragma once

#include "formats/report_pages.h"
#include "model/cost_inputs.h"
#include "model/results.h"
#include "session/report_common.h"

namespace pnx {

// Rows 0..36 by one column per contract year. Reads the results of the last
// full model run as they stand.
ReportTable ContractSummaryReport(const CostInputs& in, const ResultTables& results, const ReportMemory& memory);

// The user items' descriptions as the summary lists them: trimmed, then
// padded with blanks to their width again.
void StoreTrimmedDescriptions(UserItems& items);

}  // namespace pnx
