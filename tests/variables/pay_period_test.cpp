/*
 * Turns a pay period number into a name and two hour factors, one for the scheduled week and one
 * for the straight-time week. The first test gives PayPeriodFor the two weeks as plain numbers;
 * the second goes through SelectPayPeriod, which takes them from the item tables of a
 * VariablesState.
 */
#include "variables/pay_period.h"

#include <gtest/gtest.h>

#include "model/item_refs.h"
#include "screen/colours.h"
#include "variables/catalogue.h"

namespace pnx {
namespace {

TEST(PayPeriods, FactorsFollowTheScheduledAndStraightWeeks) {
  struct Case {
    int period;
    float scheduled, straight;
    const char* name;
    float hours, straightHours;
  };
  const Case cases[] = {
      {0, 42.5f, 40, "Hourly", 1, 1},
      {1, 42.5f, 40, "Hourly", 1, 1},
      {2, 42.5f, 40, "Weekly", 42.5f, 40},
      {2, 38, 40, "Weekly", 38, 38},  // no overtime: the straight week is the scheduled one
      {3, 42.5f, 40, "Monthly", static_cast<float>(42.5 * 4.33), static_cast<float>(40 * 4.33)},
      {4, 42.5f, 37.5f, "Yearly", 42.5f * 52, 37.5f * 52},
      {5, 42.5f, 40, "Hourly", 1, 1},  // out of range: unset
      {-1, 42.5f, 40, "Hourly", 1, 1},
  };
  // The factors are hours per period: monthly, 42.5 x 4.33 = 184.025 scheduled hours against 40 x
  // 4.33 = 173.2 straight ones.
  for (const Case& c : cases) {
    PayPeriod p = PayPeriodFor(c.period, c.scheduled, c.straight);
    EXPECT_EQ(p.name, c.name) << c.period;
    EXPECT_FLOAT_EQ(p.hours, c.hours) << c.period;
    EXPECT_FLOAT_EQ(p.straightHours, c.straightHours) << c.period;
  }
}

TEST(PayPeriods, ChoosingOneSetsTheSelectionsFromTheItems) {
  VariablesState vars;
  ResetItems(vars, ItemColours{});
  LoadCatalogue(vars);
  // Written after ResetItems and LoadCatalogue, so neither call can replace the two weeks.
  vars.SingleItems(items::kScheduledWeek).value = 44;
  vars.ProposalItems(items::kStraightTimeWeek).value = 40;
  OutputSelections selections;
  selections.jobSelection = 7;
  SelectPayPeriod(selections, 2, vars);
  EXPECT_EQ(selections.payPeriod, 2);
  EXPECT_EQ(selections.periodName, "Weekly");
  EXPECT_FLOAT_EQ(selections.periodHours, 44);
  EXPECT_FLOAT_EQ(selections.periodStraightHours, 40);
  EXPECT_EQ(selections.jobSelection, 7);  // the job is another selection
}

}  // namespace
}  // namespace pnx
