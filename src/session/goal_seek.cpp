/*
 * Finds the wage change whose package cost comes nearest a target, by bisection over whole step
 * numbers instead of raw wage values. SeekProblem screens the request, StepSearch turns a step
 * number into a wage and a model run, and SeekWageChange narrows the pair of steps until one meets
 * the target or two neighbours straddle it. Each measurement costs a full model run, so the costs
 * at both ends of the pair are carried along with the step numbers. The text functions then put
 * the target and the result into words.
 */
#include "session/goal_seek.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/numbers.h"
#include "model/costing.h"
#include "model/item_refs.h"
#include "session/item_costs.h"
#include "variables/catalogue.h"

namespace pnx {

namespace {

// A contract length of 0 counts as 1 and 5 counts as 3. This must agree with the clamping in
// item_costs.cpp, or SeekProblem would admit a year that PackageCost leaves at zero.
int ClampedYears(int years) { return years < 1 ? 1 : years > 3 ? 3 : years; }

bool Moves(const SeekItems& items, SeekSkill skill) {
  return items.skill == SeekSkill::Both || items.skill == skill;
}

// A measure the same as the target's but for rounding in the last digits.
bool Meets(double achieved, double target) {
  // The tolerance is relative with a floor: 0.005 for a target of 5,000,000, but 1e-9 for a target
  // of 0, where a purely relative one would demand an exact match.
  return std::fabs(achieved - target) <= 1e-9 * std::max(1.0, std::fabs(target));
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Unit 2 is dollars an hour with the sign before the dollar, as in -$0.25 an hour; other units
// print as a whole percentage.
std::string WageText(float value, int16_t wageUnit) {
  if (wageUnit == 2) return (value < 0 ? "-$" : "$") + Fixed(std::fabs(value), 2) + " an hour";
  return Fixed(value, 0) + " %";
}

// Walks the steps of the wage unit's range; the measure at step k is read
// once and kept.
class StepSearch {
 public:
  // Keeps references, so the arguments must outlive the search.
  StepSearch(const CostInputs& in, const ModelState& model, const SeekTarget& target, const SeekItems& items,
             const ModelHooks& hooks)
      : in_(in), model_(model), target_(target), items_(items), hooks_(hooks) {
    const WageUnitForm& form = WageUnitFormFor(in.wageUnit);
    step_ = form.step;
    // Limits become step numbers, rounded inwards: a minimum of -2 with a step of 0.25 gives -8.
    // The small allowance absorbs float division; a quotient of 3.0000002 would otherwise round up
    // to 4 and lose the limit itself.
    lo_ = static_cast<int>(std::ceil(form.minimum / form.step - 1e-6));
    hi_ = static_cast<int>(std::floor(form.maximum / form.step + 1e-6));
  }

  // Multiplying from zero keeps rounding errors from piling up, as they would if the step were
  // added repeatedly.
  float value(int k) const { return f32(k * double{step_}); }
  // Nothing is cached here: each call runs the model again, so the caller must keep the answer.
  double measure(int k) {
    ++runs_;
    return SeekMeasure(target_, WithWageChange(in_, items_, value(k)), model_, hooks_);
  }
  int lo() const { return lo_; }
  int hi() const { return hi_; }
  float step() const { return step_; }
  int runs() const { return runs_; }

 private:
  const CostInputs& in_;
  const ModelState& model_;
  const SeekTarget& target_;
  const SeekItems& items_;
  const ModelHooks& hooks_;
  float step_ = 1;
  int lo_ = 0, hi_ = 0, runs_ = 0;
};

}  // namespace

double SeekMeasure(const SeekTarget& target, const CostInputs& in, const ModelState& model, const ModelHooks& hooks) {
  const YearCosts cost = PackageCost(in, model, hooks);
  // Year 0 picks the total over the life of the contract. The year is not checked here;
  // SeekProblem does that.
  const double dollars = cost[static_cast<std::size_t>(target.year)];
  if (target.unit == SeekUnit::Dollars) return dollars;
  // The divisor is one base year's compensation even for the whole contract: yearly costs of
  // 30,000, 60,000 and 90,000 on a base of 1,000,000 make 18 %.
  return 100 * safeDiv(dollars, Compensation(model.results, 0));
}

// The value replaces the wage items and is not added to them. Element 0 of the years is ignored.
CostInputs WithWageChange(const CostInputs& in, const SeekItems& items, float value) {
  CostInputs out = in;
  for (int y = 1; y <= 3; ++y) {
    if (!items.years[static_cast<std::size_t>(y)]) continue;
    if (Moves(items, SeekSkill::Skilled)) out.proposal(items::WageSkilled(y)) = value;
    if (Moves(items, SeekSkill::Unskilled)) out.proposal(items::WageUnskilled(y)) = value;
  }
  return out;
}

std::string SeekProblem(const CostInputs& in, const SeekTarget& target, const SeekItems& items) {
  const int years = ClampedYears(in.contractYears);
  if (target.year < 0 || target.year > years)
    return "the target's year " + std::to_string(target.year) + " is not a year of the " + std::to_string(years) +
           "-year contract";
  // An infinite target would pass Meets at the lowest step, and with a NaN every comparison fails,
  // so the bisection would slide to the bottom and report a nearest step.
  if (!std::isfinite(target.value)) return "the target is not a number";
  bool any = false;
  for (int y = 1; y <= 3; ++y) {
    if (!items.years[static_cast<std::size_t>(y)]) continue;
    if (y > years)
      return "the wage change of year " + std::to_string(y) + " is not a year of the " + std::to_string(years) +
             "-year contract";
    any = true;
  }
  return any ? "" : "no wage change to move was named";
}

SeekResult SeekWageChange(const CostInputs& in, const ModelState& model, const SeekTarget& target,
                          const SeekItems& items, const ModelHooks& hooks) {
  SeekResult result;
  // When the request is refused, the caller gets the proposal back unchanged with the outcome
  // NothingToMove.
  result.inputs = in;
  if (!SeekProblem(in, target, items).empty()) return result;
  StepSearch search(in, model, target, items, hooks);
  result.step = search.step();
  result.minimum = search.value(search.lo());
  result.maximum = search.value(search.hi());
  int lo = search.lo(), hi = search.hi();
  double atLo = search.measure(lo), atHi = search.measure(hi);
  result.lowest = atLo, result.highest = atHi;
  // Oriented so that the measure rises from lo to hi.
  const double sign = atHi >= atLo ? 1 : -1;
  // If the cost falls as the wage rises, both sides are negated so that one set of comparisons
  // serves: ends of 8 and 2 with a target of 5 become -8 and -2 with a goal of -5.
  const double goal = sign * target.value;
  // The inputs are rebuilt from the same step that was measured, so the achieved cost belongs to
  // them and no further run is needed.
  auto finish = [&](int k, double achieved, SeekOutcome outcome) {
    result.value = search.value(k);
    result.achieved = achieved;
    result.outcome = outcome;
    result.runs = search.runs();
    result.inputs = WithWageChange(in, items, result.value);
    return result;
  };
  // The ends are tested for a match before the reach tests, or a target that differs from an end
  // by rounding alone would be called out of reach.
  if (Meets(atLo, target.value)) return finish(lo, atLo, SeekOutcome::Met);
  if (Meets(atHi, target.value)) return finish(hi, atHi, SeekOutcome::Met);
  // With a falling cost the low step is the dearest: for ends of 8 and 2, a target of 9 stops here
  // as AboveReach.
  if (goal < sign * atLo) return finish(lo, atLo, sign > 0 ? SeekOutcome::BelowReach : SeekOutcome::AboveReach);
  if (goal > sign * atHi) return finish(hi, atHi, sign > 0 ? SeekOutcome::AboveReach : SeekOutcome::BelowReach);
  // sign * measure(lo) < goal < sign * measure(hi) from here on.
  while (hi - lo > 1) {
    // The two steps are at least 2 apart here, so the middle lies strictly between them and the
    // loop must end. A span of 40 steps takes at most 6 more runs.
    const int mid = lo + (hi - lo) / 2;
    const double atMid = search.measure(mid);
    if (Meets(atMid, target.value)) return finish(mid, atMid, SeekOutcome::Met);
    if (sign * atMid < goal) lo = mid, atLo = atMid;
    else hi = mid, atHi = atMid;
  }
  // On a tie the lower wage change wins.
  const bool lower = std::fabs(atLo - target.value) <= std::fabs(atHi - target.value);
  return finish(lower ? lo : hi, lower ? atLo : atHi, SeekOutcome::WithinStep);
}

std::string SeekTargetText(const SeekTarget& target) {
  const std::string amount =
      target.unit == SeekUnit::Dollars ? MoneyText(target.value) : Fixed(target.value, 2) + " % of base-year compensation";
  return amount + (target.year == 0 ? " over the life of the contract" : " in year " + std::to_string(target.year));
}

// The wage unit must be the one the search ran with, since the result holds bare numbers.
std::string SeekResultText(const SeekResult& r, const SeekTarget& target, int16_t wageUnit) {
  const std::string wanted = "a package costing " + SeekTargetText(target);
  const std::string achieved =
      target.unit == SeekUnit::Dollars ? MoneyText(r.achieved) : Fixed(r.achieved, 2) + " %";
  const std::string value = WageText(r.value, wageUnit);
  switch (r.outcome) {
    case SeekOutcome::Met: return "A wage change of " + value + " gives " + wanted + ".";
    case SeekOutcome::WithinStep:
      return "A wage change of " + value + " comes nearest to " + wanted + ": it costs " + achieved +
             " (the wage changes move in steps of " + WageText(r.step, wageUnit) + ").";
    case SeekOutcome::BelowReach:
      return "No wage change within the limits gives " + wanted + ": the lowest, " + value + ", still costs " +
             achieved + ".";
    case SeekOutcome::AboveReach:
      return "No wage change within the limits gives " + wanted + ": the highest, " + value + ", costs only " +
             achieved + ".";
    case SeekOutcome::NothingToMove: break;
  }
  return "Nothing was sought.";
}

}  // namespace pnx
