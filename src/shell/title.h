// The animated title shown once at start-up; "/NL" only clears the screen.
#pragma once

#include "screen/ui.h"

namespace pnx {

// Where the title's block comes to rest; the main menu is drawn over it.
constexpr int kTitleBlockTop = 19, kTitleBlockLeft = 48, kTitleBlockBottom = 24,
              kTitleBlockRight = 79;

void ShowTitle(Ui& ui);

}  // namespace pnx
