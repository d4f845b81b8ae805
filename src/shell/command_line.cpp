#include "shell/command_line.h"

#include <cctype>

namespace pnx {

std::string ReadCommandLine(int argc, char** argv) {
  std::string line;
  for (int k = 1; k < argc; ++k) {
    if (k > 1) line += ' ';
    line += argv[k];
  }
  for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return line;
}

bool HasSwitch(std::string_view commandLine, std::string_view sw) {
  return commandLine.find(sw) != std::string_view::npos;
}

void ApplyDebugParameter(std::string& commandLine, float debug) {
  constexpr std::string_view kStageDumps = "/DX";
  if (debug != 0) {
    commandLine += kStageDumps;
    return;
  }
  if (auto at = commandLine.find(kStageDumps); at != std::string::npos)
    commandLine.replace(at, kStageDumps.size(), std::string(kStageDumps.size(), ' '));
}

}  // namespace pnx
