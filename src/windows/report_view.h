// A report on the screen: written to "Report.txt", then shown in the viewer.
#pragma once

#include <functional>
#include <string_view>

#include "formats/report_pages.h"
#include "screen/ui.h"
#include "session/report_kinds.h"

namespace pnx {

// What WriteReport needs beyond the table: where to show the file (the text
// viewer; empty shows nothing) and whether to trace the layout on the screen.
struct ReportOutput {
  std::function<void(Ui&, std::string_view fileName)> showFile;
  bool trace = false;  // "/DR"
  bool utf8 = false;   // "/UTF8": the file in UTF-8 for editors outside
};

// Lays out the table, writes "Report.txt" and shows it. A file that cannot
// be written gets a message box naming it and is not shown. Returns the
// write's failure.
Failure WriteReport(Ui& ui, const ReportTable& table, const ReportOutput& output);

// Builds the report (the busy message on the status line while it runs the
// model), writes it to "Report.txt" (traced on the screen with "/DR") and
// shows it; a file that cannot be written gets a message box naming it.
// Returns the write's failure.
Failure ShowReport(Ui& ui, ReportSources& sources, ReportKind kind, const ReportOutput& output);

}  // namespace pnx
