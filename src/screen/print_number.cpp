/*
 * Draws numbers into screen cells, either as one of several figures on a row, where `used` carries
 * the last filled column from call to call, or as a whole picture with its literals. Figures of a
 * row must be drawn left to right, because each takes its room from what the one before left free.
 */
#include "screen/print_number.h"

#include <algorithm>

namespace pnx {

void PutFigureText(Screen& s, int row, int col, std::string_view text, int lead, uint8_t attr, int& used,
                   int last) {
  const int start = col - lead;
  for (int c = used + 1; c < start && c <= last; ++c)
    if (s.cell(row, c).ch != ' ') s.putCell(row, c, ' ', kKeepAttribute);
  for (std::size_t i = 0; i < text.size() && start + static_cast<int>(i) <= last; ++i)
    s.putCell(row, start + static_cast<int>(i), static_cast<uint8_t>(text[i]), attr);
  // Trailing blanks do not count as used, and an all-blank text leaves `used` as it was.
  const std::size_t end = text.find_last_not_of(' ');
  if (end != std::string_view::npos) used = std::min(start + static_cast<int>(end), last);
}

void PrintFigure(Screen& s, int row, int col, float value, std::string_view picture, uint8_t attr,
                 int& used, int last) {
  // With used 10 and col 20 the room is 8: columns 12 to 19, with column 11 kept blank.
  PutFigure(s, row, col, FitNumber(value, picture, col - used - 2), attr, used, last);
}

void PrintNumber(Screen& s, float value, std::string_view picture, uint8_t literalAttr,
                 uint8_t digitAttr, int row, int col) {
  const CompiledPicture& compiled = CompilePicture(picture);
  if (!compiled.field) return;
  const NumericField& field = *compiled.field;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    if (i >= field.start && i < field.start + field.length) continue;
    s.putCell(row, col + static_cast<int>(i), static_cast<uint8_t>(picture[i]), literalAttr);
  }
  const LaidNumber laid = LayValue(value, field);
  // Right-aligned on the field's last cell; a wider number runs on leftwards.
  int first = col + static_cast<int>(field.start + field.length) - static_cast<int>(laid.size);
  for (std::size_t i = 0; i < laid.size; ++i)
    s.putCell(row, first + static_cast<int>(i), static_cast<uint8_t>(laid.chars[i]), digitAttr);
}

}  // namespace pnx
