// The rate-class and job editor and the team disks, as the menu tree calls them.
#pragma once

namespace pnx {

struct Program;

// Fills the window hooks rateClassEditor and copyDisks.
void InstallClassAndDiskTools(Program& program);

}  // namespace pnx
