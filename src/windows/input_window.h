// The input window: one page of items as a framed box of slider bars, edited
// one key at a time, with an output window that can be opened over it and
// refreshed after every change; the one-item pop-up editor; the word scales.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/mouse.h"
#include "screen/ui.h"
#include "variables/items.h"

namespace pnx {

// What EditItem is asked to do (its key on entry).
namespace editkey {
constexpr int Draw = -1;    // set up and draw the item, then return
constexpr int Resume = 0;   // go on editing the item set up last, without drawing
constexpr int SetUp = 1;    // set up, draw and edit
}  // namespace editkey

// What EditItem reports (its key on return).
namespace outcome {
constexpr int NextItem = 2, PreviousItem = -2, Leave = 27, Retrieve = 33, ToggleOutput = 17,
              ListWindows = 46, NextWindow = 78, NextWindowLower = 110, PreviousWindow = 80,
              PreviousWindowLower = 112, NextJob = 14, PreviousJob = 16, NextPeriod = 49,
              PreviousPeriod = 25;
// The value changed while the output window is shown: the caller refreshes it.
constexpr int ValueChanged = 1000;
// A click on another item's bar of the page: the window moves to that item
// (ItemEditorState::clickedItem) and the click sets it.
constexpr int ItemClicked = 1001;
// G on the wage page: fit the wage changes to a package (InputWindowHooks::fitPackage).
constexpr int FitPackage = 1002;
}  // namespace outcome

// Commands to the output window manager, and its answer for "left with Esc".
namespace outputcommand {
constexpr int Refresh = 1, List = 0, NextWindow = 100, PreviousWindow = 200, NextPeriod = 300,
              PreviousPeriod = 400, NextJob = 500, PreviousJob = 600;
constexpr int EscAnswer = 27;
}  // namespace outputcommand

// The item editor's memory for the whole run, shared by every input window
// and the pop-up: the flags, and the drawing set-up of the item edited last.
struct ItemEditorState {
  bool windowShown = false;  // an output window is over the input window
  bool upperLimitSounded = false;
  bool lowerLimitSounded = false;
  std::string picture;  // the item's picture, then character 255
  uint8_t barAttr = 0x07, textAttr = 0x07, markerAttr = 0x07;
  int steps = 1;
  int width = 0;  // bar width
  double columnsPerStep = 0;
  float limit = 0;  // the effective upper limit
  // The page's items while an input window edits them (empty in the
  // pop-up), so a click on another item's bar can move there.
  std::span<const InputItem> pageItems;
  int clickedItem = 0;                // 1-based, after outcome::ItemClicked
  platform::MouseEvent pendingClick;  // the click the next item editing applies
};

// What an input window reaches outside itself. An empty hook does nothing.
struct InputWindowHooks {
  // Sends a command to the output window manager and returns its answer.
  std::function<int(int command)> outputWindowCommand;
  // Removes the output window and puts back the screen under it.
  std::function<void()> closeOutputWindow;
  // Lets the user retrieve a proposal file matching the pattern.
  std::function<void(std::string_view pattern)> retrieveProposal;
  // Shows help screen 1 (input windows) or 2 (output windows).
  std::function<void(int screen)> showHelp;
  // From the wage page, with the item under the cursor (1..6): asks for a
  // package and sets the wage changes that fit it; true when they were set.
  std::function<bool(int currentItem)> fitPackage;
};

// The narrow context of the input windows and the pop-up editor.
struct InputWindowContext {
  Ui& ui;
  ItemEditorState& editor;
  int16_t& contractYears;  // compared around a retrieval; single item 1 sets it
  SingleItemTable* singleItems = nullptr;  // the pop-up stores its value here
  InputWindowHooks hooks;
};

// The items of one page of an item table (item 1 first).
template <typename Items>
std::span<InputItem> PageItems(Items& items, int page) {
  return {&items(page, Items::colLo), static_cast<std::size_t>(Items::colHi - Items::colLo + 1)};
}

// What RunInputWindow does: draw the window and edit its items (as the
// menus call it), edit a window already drawn, or only draw it.
enum class InputMode { DrawAndEdit, EditOnly, DrawOnly };

// Runs one input window over the page's items and returns how the editing
// ended (outcome::Leave after Esc); a window only drawn, or a page without
// items, returns outcome::Leave. The page's lastItem gets the current item.
int RunInputWindow(InputWindowContext& ctx, InputPage& page, std::span<InputItem> items, InputMode mode);

// Edits one item in place; key and limit as in editkey and outcome; a limit
// of -1 means the item's maximum, and the limit used is written back.
void EditItem(InputWindowContext& ctx, InputItem& item, int& key, float& limit);

// The pop-up editor for single item singleNumber (1..6) at the cursor. The
// caller copies the item back into the single items afterwards.
void EditSingleItem(InputWindowContext& ctx, InputItem& item, int singleNumber);

// The picture text unchanged when it holds "#", else the item's word for its
// place between its limits (empty for scale 0 and for levels without a word).
std::string WordScaleText(const InputItem& item, std::string_view text);
// The same without a copy: the text itself or a word of the built-in scales.
std::string_view WordScaleView(const InputItem& item, std::string_view text);

// --- layout, for the window and its tests -----------------------------------
// Where the rows of a page's items go: the page's top (placed automatically
// for top -1), the row of the first bar below it, and the rows between bars.
struct PageLayout {
  int top = 0;
  int firstOffset = 0;  // first bar row = top + firstOffset
  int spacing = 0;
};
PageLayout LayOutPage(const InputPage& page, int itemCount);

// A value text placed in width columns: blanks and character 0 trimmed from
// both ends, cut to the width, and the blanks to put before it; the rest of
// the width is blank after it.
struct CentredPlace {
  std::string_view text;
  int pad = 0;
};
CentredPlace CentreIn(std::string_view text, int width);
// The same as a text of exactly width characters.
std::string CentredText(std::string_view text, int width);

}  // namespace pnx
