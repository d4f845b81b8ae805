// The costing measures, checked against figures worked out from the result
// tables of the same runs.
#include "model/costing.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "model/item_refs.h"

namespace pnx {
namespace {

using fixture::BaselinedCompany;
using fixture::Company;

// Gives skilled and unskilled workers the same percentage in each year. All three years are set
// even for a shorter contract. Years count from 1 and the array from 0, hence y - 1.
void SetRaises(CostInputs& in, float y1, float y2, float y3) {
  const float raises[] = {y1, y2, y3};
  for (int y = 1; y <= 3; ++y) {
    in.proposal(items::WageSkilled(y)) = raises[y - 1];
    in.proposal(items::WageUnskilled(y)) = raises[y - 1];
  }
}

// Every cost that moves with the base rate other than the wage bill itself:
// no overtime premium, no gain sharing, no severance; and no benefits at all.
void WithoutBenefits(CostInputs& in) {
  // These rates are multiples of the straight rate, so no premium means 1, while the other items
  // are switched off with 0.
  in.proposal(items::kOvertimeRate) = in.proposal(items::kSaturdayRate) = in.proposal(items::kSundayRate) = 1;
  in.proposal(items::kProfitShared) = 0;
  in.proposal(items::kImproshareGiveback) = 0;
  in.proposal(items::kSeveranceGeneral) = in.proposal(items::kSeveranceAutomation) = 0;
  in.proposal(items::kEmployeeCoverage) = in.proposal(items::kDependentCoverage) = 0;
  in.proposal(items::kPensionFunding) = 0;
  in.proposal(items::kSubCents) = 0;
}

// For tests that need only the measures; those that also look into the result tables keep the runs
// themselves.
CostingMeasures Measure(const Company& co) { return MeasureCosting(RunForCosting(co.in, co.model)); }

TEST(Costing, YearFiguresAreReadFromTheRunsTables) {
  auto co = BaselinedCompany(2);
  SetRaises(co.in, 4, 3, 0);
  co.in.option(items::Layoff(1, 3)) = 10;  // assemblers laid off in year 1: severance
  co.in.proposal(items::kSeveranceGeneral) = 2;
  UserItem& item = co.in.userItems(2);
  // Padded to 30 characters, 14 + 16, the width the sample records also use for descriptions.
  item.description = "Tool allowance" + std::string(16, ' ');
  // One kind of user cost falls in each year, so both years have a user item in their
  // compensation.
  item.lumpSum(1) = 50, item.perWorker(2) = 100;

  const CostingRuns runs = RunForCosting(co.in, co.model);
  const CostingMeasures m = MeasureCosting(runs);
  const ResultTables& t = runs.proposal;
  ASSERT_EQ(m.contractYears, 2);
  ASSERT_GT(t.LabCost(13, 1), 0);  // the severance is in the figures
  const double base = t.ALabCost(6, 0);
  EXPECT_DOUBLE_EQ(m.baseCompensation, base);
  double life = 0;
  for (int y = 1; y <= 2; ++y) {
    // The cost and income tables hold year y in column 2y - 1, so year 1 is column 1 and year 2 is
    // column 3. Hours, EmpDist, Layoffs and Paystub are indexed by the year itself.
    const int c = 2 * y - 1;
    // Widening the first term makes the whole sum run in double, as the exact comparisons below
    // need.
    const double users = double{t.LabCost(14, c)} + t.LabCost(15, c) + t.LabCost(16, c) + t.LabCost(17, c) +
                         t.LabCost(18, c);
    const double compensation = double{t.ALabCost(6, c)} + users;
    // Row 13 is severance: it counts in the total labour cost but not in compensation, and so not
    // in the figure per employee.
    const double total = compensation + t.LabCost(13, c);
    const CostingYear& year = m.year(y);
    EXPECT_DOUBLE_EQ(year.compensation, compensation) << y;
    EXPECT_DOUBLE_EQ(year.totalLabourCost, total) << y;
    EXPECT_DOUBLE_EQ(year.costOverBase, total - base) << y;
    EXPECT_NEAR(year.costOverBasePercent, 100 * (total - base) / base, 1e-9) << y;
    EXPECT_NEAR(year.hourlyLabourCost, total / t.Hours(5, y), 1e-9) << y;
    EXPECT_NEAR(year.compensationPerEmployee, compensation / t.EmpDist(1, y), 1e-9) << y;
    EXPECT_EQ(year.layoffs, t.Layoffs(6, y)) << y;
    EXPECT_EQ(year.grandvilleEmployment, t.EmpDist(1, y)) << y;
    EXPECT_EQ(year.profitAfterTax, t.IncomeS(19, c)) << y;
    EXPECT_EQ(year.realNet[kRealNetAll], t.Paystub(11, y)) << y;
    // The skilled and unskilled figures come from the same paystub cell of two separate runs, not
    // from other rows of the proposal's run.
    EXPECT_EQ(year.realNet[kRealNetSkilled], runs.skilled.Paystub(11, y)) << y;
    EXPECT_EQ(year.realNet[kRealNetUnskilled], runs.unskilled.Paystub(11, y)) << y;
    life += total - base;
  }
  EXPECT_GT(m.year(1).layoffs, 0);
  // If the two were equal, mixing up the skilled and unskilled runs would go unnoticed.
  EXPECT_NE(m.year(1).realNet[kRealNetSkilled], m.year(1).realNet[kRealNetUnskilled]);
  EXPECT_NEAR(m.year(1).compensation - m.year(1).totalLabourCost, -t.LabCost(13, 1), 1e-6);
  EXPECT_DOUBLE_EQ(m.lifeOfContractCost, life);
  EXPECT_NEAR(m.lifeOfContractPercent, 100 * life / base, 1e-9);
  // The package is the last year's percentage over base, not the sum or the average of the years.
  EXPECT_DOUBLE_EQ(m.packagePercent, m.year(2).costOverBasePercent);
  // Year 0 is the base: no cost over itself, no cent figures.
  EXPECT_EQ(m.year(0).totalLabourCost, base);
  EXPECT_EQ(m.year(0).costOverBase, 0);
  EXPECT_EQ(m.year(0).centRolledUp, 0);
}

TEST(Costing, TheModelStateIsLeftAsItWas) {
  auto co = BaselinedCompany(3);
  SetRaises(co.in, 5, 5, 5);
  // A copy taken before the run. One class rate, one cost figure and one paystub figure are then
  // compared exactly.
  const ModelState before = co.model;
  (void)RunForCosting(co.in, co.model);
  EXPECT_EQ(co.model.classes(1).minRate, before.classes(1).minRate);
  EXPECT_EQ(co.model.results.ALabCost(6, 1), before.results.ALabCost(6, 1));
  EXPECT_EQ(co.model.results.Paystub(11, 2), before.results.Paystub(11, 2));
}

// A runner kept for one proposal after another measures each as a fresh
// run does: nothing of a proposal, its company or its contract length stays
// for the next.
TEST(Costing, ARunnerMeasuresEachProposalAsAFreshRunDoes) {
  auto rich = BaselinedCompany(3), plain = BaselinedCompany(1);
  SetRaises(rich.in, 4, 3, 2);
  rich.in.option(items::Layoff(1, 3)) = 10;
  rich.in.proposal(items::kSeveranceGeneral) = 2;
  rich.in.userItems(1).description = "Tool allowance" + std::string(16, ' ');
  rich.in.userItems(1).lumpSum(1) = 50;
  SetRaises(plain.in, 1, 0, 0);
  CostingRunner runner;
  // Alternating the two makes the contract go from three years to one and back, so leftover
  // raises, severance, user items or extra years would show in the following measure.
  for (const Company* co : {&rich, &plain, &rich, &plain}) {
    const CostingMeasures kept = MeasureCosting(runner.run(co->in, co->model)), fresh = Measure(*co);
    // Must hold before the loop, which reads the years of both results up to this length.
    ASSERT_EQ(kept.contractYears, fresh.contractYears);
    EXPECT_EQ(kept.lifeOfContractCost, fresh.lifeOfContractCost);
    for (int y = 0; y <= fresh.contractYears; ++y) {
      const CostingYear &k = kept.year(y), &f = fresh.year(y);
      EXPECT_EQ(k.totalLabourCost, f.totalLabourCost) << y;
      EXPECT_EQ(k.profitAfterTax, f.profitAfterTax) << y;
      EXPECT_EQ(k.realNet, f.realNet) << y;
      EXPECT_EQ(k.centRolledUp, f.centRolledUp) << y;
    }
  }
}

TEST(Costing, EarlyAndLateRaisesOfTheSameTotalEndAtOneRateButCostDifferently) {
  auto front = BaselinedCompany(3), back = BaselinedCompany(3);
  // Cost-of-living adjustments are cleared so that the timing of the raises is the only difference
  // between the two contracts.
  for (Company* co : {&front, &back})
    for (int y = 1; y <= 3; ++y) co->in.proposal(items::Cola(y)) = 0;
  SetRaises(front.in, 6, 0, 0);
  SetRaises(back.in, 0, 0, 6);
  const CostingRuns frontRuns = RunForCosting(front.in, front.model);
  const CostingRuns backRuns = RunForCosting(back.in, back.model);
  // Column 5 is year 3, by 2 * 3 - 1: by then both contracts have had their 6 %.
  for (int j = 1; j <= kJobs; ++j)
    EXPECT_NEAR(frontRuns.proposal.Wages(j, 5), backRuns.proposal.Wages(j, 5), 1e-4) << "job " << j;
  const CostingMeasures f = MeasureCosting(frontRuns), b = MeasureCosting(backRuns);
  EXPECT_NEAR(f.year(3).totalLabourCost, b.year(3).totalLabourCost, 1e-3 * b.year(3).totalLabourCost);
  EXPECT_GT(f.year(1).costOverBase, b.year(1).costOverBase);
  // The early raise is paid in all three years, the late one in the last
  // only: the life of the contract differs by the first two years' gap.
  const double gap = (f.year(1).totalLabourCost - b.year(1).totalLabourCost) +
                     (f.year(2).totalLabourCost - b.year(2).totalLabourCost);
  // Two years of 6 % would be 0.12 of the base if all compensation moved with wages; the bound
  // leaves room for the part that doesn't.
  EXPECT_GT(gap, 0.08 * f.baseCompensation);  // about 6 % of the wage bill, twice
  // Year 3 costs nearly the same in both, so it cancels out and the gap of the first two years
  // remains.
  EXPECT_NEAR(f.lifeOfContractCost - b.lifeOfContractCost, gap, 1e-3 * gap);
  EXPECT_NEAR(f.packagePercent, b.packagePercent, 0.1);
}

TEST(Costing, WithoutBenefitsTheRollUpIsTheStraightTimeCostOfACentPerPaidHour) {
  auto co = BaselinedCompany(3);
  WithoutBenefits(co.in);
  SetRaises(co.in, 4, 3, 3);  // a percentage raise carries the cent on as more than a cent
  const CostingMeasures m = Measure(co);
  // Absenteeism is a percentage: at 5, presence is 0.95 and a 40-hour week gives 38 hours present.
  const double presence = 1 - co.in.assumption(items::kAbsenteeism) / 100;
  const double weeklyHoursPresent = co.in.single(items::kScheduledWeek) * presence;
  for (int y = 1; y <= 3; ++y) {
    const CostingYear& year = m.year(y);
    const double paidHours = year.grandvilleEmployment * weeklyHoursPresent * 52;
    EXPECT_NEAR(year.paidHours, paidHours, 1e-4 * paidHours) << y;
    EXPECT_NEAR(year.centStraightTime, 0.01 * paidHours, 1e-4 * paidHours) << y;
    // With no premium or benefit to follow the rate, the cent costs no more than its straight-time
    // figure.
    EXPECT_NEAR(year.centRolledUp, year.centStraightTime, 1e-3 * year.centStraightTime) << y;
  }
  // The cent goes in before the raises and grows with them, 0.01 x 1.04 x 1.03 = 0.0107 by year 2.
  // A cent added flat would stay at 0.01 and miss the bound.
  EXPECT_GT(m.year(2).averageWageRise, 0.0103);  // 1.04 x 1.03 cents
  EXPECT_NEAR(m.centRolledUpLife, m.centStraightTimeLife, 1e-3 * m.centStraightTimeLife);
}

TEST(Costing, TheOvertimePremiumRollsUpOnTheCent) {
  auto co = BaselinedCompany(1);
  WithoutBenefits(co.in);
  co.in.proposal(items::kOvertimeRate) = co.in.proposal(items::kSaturdayRate) = 1.5f;
  co.in.proposal(items::kSundayRate) = 2;
  // The longer week brings in hours paid at the premium. If 5 of the 45 hours are paid at 1.5, the
  // cent costs 47.5 / 45 = 1.056 times its straight-time figure, over the 1.01 asked for below.
  co.in.single(items::kScheduledWeek) = 45;
  const CostingYear year = Measure(co).year(1);
  EXPECT_GT(year.centRolledUp, 1.01 * year.centStraightTime);
}

TEST(Costing, OneCentMoreOnEveryClassRate) {
  ClassTable classes = fixture::PlausibleClasses(fixture::PlausibleJobs());
  // The raised table is a new one and the argument keeps its rates, so the two can be subtracted.
  // The tolerance allows for rates that can't hold a cent exactly.
  const ClassTable more = ClassesWithOneCentMore(classes);
  for (int c = 1; c <= kClasses; ++c) {
    EXPECT_NEAR(more(c).minRate - classes(c).minRate, 0.01, 1e-5) << c;
    EXPECT_NEAR(more(c).maxRate - classes(c).maxRate, 0.01, 1e-5) << c;
  }
}

TEST(Costing, ContractLengthIsKeptToOneToThreeYears) {
  auto co = BaselinedCompany(3);
  const CostingRuns runs = RunForCosting(co.in, co.model);
  // Lengths out of range are pulled to the nearest end: 0 is measured as 1 and 7 as 3. The runs
  // come from a three-year contract, so the tables cover each length tried.
  for (int years : {0, 1, 3, 7}) {
    CostingRuns r = runs;
    r.contractYears = years;
    const CostingMeasures m = MeasureCosting(r);
    EXPECT_EQ(m.contractYears, years < 1 ? 1 : years > 3 ? 3 : years);
    // The package follows the corrected length, so a length of 7 reads year 3.
    EXPECT_DOUBLE_EQ(m.packagePercent, m.year(m.contractYears).costOverBasePercent);
  }
}

}  // namespace
}  // namespace pnx
