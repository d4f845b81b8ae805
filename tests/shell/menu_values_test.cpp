// What a user meets in the menus, boxes and files of the whole program: the
// program on the headless console, driven from start-up by scripted keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/proposal_file.h"
#include "platform/keys.h"
#include "support/program_harness.h"

namespace pnx::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int Esc = key::Esc, Enter = key::Enter;

void Script(ProgramHarness& h, const std::vector<int>& keys) {
  for (int k : keys) h.keys({k});
}

// The screen at the first key wait that shows `text`, or the last screen.
std::string ScreenShowing(const ProgramHarness& h, std::string_view text) {
  for (int n = 1; n <= h.keyWaits(); ++n)
    if (h.screenAtKey(n).shows(text)) return h.screenAtKey(n).screenText();
  return h.screenText();
}

// A menu whose entries stand for a value opens on the value in force, so
// Enter keeps it: on the wage unit menu another unit would zero every
// wage change.
TEST(ValueMenus, OpenOnTheValueInForce) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int wageUnit;
    bool wageKept;  // the first wage change made is not zeroed
    int equipment;
  };
  const Case cases[] = {
      {"dollars chosen, a change made, the menu reopened and Enter",
       {'2', '2', '2', key::Right, key::Right, Esc, '2', Enter, Esc, Esc}, 2, true, 1},
      {"dollars, then F10 (back to percent), then the menu and Enter",
       {'2', '2', '2', key::Right, key::Right, Esc, Esc, Esc, key::F10, '2', '2', Enter, Esc, Esc}, 1, true, 1},
      {"saved in dollars, percent chosen, the proposal retrieved, then the menu and Enter",
       {'2', '2', '2', key::Right, key::Right, Esc, Esc, key::AltF, 'S', Enter, 'D', 'O', 'L', Enter,
        '2', '2', '1', Esc, Esc, key::AltF, 'R', 'D', '2', '2', Enter, Esc, Esc}, 2, true, 1},
      {"Newton chosen, then F10 (Don't Invest), then the menu and Enter",
       {'5', '1', '3', Esc, Esc, key::F10, '5', '1', Enter, Esc}, 1, false, 1},
      {"Grandville chosen, the menu reopened and Enter", {'5', '1', '2', '1', Enter, Esc}, 1, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    Script(h, c.keys);
    h.keys({Esc, Esc});
    h.run();
    EXPECT_EQ(h.program().config.wageUnit, c.wageUnit);
    EXPECT_EQ(h.program().config.equipmentChoice, c.equipment);
    if (c.wageKept) {
      EXPECT_NE(h.program().vars.ProposalItems(2, 1).value, 0.0f);
    }
    EXPECT_FALSE(h.keysRanOut());
  }
}

// Every entry of the Reports menu has a first letter of its own, so each
// letter runs its report at once; the kit's help texts name every entry.
TEST(ReportsMenu, EachHotLetterRunsItsReport) {
  struct Case {
    int letter;
    const char* inReport;
  };
  const Case cases[] = {{'C', "Contract Proposal"}, {'I', "Net Sales"}, {'M', "Grandville"},
                        {'P', "Costing Summary"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.letter)));
    ProgramHarness h;
    h.keys({'4', c.letter, Esc, Esc, Esc, Esc});
    h.run();
    ASSERT_TRUE(h.folder().has("Report.txt"));
    EXPECT_THAT(h.folder().readText("Report.txt"), HasSubstr(c.inReport));
  }
}

TEST(ReportsMenu, TheHelpTextsNameEveryEntry) {
  struct Case {
    int configuration;
    const char* help;
  };
  for (const Case& c : {Case{-1, "PNXHELP2.MTX"}, Case{2, "PNXHELP2.UTX"}}) {
    SCOPED_TRACE(c.help);
    ProgramHarness h({.configuration = c.configuration});
    h.run();
    const std::string help = h.folder().readText(c.help);
    const std::vector<std::string>& entries = h.program().menus.reportsMenu;
    ASSERT_GT(entries.size(), 2u);
    for (std::size_t e = 1; e < entries.size(); ++e) EXPECT_THAT(help, HasSubstr(entries[e]));
  }
}

