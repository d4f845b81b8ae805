// The main menu tree and the exit dialog, driven by scripted keys through
// the whole start-up on a copy of the sample exercise. The windows are
// recording hooks.
#include "shell/menu_tree.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "screen/editfield.h"
#include "shell/exit_dialog.h"
#include "support/program_harness.h"
#include "formats/parameter_file.h"

namespace pnx {
namespace {

// Item descriptions are set at a fixed 30 characters: shorter text is filled with blanks and
// longer text is cut. "Retraining fund for laid-off workers" becomes "Retraining fund for laid-off
// w", which is what the user item tests expect to read back.
std::string padded(const std::string& text) {
  std::string d = text;
  d.resize(30, ' ');
  return d;
}

// Each test scripts keys, lets the real menus run on them, and compares the text that the window
// hooks appended to log. Order matters: Fresh builds the program and its folder, then a test may
// change the parameter file or the hooks, and Run comes last. Anything set before Fresh is lost,
// since Fresh clears the records and callbacks and replaces the harness.
class MainMenu : public ::testing::Test {
 protected:
  // Gives a test without a table its program. Tests that loop over cases call Fresh again for each
  // case and discard this one.
  void SetUp() override { Fresh(); }

  // A new program in a new folder, for the next case of a table; the
  // switches given are added to "/NL".
  void Fresh(const std::vector<std::string>& switches = {}) {
    log.clear();
    descriptions.clear();
    seenDescriptions.clear();
    panels.clear();
    highlighted.clear();
    // The callbacks often capture locals of one case by reference, so they must not live on into
    // the next case.
    onInputWindow = nullptr;
    onSingleItem = nullptr;
    onParameters = nullptr;
    std::string commandLine = "/NL";
    for (const std::string& s : switches) commandLine += " " + s;
    // The old program is destroyed before the new one is built. Without this line make_unique
    // would construct the second harness while the first still existed.
    harness.reset();
    harness = std::make_unique<testing::ProgramHarness>(testing::HarnessOptions{.commandLine = commandLine});
    // This pointer is borrowed from the harness and has to be taken again after each rebuild, as
    // do the hooks, which belong to the new program.
    program = &harness->program();
    InstallRecordingWindows();
  }

  // The team's parameter file in place of the instructor's.
  void UseParameterFile(const std::string& name) {
    // A fresh folder already serves the instructor's file under this name. For a team, the
    // contents of its file are written over PNX.PRM, so the call belongs between Fresh and Run.
    if (name == "PNX.PRM") return;
    harness->folder().write("PNX.PRM", harness->folder().read(name));
  }

  // Whether the screen showed the text while the program waited for a key.
  bool everShowed(const std::string& text) const {
    // Key waits count from 1. The screen left at the end is checked separately below, because no
    // wait follows it.
    for (int n = 1; n <= harness->keyWaits(); ++n)
      if (harness->screenAtKey(n).shows(text)) return true;
    return harness->shows(text);
  }

