/*
 * Checks the output windows on two levels. The Drawn tests put figures into the result tables by
 * hand, fill an output table from them and draw it, then compare screen cells, attributes and the
 * recorded window bounds. The Manager tests load a sample data kit and send window commands, with
 * queued keys answering the lists, so that model, selections and drawing run together. In both,
 * the draw state outlives a single call: a second drawing is a refresh unless the window was
 * closed or its shape changed, and several tests plant a marker character to tell the two apart.
 */
#include "windows/output_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>

#include "platform/headless.h"
#include "screen/status.h"
#include "core/textops.h"
#include "variables/catalogue.h"
#include "session/data_load.h"
#include "support/temp_folder.h"

// Every allocation of this test program, counted: a keystroke's refresh of
// an output window must make none.
namespace {
// Raised by both replaced forms of operator new and never reset, so a test compares two readings
// taken around the code it measures. It is atomic because any thread may allocate.
std::atomic<long> gAllocations{0};
}  // namespace

// A request for zero bytes asks malloc for one, since malloc(0) may return null and that would be
// taken for exhausted memory. The standard array form ends up here too, so it is counted as well.
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
// The library's temporary buffers (std::stable_sort) take the nothrow form
// and give it back through the plain delete: it must come from malloc too.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++gAllocations;
  // Failure is reported by a null result here, as the nothrow form promises, and not by an
  // exception.
  return std::malloc(n == 0 ? 1 : n);
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
// The compiler may call this form when it knows the size. It has to be replaced along with the
// plain one, so that memory from malloc goes back through free on either path.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace pnx {
namespace {

// The background is in the high four bits and the foreground in the low four. SetWindowColours
// sets BgMap[3] to 1 and FgMap[0] to 15, which gives 1 * 16 + 15 = 0x1F; FgMap[4] = 14 gives 0x1E
// for headings.
constexpr uint8_t kFrameAttr = 0x1F;    // white on blue
constexpr uint8_t kHeadingAttr = 0x1E;  // yellow on blue
// Menu configurations as passed to Send. Configuration 0 offers the same list as kManagement,
// while kUnion offers a shorter one that starts at the sixth window.
constexpr int16_t kManagement = 1, kUnion = 2;

// The expected attributes in the tests rest on these entries. The fresh Ui in the redraw
// comparison needs them as well, or its cells would differ in colour alone.
void SetWindowColours(Colours& c) {
  c.FgMap[0] = 15;
  c.FgMap[4] = 14;
  c.BgMap[3] = 1;
  c.boxScheme[0] = 7;  // VGA colour
  c.boxScheme[2] = 0x70;
  c.boxScheme[3] = 0x70;
  c.boxScheme[5] = 0x07;
}

// The title in labels[0] counts too, as it can be the longest text. Labels start in column 3, so
// one of n characters ends in column n + 2; after one blank the figures start in n + 4, the x0 of
// the tests.
std::size_t LongestLabel(const std::vector<std::string>& labels) {
  std::size_t n = 0;
  for (const std::string& l : labels) n = std::max(n, l.size());
  return n;
}

// --- drawing from known results -----------------------------------------------------

struct Drawn : ::testing::Test {
  Ui ui;
  OutputDrawState draw;
  OutputTable table;
  ResultTables results;
  OutputSelections choices;
  // Used by the shape test, whose cases change them between two drawings. The parameters of Draw
  // hide these members, so setting them has no effect until they are passed in.
  int window = 0, years = 1;

  // The dots make the background recognisable, so a test can see whether closing a window put back
  // what lay beneath. The shape test also calls this by hand to reset the choices and the screen
  // between its cases.
  void SetUp() override {
    SetWindowColours(ui.colours);
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kColumns; ++c) ui.screen.putCell(r, c, '.', 0x07);
    choices.jobSelection = 1;
    choices.jobName = "Average Employee";
    choices.payPeriod = 1;
    choices.periodName = "Hourly";
    choices.periodHours = choices.periodStraightHours = 1;
  }
  // Refills the table before drawing and leaves the draw state alone, so calling it twice in a row
  // is a refresh. Job selections from 4 up share the fourth tenure row.
  void Draw(int window, int years) {
    FillOutputTable(table, window, results, choices, years);
    DrawOutputWindow(ui, draw, table,
                     {window, choices.jobSelection, choices.jobName,
                      results.AvgTenure(std::min<int>(choices.jobSelection, 4), 1), choices.periodName});
  }
  std::string Text(int row, int col, std::size_t n) const { return ReadScreenText(ui.screen, row, col, n); }
  std::string Row(int row) const { return Text(row, 1, 80); }
};

struct WindowCase {
  int window;
  int runMode;
  // Left empty when the case uses the same window as the one before; the test then keeps the
  // earlier list.
  std::vector<std::string> labels;  // title, then the rows
  // Runs on result tables that were just reset, so the figures it sets are the only ones that are
  // not at their defaults.
  std::function<void(ResultTables&)> set;
  int row;              // a row whose year-1 value is checked
  std::string printed;  // as it stands in the year-1 column
};

