// pnxcalc: the cost model from the command line. Loads an exercise kit as the
// program does at start-up, optionally retrieves a proposal, runs the model
// once and prints every result table, as labelled text or as JSON.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "formats/report_pages.h"
#include "model/cost_model.h"
#include "model/results.h"

namespace pnx {

struct CalcOptions {
  std::string dir = ".";     // the kit's folder
  std::string proposal;      // NAME of NAME.PNX, empty for none
  int equipment = 1;         // 1 none, 2 Grandville, 3 Newton
  int jobSelection = 0;      // 0..53
  int payPeriod = 0;         // 0..4
  int mode = 8;              // run mode
  std::string json;          // empty: dump layout; "-": standard output
  std::string report;        // a report's name: its text instead of the tables
  std::string out;           // the report text's file, empty: standard output
  bool cp437 = false;        // the report text as Report.txt holds it, not UTF-8
  bool costing = false;      // the costing measures in place of the tables
  std::string format;        // with costing: "text", "csv" or "json"; empty: text or --json
  bool help = false;
};

// Reads the arguments after the program name. On a bad argument returns
// false with a message.
bool ParseCalcArguments(const std::vector<std::string>& args, CalcOptions& options, std::string& error);
const std::string& CalcUsage();

struct NamedTable {
  std::string name;
  TableView view;
  // What the table holds, one label per row (rowLo..rowHi) and one head per
  // column (colLo..colHi); rows and columns without one show their index.
  std::string title = {};
  std::vector<std::string> rowLabels = {}, columnHeads = {};
};
// Every result table under its own name, labelled, then minRate1 and
// maxRate1 (one row per rate class 1..24, one column: year 1).
std::vector<NamedTable> ResultTableList(const ModelState& model);

// The label of row r and the head of column c, the index when there is none.
std::string RowLabel(const NamedTable& table, int r);
std::string ColumnHead(const NamedTable& table, int c);

// The names of the tables holding a value that is not a finite number.
std::vector<std::string> NonFiniteTables(const std::vector<NamedTable>& tables);

// {"Wages":{"title":...,"firstRow":1,"firstColumn":0,"rowLabels":[...],
// "columnHeads":[...],"rows":[[...],...]},...}; a value that is not finite is
// written as 0 and counted in `nonFinite`.
std::string TablesAsJson(const std::vector<NamedTable>& tables, int& nonFinite);
// Each table under its name and title: a line of column heads, then one line
// per row, its label first. Every value is written with all its digits, the
// columns as wide as their widest entry and the points lined up.
std::string TablesAsText(const std::vector<NamedTable>& tables);

// The report as JSON: its title, column heads and one member per row with
// its label and its figures (null where a cell shows no number); the real
// net pay rows also carry their selection number.
std::string ReportAsJson(std::string_view name, const ReportTable& table);

// Exit status of the command.
constexpr int kCalcDone = 0, kCalcOutputFailed = 1, kCalcBadInput = 2;

// --- shared by the calculation commands ---------------------------------------------

struct Program;

// Works in the kit's folder, as the program does, and goes back afterwards.
class WorkingFolder {
 public:
  WorkingFolder() = default;
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  ~WorkingFolder();
  bool enter(const std::string& dir, std::string& error);

 private:
  std::filesystem::path previous_;
  bool entered_ = false;
};

// The program as it stands after a fresh start, on a screen nobody sees:
// catalogue defaults, configuration, parameters, jobs, classes, baseline.
// The program's console must be set.
bool LoadKit(Program& program, std::string& error);
// "TEAM1" and "TEAM1.PNX" name the same proposal.
std::string ProposalBaseName(std::string name);
// The message on `err` after "pnxcalc: ", then kCalcBadInput or kCalcOutputFailed.
int Fail(std::ostream& err, const std::string& message);
int FailOutput(std::ostream& err, const std::string& message);
// Writes and flushes the text; kCalcOutputFailed with a message when it fails.
int WriteOut(std::ostream& out, const std::string& text, std::ostream& err);
// Writes a whole file: the empty string when all is written, otherwise what
// went wrong. A device, a pipe or a link is written in place.
std::string WriteOutputFile(const std::filesystem::path& path, const std::string& text);
// The text as a JSON string, quotes and escapes included.
void appendJsonString(std::string& out, const std::string& text);

// The whole command: kCalcDone, kCalcOutputFailed when the tables could not
// be written or hold a value that is not a finite number (they are written
// all the same, and the message names those tables), kCalcBadInput for bad
// arguments and unreadable files (with a message on `err` for the last
// two). Every message is made safe to print.
int RunCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pnx
