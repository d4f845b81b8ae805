/*
 * Sets up the tables of adjustable items. A reset writes the colours, text row and value of each
 * catalogue item, and a separate pass fills zero limits, steps and colours from the page or from
 * built-in defaults.
 */
#include "variables/items.h"

namespace pnx {

std::string FixedText(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

namespace {

int16_t PageColourOr(int16_t pageColour, int16_t defaultColour) {
  return pageColour != 0 ? pageColour : defaultColour;
}

void ResetItem(InputItem& item, const ItemColours& colours) {
  item.textRow = 1;
  item.textFg = colours.textFg;
  item.textBg = colours.textBg;
  item.barFg = colours.barFg;
  item.barBg = colours.barBg;
  item.value = 0;
}

template <typename Items>
void ResetTable(Items& items, const ItemColours& colours) {
  // The bounds come from the table type, so one loop serves tables of different sizes.
  for (int p = Items::rowLo; p <= Items::rowHi; ++p)
    for (int i = Items::colLo; i <= Items::colHi; ++i) ResetItem(items(p, i), colours);
}

}  // namespace

void ApplyEffectiveLimits(InputItem& item, const InputPage& page, int16_t defaultFg, int16_t defaultBg) {
  const float pageMaximum = page.maximum == 0 ? 100.0f : page.maximum;
  const float pageStep = page.step == 0 ? 1.0f : page.step;
  // Zero stands for unset: an item maximum of 50 stays, while 0 takes the page's, or 100 when the
  // page has 0 too. A second pass with the same arguments changes nothing.
  if (item.maximum == 0) item.maximum = pageMaximum;
  if (item.minimum == 0) item.minimum = page.minimum;
  if (item.step == 0) item.step = pageStep;
  const int16_t fg = PageColourOr(page.fg, defaultFg);
  const int16_t bg = PageColourOr(page.bg, defaultBg);
  if (item.textFg == 0) item.textFg = fg;
  if (item.textBg == 0) item.textBg = bg;
  if (item.barFg == 0) item.barFg = fg;
  if (item.barBg == 0) item.barBg = bg;
}

void ResetItems(VariablesState& vars, const ItemColours& colours) {
  ResetTable(vars.ProposalItems, colours);
  ResetTable(vars.AssumptionItems, colours);
  ResetTable(vars.OptionItems, colours);
  for (int p = 1; p <= 10; ++p) vars.ProposalPages(p).top = -1;
}

void ClearUserItems(VariablesState& vars) {
  for (int k = 1; k <= 5; ++k) vars.userItems(k) = UserItem{};
}

}  // namespace pnx
