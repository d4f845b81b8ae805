// The costing desk on the sample kit: cost by item adding up to the package
// (static and dynamic, with and without layoffs), the goal seek's outcomes,
// and a member's view against the pay stub the output window shows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "model/costing.h"
#include "model/item_refs.h"
#include "session/goal_seek.h"
#include "session/item_costs.h"
#include "session/kit_session.h"
#include "session/member_view.h"
#include "support/temp_folder.h"
#include "variables/gather.h"
#include "variables/pay_period.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// The kit loaded as at start-up with one of its proposals ("" for none).
struct Kit {
  // Declared before the session, so it is destroyed after it: the copied files stay on disk as
  // long as the session that was loaded from them.
  testing::TempFolder dir{"costing-desk"};
  KitSession session;
  // Works on a copy of the built kit, then loads it and, for a non-empty name, retrieves that
  // proposal on top. The checks are EXPECT because a constructor cannot hold gtest's ASSERT
  // macros, so a failed load is reported but the test body still runs.
  explicit Kit(const std::string& proposal = "") {
    const fs::path kit = fs::path(PNX_BINARY_DIR) / "kit";
    for (const char* name : {"PNX.PRM", "JOBS.REC", "CLASS.REC", "UNION1.PNX", "MGMT1.PNX", "RAISE5.PNX"})
      fs::copy_file(kit / name, dir.path() / name);
    // Neither call below is given a folder, so the copy has to be the current folder for both; the
    // guard lasts to the end of the constructor.
    testing::CurrentFolder here(dir.path());
    EXPECT_TRUE(LoadKitSession(session).ok);
    if (!proposal.empty()) {
      EXPECT_TRUE(RetrieveIntoSession(session, proposal).ok);
    }
  }
  // Gathers afresh from the session at each call, so a test can alter what it gets and call again
  // for the proposal as the session holds it.
  CostInputs inputs() const { return GatherCostInputs(session.vars, session.config, session.selections); }
  const ModelState& model() const { return session.model; }
};

// UNION1 with management's layoffs of a fifth of the operators in year 1
// and of the general help in year 2: severance on top of the union's raises.
CostInputs WithLayoffs(CostInputs in) {
  // The first index is the year, the second the group of workers, and the value a percentage: 20
  // is the fifth of the operators. The inputs come in by value, so a caller can still compare with
  // its own set without layoffs.
  in.option(items::Layoff(1, 2)) = 20;
  in.option(items::Layoff(2, 5)) = 15;
  return in;
}

// Relative to the size of the figure, with a floor for small ones: 20,000,000 may differ by 20,
// while 0 may differ by 0.000001. Without the floor a package of zero would demand an exact match.
double Tolerance(double value) { return 1e-6 * std::max(1.0, std::fabs(value)); }

// Takes the table apart column by column: the cost with every item at its default, each item's own
// cost, and the part that arises from items together must come back to the package. It runs over
// the whole array, so columns beyond a short contract must add up as well.
void ExpectAddsUp(const ItemCostTable& t, const std::string& what) {
  for (std::size_t i = 0; i < t.package.size(); ++i) {
    // Both parts belong in the sum: the defaults can cost something over the base year without any
    // item in use, and items that depend on each other leave an amount no single item carries.
    double sum = t.defaults[i] + t.together[i];
    for (const ItemCost& item : t.items) sum += item.dollars[i];
    EXPECT_NEAR(sum, t.package[i], Tolerance(t.package[i])) << what << ", column " << i;
  }
}

// --- cost by item -----------------------------------------------------------------

TEST(CostByItem, AddsUpToThePackageTheCostingSummaryShows) {
  struct Case {
    const char* proposal;
    bool layoffs;
  };
  // RAISE5 brings in a one-year contract, and the last case adds layoffs, the one input here that
  // pulls the static and dynamic bases apart.
  for (const Case c : {Case{"UNION1", false}, Case{"MGMT1", false}, Case{"RAISE5", false}, Case{"UNION1", true}}) {
    Kit kit(c.proposal);
    const CostInputs in = c.layoffs ? WithLayoffs(kit.inputs()) : kit.inputs();
    // Measured by a separate run on the same inputs, so the item table is checked against figures
    // it did not produce itself.
    const CostingMeasures measures = MeasureCosting(RunForCosting(in, kit.model()));
    const std::string what = std::string(c.proposal) + (c.layoffs ? " with layoffs" : "");
    for (CostBasis basis : {CostBasis::Dynamic, CostBasis::Static}) {
      const ItemCostTable t = CostByItem(in, kit.model(), basis);
      ExpectAddsUp(t, what);
      EXPECT_FALSE(t.items.empty()) << what;
      // The measured run lets the workforce change, as the dynamic basis does. The static package
      // leaves the layoffs out, so in the last case it would not match these measures.
      if (basis == CostBasis::Dynamic) {
        for (int y = 1; y <= t.contractYears; ++y)
          EXPECT_NEAR(t.package[static_cast<std::size_t>(y)], measures.year(y).costOverBase,
                      Tolerance(measures.year(y).costOverBase))
              << what << ", year " << y;
        EXPECT_NEAR(t.package[kLifeOfContract], measures.lifeOfContractCost, Tolerance(measures.lifeOfContractCost));
      }
    }
  }
}

