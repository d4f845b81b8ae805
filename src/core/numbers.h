// Number rules shared by every subsystem: rounding, single-precision storage
// and the shortest decimal text of a number.
#pragma once

#include <cstdint>
#include <string>

namespace pnx {

// Rounds to the nearest whole number, halves to the even neighbour, into a
// 16-bit integer. Saturates at the int16 range; NaN gives 0.
int16_t nearest(double x);

// The same rounding into a 32-bit integer (saturating, NaN gives 0).
int32_t nearest32(double x);

// Clamps x into [lo, hi] after rounding to nearest; NaN gives lo.
int16_t clampedNearest(double x, int16_t lo, int16_t hi);

// Rounds a computed value to single precision, as every stored amount is.
inline float f32(double x) { return static_cast<float>(x); }

// 0 for NaN or infinity, the value otherwise: a divisor guard's fallback.
float finiteOr0(double x);

// x / d, or 0 when d is 0 (or the quotient is not finite).
double safeDiv(double x, double d);

// Shortest decimal text of a single-precision number, as the program writes
// numbers into texts: a leading blank or "-", at most 7 significant digits,
// no leading zero before the point (".5"), a point only when there is a
// fraction, exponent form ("1.5E+07", "1E-08") when the plain form would need
// more than 7 digits.
std::string NumberText(float value);

// Decimal digits of an integer with "-" for negatives, no leading blank.
std::string IntText(long long value);

}  // namespace pnx
