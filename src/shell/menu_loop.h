// The main menu loop the start-up sequence hands control to, and the calls
// the shell installs into the start-up sequence.
#pragma once

#include "shell/program.h"

namespace pnx {

// The main menu panel and its areas until the exit dialog or a change of
// configuration leaves it.
MenuExit MainMenuLoop(Program& program);

// Display and colours, the title screen, the menus and the main menu loop.
void InstallShellHooks(Program& program);

}  // namespace pnx
