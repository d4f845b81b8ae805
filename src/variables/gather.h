// The snapshot the cost model reads, gathered from the input items, the user
// items, the parameter groups and the shell's globals.
#pragma once

#include "model/cost_inputs.h"
#include "model/cost_model.h"
#include "variables/globals.h"
#include "variables/items.h"

namespace pnx {

CostInputs GatherCostInputs(const VariablesState& vars, const ShellGlobals& globals);

// Runs the cost model on the items as they stand. A pay period's hours of 0
// become 1 in the globals as well, as every run takes them, so what the
// windows multiply by is what the model divided by.
void RunModel(const VariablesState& vars, ShellGlobals& globals, ModelState& model, int mode,
              const ModelHooks& hooks = {});

}  // namespace pnx
