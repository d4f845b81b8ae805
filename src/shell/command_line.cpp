/*
 * Turns the arguments into one upper-case line and lets a number set the dump switches.
 */
#include "shell/command_line.h"

#include <cctype>

namespace pnx {

std::string ReadCommandLine(int argc, char** argv) {
  std::string line;
  for (int k = 1; k < argc; ++k) {
    if (k > 1) line += ' ';
    line += argv[k];
  }
  // The cast to unsigned char keeps toupper defined for bytes above 127.
  for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return line;
}

void ApplyDebugParameter(Switches& switches, float debug) {
  switches.dx = debug != 0;
  if (!switches.dx) switches.dxi = false;
}

}  // namespace pnx