// A box that waits for any key says so on the status line, whatever was
// shown there before, and a failed save of the parameters says a key ends it.
TEST(ErrorBoxes, TheStatusLineAsksForAKey) {
  struct Case {
    const char* name;
    const char* inTheWay;  // a folder where the program writes or reads a file
    std::vector<int> keys;
    const char* box;
  };
  const Case cases[] = {
      {"a report that cannot be written", "Report.txt", {'4', '1'}, "name is in the way"},
      {"parameters that cannot be saved", "PNXM.PRM", {'6', '8'}, "any key"},
      {"a proposal that cannot be saved", "TRY.PNX", {key::AltF, 'S', Enter, 'T', 'R', 'Y', Enter}, "TRY.PNX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    std::filesystem::remove(h.folder().path() / c.inTheWay);
    std::filesystem::create_directory(h.folder().path() / c.inTheWay);
    Script(h, c.keys);
    h.keys({Enter, Esc, Esc, Esc});
    h.run();
    const ScreenView atBox = h.screenAtKey(static_cast<int>(c.keys.size()) + 1);
    EXPECT_TRUE(atBox.shows(c.box)) << atBox.screenText();
    EXPECT_THAT(atBox.row(25), HasSubstr("Strike Any Key to Continue")) << atBox.screenText();
    // Once the box is gone the menu's prompt is back.
    EXPECT_THAT(h.screenAtKey(static_cast<int>(c.keys.size()) + 2).row(25), Not(HasSubstr("Strike Any Key")));
  }
}

// A message box over a pull-down menu keeps a column between its frame and
// the menu's: no doubled corner.
TEST(ErrorBoxes, ABoxOverAMenuDoesNotDoubleItsFrame) {
  ProgramHarness h;
  std::filesystem::create_directory(h.folder().path() / "Report.txt");
  h.keys({'4', '1', Enter, Esc, Esc, Esc});
  h.run();
  const ScreenView box = h.screenAtKey(3);
  ASSERT_TRUE(box.shows("could not be written")) << box.screenText();
  EXPECT_FALSE(box.shows("\xC9\xC9")) << box.screenText();
  EXPECT_FALSE(box.shows("\xBA\xBA")) << box.screenText();
}

// After the instructor switches the configuration in Setup, the exit box
// names F10, which brings the instructor's menus back.
TEST(ExitDialog, NamesF10AfterAConfigurationSwitch) {
  ProgramHarness h;
  // Miscellaneous parameters: End, then up to the configuration; 1; Esc rebuilds.
  h.keys({'6', '6', key::End, key::Up, key::Up, key::Up, '1', Enter, Esc});
  const int panelAt = 10;
  h.keys({Esc, key::F10, Esc, Esc, Esc});
  h.run();
  ASSERT_TRUE(h.screenAtKey(panelAt).shows("*** PNX 2.2 M ***")) << h.screenAtKey(panelAt).screenText();
  const std::string box = ScreenShowing(h, "You are about to exit");
  EXPECT_THAT(box, HasSubstr("F10")) << box;
  EXPECT_TRUE(h.screenAtKey(panelAt + 2).shows("*** PNX 2.2 I ***")) << h.screenAtKey(panelAt + 2).screenText();
  EXPECT_FALSE(h.keysRanOut());
}

// Under exactly this name: the kit's writer would take a file whose name
// differs only in case for the same file.
void WriteExactly(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The viewer opens the report just written, not a stale file whose name
// differs only in case.
TEST(ReportViewer, ShowsTheReportJustWrittenBesideStaleCaseVariants) {
  ProgramHarness h;
  const std::size_t before = h.files().size();
  for (const char* stale : {"REPORT.TXT", "report.txt", "Report.TXT", "report.TXT", "REPORT.txt",
                            "RePort.txt", "rEPORT.TXT", "Report.Txt"})
    WriteExactly(h.folder().path() / stale, "A STALE REPORT\r\n");
  WriteExactly(h.folder().path() / "Report.txt", "AN OLDER REPORT\r\n");
  ASSERT_EQ(h.files().size(), std::size_t{9} + before);
  h.keys({'4', '1', Esc, Esc, Esc, Esc});
  h.run();
  const ScreenView viewer = h.screenAtKey(3);
  EXPECT_TRUE(viewer.shows("Contract Proposal")) << viewer.screenText();
  EXPECT_FALSE(viewer.shows("STALE"));
}

// A retrieved proposal brings its own user items, and none when it was
// saved without any.
TEST(ProposalRetrieval, UserItemsAreThoseOfTheProposalRetrieved) {
  struct Case {
    const char* name;
    std::vector<int> retrievals;  // hot letters of the retrieve list
    bool dental;
  };
  const Case cases[] = {
      {"a proposal with a user item", {'D'}, true},
      {"then one without a user item file", {'D', 'U'}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    h.folder().write("DENTAL.PNX", h.folder().readText("MGMT1.PNX"));
    UserItems items;
    items(1).description = "Dental plan" + std::string(19, ' ');
    items(1).lumpSum(1) = 100;
    h.folder().write("DENTAL.nid", EncodeUserItemFile(items));
    for (int letter : c.retrievals) h.keys({key::AltF, 'R', letter});
    h.keys({'4', '1', Esc, Esc, Esc, Esc});
    h.run();
    EXPECT_EQ(h.program().vars.userItems(1).inUse(), c.dental);
    ASSERT_TRUE(h.folder().has("Report.txt"));
    EXPECT_EQ(h.folder().readText("Report.txt").find("Dental plan") != std::string::npos, c.dental);
    EXPECT_FALSE(h.keysRanOut());
  }
}

// While the terminal is too small the screen is hidden: keys struck then
// change nothing, and those struck once it shows again act as ever.
TEST(HiddenScreen, KeysStruckWhileTheTerminalIsTooSmallChangeNothing) {
  struct Case {
    const char* name;
    int columns, rows;  // the terminal while the Lefts are struck
    int stepsTaken;
  };
  const Case cases[] = {
      {"shown at 80x25", 80, 25, 5},
      {"hidden at 60x20", 60, 20, 0},
      {"hidden by a status line (80x24)", 80, 24, 0},
      {"hidden by one column (79x25)", 79, 25, 0},
  };
  float before = 0, step = 0;
  {
    ProgramHarness h;
    h.keys({'2', '2', '1', Esc, Esc, Esc, Esc});
    h.run();
    before = h.program().vars.ProposalItems(2, 1).value;
    step = h.program().vars.ProposalItems(2, 1).step;
    ASSERT_NE(step, 0.0f);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    h.keys({'2', '2', '1'});
    h.console().pushResize(c.columns, c.rows);
    h.keys({key::Left, key::Left, key::Left, key::Left, key::Left});
    h.console().pushResize(80, 25);
    h.keys({key::Left, Esc, Esc, Esc, Esc});
    h.run();
    EXPECT_FLOAT_EQ(h.program().vars.ProposalItems(2, 1).value, before - static_cast<float>(c.stepsTaken + 1) * step);
    EXPECT_EQ(h.console().droppedKeys(), 5 - c.stepsTaken);
    EXPECT_FALSE(h.keysRanOut());
  }
}

// With the Income Summary open over a three-year wage page the window's
// bottom frame lies on the first item's bar and its shadow on the value
// text's row: the text shows the value whole, in the shadow, and the bar's
// cells under the shadow stay dark.
TEST(InputWindows, AValueBesideTheOutputWindowIsShownWholeAndItsShadowStays) {
  ProgramHarness h;
  std::vector<int> script = {'2', '1', key::End, Enter, '2', '1', 'W', 'I'};
  script.insert(script.end(), 10, key::Right);
  const int afterTenRights = static_cast<int>(script.size()) + 1;
  script.insert(script.end(), {'W', 'W', key::Left});
  const int afterReopenAndLeft = static_cast<int>(script.size()) + 1;
  script.insert(script.end(), {Esc, Esc, Esc, Esc});
  Script(h, script);
  h.run();
  const int barRow = 12, textRow = 13;
  const ScreenView ten = h.screenAtKey(afterTenRights);
  ASSERT_EQ(ten.cell(barRow, 56).ch, 188) << "the window's corner on the bar row\n" << ten.screenText();
  EXPECT_THAT(ten.row(textRow), HasSubstr(" 10%")) << ten.screenText();
  const ScreenView nine = h.screenAtKey(afterReopenAndLeft);
  EXPECT_THAT(nine.row(textRow), HasSubstr(" 9%")) << nine.screenText();
  EXPECT_THAT(nine.row(textRow), Not(HasSubstr("10%")));
  EXPECT_FLOAT_EQ(h.program().vars.ProposalItems(2, 1).value, 9.0f);
  for (const ScreenView& screen : {ten, nine}) {
    for (int col : {57, 58}) EXPECT_EQ(screen.attr(barRow, col), 8) << "bar row, column " << col;
    for (int col = 3; col <= 58; ++col) EXPECT_EQ(screen.attr(textRow, col), 8) << "text row, column " << col;
  }
  EXPECT_FALSE(h.keysRanOut());
}

}  // namespace
}  // namespace pnx::testing
