// What a mouse click or a turn of the wheel tells the program. The console
// returns key::Mouse for it and keeps the event until the next key; the
// menus, the slider bars and the viewer read it, everything else ignores it
// as a key that means nothing there.
#pragma once

#include <string_view>

namespace pnx::platform {

enum class MouseAction { None, Click, WheelUp, WheelDown };

struct MouseEvent {
  MouseAction action = MouseAction::None;
  int row = 0, col = 0;  // 1-based screen cell; 0 when outside the 80x25 screen
  bool operator==(const MouseEvent&) const = default;
};

// An xterm SGR (mode 1006) report: the parameters between "ESC [ <" and the
// final "M" (pressed) or "m" (released), as "button;column;row". Only a
// press of the first button and the wheel mean something; drags, releases,
// the other buttons and malformed reports give MouseAction::None. The
// position is the terminal's cell, 1-based.
MouseEvent DecodeSgrMouse(std::string_view params, char final);

}  // namespace pnx::platform
