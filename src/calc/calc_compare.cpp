#include "calc/calc_compare.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "core/numbers.h"
#include "formats/proposal_file.h"
#include "platform/filekit.h"
#include "platform/headless.h"
#include "calc/calc.h"
#include "calc/calc_costing.h"
#include "shell/program.h"
#include "model/item_refs.h"
#include "variables/catalogue.h"
#include "variables/gather.h"
#include "session/report_costing.h"
#include "session/report_netpay.h"

namespace pnx {

namespace fs = std::filesystem;

namespace {

// --- the measures ------------------------------------------------------------------

const char* UnitName(CompareUnit unit) {
  switch (unit) {
    case CompareUnit::Dollars:
    case CompareUnit::Thousands: return "$";
    case CompareUnit::PerHour: return "$ per hour";
    case CompareUnit::Millions: return "$ millions";
    case CompareUnit::Count: return "count";
    case CompareUnit::Index: return "year 0 = 100";
    case CompareUnit::Percent: return "%";
  }
  return "";
}

// How the text and the page show a figure of the unit.
struct Shown {
  double scale;
  int decimals;
};

Shown ShownAs(CompareUnit unit) {
  switch (unit) {
    case CompareUnit::Thousands: return {0.001, 0};
    case CompareUnit::PerHour:
    case CompareUnit::Millions:
    case CompareUnit::Percent: return {1, 2};
    case CompareUnit::Index: return {1, 1};
    default: return {1, 0};
  }
}

// --- numbers ---------------------------------------------------------------------

// The figure rounded to `decimals`, with thousands separated by commas; a
// difference carries its sign, "+" too. Never "-0".
std::string Grouped(double value, int decimals, bool signed_) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(value));
  std::string digits(buf);
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  const std::size_t point = std::min(digits.find('.'), digits.size());
  for (std::size_t at = point; at > 3; at -= 3) digits.insert(at - 3, ",");
  if (zero) return digits;
  if (value < 0) return "-" + digits;
  return signed_ ? "+" + digits : digits;
}

// The shortest text without an exponent that reads back as the same double
// (spreadsheets read it as it stands); empty when it is not a finite number.

std::string Padded(const std::string& text, std::size_t width, bool right) {
  if (text.size() >= width) return text.substr(0, width);
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

std::string Trimmed(std::string line) {
  line.resize(line.find_last_not_of(' ') + 1);
  return line;
}

// --- text ----------------------------------------------------------------------------

constexpr std::size_t kTextLabelWidth = 28;
constexpr std::size_t kTextColumnWidth = 10;

// The columns of one text block: a proposal's figures, or a proposal's
// difference from the first.
struct TextColumn {
  std::size_t proposal;
  bool difference;
};

// The first proposal alone, then each later one with its difference, as
// many pairs to a block as the width holds (one at least).
std::vector<std::vector<TextColumn>> TextBlocks(std::size_t proposals, std::size_t width) {
  const std::size_t columns = width > kTextLabelWidth ? (width - kTextLabelWidth) / kTextColumnWidth : 0;
  const std::size_t pairs = std::max<std::size_t>(1, columns > 1 ? (columns - 1) / 2 : 0);
  std::vector<std::vector<TextColumn>> blocks;
  std::vector<TextColumn> block = {{0, false}};
  for (std::size_t p = 1; p < proposals; ++p) {
    if (block.size() >= 1 + 2 * pairs) {
      blocks.push_back(block);
      block = {{0, false}};
    }
    block.push_back({p, false});
    block.push_back({p, true});
  }
  blocks.push_back(block);
  return blocks;
}

std::string TextCell(const std::optional<double>& value, CompareUnit unit, bool difference) {
  if (!value) return "";
  const Shown shown = ShownAs(unit);
  return Grouped(*value * shown.scale, shown.decimals, difference);
}

template <typename Row>
std::string TextTable(const std::string& title, const std::vector<ComparedProposal>& proposals, const Row* rows,
                      std::size_t rowCount, const std::vector<TextColumn>& block,
                      const std::function<std::optional<double>(const ComparedProposal&, const Row&)>& value) {
  const std::string& first = proposals.front().name;
  std::string names = Padded(title, kTextLabelWidth, false), below = std::string(kTextLabelWidth, ' ');
  for (const TextColumn& c : block) {
    names += Padded(c.difference ? "" : proposals[c.proposal].name, kTextColumnWidth - 1, true) + " ";
    below += Padded(c.difference ? "vs " + first : "", kTextColumnWidth - 1, true) + " ";
  }
  std::string out = Trimmed(names) + "\n";
  if (block.size() > 1) out += Trimmed(below) + "\n";
  for (std::size_t r = 0; r < rowCount; ++r) {
    const Row& row = rows[r];
    std::string line = Padded(row.label, kTextLabelWidth, false);
    for (const TextColumn& c : block) {
      std::optional<double> v = value(proposals[c.proposal], row);
      if (c.difference) v = Difference(v, value(proposals.front(), row));
      // A figure too wide for its column pushes the rest along, never cut.
      const std::string cell = TextCell(v, row.unit, c.difference);
      line += (cell.size() < kTextColumnWidth - 1 ? Padded(cell, kTextColumnWidth - 1, true) : cell) + " ";
    }
    out += Trimmed(line) + "\n";
  }
  return out;
}

bool ShowsYear(const std::vector<ComparedProposal>& proposals, const std::vector<TextColumn>& block, int year) {
  for (const TextColumn& c : block)
    if (proposals[c.proposal].measures.contractYears >= year) return true;
  return false;
}

// --- CSV and JSON -------------------------------------------------------------------

}  // namespace

