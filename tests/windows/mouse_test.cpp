// The mouse where it does what keys do: a click on a slider bar sets the
// item there, a click on a menu entry chooses it, the wheel moves through
// menus and the text viewer. Driven on the headless console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/text_viewer.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "screen/menu.h"
#include "screen/panel.h"
#include "screen/video.h"
#include "support/temp_folder.h"
#include "windows/input_window.h"

namespace pnx {
namespace {

using platform::MouseAction;
using platform::MouseEvent;

constexpr MouseAction Click = MouseAction::Click, WheelUp = MouseAction::WheelUp,
                      WheelDown = MouseAction::WheelDown;

// --- slider bars -------------------------------------------------------------------

struct Slider : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  ItemEditorState editor;
  int16_t years = 1;
  SingleItemTable singles;
  InputWindowContext ctx{ui, editor, years, &singles, {}};

  void SetUp() override {
    ui.screen.console = &console;
    ctx.hooks.outputWindowCommand = [](int) { return 0; };
  }

  // An item whose bar runs over the 20 columns 10..29 of row 5.
  static InputItem BarItem(float value, float minimum, float maximum, float step) {
    InputItem item;
    item.label = FixedText("Item", kLabelWidth);
    item.format = FixedText(" ###.# units", kFormatWidth);
    item.value = value, item.minimum = minimum, item.maximum = maximum, item.step = step;
    item.textFg = 7, item.barFg = 4, item.barBg = 3, item.textRow = 1;
    item.barRow = 5, item.barLeft = 10, item.barRight = 30;
    return item;
  }

  // Edits the item with one mouse event, then Esc; the outcome.
  int Edit(InputItem& item, MouseEvent event, float limit = -1, bool shown = false) {
    console.pushMouse(event);
    console.pushKey(key::Esc);
    editor.windowShown = shown;
    int k = editkey::SetUp;
    EditItem(ctx, item, k, limit);
    return k;
  }
};

TEST_F(Slider, AClickOnTheBarSetsTheValueThereInWholeStepsWithinTheLimits) {
  struct Case {
    const char* what;
    float minimum, maximum, step, limit, start;
    MouseEvent event;
    float value;
  };
  const Case cases[] = {
      {"first column: the minimum", 0, 100, 5, -1, 50, {Click, 5, 10}, 0},
      {"last column: the maximum", 0, 100, 5, -1, 50, {Click, 5, 29}, 100},
      {"column 10 of 20: step 9 of 20", 0, 100, 5, -1, 50, {Click, 5, 19}, 45},
      {"column 11 of 20: step 11 of 20", 0, 100, 5, -1, 50, {Click, 5, 20}, 55},
      {"halves from below zero: step 4 of 10", -2, 3, 0.5f, -1, 1, {Click, 5, 17}, 0},
      {"a limit below the maximum", 0, 100, 5, 60, 50, {Click, 5, 29}, 60},
      {"right of the bar", 0, 100, 5, -1, 50, {Click, 5, 30}, 50},
      {"left of the bar", 0, 100, 5, -1, 50, {Click, 5, 9}, 50},
      {"the row below", 0, 100, 5, -1, 50, {Click, 6, 15}, 50},
      {"the wheel", 0, 100, 5, -1, 50, {WheelDown, 5, 15}, 50},
      {"outside the screen", 0, 100, 5, -1, 50, {Click, 0, 0}, 50},
  };
  for (const Case& c : cases) {
    InputItem item = BarItem(c.start, c.minimum, c.maximum, c.step);
    EXPECT_EQ(Edit(item, c.event, c.limit), outcome::Leave) << c.what;
    EXPECT_FLOAT_EQ(item.value, c.value) << c.what;
  }
}

TEST_F(Slider, TheBarShowsTheClickedValueAndAnOpenOutputWindowIsToldOfIt) {
  InputItem item = BarItem(50, 0, 100, 5);
  EXPECT_EQ(Edit(item, {Click, 5, 10}, -1, true), outcome::ValueChanged);
  EXPECT_EQ(item.value, 0);
  EXPECT_EQ(ui.screen.cell(5, 10).ch, 0xDD);  // the zero bar: a half block, then shade
  EXPECT_EQ(ui.screen.cell(5, 11).ch, 0xB0);
  // A click on the value the item already has changes nothing.
  EXPECT_EQ(Edit(item, {Click, 5, 10}, -1, true), outcome::Leave);
}

TEST_F(Slider, AClickOnAnotherItemsBarMovesThereAndSetsIt) {
  InputPage page;
  page.top = -1;  // placed above the status line: bars on rows 16, 19 and 22, columns 15..76
  page.spacing = 0.1f;
  page.title = FixedText("Test Page", kPageTextWidth);
  std::vector<InputItem> items;
  const char* labels[] = {"First", "Second item", "Third"};
  for (int i = 0; i < 8; ++i) {
    InputItem item = BarItem(10, 0, 0, 0);  // the page's limits and step: 0..100 by 1
    item.label = FixedText(i < 3 ? labels[i] : "", kLabelWidth);
    item.textFg = item.barFg = item.barBg = 0;
    if (i >= 3) HideItem(item);
    items.push_back(item);
  }
  console.pushMouse({Click, 19, 15});  // the second bar's first column
  console.pushMouse({Click, 22, 76});  // the third bar's last column
  console.pushMouse({Click, 17, 40});  // the value text under the first bar: nothing
  console.pushKey(key::Esc);
  EXPECT_EQ(RunInputWindow(ctx, page, items, InputMode::DrawAndEdit), outcome::Leave);
  ASSERT_EQ(items[1].barRow, 19);
  EXPECT_FLOAT_EQ(items[0].value, 10);
  EXPECT_FLOAT_EQ(items[1].value, 0);
  EXPECT_FLOAT_EQ(items[2].value, 100);
  EXPECT_EQ(page.lastItem, 3);
}

// --- menus and the main panel ------------------------------------------------------

struct MenuMouse : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  MenuState menus;
  MenuColours colours{};
  std::vector<std::string> items{"", "First", "Second", "Third", "Fourth"};

