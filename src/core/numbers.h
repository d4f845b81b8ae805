// Number rules shared by every subsystem: rounding, single-precision storage
// and the shortest decimal text of a number.
#pragma once

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace pnx {

// x rounded to a whole number, halves to the even neighbour. Inline and
// free of library calls: the cost model rounds on every keystroke. Adding
// and taking away 1.5 * 2^52 leaves no fraction bits, so the addition itself
// rounds in the default (to nearest, ties to even) mode.
inline double roundHalfEven(double x) {
  constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
  if (!(std::fabs(x) < 2251799813685248.0)) return x;  // already whole, or NaN
  return (x + kShift) - kShift;
}

namespace detail {
template <typename Int>
[[gnu::cold, gnu::noinline]] Int nearestIntoSlowly(double x) {
  if (std::isnan(x)) return 0;
  constexpr double lo = std::numeric_limits<Int>::min();
  constexpr double hi = std::numeric_limits<Int>::max();
  const double r = roundHalfEven(x);
  if (r <= lo) return std::numeric_limits<Int>::min();
  if (r >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(r);
}

template <typename Int>
inline Int nearestInto(double x) {
#if defined(__x86_64__)
  // One conversion instruction rounds in the current mode, as the addition
  // in roundHalfEven does. It gives INT64_MIN for NaN and for magnitudes
  // beyond 2^63, which take the slow path.
  const long long whole = _mm_cvtsd_si64(_mm_set_sd(x));
  if (whole == std::numeric_limits<long long>::min()) [[unlikely]]
    return nearestIntoSlowly<Int>(x);
  constexpr long long lo = std::numeric_limits<Int>::min(), hi = std::numeric_limits<Int>::max();
  return static_cast<Int>(whole < lo ? lo : whole > hi ? hi : whole);
#else
  return nearestIntoSlowly<Int>(x);
#endif
}
}  // namespace detail

// Rounds to the nearest whole number, halves to the even neighbour, into a
// 16-bit integer. Saturates at the int16 range; NaN gives 0.
inline int16_t nearest(double x) { return detail::nearestInto<int16_t>(x); }

// The same rounding into a 32-bit integer (saturating, NaN gives 0).
inline int32_t nearest32(double x) { return detail::nearestInto<int32_t>(x); }

// Clamps x into [lo, hi] after rounding to nearest; NaN gives lo.
int16_t clampedNearest(double x, int16_t lo, int16_t hi);

// Rounds a computed value to single precision, as every stored amount is.
// The readers' bounds keep every value the model computes within the float
// range, and its divisions are guarded on the stored value (Quotient,
// finiteOr0), so a conversion never overflows; debug builds (and so the
// sanitized tests) check it. A saturating conversion here would cost the
// model a third of its speed on its chains of sums.
inline float f32(double x) {
  assert(!(std::fabs(x) > std::numeric_limits<float>::max() && std::isfinite(x)));
  return static_cast<float>(x);
}

// The value as a float, kept to the float range (NaN stays NaN): for a
// value whose size beyond that range no longer matters, as a distance in
// standard deviations.
inline float saturatedF32(double x) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(x < -kLargest ? -kLargest : x > kLargest ? kLargest : x);
}

// The value as a float, or 0 when no float holds it (NaN, infinity, or
// beyond the float range): a divide guard's fallback, tested on the value
// that is stored.
inline float finiteOr0(double x) {
  return std::fabs(x) <= static_cast<double>(std::numeric_limits<float>::max()) ? static_cast<float>(x) : 0.0f;
}

// x / d, or 0 when d is 0 (or the quotient is not finite). Inline: the
// model divides by guarded values hundreds of times a run.
inline double safeDiv(double x, double d) {
  if (d == 0.0) return 0.0;
  const double q = x / d;
  return std::isfinite(q) ? q : 0.0;
}

// Shortest decimal text of a single-precision number, as the program writes
// numbers into texts: a leading blank or "-", at most 7 significant digits,
// no leading zero before the point (".5"), a point only when there is a
// fraction, exponent form ("1.5E+07", "1E-08") when the plain form would need
// more than 7 digits.
std::string NumberText(float value);

// Decimal digits of an integer with "-" for negatives, no leading blank.
std::string IntText(long long value);

// The number a text starts with after leading blanks and an optional "+",
// read as far as it reads as one ("2.5x" gives 2.5). 0 when the text does not
// start like a number or the number does not fit a float. `used`, when given,
// receives how many characters of the text were read (0 for no number).
float LeadingNumber(std::string_view text, std::size_t* used = nullptr);

}  // namespace pnx
