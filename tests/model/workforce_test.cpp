// Layoffs, attrition, hiring, voluntary severance and Newton employment.
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/item_refs.h"

namespace pnx {
namespace {

using fixture::BaselinedCompany;

// Every job of the company set to `employed` workers of tenure `tenure`.
void UniformJobs(fixture::Company& co, int16_t employed, int16_t tenure) {
  // Jobs count from 1, and column 0 of Employment is the head count that year 1 starts from.
  // jobs(j).employed keeps its baseline value, so tests that call this must compare with
  // `employed`, not with that field.
  for (int j = 1; j <= kJobs; ++j) {
    co.model.jobs(j).avgTenure = tenure;
    co.model.results.Employment(j, 0) = employed;
  }
}

// With hiring at 100 the workers lost to attrition are replaced in full, so the net loss in
// Layoffs(7, y) is 0 and each job stays at its baseline count in all three years.
TEST(Workforce, FullReplacementKeepsHeadCounts) {
  auto co = BaselinedCompany(3);
  co.in.assumption(items::kAttrition) = 10;
  co.in.single(items::kHiring) = 100;
  RunCostModel(co.in, co.model, 2);
  const auto& t = co.model.results;
  for (int y = 1; y <= 3; ++y) {
    EXPECT_FLOAT_EQ(t.Layoffs(7, y), 0);
    EXPECT_FLOAT_EQ(t.EmpDist(1, y), 500);
    for (int j = 1; j <= kJobs; ++j) EXPECT_EQ(t.Employment(j, y), co.model.jobs(j).employed);
  }
}

// Layoffs and attrition are reported as whole workers, but the head count is rounded once from the
// unrounded product: 40 x 0.8 x 0.9 = 28.8, which gives 29. Deriving Employment from the reported
// 8 and 4 would give 28 and break this rule.
TEST(Workforce, RoundedFiguresAreIndependent) {
  auto co = BaselinedCompany(1);
  // Emptying the other jobs makes the company totals equal to those of job 1, so EmpDist(1, 1)
  // must be 29 and the average tenure must stay 5.
  UniformJobs(co, 0, 5);
  co.model.results.Employment(1, 0) = 40;
  co.in.option(items::Layoff(1, 1)) = 20;      // skilled trades laid off in year 1
  co.in.assumption(items::kAttrition) = 10;  // attrition
  co.in.single(items::kHiring) = 0;          // nobody replaced
  RunCostModel(co.in, co.model, 2);
  const auto& t = co.model.results;
  EXPECT_FLOAT_EQ(t.Layoffs(1, 1), 8);
  EXPECT_FLOAT_EQ(t.Layoffs(6, 1), 8);
  EXPECT_FLOAT_EQ(t.Layoffs(7, 1), 4);
  EXPECT_EQ(t.Employment(1, 1), 29);  // nearest(40 x 0.8 x 0.9), one more than 40 - 8 - 4
  EXPECT_FLOAT_EQ(t.EmpDist(1, 1), 29);
  EXPECT_FLOAT_EQ(t.AvgTenure(1, 1), 5);
}

// Newton jobs are added on top of the company's own 500 workers: 500 + 200 = 700 in year 1 and 500
// + 250 = 750 in year 2.
TEST(Workforce, NewtonTotalsAndTenureSumsSplitByJobNumber) {
  auto co = BaselinedCompany(2);
  co.in.option(items::NewtonJobs(1)) = 200, co.in.option(items::NewtonJobs(2)) = 250, co.in.option(items::NewtonJobs(3)) = 300;
  RunCostModel(co.in, co.model, 2);
  const auto& t = co.model.results;
  for (int y = 1; y <= 3; ++y) EXPECT_FLOAT_EQ(t.EmpDist(3, y), co.in.option(items::NewtonJobs(y)));
  EXPECT_FLOAT_EQ(t.EmpDist(5, 1), 700);
  EXPECT_FLOAT_EQ(t.EmpDist(5, 2), 750);
  // Workers times average tenure, added up over jobs 1 to 10, gives worker-years. The expected
  // value is not divided by the head count, because the model still holds the bare sum at this
  // point.
  double skilledYears = 0;
  for (int j = 1; j <= 10; ++j) skilledYears += co.model.jobs(j).employed * co.model.jobs(j).avgTenure;
  EXPECT_FLOAT_EQ(t.AvgTenure(2, 1), skilledYears);  // a sum until the labour-cost stage
  EXPECT_GT(t.AvgTenure(1, 1), 5);
  EXPECT_LT(t.AvgTenure(1, 1), 20);
}

// One job of 100 workers whose tenure is the minimum: 23 eligible, 10 accept.
struct VspCase {
  // Used as the suffix of the test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Length of the offer in months, counted from the start of year 1; 0 means no offer.
  float expiry;
  // Index 0 is year 1, hence the [y - 1] in the test body.
  float eligible[3];
  float accept[3];
};

// Needs no state of its own. The plain TEST cases below share the name without clashing, because
// the instantiated ones run under the prefix Cases/.
class VoluntarySeverance : public ::testing::TestWithParam<VspCase> {};

// Each year starts from the workers left by the year before. For 36 months: 23 of 100 are eligible
// and 10 accept, then 21 of 90 and 9, then 19 of 81 and 8. A year only partly covered by the offer
// is scaled by its months: with 18 months, year 2 takes 6/12 of 9, which comes to 4.
TEST_P(VoluntarySeverance, EligibleAndAcceptingByYear) {
  const VspCase& k = GetParam();
  auto co = BaselinedCompany(3);
  UniformJobs(co, 0, 8);
  co.model.results.Employment(20, 0) = 100;
  co.in.option(items::kVspMinTenure) = 8;  // minimum tenure
  co.in.option(items::kVspWeeksPerYear) = 2;  // weeks per year of service
  co.in.option(items::kVspMaxWeeks) = 52;
  co.in.option(items::kVspExpiry) = k.expiry;
  RunCostModel(co.in, co.model, 2);
  const auto& t = co.model.results;
  // Running head count kept by the test, so an error in one year's acceptors shows up in the
  // following years too.
  int16_t employed = 100;
  for (int y = 1; y <= 3; ++y) {
    EXPECT_FLOAT_EQ(t.VSPEmp(1, y), k.eligible[y - 1]) << "year " << y;
    EXPECT_FLOAT_EQ(t.VSPEmp(2, y), k.accept[y - 1]) << "year " << y;
    employed = static_cast<int16_t>(employed - k.accept[y - 1]);
    EXPECT_EQ(t.Employment(20, y), employed);
    // 16 weeks (8 years x 2) of 40 hours at the year's wage.
    EXPECT_NEAR(t.VSPEmp(3, y), k.accept[y - 1] * t.Wages(20, 2 * y - 1) * 16 * 40, 0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VoluntarySeverance,
    ::testing::Values(VspCase{"NoOffer", 0, {0, 0, 0}, {0, 0, 0}},
                      VspCase{"SixMonthsHalvesYearOne", 6, {23, 0, 0}, {5, 0, 0}},
                      VspCase{"EighteenMonths", 18, {23, 21, 0}, {10, 4, 0}},
                      VspCase{"ThirtySixMonthsEveryYear", 36, {23, 21, 19}, {10, 9, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both jobs get the same offer and differ only in tenure. Job 21 averages 6 years above the
// minimum, and z = -2 implies a spread of 3 years. The acceptance is 0.4167 x 1.5 = 0.625, where
// 0.4167 is the base rate that gives 10 of 23 in the table above.
TEST(VoluntarySeverance, AcceptanceFactorAndShareOfQualifyingWorkers) {
  auto co = BaselinedCompany(1);
  UniformJobs(co, 0, 8);
  co.model.results.Employment(20, 0) = 100;
  co.model.results.Employment(21, 0) = 100;
  co.model.jobs(21).avgTenure = 14;  // z = -2: the share above the minimum
  co.in.option(items::kVspMinTenure) = 8, co.in.option(items::kVspWeeksPerYear) = 2, co.in.option(items::kVspMaxWeeks) = 52, co.in.option(items::kVspExpiry) = 12;
  co.in.assumption(items::kVspAcceptance) = 1;  // "Just waiting to bail out": B x (1 + 0.5)
  RunCostModel(co.in, co.model, 2);
  const auto& t = co.model.results;
  // Job 20: 23 eligible, nearest(23 x 0.625) = 14; job 21: 1 - 0.2303 e^-2 = 0.9688 -> 97 and 61.
  EXPECT_FLOAT_EQ(t.VSPEmp(1, 1), 23 + 97);
  EXPECT_FLOAT_EQ(t.VSPEmp(2, 1), 14 + 61);
}

// Eligibility depends on tenure alone, so 23 workers still qualify when a term of the offer is
// zero; only the acceptors and the cost drop to 0.
TEST(VoluntarySeverance, NoBenefitMeansNobodyAccepts) {
  for (int zeroItem : {2, 3}) {
    auto co = BaselinedCompany(1);
    UniformJobs(co, 0, 8);
    co.model.results.Employment(20, 0) = 100;
    co.in.option(items::kVspMinTenure) = 8, co.in.option(items::kVspWeeksPerYear) = 2, co.in.option(items::kVspMaxWeeks) = 52, co.in.option(items::kVspExpiry) = 12;
    // Comes after the offer's terms, so that the zero is what the run sees.
    co.in.option(4, zeroItem) = 0;
    RunCostModel(co.in, co.model, 2);
    EXPECT_FLOAT_EQ(co.model.results.VSPEmp(1, 1), 23) << zeroItem;
    EXPECT_FLOAT_EQ(co.model.results.VSPEmp(2, 1), 0) << zeroItem;
    EXPECT_FLOAT_EQ(co.model.results.VSPEmp(3, 1), 0) << zeroItem;
  }
}

TEST(VoluntarySeverance, ZeroLimitsOrSpreadNeverDivideByZero) {
  auto co = BaselinedCompany(3);
  co.in.option(items::kVspMinTenure) = 5, co.in.option(items::kVspWeeksPerYear) = 2, co.in.option(items::kVspMaxWeeks) = 52, co.in.option(items::kVspExpiry) = 36;
  co.in.optionMaximum(items::kVspWeeksPerYear) = 0;
  co.in.optionMaximum(items::kVspMaxWeeks) = 0;
  RunCostModel(co.in, co.model, 2);
  EXPECT_FLOAT_EQ(co.model.results.VSPEmp(2, 1), 0);  // both terms of the acceptance are 0

  // The second run reuses the same company with both maxima still 0, so this half checks
  // eligibility, and the unchanged 500 shows that nobody left.
  co.in.params(2, 1) = 0;  // no spread of tenure: nobody qualifies
  RunCostModel(co.in, co.model, 2);
  EXPECT_FLOAT_EQ(co.model.results.VSPEmp(1, 1), 0);
  EXPECT_FLOAT_EQ(co.model.results.EmpDist(1, 1), 500);
}

// 11 x 10000 = 110000 does not fit int16_t, so the product must be formed in a wider type before
// the division by 12.
TEST(VoluntarySeverance, OfferEndingInYearOneScalesALargeJobsAcceptors) {
  auto co = BaselinedCompany(1);
  UniformJobs(co, 0, 8);
  co.model.results.Employment(20, 0) = 10000;
  co.model.jobs(20).avgTenure = 25;  // everybody qualifies
  co.in.option(items::kVspMinTenure) = 0, co.in.option(items::kVspWeeksPerYear) = 4, co.in.option(items::kVspMaxWeeks) = 156;  // the acceptance is 1
  co.in.option(items::kVspExpiry) = 11;  // 11 months x 10000 acceptors exceeds 16 bits
  RunCostModel(co.in, co.model, 2);
  const auto& t = co.model.results;
  EXPECT_FLOAT_EQ(t.VSPEmp(1, 1), 10000);
  EXPECT_FLOAT_EQ(t.VSPEmp(2, 1), 9167);  // nearest(11 x 10000 / 12)
  EXPECT_EQ(t.Employment(20, 1), 833);
}

// Share and acceptance are both held to 1 at most. All 10 workers of each job then accept, 500 in
// total, and the counts stop at 0 instead of going negative.
TEST(VoluntarySeverance, TinySpreadNeverTakesMoreWorkersThanTheJobHas) {
  auto co = BaselinedCompany(1);
  UniformJobs(co, 10, 8);
  co.in.params(2, 1) = 0.01f;  // the density alone would exceed 1
  co.in.option(items::kVspMinTenure) = 8, co.in.option(items::kVspWeeksPerYear) = 4, co.in.option(items::kVspMaxWeeks) = 156, co.in.option(items::kVspExpiry) = 12;
  co.in.params(2, 5) = 5;  // tuning far above 1 is capped
  RunCostModel(co.in, co.model, 2);
  for (int j = 1; j <= kJobs; ++j) EXPECT_GE(co.model.results.Employment(j, 1), 0);
  EXPECT_FLOAT_EQ(co.model.results.VSPEmp(2, 1), 500);
}

// Jobs of tens of thousands: tenure sums past the whole numbers single
// precision holds, and hiring above attrition pushing a job past 16 bits.
TEST(Workforce, TenureSumsBeyondSinglePrecisionRoundAsTheTableHoldsThem) {
  auto co = BaselinedCompany(1);
  for (int j = 1; j <= kJobs; ++j) {
    co.model.jobs(j).avgTenure = static_cast<int16_t>(59 - 2 * (j % 2));
    co.model.results.Employment(j, 0) = static_cast<int16_t>(29999 - 2 * j);
  }
  co.in.single(items::kHiring) = 100;  // every leaver replaced: the head counts stay
  RunCostModel(co.in, co.model, 2);
  const auto& t = co.model.results;
  float skilled = 0, others = 0;  // job by job in single precision
  for (int j = 1; j <= kJobs; ++j) {
    EXPECT_EQ(t.Employment(j, 1), 29999 - 2 * j);
    const double years = static_cast<double>(t.Employment(j, 1)) * co.model.jobs(j).avgTenure;
    float& sum = j <= 10 ? skilled : others;
    sum = static_cast<float>(sum + years);
  }
  EXPECT_EQ(t.AvgTenure(2, 1), skilled);
  EXPECT_EQ(t.AvgTenure(3, 1), others);
}

TEST(Workforce, HiringAboveAttritionSaturatesAJobAt16Bits) {
  auto co = BaselinedCompany(1);
  UniformJobs(co, 30000, 8);
  co.in.assumption(items::kAttrition) = 12;
  co.in.single(items::kHiring) = 200;  // twice the leavers hired: 12 % more workers
  RunCostModel(co.in, co.model, 2);
  const auto& t = co.model.results;
  for (int j = 1; j <= kJobs; ++j) EXPECT_EQ(t.Employment(j, 1), 32767) << "job " << j;
  EXPECT_FLOAT_EQ(t.EmpDist(1, 1), 50.0f * 32767);
  EXPECT_FLOAT_EQ(t.Layoffs(7, 1), 50 * -3600);  // nearest(30000 x (1 - 1.12)) each
}

}  // namespace
}  // namespace pnx
