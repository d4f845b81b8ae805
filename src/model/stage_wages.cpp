// COLA, the year-1 rate-class ranges and every job's hourly wage by year.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "model/stages.h"

namespace pnx {

namespace {

// The COLA is always projected over three years, whatever the contract's
// length: index 0 keeps the year-0 CPI, index y becomes dollars per hour.
void ComputeCola(RunContext& r) {
  auto& cola = r.t.Cola;
  cola(0) = r.x.cpi0;
  for (int y = 3; y >= 1; --y) cola(y) = f32(cola(0) * r.yearPower(r.cpiFactor, y));
  for (int y = 3; y >= 1; --y) cola(y) = f32(static_cast<double>(cola(y)) - cola(y - 1));
  for (int y = 3; y >= 1; --y) cola(y) = f32(static_cast<double>(cola(y)) * r.x.colaCents(y) / 100);
}

float RaisedRate(float rate, float change, int wageUnit) {
  return wageUnit == 2 ? f32(static_cast<double>(rate) + change) : f32(rate * (1.0 + change / 100.0));
}

// Year 1 classifies by the class's skill text. The year-1 wage of a class
// (the midpoint of its new range plus the COLA) goes to slot c; slot 0
// holds that of a job with no valid class, whose range is 0..0.
using ClassWages = std::array<float, kClasses + 1>;

ClassWages ComputeYearOneRanges(RunContext& r) {
  ClassWages wage1{};
  const double cola = r.t.Cola(1);
  wage1[0] = f32(0.0 / 2 + 0 + cola);
  for (int c = 1; c <= kClasses; ++c) {
    RateClass& rc = r.model.classes(c);
    const float change = HasClassSkill(rc.skill) ? r.x.skilledChange(1) : r.x.unskilledChange(1);
    rc.minRate1 = RaisedRate(rc.minRate, change, r.in.wageUnit);
    rc.maxRate1 = RaisedRate(rc.maxRate, change, r.in.wageUnit);
    const double lo = rc.minRate1, hi = rc.maxRate1;
    wage1[static_cast<std::size_t>(c)] = f32((hi - lo) / 2 + lo + cola);
  }
  return wage1;
}

int ClassSlot(int16_t rateClass) { return rateClass >= 1 && rateClass <= kClasses ? rateClass : 0; }

// Job j's wages and changes of every contract year: year 1 from its class,
// the change shown to a tenth of a percent; later years by job group, group
// 1 getting the skilled change.
void ComputeJobWages(RunContext& r, const ClassWages& wage1, int slot, bool skilledRaise, int j) {
  auto& wages = r.t.Wages;
  wages(j, 1) = wage1[static_cast<std::size_t>(slot)];
  const float base = wages(j, 0);
  if (base != 0) {
    const int16_t tenths = nearest(1000.0 * (static_cast<double>(wages(j, 1)) - base) / base);
    wages(j, 2) = f32(tenths / 10.0);
  } else {
    wages(j, 2) = 0;
  }
  for (int y = 2; y <= r.years; ++y) {
    const int c = 2 * y - 1;
    const float change = skilledRaise ? r.x.skilledChange(y) : r.x.unskilledChange(y);
    const float previous = wages(j, c - 2);
    wages(j, c) = RaisedRate(previous, change, r.in.wageUnit);
    wages(j, c) = f32(static_cast<double>(wages(j, c)) + r.t.Cola(y));
    wages(j, c + 1) = previous != 0 ? finiteOr0(100.0 * (static_cast<double>(wages(j, c)) - previous) / previous) : 0.0f;
  }
}

// A job's wages depend only on its class, its year-0 wage and whether it
// gets the skilled raise. The jobs of a class come together in the job
// list, so a job alike in all three to the job before it takes that job's
// wages as they are.
void ComputeJobsWages(RunContext& r, const ClassWages& wage1) {
  auto& wages = r.t.Wages;
  const int lastColumn = 2 * r.years;
  int slotBefore = -1;
  bool raiseBefore = false;
  uint32_t baseBefore = 0;
  for (int j = 1; j <= kJobs; ++j) {
    const int slot = ClassSlot(r.model.jobs(j).rateClass);
    const bool skilledRaise = r.model.jobs(j).group == 1;
    const uint32_t base = std::bit_cast<uint32_t>(wages(j, 0));
    if (slot == slotBefore && skilledRaise == raiseBefore && base == baseBefore) {
      std::copy_n(&wages(j - 1, 1), lastColumn, &wages(j, 1));
      continue;
    }
    ComputeJobWages(r, wage1, slot, skilledRaise, j);
    slotBefore = slot, raiseBefore = skilledRaise, baseBefore = base;
  }
}

using Bits = std::array<uint32_t, 3>;

std::array<uint32_t, 9> WageTerms(const RunContext& r) {
  std::array<uint32_t, 9> terms{};
  for (int y = 1; y <= 3; ++y) {
    const auto k = static_cast<std::size_t>(3 * (y - 1));
    terms[k] = std::bit_cast<uint32_t>(r.x.skilledChange(y));
    terms[k + 1] = std::bit_cast<uint32_t>(r.x.unskilledChange(y));
    terms[k + 2] = std::bit_cast<uint32_t>(r.t.Cola(y));
  }
  return terms;
}

Bits ClassInputs(const RateClass& rc) {
  return {std::bit_cast<uint32_t>(rc.minRate), std::bit_cast<uint32_t>(rc.maxRate), HasClassSkill(rc.skill) ? 1u : 0u};
}

Bits JobInputs(const RunContext& r, int j) {
  const JobRecord& job = r.model.jobs(j);
  return {static_cast<uint32_t>(static_cast<uint16_t>(job.rateClass)), job.group == 1 ? 1u : 0u,
          std::bit_cast<uint32_t>(r.t.Wages(j, 0))};
}

bool SameWageInputs(const RunContext& r, const WagesRun& kept) {
  if (!kept.valid || kept.years != r.years || kept.wageUnit != r.in.wageUnit || kept.terms != WageTerms(r))
    return false;
  for (int c = 1; c <= kClasses; ++c)
    if (kept.classes[static_cast<std::size_t>(c)] != ClassInputs(r.model.classes(c))) return false;
  for (int j = 1; j <= kJobs; ++j)
    if (kept.jobs[static_cast<std::size_t>(j)] != JobInputs(r, j)) return false;
  return true;
}

void KeepWages(const RunContext& r, WagesRun& kept) {
  kept.years = r.years;
  kept.wageUnit = r.in.wageUnit;
  kept.terms = WageTerms(r);
  for (int c = 1; c <= kClasses; ++c) {
    const RateClass& rc = r.model.classes(c);
    kept.classes[static_cast<std::size_t>(c)] = ClassInputs(rc);
    kept.range1[static_cast<std::size_t>(c)] = {rc.minRate1, rc.maxRate1};
  }
  for (int j = 1; j <= kJobs; ++j) kept.jobs[static_cast<std::size_t>(j)] = JobInputs(r, j);
  kept.wages = r.t.Wages;
  kept.valid = true;
}

void RestoreWages(RunContext& r, const WagesRun& kept) {
  for (int c = 1; c <= kClasses; ++c) {
    RateClass& rc = r.model.classes(c);
    rc.minRate1 = kept.range1[static_cast<std::size_t>(c)][0];
    rc.maxRate1 = kept.range1[static_cast<std::size_t>(c)][1];
  }
  // Only the contract years' columns: the others stay as they are.
  const int lastColumn = 2 * r.years;
  for (int j = 1; j <= kJobs; ++j)
    for (int c = 1; c <= lastColumn; ++c) r.t.Wages(j, c) = kept.wages(j, c);
}

}  // namespace

void ComputeWages(RunContext& r) {
  ComputeCola(r);
  WagesRun& kept = r.model.kept.wages;
  if (SameWageInputs(r, kept)) {
    RestoreWages(r, kept);
    return;
  }
  ComputeJobsWages(r, ComputeYearOneRanges(r));
  KeepWages(r, kept);
}

}  // namespace pnx
