/*
 * Fills two of the window hooks; each lambda captures nothing and works on the Program handed to
 * it when called.
 */
#include "shell/tools_wiring.h"

#include "windows/base_wage.h"
#include "windows/parameter_editor.h"

namespace pnx {

void InstallParameterTools(Program& program) {
  program.windows.parameterEditor = [](Program& p, int group) {
    EditParameterGroup(p.ui, p.vars.params, group);
  };
  program.windows.baseWageUpdate = [](Program& p) { return UpdateBaseWages(p.ui); };
}

}  // namespace pnx
