// Number pictures: a number laid into the "#" positions of a picture with
// ".", ",", "$$", "**", "**$" and a leading "+".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pnx {

// The numeric field of a picture.
struct NumericField {
  std::size_t start = 0;   // 0-based position of the field's first cell
  std::size_t length = 0;  // cells, "+", "$$" and "**" included
  bool plus = false;       // sign always shown
  bool dollar = false;     // floating "$"
  bool stars = false;      // unused cells filled with "*"
  bool separators = false; // "," every three integer digits
  bool point = false;
  int integerPositions = 0;
  int decimals = 0;
};

// The first numeric field of a picture: it begins at the first "#", ".",
// "$$" or "**" (with a "+" just before it) and runs on over "#", "." and ",".
std::optional<NumericField> FindNumericField(std::string_view picture);

// The number text (its shortest decimal text) laid into the field: right
// aligned, padded on the left with the fill character; longer than the
// field when the number needs more cells.
std::string LayNumber(std::string_view numberText, const NumericField& field);

// A picture parsed once: its text and its numeric field.
struct CompiledPicture {
  std::string text;
  std::optional<NumericField> field;
};

// The compiled form of a picture, parsed on first use and kept: the screens
// print the same few pictures on every keystroke. The reference stays valid
// until the same thread has compiled many other pictures.
const CompiledPicture& CompilePicture(std::string_view picture);

// A number laid into a field without the heap: the longest float with
// separators and the widest picture field fit.
struct LaidNumber {
  std::array<char, 160> chars;  // the first `size` are the text
  std::size_t size = 0;
  std::string_view text() const { return {chars.data(), size}; }
};

// The value laid into the field, as LayNumber(NumberText(value), field)
// lays it: the seven significant digits of its shortest text, rounded half
// up to the field's decimals.
LaidNumber LayValue(float value, const NumericField& field);

// The number laid into a picture that is a numeric field alone (it begins
// with "+", "$$", "**", "#", "." or ","), as a text of the picture's length;
// "%" in the first cell when the number does not fit. Any other picture
// gives the empty text.
std::string FormatNumber(std::string_view numberText, std::string_view picture);

// FormatNumber without the cut: a number wider than the field comes whole,
// `mark` in front, and the text is longer than the picture. A number that
// fits gives FormatNumber's text.
std::string FormatNumberWhole(std::string_view numberText, std::string_view picture,
                              std::string_view mark = "%");

// A figure that keeps every digit: its cells, written from `lead` cells
// before the picture's first cell.
struct FittedNumber {
  LaidNumber cells;
  int lead = 0;
  std::string_view text() const { return cells.text(); }
};

// The value in its picture where `roomLeft` free cells lie before the
// picture. A number that fits gives the picture's text with the number in
// its field. A wider one keeps its right end, "%" in front, and runs on
// leftwards over the picture's cells before the field, then over up to
// `roomLeft` cells; where even that is too narrow the field shows only "%"
// marks. A picture without a field gives its own text.
FittedNumber FitNumber(float value, std::string_view picture, int roomLeft);

namespace detail {

// The seven significant digits of |value|'s exact value (d1..d7), rounded
// to nearest with ties to even, and the power of ten of d1. Defined for
// every finite value but zero.
struct SevenDigits {
  std::array<char, 7> digit{};
  int exponent = 0;
  bool operator==(const SevenDigits&) const = default;
};

// The digits by integer arithmetic; the few values it does not cover go
// to SevenDigitsByText.
SevenDigits SevenDigitsOf(float value);

// The same digits through the library's decimal conversion.
SevenDigits SevenDigitsByText(float value);

}  // namespace detail

}  // namespace pnx
