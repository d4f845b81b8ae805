// The cost by item report: for each contract year and the life of the
// contract, what each item in use costs over the base year (dynamic, in
// thousands of dollars, % of base-year compensation, cents per paid hour and
// per hour worked; static in thousands and %), then the sum of the items,
// what they cost together, every item at its default and the package.
// And the costing explained: each measure in a sentence or two, with the
// proposal's own figures as the worked example.
#pragma once

#include "formats/report_pages.h"
#include "session/item_costs.h"

namespace pnx {

// The two tables are of the same proposal.
ReportTable ItemCostsReport(const ItemCostTable& dynamic, const ItemCostTable& statics);

// The costing measures explained, the proposal's year-1 figures of its
// first item in use as the example.
ReportTable CostingExplainedReport(const ItemCostTable& dynamic, const ItemCostTable& statics);

}  // namespace pnx
