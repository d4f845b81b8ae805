/*
 * Shows one page of texts in columns and moves a highlight with the arrow keys until another key
 * ends the call. The loop draws the page, reads a key, moves the current element, then shifts the
 * page until that element is on it. Elements count from 1; in an empty grid the current one is 0.
 * The page start and current element go into the caller's memory on return, so a later call can
 * resume there.
 */
#include "screen/pickgrid.h"

#include <algorithm>

#include "screen/keyboard.h"
#include "screen/video.h"

namespace pnx {

namespace {

// Refers to the caller's texts and a layout, so it must not outlive them. Shorter texts are padded
// and longer ones cut to the width, so a redraw covers the whole cell.
struct Grid {
  const std::vector<std::string>& texts;
  std::size_t first;
  int count;
  int width;  // every element is shown this wide
  const PickGridLayout& layout;
  int perPage() const { return layout.rowsPerColumn * layout.columnsPerPage; }
  std::string element(int k) const {
    std::size_t at = first + static_cast<std::size_t>(k - 1);
    std::string text = at < texts.size() ? texts[at] : std::string();
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
  }
};

int elementWidth(const std::vector<std::string>& texts, std::size_t first) {
  return first < texts.size() ? static_cast<int>(texts[first].size()) : 0;
}

void drawPage(Screen& s, const Grid& g, int pageFirst, int current) {
  const PickGridLayout& l = g.layout;
  for (int slot = 0; slot < g.perPage(); ++slot) {
    // With 10 rows per column, slot 23 is in the third column, three rows below the top.
    int row = l.top + slot % l.rowsPerColumn;
    int col = l.left + (slot / l.rowsPerColumn) * (g.width + l.gap);
    int k = pageFirst + slot;
    if (k > g.count) {
      // The cell may still show an element of the page drawn before.
      ClearRect(s, row, col, row, col + g.width - 1, l.normal);
      continue;
    }
    WriteText(s, row, col, g.element(k), k == current ? l.highlight : l.normal);
  }
}

// Moves the page by whole columns until it shows the current element.
void keepOnPage(const Grid& g, int& pageFirst, int current) {
  // Must be at least 1, or the loops would not end. With 10 rows and 2 columns, going from element
  // 20 to 21 shifts the page start from 1 to 11.
  int rows = g.layout.rowsPerColumn;
  while (current < pageFirst) pageFirst -= rows;
  while (current >= pageFirst + g.perPage()) pageFirst += rows;
  pageFirst = std::max(pageFirst, 1);
}

// The new current element after a movement key; false for any other key.
bool move(int key, const Grid& g, int& pageFirst, int& current) {
  int rows = g.layout.rowsPerColumn;
  switch (key) {
    case key::Down: current = std::min(current + 1, g.count); break;
    case key::Up: current = std::max(current - 1, 1); break;
    case key::Right: current = std::min(current + rows, g.count); break;
    case key::Left:
      if (current <= rows) {
        current = 1;
        pageFirst = 1;
      } else {
        current -= rows;
      }
      break;
    default: return false;
  }
  // Up would otherwise leave 1 in an empty grid.
  if (g.count < 1) current = 0;
  return true;
}

}  // namespace

void PickGrid(Ui& ui, const std::vector<std::string>& texts, std::size_t first, int startElement,
              int& count, int& key, const PickGridLayout& layout, PickGridMemory& memory) {
  PickGridLayout safe = layout;
  safe.rowsPerColumn = std::max(safe.rowsPerColumn, 1);
  safe.columnsPerPage = std::max(safe.columnsPerPage, 1);
  int available = first < texts.size() ? static_cast<int>(texts.size() - first) : 0;
  Grid g{texts, first, std::clamp(count, 0, available), elementWidth(texts, first), safe};

  int pageFirst = 1, current = startElement;
  if (key == kPickGridResume) {
    pageFirst = memory.pageFirst;
    current = memory.current;
  }
  // A resumed element may lie beyond a list that has since become shorter.
  current = g.count < 1 ? 0 : std::clamp(current, 1, g.count);
  if (g.count >= 1) keepOnPage(g, pageFirst, current);

  for (;;) {
    drawPage(ui.screen, g, pageFirst, current);
    int pressed = GetKey(ui);
    if (!move(pressed, g, pageFirst, current)) {
      key = pressed;
      break;
    }
    if (g.count >= 1) keepOnPage(g, pageFirst, current);
  }
  memory.pageFirst = pageFirst;
  memory.current = current;
  // count came in as the number of elements, so the caller must set it again before the next call.
  count = current;
}

}  // namespace pnx
