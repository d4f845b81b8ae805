// The pay periods an output window can show figures for, and what choosing
// one sets in the selections the cost model reads.
#pragma once

#include <cstdint>
#include <string>

#include "variables/globals.h"
#include "variables/items.h"

namespace pnx {

constexpr int16_t kPayPeriods = 4;  // 1 hourly, 2 weekly, 3 monthly, 4 yearly; 0 unset

// The pay period's name and factors for the model: hours in the period and
// straight-time hours in it, from the scheduled hours of an average week and
// the straight-time work week. Periods 0 (unset) and 1 are hourly; a period
// out of range is read as unset.
struct PayPeriod {
  std::string name;
  float hours = 1, straightHours = 1;
};
PayPeriod PayPeriodFor(int payPeriod, float scheduledWeek, float straightTimeWeek);

// Sets payPeriod, periodName and the period's hours from the items' scheduled
// and straight-time weeks.
void SelectPayPeriod(OutputSelections& selections, int16_t payPeriod, const VariablesState& vars);

}  // namespace pnx
