// Speed of the costing desk on the kit with a full three-year proposal:
// cost by item (one run of the model per item in use, dynamic and static),
// a goal seek over the wage steps, and a member's pay stub.
#include <benchmark/benchmark.h>

#include "kit_program.h"
#include "model/item_refs.h"
#include "session/goal_seek.h"
#include "session/item_costs.h"
#include "session/member_view.h"
#include "variables/gather.h"

namespace pnx {
namespace {

// The union's opening offer with management's layoffs and a severance
// offer on top: every page has an item in use.
CostInputs FullProposal(Program& p) {
  CostInputs in = GatherCostInputs(p.vars, p.config, p.selections);
  for (int y = 1; y <= 3; ++y) {
    in.proposal(items::WageSkilled(y)) = in.proposal(items::WageUnskilled(y)) = y == 1 ? 6 : 5;
    in.proposal(items::Cola(y)) = 5;
    in.option(items::Layoff(y, 5)) = 5;
    in.option(items::NewtonJobs(y)) = 150.0f + 25 * y;
  }
  in.proposal(items::kProfitThreshold) = 8, in.proposal(items::kProfitShared) = 25;
  in.proposal(items::kHolidays) = 10, in.proposal(items::kSickDays) = 3, in.proposal(items::kPersonalDays) = 2;
  in.proposal(items::kOvertimeRate) = 1.6f;
  for (int b = 4; b <= 7; ++b) in.proposal(items::VacationWeeks(b)) = b < 6 ? 4 : 5;
  in.proposal(items::kEmployeeCoverage) = 100, in.proposal(items::kDependentCoverage) = 75;
  in.proposal(items::kPensionFunding) = 75, in.proposal(items::kPensionMonthlyBenefit) = 2.5f;
  in.proposal(items::kSeveranceGeneral) = 2, in.proposal(items::kSeveranceAutomation) = 3;
  in.proposal(items::kSubCents) = 5;
  in.option(items::kVspMinTenure) = 15, in.option(items::kVspWeeksPerYear) = 2;
  in.option(items::kVspMaxWeeks) = 52, in.option(items::kVspExpiry) = 18;
  in.single(items::kHiring) = 80;
  return in;
}

void BM_CostByItem(benchmark::State& state) {
  bench::KitProgram kit;
  if (!kit.ok) return state.SkipWithError("the sample kit did not load");
  const CostInputs in = FullProposal(kit.program);
  const CostBasis basis = state.range(0) ? CostBasis::Static : CostBasis::Dynamic;
  int items = 0;
  for (auto _ : state) {
    const ItemCostTable t = CostByItem(in, kit.program.model, basis);
    items = static_cast<int>(t.items.size());
    benchmark::DoNotOptimize(t.package[0]);
  }
  state.counters["items"] = items;
}
BENCHMARK(BM_CostByItem)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the report and pnxcalc --costing do: both bases.
void BM_CostByItemBothBases(benchmark::State& state) {
  bench::KitProgram kit;
  if (!kit.ok) return state.SkipWithError("the sample kit did not load");
  const CostInputs in = FullProposal(kit.program);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CostByItem(in, kit.program.model, CostBasis::Dynamic).package[0]);
    benchmark::DoNotOptimize(CostByItem(in, kit.program.model, CostBasis::Static).package[0]);
  }
}
BENCHMARK(BM_CostByItemBothBases)->Unit(benchmark::kMicrosecond);

// Every year's wage changes to a percentage of base-year compensation in
// the last year, and to dollars over the life of the contract.
void BM_GoalSeek(benchmark::State& state) {
  bench::KitProgram kit;
  if (!kit.ok) return state.SkipWithError("the sample kit did not load");
  const CostInputs in = FullProposal(kit.program);
  SeekItems items;
  items.years = {false, true, true, true};
  const SeekTarget target = state.range(0) ? SeekTarget{SeekUnit::Dollars, 0, 9e6} : SeekTarget{SeekUnit::PercentOfBase, 3, 30};
  int runs = 0;
  for (auto _ : state) {
    const SeekResult r = SeekWageChange(in, kit.program.model, target, items);
    runs = r.runs;
    benchmark::DoNotOptimize(r.value);
  }
  state.counters["runs"] = runs;
}
BENCHMARK(BM_GoalSeek)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MemberPaystub(benchmark::State& state) {
  bench::KitProgram kit;
  if (!kit.ok) return state.SkipWithError("the sample kit did not load");
  const CostInputs in = FullProposal(kit.program);
  for (auto _ : state) benchmark::DoNotOptimize(RunMemberPaystub("FULL", in, kit.program.model, 14, 2).at(10, 3));
}
BENCHMARK(BM_MemberPaystub)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pnx

BENCHMARK_MAIN();
