/*
 * Adapts the program's screen and switches to the cost model's calls.
 */
#include "shell/program.h"

#include "screen/status.h"
#include "shell/debug_dump.h"

namespace pnx {

ModelHooks MakeModelHooks(Program& program) {
  ModelHooks hooks;
  // Captured by reference: the program must outlive the hooks made from it.
  hooks.statusMessage = [&program](int message) { StatusLine(program.ui, message); };
  hooks.dumpTable = MakeDumpHook(program.ui.switches, &program.ui);
  return hooks;
}

void RunModel(Program& program, int mode) {
  RunSession(program, mode, {MakeModelHooks(program), program.ui.switches});
}

}  // namespace pnx
