// Pull-down menus and pick lists: a framed, shadowed box of items at the
// cursor with a highlight bar, direct choice by number or hot letter, and
// scrolling for lists longer than the room below the box's top. Up to five
// menus are open at once, one per level, each keeping its geometry and the
// screen it covers so a submenu can open over its parent.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/colours.h"
#include "screen/ui.h"
#include "screen/video.h"

namespace pnx {

// Modes of MenuPick.
namespace menumode {
constexpr int DrawAndRun = 0;  // draw at the cursor, run the keys, leave the box (-> 1)
constexpr int Rerun = 1;       // the box is still on screen: refresh it and run the keys (-> 1)
constexpr int Once = 2;        // draw, run the keys, remove the box (-> 0)
constexpr int Close = 3;       // remove this level's box (-> 3)
constexpr int DrawOnly = 4;    // draw and return at once (-> 1)
}  // namespace menumode

constexpr int kMenuLevels = 5;

// What one level remembers between calls.
struct MenuLevel {
  bool drawn = false;     // a box of this level is on screen
  int top = 0, left = 0;  // frame's top row and left column
  int first = 0, last = 0;  // first and last item rows on screen
  int right = 0;          // right frame column
  int width = 0;          // item area width
  int itemCount = 0;      // items the box was drawn for
  int offset = 0;         // items above the first visible row
  bool scrolling = false;
  int barRow = 0;         // 0: no bar painted yet
  int barLeft = 0, barRight = 0;
  bool duplicateHotLetters = false;
  int hotPosition = 2;    // 1-based character position of the hot letter
  int markerRow = 0;      // row of the scroll marker, 0 none
  RectBuffer saved;       // the screen under the box and its shadow
  int visibleRows() const { return last - first + 1; }
};

// The state of every menu level (index 1..5; 0 unused).
struct MenuState {
  std::array<MenuLevel, kMenuLevels + 1> levels{};
};

// Index of the last non-empty element of a 1-based text array (0: none).
int LastNonEmpty(const std::vector<std::string>& items);

// Runs the menu of `level` over items[1..n] (element 0 unused; trailing empty
// elements are not items). selection: in, the item to highlight first; out,
// the chosen item or 0 after Esc. width 0 is computed (items get a leading
// blank) and returned. bottomBound: the lowest row for the bottom frame (0:
// the row above the status line). key: the key text that ended the menu
// (Enter "\r", Esc "\x1b", or the digit or letter that chose). A first item
// containing "< NEW >" lets the user type a new file name over it, which
// comes back in items[1]. The box's top left corner is at the cursor.
void MenuPick(Ui& ui, MenuState& menus, int& level, std::vector<std::string>& items,
              int& selection, int& width, int& bottomBound, std::string& key, int& mode,
              const MenuColours& colours);

// The modes of MenuPick, for callers.
enum class MenuMode {
  DrawAndRun = menumode::DrawAndRun,
  Rerun = menumode::Rerun,
  Once = menumode::Once,
  Close = menumode::Close,
  DrawOnly = menumode::DrawOnly,
};

// One call of a menu; the box's top left corner is at the cursor.
struct MenuRequest {
  int level = 1;
  MenuMode mode = MenuMode::DrawAndRun;
  int selection = 1;    // the item highlighted first
  int width = 0;        // 0: computed from the items
  int bottomBound = 0;  // lowest row for the bottom frame; 0: above the status line
};

struct MenuResult {
  int choice = 0;  // the chosen item, 0 after Esc
  int key = 0;     // DOS key code of the key that ended the menu (Enter, Esc, digit, letter)
  MenuMode mode = MenuMode::DrawAndRun;  // the mode for the next call at this level
  int width = 0;   // the width the box was drawn with
};

// MenuPick with a request and a result in place of its in/out arguments.
MenuResult PickFromMenu(Ui& ui, MenuState& menus, std::vector<std::string>& items,
                        const MenuRequest& request, const MenuColours& colours);

}  // namespace pnx
