// The main menu panel: a double-framed panel with a title, a separator and
// one entry per row, chosen by arrows and Enter, function key, digit or
// letter. F1 calls ui.onHelp and Alt-F ui.onFiles, which the shell installs.
#pragma once

#include <string>
#include <vector>

#include "screen/ui.h"

namespace pnx {

// position k >= 1 draws the panel at its place k; -k only runs the keys of
// the panel already on screen there. entries[0] is the title, 1..n the
// entries. spacing: rows from one entry to the next (-1: 18 \ n; above 3: 3;
// 0 or less: 1; also made small enough for the panel to fit above the status
// line); the value is changed in the caller's variable. choice in: the entry
// highlighted first (0: the first); -e draws with entry e highlighted and
// returns without reading keys. Out: the chosen entry, 0 after Esc.
void MainMenuPanel(Ui& ui, int& position, std::vector<std::string>& entries, int& background,
                   int& foreground, int& spacing, int& choice);

// How MainMenuPanel is shown, for callers.
enum class PanelMode {
  DrawAndRun,  // draw the panel, then run its keys
  RunShown,    // run the keys of the panel already on screen
  DrawOnly,    // draw it with the choice highlighted and return without reading keys
};

struct PanelRequest {
  PanelMode mode = PanelMode::DrawAndRun;
  int position = 1;    // the panel's place, 1 and up
  int background = 0;  // the entries' colours
  int foreground = 7;
  int spacing = -1;    // rows from one entry to the next; -1: fitted to the entries
  int choice = 1;      // the entry highlighted first
};

struct PanelResult {
  int choice = 0;   // the chosen entry, 0 after Esc (DrawOnly: the highlighted one)
  int spacing = 1;  // the spacing used
};

// MainMenuPanel with a request and a result in place of its in/out arguments.
PanelResult ShowMainMenuPanel(Ui& ui, std::vector<std::string>& entries,
                              const PanelRequest& request);

}  // namespace pnx
