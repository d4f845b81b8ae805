/*
 * Runs the popup menu with scripted keys on a headless console and checks the choice, the ending
 * key, the next mode and the screen cells. Item lists count from 1, with an unused element in
 * front. MenuPick takes selection, width, bottom, key and mode by reference, and the mode it
 * leaves tells how the next call should go on. MenuState carries a level's open box from one call
 * to the next, so Rerun and Close must get the same state and level as the call that drew it. The
 * last tests cover PickFromMenu, which returns the same outcomes in a struct.
 */
#include "screen/menu.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/keyboard.h"
#include "screen/status.h"

namespace pnx {
namespace {

// The highlight is the frame colour with its two halves swapped, so the scroll bar's reversed
// cells have the same value as the selection bar. barRow avoids confusing them by looking only
// beside the left frame.
constexpr uint8_t kFrame = 0x17, kItem = 0x17, kHighlight = 0x71;

struct MenuFixture : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  // Has to outlive a single run, since a later Rerun or Close works on the box an earlier call
  // left open.
  MenuState menus;
  MenuColours colours{};

  // Results of the last run.
  int selection = 0, width = 0, bottom = 0, mode = 0;
  std::string key;

  void SetUp() override {
    ui.screen.console = &console;
    ui.colours.dim = 0x18;
    colours[0] = 7;  // VGA colour
    colours[2] = kFrame;
    colours[3] = kItem;
    colours[5] = kHighlight;
    // A recognisable background, so restores can be checked cell by cell.
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kColumns; ++c) ui.screen.putCell(r, c, 'a' + (r + c) % 26, 0x07);
  }

  // Puts an empty element in front, so that items[n] is item n and selection can be used as an
  // index directly.
  static std::vector<std::string> list(std::initializer_list<const char*> texts) {
    std::vector<std::string> items{""};
    for (const char* t : texts) items.emplace_back(t);
    return items;
  }

  static std::vector<std::string> numbered(int n) {
    std::vector<std::string> items{""};
    for (int i = 1; i <= n; ++i) items.push_back("Item " + std::to_string(i));
    return items;
  }

  // The cursor position becomes the top left corner of the frame. A width of 0 makes the menu work
  // out its own width. The list is passed by reference because MenuPick changes it: texts gain a
  // leading blank, and a typed file name replaces an item.
  void run(std::vector<std::string>& items, int level, int startMode, int row = 5, int col = 10,
           int startSelection = 1, int bound = 0) {
    LocateCursor(ui.screen, row, col);
    selection = startSelection;
    width = 0;
    bottom = bound;
    mode = startMode;
    MenuPick(ui, menus, level, items, selection, width, bottom, key, mode, colours);
  }

  std::string text(int row, int col, std::size_t n) { return ReadScreenText(ui.screen, row, col, n); }
  uint8_t attr(int row, int col) { return ui.screen.cell(row, col).attr; }
  uint8_t ch(int row, int col) { return ui.screen.cell(row, col).ch; }
  // The row of the highlight bar, inside a box with its left frame at `left`,
  // as the user saw it when the last key was read.
  int barRow(int left, int fromRow, int toRow) {
    // Searches the last frame sent to the console, not the current cells, because a choice greys
    // the bar before the call returns. Column left + 1 is the bar's first column, just before the
    // item text.
    for (int r = fromRow; r <= toRow; ++r)
      if (console.lastFrame()[platform::cellIndex(r, left + 1)].attr == kHighlight) return r;
    // Screen rows count from 1, so 0 means no bar was found.
    return 0;
  }
};

// The box is width + 4 columns wide: two frame columns and a blank column on each side of the
// text, here 14 columns from 10 to 23.
TEST_F(MenuFixture, DrawsAFramedShadowedBoxWithComputedWidth) {
  auto items = list({"Economic", "Workforce"});
  console.pushKey(key::Enter);
  run(items, 1, menumode::DrawAndRun, 5, 10);
  EXPECT_EQ(width, 10);  // " Workforce"
  EXPECT_EQ(items[1], " Economic");
  // Right frame column = left + width + 3 = 23.
  EXPECT_EQ(text(5, 10, 14), "\xc9" + std::string(12, '\xcd') + "\xbb");
  EXPECT_EQ(text(6, 10, 14), "\xba  Economic  \xba");
  EXPECT_EQ(text(7, 10, 14), "\xba  Workforce \xba");
  EXPECT_EQ(text(8, 10, 14), "\xc8" + std::string(12, '\xcd') + "\xbc");
  // Shadow: columns 24-25 from the first item row to the bottom frame, and row 9.
  EXPECT_EQ(attr(6, 24), 8);
  EXPECT_EQ(attr(8, 25), 8);
  EXPECT_EQ(attr(9, 12), 8);
  // The shadow is shifted one row down and two columns right, so the cells beside the top frame
  // and below the left corner keep the background.
  EXPECT_EQ(attr(5, 24), 0x07);
  EXPECT_EQ(attr(9, 11), 0x07);
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(key, "\r");
  EXPECT_EQ(mode, menumode::Rerun);
}

