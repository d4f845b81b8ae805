// Cost of one keystroke in an input window, through the windows as the menus
// open them: the editor's step, the cost model run and the output window
// redrawn into the cells (with the window open), and the frame presented to
// a terminal (xterm-256color into a file). One benchmark iteration is one
// key: the console hands out the next key only when the benchmark asks for
// another iteration, so the time between two keys is exactly one keystroke.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/headless.h"
#include "platform/keys.h"
#include "file_terminal.h"
#include "kit_program.h"
#include "platform/terminal.h"
#include "shell/menu_loop.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "variables/catalogue.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

constexpr int kIncomeSummary = 5;
constexpr int kWagePage = 2;

// The terminal the frames go to, and what reached it.
using TerminalSink = bench::FileTerminal;

// Keys from the benchmark loop; every frame is also shown in the terminal,
// its changed cells counted.
class BenchConsole : public platform::HeadlessConsole {
 public:
  explicit BenchConsole(TerminalSink& sink) : sink_(sink) {}

  void present(const platform::CellGrid& cells, const platform::CursorState& cursor) override {
    for (std::size_t i = 0; i < cells.size(); ++i) changedCells += cells[i] == shown_[i] ? 0 : 1;
    shown_ = cells;
    HeadlessConsole::present(cells, cursor);
    const auto start = std::chrono::steady_clock::now();
    sink_.console->present(cells, cursor);
    presentTime += std::chrono::steady_clock::now() - start;
  }

  // Scripted keys first (opening the window); then one key per iteration
  // while the benchmark runs, Esc when it is done.
  int waitKey() override {
    if (pendingKeys() > 0) return HeadlessConsole::waitKey();
    if (!state || !state->KeepRunning()) {
      if (state) {
        bytes = sink_.bytesSent() - startBytes;
        cells = changedCells;
        presented = presentTime;
      }
      state = nullptr;
      return key::Esc;
    }
    if (!measuring) {
      measuring = true;
      startBytes = sink_.bytesSent();
      changedCells = 0;
      presentTime = {};
    }
    right = !right;
    return right ? key::Right : key::Left;
  }

  benchmark::State* state = nullptr;
  bool measuring = false;
  bool right = false;
  long startBytes = 0;
  long changedCells = 0;
  long bytes = 0, cells = 0;  // while the benchmark ran
  std::chrono::steady_clock::duration presentTime{}, presented{};

 private:
  TerminalSink& sink_;
  platform::CellGrid shown_{};
};

// The sample kit loaded as at start-up, in a scratch folder, the shell's
// hooks installed, a three-year contract.
struct KitSession {
  bench::KitFolder kit;
  TerminalSink sink;
  BenchConsole console{sink};
  std::unique_ptr<Program> program = std::make_unique<Program>();

  KitSession() {
    program->ui.screen.console = &console;
    InstallShellHooks(*program);
    if (!bench::LoadThreeYearKit(*program)) std::abort();
    program->selections.outputWindow = kIncomeSummary;  // W shows it without the list
  }
};

// Time, bytes sent and cells changed per key on the wage page of a
// three-year contract: with the Income Summary open (argument 1), and with
// no output window, the editor and the presentation alone (argument 0).
void BM_Keystroke(benchmark::State& state) {
  KitSession session;
  if (!session.sink.console->ok()) {
    state.SkipWithError("no terminal");
    return;
  }
  const bool withWindow = state.range(0) != 0;
  if (withWindow) session.console.pushKey('W');
  session.console.state = &state;
  session.program->windows.openInputWindow(*session.program, {PageKind::Proposal, kWagePage});
  if (session.console.state) state.SkipWithError("the input window left before the benchmark ended");

  const double keys = static_cast<double>(state.iterations());
  state.counters["bytes_per_key"] = static_cast<double>(session.console.bytes) / keys;
  state.counters["changed_cells_per_key"] = static_cast<double>(session.console.cells) / keys;
  // The terminal's share of the time.
  state.counters["present_us_per_key"] =
      std::chrono::duration<double, std::micro>(session.console.presented).count() / keys;
}
BENCHMARK(BM_Keystroke)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A full repaint, every cell changed, for scale: the bytes a keystroke may
// send are a quarter of this at most.
void BM_FullRepaint(benchmark::State& state) {
  TerminalSink sink;
  if (!sink.console->ok()) {
    state.SkipWithError("no terminal");
    return;
  }
  platform::CellGrid screens[2];
  screens[0].fill(platform::Cell{0xC4, 0x1F});
  screens[1].fill(platform::Cell{0xCD, 0x70});
  platform::CursorState cursor;
  sink.console->present(screens[1], cursor);
  const long before = sink.bytesSent();
  int i = 0;
  for (auto _ : state) sink.console->present(screens[i ^= 1], cursor);
  state.counters["bytes_per_frame"] =
      static_cast<double>(sink.bytesSent() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pnx

BENCHMARK_MAIN();
