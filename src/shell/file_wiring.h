// The shell's wiring of the proposal files, the reports and the text viewer:
// the window hooks the menu tree and the exit dialog call, and Alt-F in the
// main menu panel.
#pragma once

#include <string_view>

#include "windows/proposal_menu.h"
#include "shell/program.h"
#include "windows/report_view.h"

namespace pnx {

// What the file menus work on, taken from the program.
ProposalFilesContext ProposalFilesContextOf(Program& program);

// The file menus for "*.PNX" (preselecting the current proposal) or "*.JCD"
// (the job classification files last used): Save or Retrieve, then a file.
FilesOutcome OpenFilesFor(Program& program, std::string_view pattern);

// Saves the proposal without asking Save or Retrieve ("EXIT"), the current
// proposal preselected, or `name` when there is none yet.
FilesOutcome SaveProposalFor(Program& program, std::string_view name);

// Retrieve File of the proposal `name`, without the menus.
Failure RetrieveProposalFor(Program& program, const std::string& name);

// What the reports read and store back, taken from the program; the report
// file is shown in the text viewer.
ReportSources ReportSourcesOf(Program& program);

// Fills program.windows.files, saveProposal, report and viewTextFile, and
// ui.onFiles (Alt-F: the proposal files).
void InstallFileAndReportHooks(Program& program);

}  // namespace pnx
