// Hours, the overtime premium and the hourly labour cost items.
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/item_refs.h"
#include "model/stages.h"

namespace pnx {
namespace {

using fixture::BaselinedCompany;

struct PremiumCase {
  float workweek, absenteeism, hoursPresent, fraction;
};

TEST(OvertimePremium, AbsenceReducesOvertimeFirst) {
  // Of 45 hours, 10 % absence leaves 40.5, so half an hour is still paid as overtime. Of 44 it
  // leaves 39.6, under the 40 straight-time hours, and no premium is due.
  const PremiumCase cases[] = {{40, 0, 40, 0}, {45, 10, 40.5f, 0.5f / 40.5f}, {44, 10, 39.6f, 0}};
  for (const PremiumCase& k : cases) {
    auto co = BaselinedCompany(1);
    co.in.single(items::kScheduledWeek) = k.workweek;
    co.in.assumption(items::kAbsenteeism) = k.absenteeism;
    const ModelTerms x = ReadModelTerms(co.in);
    const RunContext r = MakeRunContext(co.in, x, co.model, {});
    EXPECT_NEAR(r.hoursPresent, k.hoursPresent, 1e-4) << k.workweek;
    EXPECT_NEAR(r.premium.fraction, k.fraction, 1e-6) << k.workweek;
  }
}

TEST(OvertimePremium, MultipleWeighsTheDaysOvertimeIsWorked) {
  auto co = BaselinedCompany(1);
  co.in.proposal(items::kOvertimeRate) = 1.5f, co.in.proposal(items::kSaturdayRate) = 1.75f, co.in.proposal(items::kSundayRate) = 2.5f;
  // Saturday takes 0.3 of the overtime and Sunday 0.1; the remaining 0.6 falls on weekdays. The
  // multiple is 0.9 + 0.525 + 0.25 = 1.675.
  co.in.params(4, 5) = 0.3f, co.in.params(4, 6) = 0.1f;
  const ModelTerms x = ReadModelTerms(co.in);
  EXPECT_NEAR(OvertimePremiumOf(x, 44).multiple, 0.6 * 1.5 + 0.3 * 1.75 + 0.1 * 2.5, 1e-6);
}

TEST(Hours, ScheduleAbsenceAndPaidTimeOff) {
  auto co = BaselinedCompany(1);
  co.in.single(items::kScheduledWeek) = 44;
  co.in.assumption(items::kAbsenteeism) = 10;
  co.in.proposal(items::kRestBreakMinutes) = 30;
  RunCostModel(co.in, co.model, 3);
  const auto& h = co.model.results.Hours;
  // Straight time counts 52 weeks but overtime just 50: 1,040,000 and 100,000 hours for 500
  // workers.
  EXPECT_FLOAT_EQ(h(1, 1), 500 * 40 * 52);
  EXPECT_FLOAT_EQ(h(2, 1), 4 * 500 * 50);  // overtime hours count although no premium is paid
  EXPECT_FLOAT_EQ(h(3, 1), h(1, 1) + h(2, 1));
  EXPECT_FLOAT_EQ(h(4, 1), h(3, 1) * 0.1f);
  EXPECT_FLOAT_EQ(h(6, 1), 500 * 137.5f);  // 125 hours of breaks, x 44/40
  // Days off count eight hours each, whatever the scheduled week; the 7, 0 and 1 are the fixture's
  // defaults.
  EXPECT_FLOAT_EQ(h(7, 1), (7 + 0 + 1) * 500 * 8);
  // Hours worked are the hours in row 5 less breaks, days off and vacation. Row 10 is their share
  // of row 5, by which the labour cost stage divides.
  EXPECT_FLOAT_EQ(h(9, 1), h(5, 1) - h(6, 1) - h(7, 1) - h(8, 1));
  EXPECT_FLOAT_EQ(h(10, 1), h(9, 1) / h(5, 1));
}

TEST(Hours, VacationSpreadsEachJobOverFourTenurePoints) {
  // 10 workers of tenure 5, sigma 3: 1.5, 3.5, 3.5 and 1.5 workers in brackets 1 to 4.
  const float weeks[4] = {1, 10, 100, 1000};
  auto co = BaselinedCompany(1);
  for (int j = 1; j <= kJobs; ++j) co.model.results.Employment(j, 0) = 0;
  // The run takes its starting staff from the year-0 column, so this is the column to change; the
  // employed field in the job record is left alone.
  co.model.results.Employment(30, 0) = 10;
  co.model.jobs(30).avgTenure = 5;
  co.in.single(items::kHiring) = 100;
  for (int b = 1; b <= 7; ++b) co.in.proposal(items::VacationWeeks(b)) = b <= 4 ? weeks[b - 1] : 0;
  RunCostModel(co.in, co.model, 3);
  // nearest(1.5) + nearest(35) + nearest(350) + nearest(1500) weeks of 40 hours.
  EXPECT_FLOAT_EQ(co.model.results.Hours(8, 1), (2 + 35 + 350 + 1500) * 40);
}

TEST(Hours, NoHoursLeftGivesOneHourAndAShareOfOne) {
  auto co = BaselinedCompany(1);
  for (int j = 1; j <= kJobs; ++j) co.model.results.Employment(j, 0) = 0;
  RunCostModel(co.in, co.model, 4);
  const auto& t = co.model.results;
  // Later steps divide by both rows, so they fall back to 1 and not to 0. The wage averages for
  // the empty company still come out as zero.
  EXPECT_FLOAT_EQ(t.Hours(9, 1), 1);
  EXPECT_FLOAT_EQ(t.Hours(10, 1), 1);
  for (int row = 1; row <= 3; ++row) EXPECT_FLOAT_EQ(t.LabCost(row, 1), 0) << row;
}

TEST(LabourCost, AverageWagesAndThePremium) {
  for (float workweek : {40.0f, 46.0f}) {
    auto co = BaselinedCompany(1);
    co.in.single(items::kScheduledWeek) = workweek;
    co.in.assumption(items::kAbsenteeism) = 0;
    RunCostModel(co.in, co.model, 4);
    const auto& t = co.model.results;
    double all = 0, skilled = 0, tenure = 0, skilledTenure = 0;
    // Recomputes the averages in double from the job tables, weighted by head count. Jobs 1 to 10
    // are the skilled ones: 90 workers, against 410 others.
    for (int j = 1; j <= kJobs; ++j) {
      all += t.Employment(j, 1) * t.Wages(j, 1);
      tenure += t.Employment(j, 1) * co.model.jobs(j).avgTenure;
      if (j <= 10) skilled += t.Employment(j, 1) * t.Wages(j, 1);
      if (j <= 10) skilledTenure += t.Employment(j, 1) * co.model.jobs(j).avgTenure;
    }
    EXPECT_NEAR(t.AvgTenure(1, 1), tenure / 500, 1e-4);
    EXPECT_NEAR(t.AvgTenure(2, 1), skilledTenure / 90, 1e-4);
    EXPECT_NEAR(t.AvgTenure(3, 1), (tenure - skilledTenure) / 410, 1e-4);
    // At 46 hours f = 6/46, about 0.130, and p = 1.55, so average pay rises by a factor of about
    // 1.072. At 40 hours f is 0 and the factor is 1.
    const double f = (workweek - 40) / workweek, p = 0.6 * 1.5 + 0.3 * 1.5 + 0.1 * 2;
    EXPECT_NEAR(t.LabCost(1, 1), skilled / 90, 1e-4);
    EXPECT_NEAR(t.LabCost(2, 1), (all - skilled) / 410, 1e-4);
    EXPECT_NEAR(t.LabCost(3, 1), all * ((1 - f) + f * p) / 500, 1e-3) << workweek;
    // The tolerance of 20 is small here: the yearly bill is well over ten million, where a float
    // moves in steps of 1 or more.
    EXPECT_NEAR(t.ALabCost(1, 1), all * ((1 - f) + f * p) * workweek * 52, 20);
    EXPECT_FLOAT_EQ(t.LabCost(4, 1), t.Cola(1));
    EXPECT_FLOAT_EQ(t.LabCost(10, 1), t.LabCost(3, 1) + t.LabCost(9, 1));
    // Dividing by the share of hours worked turns the cost of a paid hour into that of an hour
    // actually worked.
    EXPECT_NEAR(t.LabCost(11, 1), t.LabCost(10, 1) / t.Hours(10, 1), 1e-4);
  }
}

TEST(LabourCost, HealthAndPensionSplitBetweenCompanyAndEmployee) {
  auto co = BaselinedCompany(2);
  co.in.assumption(items::kHealthCostGrowth) = 10;    // health care costs +10 % a year
  co.in.proposal(items::kEmployeeCoverage) = 80;      // employee coverage
  co.in.proposal(items::kDependentCoverage) = 50;      // dependent coverage
  co.in.proposal(items::kCoverageScope) = 1.5f;    // scope: 1 + 0.5 x 0.4
  co.in.proposal(items::kPensionFunding) = 75;      // pension funding
  co.in.proposal(items::kPensionBaseMethod) = 0.1f;    // highest pay
  co.in.proposal(items::kPensionMonthlyBenefit) = 3;       // monthly benefit
  co.in.proposal(items::kLifeInsurance) = 4;       // life insurance
  // A weekly pay period of 42.5 hours: the pay stub figures below are hourly amounts times these
  // hours.
  co.in.payPeriod = 2, co.in.periodHours = 42.5f, co.in.periodStraightHours = 40;
  RunCostModel(co.in, co.model, 4);
  const auto& t = co.model.results;
  const double h = 42.5 * 0.97, growth2 = 1.21, scope = 1.2;
  // Weekly premiums spread over the 41.225 hours present, after two years of growth: e is about
  // 1.338 and d about 1.832 an hour. The company pays 0.8e + 0.5d, about 1.99; the employee's 0.2e
  // + 0.5d comes to about 50.30 a week and is negative on the stub as a deduction.
  const double e = growth2 * 38 * scope / h, d = growth2 * 52 * scope / h;
  EXPECT_NEAR(t.LabCost(6, 3), e * 0.8 + d * 0.5, 1e-5);
  EXPECT_NEAR(t.BenefitSummary(2, 2), t.LabCost(6, 3), 1e-6);
  EXPECT_NEAR(t.Paystub(7, 2), -(e * 0.2 + d * 0.5) * 42.5, 1e-3);
  // The factor 1.1 is one plus the 0.1 set as the pension base method. Funding of 75 then splits q
  // into 0.75 for the company and 0.25 for the employee.
  const double q = 30 / h * 1.1 * 1.5 * 1.05;
  EXPECT_NEAR(t.LabCost(7, 3), q * 0.75, 1e-5);
  EXPECT_NEAR(t.Paystub(8, 2), -q * 0.25 * 42.5, 1e-3);
  EXPECT_NEAR(t.ALabCost(4, 3), (t.LabCost(6, 3) + t.LabCost(7, 3)) * t.Hours(5, 2), 1);
}

TEST(LabourCost, SubAndImproshare) {
  auto co = BaselinedCompany(1);
  co.in.proposal(items::kSubCents) = 7;
  co.in.proposal(items::kImproshareGiveback) = 50;       // IMPROSHARE giveback
  co.in.assumption(items::kProductivity) = 4;      // productivity +4 %
  RunCostModel(co.in, co.model, 4);
  const auto& t = co.model.results;
  EXPECT_FLOAT_EQ(t.LabCost(8, 1), 0.07f);
  EXPECT_NEAR(t.ALabCost(5, 1), 0.07 * t.Hours(5, 1), 0.1);
  EXPECT_NEAR(t.ProductivityGain(1), 0.04, 1e-6);  // unchanged skill mix
  // Half of the 4 % gain goes to the workers, so the bonus is 2 % of the average wage in row 3.
  EXPECT_NEAR(t.Paystub(10, 1), 0.02, 1e-6);
  EXPECT_NEAR(t.LabCost(5, 1), t.LabCost(3, 1) * 0.02, 1e-5);
}

// The last member is the expected result: the weeks of pay that the two severance rates and the
// equipment choice should lead to.
struct SeveranceCase {
  const char* name;
  int16_t equipment;
  float general, automation, weeks;
};

class SeverancePolicy : public ::testing::TestWithParam<SeveranceCase> {};

TEST_P(SeverancePolicy, LaidOffWorkersGetWeeksAtTheirGroupsAverageRate) {
  const SeveranceCase& k = GetParam();
  auto co = BaselinedCompany(1);
  co.in.equipmentChoice = k.equipment;
  co.in.proposal(items::kSeveranceGeneral) = k.general;
  co.in.proposal(items::kSeveranceAutomation) = k.automation;
  co.in.option(items::Layoff(1, 5)) = 20;  // general help laid off in year 1
  RunCostModel(co.in, co.model, 4);
  const auto& t = co.model.results;
  // Job 50 has six workers and the other jobs five, but it weighs no more than they do in this
  // mean.
  double rate = 0;
  for (int j = 30; j <= 50; ++j) rate += t.Wages(j, 1);
  rate /= 21;  // an unweighted mean of the group's job rates
  // Without layoffs the check below would compare zero with zero and pass for any policy.
  EXPECT_GT(t.Layoffs(5, 1), 0);
  // A severance week is 40 hours, not the 42.5 scheduled.
  EXPECT_NEAR(t.LabCost(13, 1), t.Layoffs(5, 1) * rate * 40 * k.weeks, 0.5);
}

// The automation rate counts with equipment choice 2 alone; choices 1 and 3 get the general two
// weeks. In the last case an automation rate of 0.4 is taken as none, so the general rate applies
// there too.
INSTANTIATE_TEST_SUITE_P(Cases, SeverancePolicy,
                         ::testing::Values(SeveranceCase{"NoEquipmentGeneral", 1, 2, 5, 2},
                                           SeveranceCase{"GrandvilleAutomation", 2, 2, 5, 5},
                                           SeveranceCase{"NewtonGeneral", 3, 2, 5, 2},
                                           SeveranceCase{"GrandvilleNoAutomationRate", 2, 2, 0.4f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LabourCost, UserItemsWithADescriptionOnly) {
  auto co = BaselinedCompany(2);
  UserItem& used = co.in.userItems(2);
  used.description = "Tool allowance" + std::string(16, ' ');
  // The three kinds of cost add up: 3 as a lump sum is 3000, then come 100 per worker and 0.1 per
  // hour worked. User item i has its cost in row 13 + i, so item 2 is row 15 and the blank item 4
  // is row 17.
  used.lumpSum(2) = 3, used.perWorker(2) = 100, used.perHour(2) = 0.1f;
  UserItem& blank = co.in.userItems(4);
  blank.lumpSum(1) = blank.lumpSum(2) = 50;
  RunCostModel(co.in, co.model, 4);
  const auto& t = co.model.results;
  EXPECT_NEAR(t.LabCost(15, 3), 3000 + 100 * t.EmpDist(1, 2) + 0.1 * t.Hours(9, 2), 0.1);
  EXPECT_FLOAT_EQ(t.LabCost(15, 1), 0);
  EXPECT_FLOAT_EQ(t.LabCost(17, 1), 0);
  EXPECT_FLOAT_EQ(t.LabCost(17, 3), 0);
}

TEST(LabourCost, NoSkilledOrNoUnskilledWorkersAverageToZero) {
  auto co = BaselinedCompany(1);
  // The skill marks go first and the group members after them, so neither way of finding skilled
  // workers yields anyone when the whole model runs.
  for (int j = 1; j <= kJobs; ++j) co.model.jobs(j).skill = "NO  ";
  co.model.jobs(1).group = 2;  // group 1 keeps jobs 2..10
  for (int j = 2; j <= 10; ++j) co.model.jobs(j).group = 2;  // and now it has none
  RunCostModel(co.in, co.model, 8);
  const auto& t = co.model.results;
  EXPECT_FLOAT_EQ(t.LabCost(1, 1), 0);
  EXPECT_FLOAT_EQ(t.AvgTenure(2, 1), 0);
  EXPECT_GT(t.LabCost(2, 1), 0);
}

}  // namespace
}  // namespace pnx
