// pnxcalc compare and --costing: the figures against the result tables of
// the same runs on the sample kit, the layouts (text within 80 columns, CSV
// and JSON that standard tools read, a well-formed page with three charts)
// and the arguments.
#include "calc/calc_compare.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/proposal_file.h"
#include "platform/headless.h"
#include "calc/calc.h"
#include "shell/program.h"
#include "support/temp_folder.h"
#include "variables/gather.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// The result of one pnxcalc run made inside the test process. The status starts at -1 and is
// replaced by what RunCalc returns, and the two strings keep standard output and errors apart so a
// test can demand that one of them is empty.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// The built kit, with its sample proposals, copied into a fresh folder.
class Compare : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so a test may add, rename or write files in its
  // folder without disturbing the next one. The kit itself is only copied from, not changed.
  void SetUp() override {
    const fs::path kit = fs::path(PNX_BINARY_DIR) / "kit";
    // Stops the setup with a plain message when the kit is missing; without it the first copy_file
    // would throw a bare file system error instead.
    ASSERT_TRUE(fs::exists(kit / "UNION1.PNX")) << "the sample kit has not been built into " << kit;
    for (const char* name : {"PNX.PRM", "JOBS.REC", "CLASS.REC", "UNION1.PNX", "MGMT1.PNX", "RAISE5.PNX"})
      fs::copy_file(kit / name, dir_ / name);
  }

  // Puts the command word and the test's folder in front, so callers pass just names and options.
  // The vector is taken by value because it is changed here. Tests that need another folder, or
  // none, use calc directly.
  Outcome run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"compare", "--dir", dir_.path().string()});
    return calc(args);
  }
  // Calls RunCalc in this process with string streams in place of the console, so no pnxcalc
  // binary is started. The arguments go through exactly as given, without a --dir being added.
  static Outcome calc(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome o;
    o.status = RunCalc(args, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
  }
  // Runs a python3 script on a file; its exit status (0 when it agrees).
  int python(const std::string& script, const fs::path& file) const {
    // Each call writes over the same check.py. The stream in the next line is a temporary that
    // closes at the end of its statement, so the script is complete on disk before python3 starts.
    const fs::path scriptFile = dir_ / "check.py";
    std::ofstream(scriptFile) << script;
    // The single quotes keep a path with blanks in it together as one shell argument.
    const std::string command = "python3 '" + scriptFile.string() + "' '" + file.string() + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be taken out of it.
    // A script that was ended by a signal gives -1, which cannot be mistaken for the 0 of
    // agreement.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // Writes the text byte for byte into the test's folder and returns its path, ready to be handed
  // to python. A file of that name already there is replaced.
  fs::path file(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }

  testing::TempFolder dir_{"compare"};
};

// --- figures --------------------------------------------------------------------

// The program loaded from the kit with the proposal, and the model run for
// one selection hourly, as a user would look at it.
struct Loaded {
  // Declared before program because program's screen holds a pointer to it: members are destroyed
  // in reverse order, so the console outlives its user. For the same reason a Loaded must not be
  // copied, as the copy would point at the console of the first.
  platform::HeadlessConsole console;
  Program program;
  Loaded(const fs::path& dir, const std::string& proposal) {
    // LoadKit and RetrieveProposal are given no folder, so the current one has to be the kit's
    // while they run.
    testing::CurrentFolder here(dir);
    program.ui.screen.console = &console;
    // A constructor cannot use ASSERT, which returns from the function, so a failed load is
    // recorded with EXPECT and the constructor carries on.
    const Failure loaded = LoadKit(program);
    EXPECT_TRUE(loaded.ok) << loaded.text();
    // An empty name skips the retrieval and leaves the program as LoadKit set it up.
    if (!proposal.empty()) {
      EXPECT_TRUE(RetrieveProposal(proposal, program.vars, program.config, program.model.results).ok);
    }
  }
  // Reruns the model for one job selection and hands back a copy of its tables, so the tables of
  // several selections can be held side by side although each run refills the same results. The
  // selection stays set in program afterwards.
  ResultTables tablesFor(int selection) {
    program.selections.jobSelection = static_cast<int16_t>(selection);
    RunModel(program, 8);
    return program.model.results;
  }
};

// Works the measures out a second time from single cells of the result tables, so a wrong row,
// column or job selection in MeasureHeldProposal shows up as a difference.
TEST_F(Compare, FiguresAreThoseOfTheResultTablesOfTheSameRuns) {
  for (const char* name : {"UNION1", "MGMT1", "RAISE5"}) {
    SCOPED_TRACE(name);
    Loaded loaded(dir_.path(), name);
    // Measured before tablesFor changes the job selection, so the figures come from the proposal
    // just as it was loaded.
    const CostingMeasures m = MeasureHeldProposal(loaded.program);
    const ResultTables all = loaded.tablesFor(1), skilled = loaded.tablesFor(2), unskilled = loaded.tablesFor(3);
    ASSERT_EQ(m.contractYears, loaded.program.config.contractYears);
    // Column 0 is the base year, against which the cost of the contract years is set.
    const double base = all.ALabCost(6, 0);
    double life = 0;
    for (int y = 1; y <= m.contractYears; ++y) {
      // These two tables give a contract year every second column: years 1, 2 and 3 are in columns
      // 1, 3 and 5. Paystub and EmpDist below are indexed by the year itself.
      const int c = 2 * y - 1;
      double total = all.ALabCost(6, c);
      // The year's total is spread over two tables: row 6 of ALabCost and the six rows 13 to 18 of
      // LabCost.
      for (int row = 13; row <= 18; ++row) total += all.LabCost(row, c);
      // The tolerance grows with the figure, one part in a million, so a total of 15 million
      // dollars may be off by 15 dollars.
      EXPECT_NEAR(m.year(y).totalLabourCost, total, 1e-6 * total) << y;
      EXPECT_NEAR(m.year(y).profitAfterTax, all.IncomeS(19, c), 1e-6) << y;
      // The same Paystub cell is read from three model runs, since the real net pay of all,
      // skilled and unskilled employees comes from different job selections.
      EXPECT_NEAR(m.year(y).realNet[kRealNetAll], all.Paystub(11, y), 1e-4) << y;
      EXPECT_NEAR(m.year(y).realNet[kRealNetSkilled], skilled.Paystub(11, y), 1e-4) << y;
      EXPECT_NEAR(m.year(y).realNet[kRealNetUnskilled], unskilled.Paystub(11, y), 1e-4) << y;
      EXPECT_EQ(m.year(y).grandvilleEmployment, all.EmpDist(1, y)) << y;
      // Adds up what each year costs above the base year, not the whole cost. With a base of 14
      // million and years of 15, 16 and 17 million the life cost is 1 + 2 + 3 = 6 million.
      life += total - base;
    }
    // The tolerance is taken from the base and not from the life cost, which would allow almost
    // nothing if the excess were close to zero.
    EXPECT_NEAR(m.lifeOfContractCost, life, 1e-6 * base);
    // The package looks at the last contract year alone, whatever the years before it cost: a base
    // of 14 million and a last year of 17 million make 100 * 3 / 14, about 21.4 percent.
    EXPECT_NEAR(m.packagePercent, 100 * (m.year(m.contractYears).totalLabourCost - base) / base, 1e-9);
  }
}

TEST_F(Compare, TheTextShowsEachFigureAndItsDifferenceFromTheFirst) {
  const Outcome o = run({"UNION1", "MGMT1"});
  ASSERT_EQ(o.status, kCalcDone) << o.err;
  // Each proposal gets a Program of its own, so the expected figures do not depend on one proposal
  // being loaded after another, as happens within the command.
  Loaded union1(dir_.path(), "UNION1"), mgmt1(dir_.path(), "MGMT1");
  const CostingMeasures u = MeasureHeldProposal(union1.program), g = MeasureHeldProposal(mgmt1.program);
  // "Total labor cost, $000" of year 1: both in thousands, then the change.
  auto thousands = [](double v, bool sign) { return ShownFigure(v, CompareUnit::Thousands, sign); };
  const std::string row = "Total labor cost, $000";
  // The same measure has a row under every year, so the search for the row starts at the heading
  // of year 1. The line break before it keeps the words from matching in the middle of a line.
  const std::size_t year1 = o.out.find("\nYear 1");
  ASSERT_NE(year1, std::string::npos) << o.out;
  const std::size_t at = o.out.find(row, year1);
  // Just this one row is cut out; searching the whole text could find the same figure under
  // another year.
  const std::string line = o.out.substr(at, o.out.find('\n', at) - at);
  EXPECT_NE(line.find(thousands(u.year(1).totalLabourCost, false)), std::string::npos) << line;
  EXPECT_NE(line.find(thousands(g.year(1).totalLabourCost, false)), std::string::npos) << line;
  const std::string change = thousands(g.year(1).totalLabourCost - u.year(1).totalLabourCost, true);
  // Compares the end of the row, so the change must be the last thing on it with no blanks after
  // it.
  EXPECT_EQ(line.substr(line.size() - change.size()), change) << line;
  EXPECT_EQ(change[0], '-');  // management's offer costs less than the union's
}

TEST_F(Compare, BaseRunsAsLongAsTheLongestProposal) {
  // BASE stands first here, so its length cannot be settled until the proposals after it are
  // known. It takes the 3 years of UNION1, while RAISE5 keeps its own single year.
  const Outcome o = run({"BASE", "UNION1", "RAISE5", "--format", "json"});
  ASSERT_EQ(o.status, kCalcDone) << o.err;
  const fs::path json = file("out.json", o.out);
  EXPECT_EQ(python("import json, sys\n"
                   "d = json.load(open(sys.argv[1]))\n"
                   "years = [p['contractYears'] for p in d['proposals']]\n"
                   "sys.exit(0 if years == [3, 3, 1] and d['first'] == 'BASE' else 1)\n",
                   json),
            0)
      << o.out;
}

// --- layouts ----------------------------------------------------------------------

// Proposals with figures that are easy to find: proposal p costs p + 1
// million dollars more each year.
std::vector<ComparedProposal> MadeUp(int count, int years) {
  std::vector<ComparedProposal> proposals;
  for (int p = 0; p < count; ++p) {
    ComparedProposal c{"TEAM" + std::to_string(p + 1), {}};
    // The second proposal runs one year whatever is asked for, so a list of two or more that asks
    // for longer contracts has one that ends early.
    c.measures.contractYears = p == 1 ? 1 : years;
    // Starts at year 0, the base year, where the cost is 14 million for all the proposals.
    for (int y = 0; y <= c.measures.contractYears; ++y) {
      // TEAM3 in year 2 costs 14 + 2 * 3 = 20 million, and TEAM1 in the same year 16 million.
      c.measures.years[static_cast<std::size_t>(y)].totalLabourCost = 14e6 + y * (p + 1) * 1e6;
      // The first of the three real net figures stays at 100 for TEAM1 and rises by p a year for
      // the others, 104 for TEAM3 in year 2. The other two are level.
      c.measures.years[static_cast<std::size_t>(y)].realNet = {100.0 + y * p, 100, 100};
    }
    proposals.push_back(c);
  }
  return proposals;
}

TEST(CompareLayout, TextFitsTheWidthAndRepeatsTheFirstProposalInEveryBlock) {
  for (std::size_t width : {80u, 100u, 132u}) {
    SCOPED_TRACE(width);
    const std::string text = CompareAsText(MadeUp(6, 3), width);
    std::istringstream lines(text);
    std::size_t longest = 0, heads = 0, firstHeads = 0;
    for (std::string line; std::getline(lines, line);) {
      longest = std::max(longest, line.size());
      // rfind with position 0 can match only at the start of the line, which makes it a test for a
      // prefix. Each block of year 2 has one such heading line, so heads counts the blocks.
      if (line.rfind("Year 2", 0) == 0) {
        ++heads;
        // The comparison adds 1 when the heading names TEAM1. The counts agree at the end only if
        // no block lacks the first proposal.
        firstHeads += line.find("TEAM1") != std::string::npos;
      }
    }
    EXPECT_LE(longest, width);
    EXPECT_GE(heads, width == 80 ? 3u : 1u);  // five later proposals, two to a block at 80 columns
    EXPECT_EQ(heads, firstHeads);
  }
  // The first line of the second block of year 1 names the fourth and fifth.
  const std::string text = CompareAsText(MadeUp(6, 3));
  EXPECT_NE(text.find("TEAM1     TEAM4               TEAM5"), std::string::npos) << text;
}

TEST(CompareLayout, AYearBeyondAContractIsLeftEmptyAndHasNoDifference) {
  const std::vector<ComparedProposal> proposals = MadeUp(3, 2);  // TEAM2 runs one year
  const std::string text = CompareAsText(proposals);
  const std::size_t year2 = text.find("\nYear 2");
  ASSERT_NE(year2, std::string::npos);
  // The row's name also stands under year 1, so the search begins at year 2.
  const std::size_t at = text.find("Total labor cost, $000", year2);
  const std::string line = text.substr(at, text.find('\n', at) - at);
  // TEAM1 16,000 (thousands), TEAM2 nothing, TEAM3 20,000 and +4,000.
  EXPECT_EQ(line, "Total labor cost, $000         16,000                        20,000    +4,000");
  const std::string csv = CompareAsCsv(proposals);
  // After year, measure and unit come the three proposals and then the two differences from TEAM1.
  // Both fields of TEAM2 are empty, but their commas stay, so the later columns keep their place.
  EXPECT_NE(csv.find("\r\n2,totalLabourCost,$,16000000,,20000000,,4000000\r\n"), std::string::npos) << csv;
}

TEST(CompareLayout, LabelsNameTheUnitOfTheFiguresBesideThem) {
  // The text shows the large sums in thousands, CSV and JSON hold dollars.
  struct Case {
    const char* key;
    const char* shown;
    const char* held;
  };
  const Case cases[] = {
      {"totalLabourCost", "Total labor cost, $000", "Total labor cost, $"},
      {"compensationPerEmployee", "Compensation per employee, $", "Compensation per employee, $"},
      {"profitAfterTax", "Profit after tax, $M", "Profit after tax, $M"},
      {"costOverBasePercent", "Cost over base year, %", "Cost over base year, %"},
      {"grandvilleEmployment", "Grandville employment", "Grandville employment"},
      {"lifeOfContractCost", "Life-of-contract cost, $000", "Life-of-contract cost, $"},
  };
  // Looks a key up among the yearly measures and then among those of the whole contract. A key
  // found in neither gives a text that matches no expected label, so the comparison fails and
  // shows it. That text is wrapped in std::string because all returns of a lambda must have one
  // type.
  auto labels = [](const char* key, bool shown) {
    for (const YearMeasure& m : YearMeasures())
      if (std::string(m.key) == key) return MeasureLabel(m.name, m.unit, shown);
    for (const LifeMeasure& m : LifeMeasures())
      if (std::string(m.key) == key) return MeasureLabel(m.name, m.unit, shown);
    return std::string("no such measure");
  };
  for (const Case& c : cases) {
    EXPECT_EQ(labels(c.key, true), c.shown);
    EXPECT_EQ(labels(c.key, false), c.held);
  }
  const std::string json = CompareAsJson(MadeUp(1, 1));
  // The key keeps its own spelling, which scripts reading the JSON depend on, while the label
  // beside it follows the spelling of the text.
  EXPECT_NE(json.find("\"totalLabourCost\":{\"label\":\"Total labor cost, $\",\"unit\":\"$\"}"), std::string::npos)
      << json;
  // Every label in one style: a blank after each comma, within the text's column, one spelling.
  std::vector<std::string> all;
  for (const YearMeasure& m : YearMeasures()) all.push_back(MeasureLabel(m.name, m.unit, true));
  for (const LifeMeasure& m : LifeMeasures()) all.push_back(MeasureLabel(m.name, m.unit, true));
  for (const std::string& label : all) {
    // The limit is reached exactly: "Compensation per employee, $" is 28 characters long.
    EXPECT_LE(label.size(), 28u) << label;
    // Goes from comma to comma. A comma at the very end of a label fails too, because substr then
    // returns one character.
    for (std::size_t at = label.find(','); at != std::string::npos; at = label.find(',', at + 1))
      EXPECT_EQ(label.substr(at, 2), ", ") << label;
    // Leaving off the first letter catches the word with a capital or a small l.
    EXPECT_EQ(label.find("abour"), std::string::npos) << label;
  }
  // The text and the page are searched whole, headings and notes included. CSV and JSON are not,
  // since their keys contain these letters.
  EXPECT_EQ(CompareAsText(MadeUp(2, 1)).find("abour"), std::string::npos);
  EXPECT_EQ(CompareAsHtml(MadeUp(2, 1), "").find("abour"), std::string::npos);
}

TEST(CompareLayout, AFigureWiderThanItsColumnIsNeverCut) {
  std::vector<ComparedProposal> proposals = MadeUp(2, 1);
  // In thousands this is 123,456,789. TEAM1 costs 15,000 thousand in year 1, so the difference is
  // 123,441,789. The blanks sought around the figure show that it does not run into its
  // neighbours.
  proposals[1].measures.years[1].totalLabourCost = 123456789012.0;
  const std::string text = CompareAsText(proposals);
  EXPECT_NE(text.find(" 123,456,789 "), std::string::npos) << text;
  EXPECT_NE(text.find("+123,441,789"), std::string::npos) << text;
}

TEST(CompareLayout, FiguresAreRoundedAndGroupedAsShown) {
  struct Case {
    double value;
    CompareUnit unit;
    bool difference;
    const char* shown;
  };
  // The plus sign appears on differences alone, and a difference that rounds to zero has no sign
  // at all, so -0.0004 gives 0.00. Grouping comes after rounding: 999.5 has no comma until it has
  // become 1,000.
  const Case cases[] = {
      {17394566.4, CompareUnit::Thousands, false, "17,395"}, {-2368000, CompareUnit::Thousands, true, "-2,368"},
      {646000, CompareUnit::Thousands, true, "+646"},         {0.0004, CompareUnit::PerHour, true, "0.00"},
      {-0.0004, CompareUnit::PerHour, true, "0.00"},          {126.66, CompareUnit::Index, false, "126.7"},
      {1234567, CompareUnit::Dollars, false, "1,234,567"},    {999.5, CompareUnit::Dollars, false, "1,000"},
      {42.844, CompareUnit::Percent, false, "42.84"},         {-0.83, CompareUnit::Millions, false, "-0.83"},
      // Halves that a double holds exactly go to the even digit, as printf rounds them.
      {0.125, CompareUnit::Percent, false, "0.12"},           {0.375, CompareUnit::Percent, false, "0.38"},
      {2.5, CompareUnit::Count, false, "2"},                  {3.5, CompareUnit::Count, true, "+4"},
      // Every digit of a figure of any width.
      {std::ldexp(1.0, 240), CompareUnit::Count, false,
       "1,766,847,064,778,384,329,583,297,500,742,918,515,827,483,896,875,618,958,121,606,201,292,619,776"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownFigure(c.value, c.unit, c.difference), c.shown) << c.value;
  // A missing value gives an empty text rather than a zero, so a year without a contract cannot be
  // read as one that costs nothing.
  EXPECT_EQ(ShownFigure(std::nullopt, CompareUnit::Dollars, false), "");
}

TEST(CompareLayout, FixedTextIsWhatPrintfWrites) {
  // Chosen for the awkward cases: a zero with a minus sign, decimals a double cannot hold exactly
  // such as 2.675, the smallest positive double, and values that are not finite.
  const double values[] = {0, -0.0, 0.05, 0.25, -0.35, 2.675, 1234.5, -98765.4321, 1e20, 5e-324,
                           std::nan(""), -std::numeric_limits<double>::infinity()};
  for (double v : values) {
    for (int decimals : {0, 1, 2}) {
      // Room to spare: the longest text here, 1e20 with two decimals, takes 24 characters.
      char printed[512];
      std::snprintf(printed, sizeof printed, "%.*f", decimals, v);
      EXPECT_EQ(FixedText(v, decimals), printed) << v << " to " << decimals;
    }
  }
}

TEST_F(Compare, CsvAndJsonParseWithStandardTools) {
  // RAISE5 runs one year against three for UNION1, so rows with empty fields go through the reader
  // as well.
  const Outcome csv = run({"UNION1", "MGMT1", "RAISE5", "BASE", "--format", "csv"});
  ASSERT_EQ(csv.status, kCalcDone) << csv.err;
  // The expected number of rows is built from the measure tables, so a new measure needs no change
  // here: one head, four years counting the base year, and one row for each life measure.
  const std::size_t years = YearMeasures().size(), life = LifeMeasures().size();
  // Columns 3 and 4 are UNION1 and MGMT1, and column 7 is the first difference. It has to equal
  // column 4 less column 3.
  EXPECT_EQ(python("import csv, sys\n"
                   "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
                   "head = rows[0]\n"
                   "ok = head[:7] == ['year', 'measure', 'unit', 'UNION1', 'MGMT1', 'RAISE5', 'BASE']\n"
                   "ok = ok and head[7:] == ['MGMT1 - UNION1', 'RAISE5 - UNION1', 'BASE - UNION1']\n"
                   "ok = ok and all(len(r) == len(head) for r in rows)\n"
                   "ok = ok and len(rows) == 1 + 4 * " + std::to_string(years) + " + " + std::to_string(life) + "\n"
                   "t = [r for r in rows if r[0] == '1' and r[1] == 'totalLabourCost'][0]\n"
                   "ok = ok and abs(float(t[4]) - float(t[3]) - float(t[7])) < 1e-6 * float(t[3])\n"
                   "sys.exit(0 if ok else 1)\n",
                   file("out.csv", csv.out)),
            0)
      << csv.out;

  const Outcome json = run({"UNION1", "MGMT1", "--format", "json"});
  ASSERT_EQ(json.status, kCalcDone) << json.err;
  // The first proposal has no difference of its own. The base year has an entry in each list,
  // hence the length of 4, but its cost over base is null and not 0.
  EXPECT_EQ(python("import json, sys\n"
                   "d = json.load(open(sys.argv[1]))\n"
                   "u, m = d['proposals']\n"
                   "ok = 'difference' not in u and len(m['difference']['years']) == 4\n"
                   "y1 = m['years'][1]['totalLabourCost'] - u['years'][1]['totalLabourCost']\n"
                   "ok = ok and abs(m['difference']['years'][1]['totalLabourCost'] - y1) < 1e-6 * abs(y1)\n"
                   "ok = ok and u['years'][0]['costOverBase'] is None and m['life']['contractYears'] == 3\n"
                   "ok = ok and d['measures']['profitAfterTax']['unit'] == '$ millions'\n"
                   "sys.exit(0 if ok else 1)\n",
                   file("out.json", json.out)),
            0)
      << json.out;
}

TEST_F(Compare, ThePageIsWellFormedWithOneChartEach) {
  const fs::path page = dir_ / "report.html";
  const Outcome o = run({"--all", "--html", page.string()});
  ASSERT_EQ(o.status, kCalcDone) << o.err;
  EXPECT_EQ(o.out, "");  // the page alone unless a format is asked for
  // The page is read as XML, so one unclosed tag or bare ampersand makes the parse fail. With four
  // proposals it must hold 12 small charts of four lines each, one of them marked as the chart's
  // own, and 8 scoreboards.
  const std::string check =
      "import sys, xml.etree.ElementTree as ET\n"
      "root = ET.parse(sys.argv[1]).getroot()\n"
      "svg = '{http://www.w3.org/2000/svg}'\n"
      "html = '{http://www.w3.org/1999/xhtml}'\n"
      "n = int(sys.argv[2])\n"
      "small = [e for e in root.iter(svg + 'svg') if e.get('class') == 'small']\n"
      "ok = len(small) == 3 * n\n"  // three measures, one small chart per proposal
      "ok = ok and all(len([l for l in e.iter(svg + 'polyline') if l.get('class') == 'team']) == 1 for e in small)\n"
      "ok = ok and all(len(list(e.iter(svg + 'polyline'))) == n for e in small)\n"  // the others in grey
      "boards = [e for e in root.iter(svg + 'svg') if e.get('class') == 'scoreboard']\n"
      "ok = ok and len(boards) == 2 * 4\n"  // two per contract year and for the life
      "ok = ok and not root.findall('.//' + html + 'script')\n"
      "sys.exit(0 if ok else 1)\n";
  std::ofstream(dir_ / "page.py") << check;
  // The python helper passes a single file, but this script also needs the number of proposals, so
  // the command is put together here.
  const int raw =
      std::system(("python3 '" + (dir_ / "page.py").string() + "' '" + page.string() + "' 4").c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << o.err;  // BASE and the three samples
  std::ifstream in(page, std::ios::binary);
  // The empty braces stand for the end-of-stream iterator, so the whole page is read.
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("http://"), text.find("http://www.w3.org/"));  // nothing fetched
}

TEST(CompareLayout, NamesAreEscapedOnThePage) {
  std::vector<ComparedProposal> proposals = MadeUp(2, 1);
  proposals[1].name = "A&B<\"'>";
  const std::string page = CompareAsHtml(proposals, "T&F");
  // An escaped name reads A&amp;B, which does not contain the raw form, so one unescaped use
  // anywhere on the page fails the test.
  EXPECT_EQ(page.find("A&B"), std::string::npos);
  EXPECT_NE(page.find("A&amp;B&lt;&quot;&#39;&gt;"), std::string::npos);
  EXPECT_NE(page.find("T&amp;F"), std::string::npos);
}

// --- arguments and the folder -------------------------------------------------------------

TEST_F(Compare, AllListsEveryProposalOfTheFolderOnce) {
  // A file whose name differs from the built-in BASE only in case. It has to be listed with its
  // extension, so that the two can be told apart.
  fs::copy_file(dir_ / "RAISE5.PNX", dir_ / "base.pnx");
  std::ofstream(dir_ / "notes.txt") << "not a proposal";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> names;
  };
  // With --all alone, BASE leads and the files follow in an order that ignores case. A name given
  // before --all goes first as it was typed, is not listed again as UNION1, and takes the place of
  // BASE.
  const Case cases[] = {
      {{"--all"}, {"BASE", "base.pnx", "MGMT1", "RAISE5", "UNION1"}},
      {{"union1", "--all"}, {"union1", "base.pnx", "MGMT1", "RAISE5"}},
      {{"RAISE5.PNX", "BASE"}, {"RAISE5.PNX", "BASE"}},
  };
  for (const Case& c : cases) {
    CompareOptions options;
    const Failure parsed = ParseCompareArguments(c.args, options);
    ASSERT_TRUE(parsed.ok) << parsed.text();
    // ProposalsToCompare is handed no folder either, so it has to run inside the test's own.
    testing::CurrentFolder here(dir_.path());
    std::vector<std::string> names;
    EXPECT_TRUE(ProposalsToCompare(options, names).ok) << c.args[0];
    EXPECT_EQ(names, c.names) << c.args[0];
  }
  const Outcome o = run({"--all", "--format", "csv"});
  ASSERT_EQ(o.status, kCalcDone) << o.err;
  EXPECT_EQ(o.out.substr(0, o.out.find("\r\n")),
            "year,measure,unit,BASE,base.pnx,MGMT1,RAISE5,UNION1,base.pnx - BASE,MGMT1 - BASE,RAISE5 - BASE,"
            "UNION1 - BASE");
}

// Field `k` of every CSV line but the head.
std::vector<std::string> CsvColumn(const std::string& csv, std::size_t k) {
  std::vector<std::string> column;
  std::istringstream lines(csv);
  std::string line;
  // Reads the head and drops it, so element 0 of the result is the first data row.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    // getline stops at the line feed and leaves the carriage return, which would otherwise stick
    // to the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string field;
    // The loop needs no body: field holds the latest piece read, and the loop ends once piece k is
    // in it. It splits at every comma, quoted or not, so it suits rows without quoted commas.
    for (std::size_t i = 0; i <= k && std::getline(fields, field, ','); ++i) {
    }
    column.push_back(field);
  }
  return column;
}