// From row 15 the box has item rows 16 to 23, which is eight of the twelve items, and row 25 stays
// free for the status line. The arrows take the first and last item row of the right frame,
// leaving rows 17 to 22 for the marker to travel.
TEST_F(MenuFixture, LongListScrollsAboveTheStatusLineWithArrowsAndMarker) {
  auto items = numbered(12);
  run(items, 1, menumode::DrawOnly, 15, 10);
  int right = 10 + width + 3;
  EXPECT_EQ(text(24, 10, 1), "\xc8");  // bottom frame on row 24
  EXPECT_EQ(ch(16, right), 24);        // up arrow on the first item row
  EXPECT_EQ(ch(23, right), 25);        // down arrow on the last
  EXPECT_EQ(attr(16, right), 0x71);    // reversed frame attribute
  EXPECT_EQ(ch(17, right), 8);         // marker for item 1
  EXPECT_EQ(attr(17, right), kFrame);
  EXPECT_EQ(ch(18, right), 178);
  EXPECT_EQ(attr(18, right), 0x71);

  console.pushKeys({key::Up, key::Enter});
  run(items, 1, menumode::Rerun, 15, 10);
  EXPECT_EQ(selection, 1);  // Up on item 1 does not wrap
  console.pushKeys({key::End, key::Enter});
  run(items, 1, menumode::Rerun, 15, 10);
  EXPECT_EQ(ch(22, right), 8);  // marker for the last item, just above the arrow
  EXPECT_EQ(ch(17, right), 178);
}

// A digit that names an item chooses it at once, with no Enter. 7 and 0 name none of the five
// items and are ignored, so Esc is needed to end those runs.
TEST_F(MenuFixture, DigitsChooseOnlyExistingItems) {
  struct Case { std::vector<int> keys; int selection; std::string key; };
  const Case cases[] = {
      {{'7', key::Esc}, 0, "\x1b"},
      {{'3'}, 3, "3"},
      {{'0', key::Esc}, 0, "\x1b"},
  };
  for (const auto& c : cases) {
    auto items = numbered(5);
    for (int k : c.keys) console.pushKey(k);
    run(items, 1, menumode::Once);
    EXPECT_EQ(selection, c.selection) << c.key;
    EXPECT_EQ(key, c.key);
  }
}

// Two items start with S, so the letter only moves the bar from the first to the next one and
// Enter must confirm. A letter that belongs to one item chooses it immediately.
TEST_F(MenuFixture, SharedHotLetterOnlyMovesTheBar) {
  auto items = list({"Save File", "Setup", "Quit"});
  console.pushKeys({'s', key::Enter});
  run(items, 1, menumode::Once);
  EXPECT_EQ(selection, 2);
  EXPECT_EQ(key, "\r");

  auto unique = list({"Economic", "Workforce"});
  console.pushKey('w');
  run(unique, 1, menumode::Once);
  EXPECT_EQ(selection, 2);
  EXPECT_EQ(key, "w");
}

// Item 17 starts outside the 13 visible rows. The list scrolls just far enough, by 4, so items 5
// to 17 show and Zebra lands on row 23.
TEST_F(MenuFixture, HotLetterScrollsItsItemIntoViewAsTheLastRow) {
  auto items = numbered(20);
  items[17] = "Zebra";
  console.pushKeys({'z', key::Enter});
  run(items, 1, menumode::DrawAndRun, 10, 10);  // rows 11..23: 13 visible
  EXPECT_EQ(selection, 17);
  EXPECT_EQ(barRow(10, 11, 23), 23);
  EXPECT_EQ(text(23, 12, 6), " Zebra");
}

// Without skipping the number, the first character of each text would be a digit and G would find
// nothing.
TEST_F(MenuFixture, NumberedItemsUseTheLetterAfterTheNumber) {
  auto items = list({"1. Alpha", "2. Beta", "3. Gamma"});
  console.pushKey('g');
  run(items, 1, menumode::Once);
  EXPECT_EQ(selection, 3);
}

