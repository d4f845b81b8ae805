// The costing desk in the program: the wage page's "fit to a package"
// pop-up sets the wage changes the search finds, and the Reports menu
// reaches each costing report in one key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "model/item_refs.h"
#include "platform/keys.h"
#include "session/goal_seek.h"
#include "support/program_harness.h"
#include "variables/gather.h"
#include "windows/fit_package.h"

namespace pnx::testing {
namespace {

using ::testing::HasSubstr;

constexpr int Esc = key::Esc, Enter = key::Enter;

// The measure a target names, with the wage changes of the program's items.
double MeasureWith(Program& p, const SeekTarget& target, const SeekItems& moved, float value) {
  const CostInputs in = GatherCostInputs(p.vars, p.config, p.selections);
  return SeekMeasure(target, WithWageChange(in, moved, value), p.model);
}

TEST(FitToAPackage, SetsTheWageChangesNearestTheAmountAndSaysSo) {
  struct Case {
    std::vector<int> picks;  // after G: the target's kind, then the items to move
    int item;                // the wage item under the cursor
    const char* amount;
    int kind, move;
  };
  const Case cases[] = {
      {{Enter, Enter}, 1, "5", 1, 1},                      // % of base, every year, both groups
      {{key::Down, key::Down, Enter, key::Down, key::Down, Enter}, 2, "400000", 3, 3},  // $, this item only
  };
  for (const Case& c : cases) {
    ProgramHarness h;
    h.keys({'2', '2', '1'});  // the wage page, in percent
    for (int i = 1; i < c.item; ++i) h.keys({key::Down});
    h.keys({'G'});
    for (int k : c.picks) h.keys({k});
    h.type(c.amount).keys({Enter});
    // The wait on the result box: after the menu keys, the moves, G, the
    // picks, the amount and its Enter.
    const int told = 3 + (c.item - 1) + 1 + static_cast<int>(c.picks.size() + std::strlen(c.amount)) + 1 + 1;
    h.keys({Esc, Esc, Esc, Esc, Esc});
    h.run();
    ASSERT_FALSE(h.result().stopped());
    const std::string screen = h.screenAtKey(told).screenText();
    EXPECT_THAT(screen, HasSubstr("A wage change of ")) << screen;

    Program& p = h.program();
    const float skilled = p.vars.ProposalItems(items::kWageSkilledYear1).value;
    const float unskilled = p.vars.ProposalItems(items::kWageUnskilledYear1).value;
    if (c.move == 3) {
      EXPECT_EQ(skilled, 0) << "only the unskilled item moves";
    } else {
      EXPECT_EQ(skilled, unskilled);
    }
    const float found = c.move == 3 ? unskilled : skilled;
    EXPECT_NE(found, 0);
    // No step either side comes nearer the amount.
    const SeekTarget target = FitTarget(c.kind, std::atof(c.amount), p.config.contractYears);
    const SeekItems moved = FitItems(c.move, c.item, p.config.contractYears);
    const double here = std::fabs(MeasureWith(p, target, moved, found) - target.value);
    for (float other : {found - 1, found + 1})
      EXPECT_LE(here, std::fabs(MeasureWith(p, target, moved, other) - target.value)) << other;
  }
}

TEST(FitToAPackage, AnOpenOutputWindowStaysOpenAndFollows) {
  ProgramHarness h;
  h.keys({'2', '2', '1', 'W', Enter, 'G', Enter, Enter, '5', Enter});
  h.keys({Esc, Esc, Esc, Esc, Esc, Esc});
  h.run();
  EXPECT_THAT(h.screenAtKey(11).row(25), HasSubstr("Strike Any Key"));
  EXPECT_THAT(h.screenAtKey(12).row(25), HasSubstr("W-WinOff")) << h.screenAtKey(12).screenText();
  EXPECT_NE(h.program().vars.ProposalItems(items::kWageSkilledYear1).value, 0);
}

TEST(FitToAPackage, EscLeavesTheWageChangesAsTheyWere) {
  for (const std::vector<int>& keys : {std::vector<int>{Esc}, {Enter, Esc}, {Enter, Enter, Esc}}) {
    ProgramHarness h;
    h.keys({'2', '2', '1', '3', 'G'});
    for (int k : keys) h.keys({k});
    h.keys({Esc, Esc, Esc, Esc});
    h.run();
    EXPECT_EQ(h.program().vars.ProposalItems(items::kWageSkilledYear1).value, 3);
    EXPECT_EQ(h.program().vars.ProposalItems(items::kWageUnskilledYear1).value, 0);
  }
}

TEST(CostingReports, EachIsOneKeyFromTheReportsMenu) {
  struct Case {
    int key;
    const char* shown;
  };
  for (const Case c : {Case{'B', "Cost by Item*"}, Case{'T', "Weekly Pay*"}, Case{'E', "Costing Explained"}}) {
    ProgramHarness h;
    h.keys({'4', c.key, Esc, Esc, Esc, Esc});
    h.run();
    EXPECT_TRUE(h.screenAtKey(3).shows(c.shown)) << h.screenAtKey(3).screenText();
  }
}

}  // namespace
}  // namespace pnx::testing
