// Cost of one keystroke in an input window while an output window is open:
// the key changes a wage item of a three-year contract and the output window
// hook runs the cost model in the income summary's mode.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/headless.h"
#include "platform/keys.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "variables/catalogue.h"
#include "variables/gather.h"
#include "windows/input_window.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

constexpr int kIncomeSummaryMode = 6;
constexpr int kKeysPerSession = 64;

// The sample kit loaded as at start-up, in a scratch folder, with a
// three-year contract.
struct KitSession {
  fs::path folder, previous;
  platform::HeadlessConsole console;
  Program program;
  ItemEditorState editor;
  long modelRuns = 0;
  bool runsModel = true;

  KitSession() {
    char pattern[] = "/tmp/pnx-bench-keystroke-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    folder = pattern;
    for (const char* name : {"PNX.PRM", "JOBS.REC", "CLASS.REC"})
      fs::copy_file(fs::path(PNX_BINARY_DIR) / "kit" / name, folder / name);
    previous = fs::current_path();
    fs::current_path(folder);
    program.ui.screen.console = &console;
    if (RestartPoint(program).stopped) {
      std::fprintf(stderr, "the sample kit did not load from %s\n", PNX_BINARY_DIR);
      std::abort();
    }
    program.vars.SingleItems(1).value = 3;
    ApplyContractLength(program.vars, program.config.contractYears);
  }
  ~KitSession() {
    fs::current_path(previous);
    fs::remove_all(folder);
  }

  InputWindowContext Context() {
    InputWindowContext ctx{program.ui, editor, program.config.contractYears,
                           &program.vars.SingleItems, {}};
    ctx.hooks.outputWindowCommand = [this](int) {
      if (!runsModel) return 0;
      RunModel(program, kIncomeSummaryMode);
      ++modelRuns;
      return 0;
    };
    return ctx;
  }

  // Opens the wage page, opens the output window, presses the keys, leaves.
  void Session(int keys) {
    console.pushKey('W');
    for (int k = 0; k < keys; ++k) console.pushKey(k % 2 ? key::Left : key::Right);
    console.pushKey(key::Esc);
    InputWindowContext ctx = Context();
    int mode = inputmode::DrawAndEdit;
    RunInputWindow(ctx, program.vars.ProposalPages(2), PageItems(program.vars.ProposalItems, 2),
                   mode);
  }
};

// Time per key: sessions of 64 keys, the opening and leaving included. With
// argument 0 the hook does not run the model: the editor's own share.
void BM_KeystrokeWithOutputWindow(benchmark::State& state) {
  KitSession session;
  session.runsModel = state.range(0) != 0;
  for (auto _ : state) {
    session.Session(kKeysPerSession);
    benchmark::DoNotOptimize(session.program.model.results.IncomeS(15, 3));
  }
  state.counters["per_key"] = benchmark::Counter(
      kKeysPerSession, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // One run for W and one for every key: each key really reached the model.
  state.counters["runs_per_session"] =
      static_cast<double>(session.modelRuns) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeystrokeWithOutputWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same window opened, with the output window, and left at once: what the
// sessions above spend besides their keys.
void BM_OpenAndLeaveWithOutputWindow(benchmark::State& state) {
  KitSession session;
  for (auto _ : state) session.Session(0);
}
BENCHMARK(BM_OpenAndLeaveWithOutputWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pnx

BENCHMARK_MAIN();