TEST(CostByItem, ListsTheItemsInUseInCatalogueOrder) {
  Kit kit("UNION1");
  CostInputs in = kit.inputs();
  // UNION1 does change this item, as a later test shows, so its absence from the list below comes
  // from this line.
  in.proposal(items::kHolidays) = 7;  // back at its default: not listed
  const ItemCostTable t = CostByItem(in, kit.model(), CostBasis::Dynamic);
  std::vector<std::string> names;
  for (const ItemCost& item : t.items) names.push_back(item.name);
  const std::vector<std::string> expected = {
      "Wage Yr 1, Skilled",  "Wage Yr 1, Unskilled",   "Wage Yr 2, Skilled",    "Wage Yr 2, Unskilled",
      "Wage Yr 3, Skilled",  "Wage Yr 3, Unskilled",   "COLA Yr 1",             "COLA Yr 2",
      "COLA Yr 3",           "Profit Sharing Threshold", "Profits Shared",      "Paid Sick Days",
      "Paid Personal Days",  "Vacation, 10-15 Yrs",    "Vacation, 15-20 Yrs",   "Vacation, 20-25 Yrs",
      "Vacation, over 25 Yrs", "Employee Health Cover", "Dependent Health Cover", "Pension Funding",
      "Pension Benefit",     "Severance, Layoffs",     "Severance, Automation", "SUB Funding"};
  EXPECT_EQ(names, expected);
  // The 24 names make 26 runs. An item listed but not run, or run twice, would show here even if
  // the dollars were right.
  EXPECT_EQ(t.runs, static_cast<int>(expected.size()) + 2);  // the package, each item, every item at default
  // Paid vacation moves hours worked, not the wage bill, and severance costs
  // nothing without layoffs; raises and the company's health share cost money.
  for (const ItemCost& item : t.items)
    if (item.name.starts_with("Wage") || item.name.find("Health") != std::string::npos) {
      EXPECT_GT(item.dollars[kLifeOfContract], 0) << item.name << " costs money";
    }
}

TEST(CostByItem, WithEveryItemAtItsDefaultNothingIsListedAndTheBaseIsThePackage) {
  Kit kit;
  // No proposal was retrieved, so every item is at its default and both the default figures and
  // the package describe the same inputs. That is why exact equality is asked for below, and
  // nothing can be left over as a joint cost.
  const ItemCostTable t = CostByItem(kit.inputs(), kit.model(), CostBasis::Dynamic);
  EXPECT_TRUE(t.items.empty());
  for (std::size_t i = 0; i < t.package.size(); ++i) {
    EXPECT_EQ(t.defaults[i], t.package[i]);
    EXPECT_EQ(t.together[i], 0);
  }
  // An item put to its default in one proposal costs nothing: the package
  // is the one without it.
  Kit union1("UNION1");
  CostInputs in = union1.inputs();
  // The name has to match a catalogue entry exactly, since the result is dereferenced at once.
  const CostedItem& holidays = *std::find_if(CostedItems().begin(), CostedItems().end(),
                                             [](const CostedItem& i) { return i.name == "Paid Holidays"; });
  EXPECT_TRUE(ItemInUse(in, holidays));
  const CostInputs without = WithItemAtDefault(in, holidays);
  EXPECT_FALSE(ItemInUse(without, holidays));
  // Putting an item to its default a second time changes nothing, so the difference between the
  // two packages, which is the item's cost, is exactly zero.
  EXPECT_EQ(PackageCost(without, union1.model()), PackageCost(WithItemAtDefault(without, holidays), union1.model()));
}

