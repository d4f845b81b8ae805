// pnxcalc over a whole class: a folder of 30 team folders, each a copied
// team disk with its side's PNX.PRM and a proposal of its own. The page
// names every team where it prints and draws one labelled point per team,
// a bad file is left out with its reason, the history of a team's offers is
// listed and charted, and the workbook's numbers are the JSON output's.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "calc/calc.h"
#include "calc_outcome.h"
#include "calc/calc_compare.h"
#include "core/numbers.h"
#include "formats/proposal_file.h"
#include "formats/proposal_history.h"
#include "support/temp_folder.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

using Outcome = testing::CalcOutcome;
// An Outcome carries the exit status plus the text sent to out and err, so a test can check all
// three from one run.
Outcome Calc(const std::vector<std::string>& args) { return testing::RunCalcLine(args); }

// Reads in binary so the bytes come back unchanged. A file that cannot be opened gives an empty
// string rather than an error, so a missing output shows up in the check that follows.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// std::system returns a wait status, not an exit code, so it has to be unpacked. A command ended
// by a signal, or a shell that could not be started, gives -1, which no normal exit can produce.
int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The tool name goes into the shell line unquoted, so pass a plain command name. Tests use this to
// skip where an outside program is absent.
bool Have(const std::string& tool) { return Shell("command -v " + tool + " >/dev/null 2>&1") == 0; }

// The Python checks spell this out as literals: range(1, 31), 15 points a side, 30 histories, 31
// proposals with BASE. Change them together. The names are padded to two digits, so they also
// assume fewer than 100 teams.
constexpr int kTeams = 30;

// kit/ holds the exercise, class/teamNN/ each team's disk: odd teams
// management (MNN.PNX), even teams union (UNN.PNX), every one's wage
// raise its own.
class ClassFolder : public ::testing::Test {
 protected:
  // Runs before each test. A failed ASSERT here is fatal, so googletest skips the test body
  // instead of running it on a half-built class. copy_file throws when its target exists, which is
  // why the folder has to start out empty.
  void SetUp() override {
    const fs::path built = fs::path(PNX_BINARY_DIR) / "kit";
    ASSERT_TRUE(fs::exists(built / "UNION1.PNX")) << "the sample kit has not been built into " << built;
    fs::create_directories(kit());
    for (const char* name : {"PNX.PRM", "JOBS.REC", "CLASS.REC"}) fs::copy_file(built / name, kit() / name);
    for (int team = 1; team <= kTeams; ++team) {
      const bool management = team % 2 == 1;
      const fs::path folder = teamFolder(team);
      fs::create_directories(folder);
      // The side's own parameter file takes the common name PNX.PRM, so the folder looks like a
      // real team disk.
      fs::copy_file(built / (management ? "PNXM.PRM" : "PNXU.PRM"), folder / "PNX.PRM");
      ProposalValues values;
      const Failure decoded = DecodeProposalText(ReadText(built / (management ? "MGMT1.PNX" : "UNION1.PNX")), values);
      ASSERT_TRUE(decoded.ok) << decoded.text();
      // The factor grows with the team number: team 1 gets 0.225, team 2 gets 0.25 and team 30
      // gets 0.95. No two teams share a factor, so offers copied from the same sample are scaled
      // differently. The item index counts from 1.
      for (int i = 1; i <= 8; ++i) values.proposal(2, i) *= 0.2f + 0.025f * static_cast<float>(team);
      // The stream is a temporary, closed at the end of the statement, so the whole proposal is on
      // disk before anything reads it.
      std::ofstream(folder / (teamName(team) + ".PNX"), std::ios::binary) << EncodeProposalText(values);
    }
  }