std::string PlainNumber(double value) {
  if (!std::isfinite(value)) return "";
  if (value == 0) value = 0;  // no "-0"
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : "";
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string JsonNumber(const std::optional<double>& value) {
  const std::string text = value ? PlainNumber(*value) : "";
  return text.empty() ? "null" : text;
}

namespace {

std::string JsonString(const std::string& text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}

// The members of one year (or of the life of the contract) of a proposal:
// its figures, or its differences from the first.
template <typename Row, typename Value>
std::string JsonMembers(const Row* rows, std::size_t rowCount, Value value) {
  std::string out;
  for (std::size_t r = 0; r < rowCount; ++r) {
    out += (r ? "," : "") + JsonString(rows[r].key) + ":" + JsonNumber(value(rows[r]));
  }
  return out;
}

// --- the runs ------------------------------------------------------------------------

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// BASE runs over `baseYears` (when not 0) so that every year of the others
// has a difference from it; every other item stays at its default.
bool MeasureNamed(const std::string& name, int equipment, int baseYears, ComparedProposal& compared,
                  std::string& error) {
  platform::HeadlessConsole console;
  auto program = std::make_unique<Program>();
  program->ui.screen.console = &console;
  if (!LoadKit(*program, error)) return false;
  if (!IsBaseName(name)) {
    Failure retrieved = RetrieveProposal(ProposalBaseName(name), program->vars, program->config,
                                         program->model.results);
    if (!retrieved.ok) {
      error = retrieved.text();
      return false;
    }
  } else if (baseYears > 0) {
    program->vars.SingleItems(items::kContractLength).value = static_cast<float>(baseYears);
    ApplyContractLength(program->vars, program->config.contractYears);
  }
  program->config.equipmentChoice = static_cast<int16_t>(equipment);
  compared = {name, MeasureHeldProposal(*program)};
  return true;
}

const char* FormatName(CompareFormat format) {
  return format == CompareFormat::Csv ? "csv" : format == CompareFormat::Json ? "json" : "text";
}

std::string Formatted(const std::vector<ComparedProposal>& proposals, CompareFormat format) {
  switch (format) {
    case CompareFormat::Csv: return CompareAsCsv(proposals);
    case CompareFormat::Json: return CompareAsJson(proposals);
    case CompareFormat::Text: break;
  }
  return CompareAsText(proposals);
}

int WriteTo(const std::string& target, const fs::path& path, const std::string& text, const std::string& what,
            std::ostream& out, std::ostream& err) {
  if (target == "-") return WriteOut(out, text, err);
  const std::string error = WriteOutputFile(path, text);
  if (!error.empty()) return FailOutput(err, "the " + what + " " + path.string() + " could not be written: " + error);
  return kCalcDone;
}

}  // namespace

// --- the measures, for every layout ---------------------------------------------------

const std::vector<YearMeasure>& YearMeasures() {
  static const std::vector<YearMeasure> rows = {
      {"totalLabourCost", "Total labour cost, $000", CompareUnit::Thousands, false,
       [](const CostingYear& y) { return y.totalLabourCost; }},
      {"costOverBase", "Cost over base year, $000", CompareUnit::Thousands, true,
       [](const CostingYear& y) { return y.costOverBase; }},
      {"costOverBasePercent", "Cost over base year, %", CompareUnit::Percent, true,
       [](const CostingYear& y) { return y.costOverBasePercent; }},
      {"hourlyLabourCost", "Labour cost per paid hour, $", CompareUnit::PerHour, false,
       [](const CostingYear& y) { return y.hourlyLabourCost; }},
      {"compensationPerEmployee", "Compensation per employee,$", CompareUnit::Dollars, false,
       [](const CostingYear& y) { return y.compensationPerEmployee; }},
      {"grandvilleEmployment", "Grandville employment", CompareUnit::Count, false,
       [](const CostingYear& y) { return y.grandvilleEmployment; }},
      {"newtonEmployment", "Newton employment", CompareUnit::Count, false,
       [](const CostingYear& y) { return y.newtonEmployment; }},
      {"layoffs", "Layoffs", CompareUnit::Count, true, [](const CostingYear& y) { return y.layoffs; }},
      {"profitAfterTax", "Profit after tax, $M", CompareUnit::Millions, false,
       [](const CostingYear& y) { return y.profitAfterTax; }},
      {"realNetPayAll", "Real net pay, all", CompareUnit::Index, false,
       [](const CostingYear& y) { return y.realNet[kRealNetAll]; }},
      {"realNetPaySkilled", "Real net pay, skilled", CompareUnit::Index, false,
       [](const CostingYear& y) { return y.realNet[kRealNetSkilled]; }},
      {"realNetPayUnskilled", "Real net pay, unskilled", CompareUnit::Index, false,
       [](const CostingYear& y) { return y.realNet[kRealNetUnskilled]; }},
      {"centStraightTime", "1 cent/hour, straight time,$", CompareUnit::Dollars, true,
       [](const CostingYear& y) { return y.centStraightTime; }},
      {"centRolledUp", "1 cent/hour, rolled up, $", CompareUnit::Dollars, true,
       [](const CostingYear& y) { return y.centRolledUp; }},
  };
  return rows;
}

const std::vector<LifeMeasure>& LifeMeasures() {
  static const std::vector<LifeMeasure> rows = {
      {"contractYears", "Contract years", CompareUnit::Count,
       [](const CostingMeasures& m) { return double(m.contractYears); }},
      {"baseCompensation", "Base-year compensation, $000", CompareUnit::Thousands,
       [](const CostingMeasures& m) { return m.baseCompensation; }},
      {"lifeOfContractCost", "Life-of-contract cost, $000", CompareUnit::Thousands,
       [](const CostingMeasures& m) { return m.lifeOfContractCost; }},
      {"lifeOfContractPercent", "Life-of-contract cost, %", CompareUnit::Percent,
       [](const CostingMeasures& m) { return m.lifeOfContractPercent; }},
      {"packagePercent", "Package, % of base comp.", CompareUnit::Percent,
       [](const CostingMeasures& m) { return m.packagePercent; }},
      {"centStraightTimeLife", "1 cent/hour straight, life,$", CompareUnit::Dollars,
       [](const CostingMeasures& m) { return m.centStraightTimeLife; }},
      {"centRolledUpLife", "1 cent/hour rolled up, life", CompareUnit::Dollars,
       [](const CostingMeasures& m) { return m.centRolledUpLife; }},
  };
  return rows;
}

std::optional<double> YearValue(const ComparedProposal& p, const YearMeasure& m, int year) {
  if (year < 0 || year > p.measures.contractYears || (year == 0 && m.contractOnly)) return std::nullopt;
  return m.get(p.measures.year(year));
}

std::optional<double> LifeValue(const ComparedProposal& p, const LifeMeasure& m) { return m.get(p.measures); }

std::optional<double> Difference(const std::optional<double>& value, const std::optional<double>& first) {
  if (!value || !first) return std::nullopt;
  return *value - *first;
}

int LastYear(const std::vector<ComparedProposal>& proposals) {
  int last = 0;
  for (const ComparedProposal& p : proposals) last = std::max(last, p.measures.contractYears);
  return last;
}

std::string ShownFigure(const std::optional<double>& value, CompareUnit unit, bool difference) {
  return TextCell(value, unit, difference);
}

std::string YearTitle(int year) { return year == 0 ? "Year 0 (base year)" : "Year " + IntText(year); }

// --- layouts ---------------------------------------------------------------------------

std::string CompareAsText(const std::vector<ComparedProposal>& proposals, std::size_t width) {
  if (proposals.empty()) return "";
  std::string intro = "Proposals compared:";
  for (std::size_t p = 0; p < proposals.size(); ++p)
    intro += (p ? ", " : " ") + proposals[p].name + (p == 0 && proposals.size() > 1 ? " (the first)" : "");
  intro += ". Labour costs before overhead; real net pay: year 0 = 100. Year 0 is the kit's base year, the "
           "same for every proposal.";
  std::string out;
  for (const std::string& line : WrappedLines(intro, std::max<std::size_t>(width, kTextLabelWidth + kTextColumnWidth)))
    out += line + "\n";
  const std::vector<YearMeasure>& years = YearMeasures();
  const std::vector<LifeMeasure>& life = LifeMeasures();
  const auto blocks = TextBlocks(proposals.size(), width);
  for (int year = 0; year <= LastYear(proposals); ++year) {
    const std::vector<std::vector<TextColumn>> baseBlock = {{{0, false}}};
    for (const auto& block : year == 0 ? baseBlock : blocks) {
      if (!ShowsYear(proposals, block, year)) continue;
      out += "\n" + TextTable<YearMeasure>(YearTitle(year), proposals, years.data(), years.size(), block,
                                           [year](const ComparedProposal& p, const YearMeasure& m) {
                                             return YearValue(p, m, year);
                                           });
    }
  }
  for (const auto& block : blocks)
    out += "\n" + TextTable<LifeMeasure>("Life of contract", proposals, life.data(), life.size(), block, LifeValue);
  return out;
}

std::string CompareAsCsv(const std::vector<ComparedProposal>& proposals) {
  if (proposals.empty()) return "";
  const std::string& first = proposals.front().name;
  std::string out = "year,measure,unit";
  for (const ComparedProposal& p : proposals) out += "," + CsvField(p.name);
  for (std::size_t p = 1; p < proposals.size(); ++p) out += "," + CsvField(proposals[p].name + " - " + first);
  out += "\r\n";
  auto line = [&](const std::string& year, const char* key, CompareUnit unit, auto value) {
    out += year + "," + key + "," + CsvField(UnitName(unit));
    for (const ComparedProposal& p : proposals) out += "," + (value(p) ? PlainNumber(*value(p)) : "");
    for (std::size_t p = 1; p < proposals.size(); ++p) {
      const std::optional<double> d = Difference(value(proposals[p]), value(proposals.front()));
      out += "," + (d ? PlainNumber(*d) : "");
    }
    out += "\r\n";
  };
  for (int year = 0; year <= LastYear(proposals); ++year)
    for (const YearMeasure& m : YearMeasures())
      line(IntText(year), m.key, m.unit, [&](const ComparedProposal& p) { return YearValue(p, m, year); });
  for (const LifeMeasure& m : LifeMeasures())
    line("life", m.key, m.unit, [&](const ComparedProposal& p) { return LifeValue(p, m); });
  return out;
}

std::string CompareAsJson(const std::vector<ComparedProposal>& proposals) {
  std::string out = "{\"first\":" + JsonString(proposals.empty() ? "" : proposals.front().name);
  out += ",\n\"measures\":{";
  bool any = false;
  auto describe = [&](const char* key, const char* label, CompareUnit unit) {
    out += std::string(any ? "," : "") + "\n" + JsonString(key) + ":{\"label\":" + JsonString(label) +
           ",\"unit\":" + JsonString(UnitName(unit)) + "}";
    any = true;
  };
  for (const YearMeasure& m : YearMeasures()) describe(m.key, m.label, m.unit);
  for (const LifeMeasure& m : LifeMeasures()) describe(m.key, m.label, m.unit);
  out += "},\n\"proposals\":[";
  const std::vector<YearMeasure>& years = YearMeasures();
  const std::vector<LifeMeasure>& life = LifeMeasures();
  for (std::size_t i = 0; i < proposals.size(); ++i) {
    const ComparedProposal& p = proposals[i];
    const ComparedProposal& first = proposals.front();
    auto yearsOf = [&](bool difference) {
      std::string text = "[";
      for (int year = 0; year <= p.measures.contractYears; ++year) {
        text += std::string(year ? "," : "") + "{\"year\":" + IntText(year) + ",";
        text += JsonMembers(years.data(), years.size(), [&](const YearMeasure& m) {
          return difference ? Difference(YearValue(p, m, year), YearValue(first, m, year)) : YearValue(p, m, year);
        });
        text += "}";
      }
      return text + "]";
    };
    auto lifeOf = [&](bool difference) {
      return "{" + JsonMembers(life.data(), life.size(), [&](const LifeMeasure& m) {
               return difference ? Difference(LifeValue(p, m), LifeValue(first, m)) : LifeValue(p, m);
             }) + "}";
    };
    out += std::string(i ? "," : "") + "\n{\"name\":" + JsonString(p.name) +
           ",\"contractYears\":" + IntText(p.measures.contractYears) + ",\"years\":" + yearsOf(false) +
           ",\"life\":" + lifeOf(false);
    if (i > 0) out += ",\"difference\":{\"years\":" + yearsOf(true) + ",\"life\":" + lifeOf(true) + "}";
    out += "}";
  }
  out += "\n]}\n";
  return out;
}

// --- arguments -------------------------------------------------------------------------

bool IsBaseName(const std::string& name) { return Upper(name) == kBaseName; }

const std::string& CompareUsage() {
  static const std::string text =
      "Usage: pnxcalc compare NAME [NAME ...] [--all] [--dir DIR] [--equipment 1|2|3]\n"
      "                       [--format text|csv|json] [--html FILE|-]\n"
      "       pnxcalc compare NAME [NAME ...] --job S [--period P] [--format F] ...\n"
      "\n"
      "Runs the cost model once for each proposal NAME (NAME.PNX in DIR) on the\n"
      "exercise kit in DIR and sets them side by side, year by year: total labour\n"
      "cost and its cost over the base year, labour cost per paid hour,\n"
      "compensation per employee, employment and layoffs, profit after tax, the\n"
      "real net pay index (all, skilled, unskilled) and the cost of one cent per\n"
      "hour, then the life of the contract. Each proposal after the first is\n"
      "followed by its difference from the first. BASE stands for no proposal:\n"
      "every item at its default.\n"
      "\n"
      "  --all             every proposal file of DIR as well (after the names\n"
      "                    given; with no name, BASE comes first)\n"
      "  --dir DIR         folder of the kit and the proposal files\n"
      "  --equipment E     automated equipment for every proposal: 1 don't invest\n"
      "                    (default), 2 Grandville, 3 Newton\n"
      "  --format F        text (default, for an 80-column terminal), csv or json,\n"
      "                    on standard output\n"
      "  --html FILE       also write one page with the tables and charts of real\n"
      "                    net pay, total labour cost and profit after tax; the\n"
      "                    text is then printed only when --format is given\n"
      "  --job S           a member's view instead: the pay stub of selection S\n"
      "                    (1 average employee, 2 average skilled, 3 average\n"
      "                    unskilled, 4..53 job 1..50) under each proposal, year\n"
      "                    by year, as the Employee Paystub window shows it, with\n"
      "                    each proposal's difference from the first\n"
      "  --period P        the member's pay period: 1 hourly, 2 weekly (default),\n"
      "                    3 monthly, 4 yearly\n"
      "  --help            this text\n"
      "\n"
      "Exit status: 0 done, 1 the output could not be written, 2 bad arguments or\n"
      "unreadable files.\n";
  return text;
}

bool ParseCompareArguments(const std::vector<std::string>& args, CompareOptions& options, std::string& error) {
  CompareOptions parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    if (arg == "--all") {
      parsed.all = true;
      continue;
    }
    if (arg.empty() || arg[0] != '-') {
      parsed.names.push_back(arg);
      continue;
    }
    if (arg != "--dir" && arg != "--equipment" && arg != "--format" && arg != "--html" && arg != "--job" &&
        arg != "--period") {
      error = "unknown argument \"" + arg + "\"";
      return false;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = arg + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    if (arg == "--dir") {
      parsed.dir = value;
    } else if (arg == "--html") {
      parsed.html = value;
    } else if (arg == "--equipment") {
      if (value != "1" && value != "2" && value != "3") {
        error = "--equipment takes 1, 2 or 3, not \"" + value + "\"";
        return false;
      }
      parsed.equipment = value[0] - '0';
    } else if (arg == "--job" || arg == "--period") {
      const bool job = arg == "--job";
      int v = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      if (ec != std::errc() || end != value.data() + value.size() || v < 1 || v > (job ? 53 : 4)) {
        error = arg + (job ? " takes a job selection from 1 to 53" : " takes a pay period from 1 to 4") + ", not \"" +
                value + "\"";
        return false;
      }
      (job ? parsed.jobSelection : parsed.payPeriod) = v;
    } else {
      const CompareFormat formats[] = {CompareFormat::Text, CompareFormat::Csv, CompareFormat::Json};
      const CompareFormat* found = nullptr;
      for (const CompareFormat& f : formats)
        if (value == FormatName(f)) found = &f;
      if (!found) {
        error = "--format takes text, csv or json, not \"" + value + "\"";
        return false;
      }
      parsed.format = *found;
      parsed.formatGiven = true;
    }
  }
  if (parsed.payPeriod && !parsed.jobSelection) {
    error = "--period goes with --job";
    return false;
  }
  if (parsed.jobSelection && !parsed.html.empty()) {
    error = "--job compares pay stubs; --html draws the costing measures";
    return false;
  }
  options = parsed;
  return true;
}

std::vector<std::string> ProposalsToCompare(const CompareOptions& options, std::string& error) {
  std::vector<std::string> names;
  std::vector<std::string> taken;  // upper-case base names of the files named
  for (const std::string& name : options.names) {
    if (!IsBaseName(name) && !platform::IsPlainName(ProposalBaseName(name))) {
      error = "\"" + name + "\" is not a proposal name (1 to 8 letters or digits, no folder)";
      return {};
    }
    names.push_back(name);
    if (!IsBaseName(name)) taken.push_back(Upper(ProposalBaseName(name)));
  }
  if (options.all) {
    if (names.empty()) names.push_back(kBaseName);
    platform::FileKit kit;
    for (const std::string& file : platform::MatchingFiles(kit, "*.PNX")) {
      const std::string base = ProposalBaseName(file);
      if (!platform::IsPlainName(base) || std::count(taken.begin(), taken.end(), Upper(base))) continue;
      taken.push_back(Upper(base));
      names.push_back(IsBaseName(base) ? file : base);
    }
  }
  if (names.empty()) error = "compare needs proposal names, BASE or --all";
  return names;
}

CostingMeasures MeasureHeldProposal(Program& program) {
  const CostInputs in = GatherCostInputs(program.vars, program.config, program.selections, program.ui.switches);
  return MeasureCosting(RunForCosting(in, program.model, MakeModelHooks(program)));
}

namespace {

// A member's view of the proposals named: each retrieved on a fresh load.
int WriteMemberView(const CompareOptions& options, const std::vector<std::string>& names, std::ostream& out,
                    std::ostream& err, const std::string& inFolder) {
  const MemberViewOptions member{options.jobSelection, options.payPeriod ? options.payPeriod : 2};
  std::vector<MemberPaystub> stubs;
  std::string selectionName, error;
  for (const std::string& name : names) {
    platform::HeadlessConsole console;
    auto program = std::make_unique<Program>();
    program->ui.screen.console = &console;
    if (!LoadKit(*program, error)) return Fail(err, error + inFolder);
    if (!IsBaseName(name)) {
      const Failure retrieved =
          RetrieveProposal(ProposalBaseName(name), program->vars, program->config, program->model.results);
      if (!retrieved.ok) return Fail(err, retrieved.text() + inFolder);
    }
    program->config.equipmentChoice = static_cast<int16_t>(options.equipment);
    stubs.push_back(HeldPaystub(*program, name, member));
    selectionName = SelectionName(program->model.jobs, member.jobSelection);
  }
  switch (options.format) {
    case CompareFormat::Csv: return WriteOut(out, MemberViewAsCsv(stubs, member.payPeriod), err);
    case CompareFormat::Json: return WriteOut(out, MemberViewAsJson(stubs, selectionName, member.payPeriod), err);
    case CompareFormat::Text: break;
  }
  return WriteOut(out, MemberViewAsText(stubs, selectionName, member.payPeriod), err);
}

}  // namespace

int RunCompare(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CompareOptions options;
  std::string error;
  if (!ParseCompareArguments(args, options, error))
    return Fail(err, error + " (pnxcalc compare --help explains the arguments)");
  if (options.help) return WriteOut(out, CompareUsage(), err);
  // The page is named from where the command was given, not from the kit.
  fs::path htmlPath;
  if (!options.html.empty() && options.html != "-") {
    std::error_code ec;
    htmlPath = fs::absolute(options.html, ec);
    if (ec) return Fail(err, "cannot use the page's file name \"" + options.html + "\"");
  }
  WorkingFolder folder;
  if (!folder.enter(options.dir, error)) return Fail(err, error);
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  const std::string inFolder = " (in the folder \"" + here.string() + "\")";
  const std::vector<std::string> names = ProposalsToCompare(options, error);
  if (names.empty()) return Fail(err, error + inFolder);
  if (options.jobSelection) return WriteMemberView(options, names, out, err, inFolder);
  std::vector<ComparedProposal> compared(names.size());
  int longest = 0;
  for (bool base : {false, true}) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (IsBaseName(names[i]) != base) continue;
      if (!MeasureNamed(names[i], options.equipment, longest, compared[i], error)) return Fail(err, error + inFolder);
      longest = std::max(longest, compared[i].measures.contractYears);
    }
  }
  if (!options.html.empty()) {
    const int status = WriteTo(options.html, htmlPath, CompareAsHtml(compared, here.filename().string()), "page", out, err);
    if (status != kCalcDone || !options.formatGiven) return status;
  }
  return WriteOut(out, Formatted(compared, options.format), err);
}

int WriteCosting(Program& program, const std::string& proposal, const std::string& json, const fs::path& jsonPath,
                 std::ostream& out, std::ostream& err) {
  const std::vector<ComparedProposal> one = {
      {proposal.empty() ? kBaseName : ProposalBaseName(proposal), MeasureHeldProposal(program)}};
  const HeldItemCosts items = CostHeldProposalByItem(program);
  if (json.empty()) return WriteOut(out, CompareAsText(one) + "\n" + ItemCostsAsText(items), err);
  // The measures' object with the cost by item as one more member.
  std::string text = CompareAsJson(one);
  const std::size_t close = text.rfind('}');
  text = text.substr(0, close) + ",\n\"itemCosts\":" + ItemCostsAsJson(items) + "}\n";
  return WriteTo(json, jsonPath, text, "JSON file", out, err);
}

}  // namespace pnx
