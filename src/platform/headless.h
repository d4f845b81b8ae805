// A console for tests: keys come from a script, the clock is virtual (waits
// advance it at once), and every presented frame is kept for inspection.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/console.h"

namespace pnx::platform {

class HeadlessConsole : public Console {
 public:
  // Keys to deliver, in order (DOS key codes).
  void pushKeys(std::initializer_list<int> keys);
  void pushKey(int key);
  // Each character of text as an ordinary key.
  void typeText(const std::string& text);
  // A key typed ahead, before the program asks: discardKeys drops it.
  // Scripted keys (pushKey) stand for keys typed after the program asks, so
  // the discard keeps them.
  void pushTypeAhead(int key);
  // A mouse event, delivered as key::Mouse (screen cells, 1-based).
  void pushMouse(MouseEvent event);
  MouseEvent lastMouse() const override { return mouse_; }
  // The terminal resized to columns x rows when the program reads up to
  // this point of the script. Smaller than 80x25 the screen is hidden, as
  // behind the terminal console's "too small" message: keys and clicks
  // that arrive meanwhile are dropped, never acted on unseen.
  void pushResize(int columns, int rows);
  bool hidden() const { return columns_ < kColumns || rows_ < kRows; }
  int droppedKeys() const { return dropped_; }
  std::size_t pendingKeys() const { return keys_.size(); }

  void present(const CellGrid& cells, const CursorState& cursor) override;
  int pollKey() override;
  int waitKey() override;
  void discardKeys() override;
  uint32_t ticks() override { return ticks_; }
  void waitTicks(int n) override;
  void tone(int hz, int durationTicks) override;
  Capabilities capabilities() const override { return caps_; }

  void setCapabilities(Capabilities caps) { caps_ = caps; }
  // When the script runs out, waitKey returns this key (Esc by default), so
  // a loop under test always ends; exhaustedReads counts such returns.
  void setKeyWhenEmpty(int key) { whenEmpty_ = key; }
  int exhaustedReads() const { return exhausted_; }

  const CellGrid& lastFrame() const { return frame_; }
  const CursorState& lastCursor() const { return cursor_; }
  int presents() const { return presents_; }
  int tones() const { return tones_; }
  // Row text (1-based) of the last presented frame, as raw code page 437 bytes.
  std::string rowText(int row) const;

 private:
  struct Key {
    int code;  // 0: a resize to columns x rows
    bool typeAhead;
    MouseEvent mouse = {};
    int columns = 0, rows = 0;
  };
  std::deque<Key> keys_;
  MouseEvent mouse_{};
  uint32_t ticks_ = 0;
  CellGrid frame_{};
  CursorState cursor_{};
  Capabilities caps_{};
  int whenEmpty_ = 27;
  int columns_ = kColumns, rows_ = kRows;
  int dropped_ = 0;
  int exhausted_ = 0;
  // After a scripted key::HangUp every read returns it again, as from a
  // terminal that went away; such reads count as exhausted ones.
  bool hungUp_ = false;
  int presents_ = 0;
  int tones_ = 0;
};

}  // namespace pnx::platform
