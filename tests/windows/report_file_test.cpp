#include "formats/report_pages.h"
#include "windows/report_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/cp437.h"

#include <filesystem>
#include <string>
#include <vector>

#include "windows/text_viewer.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/program_harness.h"
#include "support/temp_folder.h"

namespace pnx {
namespace {

using ::testing::HasSubstr;

const std::string kRule = "    " + std::string(72, '\xC4');

// The file's lines (CR LF removed) page by page, split at the form feeds.
std::vector<std::vector<std::string>> Pages(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\f') {
      ++at;
      if (at < text.size()) pages.emplace_back();
      continue;
    }
    const std::size_t end = text.find("\r\n", at);
    const std::size_t feed = text.find('\f', at);
    if (end == std::string::npos || (feed != std::string::npos && feed < end)) {
      ADD_FAILURE() << "a line without CR LF at byte " << at;
      break;
    }
    pages.back().push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return pages;
}

// A table with `rows` labelled rows "Row n", one cell each with picture "3".
ReportTable Numbered(int rows) {
  ReportTable t = ReportTable::Sized(rows, 0);
  t.rowLabels[0] = "Title";
  for (int r = 1; r <= rows; ++r) {
    t.rowLabels[r] = "Row " + std::to_string(r);
    t.set(r, 0, static_cast<float>(r), "3");
  }
  return t;
}

TEST(ReportLayout, PicturesMeasureAndFormatTheirCells) {
  struct Case {
    const char* picture;
    const char* suffix;
    float value;
    int width;         // the column's measured width
    const char* text;  // the cell as laid out, from the column's start
  };
  const Case cases[] = {
      {"5", "", 94.4f, 5, "   94"},               // a digit count stands for that many "#"
      {"$$###.#", "", 42.75f, 6, "  $42.8"},       // "$$" measured one narrower
      {"####.#", "% pretax", 2.5f, 14, "   2.5% pretax"},
      {"None", "", 7, 4, "None"},                  // no "#": the text as it stands
      {"3", " years", 12, 9, " 12 years"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    ReportTable t = ReportTable::Sized(2, 0);
    t.rowLabels = {"T", "Label", "!note"};
    t.set(1, 0, c.value, c.picture, c.suffix);
    const ReportLayout layout = LayOutReport(t);
    EXPECT_EQ(layout.labelWidth, 5);
    EXPECT_EQ(layout.widths, std::vector<int>{c.width});
    ASSERT_EQ(layout.starts, std::vector<int>{5 + 9});  // one column: no free space shared
    EXPECT_EQ(layout.lines[1], "    Label" + std::string(14 - 10, ' ') + c.text);
  }
}

TEST(ReportLayout, ColumnsShareTheFreeSpaceAndRightAlignTheirNumbers) {
  ReportTable t = ReportTable::Sized(3, 2);
  t.rowLabels = {"Title", "A", "B", "footnote that is never measured however long it is"};
  for (int s = 0; s <= 2; ++s) t.set(0, s, 0, "Year " + std::to_string(s + 1));
  for (int s = 0; s <= 2; ++s) t.set(1, s, static_cast<float>(10 * (s + 1)), "4");
  t.set(2, 0, 5, "4");  // followed by empty cells: widens no column but its own row's sum
  const ReportLayout layout = LayOutReport(t);
  // 68 - 5 = 63 positions, 3 x 4 measured, 51 shared out one by one from column 0.
  EXPECT_EQ(layout.tableWidth, 63);
  EXPECT_EQ(layout.widths, (std::vector<int>{21, 21, 21}));
  EXPECT_EQ(layout.starts, (std::vector<int>{14, 35, 56}));
  // Numbers end one position before the next column.
  EXPECT_EQ(layout.lines[1].substr(13), std::string(18, ' ') + "10" + std::string(19, ' ') + "20" +
                                            std::string(19, ' ') + "30");
  EXPECT_EQ(layout.lines[2], "    B" + std::string(8, ' ') + std::string(19, ' ') + "5");
  EXPECT_EQ(layout.lines[3], "    footnote that is never measured however long it is");
}

TEST(ReportLayout, ANumberTooWideKeepsEveryDigitOverBlanksOrShowsOnlyMarks) {
  // Labels 40 wide leave no free space: four columns of "###,###" and "K",
  // eight positions each, from position 49 on.
  ReportTable t = ReportTable::Sized(3, 3);
  t.rowLabels = {std::string(40, 'T'), "Wide", "Tight", "note"};
  for (int s = 0; s <= 3; ++s) t.set(1, s, 5, "###,###", "K");
  t.set(1, 0, 1638500, "###,###", "K");  // back over the blanks after the label
  t.set(1, 1, 1234, "###,###", "K");
  t.set(1, 2, 2e6f, "###,###", "K");     // the figure before it leaves no blank
  t.set(2, 1, 9999999, "###,###", "K");  // over the empty cell before it
  const ReportLayout layout = LayOutReport(t);
  ASSERT_EQ(layout.starts, (std::vector<int>{49, 57, 65, 73}));
  EXPECT_EQ(layout.lines[1], "    Wide" + std::string(37, ' ') + "%1,638,500K  1,234K%%%%%%%K      5K");
  EXPECT_EQ(layout.lines[2], "    Tight" + std::string(44, ' ') + "%9,999,999K");
}

TEST(ReportLayout, MarksGiveEmptyLinesAndAreRemoved) {
  ReportTable t = ReportTable::Sized(4, 0);
  t.rowLabels = {"Title", "Net Sales", "!Gross Profit", "@Margin", ""};
  const std::vector<std::string> page = Pages(ReportFileText(LayOutReport(t)))[0];
  const std::vector<std::string> body(page.begin() + 6, page.end());
  EXPECT_EQ(body, (std::vector<std::string>{"        Net Sales", "", "", "        Gross Profit", "",
                                            "        Margin", "    ", "", kRule}));
}

TEST(ReportFile, PagesHoldSixtyLinesUnderAHeaderAndEndWithAFooterAndFormFeed) {
  const std::string text = ReportFileText(LayOutReport(Numbered(61)));
  ASSERT_EQ(text.back(), '\f');
  const auto pages = Pages(text);
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<std::string> header{"", "", "        Title", "", kRule, ""};
  for (const auto& page : pages) {
    EXPECT_EQ(std::vector<std::string>(page.begin(), page.begin() + 6), header);
    EXPECT_EQ(std::vector<std::string>(page.end() - 2, page.end()), (std::vector<std::string>{"", kRule}));
  }
  // Page 1: the header and rows 1..54 make 60 lines, so row 55 still goes
  // on it as line 61; row 56 starts page 2.
  EXPECT_EQ(pages[0].size(), 61u + 2u);
  EXPECT_THAT(pages[0][59], HasSubstr("Row 54"));
  EXPECT_THAT(pages[0][60], HasSubstr("Row 55"));
  EXPECT_THAT(pages[1][6], HasSubstr("Row 56"));
  EXPECT_THAT(pages[1][11], HasSubstr("Row 61"));
}

TEST(ReportFile, ARowStartingOnLineSixtyKeepsItsEmptyLinesOnThatPage) {
  ReportTable t = Numbered(60);
  t.rowLabels[54] = "!Row 54";  // its two empty lines are lines 59 and 60
  const auto pages = Pages(ReportFileText(LayOutReport(t)));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_THAT(pages[0][58], HasSubstr("Row 53"));
  EXPECT_EQ(pages[0][59], "");
  EXPECT_EQ(pages[0][60], "");
  EXPECT_THAT(pages[0][61], HasSubstr("Row 54"));  // the row that began on line 60 goes on the page
  EXPECT_THAT(pages[1][6], HasSubstr("Row 55"));
}

TEST(ReportFile, ARowStartingOnLineSixtyOneStillGoesOnThePage) {
  ReportTable t = Numbered(61);
  t.rowLabels[55] = "!Row 55";  // rows 1..54 fill the page to line 60
  const auto pages = Pages(ReportFileText(LayOutReport(t)));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0][60], "");
  EXPECT_EQ(pages[0][61], "");
  EXPECT_THAT(pages[0][62], HasSubstr("Row 55"));
  EXPECT_THAT(pages[1][6], HasSubstr("Row 56"));
}

