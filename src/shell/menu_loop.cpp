#include "shell/menu_loop.h"

#include "screen/panel.h"
#include "shell/display.h"
#include "shell/title.h"

namespace pnx {

namespace {
constexpr int kPlaceholderAreas = 6;
}

MenuExit PlaceholderMainMenuLoop(Program& program) {
  RunPlaceholderPanel(program.ui, kPlaceholderAreas);
  return MenuExit::Quit;
}

void InstallShellHooks(Program& program) {
  program.hooks.setUpDisplay = [](Program& p) { SetUpDisplay(p.ui); };
  program.hooks.showTitle = [](Program& p) { ShowTitle(p.ui); };
  program.hooks.mainMenuLoop = PlaceholderMainMenuLoop;
}

}  // namespace pnx
