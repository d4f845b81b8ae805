/*
 * Runs the program as nested steps that can be entered again. RunStartUp does the once-only work
 * in BeginRun, then RestartPoint, which finishes by going through MenuRebuildPoint; after that the
 * main menu loop's answer decides which of the two points to enter next. A failure comes back as a
 * stopped StartUpResult, which ends the loop and reaches the caller. The snapshot of the proposal
 * is renewed along the way, so that loading data does not count as a user's change.
 */
#include "shell/startup.h"

#include <filesystem>
#include <system_error>

#include "core/bytes.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "shell/command_line.h"
#include "shell/menu_tree.h"
#include "shell/recovery.h"
#include "session/data_load.h"
#include "session/kit_session.h"
#include "formats/parameter_file.h"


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
StartUpResult Stop(Program& program, Failure failure) {
  Tone(program.ui, 800, 4);
  ClearWholeScreen(program);
  program.ui.screen.present();
  return {std::move(failure), kStopStatus, false, {}};
}

void ShowTitle(Program& program) {
  if (program.hooks.showTitle)
    program.hooks.showTitle(program);
  else
    ClearWholeScreen(program);
}

void SetUpMenus(Program& program) {
  program.menus.configuration = program.config.configuration;
  BuildMenus(program);
  RunHook(program.hooks.buildMenus, program);
}

}  // namespace

ItemColours ItemColoursFor(const Colours& colours) {
  return {colours.defaultFg, colours.defaultBg, colours.FgMap[4], colours.BgMap[3]};
}

void BeginRun(Program& program, int argc, char** argv) {
  ClearUserItems(program.vars);
  // The switches have to be read before the display hook, which applies them, and the title needs
  // the colours that hook sets.
  program.ui.switches = ParseSwitches(ReadCommandLine(argc, argv));
  RunHook(program.hooks.setUpDisplay, program);
  // A missing or short data file stops the program at the restart point;
  // the title would only make the user wait for that message.
  if (CheckStartUpFiles().ok) ShowTitle(program);
}

StartUpResult DecideConfiguration(Program& program) {
  Failure decided = DecideSessionConfiguration(program, program.ui.switches.ior);
  if (!decided.ok) return Stop(program, std::move(decided));
  return {};
}

StartUpResult RestartPoint(Program& program) {
  ResetSession(program, ItemColoursFor(program.ui.colours));
  // The items have just gone back to their defaults; against the old snapshot they could count as
  // changed, and MenuRebuildPoint would then not take a new one.
  ForgetKeptProposal(program);
  RunHook(program.hooks.buildFixedMenus, program);
  if (StartUpResult decided = DecideConfiguration(program); decided.stopped()) return decided;
  return MenuRebuildPoint(program);
}

StartUpResult MenuRebuildPoint(Program& program) {
  // The load sets a few values itself; they are no change of the user's.
  const bool nothingToKeep = !ProposalChanged(program);
  SetUpMenus(program);
  Failure loaded = LoadSessionData(program, {MakeModelHooks(program), program.ui.switches});
  if (!loaded.ok) return Stop(program, std::move(loaded));
  // After a restart there is no snapshot, so the loaded state becomes the new one. On a rebuild
  // with edits the old one stays, and the edits still count as unsaved.
  if (nothingToKeep) KeepCurrentProposal(program);
  return {};
}

std::vector<std::string> FolderAdvice() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return {error ? std::string("The working folder no longer exists.") : "The folder was " + here.string() + ".",
          "Copy the exercise's files into it (PNX.PRM, JOBS.REC, CLASS.REC, for example from build/kit), "
          "or run make run in the PNX sources, which prepares the folder play and starts there."};
}

StartUpResult RunStartUp(Program& program, int argc, char** argv) {
  BeginRun(program, argc, argv);
  StartUpResult result = RestartPoint(program);
  // Asked once per run, after the data is loaded; F9 and F10 do not come back here.
  if (!result.stopped()) OfferRecoveredProposals(program);
  while (!result.stopped() && program.hooks.mainMenuLoop) {
    switch (program.hooks.mainMenuLoop(program)) {
      // A hang-up can arrive as Quit too, since it reads as Esc; HangUpSeen tells it from a user's
      // own exit.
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
  // `config` already holds the new value here, so the one from before the edit has to come in as
  // `remembered`.
  return program.config.configuration != remembered;
}

}  // namespace pnx