TEST_F(MenuFixture, EscInModeTwoLeavesTheScreenExactlyAsBefore) {
  CellGrid before = ui.screen.cells;
  auto items = numbered(4);
  console.pushKeys({key::Down, key::Esc});
  run(items, 2, menumode::Once);
  EXPECT_EQ(selection, 0);
  EXPECT_EQ(key, "\x1b");
  // The box is gone, so the next call has to draw it again instead of going on with Rerun.
  EXPECT_EQ(mode, 0);
  EXPECT_TRUE(ui.screen.cells == before);
}

// Outside Once mode the box stays on the screen after Esc, so the mode becomes Rerun. Rows 5 to 9
// are the two frame rows and the three items.
TEST_F(MenuFixture, EscOtherwiseGreysTheBox) {
  auto items = numbered(3);
  console.pushKey(key::Esc);
  run(items, 1, menumode::DrawAndRun, 5, 10);
  EXPECT_EQ(selection, 0);
  EXPECT_EQ(mode, menumode::Rerun);
  for (int r = 5; r <= 9; ++r) EXPECT_EQ(attr(r, 12), ui.colours.dim) << r;
}

// Item 2 is on row 7. The bar spans column 11 to 10 + width + 2, but only the text between its two
// edge columns is brightened; the edges go grey with the rest of the box.
TEST_F(MenuFixture, ChoiceGreysTheBoxAndMarksTheChosenItem) {
  auto items = numbered(3);
  console.pushKeys({key::Down, key::Enter});
  run(items, 1, menumode::DrawAndRun, 5, 10);
  EXPECT_EQ(selection, 2);
  EXPECT_EQ(attr(6, 12), ui.colours.dim);
  EXPECT_EQ(attr(7, 11), ui.colours.dim);            // bar's first column
  EXPECT_EQ(attr(7, 12), Brighten(kItem));           // the item text
  EXPECT_EQ(attr(7, 10 + width + 2), ui.colours.dim);  // bar's last column
}

// Each level puts back the cells its own box covered. The child's saved cells include part of the
// parent's box, so the child has to close first for both comparisons to hold.
TEST_F(MenuFixture, LevelsNestAndCloseInReverseOrder) {
  CellGrid original = ui.screen.cells;
  auto parent = numbered(4);
  console.pushKey(key::Enter);
  run(parent, 1, menumode::DrawAndRun, 3, 5);
  // Taken after the choice, so the parent is already greyed here and must come back greyed when
  // the child closes.
  CellGrid withParent = ui.screen.cells;

  auto child = numbered(3);
  console.pushKey(key::Enter);
  run(child, 2, menumode::DrawAndRun, 6, 12);
  EXPECT_FALSE(ui.screen.cells == withParent);

  run(child, 2, menumode::Close);
  EXPECT_EQ(mode, menumode::Close);
  EXPECT_TRUE(ui.screen.cells == withParent);
  run(parent, 1, menumode::Close);
  EXPECT_TRUE(ui.screen.cells == original);
}

// The bar goes on from the selection passed in: Down from item 3 reaches item 4, the last one.
TEST_F(MenuFixture, RerunRepaintsTheGreyedBoxAndKeepsTheSelection) {
  auto items = numbered(4);
  console.pushKeys({key::Down, key::Down, key::Enter});
  run(items, 1, menumode::DrawAndRun, 5, 10);
  ASSERT_EQ(selection, 3);
  console.pushKeys({key::Down, key::Enter});
  int remembered = selection;
  run(items, 1, menumode::Rerun, 1, 1, remembered);
  EXPECT_EQ(selection, 4);
  EXPECT_EQ(mode, menumode::Rerun);
}

// The box first ends on row 9 below three items. Filling the empty fourth element makes the rerun
// count four items, so row 9 becomes an item row and the bottom frame moves to row 10.
TEST_F(MenuFixture, RerunAfterTheListGrewDrawsTheNewItem) {
  auto items = numbered(3);
  items.resize(8);  // trailing empty elements are not items
  console.pushKey(key::Enter);
  run(items, 2, menumode::DrawAndRun, 5, 10);
  items[4] = "Added";
  console.pushKeys({key::End, key::Enter});
  // The cursor at 1, 1 has no effect on a rerun; the checks below find the box still at row 5,
  // column 10.
  run(items, 2, menumode::Rerun, 1, 1, 1);
  EXPECT_EQ(selection, 4);
  EXPECT_EQ(text(9, 12, 6), " Added");
  EXPECT_EQ(text(10, 10, 1), "\xc8");
  run(items, 2, menumode::Close);
  // Gives the background letter from SetUp for row 5, column 10: their sum is 15, which is 'p'.
  EXPECT_EQ(text(5, 10, 1), std::string(1, static_cast<char>('a' + 15 % 26)));
}

