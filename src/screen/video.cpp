/*
 * Draws text, frames and rectangles into a grid of character and attribute cells held in memory,
 * with rows and columns counted from 1. Nothing here shows on the console until present hands it
 * the cells and the cursor, so a caller draws first and presents afterwards. Positions off the
 * screen are skipped on writing and read as blanks, which lets callers pass partly visible areas.
 * SaveRect and RestoreRect walk a rectangle in the same row-by-row order, and RestoreRect stores
 * straight into the grid where the other drawing goes through putCell.
 */
#include "screen/video.h"

#include <algorithm>

namespace pnx {

void Screen::putCell(int row, int col, uint8_t ch, uint8_t attr) {
  if (!onScreen(row, col)) return;
  Cell& c = cells[platform::cellIndex(row, col)];
  c.ch = ch;
  // 255 means keep, so it cannot be stored as an attribute through this method.
  if (attr != kKeepAttribute) c.attr = attr;
}

Cell Screen::cell(int row, int col) const {
  return onScreen(row, col) ? cells[platform::cellIndex(row, col)] : Cell{};
}

void Screen::present() {
  if (console) console->present(cells, cursor);
}

void WriteText(Screen& s, int row, int col, std::string_view text, uint8_t attr) {
  // Running on: column 81 continues at column 1 of the next row.
  long pos = static_cast<long>(row - 1) * kColumns + (col - 1);
  for (unsigned char ch : text) {
    // Characters off the screen are dropped while the position still advances. Text at row 1,
    // column -1 starts at position -2, so its third character lands in column 1.
    if (pos >= 0 && pos < kColumns * kRows)
      s.putCell(static_cast<int>(pos / kColumns) + 1, static_cast<int>(pos % kColumns) + 1, ch, attr);
    ++pos;
  }
}

void PrintAtCursor(Screen& s, std::string_view text, uint8_t attr) {
  WriteText(s, s.cursor.row, s.cursor.col, text, attr);
}

void PrintAtPosition(Screen& s, std::string_view text, uint8_t attr, int display, int row, int col) {
  bool valid = (display >= 1 && display <= 3) || (display <= -1 && display >= -11);
  if (!valid) return;
  WriteText(s, row, col, text, attr);
}

// start counts from 1 within each line, and a printed row fills exactly width cells, so blanks
// overwrite what stood there. With start 3 and width 4, ABCDE prints as CDE and one blank.
void PrintLines(Screen& s, const std::vector<std::string>& lines, std::size_t first, int count,
                int start, int width, uint8_t attr) {
  int row = s.cursor.row, col = s.cursor.col;
  for (int k = 0; k < count && first + k < lines.size(); ++k) {
    const std::string& line = lines[first + k];
    std::string shown(std::max(width, 0), ' ');
    for (int i = 0; i < width; ++i) {
      std::size_t at = static_cast<std::size_t>(start - 1 + i);
      if (start >= 1 && at < line.size()) shown[i] = line[at];
    }
    WriteText(s, row + k, col, shown, attr);
  }
}

std::string ReadScreenText(const Screen& s, int row, int col, std::size_t length) {
  std::string out;
  long pos = static_cast<long>(row - 1) * kColumns + (col - 1);
  for (std::size_t i = 0; i < length; ++i, ++pos) {
    if (pos < 0 || pos >= kColumns * kRows) {
      out += ' ';
      continue;
    }
    out += static_cast<char>(s.cells[static_cast<std::size_t>(pos)].ch);
  }
  return out;
}

uint8_t MakeAttribute(int foreground, int background) {
  // Foreground 30 on background 1: 14 + 16 = 30, and the 16 in the foreground adds 128, giving
  // 158.
  int attr = (foreground & 15) + (background & 7) * 16;
  if (foreground & 16) attr += 128;
  return static_cast<uint8_t>(attr);
}

namespace {

// Clamps a rectangle to the screen; false when nothing of it is on screen.
bool clampRect(int& top, int& left, int& bottom, int& right) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kRows);
  right = std::min(right, kColumns);
  return top <= bottom && left <= right;
}

}  // namespace

