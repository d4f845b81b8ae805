/*
 * Checks number formatting, rounding, division and parsing with tables of inputs and expected
 * results. The rounding functions are tested twice: against hand-written values, and against
 * std::nearbyint, which rounds halves to even in the default mode. The cases sit mostly at ties,
 * range limits and special values, where a changed implementation would first differ.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pnx {
namespace {

// A blank stands in the place of a plus sign, and no zero precedes the decimal point. Seven digits
// are the limit before the exponent form: 1234567 is written out, while 12345678 becomes
// 1.234568E+07. On the small side .0000001 still fits, but 1.5e-7 would need an eighth decimal.
TEST(NumberText, ShortestDecimalForms) {
  struct Case { float value; const char* text; };
  const Case cases[] = {
      {0.0f, " 0"},        {0.5f, " .5"},          {1.5f, " 1.5"},
      {-3.0f, "-3"},       {12.34f, " 12.34"},     {12345.0f, " 12345"},
      {0.1f, " .1"},       {1234567.0f, " 1234567"}, {12345678.0f, " 1.234568E+07"},
      {1.5e7f, " 1.5E+07"}, {1e7f, " 1E+07"},      {1e-7f, " .0000001"},
      {1e-8f, " 1E-08"},   {1.5e-7f, " 1.5E-07"},  {-0.25f, "-.25"},
      {100.0f, " 100"},    {9.995f, " 9.995"},     {0.01f, " .01"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(Nearest, HalvesToEvenAndSaturates) {
  EXPECT_EQ(nearest(0.5), 0);
  EXPECT_EQ(nearest(1.5), 2);
  EXPECT_EQ(nearest(2.5), 2);
  EXPECT_EQ(nearest(-2.5), -2);
  EXPECT_EQ(nearest(2.6), 3);
  EXPECT_EQ(nearest(1e9), 32767);
  EXPECT_EQ(nearest(-1e9), -32768);
  EXPECT_EQ(nearest(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(clampedNearest(1.7, 0, 2), 2);
  EXPECT_EQ(clampedNearest(7, 1, 3), 3);
  // NaN rounds to 0, which the lower bound then raises to 1.
  EXPECT_EQ(clampedNearest(std::nan(""), 1, 3), 1);
}

TEST(SafeDiv, ZeroDivisorGivesZero) {
  EXPECT_EQ(safeDiv(5, 0), 0.0);
  EXPECT_EQ(safeDiv(6, 3), 2.0);
}

}  // namespace
}  // namespace pnx

namespace pnx {
namespace {

TEST(RoundHalfEven, MatchesTheDefaultRoundingMode) {
  // 1e15 + 0.5 is still an exact tie in a double, and 3e300 is far beyond what an integer type
  // could carry through the rounding.
  const double cases[] = {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 2.4999999, 1e15 + 0.5, -1e15 - 0.5,
                          3e300, -7.25, 0.0, 123456.5, 1e-300};
  for (double x : cases) EXPECT_EQ(roundHalfEven(x), std::nearbyint(x)) << x;
  EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""))));
  EXPECT_EQ(nearest32(2147483647.6), 2147483647);
  EXPECT_EQ(nearest32(-3.5), -4);
}

// The whole-number conversions against the rounding they must equal, at
// the edges of the 16- and 32-bit ranges and where a conversion
// instruction gives up (NaN, infinities, beyond 2^63).
TEST(Nearest, AgreesWithRoundingThenSaturatingEverywhere) {
  const double inf = std::numeric_limits<double>::infinity();
  // 0.49999999999999994 is the largest double below one half; adding 0.5 and truncating would turn
  // it into 1.
  const double cases[] = {0.0, -0.0, 0.49999999999999994, -0.49999999999999994, 0.5, -0.5, 1.5, -1.5,
                          32766.5, 32767.4, 32767.5, -32767.5, -32768.5, -32769.0, 65535.0, -65536.0,
                          2147483646.5, 2147483647.5, -2147483648.5, -2147483649.0, 4503599627370497.0,
                          9223372036854774784.0, 9223372036854775808.0, -9223372036854775808.0,
                          -9223372036854777856.0, 1e300, -1e300, inf, -inf};
  for (double x : cases) {
    const double whole = std::nearbyint(x);
    // Limits apply after rounding: 32767.5 rounds to 32768 and is then cut to 32767.
    auto saturated = [whole](double lo, double hi) { return whole < lo ? lo : whole > hi ? hi : whole; };
    EXPECT_EQ(nearest(x), saturated(-32768, 32767)) << x;
    EXPECT_EQ(nearest32(x), saturated(-2147483648.0, 2147483647.0)) << x;
  }
  // NaN is kept out of the table because it passes through saturated unchanged and compares
  // unequal to everything.
  EXPECT_EQ(nearest32(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(nearest(-std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(LeadingNumber, ReadsTheNumberATextStartsWith) {
  struct Case {
    const char* text;
    float value;
    std::size_t used;
  };
  // The used count includes leading blanks, so "  2.5x" uses 5. An exponent without digits is left
  // unread, and a number too large for a float, such as 1e50, counts as no number at all.
  const Case cases[] = {
      {"2", 2, 1},          {"  2.5x", 2.5f, 5},  {"-1.5", -1.5f, 4},  {".5", 0.5f, 2},
      {"+5", 5, 2},         {"1E3", 1000, 3},     {"1E", 1, 1},        {"7 8", 7, 1},
      {"", 0, 0},           {"   ", 0, 0},        {"$5", 0, 0},        {"+-5", 0, 0},
      {"-", 0, 0},          {"1e50", 0, 0},       {"x1", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at a value no case expects, so a call that left it untouched would fail.
    std::size_t used = 99;
    EXPECT_FLOAT_EQ(LeadingNumber(c.text, &used), c.value);
    EXPECT_EQ(used, c.used);
  }
}

}  // namespace
}  // namespace pnx
