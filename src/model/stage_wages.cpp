// COLA, the year-1 rate-class ranges and every job's hourly wage by year.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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

bool ClassSkilled(WagesRun& kept, const RateClass& rc, int c) {
  WagesRun::ClassSkill& known = kept.classSkill[static_cast<std::size_t>(c)];
  uint32_t chars = 0;
  if (!FourChars(rc.skill, chars)) {
    known.fourChars = false;
    return HasClassSkill(rc.skill);
  }
  if (!known.fourChars || known.chars != chars) known = {true, chars, HasClassSkill(rc.skill)};
  return known.skilled;
}

// The inputs the stage reads, each skill text looked at once.
WageInputs WageInputsOf(const RunContext& r, WagesRun& kept) {
  WageInputs in;
  in.years = r.years;
  in.wageUnit = r.in.wageUnit;
  for (int y = 1; y <= 3; ++y) {
    const auto k = static_cast<std::size_t>(3 * (y - 1));
    in.terms[k] = std::bit_cast<uint32_t>(r.x.skilledChange(y));
    in.terms[k + 1] = std::bit_cast<uint32_t>(r.x.unskilledChange(y));
    in.terms[k + 2] = std::bit_cast<uint32_t>(r.t.Cola(y));
  }
  for (int c = 1; c <= kClasses; ++c) {
    const RateClass& rc = r.model.classes(c);
    in.classes[static_cast<std::size_t>(c)] = {std::bit_cast<uint32_t>(rc.minRate), std::bit_cast<uint32_t>(rc.maxRate),
                                               ClassSkilled(kept, rc, c) ? 1u : 0u};
  }
  for (int j = 1; j <= kJobs; ++j) {
    const JobRecord& job = r.model.jobs(j);
    in.jobs[static_cast<std::size_t>(j)] = {static_cast<uint16_t>(job.rateClass), job.group == 1 ? 1u : 0u,
                                            std::bit_cast<uint32_t>(r.t.Wages(j, 0))};
  }
  return in;
}

template <typename Array>
bool SameBits(const Array& a, const Array& b) {
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

bool SameInputs(const WageInputs& a, const WageInputs& b) {
  return a.years == b.years && a.wageUnit == b.wageUnit && SameBits(a.terms, b.terms) &&
         SameBits(a.classes, b.classes) && SameBits(a.jobs, b.jobs);
}

// Year 1 classifies by the class's skill text. The year-1 wage of a class
// (the midpoint of its new range plus the COLA) goes to slot c; slot 0
// holds that of a job with no valid class, whose range is 0..0.
using ClassWages = std::array<float, kClasses + 1>;

ClassWages ComputeYearOneRanges(RunContext& r, const WageInputs& in) {
  ClassWages wage1{};
  const double cola = r.t.Cola(1);
  wage1[0] = f32(0.0 / 2 + 0 + cola);
  for (int c = 1; c <= kClasses; ++c) {
    RateClass& rc = r.model.classes(c);
    const bool skilled = in.classes[static_cast<std::size_t>(c)][2] != 0;
    const float change = skilled ? r.x.skilledChange(1) : r.x.unskilledChange(1);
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
void ComputeJobsWages(RunContext& r, const ClassWages& wage1, const WageInputs& in) {
  auto& wages = r.t.Wages;
  const int lastColumn = 2 * r.years;
  for (int j = 1; j <= kJobs; ++j) {
    const auto& job = in.jobs[static_cast<std::size_t>(j)];
    if (j > 1 && job == in.jobs[static_cast<std::size_t>(j - 1)]) {
      for (int c = 1; c <= lastColumn; ++c) wages(j, c) = wages(j - 1, c);
      continue;
    }
    ComputeJobWages(r, wage1, ClassSlot(static_cast<int16_t>(job[0])), job[1] != 0, j);
  }
}

void KeepWages(const RunContext& r, const WageInputs& in, WagesRun& kept) {
  kept.inputs = in;
  for (int c = 1; c <= kClasses; ++c) {
    const RateClass& rc = r.model.classes(c);
    kept.range1[static_cast<std::size_t>(c)] = {rc.minRate1, rc.maxRate1};
  }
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
  const WageInputs in = WageInputsOf(r, kept);
  if (kept.valid && SameInputs(kept.inputs, in)) {
    RestoreWages(r, kept);
    return;
  }
  ComputeJobsWages(r, ComputeYearOneRanges(r, in), in);
  KeepWages(r, in, kept);
}

}  // namespace pnx
