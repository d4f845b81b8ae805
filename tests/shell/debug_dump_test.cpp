/*
 * Checks how a table of numbers is laid out as text and appended to a debug file. The column
 * bounds and the switches fix a layout, the layout shapes the lines, and the file gets those lines
 * with CR LF ends. The first tests compare layouts and lines in memory; the fixture's tests then
 * write to a temporary folder and read the bytes back. Because dumps append, what a file holds
 * depends on the dumps made before it in the same test.
 */
#include "shell/debug_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <sstream>

#include "screen/ui.h"
#include "support/temp_folder.h"
#include "screen/video.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// A table whose element (r, c) is r + c / 10, over the given bounds.
TableView sampleTable(int rowLo, int rowHi, int colLo, int colHi) {
  // Dividing by 10.0 keeps the fraction: element (2, 3) is 2.3. Values tell cells apart while
  // columns stay below 10; (1, 10) would equal (2, 0).
  return {rowLo, rowHi, colLo, colHi, [](int r, int c) { return r + c / 10.0; }};
}

TEST(DumpLayout, WidthAndPointFollowTheLastColumn) {
  struct Case {
    int colLo, colHi;
    bool dxi;
    int lastColumn;
    const char* picture;
  };
  // The divisor is the last column shown plus 2, not the number of columns, so 1..3 under /DXI
  // gets the same picture as 0..7 cut to 3. The picture is one character shorter than the
  // quotient, 80 / 8 = 10 giving nine, and stops at 24.
  const Case cases[] = {
      {0, 6, false, 6, "#####.###"},                  // 80 / 8 = 10: five digits, point, three
      {0, 3, false, 3, "###########.###"},            // 80 / 5 = 16
      {0, 7, true, 3, "########.######"},             // cut to column 3, six decimals
      {1, 3, true, 3, "########.######"},
      {1, 1, false, 1, "####################.###"},  // 80 / 3 = 26: the widest column, 24
      {0, 18, false, 18, "###"},                      // 80 / 20 = 4: no room for three decimals
      {0, 20, false, 20, "##"},                       // 20 or more columns: no point
      {1, 24, false, 24, "##"},
  };
  for (const Case& c : cases) {
    Switches s;
    s.dxi = c.dxi;
    DumpLayout layout = DumpLayoutFor(sampleTable(1, 2, c.colLo, c.colHi), s);
    EXPECT_EQ(layout.firstColumn, c.colLo);
    EXPECT_EQ(layout.lastColumn, c.lastColumn) << c.colHi;
    EXPECT_EQ(layout.picture, c.picture) << c.colLo << ".." << c.colHi << (c.dxi ? " /DXI" : "");
    // The decimals follow the switch alone: they stay 3 even where the picture has no point.
    EXPECT_EQ(layout.decimals, c.dxi ? 6 : 3);
  }
}

TEST(DumpLines, SevenColumnsInNineCharactersEach) {
  std::vector<std::string> lines = DumpLines("LabCost", sampleTable(1, 2, 0, 6), Switches{});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "LabCost");
  EXPECT_EQ(lines[1],
            "  1     1.000    1.100    1.200    1.300    1.400    1.500    1.600");
  EXPECT_EQ(lines[2].substr(0, 13), "  2     2.000");
  EXPECT_EQ(lines[2].size(), 4u + 7 * 9);
}

// 12412680.000 takes 12 characters in a column of nine. A blank still parts it from its neighbour,
// so it uses 13 and the later columns, each still nine wide, start four places further right.
TEST(DumpLines, AValueTooWideIsWrittenWholeAndTheOthersKeepTheirColumns) {
  TableView t{1, 1, 0, 6, [](int, int c) { return c == 1 ? 12412680.0 : c * 0.5; }};
  std::vector<std::string> lines = DumpLines("ALabCost", t, Switches{});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "  1     0.000 12412680.000    1.000    1.500    2.000    2.500    3.000");
}

TEST(DumpLines, DxiShowsColumnsUpToThreeWithSixDecimals) {
  Switches s;
  s.dx = s.dxi = true;
  // The minus applies to the integer c, so column 0 is a plain 0 and prints without a sign.
  TableView t{1, 1, 0, 6, [](int, int c) { return c == 1 ? 1.0 / 3.0 : -c * 1.5; }};
  std::vector<std::string> lines = DumpLines("Hours", t, s);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "  1        0.000000       0.333333      -3.000000      -4.500000");
}

// Two-digit values fill their two characters exactly and get no blank between them, so 11, 12, 13
// run together as 111213.
TEST(DumpLines, WideTablesHaveWholeNumbersAndRowsKeepTheirIndex) {
  TableView t{0, 1, 1, 24, [](int r, int c) { return r * 10 + c % 10; }};
  std::vector<std::string> lines = DumpLines("minRate1", t, Switches{});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].substr(0, 10), "  0  1 2 3");
  EXPECT_EQ(lines[2].substr(0, 10), "  1 111213");
  EXPECT_EQ(lines[2].size(), 4u + 24 * 2);
}

