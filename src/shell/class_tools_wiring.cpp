#include "shell/class_tools_wiring.h"

#include "windows/team_disks.h"
#include "platform/filekit.h"
#include "shell/program.h"
#include "windows/class_editor.h"

namespace pnx {

void InstallClassAndDiskTools(Program& program) {
  // The menu tree sets the model's recount flag after the editor returns.
  program.windows.rateClassEditor = [](Program& p, int view) {
    ClassEditorContext context{p.ui, p.model.jobs, p.model.classes};
    EditJobClassification(context, view);
  };
  program.windows.copyDisks = [](Program& p) {
    CopyDisks(p.ui, p.mainMenu.levels, p.mainMenu.setup.level, platform::CurrentDrive());
  };
}

}  // namespace pnx
