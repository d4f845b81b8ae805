/*
 * Runs two one-line editors that share one scheme: a local string, kept exactly as wide as the
 * field, is redrawn before each key from AwaitKey, changed by that key, and read back from the
 * screen at the end. EditField handles form fields, trims its result and reports a direction to
 * leave in. EditLine keeps the blanks and reports the key that ended the edit, so a caller can
 * resume at the returned position. EditTextField and EditTextLine wrap them for callers that
 * prefer request and result structs.
 */
#include "screen/editfield.h"

#include <algorithm>

#include "platform/keys.h"
#include "screen/keyboard.h"
#include "screen/status.h"

namespace pnx {

namespace {

// Extended keys have negative codes and so fail both ranges, as do control characters, 127 and
// 255.
bool isPrintable(int code) { return (code >= 32 && code <= 126) || (code >= 128 && code <= 254); }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The cursor is a thin line when typing overwrites and a block when it inserts.
void showCursorFor(Ui& ui, bool insert) {
  int bottom = ui.colours.colour() ? 7 : 13;
  SetCursorShape(ui.screen, insert ? 0 : bottom - 1, bottom);
  ShowCursor(ui.screen, true);
}

// Position just after the last non-blank character of a field.
int usedLength(const std::string& field) {
  // Blanks inside the text count, so "ab  c " gives 5; a field of blanks gives 0.
  std::size_t last = field.find_last_not_of(' ');
  return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
}

// The blank added at the end keeps the field at its full width, which the cursor limits and the
// redraw depend on.
void removeAt(std::string& field, int pos) {
  field.erase(static_cast<std::size_t>(pos), 1);
  field.push_back(' ');
}

// Opens a gap at pos, dropping the field's last character.
void insertAt(std::string& field, int pos, char c) {
  field.insert(field.begin() + pos, c);
  field.pop_back();
}

// A field never runs past the end of its row.
int widthOnRow(int col, int wanted) { return std::clamp(wanted, 0, kColumns - col + 1); }

}  // namespace

int AwaitKey(Ui& ui) {
  ui.screen.present();
  // Without a console the answer is Esc, which ends both editors' loops; a code they ignore would
  // keep them running forever.
  return ui.screen.console ? FilterHangUp(ui, ui.screen.console->waitKey()) : key::Esc;
}

std::string TrimBlanks(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

void EditField(Ui& ui, std::string& text, int maxLength, bool digitsOnly, bool upperCase,
               int& exitKey, uint8_t attr) {
  StatusLine(ui, msg::TextField);
  // Copied now because LocateCursor moves the cursor on each pass of the loop.
  const int row = ui.screen.cursor.row, col = ui.screen.cursor.col;
  // From column 78 of 80, a field of 8 is cut to 3 cells.
  const int width = widthOnRow(col, maxLength);
  exitKey = fieldexit::Forward;
  if (width < 1) {
    text.clear();
    return;
  }
  std::string field = text.substr(0, static_cast<std::size_t>(width));
  field.resize(static_cast<std::size_t>(width), ' ');
  // Just after the text, but never past the field's last cell.
  int pos = std::min(static_cast<int>(std::min(text.size(), field.size())), width - 1);
  bool insert = false;
  bool editing = true;
  while (editing) {
    WriteText(ui.screen, row, col, field, attr);
    LocateCursor(ui.screen, row, col + pos);
    showCursorFor(ui, insert);
    int k = AwaitKey(ui);
    switch (k) {
      case key::Home: pos = 0; break;
      case key::End: pos = std::min(usedLength(field), width - 1); break;
      case key::Right: pos = std::min(pos + 1, width - 1); break;
      case key::Left:
        if (pos > 0) --pos;
        else { exitKey = fieldexit::Backward; editing = false; }
        break;
      case key::Ins:
        // Insert mode comes on only inside the used text and while a cell is free. In "ABC" of
        // width 8 it is accepted at pos 1 but refused at pos 3, where overwriting already appends.
        if (insert) insert = false;
        else insert = pos < usedLength(field) && usedLength(field) < width;
        break;
      case key::Del: removeAt(field, pos); break;
      case key::Backspace:
        if (pos > 0) removeAt(field, --pos);
        break;
      case key::Enter: case key::Tab: case key::Down:
        exitKey = fieldexit::Forward; editing = false; break;
      case key::Up: case key::ShiftTab:
        exitKey = fieldexit::Backward; editing = false; break;
      case key::Esc:
        exitKey = fieldexit::Cancel; editing = false; break;
      default: {
        if (!isPrintable(k)) break;
        char c = static_cast<char>(k);
        if (upperCase) c = upper(c);
        // Characters above 127 fail this test whether char is signed or not: they are either below
        // '-' or above '9'.
        if (digitsOnly && (c < '-' || c > '9')) break;
        if (insert) insertAt(field, pos, c);
        else field[static_cast<std::size_t>(pos)] = c;
        if (pos < width - 1) ++pos;
        // Another insertion would push the field's last character out, so a full field ends the
        // edit. When overwriting, the cursor just stays on the last cell.
        if (insert && usedLength(field) >= width) { exitKey = fieldexit::Forward; editing = false; }
      }
    }
  }
  WriteText(ui.screen, row, col, field, attr);
  // This happens after Esc too: text then holds the edited field, not the one passed in, so a
  // caller that wants the old text back must keep it and check exitKey.
  text = TrimBlanks(ReadScreenText(ui.screen, row, col, static_cast<std::size_t>(width)));
  showCursorFor(ui, false);
  ShowCursor(ui.screen, false);
}

namespace {

// Judges single characters, not the whole number, so a text such as "1-+E" gets through.
bool acceptedInLine(char c, bool numberOnly) {
  if (!numberOnly) return true;
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'E' || c == 'e';
}

}  // namespace

void EditLine(Ui& ui, std::string& text, int& cursorPos, int& exitKey, bool numberOnly,
              bool upperCase, uint8_t normalAttr, uint8_t editAttr, int row, int col) {
  const platform::CursorState callCursor = ui.screen.cursor;
  const int width = widthOnRow(col, static_cast<int>(text.size()));
  const bool resume = exitKey == 1 || exitKey == 2;
  // With no cell to edit, because the text is empty or the column lies just past the row, text
  // stays as it was and the call reports Enter.
  if (width < 1) {
    exitKey = key::Enter;
    cursorPos = 1;
    return;
  }
  // What Alt-R brings back. On a resumed edit this is the text passed to this call, not the one
  // from before the first edit.
  const std::string original = text.substr(0, static_cast<std::size_t>(width));
  std::string field = original;
  int pos = resume ? std::clamp(cursorPos - 1, 0, width - 1) : 0;
  bool insert = callCursor.startLine == 0;
  int ending = 0;
  while (ending == 0) {
    WriteText(ui.screen, row, col, field, editAttr);
    LocateCursor(ui.screen, row, col + pos);
    showCursorFor(ui, insert);
    int k = AwaitKey(ui);
    switch (k) {
      case key::Backspace:
        // Moving off either end of the field closes the edit, so the caller can act on the key;
        // the same holds for Left here and Right on the last cell.
        if (pos == 0) ending = k;
        else removeAt(field, --pos);
        break;
      case key::Left:
        if (pos == 0) ending = k;
        else --pos;
        break;
      case key::Right:
        if (pos == width - 1) ending = k;
        else ++pos;
        break;
      case key::Home: pos = 0; break;
      case key::End: pos = std::min(usedLength(field), width - 1); break;
      case key::Del: removeAt(field, pos); break;
      case key::Ins: insert = !insert; break;
      case key::AltC:
        field.assign(static_cast<std::size_t>(width), ' ');
        pos = 0;
        break;
      case key::AltR: field = original; break;
      default: {
        if (!isPrintable(k)) {
          ending = k;  // control characters and extended keys this editor does not use
          break;
        }
        char c = static_cast<char>(k);
        if (upperCase) c = upper(c);
        if (!acceptedInLine(c, numberOnly)) break;
        if (insert) insertAt(field, pos, c);
        else field[static_cast<std::size_t>(pos)] = c;
        // Typing into the last cell ends the edit with the character as its key. The cast keeps it
        // positive: 200 stays 200, where a signed char would give -56 and read as an extended key.
        if (pos == width - 1) ending = static_cast<unsigned char>(c);
        else ++pos;
      }
    }
  }
  WriteText(ui.screen, row, col, field, editAttr);
  // Not trimmed: the field is as wide as its text, so losing blanks here would narrow it on the
  // next call.
  text = ReadScreenText(ui.screen, row, col, static_cast<std::size_t>(width));
  WriteText(ui.screen, row, col, text, normalAttr);
  exitKey = ending;
  cursorPos = pos + 1;
  // Only shape and visibility return to the caller's; the position stays where the edit ended.
  ui.screen.cursor.startLine = callCursor.startLine;
  ui.screen.cursor.endLine = callCursor.endLine;
  ui.screen.cursor.visible = callCursor.visible;
}

FieldResult EditTextField(Ui& ui, const FieldRequest& request) {
  FieldResult result;
  result.text = request.text;
  int exitKey = fieldexit::Forward;
  EditField(ui, result.text, request.maxLength, request.digitsOnly, request.upperCase, exitKey,
            request.attr);
  // EditField sets exitKey to 0, 1 or 27, which are exactly the values of FieldExit.
  result.exit = static_cast<FieldExit>(exitKey);
  return result;
}

LineResult EditTextLine(Ui& ui, const LineRequest& request) {
  LineResult result;
  result.text = request.text;
  result.cursorPos = request.cursorPos;
  int exitKey = request.resume ? 1 : 0;
  EditLine(ui, result.text, result.cursorPos, exitKey, request.numberOnly, request.upperCase,
           request.normalAttr, request.editAttr, request.row, request.col);
  result.key = exitKey;
  return result;
}

}  // namespace pnx