// The printed figures show how each window derives its values. New hires are a difference between
// years, 162 - 150 = 12; the 35 layoffs appear as -35; amounts headed ($K) are divided by 1000 and
// rounded, so 1234567 prints as 1,235 and 17400 as 17.
TEST_F(Drawn, EachWindowShowsItsTitleRowsAndYearOneFigures) {
  const std::string d = "\xEB";
  const WindowCase cases[] = {
      {1, 2,
       {"Workforce", "G'ville Start", "Attrition", "Layoffs", "Vol Severance", "G'ville Final",
        "Newton Start", "New Hires", "Newton Final", "DGB Total"},
       [](ResultTables& r) { r.EmpDist(3, 0) = 150; r.EmpDist(3, 1) = 162; },
       7, "    12"},
      {1, 2, {}, [](ResultTables& r) { r.Layoffs(7, 1) = 35; }, 2, "   -35"},
      {2, 5,
       {"Output & Sales", "Grandville Base", d + " Hours Worked", d + " Skill & Tenure",
        d + " Equipment", d + " Forecast", "Grandville Net", "Newton", "Total Output", "Unit Demand",
        "Unit Sales"},
       [](ResultTables& r) { r.Produce(13, 1) = 30.04f; }, 7, "   30.0"},
      {2, 5, {}, [](ResultTables& r) { r.Produce(17, 1) = 129.96f; }, 10, "  130.0"},
      {3, 5,
       {"Layoffs", "Skilled", "Operators", "Assemblers", "Inspectors", "General Help", "Total",
        "Remaining", "Severance ($K)"},
       [](ResultTables& r) { r.LabCost(13, 1) = 1234567; }, 8, "  1,235"},
      {4, 2, {"VSP", "# Eligible", "Est. Accept", "Cost ($K)"},
       [](ResultTables& r) { r.VSPEmp(3, 1) = 45600; }, 3, "     46"},
      {5, 6,
       {"I/S ($Millions)", "Net Sales", "G'ville Labor", "Newton Labor", "Total COGS",
        "Gross Profit", "S&A Expense", "Other Expense", "Sharing", "PAT"},
       [](ResultTables& r) { r.IncomeS(19, 1) = 12.345f; }, 9, "  12.35"},
      {6, 7,
       {"G'ville Labor Costs ($K)", "Total Wage Bill", "COLA (included above)", "Gainsharing",
        "Health & Pension", "SUB", "Total", "Including Overhead", "Per Hour Worked"},
       [](ResultTables& r) { r.ALabCost(7, 1) = 25000000; }, 7, " 25,000"},
      {7, 7,
       {"Hourly Paystub", "Hours worked", "Straight Time ($)", "Overtime", "Gainsharing",
        "Gross Pay", "Fed, State & FICA", "Health Plan", "Pension Plan", "UMP Dues", "Net Pay",
        "Real Net (Yr 0=100)"},
       [](ResultTables& r) { r.Paystub(10, 1) = 11.5f; }, 10, "   11.50"},
      {8, 8,
       {"Benefit Summary (Hourly)", "Value of Paid Time Off", "DGB Health Contribution",
        "DGB Pension Contribution", "Total"},
       [](ResultTables& r) { r.BenefitSummary(2, 1) = 1.25f; }, 2, "    1.25"},
      {9, 8,
       {"Severance Payments", "Annual SUB Funding / Emp", "Total Severance Pay ($K)",
        "VSP Total ($K)", "Approx. Monthly Pension ($)"},
       [](ResultTables& r) { r.SeverancePay(2, 1) = 17400; }, 2, "   17"},
  };
  std::vector<std::string> labels;
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.window);
    if (!c.labels.empty()) labels = c.labels;
    results = ResultTables{};
    c.set(results);
    // Without closing, a case for the same window as the last one would only refresh it, and the
    // frame and labels would not be drawn from scratch.
    CloseOutputWindow(ui, draw);
    Draw(c.window, 1);
    EXPECT_EQ(OutputRunMode(c.window), c.runMode);
    EXPECT_EQ(table.rows, static_cast<int>(labels.size()) - 1);
    // Windows 7 and up carry a job subtitle on row 2, which moves the title and everything below
    // it down by one row.
    const int shift = c.window >= 7 ? 1 : 0;
    EXPECT_EQ(Text(2 + shift, 3, labels[0].size()), labels[0]);
    for (std::size_t r = 1; r < labels.size(); ++r)
      EXPECT_EQ(Text(2 + shift + static_cast<int>(r), 3, labels[r].size()), labels[r]) << r;
    const int x0 = static_cast<int>(LongestLabel(labels)) + 4;
    EXPECT_EQ(Text(2 + shift + c.row, x0, c.printed.size()), c.printed) << Row(2 + shift + c.row);
    // The frame's last row lies just below the last label.
    EXPECT_EQ(ui.screen.cell(static_cast<int>(labels.size()) + 2 + shift, 1).ch, 0xC8);
  }
}

