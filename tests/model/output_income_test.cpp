// Output, demand and sales; the income statement and profit sharing.
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/item_refs.h"
#include "model/stages.h"

namespace pnx {
namespace {

using fixture::BaselinedCompany;

// Rows 6 and 13 (100 and 30) add up to the total output in row 14. Demand in row 16 and sales in
// row 17 match it, so no stock is left in row 20.
TEST(Output, UnchangedCompanyReproducesTheBaseYear) {
  auto co = BaselinedCompany(3);
  RunCostModel(co.in, co.model, 5);
  const auto& pr = co.model.results.Produce;
  for (int y = 1; y <= 3; ++y) {
    EXPECT_FLOAT_EQ(pr(6, y), 100) << y;
    EXPECT_FLOAT_EQ(pr(13, y), 30) << y;
    EXPECT_FLOAT_EQ(pr(14, y), 130) << y;
    EXPECT_FLOAT_EQ(pr(16, y), 130) << y;
    EXPECT_FLOAT_EQ(pr(17, y), 130) << y;
    EXPECT_FLOAT_EQ(pr(20, y), 0) << y;
  }
}

// Year 1 makes 105 + 30 = 135 against a demand of 130 and stores 5. Year 2 starts from 105,
// reaches 110.25, makes 140.25 in total and stores another 10.25, which brings the closing stock
// in row 20 to 15.25.
TEST(Output, ProductivityGoesIntoInventoryWhenDemandIsFlat) {
  auto co = BaselinedCompany(2);
  co.in.assumption(items::kProductivity) = 5;
  RunCostModel(co.in, co.model, 5);
  const auto& pr = co.model.results.Produce;
  EXPECT_NEAR(pr(5, 1), 5, 1e-4);
  EXPECT_NEAR(pr(6, 1), 105, 1e-4);
  EXPECT_NEAR(pr(14, 1), 135, 1e-4);
  EXPECT_FLOAT_EQ(pr(17, 1), 130);
  EXPECT_NEAR(pr(19, 1), 5, 1e-4);
  EXPECT_NEAR(pr(15, 1), 5.0 / 130, 1e-6);
  EXPECT_NEAR(pr(1, 2), 105, 1e-4);
  EXPECT_NEAR(pr(6, 2), 110.25, 1e-3);
  EXPECT_NEAR(pr(20, 2), 15.25, 1e-3);
  EXPECT_NEAR(pr(7, 1), 0.05, 1e-5);  // more output from the same hours worked
}

struct MarketCase {
  float market;
  float demand[3];
};

TEST(Output, DemandFollowsTheMarket) {
  // Demand starts from 130 and compounds yearly: by 0.9 for market -1 (117, then 105.3), by 1 for
  // market 0 and by 1.08 for market 1 (140.4, then 151.632).
  const MarketCase cases[] = {{-1, {117, 105.3f, 94.77f}}, {0, {130, 130, 130}}, {1, {140.4f, 151.632f, 163.7626f}}};
  for (const MarketCase& k : cases) {
    auto co = BaselinedCompany(3);
    co.in.assumption(items::kMarket) = k.market;
    RunCostModel(co.in, co.model, 5);
    const auto& pr = co.model.results.Produce;
    for (int y = 1; y <= 3; ++y) {
      EXPECT_NEAR(pr(16, y), k.demand[y - 1], 1e-3) << k.market << " year " << y;
      // Sales are limited by the year's output plus the stock carried over from the year before,
      // and row 18 takes the demand left unmet. With 130 made, no stock and a demand of 140.4,
      // sales are 130 and 10.4 goes unmet.
      EXPECT_NEAR(pr(17, y), std::min(pr(16, y), pr(14, y) + pr(20, y - 1)), 1e-4);
      EXPECT_NEAR(pr(18, y), std::max(0.0f, pr(16, y) - pr(17, y)), 1e-4);
    }
  }
}

TEST(Output, SkillMixFollowsWhoIsLaidOff) {
  struct Case {
    int group;
    bool outputRises;
  };
  for (const Case k : {Case{5, true}, Case{1, false}}) {
    auto co = BaselinedCompany(1);
    co.in.option(items::Layoff(1, k.group)) = 50;
    RunCostModel(co.in, co.model, 5);
    const float skillEffect = co.model.results.Produce(3, 1);
    EXPECT_EQ(skillEffect > 0, k.outputRises) << "group " << k.group << ": " << skillEffect;
    // A zero effect would pass the comparison above for group 1, so it is ruled out separately.
    EXPECT_NE(skillEffect, 0);
  }
}

TEST(Output, GrandvilleEquipmentLiftsYearOneOnly) {
  auto co = BaselinedCompany(3);
  co.in.equipmentChoice = 2;
  co.in.params(6, 3) = 0;  // no mitigation of the skill mix
  RunCostModel(co.in, co.model, 5);
  const auto& pr = co.model.results.Produce;
  // The 8 % applies to the year's opening output plus the hours effect, not to the opening output
  // alone. With 100 and no change in hours it adds 8, which is where the 108 of year 2 comes from.
  EXPECT_NEAR(pr(4, 1), 0.08 * (pr(1, 1) + pr(2, 1)), 1e-4);
  EXPECT_FLOAT_EQ(pr(4, 2), 0);
  EXPECT_FLOAT_EQ(pr(4, 3), 0);
  EXPECT_NEAR(pr(6, 2), 108, 1e-3);  // later years build on the higher base

  co.in.params(6, 3) = 0.05f;  // equipment reduces the year's average job number
  RunCostModel(co.in, co.model, 5);
  EXPECT_NEAR(pr(3, 1), 0.05 * 0.5 * 100, 1e-3);
}

TEST(Output, NewtonGrowsWithItsEmploymentAndEquipment) {
  auto co = BaselinedCompany(2);
  co.in.equipmentChoice = 3;
  co.in.option(items::NewtonJobs(1)) = 180, co.in.option(items::NewtonJobs(2)) = 180;
  RunCostModel(co.in, co.model, 5);
  const auto& pr = co.model.results.Produce;
  // 180 jobs are a fifth more than 150, so row 11 adds 6 to the 30, and the equipment adds another
  // 3. Year 2 opens at 39 with the same 180 jobs, so neither effect is counted again.
  EXPECT_NEAR(pr(11, 1), 0.2 * 30, 1e-4);
  EXPECT_NEAR(pr(12, 1), 0.1 * 30, 1e-4);
  EXPECT_NEAR(pr(13, 1), 39, 1e-4);
  EXPECT_NEAR(pr(10, 2), 39, 1e-4);
  EXPECT_FLOAT_EQ(pr(11, 2), 0);
  EXPECT_FLOAT_EQ(pr(12, 2), 0);
}

TEST(Output, HoursEffectAfterAYearWithoutHoursWorked) {
  auto co = BaselinedCompany(2);
  // The run stops before the output stage so that the hours can be set by hand. A full run would
  // compute them afresh and overwrite the values below.
  RunCostModel(co.in, co.model, 4);
  auto& t = co.model.results;
  const ModelTerms x = ReadModelTerms(co.in);
  t.Hours(9, 0) = 1000;
  t.Hours(9, 1) = -5;
  t.Hours(9, 2) = 2000;
  // The context works on the tables that t refers to. Hours changed after this line are therefore
  // seen by the next call of ComputeOutputAndSales, and the same context serves twice.
  RunContext r = MakeRunContext(co.in, x, co.model, {});
  ComputeOutputAndSales(r);
  // Year 1 has no usable hours and its output falls to nothing, so it cannot be the base for year
  // 2. Year 0 is used instead: 2000 / 1000 hours times an output of 100 gives 200.
  EXPECT_FLOAT_EQ(t.Produce(2, 2), 200);  // against year 0
  EXPECT_FLOAT_EQ(t.Produce(7, 2), 0);
  EXPECT_FLOAT_EQ(t.Produce(2, 1), -100);  // a fall of more than all is capped at -1

  t.Hours(9, 0) = 0;
  t.Hours(9, 1) = 500;
  ComputeOutputAndSales(r);
  EXPECT_FLOAT_EQ(t.Produce(2, 1), 0);  // nothing to compare with
}

TEST(IncomeStatement, UnchangedCompanyWithoutPriceGrowthRepeatsYearZero) {
  auto co = BaselinedCompany(3);
  for (int i = 2; i <= 4; ++i) co.in.assumption(1, i) = 0;
  RunCostModel(co.in, co.model, 6);
  const auto& is = co.model.results.IncomeS;
  // Year y of the income statement is in column 2y - 1 and year 0 in column 0; the even columns
  // hold changes and are not compared here.
  for (int y = 1; y <= 3; ++y)
    for (int row = 1; row <= 20; ++row) EXPECT_NEAR(is(row, 2 * y - 1), is(row, 0), 1e-4) << row << " year " << y;
  EXPECT_NEAR(is(1, 0), 30.579 * 1.4, 1e-4);
}

// More output than demand: materials and S&A grow with output and prices,
// the unsold share of the year's production cost goes into inventory, and
// output per hour present and per dollar of labour cost rise with it.
TEST(IncomeStatement, CostRowsFollowOutputPricesAndInventory) {
  auto co = BaselinedCompany(1);
  co.in.assumption(items::kProductivity) = 5;
  co.in.proposal(items::kSeveranceGeneral) = 1;
  co.in.option(items::Layoff(1, 5)) = 20;  // layoffs make a severance cost
  UserItem& item = co.in.userItems(2);
  item.description = "TOOL ALLOWANCE" + std::string(16, ' ');
  item.lumpSum(1) = 10, item.perWorker(1) = 100, item.perHour(1) = 0.5f;
  RunCostModel(co.in, co.model, 6);
  const auto& t = co.model.results;
  const auto& is = t.IncomeS;
  const auto& pr = t.Produce;
  // Row 15 is the growth of total output as a fraction, so a rise from 130 to 135 would give a
  // factor of about 1.038.
  const double growth = 1 + pr(15, 1);
  EXPECT_NEAR(is(4, 1), is(4, 0) * growth * 1.03, 1e-5);
  EXPECT_NEAR(is(11, 1), is(11, 0) * growth * 1.05, 1e-5);
  EXPECT_GT(t.LabCost(13, 1), 0);
  // Row 12 keeps its year-0 proportion to row 11 and then takes the severance cost on top. LabCost
  // is in dollars and the income statement in millions, hence the division by 1e6.
  EXPECT_NEAR(is(12, 1), is(11, 1) * is(12, 0) / is(11, 0) + t.LabCost(13, 1) / 1e6, 1e-5);
  // The lump sum is entered in thousands of dollars, the other two rates in dollars per employee
  // and per hour worked.
  const double userCost = 10 * 1000 + 100 * t.EmpDist(1, 1) + 0.5 * t.Hours(9, 1);
  EXPECT_NEAR(t.LabCost(15, 1), userCost, 1e-2);
  EXPECT_NEAR(is(5, 1), userCost / 1e6, 1e-7);
  // Without unsold output the next check would only compare zero with zero.
  ASSERT_GT(pr(19, 1), 0);
  // The inventory row is negative because it takes cost out of the year. If 5 of 135 units stay
  // unsold, 5/135 of rows 2 to 4 is deducted.
  EXPECT_NEAR(is(6, 1), -pr(19, 1) / pr(14, 1) * (is(2, 1) + is(3, 1) + is(4, 1)), 1e-5);
  EXPECT_NEAR(is(8, 1), is(2, 1) + is(3, 1) + is(4, 1) + is(5, 1) + is(6, 1) + is(7, 1), 1e-5);
  const double perHourPresent = pr(6, 1) / (t.Hours(5, 1) * pr(6, 0) / t.Hours(5, 0)) - 1;
  EXPECT_NEAR(pr(8, 1), perHourPresent, 1e-6);
  const double perDollar = (pr(6, 1) / t.LabCost(10, 1)) / (pr(6, 0) / t.LabCost(10, 0)) - 1;
  EXPECT_NEAR(pr(9, 1), perDollar, 1e-6);
}

TEST(IncomeStatement, PriceFactorByMarket) {
  for (float market : {-1.0f, 0.0f, 1.0f}) {
    auto co = BaselinedCompany(2);
    co.in.assumption(items::kMarket) = market;
    co.in.proposal(items::kWageSkilledYear1) = co.in.proposal(items::kWageUnskilledYear1) = 10;  // costs grow faster than the PPI
    RunCostModel(co.in, co.model, 6);
    const auto& t = co.model.results;
    const auto& is = t.IncomeS;
    // Takes the income column and the year separately because the two tables are laid out
    // differently: year 1 is column 1 in both, but year 2 would be column 3 and year 2.
    auto unitCost = [&](int c, int y) { return (is(8, c) + is(11, c) + is(12, c)) / t.Produce(14, y); };
    double expected = 1.03;
    if (market < 0) expected = 0.95;
    // In a growing market, prices pass on half of the unit cost growth beyond 1.03. Unit costs up
    // by 1.07 would give 1.03 + 0.04 * 0.5 = 1.05; slower cost growth leaves 1.03.
    if (market > 0) expected = 1.03 + std::max(0.0, unitCost(1, 1) / unitCost(0, 0) - 1.03) * 0.5;
    const double volume = t.Produce(17, 1) * is(1, 0) / t.Produce(17, 0);
    EXPECT_NEAR(is(1, 1), volume * expected, 1e-3) << market;
    if (market > 0) {
      EXPECT_GT(expected, 1.03);
    }
  }
}

TEST(IncomeStatement, NewtonCapitalAndEquipmentDepreciation) {
  struct Case {
    int16_t equipment;
    float newtonCost, year1, year2;
  };
  const Case cases[] = {{1, 3, 0.5f, 0.5f}, {3, 3, 0.6f, 0.6f}, {3, 1, 0.3f + 0.2f, 0.5f}, {2, 3, 1.3f, 1.3f}};
  for (const Case& k : cases) {
    auto co = BaselinedCompany(3);
    co.in.equipmentChoice = k.equipment;
    co.in.params(3, 2) = k.newtonCost;
    co.in.option(items::NewtonJobs(1)) = co.in.option(items::NewtonJobs(2)) = co.in.option(items::NewtonJobs(3)) = 200;
    RunCostModel(co.in, co.model, 6);
    const auto& is = co.model.results.IncomeS;
    // Subtracting year 0 leaves just the depreciation added by the new jobs and equipment. With
    // equipment 2 it is 0.8 more than with equipment 1 at the same cost.
    EXPECT_NEAR(is(7, 1) - is(7, 0), k.year1, 1e-5) << k.equipment << " " << k.newtonCost;
    EXPECT_NEAR(is(7, 3) - is(7, 0), k.year2, 1e-5) << k.equipment << " " << k.newtonCost;
    EXPECT_NEAR(is(7, 5), is(7, 3), 1e-6);
  }
}

TEST(IncomeStatement, NewtonLabourEscalatesWithPrices) {
  auto co = BaselinedCompany(2);
  RunCostModel(co.in, co.model, 6);
  const auto& is = co.model.results.IncomeS;
  // Three quarters of the 5 % growth is passed on, a factor of 1.0375 a year. Column 3 is year 2,
  // so it applies twice: 150 * 12 * 2080 = 3.744 million becomes about 4.030 million.
  const double hourly = 1.2 * 1.25 * 8, escalation = 1 + 0.05 * 0.75;
  EXPECT_NEAR(is(3, 3), 150 * escalation * escalation * hourly * 2080 / 1e6, 1e-4);
}

// A hand-made column: sales 100, costs 80, S&A 5, other 3: pretax margin 12 %.
struct SharingCase {
  // Threshold and share are percentages. A margin of 12 over a threshold of 10 leaves 2 % of sales
  // of 100, and half of that is 1; a margin equal to the threshold shares nothing.
  float threshold, shared, sharedProfits;
};

TEST(IncomeStatement, ProfitSharingAboveTheThresholdMargin) {
  const SharingCase cases[] = {{10, 50, 1}, {12, 50, 0}, {15, 100, 0}, {0, 100, 12}};
  for (const SharingCase& k : cases) {
    ResultTables t;
    ModelTerms x;
    x.profitThreshold = k.threshold, x.profitShared = k.shared, x.corporateTax = 0.25f;
    t.IncomeS(1, 3) = 100, t.IncomeS(8, 3) = 80, t.IncomeS(11, 3) = 5, t.IncomeS(12, 3) = 3;
    t.Hours(5, 2) = 1e6;
    // A leftover value shows that the line is overwritten even when nothing is shared. Otherwise 1
    // million over 1e6 hours is a dollar an hour, or 40 for a period of 40 hours.
    t.Paystub(4, 2) = 99;
    CloseIncomeColumn(t, x, 40, 3);
    EXPECT_FLOAT_EQ(t.IncomeS(9, 3), 20);
    EXPECT_FLOAT_EQ(t.IncomeS(14, 3), 12);
    EXPECT_NEAR(t.IncomeS(15, 3), k.sharedProfits, 1e-5) << k.threshold;
    EXPECT_NEAR(t.ALabCost(3, 3), k.sharedProfits * 1e6, 1);
    EXPECT_NEAR(t.Paystub(4, 2), k.sharedProfits * 40, 1e-4) << k.threshold;
    EXPECT_NEAR(t.IncomeS(19, 3), (12 - k.sharedProfits) * 0.75, 1e-5);
  }
}

TEST(IncomeStatement, ZeroSalesGiveZeroMarginsAndYearZeroWritesNoPaystub) {
  ResultTables t;
  ModelTerms x;
  // The zero margin lies above this negative threshold, so the sharing branch is not ruled out by
  // the threshold alone and must still yield 0.
  x.profitThreshold = -5, x.profitShared = 50;
  t.IncomeS(8, 0) = 10;
  t.Hours(5, 0) = 1000;
  t.Paystub(4, 0) = 7;
  CloseIncomeColumn(t, x, 1, 0);
  for (int row : {10, 14, 15, 17, 20}) EXPECT_FLOAT_EQ(t.IncomeS(row, 0), 0) << row;
  EXPECT_FLOAT_EQ(t.IncomeS(19, 0), -10);
  EXPECT_FLOAT_EQ(t.Paystub(4, 0), 7);
}

}  // namespace
}  // namespace pnx
