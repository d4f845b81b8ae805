/*
 * Asks for confirmation before the program ends and turns the key pressed into the next step for
 * the menu loop. ExitMessage composes the text from the configuration and the menus in use;
 * RunExitDialog shows it, reads one key and returns Quit, Restart, Rebuild or Continue.
 */
#include "shell/exit_dialog.h"

#include <iterator>
#include <string_view>

#include "screen/boxes.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "shell/menu_tree.h"

namespace pnx {

namespace {

constexpr int kBoxRow = 10, kBoxWidth = 52;

void clearScreen(Ui& ui) {
  ClearRect(ui.screen, 1, 1, kRows, kColumns, ui.colours.normal);
  LocateCursor(ui.screen, 1, 1);
}

bool isSaveKey(int k) { return k == 'S' || k == 's'; }

void saveCurrentProposal(Program& program) {
  program.windows.saveProposal(program, "EXIT", "SAVE");
}

// The menus F10 brings back, by configuration.
constexpr std::string_view kMenusOf[] = {"instructor's", "management team's", "union team's"};

}  // namespace

std::string ExitMessage(const ConfigurationState& config, int menuConfiguration) {
  std::string text =
      "You are about to exit.  Hit ESC again to quit, S to save the current proposal before "
      "quitting, or any other key to resume.  The F9 key will restore all default values before "
      "resuming.";
  const int start = config.startConfiguration;
  // A configuration switched in Setup builds its menus while the values
  // loaded keep the stored configuration: the menus are what tell.
  const int menus = menuConfiguration < 0 ? config.configuration : menuConfiguration;
  // Started as 1 with menus now built for 0, the text offers the management team's menus. The
  // range check guards the index into kMenusOf.
  if ((config.configuration != start || menus != start) && start >= 0 &&
      start < static_cast<int>(std::size(kMenusOf)))
    text += "  The F10 key will restore the " + std::string(kMenusOf[start]) +
            " menus, keeping the values.";
  return text;
}

MenuNext RunExitDialog(Program& program) {
  Ui& ui = program.ui;
  Tone(ui, 400, 1);
  Tone(ui, 800, 1);
  LocateCursor(ui.screen, kBoxRow, 1);
  MessageBox(ui, ExitMessage(program.config, program.menus.configuration), kBoxWidth, ui.colours.boxScheme);
  const int k = GetKey(ui);
  if (k == key::Esc) {
    // The box is not removed first, since the whole screen is cleared; present shows the blank
    // screen before quitting.
    clearScreen(ui);
    ui.screen.present();
    return MenuNext::Quit;
  }
  RemoveMessageBox(ui);
  ConfigurationState& config = program.config;
  // Both keys return to the starting configuration, and F10 works even when the message does not
  // mention it.
  if (k == key::F9 || k == key::F10) {
    config.configuration = config.startConfiguration;
    return k == key::F9 ? MenuNext::Restart : MenuNext::Rebuild;
  }
  // Saving does not quit: S ends in Continue like any other key.
  if (isSaveKey(k)) saveCurrentProposal(program);
  program.mainMenu.choice = 1;
  return MenuNext::Continue;
}

}  // namespace pnx