// Year y has its value in result column 2y - 1 and its change in column 2y, so year 2 uses columns
// 3 and 4.
TEST_F(Drawn, IncomeSummaryOverThreeYearsPairsEachYearWithItsChange) {
  for (int y = 1; y <= 3; ++y)
    for (int row : {1, 2, 3, 8, 9, 11, 12, 15, 19}) {
      results.IncomeS(row, 2 * y - 1) = 100.0f + y;
      results.IncomeS(row, 2 * y) = 5.0f * y;
    }
  results.IncomeS(2, 4) = 0;  // no change in year 2
  Draw(5, 3);
  ASSERT_EQ(table.columns, 6);
  // A value takes 7 columns and a change 5, so three years fill 36 columns from x0.
  const int x0 = 19, g = 7, d = 5;  // "I/S ($Millions)" is the longest label
  EXPECT_EQ(Text(2, x0, 3 * (g + d)), "   Yr 1   \xEB    Yr 2   \xEB    Yr 3   \xEB ");
  struct RowCase {
    int windowRow;
    std::string shown;
  };
  // The loop above gives a change to each result row it sets, yet window rows 3, 6, 7 and 8 stay
  // blank in their change columns: the window shows changes for some rows only.
  const RowCase rows[] = {
      {1, " 101.00  +5% 102.00 +10% 103.00 +15%"},
      {2, " 101.00  +5% 102.00      103.00 +15%"},  // exactly 0: blank
      {3, " 101.00      102.00      103.00     "},
      {4, " 101.00  +5% 102.00 +10% 103.00 +15%"},
      {5, " 101.00  +5% 102.00 +10% 103.00 +15%"},
      {6, " 101.00      102.00      103.00     "},
      {7, " 101.00      102.00      103.00     "},
      {8, " 101.00      102.00      103.00     "},
      {9, " 101.00  +5% 102.00 +10% 103.00 +15%"},
  };
  for (const RowCase& r : rows) EXPECT_EQ(Text(2 + r.windowRow, x0, 3 * (g + d)), r.shown) << r.windowRow;
}

// The first seven rows are divided by 1000, while the eighth is printed undivided with a dollar
// sign. Changes are rounded to whole per cents, so 4.2 shows as +4%.
TEST_F(Drawn, AnnualLabourCostsShowThousandsAndTheHourlyCostInDollarsAndCents) {
  for (int row = 1; row <= 7; ++row) results.ALabCost(row, 1) = 1234567.0f;
  results.ALabCost(8, 1) = 23.456f;
  results.ALabCost(8, 2) = 4.2f;
  results.ALabCost(1, 2) = -3.0f;
  Draw(6, 1);
  const int x0 = 28;  // "G'ville Labor Costs ($K)" + 4
  EXPECT_EQ(Text(3, x0, 13), "  1,235   -3%");
  EXPECT_EQ(Text(9, x0, 7), "  1,235");
  EXPECT_EQ(Text(10, x0, 13), " $23.46   +4%");
}

// A figure wider than its field grows to the left behind a % mark and keeps its right edge. The
// value 123456.78 needs 10 places with the mark but has 7, so it starts three columns early, in
// column 16. Seven significant digits are kept, which is why it ends in .80. Where a neighbouring
// figure occupies the room to the left, the field is filled with marks.
TEST_F(Drawn, AFigureTooWideKeepsEveryDigitAndNoNeighbourCoversIt) {
  // Income Summary over three years: x0 = 19, each year a value "####.##"
  // and a change "+###%".
  results.IncomeS(1, 1) = 123456.78f;  // runs back into the blanks after "Net Sales"
  results.IncomeS(1, 3) = 12345.6f;    // over year 1's blank change
  results.IncomeS(1, 4) = 5;
  results.IncomeS(1, 5) = 101;
  results.IncomeS(1, 6) = 1557;  // year 3's value leaves it no room: marks only
  Draw(5, 3);
  EXPECT_EQ(Text(3, 3, 52), "Net Sales    %123456.80   %12345.60  +5% 101.00%%%%%");

  // Annual Labor Costs: the hourly cost " $##.##" runs over its own "$".
  CloseOutputWindow(ui, draw);
  // 36.53 fits behind its dollar sign. 124.29 is one digit too wide, so its mark and digits take
  // all 7 columns and the dollar sign goes, without touching the change before it.
  results.ALabCost(8, 1) = 36.53f, results.ALabCost(8, 2) = 44;
  results.ALabCost(8, 3) = 124.29f, results.ALabCost(8, 4) = 240;
  results.ALabCost(8, 5) = 134.54f, results.ALabCost(8, 6) = 8;
  Draw(6, 3);
  EXPECT_EQ(Text(10, 28, 39), " $36.53  +44%%124.29 +240%%134.54   +8%");

  // A narrower figure in the next drawing leaves nothing of the wider one.
  results.IncomeS(1, 1) = 12.5f;
  CloseOutputWindow(ui, draw);
  Draw(5, 3);
  // The window stays open from here on, so the last refresh has to blank the columns left of the
  // field that the wide figure had spilled into.
  results.IncomeS(1, 1) = 123456.78f;
  Draw(5, 3);
  results.IncomeS(1, 1) = 12.5f;
  Draw(5, 3);
  EXPECT_EQ(Text(3, 3, 23), "Net Sales" + std::string(9, ' ') + "12.50");
}

