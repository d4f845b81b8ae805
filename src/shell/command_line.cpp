/*
 * Turns the program's arguments into one upper-case line of switches, answers requests for help or
 * the version, and lets the Debug parameter change the dump switches. InformationAsked reads the
 * raw arguments itself, so it does not depend on ReadCommandLine having run.
 */
#include "shell/command_line.h"
#include "core/textops.h"

#include <cctype>
#include <string_view>

#include "core/version.h"

namespace pnx {

std::string ReadCommandLine(int argc, char** argv) {
  std::string line;
  // Starts at 1 to leave out the program name; "/nl /ior" gives "/NL /IOR", and no arguments give
  // an empty line.
  for (int k = 1; k < argc; ++k) {
    if (k > 1) line += ' ';
    line += argv[k];
  }
  return UpperText(line);
}

namespace {

const char* const kUsage =
    "Usage: pnx [/NL] [/IOR] [/VGA|/EGA|/CGA|/MDA] [/DX|/DXI|/DWX] [/PSD] [/MEM] [/DR] [/UTF8]\n"
    "       pnx --setup DIR [--side instructor|union|management]\n"
    "       pnx --help | --version\n"
    "\n"
    "The bargaining calculator on a full screen of at least 80x25, in the current\n"
    "folder (PNX.PRM, JOBS.REC, CLASS.REC). Switches may stand anywhere, in any case:\n"
    "\n"
    "  /NL               no title animation\n"
    "  /IOR              instructor menus whatever PNX.PRM says\n"
    "  /VGA /EGA /CGA    treat the display as that adapter (its colour scheme)\n"
    "  /MDA              monochrome\n"
    "  /DX /DXI /DWX     append the cost model's tables to the file debug\n"
    "  /PSD              the pay stub of every job in the real net pay report, to debug\n"
    "  /MEM              free memory at the top right\n"
    "  /DR               trace report building on the screen\n"
    "  /UTF8             write Report.txt in UTF-8 for editors and terminals\n"
    "  --setup DIR       copy the sample exercise into DIR for a side, then stop\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "PNX_ASCII=1 draws frames and symbols in plain ASCII. For batch work use pnxcalc.\n";

}  // namespace

std::optional<std::string> InformationAsked(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    // The match is exact and sensitive to case, unlike the switches, and the first request on the
    // line wins.
    if (arg == "--help" || arg == "-h") return kUsage;
    if (arg == "--version") return std::string("pnx ") + kPnxVersion + "\n";
  }
  return std::nullopt;
}

void ApplyDebugParameter(Switches& switches, float debug) {
  // Any nonzero value turns the dumps on, and 0 turns them off even if a switch had asked for
  // them. Turning them on again does not bring dxi back.
  switches.dx = debug != 0;
  if (!switches.dx) switches.dxi = false;
}

}  // namespace pnx
