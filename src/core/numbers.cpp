/*
 * Clamps rounded values, writes floats as short decimal text and reads numbers back. NumberText
 * rounds to seven digits, drops trailing zeros, then picks plain or exponent form; LeadingNumber
 * parses a prefix and reports its length.
 */
#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace pnx {


int16_t clampedNearest(double x, int16_t lo, int16_t hi) {
  // nearest would give 0, which may lie outside lo to hi.
  if (std::isnan(x)) return lo;
  int16_t v = nearest(x);
  return v < lo ? lo : (v > hi ? hi : v);
}



std::string NumberText(float value) {
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : " INF";
  std::string sign = std::signbit(value) && value != 0.0f ? "-" : " ";
  double v = std::fabs(static_cast<double>(value));
  if (v == 0.0) return " 0";

  // Seven significant digits: d.dddddde±x
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", v);
  std::string digits;
  // buf[1] is the point, so the other six digits start at 2 and the signed exponent at 9.
  digits += buf[0];
  digits.append(buf + 2, 6);
  int exponent = std::atoi(buf + 9);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int sig = static_cast<int>(digits.size());

  // Plain form when it needs no more than 7 digit positions.
  bool plain = exponent >= 0 ? exponent + 1 <= 7 : (-exponent - 1 + sig) <= 7;
  std::string out = sign;
  if (plain) {
    if (exponent >= 0) {
      // 1500 has digits 15 and exponent 3, so two zeros follow.
      if (sig <= exponent + 1) {
        out += digits;
        out.append(exponent + 1 - sig, '0');
      } else {
        out += digits.substr(0, exponent + 1);
        out += '.';
        out += digits.substr(exponent + 1);
      }
    } else {
      out += '.';
      // 0.05 has digit 5 and exponent -2, so one zero follows the point.
      out.append(-exponent - 1, '0');
      out += digits;
    }
    return out;
  }
  out += digits[0];
  if (sig > 1) {
    out += '.';
    out += digits.substr(1);
  }
  char ex[16];  // room for any int exponent, though a float's has two digits
  std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  out += ex;
  return out;
}

std::string IntText(long long value) { return std::to_string(value); }

float LeadingNumber(std::string_view text, std::size_t* used) {
  if (used) *used = 0;
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  if (text[at] == '+') {
    ++at;
    if (at < text.size() && text[at] == '-') return 0;  // "+-5" is no number
  }
  double v = 0;
  auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), v);
  // 1e39 fits a double but not a float, so it reads as 0 with used still 0.
  if (ec != std::errc() || !std::isfinite(static_cast<float>(v))) return 0;
  // Skipped blanks and the plus count too: "  +2.5x" gives 6.
  if (used) *used = static_cast<std::size_t>(end - text.data());
  return f32(v);
}

}  // namespace pnx
