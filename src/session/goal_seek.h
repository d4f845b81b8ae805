// "What raise fits?": the wage change that brings the package's cost over
// the base year to a target, on the wage unit's steps and inside its limits.
//
// The search is a bisection over the steps between the limits, on the
// package's dynamic cost. A raise costs more the larger it is, so the cost
// rises step by step; the search keeps a pair of steps whose costs lie on
// either side of the target and halves it. Where the cost does not rise
// steadily (layoffs and the severance they bring, gain sharing falling as
// profits fall), it still ends on a pair of neighbouring steps that straddle
// the target, though not necessarily the smallest such raise, and a target
// that only the steps between the limits reach is reported as out of reach.
#pragma once

#include <array>
#include <string>

#include "model/cost_inputs.h"
#include "model/cost_model.h"

namespace pnx {

enum class SeekUnit { Dollars, PercentOfBase };  // of base-year total compensation
enum class SeekSkill { Both, Skilled, Unskilled };

struct SeekTarget {
  SeekUnit unit = SeekUnit::PercentOfBase;
  int year = 0;  // a contract year, or 0 for the life of the contract
  double value = 0;
};

// The wage items to move, all to the same value.
struct SeekItems {
  std::array<bool, 4> years{};  // 1..3
  SeekSkill skill = SeekSkill::Both;
};

enum class SeekOutcome { Met, WithinStep, BelowReach, AboveReach, NothingToMove };

struct SeekResult {
  SeekOutcome outcome = SeekOutcome::NothingToMove;
  float value = 0;      // the wage change found, or the nearest one
  double achieved = 0;  // the target's measure at that value
  double lowest = 0, highest = 0;  // the measure at the limits
  float step = 1, minimum = 0, maximum = 0;
  int runs = 0;
  CostInputs inputs;  // the proposal with the items set
};

// The measure a target names, for a package's cost over the base year.
double SeekMeasure(const SeekTarget& target, const CostInputs& in, const ModelState& model,
                   const ModelHooks& hooks = {});

// The inputs with the items moved to `value`.
CostInputs WithWageChange(const CostInputs& in, const SeekItems& items, float value);

// An empty text when the target and items fit the proposal's contract,
// otherwise why not.
std::string SeekProblem(const CostInputs& in, const SeekTarget& target, const SeekItems& items);

SeekResult SeekWageChange(const CostInputs& in, const ModelState& model, const SeekTarget& target,
                          const SeekItems& items, const ModelHooks& hooks = {});

// "3 % a year", "$1,234,567 in year 2": the target in words.
std::string SeekTargetText(const SeekTarget& target);
// What the search found, in one or two sentences.
std::string SeekResultText(const SeekResult& result, const SeekTarget& target, int16_t wageUnit);

}  // namespace pnx
