/*
 * Connects the menu tree's hooks to the windows that serve them. InstallWindowHooks stores the
 * functions here in program.windows; when a menu asks for an input window or a single-item pop-up,
 * a WindowSession ties the editor to the output windows, key help, package fitting and proposal
 * files while it is open. The output windows' drawing state stays in the Program, not in the
 * session, so it carries over from one window to the next. ResetWindowState clears it each time
 * the menus are built.
 */
#include "shell/window_wiring.h"

#include <span>
#include <string>
#include <string_view>

#include "windows/text_viewer.h"
#include "screen/video.h"
#include "shell/menu_tree.h"
#include "windows/cost_estimate.h"
#include "windows/fit_package.h"
#include "windows/help_screen.h"
#include "windows/input_window.h"
#include "windows/output_window.h"

namespace pnx {

namespace {

// The page and its items a request names; no page for one out of range.
struct PageAndItems {
  InputPage* page = nullptr;
  std::span<InputItem> items;
};

// The range check uses the table type's own bounds, so one body serves all three kinds: page 3 is
// found among the ten proposal pages, but gives an empty result for assumptions, which have two.
template <typename Pages, typename Items>
PageAndItems pageOf(Pages& pages, Items& items, int page) {
  if (page < Pages::lo || page > Pages::hi) return {};
  return {&pages(page), PageItems(items, page)};
}

PageAndItems requestedPage(VariablesState& vars, PageKind kind, int page) {
  switch (kind) {
    case PageKind::Proposal: return pageOf(vars.ProposalPages, vars.ProposalItems, page);
    case PageKind::Assumption: return pageOf(vars.AssumptionPages, vars.AssumptionItems, page);
    case PageKind::Option: return pageOf(vars.OptionPages, vars.OptionItems, page);
  }
  return {};
}

// One input window or pop-up with what it reaches: the output window manager
// on the program's state, key help, and the proposal files for F. Built once
// per window, so a keystroke only runs the model and draws.
class WindowSession {
 public:
  explicit WindowSession(Program& program)
      : program_(program),
        output_{program.ui,
                program.mainMenu.levels,
                program.vars,
                program.config,
                program.selections,
                program.model,
                MakeModelHooks(program),
                program.ui.switches,
                program.menus.configuration},
        input_{program.ui, program.windowState.editor, program.config.contractYears,
               &program.vars.SingleItems, {}} {
    InputWindowHooks& hooks = input_.hooks;
    // The hooks capture this and reach the Program through program_, so they may be called only
    // while the session exists.
    hooks.outputWindowCommand = [this](int command) {
      OutputWindowCommand(output_, program_.windowState.output, command, program_.selections.outputWindow);
      return command;
    };
    hooks.closeOutputWindow = [this] { CloseOutputWindow(program_.ui, program_.windowState.output.draw); };
    hooks.showHelp = [this](int screen) { ShowHelp(program_.ui, screen); };
    hooks.fitPackage = [this](int currentItem) {
      FitContext fit{program_.ui,         program_.vars,  program_.config,
                     program_.selections, program_.model, program_.ui.switches};
      return RunFitPackage(fit, currentItem);
    };
    // The files hook is looked up at the moment of the call. InstallWindowHooks does not fill it,
    // so it must be set elsewhere before then: calling an empty std::function throws.
    hooks.retrieveProposal = [this](std::string_view pattern) { program_.windows.files(program_, std::string(pattern)); };
  }
  // A copy would carry hooks that still point at the session it was copied from.
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  InputWindowContext& context() { return input_; }

 private:
  Program& program_;
  OutputWindowContext output_;
  InputWindowContext input_;
};

void openInputWindow(Program& program, const InputWindowRequest& request) {
  PageAndItems target = requestedPage(program.vars, request.kind, request.page);
  if (!target.page) return;
  // The rows are written into the page held in program.vars, so they remain in force for a later
  // request that passes 0.
  if (request.top != 0) target.page->top = static_cast<int16_t>(request.top);
  if (request.bottom != 0) target.page->bottom = static_cast<int16_t>(request.bottom);
  WindowSession session(program);
  RunInputWindow(session.context(), *target.page, target.items, InputMode::DrawAndEdit);
}

void editSingleItem(Program& program, int number, int row, int col) {
  if (number < SingleItemTable::lo || number > SingleItemTable::hi) return;
  // EditSingleItem is given no position, so the corner is handed over through the cursor, which
  // must be placed before the call.
  LocateCursor(program.ui.screen, row, col);
  WindowSession session(program);
  // The editor works on a copy, and the table entry is replaced only when it returns; a change
  // made to the same entry in the meantime would be overwritten.
  InputItem item = program.vars.SingleItems(number);
  EditSingleItem(session.context(), item, number);
  program.vars.SingleItems(number) = item;
}

void costEstimate(Program& program, int userItem) {
  CostEstimateContext context{program.ui, program.vars.userItems};
  EditUserItem(context, userItem);
}

void viewTextFile(Program& program, const std::string& fileName) { ViewTextFile(program.ui, fileName); }

}  // namespace

void ResetWindowState(Program& program) {
  Program::WindowState& state = program.windowState;
  state.output.draw = OutputDrawState{};
  state.output.table = OutputTable{};
  state.editor.windowShown = false;
  state.editor.upperLimitSounded = state.editor.lowerLimitSounded = false;
  // A window chosen in another configuration's list is not one of this list.
  if (state.listConfiguration != program.menus.configuration) {
    // Window 3 chosen as management (1) is dropped when the menus are built for the union (2), but
    // kept when they are rebuilt for management.
    program.selections.outputWindow = 0;
    state.listConfiguration = program.menus.configuration;
  }
}

void InstallWindowHooks(Program& program) {
  WindowHooks& windows = program.windows;
  windows.openInputWindow = openInputWindow;
  windows.editSingleItem = editSingleItem;
  windows.costEstimate = costEstimate;
  windows.viewTextFile = viewTextFile;
  program.ui.onHelp = ShowMenuHelp;
  // Runs after whatever else the menu rebuild point calls.
  program.hooks.buildMenus = [before = program.hooks.buildMenus](Program& p) {
    // This is the hook that was in place when InstallWindowHooks ran. It goes first, so the reset
    // compares against the configuration it leaves behind.
    if (before) before(p);
    ResetWindowState(p);
  };
}

}  // namespace pnx
