// One refresh of an open output window as a keystroke in an input window
// causes it: the cost model run in the window's mode, the numbers drawn into
// the cells and the frame presented through the terminal backend into a file.
// Income Summary on a three-year contract, with a raise that changes on every
// refresh so that the figures change.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "file_terminal.h"
#include "platform/terminal.h"
#include "screen/menu.h"
#include "variables/catalogue.h"
#include "session/data_load.h"
#include "windows/output_window.h"

namespace pnx {
namespace {

using platform::TerminalConsole;

using TerminalRig = bench::FileTerminal;

// The sample kit loaded as at start-up, with a three-year proposal.
struct Session {
  Ui ui;
  MenuState menus;
  VariablesState vars;
  ConfigurationState config;
  OutputSelections globals;
  ModelState model;
  OutputWindowState output;
  int16_t window = 5;  // Income Summary
  bool ok = false;

  Session() {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(PNX_BINARY_DIR) / "kit");
    ResetItems(vars, ItemColours{});
    LoadCatalogue(vars);
    Failure loaded = StartUpDataLoad(vars, config, globals, model);
    std::filesystem::current_path(previous);
    ok = loaded.ok;
    vars.SingleItems(1).value = 3;
    config.contractYears = 3;
    ApplyContractLength(vars, config.contractYears);
    for (int i = 1; i <= 6; ++i) vars.ProposalItems(2, i).value = 3;
    ui.colours.FgMap[0] = 15, ui.colours.FgMap[4] = 14, ui.colours.BgMap[3] = 1;
  }
  void Refresh() {
    OutputWindowContext context{ui, menus, vars, config, globals, model, {}, {}, 1};
    int command = outputcmd::Show;
    OutputWindowCommand(context, output, command, window);
  }
};

int ChangedCells(const platform::CellGrid& a, const platform::CellGrid& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] == b[i] ? 0 : 1;
  return n;
}

void BM_IncomeSummaryRefresh(benchmark::State& state) {
  Session s;
  TerminalRig rig;
  if (!s.ok || !rig.console->ok()) {
    state.SkipWithError(s.ok ? "no terminal" : "the sample kit did not load");
    return;
  }
  s.ui.screen.console = rig.console.get();
  s.Refresh();  // the first drawing: the frame
  s.ui.screen.present();
  const long before = rig.bytesSent();
  long changed = 0;
  bool up = false;
  for (auto _ : state) {
    up = !up;
    s.vars.ProposalItems(2, 1).value += up ? 0.5f : -0.5f;  // one step of the slider
    const platform::CellGrid last = s.ui.screen.cells;
    s.Refresh();
    s.ui.screen.present();
    changed += ChangedCells(last, s.ui.screen.cells);
  }
  state.counters["bytes_per_refresh"] = benchmark::Counter(
      static_cast<double>(rig.bytesSent() - before), benchmark::Counter::kAvgIterations);
  state.counters["changed_cells"] =
      benchmark::Counter(static_cast<double>(changed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IncomeSummaryRefresh);

// The drawer's share: the numbers of the same window laid into the cells
// again, without the model and without presenting.
void BM_IncomeSummaryNumbersOnly(benchmark::State& state) {
  Session s;
  if (!s.ok) {
    state.SkipWithError("the sample kit did not load");
    return;
  }
  s.Refresh();
  const OutputHeading heading{5, s.globals.jobSelection, s.globals.jobName, 0, s.globals.periodName};
  for (auto _ : state) {
    DrawOutputWindow(s.ui, s.output.draw, s.output.table, heading);
    benchmark::DoNotOptimize(s.ui.screen.cells);
  }
}
BENCHMARK(BM_IncomeSummaryNumbersOnly);

}  // namespace
}  // namespace pnx

BENCHMARK_MAIN();