// Every proposal is read from its own files whatever their case, one after
// another in the same command: a proposal's user items never reach the next,
// and a recovery waiting for its team is still offered to it afterwards.
TEST_F(Compare, EachProposalIsMeasuredOnItsOwnFilesAsIfAlone) {
  ProposalValues values;
  UserItems items;
  bool itemsRead = false;
  {
    testing::CurrentFolder here(dir_.path());
    ASSERT_TRUE(ReadProposalFiles("UNION1", values, items, itemsRead).ok);
    // Filled with blanks to 30 characters, 14 of text and 16 blanks.
    items(1).description = "Tool allowance" + std::string(16, ' ');
    items(1).lumpSum(1) = 500;
    ASSERT_TRUE(WriteProposalFiles("TEAMA", values, items, true).ok);
  }
  // Both files get the opposite case from the one they were written in, so a lookup by the exact
  // name would miss them.
  fs::rename(dir_ / "TEAMA.PNX", dir_ / "teama.pnx");
  fs::rename(dir_ / "TEAMA.nid", dir_ / "TEAMA.NID");
  // TEAMB has no file of user items and comes right after teama in the command, so items left over
  // from teama would show in its figures.
  fs::copy_file(dir_ / "UNION1.PNX", dir_ / "TEAMB.PNX");
  fs::copy_file(dir_ / "MGMT1.PNX", dir_ / "RECOVER.PNX");
  file("RECOVER.RCV", "kept\r\n");

  const Outcome together = run({"teama", "TEAMB", "RECOVER", "--format", "csv"});
  ASSERT_EQ(together.status, kCalcDone) << together.err;
  const char* alone[] = {"teama", "TEAMB", "RECOVER"};
  for (std::size_t p = 0; p < std::size(alone); ++p) {
    const Outcome one = run({alone[p], "--format", "csv"});
    ASSERT_EQ(one.status, kCalcDone) << one.err;
    // Columns 0 to 2 are year, measure and unit, so proposal p of the joint run is column 3 + p,
    // and a proposal run alone is column 3.
    EXPECT_EQ(CsvColumn(together.out, 3 + p), CsvColumn(one.out, 3)) << alone[p];
  }
  // TEAMB is teama without the allowance, so their difference is the allowance alone.
  const std::vector<std::string> difference = CsvColumn(together.out, 6);
  // The index counts the base year's rows that come first, so it moves when a yearly measure is
  // added or the order changes.
  EXPECT_EQ(difference[14], "-500000") << together.out;  // year 1, total labor cost: TEAMB less teama
  EXPECT_TRUE(fs::exists(dir_ / "RECOVER.RCV"));
}

