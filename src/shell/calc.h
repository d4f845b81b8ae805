// pnxcalc: the cost model from the command line. Loads an exercise kit as the
// program does at start-up, optionally retrieves a proposal, runs the model
// once and prints every result table, in the debug-dump layout or as JSON.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "model/cost_model.h"
#include "model/results.h"

namespace pnx {

struct CalcOptions {
  std::string dir = ".";     // the kit's folder
  std::string proposal;      // NAME of NAME.PNX, empty for none
  int equipment = 1;         // 1 none, 2 Grandville, 3 Newton
  int jobSelection = 0;      // 0..53
  int payPeriod = 0;         // 0..4
  int mode = 8;              // run mode
  std::string json;          // empty: dump layout; "-": standard output
  bool help = false;
};

// Reads the arguments after the program name. On a bad argument returns
// false with a message.
bool ParseCalcArguments(const std::vector<std::string>& args, CalcOptions& options, std::string& error);
const std::string& CalcUsage();

// {"Wages":{"firstRow":1,"firstColumn":0,"rows":[[...],...]},...}; a value
// that is not finite is written as 0 and counted in `nonFinite`.
std::string TablesAsJson(const std::vector<NamedTable>& tables, int& nonFinite);
// Each table in the debug-dump layout under its name, lines ending in "\n".
std::string TablesAsDump(const std::vector<NamedTable>& tables);

// The whole command: exit status 0, or 2 for bad arguments and unreadable
// files (with a message on `err`).
int RunCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pnx