  // Each hook appends its words and one trailing blank to log, so a whole run reads as a single
  // string in the order the windows were opened. The hooks read no keys and return at once, so the
  // next scripted key goes to the menu that opened the window.
  void InstallRecordingWindows() {
    WindowHooks& w = program->windows;
    w.openInputWindow = [this](Program& p, const InputWindowRequest& r) {
      const char kind = r.kind == PageKind::Proposal ? 'P' : r.kind == PageKind::Assumption ? 'A' : 'O';
      log += std::string("input ") + kind + std::to_string(r.page);
      // A request with top 0 carries no row range and is logged by page alone, as "input P3 ". The
      // Newton page for one year has a range and gives "input O5 12-19 ".
      if (r.top != 0) log += " " + std::to_string(r.top) + "-" + std::to_string(r.bottom);
      log += " ";
      if (onInputWindow) onInputWindow(p, r);
    };
    w.editSingleItem = [this](Program& p, int item, int, int) {
      log += "single " + std::to_string(item) + " ";
      if (onSingleItem) onSingleItem(p, item);
    };
    w.costEstimate = [this](Program& p, int item) {
      log += "cost " + std::to_string(item) + " ";
      // The description is noted before it is replaced, so seenDescriptions shows which item the
      // menu really opened, not only its number.
      seenDescriptions.push_back(TrimBlanks(p.vars.userItems(item).description));
      // Each opening uses up one scripted description. Once the queue is empty the item is left as
      // it was found, like an editor closed without a change.
      if (!descriptions.empty()) {
        p.vars.userItems(item).description = padded(descriptions.front());
        descriptions.pop_front();
      }
    };
    w.viewTextFile = [this](Program&, const std::string& name) { log += "view " + name + " "; };
    w.report = [this](Program&, ReportKind kind) {
      log += "report " + std::string(ReportKindName(kind)) + " ";
    };
    w.files = [this](Program&, const std::string& pattern) { log += "files " + pattern + " "; };
    w.rateClassEditor = [this](Program&, int mode) { log += "classes " + std::to_string(mode) + " "; };
    w.parameterEditor = [this](Program& p, int group) {
      log += "params " + std::to_string(group) + " ";
      if (onParameters) onParameters(p, group);
    };
    w.copyDisks = [this](Program&) { log += "copy "; };
    w.saveProposal = [this](Program&, const std::string& name, const std::string& mode) {
      log += "save " + name + " " + mode + " ";
    };
    // F1 in the panel: a look at the main menu as it stands.
    program->ui.onHelp = [this](Ui& ui) {
      // Each of the 24 rows adds 80 characters and a line end, so a row starts every 81
      // characters. The top menu test computes its offsets from this.
      std::string shot;
      for (int r = 1; r <= 24; ++r) shot += ReadScreenText(ui.screen, r, 1, 80) + "\n";
      panels.push_back(shot);
      // Pushed together with the panel text, so the nth F1 has the same index in both vectors.
      highlighted.push_back(highlightedEntry(ui));
    };
  }

  // The panel entry in the reverse colours (rows 5, 7, ...), 0 for none.
  static int highlightedEntry(Ui& ui) {
    // The bar is recognised by the default colours with foreground and background exchanged. One
    // cell in column 4 of each entry row is enough to tell.
    const uint8_t reverse = MakeAttribute(ui.colours.defaultBg, ui.colours.defaultFg);
    for (int e = 1; e <= 6; ++e)
      if (ui.screen.cell(2 * e + 3, 4).attr == reverse) return e;
    return 0;
  }

  // The keys must lead all the way out of the program, normally ending with Esc for the exit
  // dialog and Esc to quit. A run that ends as stopped fails the test here, whatever the test
  // checks itself.
  void Run(std::vector<int> keys) {
    for (int k : keys) harness->keys({k});
    result = harness->run();
    EXPECT_FALSE(result.stopped());
  }

  // The entry texts of a 1-based menu, trimmed, up to the last non-empty one.
  static std::vector<std::string> texts(const std::vector<std::string>& items) {
    // Slot 0 of a menu is not an entry, so reading starts at 1. Empty texts between used ones are
    // kept, which means a gap shows up in a comparison instead of closing silently.
    std::vector<std::string> out;
    for (int i = 1; i <= LastNonEmpty(items); ++i) out.push_back(TrimBlanks(items[static_cast<std::size_t>(i)]));
    return out;
  }

