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

// A title and `count` placeholder entries, for a panel shown before the real
// menu tree exists.
std::vector<std::string> PlaceholderPanelEntries(int count);

// Shows the placeholder panel at position 1 in the default colours and runs
// it until the user leaves with Esc; a choice greys the panel and the next
// pass draws it again with that entry highlighted. Returns the last choice
// made before Esc (0 when none).
int RunPlaceholderPanel(Ui& ui, int count);

}  // namespace pnx
