/*
 * Reduces the console's colour count to two answers: above two colours it counts as colour VGA
 * with mode 3, otherwise as monochrome with mode 7. VideoState picks its mode through
 * DisplayAdapter, so the two agree.
 */
#include "screen/adapter.h"

namespace pnx {

namespace {

constexpr int kColourTextMode = 3, kMonoTextMode = 7;
constexpr int kPageBytes = platform::kColumns * platform::kRows * 2 + 96;  // rounded to 4 KB

bool isColour(const platform::Capabilities& caps) { return caps.colours > 2; }

}  // namespace

int DisplayAdapter(const platform::Capabilities& caps) {
  return isColour(caps) ? adapter::VgaColour : adapter::Mda;
}

int DisplayAdapter(const Screen& s) {
  return s.console ? DisplayAdapter(s.console->capabilities()) : adapter::VgaColour;
}

VideoMode VideoState(const Screen& s) {
  VideoMode v;
  v.mode = DisplayAdapter(s) == adapter::Mda ? kMonoTextMode : kColourTextMode;
  v.pageSize = kPageBytes;
  return v;
}

int ResetMouse(Ui&) { return 0; }

}  // namespace pnx
