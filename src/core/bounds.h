// The range a value read from a file must lie in, and the words a refusal
// uses for it. Readers keep one table of these beside each record layout.
#pragma once

#include <string>
#include <string_view>

namespace pnx {

// Closed at both ends; NaN lies in no range.
struct Bounds {
  double lo = 0, hi = 0;
  constexpr bool holds(double v) const { return v >= lo && v <= hi; }
};

// A value as a refusal shows it: the shortest text of the number (no leading
// blank), "NaN", "INF" or "-INF".
std::string ValueText(double value);

// "-3 is outside 0 to 32767"
std::string OutsideText(double value, Bounds bounds);

// "<label> <value> is outside <lo> to <hi>" when the value breaks its
// bounds, otherwise the empty text.
std::string BoundsFault(std::string_view label, double value, Bounds bounds);

}  // namespace pnx
