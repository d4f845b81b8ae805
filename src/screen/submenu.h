// The loop every pull-down menu of the main menu tree runs: the box stays on
// screen, greyed, while the chosen entry's action runs, and comes back with
// the same entry highlighted until the user leaves it with Esc.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/menu.h"

namespace pnx {

// The lowest row a sub-menu's bottom frame may take.
constexpr int kSubMenuBottom = 23;

struct SubMenu {
  int level = 1;
  std::vector<std::string> items{""};  // 1-based; element 0 unused
  int highlight = 1;                   // remembered from one pass to the next
  int row = 1, col = 1;                // the box's top left corner
};

// What the loop does after an entry's action.
enum class SubMenuStep { Stay, Leave };
using SubMenuAction = std::function<SubMenuStep(int choice)>;

// Runs `menu` until Esc, or until an action answers Leave; the box is closed
// when the loop ends. Each pass shows the sub-menu prompt on the status line.
void RunSubMenu(Ui& ui, MenuState& menus, SubMenu& menu, const MenuColours& colours,
                const SubMenuAction& action);

// Draws `menu`, lets the user choose and removes the box: the chosen entry,
// 0 after Esc. The highlight is remembered.
int PickOnce(Ui& ui, MenuState& menus, SubMenu& menu, const MenuColours& colours);

// Where a menu opened from the highlighted entry of `level` goes: on the
// entry's row, just right of the box.
void PlaceBesideHighlight(const MenuState& menus, int level, SubMenu& nested);

}  // namespace pnx
