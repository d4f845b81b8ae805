#include "windows/report_view.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "screen/boxes.h"
#include "screen/keyboard.h"
#include "screen/status.h"
#include "screen/video.h"

namespace pnx {

namespace {

// Shows each traced line on the next screen row and waits for a key.
ReportTrace ScreenTrace(Ui& ui, int& row) {
  return [&ui, &row](const std::string& text) {
    if (row > kRows - 1) {
      ClearRect(ui.screen, 1, 1, kRows - 1, kColumns, ui.colours.normal);
      row = 1;
    }
    ClearRect(ui.screen, row, 1, row, kColumns, ui.colours.normal);
    WriteText(ui.screen, row, 1, std::string_view(text).substr(0, kColumns), ui.colours.normal);
    ++row;
    GetKey(ui);
  };
}

void TellWriteFailed(Ui& ui, const Failure& failure) {
  const std::string text = failure.text();
  LocateCursor(ui.screen, 10, 1);
  MessageBox(ui, text, std::min(static_cast<int>(text.size()), 60), ui.colours.boxScheme);
  PromptAnyKey(ui);
  RemoveMessageBox(ui);
}

}  // namespace

Failure WriteReport(Ui& ui, const ReportTable& table, const ReportOutput& output) {
  ReportLayout layout;
  if (output.trace) {
    SavedRect saved(ui.screen, 1, 1, kRows - 1, kColumns);
    ClearRect(ui.screen, 1, 1, kRows - 1, kColumns, ui.colours.normal);
    int row = 1;
    layout = LayOutReport(table, ScreenTrace(ui, row));
  } else {
    layout = LayOutReport(table);
  }
  const std::string text = ReportFileText(layout);
  Failure written = WriteReportFile(output.utf8 ? platform::Cp437TextToUtf8(text) : text);
  if (!written.ok) {
    TellWriteFailed(ui, written);
    return written;
  }
  // The name as written: a case-blind lookup could open a stale
  // "REPORT.TXT" beside it instead.
  if (output.showFile) output.showFile(ui, kReportFile);
  return {};
}

Failure ShowReport(Ui& ui, ReportSources& sources, ReportKind kind, const ReportOutput& output) {
  const bool runsTheModel = ReportRunsTheModel(kind);
  if (runsTheModel) StatusLine(ui, msg::Updating);
  const ReportTable table = BuildReport(sources, kind);
  // The model's busy message replaced the prompt; it comes back.
  if (runsTheModel) StatusLine(ui, msg::Updating);
  return WriteReport(ui, table, output);
}

}  // namespace pnx
