// Cost of the reports on the sample kit with a three-year proposal: each
// report built from the program's state and laid out as the text of
// Report.txt. The real net pay by job report runs the pay stub once for each
// of its 53 selections; writing the file is measured on its own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "formats/proposal_file.h"
#include "formats/report_pages.h"
#include "platform/headless.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "session/report_kinds.h"
#include "windows/report_view.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// The program after a fresh start on the kit, MGMT1 retrieved and the model
// run as the Reports menu runs it; the current folder is a scratch folder
// for Report.txt.
struct ReportSession {
  platform::HeadlessConsole console;
  std::unique_ptr<Program> program = std::make_unique<Program>();
  fs::path previous = fs::current_path(), scratch;
  bool ok = false;

  ReportSession() {
    program->ui.screen.console = &console;
    fs::current_path(fs::path(PNX_BINARY_DIR) / "kit");
    ok = !RestartPoint(*program).stopped() &&
         RetrieveProposal("MGMT1", program->vars, program->config, program->model.results).ok;
    char pattern[] = "/tmp/pnx-bench-reports-XXXXXX";
    scratch = ::mkdtemp(pattern);
    fs::current_path(scratch);
    if (ok) RunModel(*program, 7);
  }
  ~ReportSession() {
    fs::current_path(previous);
    fs::remove_all(scratch);
  }
  ReportSources context() {
    return ReportSources{program->vars,         program->config,      program->selections,    program->model,
                         program->reportMemory, program->ui.switches, MakeModelHooks(*program)};
  }
};

void BM_ReportText(benchmark::State& state) {
  ReportSession s;
  if (!s.ok) {
    state.SkipWithError("the sample kit did not load");
    return;
  }
  const ReportKind kind = static_cast<ReportKind>(state.range(0));
  state.SetLabel(std::string(ReportKindName(kind)));
  ReportSources context = s.context();
  for (auto _ : state) {
    std::string text = ReportFileText(LayOutReport(BuildReport(context, kind)));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ReportText)
    ->Arg(static_cast<int>(ReportKind::NetPay))
    ->Arg(static_cast<int>(ReportKind::Summary))
    ->Arg(static_cast<int>(ReportKind::Income))
    ->Arg(static_cast<int>(ReportKind::Options))
    ->Arg(static_cast<int>(ReportKind::Classes))
    ->Unit(benchmark::kMicrosecond);

// The real net pay report as the menu gives it, Report.txt written whole
// (temporary file, sync, rename) but not shown.
void BM_RealNetPayReportFile(benchmark::State& state) {
  ReportSession s;
  if (!s.ok) {
    state.SkipWithError("the sample kit did not load");
    return;
  }
  ReportSources context = s.context();
  for (auto _ : state) {
    const Failure written = WriteReport(s.program->ui, BuildReport(context, ReportKind::NetPay), {});
    if (!written.ok) state.SkipWithError("Report.txt could not be written");
  }
}
BENCHMARK(BM_RealNetPayReportFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pnx

BENCHMARK_MAIN();
