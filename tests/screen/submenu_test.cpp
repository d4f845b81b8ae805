/*
 * Runs pop-up submenus on a headless console with queued keys. The menu object holds the items and
 * the highlight, which outlast a call, while the level's state describes the box on the screen.
 * Each choice is handed to an action, whose answer either keeps the menu running or closes it.
 * Closing must put back what the box covered, so tests compare the screen with a copy taken
 * beforehand.
 */
#include "screen/submenu.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keys.h"
#include "screen/status.h"

namespace pnx {
namespace {

struct SubMenuFixture : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  MenuState menus;
  MenuColours colours{};
  SubMenu menu;
  std::vector<int> chosen;
  std::vector<int> promptSeen;  // the status line when each action ran

  void SetUp() override {
    ui.screen.console = &console;
    colours[0] = 7;
    colours[2] = 0x17;
    colours[3] = 0x17;
    colours[5] = 0x71;
    // Neighbouring cells get different letters, so a box that is restored one row or column out of
    // place shows up in the comparison.
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kColumns; ++c) ui.screen.putCell(r, c, 'a' + (r + c) % 26, 0x07);
    menu.level = 1;
    menu.row = 4;
    menu.col = 14;
    // Choices count from 1, so slot 0 is only a filler.
    menu.items = {"", "Economic", "Workforce", "Other"};
  }

  // The screen above the status line is as it was.
  bool sameAbove(const CellGrid& before) const {
    for (int r = 1; r < kRows; ++r)
      for (int c = 1; c <= kColumns; ++c)
        if (!(ui.screen.cell(r, c) == before[platform::cellIndex(r, c)])) return false;
    return true;
  }

  SubMenuAction recording(SubMenuStep step = SubMenuStep::Stay) {
    return [this, step](int choice) {
      chosen.push_back(choice);
      promptSeen.push_back(ui.status.current);
      return step;
    };
  }
};

TEST_F(SubMenuFixture, RunsEachChoiceWithTheHighlightRememberedUntilEsc) {
  CellGrid before = ui.screen.cells;
  // Down moves to entry 2, the two Enters run it twice, and Down then goes on to 3. The bar is not
  // reset after an action.
  console.pushKeys({key::Down, key::Enter, key::Enter, key::Down, key::Enter, key::Esc});
  RunSubMenu(ui, menus, menu, colours, recording());
  EXPECT_EQ(chosen, (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(promptSeen, (std::vector<int>(3, msg::SubMenu)));
  EXPECT_EQ(menu.highlight, 3);
  EXPECT_FALSE(menus.levels[1].drawn);
  EXPECT_TRUE(sameAbove(before));  // Esc closed the box
  EXPECT_EQ(console.pendingKeys(), 0u);
}

TEST_F(SubMenuFixture, OpensAtItsCornerAndReturnsWithTheSameHighlight) {
  menu.highlight = 2;
  console.pushKeys({key::Enter, key::Esc});
  // The bar's row is noted inside the action, while the box is still open.
  int barRowAtAction = 0;
  RunSubMenu(ui, menus, menu, colours, [&](int) {
    barRowAtAction = menus.levels[1].barRow;
    return SubMenuStep::Stay;
  });
  EXPECT_EQ(barRowAtAction, 6);  // frame on row 4, item 2 on row 6
  EXPECT_EQ(menus.levels[1].top, 4);
  EXPECT_EQ(menus.levels[1].left, 14);
}

TEST_F(SubMenuFixture, LeaveFromAnActionClosesTheBoxWithoutReadingMoreKeys) {
  CellGrid before = ui.screen.cells;
  // The digit chooses at once, so the Enter behind it stays in the queue when the action answers
  // Leave.
  console.pushKeys({'2', key::Enter});
  RunSubMenu(ui, menus, menu, colours, recording(SubMenuStep::Leave));
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  EXPECT_EQ(console.pendingKeys(), 1u);
  EXPECT_TRUE(sameAbove(before));
}

TEST_F(SubMenuFixture, LongMenusStopAboveRow23) {
  menu.items = {""};
  // Thirty entries below a frame on row 4 would reach row 34, so the box is cut short and scrolls.
  for (int i = 1; i <= 30; ++i) menu.items.push_back("Entry " + std::to_string(i));
  console.pushKeys({key::Enter, key::Esc});
  RunSubMenu(ui, menus, menu, colours, recording());
  EXPECT_EQ(menus.levels[1].last, 22);
  EXPECT_TRUE(menus.levels[1].scrolling);
}

TEST_F(SubMenuFixture, ItemsAddedByAnActionShowOnTheNextPass) {
  console.pushKeys({key::Enter, key::End, key::Enter, key::Esc});
  RunSubMenu(ui, menus, menu, colours, [&](int choice) {
    chosen.push_back(choice);
    // The size is 4 only before the first addition, counting the filler, so the second action adds
    // nothing. End then reaches the new entry 4, which shows that the items are read again after
    // each action.
    if (menu.items.size() == 4) menu.items.push_back("Added");
    return SubMenuStep::Stay;
  });
  EXPECT_EQ(chosen, (std::vector<int>{1, 4}));
}

TEST_F(SubMenuFixture, PickOnceRemovesTheBoxAndKeepsTheHighlightAfterEsc) {
  CellGrid before = ui.screen.cells;
  struct Case { std::vector<int> keys; int choice, highlight; };
  // The cases share one menu and depend on their order: Esc returns 0 but leaves the highlight at
  // 2, where the first case put it.
  const Case cases[] = {
      {{key::Down, key::Enter}, 2, 2},
      {{key::Esc}, 0, 2},
      {{'3'}, 3, 3},
  };
  for (const Case& c : cases) {
    for (int k : c.keys) console.pushKey(k);
    EXPECT_EQ(PickOnce(ui, menus, menu, colours), c.choice);
    EXPECT_EQ(menu.highlight, c.highlight);
    EXPECT_TRUE(sameAbove(before));
  }
}

TEST_F(SubMenuFixture, NestedMenuOpensBesideTheHighlightedEntry) {
  console.pushKeys({key::Down, key::Enter, key::Esc});
  SubMenu nested;
  RunSubMenu(ui, menus, menu, colours, [&](int) {
    // The nested menu is placed from within the action, when the parent's bar is on entry 2, row 4
    // + 2 = 6.
    PlaceBesideHighlight(menus, 1, nested);
    return SubMenuStep::Stay;
  });
  EXPECT_EQ(nested.row, 6);
  EXPECT_EQ(nested.col, 14 + 10 + 3 + 1);  // right frame of a box 10 wide, plus one
}

}  // namespace
}  // namespace pnx
