// The shell's globals that the bargaining variables and the cost model read
// and the start-up data load sets. The shell's Program owns the one instance.
#pragma once

#include <cstdint>
#include <string>

#include "model/cost_inputs.h"

namespace pnx {

struct ShellGlobals {
  int16_t configuration = 0;       // 0 instructor, 1 management, 2 union
  int16_t startConfiguration = 0;  // what F9 and F10 go back to
  int16_t wageUnit = 1;            // 1 percent, 2 dollars per hour
  int16_t contractYears = 1;       // 1..3, single item 1 rounded
  int16_t equipmentChoice = 1;     // 1 none, 2 Grandville, 3 Newton
  int16_t parameterDirection = 1;  // 1 the next data load reads the parameters, -1 writes them
  // Output-window selections read by the cost model.
  int16_t jobSelection = 0;
  std::string jobName;
  int16_t payPeriod = 0;
  std::string periodName;
  float periodHours = 0;
  float periodStraightHours = 0;
  // The dumps the command line asks for, kept in step with it by the shell.
  DebugSwitches debug;
};

// The letter of a configuration in texts and file names: "I", "M" or "U".
inline char ConfigurationLetter(int configuration) {
  return configuration == 1 ? 'M' : configuration == 2 ? 'U' : 'I';
}

}  // namespace pnx
