// The reports as both programs reach them: one entry builds a report's
// table from the loaded exercise; writing, showing and the status line are
// the caller's.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "formats/report_pages.h"
#include "model/cost_model.h"
#include "core/switches.h"
#include "variables/globals.h"
#include "variables/items.h"
#include "session/report_common.h"

namespace pnx {

enum class ReportKind { Summary, Income, Options, NetPay, Classes, Costing, ItemCosts, TakeHome, CostingExplained };

// "summary", "income", "options", "netpay", "classes", "costing", "items",
// "takehome", "explained".
std::string_view ReportKindName(ReportKind kind);
std::optional<ReportKind> ReportKindNamed(std::string_view name);

// What a report reads and what it stores back (the trimmed user item and
// class descriptions, the recounted class head counts, the market phrase).
// The model has been run in mode 7 when the reports menu was opened.
struct ReportSources {
  VariablesState& vars;
  ConfigurationState& config;
  OutputSelections& selections;
  ModelState& model;
  ReportMemory& memory;
  const Switches& switches;
  ModelHooks hooks = {};
};

// Builds the report's table. The real net pay report runs the pay stub for
// every selection; the selection in force is kept.
ReportTable BuildReport(ReportSources& sources, ReportKind kind);

// The take-home pay report sets the proposal held beside every proposal file
// of the current folder, for the job and pay period the output windows
// selected (weekly when none was chosen).
//
// True for the reports that run the model while they are built (real net
// pay, rate classes, the costing reports): the program shows its busy
// message meanwhile.
bool ReportRunsTheModel(ReportKind kind);

}  // namespace pnx