TEST(CostByItem, FrontAndBackLoadedRaisesCostTheSameInTheLastYearButNotOverTheLife) {
  Kit kit("UNION1");
  // Costs UNION1 with its raises replaced by the three given, the same for skilled and unskilled.
  // Each call gathers new inputs, so the front-loaded run leaves nothing behind for the
  // back-loaded one.
  auto raises = [&](float y1, float y2, float y3) {
    CostInputs in = kit.inputs();
    // A later raise also raises the COLA paid so far: without COLA the two
    // come to the same wage in year 3.
    for (int y = 1; y <= 3; ++y) in.proposal(items::Cola(y)) = 0;
    const float r[] = {y1, y2, y3};
    for (int y = 1; y <= 3; ++y) in.proposal(items::WageSkilled(y)) = in.proposal(items::WageUnskilled(y)) = r[y - 1];
    return PackageCost(in, kit.model());
  };
  const YearCosts front = raises(6, 0, 0), back = raises(0, 0, 6);
  // These are percent raises: a wage of $10.00 stands at $10.60 in year 3 whether the 6 percent
  // came in year 1 or year 3. The tolerance is looser than elsewhere, 0.01 percent of the figure.
  EXPECT_NEAR(front[3], back[3], 1e-4 * std::fabs(front[3]));
  // The early raise is paid for longer, so its lead over the life of the contract must be more
  // than half of its lead in year 1. The check after this one makes sure that year-1 lead is above
  // zero, without which this bound would say little.
  EXPECT_GT(front[kLifeOfContract] - back[kLifeOfContract], 0.5 * (front[1] - back[1]));
  EXPECT_GT(front[1], back[1]);
}

TEST(CostByItem, StaticEqualsDynamicUnlessSomethingChangesTheWorkforce) {
  Kit kit("UNION1");
  const CostInputs in = kit.inputs();
  // Flattens the package and every item's dollars into one vector, so a single comparison covers
  // the whole table, including the number of items.
  auto figures = [](const ItemCostTable& t) {
    std::vector<double> all(t.package.begin(), t.package.end());
    for (const ItemCost& item : t.items) all.insert(all.end(), item.dollars.begin(), item.dollars.end());
    return all;
  };
  // UNION1 alone lays nobody off, so both bases must give the very same doubles, not just close
  // ones.
  EXPECT_EQ(figures(CostByItem(in, kit.model(), CostBasis::Static)),
            figures(CostByItem(in, kit.model(), CostBasis::Dynamic)));

  const CostInputs laidOff = WithLayoffs(in);
  const ItemCostTable dynamic = CostByItem(laidOff, kit.model(), CostBasis::Dynamic);
  const ItemCostTable statics = CostByItem(laidOff, kit.model(), CostBasis::Static);
  EXPECT_LT(dynamic.package[1], statics.package[1]) << "fewer workers cost less, severance and all";
  // The static basis keeps the workforce as it was, so adding layoffs must leave its package
  // exactly as it is without them.
  EXPECT_EQ(statics.package, CostByItem(in, kit.model(), CostBasis::Static).package);
  EXPECT_NE(dynamic.together[1], 0) << "the layoffs' severance depends on the severance item";
}

TEST(CostByItem, PerHourFiguresDivideByTheRunsHours) {
  Kit kit("UNION1");
  const ItemCostTable t = CostByItem(kit.inputs(), kit.model(), CostBasis::Dynamic);
  // Paid and worked hours must differ for the checks below to tell the two divisors apart; it also
  // keeps the paid hours above zero.
  ASSERT_GT(t.paidHours[1], t.hoursWorked[1]);
  // Costs are chosen so the answer is known: one dollar for each paid hour is 100 cents an hour,
  // two dollars for each hour worked is 200, and a quarter of the base compensation is 25 percent.
  EXPECT_DOUBLE_EQ(t.centsPerPaidHour(t.paidHours[1], 1), 100);
  EXPECT_DOUBLE_EQ(t.centsPerHourWorked(2 * t.hoursWorked[kLifeOfContract], kLifeOfContract), 200);
  EXPECT_DOUBLE_EQ(t.percentOfBase(t.baseCompensation / 4), 25);
}

TEST(CostByItem, OnlyTheOvertimePremiumRollsUpACentOnASteadyWorkforce) {
  Kit kit("UNION1");
  CostInputs in = kit.inputs();
  const CostingMeasures withOvertime = MeasureCosting(RunForCosting(in, kit.model()));
  in.single(items::kScheduledWeek) = 40;  // the straight-time week: no overtime
  const CostingMeasures without = MeasureCosting(RunForCosting(in, kit.model()));
  for (int y = 1; y <= 3; ++y) {
    // With no overtime a cent on the wage costs one cent once rolled up, to within a thousandth.
    EXPECT_NEAR(without.year(y).centRolledUp / without.year(y).centStraightTime, 1, 1e-3) << "year " << y;
    // At UNION1's own scheduled week the same cent costs about 1.6 percent more; ratios from 1.014
    // to 1.018 pass.
    EXPECT_NEAR(withOvertime.year(y).centRolledUp / withOvertime.year(y).centStraightTime, 1.016, 2e-3);
  }
}

