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
// A key as the program's loops see it: key::HangUp goes to ui.onHangUp and
// then reads as Esc; any other key is returned unchanged.
int FilterHangUp(Ui& ui, int code);
// The waiting key as key text ("" none, one character, or NUL + scan code
// character for an extended key), without waiting.
std::string PollKey(Ui& ui);
// Key text of a DOS key code.
std::string KeyText(int code);
void WaitTicks(Ui& ui, int ticks);
void Tone(Ui& ui, int hz, int durationTicks);

}  // namespace pnx
