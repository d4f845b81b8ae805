#include "shell/menu_loop.h"

#include <algorithm>

#include "screen/boxes.h"
#include "screen/editfield.h"
#include "screen/keyboard.h"
#include "screen/panel.h"
#include "screen/submenu.h"
#include "shell/display.h"
#include "shell/exit_dialog.h"
#include "shell/startup.h"
#include "shell/title.h"
#include "variables/catalogue.h"
#include "variables/data_load.h"
#include "variables/gather.h"
#include "variables/parameter_file.h"

namespace pnx {

namespace {

constexpr int kNoticeRow = 10, kNoticeWidth = 40;
constexpr int kSubMenuColumn = 14;
constexpr int kUserItems = 5;
constexpr int kNewtonTop = 12;
constexpr int kNewtonBottoms[] = {19, 22, 24};  // by contract length
constexpr int kWageUnitParameter = 0;
constexpr int kMultiplierParameter = 12;  // miscellaneous group: the I/S adjustment multiplier
constexpr int kContractLengthItem = 1, kHiringItem = 4, kWorkweekItem = 5;
constexpr int kWagePage = 2;

using Action = MenuNext (*)(Program&, int entry);

void notAvailable(Program& program) {
  ShowNotice(program, "This part of PNX is not available yet.  Press any key to go on.");
}

// Calls a window hook, or tells the user it is not there yet. True when it ran.
template <typename Hook, typename... Args>
bool callHook(Program& program, const Hook& hook, Args&&... args) {
  if (!hook) {
    notAvailable(program);
    return false;
  }
  hook(program, std::forward<Args>(args)...);
  return true;
}

void runModel(Program& program, int mode) {
  RunModel(program.vars, program.globals, program.model, mode, MakeModelHooks(program));
}

bool openPage(Program& program, PageKind kind, int page, int top = 0, int bottom = 0) {
  return callHook(program, program.windows.openInputWindow, InputWindowRequest{kind, page, top, bottom});
}

// Where a pop-up for the highlighted entry of `level` goes.
SubMenu besideHighlight(Program& program, int level, SubMenu menu = {}) {
  PlaceBesideHighlight(program.mainMenu.levels, level, menu);
  return menu;
}

void editSingleItem(Program& program, int level, int item) {
  SubMenu at = besideHighlight(program, level);
  callHook(program, program.windows.editSingleItem, item, at.row, at.col);
}

// Runs `menu` with one action per entry; a next step other than Continue
// leaves the menu and is handed back.
MenuNext runMenu(Program& program, SubMenu& menu, const auto& act) {
  MenuNext next = MenuNext::Continue;
  RunSubMenu(program.ui, program.mainMenu.levels, menu, program.ui.colours.menuScheme,
             [&](int entry) {
               next = act(entry);
               return next == MenuNext::Continue ? SubMenuStep::Stay : SubMenuStep::Leave;
             });
  return next;
}

// --- Information & Help ------------------------------------------------------

MenuNext viewHelp(Program& program, int entry) {
  callHook(program, program.windows.viewTextFile, HelpFileName(entry, program.globals.configuration));
  return MenuNext::Continue;
}

// --- Contract Proposals --------------------------------------------------------

MenuNext contractLength(Program& program, int) {
  if (!program.windows.editSingleItem) {
    notAvailable(program);
    return MenuNext::Continue;
  }
  // A contract of no years means nothing: the editor comes back until it has one.
  do editSingleItem(program, 2, kContractLengthItem);
  while (program.vars.SingleItems(kContractLengthItem).value == 0);
  ApplyContractLength(program.vars, program.globals.contractYears);
  return MenuNext::Continue;
}

MenuNext wageChanges(Program& program, int) {
  SubMenu& menu = program.mainMenu.wageUnit;
  PlaceBesideHighlight(program.mainMenu.levels, program.mainMenu.contract.level, menu);
  int chosen = PickOnce(program.ui, program.mainMenu.levels, menu, program.ui.colours.menuScheme);
  if (chosen == 0) return MenuNext::Continue;
  ChangeWageUnit(program.vars, program.globals.wageUnit, static_cast<int16_t>(chosen));
  openPage(program, PageKind::Proposal, kWagePage);
  return MenuNext::Continue;
}

MenuNext proposalPage(Program& program, int entry) {
  openPage(program, PageKind::Proposal, entry);
  return MenuNext::Continue;
}

MenuNext jobClassificationEntry(Program& program, int entry) {
  WindowHooks& w = program.windows;
  switch (entry) {
    case 1:
    case 2:
      if (callHook(program, w.rateClassEditor, entry)) program.model.recountClasses = true;
      break;
    case 3: callHook(program, w.files, std::string("*.JCD")); break;
    default: callHook(program, w.report, ReportKind::RateClassification); break;
  }
  return MenuNext::Continue;
}

MenuNext jobClassification(Program& program, int) {
  runModel(program, 1);
  SubMenu& menu = program.mainMenu.jobClassification;
  PlaceBesideHighlight(program.mainMenu.levels, program.mainMenu.contract.level, menu);
  return runMenu(program, menu, [&](int e) { return jobClassificationEntry(program, e); });
}

std::string userEntryText(const UserItem& item) {
  return TrimBlanks(item.description).substr(0, kUserEntryLength);
}

int usedUserItems(const VariablesState& vars) {
  int count = 0;
  for (int k = 1; k <= kUserItems; ++k) count += vars.userItems(k).inUse() ? 1 : 0;
  return count;
}

MenuNext addUserItem(Program& program, int) {
  VariablesState& vars = program.vars;
  vars.nextUserItem = static_cast<int16_t>(usedUserItems(vars) + 1);
  if (vars.nextUserItem > kUserItems) return MenuNext::Continue;
  if (!callHook(program, program.windows.costEstimate, static_cast<int>(vars.nextUserItem)))
    return MenuNext::Continue;
  const UserItem& item = vars.userItems(vars.nextUserItem);
  if (!item.inUse()) return MenuNext::Continue;
  std::vector<std::string>& entries = program.mainMenu.contract.items;
  const int at = std::max(LastNonEmpty(entries), kAddUserEntry) + 1;
  if (at <= kLastUserEntry) entries[static_cast<std::size_t>(at)] = userEntryText(item);
  return MenuNext::Continue;
}

// An emptied item goes from the menu and from the items alike, so every
// entry still opens the item it shows.
void removeUserItem(Program& program, int entry) {
  std::vector<std::string>& entries = program.mainMenu.contract.items;
  entries.erase(entries.begin() + entry);
  entries.emplace_back();
  UserItems& items = program.vars.userItems;
  for (int k = entry - kAddUserEntry; k < kUserItems; ++k) items(k) = items(k + 1);
  items(kUserItems) = UserItem{};
}

MenuNext openUserItem(Program& program, int entry) {
  const int k = entry - kAddUserEntry;
  if (k < 1 || k > kUserItems) return MenuNext::Continue;
  if (!callHook(program, program.windows.costEstimate, k)) return MenuNext::Continue;
  const UserItem& item = program.vars.userItems(k);
  program.mainMenu.contract.items[static_cast<std::size_t>(entry)] = userEntryText(item);
  if (!item.inUse()) removeUserItem(program, entry);
  return MenuNext::Continue;
}

constexpr Action kContractActions[] = {
    contractLength, wageChanges,  proposalPage, proposalPage, proposalPage,      proposalPage,
    proposalPage,   proposalPage, proposalPage, proposalPage, jobClassification, addUserItem};

MenuNext contractEntry(Program& program, int entry) {
  if (entry >= kFirstUserEntry) return openUserItem(program, entry);
  return kContractActions[entry - 1](program, entry);
}

// --- Assumptions, Reports ------------------------------------------------------

MenuNext assumptionPage(Program& program, int entry) {
  openPage(program, PageKind::Assumption, entry);
  return MenuNext::Continue;
}

MenuNext reportEntry(Program& program, int entry) {
  const std::vector<ReportKind>& kinds = program.menus.reportKinds;
  if (entry >= 1 && entry < static_cast<int>(kinds.size()))
    callHook(program, program.windows.report, kinds[static_cast<std::size_t>(entry)]);
  return MenuNext::Continue;
}

// --- Management Options --------------------------------------------------------

MenuNext equipment(Program& program, int) {
  SubMenu& menu = program.mainMenu.equipment;
  PlaceBesideHighlight(program.mainMenu.levels, program.mainMenu.options.level, menu);
  int chosen = PickOnce(program.ui, program.mainMenu.levels, menu, program.ui.colours.menuScheme);
  if (chosen != 0) program.globals.equipmentChoice = static_cast<int16_t>(chosen);
  return MenuNext::Continue;
}

MenuNext layoffs(Program& program, int) {
  const int years = program.globals.contractYears;
  if (years <= 1) {
    openPage(program, PageKind::Option, 1);
    return MenuNext::Continue;
  }
  SubMenu& menu = program.mainMenu.layoffYears;
  menu.items = LayoffYearEntries(years);
  menu.highlight = 1;
  PlaceBesideHighlight(program.mainMenu.levels, program.mainMenu.options.level, menu);
  MenuNext next = runMenu(program, menu, [&](int year) {
    openPage(program, PageKind::Option, year);
    return MenuNext::Continue;
  });
  menu.items = {""};
  return next;
}

MenuNext newtonEmployment(Program& program, int) {
  const int years = std::clamp<int>(program.globals.contractYears, 1, 3);
  openPage(program, PageKind::Option, 5, kNewtonTop, kNewtonBottoms[years - 1]);
  return MenuNext::Continue;
}

MenuNext optionPage(Program& program, int entry) {
  openPage(program, PageKind::Option, entry);
  return MenuNext::Continue;
}

MenuNext hiring(Program& program, int) {
  editSingleItem(program, program.mainMenu.options.level, kHiringItem);
  return MenuNext::Continue;
}

MenuNext workweek(Program& program, int) {
  editSingleItem(program, program.mainMenu.options.level, kWorkweekItem);
  return MenuNext::Continue;
}

constexpr Action kOptionActions[] = {equipment, layoffs, newtonEmployment, optionPage, hiring,
                                     workweek};

// --- Setup PNX -----------------------------------------------------------------

void saveParameters(Program& program) {
  DataLoadResult saved =
      SaveParametersOnly(program.vars, program.globals, program.model, &program.ui);
  if (!saved.ok && !saved.lines.empty()) ShowNotice(program, saved.lines.front());
}

MenuNext parameterGroup(Program& program, int group) {
  const float& configurationParameter = program.vars.params(kMiscGroup, kConfigurationParameter);
  const int16_t remembered = ConfigurationNearest(configurationParameter);
  if (!callHook(program, program.windows.parameterEditor, group)) return MenuNext::Continue;
  if (group == kMiscGroup && AfterMiscellaneousEdited(program, remembered)) return MenuNext::Rebuild;
  return MenuNext::Continue;
}

MenuNext baseWageUpdate(Program& program, int) {
  if (!program.windows.baseWageUpdate) {
    notAvailable(program);
    return MenuNext::Continue;
  }
  const float multiplier = program.windows.baseWageUpdate(program);
  if (multiplier != 0) {
    program.vars.params(kMiscGroup, kMultiplierParameter) = multiplier;
    saveParameters(program);
  }
  return MenuNext::Continue;
}

MenuNext saveParametersEntry(Program& program, int) {
  saveParameters(program);
  return MenuNext::Continue;
}

MenuNext copyDisks(Program& program, int) {
  callHook(program, program.windows.copyDisks);
  return MenuNext::Continue;
}

constexpr Action kSetupActions[] = {parameterGroup, parameterGroup, parameterGroup,
                                    parameterGroup, parameterGroup, parameterGroup,
                                    baseWageUpdate, saveParametersEntry, copyDisks};

// --- the areas -------------------------------------------------------------------

template <std::size_t N>
MenuNext fromTable(const Action (&actions)[N], Program& program, int entry) {
  if (entry < 1 || entry > static_cast<int>(N)) return MenuNext::Continue;
  return actions[entry - 1](program, entry);
}

MenuNext optionEntry(Program& program, int entry) { return fromTable(kOptionActions, program, entry); }
MenuNext setupEntry(Program& program, int entry) { return fromTable(kSetupActions, program, entry); }

void noPreparation(Program&) {}
void prepareReports(Program& program) { runModel(program, 7); }
void prepareSetup(Program& program) { program.mainMenu.setup.items = SetupEntries(); }

struct AreaSpec {
  SubMenu MainMenuState::*menu;
  void (*prepare)(Program&);  // before the menu is first drawn
  Action act;
  int rowOffset;  // the menu's top row is 2 x area + this
};

constexpr AreaSpec kAreas[] = {
    {&MainMenuState::help, noPreparation, viewHelp, 2},
    {&MainMenuState::contract, noPreparation, contractEntry, 2},
    {&MainMenuState::assumptions, noPreparation, assumptionPage, 2},
    {&MainMenuState::reports, prepareReports, reportEntry, 2},
    {&MainMenuState::options, noPreparation, optionEntry, 2},
    {&MainMenuState::setup, prepareSetup, setupEntry, 0},  // nine entries: it starts higher
};

}  // namespace

void ShowNotice(Program& program, const std::string& text) {
  Ui& ui = program.ui;
  const platform::CursorState cursor = ui.screen.cursor;
  LocateCursor(ui.screen, kNoticeRow, 1);
  MessageBox(ui, text, kNoticeWidth, ui.colours.boxScheme);
  GetKey(ui);
  RemoveMessageBox(ui);
  ui.screen.cursor = cursor;
}

MenuNext RunArea(Program& program, int area) {
  if (area < 1 || area > static_cast<int>(std::size(kAreas))) return MenuNext::Continue;
  const AreaSpec& spec = kAreas[area - 1];
  SubMenu& menu = program.mainMenu.*spec.menu;
  menu.row = 2 * area + spec.rowOffset;
  menu.col = kSubMenuColumn;
  spec.prepare(program);
  return runMenu(program, menu, [&](int entry) { return spec.act(program, entry); });
}

MenuExit MainMenuLoop(Program& program) {
  Ui& ui = program.ui;
  MainMenuState& state = program.mainMenu;
  state.choice = 1;
  for (;;) {
    std::vector<std::string> entries = program.menus.topMenu;
    PanelResult shown = ShowMainMenuPanel(
        ui, entries,
        {.position = 1, .background = ui.colours.defaultBg, .foreground = ui.colours.defaultFg,
         .spacing = 2, .choice = state.choice});
    MenuNext next;
    if (shown.choice == 0) {
      next = RunExitDialog(program);
    } else {
      state.choice = shown.choice;
      next = RunArea(program, shown.choice);
    }
    switch (next) {
      case MenuNext::Continue: break;
      case MenuNext::Quit: return MenuExit::Quit;
      case MenuNext::Restart: return MenuExit::Restart;
      case MenuNext::Rebuild: return MenuExit::Rebuild;
    }
  }
}

void InstallShellHooks(Program& program) {
  program.hooks.setUpDisplay = [](Program& p) { SetUpDisplay(p.ui); };
  program.hooks.showTitle = [](Program& p) { ShowTitle(p.ui); };
  program.hooks.buildFixedMenus = [](Program& p) { BuildFixedMenus(p.mainMenu); };
  program.hooks.buildMenus = BuildMenus;
  program.hooks.mainMenuLoop = MainMenuLoop;
}

}  // namespace pnx
