// The video memory and the primitive cell operations of the text-screen kit.
// Every write goes through putCell, which clips to the 80x25 screen, so no
// caller can write outside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace pnx {

using platform::Cell;
using platform::CellGrid;
using platform::kColumns;
using platform::kRows;

constexpr uint8_t kKeepAttribute = 255;

// The program's screen: its cells, its cursor and the console that shows them.
struct Screen {
  CellGrid cells{};
  platform::CursorState cursor{};
  platform::Console* console = nullptr;

  // Writes one cell when (row, col) lies on the screen; attr 255 keeps the
  // cell's attribute.
  void putCell(int row, int col, uint8_t ch, uint8_t attr);
  Cell cell(int row, int col) const;  // a blank for cells off the screen
  static bool onScreen(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kColumns;
  }
  // Hands the cells to the console (before every wait).
  void present();
};

// Rectangle buffer: cells as stored in video memory (char low, attr high).
using RectBuffer = std::vector<uint16_t>;

// --- writing text -----------------------------------------------------------
void PrintAtCursor(Screen& s, std::string_view text, uint8_t attr);
// display: 1, 2, 3 or a negative adapter code (-1..-11); other values write nothing.
void PrintAtPosition(Screen& s, std::string_view text, uint8_t attr, int display, int row, int col);
// Writes text at (row, col), running on along the row and into the next rows.
void WriteText(Screen& s, int row, int col, std::string_view text, uint8_t attr);
void PrintLines(Screen& s, const std::vector<std::string>& lines, std::size_t first, int count,
                int start, int width, uint8_t attr);
// Reads length characters from (row, col) on, running on along the rows.
std::string ReadScreenText(const Screen& s, int row, int col, std::size_t length);

// --- attributes and rectangles ---------------------------------------------
uint8_t MakeAttribute(int foreground, int background);
// The bright form of an attribute: sets the bright bit, never touching the background.
inline uint8_t Brighten(uint8_t attr) { return static_cast<uint8_t>(attr | 0x08); }
void ClearRect(Screen& s, int top, int left, int bottom, int right, uint8_t attr);
void DrawFrame(Screen& s, int top, int left, int bottom, int right, int style, uint8_t attr);
int RectCells(int top, int left, int bottom, int right);
void SaveRect(const Screen& s, int top, int left, int bottom, int right, RectBuffer& buffer);
void RestoreRect(Screen& s, int top, int left, int bottom, int right, const RectBuffer& buffer);
void PaintRect(Screen& s, int top, int left, int bottom, int right, uint8_t attr);

// --- cursor ------------------------------------------------------------------
void LocateCursor(Screen& s, int row, int col);
void ShowCursor(Screen& s, bool visible);
void SetCursorShape(Screen& s, int startLine, int endLine);

// A saved rectangle that puts the screen back when it goes out of scope:
// pop-ups save what they cover and restore it when they close.
class SavedRect {
 public:
  SavedRect(Screen& s, int top, int left, int bottom, int right);
  ~SavedRect();
  SavedRect(const SavedRect&) = delete;
  SavedRect& operator=(const SavedRect&) = delete;

 private:
  Screen& s_;
  int top_, left_, bottom_, right_;
  RectBuffer buffer_;
};

}  // namespace pnx
