// The costing summary report: its rows and the contract column, a layout
// that stays inside the report's 80 columns, the notes below the footnote,
// and the report written to Report.txt from the program's state.
#include "session/report_costing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formats/report_pages.h"
#include "platform/headless.h"
#include "calc/calc.h"
#include "shell/program.h"
#include "support/temp_folder.h"
#include "windows/report_view.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// Large figures in every year, so the widest pictures are laid out.
CostingMeasures Measures(int years) {
  CostingMeasures m;
  m.contractYears = years;
  m.baseCompensation = 14128384;
  for (int y = 0; y <= years; ++y) {
    CostingYear& year = m.years[static_cast<std::size_t>(y)];
    year.totalLabourCost = year.compensation = 14128384 + 2e6 * y;
    year.costOverBase = 2e6 * y;
    // Needs baseCompensation set before the loop. Year 3 gives 100 * 6000000 / 14128384, about
    // 42.47.
    year.costOverBasePercent = 100 * year.costOverBase / m.baseCompensation;
    year.hourlyLabourCost = 13.21 + y, year.compensationPerEmployee = 28257 + 1000 * y;
    // Layoffs fall in year 2 alone, so the contract column's total must be 12, and a one-year
    // contract has none. Profit drops below zero in year 3 (2.23 - 3 = -0.77), which brings a
    // minus sign into the figures.
    year.grandvilleEmployment = 500, year.layoffs = y == 2 ? 12 : 0, year.profitAfterTax = 2.23 - y;
    year.realNet = {100.0 + y, 99.0 + y, 101.0 + y};
    if (y > 0) year.centStraightTime = 10719, year.centRolledUp = 10895;
    // The sums need these members to start at zero. Year 0 adds no cost, so three years give 2 + 4
    // + 6 = 12 million, which the report shows as 12000 in thousands.
    m.lifeOfContractCost += year.costOverBase;
    m.centStraightTimeLife += year.centStraightTime, m.centRolledUpLife += year.centRolledUp;
  }
  m.lifeOfContractPercent = 100 * m.lifeOfContractCost / m.baseCompensation;
  // The package is the last year's percentage, about 42.47 for three years, and not the
  // life-of-contract one above, about 84.94.
  m.packagePercent = m.year(years).costOverBasePercent;
  return m;
}

// Finds the first row with this label, or -1. Row 0 is the title, so callers looking for a body
// row can test for a result above 0.
int RowLabelled(const ReportTable& t, const std::string& label) {
  for (int r = 0; r <= t.lastRow(); ++r) {
    std::string text = t.rowLabels[static_cast<std::size_t>(r)];
    // One leading layout mark is taken off a copy of the label, so callers write the bare text and
    // the table stays unchanged.
    if (!text.empty() && (text[0] == '@' || text[0] == '!')) text.erase(0, 1);
    if (text == label) return r;
  }
  return -1;
}

TEST(CostingReport, YearsThenTheContractColumn) {
  const ReportTable t = CostingSummaryReport(Measures(3));
  ASSERT_EQ(t.lastColumn(), 4);  // years 0..3 and the contract
  EXPECT_EQ(t.rowLabels[0], "Costing Summary*");
  EXPECT_EQ(t.picture(0, 0), "Yr 0");
  EXPECT_EQ(t.picture(0, 3), "Year 3");
  EXPECT_EQ(t.picture(0, 4), "Contract");
  struct Case {
    const char* label;
    int column;
    float value;  // 0: the cell is empty
  };
  const Case cases[] = {
      {"Total Labor Cost ($K)", 0, 14128.384f},
      {"Total Labor Cost ($K)", 4, 3 * 14128.384f + 12000},  // the contract years summed
      {"Cost over Base Yr ($K)", 0, 0},
      {"Cost over Base Yr ($K)", 2, 4000},
      {"Cost over Base Yr ($K)", 4, 12000},  // life of the contract
      {"Layoffs", 4, 12},
      {"Real Net Pay (Yr 0=100)", 0, 0},
      {"Unskilled", 3, 104},
      {"1 Cent/Hr, Rolled Up", 4, 3 * 10895},
      {"Profit After Tax ($Mil)", 4, 0},
      {"Package, Last Yr % Base", 3, 0},
  };
  for (const Case& c : cases) {
    const int r = RowLabelled(t, c.label);
    // Stops the whole test on a missing label, because r is used as an index below and -1 would
    // read outside the table.
    ASSERT_GT(r, 0) << c.label;
    // Zero is the sign for an empty cell, so a case cannot ask for a printed 0. Year 0's cost over
    // base, which is 0, is expected blank.
    if (c.value == 0) {
      EXPECT_EQ(t.picture(r, c.column), "") << c.label << " column " << c.column;
    } else {
      EXPECT_FALSE(t.picture(r, c.column).empty()) << c.label << " column " << c.column;
      // The tolerance is relative, a thousandth of the expected value: 4 for 4000, but only 0.012
      // for the 12 layoffs.
      EXPECT_NEAR(t.cellValues[static_cast<std::size_t>(r)][static_cast<std::size_t>(c.column)], c.value,
                  1e-3 * c.value)
          << c.label << " column " << c.column;
    }
  }
  // The loop above has already asserted that this label exists, so the row is a valid index. Its
  // year 3 cell was checked to be empty; the figure stands in the contract column only.
  const int package = RowLabelled(t, "Package, Last Yr % Base");
  EXPECT_NEAR(t.cellValues[static_cast<std::size_t>(package)][4], Measures(3).packagePercent, 1e-4);
  EXPECT_EQ(t.suffix(package, 4), "%");
}

