// "Fit to a package of _": from the wage page, the wage changes that bring
// the package's cost over the base year to an amount the user types. Two
// short pick lists (what the amount is, which wage changes move) and the
// amount; the changes are set at once and the result is told in a box.
#pragma once

#include <optional>
#include <string>

#include "core/switches.h"
#include "model/cost_model.h"
#include "screen/ui.h"
#include "session/goal_seek.h"
#include "variables/globals.h"
#include "variables/items.h"

namespace pnx {

// The pick lists' entries, 1-based as the lists number them.
constexpr int kFitTargetKinds = 4, kFitMoves = 3;
const std::string& FitTargetKindText(int kind);  // "% of Base Comp., Last Year"
const std::string& FitMoveText(int move);         // "Every Year, Both Groups"

// What the choices ask for: the target of that kind and amount, and the wage
// items to move (the item under the cursor, 1..6, names "this year" and
// "this item").
SeekTarget FitTarget(int kind, double amount, int contractYears);
SeekItems FitItems(int move, int currentItem, int contractYears);

struct FitContext {
  Ui& ui;
  VariablesState& vars;
  const ConfigurationState& config;
  const OutputSelections& selections;
  const ModelState& model;
  const Switches& switches;
};

// Runs the pop-up over the wage page; the screen under it is put back. True
// when the wage items were set (the caller redraws them and the output).
bool RunFitPackage(FitContext& context, int currentItem);

}  // namespace pnx