  // Owns the program that the pointer below refers to, along with its folder and console.
  std::unique_ptr<testing::ProgramHarness> harness;
  Program* program = nullptr;
  StartUpResult result;
  std::string log;
  // Texts that successive cost estimate windows will enter, taken from the front.
  std::deque<std::string> descriptions;
  std::vector<std::string> seenDescriptions;
  std::vector<std::string> panels;
  std::vector<int> highlighted;
  // Optional extra behaviour for a recorded window, run after the window is logged. Tests use
  // these to change values as a user would in the real window.
  std::function<void(Program&, const InputWindowRequest&)> onInputWindow;
  std::function<void(Program&, int)> onSingleItem;
  std::function<void(Program&, int)> onParameters;
};

constexpr int Esc = key::Esc, Enter = key::Enter, F1 = key::F1;

TEST_F(MainMenu, EachConfigurationHasItsTopMenuReportsAndOutputWindows) {
  struct Case {
    const char* file;
    std::vector<std::string> args;
    const char* title;
    std::vector<std::string> entries;
    std::vector<std::string> reports;
    // The count leaves out the unused slot 0. The offset turns a position in the shown list into
    // one in the full list of 11: the union's first window, the labor costs, is the instructor's
    // sixth (1 + 5), and 5 + 6 gives 11.
    std::size_t windows;
    int offset;
  };
  const std::vector<std::string> all = {"Information & Help", "Contract Proposals", "Assumptions",
                                        "Reports & Projections", "Management Options", "Setup PNX"};
  const std::vector<std::string> managementReports = {"Contract Summary", "Income Statement",
                                                "Real Net Pay by Job (Slow)", "Management Options Report",
                                                "Proposal Costing Summary", "Breakdown of Cost by Item",
                                                "Take-Home Pay Compared", "Explain the Costing"};
  const std::vector<std::string> unionReports = {"Contract Summary", "Real Net Pay by Job (Slow)",
                                                 "Proposal Costing Summary", "Breakdown of Cost by Item",
                                                 "Take-Home Pay Compared", "Explain the Costing"};
  const Case cases[] = {
      {"PNX.PRM", {}, "*** PNX 2.2 I ***", all, managementReports, 11, 0},
      {"PNXM.PRM", {}, "*** PNX 2.2 M ***", {all.begin(), all.begin() + 5}, managementReports, 11, 0},
      {"PNXU.PRM", {}, "*** PNX 2.2 U ***", {all.begin(), all.begin() + 4}, unionReports, 6, 5},
      // Instructor menus on a union file: the list and its offset still agree.
      {"PNXU.PRM", {"/IOR"}, "*** PNX 2.2 I ***", all, managementReports, 11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.args.empty() ? "" : " " + c.args[0]));
    // Fresh has to come first, because the parameter file is written into the folder it creates.
    Fresh(c.args);
    UseParameterFile(c.file);
    // F1 takes the picture of the main menu, then Esc opens the exit dialog and the second Esc
    // quits.
    Run({F1, Esc, Esc});
    ASSERT_EQ(panels.size(), 1u);
    const std::string& shot = panels[0];
    EXPECT_NE(shot.find(c.title), std::string::npos) << shot;
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      // For i = 0 the offset is 81 * 4 = 324, which skips four rows and lands on screen row 5,
      // where the first entry stands.
      std::string row = shot.substr(81 * (2 * (i + 1) + 2), 80);  // entry e on row 2e + 3
      EXPECT_EQ(TrimBlanks(row.substr(4, 22)), c.entries[i]) << row;
    }
    // One more than the entries, for the unused slot 0.
    EXPECT_EQ(program->menus.topMenu.size(), c.entries.size() + 1);
    EXPECT_EQ(texts(program->menus.reportsMenu), c.reports);
    EXPECT_EQ(program->menus.outputWindows.size() - 1, c.windows);
    EXPECT_EQ(program->menus.outputWindowCount, static_cast<int16_t>(c.windows));
    EXPECT_EQ(program->menus.outputWindowOffset, c.offset);
    EXPECT_EQ(TrimBlanks(program->menus.outputWindows.back()), "Pay Period Select");
  }
}

