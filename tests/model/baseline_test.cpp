// The year-0 baseline.
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/item_refs.h"

namespace pnx {
namespace {

using fixture::Company;
using fixture::DeriveStartUpBaseline;

// One base-year week with the overtime hours it must give. The premium flag tells whether the
// expected wage factor includes overtime pay.
struct WeekCase {
  float week0;
  float overtimeHours0;
  bool premium;
};

TEST(Baseline, BaseYearHoursAndRealNetPay) {
  // Each hour away from 40 moves the overtime figure by 25000, so 42.5 gives 2.5 * 25000 = 62500.
  // A week of 38 gives -50000: the hours may go negative, although the pay premium may not.
  const WeekCase cases[] = {{42.5f, 62500, true}, {40, 0, false}, {38, -50000, false}};
  for (const WeekCase& k : cases) {
    Company co;
    // The week is held in two places, and both are set so that the derivation cannot meet two
    // different values.
    co.in.params(4, 7) = k.week0;
    co.in.single(items::kScheduledWeek) = k.week0;
    DeriveStartUpBaseline(co.in, co.model);
    const auto& t = co.model.results;
    EXPECT_FLOAT_EQ(t.Hours(1, 0), 1040000);
    EXPECT_FLOAT_EQ(t.Hours(2, 0), k.overtimeHours0) << k.week0;
    EXPECT_FLOAT_EQ(t.Hours(5, 0), (1040000 + k.overtimeHours0) * 0.97f);
    EXPECT_FLOAT_EQ(t.Hours(9, 0), t.Hours(5, 0) - 66406.25f - 32000 - 53200);

    // The expected wage is worked out again in double precision, apart from the model. The share
    // actually worked is 0.97, so a week of 42.5 becomes h0 = 41.225, and the weighted premium
    // rate p0 is 0.9 + 0.45 + 0.2 = 1.55.
    const double a0 = 0.97, h0 = a0 * k.week0, p0 = 0.6 * 1.5 + 0.3 * 1.5 + 0.1 * 2;
    // For 42.5 hours this gives about 1.0475. At 40 hours h0 is 38.8 and the same formula would
    // fall to about 0.95, cutting the wage, so weeks without overtime take a plain 1.
    const double f0 = k.premium ? (p0 - p0 / h0 * 40) / a0 + 1 : 1;
    // These are fixed weekly amounts spread over the hours worked: 86 / h0 in total, or about 2.22
    // an hour for a 40-hour week.
    const double d0 = 0.5 * 38 / h0 + 1.0 * 52 / h0 + 0.5 * 30 / h0;
    const double tx = 1 - (0.15 + 0.04 + 0.0751 + 0.015);
    double all = 0;
    for (int j = 1; j <= kJobs; ++j) {
      const RateClass& rc = co.model.classes(co.model.jobs(j).rateClass);
      EXPECT_FLOAT_EQ(t.Wages(j, 0), (rc.minRate + rc.maxRate) / 2);
      EXPECT_NEAR(t.Wages(j, 7), t.Wages(j, 0) * f0 * a0 * tx - d0, 1e-4) << k.week0;
      // Each job's net wage is weighted by its head count. Dividing by the 500 employees gives the
      // average that RealNetBase must hold.
      all += co.model.jobs(j).employed * t.Wages(j, 7);
    }
    EXPECT_NEAR(t.RealNetBase(1), all / 500, 1e-3);
  }
}

TEST(Baseline, FixedFiguresAndTheCopiedYearOne) {
  Company co;
  DeriveStartUpBaseline(co.in, co.model);
  const auto& t = co.model.results;
  // The same figures must stand in years 0 to 3, not in year 0 alone. The ratio in row 2 is row 1
  // over row 5, and row 5 is 500 + 150.
  for (int y = 0; y <= 3; ++y) {
    EXPECT_FLOAT_EQ(t.EmpDist(1, y), 500);
    EXPECT_FLOAT_EQ(t.EmpDist(2, y), 500.0f / 650);
    EXPECT_FLOAT_EQ(t.EmpDist(3, y), 150);
    EXPECT_FLOAT_EQ(t.EmpDist(5, y), 650);
  }
  for (int row = 1; row <= 20; ++row) {
    // The rows with 130 are the sum of the 100 in row 6 and the 30 in row 10; any row not named
    // here must be 0.
    const float expected = row == 6 ? 100 : row == 10 ? 30 : (row == 14 || row == 16 || row == 17) ? 130 : 0;
    EXPECT_FLOAT_EQ(t.Produce(row, 0), expected) << row;
  }
  // Rerunning under the baseline's own conditions gives year 0 back.
  CostInputs same = co.in;
  for (int i = 2; i <= 4; ++i) same.assumption(1, i) = 0;
  ModelState rerun = co.model;
  RunCostModel(same, rerun, 7);
  for (int row : {1, 2, 3, 4, 6, 7, 9, 10, 11, 12}) EXPECT_FLOAT_EQ(t.LabCost(row, 0), rerun.results.LabCost(row, 1)) << row;
  for (int row : {1, 2, 4, 6, 7, 8}) EXPECT_FLOAT_EQ(t.ALabCost(row, 0), rerun.results.ALabCost(row, 1)) << row;
  // These rows are tied to one another, so a change to one of the parts must also reach the total
  // in row 8 and the difference in row 9.
  EXPECT_FLOAT_EQ(t.IncomeS(8, 0), t.IncomeS(2, 0) + t.IncomeS(3, 0) + t.IncomeS(4, 0) + t.IncomeS(7, 0));
  EXPECT_FLOAT_EQ(t.IncomeS(9, 0), t.IncomeS(1, 0) - t.IncomeS(8, 0));
  EXPECT_NEAR(t.IncomeS(19, 0), t.IncomeS(16, 0) * (1 - 0.34), 1e-5);
}

TEST(Baseline, MultiplierScalesTheFixedIncomeRowsOnly) {
  Company one, two;
  one.in.params(6, 12) = 1;
  two.in.params(6, 12) = 2;
  DeriveStartUpBaseline(one.in, one.model);
  DeriveStartUpBaseline(two.in, two.model);
  const auto& a = one.model.results.IncomeS;
  const auto& b = two.model.results.IncomeS;
  EXPECT_FLOAT_EQ(a(1, 0), 30.579f);
  // Rows that add up both kinds, such as row 8 (rows 2, 3, 4 and 7), are left out: they neither
  // double nor stay the same.
  for (int row : {1, 4, 7, 11, 12}) EXPECT_FLOAT_EQ(b(row, 0), 2 * a(row, 0)) << row;
  for (int row : {2, 3}) EXPECT_FLOAT_EQ(b(row, 0), a(row, 0)) << row;
}

TEST(Baseline, IsTheHourlyAverageEmployeeWhateverTheSelection) {
  Company plain, selected;
  selected.in.jobSelection = 30;
  selected.in.payPeriod = 4;
  selected.in.periodHours = 2210;
  selected.in.periodStraightHours = 2080;
  DeriveStartUpBaseline(plain.in, plain.model);
  DeriveStartUpBaseline(selected.in, selected.model);
  // The tables are compared exactly, with no tolerance, because the selected job and pay period
  // must not enter the calculation at all.
  EXPECT_EQ(plain.model.results.LabCost, selected.model.results.LabCost);
  EXPECT_EQ(plain.model.results.IncomeS, selected.model.results.IncomeS);
  EXPECT_EQ(plain.model.results.RealNetBase, selected.model.results.RealNetBase);
}

TEST(Baseline, RepeatedLoadsGiveTheSameYearZero) {
  Company co;
  DeriveStartUpBaseline(co.in, co.model);
  // This has to be a copy, as the later runs write into the same result tables.
  const ResultTables first = co.model.results;
  co.in.proposal(items::kImproshareGiveback) = 50;  // an IMPROSHARE plan kept across a reload
  co.in.assumption(items::kProductivity) = 10;
  // This run leaves other figures in the model. The two inputs are then set back to 0, so any
  // difference after the second load can come only from state left in co.model.
  RunCostModel(co.in, co.model, 8);
  co.in.proposal(items::kImproshareGiveback) = 0;
  co.in.assumption(items::kProductivity) = 0;
  DeriveStartUpBaseline(co.in, co.model);
  EXPECT_EQ(co.model.results.LabCost, first.LabCost);
  EXPECT_EQ(co.model.results.IncomeS, first.IncomeS);
  EXPECT_EQ(co.model.results.Hours, first.Hours);

  // Items kept across a reload (here profit sharing, an IMPROSHARE plan and a
  // growing market) give the very first load and every reload the same year
  // 0: each load starts its run from the base-year head counts and from a
  // year-0 column without the labour rows of an earlier load.
  Company fresh;
  fresh.in.assumption(items::kMarket) = 1;
  fresh.in.proposal(items::kProfitShared) = 50;
  fresh.in.proposal(items::kImproshareGiveback) = 50;
  DeriveStartUpBaseline(fresh.in, fresh.model);
  const ResultTables once = fresh.model.results;
  // If this row were 0, the shared profit would have left no trace in year 0 and the comparison
  // below would prove little.
  ASSERT_GT(once.IncomeS(15, 0), 0);
  DeriveStartUpBaseline(fresh.in, fresh.model);
  EXPECT_EQ(fresh.model.results.LabCost, once.LabCost);
  EXPECT_EQ(fresh.model.results.ALabCost, once.ALabCost);
  EXPECT_EQ(fresh.model.results.IncomeS, once.IncomeS);
}

}  // namespace
}  // namespace pnx
