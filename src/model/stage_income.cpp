// The income statement in $ millions, with the gain-sharing plan's profit
// sharing, taxes and profit after tax.
#include <cmath>

#include "model/stages.h"

namespace pnx {

namespace {

// Sums rows 8, 11 and 12, so a caller must have filled all three for column c first.
double CostsOf(const ResultTables& t, int c) {
  return static_cast<double>(t.IncomeS(8, c)) + t.IncomeS(11, c) + t.IncomeS(12, c);
}

float NewtonLabour(const RunContext& r, int y) {
  const ModelTerms& x = r.x;
  const double hourly = (1.0 + x.newtonFringe) * (1.0 + x.newtonOverhead) * x.newtonWage;
  // Only the newtonPriceShare part of CPI growth reaches this wage: a cpiFactor of 1.04 with a
  // share of 0.5 gives a yearly base of 1.02.
  const double escalation = r.yearPower(1.0 + (static_cast<double>(r.cpiFactor) - 1) * x.newtonPriceShare, y);
  return f32(r.t.EmpDist(3, y) * escalation * hourly * 2080 / 1e6);
}

// This year's new depreciation: capital for new Newton jobs (which Newton
// equipment counts towards, in every year) and, in year 1, the equipment.
float NewDepreciation(const RunContext& r, int y) {
  const ModelTerms& x = r.x;
  // A falling head count gives a negative number and so adds no capital, but it takes back no
  // earlier depreciation either.
  const int16_t newJobs = nearest(static_cast<double>(r.t.EmpDist(3, y)) - r.t.EmpDist(3, y - 1));
  float capital = 0;
  if (newJobs > 0) {
    capital = f32(newJobs * static_cast<double>(x.capitalPerNewtonWorker) / 1000);
    if (r.in.equipmentChoice == 3) capital = MaxOf(0, f32(static_cast<double>(capital) - x.equipmentCostNewton));
  }
  float d = Quotient(capital, x.depreciationYears);
  // Adding the equipment in year 1 alone is enough, because row 7 carries each year's depreciation
  // into the next.
  if (y == 1 && (r.in.equipmentChoice == 2 || r.in.equipmentChoice == 3)) {
    const float cost = r.in.equipmentChoice == 2 ? x.equipmentCostGrandville : x.equipmentCostNewton;
    d = f32(d + safeDiv(cost, x.depreciationYears));
  }
  return d;
}

// A negative market cuts prices and ignores the PPI; a flat one follows the PPI. In a rising one,
// a PPI factor of 1.03, cost growth of 1.07 and a pass-through of 0.5 give 1.05.
float PriceFactor(const RunContext& r, float costGrowth) {
  const int16_t m = nearest(r.x.market);
  if (m < 0) return f32(1.0 - r.x.priceCuts);
  if (m == 0) return r.ppiFactor;
  return f32(r.ppiFactor + static_cast<double>(MaxOf(0, costGrowth - r.ppiFactor)) * r.x.costPassThrough);
}

}  // namespace

// Derives the remaining rows from sales (1) and costs (8, 11, 12), which must be in place, as must
// Hours(5) of the year.
void CloseIncomeColumn(ResultTables& t, const ModelTerms& x, float periodHours, int c) {
  auto& is = t.IncomeS;
  const double sales = is(1, c);
  is(9, c) = f32(sales - is(8, c));
  is(10, c) = finiteOr0(safeDiv(is(9, c), sales) * 100);
  is(13, c) = f32(static_cast<double>(is(9, c)) - is(11, c) - is(12, c));
  is(14, c) = finiteOr0(safeDiv(is(13, c), sales) * 100);

  // Columns 1, 3 and 5 become years 1, 2 and 3; column 0 stays year 0, which gets no pay stub
  // entry.
  const int yr = (c + 1) / 2;
  const float excess = MaxOf(0, f32(static_cast<double>(is(14, c)) - x.profitThreshold));
  if (excess > 0 && t.Hours(5, yr) > 0) {
    // The plan shares the stated percentage of the profit above the threshold margin.
    const float share = finiteOr0(safeDiv(excess, is(14, c) * 100.0) * x.profitShared);
    // With a margin of 10, a threshold of 6 and 50 percent shared, share is 4 / 1000 * 50 = 0.2 of
    // the profit in row 13.
    is(15, c) = f32(static_cast<double>(is(13, c)) * share);
    t.ALabCost(3, c) = f32(is(15, c) * 1e6);
    if (yr != 0) t.Paystub(4, yr) = finiteOr0(is(15, c) * 1e6 / t.Hours(5, yr) * periodHours);
  } else {
    is(15, c) = 0;
    t.ALabCost(3, c) = 0;
    if (yr != 0) t.Paystub(4, yr) = 0;
  }

  is(16, c) = f32(static_cast<double>(is(13, c)) - is(15, c));
  is(17, c) = finiteOr0(safeDiv(is(16, c), sales) * 100);
  // A loss gives a negative tax, which makes the loss after tax smaller.
  is(18, c) = f32(static_cast<double>(is(16, c)) * x.corporateTax);
  is(19, c) = f32(static_cast<double>(is(16, c)) - is(18, c));
  is(20, c) = finiteOr0(safeDiv(is(19, c), sales) * 100);
}

// Years must run in ascending order, since each builds on column p of the year before; the labour
// cost and production tables must already be filled.
void ComputeIncomeStatement(RunContext& r) {
  const ModelTerms& x = r.x;
  auto& t = r.t;
  auto& is = t.IncomeS;
  const auto& pr = t.Produce;
  const float nonRecurringRatio = Quotient(is(12, 0), is(11, 0));
  float unitCostBefore = Quotient(CostsOf(t, 0), pr(14, 0));

  for (int y = 1; y <= r.years; ++y) {
    const int c = 2 * y - 1, p = y == 1 ? 0 : 2 * y - 3;
    const double outputGrowth = 1.0 + pr(15, y);
    is(2, c) = f32(t.LabCost(12, c) * (1.0 + x.overheadGrandville));
    is(3, c) = NewtonLabour(r, y);
    is(4, c) = f32(is(4, p) * outputGrowth * r.ppiFactor);
    double userItems = 0;
    for (int row = 14; row <= 18; ++row) userItems += t.LabCost(row, c);
    is(5, c) = f32(userItems / 1e6);
    // The share of the year's production cost that went into inventory.
    is(6, c) = finiteOr0(-safeDiv(pr(19, y), pr(14, y)) *
                   (static_cast<double>(is(2, c)) + is(3, c) + is(4, c)));
    is(7, c) = f32(static_cast<double>(is(7, p)) + NewDepreciation(r, y));
    is(8, c) = f32(static_cast<double>(is(2, c)) + is(3, c) + is(4, c) + is(5, c) + is(6, c) + is(7, c));
    is(11, c) = f32(is(11, p) * outputGrowth * r.cpiFactor);
    is(12, c) = f32(static_cast<double>(is(11, c)) * nonRecurringRatio + t.LabCost(13, c) / 1e6);

    // Last year's sales scaled by the change in Produce row 17, still at last year's prices;
    // PriceFactor then adds the price change.
    const float volume = finiteOr0(safeDiv(static_cast<double>(pr(17, y)) * is(1, p), pr(17, y - 1)));
    const float unitCost = Quotient(CostsOf(t, c), pr(14, y));
    const float costGrowth = Quotient(unitCost, unitCostBefore);
    // Replaced only after costGrowth is taken, so that the next year compares with this one.
    unitCostBefore = unitCost;
    // Sales come after the costs because the price factor depends on unit cost growth.
    is(1, c) = f32(static_cast<double>(volume) * PriceFactor(r, costGrowth));
    CloseIncomeColumn(t, x, r.periodHours, c);
  }
  FillChangeColumns(is, r.years);
}

}  // namespace pnx