TEST_F(MainMenu, EveryEntryRunsItsAction) {
  struct Case { const char* file; std::vector<std::string> args; std::vector<int> keys; const char* log; };
  const Case cases[] = {
      {"PNX.PRM", {}, {'1', '3'}, "view PNXHELP3.MTX "},
      {"PNXU.PRM", {}, {'1', '1'}, "view PNXHELP1.UTX "},
      {"PNXM.PRM", {}, {'1', '4'}, "view PNXHELP4.MTX "},
      {"PNXU.PRM", {"/IOR"}, {'1', '2'}, "view PNXHELP2.MTX "},  // the menus' configuration
      {"PNX.PRM", {}, {'2', '3', '9', 'S'}, "input P3 input P9 input P10 "},
      {"PNX.PRM", {}, {'2', 'J', '1', '2', '3', '4'}, "classes 1 classes 2 files *.JCD report classes "},
      {"PNX.PRM", {}, {'3', '1', '2'}, "input A1 input A2 "},
      {"PNX.PRM", {}, {'4', '1', '2', '3', '4'}, "report summary report income report netpay report options "},
      {"PNXU.PRM", {}, {'4', '1', '2'}, "report summary report netpay "},
      // The second report is what the menu shows, whatever the file says.
      {"PNXU.PRM", {"/IOR"}, {'4', '2'}, "report income "},
      {"PNX.PRM", {}, {'5', '2', '3', '4', '5', '6'},
       "input O1 input O5 12-19 input O4 single 4 single 5 "},
      {"PNX.PRM", {}, {'6', '1', '5', '9'}, "params 1 params 5 copy "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.file << " " << c.log);
    Fresh(c.args);
    UseParameterFile(c.file);
    std::vector<int> keys = c.keys;
    // Four are enough for the deepest case, the job classification menu: one closes it, one closes
    // the contract menu, one opens the exit dialog and one quits. Shallower cases end earlier and
    // leave a key unread, which this test does not check.
    keys.insert(keys.end(), {Esc, Esc, Esc, Esc});
    Run(keys);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(MainMenu, SubMenusOpenBesideTheirEntries) {
  // The top is normally one row above the entry's own: entry 1 on row 5 gives 4 and entry 3 on row
  // 9 gives 8. Entry 6 on row 15 would give 14 but is expected at 12, the same as entry 5. The
  // contract menu is looked up at level 2, the others at level 1.
  struct Case { std::vector<int> keys; int level, top; };
  const Case cases[] = {
      {{'1', '1'}, 1, 4}, {{'3', '1'}, 1, 8}, {{'5', '4'}, 1, 12}, {{'6', '1'}, 1, 12},
      {{'2', '3'}, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    Fresh();
    int top = 0, left = 0;
    // The position is read from inside the window hook, while the menu that opened the window is
    // still up.
    auto note = [&, c](Program& p) {
      top = p.mainMenu.levels.levels[static_cast<std::size_t>(c.level)].top;
      left = p.mainMenu.levels.levels[static_cast<std::size_t>(c.level)].left;
    };
    // These two replace the recording hooks outright, so nothing is logged for them; they must be
    // set after Fresh.
    program->windows.viewTextFile = [&](Program& p, const std::string&) { note(p); };
    program->windows.parameterEditor = [&](Program& p, int) { note(p); };
    onInputWindow = [&](Program& p, const InputWindowRequest&) { note(p); };
    std::vector<int> keys = c.keys;
    keys.insert(keys.end(), {Esc, Esc, Esc, Esc});
    Run(keys);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(left, 14);
  }
}

TEST_F(MainMenu, WageUnitMenuChangesTheUnitOrLeavesWithoutTheWagePage) {
  onInputWindow = [](Program& p, const InputWindowRequest&) { p.vars.ProposalItems(2, 1).value = 4; };
  // The third key picks the second unit and opens the wage page, after which the unit menu is
  // gone. The fourth opens the unit menu again and the first Esc leaves it. The log therefore
  // holds one wage page, and both the unit and the value 4 stay.
  Run({'2', '2', '2', '2', Esc, Esc, Esc, Esc, Esc});
  EXPECT_EQ(log, "input P2 ");
  EXPECT_EQ(program->config.wageUnit, 2);
  EXPECT_FLOAT_EQ(program->vars.ProposalItems(2, 1).value, 4);
}

TEST_F(MainMenu, EquipmentChoiceIsKeptAndEscLeavesItAlone) {
  // The 3 chooses and closes the equipment menu, the second 1 opens it again, and the first Esc
  // leaves it with the choice still 3.
  Run({'5', '1', '3', '1', Esc, Esc, Esc, Esc});
  EXPECT_EQ(program->config.equipmentChoice, 3);
}

TEST_F(MainMenu, ContractLengthShapesTheLayoffAndNewtonMenus) {
  struct Case { float years; const char* log; int itemsOnWagePage; };
  const Case cases[] = {
      {1, "single 1 input O1 input O5 12-19 ", 2},
      {2, "single 1 input O2 input O5 12-22 ", 4},
      {3, "single 1 input O3 input O5 12-24 ", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.years);
    Fresh();
    std::vector<std::string> layoffMenu;
    onSingleItem = [&](Program& p, int) { p.vars.SingleItems(1).value = c.years; };
    onInputWindow = [&](Program& p, const InputWindowRequest& r) {
      // Pages 1 to 3 are the layoff pages. The Newton page, number 5, also comes through this hook
      // and must not overwrite the menu noted for the layoffs.
      if (r.page <= 3) layoffMenu = texts(p.mainMenu.layoffYears.items);
    };
    // Length of contract; Management Options: layoffs (the last year), Newton.
    const int lastYear = '0' + static_cast<int>(c.years);
    std::vector<int> keys = {'2', '1', Esc, '5', '2'};
    // With one year the layoff page opens at once and there is no year menu. With three years the
    // key is '3', and the Esc closes the year menu so that the next '3' reaches Management Options
    // and opens Newton.
    if (c.years > 1) keys.insert(keys.end(), {lastYear, Esc});
    keys.insert(keys.end(), {'3', Esc, Esc, Esc});
    Run(keys);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(program->config.contractYears, static_cast<int16_t>(c.years));
    EXPECT_EQ(ItemCount(program->vars.ProposalItems, 2), c.itemsOnWagePage);
    std::vector<std::string> expected;
    // The second condition keeps the list empty for a one-year contract, where the year menu has
    // no entries.
    for (int y = 1; y <= c.years && c.years > 1; ++y) expected.push_back("Layoffs in Year " + std::to_string(y));
    EXPECT_EQ(layoffMenu, expected);
  }
}

TEST_F(MainMenu, ContractLengthEditorComesBackUntilTheLengthIsNotZero) {
  int calls = 0;
  // The first two calls leave a length of 0 and the third gives 2. No key is scripted between
  // them, so the menu itself must reopen the editor.
  onSingleItem = [&](Program& p, int) { p.vars.SingleItems(1).value = ++calls < 3 ? 0.0f : 2.0f; };
  Run({'2', '1', Esc, Esc, Esc});
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(program->config.contractYears, 2);
}

TEST_F(MainMenu, UserItemsAreAddedRenamedAndRemovedKeepingEntriesOnTheirItems) {
  // The four texts serve the first four openings: two additions, a rename and a removal. The fifth
  // opening finds the queue empty and only looks.
  descriptions = {"Retraining fund for laid-off workers", "Tool allowance", "Dental top-up", ""};
  // Add two items; rename the first; empty the first; open what is now entry 13.
  Run({'2', '<', '<', key::End, key::Up, Enter, Enter, Enter, Esc, Esc, Esc});
  EXPECT_EQ(log, "cost 1 cost 2 cost 1 cost 1 cost 1 ");
  // Each opening saw the item its entry showed: after the removal entry 13
  // opens the tool allowance, which moved to item 1.
  EXPECT_EQ(seenDescriptions,
            (std::vector<std::string>{"", "", "Retraining fund for laid-off w", "Dental top-up",
                                      "Tool allowance"}));
  // Twelve fixed entries come first, ending with the one that adds an item, so user item 1 is
  // entry 13 and stands at index 12 here. With two items End goes to entry 14 and Up to 13, where
  // the bar stays for all three Enters.
  std::vector<std::string> entries = texts(program->mainMenu.contract.items);
  ASSERT_EQ(entries.size(), 13u);
  EXPECT_EQ(entries[12], "Tool allowance");
  EXPECT_EQ(TrimBlanks(program->vars.userItems(1).description), "Tool allowance");
  EXPECT_FALSE(program->vars.userItems(2).inUse());
}

TEST_F(MainMenu, AnEntryShowsTheFirstEighteenCharactersAndASixthItemIsNotAdded) {
  descriptions = {"Retraining fund for laid-off workers", "Tool allowance", "Dental top-up",
                  "Union leave days", "Meal allowance", "Xmas bonus"};
  // The sixth '<' opens no window, so "Xmas bonus" is never taken from the queue. With five items
  // in place the next number stays at 6, one past the last.
  Run({'2', '<', '<', '<', '<', '<', '<', Esc, Esc, Esc});
  EXPECT_EQ(log, "cost 1 cost 2 cost 3 cost 4 cost 5 ");
  std::vector<std::string> entries = texts(program->mainMenu.contract.items);
  ASSERT_EQ(entries.size(), 17u);
  EXPECT_EQ(entries[12], "Retraining fund fo");
  EXPECT_EQ(entries[16], "Meal allowance");
  EXPECT_EQ(program->vars.nextUserItem, 6);
}

TEST_F(MainMenu, ItemsWithGapsAreListedInOrderAndANewOneTakesTheFirstFreePlace) {
  // Items 2 and 4 in use, as a proposal file may leave them.
  onInputWindow = [](Program& p, const InputWindowRequest&) {
    p.vars.userItems(2).description = padded("Tool allowance");
    p.vars.userItems(4).description = padded("Dental top-up");
  };
  descriptions = {"Dental top-up", "Union leave days"};  // the second opened unchanged
  // The first Esc and the '2' reopen the contract menu after the hook has filled items 2 and 4.
  // They are then listed as entries 13 and 14, and End with Enter opens the dental item as item 2,
  // not 4. The gaps have been closed, so the new item becomes number 3.
  Run({'2', '3', Esc, '2', key::End, Enter, '<', Esc, Esc, Esc});
  EXPECT_EQ(log, "input P3 cost 2 cost 3 ");
  EXPECT_EQ(seenDescriptions, (std::vector<std::string>{"Dental top-up", ""}));
  std::vector<std::string> entries = texts(program->mainMenu.contract.items);
  ASSERT_EQ(entries.size(), 15u);
  EXPECT_EQ((std::vector<std::string>{entries[12], entries[13], entries[14]}),
            (std::vector<std::string>{"Tool allowance", "Dental top-up", "Union leave days"}));
}

TEST_F(MainMenu, ExitDialogEscQuitsWithAClearedScreen) {
  Run({Esc, Esc});
  EXPECT_EQ(harness->console().tones(), 2);
  // The dialog has to be sought in the screens kept at the key waits, because the final screen is
  // blank.
  EXPECT_TRUE(everShowed("You are about to exit.  Hit ESC again to quit, S to"));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(TrimBlanks(harness->row(r)), "") << r;
  EXPECT_EQ(harness->console().pendingKeys(), 0u);
}

TEST_F(MainMenu, ExitDialogResumesWithTheFirstEntryAfterSaveOrAnyOtherKey) {
  struct Case { int key; const char* log; };
  const Case cases[] = {{'s', "save EXIT SAVE "}, {'S', "save EXIT SAVE "}, {Enter, ""}, {'x', ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Fresh();
    // The '3' and Esc leave the bar on entry 3, which the first F1 records. The dialog then gets
    // the key under test, and the second F1 must find the bar back on entry 1.
    Run({'3', Esc, F1, Esc, c.key, F1, Esc, Esc});
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(highlighted, (std::vector<int>{3, 1}));
  }
}

TEST_F(MainMenu, F9RestoresDefaultsAndF10KeepsValues) {
  struct Case { int key; float wageAfter; int userEntries; };
  const Case cases[] = {{key::F9, 0, 0}, {key::F10, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Fresh();
    descriptions = {"Tool allowance"};
    onInputWindow = [](Program& p, const InputWindowRequest&) { p.vars.ProposalItems(2, 1).value = 4; };
    // The keys choose the second wage unit, enter 4 on the wage page and add one user item before
    // the exit dialog gets F9 or F10.
    Run({'2', '2', '2', '<', Esc, Esc, c.key, Esc, Esc});
    EXPECT_FLOAT_EQ(program->vars.ProposalItems(2, 1).value, c.wageAfter);
    // The unit returns to 1 after either key, although the second one was chosen. With F10 the
    // value 4 is kept all the same.
    EXPECT_EQ(program->config.wageUnit, 1);
    // The twelve fixed entries of the contract menu are taken off, leaving the user's own.
    EXPECT_EQ(static_cast<int>(texts(program->mainMenu.contract.items).size()) - 12, c.userEntries);
  }
}

TEST_F(MainMenu, NewConfigurationFromTheParameterEditorRebuildsAndF10GoesBack) {
  onParameters = [](Program& p, int group) {
    if (group == kMiscGroup) p.vars.params(kMiscGroup, kConfigurationParameter) = 2;
  };
  // Setup, Miscellaneous: rebuilt for the union; Esc, F10: back to instructor.
  Run({'6', '6', F1, Esc, key::F10, F1, Esc, Esc});
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_NE(panels[0].find("*** PNX 2.2 U ***"), std::string::npos);
  EXPECT_EQ(panels[0].find("Management Options"), std::string::npos);
  EXPECT_NE(panels[1].find("*** PNX 2.2 I ***"), std::string::npos);
  EXPECT_NE(panels[1].find("Setup PNX"), std::string::npos);
}

TEST(ExitMessage, MentionsF10OnlyWhenTheConfigurationWasChanged) {
  ConfigurationState globals;
  EXPECT_EQ(ExitMessage(globals).find("F10"), std::string::npos);
  // Any difference from the starting configuration should bring in the F10 sentence; 2 stands for
  // the union here.
  globals.configuration = 2;
  EXPECT_NE(ExitMessage(globals).find("The F10 key will restore"), std::string::npos);
}

TEST(HelpFileName, InstructorReadsTheManagementTexts) {
  // The first argument becomes the digit in the name. Configurations 0 and 1 share the MTX texts
  // and 2 has its own UTX ones.
  EXPECT_EQ(HelpFileName(3, 0), "PNXHELP3.MTX");
  EXPECT_EQ(HelpFileName(1, 1), "PNXHELP1.MTX");
  EXPECT_EQ(HelpFileName(4, 2), "PNXHELP4.UTX");
}

}  // namespace
}  // namespace pnx
