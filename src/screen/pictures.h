// Number pictures: a number laid into the "#" positions of a picture with
// ".", ",", "$$", "**", "**$" and a leading "+".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/ui.h"
#include "screen/video.h"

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

// The number laid into a picture that is a numeric field alone (it begins
// with "+", "$$", "**", "#", "." or ","), as a text of the picture's length;
// "%" in the first cell when the number does not fit. Any other picture
// gives the empty text.
std::string FormatNumber(std::string_view numberText, std::string_view picture);

// Prints the picture at (row, col): its literal characters in literalAttr,
// the value in its numeric field in digitAttr. A number wider than the field
// runs on over the cells to its left. A picture without a field prints
// nothing. The cursor does not move.
void PrintNumber(Screen& s, float value, std::string_view picture, uint8_t literalAttr,
                 uint8_t digitAttr, int row, int col);
inline void PrintNumber(Ui& ui, float value, std::string_view picture, uint8_t literalAttr,
                        uint8_t digitAttr, int row, int col) {
  PrintNumber(ui.screen, value, picture, literalAttr, digitAttr, row, col);
}

}  // namespace pnx