  fs::path kit() const { return dir_ / "kit"; }
  fs::path classFolder() const { return dir_ / "class"; }
  // Team 3 becomes M03 and team 12 becomes U12. The Python checks build the same names with
  // '%02d', so both must keep one pattern.
  static std::string teamName(int team) { return (team % 2 ? "M" : "U") + std::string(team < 10 ? "0" : "") + IntText(team); }
  fs::path teamFolder(int team) const {
    return classFolder() / ("team" + std::string(team < 10 ? "0" : "") + IntText(team));
  }
  // Takes its arguments by value so that the subcommand and the kit folder can be put in front of
  // them; the caller's own arguments follow in their given order.
  Outcome compare(std::vector<std::string> args) const {
    args.insert(args.begin(), {"compare", "--dir", kit().string()});
    return Calc(args);
  }
  // Runs a python3 script with arguments; its exit status (0 when it agrees).
  int python(const std::string& script, const std::vector<std::string>& args, const std::string& interpreter = "python3") const {
    // Every call overwrites the same check.py, so scripts run one after another and never side by
    // side.
    const fs::path file = dir_ / "check.py";
    std::ofstream(file) << script;
    std::string command = interpreter + " '" + file.string() + "'";
    // Single quotes keep a path with spaces in one piece. An argument must not contain a single
    // quote itself.
    for (const std::string& a : args) command += " '" + a + "'";
    return Shell(command);
  }

  testing::TempFolder dir_{"class"};
};

TEST_F(ClassFolder, TheScoreboardHoldsOneLabelledPointPerTeamAndTellsTheSidesApart) {
  const fs::path page = dir_ / "class.html";
  const Outcome o = compare({classFolder().string(), "--html", page.string()});
  ASSERT_EQ(o.status, kCalcDone) << o.err;
  // The page is read with an XML parser, so it must be well formed: a parse error ends Python with
  // a non-zero status and fails the test. Thirty teams with alternating sides give 15 circles and
  // 15 squares on each of the eight boards.
  const std::string check =
      "import sys, xml.etree.ElementTree as ET\n"
      "root = ET.parse(sys.argv[1]).getroot()\n"
      "svg = '{http://www.w3.org/2000/svg}'\n"
      "teams = sorted(('M' if t % 2 else 'U') + '%02d' % t for t in range(1, 31))\n"
      "boards = [e for e in root.iter(svg + 'svg') if e.get('class') == 'scoreboard']\n"
      "ok = len(boards) == 2 * 4\n"
      "for b in boards:\n"
      "  points = [g for g in b.iter(svg + 'g') if g.get('class') == 'team-point']\n"
      "  names = sorted(t.text for g in points for t in g.iter(svg + 'text'))\n"
      "  ok = ok and names == teams or names == sorted(teams + ['BASE'])\n"
      "  circles = sum(1 for g in points for c in g.iter(svg + 'circle'))\n"
      "  squares = sum(1 for g in points for c in g.iter(svg + 'rect'))\n"
      "  ok = ok and circles == 15 and squares == 15\n"  // union circles, management squares
      "sys.exit(0 if ok else 1)\n";
  EXPECT_EQ(python(check, {page.string()}), 0);
}

