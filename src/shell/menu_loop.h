// The main menu loop the start-up sequence hands control to, and the calls
// the shell installs into the start-up sequence.
#pragma once

#include "shell/program.h"

namespace pnx {

// The main menu panel with its placeholder areas; Esc ends the program.
MenuExit PlaceholderMainMenuLoop(Program& program);

// Display and colours, the title screen and the main menu loop.
void InstallShellHooks(Program& program);

}  // namespace pnx
