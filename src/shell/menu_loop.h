// The main menu loop the start-up sequence hands control to, and the calls
// the shell installs into the start-up sequence.
#pragma once

#include <string>

#include "shell/program.h"

namespace pnx {

// The main menu panel and its areas until the exit dialog or a change of
// configuration leaves it.
MenuExit MainMenuLoop(Program& program);

// Runs the pull-down menu of top entry `area` until the user leaves it.
MenuNext RunArea(Program& program, int area);

// A message box at row 10 that waits for a key, then goes.
void ShowNotice(Program& program, const std::string& text);

// Display and colours, the title screen, the menus and the main menu loop.
void InstallShellHooks(Program& program);

}  // namespace pnx
