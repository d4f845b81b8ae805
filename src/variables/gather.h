// The snapshot the cost model reads, gathered from the input items, the user
// items, the parameter groups and the shell's globals.
#pragma once

#include "model/cost_inputs.h"
#include "variables/globals.h"
#include "variables/items.h"

namespace pnx {

CostInputs GatherCostInputs(const VariablesState& vars, const ShellGlobals& globals);

}  // namespace pnx