  void SetUp() override { ui.screen.console = &console; }

  // The box's frame on row 5, so entry i sits on row 5 + i from column 12.
  MenuResult Pick(const std::vector<MouseEvent>& events) {
    menus = MenuState{};
    while (console.pendingKeys() > 0) console.pollKey();  // the Esc a chosen entry left
    for (const MouseEvent& e : events) console.pushMouse(e);
    console.pushKey(key::Esc);
    LocateCursor(ui.screen, 5, 10);
    return PickFromMenu(ui, menus, items, {.level = 1}, colours);
  }
};

TEST_F(MenuMouse, AClickChoosesTheEntryUnderItAsEnterWouldAndTheWheelMovesTheBar) {
  struct Case {
    const char* what;
    std::vector<MouseEvent> events;
    int choice;
  };
  const Case cases[] = {
      {"a click on the third entry", {{Click, 8, 14}}, 3},
      {"a click on the last entry's far end", {{Click, 9, 19}}, 4},
      {"a click on the frame", {{Click, 5, 14}}, 0},
      {"a click beside the box", {{Click, 7, 40}}, 0},
      {"the wheel alone chooses nothing", {{WheelDown, 7, 14}, {WheelDown, 7, 14}}, 0},
  };
  for (const Case& c : cases) {
    const MenuResult r = Pick(c.events);
    EXPECT_EQ(r.choice, c.choice) << c.what;
    EXPECT_EQ(r.key, c.choice ? key::Enter : key::Esc) << c.what;
  }
}

TEST_F(MenuMouse, TheWheelMovesTheBarAsTheArrowsDo) {
  console.pushMouse({WheelDown, 1, 1});
  console.pushMouse({WheelDown, 1, 1});
  console.pushMouse({WheelUp, 1, 1});
  console.pushKey(key::Enter);
  LocateCursor(ui.screen, 5, 10);
  EXPECT_EQ(PickFromMenu(ui, menus, items, {.level = 1}, colours).choice, 2);
}

TEST(PanelMouse, AClickChoosesAMainMenuEntry) {
  struct Case {
    MouseEvent event;
    int choice;
  };
  // Panel 1: entries from column 4, entry i on row 3 + 2i.
  const Case cases[] = {{{Click, 7, 5}, 2}, {{Click, 9, 10}, 3}, {{Click, 9, 11}, 0}, {{Click, 8, 5}, 0}, {{Click, 7, 2}, 0}};
  for (const Case& c : cases) {
    platform::HeadlessConsole console;
    Ui ui;
    ui.screen.console = &console;
    std::vector<std::string> entries{"Title", "One", "Two", "Three"};
    console.pushMouse(c.event);
    console.pushKey(key::Esc);
    const PanelResult r = ShowMainMenuPanel(ui, entries, {.spacing = 2});
    EXPECT_EQ(r.choice, c.choice) << c.event.row << "," << c.event.col;
  }
}

// --- the viewer -----------------------------------------------------------------------

struct ViewerMouse : testing::InTempFolder {};

TEST_F(ViewerMouse, TheWheelScrollsALineAtATime) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\r\n";
  Write("LONG.TXT", text);
  platform::HeadlessConsole console;
  Ui ui;
  ui.screen.console = &console;
  for (int i = 0; i < 3; ++i) console.pushMouse({WheelDown, 10, 10});
  console.pushMouse({WheelUp, 10, 10});
  console.pushMouse({Click, 10, 10});  // a click in the viewer does nothing
  console.pushKey(key::Esc);
  ViewTextFile(ui, "LONG.TXT");
  EXPECT_EQ(console.rowText(1).substr(0, 7), "line 3 ");
}

}  // namespace
}  // namespace pnx
