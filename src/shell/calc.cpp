/*
 * Runs the cost model once from command-line arguments and writes out its result tables. RunCalc
 * leads: it parses the options, fixes the JSON path, enters the kit's folder, loads the kit onto a
 * headless console, retrieves a proposal if one is named, applies the selections and runs the
 * model. The order matters, since each step works on the Program state left by the one before. The
 * tables then go through TablesAsDump or TablesAsJson, and failures end in one message and status
 * 2.
 */
#include "shell/calc.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>

#include "core/numbers.h"
#include "files/proposal_file.h"
#include "platform/dosfiles.h"
#include "shell/debug_dump.h"
#include "platform/headless.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "variables/gather.h"
#include "variables/pay_period.h"

namespace pnx {

namespace {

// --- arguments -------------------------------------------------------------------

bool parseInt(const std::string& text, int lo, int hi, int& out) {
  // from_chars takes no leading blanks or plus sign, and the end check refuses trailing text, so
  // "3x", "+3" and "" all fail. A number too large for int fails through ec. On failure out keeps
  // its old value.
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Ties an option name to the CalcOptions member it sets, so a new number option needs a table
// entry and no new parsing code. The what text repeats lo and hi in words for the error message
// and must change with them.
struct IntOption {
  const char* name;
  int CalcOptions::*field;
  int lo, hi;
  const char* what;
};

constexpr IntOption kIntOptions[] = {
    {"--equipment", &CalcOptions::equipment, 1, 3, "1, 2 or 3"},
    {"--job", &CalcOptions::jobSelection, 0, 53, "a job selection from 0 to 53"},
    {"--period", &CalcOptions::payPeriod, 0, 4, "a pay period from 0 to 4"},
    {"--mode", &CalcOptions::mode, 1, 10, "a run mode from 1 to 10"},
};

struct TextOption {
  const char* name;
  std::string CalcOptions::*field;
};

constexpr TextOption kTextOptions[] = {
    {"--dir", &CalcOptions::dir},
    {"--proposal", &CalcOptions::proposal},
    {"--json", &CalcOptions::json},
};

// --- output ------------------------------------------------------------------------

void appendJsonNumber(std::string& out, double value, int& nonFinite) {
  // JSON has no notation for infinity or NaN, so a 0 keeps the output readable by any parser and
  // the count lets the caller report the substitution.
  if (!std::isfinite(value)) {
    ++nonFinite;
    out += '0';
    return;
  }
  // The tables hold floats (or head counts): the shortest text that reads
  // back as the same float, which is always valid JSON.
  char buf[32];
  // Narrowing to float first matters: a float 0.1 widened to double would print as
  // 0.10000000149011612, while the float prints as 0.1.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
  out.append(buf, ec == std::errc() ? end : buf);
}

// --- the run --------------------------------------------------------------------

namespace fs = std::filesystem;

// Works in the kit's folder, as the program does, and goes back afterwards.
class WorkingFolder {
 public:
  // If the current folder cannot be read, no move is tried, because there would be nowhere to
  // return to.
  bool enter(const std::string& dir, std::string& error) {
    std::error_code ec;
    previous_ = fs::current_path(ec);
    if (!ec) fs::current_path(dir, ec);
    if (ec) {
      error = "cannot work in the folder \"" + dir + "\": " + ec.message();
      return false;
    }
    // Set only after both calls succeed, so the destructor never tries to return to a folder that
    // was not recorded.
    entered_ = true;
    return true;
  }
  ~WorkingFolder() {
    // The error_code form keeps a failed return from throwing out of a destructor.
    std::error_code ec;
    if (entered_) fs::current_path(previous_, ec);
  }

 private:
  fs::path previous_;
  bool entered_ = false;
};

// The program as it stands after a fresh start, on a screen nobody sees:
// catalogue defaults, configuration, parameters, jobs, classes, baseline.
bool LoadKit(Program& program, std::string& error) {
  StartUpResult started = RestartPoint(program);
  if (started.stopped) {
    // Joins the start-up lines with "; " into one message. The error text must arrive empty, or
    // the separator and the fallback below would go wrong.
    for (const std::string& line : started.lines) error += (error.empty() ? "" : "; ") + line;
    if (error.empty()) error = "the kit could not be loaded";
    return false;
  }
  return true;
}

// "TEAM1" and "TEAM1.PNX" name the same proposal.
std::string ProposalBaseName(std::string name) {
  // A name must be longer than the extension, so ".PNX" alone stays as it is. The comparison
  // ignores case and the rest of the name keeps its own: "team1.pnx" gives "team1".
  if (name.size() > 4) {
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext == ".PNX") name.resize(name.size() - 4);
  }
  return name;
}

// Called after the proposal is retrieved, because retrieval is handed the same configuration and
// variables; the command line's choices are thus set last before the run. The narrowing to int16_t
// loses nothing, as the parser has limited the values to 53 at most.
void SetSelections(const CalcOptions& o, Program& s) {
  s.config.equipmentChoice = static_cast<int16_t>(o.equipment);
  s.selections.jobSelection = static_cast<int16_t>(o.jobSelection);
  SelectPayPeriod(s.selections, static_cast<int16_t>(o.payPeriod), s.vars);
}

// Returns the failure status so that callers can report and leave in one statement.
int Fail(std::ostream& err, const std::string& message) {
  err << "pnxcalc: " << message << "\n";
  return 2;
}

}  // namespace

// The defaults and ranges in the text repeat those of CalcOptions and kIntOptions and have to be
// kept in step by hand.
const std::string& CalcUsage() {
  static const std::string text =
      "Usage: pnxcalc [--dir DIR] [--proposal NAME] [--equipment 1|2|3] [--job S]\n"
      "               [--period P] [--mode M] [--json FILE|-]\n"
      "\n"
      "Loads the exercise kit in DIR (PNX.PRM, JOBS.REC, CLASS.REC; default: the\n"
      "current folder) as the program does at start-up, retrieves the proposal\n"
      "NAME.PNX (and NAME.nid when present) from DIR, runs the cost model once and\n"
      "prints every result table.\n"
      "\n"
      "  --dir DIR         folder of the kit and the proposal files\n"
      "  --proposal NAME   proposal to retrieve, without extension\n"
      "  --equipment E     automated equipment: 1 don't invest (default),\n"
      "                    2 Grandville, 3 Newton\n"
      "  --job S           pay stub selection: 0 or 1 average employee, 2 average\n"
      "                    skilled, 3 average unskilled, 4..53 job 1..50 (default 0)\n"
      "  --period P        pay period: 0 or 1 hourly, 2 weekly, 3 monthly,\n"
      "                    4 yearly (default 0)\n"
      "  --mode M          run mode 1..10 (default 8: every stage)\n"
      "  --json FILE       write the tables as one JSON object to FILE, or to\n"
      "                    standard output with \"-\"; without it the tables are\n"
      "                    printed in the layout of the debug file\n"
      "  --help            this text\n"
      "\n"
      "Exit status: 0 done, 2 bad arguments or unreadable files.\n";
  return text;
}

bool ParseCalcArguments(const std::vector<std::string>& args, CalcOptions& options, std::string& error) {
  // Options are collected in a local copy and handed over only when the whole line is good, so a
  // bad argument leaves the caller's options untouched.
  CalcOptions parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after a help request, so "--help --bogus" is still an error.
      parsed.help = true;
      continue;
    }
    const IntOption* intOption = nullptr;
    for (const IntOption& o : kIntOptions)
      if (arg == o.name) intOption = &o;
    const TextOption* textOption = nullptr;
    for (const TextOption& o : kTextOptions)
      if (arg == o.name) textOption = &o;
    if (!intOption && !textOption) {
      error = "unknown argument \"" + arg + "\"";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return false;
    }
    // The next argument is taken as the value whatever it looks like: "--json --help" names a file
    // called "--help". A repeated option keeps its last value.
    const std::string& value = args[++i];
    if (intOption) {
      if (!parseInt(value, intOption->lo, intOption->hi, parsed.*(intOption->field))) {
        error = arg + " takes " + intOption->what + ", not \"" + value + "\"";
        return false;
      }
    } else {
      if (value.empty()) {
        error = arg + " needs a value";
        return false;
      }
      parsed.*(textOption->field) = value;
    }
  }
  options = parsed;
  return true;
}

