#include "core/pictures.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/numbers.h"

namespace pnx {

namespace {

bool startsWith(std::string_view text, std::size_t at, std::string_view what) {
  return text.substr(at, what.size()) == what;
}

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
    if (k > 0 && (whole.size() - k) % 3 == 0) out += ',';
    out += whole[k];
  }
  return out;
}

std::string padLeft(std::string text, const NumericField& field) {
  if (text.size() < field.length) text.insert(0, field.length - text.size(), field.stars ? '*' : ' ');
  return text;
}

// Builds the text of a laid number from its end, so that the fill can go
// in front without moving it: the capacity covers every float and field.
struct LaidWriter {
  std::array<char, 160> text;
  std::size_t size = 0;
  void put(char c) {
    if (size < text.size()) text[size++] = c;
  }
  void put(std::string_view t) {
    for (char c : t) put(c);
  }
  // The text right-aligned in the field, the fill in front.
  LaidNumber laid(const NumericField& field) const {
    LaidNumber out;
    const std::size_t fill = field.length > size ? std::min(field.length - size, out.chars.size() - size) : 0;
    std::fill_n(out.chars.begin(), fill, field.stars ? '*' : ' ');
    std::copy_n(text.begin(), size, out.chars.begin() + static_cast<long>(fill));
    out.size = fill + size;
    return out;
  }
};

// The digit of the number worth 10^place, '0' outside the seven.
char digitAt(const detail::SevenDigits& d, int place) {
  const int k = d.exponent - place;  // 0-based index of the digit
  return k >= 0 && k < 7 ? d.digit[static_cast<std::size_t>(k)] : '0';
}

}  // namespace

namespace detail {

SevenDigits SevenDigitsByText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer,
                                    std::fabs(static_cast<double>(value)),
                                    std::chars_format::scientific, 6);
  SevenDigits d;
  d.digit[0] = buffer[0];
  std::copy_n(buffer + 2, 6, d.digit.begin() + 1);
  std::from_chars(buffer + 10, result.ptr, d.exponent);
  if (buffer[9] == '-') d.exponent = -d.exponent;
  return d;
}

namespace {

using Wide = unsigned __int128;

// 5^s and 10^t for the scales a float needs: a value of d1 at 10^-45 is
// scaled up by 10^51, one at 10^38 down by 10^32. Every m * 5^s fits in
// 128 bits because a small scale goes with a small m (subnormals).
template <unsigned Base, std::size_t Count>
constexpr std::array<Wide, Count> Powers() {
  std::array<Wide, Count> p{};
  Wide x = 1;
  for (Wide& v : p) v = std::exchange(x, x * Base);
  return p;
}
constexpr auto kFives = Powers<5, 52>();
constexpr auto kTens = Powers<10, 33>();

// "00" to "99".
constexpr auto kPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// What the part below the unit says about rounding.
enum class Rest { None, BelowHalf, Half, AboveHalf };

Rest RestOf(Wide rest, Wide unit) {
  if (rest == 0) return Rest::None;
  const Wide twice = rest * 2;
  return twice < unit ? Rest::BelowHalf : twice == unit ? Rest::Half : Rest::AboveHalf;
}

struct Scaled {
  std::uint64_t whole = 0;  // floor(m * 2^e2 * 10^s)
  Rest rest = Rest::None;
};

Scaled Scale(std::uint32_t m, int e2, int s) {
  if (s >= 0) {
    const Wide n = m * kFives[static_cast<std::size_t>(s)];  // times 2^(s + e2)
    const int up = s + e2;
    if (up >= 0) return {static_cast<std::uint64_t>(n << up)};
    const Wide unit = Wide{1} << -up;
    return {static_cast<std::uint64_t>(n >> -up), RestOf(n & (unit - 1), unit)};
  }
  // Only values of 10^7 and more are scaled down: e2 >= 0 there.
  const Wide x = Wide{m} << e2;
  const Wide unit = kTens[static_cast<std::size_t>(-s)];
  if (x >> 64 == 0 && unit >> 64 == 0) {  // the common case: one 64-bit division
    const auto x64 = static_cast<std::uint64_t>(x), unit64 = static_cast<std::uint64_t>(unit);
    return {x64 / unit64, RestOf(x64 % unit64, unit64)};
  }
  return {static_cast<std::uint64_t>(x / unit), RestOf(x % unit, unit)};
}

}  // namespace

SevenDigits SevenDigitsOf(float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value) & 0x7fff'ffffu;
  const std::uint32_t biased = bits >> 23;
  if (bits == 0 || biased == 0xff) return SevenDigitsByText(value);
  // |value| = m * 2^e2 with m < 2^24.
  const std::uint32_t fraction = bits & 0x7f'ffffu;
  const std::uint32_t m = biased == 0 ? fraction : fraction | 0x80'0000u;
  const int e2 = biased == 0 ? -149 : static_cast<int>(biased) - 150;
  // floor(log10 of the leading bit's worth): d1's power of ten or one less.
  const int lead = e2 + std::bit_width(m) - 1;
  int exponent = (lead * 78913) >> 18;
  constexpr std::uint64_t kTenMillion = 10'000'000;
  const Scaled q = Scale(m, e2, 6 - exponent);
  std::uint64_t digits = q.whole;
  bool up = false;
  if (digits >= kTenMillion) {  // eight digits: the eighth and the rest decide
    ++exponent;
    const std::uint64_t eighth = digits % 10;
    digits /= 10;
    up = eighth > 5 || (eighth == 5 && (q.rest != Rest::None || digits % 2 == 1));
  } else {
    up = q.rest == Rest::AboveHalf || (q.rest == Rest::Half && digits % 2 == 1);
  }
  if (up && ++digits == kTenMillion) {
    digits /= 10;
    ++exponent;
  }
  SevenDigits d;
  d.exponent = exponent;
  // d1, then three pairs from a table: a third of the divisions of one
  // digit at a time.
  const auto seven = static_cast<std::uint32_t>(digits);
  const std::uint32_t low = seven % 1'000'000;
  d.digit[0] = static_cast<char>('0' + seven / 1'000'000);
  std::copy_n(&kPairs[low / 10'000 * 2], 2, &d.digit[1]);
  std::copy_n(&kPairs[low / 100 % 100 * 2], 2, &d.digit[3]);
  std::copy_n(&kPairs[low % 100 * 2], 2, &d.digit[5]);
  return d;
}

}  // namespace detail

