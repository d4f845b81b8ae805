// A grid of equal-length texts laid out column by column, one of them
// highlighted, moved over with the arrow keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/ui.h"

namespace pnx {

// What a PickGrid call leaves for the next call made with key 3.
struct PickGridMemory {
  int pageFirst = 1;  // element shown at the top of the page's first column
  int current = 1;
};

// Key that asks PickGrid to carry on from the previous call's page and element.
constexpr int kPickGridResume = 3;

struct PickGridLayout {
  uint8_t normal = 0x07, highlight = 0x70;
  int rowsPerColumn = 1, columnsPerPage = 1;
  int gap = 1;
  int top = 1, left = 1;
};

// Shows elements 1..count, element k being texts[first + k - 1], and moves
// the highlight with Down, Up, Right and Left. Any other key ends the call:
// its code comes back in key and the current element in count. Called with
// key 3 it resumes the page and element kept in memory; otherwise it starts
// at startElement on the first page that shows it.
void PickGrid(Ui& ui, const std::vector<std::string>& texts, std::size_t first, int startElement,
              int& count, int& key, const PickGridLayout& layout, PickGridMemory& memory);

}  // namespace pnx
