// One-line text editors: EditField for names and form fields, EditLine for
// numbers edited in place. Both read the finished text back from the screen,
// so what the user sees is what the caller gets.
#pragma once

#include <cstdint>
#include <string>

#include "screen/ui.h"

namespace pnx {

// Exit keys of EditField.
namespace fieldexit {
constexpr int Forward = 0;   // Enter, Tab, Down, or the field filled in insert mode
constexpr int Backward = 1;  // Up, Shift-Tab, Left on the first position
constexpr int Cancel = 27;   // Esc
}  // namespace fieldexit

// Waits for the next key, keeping keys typed ahead (as polling until a key is
// there would), and returns its DOS key code. The screen is presented first.
int AwaitKey(Ui& ui);

// Edits `text` (at most maxLength characters) in a field that starts at the
// cursor, drawn in `attr`. digitsOnly accepts only "-" to "9" (minus, point,
// slash, digits); upperCase turns letters to upper case. On return `text`
// holds the field read back from the screen, trimmed of blanks at both ends,
// and exitKey tells which way the user left (fieldexit).
void EditField(Ui& ui, std::string& text, int maxLength, bool digitsOnly, bool upperCase,
               int& exitKey, uint8_t attr);

// Edits `text` in place at (row, col); the field is as wide as the text.
// exitKey in: 1 or 2 continue an edit at cursorPos (1-based, the field shown
// again in the editing attribute); anything else starts afresh on the first
// position. Out: the key that ended the edit (ASCII, or minus the scan code).
// numberOnly accepts "-", "+", ".", "E", "e" and digits; upperCase turns a-z
// to upper case. Insert mode starts on when the cursor is a block at the call.
void EditLine(Ui& ui, std::string& text, int& cursorPos, int& exitKey, bool numberOnly,
              bool upperCase, uint8_t normalAttr, uint8_t editAttr, int row, int col);

// How the user left a field, for callers.
enum class FieldExit {
  Forward = fieldexit::Forward,
  Backward = fieldexit::Backward,
  Cancel = fieldexit::Cancel,
};

// A field for EditField; it starts at the cursor.
struct FieldRequest {
  std::string text;    // shown first
  int maxLength = 8;
  bool digitsOnly = false;
  bool upperCase = false;
  uint8_t attr = 0x70;
};

struct FieldResult {
  std::string text;  // read back from the screen, trimmed
  FieldExit exit = FieldExit::Forward;
};

FieldResult EditTextField(Ui& ui, const FieldRequest& request);

// A text edited in place for EditLine.
struct LineRequest {
  std::string text;    // the field is as wide as the text
  int row = 1, col = 1;
  bool resume = false;  // continue an edit at cursorPos instead of starting on the first position
  int cursorPos = 1;
  bool numberOnly = false;
  bool upperCase = false;
  uint8_t normalAttr = 0x07;
  uint8_t editAttr = 0x70;
};

struct LineResult {
  std::string text;
  int cursorPos = 1;  // 1-based, where the edit ended
  int key = 0;        // DOS key code of the key that ended the edit
};

LineResult EditTextLine(Ui& ui, const LineRequest& request);

// Text without blanks at either end.
std::string TrimBlanks(const std::string& text);

}  // namespace pnx
