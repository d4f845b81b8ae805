// COLA, the year-1 rate-class ranges and every job's hourly wage by year.
#include <cmath>

#include "model/stages.h"

namespace pnx {

namespace {

// The COLA is always projected over three years, whatever the contract's
// length: index 0 keeps the year-0 CPI, index y becomes dollars per hour.
void ComputeCola(RunContext& r) {
  auto& cola = r.t.Cola;
  cola(0) = r.x.cpi0;
  for (int y = 3; y >= 1; --y) cola(y) = f32(cola(0) * YearPower(r.cpiFactor, y));
  for (int y = 3; y >= 1; --y) cola(y) = f32(static_cast<double>(cola(y)) - cola(y - 1));
  for (int y = 3; y >= 1; --y) cola(y) = f32(static_cast<double>(cola(y)) * r.x.colaCents(y) / 100);
}

float RaisedRate(float rate, float change, int wageUnit) {
  return wageUnit == 2 ? f32(static_cast<double>(rate) + change) : f32(rate * (1.0 + change / 100.0));
}

// Year 1 classifies by the class's skill text.
void ComputeYearOneRanges(RunContext& r) {
  for (int c = 1; c <= kClasses; ++c) {
    RateClass& rc = r.model.classes(c);
    const float change = HasClassSkill(rc.skill) ? r.x.skilledChange(1) : r.x.unskilledChange(1);
    rc.minRate1 = RaisedRate(rc.minRate, change, r.in.wageUnit);
    rc.maxRate1 = RaisedRate(rc.maxRate, change, r.in.wageUnit);
  }
}

// The midpoint of the new range plus the COLA; the change is shown to a
// tenth of a percent.
void ComputeYearOneWages(RunContext& r) {
  auto& wages = r.t.Wages;
  for (int j = 1; j <= kJobs; ++j) {
    const RateClass* rc = ClassOf(r.model, r.model.jobs(j));
    const double lo = rc ? rc->minRate1 : 0, hi = rc ? rc->maxRate1 : 0;
    wages(j, 1) = f32((hi - lo) / 2 + lo + r.t.Cola(1));
    const float base = wages(j, 0);
    if (base != 0) {
      const int16_t tenths = nearest(1000.0 * (static_cast<double>(wages(j, 1)) - base) / base);
      wages(j, 2) = f32(tenths / 10.0);
    } else {
      wages(j, 2) = 0;
    }
  }
}

// Later years classify by job group: group 1 gets the skilled change.
void ComputeLaterWages(RunContext& r) {
  auto& wages = r.t.Wages;
  for (int y = 2; y <= r.years; ++y) {
    const int c = 2 * y - 1;
    for (int j = 1; j <= kJobs; ++j) {
      const float change = r.model.jobs(j).group == 1 ? r.x.skilledChange(y) : r.x.unskilledChange(y);
      const float previous = wages(j, c - 2);
      wages(j, c) = RaisedRate(previous, change, r.in.wageUnit);
      wages(j, c) = f32(static_cast<double>(wages(j, c)) + r.t.Cola(y));
      wages(j, c + 1) = previous != 0 ? finiteOr0(100.0 * (static_cast<double>(wages(j, c)) - previous) / previous) : 0.0f;
    }
  }
}

}  // namespace

void ComputeWages(RunContext& r) {
  ComputeCola(r);
  ComputeYearOneRanges(r);
  ComputeYearOneWages(r);
  ComputeLaterWages(r);
}

}  // namespace pnx
