// What each item of a proposal costs: the package's cost over the base year
// less the cost of the same package with that one item at its catalogue
// default. The items' costs, what they cost together beyond their separate
// costs, and the cost of every item at its default add up to the package.
//
// Dynamic cost runs the model as the proposal stands, with its layoffs,
// voluntary severance, attrition and hiring; static cost holds the base
// year's head counts and hours: no layoffs, no voluntary severance, every
// leaver replaced and the base year's work week.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/cost_inputs.h"
#include "model/cost_model.h"
#include "variables/catalogue.h"

namespace pnx {

enum class CostBasis { Dynamic, Static };

// A cost over the base year: index 0 the life of the contract (the sum of
// the contract years), 1..3 the contract years; years beyond the contract 0.
using YearCosts = std::array<double, 4>;
constexpr int kLifeOfContract = 0;

// One thing a proposal can change, as the costing counts it: one or more
// catalogue slots moved together, or a user-defined item.
struct CostedItem {
  std::string name;
  ItemTable table = ItemTable::Proposal;
  std::vector<PageItem> slots;  // of `table`; a single item's number is its `item`
  int userItem = 0;             // 1..5 for a user item, which has no slots
  bool changesWorkforce = false;  // held at its neutral value in the static cost
};

struct ItemCost {
  const CostedItem* item = nullptr;
  std::string name;  // the user item's description for a user item
  YearCosts dollars{};
};

struct ItemCostTable {
  CostBasis basis = CostBasis::Dynamic;
  int contractYears = 1;
  double baseCompensation = 0;  // year-0 compensation, $
  // Of the package's own run; index 0 the contract's sum.
  YearCosts paidHours{}, hoursWorked{};
  std::vector<ItemCost> items;  // the items in use, in catalogue order
  YearCosts itemsSum{}, together{}, defaults{}, package{};
  int runs = 0;  // model runs made

  double percentOfBase(double dollars) const;
  double centsPerPaidHour(double dollars, int year) const;
  double centsPerHourWorked(double dollars, int year) const;
};

// Every item the costing knows, in catalogue order.
const std::vector<CostedItem>& CostedItems();

// The contract year a per-year item belongs to (the wage change of year 2),
// 0 for an item of every year.
int ItemYear(const CostedItem& item);

// The default of a catalogue slot for these inputs: the catalogue's value,
// the work week from the parameters.
float SlotDefault(const CostInputs& in, ItemTable table, PageItem slot);

// True when the proposal moves the item away from its default in a year of
// its contract.
bool ItemInUse(const CostInputs& in, const CostedItem& item);

// The inputs with the item at its default.
CostInputs WithItemAtDefault(const CostInputs& in, const CostedItem& item);
// The inputs with every item at its default (the base package).
CostInputs WithEveryItemAtDefault(const CostInputs& in);
// The inputs of the static cost: nothing changes the workforce.
CostInputs StaticInputs(const CostInputs& in);

// The package's cost over the base year by year (dynamic, as it stands), on
// a copy of `model`; its year-0 column is the base.
YearCosts PackageCost(const CostInputs& in, const ModelState& model, const ModelHooks& hooks = {});

// Cost by item; `model` is left as it was.
ItemCostTable CostByItem(const CostInputs& in, const ModelState& model, CostBasis basis,
                         const ModelHooks& hooks = {});

// "$1,234,567", "-$12.34": dollars grouped by thousands.
std::string MoneyText(double dollars, int decimals = 0);

// One sentence each on what the static and the dynamic cost are, what an
// item's cost is and what the per-hour figures divide by.
const std::vector<std::string>& ItemCostNotes();

}  // namespace pnx
