// Bytes from a file made safe to print in a message, on the program's
// screen or on a terminal: control bytes and bytes that are not valid UTF-8
// are written as "\x1B", so a file can never send the terminal a command.
#pragma once

#include <string>
#include <string_view>

namespace pnx {

std::string EscapedText(std::string_view bytes);

}  // namespace pnx
