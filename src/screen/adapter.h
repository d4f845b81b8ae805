// What kind of display the program runs on, answered from what the console
// can show: a terminal with colours counts as a colour VGA, one without as a
// monochrome adapter.
#pragma once

#include "platform/console.h"
#include "screen/ui.h"

namespace pnx {

// Adapter codes (DisplayAdapter).
namespace adapter {
constexpr int Mda = 1, Hercules = 2, Cga = 3, EgaMono = 4, EgaColour = 5, VgaMono = 6,
              VgaColour = 7, McgaMono = 8, McgaColour = 9, EgaSwitchColour = 10,
              VgaOnColourController = 11;
}  // namespace adapter

int DisplayAdapter(const platform::Capabilities& caps);
// The console's adapter code; a screen without a console counts as colour VGA.
int DisplayAdapter(const Screen& s);
inline int DisplayAdapter(const Ui& ui) { return DisplayAdapter(ui.screen); }

struct VideoMode {
  int mode = 3;  // 3 colour text, 7 monochrome text
  int page = 0;  // only page 0 exists
  int pageSize = 4096;
  int rows = 25;
  int columns = 80;
};
VideoMode VideoState(const Screen& s);

// The mouse is never used: there is no driver to reset (0 = none).
int ResetMouse(Ui& ui);

}  // namespace pnx
