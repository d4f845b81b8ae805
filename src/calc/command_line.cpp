/*
 * Turns the program's arguments into CalcOptions and runs the command they choose, led by the
 * command table and the option table. RunCalc calls ParseCalcArguments, which works in two steps:
 * Sort pairs options with their values and finds the command, then Apply checks ownership, stores
 * the values and runs the command's conflict check. The steps are apart because an option may
 * stand before the command it belongs to. The other helpers read single values or word the
 * messages, with a suggestion when a word is nearly a known one. The tables are static, so
 * pointers to their rows stay valid throughout.
 */
#include "calc/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <utility>

#include "calc/calc.h"
#include "calc/calc_compare.h"
#include "calc/calc_costing.h"
#include "core/version.h"
#include "session/report_kinds.h"

namespace pnx {

namespace {

// The whole text must be the number: "2x", "+2", " 2" and "" are refused, and so is a number too
// large for int. `out` changes on success alone.
bool IntIn(const std::string& text, int lo, int hi, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Words match exactly, so "JSON" in capitals is refused.
bool FormatNamed(const std::string& text, CompareFormat& out) {
  constexpr std::pair<const char*, CompareFormat> kFormats[] = {
      {"text", CompareFormat::Text}, {"csv", CompareFormat::Csv}, {"json", CompareFormat::Json}};
  for (const auto& [name, format] : kFormats) {
    if (text != name) continue;
    out = format;
    return true;
  }
  return false;
}

// The name of the wordless command is not something to type, so messages describe it instead.
std::string CommandTitle(const CalcCommand& command) {
  return command.word ? command.name : "pnxcalc without a command";
}

// Both the list and the name are wrapped in blanks so that whole words match: " compare " is found
// in " tables compare ", but a command called "table" would not be.
bool BelongsTo(const CalcOption& option, const CalcCommand& command) {
  const std::string list = std::string(" ") + option.commands + " ";
  return list == " * " || list.find(std::string(" ") + command.name + " ") != std::string::npos;
}

// "compare", "pnxcalc without a command and compare".
std::string OwnersOf(const CalcOption& option) {
  std::string owners;
  for (const CalcCommand& command : CalcCommands())
    if (BelongsTo(option, command)) owners += (owners.empty() ? "" : " and ") + CommandTitle(command);
  return owners;
}

// Edits that turn one word into the other, for "did you mean".
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // Keeps a single row of the edit-distance table: after pass i, row[j] is the distance between
  // the first i letters of `a` and the first j of `b`. It starts as 0, 1, 2..., the cost of
  // building `b` from nothing.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Holds the value up and to the left, which the row overwrites as it moves on.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // The cheapest of dropping a letter of `a`, adding one of `b`, or going on from the
      // diagonal, free when the letters agree. "--jsn" and "--json" come out 1 apart.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The known word nearest to `word` when it is near enough to be a slip or
// the start of it.
std::string Nearest(const std::string& word, const std::vector<std::string>& known) {
  std::string best;
  // The limit grows with the word and is not itself reached: 5 letters give 5 / 3 + 2 = 3, so at
  // most 2 edits pass. On a tie the earlier name stays.
  std::size_t bestDistance = word.size() / 3 + 2;
  for (const std::string& name : known) {
    // An unfinished word counts as one edit however much is missing, so "hist" finds history; up
    // to 3 characters are too few to tell.
    const bool started = word.size() > 3 && name.rfind(word, 0) == 0;
    const std::size_t d = started ? 1 : EditDistance(word, name);
    // Keeps short names from matching nearly anything: for "seek", "peek" is 1 edit off and passes
    // (2 < 4), "sick" is 2 off and does not (4 >= 4).
    if (!started && 2 * d >= name.size()) continue;  // as far from it as from anything
    if (d < bestDistance) {
      best = name;
      bestDistance = d;
    }
  }
  return best;
}

// Finds the wordless command as well, which RunCalc needs; a caller reading the command line has
// to check `word` itself.
const CalcCommand* CommandNamed(const std::string& name) {
  for (const CalcCommand& command : CalcCommands())
    if (name == command.name) return &command;
  return nullptr;
}

// The first row is the fallback, so the table must not be empty.
const CalcCommand& WordlessCommand() {
  for (const CalcCommand& command : CalcCommands())
    if (!command.word) return command;
  return CalcCommands().front();
}

const CalcOption* OptionNamed(const std::string& name) {
  for (const CalcOption& option : CalcOptionTable())
    if (name == option.name) return &option;
  return nullptr;
}

std::string HelpHint(const CalcCommand& command) {
  return (command.word ? "pnxcalc " + std::string(command.name) + " --help" : "pnxcalc --help") +
         " explains the arguments";
}

// Suggests from the whole option table, not just this command's options; if the one suggested
// belongs elsewhere, Apply says so on the next try.
std::string UnknownOption(const std::string& name, const CalcCommand& command) {
  std::vector<std::string> known;
  for (const CalcOption& option : CalcOptionTable()) known.push_back(option.name);
  const std::string near = Nearest(name, known);
  return "unknown argument \"" + name + "\" (" + (near.empty() ? "" : "did you mean " + near + "? ") +
         HelpHint(command) + ")";
}

// A near command word comes first: "histroy" suggests history. Otherwise a command that has
// --proposal explains it, as for "pnxcalc OFFER", where a bare name is not accepted.
std::string UnknownWord(const std::string& word, const CalcCommand& command) {
  std::vector<std::string> commands;
  for (const CalcCommand& c : CalcCommands())
    if (c.word) commands.push_back(c.name);
  const std::string near = Nearest(word, commands);
  std::string hint;
  if (!near.empty()) hint = "did you mean the command " + near + "? ";
  else if (OptionNamed("--proposal") && BelongsTo(*OptionNamed("--proposal"), command))
    hint = "a proposal is named with --proposal NAME; ";
  return "unknown argument \"" + word + "\" (" + hint + HelpHint(command) + ")";
}

// `option` points at a row of the static option table; `value` is empty for a flag.
struct GivenOption {
  const CalcOption* option;
  std::string value;
};

// The words of the command line sorted: the command, its options with
// their values and its operands, before anything is checked against the
// command (an option may come before it).
struct SortedWords {
  const CalcCommand* command = nullptr;
  std::vector<GivenOption> options;
  std::vector<std::string> operands;
};

Failure Sort(const std::vector<std::string>& args, SortedWords& sorted) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty word or a lone "-" is too short to be an option and counts as an operand.
    if (arg.size() < 2 || arg[0] != '-') {
      // A command is recognized only as the first word that is not an option: in "history
      // compare", compare is an operand of history. The name of the wordless command is an operand
      // too.
      const CalcCommand* command = sorted.command || !sorted.operands.empty() ? nullptr : CommandNamed(arg);
      if (command && command->word) sorted.command = command;
      else sorted.operands.push_back(arg);
      continue;
    }
    // Splits at the first "=", so "--out=a=b" has the value "a=b". Single-dash options are not
    // split; with npos the name below is the whole word.
    const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const CalcOption* option = OptionNamed(name);
    if (!option) return Failure::Of(UnknownOption(name, sorted.command ? *sorted.command : WordlessCommand()));
    std::string value;
    if (!option->value) {
      if (equals != std::string::npos) return Failure::Of(name + " takes no value");
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next word is taken whatever it begins with, which lets "--target -2" and "--json -"
      // work.
      value = args[++i];
    }
    // Catches both "--out=" and an option with its value missing at the end of the line.
    if (option->value && value.empty()) return Failure::Of(name + " needs a value");
    sorted.options.push_back({option, value});
  }
  // From here on `command` is not null, which Apply relies on.
  if (!sorted.command) sorted.command = &WordlessCommand();
  return {};
}

// Options before operands: a misplaced option says more than a stray word.
Failure Apply(const SortedWords& sorted, CalcOptions& options) {
  const CalcCommand& command = *sorted.command;
  options.command = command.name;
  // Values are stored in the order given, so of two --dir options the later one holds.
  for (const GivenOption& given : sorted.options) {
    const CalcOption& option = *given.option;
    if (!BelongsTo(option, command))
      return Failure::Of(std::string(option.name) + " belongs to " + OwnersOf(option) + ", not to " +
                         CommandTitle(command) + " (" + HelpHint(command) + ")");
    if (!option.store(options, given.value))
      return Failure::Of(std::string(option.name) + " takes " + option.value + ", not \"" + given.value + "\"");
  }
  if (!sorted.operands.empty() && !command.takesNames)
    return Failure::Of(UnknownWord(sorted.operands.front(), command));
  options.names = sorted.operands;
  // Runs last because it judges the options together, operands included; a null check means there
  // is nothing to compare.
  return command.conflict ? command.conflict(options) : Failure{};
}

// "1,2,3": the years whose wage changes a seek moves.
bool YearsNamed(const std::string& text, SeekItems& items) {
  // Cleared first, so a second --move replaces the years of an earlier one instead of adding to
  // them.
  items.years = {};
  std::size_t at = 0;
  // "<=" gives the part after a last comma its turn, so "1," fails on an empty year. In "1,3" the
  // parts start at 0 and 2, then `at` becomes 4, past the size of 3, and the loop ends.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string year = text.substr(at, comma - at);
    if (year != "1" && year != "2" && year != "3") return false;
    // The digit is the index itself, so slot 0 is left false.
    items.years[static_cast<std::size_t>(year[0] - '0')] = true;
    at = comma + 1;
  }
  return true;
}

