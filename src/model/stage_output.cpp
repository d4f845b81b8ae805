// Output in index units (Grandville 100 and Newton 30 in year 0), demand,
// sales and inventory; the skill-mix effect behind the IMPROSHARE bonus.
#include "model/stages.h"

namespace pnx {

namespace {

// The average job number of a workforce lacking a head count to divide by.
constexpr float kFallbackAjn = 20.726f;

// Employment-weighted mean job number of year t; a lower one means a more
// skilled workforce.
void EvaluateAjn(RunContext& r, int t) {
  r.ajnPrevious = r.ajnCurrent;
  // Whole numbers well below 2^53: the sum is exact in integers as in double.
  const long long weighted = r.jobWeightedHeads[static_cast<std::size_t>(t)];
  r.ajnCurrent = Quotient(static_cast<double>(weighted), r.t.EmpDist(1, t));
  if (t == 0) r.ajnPrevious = r.ajnCurrent;
  if (t > 0 && r.in.equipmentChoice == 2) r.ajnCurrent = f32(r.ajnCurrent * (1.0 - r.x.ajnMitigation));
  if (r.ajnPrevious == 0) r.ajnPrevious = kFallbackAjn;
}

// Growth of Grandville output per unit of an input (hours worked, hours
// present): this year's output against last year's scaled by the input.
float OutputPerUnitGrowth(const ResultTables& t, int inputRow, int y) {
  const double now = t.Hours(inputRow, y), before = t.Hours(inputRow, y - 1);
  if (!(before > 0) || !(now > 0)) return 0;
  const double expected = now * t.Produce(6, y - 1) / before;
  return expected != 0 ? finiteOr0(t.Produce(6, y) / expected - 1) : 0.0f;
}

float OutputPerCostGrowth(const ResultTables& t, int y) {
  const int p = y == 1 ? 0 : 2 * y - 3;
  const double costBefore = t.LabCost(10, p), costNow = t.LabCost(10, 2 * y - 1);
  if (costBefore == 0) return 0;
  const double before = t.Produce(6, y - 1) / costBefore;
  if (before == 0 || costNow == 0) return 0;
  return finiteOr0(t.Produce(6, y) / costNow / before - 1);
}

float MarketGrowth(const ModelTerms& x) {
  const int16_t m = nearest(x.market);
  if (m < 0) return f32(m * static_cast<double>(x.marketGrowthDown));
  if (m > 0) return f32(m * static_cast<double>(x.marketGrowthUp));
  return 0;
}

void GrandvilleOutput(RunContext& r, int y) {
  auto& pr = r.t.Produce;
  const auto& h = r.t.Hours;
  pr(1, y) = y == 1 ? 100.0f : pr(6, y - 1);
  if (h(9, y - 1) > 0) {
    const float change = MaxOf(-1, finiteOr0((static_cast<double>(h(9, y)) - h(9, y - 1)) / h(9, y - 1)));
    pr(2, y) = f32(static_cast<double>(pr(1, y)) * change);
  } else if (h(9, y) != 0) {
    pr(2, y) = f32(Quotient(h(9, y), h(9, 0)) * 100.0);
  }
  EvaluateSkillMix(r, y);
  // The fractional effects apply to the base already corrected for hours.
  const double corrected = static_cast<double>(pr(1, y)) + pr(2, y);
  pr(6, y) = pr(2, y);
  for (int k = 3; k <= 5; ++k) {
    pr(k, y) = f32(pr(k, y) * corrected);
    pr(6, y) = f32(static_cast<double>(pr(6, y)) + pr(k, y));
  }
  pr(6, y) = f32(static_cast<double>(pr(6, y)) + pr(1, y));
  pr(7, y) = OutputPerUnitGrowth(r.t, 9, y);
  pr(8, y) = OutputPerUnitGrowth(r.t, 5, y);
  pr(9, y) = OutputPerCostGrowth(r.t, y);
}

void NewtonOutput(RunContext& r, int y) {
  auto& pr = r.t.Produce;
  const auto& emp = r.t.EmpDist;
  pr(10, y) = y == 1 ? 30.0f : pr(13, y - 1);
  pr(11, y) = emp(3, y - 1) != 0 ? finiteOr0((emp(3, y) / static_cast<double>(emp(3, y - 1)) - 1) * pr(10, y)) : 0.0f;
  pr(12, y) = r.in.equipmentChoice == 3 && y == 1
                  ? f32(static_cast<double>(r.x.equipmentImpactNewton) * pr(10, y))
                  : 0.0f;
  pr(13, y) = f32(static_cast<double>(pr(10, y)) + pr(11, y) + pr(12, y));
}

// Sales are capped by demand and by output plus last year's inventory.
void DemandAndSales(RunContext& r, int y) {
  auto& pr = r.t.Produce;
  pr(14, y) = f32(static_cast<double>(pr(6, y)) + pr(13, y));
  const double base = static_cast<double>(pr(1, y)) + pr(10, y);
  pr(15, y) = Quotient(pr(14, y) - base, base);
  pr(16, y) = f32(pr(16, y - 1) * (1.0 + MarketGrowth(r.x)));
  pr(17, y) = MinOf(f32(static_cast<double>(pr(14, y)) + pr(20, y - 1)), pr(16, y));
  pr(18, y) = MaxOf(0, f32(static_cast<double>(pr(16, y)) - pr(17, y)));
  pr(19, y) = f32(static_cast<double>(pr(14, y)) - pr(17, y));
  pr(20, y) = f32(static_cast<double>(pr(20, y - 1)) + pr(19, y));
}

}  // namespace

void EvaluateSkillMix(RunContext& r, int y) {
  if (y <= r.skillMixYears) return;  // rows 3 to 5 and the gain hold it already
  r.skillMixYears = y;
  auto& pr = r.t.Produce;
  if (y == 1) EvaluateAjn(r, 0);
  EvaluateAjn(r, y);
  pr(3, y) = r.ajnCurrent != 0
                 ? finiteOr0((static_cast<double>(r.ajnPrevious) - r.ajnCurrent) * r.x.ajnEffect / r.ajnPrevious)
                 : 0.0f;
  pr(4, y) = r.in.equipmentChoice == 2 && y == 1 ? r.x.equipmentImpactGrandville : 0.0f;
  pr(5, y) = f32(r.x.productivity / 100.0);
  r.t.ProductivityGain(y) = f32(static_cast<double>(pr(3, y)) + pr(5, y));
}

void ComputeOutputAndSales(RunContext& r) {
  for (int y = 1; y <= r.years; ++y) {
    GrandvilleOutput(r, y);
    NewtonOutput(r, y);
    DemandAndSales(r, y);
  }
}

}  // namespace pnx
