/*
 * Shows the main menu panel again and again, sends each choice to an area or to the exit dialog,
 * and translates the resulting MenuNext into the exit that the start-up sequence receives. It also
 * installs that sequence's hooks together with the window, file and tool hooks, which have to be
 * in place before the menus call them.
 */
#include "shell/menu_loop.h"

#include "screen/panel.h"
#include "shell/class_tools_wiring.h"
#include "shell/display.h"
#include "shell/exit_dialog.h"
#include "shell/file_wiring.h"
#include "shell/title.h"
#include "shell/tools_wiring.h"
#include "shell/window_wiring.h"

namespace pnx {

MenuExit MainMenuLoop(Program& program) {
  Ui& ui = program.ui;
  MainMenuState& state = program.mainMenu;
  state.choice = 1;
  for (;;) {
    std::vector<std::string> entries = program.menus.topMenu;
    PanelResult shown = ShowMainMenuPanel(
        ui, entries,
        {.position = 1, .background = ui.colours.defaultBg, .foreground = ui.colours.defaultFg,
         .spacing = 2, .choice = state.choice});
    MenuNext next;
    // The panel returns 0 when it is left without a choice, which is the way into the exit dialog.
    if (shown.choice == 0) {
      next = RunExitDialog(program);
    } else {
      // Remembered so the panel reopens on the area just left; the exit dialog sets it back to 1
      // when the user resumes.
      state.choice = shown.choice;
      next = RunArea(program, shown.choice);
    }
    switch (next) {
      case MenuNext::Continue: break;
      case MenuNext::Quit: return MenuExit::Quit;
      case MenuNext::Restart: return MenuExit::Restart;
      case MenuNext::Rebuild:
        // Another configuration's panel may be shorter: none of the old one may stay.
        ClearRect(ui.screen, 1, 1, kRows, kColumns, ui.colours.normal);
        return MenuExit::Rebuild;
    }
  }
}

void InstallShellHooks(Program& program) {
  program.hooks.setUpDisplay = [](Program& p) { SetUpDisplay(p.ui); };
  program.hooks.showTitle = [](Program& p) { ShowTitle(p.ui); };
  // Only the menus that are the same in each configuration; BuildMenus fills in the others.
  program.hooks.buildFixedMenus = [](Program& p) { BuildFixedMenus(p.mainMenu); };
  program.hooks.mainMenuLoop = MainMenuLoop;
  InstallWindowHooks(program);
  InstallFileAndReportHooks(program);
  InstallParameterTools(program);
  InstallClassAndDiskTools(program);
}

}  // namespace pnx
