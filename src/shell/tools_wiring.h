// The instructor's parameter tools on the Setup menu: the parameter editor
// for each group and the base-wage update.
#pragma once

#include "shell/program.h"

namespace pnx {

void InstallParameterTools(Program& program);

}  // namespace pnx