// The longest label has 13 characters, so x0 is 17 and the right edge is 17 + 6 + 3 = 26. That
// edge includes a shadow two columns wide, which puts the frame in column 24.
TEST_F(Drawn, AnOverflowingFigureStaysInsideTheWindow) {
  results.EmpDist(5, 1) = 1.0e9f;
  Draw(1, 1);
  // The window spans columns 1..(x0 + 6 + 3); its frame sits two columns in.
  const int right = draw.right;
  EXPECT_EQ(ui.screen.cell(11, right - 2).ch, 0xBA);  // the frame is not overwritten
  CloseOutputWindow(ui, draw);
  // The whole row is checked, so a digit written outside the area that closing restores would be
  // found.
  for (int c = 1; c <= kColumns; ++c) EXPECT_EQ(ui.screen.cell(11, c).ch, '.') << c;
}

// The name is trimmed before it goes into the subtitle, and the seniority of 17.6 is rounded to
// 18.
TEST_F(Drawn, JobWindowsCarryTheSelectionAndItsSeniorityAsASubtitle) {
  choices.jobSelection = 2;
  choices.jobName = "  Average Skilled ";
  results.AvgTenure(2, 1) = 17.6f;
  Draw(8, 1);
  // The literal is split because a hex escape takes in every hex digit that follows it; joined up,
  // the 18 would become part of the character code.
  const std::string subtitle = "Average Skilled (Avg Sen \xF7" "18 yrs)";
  EXPECT_EQ(JobSubtitle(choices.jobName, 17.6f), subtitle);
  EXPECT_EQ(Text(2, 3, subtitle.size()), subtitle);
  EXPECT_EQ(ui.screen.cell(2, 3).attr, kHeadingAttr);
  EXPECT_EQ(Text(3, 3, 24), "Benefit Summary (Hourly)");
  // Four rows below a title and a subtitle end on row 7, the frame closes on row 8 and the shadow
  // lies on row 9.
  EXPECT_EQ(draw.bottom, 4 + 4 + 1);
}

TEST_F(Drawn, ColoursFrameShadowAndWaitPosition) {
  Draw(4, 2);
  // "Est. Accept" is the longest label: x0 = 15, two columns of 7.
  EXPECT_EQ(draw.right, 15 + 14 + 3);
  EXPECT_EQ(draw.bottom, 3 + 4);
  EXPECT_EQ(ui.screen.cell(1, 1).ch, 0xC9);
  EXPECT_EQ(ui.screen.cell(1, 1).attr, kFrameAttr);
  EXPECT_EQ(ui.screen.cell(2, 3).attr, kHeadingAttr);  // title
  EXPECT_EQ(ui.screen.cell(3, 3).attr, kFrameAttr);    // a label
  EXPECT_EQ(ui.screen.cell(2, draw.right).attr, 0x08);           // shadow right
  EXPECT_EQ(ui.screen.cell(draw.bottom, draw.right - 5).attr, 0x08);  // shadow below
  // The shadow is set in from the left, so this cell still has its background attribute.
  EXPECT_EQ(ui.screen.cell(draw.bottom, 2).attr, 0x07);
  // The wait text goes on the lower frame line, the row just above the shadow. With the right edge
  // at 32 it starts in column 33 / 2 - 7 = 9.
  EXPECT_EQ(draw.waitRow, draw.bottom - 1);
  EXPECT_EQ(draw.waitColumn, (draw.right + 1) / 2 - 7);
  CloseOutputWindow(ui, draw);
  EXPECT_EQ(draw.waitRow, 0);
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(Row(r), std::string(80, '.')) << r;
}