TEST(CostingReport, TheLayoutStaysInsideTheLineAndTheNotesFollowTheFootnote) {
  for (int years = 1; years <= 3; ++years) {
    SCOPED_TRACE(years);
    const ReportTable t = CostingSummaryReport(Measures(years));
    const ReportLayout layout = LayOutReport(t);
    for (const std::string& line : layout.lines) EXPECT_LT(line.size(), 80u) << line;
    // The contract column's heading is whole on the title line.
    EXPECT_NE(layout.lines[0].find("Contract"), std::string::npos) << layout.lines[0];
    // One line for each row from 0 to lastRow(), then one for each wrapped note line. The empty
    // lines asked for by marks are not counted here; they appear in ReportFileText's output. The
    // assertion also keeps the index below in range.
    ASSERT_EQ(layout.lines.size(), static_cast<std::size_t>(t.lastRow() + 1) + t.notes.size());
    EXPECT_NE(layout.lines[static_cast<std::size_t>(t.lastRow())].find("* Labor costs before overhead"),
              std::string::npos);
  }
  const ReportTable t = CostingSummaryReport(Measures(3));
  std::size_t notesStarted = 0;
  for (const std::string& note : t.notes) {
    EXPECT_LE(note.size(), 75u) << note;  // 74 characters and the mark
    // Only the first line of a wrapped note carries the '@', so adding up the comparisons counts
    // notes and not lines.
    notesStarted += note[0] == '@';
  }
  EXPECT_EQ(notesStarted, CostingNotes().size());  // each note after an empty line
  const std::string file = ReportFileText(LayOutReport(t));
  const std::size_t footnote = file.find("* Labor costs before overhead");
  // The search finds this phrase only if it falls whole on one line, so rewording a note or
  // changing the wrap width can break the test even though the note is still there.
  const std::size_t lastNote = file.find("percentage of base-year total compensation.");
  ASSERT_NE(footnote, std::string::npos);
  ASSERT_NE(lastNote, std::string::npos);
  EXPECT_LT(footnote, lastNote);
  EXPECT_NE(file.find("\r\n\r\n        One cent per hour costs"), std::string::npos);
}

TEST(CostingReport, EveryLineEndsUnderThePageRuleAndEachPercentSaysWhatItIs) {
  for (int years = 1; years <= 3; ++years) {
    SCOPED_TRACE(years);
    const ReportTable t = CostingSummaryReport(Measures(years));
    const std::string file = ReportFileText(LayOutReport(t));
    // The page rule is 4 blanks followed by 72 rule characters, so no line may run past 76.
    const std::size_t ruleEnd = 4 + 72;
    std::size_t contractEnd = 0, totalEnd = 0;
    // Steps over each CR LF pair. When no further pair is found, min turns npos into the file's
    // size, so the remainder is checked as a last line and the loop then ends.
    for (std::size_t at = 0, end; at < file.size(); at = end + 2) {
      end = std::min(file.find("\r\n", at), file.size());
      const std::string line = file.substr(at, end - at);
      EXPECT_LE(line.size(), ruleEnd) << line;
      // Both words are needed to pick out the title line: "Yr 0" also occurs in the label "Real
      // Net Pay (Yr 0=100)".
      if (line.find("Contract") != std::string::npos && line.find("Yr 0") != std::string::npos)
        contractEnd = line.size();
      if (line.find("Total Labor Cost") != std::string::npos) totalEnd = line.size();
    }
    EXPECT_EQ(contractEnd, totalEnd);  // the heading ends where its column's figures end
    EXPECT_GT(RowLabelled(t, "Over Base, % Base Comp."), 0);
    EXPECT_GT(RowLabelled(t, "Package, Last Yr % Base"), 0);
  }
}

