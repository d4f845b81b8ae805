// Speed of the cost model on a plausible company and a three-year proposal:
// the output windows' run modes, and the 53 pay-stub-only runs of the real
// net pay by job report.
#include <benchmark/benchmark.h>

#include "../tests/model/fixture.h"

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
