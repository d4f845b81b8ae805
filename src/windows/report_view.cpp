#include "windows/report_view.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <string>

#include "platform/dosfiles.h"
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

void TellWriteFailed(Ui& ui, int code) {
  std::string text = std::string(kReportFile) + " could not be written: " + platform::KitErrorText(code);
  std::error_code error;
  const std::optional<std::string> path = platform::HostPath(kReportFile);
  if (path && std::filesystem::is_directory(*path, error))
    text += ": a folder of that name is in the way; rename or remove it";
  LocateCursor(ui.screen, 10, 1);
  MessageBox(ui, text, std::min(static_cast<int>(text.size()), 60), ui.colours.boxScheme);
  PromptAnyKey(ui);
  RemoveMessageBox(ui);
}

}  // namespace

int WriteReport(Ui& ui, const ReportTable& table, const ReportOutput& output) {
  ReportLayout layout;
  if (output.trace) {
    SavedRect saved(ui.screen, 1, 1, kRows - 1, kColumns);
    ClearRect(ui.screen, 1, 1, kRows - 1, kColumns, ui.colours.normal);
    int row = 1;
    layout = LayOutReport(table, ScreenTrace(ui, row));
  } else {
    layout = LayOutReport(table);
  }
  const int code = WriteReportFile(ReportFileText(layout));
  if (code != 0) {
    TellWriteFailed(ui, code);
    return code;
  }
  // The name as written: a case-blind lookup could open a stale
  // "REPORT.TXT" beside it instead.
  if (output.showFile) output.showFile(ui, kReportFile);
  return 0;
}

int ShowReport(Ui& ui, ReportSources& sources, ReportKind kind, const ReportOutput& output) {
  const bool runsTheModel = ReportRunsTheModel(kind);
  if (runsTheModel) StatusLine(ui, msg::Updating);
  const ReportTable table = BuildReport(sources, kind);
  // The model's busy message replaced the prompt; it comes back.
  if (runsTheModel) StatusLine(ui, msg::Updating);
  return WriteReport(ui, table, output);
}

}  // namespace pnx