bool NumberIn(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  double v = 0;
  auto [at, ec] = std::from_chars(text.data(), end, v);
  // from_chars reads "inf" and "nan" as numbers; isfinite turns them away.
  if (ec != std::errc() || at != end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The table's length N is deduced from the array, so a word added to a table needs no count
// changed. `out` keeps its value when no word matches.
template <typename T, std::size_t N>
bool WordIn(const std::string& text, const std::pair<const char*, T> (&words)[N], T& out) {
  for (const auto& [word, value] : words)
    if (text == word) return out = value, true;
  return false;
}

constexpr std::pair<const char*, SeekUnit> kUnits[] = {{"percent", SeekUnit::PercentOfBase},
                                                       {"dollars", SeekUnit::Dollars}};
constexpr std::pair<const char*, SeekSkill> kSkills[] = {
    {"both", SeekSkill::Both}, {"skilled", SeekSkill::Skilled}, {"unskilled", SeekSkill::Unskilled}};
// Year 0 stands for the whole contract, next to the years 1 to 3.
constexpr std::pair<const char*, int> kSeekYears[] = {{"life", 0}, {"1", 1}, {"2", 2}, {"3", 3}};

// --help is let through without a target because RunCalc shows the usage only after the arguments
// have been parsed without failure.
Failure SeekConflict(const CalcOptions& o) {
  if (!o.help && !o.targetGiven) return Failure::Of("seek needs a --target (seek --help explains it)");
  return {};
}

// Tests the "Given" flags and not the values: 0 is both the default and a valid job or period, so
// the number cannot tell whether it was asked for.
Failure CompareConflict(const CalcOptions& o) {
  if (o.periodGiven && !o.jobGiven) return Failure::Of("--period goes with --job");
  if (o.jobGiven && !o.html.empty()) return Failure::Of("--job compares pay stubs; --html draws the costing measures");
  if (o.jobGiven && (!o.xlsx.empty() || o.history))
    return Failure::Of("--job compares pay stubs; --xlsx and --history are for the costing measures");
  return {};
}

// The first rule broken is the one reported. formatGiven is tested because Text, the default, may
// also be asked for by name.
Failure TablesConflict(const CalcOptions& o) {
  if (o.costing && !o.report.empty()) return Failure::Of("--costing and --report each print something else");
  if (o.formatGiven && !o.costing) return Failure::Of("--format goes with --costing");
  if (o.formatGiven && !o.json.empty()) return Failure::Of("--format and --json each choose the layout");
  if (o.report.empty() && (!o.out.empty() || o.cp437)) return Failure::Of("--out and --cp437 go with --report");
  if (!o.json.empty() && (!o.out.empty() || o.cp437))
    return Failure::Of("--json writes the report's figures; --out and --cp437 are for its text");
  if (!o.xlsx.empty() && !o.costing) return Failure::Of("--xlsx goes with --costing (or with compare)");
  return {};
}

}  // namespace

// The names here are the words the option table lists as owners, so renaming a command means
// changing both. The row with `word` false is the default command, and the row order is the order
// in which messages name an option's owners.
const std::vector<CalcCommand>& CalcCommands() {
  static const std::vector<CalcCommand> commands = {
      {"tables", false, false, CalcUsage, TablesConflict, RunTables},
      {"compare", true, true, CompareUsage, CompareConflict, RunCompare},
      {"history", true, true, HistoryUsage, nullptr, RunHistory},
      {"seek", true, false, SeekUsage, SeekConflict, RunSeek},
  };
  return commands;
}

const std::vector<CalcOption>& CalcOptionTable() {
  using O = CalcOptions;
  using V = const std::string&;
  // The function in a row stores the value and returns whether it was accepted. Free text uses the
  // comma operator to return true; checked values are joined by && to their "Given" flag, so a
  // refused value leaves the flag unset. The second column doubles as the words after "takes" in
  // the error message.
  static const std::vector<CalcOption> options = {
      {"--help", nullptr, "*", [](O& o, V) { return o.help = true; }},
      {"-h", nullptr, "*", [](O& o, V) { return o.help = true; }},
      {"--version", nullptr, "*", [](O& o, V) { return o.version = true; }},
      {"--dir", "a folder", "*", [](O& o, V v) { return o.dir = v, true; }},
      {"--equipment", "1, 2 or 3", "*", [](O& o, V v) { return IntIn(v, 1, 3, o.equipment); }},
      {"--proposal", "a proposal name", "tables seek", [](O& o, V v) { return o.proposal = v, true; }},
      {"--job", "a job selection from 0 to 53", "tables compare",
       [](O& o, V v) { return IntIn(v, 0, 53, o.jobSelection) && (o.jobGiven = true); }},
      {"--period", "a pay period from 0 to 4", "tables compare",
       [](O& o, V v) { return IntIn(v, 0, 4, o.payPeriod) && (o.periodGiven = true); }},
      {"--mode", "a run mode from 1 to 10", "tables", [](O& o, V v) { return IntIn(v, 1, 10, o.mode); }},
      {"--json", "a file or -", "tables", [](O& o, V v) { return o.json = v, true; }},
      {"--report", "summary, income, options, netpay, classes, costing, items, takehome or explained", "tables",
       [](O& o, V v) { return ReportKindNamed(v) && (o.report = v, true); }},
      {"--out", "a file", "tables", [](O& o, V v) { return o.out = v, true; }},
      {"--cp437", nullptr, "tables", [](O& o, V) { return o.cp437 = true; }},
      {"--costing", nullptr, "tables", [](O& o, V) { return o.costing = true; }},
      {"--all", nullptr, "compare history", [](O& o, V) { return o.all = true; }},
      {"--format", "text, csv or json", "tables compare history seek",
       [](O& o, V v) { return FormatNamed(v, o.format) && (o.formatGiven = true); }},
      {"--html", "a file or -", "compare", [](O& o, V v) { return o.html = v, true; }},
      {"--xlsx", "a file", "compare tables", [](O& o, V v) { return o.xlsx = v, true; }},
      {"--history", nullptr, "compare", [](O& o, V) { return o.history = true; }},
      {"--target", "a number", "seek", [](O& o, V v) { return NumberIn(v, o.target.value) && (o.targetGiven = true); }},
      {"--unit", "percent or dollars", "seek", [](O& o, V v) { return WordIn(v, kUnits, o.target.unit); }},
      {"--year", "1, 2, 3 or life", "seek",
       [](O& o, V v) { return WordIn(v, kSeekYears, o.target.year) && (o.yearGiven = true); }},
      {"--move", "years such as 1 or 1,2,3", "seek", [](O& o, V v) { return YearsNamed(v, o.move) && (o.moveGiven = true); }},
      {"--skill", "both, skilled or unskilled", "seek", [](O& o, V v) { return WordIn(v, kSkills, o.move.skill); }},
  };
  return options;
}

// Works on a fresh CalcOptions and copies it out at the end, so values stored before a failure are
// lost with it and the caller's options stay untouched.
Failure ParseCalcArguments(const std::vector<std::string>& args, CalcOptions& options) {
  SortedWords sorted;
  CalcOptions parsed;
  if (Failure sortedOut = Sort(args, sorted); !sortedOut.ok) return sortedOut;
  if (Failure applied = Apply(sorted, parsed); !applied.ok) return applied;
  options = parsed;
  return {};
}

std::string CalcVersionText() { return std::string("pnxcalc ") + kPnxVersion + "\n"; }

int RunCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CalcOptions options;
  if (Failure parsed = ParseCalcArguments(args, options); !parsed.ok) return Fail(err, parsed.text());
  // The version is answered before help when both are given.
  if (options.version) return WriteOut(out, CalcVersionText(), err);
  // The lookup cannot come back null: Apply took the name from a row of the same table.
  const CalcCommand& command = *CommandNamed(options.command);
  if (options.help) return WriteOut(out, command.usage(), err);
  return command.run(options, out, err);
}

}  // namespace pnx