// With 30 items and 21 rows the offset can be at most 9, so a page moves by 9 here. The selection
// moves by the same amount, which keeps the bar on its screen row.
TEST_F(MenuFixture, PageKeysMoveTheSelectionWithThePage) {
  auto items = numbered(30);
  // Rows 3..23: 21 visible items.
  console.pushKeys({key::PgDn, key::Enter});
  run(items, 1, menumode::DrawAndRun, 2, 10);
  EXPECT_EQ(selection, 10);  // offset 0 -> 9 (= n - v), item 1 -> 10
  EXPECT_EQ(barRow(10, 3, 23), 3);

  console.pushKeys({key::End, key::PgUp, key::Enter});
  run(items, 1, menumode::DrawAndRun, 2, 10);
  EXPECT_EQ(selection, 21);  // offset 9 -> 0, item 30 -> 21
  EXPECT_EQ(barRow(10, 3, 23), 23);

  console.pushKeys({key::PgUp, key::Enter});  // ignored at the top
  run(items, 1, menumode::DrawAndRun, 2, 10, 4);
  EXPECT_EQ(selection, 4);
}

// When all items fit in the box, Up on the first goes to the last and Down on the last goes to the
// first, unlike in a scrolling list.
TEST_F(MenuFixture, HomeEndAndWrapOnAShortList) {
  struct Case { std::vector<int> keys; int selection; };
  const Case cases[] = {
      {{key::Up}, 4},
      {{key::End, key::Down}, 1},
      {{key::End, key::Home}, 1},
      {{key::Down, key::Down}, 3},
  };
  for (const auto& c : cases) {
    auto items = numbered(4);
    for (int k : c.keys) console.pushKey(k);
    console.pushKey(key::Enter);
    run(items, 1, menumode::Once);
    EXPECT_EQ(selection, c.selection);
  }
}

// Down from item 1 passes over the line of dashes to item 3. In a list of nothing but separators
// the search for another item must still end, and the selection stays on 1.
TEST_F(MenuFixture, ArrowsSkipSeparatorsAndNeverSpinOnThem) {
  auto items = list({"Open", "\xc4\xc4\xc4\xc4", "Close"});
  console.pushKeys({key::Down, key::Enter});
  run(items, 1, menumode::Once);
  EXPECT_EQ(selection, 3);

  auto lines = list({"\xc4\xc4\xc4", "\xc4\xc4\xc4"});
  console.pushKeys({key::Up, key::Down, key::Enter});
  run(lines, 1, menumode::Once);
  EXPECT_EQ(selection, 1);
}

// Empty texts do not count as items, so nothing is drawn, the selection becomes 0 and the queued
// Enter stays unread.
TEST_F(MenuFixture, EmptyListReturnsAtOnce) {
  CellGrid before = ui.screen.cells;
  std::vector<std::string> items{"", "", ""};
  console.pushKey(key::Enter);
  run(items, 1, menumode::DrawAndRun);
  EXPECT_EQ(selection, 0);
  EXPECT_EQ(console.pendingKeys(), 1u);
  EXPECT_TRUE(ui.screen.cells == before);
}

// The bar is already painted on the starting selection, item 2 on row 7, and the returned Rerun
// lets a later call take up the keys.
TEST_F(MenuFixture, DrawOnlyReturnsWithoutReadingKeys) {
  auto items = numbered(3);
  console.pushKey(key::Enter);
  run(items, 3, menumode::DrawOnly, 5, 10, 2);
  EXPECT_EQ(mode, menumode::Rerun);
  EXPECT_EQ(console.pendingKeys(), 1u);
  EXPECT_EQ(attr(7, 11), kHighlight);
  EXPECT_EQ(attr(6, 11), kItem);
}

// One item needs three rows. The bottom frame goes to row 24, above the status line, which puts
// the top on row 22, and the right frame ends on column 80.
TEST_F(MenuFixture, BoxStaysOnTheScreenNearItsEdges) {
  auto items = list({"A rather long menu item text"});
  console.pushKey(key::Enter);
  run(items, 1, menumode::DrawAndRun, 25, 75);
  // The box moved left and up until its frame fits.
  int right = 0;
  for (int c = 1; c <= kColumns; ++c)
    if (ch(24, c) == 0xbc) right = c;
  EXPECT_EQ(right, 80);
  EXPECT_EQ(ch(22, 80 - width - 3), 0xc9);
}

