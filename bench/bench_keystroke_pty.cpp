// What a user waits for after a key in an input window with an output window
// open: the editor's step, the inputs gathered from the items, the cost model
// run in the window's mode, the window's numbers drawn into the cells and the
// frame presented by the terminal backend into a pseudo-terminal, whose other
// end a reader thread drains as a terminal emulator would.
//
// The sample kit with a three-year contract; the keys move the first wage
// item one step right and left, so the figures change on every key. Each
// benchmark iteration is one key, timed from the key's arrival to the editor's
// next wait. Arguments: the internal window (5 Income Summary, 6 Annual Labor
// Costs, 7 Employee Paystub) and whether the caches are evicted before each key.
//
// Counters (per key): compute_us (median, items to cells), present_us
// (median, the frame into the pty), bytes (sent), changed_cells, and
// text_and_moves (the bytes of the changed cells' text, UTF-8, plus one
// cursor position per run of changed cells: what a frame cannot do without).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/terminal.h"
#include "shell/display.h"
#include "shell/program.h"
#include "kit_program.h"
#include "windows/input_window.h"
#include "windows/output_window.h"

namespace pnx {
namespace {

using Clock = std::chrono::steady_clock;
using platform::Cell;
using platform::CellGrid;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// A pseudo-terminal of 80x25 whose master side a thread reads and counts.
class DrainedPty {
 public:
  DrainedPty() {
    struct winsize size {};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    out_ = ::fdopen(::dup(slave_), "w");
    in_ = ::fdopen(::dup(slave_), "r");
    reader_ = std::thread([this] { Drain(); });
  }
  ~DrainedPty() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    for (FILE* f : {out_, in_})
      if (f) std::fclose(f);
    for (int fd : {master_, slave_})
      if (fd >= 0) ::close(fd);
  }
  bool ok() const { return out_ && in_; }
  FILE* out() const { return out_; }
  FILE* in() const { return in_; }
  // Bytes read so far, after what was written has arrived.
  long Settled() {
    long last = -1;
    while (last != bytes_.load()) {
      last = bytes_.load();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return last;
  }

 private:
  void Drain() {
    char buffer[65536];
    while (!stop_) {
      struct pollfd p {master_, POLLIN, 0};
      if (::poll(&p, 1, 1) <= 0) continue;
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) bytes_ += n;
    }
  }
  int master_ = -1, slave_ = -1;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  std::atomic<long> bytes_{0};
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

// The bytes a frame cannot do without: the changed cells' glyphs and one
// cursor position ("ESC [ row ; col H") for each run of changed cells.
struct FrameCost {
  long cells = 0, textAndMoves = 0;
};
FrameCost NeededBytes(const CellGrid& before, const CellGrid& after) {
  FrameCost cost;
  for (int r = 1; r <= kRows; ++r) {
    bool inRun = false;
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& now = after[platform::cellIndex(r, c)];
      if (now == before[platform::cellIndex(r, c)]) {
        inRun = false;
        continue;
      }
      if (!inRun) cost.textAndMoves += static_cast<long>(std::to_string(r).size() + std::to_string(c).size() + 4);
      inRun = true;
      ++cost.cells;
      char32_t u = platform::Cp437ToUnicode(now.ch);
      cost.textAndMoves += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
    }
  }
  return cost;
}

// Touches more memory than the last-level cache holds.
void EvictCaches() {
  static std::vector<char> junk(96u << 20);
  for (std::size_t i = 0; i < junk.size(); i += 64) junk[i] = static_cast<char>(junk[i] + 1);
  benchmark::DoNotOptimize(junk.data());
}

// The console the program sees: keys from the benchmark loop, frames to the
// terminal backend on the pty, each presentation timed and its cells compared.
class KeystrokeConsole : public platform::Console {
 public:
  KeystrokeConsole(platform::TerminalConsole& terminal, std::function<int()> nextKey)
      : terminal_(terminal), nextKey_(std::move(nextKey)) {}

  void present(const CellGrid& cells, const platform::CursorState& cursor) override {
    const Clock::time_point start = Clock::now();
    terminal_.present(cells, cursor);
    const Clock::time_point shown = Clock::now();
    presentTime += shown - start;
    if (counting) {
      FrameCost cost = NeededBytes(shown_, cells);
      changedCells += cost.cells;
      textAndMoves += cost.textAndMoves;
    }
    shown_ = cells;
    countingTime += Clock::now() - shown;
  }
  int pollKey() override { return 0; }
  int waitKey() override { return nextKey_(); }
  void discardKeys() override {}
  uint32_t ticks() override { return 0; }
  void waitTicks(int) override {}
  void tone(int, int) override {}
  platform::Capabilities capabilities() const override { return terminal_.capabilities(); }

