/*
 * Runs the pull-down menus of the main menu from constant tables, in which an entry's position is
 * its number. RunArea finds the area behind a top menu entry, places and prepares its menu and
 * passes each chosen entry to the area's action, which opens a window, changes the program's state
 * or runs a nested menu. The MenuNext an action returns travels back up through runMenu, and
 * anything but Continue closes the menus on its way. BuildFixedMenus has to run before BuildMenus,
 * which fills in the reports menu for the configuration, and both before RunArea.
 */
#include "shell/menu_tree.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "screen/boxes.h"
#include "screen/editfield.h"
#include "screen/keyboard.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "variables/catalogue.h"
#include "session/data_load.h"
#include "variables/gather.h"
#include "variables/globals.h"
#include "formats/parameter_file.h"
#include "windows/output_window.h"

namespace pnx {

namespace {

// Who sees an entry, one bit per configuration.
enum Seen : unsigned {
  // The bit positions are the configuration numbers, so the two must change together: kNotUnion is
  // 3 and kEveryone is 7.
  kInstructor = 1u << 0,
  kManagement = 1u << 1,
  kUnion = 1u << 2,
  kNotUnion = kInstructor | kManagement,
  kEveryone = kNotUnion | kUnion,
};

// Configuration 2 tests bit 4: kNotUnion (3) has it clear, so the entry is hidden, while kEveryone
// (7) shows it. The configuration must not be negative, or the shift is undefined.
bool seenBy(unsigned seen, int configuration) { return (seen & (1u << configuration)) != 0; }

using Action = MenuNext (*)(Program&, int entry);

// The action is given the number of its entry, so one function can serve several entries and use
// the number as a page, group or mode.
struct MenuEntry {
  std::string_view text;
  Action act;
};

template <std::size_t N>
std::vector<std::string> textsOf(const MenuEntry (&entries)[N]) {
  // Slot 0 is a filler that makes the list 1-based: the first table row becomes entry 1.
  std::vector<std::string> items{""};
  for (const MenuEntry& e : entries) items.emplace_back(e.text);
  return items;
}

constexpr int kNoticeRow = 10, kNoticeWidth = 40;
constexpr int kSubMenuColumn = 14;
constexpr int kUserItems = 5;
constexpr int kNewtonTop = 12;
// Indexed by contract length less one: 19 for one year, 22 for two and 24 for three.
constexpr int kNewtonBottoms[] = {19, 22, 24};  // by contract length
constexpr int kMultiplierParameter = 12;        // miscellaneous: the I/S adjustment multiplier
constexpr int kContractLengthItem = 1, kHiringItem = 4, kWorkweekItem = 5;
constexpr int kWagePage = 2;

// --- calls into the windows ----------------------------------------------------

void runModel(Program& program, int mode) {
  RunModel(program, mode);
}

MenuNext openPage(Program& program, PageKind kind, int page, int top = 0, int bottom = 0) {
  program.windows.openInputWindow(program, InputWindowRequest{kind, page, top, bottom});
  return MenuNext::Continue;
}

MenuNext editSingleItem(Program& program, int level, int item) {
  // Used only to have a position worked out beside the highlighted entry; this menu is never run.
  SubMenu at;
  PlaceBesideHighlight(program.mainMenu.levels, level, at);
  program.windows.editSingleItem(program, item, at.row, at.col);
  return MenuNext::Continue;
}

// Runs `menu`; a next step other than Continue leaves it and is handed back.
template <typename Act>
MenuNext runMenu(Program& program, SubMenu& menu, const Act& act) {
  // Stays Continue when the user leaves the menu without an action asking for more, since any
  // other value closes the menu at once.
  MenuNext next = MenuNext::Continue;
  RunSubMenu(program.ui, program.mainMenu.levels, menu, program.ui.colours.menuScheme,
             [&](int entry) {
               next = act(entry);
               return next == MenuNext::Continue ? SubMenuStep::Stay : SubMenuStep::Leave;
             });
  return next;
}

// The entry's action from its table; entries past the table do nothing.
template <std::size_t N>
MenuNext fromTable(const MenuEntry (&entries)[N], Program& program, int entry) {
  // The tables count from 0 and the entries from 1, so entry 1 runs entries[0]; the test keeps the
  // index inside the table.
  if (entry < 1 || entry > static_cast<int>(N)) return MenuNext::Continue;
  return entries[entry - 1].act(program, entry);
}

// A nested menu opened beside the highlighted entry of its parent's level.
int pickOnceBeside(Program& program, SubMenu& menu, int parentLevel) {
  // The position comes from the highlight at parentLevel, so this must be the level of the menu
  // the nested one opens from. The callers take a result of 0 as nothing chosen.
  PlaceBesideHighlight(program.mainMenu.levels, parentLevel, menu);
  return PickOnce(program.ui, program.mainMenu.levels, menu, program.ui.colours.menuScheme);
}

// --- Information & Help, Assumptions, Reports --------------------------------------

MenuNext viewHelp(Program& program, int entry) {
  program.windows.viewTextFile(program, HelpFileName(entry, program.menus.configuration));
  return MenuNext::Continue;
}

MenuNext assumptionPage(Program& program, int entry) {
  return openPage(program, PageKind::Assumption, entry);
}

// The order matters beyond the screen: the entry number becomes part of the help file's name, so
// "Reference" opens a PNXHELP4 file.
constexpr MenuEntry kHelpEntries[] = {
    {"Introduction", viewHelp}, {"PNX I/O Summary", viewHelp},
    {"Operating PNX", viewHelp}, {"Reference", viewHelp}};

constexpr MenuEntry kAssumptionEntries[] = {{"Economic", assumptionPage},
                                            {"Workforce", assumptionPage}};

struct ReportEntry {
  std::string_view text;
  unsigned seen;
  ReportKind kind;
};
// Entry numbers depend on who is looking, because MenusFor leaves out the rows a configuration
// does not see. Entry 2 is the Income Statement for management but Real Net Pay by Job for the
// union, so actions must go by reportKinds and not by position in this table.
constexpr ReportEntry kReportEntries[] = {
    {"Contract Summary", kEveryone, ReportKind::Summary},
    {"Income Statement", kNotUnion, ReportKind::Income},
    {"Real Net Pay by Job (Slow)", kEveryone, ReportKind::NetPay},
    {"Management Options Report", kNotUnion, ReportKind::Options},
    {"Proposal Costing Summary", kEveryone, ReportKind::Costing},
    {"Breakdown of Cost by Item", kEveryone, ReportKind::ItemCosts},
    {"Take-Home Pay Compared", kEveryone, ReportKind::TakeHome},
    {"Explain the Costing", kEveryone, ReportKind::CostingExplained},
};

// The report an entry of the menu as built runs, whatever the configuration
// has become since.
MenuNext reportEntry(Program& program, int entry) {
  // Slot 0 of the list is unused, so the valid entries run from 1 to size() - 1.
  const std::vector<ReportKind>& kinds = program.menus.reportKinds;
  if (entry >= 1 && entry < static_cast<int>(kinds.size()))
    program.windows.report(program, kinds[static_cast<std::size_t>(entry)]);
  return MenuNext::Continue;
}

// --- Contract Proposals --------------------------------------------------------------

MenuNext contractLength(Program& program, int) {
  // A contract of no years means nothing: the editor comes back until it has one.
  do editSingleItem(program, program.mainMenu.contract.level, kContractLengthItem);
  while (program.vars.SingleItems(kContractLengthItem).value == 0);
  // Placed after the loop so that it never works from a contract length of zero.
  ApplyContractLength(program.vars, program.config.contractYears);
  return MenuNext::Continue;
}

MenuNext wageChanges(Program& program, int) {
  SubMenu& menu = program.mainMenu.wageUnit;
  // Enter on the other unit zeroes every wage change: the bar starts on the unit in force.
  menu.highlight = std::clamp<int>(program.config.wageUnit, 1, 2);
  const int chosen = pickOnceBeside(program, menu, program.mainMenu.contract.level);
  // Leaving the unit menu without a choice changes no unit and opens no wage page.
  if (chosen == 0) return MenuNext::Continue;
  ChangeWageUnit(program.vars, program.config.wageUnit, static_cast<int16_t>(chosen));
  return openPage(program, PageKind::Proposal, kWagePage);
}

// The entry number is the page number: COLA, the third entry, opens page 3. Moving a row of
// kContractEntries would therefore open the wrong page.
MenuNext proposalPage(Program& program, int entry) {
  return openPage(program, PageKind::Proposal, entry);
}

MenuNext rateClassEditor(Program& program, int mode) {
  program.windows.rateClassEditor(program, mode);
  // Set after the editor returns, for both entries that lead here and whether or not anything was
  // changed.
  program.model.recountClasses = true;
  return MenuNext::Continue;
}

MenuNext classificationFiles(Program& program, int) {
  // The text must equal the pattern OpenFilesFor compares with; any other would bring up the
  // proposal files.
  program.windows.files(program, std::string("*.JCD"));
  return MenuNext::Continue;
}

MenuNext classificationReport(Program& program, int) {
  program.windows.report(program, ReportKind::Classes);
  return MenuNext::Continue;
}

constexpr MenuEntry kJobClassificationEntries[] = {
    {"Modify Classes", rateClassEditor}, {"Assign Jobs", rateClassEditor},
    {"Save / Retrieve", classificationFiles}, {"View / Print", classificationReport}};

MenuNext jobClassification(Program& program, int) {
  runModel(program, 1);
  SubMenu& menu = program.mainMenu.jobClassification;
  PlaceBesideHighlight(program.mainMenu.levels, program.mainMenu.contract.level, menu);
  // This menu runs inside the contract menu's action, so the result is returned for the outer
  // runMenu to act on.
  return runMenu(program, menu,
                 [&](int e) { return fromTable(kJobClassificationEntries, program, e); });
}

// With the leading blank the menu gives its entries when it first lays them
// out, so an entry written later lines up with the others and its first
// letter chooses it.
std::string userEntryText(const UserItem& item) {
  return " " + TrimBlanks(item.description).substr(0, kUserEntryLength);
}

int usedUserItems(const VariablesState& vars) {
  // A count and not a position: with items 1 and 3 in use the result is 2, and item 3 is still
  // occupied until matchUserEntries closes the gap.
  int count = 0;
  for (int k = 1; k <= kUserItems; ++k) count += vars.userItems(k).inUse() ? 1 : 0;
  return count;
}

// The items in use move to the front, in their order, and the menu lists
// them after "<Add New Item>": entry 12 + k always opens item k, whether an
// item was emptied or the items came from a proposal file.
void matchUserEntries(Program& program) {
  UserItems& items = program.vars.userItems;
  int kept = 0;
  // Moving the items within the same array is sound because kept never passes k, so no item is
  // overwritten before it is read. With items 1, 3 and 4 in use, 3 moves to 2 and 4 to 3; the next
  // loop then empties 4 and 5.
  for (int k = 1; k <= kUserItems; ++k)
    if (items(k).inUse()) items(++kept) = items(k);
  for (int k = kept + 1; k <= kUserItems; ++k) items(k) = UserItem{};
  std::vector<std::string>& entries = program.mainMenu.contract.items;
  entries.resize(kLastUserEntry + 1);
  for (int e = kFirstUserEntry; e <= kLastUserEntry; ++e) {
    const int k = e - kAddUserEntry;
    // Entry 13 shows item 1. Entries past the items in use are blanked, among them 18 to 22, which
    // have no item behind them because there are only five.
    entries[static_cast<std::size_t>(e)] = k <= kept ? userEntryText(items(k)) : "";
  }
}

MenuNext addUserItem(Program& program, int) {
  VariablesState& vars = program.vars;
  vars.nextUserItem = static_cast<int16_t>(usedUserItems(vars) + 1);
  // With five items in use the next would be 6, so no window opens.
  if (vars.nextUserItem > kUserItems) return MenuNext::Continue;
  matchUserEntries(program);  // so the next item is the first free one
  program.windows.costEstimate(program, static_cast<int>(vars.nextUserItem));
  // Matched again because the estimate window works on the item itself: its entry must show the
  // new description, or go if the item was left empty.
  matchUserEntries(program);
  return MenuNext::Continue;
}

MenuNext openUserItem(Program& program, int entry) {
  const int k = entry - kAddUserEntry;
  // Entries 18 to 22 exist in the menu but give k from 6 to 10, beyond the last item, and do
  // nothing.
  if (k < 1 || k > kUserItems) return MenuNext::Continue;
  program.windows.costEstimate(program, k);
  matchUserEntries(program);
  return MenuNext::Continue;
}

// "<Add New Item>" must stay twelfth, the number kAddUserEntry holds, because the user items'
// entries are counted from it.
constexpr MenuEntry kContractEntries[] = {
    {"Length of Contract", contractLength}, {"Wage Changes", wageChanges},
    {"COLA", proposalPage},                 {"Gainsharing", proposalPage},
    {"Breaks & Holidays", proposalPage},    {"Overtime Policy", proposalPage},
    {"Vacation Policy", proposalPage},      {"Health Plan", proposalPage},
    {"Pension Plan", proposalPage},         {"Severance & SUB", proposalPage},
    {"Job Classification", jobClassification}, {"<Add New Item>", addUserItem}};

MenuNext contractEntry(Program& program, int entry) {
  // Tested before the table, which ends at entry 12 and would ignore the user items.
  if (entry >= kFirstUserEntry) return openUserItem(program, entry);
  return fromTable(kContractEntries, program, entry);
}

constexpr std::string_view kWageUnitTexts[] = {"Percentage \xeb", "Dollar \xeb"};

// --- Management Options --------------------------------------------------------------

MenuNext equipment(Program& program, int) {
  SubMenu& menu = program.mainMenu.equipment;
  // The stored choice is the entry number, 1 to 3 in the order of kEquipmentTexts. Clamping keeps
  // the bar on an existing entry whatever value the configuration holds.
  menu.highlight = std::clamp<int>(program.config.equipmentChoice, 1, 3);
  const int chosen = pickOnceBeside(program, menu, program.mainMenu.options.level);
  if (chosen != 0) program.config.equipmentChoice = static_cast<int16_t>(chosen);
  return MenuNext::Continue;
}

MenuNext layoffs(Program& program, int) {
  const int years = program.config.contractYears;
  // With a single year there is nothing to choose, so the menu is skipped and the page for year 1
  // opens directly.
  if (years <= 1) return openPage(program, PageKind::Option, 1);
  SubMenu& menu = program.mainMenu.layoffYears;
  menu.items = LayoffYearEntries(years);
  menu.highlight = 1;
  PlaceBesideHighlight(program.mainMenu.levels, program.mainMenu.options.level, menu);
  // The chosen year is the page number. Years 1 to 3 use pages 1 to 3; page 4 belongs to the
  // Voluntary Severance Plan and page 5 to Employment at Newton.
  MenuNext next =
      runMenu(program, menu, [&](int year) { return openPage(program, PageKind::Option, year); });
  menu.items = {""};
  return next;
}

MenuNext newtonEmployment(Program& program, int) {
  // Clamped because it selects one of three entries in kNewtonBottoms: a length of 0 uses the
  // first and one of 5 the last.
  const int years = std::clamp<int>(program.config.contractYears, 1, 3);
  return openPage(program, PageKind::Option, 5, kNewtonTop, kNewtonBottoms[years - 1]);
}

MenuNext optionPage(Program& program, int entry) { return openPage(program, PageKind::Option, entry); }

MenuNext hiring(Program& program, int) {
  return editSingleItem(program, program.mainMenu.options.level, kHiringItem);
}

MenuNext workweek(Program& program, int) {
  return editSingleItem(program, program.mainMenu.options.level, kWorkweekItem);
}

constexpr MenuEntry kOptionEntries[] = {
    {"Automated Equipment", equipment},   {"Layoffs at Grandville", layoffs},
    {"Employment at Newton", newtonEmployment}, {"Voluntary Severance Plan", optionPage},
    {"Hiring vs. Attrition", hiring},     {"Workweek Scheduling", workweek}};

constexpr std::string_view kEquipmentTexts[] = {"Don't Invest", "Grandville", "Newton"};

// --- Setup PNX -------------------------------------------------------------------------

void saveParameters(Program& program) {
  Failure saved =
      SaveParametersOnly(program.vars, program.config, program.selections, program.model, MakeModelHooks(program));
  if (saved.ok || saved.lines.empty()) return;
  std::string text;
  // Joins the lines into one paragraph and ends each with a full stop: "Disk full" becomes "Disk
  // full.  " before the closing request for a key.
  for (const std::string& line : saved.lines) text += line + (line.ends_with('.') ? "  " : ".  ");
  ShowNotice(program, text + "Press any key to go on.");
}

MenuNext parameterGroup(Program& program, int group) {
  // Read before the editor opens, since the editor can change the parameter and the old
  // configuration is needed for the comparison afterwards.
  const int16_t remembered =
      ConfigurationNearest(program.vars.params(kMiscGroup, kConfigurationParameter));
  program.windows.parameterEditor(program, group);
  // Only the miscellaneous group is checked, as the configuration parameter belongs to it. Rebuild
  // closes the Setup menu and reaches the main loop through RunArea.
  if (group == kMiscGroup && AfterMiscellaneousEdited(program, remembered)) return MenuNext::Rebuild;
  return MenuNext::Continue;
}

MenuNext baseWageUpdate(Program& program, int) {
  const float multiplier = program.windows.baseWageUpdate(program);
  if (multiplier != 0) {
    // Stored before the save, which takes the parameters from program.vars. A multiplier of 0
    // leaves both the parameter and the file alone.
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
  program.windows.copyDisks(program);
  return MenuNext::Continue;
}

// The first six entries pass their own number to the parameter editor as the group, so their order
// must follow the group numbers.
constexpr MenuEntry kSetupEntries[] = {
    {"Health & Pension", parameterGroup}, {"Voluntary Severance", parameterGroup},
    {"New Equipment", parameterGroup},    {"Assumptions", parameterGroup},
    {"Tax Rates", parameterGroup},        {"Miscellaneous", parameterGroup},
    {"Wage Changes", baseWageUpdate},     {"Save Parameters", saveParametersEntry},
    {"Copy Disks", copyDisks}};

// --- the top menu ----------------------------------------------------------------------

MenuNext helpEntry(Program& p, int e) { return fromTable(kHelpEntries, p, e); }
MenuNext assumptionEntry(Program& p, int e) { return fromTable(kAssumptionEntries, p, e); }
MenuNext optionEntry(Program& p, int e) { return fromTable(kOptionEntries, p, e); }
MenuNext setupEntry(Program& p, int e) { return fromTable(kSetupEntries, p, e); }

// Lets RunArea call prepare for every area without testing for a null pointer.
void noPreparation(Program&) {}
// Done at each opening because the items may have changed since, for example through a retrieved
// proposal.
void prepareContract(Program& program) { matchUserEntries(program); }
void prepareReports(Program& program) { runModel(program, 7); }
// BuildFixedMenus leaves this menu with only its unused slot, so its entries have to be filled in
// here before it is drawn.
void prepareSetup(Program& program) { program.mainMenu.setup.items = textsOf(kSetupEntries); }

struct AreaEntry {
  std::string_view text;
  unsigned seen;
  // A pointer to member, so that the constant table can name a menu without being tied to one
  // program's state.
  SubMenu MainMenuState::*menu;
  void (*prepare)(Program&);  // before the menu is first drawn
  Action act;
  int rowOffset;  // the menu's top row is 2 x area + this
};

// The order sets both the top menu and the rows of the pull-down menus. Management Options opens
// at row 2 x 5 + 2 = 12, and Setup PNX at 2 x 6 + 0 = 12 as well.
constexpr AreaEntry kAreas[] = {
    {"Information & Help", kEveryone, &MainMenuState::help, noPreparation, helpEntry, 2},
    {"Contract Proposals", kEveryone, &MainMenuState::contract, prepareContract, contractEntry, 2},
    {"Assumptions", kEveryone, &MainMenuState::assumptions, noPreparation, assumptionEntry, 2},
    {"Reports & Projections", kEveryone, &MainMenuState::reports, prepareReports, reportEntry, 2},
    {"Management Options", kNotUnion, &MainMenuState::options, noPreparation, optionEntry, 2},
    // Nine entries: the menu starts higher to stay above the status line.
    {"Setup PNX", kInstructor, &MainMenuState::setup, prepareSetup, setupEntry, 0},
};


template <std::size_t N>
std::vector<std::string> oneBased(const std::string_view (&texts)[N]) {
  std::vector<std::string> items{""};
  for (std::string_view t : texts) items.emplace_back(t);
  return items;
}

// Row and column are not set here: RunArea or PlaceBesideHighlight supplies them each time the
// menu is opened.
SubMenu menuAt(int level, std::vector<std::string> items) {
  SubMenu menu;
  menu.level = level;
  menu.items = std::move(items);
  return menu;
}

}  // namespace

BuiltMenus MenusFor(int configuration) {
  // A number outside the known configurations is taken as the nearest one, so the shift in seenBy
  // stays within its bits.
  const int c = std::clamp<int>(configuration, kInstructorConfiguration, kUnionConfiguration);
  BuiltMenus built;
  built.top.push_back(std::string("*** PNX 2.2 ") + ConfigurationLetter(c) + " ***");
  for (const AreaEntry& area : kAreas)
    if (seenBy(area.seen, c)) built.top.emplace_back(area.text);

  built.reports.emplace_back();
  built.reportKinds.push_back(ReportKind::Summary);  // slot 0, unused
  for (const ReportEntry& e : kReportEntries) {
    // Text and kind are skipped or added together, which keeps the two lists in step: the same
    // index gives an entry's text and its report.
    if (!seenBy(e.seen, c)) continue;
    built.reports.emplace_back(e.text);
    built.reportKinds.push_back(e.kind);
  }

  // The list, its offset and so its count are fixed together, so an offered
  // entry always names a window that exists.
  const OutputWindowList list = OutputWindowListFor(c);
  built.outputWindowOffset = list.offset;
  built.outputWindows.emplace_back();
  for (int entry = 1; entry <= list.count; ++entry) built.outputWindows.emplace_back(list.name(entry));
  return built;
}

void BuildFixedMenus(MainMenuState& state) {
  state.help = menuAt(1, textsOf(kHelpEntries));
  state.contract = menuAt(2, textsOf(kContractEntries));
  // The table fills slots 0 to 12; this adds blank entries 13 to 22 for the user items.
  state.contract.items.resize(kLastUserEntry + 1);
  state.wageUnit = menuAt(3, oneBased(kWageUnitTexts));
  state.jobClassification = menuAt(3, textsOf(kJobClassificationEntries));
  state.assumptions = menuAt(1, textsOf(kAssumptionEntries));
  state.options = menuAt(1, textsOf(kOptionEntries));
  state.equipment = menuAt(3, oneBased(kEquipmentTexts));
  state.reports = menuAt(1, {""});
  state.layoffYears = menuAt(3, {""});
  state.setup = menuAt(1, {""});
}

void BuildMenus(Program& program) {
  MenuSetup& menus = program.menus;
  BuiltMenus built = MenusFor(menus.configuration);
  menus.topMenu = std::move(built.top);
  menus.reportsMenu = std::move(built.reports);
  menus.reportKinds = std::move(built.reportKinds);
  menus.outputWindows = std::move(built.outputWindows);
  menus.outputWindowOffset = static_cast<int16_t>(built.outputWindowOffset);
  // Counted from the list in menus, as the one in built has already been moved away; one is taken
  // off for the unused slot 0.
  menus.outputWindowCount = static_cast<int16_t>(menus.outputWindows.size() - 1);
  program.mainMenu.reports.items = menus.reportsMenu;
  // The list can become shorter on a rebuild, from eight reports to the union's six, so an old
  // highlight might lie past its end.
  program.mainMenu.reports.highlight = 1;
}

std::vector<std::string> LayoffYearEntries(int contractYears) {
  std::vector<std::string> items{""};
  // Three years give "Layoffs in Year 1" to "Layoffs in Year 3"; zero or fewer give only the
  // unused slot.
  for (int y = 1; y <= contractYears; ++y) items.push_back("Layoffs in Year " + std::to_string(y));
  return items;
}

std::string HelpFileName(int entry, int configuration) {
  // Configuration 0 has no texts under its own letter: entry 2 gives "PNXHELP2.MTX".
  const char letter = configuration == 0 ? 'M' : ConfigurationLetter(configuration);
  return "PNXHELP" + std::to_string(entry) + "." + letter + "TX";
}

MenuNext RunArea(Program& program, int area) {
  // The top menu as built lists the areas the configuration sees, in order.
  int shown = 0;
  for (const AreaEntry& it : kAreas) {
    // The order of the tests matters: shown is raised only for areas the configuration sees, so it
    // matches the numbering of the top menu. For the union, area 5 matches nothing and the call
    // ends with Continue.
    if (!seenBy(it.seen, program.menus.configuration) || ++shown != area) continue;
    SubMenu& menu = program.mainMenu.*it.menu;
    // The row comes from the place in kAreas and not from shown. The two agree as long as the
    // areas hidden from a configuration stand at the end of the table.
    const int position = static_cast<int>(&it - kAreas) + 1;
    menu.row = 2 * position + it.rowOffset;
    menu.col = kSubMenuColumn;
    // Must come before runMenu, because it may fill in or replace the entries about to be drawn.
    it.prepare(program);
    return runMenu(program, menu, [&](int entry) { return it.act(program, entry); });
  }
  return MenuNext::Continue;
}

void ShowNotice(Program& program, const std::string& text) {
  TellUntilKey(program.ui, text, kNoticeRow, kNoticeWidth);
}

}  // namespace pnx
