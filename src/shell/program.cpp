#include "shell/program.h"

#include "screen/status.h"
#include "shell/debug_dump.h"

namespace pnx {

ModelHooks MakeModelHooks(Program& program) {
  ModelHooks hooks;
  hooks.statusMessage = [&program](int message) { StatusLine(program.ui, message); };
  hooks.dumpTable = MakeDumpHook(program.globals.debug, &program.ui);
  return hooks;
}

}  // namespace pnx