// A full drawing writes the labels again and so removes a marker placed on one; a refresh leaves
// the marker standing. Each case makes one change and says which of the two must follow.
TEST_F(Drawn, OnlyAChangeOfShapeDrawsTheFrameAgain) {
  struct Case {
    const char* what;
    std::function<void(Drawn&)> change;
    bool full;
  };
  // Hourly and Weekly have the same length, so that change needs no new frame. Period 3 uses a
  // 7-character picture in place of 8, and a seniority of 10 makes the subtitle one digit longer
  // than 9 does.
  const Case cases[] = {
      {"same shape, new figures", [](Drawn& t) { t.results.Paystub(1, 1) = 37.5f; }, false},
      {"another period, same title length", [](Drawn& t) { t.choices.periodName = "Weekly"; }, false},
      {"the period step empties the title", [](Drawn& t) { t.table.labels[0].clear(); }, true},
      {"another job", [](Drawn& t) { t.choices.jobSelection = 3; }, true},
      {"a longer subtitle", [](Drawn& t) { t.results.AvgTenure(1, 1) = 10; }, true},
      {"another picture width", [](Drawn& t) { t.choices.payPeriod = 3; }, true},
      {"another contract length", [](Drawn& t) { t.years = 2; }, true},
      {"another window", [](Drawn& t) { t.window = 8; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    CloseOutputWindow(ui, draw);
    // A new table keeps the previous case's labels and pictures from counting as part of this one.
    table = OutputTable{};
    results.AvgTenure(1, 1) = 9;
    window = 7;
    years = 1;
    Draw(window, years);
    // Row 2 holds the subtitle and row 3 the title, so the first label of this window starts at
    // row 4, column 3.
    ui.screen.putCell(4, 3, '@', 0x07);  // over the first label
    c.change(*this);
    Draw(window, years);
    EXPECT_EQ(ui.screen.cell(4, 3).ch == '@', !c.full);
    const std::string figure = WindowNumberText(table.values(1, 1), table.pictureOf(1));
    EXPECT_EQ(Text(4, draw.dataLeft, figure.size()), figure);  // the numbers, always
  }
}

// Values that did not change are not laid out again; what the window shows
// after any series of changes is what a first drawing of the same table shows.
TEST_F(Drawn, RedrawnFiguresAreThoseOfAFreshDrawing) {
  struct Step {
    const char* what;
    std::function<void(OutputTable&)> change;
  };
  // The steps build on each other, since the table is carried from one to the next. They aim at
  // what a comparison with the kept values could miss: zero against a small number that rounds to
  // zero, negative zero, a figure spilling into its neighbour, and a new picture of unchanged
  // width, which alters the text though the value is the same.
  const Step steps[] = {
      {"nothing changes", [](OutputTable&) {}},
      {"one figure", [](OutputTable& t) { t.values(1, 1) = 12.34f; }},
      {"back to the earlier figure", [](OutputTable& t) { t.values(1, 1) = 0.5f; }},
      {"a change column to zero and back", [](OutputTable& t) { t.values(2, 2) = 0; }},
      {"a change column from zero", [](OutputTable& t) { t.values(2, 2) = 0.07f; }},
      {"negative zero", [](OutputTable& t) { t.values(3, 1) = -0.0f; }},
      {"too wide for the picture", [](OutputTable& t) { t.values(4, 3) = 123456789.0f; }},
      {"a picture of the same width", [](OutputTable& t) { t.pictures[1] = "###.###"; }},
      {"the change picture of the same width", [](OutputTable& t) { t.changePicture = "-###%"; }},
  };
  years = 3;
  FillOutputTable(table, 5, results, choices, years);
  for (int r = 1; r <= table.rows; ++r)
    for (int c = 1; c <= table.columns; ++c) table.values(r, c) = 0.5f * static_cast<float>(r * c);
  const OutputHeading heading{5, 1, "Average Employee", 0, "Hourly"};
  DrawOutputWindow(ui, draw, table, heading);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(table);
    DrawOutputWindow(ui, draw, table, heading);
    Ui fresh;
    SetWindowColours(fresh.colours);
    // Starting from the same cells means that any difference afterwards comes from the drawing
    // itself. The comparison must follow the refresh, as these cells are its result.
    fresh.screen.cells = ui.screen.cells;
    OutputDrawState first = draw;
    first.shown.fill(ShownValue{});  // nothing kept: every value laid out
    OutputTable copy = table;
    DrawOutputWindow(fresh, first, copy, heading);
    for (int r = draw.top; r <= draw.bottom; ++r) EXPECT_EQ(Row(r), ReadScreenText(fresh.screen, r, 1, 80)) << r;
  }
}

// Window 6 has eight rows and reaches down to row 12, while window 4 has three and ends on row 7.
// The cells between the two extents must show the dots again.
TEST_F(Drawn, AnotherWindowPutsBackTheScreenUnderTheFirst) {
  Draw(6, 3);
  const int wide = draw.right;
  Draw(4, 1);
  ASSERT_LT(draw.right, wide);
  for (int c = draw.right + 1; c <= wide; ++c) EXPECT_EQ(ui.screen.cell(5, c).ch, '.') << c;
  for (int r = draw.bottom + 1; r <= 12; ++r) EXPECT_EQ(Row(r), std::string(80, '.')) << r;
}

// --- the manager on the sample kit ---------------------------------------------------

class Manager : public testing::InTempFolder {
 protected:
  // The kit is copied into the temporary folder first, under relative names. The items are reset
  // and the catalogue loaded before the start-up load works on them. If that load fails, the fatal
  // assertion keeps the test body from running.
  void SetUp() override {
    for (const char* name : {"PNX.PRM", "JOBS.REC", "CLASS.REC"})
      std::filesystem::copy_file(std::filesystem::path(PNX_BINARY_DIR) / "kit" / name, name);
    ui.screen.console = &console;
    SetWindowColours(ui.colours);
    ResetItems(vars, ItemColours{ui.colours.defaultFg, ui.colours.defaultBg, ui.colours.FgMap[4], ui.colours.BgMap[3]});
    LoadCatalogue(vars);
    Failure loaded = StartUpDataLoad(vars, config, globals, model);
    ASSERT_TRUE(loaded.ok);
  }

  // The contract length is held both as an item value and in the configuration; both are set
  // before it is applied, so that they agree.
  void SetYears(int years) {
    vars.SingleItems(1).value = static_cast<float>(years);
    config.contractYears = static_cast<int16_t>(years);
    ApplyContractLength(vars, config.contractYears);
  }

  // Each call gets a new context, but the context refers to the fixture's own members, and the
  // draw state and window number persist, so successive calls behave like one session. The command
  // may be changed by the call, for example to Cancelled, and the result is what it holds
  // afterwards.
  int Send(int command, int16_t menuConfiguration = kManagement, ModelHooks hooks = {}) {
    OutputWindowContext context{ui, menus, vars, config, globals, model, std::move(hooks), switches, menuConfiguration};
    OutputWindowCommand(context, state, command, window);
    return command;
  }
  // The title of the window on screen (below the subtitle of job windows).
  std::string Title() const {
    // Asks the draw state for the window drawn, because the fixture's own number is a place in the
    // list: under kUnion, place 2 is window 7, which has a subtitle.
    const int row = state.draw.window >= 7 ? 3 : 2;
    const std::string line = ReadScreenText(ui.screen, row, 3, 60);
    // Titles have single blanks inside, so the first double blank marks the end.
    return line.substr(0, line.find("  "));
  }
  std::string Text(int row, int col, std::size_t n) const { return ReadScreenText(ui.screen, row, col, n); }

  platform::HeadlessConsole console;
  Ui ui;
  MenuState menus;
  VariablesState vars;
  ConfigurationState config;
  OutputSelections globals;
  Switches switches;
  ModelState model;
  OutputWindowState state;
  // A place in the list of the current menus, with 0 for no window. The list's offset turns it
  // into a window number, so place 1 under kUnion is window 1 + 5 = 6.
  int16_t window = 0;
};

TEST_F(Manager, TheFirstRequestListsTheWindowsAndEscKeepsNone) {
  console.pushKeys({27});
  EXPECT_EQ(Send(outputcmd::Show), outputcmd::Cancelled);
  EXPECT_EQ(window, 0);
  EXPECT_EQ(console.pendingKeys(), 0u);
  EXPECT_EQ(console.rowText(2).substr(0, 12), "\xBA  Workforce");
  EXPECT_EQ(console.rowText(12).substr(0, 21), "\xBA  Pay Period Select ");
  EXPECT_EQ(console.rowText(25), StatusText(msg::OutputWindowList));
  EXPECT_FALSE(state.draw.drawn);
}

// The offset is what must be added to a place in the list to get the window number. An empty list
// of names stands for the names of the case before.
TEST_F(Manager, ListNamesPerConfiguration) {
  struct Case {
    int16_t configuration;
    std::vector<std::string> names;
    int16_t offset;
  };
  const Case cases[] = {
      {0, {"Workforce", "Output & Sales (Units)", "Cost of Layoffs", "Voluntary Severance",
           "Income Summary", "Annual Labor Costs", "Employee Paystub", "Benefit Summary",
           "Severance Payments", "Job Select", "Pay Period Select"}, 0},
      {kManagement, {}, 0},
      {kUnion, {"Annual Labor Costs", "Employee Paystub", "Benefit Summary", "Severance Payments",
                "Job Select", "Pay Period Select"}, 5},
  };
  std::vector<std::string> names;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configuration);
    if (!c.names.empty()) names = c.names;
    const OutputWindowList list = OutputWindowListFor(c.configuration);
    ASSERT_EQ(list.count, static_cast<int16_t>(names.size()));
    EXPECT_EQ(list.offset, c.offset);
    for (int e = 1; e <= list.count; ++e) EXPECT_EQ(list.name(e), names[static_cast<std::size_t>(e - 1)]);
    // A place past the end yields an empty name, not a failure.
    EXPECT_EQ(list.name(list.count + 1), "");
  }
}

