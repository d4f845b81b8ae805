// Every menu path of the three configurations as a user meets them: the
// whole program on the headless console with the real windows, driven from
// start-up by scripted keys, and read back from the screen as it stood while
// the program waited for each key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/program_harness.h"

namespace pnx::testing {
namespace {

constexpr int Esc = key::Esc, Enter = key::Enter;

// The configurations a walk runs in: the kit's own parameter file (the
// instructor's) or a team's.
struct Configuration {
  const char* name;
  int stored;  // -1: the kit's own
};
constexpr Configuration kInstructor{"instructor", -1}, kManagement{"management", 1},
    kUnion{"union", 2};

// One path: the keys that choose an entry from the main menu, the keys that
// leave what the entry opened, and the configurations that see the entry.
struct MenuPath {
  const char* name;
  std::vector<int> open;   // the last key runs the entry's action
  std::vector<int> leave;  // back to the menu the last key was read in
  std::vector<Configuration> seenIn;
  // Keys at the end of `open` read by menus that close once chosen (the wage
  // unit, the file menus, the disk kinds after Esc): the path comes back to
  // the menu that read the key before them.
  int closedOnce = 0;
  // Menus an Esc on the way out closes beside its own (Esc at the disk kinds
  // also closes the drives).
  int closedAlong = 0;
  // The contract length set before the walk (from the pop-up, back at the
  // main menu); 1 is the length at start.
  int years = 1;
};

const std::vector<Configuration> kEveryone = {kInstructor, kManagement, kUnion};
const std::vector<Configuration> kNotUnion = {kInstructor, kManagement};
const std::vector<Configuration> kInstructorOnly = {kInstructor};

const std::vector<MenuPath>& AllPaths() {
  static const std::vector<MenuPath> paths = {
      // Information & Help: the viewer on the configuration's text.
      {"Introduction", {'1', '1'}, {Esc}, kEveryone},
      {"PNX I/O Summary", {'1', '2'}, {Esc}, kEveryone},
      {"Operating PNX", {'1', '3'}, {Esc}, kEveryone},
      {"Reference", {'1', '4'}, {Esc}, kEveryone},
      // Contract Proposals (entries past 9 by their hot letters).
      {"Length of Contract", {'2', '1'}, {Esc}, kEveryone},
      {"Wage Changes, percent", {'2', '2', '1'}, {Esc}, kEveryone, 1},
      {"Wage Changes, dollars", {'2', '2', '2'}, {Esc}, kEveryone, 1},
      {"Wage Changes, unit menu left", {'2', '2'}, {Esc}, kEveryone},
      {"Wage Changes, 3 years", {'2', '2', '1'}, {Esc}, kEveryone, 1, 0, 3},
      {"COLA, 3 years", {'2', '3'}, {Esc}, kEveryone, 0, 0, 3},
      {"COLA", {'2', '3'}, {Esc}, kEveryone},
      {"Gainsharing", {'2', '4'}, {Esc}, kEveryone},
      {"Breaks & Holidays", {'2', '5'}, {Esc}, kEveryone},
      {"Overtime Policy", {'2', '6'}, {Esc}, kEveryone},
      {"Vacation Policy", {'2', '7'}, {Esc}, kEveryone},
      {"Health Plan", {'2', '8'}, {Esc}, kEveryone},
      {"Pension Plan", {'2', '9'}, {Esc}, kEveryone},
      {"Severance & SUB", {'2', 'S'}, {Esc}, kEveryone},
      {"Job Classification", {'2', 'J'}, {Esc}, kEveryone},
      {"Modify Classes", {'2', 'J', '1'}, {Esc}, kEveryone},
      {"Assign Jobs", {'2', 'J', '2'}, {Esc}, kEveryone},
      {"Save / Retrieve classes", {'2', 'J', '3'}, {Esc}, kEveryone},
      {"Save / Retrieve classes, save list", {'2', 'J', '3', 'S'}, {Esc}, kEveryone, 1},
      {"Save / Retrieve classes, retrieve list", {'2', 'J', '3', 'R'}, {Esc}, kEveryone, 1},
      {"View / Print classes", {'2', 'J', '4'}, {Esc}, kEveryone},
      {"<Add New Item>", {'2', '<'}, {Esc}, kEveryone},
      // Assumptions.
      {"Economic", {'3', '1'}, {Esc}, kEveryone},
      {"Workforce", {'3', '2'}, {Esc}, kEveryone},
      // Reports & Projections, as each configuration's menu lists them.
      {"Contract Summary", {'4', '1'}, {Esc}, kEveryone},
      {"Report 2", {'4', '2'}, {Esc}, kEveryone},
      {"Report 3", {'4', '3'}, {Esc}, kEveryone},
      {"Report 4", {'4', '4'}, {Esc}, kNotUnion},
      {"Report 5", {'4', '5'}, {Esc}, kNotUnion},
      {"Breakdown of Cost by Item", {'4', 'B'}, {Esc}, kEveryone},
      {"Take-Home Pay Compared", {'4', 'T'}, {Esc}, kEveryone},
      {"Explain the Costing", {'4', 'E'}, {Esc}, kEveryone},
      // Management Options (a one-year contract: the layoff page at once).
      {"Automated Equipment", {'5', '1'}, {Esc}, kNotUnion},
      {"Automated Equipment, Grandville", {'5', '1', '2'}, {}, kNotUnion, 1},
      {"Automated Equipment, Newton", {'5', '1', '3'}, {}, kNotUnion, 1},
      {"Layoffs at Grandville", {'5', '2'}, {Esc}, kNotUnion},
      {"Layoffs, year menu", {'5', '2'}, {Esc}, kNotUnion, 0, 0, 3},
      {"Layoffs in Year 1", {'5', '2', '1'}, {Esc}, kNotUnion, 0, 0, 3},
      {"Layoffs in Year 2", {'5', '2', '2'}, {Esc}, kNotUnion, 0, 0, 3},
      {"Layoffs in Year 3", {'5', '2', '3'}, {Esc}, kNotUnion, 0, 0, 3},
      {"Layoffs in Year 2 of 2", {'5', '2', '2'}, {Esc}, kNotUnion, 0, 0, 2},
      {"Employment at Newton", {'5', '3'}, {Esc}, kNotUnion},
      {"Employment at Newton, 3 years", {'5', '3'}, {Esc}, kNotUnion, 0, 0, 3},
      {"Voluntary Severance Plan", {'5', '4'}, {Esc}, kNotUnion},
      {"Hiring vs. Attrition", {'5', '5'}, {Esc}, kNotUnion},
      {"Workweek Scheduling", {'5', '6'}, {Esc}, kNotUnion},
      // Setup PNX.
      {"Health & Pension", {'6', '1'}, {Esc}, kInstructorOnly},
      {"Voluntary Severance", {'6', '2'}, {Esc}, kInstructorOnly},
      {"New Equipment", {'6', '3'}, {Esc}, kInstructorOnly},
      {"Assumptions parameters", {'6', '4'}, {Esc}, kInstructorOnly},
      {"Tax Rates", {'6', '5'}, {Esc}, kInstructorOnly},
      {"Miscellaneous", {'6', '6'}, {Esc}, kInstructorOnly},
      {"Wage Changes, warning left", {'6', '7'}, {Esc}, kInstructorOnly},
      {"Wage Changes, update left", {'6', '7'}, {'x', Esc}, kInstructorOnly},
      {"Save Parameters", {'6', '8'}, {}, kInstructorOnly},
      {"Copy Disks", {'6', '9'}, {Esc}, kInstructorOnly},
      {"Copy Disks, disk kinds", {'6', '9', '1'}, {Esc}, kInstructorOnly, 1},
      {"Copy Disks, prompt", {'6', '9', '1', '1'}, {Esc}, kInstructorOnly, 0, 1},
      // The main menu panel's own keys.
      {"Alt-F", {key::AltF}, {Esc}, kEveryone},
      {"exit dialog resumed", {Esc}, {Enter}, kEveryone},
      {"exit dialog, save left", {Esc}, {'S', Esc}, kEveryone},
      {"exit dialog, F9", {Esc}, {key::F9}, kEveryone},
      {"exit dialog, F10", {Esc}, {key::F10}, kEveryone},
      {"exit dialog, F9 after a longer contract", {Esc}, {key::F9}, kEveryone, 0, 0, 3},
  };
  return paths;
}

struct Walk {
  const MenuPath* path;
  Configuration configuration;
};

std::vector<Walk> AllWalks() {
  std::vector<Walk> walks;
  for (const MenuPath& path : AllPaths())
    for (const Configuration& c : path.seenIn) walks.push_back({&path, c});
  return walks;
}

// The attribute of every cell, row by row, but for the panel's entry rows,
// where the highlight bar rests on the area last chosen.
std::vector<std::string> ColoursOutsideThePanelBar(const ScreenView& screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 25; ++r) {
    std::string attrs;
    const bool entryRow = r >= 5 && r <= 15 && r % 2 == 1;
    for (int c = 1; c <= 80; ++c) attrs += entryRow && c <= 27 ? '.' : static_cast<char>(screen.attr(r, c));
    rows.push_back(attrs);
  }
  return rows;
}

class EveryMenuPath : public ::testing::TestWithParam<Walk> {};

// Opens the entry, leaves it, then closes each menu with Esc and ends the
// program from the exit dialog. The menu the entry was chosen from must come
// back exactly as it stood, and so must the main menu.
TEST_P(EveryMenuPath, LeavesTheMenuAsItWasAndTheScriptEndsWithTheProgram) {
  const Walk& walk = GetParam();
  const MenuPath& path = *walk.path;
  ProgramHarness h({.commandLine = "/NL", .configuration = walk.configuration.stored});

  // The contract length from its pop-up: one step per year past the first.
  std::vector<int> script = {'2', '1'};
  for (int y = 1; y < path.years; ++y) script.push_back(key::Right);
  script.insert(script.end(), {Enter, Esc});
  if (path.years == 1) script.clear();
  script.insert(script.end(), path.open.begin(), path.open.end());
  // The wait that read the key of the menu the path comes back to.
  const int chosenAt = static_cast<int>(script.size()) - path.closedOnce;
  const int panelAt = static_cast<int>(script.size() - path.open.size()) + 1;  // the wait for the area's key
  script.insert(script.end(), path.leave.begin(), path.leave.end());
  const int backAt = static_cast<int>(script.size()) + 1;  // the wait after leaving
  // Esc for each menu still open, Esc to the exit dialog, Esc to quit.
  const int menusOpen = chosenAt - panelAt - path.closedAlong;
  for (int i = 0; i < menusOpen + 2; ++i) script.push_back(Esc);
  for (int k : script) h.keys({k});
  h.run();

  EXPECT_FALSE(h.result().stopped());
  EXPECT_FALSE(h.keysRanOut()) << "the program asked for more keys than the walk gave";
  EXPECT_TRUE(h.unreadKeys().empty()) << h.unreadKeys().size() << " keys left unread";
  EXPECT_EQ(h.screenAtKey(backAt).screenText(), h.screenAtKey(chosenAt).screenText())
      << "before:\n" << h.screenAtKey(chosenAt).screenText();
  // The main menu as it stood before its entry was chosen.
  const int panelBackAt = backAt + menusOpen;
  EXPECT_EQ(h.screenAtKey(panelBackAt).screenText(), h.screenAtKey(panelAt).screenText())
      << "before:\n" << h.screenAtKey(panelAt).screenText();
  EXPECT_EQ(ColoursOutsideThePanelBar(h.screenAtKey(panelBackAt)),
            ColoursOutsideThePanelBar(h.screenAtKey(panelAt)));
}

std::string WalkName(const ::testing::TestParamInfo<Walk>& info) {
  std::string name = std::string(info.param.configuration.name) + "_";
  for (char c : std::string(info.param.path->name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(AllConfigurations, EveryMenuPath, ::testing::ValuesIn(AllWalks()), WalkName);

// --- defects met on the walk -----------------------------------------------------

using ::testing::HasSubstr;
using ::testing::Not;

// The first item row of the file list (the list opens at row 6, column 22).
std::string FirstFileRow(const ScreenView& screen) { return screen.row(7).substr(21, 20); }

TEST(FileList, TypingANewNameOverTheOnlyEntryLeavesNothingOfItsText) {
  ProgramHarness h;
  for (const char* name : {"MGMT1.PNX", "RAISE5.PNX", "UNION1.PNX"})
    std::filesystem::remove(h.folder().path() / name);
  h.keys({key::AltF, 'S', Enter}).type("AB").keys({Enter, Esc, Esc});
  h.run();
  ASSERT_THAT(FirstFileRow(h.screenAtKey(3)), HasSubstr("< NEW >"));
  EXPECT_THAT(FirstFileRow(h.screenAtKey(4)), Not(HasSubstr(">"))) << h.screenAtKey(4).screenText();
  EXPECT_THAT(FirstFileRow(h.screenAtKey(6)), HasSubstr("AB"));
  EXPECT_THAT(FirstFileRow(h.screenAtKey(6)), Not(HasSubstr(">")));
  EXPECT_TRUE(std::filesystem::exists(h.folder().path() / "AB.PNX"));
}

}  // namespace
}  // namespace pnx::testing

namespace pnx::testing {
namespace {

constexpr uint8_t kFullBlock = 219;

// The characters of a row from column `from` to column `to`.
std::string Cells(const ScreenView& screen, int row, int from, int to) {
  return screen.row(row).substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

// A bar the output window covered shows the value it has when the window
// closes or gives way to a smaller one, not the one it had when the window
// opened.
TEST(InputWindows, ABarTheOutputWindowUncoversShowsItsNewValue) {
  struct Case {
    const char* name;
    std::vector<int> uncover;
  };
  const Case cases[] = {
      {"W closes the window", {'W'}},
      {"P goes to the smaller VSP window", {'P'}},
      {"the list gives the smaller Cost of Layoffs window", {'L', 'C'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    // A three-year contract, then the wage page in percent: the Income
    // Summary covers the left of item 1's bar; End takes item 1 to its top.
    std::vector<int> script = {'2', '1', key::End, Enter, '2', '1', 'W', 'I', key::End};
    const int coveredAt = static_cast<int>(script.size()) + 1;
    script.insert(script.end(), c.uncover.begin(), c.uncover.end());
    const int uncoveredAt = static_cast<int>(script.size()) + 1;
    script.insert(script.end(), {Esc, Esc, Esc, Esc});
    for (int k : script) h.keys({k});
    h.run();
    const int barRow = 12, barLeft = 29, barRight = 76;
    ASSERT_THAT(h.screenAtKey(coveredAt).row(2), HasSubstr("I/S ($Millions)"));
    ASSERT_EQ(h.screenAtKey(coveredAt).cell(barRow, barLeft).ch, 205) << "the window's bottom frame covers the bar";
    EXPECT_EQ(Cells(h.screenAtKey(uncoveredAt), barRow, barLeft, barRight),
              std::string(static_cast<std::size_t>(barRight - barLeft + 1), static_cast<char>(kFullBlock)));
    EXPECT_FALSE(h.keysRanOut());
  }
}

// Eleven digits, all the field takes, are more than the exercise can mean
// (1E+11 thousand): the amount is told with its bounds at the keyboard and
// not stored, and the row's label stays whole.
TEST(CostEstimate, AnAmountBeyondWhatTheExerciseMeansIsToldAndNotStored) {
  ProgramHarness h;
  h.keys({'2', '<'}).type("Big").keys({key::Tab}).type("99999999999");
  // On to the next row: the item is stored and shown again.
  h.keys({key::Tab, key::Tab, key::Tab});
  const int toldAt = 2 + 3 + 1 + 11 + 3 + 1;
  h.keys({' ', Esc, Esc, Esc, Esc});
  h.run();
  const ScreenView told = h.screenAtKey(toldAt);
  EXPECT_TRUE(told.shows("Lump Sum (000), Year 1: 1E+11 is outside -100000 to 100000")) << told.screenText();
  EXPECT_TRUE(told.shows("The amount was not changed")) << told.screenText();
  const std::string row = h.screenAtKey(toldAt + 1).row(21);
  EXPECT_EQ(row.substr(20, 14), "Lump Sum (000)") << row;
  EXPECT_EQ(h.program().vars.userItems(1).lumpSum(1), 0.0f);
  EXPECT_FALSE(h.keysRanOut());
}

// F in a pop-up editor opens the proposal files, as the status line offers:
// a retrieval gives the pop-up the value read, a save takes the value shown.
TEST(PopUps, FOpensTheProposalFiles) {
  {
    SCOPED_TRACE("retrieve MGMT1, a three-year proposal, from the contract length");
    ProgramHarness h;
    h.keys({'2', '1', 'F', 'R', 'M', Enter, Esc, Esc, Esc});
    h.run();
    EXPECT_TRUE(h.screenAtKey(4).shows("Retrieve File"));
    EXPECT_TRUE(h.screenAtKey(6).shows("3 Year(s)")) << h.screenAtKey(6).screenText();
    EXPECT_EQ(h.program().vars.SingleItems(1).value, 3.0f);
    EXPECT_EQ(h.program().config.contractYears, 3);
    EXPECT_FALSE(h.keysRanOut());
  }
  {
    SCOPED_TRACE("save the two-year length being edited");
    ProgramHarness h;
    h.keys({'2', '1', key::Right, 'F', 'S', Enter}).type("POP").keys({Enter, Enter, Esc, Esc, Esc});
    h.run();
    const std::string saved = h.folder().readText("POP.PNX");
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = saved.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(saved.substr(at, end - at));
    ASSERT_GE(lines.size(), 5u) << saved;
    EXPECT_THAT(lines[4], ::testing::StartsWith(" 2 ")) << lines[4];
    EXPECT_FALSE(h.keysRanOut());
  }
}

// Every output window of each configuration's list, from the COLA page: W
// lists them, a digit opens one, and N and P wrap round the list.
TEST(OutputWindows, EachEntryOfTheListOpensItsWindowAndNextAndPreviousWrap) {
  struct Case {
    Configuration configuration;
    std::vector<int> keys;  // after W on the COLA page
    const char* title;      // somewhere in the window's first rows
  };
  const Case cases[] = {
      {kInstructor, {'1'}, "Workforce"},
      {kInstructor, {'2'}, "Output & Sales"},
      {kInstructor, {'3'}, "Layoffs"},
      {kInstructor, {'4'}, "VSP"},
      {kInstructor, {'5'}, "I/S ($Millions)"},
      {kInstructor, {'6'}, "G'ville Labor Costs ($K)"},
      {kInstructor, {'7'}, "Hourly Paystub"},
      {kInstructor, {'8'}, "Benefit Summary (Hourly)"},
      {kInstructor, {'9'}, "Severance Payments"},
      {kInstructor, {'9', 'N'}, "Workforce"},
      {kInstructor, {'1', 'P'}, "Severance Payments"},
      {kManagement, {'5'}, "I/S ($Millions)"},
      {kUnion, {'1'}, "G'ville Labor Costs ($K)"},
      {kUnion, {'2'}, "Hourly Paystub"},
      {kUnion, {'3'}, "Benefit Summary (Hourly)"},
      {kUnion, {'4'}, "Severance Payments"},
      {kUnion, {'4', 'N'}, "G'ville Labor Costs ($K)"},
      {kUnion, {'1', 'P'}, "Severance Payments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.configuration.name << " " << c.title << " after " << c.keys.size() << " keys");
    ProgramHarness h({.commandLine = "/NL", .configuration = c.configuration.stored});
    std::vector<int> script = {'2', '3', 'W'};
    script.insert(script.end(), c.keys.begin(), c.keys.end());
    const int shownAt = static_cast<int>(script.size()) + 1;
    script.insert(script.end(), {Esc, Esc, Esc, Esc});
    for (int k : script) h.keys({k});
    h.run();
    const ScreenView shown = h.screenAtKey(shownAt);
    EXPECT_THAT(shown.row(2) + shown.row(3), HasSubstr(c.title)) << shown.screenText();
    EXPECT_FALSE(h.keysRanOut());
    EXPECT_TRUE(h.unreadKeys().empty());
  }
}

}  // namespace
}  // namespace pnx::testing
