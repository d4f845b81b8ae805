// The start-up sequence and its two re-entry points: the restart point
// (every item back to its default, configuration decided again) and the
// menu rebuild point (menus for the configuration, data reloaded, item
// values kept).
#pragma once

#include <string>
#include <vector>

#include "core/failure.h"
#include "shell/program.h"

namespace pnx {

// A fatal stop carries the failure whose lines are printed after the
// terminal is restored, and a non-zero exit status.
struct StartUpResult {
  Failure stop;
  int exitStatus = 0;
  bool hungUp = false;  // the terminal hung up: the caller ends as the signal would
  // After a hang-up: what became of the changed proposal, told as the program ends.
  std::vector<std::string> parting;

  bool stopped() const { return !stop.ok; }
};

// What pnx prints after the start-up stop's message: the folder it looked
// in and how to make it one PNX runs in.
std::vector<std::string> FolderAdvice();

// The colours items are reset to on this display: text in the default
// colours, bars in colour map entries 4 on 3.
ItemColours ItemColoursFor(const Colours& colours);

// Program entry: the once-per-run steps, the restart point, then the main
// menu loop and its re-entries until the program ends. Without a main menu
// loop installed it returns after the first start-up. The caller restores
// the terminal, then prints the stop's lines and exits with `exitStatus`.
StartUpResult RunStartUp(Program& program, int argc, char** argv);

// Steps run once per run: the user items emptied, the command line read,
// the display and colours set up, the title shown.
void BeginRun(Program& program, int argc, char** argv);

// Restart point: items reset to the catalogue defaults, the user items
// emptied, the fixed menus built, the configuration decided, then the menu
// rebuild point.
StartUpResult RestartPoint(Program& program);

// Menu rebuild point: menus for `configuration`, its rules reset, the data
// load, the contract length applied.
StartUpResult MenuRebuildPoint(Program& program);

// "/IOR" means instructor; otherwise the whole part of PNX.PRM's
// configuration field. Sets configuration and startConfiguration.
StartUpResult DecideConfiguration(Program& program);

// After the miscellaneous parameters were edited: the configuration from its
// parameter (nearest), the dx switch set by the Debug parameter. True when the
// configuration differs from `remembered`, so the menus must be rebuilt.
bool AfterMiscellaneousEdited(Program& program, int16_t remembered);

}  // namespace pnx