TEST(CostingReport, NotesAreWrappedAtWordsAndKeepEveryWord) {
  const std::string text = "one two three  four five";
  const std::vector<std::string> lines = WrappedLines(text, 9);
  // With a width of 9, "three four" would need 10 characters and is split, while "four five" fits
  // exactly. The double blank at the break leaves no blank on either line.
  EXPECT_EQ(lines, (std::vector<std::string>{"one two", "three", "four five"}));
  // A word longer than the width is neither cut nor dropped: it gets a line to itself and
  // overruns.
  EXPECT_EQ(WrappedLines("averyveryverylongword x", 5), (std::vector<std::string>{"averyveryverylongword", "x"}));
  EXPECT_TRUE(WrappedLines("   ", 5).empty());
}

// The program as it stands after start-up on the sample kit, with a union
// proposal retrieved and the reports menu's run done.
class CostingReportFromTheProgram : public testing::InTempFolder {
 protected:
  void SetUp() override {
    const fs::path kit = fs::path(PNX_BINARY_DIR) / "kit";
    for (const char* name : {"PNX.PRM", "JOBS.REC", "CLASS.REC", "UNION1.PNX"})
      fs::copy_file(kit / name, folder().path() / name);
    // Attached before LoadKit, so the program's ui has a console from the start of loading.
    program.ui.screen.console = &console;
    const Failure loaded = LoadKit(program);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
    // half-loaded program.
    ASSERT_TRUE(loaded.ok) << loaded.text();
  }
  // Declared before program, which keeps a pointer to it: members are destroyed in reverse order,
  // so the console outlives the program.
  platform::HeadlessConsole console;
  Program program;
};

TEST_F(CostingReportFromTheProgram, IsWrittenToTheReportFileAndLeavesTheTablesAsTheyWere) {
  program.selections.jobSelection = 17;
  RunModel(program, 7);
  // A copy, not a reference; otherwise the comparisons after the report would set the tables
  // against themselves.
  const ResultTables before = program.model.results;
  ReportMemory memory;
  std::string shown;
  ReportSources sources{program.vars,  program.config, program.selections,     program.model,
                        memory,        program.ui.switches, MakeModelHooks(program)};
  // The lambda stands in for the viewer and just records the name it is given, so the test needs
  // no keys to leave a viewer.
  ASSERT_TRUE(ShowReport(program.ui, sources, ReportKind::Costing,
                         {[&shown](Ui&, std::string_view name) { shown = name; }})
                  .ok);
  EXPECT_EQ(shown, kReportFile);
  const std::string text = ReadText(kReportFile);
  EXPECT_NE(text.find("Costing Summary"), std::string::npos);
  EXPECT_NE(text.find("1 Cent/Hr, Rolled Up"), std::string::npos);
  EXPECT_EQ(program.selections.jobSelection, 17);
  // One cell from each of two tables is compared as a sample, not the full results.
  EXPECT_EQ(program.model.results.Paystub(11, 1), before.Paystub(11, 1));
  EXPECT_EQ(program.model.results.ALabCost(6, 1), before.ALabCost(6, 1));
  EXPECT_EQ(ReportKindNamed("costing"), ReportKind::Costing);
}

TEST(CostingReport, TheUnionsReportLeavesOutTheCompanysFigures) {
  const ReportTable all = CostingSummaryReport(Measures(3));
  const ReportTable unions = CostingSummaryReport(Measures(3), false);
  for (const char* label : {"Grandville Employment", "Layoffs", "Profit After Tax ($Mil)"}) {
    EXPECT_GE(RowLabelled(all, label), 0) << label;
    EXPECT_EQ(RowLabelled(unions, label), -1) << label;
  }
  // Exactly three rows fewer, so nothing beyond the labels checked above has gone.
  EXPECT_EQ(unions.lastRow(), all.lastRow() - 3);
  // Leaving rows out shifts the ones below them, so the row is looked up by label in each table
  // instead of sharing one index.
  const int netPay = RowLabelled(unions, "Real Net Pay (Yr 0=100)");
  ASSERT_GE(netPay, 0);
  EXPECT_EQ(unions.cellValues[netPay][3], all.cellValues[RowLabelled(all, "Real Net Pay (Yr 0=100)")][3]);
  EXPECT_EQ(unions.rowLabels[static_cast<std::size_t>(unions.lastRow())], all.rowLabels[static_cast<std::size_t>(all.lastRow())]);
}

}  // namespace
}  // namespace pnx
