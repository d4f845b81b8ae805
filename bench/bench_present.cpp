// Cost of showing a frame in a terminal: time and bytes sent per frame, for
// one changed cell, for a change of every cell, and for the two frames of a
// keystroke on the sample kit (the wage page with the Income Summary window
// over it, before and after one step of a raise).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "file_terminal.h"
#include "kit_program.h"
#include "platform/terminal.h"
#include "shell/display.h"
#include "windows/input_window.h"
#include "windows/output_window.h"

namespace {

using namespace pnx::platform;

using Rig = pnx::bench::FileTerminal;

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

// The wage page drawn, the Income Summary window drawn over it, then drawn
// again after one step of the first raise: the frames before and after a key.
std::array<CellGrid, 2> KitKeystrokeFrames() {
  using namespace pnx;
  bench::KitProgram kit;
  Program& p = kit.program;
  SetUpDisplay(p.ui);
  ItemEditorState editor;
  InputWindowContext ctx{p.ui, editor, p.config.contractYears, &p.vars.SingleItems, {}};
  RunInputWindow(ctx, p.vars.ProposalPages(2), PageItems(p.vars.ProposalItems, 2), InputMode::DrawOnly);
  OutputWindowState output;
  int16_t window = 5;
  std::array<CellGrid, 2> frames;
  for (CellGrid& frame : frames) {
    OutputWindowContext octx{p.ui, p.mainMenu.levels, p.vars, p.config, p.selections, p.model, {}, {}, 1};
    int command = outputcmd::Show;
    OutputWindowCommand(octx, output, command, window);
    frame = p.ui.screen.cells;
    p.vars.ProposalItems(2, 1).value += 0.5f;
  }
  return frames;
}

void BM_PresentKitKeystroke(benchmark::State& state) {
  Rig rig;
  if (!rig.console->ok()) {
    state.SkipWithError("no terminal");
    return;
  }
  const std::array<CellGrid, 2> frames = KitKeystrokeFrames();
  long changed = 0;
  for (std::size_t i = 0; i < frames[0].size(); ++i) changed += frames[0][i] == frames[1][i] ? 0 : 1;
  CursorState cursor;
  rig.console->present(frames[1], cursor);
  long before = rig.bytesSent();
  int i = 0;
  for (auto _ : state) rig.console->present(frames[i ^= 1], cursor);
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(rig.bytesSent() - before), benchmark::Counter::kAvgIterations);
  state.counters["changed_cells"] = static_cast<double>(changed);
}
BENCHMARK(BM_PresentKitKeystroke);

}  // namespace

BENCHMARK_MAIN();
