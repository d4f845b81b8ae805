// What the PC gave the program: a text display, a keyboard, a tick clock and
// a speaker. The terminal backend and the headless backend both implement it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/mouse.h"

namespace pnx::platform {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// One screen cell: a code page 437 character and its attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

using CellGrid = std::array<Cell, kColumns * kRows>;

inline constexpr std::size_t cellIndex(int row, int col) {  // 1-based
  return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(col - 1);
}

struct CursorState {
  int row = 1, col = 1;  // 1-based
  bool visible = false;
  int startLine = 6, endLine = 7;  // scan lines of the cursor block; start > end hides it
  bool operator==(const CursorState&) const = default;
};

// What the display can show, as the adapter detection reports it.
struct Capabilities {
  int colours = 16;       // 2 (monochrome), 8 or 16 foreground colours
  bool canBlink = true;
};

class Console {
 public:
  virtual ~Console() = default;
  // Shows the cells and the cursor; a backend sends only what changed.
  virtual void present(const CellGrid& cells, const CursorState& cursor) = 0;
  // The next waiting key as a DOS key code (ASCII 1..255, or minus the scan
  // code of an extended key), or 0 when none is waiting. Never blocks.
  virtual int pollKey() = 0;
  // Waits for the next key and returns its DOS key code.
  virtual int waitKey() = 0;
  // Drops every whole key already waiting.
  virtual void discardKeys() = 0;
  // The event of the key::Mouse returned last; none where no mouse reports.
  virtual MouseEvent lastMouse() const { return {}; }
  // The tick counter, about 18.2 ticks per second.
  virtual uint32_t ticks() = 0;
  // Returns after the tick counter has changed n times (n <= 0: at once).
  virtual void waitTicks(int n) = 0;
  // As waitTicks, but a backend that can tell may return early, true, as
  // soon as a key is waiting; the key stays waiting.
  virtual bool waitTicksUnlessKey(int n) {
    waitTicks(n);
    return false;
  }
  // Sounds a tone (frequency in Hz, duration in ticks); below 37 Hz silent.
  virtual void tone(int hz, int durationTicks) = 0;
  virtual Capabilities capabilities() const = 0;
};

}  // namespace pnx::platform