  Clock::duration presentTime{};
  Clock::duration countingTime{};  // the benchmark's own comparing, not timed
  bool counting = false;
  long changedCells = 0, textAndMoves = 0;

 private:
  platform::TerminalConsole& terminal_;
  std::function<int()> nextKey_;
  CellGrid shown_{};
};

void BM_KeystrokeIntoPty(benchmark::State& state) {
  const auto window = static_cast<int16_t>(state.range(0));
  const bool cold = state.range(1) != 0;
  bench::KitProgram kit;
  DrainedPty pty;
  if (!kit.ok || !pty.ok()) {
    state.SkipWithError(kit.ok ? "no pseudo-terminal" : "the sample kit did not load");
    return;
  }
  platform::TerminalOptions o;
  o.output = pty.out();
  o.input = pty.in();
  o.termType = "xterm-256color";
  o.handleSignals = false;
  o.holdStderr = false;
  o.maxFramesPerSecond = 0;  // every frame is sent
  platform::TerminalConsole terminal(o);
  if (!terminal.ok()) {
    state.SkipWithError(terminal.failure().c_str());
    return;
  }

  Program& program = kit.program;
  std::vector<double> compute, present;
  long bytesBefore = 0, bytesAfter = 0;
  int keys = 0;
  Clock::time_point keyArrived;
  Clock::duration presentAtArrival{}, countingAtArrival{};
  std::unique_ptr<KeystrokeConsole> console;
  auto nextKey = [&]() -> int {
    const Clock::time_point now = Clock::now();
    if (keys == 0) {
      ++keys;
      return 'W';  // the output window opens: not timed
    }
    if (keys == 1) {
      bytesBefore = pty.Settled();
      console->counting = true;
    } else {
      const double total =
          Micros(now - keyArrived - (console->countingTime - countingAtArrival));
      const double shown = Micros(console->presentTime - presentAtArrival);
      state.SetIterationTime(total * 1e-6);
      compute.push_back(total - shown);
      present.push_back(shown);
    }
    ++keys;
    if (!state.KeepRunning()) {
      console->counting = false;
      bytesAfter = pty.Settled();
      return key::Esc;
    }
    if (cold) EvictCaches();
    presentAtArrival = console->presentTime;
    countingAtArrival = console->countingTime;
    keyArrived = Clock::now();
    return keys % 2 ? key::Left : key::Right;
  };
  console = std::make_unique<KeystrokeConsole>(terminal, nextKey);
  program.ui.screen.console = console.get();
  SetUpDisplay(program.ui);

  OutputWindowState output;
  int16_t shownWindow = window;
  ItemEditorState editor;
  InputWindowContext ctx{program.ui, editor, program.config.contractYears,
                         &program.vars.SingleItems, {}};
  ctx.hooks.outputWindowCommand = [&](int command) {
    OutputWindowContext octx{program.ui,        program.mainMenu.levels, program.vars,
                             program.config,    program.selections,     program.model,
                             MakeModelHooks(program), program.ui.switches, 1};
    OutputWindowCommand(octx, output, command, shownWindow);
    return command;
  };
  ctx.hooks.closeOutputWindow = [&] { CloseOutputWindow(program.ui, output.draw); };
  RunInputWindow(ctx, program.vars.ProposalPages(2), PageItems(program.vars.ProposalItems, 2), InputMode::DrawAndEdit);

  const double frames = static_cast<double>(std::max<long>(state.iterations(), 1));
  state.counters["compute_us"] = Median(compute);
  state.counters["present_us"] = Median(present);
  state.counters["bytes"] = static_cast<double>(bytesAfter - bytesBefore) / frames;
  state.counters["changed_cells"] = static_cast<double>(console->changedCells) / frames;
  state.counters["text_and_moves"] = static_cast<double>(console->textAndMoves) / frames;
}
BENCHMARK(BM_KeystrokeIntoPty)
    ->ArgNames({"window", "cold"})
    ->ArgsProduct({{5, 6, 7}, {0}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeIntoPty)
    ->ArgNames({"window", "cold"})
    ->ArgsProduct({{5, 6, 7}, {1}})
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pnx

BENCHMARK_MAIN();