class DebugFile : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = (dir_ / "debug").string();
  }
  std::string contents() const {
    // Binary mode keeps CR LF as written. A file that can't be opened reads as an empty string.
    std::ifstream in(file_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  testing::TempFolder dir_{"debug"};
  std::string file_;
};

TEST_F(DebugFile, DumpsAreAppendedWithCrLfLines) {
  TableView t = sampleTable(1, 1, 1, 3);
  ASSERT_EQ(DumpTable("First", t, Switches{}, nullptr, file_), 0);
  std::string once = contents();
  EXPECT_EQ(once.substr(0, 7), "First\r\n");
  EXPECT_EQ(once.substr(once.size() - 2), "\r\n");
  ASSERT_EQ(DumpTable("Second", t, Switches{}, nullptr, file_), 0);
  std::string twice = contents();
  EXPECT_EQ(twice.substr(0, once.size()), once);
  EXPECT_EQ(twice.substr(once.size(), 8), "Second\r\n");

  // The hook writes the same way: the file grows across runs.
  Switches switches;
  // The hook refers to `switches`, so that object must outlive it.
  auto hook = MakeDumpHook(switches, nullptr, file_);
  hook("Third", t);
  EXPECT_NE(contents().find("Third\r\n"), std::string::npos);
  EXPECT_GT(contents().size(), twice.size());

  // The hook reads the switches where they are kept: a change after it was
  // made shows in the next dump's layout.
  switches.dxi = true;
  const std::size_t before = contents().size();
  hook("Fourth", t);
  std::vector<std::string> narrow = DumpLines("Fourth", t, switches);
  std::string expected;
  for (const std::string& line : narrow) expected += line + "\r\n";
  EXPECT_EQ(contents().substr(before), expected);
  // Guards the check above: both layouts are 15 characters wide for columns 1..3, and differ in
  // decimals, 1.100 against 1.100000. Were they equal, a hook with stale switches would pass.
  EXPECT_NE(expected, [&] {
    std::string wide;
    for (const std::string& line : DumpLines("Fourth", t, Switches{})) wide += line + "\r\n";
    return wide;
  }());
}

// Each value of the file's row, split at blanks.
std::vector<double> ValuesOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

TEST_F(DebugFile, EveryLineReadsBackToTheTablesValuesAtThePicturesDecimals) {
  // Eight integer digits (at most seven significant, as every number is
  // written), negative ones and small ones side by side.
  const double values[2][7] = {{12412680.0, -16777220.0, 0.25, 9999.5, -12345670.0, 1.0 / 3.0, 87654320.0},
                               {-87654320.0, 1234.5, -12412680.0, 0.0, 16777220.0, -2.75, 5.0}};
  // Table rows start at 1, the array's at 0.
  const TableView t{1, 2, 0, 6, [&values](int r, int c) { return values[r - 1][c]; }};
  struct Case {
    const char* name;
    bool dxi;
    int lastColumn;
    double decimals;
  };
  for (const Case& c : {Case{"/DX", false, 6, 1e3}, Case{"/DXI", true, 3, 1e6}}) {
    SCOPED_TRACE(c.name);
    // Dumps append, so the second case needs the first one's file gone to find its title on the
    // first line.
    std::filesystem::remove(file_);
    Switches s;
    s.dx = true;
    s.dxi = c.dxi;
    ASSERT_EQ(DumpTable("ALabCost", t, s, nullptr, file_), 0);
    std::istringstream file(contents());
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "ALabCost\r");
    for (int r = 1; r <= 2; ++r) {
      ASSERT_TRUE(std::getline(file, line));
      const std::vector<double> read = ValuesOf(line);
      // The row's index plus columns 0 to lastColumn: 8 numbers for /DX, 5 for /DXI. The CR that
      // getline leaves counts as a blank.
      ASSERT_EQ(read.size(), static_cast<std::size_t>(c.lastColumn + 2)) << line;
      EXPECT_EQ(read[0], r);
      for (int j = 0; j <= c.lastColumn; ++j) {
        // Values pass through float before rounding, as the expected text does: 1/3 under /DX
        // becomes 333 / 1000, the same double that reading "0.333" gives.
        const double stored = static_cast<float>(t.at(r, j));
        EXPECT_EQ(read[static_cast<std::size_t>(j + 1)], std::round(stored * c.decimals) / c.decimals)
            << "column " << j << " of " << line;
      }
    }
  }
}

TEST_F(DebugFile, TheScreenComesBackAfterADump) {
  Ui ui;
  // Text and a moved cursor give the dump something to disturb; a blank screen could hide a
  // missing restore.
  WriteText(ui.screen, 3, 5, "Income Summary", 0x1E);
  LocateCursor(ui.screen, 10, 20);
  CellGrid before = ui.screen.cells;
  platform::CursorState cursor = ui.screen.cursor;
  ASSERT_EQ(DumpTable("Produce", sampleTable(0, 2, 0, 3), Switches{}, &ui, file_), 0);
  EXPECT_EQ(ui.screen.cells, before);
  EXPECT_EQ(ui.screen.cursor, cursor);
  EXPECT_NE(contents().find("Produce\r\n"), std::string::npos);
}

TEST_F(DebugFile, AnUnwritableFileReportsTheKitError) {
  // A folder can't be opened for writing, so the dump must return a nonzero code.
  fs::create_directories(file_);  // a folder where the file should be
  EXPECT_NE(DumpTable("Wages", sampleTable(1, 1, 0, 1), Switches{}, nullptr, file_), 0);
}

}  // namespace
}  // namespace pnx
