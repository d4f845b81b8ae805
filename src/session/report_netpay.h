// The real net pay by job report: the real net pay index (year 0 = 100) of
// the three average employees and every job, by contract year, from one pay
// stub run for each of the 53 selections.
#pragma once

#include <array>
#include <string>

#include "formats/report_pages.h"
#include "model/cost_model.h"

namespace pnx {

constexpr int kPayStubSelections = 53;

// Index of selection s (1..53) in year y (1..3); years past the contract stay 0.
struct RealNetPayIndexes {
  int years = 1;
  std::array<std::array<float, 4>, kPayStubSelections + 1> index{};
};

// The selections' names as the report lists them: the three averages, then
// each job's title from its fifth character on, blank-trimmed.
std::string SelectionName(const JobTable& jobs, int selection);

// Runs the pay stub stage once for every selection on a copy of the tables
// of the last full run (the snapshot's own selection is not used), so the
// model stays as it was. With the pay stub dump switched on, each
// selection's pay stub goes to the dump hook, titled with its number and name.
RealNetPayIndexes RunRealNetPay(const CostInputs& in, const ModelState& model, const ModelHooks& hooks = {});

// Rows 0..53 by one column per contract year.
ReportTable RealNetPayReport(const JobTable& jobs, const RealNetPayIndexes& indexes);

}  // namespace pnx
