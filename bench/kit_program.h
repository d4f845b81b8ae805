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

struct KitProgram {
  std::filesystem::path folder, previous;
  platform::HeadlessConsole loading;
  Program program;
  bool ok = false;

  KitProgram() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/pnx-bench-kit-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    folder = pattern;
    for (const char* name : {"PNX.PRM", "JOBS.REC", "CLASS.REC"})
      fs::copy_file(fs::path(PNX_BINARY_DIR) / "kit" / name, folder / name);
    previous = fs::current_path();
    fs::current_path(folder);
    program.ui.screen.console = &loading;
    ok = !RestartPoint(program).stopped;
    if (!ok) std::fprintf(stderr, "the sample kit did not load from %s\n", PNX_BINARY_DIR);
    program.vars.SingleItems(1).value = 3;  // a three-year contract
    ApplyContractLength(program.vars, program.config.contractYears);
    for (int i = 1; i <= 6; ++i) program.vars.ProposalItems(2, i).value = i % 2 ? 4.0f : 3.0f;
  }
  ~KitProgram() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
  }
};

}  // namespace pnx::bench
