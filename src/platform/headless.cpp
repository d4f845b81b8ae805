/*
 * Plays a scripted input queue to the program and records what it presents. Keys, clicks and
 * resizes share the one queue, and pollKey consumes it from the front, so they take effect
 * strictly in script order. waitKey builds on pollKey and falls back to a substitute key once
 * nothing is left.
 */
#include "platform/headless.h"

#include <cstdio>
#include <cstdlib>

#include "platform/keys.h"

namespace pnx::platform {

void HeadlessConsole::pushKeys(std::initializer_list<int> keys) {
  for (int k : keys) keys_.push_back({k, false});
}

void HeadlessConsole::pushKey(int key) { keys_.push_back({key, false}); }

void HeadlessConsole::pushTypeAhead(int key) { keys_.push_back({key, true}); }

void HeadlessConsole::pushMouse(MouseEvent event) { keys_.push_back({key::Mouse, false, event}); }

void HeadlessConsole::typeText(const std::string& text) {
  // Unsigned, so bytes from 128 up do not become negative codes, which stand for extended keys.
  for (unsigned char c : text) keys_.push_back({c, false});
}

void HeadlessConsole::present(const CellGrid& cells, const CursorState& cursor) {
  frame_ = cells;
  cursor_ = cursor;
  ++presents_;
}

void HeadlessConsole::pushResize(int columns, int rows) {
  keys_.push_back({0, false, {}, columns, rows});
}

int HeadlessConsole::pollKey() {
  if (hungUp_) return key::HangUp;
  while (!keys_.empty()) {
    const Key k = keys_.front();
    keys_.pop_front();
    if (k.code == 0) {
      columns_ = k.columns;
      rows_ = k.rows;
      continue;
    }
    // A hang-up gets through even at 79x25, where other keys are dropped.
    if (hidden() && k.code != key::HangUp) {
      ++dropped_;
      continue;
    }
    // Plain keys carry an empty event, so reading one clears lastMouse.
    mouse_ = k.mouse;
    hungUp_ = k.code == key::HangUp;
    return k.code;
  }
  return 0;
}

int HeadlessConsole::waitKey() {
  if (!hungUp_) {
    if (const int k = pollKey(); k != 0) return k;
  }
  // A runaway loop under test must not hang the suite.
  if (++exhausted_ > 10000) {
    // The count is never reset: the 10001st exhausted read aborts, however far apart they were.
    std::fprintf(stderr, "headless console: key script exhausted in a loop\n");
    std::abort();
  }
  return hungUp_ ? key::HangUp : whenEmpty_;
}

// Stops at the first scripted entry; type-ahead queued behind it stays.
void HeadlessConsole::discardKeys() {
  while (!keys_.empty() && keys_.front().typeAhead) keys_.pop_front();
}

void HeadlessConsole::waitTicks(int n) {
  if (n > 0) ticks_ += static_cast<uint32_t>(n);
}

void HeadlessConsole::tone(int hz, int durationTicks) {
  if (hz < 37) return;
  ++tones_;
  waitTicks(durationTicks);
}

std::string HeadlessConsole::rowText(int row) const {
  std::string s;
  for (int c = 1; c <= kColumns; ++c) s += static_cast<char>(frame_[cellIndex(row, c)].ch);
  return s;
}

}  // namespace pnx::platform
