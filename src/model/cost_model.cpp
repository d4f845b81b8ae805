/*
 * Recomputes the result tables for a contract proposal by running a chain of stages over one
 * shared RunContext. RunCostModel reads the terms, builds the context, clears tables and brings
 * the kept job constants up to date before RunStages starts; the mode then tells after which stage
 * to stop. A pay-stub-only run skips the later preparation and works on the tables already in the
 * model. Job constants and yearly powers kept from earlier runs are compared with their inputs
 * before they are used again.
 */
#include "model/cost_model.h"

#include <bit>
#include <cmath>

#include "model/class_recount.h"
#include "model/stages.h"

namespace pnx {

namespace {

constexpr int kPaystubOnly = 10;
constexpr int kEveryStage = 8;

int EffectiveMode(int mode) {
  return (mode >= 1 && mode <= kEveryStage) || mode == kPaystubOnly ? mode : kEveryStage;
}

int16_t GroupSlot(int16_t group) { return group >= 1 && group <= 5 ? group : int16_t{0}; }

bool JobConstantsHold(const JobConstants& kept, const JobTable& jobs) {
  if (!kept.valid) return false;
  for (int j = 1; j <= kJobs; ++j) {
    const JobRecord& job = jobs(j);
    if (job.avgTenure != kept.avgTenure[j] || job.group != kept.group[j]) return false;
    uint32_t chars = 0;
    // Text that packs into four characters must match the kept ones; other text must have been
    // unpackable before too and give the same skill flag. A job that moved between the two forms
    // counts as changed.
    if (FourChars(job.skill, chars) ? !kept.fourCharSkill[j] || chars != kept.skillChars[j]
                                    : kept.fourCharSkill[j] || HasJobSkill(job.skill) != kept.skilled[j])
      return false;
  }
  return true;
}

void RecountClassEmployees(ModelState& model) {
  RecountClassHeadCounts(model.jobs, model.classes);
  // Cleared so that one request causes one recount. A pay-stub-only run returns before this and
  // leaves the request standing.
  model.recountClasses = false;
}

void ClearStageTables(ResultTables& t) {
  ClearResultTable(t.Paystub);
  ClearResultTable(t.BenefitSummary);
  ClearResultTable(t.IncomeS);
  ClearResultTable(t.Hours);
  ClearResultTable(t.Produce);
  ClearResultTable(t.LabCost);
  ClearResultTable(t.ALabCost);
}

// The pay stub alone is recomputed on the tables of the last full run; its
// gain sharing, health and pension rows (4, 7, 8) stay as that run left them.
void ClearPaystubForRerun(ResultTables& t, int years) {
  for (int y = 1; y <= years; ++y)
    for (int row : {1, 2, 3, 5, 6, 9, 10, 11}) t.Paystub(row, y) = 0;
}

// Runs the stages from the wages on and stops after the one the mode names.
void RunStages(RunContext& r, int mode) {
  const Switches& debug = r.in.switches;
  ComputeWages(r);
  r.dump(mode > 1 && debug.dwx, "Wages", r.t.Wages);
  if (mode == 1) return;

  ProjectWorkforce(r);
  r.dump(debug.dx, "EmpDist", r.t.EmpDist);
  r.dump(debug.dx, "Layoffs", r.t.Layoffs);
  r.dump(debug.dx && r.x.vspExpiry != 0, "VSPEmp", r.t.VSPEmp);
  if (mode == 2) return;

  ComputeHours(r);
  r.dump(debug.dx, "Hours", r.t.Hours);
  if (mode == 3) return;

  ComputeLabourCost(r);
  r.dump(debug.dx, "LabCost", r.t.LabCost);
  if (mode == 4) return;

  ComputeOutputAndSales(r);
  r.dump(debug.dx, "Produce", r.t.Produce);
  if (mode == 5) return;

  ComputeIncomeStatement(r);
  r.dump(debug.dx, "IncomeS", r.t.IncomeS);
  if (mode == 6) return;

  ComputePaystub(r);
  TotalAnnualLabourCost(r);
  r.dump(debug.dx, "ALabCost", r.t.ALabCost);
  r.dump(debug.dwx, "Paystub", r.t.Paystub);
  if (mode == 7) return;

  ComputeBenefitsAndSeverance(r);
}

}  // namespace

void DeriveJobConstants(ModelState& model) {
  JobConstants& k = model.kept.jobs;
  // The reset matters when deriving again: group counts are added up, and tenureNonNegative is
  // only ever lowered, so old values would carry over.
  k = JobConstants{};
  for (int j = 1; j <= kJobs; ++j) {
    const JobRecord& job = model.jobs(j);
    k.group[j] = job.group;
    k.groupSlot[j] = GroupSlot(job.group);
    k.fourCharSkill[j] = FourChars(job.skill, k.skillChars[j]);
    k.avgTenure[j] = job.avgTenure;
    k.skilled[j] = HasJobSkill(job.skill);
    ++k.jobsInGroup[static_cast<std::size_t>(k.groupSlot[j])];
    if (job.avgTenure < 0) k.tenureNonNegative = false;
  }
  k.jobsInGroup[0] = 0;
  k.valid = true;
  // The vacation brackets and the workforce follow the jobs' tenure and groups.
  model.kept.tenureBrackets.valid = false;
  model.kept.workforce.valid = false;
}

OvertimePremium OvertimePremiumOf(const ModelTerms& x, float hoursPresent) {
  OvertimePremium premium;
  premium.overtime = f32(static_cast<double>(hoursPresent) - x.straightWeek);
  const double weekdayShare = 1.0 - x.saturdayShare - x.sundayShare;
  premium.multiple = f32(weekdayShare * x.overtimeRate + static_cast<double>(x.saturdayShare) * x.saturdayRate +
                         static_cast<double>(x.sundayShare) * x.sundayRate);
  // 44 hours present against 40 straight give 4 / 44, about 0.09. Without overtime the fraction
  // keeps its default, while the overtime figure itself may be negative.
  if (premium.overtime > 0) premium.fraction = Quotient(premium.overtime, hoursPresent);
  return premium;
}

VspTerms VspTermsOf(const ModelTerms& x) {
  // Fractions are cut off, not rounded: 4.9 becomes 4. Negative values and NaN fail the comparison
  // and give 0; large ones stop at 32767.
  auto whole = [](float v) { return v > 0 ? clampedNearest(std::floor(v), 0, INT16_MAX) : int16_t{0}; };
  return {whole(x.vspMinTenure), whole(x.vspWeeksPerYear), whole(x.vspMaxWeeks), whole(x.vspExpiry)};
}

float SeveranceWeeks(const ModelTerms& x, int equipmentChoice) {
  // The automation figure applies only with the Grandville equipment, and only if it rounds to
  // something other than 0: 0.3 falls back to the general one. The chosen figure is returned
  // unrounded.
  const bool automation = equipmentChoice == 2 && nearest(x.severanceAutomation) != 0;
  return automation ? x.severanceAutomation : x.severanceGeneral;
}

double RunContext::yearPower(double base, int y) const {
  if (y == 1) return base;
  KeptPowers& kept = model.kept.powers;
  const auto bits = std::bit_cast<uint64_t>(base);
  for (const KeptPowers::Power& p : kept.powers)
    if (p.year == y && p.base == bits) return p.value;
  const double value = YearPower(base, y);
  // Places are reused in turn: the ninth new power overwrites the first of the eight.
  kept.powers[kept.next] = {bits, y, value};
  kept.next = (kept.next + 1) % kept.powers.size();
  return value;
}

// A float's square is exact in double and needs no pow; its cube equals
// the double's.
double RunContext::yearPower(float base, int y) const {
  return y <= 2 ? YearPower(base, y) : yearPower(static_cast<double>(base), y);
}

RunContext MakeRunContext(const CostInputs& in, const ModelTerms& x, ModelState& model,
                          const ModelHooks& hooks) {
  RunContext r(in, x, model, hooks);
  r.years = in.contractYears < 1 ? 1 : (in.contractYears > 3 ? 3 : in.contractYears);
  r.selection = in.jobSelection >= 1 && in.jobSelection <= 53 ? in.jobSelection : 1;
  // Zero hours mean no period was given, and the context keeps its own defaults.
  if (in.periodHours != 0) {
    r.periodHours = in.periodHours;
    r.periodStraightHours = in.periodStraightHours;
  }
  r.presence = f32(1.0 - x.absenteeism / 100.0);
  // A 40-hour week with 5% absence gives 40 × 0.95 = 38 hours; the premium below needs this figure
  // first.
  r.hoursPresent = f32(static_cast<double>(x.workweek) * r.presence);
  r.cpiFactor = f32(1.0 + x.cpi / 100.0);
  r.ppiFactor = f32(1.0 + x.ppi / 100.0);
  r.premium = OvertimePremiumOf(x, r.hoursPresent);
  return r;
}

void RunCostModel(const CostInputs& in, ModelState& model, int mode, const ModelHooks& hooks) {
  const ModelTerms x = ReadModelTerms(in);
  RunContext r = MakeRunContext(in, x, model, hooks);
  mode = EffectiveMode(mode);
  if (mode == kPaystubOnly) {
    ClearPaystubForRerun(model.results, r.years);
    ComputePaystub(r);
    return;
  }
  ClearStageTables(model.results);
  if (hooks.statusMessage) hooks.statusMessage(kUpdatingMessage);
  if (model.recountClasses) RecountClassEmployees(model);
  // Has to come before the stages: deriving also marks the kept brackets and workforce as invalid,
  // so that they are worked out from the changed jobs.
  if (!JobConstantsHold(model.kept.jobs, model.jobs)) DeriveJobConstants(model);
  RunStages(r, mode);
}

}  // namespace pnx
