// The start-up data load: the parameter file, the jobs and rate classes, the
// year-0 baseline and the cost model's selections, before the menus are
// shown. With the parameter direction set to save it writes the parameter
// files instead of reading them.
#pragma once

#include <string>
#include <vector>

#include "core/failure.h"
#include "core/switches.h"
#include "model/cost_model.h"
#include "variables/globals.h"
#include "variables/items.h"

namespace pnx {

constexpr const char* kJobsFile = "JOBS.REC";
constexpr const char* kClassFile = "CLASS.REC";

struct DataLoadContext {
  ModelHooks hooks;  // the busy message and the model's dumps
  bool saveOnly = false;  // with direction -1: write the parameter files and stop there
  Switches switches;      // the debug dumps of the runs the load makes
};

// Reads (direction 1) or writes (direction -1, `config.parameterDirection`)
// the parameter files, then seeds the items the parameters give, reads
// JOBS.REC and CLASS.REC, derives the year-0 baseline without price growth,
// resets the wage unit, the configuration and the selections and runs the
// wages. A file that is missing, short or holds a job the model cannot use
// stops the load before anything is changed; the program cannot go on, and
// the failure's lines are the message to print once the screen is gone. A
// failed save is reported the same way but stops nothing, and changes no
// file.
Failure StartUpDataLoad(VariablesState& vars, ConfigurationState& config, OutputSelections& selections,
                               ModelState& model, const DataLoadContext& context = {});

// Reads PNX.PRM's record, JOBS.REC and CLASS.REC as the load would, keeping
// nothing: the stop the load would make, found before anything is shown.
Failure CheckStartUpFiles();

// The Setup menu's save: the data load with direction -1, save only. The
// direction stays -1 until the next menu rebuild sets it back to read.
Failure SaveParametersOnly(VariablesState& vars, ConfigurationState& config, OutputSelections& selections,
                           ModelState& model, const ModelHooks& hooks = {});

}  // namespace pnx
