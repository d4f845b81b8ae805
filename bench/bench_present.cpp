// Cost of showing a frame in a terminal: time and bytes sent per frame, for
// one changed cell and for a change of every cell.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "platform/terminal.h"

namespace {

using namespace pnx::platform;

struct Rig {
  FILE* out = std::tmpfile();
  FILE* in = std::fopen("/dev/null", "r");
  std::unique_ptr<TerminalConsole> console;

  Rig() {
    TerminalOptions o;
    o.output = out;
    o.input = in;
    o.termType = "xterm-256color";
    o.requireTerminal = false;
    o.handleSignals = false;
    o.holdStderr = false;
    o.maxFramesPerSecond = 0;  // every frame is sent
    o.fixedRows = kRows;
    o.fixedColumns = kColumns;
    console = std::make_unique<TerminalConsole>(o);
  }
  ~Rig() {
    console.reset();
    std::fclose(out);
    std::fclose(in);
  }
  long bytesSent() {
    std::fflush(out);
    struct stat st;
    return ::fstat(fileno(out), &st) == 0 ? static_cast<long>(st.st_size) : 0;
  }
};

CellGrid Filled(uint8_t ch, uint8_t attr) {
  CellGrid g;
  g.fill(Cell{ch, attr});
  return g;
}

void BM_PresentOneChangedCell(benchmark::State& state) {
  Rig rig;
  if (!rig.console->ok()) {
    state.SkipWithError("no terminal");
    return;
  }
  CellGrid cells = Filled(0xB0, 0x17);
  CursorState cursor;
  rig.console->present(cells, cursor);
  long before = rig.bytesSent();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    cells[cellIndex(12, 40)] = Cell{static_cast<uint8_t>(flip ? 'A' : 'B'), 0x1E};
    rig.console->present(cells, cursor);
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(rig.bytesSent() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentOneChangedCell);

void BM_PresentFullScreenChange(benchmark::State& state) {
  Rig rig;
  if (!rig.console->ok()) {
    state.SkipWithError("no terminal");
    return;
  }
  // Two screens differing in every cell: box characters and colours.
  const CellGrid screens[2] = {Filled(0xC4, 0x1F), Filled(0xCD, 0x70)};
  CursorState cursor;
  rig.console->present(screens[1], cursor);
  long before = rig.bytesSent();
  int i = 0;
  for (auto _ : state) rig.console->present(screens[i ^= 1], cursor);
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(rig.bytesSent() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentFullScreenChange);

}  // namespace

BENCHMARK_MAIN();
