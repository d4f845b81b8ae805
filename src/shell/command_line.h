// The command line: read once, in upper case, and searched for switches
// anywhere in it ("/DXI" also holds "/DX"; text that is no switch does nothing).
#pragma once

#include <string>
#include <string_view>

namespace pnx {

// The arguments joined by blanks, in upper case.
std::string ReadCommandLine(int argc, char** argv);

bool HasSwitch(std::string_view commandLine, std::string_view sw);

// The Debug parameter turns the stage dumps on or off: non-zero appends
// "/DX"; zero blanks out the first "/DX" there is.
void ApplyDebugParameter(std::string& commandLine, float debug);

}  // namespace pnx
