/*
 * Turns the text of a number into the characters of a "#" picture, working on decimal digits as
 * strings rather than on a binary value. A picture is first scanned into a NumericField; the
 * number text is then split into a whole and a fraction part, rounded to the field's decimals, and
 * given separators, then sign and "$", and last the padding. FormatNumber returns the outcome as
 * text, PrintNumber puts it on the screen, and both go through LayNumber. Nothing is kept between
 * calls.
 */
#include "screen/pictures.h"

#include <cctype>
#include <cstdlib>

#include "core/numbers.h"

namespace pnx {

namespace {

bool startsWith(std::string_view text, std::size_t at, std::string_view what) {
  return text.substr(at, what.size()) == what;
}

// A lone "$" or "*" is literal text; only the doubled form opens a field. `at` must lie inside the
// picture.
bool beginsField(std::string_view picture, std::size_t at) {
  char c = picture[at];
  return c == '#' || c == '.' || startsWith(picture, at, "$$") || startsWith(picture, at, "**");
}

// Reads the field from `at` (its "+", if any, already counted by the caller).
NumericField scanField(std::string_view picture, std::size_t at, bool plus) {
  NumericField f;
  f.plus = plus;
  f.start = plus ? at - 1 : at;
  std::size_t i = at;
  int cellsBeforePoint = plus ? 1 : 0;
  if (startsWith(picture, i, "**")) {
    f.stars = true;
    i += 2;
    cellsBeforePoint += 2;
    if (startsWith(picture, i, "$")) {
      f.dollar = true;
      ++i;
      ++cellsBeforePoint;
    }
  } else if (startsWith(picture, i, "$$")) {
    f.dollar = true;
    i += 2;
    cellsBeforePoint += 2;
  }
  for (; i < picture.size(); ++i) {
    char c = picture[i];
    if (c != '#' && c != '.' && c != ',') break;
    if (c == ',') f.separators = true;
    // Only the first "." is the point; a later "." or "," still widens the field but adds no
    // decimal place.
    if (c == '.' && !f.point) {
      f.point = true;
    } else if (f.point) {
      if (c == '#') ++f.decimals;
    } else {
      ++cellsBeforePoint;
    }
  }
  f.length = i - f.start;
  // The "+" and the "$" hold no digit.
  f.integerPositions = cellsBeforePoint - (plus ? 1 : 0) - (f.dollar ? 1 : 0);
  return f;
}

// The digits of a number text, the exponent already applied.
struct Digits {
  bool negative = false;
  std::string whole;     // no leading zeros
  std::string fraction;
  bool valid = false;    // false for texts without digits (NaN, INF)
};

// The exponent is applied by moving digits between the two strings: "1.5E+03" starts as "1" and
// "5" and ends as "1500" and "", while "2.5E-2" ends as "" and "025".
Digits readDigits(std::string_view text) {
  Digits d;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
  bool inFraction = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') {
      inFraction = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      (inFraction ? d.fraction : d.whole) += c;
      d.valid = true;
    } else {
      break;
    }
  }
  int exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd'))
    exponent = std::atoi(std::string(text.substr(i + 1)).c_str());
  for (; exponent > 0; --exponent) {  // point moves right
    d.whole += d.fraction.empty() ? '0' : d.fraction.front();
    if (!d.fraction.empty()) d.fraction.erase(0, 1);
  }
  for (; exponent < 0; ++exponent) {  // point moves left
    d.fraction.insert(0, 1, d.whole.empty() ? '0' : d.whole.back());
    if (!d.whole.empty()) d.whole.pop_back();
  }
  // Dropping the zeros leaves `whole` empty for values below 1; LayNumber decides whether a "0" is
  // shown.
  std::size_t nonZero = d.whole.find_first_not_of('0');
  d.whole.erase(0, nonZero == std::string::npos ? d.whole.size() : nonZero);
  return d;
}

