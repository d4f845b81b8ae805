/*
 * Plays scripted keys through the whole program, then checks what its reports and help entries
 * left behind: the text of Report.txt or debug, and the screens as they stood at given key waits.
 * Keys are queued on a ProgramHarness before run(), and the folder, screens and program state are
 * read after it. Two small helpers cut a report into lines and look for expected lines in order,
 * so a test can quote just the lines that matter to it.
 */
#include "shell/file_wiring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "core/textops.h"
#include "support/program_harness.h"
#include "session/report_common.h"
#include "session/report_netpay.h"

namespace pnx {
namespace {

using ::testing::HasSubstr;
using testing::KeyCode;
using testing::ProgramHarness;

constexpr int Esc = key::Esc;

// Report.txt's lines without their CR LF, the form feeds dropped.
std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // A form feed is dropped only where a line would begin; one inside a line stays in its text.
  // "A\r\n\fB" gives "A" and "B": the first line ends at 1, the scan resumes at 3, skips the form
  // feed and takes the rest. A closing CR LF adds no empty line, since the scan then stands at the
  // end of the text.
  while (at < text.size()) {
    if (text[at] == '\f') {
      ++at;
      continue;
    }
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Whether `wanted` appear among `lines` in their order.
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  // `w` counts the wanted lines found so far and moves on by at most one per line, so other lines
  // may lie between them, but a line wanted twice must also occur twice.
  std::size_t w = 0;
  for (const std::string& line : lines)
    if (w < wanted.size() && line == wanted[w]) ++w;
  return w == wanted.size();
}

// Strings rather than single characters, so that + joins them to the literals below; adding a char
// to a literal would move its pointer instead.
const std::string kFill(1, kFiller), kDelta1(1, kDelta), kNone = kNoFigure;

TEST(ReportsFromTheMenus, EachReportWritesItsTextFromTheKit) {
  struct Case {
    const char* what;
    int configuration;
    std::vector<KeyCode> keys;  // from the main panel into the report's viewer
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"contract summary", -1, {'4', '1'},
       {"        Contract Proposal                 Year 1",
        "        " + kDelta1 + " Wages, Skilled Workers              0.0%",
        "        COLA (cents / CPI Point)                3",
        "        Paid Holidays                       7 day(s) per year",
        "        Overtime Rate                       1.50 x straight time",
        "        " + kFill + "1 to  5 yrs tenure                 2.0 weeks",
        "        * Assumes no mkt growth, " + kDelta1 + " Prod 0%, CPI up 5%, PPI 3%, Health 13%"}},
      {"income statement", 1, {'4', '2'},
       {"        Income Statement*                 Yr 0             Yr 1              " + kDelta1,
        "        Net Sales ($Mil)                 $42.8            $44.1               3%",
        "        New Contract Items                 " + kNone + "              " + kNone,
        "        Gross Margin                        24%              24%",
        "        * Assumes no mkt growth, " + kDelta1 + " Prod 0%, CPI up 5%, PPI 3%, Health 13%"}},
      {"management options", -1, {'4', '4'},
       {"        MANAGEMENT OPTIONS REPORT    Year 1",
        "        " + kFill + kFill + "Grandville Initial          500",
        "        VOLUNTARY SEVERANCE PLAN     " + kFill + "None Offered",
        "        " + kFill + kFill + "Hiring Rate                 100% of quitters replaced",
        "        " + kFill + "* Sales estimate" + kFill + "assumes no mkt growth"}},
      {"real net pay, union", 2, {'4', '2'},
       {"        Real Net Pay (Yr 0 = 100)     Year 1", "        Average Employee                 94",
        "        Tool and Die Maker               94", "        General Trainee                  93"}},
      {"rate classification", -1, {'2', 'J', 'V'},
       {"        Rate Classification of Jobs",
        "        Skilled Trades - Grade A (Skilled):  20 employees, wage range $15.10 - 16.80",
        "        " + kFill + kFill + kFill + " 14 Tool and Die Makers, 6 Pattern Makers",
        "        Machine Operator - Grade A:  46 employees, wage range $12.40 - 13.70"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness h({.configuration = c.configuration});
    for (KeyCode k : c.keys) h.keys({k});
    // The first Esc closes the viewer, which brings back the menu compared below; the others lead
    // out of the menus and the program.
    h.keys({Esc, Esc, Esc, Esc, Esc});
    h.run();
    ASSERT_TRUE(h.folder().has("Report.txt"));
    const std::vector<std::string> lines = FileLines(h.folder().readText("Report.txt"));
    EXPECT_TRUE(InOrder(lines, c.lines)) << h.folder().readText("Report.txt");
    // The viewer showed the file's first page.
    const int viewer = static_cast<int>(c.keys.size()) + 1;
    // Takes twenty characters of the third line after its eight-blank margin, so that line must be
    // at least eight characters long.
    EXPECT_TRUE(h.screenAtKey(viewer).shows(lines[2].substr(8, 20)));
    // Back in the menu, the screen's text and the menu's prompt are as they were.
    EXPECT_EQ(h.screenAtKey(viewer + 1).screenText(), h.screenAtKey(viewer - 1).screenText());
  }
}

TEST(ReportsFromTheMenus, RealNetPayListsEveryJobOfTheKitAndKeepsTheSelection) {
  ProgramHarness h;
  // Stands in for the real input window: choosing 2, 3 merely sets the selection. The report then
  // goes through all the selections, and 17 must still be there afterwards.
  h.program().windows.openInputWindow = [](Program& p, const InputWindowRequest&) {
    p.selections.jobSelection = 17;  // as the pay stub window leaves it
  };
  h.keys({'2', '3', Esc, '4', '3', Esc, Esc, Esc, Esc});
  h.run();
  const Program& p = h.program();
  EXPECT_EQ(p.selections.jobSelection, 17);
  // The rows as listed: each body line's text before its figure.
  std::vector<std::string> listed, expected;
  for (const std::string& line : FileLines(h.folder().readText("Report.txt"))) {
    // Finds the last character that is no digit. A body row has a blank there and a figure after
    // it; headings with "Year 1" look the same and are excluded by name. On an empty line the
    // search gives npos, npos + 1 wraps to 0, and the size test fails before the line is indexed.
    const std::size_t figureEnd = line.find_last_not_of("0123456789");
    if (line.find("Year") == std::string::npos && figureEnd + 1 < line.size() && line[figureEnd] == ' ')
      listed.push_back(TrimText(line.substr(0, figureEnd)));
  }
  for (int s = 1; s <= kPayStubSelections; ++s) expected.push_back(SelectionName(p.model.jobs, s));
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(expected[3], "Tool and Die Maker");  // job 1 of the kit, from its fifth character
}

TEST(ReportsFromTheMenus, EachReportShowsTheFiguresInForceWhateverReportCameBefore) {
  const std::string averageNetPay = "        Avg Real Net Pay (Yr 0 = 100)        94";
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // from the main panel; the Reports menu stays open
  };
  // The summary comes last in each case, so the file read after the run is the summary's, and its
  // average must be 94 whether or not another report ran first.
  const Case cases[] = {
      {"the summary alone", {'4', '1', Esc}},
      {"after real net pay by job", {'4', '3', Esc, '1', Esc}},
      {"after the costing summary", {'4', '5', Esc, '1', Esc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness h;
    for (KeyCode k : c.keys) h.keys({k});
    h.keys({Esc, Esc, Esc, Esc});
    h.run();
    const std::vector<std::string> lines = FileLines(h.folder().readText("Report.txt"));
    EXPECT_TRUE(InOrder(lines, {averageNetPay})) << h.folder().readText("Report.txt");
  }
}

TEST(ReportsFromTheMenus, APageTakesRowsWhileItHoldsSixtyLinesOrFewer) {
  ProgramHarness h;
  h.keys({'2', 'J', 'V', Esc, Esc, Esc, Esc, Esc});
  h.run();
  const std::string text = h.folder().readText("Report.txt");
  const std::size_t pageEnd = text.find('\f');
  ASSERT_NE(pageEnd, std::string::npos);
  // The pages are split at the form feed before FileLines sees them, because it drops form feeds
  // and the page boundary would be lost.
  const std::vector<std::string> first = FileLines(text.substr(0, pageEnd));
  const std::vector<std::string> second = FileLines(text.substr(pageEnd + 1));
  // The class heading begins on line 59 (its two empty lines first); its
  // first job row starts on line 61 and still goes on the page.
  ASSERT_EQ(first.size(), 62u + 2u);
  EXPECT_THAT(first[59], HasSubstr("Assembler - Grade B:  39 employees"));
  EXPECT_THAT(first[61], HasSubstr("14 Hydraulics Assemblers, 14 Electrical Assemblers"));
  ASSERT_GT(second.size(), 6u);
  EXPECT_THAT(second[6], HasSubstr("11 Machine Scrapers"));
}

TEST(ReportsFromTheMenus, PsdDumpsThePayStubOfEachSelectionTitledAsItsRow) {
  ProgramHarness h({.commandLine = "/NL /PSD"});
  h.keys({'4', '3', Esc, Esc, Esc, Esc});
  h.run();
  const std::string debug = h.folder().readText("debug");
  // The title runs the selection's number straight into its name. Number 4 is the first job, as in
  // the list of the real net pay report.
  EXPECT_THAT(debug, HasSubstr(" 1Average Employee"));
  EXPECT_THAT(debug, HasSubstr(" 4@Tool and Die Maker"));
  EXPECT_THAT(debug, HasSubstr(" 53General Trainee"));
}

TEST(ReportsFromTheMenus, DrTracesEachLineOnTheScreenBeforeTheReportIsShown) {
  ProgramHarness h({.commandLine = "/NL /DR"});
  h.keys({'4', '1'});  // every further key is Esc: the trace, the viewer, the menus, the exit
  h.run();
  bool traced = false;
  // Waits 1 and 2 belong to the two menu keys, so the trace can show at wait 3 at the earliest.
  // The search stops at the first screen holding the line.
  for (int n = 3; n <= h.keyWaits() && !traced; ++n) traced = h.screenAtKey(n).shows("0     Paid Holidays");
  EXPECT_TRUE(traced);
  // The menus and the viewer alone take only a few keys; more than 40 waits show that the trace
  // kept pausing.
  EXPECT_GT(h.keyWaits(), 40);
  EXPECT_TRUE(h.folder().has("Report.txt"));
}

TEST(HelpFromTheMenus, EachEntryOpensItsKitTextInTheViewer) {
  struct Case {
    int configuration;
    KeyCode entry;
    const char* file;
  };
  const Case cases[] = {{-1, '1', "PNXHELP1.MTX"}, {2, '3', "PNXHELP3.UTX"}, {1, '4', "PNXHELP4.MTX"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ProgramHarness h({.configuration = c.configuration});
    h.keys({'1', c.entry, Esc, Esc, Esc, Esc});
    h.run();
    const std::string text = h.folder().readText(c.file);
    // Without a CR, find gives npos and the minimum falls back to 60 characters, which also keeps
    // a long line within the part compared.
    const std::string firstLine = text.substr(0, std::min(text.find('\r'), std::size_t{60}));
    // An empty first line would equal the empty start of any row and prove nothing.
    ASSERT_FALSE(firstLine.empty());
    EXPECT_EQ(h.screenAtKey(3).row(1).substr(0, firstLine.size()), firstLine);
  }
}

}  // namespace
}  // namespace pnx
