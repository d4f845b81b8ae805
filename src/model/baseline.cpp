// The year-0 column of every table: fixed base-year figures for 500
// Grandville and 150 Newton workers, and one run of the model under
// unchanged conditions whose year-1 results become year 0.
#include "model/stages.h"

namespace pnx {

namespace {

constexpr float kGrandvilleWorkers0 = 500;
constexpr float kNewtonWorkers0 = 150;

// Every load starts from an empty year 0, so that the labour rows an earlier
// load left cannot reach this load's run through the year-0 unit cost.
void ClearYearZero(ResultTables& t) {
  for (int row = 1; row <= 10; ++row) t.Hours(row, 0) = 0;
  for (int row = 1; row <= 18; ++row) t.LabCost(row, 0) = 0;
  for (int row = 1; row <= 20; ++row) t.Produce(row, 0) = 0;
  for (int row = 1; row <= 20; ++row) t.IncomeS(row, 0) = 0;
  for (int row = 1; row <= 8; ++row) t.ALabCost(row, 0) = 0;
}

// The year-0 wage of each job and its real net pay per hour present.
void WagesOfYearZero(const ModelTerms& x, ModelState& model) {
  auto& t = model.results;
  const float present = f32(1.0 - x.absenteeism0);
  const float weekPresent = f32(static_cast<double>(present) * x.workWeek0);
  const float deductions =
      f32((1.0 - x.employeeCoverage / 100.0) * safeDiv(x.healthWeekly, weekPresent) +
          (1.0 - x.dependentCoverage / 100.0) * safeDiv(x.dependentWeekly, weekPresent) +
          (1.0 - x.pensionFunding / 100.0) * safeDiv(x.pensionWeekly, weekPresent));
  // The base year paid time and a half on weekdays and Saturdays, double time on Sundays.
  float overtimeFactor = 1;
  if (weekPresent - 40 > 0) {
    const double multiple = (1.0 - x.saturdayShare - x.sundayShare) * 1.5 + x.saturdayShare * 1.5 + x.sundayShare * 2.0;
    const float p0 = f32(multiple);
    overtimeFactor = finiteOr0(safeDiv(p0 - safeDiv(p0, weekPresent) * 40, present) + 1);
  }
  const float afterTax = f32(1.0 - (static_cast<double>(x.federalWithholding) + x.stateWithholding + x.fica +
                                    x.unionDues));
  for (int j = 1; j <= kJobs; ++j) {
    const RateClass* rc = ClassOf(model, model.jobs(j));
    t.Wages(j, 0) = rc ? f32((static_cast<double>(rc->maxRate) + rc->minRate) / 2) : 0.0f;
    t.Wages(j, 7) = f32(static_cast<double>(t.Wages(j, 0)) * overtimeFactor * present * afterTax - deductions);
  }
}

// Skilled by job group here; the average employee is divided by the fixed
// base-year head count, not the counted one.
void RealNetBaseOf(ModelState& model) {
  auto& t = model.results;
  double all = 0, skilled = 0, unskilled = 0;
  int skilledCount = 0, unskilledCount = 0;
  for (int j = 1; j <= kJobs; ++j) {
    const JobRecord& job = model.jobs(j);
    const float weighted = f32(static_cast<double>(job.employed) * t.Wages(j, 7));
    if (job.group == 1) {
      skilledCount += job.employed;
      skilled = f32(skilled + weighted);
    } else {
      unskilledCount += job.employed;
      unskilled = f32(unskilled + weighted);
    }
    all = f32(all + weighted);
  }
  t.RealNetBase(1) = f32(all / kGrandvilleWorkers0);
  t.RealNetBase(2) = Quotient(skilled, skilledCount);
  t.RealNetBase(3) = Quotient(unskilled, unskilledCount);
}

void HoursOfYearZero(const ModelTerms& x, ResultTables& t) {
  auto& h = t.Hours;
  h(1, 0) = 1040000;
  h(2, 0) = f32((static_cast<double>(x.workWeek0) - 40) * 25000);
  h(3, 0) = f32(static_cast<double>(h(1, 0)) + h(2, 0));
  h(4, 0) = f32(static_cast<double>(x.absenteeism0) * h(3, 0));
  h(5, 0) = f32(static_cast<double>(h(3, 0)) - h(4, 0));
  h(6, 0) = 66406.25f;
  h(7, 0) = 32000;
  h(8, 0) = 53200;
  h(9, 0) = f32(static_cast<double>(h(5, 0)) - h(6, 0) - h(7, 0) - h(8, 0));
  h(10, 0) = Quotient(h(9, 0), h(5, 0));
}

void OutputAndIncomeOfYearZero(const ModelTerms& x, ResultTables& t) {
  auto& pr = t.Produce;
  pr(6, 0) = 100;
  pr(10, 0) = 30;
  pr(14, 0) = pr(16, 0) = pr(17, 0) = 130;
  auto& is = t.IncomeS;
  const double m = x.incomeMultiplier;
  is(1, 0) = f32(30.579 * m);
  is(4, 0) = f32(7.335773 * m);
  is(7, 0) = f32(0.192 * m);
  is(11, 0) = f32(4.754 * m);
  is(12, 0) = f32(0.123 * m);
  is(8, 0) = f32(static_cast<double>(is(2, 0)) + is(3, 0) + is(4, 0) + is(7, 0));
}

void EmploymentSplit(ResultTables& t) {
  const float total = kGrandvilleWorkers0 + kNewtonWorkers0;
  for (int y = 0; y <= 3; ++y) {
    t.EmpDist(1, y) = kGrandvilleWorkers0;
    t.EmpDist(2, y) = kGrandvilleWorkers0 / total;
    t.EmpDist(3, y) = kNewtonWorkers0;
    t.EmpDist(4, y) = kNewtonWorkers0 / total;
    t.EmpDist(5, y) = total;
  }
}

void CopyYearOneIntoYearZero(ResultTables& t) {
  for (int row : {1, 2, 3, 4, 6, 7, 9, 10, 11, 12}) t.LabCost(row, 0) = t.LabCost(row, 1);
  for (int row : {1, 2, 4, 6, 7, 8}) t.ALabCost(row, 0) = t.ALabCost(row, 1);
  auto& is = t.IncomeS;
  is(2, 0) = is(2, 1);
  is(3, 0) = is(3, 1);
  is(8, 0) = f32(static_cast<double>(is(2, 0)) + is(3, 0) + is(4, 0) + is(7, 0));
}

}  // namespace

void DeriveBaseline(const CostInputs& in, ModelState& model, const ModelHooks& hooks) {
  const ModelTerms x = ReadModelTerms(in);
  ResultTables& t = model.results;
  DeriveJobConstants(model);
  ClearYearZero(t);
  WagesOfYearZero(x, model);
  RealNetBaseOf(model);
  HoursOfYearZero(x, t);
  OutputAndIncomeOfYearZero(x, t);
  // The base-year head counts are in place before the run, so that its
  // year-0 references do not depend on what an earlier load left.
  EmploymentSplit(t);

  CostInputs run = in;  // hourly pay stub of the average employee
  run.payPeriod = 0;
  run.periodHours = 0;
  run.periodStraightHours = 0;
  run.jobSelection = 0;
  RunCostModel(run, model, 7, hooks);

  CopyYearOneIntoYearZero(t);
  CloseIncomeColumn(t, x, 1, 0);
  EmploymentSplit(t);
}

}  // namespace pnx