TEST_F(Compare, BadArgumentsAndNamesExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The cases run from faults in the arguments alone to a name that is well formed but has no
  // file. Each must be refused before anything reaches the output.
  const Case cases[] = {
      {{}, "compare needs proposal names, BASE or --all"},
      {{"UNION1", "--format", "xml"}, "--format takes text, csv or json, not \"xml\""},
      {{"UNION1", "--format"}, "--format needs a value"},
      {{"UNION1", "--equipment", "4"}, "--equipment takes 1, 2 or 3"},
      {{"UNION1", "--frobnicate"}, "unknown argument \"--frobnicate\""},
      {{"../UNION1"}, "\"../UNION1\" is not a proposal name"},
      {{"NOSUCH"}, "NOSUCH"},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args);
    EXPECT_EQ(o.status, kCalcBadInput) << c.message;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
  // Goes through calc because run would name the test's existing folder. BASE needs no proposal
  // file, which leaves the folder as the one thing wrong.
  const Outcome missing = calc({"compare", "--dir", (dir_.path() / "nowhere").string(), "BASE"});
  EXPECT_EQ(missing.status, kCalcBadInput);
  EXPECT_NE(missing.err.find("cannot work in the folder"), std::string::npos) << missing.err;
}

TEST_F(Compare, APageThatCannotBeWrittenExitsWithOne) {
  // The folder of the page does not exist, so the file cannot be created although the comparison
  // itself succeeds. That is told apart from bad input by its own status.
  const Outcome o = run({"BASE", "--html", (dir_.path() / "nowhere" / "page.html").string()});
  EXPECT_EQ(o.status, kCalcOutputFailed);
  EXPECT_NE(o.err.find("the page"), std::string::npos) << o.err;
}

