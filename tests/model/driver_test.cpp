// Run modes, hooks, class recount, and that no input within the items'
// limits (nor a degenerate company) yields NaN or infinity in any table.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "fixture.h"
#include "formats/company_files.h"
#include "model/item_refs.h"

namespace pnx {
namespace {

using fixture::BaselinedCompany;

// The order of this list is what the failure text refers to: "table 0" is Wages, "table 6" is
// Hours and "table 15" is RealNetBase. A table added in the middle shifts the numbers after it.
// Employment is not in the list, because it holds whole numbers; the robustness test checks it on
// its own.
std::vector<TableView> AllTables(const ResultTables& t) {
  return {viewOf(t.Wages),   viewOf(t.Cola),      viewOf(t.EmpDist),          viewOf(t.Layoffs),
          viewOf(t.VSPEmp),  viewOf(t.AvgTenure), viewOf(t.Hours),            viewOf(t.LabCost),
          viewOf(t.ProductivityGain), viewOf(t.Produce), viewOf(t.IncomeS),   viewOf(t.ALabCost),
          viewOf(t.Paystub), viewOf(t.BenefitSummary), viewOf(t.SeverancePay), viewOf(t.RealNetBase)};
}

// The first element that is not a finite number, or "" when there is none.
std::string FirstNonFinite(const ModelState& model) {
  const auto tables = AllTables(model.results);
  // Each view carries its own bounds, so row 0 and column 0 are covered where a table has them,
  // and no table size is written down here.
  for (std::size_t k = 0; k < tables.size(); ++k)
    for (int r = tables[k].rowLo; r <= tables[k].rowHi; ++r)
      for (int c = tables[k].colLo; c <= tables[k].colHi; ++c)
        if (!std::isfinite(tables[k].at(r, c)))
          return "table " + std::to_string(k) + " (" + std::to_string(r) + "," + std::to_string(c) + ")";
  // The year-1 ranges are results too, but they are stored in the rate classes and not in a result
  // table, so they need a check of their own.
  for (int c = 1; c <= kClasses; ++c)
    if (!std::isfinite(model.classes(c).minRate1) || !std::isfinite(model.classes(c).maxRate1))
      return "class " + std::to_string(c);
  return "";
}

// Collects what a run reports through its hooks. The lambdas hold a pointer to this object, so it
// must stay in place and outlive the run that uses them.
struct Recorder {
  std::vector<std::string> titles;
  int messages = 0;
  ModelHooks hooks() {
    ModelHooks h;
    h.statusMessage = [this](int message) {
      // A failed EXPECT is recorded and the run goes on, so the count below still includes a
      // message with another number.
      EXPECT_EQ(message, 13);
      ++messages;
    };
    // The title arrives as a view, so it is copied into a string here and can be compared after
    // the run has ended.
    h.dumpTable = [this](std::string_view title, const TableView&) { titles.emplace_back(title); };
    return h;
  }
};

// One run mode with its switches and the dump titles expected, in the order in which the stages
// produce them.
struct ModeCase {
  int mode;
  bool dx, dwx, offer;
  std::vector<std::string> titles;
};

// Wages and Paystub follow the dwx switch, the other tables follow dx, and VSPEmp also needs a
// severance offer. A table is dumped only if its stage is part of the mode.
TEST(RunModes, DumpsFollowTheStagesRunAndTheSwitches) {
  const std::vector<std::string> all = {"Wages", "EmpDist", "Layoffs", "VSPEmp", "Hours", "LabCost",
                                        "Produce", "IncomeS", "ALabCost", "Paystub"};
  // Modes 0 and 9 must act like the full mode 8. Modes 1 and 10 dump nothing even with both
  // switches on. Mode 7 with dx off shows that its earlier stages still run, yet only the two dwx
  // tables come out.
  const ModeCase cases[] = {
      {1, true, true, true, {}},
      {2, true, true, false, {"Wages", "EmpDist", "Layoffs"}},
      {2, true, false, true, {"EmpDist", "Layoffs", "VSPEmp"}},
      {3, true, false, false, {"EmpDist", "Layoffs", "Hours"}},
      {5, true, false, false, {"EmpDist", "Layoffs", "Hours", "LabCost", "Produce"}},
      {7, false, true, false, {"Wages", "Paystub"}},
      {8, true, true, true, all},
      {0, true, true, true, all},
      {9, true, true, true, all},
      {10, true, true, true, {}},
  };
  for (const ModeCase& k : cases) {
    auto co = BaselinedCompany(2);
    // This full run has no hooks, so it fills the tables without adding to what is recorded below.
    RunCostModel(co.in, co.model, 8);
    co.in.switches.dx = k.dx;
    co.in.switches.dwx = k.dwx;
    // An expiry of 0 means that there is no offer, which is what keeps VSPEmp out of the dumps.
    co.in.option(items::kVspExpiry) = k.offer ? 12 : 0;
    // A new recorder for each case starts with no titles and a count of 0.
    Recorder recorder;
    RunCostModel(co.in, co.model, k.mode, recorder.hooks());
    EXPECT_EQ(recorder.titles, k.titles) << "mode " << k.mode;
    // A run sends its status message once, whatever its mode, except for mode 10, which sends
    // none.
    EXPECT_EQ(recorder.messages, k.mode == 10 ? 0 : 1) << "mode " << k.mode;
  }
}

// From mode 2 to mode 8 each mode adds one stage, so each probe has one more true flag than the
// one before. A probed cell stands for the whole table of its stage.
TEST(RunModes, EachModeStopsAfterItsStage) {
  auto co = BaselinedCompany(1);
  RunCostModel(co.in, co.model, 8);
  const ResultTables full = co.model.results;
  struct Probe {
    int mode;
    bool hours, labour, output, income, paystub, severance;
  };
  for (const Probe p : {Probe{2, false, false, false, false, false, false}, Probe{3, true, false, false, false, false, false},
                        Probe{4, true, true, false, false, false, false}, Probe{5, true, true, true, false, false, false},
                        Probe{6, true, true, true, true, false, false}, Probe{7, true, true, true, true, true, false},
                        Probe{8, true, true, true, true, true, true}}) {
    // Each probe starts from a copy that already holds full results. A cell that reads 0 after a
    // shorter mode was therefore cleared by that run, and not merely left unfilled.
    ModelState model = co.model;
    // Zeroed by hand, so that a value other than 0 can come only from the run below.
    model.results.SeverancePay.fill(0);
    RunCostModel(co.in, model, p.mode);
    const auto& t = model.results;
    EXPECT_EQ(t.Hours(1, 1) != 0, p.hours) << p.mode;
    EXPECT_EQ(t.LabCost(12, 1) != 0, p.labour) << p.mode;
    EXPECT_EQ(t.Produce(14, 1) != 0, p.output) << p.mode;
    EXPECT_EQ(t.IncomeS(1, 1) != 0, p.income) << p.mode;
    // The pay stub is compared with the full run instead of with 0: below mode 7 the cell must
    // differ from the full value, and from mode 7 on it must equal it.
    EXPECT_EQ(t.Paystub(10, 1) == full.Paystub(10, 1), p.paystub) << p.mode;
    EXPECT_EQ(t.SeverancePay(1, 1) != 0 || t.BenefitSummary(4, 1) != 0, p.severance) << p.mode;
  }
}

// Moving a job to another class does not change the class head counts until recountClasses is set.
// The run that does the recount clears the flag again.
TEST(RunModes, RecountOfClassesWhenAsked) {
  auto co = BaselinedCompany(1);
  co.model.jobs(1).rateClass = 20;
  RunCostModel(co.in, co.model, 1);
  EXPECT_EQ(co.model.classes(20).employees, 0);
  co.model.recountClasses = true;
  RunCostModel(co.in, co.model, 1);
  EXPECT_FALSE(co.model.recountClasses);
  EXPECT_EQ(co.model.classes(20).employees, co.model.jobs(1).employed);
  // Jobs 1 and 2 began in class 1, so once job 1 has moved the class is left with the employees of
  // job 2 alone.
  EXPECT_EQ(co.model.classes(1).employees, co.model.jobs(2).employed);

  // Head counts are summed in 32 bits: 2 x 30000 keeps to the most the
  // 16-bit field holds instead of wrapping to a negative count.
  co.model.jobs(1).employed = co.model.jobs(2).employed = 30000;
  co.model.jobs(2).rateClass = 20;
  co.model.recountClasses = true;
  RunCostModel(co.in, co.model, 1);
  EXPECT_EQ(co.model.classes(20).employees, 32767);
  // The count itself returns the full 60000; the limit of 32767 applies when it is stored in the
  // class.
  EXPECT_EQ(CountClassEmployees(co.model.jobs)(20), 60000);
}

float Uniform(std::mt19937& rng, float lo, float hi, float step) {
  const int steps = static_cast<int>(std::lround((hi - lo) / step));
  return lo + step * static_cast<float>(std::uniform_int_distribution<int>(0, steps)(rng));
}

// Every proposal, assumption and option item within its catalogue limits and steps.
void RandomInputs(std::mt19937& rng, CostInputs& in) {
  // One row of limits. The table letter selects proposal, assumption, option or single; for 's'
  // the page is the index and the item is not used.
  struct Item {
    char table;
    int page, item;
    float lo, hi, step;
  };
  // The wage raises, vacation weeks and layoffs are missing here because the loops below draw
  // them. Each row takes one number from the shared generator, so adding or moving a row changes
  // the inputs of every later round.
  static const Item kItems[] = {
      {'p', 3, 1, 0, 10, 0.5f},   {'p', 3, 2, 0, 10, 0.5f},   {'p', 3, 3, 0, 10, 0.5f},  {'p', 4, 1, 0, 30, 1},
      {'p', 4, 2, 0, 100, 5},     {'p', 4, 3, 0, 100, 5},     {'p', 5, 1, 0, 15, 1},     {'p', 5, 2, 0, 5, 1},
      {'p', 5, 3, 0, 5, 1},       {'p', 5, 4, 0, 60, 5},      {'p', 6, 1, 30, 40, 0.5f}, {'p', 6, 2, 1.5f, 2, 0.05f},
      {'p', 6, 3, 1.5f, 2, 0.05f}, {'p', 6, 4, 2, 3, 0.05f},  {'p', 8, 1, 0, 100, 5},    {'p', 8, 2, 0, 100, 5},
      {'p', 8, 3, 0.5f, 1.5f, 0.25f}, {'p', 9, 1, 0, 100, 5}, {'p', 9, 2, -0.1f, 0.1f, 0.1f}, {'p', 9, 3, 0, 4, 0.5f},
      {'p', 9, 4, 0, 5, 0.5f},    {'p', 10, 1, 0, 6, 0.5f},   {'p', 10, 2, 0, 6, 0.5f},  {'p', 10, 3, 0, 10, 1},
      {'a', 1, 1, -1, 1, 1},      {'a', 1, 2, 0, 10, 1},      {'a', 1, 3, 5, 20, 1},     {'a', 1, 4, 0, 10, 1},
      {'a', 2, 1, -15, 15, 1},    {'a', 2, 2, 0, 10, 1},      {'a', 2, 3, 4, 12, 1},     {'a', 2, 4, -1, 1, 0.5f},
      {'o', 4, 1, 0, 25, 1},      {'o', 4, 2, 0, 4, 1},       {'o', 4, 3, 0, 156, 4},    {'o', 4, 4, 0, 36, 1},
      {'o', 5, 1, 0, 700, 5},     {'o', 5, 2, 0, 700, 5},     {'o', 5, 3, 0, 700, 5},    {'s', 4, 0, 0, 200, 5},
      {'s', 5, 0, 30, 55, 0.5f}};
  in.wageUnit = static_cast<int16_t>(std::uniform_int_distribution<int>(1, 2)(rng));
  // The limits depend on the unit, so the unit is drawn first: percent raises run from -25 to 25
  // by 1, dollar raises from -2 to 2 by 0.05.
  const float wageLimit = in.wageUnit == 1 ? 25 : 2, wageStep = in.wageUnit == 1 ? 1 : 0.05f;
  for (int i = 1; i <= 6; ++i) in.proposal(items::kWagePage, i) = Uniform(rng, -wageLimit, wageLimit, wageStep);
  for (int b = 1; b <= 7; ++b) in.proposal(items::VacationWeeks(b)) = Uniform(rng, 0, 5, 0.5f);
  for (int y = 1; y <= 3; ++y)
    for (int g = 1; g <= 5; ++g) in.option(y, g) = Uniform(rng, 0, 100, 5);
  for (const Item& it : kItems) {
    // Drawn before the table letter is looked at, so each row uses the generator in the same way.
    const float v = Uniform(rng, it.lo, it.hi, it.step);
    if (it.table == 'p') in.proposal(it.page, it.item) = v;
    if (it.table == 'a') in.assumption(it.page, it.item) = v;
    if (it.table == 'o') in.option(it.page, it.item) = v;
    if (it.table == 's') in.single(it.page) = v;
  }
  in.contractYears = static_cast<int16_t>(std::uniform_int_distribution<int>(1, 3)(rng));
  in.equipmentChoice = static_cast<int16_t>(std::uniform_int_distribution<int>(1, 3)(rng));
  in.jobSelection = static_cast<int16_t>(std::uniform_int_distribution<int>(0, 53)(rng));
  const int16_t period = static_cast<int16_t>(std::uniform_int_distribution<int>(0, 4)(rng));
  // Weeks per pay period. Entries 0 and 1 are not read, because those periods take the period
  // number itself as their hours.
  const float factor[] = {0, 1, 1, 4.33f, 52};
  in.payPeriod = period;
  // This has to follow the item loop, since it uses the scheduled week. A 40-hour week with period
  // 3 gives 40 x 4.33 = 173.2 hours.
  in.periodHours = period <= 1 ? static_cast<float>(period) : in.single(items::kScheduledWeek) * factor[period];
  // Straight-time hours stop at the lower of the two weeks: 45 hours scheduled with a limit of 40
  // gives 52 x 40 = 2080 for period 4, against 2340 hours in total.
  in.periodStraightHours = period <= 1 ? static_cast<float>(period)
                                        : std::min(in.single(items::kScheduledWeek), in.proposal(items::kStraightTimeWeek)) * factor[period];
  UserItem& user = in.userItems(1 + static_cast<int>(rng() % 5));
  // Padded with blanks to 30 characters: 11 of text and 19 blanks.
  user.description = "Random item" + std::string(19, ' ');
  // One draw per year goes into the lump sum, the per-worker and the per-hour amount alike, and it
  // may be negative.
  for (int y = 1; y <= 3; ++y) user.lumpSum(y) = user.perWorker(y) = user.perHour(y) = Uniform(rng, -50, 500, 1);
}

// The seed is fixed, so the round number in a failure message is enough to find the same inputs
// again.
TEST(Robustness, RandomProposalsWithinLimitsStayFinite) {
  std::mt19937 rng(20240611);
  const auto base = BaselinedCompany(3);
  for (int round = 0; round < 500; ++round) {
    // Each round starts from the untouched base, so a failure does not depend on the rounds before
    // it.
    auto co = base;
    RandomInputs(rng, co.in);
    RunCostModel(co.in, co.model, 8);
    ASSERT_EQ(FirstNonFinite(co.model), "") << "round " << round;
    // The random selection may be 0, so the second run walks through jobs 1 to 53 in turn. Over
    // 500 rounds each job comes up at least nine times.
    co.in.jobSelection = static_cast<int16_t>(1 + round % 53);
    RunCostModel(co.in, co.model, 10);
    ASSERT_EQ(FirstNonFinite(co.model), "") << "round " << round << " (pay stub only)";
    // Covers the head counts that FirstNonFinite does not look at. Layoffs and attrition may bring
    // a job down to 0 but not below.
    for (int j = 1; j <= kJobs; ++j)
      for (int y = 0; y <= 3; ++y) ASSERT_GE(co.model.results.Employment(j, y), 0) << round;
  }
}

// Degenerate companies and parameters that would divide by zero.
struct GuardCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  void (*spoil)(fixture::Company&);
};

class DivisorGuards : public ::testing::TestWithParam<GuardCase> {};

// The company is spoiled before its baseline is derived, so the start-up calculation meets the bad
// value as well as the later runs. The same model then goes through every contract length and
// selection, in full and in pay-stub mode.
TEST_P(DivisorGuards, YieldZeroInsteadOfNaN) {
  fixture::Company co;
  GetParam().spoil(co);
  fixture::DeriveStartUpBaseline(co.in, co.model);
  EXPECT_EQ(FirstNonFinite(co.model), "") << "baseline";
  for (int16_t years = 1; years <= 3; ++years) {
    co.in.contractYears = years;
    for (int16_t selection : {0, 2, 3, 20}) {
      co.in.jobSelection = selection;
      RunCostModel(co.in, co.model, 8);
      EXPECT_EQ(FirstNonFinite(co.model), "") << years << " years, selection " << selection;
      RunCostModel(co.in, co.model, 10);
      EXPECT_EQ(FirstNonFinite(co.model), "") << years << " years, selection " << selection;
    }
  }
}

// Job 40, which the wage tests use as a member of group 5, is among the jobs moved to group 4.
void NoGeneralHelp(fixture::Company& co) {
  for (int j = 30; j <= 50; ++j) co.model.jobs(j).group = 4;
}
// Both fields have to change, because the skill text and the job group are separate marks of a
// skilled job.
void NoSkilledTrades(fixture::Company& co) {
  for (int j = 1; j <= 10; ++j) co.model.jobs(j).group = 2, co.model.jobs(j).skill = "NO  ";
}
// The opposite case: no unskilled job is left to divide by.
void EverybodySkilled(fixture::Company& co) {
  for (int j = 1; j <= kJobs; ++j) co.model.jobs(j).group = 1, co.model.jobs(j).skill = "YES ";
}
// The Newton jobs are set to 0 as well, so that neither source supplies a job count.
void NobodyEmployed(fixture::Company& co) {
  for (int j = 1; j <= kJobs; ++j) co.model.jobs(j).employed = 0;
  for (int y = 1; y <= 3; ++y) co.in.option(items::NewtonJobs(y)) = 0;
}
void ZeroWorkWeek(fixture::Company& co) { co.in.params(4, 7) = 0, co.in.single(items::kScheduledWeek) = 0; }
// The same full absence in two units: a fraction of 1 in the parameter and 100 percent in the
// item. The share of time worked is then 1 - 1 = 0.
void FullAbsence(fixture::Company& co) { co.in.params(4, 8) = 1, co.in.assumption(items::kAbsenteeism) = 100; }
void NoDepreciationYears(fixture::Company& co) {
  co.in.params(3, 6) = 0;
  co.in.equipmentChoice = 3;
  // Gives 250, 300 and 350 jobs, so the case runs with Newton jobs that grow every year.
  for (int y = 1; y <= 3; ++y) co.in.option(items::NewtonJobs(y)) = 200.0f + 50 * y;
}
void NoSales(fixture::Company& co) { co.in.params(6, 12) = 0; }
void NoNewton(fixture::Company& co) {
  for (int y = 1; y <= 3; ++y) co.in.option(items::NewtonJobs(y)) = 0;
}
// With both ends of every range at 0 the midpoint, and so the wage, starts from 0.
void ZeroWages(fixture::Company& co) {
  for (int c = 1; c <= kClasses; ++c) co.model.classes(c).minRate = co.model.classes(c).maxRate = 0;
}
// The offer is switched on along with the zero spread, since an expiry of 0 would mean no offer
// and skip that calculation.
void NoTenureSpread(fixture::Company& co) {
  co.in.params(2, 1) = 0;
  co.in.option(items::kVspWeeksPerYear) = 2, co.in.option(items::kVspMaxWeeks) = 52, co.in.option(items::kVspExpiry) = 24;
}
// Class 99 and group 0 are values that a lookup by class or group must not use as an index.
void ClassOutOfRange(fixture::Company& co) { co.model.jobs(7).rateClass = 99, co.model.jobs(8).group = 0; }
// The smallest float above 0 is within the limits of these items; what is
// divided by it must not overflow the float it is stored in.
void TinyNewtonJobs(fixture::Company& co) {
  // About 1.4e-45. Going from this to 700 is a factor of about 5e47, far above the largest float
  // of about 3.4e38, so a test for exactly 0 is not enough.
  co.in.option(items::NewtonJobs(1)) = FLT_TRUE_MIN;
  co.in.option(items::NewtonJobs(2)) = 700;
}
void TinyCola(fixture::Company& co) {
  for (int y = 1; y <= 3; ++y) co.in.proposal(items::Cola(y)) = FLT_TRUE_MIN;
}
// The same offer as in NoTenureSpread, but with a spread that passes a comparison with 0 and still
// overflows when something is divided by it.
void TinyTenureSpread(fixture::Company& co) {
  co.in.params(2, 1) = FLT_TRUE_MIN;
  co.in.option(items::kVspWeeksPerYear) = 2, co.in.option(items::kVspMaxWeeks) = 52, co.in.option(items::kVspExpiry) = 24;
}

INSTANTIATE_TEST_SUITE_P(Cases, DivisorGuards,
                         ::testing::Values(GuardCase{"EmptyJobGroup", NoGeneralHelp},
                                           GuardCase{"NoSkilledTrades", NoSkilledTrades},
                                           GuardCase{"EverybodySkilled", EverybodySkilled},
                                           GuardCase{"NobodyEmployed", NobodyEmployed},
                                           GuardCase{"ZeroWorkWeek", ZeroWorkWeek},
                                           GuardCase{"FullAbsence", FullAbsence},
                                           GuardCase{"NoDepreciationYears", NoDepreciationYears},
                                           GuardCase{"NoSales", NoSales}, GuardCase{"NoNewton", NoNewton},
                                           GuardCase{"ZeroWages", ZeroWages},
                                           GuardCase{"NoTenureSpread", NoTenureSpread},
                                           GuardCase{"ClassOutOfRange", ClassOutOfRange},
                                           GuardCase{"TinyNewtonJobs", TinyNewtonJobs},
                                           GuardCase{"TinyCola", TinyCola},
                                           GuardCase{"TinyTenureSpread", TinyTenureSpread}),
                         [](const auto& info) { return std::string(info.param.name); });

// Finite is not enough for these two: the first must give 0 for the empty part alone, the second
// must still give a cost although a group has lost its jobs.
TEST(DivisorGuards, SpecificFallbacks) {
  fixture::Company co;
  NoSkilledTrades(co);
  fixture::DeriveStartUpBaseline(co.in, co.model);
  EXPECT_FLOAT_EQ(co.model.results.RealNetBase(2), 0);
  EXPECT_GT(co.model.results.RealNetBase(3), 0);

  fixture::Company general;
  NoGeneralHelp(general);
  general.in.option(items::Layoff(1, 4)) = 10;
  general.in.proposal(items::kSeveranceGeneral) = 2;
  fixture::DeriveStartUpBaseline(general.in, general.model);
  // Mode 4 is the shortest mode that fills the labour cost.
  RunCostModel(general.in, general.model, 4);
  EXPECT_GT(general.model.results.LabCost(13, 1), 0);
}

}  // namespace
}  // namespace pnx
