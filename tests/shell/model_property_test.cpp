// Whatever sound files hold, the model gives finite numbers: random
// proposals within their items' limits, on the sample company or on random
// sound parameters and company files, leave no value in any result table
// that is not a finite number.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "core/numbers.h"
#include "formats/company_files.h"
#include "model/fixture.h"
#include "calc/calc.h"
#include "variables/catalogue.h"
#include "formats/parameter_file.h"

namespace pnx {
namespace {

class Draw {
 public:
  explicit Draw(uint32_t seed) : rng_(seed) {}

  // A value within the bounds, often at an edge or just inside one, where
  // a quotient or a difference is most likely to go wrong.
  double within(Bounds b) {
    switch (pick(6)) {
      case 0: return b.lo;
      case 1: return b.hi;
      case 2: return b.lo == 0 ? FLT_TRUE_MIN : std::nextafter(static_cast<float>(b.lo), FLT_MAX);
      case 3: return b.lo <= 0 && b.hi >= 0 ? 0.0 : b.lo;
      default: return std::uniform_real_distribution<double>(b.lo, b.hi)(rng_);
    }
  }
  float inside(Bounds b) {
    const float v = static_cast<float>(within(b));
    return v < b.lo ? static_cast<float>(b.lo) : v > b.hi ? static_cast<float>(b.hi) : v;
  }
  int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  int pick(int n) { return whole(0, n - 1); }

 private:
  std::mt19937 rng_;
};

ParameterGroups RandomParameters(Draw& draw) {
  ParameterGroups p = fixture::PlausibleParameters();
  for (int g = 1; g <= 6; ++g)
    for (int i = 1; i <= ParameterGroup(g).count; ++i)
      if (ParameterBoundsOf(g, i).hi < 1e30) p(g, i) = draw.inside(ParameterBoundsOf(g, i));
  return p;
}

void RandomCompany(Draw& draw, ModelState& model) {
  for (int j = 1; j <= kJobs; ++j) {
    JobRecord& job = model.jobs(j);
    job.group = static_cast<int16_t>(draw.whole(1, 5));
    job.employed = static_cast<int16_t>(draw.pick(4) == 0 ? draw.whole(0, 32767) : draw.whole(0, 40));
    job.avgTenure = static_cast<int16_t>(draw.whole(0, 60));
    job.rateClass = static_cast<int16_t>(draw.whole(1, kClasses));
    job.skill = draw.pick(2) ? "YES " : "NO  ";
  }
  for (int c = 1; c <= kClasses; ++c) {
    RateClass& rc = model.classes(c);
    rc.minRate = draw.inside(kRateBounds);
    rc.maxRate = draw.inside({rc.minRate, kRateBounds.hi});
    rc.skill = draw.pick(2) ? "YES " : "NO  ";
  }
  model.recountClasses = true;
}

template <typename Table>
void RandomItems(Draw& draw, Table& values, ItemTable table, int16_t wageUnit) {
  for (int p = Table::rowLo; p <= Table::rowHi; ++p)
    for (int i = Table::colLo; i <= Table::colHi; ++i)
      if (auto limits = CatalogueItemLimits(table, p, i, wageUnit)) values(p, i) = draw.inside(limits->bounds);
}

// A proposal as a sound NAME.PNX and NAME.nid could hold it, with the
// selections a user could make.
CostInputs RandomProposal(Draw& draw, const ParameterGroups& params) {
  CostInputs in;
  in.params = params;
  in.wageUnit = static_cast<int16_t>(draw.whole(1, 2));
  RandomItems(draw, in.proposal, ItemTable::Proposal, in.wageUnit);
  RandomItems(draw, in.assumption, ItemTable::Assumption, in.wageUnit);
  RandomItems(draw, in.option, ItemTable::Option, in.wageUnit);
  for (int k = 1; k <= 6; ++k) in.single(k) = draw.inside(CatalogueItemLimits(ItemTable::Single, 0, k, 1)->bounds);
  in.contractYears = clampedNearest(in.single(1), 1, 3);
  for (int m = 1; m <= 5; ++m) {
    if (draw.pick(3) != 0) continue;
    UserItem& item = in.userItems(m);
    item.description = "Item" + std::string(26, ' ');
    for (int y = 1; y <= 3; ++y) {
      for (const UserAmountKind& kind : kUserAmountKinds) (item.*kind.amounts)(y) = draw.inside(kind.bounds);
    }
  }
  in.equipmentChoice = static_cast<int16_t>(draw.whole(1, 3));
  in.jobSelection = static_cast<int16_t>(draw.whole(0, 53));
  const float periods[][2] = {{0, 0}, {1, 1}, {42.5f, 40}, {184, 173}, {2210, 2080}};
  const int period = draw.pick(5);
  in.payPeriod = static_cast<int16_t>(period);
  in.periodHours = periods[period][0];
  in.periodStraightHours = periods[period][1];
  return in;
}

TEST(ModelProperty, RandomSoundInputsGiveOnlyFiniteResults) {
  constexpr int kRuns = 10000;
  Draw draw(20261224);
  int failures = 0;
  for (int run = 0; run < kRuns && failures < 5; ++run) {
    fixture::Company company;
    // Most runs keep the sample company; some put sound extremes into the
    // parameters and the company files too.
    const int kind = draw.pick(8);
    const ParameterGroups params = kind == 0 ? RandomParameters(draw) : fixture::PlausibleParameters();
    if (kind == 1) RandomCompany(draw, company.model);
    fixture::DeriveStartUpBaseline(fixture::CatalogueInputs(params), company.model);
    const CostInputs in = RandomProposal(draw, params);
    RunCostModel(in, company.model, 8);
    RunCostModel(in, company.model, 10);
    const std::vector<std::string> tables = NonFiniteTables(ResultTableList(company.model));
    if (!tables.empty()) {
      ++failures;
      ADD_FAILURE() << "run " << run << " (kind " << kind << "): not finite in " << tables.front();
    }
  }
}

}  // namespace
}  // namespace pnx