TEST_F(Manager, ChoosingFromTheListDrawsTheWindowWithTheCurrentOneMarked) {
  console.pushKeys({'5'});
  EXPECT_EQ(Send(outputcmd::List), outputcmd::List);
  EXPECT_EQ(window, 5);
  EXPECT_EQ(Title(), "I/S ($Millions)");
  // Listing again starts on the window shown; Esc keeps it.
  console.pushKeys({27});
  EXPECT_EQ(Send(outputcmd::List), outputcmd::Cancelled);
  EXPECT_EQ(window, 5);
  EXPECT_EQ(console.lastFrame()[platform::cellIndex(6, 2)].attr, 0x07);  // highlight on entry 5
}

TEST_F(Manager, JobSelectFirstShowsTheJobsThenTheWindowListAgain) {
  // Special keys are queued as negative scan codes, so -80 is the down arrow; it moves from the
  // first job to the second and 13 is Enter.
  console.pushKeys({'J', -80, 13, 'E'});  // Job Select, Average Skilled, Employee Paystub
  EXPECT_EQ(Send(outputcmd::Show), outputcmd::Show);
  EXPECT_EQ(console.pendingKeys(), 0u);
  EXPECT_EQ(window, 7);
  EXPECT_EQ(globals.jobSelection, 2);
  EXPECT_EQ(globals.jobName, "Average Skilled");
  const std::string subtitle = JobSubtitle("Average Skilled", model.results.AvgTenure(2, 1));
  EXPECT_EQ(Text(2, 3, subtitle.size()), subtitle);
  EXPECT_EQ(Title(), "Hourly Paystub");
}

