// A headless console that keeps every frame it is given, with the cursor,
// so a test can look at a window as it was while a given key was awaited.
#pragma once

#include <string>
#include <vector>

#include "platform/headless.h"

namespace pnx::testing {

class RecordingConsole : public platform::HeadlessConsole {
 public:
  struct Frame { platform::CellGrid cells; platform::CursorState cursor; };
  void present(const platform::CellGrid& cells, const platform::CursorState& cursor) override {
    HeadlessConsole::present(cells, cursor);
    frames.push_back({cells, cursor});
  }
  // The first frame presented while the cursor stood at (row, col).
  const Frame* at(int row, int col) const {
    for (const Frame& f : frames)
      if (f.cursor.row == row && f.cursor.col == col) return &f;
    return nullptr;
  }
  std::vector<Frame> frames;
};

inline const platform::Cell& cellAt(const platform::CellGrid& cells, int row, int col) {
  return cells[static_cast<std::size_t>((row - 1) * platform::kColumns + (col - 1))];
}
inline std::string frameText(const platform::CellGrid& cells, int row, int col, int n) {
  std::string out;
  for (int c = col; c < col + n; ++c) out += static_cast<char>(cellAt(cells, row, c).ch);
  return out;
}

}  // namespace pnx::testing
