// Key codes and screen cells as a person reads them in failure messages:
// "F1", "Alt-F", "Esc", "'a'"; a cell as its glyph and attribute.
#pragma once

#include <ostream>
#include <string>

#include "platform/console.h"

namespace pnx::testing {

// The name of a DOS key code: "'a'", "Enter", "Ctrl-N", "F10", "Alt-F",
// "Shift-Tab", "Ctrl-Left"; an unknown one by its number.
std::string KeyName(int code);

// A DOS key code that gtest prints by its name; it converts from and
// compares with the plain codes the program uses.
struct KeyCode {
  int code = 0;
  constexpr KeyCode(int c) : code(c) {}  // NOLINT: taken from plain codes on purpose
  constexpr operator int() const { return code; }
};

void PrintTo(KeyCode key, std::ostream* os);
std::ostream& operator<<(std::ostream& os, KeyCode key);

}  // namespace pnx::testing

namespace pnx::platform {

// "'A' 0x1E": the character (its Unicode glyph for code page 437 symbols)
// and the attribute byte.
std::string CellText(const Cell& cell);
void PrintTo(const Cell& cell, std::ostream* os);
// For failure messages built with <<.
std::ostream& operator<<(std::ostream& os, const Cell& cell);

}  // namespace pnx::platform
