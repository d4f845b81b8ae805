// The sample kit loaded as at start-up, in a scratch folder, with a
// three-year contract: the fixture the benchmarks measure on.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/headless.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "variables/catalogue.h"

namespace pnx::bench {

// A scratch folder holding the kit's company and parameter files, the
// current folder while it lives.
struct KitFolder {
  std::filesystem::path folder, previous;

  KitFolder() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/pnx-bench-kit-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    folder = pattern;
    for (const char* name : {"PNX.PRM", "JOBS.REC", "CLASS.REC"})
      fs::copy_file(fs::path(PNX_BINARY_DIR) / "kit" / name, folder / name);
    previous = fs::current_path();
    fs::current_path(folder);
  }
  ~KitFolder() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
  }
  KitFolder(const KitFolder&) = delete;
  KitFolder& operator=(const KitFolder&) = delete;
};

// The program through its restart point on the kit, made a three-year
// contract; false (and a line on stderr) when the kit did not load.
inline bool LoadThreeYearKit(Program& program) {
  const bool ok = !RestartPoint(program).stopped();
  if (!ok) std::fprintf(stderr, "the sample kit did not load from %s\n", PNX_BINARY_DIR);
  program.vars.SingleItems(1).value = 3;
  ApplyContractLength(program.vars, program.config.contractYears);
  return ok;
}

struct KitProgram {
  KitFolder kit;
  platform::HeadlessConsole loading;
  Program program;
  bool ok = false;

  KitProgram() {
    program.ui.screen.console = &loading;
    ok = LoadThreeYearKit(program);
    for (int i = 1; i <= 6; ++i) program.vars.ProposalItems(2, i).value = i % 2 ? 4.0f : 3.0f;
  }
};

}  // namespace pnx::bench