// The two Select entries at the end of the list are not windows and are stepped over: management
// wraps between 9 and 1, the union between 4 and 1.
TEST_F(Manager, NextAndPreviousWrapWithinTheList) {
  struct Case {
    int16_t configuration, from;
    int command;
    int16_t to;
    std::string title;
  };
  const Case cases[] = {
      {kManagement, 9, outputcmd::NextWindow, 1, "Workforce"},
      {kManagement, 1, outputcmd::PreviousWindow, 9, "Severance Payments"},
      {kManagement, 3, outputcmd::NextWindow, 4, "VSP"},
      {kUnion, 4, outputcmd::NextWindow, 1, "G'ville Labor Costs ($K)"},
      {kUnion, 1, outputcmd::PreviousWindow, 4, "Severance Payments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    window = c.from;
    EXPECT_EQ(Send(c.command, c.configuration), c.command);
    EXPECT_EQ(window, c.to);
    EXPECT_EQ(Title().substr(0, c.title.size()), c.title);
    CloseOutputWindow(ui, state.draw);
  }
}

// The first three selections are averages and the single jobs follow, so selection 4 is job 1 and
// the last one, 53, is job 50.
TEST_F(Manager, JobAndPeriodStepsWrapAndRenameTheSelection) {
  const std::string lastJob = TrimText(model.jobs(50).title);
  struct Case {
    int command;
    int16_t job, period;
    int16_t toJob, toPeriod;
    std::string jobName, periodName;
  };
  const Case cases[] = {
      {outputcmd::NextJob, 53, 1, 1, 1, "Average Employee", "Hourly"},
      {outputcmd::PreviousJob, 1, 1, 53, 1, lastJob, "Hourly"},
      {outputcmd::NextJob, 3, 1, 4, 1, TrimText(model.jobs(1).title), "Hourly"},
      {outputcmd::PreviousPeriod, 1, 1, 1, 4, "Average Employee", "Yearly"},
      {outputcmd::NextPeriod, 1, 4, 1, 1, "Average Employee", "Hourly"},
      {outputcmd::NextPeriod, 1, 2, 1, 3, "Average Employee", "Monthly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    window = 7;
    globals.jobSelection = c.job;
    // A name no job has, so a step that fails to write the new name shows up.
    globals.jobName = "x";
    globals.payPeriod = c.period;
    EXPECT_EQ(Send(c.command), c.command);
    EXPECT_EQ(globals.jobSelection, c.toJob);
    EXPECT_EQ(globals.payPeriod, c.toPeriod);
    if (c.command >= outputcmd::NextJob) {
      EXPECT_EQ(globals.jobName, c.jobName);
    }
    EXPECT_EQ(globals.periodName, c.periodName);
    EXPECT_EQ(Title().substr(0, c.periodName.size()), c.periodName);
  }
}

// The commands come back unchanged, the selections stay put and the marker survives, so nothing
// was drawn in full.
TEST_F(Manager, JobAndPeriodKeysDoNothingOnWindowsWithoutAJob) {
  window = 5;
  Send(outputcmd::Show);
  ui.screen.putCell(3, 3, '@', 0x07);
  for (int command : {outputcmd::NextJob, outputcmd::PreviousJob, outputcmd::NextPeriod,
                      outputcmd::PreviousPeriod}) {
    EXPECT_EQ(Send(command), command);
    EXPECT_EQ(globals.jobSelection, 1);
    EXPECT_EQ(globals.payPeriod, 1);
    EXPECT_EQ(ui.screen.cell(3, 3).ch, '@');
  }
  // The union's second window is the pay stub: there the keys work.
  window = 2;
  EXPECT_EQ(Send(outputcmd::NextJob, kUnion), outputcmd::NextJob);
  EXPECT_EQ(globals.jobSelection, 2);
}

TEST_F(Manager, PayPeriodsSetTheModelsFactors) {
  // s is the number of hours worked in a week and t the limit up to which they count as straight
  // time. With s = 45 and t = 40, a month would give 45 * 4.33 = 194.85 hours, of which 40 * 4.33
  // = 173.2 are straight.
  const float s = vars.SingleItems(5).value, t = vars.ProposalItems(6, 1).value;
  struct Case {
    int16_t period;
    float hours, straight;
    std::string picture;
  };
  const Case cases[] = {
      {1, 1, 1, "#####.##"},
      {2, s, std::min(s, t), "#####.##"},
      {3, s * 4.33f, std::min(s, t) * 4.33f, "###,###"},
      {4, s * 52, std::min(s, t) * 52, "####,###"},
  };
  window = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    globals.payPeriod = c.period;
    Send(outputcmd::Show);
    EXPECT_FLOAT_EQ(globals.periodHours, c.hours);
    EXPECT_FLOAT_EQ(globals.periodStraightHours, c.straight);
    EXPECT_EQ(state.table.pictureOf(1), c.picture);
    EXPECT_FLOAT_EQ(state.table.values(1, 1), model.results.Paystub(1, 1));
  }
}

TEST_F(Manager, ARefreshOfTheSameShapeRedrawsOnlyTheNumbers) {
  SetYears(3);
  window = 5;
  Send(outputcmd::Show);
  // Taken before the marker is placed, so the marker itself counts as one changed cell below; more
  // than one means that a figure changed too.
  const platform::CellGrid before = ui.screen.cells;
  ui.screen.putCell(3, 3, '@', 0x07);  // on a label
  vars.ProposalItems(2, 1).value += 3;  // a raise for the skilled
  Send(outputcmd::Show);
  EXPECT_EQ(ui.screen.cell(3, 3).ch, '@');
  int changed = 0;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      if (!(ui.screen.cell(r, c) == before[platform::cellIndex(r, c)])) ++changed;
  EXPECT_GT(changed, 1);  // the marker and some figures
  // An upper bound above what the figures can fill: nine rows of three years at 7 + 5 columns make
  // 324 cells, against 378 here.
  EXPECT_LT(changed, 9 * 6 * 7);
  // Another contract length is another shape: a full drawing.
  SetYears(2);
  Send(outputcmd::Show);
  EXPECT_EQ(ui.screen.cell(3, 3).ch, 'N');
}

// The first Show may open the window and the second may still enlarge buffers, so only the third
// is measured. The raise before each refresh gives it new inputs to work with.
TEST_F(Manager, ARefreshAfterAKeyAllocatesNothing) {
  SetYears(3);
  for (int16_t w = 1; w <= kOutputWindows; ++w) {
    SCOPED_TRACE(w);
    window = w;
    Send(outputcmd::Show);
    vars.ProposalItems(2, 1).value += 0.5f;
    Send(outputcmd::Show);  // the storage a refresh keeps has grown
    vars.ProposalItems(2, 1).value += 0.5f;
    const long before = gAllocations.load();
    Send(outputcmd::Show);
    EXPECT_EQ(gAllocations.load() - before, 0);
  }
}

// Both titles have the same length and both pictures are eight wide, so the shape alone would
// allow a mere refresh. After a choice from the list the labels must still be drawn again.
TEST_F(Manager, WeeklyToYearlyDrawsTheWholeWindowAgain) {
  window = 7;
  globals.payPeriod = 2;
  globals.periodName = "Weekly";
  Send(outputcmd::Show);
  EXPECT_EQ(Title(), "Weekly Paystub");
  ui.screen.putCell(4, 3, '@', 0x07);
  console.pushKeys({'P', '4'});  // Pay Period Select, Yearly
  EXPECT_EQ(Send(outputcmd::List), outputcmd::List);
  EXPECT_EQ(window, 7);
  EXPECT_EQ(Title(), "Yearly Paystub");
  EXPECT_EQ(ui.screen.cell(4, 3).ch, 'H');  // "Hours worked" drawn again
  EXPECT_EQ(state.table.pictureOf(1), "####,###");
}

TEST_F(Manager, EscInThePeriodListKeepsThePeriod) {
  window = 8;
  Send(outputcmd::Show);
  console.pushKeys({'P', 27});
  EXPECT_EQ(Send(outputcmd::List), outputcmd::Cancelled);
  EXPECT_EQ(globals.payPeriod, 1);
  EXPECT_EQ(window, 8);
}

TEST_F(Manager, WhileTheModelRunsTheWindowSaysPleaseWaitAndThePromptComesBack) {
  window = 1;
  Send(outputcmd::Show);
  StatusLine(ui, msg::InputWithOutput);
  std::string waitText, status;
  uint8_t waitAttr = 0;
  ModelHooks hooks;
  hooks.dumpTable = [&](std::string_view, const TableView&) {
    // Only the first call is recorded; later ones during the same run must not replace what was
    // seen then.
    if (!waitText.empty()) return;
    waitText = Text(state.draw.waitRow, state.draw.waitColumn, 13);
    waitAttr = ui.screen.cell(state.draw.waitRow, state.draw.waitColumn + 1).attr;
    status = Text(25, 1, 80);
  };
  switches.dx = true;
  Send(outputcmd::Show, kManagement, hooks);
  EXPECT_EQ(waitText, " Please Wait ");
  EXPECT_EQ(waitAttr, 0x87);  // blinking white on black
  EXPECT_EQ(status, StatusText(msg::Updating));
  // The text stood on the frame's lower edge, so erasing it means putting the double line back,
  // not blanks.
  EXPECT_EQ(ui.screen.cell(state.draw.waitRow, state.draw.waitColumn).ch, 0xCD);  // erased again
  EXPECT_EQ(Text(25, 1, 80), StatusText(msg::InputWithOutput));
  EXPECT_EQ(ui.status.current, msg::InputWithOutput);
}

// The union's list has only four windows, so 9 counts as no choice and the list opens, where Esc
// cancels.
TEST_F(Manager, AWindowNumberTheListDoesNotOfferIsNoWindow) {
  // A number left from the instructor's list while the menus are the union's.
  window = 9;
  console.pushKeys({27});
  EXPECT_EQ(Send(outputcmd::Show, kUnion), outputcmd::Cancelled);
  EXPECT_FALSE(state.draw.drawn);
  // The list follows the menus, not the configuration the data load set.
  config.configuration = kUnion;
  window = 9;
  EXPECT_EQ(Send(outputcmd::Show, 0), outputcmd::Show);
  EXPECT_EQ(Title(), "Severance Payments");
}

// Job 4 is found at 4 + 3 = 7, with the names counted from 1. The trimmed title is also stored in
// the model, moved to the left and padded to its 30 characters.
TEST_F(Manager, TheJobListTrimsTitlesAndWritesThemBack) {
  model.jobs(4).title = "   Welder" + std::string(21, ' ');
  const auto names = JobChoiceNames(model.jobs);
  EXPECT_EQ(names[1], "Average Employee");
  EXPECT_EQ(names[3], "Average Unskilled");
  EXPECT_EQ(names[7], "Welder");
  EXPECT_EQ(model.jobs(4).title, "Welder" + std::string(24, ' '));
}

}  // namespace
}  // namespace pnx
