// The stages of the cost model and what they share during one run. Internal
// to the model: callers use RunCostModel and DeriveBaseline.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "model/cost_model.h"
#include "model/model_terms.h"

namespace pnx {

// The premium on hours present above the straight-time week: a share
// `fraction` of the hours present paid at `multiple` times straight time.
struct OvertimePremium {
  float overtime = 0;  // weekly hours present above the straight-time week
  float fraction = 0;
  float multiple = 0;
};

// The voluntary severance offer in whole numbers.
struct VspTerms {
  int16_t minTenure = 0, weeksPerYear = 0, maxWeeks = 0, expiry = 0;
};

struct RunContext {
  RunContext(const CostInputs& inputs, const ModelTerms& terms, ModelState& state, const ModelHooks& callbacks)
      : in(inputs), x(terms), model(state), t(state.results), hooks(callbacks) {}

  const CostInputs& in;
  const ModelTerms& x;
  ModelState& model;
  ResultTables& t;
  const ModelHooks& hooks;

  int years = 1;      // contract years, 1..3
  int selection = 1;  // pay stub selection 1..53
  float periodHours = 1, periodStraightHours = 1;
  float presence = 1;      // share of scheduled hours not lost to absence
  float hoursPresent = 0;  // weekly hours present, H
  float cpiFactor = 1, ppiFactor = 1;
  OvertimePremium premium;

  // Average job number of the last two evaluations.
  float ajnPrevious = 0, ajnCurrent = 0;
  // Years 1..n whose skill mix this run has evaluated: the labour cost and
  // the output stages both need it, from the same head counts.
  int skillMixYears = 0;

  // Left by the workforce stage for the later ones: the head counts of
  // years 0..n side by side, and the sum of job number times head count.
  std::array<HeadCounts, 4> headCounts{};
  std::array<long long, 4> jobWeightedHeads{};

  const JobConstants& jobConstants() const { return model.kept.jobs; }

  // YearPower(base, y), kept between runs where it takes std::pow.
  double yearPower(double base, int y) const;
  double yearPower(float base, int y) const;

  // Shows a table through the debug hook when the switch asks for it.
  template <typename Table>
  void dump(bool wanted, std::string_view title, const Table& table) const {
    if (wanted && hooks.dumpTable) hooks.dumpTable(title, viewOf(table));
  }
};

RunContext MakeRunContext(const CostInputs& in, const ModelTerms& x, ModelState& model,
                          const ModelHooks& hooks);

// base^y for a contract year y, equal to std::pow's to the bit: pow gives a
// power a double holds exactly as it is, so the first power is the base and
// the square of a float (at most 48 significant bits) its product; the other
// powers come from pow.
inline double YearPower(double base, int y) { return y == 1 ? base : std::pow(base, y); }
inline double YearPower(float base, int y) {
  const double b = base;
  return y == 1 ? b : y == 2 ? b * b : std::pow(b, y);
}

// nearest(x) for x from -32,768 to 32,767, as a head count times a share
// from 0 to 1: it fits 16 bits, so the one conversion (in the
// default rounding, halves to even) needs no range checks.
inline int16_t nearestWithinHeadCount(double x) {
#if defined(__x86_64__)
  return static_cast<int16_t>(_mm_cvtsd_si32(_mm_set_sd(x)));
#else
  return nearest(x);
#endif
}

// A skill text's four characters, when it has four (as the files' field):
// comparing them with those last read is cheaper than reading the text.
inline bool FourChars(const std::string& text, uint32_t& chars) {
  if (text.size() != 4) return false;
  std::memcpy(&chars, text.data(), 4);
  return true;
}

// a / b stored as a float; 0 when b is 0 or no float holds the quotient.
inline float Quotient(double a, double b) { return finiteOr0(safeDiv(a, b)); }

OvertimePremium OvertimePremiumOf(const ModelTerms& x, float hoursPresent);
VspTerms VspTermsOf(const ModelTerms& x);
// Weeks of pay per year of service for a laid-off worker: the automation
// rate applies only when Grandville invests in equipment.
float SeveranceWeeks(const ModelTerms& x, int equipmentChoice);

// The job's rate class, or nullptr when its class number is out of range.
inline const RateClass* ClassOf(const ModelState& model, const JobRecord& job) {
  if (job.rateClass < 1 || job.rateClass > kClasses) return nullptr;
  return &model.classes(job.rateClass);
}

void ComputeWages(RunContext& r);
void ProjectWorkforce(RunContext& r);
void ComputeHours(RunContext& r);
void ComputeLabourCost(RunContext& r);
// Skill mix and productivity forecast of year y (run for y = 1, 2, ... in
// order); once per run and year.
void EvaluateSkillMix(RunContext& r, int y);
void ComputeOutputAndSales(RunContext& r);
void ComputeIncomeStatement(RunContext& r);
// Gross profit, margins, profit sharing, taxes and profit after tax of one
// value column of IncomeS (column 0 included); the pay stub's gain sharing
// is written only for contract years.
void CloseIncomeColumn(ResultTables& t, const ModelTerms& x, float periodHours, int column);
void ComputePaystub(RunContext& r);
void TotalAnnualLabourCost(RunContext& r);
void ComputeBenefitsAndSeverance(RunContext& r);

}  // namespace pnx