// --- goal seek --------------------------------------------------------------------

SeekItems AllYears() {
  SeekItems items;
  // Indexed by contract year, so place 0 is a filler that stays false. The skill choice is left at
  // its default, which moves skilled and unskilled wages alike.
  items.years = {false, true, true, true};
  return items;
}

TEST(GoalSeek, MeetsReachesOrNamesTheNearest) {
  Kit kit("UNION1");
  const CostInputs in = kit.inputs();
  const SeekItems items = AllYears();
  // Gives the figure the seek should see at a wage change, using the seek's own helpers. Targets
  // built from it are known to be reachable at that value.
  auto measureAt = [&](const SeekTarget& t, float value) {
    return SeekMeasure(t, WithWageChange(in, items, value), kit.model());
  };
  struct Case {
    SeekUnit unit;
    int year;
    double value;  // NaN: the measure at `at`; with `between`, midway to the next step
    float at;
    bool between;
    SeekOutcome outcome;
    float expected;
  };
  const double here = std::nan("");
  const Case cases[] = {
      {SeekUnit::PercentOfBase, 3, here, 4, false, SeekOutcome::Met, 4},
      {SeekUnit::Dollars, 0, here, -3, false, SeekOutcome::Met, -3},
      {SeekUnit::Dollars, 1, here, 2, true, SeekOutcome::WithinStep, 2},
      {SeekUnit::PercentOfBase, 0, 1e6, 0, false, SeekOutcome::AboveReach, 25},
      {SeekUnit::Dollars, 2, -1e12, 0, false, SeekOutcome::BelowReach, -25},
  };
  for (const Case& c : cases) {
    SeekTarget target{c.unit, c.year, c.value};
    if (std::isnan(c.value)) {
      // Measured while the target's value is still NaN, so the measure must rest on the unit and
      // year alone. For the case between steps, if 2 percent measured 100 and 3 percent measured
      // 200, the target would be 130, and 2 is the nearer step.
      target.value = measureAt(target, c.at);
      // A little above the step: nearer it than the next.
      if (c.between) target.value += 0.3 * (measureAt(target, c.at + 1) - target.value);
    }
    const SeekResult r = SeekWageChange(in, kit.model(), target, items);
    EXPECT_EQ(r.outcome, c.outcome) << SeekResultText(r, target, in.wageUnit);
    // Out-of-reach targets must end on the limit itself, 25 or -25, and the others on the step
    // they were built from.
    EXPECT_EQ(r.value, c.expected) << SeekTargetText(target);
    EXPECT_GE(r.value, r.minimum);
    EXPECT_LE(r.value, r.maximum);
    EXPECT_EQ(SeekMeasure(target, r.inputs, kit.model()), r.achieved) << "the proposal found, run again";
    // From -25 to 25 there are 51 whole-percent steps, so ten runs rule out a search that tries
    // them one by one.
    EXPECT_LE(r.runs, 10);
    // One value goes into every chosen year and both skill groups, rather than being added to what
    // the union had asked for.
    for (int y = 1; y <= 3; ++y) {
      EXPECT_EQ(r.inputs.proposal(items::WageSkilled(y)), r.value);
      EXPECT_EQ(r.inputs.proposal(items::WageUnskilled(y)), r.value);
    }
  }
}

TEST(GoalSeek, MovesOnlyTheNamedItemsOnTheDollarSteps) {
  Kit kit("UNION1");
  CostInputs in = kit.inputs();
  in.wageUnit = 2;
  // Every wage item starts at the same 50 cents, so any item moved by mistake stands out in the
  // last loop.
  for (int i = 1; i <= 6; ++i) in.proposal(items::kWagePage, i) = 0.5f;
  SeekItems items;
  items.years[2] = true;
  items.skill = SeekSkill::Unskilled;
  SeekTarget target{SeekUnit::PercentOfBase, 2, 0};
  // 1.25 is 25 steps of 5 cents, a value the dollar scale can hit exactly, so the outcome must be
  // Met rather than WithinStep.
  target.value = SeekMeasure(target, WithWageChange(in, items, 1.25f), kit.model());
  const SeekResult r = SeekWageChange(in, kit.model(), target, items);
  EXPECT_EQ(r.outcome, SeekOutcome::Met);
  EXPECT_FLOAT_EQ(r.value, 1.25f);
  EXPECT_FLOAT_EQ(r.step, 0.05f);
  EXPECT_FLOAT_EQ(r.minimum, -2);
  EXPECT_FLOAT_EQ(r.maximum, 2);
  // The page holds a skilled and an unskilled item for each year in turn, so year 2 unskilled is
  // item 4; the other five must still read 0.5.
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(r.inputs.proposal(items::kWagePage, i), i == 4 ? r.value : 0.5f) << "item " << i;
}

