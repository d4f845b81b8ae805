// The windows the main menu tree opens: input windows with their live output
// windows and key help, the single-item pop-up, the cost estimate window of
// the user items, the help texts in the viewer, and the key help of menus.
#pragma once

#include "shell/program.h"

namespace pnx {

// Fills the window hooks of the menu tree (openInputWindow, editSingleItem,
// costEstimate, viewTextFile), F1 in menus, and the reset of the windows'
// state each time the menus are built.
void InstallWindowHooks(Program& program);

// The windows' state as the menus are built: no output window drawn, the
// editor's flags down, and no window chosen when the list offered is another
// configuration's.
void ResetWindowState(Program& program);

}  // namespace pnx
