// The cost estimate window of a user-defined contract item: its description
// and the user's own cost figures for each contract year, as a lump sum, per
// worker and per hour worked.
#pragma once

#include <array>
#include <string>

#include "model/cost_inputs.h"
#include "screen/ui.h"

namespace pnx {

// The window's fields in the order the keys move through them.
constexpr int kCostEstimateFields = 10;
namespace costfield {
constexpr int Description = 1;
// Lump sums of years 1..3 are fields 2..4, per worker 5..7, per hour 8..10.
constexpr int LumpSum = 2, PerWorker = 5, PerHour = 8;
}

struct CostEstimateField {
  int row, column, width;
  bool number;
};
const CostEstimateField& CostEstimateFieldAt(int field);

// The texts of the fields being edited (index 1..10).
struct CostEstimateForm {
  std::array<std::string, kCostEstimateFields + 1> text;
};

// The field texts showing an item: the trimmed description, and each amount
// as a number with one leading blank, or an empty text for 0.
CostEstimateForm FormOf(const UserItem& item);
// Puts the field texts into the item: the description padded to 30
// characters, each amount read as a number (0 for an empty or non-numeric
// text). An item with no description whose amounts do not add up to 0 once
// rounded to a whole number is named "Unnamed". An amount outside its
// kUserAmountKinds bounds is not stored (the item keeps the one it had); the
// first such is named in the result ("Per Hour, Year 1: 1E+10 is outside
// -100 to 100"), empty when every amount was stored.
std::string StoreForm(const CostEstimateForm& form, UserItem& item);

// The field a move goes to from `field` (fieldexit::Forward or Backward),
// wrapping around after field 10 and before field 1.
int NextCostField(int field, int exitKey);
// Whether a move stores and shows the item first: it leaves a row of the
// window, except the move from the description back to the last field.
bool MoveStoresItem(int from, int to);

// The empty window: box, frame and headings.
void DrawCostEstimateWindow(Ui& ui);
// The item's description and its amounts that are not 0.
void ShowUserItem(Ui& ui, const UserItem& item);

// What the window works on.
struct CostEstimateContext {
  Ui& ui;
  UserItems& userItems;
};

// The first user item not in use (1..5), where a new item can go without
// covering one in use; 0 when all five are in use.
int FreeUserItem(const UserItems& items);

// Opens the window on user item `number` (1..5), lets the user edit it and
// keeps the edits when the window closes (there is no way to drop them).
// Other numbers return at once.
void EditUserItem(CostEstimateContext& context, int number);

}  // namespace pnx
