// The exit dialog: Esc from the main menu panel asks before the program ends,
// and offers a save, a restart with every default (F9) and a rebuild of the
// menus for the configuration the program started with (F10).
#pragma once

#include <string>

#include "shell/program.h"

namespace pnx {

// The dialog's message for the configuration the program runs in and the one
// the menus were built for (-1: the same). F10 is offered whenever either
// differs from the configuration it goes back to.
std::string ExitMessage(const ConfigurationState& config, int menuConfiguration = -1);

// Runs the dialog. Esc: the screen cleared, Quit. F9: Restart and F10:
// Rebuild, configuration back to startConfiguration. S: the current proposal
// saved. S and any other key: Continue with the first top entry highlighted.
MenuNext RunExitDialog(Program& program);

}  // namespace pnx
