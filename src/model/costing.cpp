/*
 * Prices a proposal by running the model four times and comparing the tables it leaves. The runner
 * gives each run a fresh copy of the caller's model, since a run writes into its state, and
 * changes only the selected employee or the base rates between runs. MeasureCosting then works
 * from the tables alone, taking year 0 first because later years are costed against it. The fourth
 * run is the first with a cent added, so the gap between those two is the price of the cent.
 */
#include "model/costing.h"

#include "core/numbers.h"

namespace pnx {

namespace {

constexpr int kEveryStage = 8;
constexpr float kOneCent = 0.01f;
constexpr int kAverageEmployee = 1, kAverageSkilled = 2, kAverageUnskilled = 3;

// The value column of year y in Wages, LabCost, IncomeS and ALabCost.
int ValueColumn(int year) { return year == 0 ? 0 : 2 * year - 1; }

int ClampedYears(int years) { return years < 1 ? 1 : years > 3 ? 3 : years; }

// Takes a table column, not a year. The five rows match the five user items.
double UserItemsCost(const ResultTables& t, int column) {
  double sum = 0;
  for (int row = 14; row <= 18; ++row) sum += t.LabCost(row, column);
  return sum;
}

// The employment-weighted rise of the hourly wage from `run` to `cent`.
double AverageWageRise(const ResultTables& run, const ResultTables& cent, int year) {
  const int c = ValueColumn(year);
  double rise = 0, employed = 0;
  for (int j = 1; j <= kJobs; ++j) {
    // The weights come from `run` for both tables: 100 workers up $0.01 and 300 up $0.02 give (1 +
    // 6) / 400 = $0.0175.
    const double e = run.Employment(j, year);
    rise += e * (double{cent.Wages(j, c)} - double{run.Wages(j, c)});
    employed += e;
  }
  return safeDiv(rise, employed);
}

CostingYear YearFigures(const CostingRuns& runs, int year) {
  const ResultTables& t = runs.proposal;
  CostingYear y;
  y.compensation = Compensation(t, year);
  y.totalLabourCost = TotalLabourCost(t, year);
  y.hourlyLabourCost = safeDiv(y.totalLabourCost, t.Hours(5, year));
  y.grandvilleEmployment = t.EmpDist(1, year);
  y.newtonEmployment = t.EmpDist(3, year);
  y.compensationPerEmployee = safeDiv(y.compensation, y.grandvilleEmployment);
  y.profitAfterTax = t.IncomeS(19, ValueColumn(year));
  // Year 0 stops here and keeps the defaults for the rest, among them 100 for the real net pay
  // index.
  if (year == 0) return y;
  y.layoffs = t.Layoffs(6, year);
  y.realNet = {t.Paystub(11, year), runs.skilled.Paystub(11, year), runs.unskilled.Paystub(11, year)};
  y.paidHours = PaidHours(t, year);
  y.averageWageRise = AverageWageRise(t, runs.cent, year);
  y.centStraightTime = kOneCent * y.paidHours;
  // Per cent of the rise the run gave: a percentage raise carries the cent
  // on the base rate into later years as a little more than a cent.
  const double rolledUp = TotalLabourCost(runs.cent, year) - y.totalLabourCost;
  // An extra $21,000 from an average rise of $0.0105 scales to 21,000 × 0.01 / 0.0105 = $20,000.
  // Without a rise there is nothing to scale by and the result is 0.
  y.centRolledUp = y.averageWageRise > 0 ? rolledUp * kOneCent / y.averageWageRise : 0;
  return y;
}

}  // namespace

const std::vector<std::string>& CostingNotes() {
  static const std::vector<std::string> notes = {
      "Total labor cost is the year's wage bill with COLA and paid time off, gain sharing, health and "
      "pension, SUB, severance and the user items, before overhead; compensation is the same without "
      "severance.",
      "Cost over the base year is a contract year's total labor cost less the base year's, and the "
      "life-of-contract cost adds it up over the contract, so raises of the same total that come early "
      "cost more than raises that come late.",
      "One cent per hour costs a cent on every paid hour at straight time, and rolled up it costs what "
      "the whole labor cost rises by when the model is run again with a cent more on every base rate, "
      "per cent of the average rate: on a steady workforce only the overtime premium rises with the rate "
      "in this model (about 1.6 % more on the kit's 42.5-hour week), severance also where there are "
      "layoffs, and gain sharing follows profits instead.",
      "The package is the last contract year's cost over the base year as a percentage of base-year "
      "total compensation.",
  };
  return notes;
}

// The wage bill is the average wage with its overtime premium times every
// hour present, so their quotient is the hours it pays for, at any premium.
double PaidHours(const ResultTables& t, int year) {
  const int c = ValueColumn(year);
  // A bill of $26,000,000 at an average of $13 makes 2,000,000 hours.
  return safeDiv(t.ALabCost(1, c), t.LabCost(3, c));
}

double Compensation(const ResultTables& t, int year) {
  const int c = ValueColumn(year);
  return double{t.ALabCost(6, c)} + UserItemsCost(t, c);
}

double TotalLabourCost(const ResultTables& t, int year) {
  return Compensation(t, year) + double{t.LabCost(13, ValueColumn(year))};
}

namespace {

void SelectForCosting(CostInputs& in, int jobSelection) {
  in.jobSelection = static_cast<int16_t>(jobSelection);
  in.payPeriod = 1;  // the index compares hourly figures whatever the period
  // Not zero, because MakeRunContext would then ignore both and keep its default hours.
  in.periodHours = in.periodStraightHours = 1;
}

// Changes the table it is given, so callers pass a copy. The sum is made in double and rounded
// back to float.
void AddOneCent(ClassTable& classes) {
  for (int c = 1; c <= kClasses; ++c) {
    classes(c).minRate = f32(double{classes(c).minRate} + kOneCent);
    classes(c).maxRate = f32(double{classes(c).maxRate} + kOneCent);
  }
}

}  // namespace

// Uses the same helper as the runner, so the inputs equal those of the matching run.
CostInputs CostingInputs(const CostInputs& in, int jobSelection) {
  CostInputs out = in;
  SelectForCosting(out, jobSelection);
  return out;
}

ClassTable ClassesWithOneCentMore(const ClassTable& classes) {
  ClassTable out = classes;
  AddOneCent(out);
  return out;
}

const CostingRuns& CostingRunner::run(const CostInputs& in, const ModelState& model, const ModelHooks& hooks) {
  runs_.contractYears = ClampedYears(in.contractYears);
  // Assigned, not built: the texts of the jobs, classes and user items keep
  // their storage from one run (and one proposal) to the next.
  inputs_ = in;
  auto one = [&](int selection, bool oneCentMore, ResultTables& results) {
    // Restored before every run; otherwise results, kept values and class changes of one run would
    // reach the next.
    state_ = model;
    if (oneCentMore) AddOneCent(state_.classes);
    // The inputs need no such restoring, as this overwrites the same four fields each time.
    SelectForCosting(inputs_, selection);
    RunCostModel(inputs_, state_, kEveryStage, hooks);
    results = state_.results;
  };
  one(kAverageEmployee, false, runs_.proposal);
  one(kAverageSkilled, false, runs_.skilled);
  one(kAverageUnskilled, false, runs_.unskilled);
  one(kAverageEmployee, true, runs_.cent);
  return runs_;
}

CostingRuns RunForCosting(const CostInputs& in, const ModelState& model, const ModelHooks& hooks) {
  CostingRunner runner;
  // Returned by value: the runner's tables end with this function.
  return runner.run(in, model, hooks);
}

CostingMeasures MeasureCosting(const CostingRuns& runs) {
  CostingMeasures m;
  m.contractYears = ClampedYears(runs.contractYears);
  m.years[0] = YearFigures(runs, 0);
  m.baseCompensation = m.years[0].compensation;
  for (int year = 1; year <= m.contractYears; ++year) {
    CostingYear& y = m.years[static_cast<std::size_t>(year)];
    y = YearFigures(runs, year);
    // Set after the assignment above, which replaces the whole record.
    y.costOverBase = y.totalLabourCost - m.years[0].totalLabourCost;
    y.costOverBasePercent = 100 * safeDiv(y.costOverBase, m.baseCompensation);
    m.lifeOfContractCost += y.costOverBase;
    m.centStraightTimeLife += y.centStraightTime;
    m.centRolledUpLife += y.centRolledUp;
  }
  // With base compensation of $40 million and yearly costs over base of 1, 2 and 3 million, the
  // life-of-contract figure is 6 / 40 = 15%, and the package, from the last year alone, is 3 / 40
  // = 7.5%.
  m.lifeOfContractPercent = 100 * safeDiv(m.lifeOfContractCost, m.baseCompensation);
  m.packagePercent = m.year(m.contractYears).costOverBasePercent;
  return m;
}

}  // namespace pnx
