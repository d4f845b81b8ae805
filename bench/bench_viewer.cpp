// Cost of a key in the text-file viewer: each move reads its page again from
// the remembered line starts, so Down, PgDn and PgUp cost a page of reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "windows/text_viewer.h"
#include "platform/keys.h"

namespace {

namespace fs = std::filesystem;

// A file of the viewer's full length, report-like lines of 78 characters.
struct ViewerFile {
  fs::path folder, previous;
  ViewerFile() {
    char pattern[] = "/tmp/pnx-bench-viewer-XXXXXX";
    folder = ::mkdtemp(pattern);
    previous = fs::current_path();
    fs::current_path(folder);
    std::ofstream out("REPORT.TXT", std::ios::binary);
    for (int n = 1; n <= pnx::kViewerLastFileLine; ++n)
      out << "line " << n << std::string(70, '.') << "\r\n";
  }
  ~ViewerFile() {
    fs::current_path(previous);
    fs::remove_all(folder);
  }
};

void BM_ViewerKey(benchmark::State& state, int forward, int back) {
  ViewerFile file;
  pnx::TextViewer viewer;
  if (!pnx::OpenTextViewer(viewer, "REPORT.TXT").ok) {
    state.SkipWithError("cannot open the file");
    return;
  }
  for (auto _ : state) {
    pnx::MoveTextViewer(viewer, viewer.atEnd ? pnx::key::Home : forward);
    if (back != 0) pnx::MoveTextViewer(viewer, back);
    benchmark::DoNotOptimize(viewer.rows);
  }
}

void BM_Down(benchmark::State& s) { BM_ViewerKey(s, pnx::key::Down, 0); }
void BM_PgDn(benchmark::State& s) { BM_ViewerKey(s, pnx::key::PgDn, 0); }
void BM_PgDnThenPgUp(benchmark::State& s) { BM_ViewerKey(s, pnx::key::PgDn, pnx::key::PgUp); }

BENCHMARK(BM_Down);
BENCHMARK(BM_PgDn);
BENCHMARK(BM_PgDnThenPgUp);

}  // namespace

BENCHMARK_MAIN();
