// A value printed into the cells of a number picture.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/pictures.h"
#include "screen/ui.h"
#include "screen/video.h"

namespace pnx {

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
