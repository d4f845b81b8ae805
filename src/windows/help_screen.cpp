/*
 * Keeps three help texts as constant line tables and shows one of them in a shadowed box until a
 * key is struck. ShowHelp finds the text by number, lays out its box, saves the screen beneath,
 * draws and waits. Layout and drawing both count rows with rowsOf, which keeps the body inside the
 * frame. The title and body are views into the tables, so no text is copied.
 */
#include "windows/help_screen.h"

#include <algorithm>
#include <string>

#include "core/numbers.h"
#include "screen/status.h"

namespace pnx {

namespace {

// The help lines of the built-in text table, each run from its key on.
// Key 96.
constexpr std::string_view kMenuHelp[] = {
    "Selecting Menu Items",
    "There are several ways to select items from a menu:\\",
    "Use the cursor keys to highlight the item and hit Enter/Return\\",
    "Hit the first letter of the item you want.  If no two items of",
    "the list start with the same letter, it will be selected.  If two",
    "do, every letter only moves the cursor to the next item with it",
    "and you must hit Enter/Return to select.\\",
    "Although the items are not visibly numbered, you may also select",
    "them by hitting the number key that corresponds to their position",
    "in the list.  This is the fastest way, because you never have to",
    "hit Enter/Return.  It doesn't work if there are more than 9 items.\\",
    "For detailed help, select 'Information & Help' on main menu.",
};
// Key 71.
constexpr std::string_view kInputHelp[] = {
    "Keystrokes for Adjusting Input Variables",
    "Left/Right and Plus/Minus:      1 increment for each keystroke\\",
    "Ctrl-Arrows:                    5 increments\\",
    "Home/End:                       Minimum / Maximum value\\",
    "1 to 0 at top of keyboard:      Numeric values  1 to  10\\",
    "1 to 0 with Shift Key:          Numeric values -1 to -10\\",
    "The letter C:                   Roughly centered\\",
    "Up/Down/Enter/Return:           Exit Variable\\",
    "ESC Key:                        Exit to menu.",
};
// Key 80.
constexpr std::string_view kOutputHelp[] = {
    "Keystrokes for Managing Output Display Windows",
    "The letter W:",
    "  If no output window has been selected, W lists those available. ",
    "  After window is selected, W toggles it open and closed\\",
    "When Output Window is Open",
    "  The letter L:                     List available windows",
    "  The letters N / P:                Next / Previous window in list\\",
    "When Open Window has Job or Pay Period Variable",
    "  Ctl-N / Ctl-P:                    Next / Previous job",
    "  Alt-N / Alt-P:                    Next / Previous period",
    "  The letters J / Y:                Next job / Next period\\",
    "The ESC Key                         Exit to menu\\",
    "NOTE: When a window is open, the software does up to 120,000 or so",
    "calculations between each input adjustment, and is slow if you have",
    "a 3 year contract and no math coprocessor.  You can speed things up",
    "by toggling the window off and on between multiple inputs.",
};

struct HelpEntry {
  int number;
  // A view only: the lines must outlive the entry, as the constant arrays above do.
  std::span<const std::string_view> lines;
};
constexpr HelpEntry kHelpTexts[] = {
    {help::Menus, kMenuHelp},
    {help::InputVariables, kInputHelp},
    {help::OutputWindows, kOutputHelp},
};

constexpr uint8_t kBoxAttribute = 48;     // black on cyan
constexpr uint8_t kShadowAttribute = 8;

// The empty test comes first because back() may not be called on an empty view.
bool endsWith(std::string_view line, char c) { return !line.empty() && line.back() == c; }

// A line ending with a backslash is followed by an empty row on the screen.
int rowsOf(std::string_view line) { return endsWith(line, '\\') ? 2 : 1; }

// Signed, so that 80 minus a longer text goes negative instead of wrapping round.
int textWidth(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

HelpText ReadHelpText(std::span<const std::string_view> lines) {
  HelpText text;
  // The empty title this leaves is what tells ShowHelp there is nothing to show.
  if (lines.empty()) return text;
  text.title = lines.front();
  for (std::string_view line : lines.subspan(1)) {
    if (text.body.size() == kMaxHelpBodyLines) break;
    text.body.push_back(line);
    // Tested after the line is stored, so the closing line is kept. Only the very last character
    // counts: a line ending in a full stop and a backslash, or in a full stop and a space, does
    // not end the body.
    if (endsWith(line, '.')) break;
  }
  return text;
}

HelpText BuiltInHelpText(int number) {
  for (const HelpEntry& entry : kHelpTexts)
    if (entry.number == number) return ReadHelpText(entry.lines);
  return {};
}

// A width of 60 and a height of 14 give left 6, right 74, top 4 and bottom 20. The body then
// starts at column 10 and fills rows 6 to 19, just above the bottom edge.
HelpBox LayOutHelpBox(const HelpText& text) {
  HelpBox b;
  b.width = textWidth(text.title);
  for (std::string_view line : text.body) {
    b.height += rowsOf(line);
    b.width = std::max(b.width, textWidth(line));
  }
  b.left = nearest((80 - b.width) / 2.0 - 4);
  b.top = nearest((24 - b.height) / 2.0 - 1);
  b.right = b.left + b.width + 8;
  b.bottom = b.top + b.height + 2;
  // Centred on the 80-column screen by its own length, not from the box's edges.
  b.titleColumn = nearest((80 - textWidth(text.title)) / 2.0);
  return b;
}

void DrawHelpBox(Screen& s, const HelpText& text, const HelpBox& b) {
  ClearRect(s, b.top, b.left, b.bottom, b.right, kBoxAttribute);
  DrawFrame(s, b.top, b.left, b.bottom, b.right, 1, kBoxAttribute);
  // The shadow reaches two columns right of the box and one row below it; ShowHelp must save that
  // much more than the box.
  PaintRect(s, b.top + 1, b.right + 1, b.bottom + 1, b.right + 2, kShadowAttribute);
  PaintRect(s, b.bottom + 1, b.left + 2, b.bottom + 1, b.right + 2, kShadowAttribute);
  // Written after the frame because it sits on the frame's top edge.
  WriteText(s, b.top, b.titleColumn, text.title, kBoxAttribute);
  int row = b.top + 2;
  for (std::string_view line : text.body) {
    // The backslash is a mark, not text, so it is dropped here. The row step below still needs the
    // stored line, since the shortened one would lose its empty row.
    std::string_view shown = endsWith(line, '\\') ? line.substr(0, line.size() - 1) : line;
    // Clipped to the box, so a long line never runs on into the next row.
    shown = shown.substr(0, static_cast<std::size_t>(std::max(0, kColumns - (b.left + 4) + 1)));
    WriteText(s, row, b.left + 4, shown, kBoxAttribute);
    row += rowsOf(line);
  }
}

void ShowHelp(Ui& ui, int number) {
  HelpText text = BuiltInHelpText(number);
  if (text.title.empty()) return;
  HelpBox box = LayOutHelpBox(text);
  // Must be taken before the box is drawn. No call below restores the screen; that is left to this
  // object when it goes out of scope, after the key has been struck.
  SavedRect saved(ui.screen, box.top, box.left, box.bottom + 1, box.right + 2);
  DrawHelpBox(ui.screen, text, box);
  // The first shows the prompt and waits for a key, the second puts back the
  // status line it replaced.
  StatusLine(ui, msg::AnyKey);
  StatusLine(ui, msg::AnyKey);
}

}  // namespace pnx
