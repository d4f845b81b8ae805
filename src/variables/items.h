// Input items and input pages: every value a team can adjust, grouped into
// the windows that edit them, with the tables that hold them all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/table.h"
#include "model/cost_inputs.h"

namespace pnx {

constexpr std::size_t kPageTextWidth = 78;
constexpr std::size_t kLabelWidth = 40;
constexpr std::size_t kFormatWidth = 30;

// The text padded with blanks (or cut) to a fixed field width.
std::string FixedText(std::string_view text, std::size_t width);

// One input window.
struct InputPage {
  int16_t pageNumber = 0;
  std::string title = std::string(kPageTextWidth, ' ');
  std::string defaultFormat = std::string(kPageTextWidth, ' ');
  std::string scaleFormat = std::string(kPageTextWidth, ' ');
  int16_t fg = 0, bg = 0;  // 0: the default colours
  // 0 means row 1, row 24, column 1, column 80; top -1 places the window so
  // that it ends at bottom.
  int16_t top = 0, bottom = 0, left = 0, right = 0;
  float spacing = 0;
  float maximum = 0;  // 0 means 100
  float minimum = 0;
  float step = 0;     // 0 means 1
  int16_t lastItem = 0;
  int16_t orientation = 0;  // 0 stacked, 1 side by side
  int16_t pageFlag = 0;
};

// One adjustable value. A label whose first character is code 0 marks the
// end of its page's items.
struct InputItem {
  std::string label = std::string(kLabelWidth, '\0');
  int16_t textFg = 0, textBg = 0;  // 0: the page colours
  int16_t barFg = 0, barBg = 0;
  int16_t barRow = 0, auxRow = 0;
  int16_t barLeft = 0, barRight = 0;
  int16_t textColumn = 0;
  int16_t textRow = 0;  // 1 or 2: rows below barRow, until first drawn
  std::string format = std::string(kFormatWidth, ' ');
  int16_t scale = 0;     // 0 a number, 1..4 a word scale
  int16_t barWidth = 0;  // proposal item (2,1): a copy of the wage unit
  float value = 0;
  float maximum = 0;  // 0: the page's
  float minimum = 0;
  float step = 0;
};

using ProposalPageTable = Table1<InputPage, 1, 10>;
using ProposalItemTable = Table2<InputItem, 1, 10, 1, 8>;
using AssumptionPageTable = Table1<InputPage, 1, 2>;
using AssumptionItemTable = Table2<InputItem, 1, 2, 1, 4>;
using OptionPageTable = Table1<InputPage, 1, 5>;
using OptionItemTable = Table2<InputItem, 1, 5, 1, 6>;
using SingleItemTable = Table1<InputItem, 1, 6>;

// The bargaining variables of one run: the catalogues' pages and items, the
// user-defined items, the parameter groups and the parameter record image.
struct VariablesState {
  ProposalPageTable ProposalPages;
  ProposalItemTable ProposalItems;
  AssumptionPageTable AssumptionPages;
  AssumptionItemTable AssumptionItems;
  OptionPageTable OptionPages;
  OptionItemTable OptionItems;
  SingleItemTable SingleItems;
  UserItems userItems;
  int16_t nextUserItem = 0;  // set when an item is added; read by the proposal files
  ParameterGroups params;
  // The record as last read: slots no group uses are written back unchanged.
  Bytes parameterRecord = Bytes(360, 0);
};

// --- items on a page ---------------------------------------------------------
inline bool EndsPage(const InputItem& item) { return !item.label.empty() && item.label[0] == '\0'; }
// Hides the item and, through the item count rule, every item after it.
inline void HideItem(InputItem& item) { item.label.at(0) = '\0'; }
inline void ShowItem(InputItem& item) { item.label.at(0) = ' '; }

// The number of items shown on page p: those before the first that ends the page.
template <typename Items>
int ItemCount(const Items& items, int page) {
  for (int i = Items::colLo; i <= Items::colHi; ++i)
    if (EndsPage(items(page, i))) return i - 1;
  return Items::colHi;
}

// Replaces an item's zero limits, step and colours by its page's (a page
// maximum of 0 being 100, a page step of 0 being 1, page colours of 0 the
// default colours), as a window does when it opens.
void ApplyEffectiveLimits(InputItem& item, const InputPage& page, int16_t defaultFg, int16_t defaultBg);

// Every item of the three catalogue tables back to its reset state (value 0,
// text row 1, standard colours); proposal pages placed automatically. Labels,
// pictures and limits are left for the catalogue to write.
// The colours a reset item takes: its text in the default colours, its bar
// in colour map entries 4 on 3. The defaults are those of an unset display.
struct ItemColours {
  int16_t textFg = 7, textBg = 0;
  int16_t barFg = 7, barBg = 0;
};
void ResetItems(VariablesState& vars, const ItemColours& colours);

// The five user-defined items emptied (30-blank descriptions, no amounts).
void ClearUserItems(VariablesState& vars);

}  // namespace pnx
