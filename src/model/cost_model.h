// The cost model: the one entry RunCostModel and the year-0 baseline. Pure:
// it reads a CostInputs snapshot and writes only the model state.
#pragma once

#include <array>
#include <cstdint>

#include "model/cost_inputs.h"
#include "model/records.h"
#include "model/results.h"

namespace pnx {

// What the runs share that depends only on the jobs' tenure and the spread
// of tenure: the vacation bracket of each job's four tenure points. Kept
// with the inputs it came from and computed again when any differs.
// The workers in each vacation bracket for one year's head counts by job,
// kept with the head counts they came from: most runs change no head count.
struct BracketWorkers {
  bool valid = false;
  std::array<int16_t, kJobs + 1> employment{};
  std::array<float, 8> workers{};  // by bracket 1..7
};

struct TenureBrackets {
  bool valid = false;
  float spread = 0;
  std::array<int16_t, kJobs + 1> avgTenure{};
  std::array<std::array<int8_t, 4>, kJobs + 1> bracket{};
  // Years 1..3, dropped whenever the brackets are computed again.
  std::array<BracketWorkers, 4> workersByYear{};
};

struct ModelState {
  JobTable jobs;
  ClassTable classes;
  ResultTables results;
  bool recountClasses = false;  // set when the rate-class editor was used
  TenureBrackets tenureBrackets;
};

// Run modes: 1 wages, 2 workforce, 3 hours, 4 hourly labour cost, 5 output
// and sales, 6 income statement, 7 pay stub and annual labour costs, 8
// benefit and severance figures, 10 pay stub only (on the last full run's
// tables); any other value runs every stage.
void RunCostModel(const CostInputs& in, ModelState& model, int mode, const ModelHooks& hooks = {});

// The year-0 column of every table, from the parameters, the jobs and
// classes and the items as they stand (the price assumptions already set
// aside by the caller). Ends with a run of the model in mode 7.
void DeriveBaseline(const CostInputs& in, ModelState& model, const ModelHooks& hooks = {});

}  // namespace pnx
