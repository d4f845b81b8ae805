// The snapshot the cost model reads, gathered from the input items, the user
// items, the parameter groups, the configuration, the output selections and
// the switches that ask for debug dumps.
#pragma once

#include "core/switches.h"
#include "model/cost_inputs.h"
#include "model/cost_model.h"
#include "variables/globals.h"
#include "variables/items.h"

namespace pnx {

// Fills `in` in place: a snapshot kept from one run to the next is filled
// without allocating.
void GatherCostInputs(CostInputs& in, const VariablesState& vars, const ConfigurationState& config,
                      const OutputSelections& selections, const Switches& switches);
CostInputs GatherCostInputs(const VariablesState& vars, const ConfigurationState& config,
                            const OutputSelections& selections, const Switches& switches = {});

// Runs the cost model on the items as they stand. A pay period's hours of 0
// become 1 in the selections as well, as every run takes them, so what the
// windows multiply by is what the model divided by.
void RunModel(const VariablesState& vars, const ConfigurationState& config, OutputSelections& selections,
              ModelState& model, int mode, const ModelHooks& hooks = {}, const Switches& switches = {});
// The same, gathering the inputs into `scratch` (see the filling GatherCostInputs).
void RunModel(const VariablesState& vars, const ConfigurationState& config, OutputSelections& selections,
              ModelState& model, int mode, const ModelHooks& hooks, const Switches& switches,
              CostInputs& scratch);

}  // namespace pnx
