// A value printed into the cells of a number picture.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/pictures.h"
#include "screen/ui.h"
#include "screen/video.h"

namespace pnx {

// Prints one figure of a row drawn from left to right: its picture begins
// at (row, col), and `used` is the row's last column already holding
// something (a label's end at first). The figure is laid by FitNumber with
// the blank cells after `used` as its room, one blank kept after them; cells
// between that a wider figure of an earlier drawing left are blanked, their
// attributes kept. Nothing is written past column `last`. `used` becomes the
// figure's last cell.
void PrintFigure(Screen& s, int row, int col, float value, std::string_view picture, uint8_t attr,
                 int& used, int last = kColumns);

// PrintFigure's drawing of a figure already fitted: its cells from `lead`
// cells before col, the cells after `used` up to there blanked.
void PutFigureText(Screen& s, int row, int col, std::string_view text, int lead, uint8_t attr, int& used,
                   int last = kColumns);
inline void PutFigure(Screen& s, int row, int col, const FittedNumber& fitted, uint8_t attr, int& used,
                      int last = kColumns) {
  PutFigureText(s, row, col, fitted.text(), fitted.lead, attr, used, last);
}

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
