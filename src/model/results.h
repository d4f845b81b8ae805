// The shared result tables of the cost model. Year 0 is the base year; in
// Wages, LabCost, IncomeS and ALabCost column 2y-1 holds year y and column
// 2y its percentage change.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/table.h"
#include "model/records.h"

namespace pnx {

struct ResultTables {
  Table2<int16_t, 1, kJobs, 0, 3> Employment;
  Table2<float, 1, kJobs, 0, 7> Wages;
  Table1<float, 0, 3> Cola;
  Table2<float, 1, 5, 0, 3> EmpDist;
  Table2<float, 1, 7, 1, 3> Layoffs;
  Table2<float, 1, 3, 1, 3> VSPEmp;
  Table2<float, 1, 4, 0, 3> AvgTenure;
  Table2<float, 1, 10, 0, 3> Hours;
  Table2<float, 1, 18, 0, 6> LabCost;
  Table1<float, 1, 3> ProductivityGain;
  Table2<float, 0, 20, 0, 3> Produce;
  Table2<float, 1, 20, 0, 6> IncomeS;
  Table2<float, 1, 8, 0, 6> ALabCost;
  Table2<float, 1, 11, 0, 3> Paystub;
  Table2<float, 1, 4, 0, 3> BenefitSummary;
  Table2<float, 1, 4, 1, 3> SeverancePay;
  Table1<float, 1, 3> RealNetBase;
};

// Sets to 0 every element whose row and column indexes are both at least 1;
// row 0 and column 0 (year 0) keep their values.
template <typename T, int R0, int R1, int C0, int C1>
void ClearResultTable(Table2<T, R0, R1, C0, C1>& t) {
  for (int r = (R0 < 1 ? 1 : R0); r <= R1; ++r)
    for (int c = (C0 < 1 ? 1 : C0); c <= C1; ++c) t(r, c) = T{};
}

inline float MaxOf(float a, float b) { return a > b ? a : b; }
inline float MinOf(float a, float b) { return a < b ? a : b; }

namespace detail {
// Rounds x (|x| at least 0.5) to seven significant digits. A table of powers
// is used instead of log10 and pow: the change columns are filled on every
// run of the model.
inline double RoundToSevenDigits(double x) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                       1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
  const double magnitude = std::fabs(x);
  // Digits before the point (0 below 1, which keeps seven decimals): most
  // changes have one or two, found by two comparisons.
  int digitsBeforePoint = magnitude < 1e1 ? (magnitude < 1e0 ? 0 : 1) : (magnitude < 1e2 ? 2 : 3);
  while (digitsBeforePoint >= 3 && digitsBeforePoint < 16 && magnitude >= kPowers[digitsBeforePoint])
    ++digitsBeforePoint;
  if (digitsBeforePoint <= 7) {
    const double scale = kPowers[7 - digitsBeforePoint];
    return roundHalfEven(x * scale) / scale;
  }
  const double scale = kPowers[digitsBeforePoint - 7];
  return roundHalfEven(x / scale) * scale;
}
}  // namespace detail

// The percentage change from a to b as the change columns show it: 0 when
// either value is not positive or the change is below half a percent,
// otherwise rounded to seven significant digits. Inline: a run fills over a
// hundred of them.
inline float ChangePercent(float a, float b) {
  if (!(a > 0) || !(b > 0)) return 0;
  const double ratio = (static_cast<double>(b) - a) / a;
  if (!std::isfinite(ratio) || std::fabs(ratio) < 0.005) return 0;
  return finiteOr0(detail::RoundToSevenDigits(100 * ratio));
}

// Fills the change column 2y of every row for y = 1..contractYears, against
// column 0 for year 1 and column 2y-3 otherwise.
template <typename T, int R0, int R1, int C0, int C1>
void FillChangeColumns(Table2<T, R0, R1, C0, C1>& t, int contractYears) {
  static_assert(C0 == 0 && C1 >= 6, "a value/change table has columns 0..6");
  for (int y = 1; y <= contractYears && y <= 3; ++y) {
    const int p = y == 1 ? 0 : 2 * y - 3;
    for (int r = (R0 < 1 ? 1 : R0); r <= R1; ++r) t(r, 2 * y) = ChangePercent(t(r, p), t(r, 2 * y - 1));
  }
}

// A read-only view of any two-dimensional table, for the debug dumps and the
// calculation command's listings.
struct TableView {
  int rowLo = 0, rowHi = -1, colLo = 0, colHi = -1;
  std::function<double(int, int)> at;
};

template <typename T, int R0, int R1, int C0, int C1>
TableView viewOf(const Table2<T, R0, R1, C0, C1>& t) {
  return {R0, R1, C0, C1, [&t](int r, int c) { return static_cast<double>(t(r, c)); }};
}

// A one-dimensional table seen as a table of one row (row index 1).
template <typename T, int I0, int I1>
TableView viewOf(const Table1<T, I0, I1>& t) {
  return {1, 1, I0, I1, [&t](int, int c) { return static_cast<double>(t(c)); }};
}

}  // namespace pnx
