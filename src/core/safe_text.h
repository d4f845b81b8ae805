// Bytes from a file made safe to print in a message, on the program's
// screen or on a terminal: control bytes and bytes that are not valid UTF-8
// are written as "\x1B", so a file can never send the terminal a command.
#pragma once

#include <string>
#include <string_view>

namespace pnx {

std::string EscapedText(std::string_view bytes);

// Text for a file that is read with cat, printed or opened in a browser
// (reports, tables, CSV, HTML): every control byte but the tab, line ends
// and form feed that lay the text out is written as "?". Text fields reach
// the outputs byte for byte from the data files and the keyboard, and on the
// program's own screen such a byte is only a glyph; in a file it would be a
// command to the terminal that shows it.
std::string PrintableText(std::string_view text);
inline constexpr char kControlStandIn = '?';

}  // namespace pnx
