// The measures negotiators cost a package by, read from the result tables of
// a few runs of the model: the proposal as it stands (the average employee
// selected), the same for the average skilled and the average unskilled
// employee (their real net pay), and the proposal with one cent more on
// every base rate (what a cent per hour costs).
//
// Compensation is the annual Grandville labour cost (the wage bill with COLA
// and paid time off, gain sharing, health and pension, SUB) plus the
// user-defined contract items; total labour cost adds severance and
// voluntary severance. Both are before overhead, at the workforce the
// proposal leaves each year.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/cost_inputs.h"
#include "model/cost_model.h"
#include "model/results.h"

namespace pnx {

// The four runs the measures are read from.
struct CostingRuns {
  int contractYears = 1;
  ResultTables proposal;   // average employee
  ResultTables skilled;    // average skilled employee
  ResultTables unskilled;  // average unskilled employee
  ResultTables cent;       // one cent more on every base rate, average employee
};

// The real net pay index of the three averages, in this order.
enum RealNetGroup { kRealNetAll, kRealNetSkilled, kRealNetUnskilled, kRealNetGroups };

struct CostingYear {
  double totalLabourCost = 0;          // $ a year
  double compensation = 0;             // $ a year
  double hourlyLabourCost = 0;         // total labour cost per paid hour, $
  double compensationPerEmployee = 0;  // $ a year per Grandville employee
  double grandvilleEmployment = 0, newtonEmployment = 0, layoffs = 0;
  double profitAfterTax = 0;           // $ millions
  std::array<double, kRealNetGroups> realNet{100, 100, 100};  // year 0 = 100
  // Contract years only (0 in year 0):
  double costOverBase = 0;         // total labour cost less the base year's, $
  double costOverBasePercent = 0;  // the same, % of base-year compensation
  double paidHours = 0;            // the hours the wage bill pays
  double averageWageRise = 0;      // of the one-cent run, $ per hour
  double centStraightTime = 0;     // one cent on every paid hour, $
  double centRolledUp = 0;         // everything a cent on the average rate moves, $
};

struct CostingMeasures {
  int contractYears = 1;
  std::array<CostingYear, 4> years{};  // 0 the base year, 1..contractYears the contract
  double baseCompensation = 0;         // compensation of year 0, $
  double lifeOfContractCost = 0;       // cost over the base year, summed over the contract, $
  double lifeOfContractPercent = 0;    // the same, % of base-year compensation
  double packagePercent = 0;           // the last year's cost over base, % of base-year compensation
  double centStraightTimeLife = 0, centRolledUpLife = 0;  // summed over the contract, $
  const CostingYear& year(int y) const { return years[static_cast<std::size_t>(y)]; }
};

// The model's inputs for one of the runs: the selection set, hourly figures.
CostInputs CostingInputs(const CostInputs& in, int jobSelection);
// The classes with one cent added to every minimum and maximum rate.
ClassTable ClassesWithOneCentMore(const ClassTable& classes);

// Runs the model (every stage) for the measures on copies of `model`, which
// is left as it was: its year-0 column is the base of every run.
CostingRuns RunForCosting(const CostInputs& in, const ModelState& model, const ModelHooks& hooks = {});

// RunForCosting for one proposal after another: the copies the runs work on
// are kept, so a run after the first allocates next to nothing. The runs
// returned are the runner's, valid until its next run.
class CostingRunner {
 public:
  const CostingRuns& run(const CostInputs& in, const ModelState& model, const ModelHooks& hooks = {});

 private:
  CostInputs inputs_;
  ModelState state_;
  CostingRuns runs_;
};

// The measures from the runs' tables. Nothing here runs the model.
CostingMeasures MeasureCosting(const CostingRuns& runs);

// What each measure means, one sentence each, for the report's footnote and
// the compare page.
const std::vector<std::string>& CostingNotes();

// Of year y (column 2y-1, column 0 for year 0) of one run.
double Compensation(const ResultTables& t, int year);
double TotalLabourCost(const ResultTables& t, int year);
// The hours the wage bill pays for (present and paid time off).
double PaidHours(const ResultTables& t, int year);

}  // namespace pnx
