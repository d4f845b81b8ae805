// Keys, ticks and the speaker, through the kit: the screen is presented
// before every wait, so the user always sees what the program has drawn.
#pragma once

#include <string>

#include "platform/keys.h"
#include "screen/ui.h"

namespace pnx {

// Discards every key already waiting, then waits for the next key and
// returns its DOS key code.
int GetKey(Ui& ui);
// Reads after a hang-up that may pass before ui.onHangUp is called.
constexpr int kHangUpReadsToLeave = 64;
// A key as the program's loops see it: key::HangUp reads as Esc and is
// counted in ui.hangUpReads (past kHangUpReadsToLeave, ui.onHangUp is
// called); any other key is returned unchanged.
int FilterHangUp(Ui& ui, int code);
// The waiting key as key text ("" none, one character, or NUL + scan code
// character for an extended key), without waiting.
std::string PollKey(Ui& ui);
// Key text of a DOS key code.
std::string KeyText(int code);
// After a key::Mouse: the click or wheel turn it stands for, in screen cells.
platform::MouseEvent LastMouse(const Ui& ui);
void WaitTicks(Ui& ui, int ticks);
void Tone(Ui& ui, int hz, int durationTicks);

}  // namespace pnx
