// The three key-help screens: a title and a few body lines from the built-in
// texts, shown in a centred, shadowed box until the user strikes a key.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "screen/ui.h"
#include "screen/video.h"

namespace pnx {

// Help numbers ShowHelp knows.
namespace help {
constexpr int Menus = 0, InputVariables = 1, OutputWindows = 2;
}

// A help text as read from its lines: the title and the body lines as stored
// (a trailing backslash still on them).
struct HelpText {
  std::string_view title;
  std::vector<std::string_view> body;
};

// The most body lines a help text takes, whatever its lines hold.
constexpr std::size_t kMaxHelpBodyLines = 24;

// Reads a help text from the lines of the table from its key on: the first
// line is the title, and the body ends after the first line ending with "."
// (after 24 lines at most, or where the lines run out).
HelpText ReadHelpText(std::span<const std::string_view> lines);

// The built-in help text of a help number; an empty title for other numbers.
HelpText BuiltInHelpText(int number);

// Where a help text's box goes.
struct HelpBox {
  int width = 0;   // longest of the title and the body lines as stored
  int height = 0;  // body rows: 2 for each line ending with a backslash
  int top = 0, left = 0, bottom = 0, right = 0;
  int titleColumn = 0;
};
HelpBox LayOutHelpBox(const HelpText& text);

// Draws the box, its shadow, the title and the body.
void DrawHelpBox(Screen& s, const HelpText& text, const HelpBox& box);

// Shows help 0, 1 or 2 until a key is struck, then puts back the screen and
// the status line; any other number returns at once.
void ShowHelp(Ui& ui, int number);

// Help 0, in the form of the F1 hook of menus, pick lists and the main menu
// panel (Ui::onHelp).
inline void ShowMenuHelp(Ui& ui) { ShowHelp(ui, help::Menus); }

}  // namespace pnx