// Adds to nonFinite without clearing it, so the caller starts it at 0. Row and column bounds are
// inclusive, and firstRow and firstColumn let a reader map array positions back to table indices:
// with firstRow 1, rows[0] is row 1.
std::string TablesAsJson(const std::vector<NamedTable>& tables, int& nonFinite) {
  std::string out = "{";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const TableView& v = tables[t].view;
    out += t ? ",\n\"" : "\n\"";
    out += tables[t].name + "\":{\"firstRow\":" + IntText(v.rowLo) + ",\"firstColumn\":" + IntText(v.colLo) +
           ",\"rows\":[";
    for (int r = v.rowLo; r <= v.rowHi; ++r) {
      out += r > v.rowLo ? ",[" : "[";
      for (int c = v.colLo; c <= v.colHi; ++c) {
        if (c > v.colLo) out += ',';
        appendJsonNumber(out, v.at(r, c), nonFinite);
      }
      out += ']';
    }
    out += "]}";
  }
  out += "\n}\n";
  return out;
}

// The layout follows default-constructed Switches, since this command has no dump switches of its
// own.
std::string TablesAsDump(const std::vector<NamedTable>& tables) {
  std::string out;
  for (const NamedTable& t : tables)
    for (const std::string& line : DumpLines(t.name, t.view, Switches{})) out += line + "\n";
  return out;
}

int RunCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CalcOptions options;
  std::string error;
  if (!ParseCalcArguments(args, options, error)) return Fail(err, error + " (pnxcalc --help explains the arguments)");
  if (options.help) {
    out << CalcUsage();
    return 0;
  }
  // A JSON file is named from where the command was given, not from the kit.
  fs::path jsonPath;
  if (!options.json.empty() && options.json != "-") {
    std::error_code ec;
    // Must happen before the folder changes: a relative name resolved later would land in the
    // kit's folder.
    jsonPath = fs::absolute(options.json, ec);
    if (ec) return Fail(err, "cannot use the JSON file name \"" + options.json + "\"");
  }

  // Declared before the console and the state, so it is destroyed after them and the old folder
  // returns last, on early returns too.
  WorkingFolder folder;
  if (!folder.enter(options.dir, error)) return Fail(err, error);
  platform::HeadlessConsole console;
  Program state;
  // The state keeps a pointer to the console, which is declared first and so outlives it.
  state.ui.screen.console = &console;
  if (!LoadKit(state, error)) return Fail(err, error);
  // Follows the load, which sets the defaults that a proposal's values are meant to replace.
  if (!options.proposal.empty()) {
    Failure retrieved =
        RetrieveProposal(ProposalBaseName(options.proposal), state.vars, state.config, state.model.results);
    if (!retrieved.ok) return Fail(err, retrieved.text());
  }
  SetSelections(options, state);
  RunModel(state, options.mode);

  std::vector<NamedTable> tables = ResultTableList(state.model.results, state.model.classes);
  if (options.json.empty()) {
    out << TablesAsDump(tables);
    return 0;
  }
  int nonFinite = 0;
  std::string json = TablesAsJson(tables, nonFinite);
  // The warning goes to err so that JSON on standard output stays parseable; the status is still
  // 0.
  if (nonFinite > 0)
    err << "pnxcalc: " << nonFinite << " value(s) were not finite numbers and are written as 0\n";
  if (options.json == "-") {
    out << json;
    return 0;
  }
  int code = platform::WriteWholeFile(jsonPath.string(), json);
  if (code != 0) return Fail(err, jsonPath.string() + " could not be written: " + platform::KitErrorText(code));
  return 0;
}

}  // namespace pnx