const CompiledPicture& CompilePicture(std::string_view picture) {
  // A small ring per thread: the windows use a handful of pictures.
  constexpr std::size_t kKept = 32;
  thread_local std::array<CompiledPicture, kKept> kept;
  thread_local std::size_t used = 0, next = 0;
  for (std::size_t i = 0; i < used; ++i)
    if (kept[i].text == picture) return kept[i];
  CompiledPicture& slot = kept[next];
  slot.text.assign(picture);
  slot.field = FindNumericField(picture);
  next = (next + 1) % kKept;
  used = std::max(used, next == 0 ? kKept : next);
  return slot;
}

LaidNumber LayValue(float value, const NumericField& field) {
  LaidWriter w;
  if (std::isnan(value) || std::isinf(value)) {  // shown as it stands
    w.put(std::isnan(value) ? "NaN" : value < 0 ? "-INF" : "INF");
    return w.laid(field);
  }
  const bool negative = value != 0.0f && std::signbit(value);
  // A float has no digit below 10^-52: decimals past 80 are zeros.
  constexpr int kMostPlaces = 80;
  const int places = std::min(field.decimals, kMostPlaces);
  // Digits from the top place down to 10^-places, with a slot for a carry.
  std::array<char, 128> digits;
  std::size_t count = 0;
  int top = -1;  // no whole digit
  if (value != 0.0f) {
    const detail::SevenDigits d = detail::SevenDigitsOf(value);
    top = std::max(d.exponent, -1);
    digits[count++] = '0';  // the carry
    for (int place = top; place >= -places; --place) digits[count++] = digitAt(d, place);
    if (digitAt(d, -places - 1) >= '5') {
      std::size_t k = count;
      for (; k-- > 0 && digits[k] == '9';) digits[k] = '0';
      ++digits[k];
    }
  } else {
    digits[count++] = '0';
    for (int place = top; place >= -places; --place) digits[count++] = '0';
  }
  // Whole digits: the carry slot and places top..0, leading zeros dropped.
  const std::size_t wholeEnd = static_cast<std::size_t>(top + 2);
  std::size_t first = 0;
  while (first < wholeEnd && digits[first] == '0') ++first;
  if (negative) w.put('-');
  else if (field.plus) w.put('+');
  if (field.dollar) w.put('$');
  if (first == wholeEnd) {
    if (field.integerPositions > 0) w.put('0');
  } else {
    for (std::size_t k = first; k < wholeEnd; ++k) {
      if (field.separators && k > first && (wholeEnd - k) % 3 == 0) w.put(',');
      w.put(digits[k]);
    }
  }
  if (field.point) {
    w.put('.');
    for (std::size_t k = wholeEnd; k < count; ++k) w.put(digits[k]);
    for (int k = places; k < field.decimals; ++k) w.put('0');
  }
  return w.laid(field);
}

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
  if (laid.size() > field.length)
    laid = "%" + laid.substr(laid.size() - (field.length - 1));
  return laid + std::string(picture.substr(field.start + field.length));
}

std::string FormatNumberWhole(std::string_view numberText, std::string_view picture, std::string_view mark) {
  std::string laid = FormatNumber(numberText, picture);
  if (laid.empty() || laid.front() != '%') return laid;
  const std::size_t at = picture.front() == '+' ? 1 : 0;
  const NumericField field = scanField(picture, at, at == 1);
  return std::string(mark) + LayNumber(numberText, field) + std::string(picture.substr(field.start + field.length));
}

FittedNumber FitNumber(float value, std::string_view picture, int roomLeft) {
  FittedNumber out;
  LaidNumber& cells = out.cells;
  auto put = [&cells](std::string_view text) {
    for (char c : text)
      if (cells.size < cells.chars.size()) cells.chars[cells.size++] = c;
  };
  const CompiledPicture& compiled = CompilePicture(picture);
  if (!compiled.field) {
    put(picture);
    return out;
  }
  const NumericField& field = *compiled.field;
  const std::string_view after = picture.substr(field.start + field.length);
  const LaidNumber laid = LayValue(value, field);
  if (laid.size <= field.length) {
    put(picture.substr(0, field.start));
    put(laid.text());
    put(after);
    return out;
  }
  // The "%" and the digits past the field's first cell, over the picture's
  // own cells before the field first.
  const int run = static_cast<int>(laid.size - field.length) + 1;
  const int start = static_cast<int>(field.start);
  if (run - start > std::max(roomLeft, 0)) {
    put(picture.substr(0, field.start));
    for (std::size_t i = 0; i < field.length; ++i) put("%");
    put(after);
    return out;
  }
  out.lead = std::max(run - start, 0);
  put(picture.substr(0, static_cast<std::size_t>(std::max(start - run, 0))));
  put("%");
  put(laid.text());
  put(after);
  return out;
}

}  // namespace pnx
