// The reports as the menus and the calculation command reach them: one
// entry builds a report from the program's state, writes "Report.txt" and
// shows it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "windows/report_file.h"
#include "model/cost_model.h"
#include "screen/ui.h"
#include "variables/globals.h"
#include "variables/items.h"
#include "windows/report_common.h"

namespace pnx {

enum class ReportKind { Summary, Income, Options, NetPay, Classes, Costing };

// "summary", "income", "options", "netpay", "classes", "costing".
std::string_view ReportKindName(ReportKind kind);
std::optional<ReportKind> ReportKindNamed(std::string_view name);

// What a report reads and what it stores back (the trimmed user item and
// class descriptions, the recounted class head counts, the market phrase).
// The model has been run in mode 7 when the reports menu was opened.
struct ReportContext {
  Ui& ui;
  VariablesState& vars;
  ConfigurationState& config;
  OutputSelections& selections;
  ModelState& model;
  ReportMemory& memory;
  ModelHooks hooks = {};
  // Shows a file (the text viewer); empty shows nothing.
  std::function<void(Ui&, std::string_view fileName)> showFile = {};
};

// Builds the report's table. The real net pay report runs the pay stub for
// every selection, under the busy message; the selection in force is kept.
ReportTable BuildReport(ReportContext& context, ReportKind kind);

// Builds the report, writes it to "Report.txt" (traced on the screen with
// "/DR") and shows it; a file that cannot be written gets a message box
// naming it. Returns the kit error code of the write, 0 when shown.
int ShowReport(ReportContext& context, ReportKind kind);

}  // namespace pnx