TEST(GoalSeek, RefusesYearsOutsideTheContract) {
  Kit kit("RAISE5");  // one year
  const CostInputs in = kit.inputs();
  SeekItems year2;
  year2.years[2] = true;
  SeekItems year1;
  year1.years[1] = true;
  // A problem comes back as text and an empty string means none. In turn: a raise in a year the
  // contract lacks, a target measured in such a year, no year chosen, a target that is not a
  // number, and last a sound request.
  EXPECT_NE(SeekProblem(in, {SeekUnit::Dollars, 1, 0}, year2), "");
  EXPECT_NE(SeekProblem(in, {SeekUnit::Dollars, 2, 0}, year1), "");
  EXPECT_NE(SeekProblem(in, {SeekUnit::Dollars, 1, 0}, SeekItems{}), "");
  EXPECT_NE(SeekProblem(in, {SeekUnit::Dollars, 1, std::nan("")}, year1), "");
  EXPECT_EQ(SeekProblem(in, {SeekUnit::Dollars, 1, 0}, year1), "");
  // The seek makes the same check itself, so a caller that skips SeekProblem gets this outcome
  // instead of a search.
  EXPECT_EQ(SeekWageChange(in, kit.model(), {SeekUnit::Dollars, 2, 0}, year1).outcome, SeekOutcome::NothingToMove);
}

// --- a member's view --------------------------------------------------------------

TEST(MemberView, EqualsThePaystubTheOutputWindowShows) {
  for (const char* proposal : {"UNION1", "MGMT1"}) {
    Kit kit(proposal);
    for (int selection : {1, 3, 14}) {
      for (int period : {1, 2, 4}) {
        // From the second round on, the session still holds the previous selection, period and
        // results. The view must therefore follow the selection and period passed to it, not those
        // in the session.
        const MemberPaystub view =
            RunMemberPaystub(proposal, kit.inputs(), kit.model(), selection, period);
        // As the Employee Paystub window selects and runs.
        KitSession& s = kit.session;
        s.selections.jobSelection = static_cast<int16_t>(selection);
        // Both selections have to be in place before the run, since the pay stub is filled by
        // RunModel from what is selected at that moment.
        SelectPayPeriod(s.selections, static_cast<int16_t>(period), s.vars);
        RunModel(s.vars, s.config, s.selections, s.model, 7);
        for (int y = 1; y <= view.contractYears; ++y)
          for (int row = 1; row <= kPaystubRows; ++row)
            EXPECT_EQ(view.at(row, y), s.model.results.Paystub(row, y))
                << proposal << " selection " << selection << " period " << period << " row " << row;
      }
    }
  }
}

TEST(MemberView, SaysWhoIsBetterOffByHowMuch) {
  MemberPaystub first, other;
  first.name = "MGMT1", other.name = "UNION1";
  // The two contracts differ in length on purpose: the sentences must stop after year 2, the last
  // year both have.
  first.contractYears = 3, other.contractYears = 2;
  // 512.344 less 500 is 12.344, shown as $12.34. In year 2 the difference is 500 less 510, and the
  // sentence turns to "worse off" with a positive $10.00.
  first.rows[1][kNetPayRow] = 500, other.rows[1][kNetPayRow] = 512.344;
  first.rows[2][kNetPayRow] = 510, other.rows[2][kNetPayRow] = 500;
  EXPECT_EQ(NetPaySentences(first, other, 2),
            (std::vector<std::string>{"UNION1 is better off than MGMT1 by $12.34 a week in year 1.",
                                      "UNION1 is worse off than MGMT1 by $10.00 a week in year 2."}));
  // Comparing a stub with itself reaches the wording for equal pay; period 3 reads as a month
  // where 2 above read as a week.
  EXPECT_EQ(NetPaySentences(first, first, 3).front(), "MGMT1 nets the same as MGMT1 a month in year 1.");
}

}  // namespace
}  // namespace pnx