// Rounds half up to `decimals` places on the digit text; a carry out of the
// top digit adds a "1".
void roundDigits(Digits& d, int decimals) {
  auto places = static_cast<std::size_t>(decimals);
  if (d.fraction.size() > places) {
    bool up = d.fraction[places] >= '5';
    d.fraction.resize(places);
    std::string all = d.whole + d.fraction;
    // With 9.996 and two places, "999" turns into "000" with the carry still set, the inserted "1"
    // gives "1000", and the split from the right yields "10" and "00".
    for (std::size_t k = all.size(); up && k > 0; --k) {
      up = all[k - 1] == '9';
      all[k - 1] = up ? '0' : static_cast<char>(all[k - 1] + 1);
    }
    if (up) all.insert(0, 1, '1');
    d.whole = all.substr(0, all.size() - places);
    d.fraction = all.substr(all.size() - places);
  }
  d.fraction.append(places - d.fraction.size(), '0');
}

std::string withSeparators(const std::string& whole) {
  std::string out;
  for (std::size_t k = 0; k < whole.size(); ++k) {
    // A comma goes in wherever a multiple of three digits remains: "1234567" gets one before the
    // "2" and one before the "5".
    if (k > 0 && (whole.size() - k) % 3 == 0) out += ',';
    out += whole[k];
  }
  return out;
}

// Pads only: a text already wider than the field comes back whole, and the callers of LayNumber
// deal with the excess.
std::string padLeft(std::string text, const NumericField& field) {
  if (text.size() < field.length) text.insert(0, field.length - text.size(), field.stars ? '*' : ' ');
  return text;
}

}  // namespace

std::optional<NumericField> FindNumericField(std::string_view picture) {
  for (std::size_t i = 0; i < picture.size(); ++i) {
    if (!beginsField(picture, i)) continue;
    bool plus = i > 0 && picture[i - 1] == '+';
    return scanField(picture, i, plus);
  }
  return std::nullopt;
}

std::string LayNumber(std::string_view numberText, const NumericField& field) {
  Digits d = readDigits(numberText);
  if (!d.valid) {  // NaN or infinity: shown as it stands
    std::size_t from = numberText.find_first_not_of(' ');
    return padLeft(std::string(from == std::string_view::npos ? "" : numberText.substr(from)), field);
  }
  roundDigits(d, field.decimals);
  std::string whole = field.separators ? withSeparators(d.whole) : d.whole;
  // "#.##" shows 0.5 as "0.50", while ".##" has no cell before the point and shows ".50".
  if (whole.empty() && field.integerPositions > 0) whole = "0";
  std::string text;
  if (d.negative) text += '-';
  else if (field.plus) text += '+';
  if (field.dollar) text += '$';
  text += whole;
  if (field.point) text += '.' + d.fraction;
  return padLeft(std::move(text), field);
}

std::string FormatNumber(std::string_view numberText, std::string_view picture) {
  if (picture.empty()) return "";
  bool plus = picture.front() == '+';
  std::size_t at = plus ? 1 : 0;
  if (at >= picture.size() || !(beginsField(picture, at) || picture[at] == ',')) return "";
  NumericField field = scanField(picture, at, plus);
  std::string laid = LayNumber(numberText, field);
  // When too wide, the rightmost characters stay behind the "%": 123.456 in "#.##" is laid as
  // "123.46" and becomes "%.46".
  if (laid.size() > field.length)
    laid = "%" + laid.substr(laid.size() - (field.length - 1));
  return laid + std::string(picture.substr(field.start + field.length));
}

void PrintNumber(Screen& s, float value, std::string_view picture, uint8_t literalAttr,
                 uint8_t digitAttr, int row, int col) {
  std::optional<NumericField> field = FindNumericField(picture);
  if (!field) return;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    if (i >= field->start && i < field->start + field->length) continue;
    s.putCell(row, col + static_cast<int>(i), static_cast<uint8_t>(picture[i]), literalAttr);
  }
  // The literals are already drawn, so a wide number overwrites those on its left; with "##.#" at
  // column 10, 1234.5 takes six cells and starts at column 8.
  std::string laid = LayNumber(NumberText(value), *field);
  // Right-aligned on the field's last cell; a wider number runs on leftwards.
  int first = col + static_cast<int>(field->start + field->length) - static_cast<int>(laid.size());
  for (std::size_t i = 0; i < laid.size(); ++i)
    s.putCell(row, first + static_cast<int>(i), static_cast<uint8_t>(laid[i]), digitAttr);
}

}  // namespace pnx