TEST_F(ClassFolder, ThePrintedPageNamesEveryTeamAndNothingIsWiderThanThePaper) {
  if (!Have("chromium") || !Have("pdftotext")) GTEST_SKIP() << "chromium and pdftotext are not installed";
  const fs::path page = dir_ / "class.html";
  ASSERT_EQ(compare({classFolder().string(), "--html", page.string()}).status, kCalcDone);
  const std::string html = ReadText(page);
  const std::string chromium = "chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer ";
  // The paper sizes the page is printed on, and the width between the margins at 96 pixels an inch.
  struct Paper {
    const char* size;
    int printableWidth;
  };
  // Both widths are the landscape paper less 20 mm. A4 leaves 277 mm, and 277 / 25.4 * 96 is about
  // 1047; letter leaves 259.4 mm, or about 980. If the page's margins change, these numbers must
  // follow.
  for (const Paper& paper : {Paper{"A4", 1047}, Paper{"letter", 980}}) {
    SCOPED_TRACE(paper.size);
    std::string sized = html;
    // The 15 is the length of "size: landscape". If the page's style no longer holds that text,
    // find returns npos and replace throws, so the test fails instead of measuring the wrong
    // paper.
    sized.replace(sized.find("size: landscape"), 15, std::string("size: ") + paper.size + " landscape");
    std::ofstream(dir_ / "sized.html") << sized;
    const fs::path pdf = dir_ / (std::string(paper.size) + ".pdf");
    ASSERT_EQ(Shell(chromium + "--print-to-pdf='" + pdf.string() + "' '" + (dir_ / "sized.html").string() +
                    "' >/dev/null 2>&1"),
              0);
    ASSERT_EQ(Shell("pdftotext '" + pdf.string() + "' '" + (dir_ / "page.txt").string() + "'"), 0);
    const std::string text = ReadText(dir_ / "page.txt");
    // EXPECT rather than ASSERT, so one run reports every missing team.
    for (int team = 1; team <= kTeams; ++team) EXPECT_NE(text.find(teamName(team)), std::string::npos) << teamName(team);

    // The print styles applied on a window as wide as the paper between its
    // margins: a script counts what reaches past the right edge.
    std::string printed = sized;
    printed.replace(printed.find("@media print {"), 14, "@media all {");
    // The script goes in just before the closing body tag, when the elements it measures have been
    // parsed. One pixel of slack absorbs fractional widths. It leaves its result in an attribute,
    // as the count, a colon and up to five offenders.
    printed.replace(printed.find("</body>"), 7,
                    "<script>let wide = [];"
                    "for (const e of document.body.querySelectorAll('*'))"
                    "  if (e.getBoundingClientRect().right > document.documentElement.clientWidth + 1)"
                    "    wide.push(e.tagName + '.' + e.getAttribute('class'));"
                    "document.body.setAttribute('data-wide', wide.length + ':' + wide.slice(0, 5).join(','));"
                    "</script></body>");
    std::ofstream(dir_ / "printed.html") << printed;
    const fs::path dom = dir_ / "dom.html";
    // --dump-dom prints the document after its scripts have run, which is how the attribute gets
    // back to the test.
    ASSERT_EQ(Shell(chromium + "--window-size=" + IntText(paper.printableWidth) + ",900 --dump-dom '" +
                    (dir_ / "printed.html").string() + "' > '" + dom.string() + "' 2>/dev/null"),
              0);
    const std::string after = ReadText(dom);
    // With nothing too wide the attribute is exactly "0:". The closing quote is part of the match,
    // and the script's own mention of data-wide is not followed by an equals sign, so it cannot
    // match.
    EXPECT_NE(after.find("data-wide=\"0:\""), std::string::npos) << after.substr(after.find("data-wide"), 200);
  }
}

