// Random inputs of the cost model within the catalogue's limits, for the
// model's benchmarks and result digests.
#pragma once

#include <cmath>
#include <random>
#include <string>

#include "core/numbers.h"
#include "model/cost_inputs.h"
#include "model/item_refs.h"
#include "variables/catalogue.h"

namespace pnx::bench {

// Mostly values on a coarse grid (ties and exact steps), sometimes anywhere.
inline float RandomWithin(std::mt19937& rng, Bounds b) {
  const double u = std::uniform_real_distribution<double>(0, 1)(rng);
  return static_cast<float>(rng() % 3 ? b.lo + std::round(u * 20) / 20 * (b.hi - b.lo) : b.lo + u * (b.hi - b.lo));
}

template <typename Table>
void RandomItems(std::mt19937& rng, Table& values, ItemTable table, int16_t wageUnit) {
  for (int p = Table::rowLo; p <= Table::rowHi; ++p)
    for (int i = Table::colLo; i <= Table::colHi; ++i)
      if (const ItemLimits* limits = CatalogueItemLimits(table, p, i, wageUnit)) values(p, i) = RandomWithin(rng, limits->bounds);
}

// Random items within their limits; the company and parameters stay.
inline void RandomProposal(std::mt19937& rng, CostInputs& in) {
  in.wageUnit = static_cast<int16_t>(1 + rng() % 2);
  RandomItems(rng, in.proposal, ItemTable::Proposal, in.wageUnit);
  RandomItems(rng, in.assumption, ItemTable::Assumption, in.wageUnit);
  RandomItems(rng, in.option, ItemTable::Option, in.wageUnit);
  for (int k = 1; k <= 6; ++k)
    if (const ItemLimits* limits = CatalogueItemLimits(ItemTable::Single, 0, k, in.wageUnit))
      in.single(k) = RandomWithin(rng, limits->bounds);
  in.contractYears = clampedNearest(in.single(1), 1, 3);
  in.equipmentChoice = static_cast<int16_t>(1 + rng() % 3);
  in.jobSelection = static_cast<int16_t>(rng() % 54);
  const float periods[][2] = {{0, 0}, {1, 1}, {42.5f, 40}, {184, 173}, {2210, 2080}};
  const unsigned period = rng() % 5;
  in.payPeriod = static_cast<int16_t>(period);
  in.periodHours = periods[period][0];
  in.periodStraightHours = periods[period][1];
  for (int m = 1; m <= 5; ++m) {
    UserItem& item = in.userItems(m);
    item.description = rng() % 3 ? std::string(30, ' ') : "Item" + std::string(26, ' ');
    for (int y = 1; y <= 3; ++y) {
      item.lumpSum(y) = static_cast<float>(rng() % 1000);
      item.perWorker(y) = static_cast<float>(rng() % 500);
      item.perHour(y) = static_cast<float>(rng() % 100) / 100;
    }
  }
}

// A three-year proposal as RandomProposal draws it, with a severance offer
// (its expiry redrawn from 1 month up when the draw made none).
inline void RandomThreeYearProposal(std::mt19937& rng, CostInputs& in) {
  RandomProposal(rng, in);
  in.single(1) = 3;
  in.contractYears = 3;
  float& expiry = in.option(items::kVspExpiry);
  if (expiry < 1) {
    const Bounds b = CatalogueItemLimits(ItemTable::Option, items::kVspExpiry.page, items::kVspExpiry.item,
                                         in.wageUnit)->bounds;
    expiry = RandomWithin(rng, {1, b.hi});
  }
}

// One item of the proposal, the assumptions or the options drawn anew
// within its limits, as a keystroke changes one.
inline void ChangeOneItem(std::mt19937& rng, CostInputs& in) {
  for (;;) {
    const int page = 1 + static_cast<int>(rng() % 10), item = 1 + static_cast<int>(rng() % 8);
    switch (rng() % 3) {
      case 0:
        if (const ItemLimits* l = CatalogueItemLimits(ItemTable::Proposal, page, item, in.wageUnit))
          return void(in.proposal(page, item) = RandomWithin(rng, l->bounds));
        break;
      case 1:
        if (page > 2 || item > 4) break;
        if (const ItemLimits* l = CatalogueItemLimits(ItemTable::Assumption, page, item, in.wageUnit))
          return void(in.assumption(page, item) = RandomWithin(rng, l->bounds));
        break;
      default:
        if (page > 5 || item > 6) break;
        if (const ItemLimits* l = CatalogueItemLimits(ItemTable::Option, page, item, in.wageUnit))
          return void(in.option(page, item) = RandomWithin(rng, l->bounds));
    }
  }
}

}  // namespace pnx::bench
