// Speed of the cost model: on the sample kit with a three-year proposal, as
// the program runs it (inputs gathered from the items), and on a made-up
// company whose proposal keeps every stage busy; the output windows' run
// modes, and the 53 pay-stub-only runs of the real net pay by job report.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "../tests/model/fixture.h"
#include "kit_program.h"
#include "random_proposals.h"
#include "variables/gather.h"

namespace pnx {
namespace {

// Raises, COLA, profit sharing, an IMPROSHARE plan, layoffs, a voluntary
// severance offer, Newton growth and Grandville equipment: every stage busy.
fixture::Company ThreeYearProposal() {
  auto co = fixture::BaselinedCompany(3);
  CostInputs& in = co.in;
  for (int i = 1; i <= 6; ++i) in.proposal(2, i) = i % 2 ? 4 : 3;
  in.proposal(4, 1) = 5, in.proposal(4, 2) = 30, in.proposal(4, 3) = 20;
  in.proposal(6, 2) = 1.6f;
  in.proposal(10, 1) = 1, in.proposal(10, 2) = 2, in.proposal(10, 3) = 5;
  in.assumption(1, 1) = 1, in.assumption(2, 1) = 2;
  for (int y = 1; y <= 3; ++y) in.option(y, 5) = 10, in.option(5, y) = 150.0f + 25 * y;
  in.option(4, 1) = 15, in.option(4, 2) = 2, in.option(4, 3) = 52, in.option(4, 4) = 18;
  in.single(5) = 44;
  in.equipmentChoice = 2;
  in.jobSelection = 1, in.payPeriod = 2, in.periodHours = 44, in.periodStraightHours = 40;
  co.in.userItems(1).description = "Tool allowance" + std::string(16, ' ');
  for (int y = 1; y <= 3; ++y) co.in.userItems(1).perWorker(y) = 120;
  return co;
}

// The kit's company and a three-year proposal with raises, the inputs
// gathered once: the model's own share of a keystroke.
void BM_RunCostModelOnKit(benchmark::State& state) {
  bench::KitProgram kit;
  if (!kit.ok) {
    state.SkipWithError("the sample kit did not load");
    return;
  }
  Program& p = kit.program;
  const CostInputs in = GatherCostInputs(p.vars, p.config, p.selections);
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    RunCostModel(in, p.model, mode);
    benchmark::DoNotOptimize(p.model.results.Paystub(11, 3));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunCostModelOnKit)->Arg(6)->Arg(7)->Arg(8);

// The same with the gathering, as every keystroke does it.
void BM_GatherAndRunOnKit(benchmark::State& state) {
  bench::KitProgram kit;
  if (!kit.ok) {
    state.SkipWithError("the sample kit did not load");
    return;
  }
  Program& p = kit.program;
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    RunModel(p.vars, p.config, p.selections, p.model, mode);
    benchmark::DoNotOptimize(p.model.results.Paystub(11, 3));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GatherAndRunOnKit)->Arg(8);

// The kit's company on random three-year proposals (every item drawn within
// its limits, layoffs and a severance offer in each), one after the other:
// a run after another proposal's keeps little from it.
void BM_RandomProposalsOnKit(benchmark::State& state) {
  bench::KitProgram kit;
  if (!kit.ok) {
    state.SkipWithError("the sample kit did not load");
    return;
  }
  Program& p = kit.program;
  const CostInputs base = GatherCostInputs(p.vars, p.config, p.selections);
  std::mt19937 rng(1);
  std::vector<CostInputs> proposals(64, base);
  for (CostInputs& in : proposals) bench::RandomThreeYearProposal(rng, in);
  std::size_t k = 0;
  for (auto _ : state) {
    RunCostModel(proposals[k++ % proposals.size()], p.model, 8);
    benchmark::DoNotOptimize(p.model.results.Paystub(11, 3));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RandomProposalsOnKit);

void BM_RunCostModel(benchmark::State& state) {
  auto co = ThreeYearProposal();
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    RunCostModel(co.in, co.model, mode);
    benchmark::DoNotOptimize(co.model.results.Paystub(11, 3));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunCostModel)->Arg(6)->Arg(7)->Arg(8);

void BM_RealNetPayReport(benchmark::State& state) {
  auto co = ThreeYearProposal();
  RunCostModel(co.in, co.model, 7);
  for (auto _ : state) {
    for (int16_t selection = 1; selection <= 53; ++selection) {
      co.in.jobSelection = selection;
      RunCostModel(co.in, co.model, 10);
      benchmark::DoNotOptimize(co.model.results.Paystub(11, 3));
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RealNetPayReport);

}  // namespace
}  // namespace pnx

BENCHMARK_MAIN();
