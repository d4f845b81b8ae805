#include "shell/startup.h"

#include "core/bytes.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "shell/command_line.h"
#include "shell/menu_tree.h"
#include "shell/recovery.h"
#include "variables/catalogue.h"
#include "variables/data_load.h"
#include "variables/parameter_file.h"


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

void ShowTitle(Program& program) {
  if (program.hooks.showTitle)
    program.hooks.showTitle(program);
  else
    ClearWholeScreen(program);
}

void ResetCatalogue(Program& program) {
  ResetItems(program.vars, ItemColoursFor(program.ui.colours));
  LoadCatalogue(program.vars);
  ClearUserItems(program.vars);
  program.vars.nextUserItem = 0;
}

void SetUpMenus(Program& program) {
  program.menus.configuration = program.config.configuration;
  BuildMenus(program);
  RunHook(program.hooks.buildMenus, program);
}

void ResetConfigurationRules(ConfigurationState& config) {
  config.wageUnit = 1;
  config.contractYears = 1;
  config.equipmentChoice = 1;
  config.parameterDirection = 1;
}

}  // namespace

ItemColours ItemColoursFor(const Colours& colours) {
  return {colours.defaultFg, colours.defaultBg, colours.FgMap[4], colours.BgMap[3]};
}

void BeginRun(Program& program, int argc, char** argv) {
  ClearUserItems(program.vars);
  program.ui.switches = ParseSwitches(ReadCommandLine(argc, argv));
  RunHook(program.hooks.setUpDisplay, program);
  // A missing or short data file stops the program at the restart point;
  // the title would only make the user wait for that message.
  if (CheckStartUpFiles().ok) ShowTitle(program);
}

StartUpResult DecideConfiguration(Program& program) {
  ConfigurationState& config = program.config;
  if (program.ui.switches.ior) {
    config.configuration = 0;
  } else {
    Bytes record;
    Failure read = ReadParameterRecord(record);
    if (!read.ok) return Stop(program, read.lines);
    config.configuration = ConfigurationWholePart(getF32(record.data() + kConfigurationOffset));
  }
  config.startConfiguration = config.configuration;
  return {};
}

StartUpResult RestartPoint(Program& program) {
  ResetCatalogue(program);
  ForgetKeptProposal(program);
  RunHook(program.hooks.buildFixedMenus, program);
  if (StartUpResult decided = DecideConfiguration(program); decided.stopped) return decided;
  return MenuRebuildPoint(program);
}

StartUpResult MenuRebuildPoint(Program& program) {
  // The load sets a few values itself; they are no change of the user's.
  const bool nothingToKeep = !ProposalChanged(program);
  SetUpMenus(program);
  ResetConfigurationRules(program.config);
  DataLoadContext context{MakeModelHooks(program), false, program.ui.switches};
  DataLoadResult loaded = StartUpDataLoad(program.vars, program.config, program.selections, program.model, context);
  if (loaded.stop) return Stop(program, loaded.lines);
  ApplyContractLength(program.vars, program.config.contractYears);
  if (nothingToKeep) KeepCurrentProposal(program);
  return {};
}

StartUpResult RunStartUp(Program& program, int argc, char** argv) {
  BeginRun(program, argc, argv);
  StartUpResult result = RestartPoint(program);
  if (!result.stopped) OfferRecoveredProposals(program);
  while (!result.stopped && program.hooks.mainMenuLoop) {
    switch (program.hooks.mainMenuLoop(program)) {
      case MenuExit::Quit: return HangUpSeen(program) ? KeepWorkAfterHangUp(program) : result;
      case MenuExit::Restart: result = RestartPoint(program); break;
      case MenuExit::Rebuild: result = MenuRebuildPoint(program); break;
    }
  }
  return result;
}

bool AfterMiscellaneousEdited(Program& program, int16_t remembered) {
  const ParameterGroups& params = program.vars.params;
  program.config.configuration = ConfigurationNearest(params(kMiscGroup, kConfigurationParameter));
  ApplyDebugParameter(program.ui.switches, params(kMiscGroup, kDebugParameter));
  return program.config.configuration != remembered;
}

}  // namespace pnx
