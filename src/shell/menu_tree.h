// The main menu tree: tables of entries (text, who sees it, action), the
// state the menus keep from one pass of the main loop to the next, and the
// areas' menus run from the top menu.
#pragma once

#include <string>
#include <vector>

#include "screen/submenu.h"
#include "shell/window_hooks.h"

namespace pnx {

struct Program;

// What the main loop does after an entry's action.
enum class MenuNext {
  Continue,  // back to the menu the action came from
  Rebuild,   // the menu rebuild point
  Restart,   // the restart point
  Quit,      // the program ends
};

// Top menu entries (their numbers are what the main loop dispatches on).
enum class Area { Help = 1, Contract = 2, Assumptions = 3, Reports = 4, Options = 5, Setup = 6 };

constexpr int kFirstUserEntry = 13, kLastUserEntry = 22;  // Contract Proposals entries of user items
constexpr int kAddUserEntry = 12;
constexpr int kUserEntryLength = 18;

// The menus built at the restart point and what every menu remembers.
struct MainMenuState {
  int choice = 1;  // the top entry highlighted when the panel comes back
  MenuState levels;
  SubMenu help, contract, wageUnit, jobClassification, assumptions, reports, options,
      equipment, layoffYears, setup;
};

// What the menu rebuild point builds for a configuration.
struct BuiltMenus {
  std::vector<std::string> top;      // 0: the title
  std::vector<std::string> reports;  // 1-based
  std::vector<ReportKind> reportKinds;  // what each reports entry runs, 1-based
  std::vector<std::string> outputWindows;  // 1-based
  int outputWindowOffset = 0;
};

// The top menu, the reports menu and the output-window list for `configuration`.
BuiltMenus MenusFor(int configuration);

// The sub-menus of the restart point, user items' entries emptied.
void BuildFixedMenus(MainMenuState& state);

// The menu rebuild point's menus into program.menus.
void BuildMenus(Program& program);

// The texts of the layoff year menu.
std::vector<std::string> LayoffYearEntries(int contractYears);

// "PNXHELP" + entry + "." + letter + "TX", the instructor reading the management texts.
std::string HelpFileName(int entry, int configuration);

// Runs the pull-down menu of top entry `area` until the user leaves it.
MenuNext RunArea(Program& program, int area);

// A message box at row 10 that waits for a key, then goes.
void ShowNotice(Program& program, const std::string& text);

}  // namespace pnx
