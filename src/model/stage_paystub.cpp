// The pay stub of one selection and pay period, its real net pay index,
// the annual labour cost totals and the benefit and severance figures.
#include <cmath>

#include "model/stages.h"

namespace pnx {

namespace {

struct Selection {
  float wage = 0;      // X: hourly wage of the selection
  float netBase = 0;   // B: its year-0 real net pay per hour
};

Selection SelectionOf(RunContext& r, int y) {
  const auto& t = r.t;
  const int c = 2 * y - 1;
  switch (r.selection) {
    case 1: {
      // The average wage with the overtime premium taken out again.
      const OvertimePremium& ot = r.premium;
      const double premiumFactor = (1.0 - ot.fraction) + static_cast<double>(ot.fraction) * ot.multiple;
      return {Quotient(t.LabCost(3, c), premiumFactor), t.RealNetBase(1)};
    }
    case 2: return {t.LabCost(1, c), t.RealNetBase(2)};
    case 3: return {t.LabCost(2, c), t.RealNetBase(3)};
    default: {
      const int j = r.selection - 3;
      r.t.AvgTenure(4, y) = r.model.jobs(j).avgTenure;
      return {t.Wages(j, c), t.Wages(j, 7)};
    }
  }
}

void PaystubOfYear(RunContext& r, int y) {
  auto& t = r.t;
  auto& ps = t.Paystub;
  const float period = r.periodHours;
  const Selection sel = SelectionOf(r, y);
  const double x = sel.wage;

  ps(1, y) = f32(static_cast<double>(r.presence) * period);
  t.BenefitSummary(1, y) = f32((1.0 - t.Hours(10, y)) * x);
  for (int row = 2; row <= 4; ++row) t.SeverancePay(row, y) = sel.wage;

  ps(2, y) = f32(x * r.periodStraightHours * r.presence);
  const float straightPerHour = f32(x * r.presence);
  float overtimePerHour = 0;
  if (r.premium.overtime > 0) {
    ps(3, y) = Quotient(static_cast<double>(r.premium.overtime) * r.premium.multiple * x * period, r.hoursPresent);
    overtimePerHour = Quotient(ps(3, y), period);
  } else {
    ps(3, y) = 0;
  }
  // Profit share plus the IMPROSHARE bonus on straight-time pay.
  const float improshare = ps(10, y);
  ps(4, y) = f32(ps(4, y) + static_cast<double>(improshare) * ps(2, y));
  const float gainPerHour = Quotient(ps(4, y), period);

  ps(5, y) = f32(static_cast<double>(ps(2, y)) + ps(3, y) + ps(4, y));
  const float grossPerHour = f32(static_cast<double>(straightPerHour) + overtimePerHour + gainPerHour);
  const double withholding =
      static_cast<double>(r.x.federalWithholding) + r.x.stateWithholding + r.x.fica;
  ps(6, y) = f32(-ps(5, y) * withholding);
  const float withholdingPerHour = f32(-grossPerHour * withholding);
  ps(9, y) = f32(-ps(5, y) * static_cast<double>(r.x.unionDues));
  const float duesPerHour = f32(-grossPerHour * static_cast<double>(r.x.unionDues));
  // Both plan deductions are held negative; per hour they stay negative.
  const float healthPerHour = Quotient(ps(7, y), period);
  const float pensionPerHour = Quotient(ps(8, y), period);
  ps(10, y) = f32(static_cast<double>(ps(5, y)) + ps(6, y) + ps(7, y) + ps(8, y) + ps(9, y));
  const float netPerHour = f32(static_cast<double>(grossPerHour) + withholdingPerHour + duesPerHour +
                               healthPerHour + pensionPerHour);

  // Net pay deflated by consumer prices against the selection's year-0 net pay.
  const double prices = r.yearPower(r.cpiFactor, y);
  double base = prices * sel.netBase * period;
  if (sel.netBase == 0) base = y == 1 ? ps(10, 1) : prices * ps(10, 1);
  double net = ps(10, y);
  if (period > 1) {
    net = netPerHour;
    base = base / period;
  }
  ps(11, y) = finiteOr0(safeDiv(net, base) * 100);
}

}  // namespace

void ComputePaystub(RunContext& r) {
  for (int y = 1; y <= r.years; ++y) PaystubOfYear(r, y);
}

void TotalAnnualLabourCost(RunContext& r) {
  auto& t = r.t;
  auto& alab = t.ALabCost;
  for (int y = 1; y <= r.years; ++y) {
    const int c = 2 * y - 1;
    // The IMPROSHARE bonus on scheduled hours joins the profit share.
    alab(3, c) = f32(alab(3, c) + static_cast<double>(t.LabCost(5, c)) * t.EmpDist(1, y) * r.x.workweek * 52);
    alab(6, c) = f32(static_cast<double>(alab(1, c)) + alab(3, c) + alab(4, c) + alab(5, c));
    alab(7, c) = f32(alab(6, c) * (1.0 + r.x.overheadGrandville));
    alab(8, c) = Quotient(alab(7, c), t.Hours(9, y));
  }
  FillChangeColumns(alab, r.years);
}

void ComputeBenefitsAndSeverance(RunContext& r) {
  auto& t = r.t;
  const ModelTerms& x = r.x;
  const VspTerms vsp = VspTermsOf(x);
  const double weeks = SeveranceWeeks(x, r.in.equipmentChoice);
  const int tenureRow = r.selection < 4 ? r.selection : 4;
  for (int y = 1; y <= r.years; ++y) {
    t.BenefitSummary(4, y) =
        f32(static_cast<double>(t.BenefitSummary(1, y)) + t.BenefitSummary(2, y) + t.BenefitSummary(3, y));
    t.SeverancePay(1, y) = f32(static_cast<double>(x.workweek) * x.subCents * 52 / 100);
    const double wage = t.SeverancePay(2, y);  // the selection's wage, left by the pay stub
    const float tenure = t.AvgTenure(tenureRow, y);
    t.SeverancePay(2, y) = f32(wage * weeks * 40 * tenure);
    // 173 hours a month; below ten years of service there is no pension.
    t.SeverancePay(4, y) = tenure >= 10 ? f32(wage * x.pensionMonthlyBenefit * 173 / 100 * tenure) : 0.0f;
    const float vspWeeks = MinOf(f32(static_cast<double>(tenure) * vsp.weeksPerYear), vsp.maxWeeks);
    t.SeverancePay(3, y) = f32(wage * vspWeeks * 40);
  }
}

}  // namespace pnx
