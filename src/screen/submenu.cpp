/*
 * Runs a pull-down menu as repeated calls of PickFromMenu, where the mode tells each pass whether
 * to draw, resume or close the box, and SubMenu carries the highlight between passes.
 */
#include "screen/submenu.h"

#include "screen/status.h"
#include "screen/video.h"

namespace pnx {

namespace {

MenuResult pass(Ui& ui, MenuState& menus, SubMenu& menu, MenuMode mode, const MenuColours& colours) {
  // The request holds no position, so the corner is set through the cursor, which StatusLine puts
  // back after writing.
  LocateCursor(ui.screen, menu.row, menu.col);
  StatusLine(ui, msg::SubMenu);
  MenuRequest request{.level = menu.level, .mode = mode, .selection = menu.highlight,
                      .width = 0, .bottomBound = kSubMenuBottom};
  return PickFromMenu(ui, menus, menu.items, request, colours);
}

}  // namespace

void RunSubMenu(Ui& ui, MenuState& menus, SubMenu& menu, const MenuColours& colours,
                const SubMenuAction& action) {
  MenuMode state = MenuMode::DrawAndRun;
  for (;;) {
    MenuResult result = pass(ui, menus, menu, state, colours);
    // Closing takes one more pass, whose result is ignored.
    if (state == MenuMode::Close) return;
    state = MenuMode::Rerun;
    if (result.choice == 0) {
      state = MenuMode::Close;
      continue;
    }
    // Stored before the action runs, so the next pass starts on this entry.
    menu.highlight = result.choice;
    if (action(result.choice) == SubMenuStep::Leave) state = MenuMode::Close;
  }
}

int PickOnce(Ui& ui, MenuState& menus, SubMenu& menu, const MenuColours& colours) {
  MenuResult result = pass(ui, menus, menu, MenuMode::Once, colours);
  if (result.choice != 0) menu.highlight = result.choice;
  return result.choice;
}

void PlaceBesideHighlight(const MenuState& menus, int level, SubMenu& nested) {
  const MenuLevel& lv = menus.levels[static_cast<std::size_t>(level)];
  // A barRow of 0 falls back to the first row.
  nested.row = lv.barRow != 0 ? lv.barRow : lv.first;
  nested.col = lv.right + 1;
}

}  // namespace pnx
