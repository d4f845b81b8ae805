// The pay stub, the real net pay index, the paystub-only rerun, annual
// labour cost totals and the benefit and severance figures.
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/item_refs.h"

namespace pnx {
namespace {

using fixture::BaselinedCompany;

// Reads the scheduled and straight-time weeks when called, so it must come after any change to
// them. The period must be 1 to 4: an hour, a week, a month of 4.33 weeks or a year. A 45-hour
// week with 40 straight hours gives 194.85 and 173.2 hours for a month.
void SetPayPeriod(CostInputs& in, int16_t period) {
  const float s = in.single(items::kScheduledWeek), straight = std::min(in.single(items::kScheduledWeek), in.proposal(items::kStraightTimeWeek));
  const float factor[] = {0, 1, 1, 4.33f, 52};
  in.payPeriod = period;
  in.periodHours = period == 1 ? 1 : s * factor[period];
  in.periodStraightHours = period == 1 ? 1 : straight * factor[period];
}

// A contract with overtime, profit sharing, both plan deductions and price growth.
fixture::Company RichContract() {
  auto co = BaselinedCompany(3);
  // Five hours above the 40 straight-time hours put overtime on the stub.
  co.in.single(items::kScheduledWeek) = 45;
  co.in.proposal(items::kProfitThreshold) = 0, co.in.proposal(items::kProfitShared) = 40;  // profit sharing
  co.in.proposal(items::kEmployeeCoverage) = 60, co.in.proposal(items::kDependentCoverage) = 30;
  co.in.proposal(items::kPensionFunding) = 70;
  co.in.proposal(items::kWageSkilledYear1) = co.in.proposal(items::kWageUnskilledYear1) = 2;
  co.in.assumption(items::kMarket) = 1;  // a growing market keeps the margin above the threshold
  return co;
}

TEST(Paystub, EveryPayPeriodGivesTheSameIndex) {
  for (int16_t selection : {1, 2, 3, 4, 25, 53}) {
    // Filled by the first pass of the period loop and compared by the later ones, so period 1 must
    // run first. The index is a ratio to a base, and the length of the period has to cancel out of
    // it.
    float hourly[4] = {};
    for (int16_t period = 1; period <= 4; ++period) {
      auto co = RichContract();
      co.in.jobSelection = selection;
      SetPayPeriod(co.in, period);
      RunCostModel(co.in, co.model, 7);
      const auto& ps = co.model.results.Paystub;
      ASSERT_GT(ps(4, 1), 0) << co.model.results.IncomeS(14, 1);  // the gain sharing line is there
      ASSERT_LT(ps(7, 1), 0);  // and the health deduction is one
      for (int y = 1; y <= 3; ++y) {
        if (period == 1) hourly[y] = ps(11, y);
        EXPECT_NEAR(ps(11, y), hourly[y], 1e-3) << "selection " << selection << " period " << period << " year " << y;
      }
    }
  }
}

TEST(Paystub, WeeklyRowsOfTheAverageEmployee) {
  auto co = RichContract();
  co.in.assumption(items::kAbsenteeism) = 10;
  SetPayPeriod(co.in, 2);
  RunCostModel(co.in, co.model, 7);
  const auto& t = co.model.results;
  // Absence comes off the whole week, so 45 scheduled hours become 40.5 worked, of which 0.5 is
  // overtime. The overtime premium p is a weighted average of three rates, 1.55 here.
  const double h = 45 * 0.9, f = 0.5 / h, p = 0.6 * 1.5 + 0.3 * 1.5 + 0.1 * 2;
  // The labour cost row is an hourly average that includes the overtime premium. Dividing by the
  // weighted mix of straight and overtime hours gives back the straight-time wage.
  const double x = t.LabCost(3, 1) / ((1 - f) + f * p);
  EXPECT_NEAR(t.Paystub(1, 1), 0.9 * 45, 1e-4);
  EXPECT_NEAR(t.Paystub(2, 1), x * 40 * 0.9, 1e-3);
  EXPECT_NEAR(t.Paystub(3, 1), 0.5 * p * x * 45 / h, 1e-3);
  EXPECT_NEAR(t.Paystub(5, 1), t.Paystub(2, 1) + t.Paystub(3, 1) + t.Paystub(4, 1), 1e-3);
  const double w = 0.15 + 0.04 + 0.0751;
  EXPECT_NEAR(t.Paystub(6, 1), -t.Paystub(5, 1) * w, 1e-3);
  EXPECT_NEAR(t.Paystub(9, 1), -t.Paystub(5, 1) * 0.015, 1e-4);
  // Deductions are stored as negative amounts, so net pay is the plain sum of gross pay in row 5
  // and rows 6 to 9.
  double net = 0;
  for (int row = 5; row <= 9; ++row) net += t.Paystub(row, 1);
  EXPECT_NEAR(t.Paystub(10, 1), net, 1e-3);
  EXPECT_NEAR(t.BenefitSummary(1, 1), (1 - t.Hours(10, 1)) * x, 1e-4);
}

TEST(Paystub, WithoutOvertimeTheAverageWageIsTheLabourCostRow) {
  auto co = BaselinedCompany(1);
  co.in.single(items::kScheduledWeek) = 40;
  RunCostModel(co.in, co.model, 7);
  const auto& t = co.model.results;
  EXPECT_FLOAT_EQ(t.Paystub(3, 1), 0);
  // The stub covers one scheduled hour here, and 3 % absence leaves 0.97 of it paid.
  EXPECT_NEAR(t.Paystub(2, 1), t.LabCost(3, 1) * 0.97, 1e-5);
}

TEST(Paystub, ZeroYearZeroBaseReadsOneHundredInYearOne) {
  auto co = BaselinedCompany(2);
  // This column holds the year-0 base of the job's index. It is cleared after the baseline is made
  // and before the run, which leaves it as it is.
  co.model.results.Wages(12, 7) = 0;
  co.in.jobSelection = 15;  // job 12
  RunCostModel(co.in, co.model, 7);
  const auto& ps = co.model.results.Paystub;
  EXPECT_FLOAT_EQ(ps(11, 1), 100);
  // Year 1's net pay takes the place of the missing base, but prices are still deflated over both
  // years.
  EXPECT_NEAR(ps(11, 2), ps(10, 2) / (1.05 * 1.05 * ps(10, 1)) * 100, 1e-3);
  EXPECT_FLOAT_EQ(co.model.results.AvgTenure(4, 1), co.model.jobs(12).avgTenure);
}

TEST(Paystub, RealNetIndexAgainstTheDeflatedBase) {
  auto co = BaselinedCompany(1);
  co.in.jobSelection = 2;
  RunCostModel(co.in, co.model, 7);
  const auto& t = co.model.results;
  // The base is raised by a year's 5 % price growth, so net pay that grew by exactly 5 % reads
  // 100.
  EXPECT_NEAR(t.Paystub(11, 1), t.Paystub(10, 1) / (1.05 * t.RealNetBase(2)) * 100, 1e-3);
}

TEST(PaystubOnly, RerunReproducesTheFullRunsStub) {
  for (int16_t selection : {1, 3, 30}) {
    auto co = RichContract();
    co.in.proposal(items::kImproshareGiveback) = 50;     // IMPROSHARE bonus
    co.in.assumption(items::kProductivity) = 6;
    co.in.jobSelection = selection;
    SetPayPeriod(co.in, 3);
    RunCostModel(co.in, co.model, 7);
    // A copy, not a reference, because the rerun writes into the same table.
    const auto full = co.model.results.Paystub;
    RunCostModel(co.in, co.model, 10);
    EXPECT_EQ(co.model.results.Paystub, full) << selection;
  }
}

TEST(PaystubOnly, AnotherSelectionKeepsTheFullRunsGainSharing) {
  auto co = RichContract();
  co.in.proposal(items::kImproshareGiveback) = 50;
  co.in.assumption(items::kProductivity) = 6;
  co.in.jobSelection = 1;
  RunCostModel(co.in, co.model, 8);
  const auto full = co.model.results.Paystub;
  const auto incomes = co.model.results.IncomeS;
  co.in.jobSelection = 20;
  RunCostModel(co.in, co.model, 10);
  const auto& t = co.model.results;
  for (int y = 1; y <= 3; ++y) {
    // Gain sharing and the two plan deductions do not depend on the selection and stay as the full
    // run left them. The straight-time pay in row 2 follows the newly selected job and has to
    // differ.
    EXPECT_FLOAT_EQ(t.Paystub(4, y), full(4, y));
    EXPECT_FLOAT_EQ(t.Paystub(7, y), full(7, y));
    EXPECT_FLOAT_EQ(t.Paystub(8, y), full(8, y));
    EXPECT_NE(t.Paystub(2, y), full(2, y));
  }
  EXPECT_EQ(t.IncomeS, incomes);  // nothing but the pay stub is recomputed
}

TEST(AnnualLabourCost, TotalsOverheadAndPerHour) {
  auto co = RichContract();
  co.in.proposal(items::kImproshareGiveback) = 50;
  co.in.assumption(items::kProductivity) = 6;
  RunCostModel(co.in, co.model, 7);
  const auto& t = co.model.results;
  const auto& a = t.ALabCost;
  for (int y = 1; y <= 3; ++y) {
    const int c = 2 * y - 1;
    // The bonus is an hourly amount, so it is multiplied by the employees and by 45 scheduled
    // hours over 52 weeks to give dollars a year.
    const double improshare = t.LabCost(5, c) * t.EmpDist(1, y) * 45 * 52;
    EXPECT_GT(improshare, 0);
    // Shared profits are stored in millions; scaled to dollars, their rounding alone can amount to
    // a dollar or so, hence the wide tolerances.
    EXPECT_NEAR(a(3, c), t.IncomeS(15, c) * 1e6 + improshare, 2);
    // Row 2 is not part of the total. Row 7 then adds 30 % overhead, and row 8 divides by the
    // hours worked.
    EXPECT_NEAR(a(6, c), a(1, c) + a(3, c) + a(4, c) + a(5, c), 2);
    EXPECT_NEAR(a(7, c), a(6, c) * 1.3, 4);
    EXPECT_NEAR(a(8, c), a(7, c) / t.Hours(9, y), 1e-3);
  }
  EXPECT_NE(a(6, 2), 0);  // change columns filled
}

struct SeveranceFigureCase {
  int16_t job;
  int16_t tenure;
  bool pension;
};

TEST(BenefitsAndSeverance, FiguresForOneEmployeeOfTheSelection) {
  // Tenures of 9 and 10 years lie on either side of the pension limit. With 3 weeks a year, 25
  // years would give 75 weeks and so reach the maximum of 40.
  const SeveranceFigureCase cases[] = {{5, 10, true}, {6, 9, false}, {40, 25, true}};
  for (const SeveranceFigureCase& k : cases) {
    auto co = BaselinedCompany(2);
    co.model.jobs(k.job).avgTenure = k.tenure;
    // Selections 1 to 3 are averages, so job n is selected as n + 3.
    co.in.jobSelection = static_cast<int16_t>(k.job + 3);
    co.in.proposal(items::kSeveranceGeneral) = 2, co.in.proposal(items::kSubCents) = 5;
    co.in.option(items::kVspWeeksPerYear) = 3, co.in.option(items::kVspMaxWeeks) = 40;  // no offer made
    RunCostModel(co.in, co.model, 8);
    const auto& t = co.model.results;
    for (int y = 1; y <= 2; ++y) {
      const double x = t.Wages(k.job, 2 * y - 1);
      EXPECT_NEAR(t.SeverancePay(1, y), 42.5 * 5 * 52 / 100, 1e-4);
      // Two weeks of 40 hours for each year of service: 800 hourly wages after 10 years.
      EXPECT_NEAR(t.SeverancePay(2, y), x * 2 * 40 * k.tenure, 1e-2);
      EXPECT_NEAR(t.SeverancePay(3, y), x * std::min(k.tenure * 3, 40) * 40, 1e-2);
      // Below 10 years the figure is 0; at 10 years it is 34.6 times the hourly wage.
      EXPECT_NEAR(t.SeverancePay(4, y), k.pension ? x * 2 * 1730 / 100 * k.tenure / 10 : 0, 1e-3);
      EXPECT_NEAR(t.BenefitSummary(4, y), t.BenefitSummary(1, y) + t.BenefitSummary(2, y) + t.BenefitSummary(3, y),
                  1e-5);
    }
  }
}

TEST(BenefitsAndSeverance, AverageSelectionsUseTheirTenureRow) {
  for (int16_t selection : {0, 1, 2, 3}) {
    auto co = BaselinedCompany(1);
    co.in.jobSelection = selection;
    co.in.proposal(items::kSeveranceGeneral) = 1;
    RunCostModel(co.in, co.model, 8);
    const auto& t = co.model.results;
    // Selection 0 has no tenure row of its own and uses that of selection 1.
    const int row = selection == 0 ? 1 : selection;
    const double x = t.Paystub(2, 1) / 0.97;  // hourly: one straight hour, 3 % absent
    EXPECT_NEAR(t.SeverancePay(2, 1), x * 40 * t.AvgTenure(row, 1), 1e-3) << selection;
  }
}

}  // namespace
}  // namespace pnx