TEST_F(ClassFolder, BadFilesAreNamedWithTheirReasonsAndTheRestCompared) {
  std::ofstream(teamFolder(3) / "BROKEN.PNX") << "not numbers";
  // The content is a sound proposal, so the file name alone can be the reason for leaving it out.
  fs::copy_file(teamFolder(4) / "U04.PNX", teamFolder(4) / "TOOLONGNAME.PNX");
  const Outcome o = compare({classFolder().string(), "--format", "json"});
  // Leaving files out has a status of its own, yet the comparison is still written: the JSON below
  // must hold BASE and the 30 good teams, 31 in all.
  EXPECT_EQ(o.status, kCalcLeftOut);
  EXPECT_NE(o.err.find("team03/BROKEN.PNX: "), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("is not a sound proposal file"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("team04/TOOLONGNAME.PNX: not a name"), std::string::npos) << o.err;
  const std::string count =
      "import sys, json\n"
      "d = json.load(open(sys.argv[1]))\n"
      "names = [p['name'] for p in d['proposals']]\n"
      "sides = {p['name']: p['side'] for p in d['proposals']}\n"
      "ok = len(names) == 31 and names[0] == 'BASE' and 'BROKEN' not in names\n"
      "ok = ok and sides['U04'] == 'union' and sides['M03'] == 'management' and sides['BASE'] == ''\n"
      "sys.exit(0 if ok else 1)\n";
  std::ofstream(dir_ / "out.json") << o.out;
  EXPECT_EQ(python(count, {(dir_ / "out.json").string()}), 0) << o.out.substr(0, 400);
}

TEST_F(ClassFolder, HistoryListsEachTeamsVersionsAndThePageDrawsTheirPaths) {
  // Team 2 saved twice over U02: two earlier versions kept.
  const fs::path history = teamFolder(2) / kHistoryFolder;
  fs::create_directories(history);
  // Two different times give two different stems, so the second copy does not collide with the
  // first.
  const int64_t first = 1798000000, second = 1798003600;
  // Teams 4 and 6 are also union, with factors 0.3 and 0.35 against team 2's 0.25, so the borrowed
  // files serve as differing offers from the same side.
  fs::copy_file(teamFolder(4) / "U04.PNX", history / (HistoryStem("U02", first) + ".PNX"));
  fs::copy_file(teamFolder(6) / "U06.PNX", history / (HistoryStem("U02", second) + ".PNX"));

  const Outcome text = Calc({"history", "--dir", kit().string(), teamFolder(2).string()});
  ASSERT_EQ(text.status, kCalcDone) << text.err;
  EXPECT_NE(text.out.find("U02 (union): 2 earlier version(s)"), std::string::npos) << text.out;
  // Offsets in the printed text stand for order: the oldest version comes first and the current
  // file last.
  const std::size_t at1 = text.out.find(HistoryTimeText(first)), at2 = text.out.find(HistoryTimeText(second)),
                    now = text.out.find("  now ");
  EXPECT_TRUE(at1 < at2 && at2 < now) << text.out;

  const Outcome json = Calc({"history", "--dir", kit().string(), classFolder().string(), "--format", "json"});
  ASSERT_EQ(json.status, kCalcDone) << json.err;
  std::ofstream(dir_ / "history.json") << json.out;
  // The current file counts as a version. U02 therefore has three, two kept and one now, while
  // M01, with no history folder, has one. BASE is not listed here, hence 30 and not 31.
  const std::string check =
      "import sys, json\n"
      "d = json.load(open(sys.argv[1]))\n"
      "by = {p['name']: p for p in d['proposals']}\n"
      "ok = len(by) == 30 and len(by['U02']['versions']) == 3 and len(by['M01']['versions']) == 1\n"
      "ok = ok and by['U02']['side'] == 'union' and by['M01']['side'] == 'management'\n"
      "ok = ok and by['U02']['versions'][-1]['saved'] == 'now'\n"
      "sys.exit(0 if ok else 1)\n";
  EXPECT_EQ(python(check, {(dir_ / "history.json").string()}), 0) << json.out.substr(0, 600);

  const fs::path page = dir_ / "rounds.html";
  ASSERT_EQ(compare({classFolder().string(), "--history", "--html", page.string()}).status, kCalcDone);
  const std::string html = ReadText(page);
  std::size_t paths = 0;
  // Restarting one character past the last match counts each path once. Teams with no earlier
  // version add none, so the total comes from team 2 alone.
  for (std::size_t at = html.find("class=\"round-path\""); at != std::string::npos; at = html.find("class=\"round-path\"", at + 1))
    ++paths;
  EXPECT_EQ(paths, 2u * 4);  // team 2's path on every scoreboard
}

// The interpreter that has openpyxl: python3 on the path, else the system's.
std::string OpenpyxlPython() {
  // Tried in order, and the first interpreter that can import the module wins. An empty result
  // tells the caller to skip.
  for (const char* python : {"python3", "/usr/bin/python3"})
    if (Shell(std::string(python) + " -c 'import openpyxl' >/dev/null 2>&1") == 0) return python;
  return "";
}

TEST_F(ClassFolder, TheWorkbookHoldsTheJsonOutputsNumbersUnderTheirFormats) {
  const std::string python3 = OpenpyxlPython();
  if (python3.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const fs::path book = dir_ / "class.xlsx";
  // One run writes both the workbook and the JSON, so the two are compared on the same
  // calculation.
  const Outcome o = compare({classFolder().string(), "--xlsx", book.string(), "--format", "json"});
  // Both the status and the message must match before skipping; any other output failure goes on
  // to the ASSERT and fails.
  if (o.status == kCalcOutputFailed && o.err.find("without libxlsxwriter") != std::string::npos)
    GTEST_SKIP() << o.err;
  ASSERT_EQ(o.status, kCalcDone) << o.err;
  std::ofstream(dir_ / "out.json") << o.out;
  // Value columns start at the third cell and follow the JSON key order, leaving out 'year'.
  // Percentages are stored as fractions, so a JSON value of 12.5 must be 0.125 in the cell, and
  // the script multiplies by 100 before comparing. A null in the JSON must be an empty cell. The
  // tolerance is relative, 1e-9 of the value, but never tighter than 1e-9 itself, so values near
  // zero still compare.
  const std::string check =
      "import sys, json, zipfile, openpyxl\n"
      "d = json.load(open(sys.argv[2]))\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "keys = [k for k in d['proposals'][0]['years'][0] if k != 'year']\n"
      "ok = wb.sheetnames[:5] == ['Year 0', 'Year 1', 'Year 2', 'Year 3', 'Life of contract']\n"
      "ok = ok and 'Item costs' in wb.sheetnames and 'Scoreboard' in wb.sheetnames\n"
      "def close(a, b): return abs(a - b) <= 1e-9 * max(1, abs(b))\n"
      "for year in range(4):\n"
      "  ws = wb['Year %d' % year]\n"
      "  ok = ok and ws.freeze_panes == 'B2'\n"
      "  heads = [c.value for c in ws[1]]\n"
      "  rows = {r[0].value: r for r in ws.iter_rows(min_row=2)}\n"
      "  for p in d['proposals']:\n"
      "    ys = [y for y in p['years'] if y['year'] == year]\n"
      "    if not ys: continue\n"
      "    row = rows[p['name']]\n"
      "    for i, key in enumerate(keys):\n"
      "      v = ys[0][key]\n"
      "      cell = row[2 + i]\n"
      "      if v is None: ok = ok and cell.value is None; continue\n"
      "      pct = d['measures'][key]['unit'] == '%'\n"
      "      ok = ok and isinstance(cell.value, (int, float)) and close(cell.value * (100 if pct else 1), v)\n"
      "      ok = ok and (('%' in cell.number_format) if pct else True)\n"
      "      if d['measures'][key]['unit'].startswith('$'): ok = ok and '$' in cell.number_format\n"
      "  if not ok: print('year', year, heads); break\n"
      "life = {r[0].value: r for r in wb['Life of contract'].iter_rows(min_row=2)}\n"
      "lkeys = list(d['proposals'][0]['life'])\n"
      "for p in d['proposals']:\n"
      "  for i, key in enumerate(lkeys):\n"
      "    pct = d['measures'][key]['unit'] == '%'\n"
      "    ok = ok and close(life[p['name']][2 + i].value * (100 if pct else 1), p['life'][key])\n"
      "items = wb['Item costs']\n"
      "ok = ok and items.max_row > 30 and isinstance(items.cell(2, 5).value, (int, float)) and items.cell(1, 4).value == 'Basis'\n"
      "chart = [n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n.startswith('xl/charts/chart')]\n"
      "ok = ok and len(chart) == 1 and b'scatterChart' in zipfile.ZipFile(sys.argv[1]).read(chart[0])\n"
      "sys.exit(0 if ok else 1)\n";
  // The order matters: the script reads the workbook as its first argument and the JSON as its
  // second. It must run under the interpreter found above, since plain python3 may lack openpyxl.
  EXPECT_EQ(python(check, {book.string(), (dir_ / "out.json").string()}, python3), 0);

  const fs::path one = dir_ / "one.xlsx";
  // No compare subcommand and no class folder here, so this covers the workbook of a single
  // costing. Row 1 holds the headings, which puts BASE in row 2.
  const Outcome costing = Calc({"--dir", kit().string(), "--costing", "--xlsx", one.string()});
  ASSERT_EQ(costing.status, kCalcDone) << costing.err;
  EXPECT_EQ(python("import sys, openpyxl\nwb = openpyxl.load_workbook(sys.argv[1])\n"
                   "sys.exit(0 if wb['Life of contract'].cell(2, 1).value == 'BASE' else 1)\n",
                   {one.string()}, python3),
            0);
}

}  // namespace
}  // namespace pnx
