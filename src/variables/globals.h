// The shell's state that the bargaining variables and the cost model read,
// split by who owns it: the configuration and its rules, and the selections
// the output windows make. The shell's Program owns one of each; the
// command-line switches live with the kit's context (core/switches.h).
#pragma once

#include <cstdint>
#include <string>

namespace pnx {

struct ConfigurationState {
  int16_t configuration = 0;       // 0 instructor, 1 management, 2 union
  int16_t startConfiguration = 0;  // what F9 and F10 go back to
  // 1 percent, 2 dollars per hour. The one source of the unit: the wage unit
  // rule copies it into proposal item (2,1) with the wage items' form.
  int16_t wageUnit = 1;
  int16_t contractYears = 1;       // 1..3, single item 1 rounded
  int16_t equipmentChoice = 1;     // 1 none, 2 Grandville, 3 Newton
  int16_t parameterDirection = 1;  // 1 the next data load reads the parameters, -1 writes them
};

// The selections the output windows make, which the cost model reads.
struct OutputSelections {
  int16_t outputWindow = 0;  // the output window shown last, 0 none
  int16_t jobSelection = 0;
  std::string jobName;
  int16_t payPeriod = 0;
  std::string periodName;
  float periodHours = 0;
  float periodStraightHours = 0;
};

// The three configurations.
constexpr int16_t kInstructorConfiguration = 0, kManagementConfiguration = 1, kUnionConfiguration = 2;

// The letter of a configuration in texts and file names: "I", "M" or "U".
inline char ConfigurationLetter(int configuration) {
  return configuration == 1 ? 'M' : configuration == 2 ? 'U' : 'I';
}

}  // namespace pnx
