/*
 * Copies the snapshot's items and parameter slots into one flat set of named terms, without
 * scaling, rounding or range checks. Three readers fill separate groups of fields, so their order
 * is free. Units therefore stay as entered, and the code that uses a term must convert it.
 */
#include "model/model_terms.h"

#include "model/item_refs.h"

namespace pnx {

namespace {

void ReadProposal(const CostInputs& in, ModelTerms& x) {
  const auto& p = in.proposal;
  for (int y = 1; y <= 3; ++y) {
    // Wage changes alternate on one page, so year 2 reads items 3 and 4. The unit they are in,
    // percent or dollars, stays behind in the snapshot's wageUnit.
    x.skilledChange(y) = p(items::WageSkilled(y));
    x.unskilledChange(y) = p(items::WageUnskilled(y));
    x.colaCents(y) = p(items::Cola(y));
  }
  x.profitThreshold = p(items::kProfitThreshold);
  x.profitShared = p(items::kProfitShared);
  x.improshareGiveback = p(items::kImproshareGiveback);
  x.holidays = p(items::kHolidays);
  x.sickDays = p(items::kSickDays);
  x.personalDays = p(items::kPersonalDays);
  x.restBreakMinutes = p(items::kRestBreakMinutes);
  x.straightWeek = p(items::kStraightTimeWeek);
  x.overtimeRate = p(items::kOvertimeRate);
  x.saturdayRate = p(items::kSaturdayRate);
  x.sundayRate = p(items::kSundayRate);
  for (int b = 1; b <= 7; ++b) x.vacationWeeks(b) = p(items::VacationWeeks(b));
  x.employeeCoverage = p(items::kEmployeeCoverage);
  x.dependentCoverage = p(items::kDependentCoverage);
  x.coverageScope = p(items::kCoverageScope);
  x.pensionFunding = p(items::kPensionFunding);
  x.pensionBaseMethod = p(items::kPensionBaseMethod);
  x.pensionMonthlyBenefit = p(items::kPensionMonthlyBenefit);
  x.lifeInsurance = p(items::kLifeInsurance);
  // Both severance figures are kept, and SeveranceWeeks picks one by the equipment choice.
  x.severanceGeneral = p(items::kSeveranceGeneral);
  x.severanceAutomation = p(items::kSeveranceAutomation);
  x.subCents = p(items::kSubCents);
}

void ReadAssumptionsAndOptions(const CostInputs& in, ModelTerms& x) {
  const auto& a = in.assumption;
  x.market = a(items::kMarket);
  // Percentages stay whole numbers here: a CPI of 3 is stored as 3, and MakeRunContext turns it
  // into the factor 1.03.
  x.cpi = a(items::kCpi);
  x.healthCostGrowth = a(items::kHealthCostGrowth);
  x.ppi = a(items::kPpi);
  x.productivity = a(items::kProductivity);
  x.absenteeism = a(items::kAbsenteeism);
  x.attrition = a(items::kAttrition);
  x.vspAcceptance = a(items::kVspAcceptance);

  const auto& o = in.option;
  for (int y = 1; y <= 3; ++y) {
    // The year is the page for layoffs but the item for Newton jobs, which all share page 5.
    for (int g = 1; g <= 5; ++g) x.layoffPercent(y, g) = o(items::Layoff(y, g));
    x.newtonJobs(y) = o(items::NewtonJobs(y));
  }
  x.vspMinTenure = o(items::kVspMinTenure);
  x.vspWeeksPerYear = o(items::kVspWeeksPerYear);
  x.vspMaxWeeks = o(items::kVspMaxWeeks);
  x.vspExpiry = o(items::kVspExpiry);
  // These come from the table of maxima, not from the chosen options, so the offer can be measured
  // against its limit. The catalogue defaults are 4 and 156.
  x.vspWeeksPerYearLimit = in.optionMaximum(items::kVspWeeksPerYear);
  x.vspMaxWeeksLimit = in.optionMaximum(items::kVspMaxWeeks);
  x.hiring = in.single(items::kHiring);
  // This is the week that hours present are computed from. The contract length is a single item as
  // well, but the run takes it from contractYears.
  x.workweek = in.single(items::kScheduledWeek);
}

// The group comes first and the slot second. Swapping them can stay within bounds and silently
// read another parameter: g(1, 2) is at byte 24 of the record, g(2, 1) at byte 4.
void ReadParameters(const CostInputs& in, ModelTerms& x) {
  const auto& g = in.params;
  x.healthWeekly = g(1, 1);
  x.dependentWeekly = g(1, 2);
  x.scopeFactor = g(1, 3);
  x.pensionWeekly = g(1, 4);
  x.pensionTuning = g(1, 5);
  x.tenureSpread = g(2, 1);
  x.weightWeeks = g(2, 2);
  x.weightMaximum = g(2, 3);
  x.acceptanceImpact = g(2, 4);
  x.acceptanceTuning = g(2, 5);
  x.equipmentCostGrandville = g(3, 1);
  x.equipmentCostNewton = g(3, 2);
  x.equipmentImpactGrandville = g(3, 3);
  x.equipmentImpactNewton = g(3, 4);
  x.capitalPerNewtonWorker = g(3, 5);
  x.depreciationYears = g(3, 6);
  x.marketGrowthUp = g(4, 1);
  x.marketGrowthDown = g(4, 2);
  x.costPassThrough = g(4, 3);
  x.priceCuts = g(4, 4);
  // The weekend shares are fractions, unlike the percentages among the assumptions:
  // OvertimePremiumOf subtracts them from 1, so a tenth is 0.1.
  x.saturdayShare = g(4, 5);
  x.sundayShare = g(4, 6);
  x.workWeek0 = g(4, 7);
  x.absenteeism0 = g(4, 8);
  x.corporateTax = g(5, 1);
  x.federalWithholding = g(5, 2);
  x.stateWithholding = g(5, 3);
  x.fica = g(5, 4);
  x.unionDues = g(5, 5);
  x.cpi0 = g(6, 1);
  x.ajnEffect = g(6, 2);
  x.ajnMitigation = g(6, 3);
  // The slot numbers of this group are not consecutive, so a new term needs its slot checked, not
  // counted on from the line above. The last one, g(6, 12), is at byte 24 * 11 + 4 * 5 = 284.
  x.overheadGrandville = g(6, 5);
  x.newtonWage = g(6, 6);
  x.newtonFringe = g(6, 7);
  x.newtonOverhead = g(6, 8);
  x.newtonPriceShare = g(6, 9);
  x.incomeMultiplier = g(6, 12);
}

}  // namespace

ModelTerms ReadModelTerms(const CostInputs& in) {
  ModelTerms x;
  ReadProposal(in, x);
  ReadAssumptionsAndOptions(in, x);
  ReadParameters(in, x);
  return x;
}

}  // namespace pnx
