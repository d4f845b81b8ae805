/*
 * Words the refusal for a value outside its range: BoundsFault tests the value and, when it fails,
 * puts the label before OutsideText, which renders the value and both limits through ValueText.
 */
#include "core/bounds.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "core/numbers.h"

namespace pnx {

std::string ValueText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (std::fabs(value) <= FLT_MAX) {
    std::string text = NumberText(static_cast<float>(value));
    return text[0] == ' ' ? text.substr(1) : text;
  }
  // A finite double beyond FLT_MAX has no float for NumberText, so it is formatted directly.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7G", value);
  return buf;
}

std::string OutsideText(double value, Bounds bounds) {
  return ValueText(value) + " is outside " + ValueText(bounds.lo) + " to " + ValueText(bounds.hi);
}

std::string BoundsFault(std::string_view label, double value, Bounds bounds) {
  if (bounds.holds(value)) return "";
  return std::string(label) + " " + OutsideText(value, bounds);
}

}  // namespace pnx
