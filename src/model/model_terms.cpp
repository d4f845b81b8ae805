#include "model/model_terms.h"

namespace pnx {

namespace {

void ReadProposal(const CostInputs& in, ModelTerms& x) {
  const auto& p = in.proposal;
  for (int y = 1; y <= 3; ++y) {
    x.skilledChange(y) = p(2, 2 * y - 1);
    x.unskilledChange(y) = p(2, 2 * y);
    x.colaCents(y) = p(3, y);
  }
  x.profitThreshold = p(4, 1);
  x.profitShared = p(4, 2);
  x.improshareGiveback = p(4, 3);
  x.holidays = p(5, 1);
  x.sickDays = p(5, 2);
  x.personalDays = p(5, 3);
  x.restBreakMinutes = p(5, 4);
  x.straightWeek = p(6, 1);
  x.overtimeRate = p(6, 2);
  x.saturdayRate = p(6, 3);
  x.sundayRate = p(6, 4);
  for (int b = 1; b <= 7; ++b) x.vacationWeeks(b) = p(7, b);
  x.employeeCoverage = p(8, 1);
  x.dependentCoverage = p(8, 2);
  x.coverageScope = p(8, 3);
  x.pensionFunding = p(9, 1);
  x.pensionBaseMethod = p(9, 2);
  x.pensionMonthlyBenefit = p(9, 3);
  x.lifeInsurance = p(9, 4);
  x.severanceGeneral = p(10, 1);
  x.severanceAutomation = p(10, 2);
  x.subCents = p(10, 3);
}

void ReadAssumptionsAndOptions(const CostInputs& in, ModelTerms& x) {
  const auto& a = in.assumption;
  x.market = a(1, 1);
  x.cpi = a(1, 2);
  x.healthCostGrowth = a(1, 3);
  x.ppi = a(1, 4);
  x.productivity = a(2, 1);
  x.absenteeism = a(2, 2);
  x.attrition = a(2, 3);
  x.vspAcceptance = a(2, 4);

  const auto& o = in.option;
  for (int y = 1; y <= 3; ++y) {
    for (int g = 1; g <= 5; ++g) x.layoffPercent(y, g) = o(y, g);
    x.newtonJobs(y) = o(5, y);
  }
  x.vspMinTenure = o(4, 1);
  x.vspWeeksPerYear = o(4, 2);
  x.vspMaxWeeks = o(4, 3);
  x.vspExpiry = o(4, 4);
  x.vspWeeksPerYearLimit = in.optionMaximum(4, 2);
  x.vspMaxWeeksLimit = in.optionMaximum(4, 3);
  x.hiring = in.single(4);
  x.workweek = in.single(5);
}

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
