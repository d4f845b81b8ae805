#include "model/results.h"

#include <cmath>

#include "core/numbers.h"

namespace pnx {

namespace {

// Rounds x (|x| at least 0.5) to seven significant digits. A table of powers
// is used instead of log10 and pow: the change columns are filled on every
// run of the model.
double RoundToSevenDigits(double x) {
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

}  // namespace

float ChangePercent(float a, float b) {
  if (!(a > 0) || !(b > 0)) return 0;
  const double ratio = (static_cast<double>(b) - a) / a;
  if (!std::isfinite(ratio) || std::fabs(ratio) < 0.005) return 0;
  return finiteOr0(RoundToSevenDigits(100 * ratio));
}

}  // namespace pnx
