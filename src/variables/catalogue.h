// The catalogues of contract proposal, assumption and management option
// items with their defaults, limits and steps, and the two rules that change
// them while the program runs: the wage unit and the contract length.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/bounds.h"

#include "variables/items.h"

namespace pnx {

enum class ItemTable { Proposal, Assumption, Option, Single };

// One catalogue window. Proposal pages are placed automatically above row 24.
struct PageEntry {
  ItemTable table;
  int16_t page;
  std::string_view title;
  int16_t top;
  float spacing;
  float maximum;  // 0: 100
  float step;     // 0: 1
};

// One catalogue item; a limit or step of 0 comes from the page. The wage
// items take their picture and limits from the wage unit.
struct ItemEntry {
  ItemTable table;
  int16_t page;  // 0 for single items
  int16_t item;
  std::string_view label;
  std::string_view format;
  int16_t scale;
  float value, minimum, maximum, step;
};

std::span<const PageEntry> CataloguePages();
std::span<const ItemEntry> CatalogueItems();

// The picture and limits of the wage items for a wage unit.
struct WageUnitForm {
  std::string_view format;
  float maximum, minimum, step;
};
const WageUnitForm& WageUnitFormFor(int16_t wageUnit);  // anything but 2 is percent

// Words shown instead of the number by items with a word scale 1..4, for the
// five levels of the value's place between its limits; a level the scale
// does not name has an empty word.
using WordScale = std::array<std::string_view, 5>;
const WordScale& WordScaleWords(int scale);

// What a value of a catalogue item may be: its label (blank-trimmed) and the
// limits an editor keeps it within, the page's filling in those the item
// leaves at 0 and the wage items' following the wage unit. nullptr for a
// slot no catalogue item uses.
struct ItemLimits {
  std::string label;
  Bounds bounds;
};
const ItemLimits* CatalogueItemLimits(ItemTable table, int page, int item, int16_t wageUnit);

// The page a proposal, assumption or option entry names.
InputPage& CataloguePage(VariablesState& vars, ItemTable table, int page);
// The item an entry names.
InputItem& CatalogueItem(VariablesState& vars, ItemTable table, int page, int item);

// Writes every catalogue page, label, picture, scale, default value, limit
// and step (after the reset), the wage items in percent. Unlisted slots get
// an empty label so that their page's item count stops before them.
void LoadCatalogue(VariablesState& vars);

// The wage unit rule: a unit other than 2 becomes 1 (percent); the unit is
// kept in item (2,1), and the wage items get the unit's picture and limits.
// Their values are not touched.
void ApplyWageUnitRule(VariablesState& vars, int16_t& wageUnit);

// The unit chosen in the wage unit menu: a different unit first sets the
// wage values to 0.
void ChangeWageUnit(VariablesState& vars, int16_t& wageUnit, int16_t chosen);

// The contract length rule: contractYears from single item 1 (nearest, kept
// to 1..3); the per-year items of later years hidden, the others shown; the
// per-year pages laid out afresh.
void ApplyContractLength(VariablesState& vars, int16_t& contractYears);

}  // namespace pnx
