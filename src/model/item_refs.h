// The input items under their own names: the page and item of a proposal,
// assumption or option item (a PageItem of its table), the number of a single
// item. Code reads `in.proposal(items::kStraightTimeWeek)` or
// `vars.SingleItems(items::kContractLength)`, never bare coordinates.
#pragma once

#include "core/table.h"

namespace pnx::items {

// --- contract proposal (ProposalItems, CostInputs::proposal) --------------------
constexpr int kWagePage = 2;  // skilled and unskilled wage change, two per year
constexpr PageItem WageSkilled(int year) { return {kWagePage, 2 * year - 1}; }
constexpr PageItem WageUnskilled(int year) { return {kWagePage, 2 * year}; }
constexpr PageItem kWageSkilledYear1 = WageSkilled(1);
constexpr PageItem kWageUnskilledYear1 = WageUnskilled(1);
constexpr PageItem kWageSkilledYear2 = WageSkilled(2);
constexpr PageItem kWageUnskilledYear2 = WageUnskilled(2);
constexpr PageItem kWageSkilledYear3 = WageSkilled(3);
constexpr PageItem kWageUnskilledYear3 = WageUnskilled(3);
constexpr int kColaPage = 3;
constexpr PageItem Cola(int year) { return {kColaPage, year}; }  // cents per CPI point
constexpr PageItem kProfitThreshold{4, 1};
constexpr PageItem kProfitShared{4, 2};
constexpr PageItem kImproshareGiveback{4, 3};
constexpr PageItem kHolidays{5, 1};
constexpr PageItem kSickDays{5, 2};
constexpr PageItem kPersonalDays{5, 3};
constexpr PageItem kRestBreakMinutes{5, 4};
constexpr PageItem kStraightTimeWeek{6, 1};
constexpr PageItem kOvertimeRate{6, 2};
constexpr PageItem kSaturdayRate{6, 3};
constexpr PageItem kSundayRate{6, 4};
constexpr int kVacationPage = 7;
constexpr PageItem VacationWeeks(int bracket) { return {kVacationPage, bracket}; }  // bracket 1..7
constexpr PageItem kEmployeeCoverage{8, 1};
constexpr PageItem kDependentCoverage{8, 2};
constexpr PageItem kCoverageScope{8, 3};
constexpr PageItem kPensionFunding{9, 1};
constexpr PageItem kPensionBaseMethod{9, 2};
constexpr PageItem kPensionMonthlyBenefit{9, 3};
constexpr PageItem kLifeInsurance{9, 4};
constexpr PageItem kSeveranceGeneral{10, 1};
constexpr PageItem kSeveranceAutomation{10, 2};
constexpr PageItem kSubCents{10, 3};

// --- assumptions (AssumptionItems, CostInputs::assumption) ----------------------
constexpr PageItem kMarket{1, 1};
constexpr PageItem kCpi{1, 2};
constexpr PageItem kHealthCostGrowth{1, 3};
constexpr PageItem kPpi{1, 4};
constexpr PageItem kProductivity{2, 1};
constexpr PageItem kAbsenteeism{2, 2};
constexpr PageItem kAttrition{2, 3};
constexpr PageItem kVspAcceptance{2, 4};

// --- management options (OptionItems, CostInputs::option) -----------------------
constexpr PageItem Layoff(int year, int group) { return {year, group}; }  // percent, year 1..3, group 1..5
constexpr PageItem kVspMinTenure{4, 1};
constexpr PageItem kVspWeeksPerYear{4, 2};
constexpr PageItem kVspMaxWeeks{4, 3};
constexpr PageItem kVspExpiry{4, 4};
constexpr int kNewtonPage = 5;
constexpr PageItem NewtonJobs(int year) { return {kNewtonPage, year}; }

// --- single items (SingleItems, CostInputs::single) -----------------------------
constexpr int kContractLength = 1;
constexpr int kGrandvilleShare = 2;
constexpr int kNewtonShare = 3;
constexpr int kHiring = 4;
constexpr int kScheduledWeek = 5;  // hours per average week
constexpr int kOverheadChange = 6;

}  // namespace pnx::items