TEST(ReportFile, TabsBecomeFiveBlanks) {
  ReportTable t = Numbered(1);
  t.rowLabels[0] = "A\tB";
  t.rowLabels[1] = "C\tD";
  const auto page = Pages(ReportFileText(LayOutReport(t)))[0];
  EXPECT_EQ(page[2], "        A     B");
  EXPECT_THAT(page[6], ::testing::StartsWith("        C     D"));
}

// --- writing and showing -----------------------------------------------------------

class ReportWriting : public testing::InTempFolder {
 protected:
  ReportWriting() { ui.screen.console = &console; }
  testing::KeyFrameConsole console;
  Ui ui;
};

TEST_F(ReportWriting, ReportTxtIsReplacedWholeAndShownUnderTheNameItWasWrittenAs) {
  Write(kReportFile, std::string("an old report"));
  std::vector<std::string> shown;
  const Failure written =
      WriteReport(ui, Numbered(3), {[&](Ui&, std::string_view name) { shown.emplace_back(name); }});
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(ReadText(kReportFile), ReportFileText(LayOutReport(Numbered(3))));
  EXPECT_EQ(shown, std::vector<std::string>{"Report.txt"});
}

TEST_F(ReportWriting, UnderTheUtf8SwitchReportTxtIsUtf8AndTheViewerShowsItAsBefore) {
  ReportTable t = Numbered(3);
  t.rowLabels[1] = "\xC4\xC4 \xEB rule and delta";
  std::vector<std::string> rows[2];
  for (bool utf8 : {false, true}) {
    WriteReport(ui, t, {[&](Ui&, std::string_view name) {
                          TextViewer v;
                          ASSERT_TRUE(OpenTextViewer(v, name).ok);
                          rows[utf8] = v.rows;
                          CloseTextViewer(v);
                        },
                        false, utf8});
    const std::string text = ReadText(kReportFile);
    EXPECT_EQ(text, utf8 ? platform::Cp437TextToUtf8(ReportFileText(LayOutReport(t))) : ReportFileText(LayOutReport(t)));
    EXPECT_EQ(text.find("\xE2\x94\x80\xE2\x94\x80 \xCE\xB4") != std::string::npos, utf8);
  }
  EXPECT_EQ(rows[1], rows[0]);
}

