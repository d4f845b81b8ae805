// The animated title shown once at start-up; "/NL" only clears the screen.
// A key pressed during the animation ends it at once and is used up, so the
// key that skips the title does nothing else.
#pragma once

#include "screen/ui.h"

namespace pnx {

// Where the title's block comes to rest; the main menu is drawn over it.
constexpr int kTitleBlockTop = 19, kTitleBlockLeft = 48, kTitleBlockBottom = 24,
              kTitleBlockRight = 79;

void ShowTitle(Ui& ui);

}  // namespace pnx
