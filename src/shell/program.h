// The whole program's state: the screen and kit context (with the console and
// the switches), the bargaining variables, the cost model, the configuration,
// the output selections, and the calls the
// start-up sequence makes into the parts built on top of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "windows/proposal_menu.h"
#include "model/cost_model.h"
#include "screen/ui.h"
#include "shell/menu_tree.h"
#include "shell/window_hooks.h"
#include "variables/globals.h"
#include "variables/items.h"
#include "windows/input_window.h"
#include "windows/output_window.h"
#include "session/kit_session.h"
#include "session/report_common.h"

namespace pnx {

struct Program;

// How the main menu loop was left.
enum class MenuExit {
  Quit,     // the program ends
  Restart,  // every item back to its default, configuration decided again (F9)
  Rebuild,  // menus rebuilt and data reloaded, item values kept (F10, new configuration)
};

// What the menus were built for at the menu rebuild point. The data load
// afterwards may change `configuration`; the menus keep this.
struct MenuSetup {
  int16_t configuration = 0;
  int16_t outputWindowCount = 11;  // windows offered in the input windows
  int16_t outputWindowOffset = 0;  // offered window n is window n + offset of the full list
  std::vector<std::string> topMenu;        // 0: the title
  std::vector<std::string> reportsMenu;    // 1-based
  std::vector<ReportKind> reportKinds;     // what each reports entry runs, 1-based
  std::vector<std::string> outputWindows;  // the offered list, 1-based
};

// Calls into the parts built on the start-up sequence; an empty one is skipped.
struct StartUpHooks {
  std::function<void(Program&)> setUpDisplay;     // detect the display, apply its switches, colours
  std::function<void(Program&)> showTitle;        // the title screen (clears the screen with "/NL")
  std::function<void(Program&)> buildFixedMenus;  // the sub-menus built at the restart point
  std::function<void(Program&)> buildMenus;       // after the top menu, reports menu and output-window list are built
  // Runs until the exit dialog or a change of configuration leaves it; the
  // caller has set `configuration` for what follows (startConfiguration for
  // F9 and F10, the new value after a change in the parameter editor).
  std::function<MenuExit(Program&)> mainMenuLoop;
};

// The loaded exercise (items, model, configuration, selections, report
// memory) is the session's; the program adds the screen and its menus.
struct Program : KitSession {
  Ui ui;  // ui.switches from the command line; ui.screen.console presents the screen
  MenuSetup menus;
  StartUpHooks hooks;
  WindowHooks windows;
  MainMenuState mainMenu;
  // The output window and the item editor, kept for the whole run.
  struct WindowState {
    OutputWindowState output;
    ItemEditorState editor;
    int16_t listConfiguration = 0;  // the menus' configuration the output window was chosen in
  } windowState;
  ProposalMenuState proposalFiles;  // the file menus' last action and names
};

// The hooks the cost model calls: its busy message on the status line, and
// the debug dumps the command line asks for.
ModelHooks MakeModelHooks(Program& program);

// Runs the cost model in `mode` on the program's items, configuration,
// selections and switches, with the hooks above.
void RunModel(Program& program, int mode);

}  // namespace pnx
