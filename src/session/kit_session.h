// The loaded exercise without a screen: the items, the configuration, the
// output selections, the cost model's tables and what the reports remember.
// It is loaded from the current folder, takes a proposal, runs the model in
// a mode and builds a report, with no menus, no console and no keys. A copy
// is a second exercise in the same state: load the kit once, copy it per
// proposal.
#pragma once

#include <string>

#include "core/failure.h"
#include "core/switches.h"
#include "formats/report_pages.h"
#include "model/cost_model.h"
#include "model/costing.h"
#include "session/report_common.h"
#include "session/report_kinds.h"
#include "variables/globals.h"
#include "variables/items.h"

namespace pnx {

struct KitSession {
  VariablesState vars;
  ModelState model;
  ConfigurationState config;
  OutputSelections selections;
  ReportMemory reportMemory;
};

// What a run of the model reports to beside its tables: the busy message
// and the debug dumps, and the switches that ask for the dumps. Nothing for
// a run nobody watches.
struct SessionRun {
  ModelHooks hooks = {};
  Switches switches = {};
};

// Every item back to its catalogue default in `colours`, no user items.
void ResetSession(KitSession& session, const ItemColours& colours = {});

// The configuration the exercise starts in: the instructor's when
// `instructor` (the /IOR switch), else the whole part of PNX.PRM's field.
// Sets configuration and startConfiguration; a missing or short PNX.PRM
// fails with its message.
Failure DecideSessionConfiguration(KitSession& session, bool instructor);

// The load after the configuration is known: its rules reset (percent,
// one contract year, no equipment, parameters read), the parameter files,
// JOBS.REC and CLASS.REC read, the year-0 baseline derived, the contract
// length applied. A file that cannot be used fails with lines to show and
// leaves the tables as they were.
Failure LoadSessionData(KitSession& session, const SessionRun& run = {});

// A fresh start in the current folder: reset, configuration, load.
Failure LoadKitSession(KitSession& session, const SessionRun& run = {});

// NAME.PNX (and NAME.nid when present) into the session; a missing or
// damaged file changes nothing. The session is not the proposal's user: a
// recovery's mark stays for the program's next start.
Failure RetrieveIntoSession(KitSession& session, const std::string& name);

// The cost model in `mode` on the session's items, configuration and selections.
void RunSession(KitSession& session, int mode, const SessionRun& run = {});

// The report's table on the session as it stands (the Reports menu runs
// the model in mode 7 first).
ReportTable BuildSessionReport(KitSession& session, ReportKind kind, const SessionRun& run = {});

// The costing measures of the proposal the session holds, its selections as
// they stand (the runs set their own job selection and pay period).
CostingMeasures MeasureSessionCosting(const KitSession& session, const SessionRun& run = {});
// The same with the runner's storage, for many proposals in turn.
CostingMeasures MeasureSessionCosting(const KitSession& session, CostingRunner& runner, const SessionRun& run = {});

}  // namespace pnx
