// What a pnxcalc command line gave: its exit status and both streams.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "calc/command_line.h"

namespace pnx::testing {

struct CalcOutcome {
  int status = -1;
  std::string out, err;
};

inline CalcOutcome RunCalcLine(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CalcOutcome o;
  o.status = RunCalc(args, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

}  // namespace pnx::testing
