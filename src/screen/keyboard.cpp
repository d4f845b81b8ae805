/*
 * Passes keys, waits and tones to the console, presenting the screen before each key read or tick
 * wait. Codes from GetKey and PollKey go through FilterHangUp; without a console GetKey answers
 * Esc.
 */
#include "screen/keyboard.h"

namespace pnx {

int GetKey(Ui& ui) {
  ui.screen.present();
  auto* console = ui.screen.console;
  if (!console) return key::Esc;
  console->discardKeys();
  return FilterHangUp(ui, console->waitKey());
}

int FilterHangUp(Ui& ui, int code) {
  if (code != key::HangUp) return code;
  // The first 64 reads only answer Esc, which lets nested loops end by themselves; read 65 and
  // each later one call ui.onHangUp, if set.
  if (++ui.hangUpReads > kHangUpReadsToLeave && ui.onHangUp) ui.onHangUp(ui);
  return key::Esc;
}

std::string KeyText(int code) {
  if (code == 0) return "";
  if (code > 0) return std::string(1, static_cast<char>(code));
  // Code -72 becomes NUL followed by 'H', character 72.
  return std::string{'\0', static_cast<char>(-code)};
}

std::string PollKey(Ui& ui) {
  ui.screen.present();
  auto* console = ui.screen.console;
  return console ? KeyText(FilterHangUp(ui, console->pollKey())) : "";
}

platform::MouseEvent LastMouse(const Ui& ui) {
  return ui.screen.console ? ui.screen.console->lastMouse() : platform::MouseEvent{};
}

void WaitTicks(Ui& ui, int ticks) {
  if (ticks <= 0) return;
  ui.screen.present();
  if (ui.screen.console) ui.screen.console->waitTicks(ticks);
}

void Tone(Ui& ui, int hz, int durationTicks) {
  if (hz < 37) return;
  if (ui.screen.console) ui.screen.console->tone(hz, durationTicks);
}

}  // namespace pnx
