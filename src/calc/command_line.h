// pnxcalc's command line: one parser and one dispatcher for every command.
// An option is a row of the option table (its name, whether it takes a
// value, the commands it belongs to and how it is stored); a command is a
// row of the command table. Options may stand before or after the command,
// as "--opt value" or "--opt=value".
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "session/goal_seek.h"

namespace pnx {

enum class CompareFormat { Text, Csv, Json };

// Every command's options in one place; a command reads the ones it owns.
struct CalcOptions {
  std::string command = "tables";  // the command's name: "tables" (no command word), "compare", "seek"
  std::string dir = ".";     // the kit's folder
  int equipment = 1;         // 1 none, 2 Grandville, 3 Newton
  bool help = false;
  bool version = false;
  // The tables, a report or the costing of one proposal.
  std::string proposal;      // NAME of NAME.PNX, empty for none
  int jobSelection = 0;      // 0..53; with compare, a member's view of it
  int payPeriod = 0;         // 0..4
  bool jobGiven = false, periodGiven = false;
  int mode = 8;              // run mode
  std::string json;          // empty: dump layout; "-": standard output
  std::string report;        // a report's name: its text instead of the tables
  std::string out;           // the report text's file, empty: standard output
  bool cp437 = false;        // the report text as Report.txt holds it, not UTF-8
  bool costing = false;      // the costing measures in place of the tables
  // compare
  std::vector<std::string> names;  // in the order given; "BASE" is no proposal
  bool all = false;                // every *.PNX of the folder as well
  CompareFormat format = CompareFormat::Text;
  bool formatGiven = false;
  std::string html;                // the page's file, empty for none
  // seek
  SeekTarget target;
  bool targetGiven = false, yearGiven = false;
  SeekItems move;
  bool moveGiven = false;
  std::string xlsx;                // the workbook's file, empty for none
  bool history = false;            // compare: each proposal's earlier versions charted as well
};

// A command of pnxcalc. The tables are the command without a word.
struct CalcCommand {
  const char* name;      // what the option table calls it, the word on the command line
  bool word;             // chosen by its name on the command line; the one without is the default
  bool takesNames;       // words after it are its operands (proposal names)
  const std::string& (*usage)();
  // Checks the options together once all are read; a failure when they do not fit.
  Failure (*conflict)(const CalcOptions&);
  int (*run)(const CalcOptions&, std::ostream& out, std::ostream& err);
};
const std::vector<CalcCommand>& CalcCommands();

struct CalcOption {
  const char* name;      // "--dir"
  const char* value;     // what the value may be, for messages ("1, 2 or 3"); nullptr: a flag
  const char* commands;  // the names of the commands it belongs to, blank-separated; "*" every one
  // Stores the value (a flag gets ""); false when the value is refused.
  bool (*store)(CalcOptions&, const std::string& value);
};
const std::vector<CalcOption>& CalcOptionTable();

// Reads the arguments after the program name. A bad argument is a failure
// with its message and leaves `options` as it was.
Failure ParseCalcArguments(const std::vector<std::string>& args, CalcOptions& options);

// "pnxcalc 2.2".
std::string CalcVersionText();

// The whole program: the arguments read, then the command's run, its help
// or the version. The exit status as the commands give it.
int RunCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pnx
