// COLA, year-1 class ranges, job wages and the shared table operations.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fixture.h"
#include "formats/company_files.h"
#include "model/item_refs.h"
#include "model/stages.h"

namespace pnx {
namespace {

using fixture::BaselinedCompany;

// Prices rise 5 percent a year from 100: 105, 110.25, 115.7625. Year 1 gains 5 points at 10 cents,
// which is 0.50; year 3 gains 5.5125 points at 20 cents, which is 1.1025. Year 2 offers nothing
// and so pays 0, but its rise still counts in the index for year 3. Column 0 holds the starting
// index.
TEST(Cola, PointsGainedEachYearTimesCentsPerPoint) {
  auto co = BaselinedCompany(1);  // the COLA always runs over three years
  co.in.params(6, 1) = 100;
  co.in.assumption(items::kCpi) = 5;
  co.in.proposal(items::Cola(1)) = 10, co.in.proposal(items::Cola(2)) = 0, co.in.proposal(items::Cola(3)) = 20;
  RunCostModel(co.in, co.model, 1);
  const auto& cola = co.model.results.Cola;
  EXPECT_FLOAT_EQ(cola(0), 100);
  EXPECT_NEAR(cola(1), 0.5, 1e-5);
  EXPECT_FLOAT_EQ(cola(2), 0);
  EXPECT_NEAR(cola(3), 1.1025, 1e-5);
}

// One job on a class of range 10..12 with a year-0 wage of 11 and no COLA.
struct OneClassCase {
  const char* name;
  // 1 raises the range by a percentage, 2 adds dollars.
  int16_t wageUnit;
  const char* classSkill;
  // Both raises are given in each case; the skill text of the class decides which one applies.
  float skilled, unskilled;
  float min1, max1, wage1, change1;
};

class YearOneWage : public ::testing::TestWithParam<OneClassCase> {};

// With 5 percent the range 10 to 12 becomes 10.5 to 12.6. The new wage is its midpoint, 11.55, and
// the change from 11 is 5.0 percent. The raise acts on the range, and the old wage serves only to
// work out the change.
TEST_P(YearOneWage, MidpointOfRaisedRangeAndChangeToATenth) {
  const OneClassCase& k = GetParam();
  auto co = BaselinedCompany(1);
  // A reference into the model, so the year-1 range written by the run can be read through it
  // afterwards.
  RateClass& rc = co.model.classes(co.model.jobs(1).rateClass);
  rc.skill = k.classSkill;
  rc.minRate = 10, rc.maxRate = 12;
  co.model.results.Wages(1, 0) = 11;
  co.in.wageUnit = k.wageUnit;
  co.in.proposal(items::kWageSkilledYear1) = k.skilled;
  co.in.proposal(items::kWageUnskilledYear1) = k.unskilled;
  // A COLA would be added to the wage and hide the plain midpoint.
  for (int y = 1; y <= 3; ++y) co.in.proposal(items::Cola(y)) = 0;
  RunCostModel(co.in, co.model, 1);
  EXPECT_NEAR(rc.minRate1, k.min1, 1e-5);
  EXPECT_NEAR(rc.maxRate1, k.max1, 1e-5);
  EXPECT_NEAR(co.model.results.Wages(1, 1), k.wage1, 1e-5);
  EXPECT_FLOAT_EQ(co.model.results.Wages(1, 2), k.change1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YearOneWage,
    ::testing::Values(OneClassCase{"PercentSkilledYes", 1, "YES ", 5, 1, 10.5f, 12.6f, 11.55f, 5.0f},
                      OneClassCase{"LowerCaseYesIsSkilled", 1, "yes ", 5, 1, 10.5f, 12.6f, 11.55f, 5.0f},
                      OneClassCase{"MixdIsUnskilled", 1, "Mixd", 5, 1, 10.1f, 12.12f, 11.11f, 1.0f},
                      OneClassCase{"DollarsAdded", 2, "NO  ", 0, 0.5f, 10.5f, 12.5f, 11.5f, 4.5f},
                      OneClassCase{"CutRoundsToATenth", 1, "NO  ", 0, -3.33f, 9.667f, 11.6004f, 10.63370f, -3.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Wages, ZeroYearZeroWageGivesZeroChangeAndTouchesNothingElse) {
  auto co = BaselinedCompany(1);
  auto& w = co.model.results.Wages;
  w(1, 0) = 0;
  // Marker values in columns of years 2 and 3, which a one-year contract must not write to.
  w(1, 3) = 7, w(1, 4) = 8, w(1, 7) = 9;
  RunCostModel(co.in, co.model, 1);
  EXPECT_FLOAT_EQ(w(1, 2), 0);
  EXPECT_GT(w(1, 1), 0);
  // A one-year contract leaves the later columns as they were.
  EXPECT_FLOAT_EQ(w(1, 3), 7);
  EXPECT_FLOAT_EQ(w(1, 4), 8);
  EXPECT_FLOAT_EQ(w(1, 7), 9);
}

// Year y has its wage in column 2y - 1 and its change in column 2y. Year 1 goes by the skill of
// the class and rounds the change to a tenth; from year 2 on the job's group decides and the
// change is kept as it is.
TEST(Wages, LaterYearsClassifyByJobGroupAndAreNotRounded) {
  auto co = BaselinedCompany(2);
  for (int y = 1; y <= 3; ++y) co.in.proposal(items::Cola(y)) = 0;
  co.in.proposal(items::kWageSkilledYear1) = co.in.proposal(items::kWageUnskilledYear1) = 3.04f;
  co.in.proposal(items::kWageSkilledYear2) = 3.04f;  // year 2 skilled: job group 1
  co.in.proposal(items::kWageUnskilledYear2) = 1;      // year 2 unskilled
  co.model.results.Wages(1, 0) = 10;
  RateClass& rc = co.model.classes(co.model.jobs(1).rateClass);
  // With both ends at 10 the midpoint equals the old wage, so the change is exactly the raise:
  // 3.04 before rounding, 3.0 after.
  rc.minRate = rc.maxRate = 10;
  RunCostModel(co.in, co.model, 1);
  const auto& w = co.model.results.Wages;
  EXPECT_FLOAT_EQ(w(1, 2), 3.0f);
  EXPECT_NEAR(w(1, 4), 3.04, 1e-4);
  const int general = 40;  // group 5
  // Year 2 builds on the year-1 wage, here with the unskilled raise of 1 percent.
  EXPECT_NEAR(w(general, 3), w(general, 1) * 1.01, 1e-4);
  EXPECT_NEAR(w(general, 4), 1.0, 1e-4);
}

TEST(Wages, LaterYearsAddTheirCola) {
  auto co = BaselinedCompany(3);
  co.in.wageUnit = 2;
  for (int i = 1; i <= 6; ++i) co.in.proposal(items::kWagePage, i) = 0.25f;
  RunCostModel(co.in, co.model, 1);
  const auto& t = co.model.results;
  // For year 2 this compares column 3 with column 1, for year 3 column 5 with column 3.
  for (int y = 2; y <= 3; ++y)
    EXPECT_NEAR(t.Wages(7, 2 * y - 1), t.Wages(7, 2 * y - 3) + 0.25 + t.Cola(y), 1e-4) << y;
}

// Jobs 1 and 2 share a class; job 2 may differ in its group or its year-0
// wage. Its wages must be what it gets beside a job of another class.
struct NeighbourCase {
  const char* name;
  int16_t group2;
  // 0 means that job 2 takes the year-0 wage of job 1.
  float base2;
};

TEST(Wages, AJobTakesTheWagesOfTheJobBeforeOnlyWhenAlike) {
  const NeighbourCase cases[] = {{"alike", 1, 0}, {"another group", 2, 0}, {"another year-0 wage", 1, 14.5f}};
  for (const NeighbourCase& k : cases) {
    auto co = BaselinedCompany(3);
    // The skilled and unskilled raises differ, so a job wrongly given its neighbour's wages would
    // show other figures.
    co.in.proposal(items::kWageSkilledYear2) = 4, co.in.proposal(items::kWageUnskilledYear2) = 1;
    co.in.proposal(items::kWageSkilledYear3) = 5, co.in.proposal(items::kWageUnskilledYear3) = 2;
    co.model.jobs(1).group = 1, co.model.jobs(2).group = k.group2;
    co.model.jobs(2).rateClass = co.model.jobs(1).rateClass;
    co.model.results.Wages(2, 0) = k.base2 != 0 ? k.base2 : co.model.results.Wages(1, 0);
    // In this copy job 1 is in another class, so job 2 has no similar job before it and its wages
    // are worked out in full. That makes it the reference.
    ModelState apart = co.model;
    // Picks class 9, or 10 if job 1 is already in 9, so that the class is sure to change.
    apart.jobs(1).rateClass = static_cast<int16_t>(co.model.jobs(1).rateClass == 9 ? 10 : 9);
    RunCostModel(co.in, co.model, 1);
    RunCostModel(co.in, apart, 1);
    // Columns 1 to 6 are the wages and changes of three years. They are compared exactly, because
    // taking over a neighbour's result must not alter even the last digit.
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(co.model.results.Wages(2, c), apart.results.Wages(2, c)) << k.name << ", column " << c;
  }
}

struct ChangeCase {
  float from, to, change;
};

// The price and cost growth factors are raised to the contract year without
// pow where its result is known exactly; every bit must still agree with pow.
TEST(YearPower, AgreesWithPowToTheLastBit) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> factor(0.5, 2.0);
  for (int i = 0; i < 20000; ++i) {
    const double d = factor(rng);
    const float f = static_cast<float>(d);
    for (int y = 1; y <= 3; ++y) {
      // Checked with a double and, on the next line, with a float. A float has 24 significant
      // bits, so its square fits exactly into the 53 of a double, but its cube can need 72 and has
      // to be rounded just as pow rounds it.
      ASSERT_EQ(YearPower(d, y), std::pow(d, y)) << d << "^" << y;
      ASSERT_EQ(YearPower(f, y), std::pow(static_cast<double>(f), y)) << f << "^" << y;
    }
  }
  // Corner values: 16777215 has all 24 bits set, and 3.4e38 and 1e-30 would leave the float range
  // when squared, though not that of a double.
  for (float f : {1.0f, 0.0f, 1.05f, 16777215.0f, 3.4e38f, 1e-30f})
    for (int y = 1; y <= 3; ++y) EXPECT_EQ(YearPower(f, y), std::pow(static_cast<double>(f), y)) << f << "^" << y;
}

// 10 to 10.04 is 0.4 percent and counts as no change, while 10 to 10.05 reaches the half percent
// and is kept. A fall of 10 percent is kept too, but a change from or to a value of 0 or less
// gives 0.
TEST(FillChangeColumns, HalfAPercentAndPositiveValuesOnly) {
  const ChangeCase cases[] = {{10, 10.04f, 0}, {10, 10.05f, 0.500002f}, {0, 5, 0}, {-2, -3, 0},
                              {5, 0, 0},       {8, 10, 25},             {10, 9, -10}};
  for (const ChangeCase& k : cases) {
    Table2<float, 1, 8, 0, 6> t;
    t(3, 0) = k.from, t(3, 1) = k.to;
    // Years 2 and 3 repeat the year-1 value, so the change of year 2 must be 0 in every case.
    t(3, 3) = k.to, t(3, 5) = k.to;
    FillChangeColumns(t, 3);
    EXPECT_NEAR(t(3, 2), k.change, 1e-5) << k.from << " -> " << k.to;
    EXPECT_FLOAT_EQ(t(3, 4), 0);
  }
}

TEST(FillChangeColumns, LaterYearsCompareWithThePreviousYearAndStopAtTheContract) {
  Table2<float, 1, 8, 0, 6> t;
  t(1, 0) = 100, t(1, 1) = 110, t(1, 3) = 121, t(1, 5) = 242;
  // A marker: from 121 to 242 would be 100 percent, but year 3 lies beyond the two-year contract
  // and must stay untouched.
  t(1, 6) = -1;
  FillChangeColumns(t, 2);
  EXPECT_FLOAT_EQ(t(1, 2), 10);
  EXPECT_FLOAT_EQ(t(1, 4), 10);
  EXPECT_FLOAT_EQ(t(1, 6), -1);
  EXPECT_FLOAT_EQ(ChangePercent(3, 4), 33.33333f);
}

TEST(FillChangeColumns, ChangesKeepSevenSignificantDigits) {
  // A change too large for a float is 0, as one from or to nothing is.
  const ChangeCase cases[] = {{7, 7.05f, 0.7142884f}, {200, 201.3f, 0.6500015f}, {1, 12345.678f, 1234468},
                              {1e-40f, 1, 0}, {1e-30f, 3e38f, 0}};
  for (const ChangeCase& k : cases) EXPECT_FLOAT_EQ(ChangePercent(k.from, k.to), k.change) << k.from << " -> " << k.to;
}

TEST(ClearResultTable, KeepsRowZeroAndYearZero) {
  Table2<float, 0, 20, 0, 3> produce;
  // Any value other than 0 will do, as it shows which cells were cleared. Row 0 and column 0 must
  // keep it, since later runs still need the year-0 figures.
  produce.fill(7);
  ClearResultTable(produce);
  for (int r = 0; r <= 20; ++r)
    for (int c = 0; c <= 3; ++c) EXPECT_FLOAT_EQ(produce(r, c), r == 0 || c == 0 ? 7 : 0) << r << "," << c;
}

}  // namespace
}  // namespace pnx

namespace pnx {
namespace {

// A job is skilled if a y in either case stands anywhere in its text. A class needs exactly "yes"
// in any case, once the blanks around it are dropped.
TEST(SkillFlags, JobsByAnyYAndClassesByATrimmedYes) {
  struct Case {
    const char* text;
    bool job, rateClass;
  };
  // "YESS" and "Y ES" separate the two rules: they contain a y but are not a yes. "NO      Y" has
  // its y in ninth place, so the search must not stop after four characters. Bytes above 127 must
  // not be taken for a y.
  const Case cases[] = {{"Y   ", true, false},  {" y  ", true, false},  {"YES ", true, true},   {"yEs ", true, true},
                        {" YES", true, true},   {"  yes", true, true},  {"YES", true, true},   {"NO  ", false, false},
                        {"    ", false, false}, {"", false, false},     {"YESS", true, false}, {"Y ES", true, false},
                        {"YE S", true, false},  {"xyz ", true, false},  {"\xd9\xc5\xd3 ", false, false},
                        {"\xff\xff", false, false}, {"YE", true, false}, {"9%3 ", false, false},
                        {"NONEy", true, false}, {"NO      Y", true, false}, {"NO  NO  ", false, false}};
  for (const Case& k : cases) {
    EXPECT_EQ(HasJobSkill(k.text), k.job) << '"' << k.text << '"';
    EXPECT_EQ(HasClassSkill(k.text), k.rateClass) << '"' << k.text << '"';
  }
}

// Ties the text functions to the record functions, so that a change to one rule without the other
// fails here.
TEST(SkillFlags, AgreeWithTheRecordRules) {
  const char* texts[] = {"Y   ", " y  ", "YES ", "yes ", " YES", "Yes", "N   ", "NO  ", "    ", "",
                         "Mixd", "YESS", "Y ES", "xyz ", "\xff\xff\xff\xff", "YE S"};
  for (const char* text : texts) {
    JobRecord job;
    job.skill = text;
    RateClass rc;
    rc.skill = text;
    EXPECT_EQ(HasJobSkill(text), IsSkilledJob(job)) << '"' << text << '"';
    EXPECT_EQ(HasClassSkill(text), IsSkilledClass(rc)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace pnx