// F1 does not end the menu: the hook runs once, and the Down and Enter behind it still act on the
// same list.
TEST_F(MenuFixture, F1CallsTheHelpHookAndGoesOn) {
  int helps = 0;
  ui.onHelp = [&](Ui&) { ++helps; };
  auto items = numbered(3);
  console.pushKeys({key::F1, key::Down, key::Enter});
  run(items, 1, menumode::Once);
  EXPECT_EQ(helps, 1);
  EXPECT_EQ(selection, 2);
}

// The first Enter picks the new-file item and opens it for typing. Every refused name keeps the
// input open, so the loop can queue them one after another, and only the last name ends the menu.
// It is stored in upper case, and the earlier status prompt comes back.
TEST_F(MenuFixture, NewFileNameIsTypedOverTheFirstItem) {
  auto items = list({"< NEW >", "BUDGET.PNX"});
  int prompt = msg::SaveFile;
  StatusLine(ui, prompt);
  // Names with a point, a drive or a folder, and device names, are refused
  // and asked for again.
  console.pushKey(key::Enter);
  for (const char* refused : {"a.b", "..", "c:x", "\\x", "x\\y", "prn", "nul"}) {
    console.typeText(refused);
    console.pushKey(key::Enter);
  }
  console.typeText("offer2");
  console.pushKey(key::Enter);
  run(items, 5, menumode::Once, 6, 22);
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(items[1], "OFFER2");
  EXPECT_EQ(key, "\r");
  EXPECT_EQ(ui.status.current, msg::SaveFile);
}

// Esc ends only the typing, not the menu, so Down and Enter go on to choose item 2. The discarded
// "xy" leaves no trace in the list or on the screen.
TEST_F(MenuFixture, EscWhileTypingANewNamePutsTheFirstItemBack) {
  auto items = list({"< NEW >", "BUDGET.PNX"});
  console.pushKey(key::Enter);
  console.typeText("xy");
  console.pushKeys({key::Esc, key::Down, key::Enter});
  run(items, 5, menumode::DrawAndRun, 6, 22);
  EXPECT_EQ(items[1], " < NEW >");
  EXPECT_EQ(text(7, 23, 9), "  < NEW >");
  EXPECT_EQ(selection, 2);
}

}  // namespace
}  // namespace pnx

namespace pnx {
namespace {

// The typed entry point gives the same outcomes as the in/out call, with the
// ending key as a DOS key code and the next mode as a MenuMode.
TEST_F(MenuFixture, TypedCallReportsChoiceKeyAndNextMode) {
  struct Case {
    std::vector<int> keys;
    MenuMode mode;
    int choice, key;
    MenuMode next;
  };
  const Case cases[] = {
      {{key::Down, key::Enter}, MenuMode::DrawAndRun, 2, key::Enter, MenuMode::Rerun},
      {{key::Esc}, MenuMode::DrawAndRun, 0, key::Esc, MenuMode::Rerun},
      {{'3'}, MenuMode::Once, 3, '3', MenuMode::DrawAndRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    // The DrawAndRun cases leave their box open on level 1, so each case starts with an empty
    // state.
    menus = MenuState{};
    auto items = numbered(3);
    for (int k : c.keys) console.pushKey(k);
    LocateCursor(ui.screen, 5, 10);
    MenuResult r = PickFromMenu(ui, menus, items, {.level = 1, .mode = c.mode}, colours);
    EXPECT_EQ(r.choice, c.choice);
    EXPECT_EQ(r.key, c.key);
    EXPECT_EQ(r.mode, c.next);
    EXPECT_EQ(r.width, 7);  // " Item 1"
    // Shows that the digit was enough by itself and that no run stopped before its last key.
    EXPECT_EQ(console.pendingKeys(), 0u);
  }
}

TEST_F(MenuFixture, TypedCloseRestoresTheScreen) {
  CellGrid before = ui.screen.cells;
  auto items = numbered(3);
  console.pushKey(key::Enter);
  LocateCursor(ui.screen, 5, 10);
  PickFromMenu(ui, menus, items, {.level = 2}, colours);
  MenuResult r = PickFromMenu(ui, menus, items, {.level = 2, .mode = MenuMode::Close}, colours);
  EXPECT_EQ(r.mode, MenuMode::Close);
  // Closing reads no key, so there is no ending key to report.
  EXPECT_EQ(r.key, key::None);
  EXPECT_TRUE(ui.screen.cells == before);
}

}  // namespace
}  // namespace pnx
