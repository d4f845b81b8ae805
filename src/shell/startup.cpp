#include "shell/startup.h"

#include "core/bytes.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "shell/command_line.h"
#include "shell/debug_dump.h"
#include "variables/catalogue.h"
#include "variables/data_load.h"
#include "variables/parameter_file.h"
#include "windows/output_window.h"

namespace pnx {

namespace {

constexpr int kStopStatus = 1;

void RunHook(const std::function<void(Program&)>& hook, Program& program) {
  if (hook) hook(program);
}

void ClearWholeScreen(Program& program) {
  ClearRect(program.ui.screen, 1, 1, kRows, kColumns, program.ui.colours.normal);
  LocateCursor(program.ui.screen, 1, 1);
}

// The program cannot run: beep, clear the screen, and hand the message back
// to be printed once the terminal is restored.
StartUpResult Stop(Program& program, std::vector<std::string> lines) {
  Tone(program.ui, 800, 4);
  ClearWholeScreen(program);
  program.ui.screen.present();
  return {true, kStopStatus, std::move(lines)};
}

void RefreshDebugSwitches(Program& program) {
  program.globals.debug = DebugSwitchesFrom(program.ui.commandLine);
}

void ShowTitle(Program& program) {
  if (program.hooks.showTitle)
    program.hooks.showTitle(program);
  else
    ClearWholeScreen(program);
}

void ResetCatalogue(Program& program) {
  ResetItems(program.vars, program.ui.colours);
  LoadCatalogue(program.vars);
  ClearUserItems(program.vars);
  program.vars.nextUserItem = 0;
}

void SetUpMenus(Program& program) {
  MenuSetup& menus = program.menus;
  menus.configuration = program.globals.configuration;
  const OutputWindowList windows = OutputWindowListFor(menus.configuration);
  menus.outputWindowCount = windows.count;
  menus.outputWindowOffset = windows.offset;
  RunHook(program.hooks.buildMenus, program);
}

void ResetGlobals(ShellGlobals& globals) {
  globals.wageUnit = 1;
  globals.contractYears = 1;
  globals.equipmentChoice = 1;
  globals.parameterDirection = 1;
}

}  // namespace

void BeginRun(Program& program, int argc, char** argv) {
  program.ui.screen.console = program.console;
  ClearUserItems(program.vars);
  program.ui.commandLine = ReadCommandLine(argc, argv);
  RefreshDebugSwitches(program);
  RunHook(program.hooks.setUpDisplay, program);
  // A missing or short data file stops the program at the restart point;
  // the title would only make the user wait for that message.
  if (CheckStartUpFiles().ok) ShowTitle(program);
}

StartUpResult DecideConfiguration(Program& program) {
  ShellGlobals& globals = program.globals;
  if (program.ui.has("/IOR")) {
    globals.configuration = 0;
  } else {
    Bytes record;
    ParameterFileResult read = ReadParameterRecord(record);
    if (!read.ok) return Stop(program, read.lines);
    globals.configuration = ConfigurationWholePart(getF32(record.data() + kConfigurationOffset));
  }
  globals.startConfiguration = globals.configuration;
  return {};
}

StartUpResult RestartPoint(Program& program) {
  ResetCatalogue(program);
  RunHook(program.hooks.buildFixedMenus, program);
  if (StartUpResult decided = DecideConfiguration(program); decided.stopped) return decided;
  return MenuRebuildPoint(program);
}

StartUpResult MenuRebuildPoint(Program& program) {
  SetUpMenus(program);
  ResetGlobals(program.globals);
  DataLoadContext context{&program.ui, MakeModelHooks(program), false};
  DataLoadResult loaded = StartUpDataLoad(program.vars, program.globals, program.model, context);
  if (loaded.stop) return Stop(program, loaded.lines);
  ApplyContractLength(program.vars, program.globals.contractYears);
  return {};
}

StartUpResult RunStartUp(Program& program, int argc, char** argv) {
  BeginRun(program, argc, argv);
  StartUpResult result = RestartPoint(program);
  while (!result.stopped && program.hooks.mainMenuLoop) {
    switch (program.hooks.mainMenuLoop(program)) {
      case MenuExit::Quit: return result;
      case MenuExit::Restart: result = RestartPoint(program); break;
      case MenuExit::Rebuild: result = MenuRebuildPoint(program); break;
    }
  }
  return result;
}

bool AfterMiscellaneousEdited(Program& program, int16_t remembered) {
  const ParameterGroups& params = program.vars.params;
  program.globals.configuration = ConfigurationNearest(params(kMiscGroup, kConfigurationParameter));
  ApplyDebugParameter(program.ui.commandLine, params(kMiscGroup, kDebugParameter));
  RefreshDebugSwitches(program);
  return program.globals.configuration != remembered;
}

}  // namespace pnx
