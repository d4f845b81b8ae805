// The inputs of the cost model under their own names, read once per run from
// the snapshot's item coordinates and parameter slots, so that the stages
// read as their formulas do.
#pragma once

#include "core/table.h"
#include "model/cost_inputs.h"

namespace pnx {

struct ModelTerms {
  // Contract proposal.
  Table1<float, 1, 3> skilledChange, unskilledChange;  // wage change of year y
  Table1<float, 1, 3> colaCents;                       // cents per CPI point
  float profitThreshold = 0, profitShared = 0, improshareGiveback = 0;
  float holidays = 0, sickDays = 0, personalDays = 0, restBreakMinutes = 0;
  float straightWeek = 0, overtimeRate = 0, saturdayRate = 0, sundayRate = 0;
  Table1<float, 1, 7> vacationWeeks;  // by tenure bracket
  float employeeCoverage = 0, dependentCoverage = 0, coverageScope = 0;
  float pensionFunding = 0, pensionBaseMethod = 0, pensionMonthlyBenefit = 0, lifeInsurance = 0;
  float severanceGeneral = 0, severanceAutomation = 0, subCents = 0;

  // Assumptions.
  float market = 0, cpi = 0, healthCostGrowth = 0, ppi = 0;
  float productivity = 0, absenteeism = 0, attrition = 0, vspAcceptance = 0;

  // Management options and stand-alone items.
  Table2<float, 1, 3, 1, 5> layoffPercent;  // year, job group
  float vspMinTenure = 0, vspWeeksPerYear = 0, vspMaxWeeks = 0, vspExpiry = 0;
  float vspWeeksPerYearLimit = 0, vspMaxWeeksLimit = 0;
  Table1<float, 1, 3> newtonJobs;
  float hiring = 0, workweek = 0;

  // Health and pension parameters.
  float healthWeekly = 0, dependentWeekly = 0, scopeFactor = 0, pensionWeekly = 0, pensionTuning = 0;
  // Voluntary severance parameters.
  float tenureSpread = 0, weightWeeks = 0, weightMaximum = 0, acceptanceImpact = 0, acceptanceTuning = 0;
  // New equipment parameters.
  float equipmentCostGrandville = 0, equipmentCostNewton = 0;
  float equipmentImpactGrandville = 0, equipmentImpactNewton = 0;
  float capitalPerNewtonWorker = 0, depreciationYears = 0;
  // Market and schedule parameters.
  float marketGrowthUp = 0, marketGrowthDown = 0, costPassThrough = 0, priceCuts = 0;
  float saturdayShare = 0, sundayShare = 0, workWeek0 = 0, absenteeism0 = 0;
  // Tax rates.
  float corporateTax = 0, federalWithholding = 0, stateWithholding = 0, fica = 0, unionDues = 0;
  // Miscellaneous parameters.
  float cpi0 = 0, ajnEffect = 0, ajnMitigation = 0, overheadGrandville = 0;
  float newtonWage = 0, newtonFringe = 0, newtonOverhead = 0, newtonPriceShare = 0;
  float incomeMultiplier = 0;
};

ModelTerms ReadModelTerms(const CostInputs& in);

}  // namespace pnx
