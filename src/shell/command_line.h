// The command line: read once, in upper case, and parsed once into switches.
#pragma once

#include <optional>
#include <string>

#include "core/switches.h"

namespace pnx {

// The arguments joined by blanks, in upper case.
std::string ReadCommandLine(int argc, char** argv);

// What "--help" or "--version" anywhere on the command line asks to be
// printed in place of a run; none for a run. Neither needs a terminal.
std::optional<std::string> InformationAsked(int argc, char** argv);

// The Debug parameter turns the stage dumps on or off. Off also ends the
// narrow "/DXI" layout, which is a form of the same dumps.
void ApplyDebugParameter(Switches& switches, float debug);

}  // namespace pnx