TEST_F(Compare, HelpExplainsTheCommand) {
  // No folder is given, so the help must come without a kit being loaded.
  const Outcome o = calc({"compare", "--help"});
  EXPECT_EQ(o.status, kCalcDone);
  EXPECT_EQ(o.out, CompareUsage());
  EXPECT_NE(calc({"--help"}).out.find("pnxcalc compare"), std::string::npos);
}

// --- one proposal --------------------------------------------------------------------

TEST_F(Compare, CostingAndTheCostingReportOfOneProposal) {
  const Outcome costing = calc({"--dir", dir_.path().string(), "--proposal", "UNION1", "--costing"});
  ASSERT_EQ(costing.status, kCalcDone) << costing.err;
  EXPECT_EQ(costing.out.rfind("Proposals compared: UNION1. Labor costs", 0), 0u) << costing.out;
  EXPECT_NE(costing.out.find("Life-of-contract cost, $000"), std::string::npos);
  EXPECT_EQ(costing.out.find(" vs "), std::string::npos);  // nothing to compare with

  // Without --proposal the costing is that of BASE, and the dash sends the JSON to standard
  // output.
  const Outcome json = calc({"--dir", dir_.path().string(), "--costing", "--json", "-"});
  ASSERT_EQ(json.status, kCalcDone) << json.err;
  EXPECT_NE(json.out.find("\"first\":\"BASE\""), std::string::npos) << json.out;

  const Outcome report = calc({"--dir", dir_.path().string(), "--proposal", "UNION1", "--report", "costing"});
  ASSERT_EQ(report.status, kCalcDone) << report.err;
  EXPECT_NE(report.out.find("Costing Summary"), std::string::npos);
  EXPECT_NE(report.out.find("Package, Last Yr % Base"), std::string::npos);
  EXPECT_NE(report.out.find("The package is the last contract year's cost"), std::string::npos);

  // The two options ask for different outputs, so together they are refused instead of one
  // silently winning.
  const Outcome both = calc({"--dir", dir_.path().string(), "--costing", "--report", "summary"});
  EXPECT_EQ(both.status, kCalcBadInput);
}

}  // namespace
}  // namespace pnx
