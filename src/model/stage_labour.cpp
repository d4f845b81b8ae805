// Annual Grandville hours and the cost of one hour of labour, item by item.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "model/stages.h"

namespace pnx {

namespace {

// The tenure bracket of the vacation items: under 1 year, 1-5, 5-10, 10-15,
// 15-20, 20-25 and over 25 years.
int VacationBracket(double tenure) {
  static constexpr double kUpper[] = {1, 5, 10, 15, 20, 25};
  int b = 1;
  while (b <= 6 && !(tenure < kUpper[b - 1])) ++b;
  return b;
}

// Each job's workers are spread over four points around its average tenure
// so that a job near a bracket boundary earns a mix of the two brackets.
struct TenurePoint {
  double shift, weight;
};
constexpr TenurePoint kTenurePoints[] = {{-2, 0.15}, {-1, 0.35}, {1, 0.35}, {2, 0.15}};

// The bracket of each job's four points; tenure does not change by year,
// and from run to run only with the jobs' tenure (the job constants drop
// the brackets) or the spread.
using PointBrackets = std::array<std::array<int8_t, 4>, kJobs + 1>;

const PointBrackets& BracketsOfJobs(RunContext& r) {
  TenureBrackets& kept = r.model.kept.tenureBrackets;
  if (kept.valid && std::bit_cast<uint32_t>(kept.spread) == std::bit_cast<uint32_t>(r.x.tenureSpread))
    return kept.bracket;
  kept.spread = r.x.tenureSpread;
  const JobConstants& jobs = r.jobConstants();
  for (int j = 1; j <= kJobs; ++j)
    for (int k = 0; k < 4; ++k)
      kept.bracket[j][k] = static_cast<int8_t>(
          VacationBracket(f32(jobs.avgTenure[j] + kTenurePoints[k].shift * r.x.tenureSpread)));
  for (BracketWorkers& year : kept.workersByYear) year.valid = false;
  kept.valid = true;
  return kept.bracket;
}

void CountBracketWorkers(const RunContext& r, const PointBrackets& brackets, int y, BracketWorkers& kept) {
  std::array<float, 8> workers{};
  // The four points written out: the loop cost as much as the sums.
  auto add = [&workers](int bracket, double share) {
    float& v = workers[static_cast<std::size_t>(bracket)];
    v = f32(v + share);
  };
  const HeadCounts& heads = r.headCounts[static_cast<std::size_t>(y)];
  for (int j = 1; j <= kJobs; ++j) {
    const int16_t employed = heads[j];
    // Nobody adds nothing: a sum of these shares is never -0.
    if (employed == 0) continue;
    const auto& b = brackets[j];
    add(b[0], employed * kTenurePoints[0].weight);
    add(b[1], employed * kTenurePoints[1].weight);
    add(b[2], employed * kTenurePoints[2].weight);
    add(b[3], employed * kTenurePoints[3].weight);
  }
  kept.employment = heads;
  kept.workers = workers;
  kept.valid = true;
}

float VacationHours(RunContext& r, const PointBrackets& brackets, int y) {
  BracketWorkers& kept = r.model.kept.tenureBrackets.workersByYear[static_cast<std::size_t>(y)];
  if (!kept.valid || kept.employment != r.headCounts[static_cast<std::size_t>(y)])
    CountBracketWorkers(r, brackets, y, kept);
  long weeks = 0;
  for (int b = 1; b <= 7; ++b) weeks += nearest(static_cast<double>(r.x.vacationWeeks(b)) * kept.workers[b]);
  return f32(weeks * 40.0);
}

struct PayrollSums {
  int skilled = 0, unskilled = 0, total = 0;       // head counts
  std::array<float, 6> groupWageSum{};             // by job group 1..5
};

// Rows 1..3: average wages of the skilled, the others and everybody, the
// last with the overtime premium; and the wage bill. The sums are in
// locals, in the order the jobs come.
PayrollSums AverageWages(RunContext& r, int y, int c) {
  auto& lab = r.t.LabCost;
  const JobConstants& jobs = r.jobConstants();
  const HeadCounts& heads = r.headCounts[static_cast<std::size_t>(y)];
  PayrollSums sums;
  float bill = 0;
  std::array<float, 2> billBySkill{};  // 0 skilled, 1 the others
  std::array<int, 2> headsBySkill{};
  for (int j = 1; j <= kJobs; ++j) {
    const int16_t e = heads[j];
    const float w = r.t.Wages(j, c);
    const float pay = f32(static_cast<double>(e) * w);
    bill = f32(static_cast<double>(bill) + pay);
    sums.total += e;
    const std::size_t k = jobs.skilled[j] ? 0 : 1;
    billBySkill[k] = f32(static_cast<double>(billBySkill[k]) + pay);
    headsBySkill[k] += e;
    // A job in no known group adds to slot 0, which nothing reads.
    float& groupSum = sums.groupWageSum[static_cast<std::size_t>(jobs.groupSlot[j])];
    groupSum = f32(static_cast<double>(groupSum) + w);
  }
  sums.skilled = headsBySkill[0];
  sums.unskilled = headsBySkill[1];
  lab(1, c) = billBySkill[0];
  lab(2, c) = billBySkill[1];
  lab(3, c) = bill;
  // The tenure sums were split by job number, these head counts by skill flag.
  auto average = [&](int wageRow, int tenureRow, int count) {
    lab(wageRow, c) = Quotient(lab(wageRow, c), count);
    r.t.AvgTenure(tenureRow, y) = Quotient(r.t.AvgTenure(tenureRow, y), count);
  };
  average(1, 2, sums.skilled);
  average(2, 3, sums.unskilled);

  const OvertimePremium& ot = r.premium;
  const double payroll = lab(3, c);
  lab(3, c) = f32((1.0 - ot.fraction) * payroll + payroll * ot.fraction * ot.multiple);
  r.t.ALabCost(1, c) = f32(static_cast<double>(lab(3, c)) * r.hoursPresent * 52);
  lab(3, c) = Quotient(lab(3, c), sums.total);
  return sums;
}

// The company's health plan share, with the employee's share on the pay stub.
void HealthPlan(RunContext& r, int y, int c) {
  const ModelTerms& x = r.x;
  const double growth = r.yearPower(1.0 + x.healthCostGrowth / 100.0, y);
  const float scope = f32(1.0 + (static_cast<double>(x.coverageScope) - 1) * x.scopeFactor);
  const float employee = Quotient(growth * x.healthWeekly * scope, r.hoursPresent);
  const float dependent = Quotient(growth * x.dependentWeekly * scope, r.hoursPresent);
  const float company =
      f32(employee * (x.employeeCoverage / 100.0) + dependent * (x.dependentCoverage / 100.0));
  r.t.LabCost(6, c) = company;
  r.t.BenefitSummary(2, y) = company;
  r.t.Paystub(7, y) = f32(-(static_cast<double>(employee) + dependent - company) * r.periodHours);
}

void PensionPlan(RunContext& r, int y, int c) {
  const ModelTerms& x = r.x;
  float q = Quotient(x.pensionWeekly, r.hoursPresent);
  q = f32(q * (1.0 + x.pensionBaseMethod));
  q = f32(q * (x.pensionMonthlyBenefit / 2.0));
  q = f32(q * (1.0 + (x.lifeInsurance / 2.0 - 1) * 0.05));
  q = f32(q * (1.0 + x.pensionTuning));
  r.t.Paystub(8, y) = f32(-static_cast<double>(q) * (1.0 - x.pensionFunding / 100.0) * r.periodHours);
  r.t.LabCost(7, c) = f32(Quotient(r.t.Paystub(8, y), r.periodHours) + static_cast<double>(q));
  r.t.BenefitSummary(3, y) = r.t.LabCost(7, c);
}

// Each laid-off worker receives weeks of 40 hours at the group's average
// rate (no tenure factor), added to the voluntary severance paid out.
float SeveranceCost(const RunContext& r, const PayrollSums& sums, int y) {
  const double weeks = SeveranceWeeks(r.x, r.in.equipmentChoice);
  float cost = 0;
  for (int g = 1; g <= 5; ++g) {
    const float rate = Quotient(sums.groupWageSum[g], r.jobConstants().jobsInGroup[g]);
    cost = f32(cost + static_cast<double>(r.t.Layoffs(g, y)) * rate * 40 * weeks);
  }
  return f32(static_cast<double>(r.t.VSPEmp(3, y)) + MaxOf(0, cost));
}

// The user items in use, looked at once per run rather than once per year.
using ItemsInUse = std::array<bool, 6>;

ItemsInUse UserItemsInUse(const CostInputs& in) {
  ItemsInUse used{};
  for (int i = 1; i <= 5; ++i) used[static_cast<std::size_t>(i)] = in.userItems(i).inUse();
  return used;
}

void UserItemCosts(RunContext& r, const ItemsInUse& used, int y, int c) {
  const float workers = r.t.EmpDist(1, y);
  const float hoursWorked = r.t.Hours(9, y);
  for (int i = 1; i <= 5; ++i) {
    const UserItem& item = r.in.userItems(i);
    if (!used[static_cast<std::size_t>(i)]) continue;
    r.t.LabCost(13 + i, c) = f32(item.lumpSum(y) * 1000.0 + static_cast<double>(item.perWorker(y)) * workers +
                                 static_cast<double>(item.perHour(y)) * hoursWorked);
  }
}

void LabourCostOfYear(RunContext& r, const ItemsInUse& used, int y) {
  auto& lab = r.t.LabCost;
  auto& alab = r.t.ALabCost;
  const int c = 2 * y - 1;
  const float present = r.t.Hours(5, y);
  const PayrollSums sums = AverageWages(r, y, c);

  lab(4, c) = r.t.Cola(y);
  alab(2, c) = f32(static_cast<double>(present) * r.t.Cola(y));

  EvaluateSkillMix(r, y);
  const float gain = MaxOf(0, f32(r.t.ProductivityGain(y) * (r.x.improshareGiveback / 100.0)));
  lab(5, c) = f32(static_cast<double>(lab(3, c)) * gain);
  r.t.Paystub(10, y) = gain;  // held here until the pay stub replaces it

  HealthPlan(r, y, c);
  PensionPlan(r, y, c);
  alab(4, c) = f32((static_cast<double>(lab(6, c)) + lab(7, c)) * present);
  lab(8, c) = f32(r.x.subCents / 100.0);
  alab(5, c) = f32(static_cast<double>(lab(8, c)) * present);

  lab(9, c) = f32(static_cast<double>(lab(5, c)) + lab(6, c) + lab(7, c) + lab(8, c));
  lab(10, c) = f32(static_cast<double>(lab(3, c)) + lab(9, c));
  lab(11, c) = Quotient(lab(10, c), r.t.Hours(10, y));
  lab(12, c) = f32(static_cast<double>(r.t.Hours(9, y)) * lab(11, c) / 1e6);
  lab(13, c) = SeveranceCost(r, sums, y);
  UserItemCosts(r, used, y, c);
}

}  // namespace

void ComputeHours(RunContext& r) {
  const ModelTerms& x = r.x;
  auto& h = r.t.Hours;
  const double s = x.workweek, stw = x.straightWeek;
  const PointBrackets& brackets = BracketsOfJobs(r);
  for (int y = 1; y <= r.years; ++y) {
    const double g = r.t.EmpDist(1, y);
    h(1, y) = f32(g * stw * 52);
    h(2, y) = f32((s - stw) * g * 50);
    h(3, y) = f32(static_cast<double>(h(1, y)) + h(2, y));
    h(4, y) = f32(h(3, y) * (x.absenteeism / 100.0));
    h(5, y) = f32(static_cast<double>(h(3, y)) - h(4, y));
    h(6, y) = f32(g * x.restBreakMinutes * 250 / 60);
    if (s - 40 > 0) h(6, y) = f32(h(6, y) * (s / 40));
    h(7, y) = f32((static_cast<double>(x.holidays) + x.sickDays + x.personalDays) * g * 8);
    h(8, y) = VacationHours(r, brackets, y);
    h(9, y) = f32(static_cast<double>(h(5, y)) - h(6, y) - h(7, y) - h(8, y));
    if (h(9, y) == 0) h(9, y) = 1;
    h(10, y) = h(5, y) == 0 ? 1.0f : Quotient(h(9, y), h(5, y));
  }
}

void ComputeLabourCost(RunContext& r) {
  const ItemsInUse used = UserItemsInUse(r.in);
  for (int y = 1; y <= r.years; ++y) LabourCostOfYear(r, used, y);
  FillChangeColumns(r.t.LabCost, r.years);
}

}  // namespace pnx
