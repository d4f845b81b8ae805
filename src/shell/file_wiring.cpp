/*
 * Adapts the proposal file menus, the reports and the text viewer to the calls the shell makes
 * through program.windows. The context for the file menus and the sources for a report are
 * gathered from the program anew for each call and handed to the window code, so nothing is kept
 * here between calls. InstallFileAndReportHooks sets the files, saveProposal and report hooks, and
 * the menu tree reaches this code through them.
 */
#include "shell/file_wiring.h"

#include <string>

#include "windows/text_viewer.h"
#include "shell/menu_tree.h"

namespace pnx {

namespace {

constexpr char kProposalPattern[] = "*.PNX";
constexpr char kJobClassPattern[] = "*.JCD";
constexpr char kSaveAtOnce[] = "EXIT";

void showInViewer(Ui& ui, std::string_view fileName) { ViewTextFile(ui, fileName); }

}  // namespace

ProposalFilesContext ProposalFilesContextOf(Program& program) {
  return ProposalFilesContext{
      .ui = program.ui,
      .menus = program.mainMenu.levels,
      .colours = program.ui.colours.menuScheme,
      .vars = program.vars,
      .config = program.config,
      .model = program.model,
      .state = program.proposalFiles,
      .setUserItemEntry =
          [&program](int m, const std::string& text) {
            std::vector<std::string>& entries = program.mainMenu.contract.items;
            // Item m has menu entry kAddUserEntry + m, so item 1 writes entry 13. The list grows
            // first when it is too short to hold that entry.
            const std::size_t entry = static_cast<std::size_t>(kAddUserEntry + m);
            if (entries.size() <= entry) entries.resize(entry + 1);
            entries[entry] = text;
          },
  };
}

FilesOutcome OpenFilesFor(Program& program, std::string_view pattern) {
  ProposalFilesContext context = ProposalFilesContextOf(program);
  // Any pattern other than "*.JCD" counts as a request for proposals and opens the "*.PNX" menus.
  const bool jobClassification = pattern == kJobClassPattern;
  std::string name = jobClassification ? program.proposalFiles.jobClassification
                                       : program.proposalFiles.currentProposal;
  return OpenProposalFiles(context, jobClassification ? kJobClassPattern : kProposalPattern, name);
}

FilesOutcome SaveProposalFor(Program& program, std::string_view name) {
  ProposalFilesContext context = ProposalFilesContextOf(program);
  // "Save the current proposal": the one last saved or retrieved is offered first.
  std::string preselect =
      program.proposalFiles.currentProposal.empty() ? std::string(name) : program.proposalFiles.currentProposal;
  // "EXIT" goes in the place where OpenFilesFor passes a file pattern.
  return OpenProposalFiles(context, kSaveAtOnce, preselect);
}

Failure RetrieveProposalFor(Program& program, const std::string& name) {
  ProposalFilesContext context = ProposalFilesContextOf(program);
  return RetrieveNamedProposal(context, name);
}

ReportSources ReportSourcesOf(Program& program) {
  return ReportSources{
      .vars = program.vars,
      .config = program.config,
      .selections = program.selections,
      .model = program.model,
      .memory = program.reportMemory,
      .switches = program.ui.switches,
      .hooks = MakeModelHooks(program),
  };
}

void InstallFileAndReportHooks(Program& program) {
  WindowHooks& w = program.windows;
  w.files = [](Program& p, const std::string& pattern) { OpenFilesFor(p, pattern); };
  w.saveProposal = [](Program& p, const std::string&, const std::string& mode) { SaveProposalFor(p, mode); };
  w.report = [](Program& p, ReportKind kind) {
    ReportSources sources = ReportSourcesOf(p);
    ShowReport(p.ui, sources, kind, {showInViewer, p.ui.switches.dr, p.ui.switches.utf8});
  };
  // The panel knows only the kit's context; the program outlives its menus.
  program.ui.onFiles = [&program](Ui&) {
    // Alt-F goes through the files hook and not straight to OpenFilesFor, so replacing the hook
    // changes both.
    program.windows.files(program, kProposalPattern);
  };
}

}  // namespace pnx
