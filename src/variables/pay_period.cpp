/*
 * Turns a pay period choice into a name and two hour factors, and stores them together in the
 * selections.
 */
#include "variables/pay_period.h"

#include "core/numbers.h"
#include "model/item_refs.h"
#include "model/results.h"

namespace pnx {

namespace {

struct PayPeriodRow {
  const char* name;
  double weeks;  // 0: hourly figures
};
// Index 0 is the unset period, which the model reads as hourly.
constexpr PayPeriodRow kPayPeriodRows[kPayPeriods + 1] = {
    {"Hourly", 0}, {"Hourly", 0}, {"Weekly", 1}, {"Monthly", 4.33}, {"Yearly", 52}};

}  // namespace

PayPeriod PayPeriodFor(int payPeriod, float scheduledWeek, float straightTimeWeek) {
  const PayPeriodRow& row = kPayPeriodRows[payPeriod >= 0 && payPeriod <= kPayPeriods ? payPeriod : 0];
  // Zero weeks marks an hourly row; multiplying by it would give factors of 0 instead of 1.
  if (row.weeks == 0) return {row.name, 1.0f, 1.0f};
  // Straight time is capped at the scheduled week. Monthly, with 42 scheduled and 40 straight-time
  // hours, gives 181.86 and 173.2.
  return {row.name, f32(double{scheduledWeek} * row.weeks),
          f32(double{MinOf(scheduledWeek, straightTimeWeek)} * row.weeks)};
}

void SelectPayPeriod(OutputSelections& selections, int16_t payPeriod, const VariablesState& vars) {
  PayPeriod period = PayPeriodFor(payPeriod, vars.SingleItems(items::kScheduledWeek).value, vars.ProposalItems(items::kStraightTimeWeek).value);
  selections.payPeriod = payPeriod;
  selections.periodName = period.name;
  selections.periodHours = period.hours;
  selections.periodStraightHours = period.straightHours;
}

}  // namespace pnx