void ClearRect(Screen& s, int top, int left, int bottom, int right, uint8_t attr) {
  if (!clampRect(top, left, bottom, right)) return;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) s.putCell(r, c, ' ', attr);
}

void PaintRect(Screen& s, int top, int left, int bottom, int right, uint8_t attr) {
  if (!clampRect(top, left, bottom, right)) return;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) s.putCell(r, c, s.cell(r, c).ch, attr);
}

void DrawFrame(Screen& s, int top, int left, int bottom, int right, int style, uint8_t attr) {
  if (bottom - top < 2 || right - left < 2) return;  // at least 3 x 3
  struct Glyphs { uint8_t h, v, tl, tr, bl, br; };
  static constexpr Glyphs kStyles[] = {
      {196, 179, 218, 191, 192, 217},  // 1 single
      {205, 186, 201, 187, 200, 188},  // 2 double
      {205, 179, 213, 184, 212, 190},  // 3 double horizontal, single vertical
      {196, 186, 214, 183, 211, 189},  // 4 single horizontal, double vertical
  };
  Glyphs g;
  // Outside 1 to 4 the style is itself the character code for the whole frame.
  if (style >= 1 && style <= 4) {
    g = kStyles[style - 1];
  } else {
    auto ch = static_cast<uint8_t>(style);
    g = {ch, ch, ch, ch, ch, ch};
  }
  for (int c = left + 1; c < right; ++c) {
    s.putCell(top, c, g.h, attr);
    s.putCell(bottom, c, g.h, attr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    s.putCell(r, left, g.v, attr);
    s.putCell(r, right, g.v, attr);
  }
  s.putCell(top, left, g.tl, attr);
  s.putCell(top, right, g.tr, attr);
  s.putCell(bottom, left, g.bl, attr);
  s.putCell(bottom, right, g.br, attr);
}

int RectCells(int top, int left, int bottom, int right) {
  return ((bottom - top + 1) & 0xff) * ((right - left + 1) & 0xff);
}

void SaveRect(const Screen& s, int top, int left, int bottom, int right, RectBuffer& buffer) {
  buffer.clear();
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      // Cells off the screen are saved as blanks, so buffer positions stay in step with the
      // rectangle when it is restored.
      Cell cell = s.cell(r, c);
      buffer.push_back(static_cast<uint16_t>(cell.ch | (cell.attr << 8)));
    }
}

void RestoreRect(Screen& s, int top, int left, int bottom, int right, const RectBuffer& buffer) {
  std::size_t i = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right && i < buffer.size(); ++c, ++i) {
      // The loop still advances the buffer index here, which skips the entry saved for this
      // off-screen cell.
      if (!Screen::onScreen(r, c)) continue;
      // Through putCell, a saved attribute of 255 would leave the present attribute in place.
      s.cells[platform::cellIndex(r, c)] = Cell{static_cast<uint8_t>(buffer[i] & 0xff),
                                                static_cast<uint8_t>(buffer[i] >> 8)};
    }
}

void LocateCursor(Screen& s, int row, int col) {
  s.cursor.row = row;
  s.cursor.col = col;
}

void ShowCursor(Screen& s, bool visible) { s.cursor.visible = visible; }

void SetCursorShape(Screen& s, int startLine, int endLine) {
  s.cursor.startLine = startLine;
  s.cursor.endLine = endLine;
}

SavedRect::SavedRect(Screen& s, int top, int left, int bottom, int right)
    : s_(s), top_(top), left_(left), bottom_(bottom), right_(right) {
  SaveRect(s_, top_, left_, bottom_, right_, buffer_);
}

// The corners are those given at construction; the restored cells still wait for the next present.
SavedRect::~SavedRect() { RestoreRect(s_, top_, left_, bottom_, right_, buffer_); }

}  // namespace pnx