// A job title or user item with a control byte must not become a command
// to the terminal of whoever prints Report.txt with cat.
TEST_F(ReportWriting, ControlBytesOfTheTextFieldsAreWrittenAsQuestionMarks) {
  ReportTable t = Numbered(2);
  t.rowLabels[1] = "Tool\x1b[2JDie\x07";
  ASSERT_TRUE(WriteReport(ui, t, {[](Ui&, std::string_view) {}}).ok);
  const std::string text = ReadText(kReportFile);
  EXPECT_NE(text.find("Tool?[2JDie?"), std::string::npos);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_NE(text.find("\r\n"), std::string::npos);  // the file's own line ends and form feeds stay
  EXPECT_NE(text.find('\f'), std::string::npos);
}

TEST_F(ReportWriting, AReportThatCannotBeWrittenIsNamedAndNotShown) {
  std::filesystem::create_directory(folder() / kReportFile);  // a folder is in the way
  console.pushKey(key::Enter);
  bool shown = false;
  const Failure written = WriteReport(ui, Numbered(3), {[&](Ui&, std::string_view) { shown = true; }});
  EXPECT_FALSE(written.ok);
  EXPECT_NE(written.code, 0);
  EXPECT_FALSE(shown);
  EXPECT_EQ(console.pendingKeys(), 0u);  // the message waited for its key
  ASSERT_EQ(console.framesAtKeys().size(), 1u);
  EXPECT_TRUE(testing::ScreenView(console.framesAtKeys()[0]).shows("Report.txt could not be written"));
  EXPECT_TRUE(std::filesystem::is_directory(folder() / kReportFile));
}

TEST_F(ReportWriting, TheDebugTraceShowsEachStageAndWaitsForAKeyAfterEach) {
  ReportTable t = ReportTable::Sized(2, 1);
  t.rowLabels = {"Title", "Row", "note"};
  t.set(1, 0, 1, "3");
  t.set(1, 1, 2, "3");
  console.setKeyWhenEmpty(key::Enter);
  WriteReport(ui, t, {nullptr, true});
  // Rows 0 and 2 have no cells: one trimmed print each; row 1 two cells and its trim.
  EXPECT_EQ(console.exhaustedReads(), 5);
  EXPECT_TRUE(std::filesystem::exists(folder() / kReportFile));
}

TEST_F(ReportWriting, AReportLongerThanTheViewerCanHoldEndsWithAVisibleLine) {
  std::string lastRow;
  WriteReport(ui, Numbered(1100), {[&lastRow](Ui&, std::string_view name) {
                TextViewer v;
                if (!OpenTextViewer(v, name).ok) return;
                for (int i = 0; i < 60; ++i) MoveTextViewer(v, key::PgDn);
                lastRow = v.rows.back();
                CloseTextViewer(v);
              }});
  EXPECT_EQ(lastRow, kCutLineText);
}

}  // namespace
}  // namespace pnx
