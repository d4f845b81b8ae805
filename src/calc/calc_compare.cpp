/*
 * Runs the cost model once per proposal and sets the results side by side as text, CSV, JSON, a
 * web page or a workbook. RunCompare resolves output paths, enters the kit's folder and hands over
 * to MeasureClass, which gathers the proposals, loads the kit and measures each one on a fresh
 * copy of it. The layouts then walk two shared tables, YearMeasures and LifeMeasures, so a row
 * added there reaches text, CSV and JSON alike. A figure that does not exist travels as an empty
 * optional through YearValue and Difference, and each layout decides how to show the gap.
 * WriteMemberView and WriteCosting are separate paths for pay stubs and for a single held
 * proposal.
 */
#include "calc/calc_compare.h"
#include "core/textops.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

#include "core/safe_text.h"
#include "core/numbers.h"
#include "formats/proposal_file.h"
#include "platform/dosfiles.h"
#include "platform/filekit.h"
#include "platform/output_file.h"
#include "calc/calc.h"
#include "calc/class_folder.h"
#include "formats/proposal_history.h"
#include "calc/calc_costing.h"
#include "calc/command_support.h"
#include "model/item_refs.h"
#include "session/kit_session.h"
#include "session/report_netpay.h"
#include "session/report_costing.h"
#include "variables/catalogue.h"

namespace pnx {

namespace fs = std::filesystem;

namespace {

// --- the measures ------------------------------------------------------------------

const char* UnitName(CompareUnit unit) {
  // CSV and JSON take their unit from here and write unscaled figures, so Thousands reads as plain
  // dollars. With no default case, a compiler that warns about unhandled enumerators can point
  // here when a unit is added.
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

// The unit a label names after its blank: the text and the page show the
// large sums in thousands of dollars, CSV and JSON hold them in dollars.
// Counts and the index name none.
const char* LabelUnit(CompareUnit unit, bool shown) {
  // An empty result tells MeasureLabel to leave out the comma as well. Thousands is the one unit
  // whose answer depends on `shown`, because it is the one that ShownAs scales.
  switch (unit) {
    case CompareUnit::Thousands: return shown ? "$000" : "$";
    case CompareUnit::Dollars:
    case CompareUnit::PerHour: return "$";
    case CompareUnit::Millions: return "$M";
    case CompareUnit::Percent: return "%";
    case CompareUnit::Count:
    case CompareUnit::Index: break;
  }
  return "";
}

// How the text and the page show a figure of the unit.
struct Shown {
  // Multiplied into the figure before rounding; 1 leaves it as the model gave it.
  double scale;
  // Digits kept after the point once the figure is scaled.
  int decimals;
};

// A Thousands figure of 1234567 becomes 1234.567 and, with no decimals, prints as 1,235. Millions
// keeps scale 1 because those measures already hold millions. Dollars and Count fall to the
// default, and so would a new unit: it would print as whole numbers until it gets a case here.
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

// Room for every double's digits in fixed notation.
using FixedBuffer = std::array<char, 400>;

// The view points into `buf`, so the buffer must outlive it and must not be reused while the view
// is read. If the digits do not fit, the view is empty and the caller appends no digits.
std::string_view FixedDigits(FixedBuffer& buf, double value, int decimals) {
  const auto [end, ec] =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
  return {buf.data(), ec == std::errc() ? static_cast<std::size_t>(end - buf.data()) : 0};
}

// The figure rounded to `decimals`, with thousands separated by commas; a
// difference carries its sign, "+" too. Never "-0".
void AppendGrouped(std::string& out, double value, int decimals, bool signed_) {
  // The sign is worked out apart from the digits: grouping counts places from the point, and a
  // leading "-" in the digits would be counted as one.
  FixedBuffer buf;
  const std::string_view digits = FixedDigits(buf, std::fabs(value), decimals);
  // Judged on the rounded digits, not on the value: -0.004 at two decimals gives "0.00", counts as
  // zero and gets no sign, while -0.006 gives "0.01" and prints as -0.01.
  const bool zero = digits.find_first_not_of("0.") == std::string_view::npos;
  if (!zero && value < 0) out += '-';
  else if (!zero && signed_) out += '+';
  // With no decimals there is no point and find gives npos, so the end of the digits stands in for
  // it.
  const std::size_t point = std::min(digits.find('.'), digits.size());
  for (std::size_t i = 0; i < point; ++i) {
    // A comma goes in wherever a multiple of three digits is still to come before the point. For
    // 1234567 the point is at 7, so commas fall before index 1 (six left) and index 4 (three
    // left): 1,234,567. The test on i keeps 123456 from starting with a comma.
    if (i > 0 && (point - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  out.append(digits.substr(point));
}

}  // namespace

// Spreadsheets read the number as it stands.
bool AppendPlainNumber(std::string& out, const std::optional<double>& figure) {
  // On a missing or non-finite figure nothing is appended and the result is false. CSV ignores the
  // result and so leaves an empty field; AppendJsonNumber turns it into null.
  if (!figure || !std::isfinite(*figure)) return false;
  const double value = *figure == 0 ? 0 : *figure;  // no "-0"
  // Without a precision, to_chars writes the shortest digits that read back as the same double. In
  // fixed notation a tiny value takes over 300 characters of leading zeros, hence the large
  // buffer.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return false;
  out.append(buf, end);
  return true;
}

namespace {

// The text in `width` columns: cut when longer, else filled with blanks on
// the left (`right`) or the right.
void AppendPadded(std::string& out, std::string_view text, std::size_t width, bool right) {
  // Cutting keeps the columns aligned, so this suits heads and labels. AppendTextTable pads its
  // figures itself, because a cut number would read as a different number.
  if (text.size() >= width) {
    out.append(text.substr(0, width));
    return;
  }
  if (right) out.append(width - text.size(), ' ');
  out.append(text);
  if (!right) out.append(width - text.size(), ' ');
}

// Ends the line begun at `from`: its trailing blanks go.
void EndLine(std::string& out, std::size_t from) {
  // The bound at `from` stops the trimming at the start of this line, so a line of nothing but
  // blanks becomes an empty line and earlier text is left alone.
  std::size_t end = out.size();
  while (end > from && out[end - 1] == ' ') --end;
  out.resize(end);
  out += '\n';
}

// --- text ----------------------------------------------------------------------------

constexpr std::size_t kTextLabelWidth = 28;
// Nine places for the entry and one blank after it. That blank is what separates neighbouring
// columns, so entries are padded to kTextColumnWidth - 1.
constexpr std::size_t kTextColumnWidth = 10;

// The columns of one text block: a proposal's figures, or a proposal's
// difference from the first.
struct TextColumn {
  // Index into the list of proposals, for a difference column too; what is subtracted is the
  // proposal at index 0.
  std::size_t proposal;
  // Chooses between the proposal's own figures and its figures less the first proposal's.
  bool difference;
};

// The first proposal alone, then each later one with its difference, as
// many pairs to a block as the width holds (one at least).
std::vector<std::vector<TextColumn>> TextBlocks(std::size_t proposals, std::size_t width) {
  // The sizes are unsigned, so a width below the label's must be caught before subtracting; it
  // would otherwise wrap round to a huge column count.
  const std::size_t columns = width > kTextLabelWidth ? (width - kTextLabelWidth) / kTextColumnWidth : 0;
  // One column is set aside for the first proposal and the rest are taken in twos. At width 80
  // there are (80 - 28) / 10 = 5 columns, hence 2 pairs; at width 40 there is one column, and the
  // minimum of one pair makes the lines wider than asked.
  const std::size_t pairs = std::max<std::size_t>(1, columns > 1 ? (columns - 1) / 2 : 0);
  std::vector<std::vector<TextColumn>> blocks;
  std::vector<TextColumn> block = {{0, false}};
  for (std::size_t p = 1; p < proposals; ++p) {
    // With 2 pairs a block is full at 5 columns. Four proposals then give one block with the
    // first, second and third, and another that repeats the first beside the fourth, so that each
    // difference stands next to what it is measured from.
    if (block.size() >= 1 + 2 * pairs) {
      blocks.push_back(block);
      block = {{0, false}};
    }
    block.push_back({p, false});
    block.push_back({p, true});
  }
  // The last block is still open here. With a single proposal it holds just that proposal's column
  // and is the only block.
  blocks.push_back(block);
  return blocks;
}

void AppendTextCell(std::string& out, const std::optional<double>& value, CompareUnit unit, bool difference) {
  // Appending nothing makes the cell blank, which keeps a missing figure apart from a real 0.
  if (!value) return;
  const Shown shown = ShownAs(unit);
  AppendGrouped(out, *value * shown.scale, shown.decimals, difference);
}

// One table of a block, appended to `out`.
template <typename Row, typename Value>
void AppendTextTable(std::string& out, const std::string& title, const std::vector<ComparedProposal>& proposals,
                     const std::vector<Row>& rows, const std::vector<TextColumn>& block, Value value) {
  // The list must not be empty, here and where the first proposal's figures are fetched below;
  // CompareAsText returns early for an empty one.
  const std::string& first = proposals.front().name;
  std::size_t line = out.size();
  AppendPadded(out, title, kTextLabelWidth, false);
  for (const TextColumn& c : block) {
    // Names are cut to nine characters. A difference column has a blank head on this line and its
    // "vs" head on the next.
    AppendPadded(out, c.difference ? "" : proposals[c.proposal].name, kTextColumnWidth - 1, true);
    out += ' ';
  }
  EndLine(out, line);
  // A block of one column has no differences, so the "vs" line is left out. The head is cut to
  // nine characters too: a first proposal called MGMTOFF1 shows as "vs MGMTOF".
  if (block.size() > 1) {
    line = out.size();
    out.append(kTextLabelWidth, ' ');
    for (const TextColumn& c : block) {
      AppendPadded(out, c.difference ? "vs " + first : "", kTextColumnWidth - 1, true);
      out += ' ';
    }
    EndLine(out, line);
  }
  std::string cell;
  for (const Row& row : rows) {
    line = out.size();
    AppendPadded(out, MeasureLabel(row.name, row.unit, true), kTextLabelWidth, false);
    for (const TextColumn& c : block) {
      std::optional<double> v = value(proposals[c.proposal], row);
      // The difference is taken from the full figures and rounded afterwards, so it need not equal
      // the gap between the two printed numbers. In thousands, 1400 and 2600 print as 1 and 3,
      // with a difference of +1.
      if (c.difference) v = Difference(v, value(proposals.front(), row));
      cell.clear();
      AppendTextCell(cell, v, row.unit, c.difference);
      // A figure too wide for its column pushes the rest along, never cut.
      if (cell.size() < kTextColumnWidth - 1) out.append(kTextColumnWidth - 1 - cell.size(), ' ');
      out += cell;
      out += ' ';
    }
    EndLine(out, line);
  }
}

// Column 0 of each block is the first proposal, so when its contract reaches the year, no block is
// skipped. Otherwise a block appears when one of its own proposals runs that long.
bool ShowsYear(const std::vector<ComparedProposal>& proposals, const std::vector<TextColumn>& block, int year) {
  for (const TextColumn& c : block)
    if (proposals[c.proposal].measures.contractYears >= year) return true;
  return false;
}

// --- CSV and JSON -------------------------------------------------------------------

}  // namespace

// The usual CSV quoting: a field holding a comma, a quote or a line break is wrapped in quotes
// with inner quotes doubled, so 5" pipe becomes "5"" pipe". Other text is passed through
// unchanged.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// JSON has no notation for NaN or infinity, so those become null just as a missing figure does.
void AppendJsonNumber(std::string& out, const std::optional<double>& value) {
  if (!AppendPlainNumber(out, value)) out += "null";
}

namespace {

// The result includes the surrounding quotes, so callers must not add their own.
std::string JsonString(const std::string& text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}

// The members of one year (or of the life of the contract) of a proposal:
// its figures, or its differences from the first.
template <typename Row, typename Value>
void AppendJsonMembers(std::string& out, const std::vector<Row>& rows, Value value) {
  // Writes no braces and no leading comma; the caller supplies both, which lets a year's object
  // put its "year" member first.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r) out += ',';
    out += '"';
    out += rows[r].key;  // the keys are plain words
    out += "\":";
    AppendJsonNumber(out, value(rows[r]));
  }
}

// --- the runs ------------------------------------------------------------------------

// What the proposals are measured in, one after another: the loaded kit is
// assigned to it for each (the strings and tables keep their storage), and
// the model's runs keep theirs.
struct Workbench {
  // Overwritten from the loaded kit at the start of each measurement, so nothing may be kept in it
  // between proposals.
  KitSession session;
  // Passed to each measurement in turn so that its storage is reused.
  CostingRunner runner;
};

// The proposal retrieved into the loaded kit. BASE runs over `baseYears`
// (when not 0) so that every year of the others has a difference from it;
// every other item stays at its default.
Failure MeasureNamed(const KitSession& loaded, const std::string& name, int equipment, int baseYears,
                     Workbench& bench, ComparedProposal& compared, bool itemCosts = false) {
  KitSession& session = bench.session;
  // Starting again from the loaded kit is what keeps proposals independent: without it, items set
  // by the previous proposal would carry over into this one.
  session = loaded;
  if (!IsBaseName(name)) {
    Failure retrieved = RetrieveIntoSession(session, ProposalBaseName(name));
    if (!retrieved.ok) return retrieved;
  } else if (baseYears > 0) {
    // Setting the item alone is not enough; ApplyContractLength follows so that the session takes
    // up the new length before it is measured. With `baseYears` 0 both are skipped and BASE keeps
    // the length the kit came with.
    session.vars.SingleItems(items::kContractLength).value = static_cast<float>(baseYears);
    ApplyContractLength(session.vars, session.config.contractYears);
  }
  // Set after the retrieval, so that nothing read from the proposal can replace the choice made on
  // the command line.
  session.config.equipmentChoice = static_cast<int16_t>(equipment);
  compared.name = name;
  compared.measures = MeasureSessionCosting(session, bench.runner);
  if (itemCosts) {
    // Costed from the session as the measurement above left it, and only on request.
    const HeldItemCosts costs = CostHeldProposalByItem(session);
    compared.itemCosts = {costs.dynamic, costs.statics};
  }
  return {};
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
  // "-" stands for standard output. Any other target is written to `path`, which the caller must
  // have resolved beforehand: `target` may be relative to a folder that is no longer the current
  // one.
  if (target == "-") return WriteOut(out, text, err);
  const Failure written = platform::WriteOutputFile(path, PrintableText(text));
  if (!written.ok)
    return FailOutput(err, "the " + what + " " + path.string() + " could not be written: " + written.text());
  return kCalcDone;
}

}  // namespace

// --- the measures, for every layout ---------------------------------------------------

const std::vector<YearMeasure>& YearMeasures() {
  // Row order is the order in every layout. Keys must be unique and need no escaping, because
  // AppendJsonMembers quotes them as they are. Names may repeat when the units differ: the two
  // "Cost over base year" rows are told apart by "$000" and "%". The flag marks measures that have
  // no figure for year 0. Labels are cut at 28 characters, and "Compensation per employee, $"
  // already fills them all.
  static const std::vector<YearMeasure> rows = {
      {"totalLabourCost", "Total labor cost", CompareUnit::Thousands, false,
       [](const CostingYear& y) { return y.totalLabourCost; }},
      {"costOverBase", "Cost over base year", CompareUnit::Thousands, true,
       [](const CostingYear& y) { return y.costOverBase; }},
      {"costOverBasePercent", "Cost over base year", CompareUnit::Percent, true,
       [](const CostingYear& y) { return y.costOverBasePercent; }},
      {"hourlyLabourCost", "Labor cost per paid hour", CompareUnit::PerHour, false,
       [](const CostingYear& y) { return y.hourlyLabourCost; }},
      {"compensationPerEmployee", "Compensation per employee", CompareUnit::Dollars, false,
       [](const CostingYear& y) { return y.compensationPerEmployee; }},
      {"grandvilleEmployment", "Grandville employment", CompareUnit::Count, false,
       [](const CostingYear& y) { return y.grandvilleEmployment; }},
      {"newtonEmployment", "Newton employment", CompareUnit::Count, false,
       [](const CostingYear& y) { return y.newtonEmployment; }},
      {"layoffs", "Layoffs", CompareUnit::Count, true, [](const CostingYear& y) { return y.layoffs; }},
      {"profitAfterTax", "Profit after tax", CompareUnit::Millions, false,
       [](const CostingYear& y) { return y.profitAfterTax; }},
      {"realNetPayAll", "Real net pay, all", CompareUnit::Index, false,
       [](const CostingYear& y) { return y.realNet[kRealNetAll]; }},
      {"realNetPaySkilled", "Real net pay, skilled", CompareUnit::Index, false,
       [](const CostingYear& y) { return y.realNet[kRealNetSkilled]; }},
      {"realNetPayUnskilled", "Real net pay, unskilled", CompareUnit::Index, false,
       [](const CostingYear& y) { return y.realNet[kRealNetUnskilled]; }},
      {"centStraightTime", "1 cent/hr straight time", CompareUnit::Dollars, true,
       [](const CostingYear& y) { return y.centStraightTime; }},
      {"centRolledUp", "1 cent/hr rolled up", CompareUnit::Dollars, true,
       [](const CostingYear& y) { return y.centRolledUp; }},
  };
  return rows;
}

const std::vector<LifeMeasure>& LifeMeasures() {
  // These keys share one "measures" object with the yearly ones in CompareAsJson, so a key must
  // not appear in both tables. That is why the one-cent rows end in "Life" here.
  static const std::vector<LifeMeasure> rows = {
      {"contractYears", "Contract years", CompareUnit::Count,
       [](const CostingMeasures& m) { return double(m.contractYears); }},
      {"baseCompensation", "Base-year compensation", CompareUnit::Thousands,
       [](const CostingMeasures& m) { return m.baseCompensation; }},
      {"lifeOfContractCost", "Life-of-contract cost", CompareUnit::Thousands,
       [](const CostingMeasures& m) { return m.lifeOfContractCost; }},
      {"lifeOfContractPercent", "Life-of-contract cost", CompareUnit::Percent,
       [](const CostingMeasures& m) { return m.lifeOfContractPercent; }},
      {"packagePercent", "Package over base comp.", CompareUnit::Percent,
       [](const CostingMeasures& m) { return m.packagePercent; }},
      {"centStraightTimeLife", "1 cent/hr straight, life", CompareUnit::Dollars,
       [](const CostingMeasures& m) { return m.centStraightTimeLife; }},
      {"centRolledUpLife", "1 cent/hr rolled up, life", CompareUnit::Dollars,
       [](const CostingMeasures& m) { return m.centRolledUpLife; }},
  };
  return rows;
}

std::optional<double> YearValue(const ComparedProposal& p, const YearMeasure& m, int year) {
  // Settles the range before year() is called, so callers may ask for any year. Under a 2-year
  // contract, year 3 gives no figure, and year 0 gives none for measures that exist only within
  // the contract.
  if (year < 0 || year > p.measures.contractYears || (year == 0 && m.contractOnly)) return std::nullopt;
  return m.get(p.measures.year(year));
}

// Has a figure for every proposal; it returns an optional so that the layouts can treat it like
// YearValue.
std::optional<double> LifeValue(const ComparedProposal& p, const LifeMeasure& m) { return m.get(p.measures); }

std::optional<double> Difference(const std::optional<double>& value, const std::optional<double>& first) {
  // A gap on either side stays a gap. Taking it for 0 would report the whole figure as a
  // difference whenever one contract is shorter than the other.
  if (!value || !first) return std::nullopt;
  return *value - *first;
}

int LastYear(const std::vector<ComparedProposal>& proposals) {
  // Stays 0 for an empty list.
  int last = 0;
  for (const ComparedProposal& p : proposals) last = std::max(last, p.measures.contractYears);
  return last;
}

std::string ShownFigure(const std::optional<double>& value, CompareUnit unit, bool difference) {
  // Gives other layouts the same scaling, rounding and signs as the text tables; a missing figure
  // gives an empty string.
  std::string text;
  AppendTextCell(text, value, unit, difference);
  return text;
}

// Copies the digits out of the local buffer, since the view that FixedDigits returns would dangle.
// No grouping is done and no "+" is added.
std::string FixedText(double value, int decimals) {
  FixedBuffer buf;
  return std::string(FixedDigits(buf, value, decimals));
}

std::string MeasureLabel(const char* name, CompareUnit unit, bool shown) {
  // "Total labor cost" in thousands becomes "Total labor cost, $000" where figures are shown
  // scaled and "Total labor cost, $" in the exports; "Layoffs" stays bare.
  const std::string named = LabelUnit(unit, shown);
  return named.empty() ? name : std::string(name) + ", " + named;
}

std::optional<ScorePoint> ScoreOf(const CostingMeasures& m, int year) {
  // No point for a year beyond the contract, so a shorter contract drops out of that year's
  // scoreboard instead of standing at zero.
  if (year < 0 || year > m.contractYears) return std::nullopt;
  if (year != kLifeOfContract) {
    const CostingYear& y = m.year(year);
    return ScorePoint{y.costOverBasePercent, y.realNet[kRealNetAll], y.profitAfterTax};
  }
  // The life score mixes an average and a sum: real net pay is an index and is averaged over the
  // contract years, while profit is added up. Over three years, indexes 98, 101 and 104 give 101,
  // and profits 10, 12 and 11 give 33. Year 0 is in neither.
  ScorePoint life{m.lifeOfContractPercent, 0, 0};
  for (int y = 1; y <= m.contractYears; ++y) {
    life.realNetPay += m.year(y).realNet[kRealNetAll] / m.contractYears;
    life.profit += m.year(y).profitAfterTax;
  }
  return life;
}

std::string ScoreTitle(int year) { return year == kLifeOfContract ? "Life of contract" : "Year " + IntText(year); }

std::string YearTitle(int year) { return year == 0 ? "Year 0 (base year)" : "Year " + IntText(year); }

// --- layouts ---------------------------------------------------------------------------

std::string CompareAsText(const std::vector<ComparedProposal>& proposals, std::size_t width) {
  if (proposals.empty()) return "";
  std::string intro = "Proposals compared:";
  for (std::size_t p = 0; p < proposals.size(); ++p)
    intro += (p ? ", " : " ") + proposals[p].name + (p == 0 && proposals.size() > 1 ? " (the first)" : "");
  intro += ". Labor costs before overhead; real net pay: year 0 = 100. Year 0 is the kit's base year, the "
           "same for every proposal.";
  std::string out;
  // The introduction is wrapped to at least one label and one column (38 characters), however
  // narrow the requested width.
  for (const std::string& line : WrappedLines(intro, std::max<std::size_t>(width, kTextLabelWidth + kTextColumnWidth)))
    out += line + "\n";
  const std::vector<YearMeasure>& years = YearMeasures();
  const std::vector<LifeMeasure>& life = LifeMeasures();
  const auto blocks = TextBlocks(proposals.size(), width);
  // Year 0 is the same for every proposal, so the first one's column alone stands for all of them.
  const std::vector<std::vector<TextColumn>> baseBlock = {{{0, false}}};
  for (int year = 0; year <= LastYear(proposals); ++year) {
    const std::string title = YearTitle(year);
    for (const auto& block : year == 0 ? baseBlock : blocks) {
      // With contracts of 2, 3, 2 and 2 years at width 80, year 3 prints the block holding the
      // second proposal and skips the one with the first and fourth. Within a printed block,
      // shorter contracts leave blank cells.
      if (!ShowsYear(proposals, block, year)) continue;
      out += '\n';
      AppendTextTable(out, title, proposals, years, block,
                      [year](const ComparedProposal& p, const YearMeasure& m) { return YearValue(p, m, year); });
    }
  }
  for (const auto& block : blocks) {
    out += '\n';
    AppendTextTable(out, "Life of contract", proposals, life, block, LifeValue);
  }
  return out;
}

std::string CompareAsCsv(const std::vector<ComparedProposal>& proposals) {
  if (proposals.empty()) return "";
  const std::string& first = proposals.front().name;
  std::string out = "year,measure,unit";
  for (const ComparedProposal& p : proposals) out += "," + CsvField(p.name);
  // The heads must follow the order that `line` writes: all the figures, then the differences from
  // the second proposal on.
  for (std::size_t p = 1; p < proposals.size(); ++p) out += "," + CsvField(proposals[p].name + " - " + first);
  out += "\r\n";
  // Shared by every line and overwritten in full each time. All the figures are filled in before
  // the differences, which read them back instead of fetching them twice.
  std::vector<std::optional<double>> figures(proposals.size());
  auto line = [&](const std::string& year, const char* key, CompareUnit unit, auto value) {
    out += year;
    out += ',';
    out += key;
    out += ',';
    out += CsvField(UnitName(unit));
    for (std::size_t p = 0; p < proposals.size(); ++p) {
      figures[p] = value(proposals[p]);
      out += ',';
      // A missing figure leaves the field empty, but its comma is already written, so every line
      // keeps the same number of fields.
      AppendPlainNumber(out, figures[p]);
    }
    for (std::size_t p = 1; p < proposals.size(); ++p) {
      out += ',';
      AppendPlainNumber(out, Difference(figures[p], figures.front()));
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

// An empty list still gives a valid object, with an empty "first", the full set of measures and no
// proposals. The object's closing brace must remain the last one in the text, because WriteCosting
// cuts there to add a member.
std::string CompareAsJson(const std::vector<ComparedProposal>& proposals) {
  std::string out = "{\"first\":" + JsonString(proposals.empty() ? "" : proposals.front().name);
  out += ",\n\"measures\":{";
  // Spans both loops below, so that the comma between the last yearly measure and the first life
  // measure is written too.
  bool any = false;
  auto describe = [&](const char* key, const char* name, CompareUnit unit) {
    out += std::string(any ? "," : "") + "\n" + JsonString(key) +
           ":{\"label\":" + JsonString(MeasureLabel(name, unit, false)) +
           ",\"unit\":" + JsonString(UnitName(unit)) + "}";
    any = true;
  };
  for (const YearMeasure& m : YearMeasures()) describe(m.key, m.name, m.unit);
  for (const LifeMeasure& m : LifeMeasures()) describe(m.key, m.name, m.unit);
  out += "},\n\"proposals\":[";
  const std::vector<YearMeasure>& years = YearMeasures();
  const std::vector<LifeMeasure>& life = LifeMeasures();
  for (std::size_t i = 0; i < proposals.size(); ++i) {
    const ComparedProposal& p = proposals[i];
    // Safe to bind here because the loop body runs only when the list has an entry.
    const ComparedProposal& first = proposals.front();
    auto yearsOf = [&](bool difference) {
      out += '[';
      // Each proposal lists its own contract years, so the arrays differ in length. Where this
      // contract outlasts the first one's, the extra years have null for every difference.
      for (int year = 0; year <= p.measures.contractYears; ++year) {
        out += year ? ",{\"year\":" : "{\"year\":";
        out += IntText(year);
        out += ',';
        AppendJsonMembers(out, years, [&](const YearMeasure& m) {
          return difference ? Difference(YearValue(p, m, year), YearValue(first, m, year)) : YearValue(p, m, year);
        });
        out += '}';
      }
      out += ']';
    };
    auto lifeOf = [&](bool difference) {
      out += '{';
      AppendJsonMembers(out, life, [&](const LifeMeasure& m) {
        return difference ? Difference(LifeValue(p, m), LifeValue(first, m)) : LifeValue(p, m);
      });
      out += '}';
    };
    out += i ? ",\n{\"name\":" : "\n{\"name\":";
    appendJsonString(out, p.name);
    out += ",\"side\":";
    appendJsonString(out, OfferSideName(p.side));
    out += ",\"contractYears\":" + IntText(p.measures.contractYears) + ",\"years\":";
    yearsOf(false);
    out += ",\"life\":";
    lifeOf(false);
    // The first proposal carries no "difference" member; a reader must not expect one in every
    // entry.
    if (i > 0) {
      out += ",\"difference\":{\"years\":";
      yearsOf(true);
      out += ",\"life\":";
      lifeOf(true);
      out += '}';
    }
    out += '}';
  }
  out += "\n]}\n";
  return out;
}

// --- arguments -------------------------------------------------------------------------

bool IsBaseName(const std::string& name) { return UpperText(name) == kBaseName; }

const std::string& CompareUsage() {
  static const std::string text =
      "Usage: pnxcalc compare NAME|FOLDER ... [--all] [--dir DIR] [--equipment 1|2|3]\n"
      "                       [--format text|csv|json] [--html FILE|-] [--xlsx FILE]\n"
      "                       [--history]\n"
      "       pnxcalc compare NAME [NAME ...] --job S [--period P] [--format F] ...\n"
      "\n"
      "Runs the cost model once for each proposal NAME (NAME.PNX in DIR) on the\n"
      "exercise kit in DIR and sets them side by side, year by year: total labor\n"
      "cost and its cost over the base year, labor cost per paid hour,\n"
      "compensation per employee, employment and layoffs, profit after tax, the\n"
      "real net pay index (all, skilled, unskilled) and the cost of one cent per\n"
      "hour, then the life of the contract. Each proposal after the first is\n"
      "followed by its difference from the first. BASE stands for no proposal:\n"
      "every item at its default.\n"
      "\n"
      "A FOLDER (from where the command is given, or in DIR) adds every proposal\n"
      "file in it and in each folder inside it (a class folder of team folders, as\n"
      "the team disks are copied), BASE first when no NAME is given. A file there\n"
      "that cannot be read, or whose name PNX would not give a proposal, is named\n"
      "with its reason on standard error and left out; the rest are compared.\n"
      "Union and management are told apart by the PNX.PRM beside the files (a\n"
      "team disk's), else by the name: U... the union's, M... management's.\n"
      "\n"
      "  --all             every proposal file of DIR as well (after the names\n"
      "                    given; with no name, BASE comes first)\n"
      "  --dir DIR         folder of the kit and the proposal files\n"
      "  --equipment E     automated equipment for every proposal: 1 don't invest\n"
      "                    (default), 2 Grandville, 3 Newton\n"
      "  --format F        text (default, for an 80-column terminal), csv or json,\n"
      "                    on standard output\n"
      "  --html FILE       also write one page with the tables and charts of real\n"
      "                    net pay, total labor cost and profit after tax; the\n"
      "                    text is then printed only when --format is given;\n"
      "                    with the debriefing scoreboard (package cost against\n"
      "                    real net pay and profit after tax, one point per team)\n"
      "  --xlsx FILE       also write a workbook: a sheet per contract year, one\n"
      "                    for the life of the contract, the item costs and the\n"
      "                    scoreboard with its chart\n"
      "  --history         each proposal's earlier versions (its folder's history/)\n"
      "                    drawn on the scoreboard as its path over the rounds\n"
      "                    text is then printed only when --format is given\n"
      "  --job S           a member's view instead: the pay stub of selection S\n"
      "                    (0 or 1 average employee, 2 average skilled, 3 average\n"
      "                    unskilled, 4..53 job 1..50) under each proposal, year\n"
      "                    by year, as the Employee Paystub window shows it, with\n"
      "                    each proposal's difference from the first\n"
      "  --period P        the member's pay period: 0 or 1 hourly, 2 weekly\n"
      "                    (default), 3 monthly, 4 yearly\n"
      "  --help            this text\n"
      "  --version         the version\n"
      "\n"
      "Options may come before or after the word compare (pnxcalc --dir DIR compare\n"
      "NAME), as \"--opt VALUE\" or \"--opt=VALUE\".\n"
      "\n"
      "Exit status: 0 done, 1 the output could not be written, 2 bad arguments or\n"
      "unreadable files, 3 done, but files found in a folder were left out.\n";
  return text;
}

Failure ParseCompareArguments(const std::vector<std::string>& args, CompareOptions& options) {
  // The shared parser expects the command word, so it is put back in front of the arguments that
  // followed it.
  std::vector<std::string> line = {"compare"};
  line.insert(line.end(), args.begin(), args.end());
  return ParseCalcArguments(line, options);
}

Failure ProposalsToCompare(const CompareOptions& options, std::vector<std::string>& names,
                           std::vector<LeftOutFile>* leftOut) {
  names.clear();
  // Used against the files found by --all. A name given twice on the command line is kept twice.
  std::set<std::string> taken;  // upper-case base names of the files named
  for (const std::string& name : options.names) {
    if (!IsBaseName(name) && !platform::IsPlainName(ProposalBaseName(name))) {
      // One bad name empties the list, so a caller that gets a failure is not left with part of
      // it.
      names.clear();
      return Failure::Of("\"" + name + "\" is not a proposal name (1 to 8 letters or digits, no folder)");
    }
    names.push_back(name);
    if (!IsBaseName(name)) taken.insert(UpperText(ProposalBaseName(name)));
  }
  if (options.all) {
    if (names.empty()) names.push_back(kBaseName);
    platform::FileKit kit;
    for (const std::string& file : platform::MatchingFiles(kit, "*.PNX")) {
      const std::string base = ProposalBaseName(file);
      if (!platform::IsPlainName(base) && leftOut)
        leftOut->push_back({file, "not a name PNX gives a proposal (1 to 8 letters, digits or DOS punctuation)"});
      // A name already taken is skipped in any mix of cases, so with u1 given, --all does not add
      // U1.PNX again. An unusable file name is skipped whether or not the caller asked for the
      // left-out list.
      if (!platform::IsPlainName(base) || !taken.insert(UpperText(base)).second) continue;
      // A file whose base name is BASE keeps its extension: "BASE.PNX" fails IsBaseName and is
      // read as a file, where plain "BASE" would mean no proposal at all.
      names.push_back(IsBaseName(base) ? file : base);
    }
  }
  if (names.empty()) return Failure::Of("compare needs proposal names, BASE or --all");
  return {};
}

// For a session that already holds its proposal, measured as it stands and without the runner that
// a Workbench shares.
CostingMeasures MeasureHeldProposal(const KitSession& session) { return MeasureSessionCosting(session); }


namespace {

// The reader's message names the file by its whole path; the list names the folder already.
std::string WithoutFolder(std::string message, const fs::path& folder) {
  // With folder teams/a, "teams/a/U1.PNX: ..." becomes "U1.PNX: ...". An empty folder must return
  // early: the prefix would then be a bare "/" and each slash in the message would go.
  const std::string prefix = folder.string() + "/";
  if (folder.empty()) return message;
  // The search resumes where the text was erased, since what follows has moved up to that place.
  for (std::size_t at = message.find(prefix); at != std::string::npos; at = message.find(prefix, at))
    message.erase(at, prefix.size());
  return message;
}

// What a proposal is retrieved by for its earlier version `stem`.
std::string EarlierFile(const ProposalSource& source, const std::string& stem) {
  // History lies beside the proposal's own file, so teams in different folders keep separate
  // histories.
  const fs::path folder = fs::path(source.file).parent_path();
  return (folder / kHistoryFolder / stem).string();
}

// Each proposal measured on a copy of the loaded kit; BASE last, over the
// longest contract. A listed file that cannot be read joins the left-out;
// a named one stops the command.
Failure MeasureSources(const KitSession& loaded, ProposalSet& set, const CalcOptions& options,
                       std::vector<ComparedProposal>& compared) {
  // One slot per source. BASE is measured last but has to appear where it was listed; the slots
  // restore that order, and one left empty marks a proposal that was left out.
  std::vector<std::optional<ComparedProposal>> measured(set.sources.size());
  int longest = 0;
  Workbench bench;
  // BASE waits for the second pass because its length is the longest contract found in the first.
  // With contracts of 2 and 3 years it runs for 3. When BASE is alone, `longest` is still 0 and it
  // keeps the kit's own length.
  for (bool base : {false, true}) {
    for (std::size_t i = 0; i < set.sources.size(); ++i) {
      const ProposalSource& source = set.sources[i];
      if (source.base != base) continue;
      ComparedProposal p;
      const Failure read = MeasureNamed(loaded, source.base ? kBaseName : source.file, options.equipment, longest,
                                        bench, p, !options.xlsx.empty());
      if (!read.ok) {
        // This ends the command with `compared` untouched, since the results are handed over only
        // at the end.
        if (!source.listed) return read;
        set.leftOut.push_back({source.folder.empty() ? source.label : (fs::path(source.folder) / source.label).string() + ".PNX",
                               WithoutFolder(read.text(), fs::path(source.file).parent_path())});
        continue;
      }
      p.name = source.label;
      p.side = source.side;
      longest = std::max(longest, p.measures.contractYears);
      if (options.history && !source.base) {
        const fs::path folder = fs::path(source.file).parent_path();
        // A proposal named without a folder has an empty parent path; "." makes the lookup use the
        // current folder.
        for (const HistoryVersion& v : HistoryVersions(folder.empty() ? fs::path(".") : folder,
                                                       ProposalBaseName(fs::path(source.file).filename().string()))) {
          ComparedProposal round;
          // Reusing the bench is fine because the proposal's own measures are already stored in
          // `p`. A version that cannot be read is reported as left out, and the proposal stays in
          // the comparison without that step on its path.
          if (const Failure old = MeasureNamed(loaded, EarlierFile(source, v.stem), options.equipment, 0, bench, round);
              old.ok)
            p.earlier.push_back({HistoryTimeText(v.writtenAt), round.measures});
          else
            set.leftOut.push_back({(fs::path(source.folder) / kHistoryFolder / v.stem).string() + ".PNX",
                                   WithoutFolder(old.text(), folder / kHistoryFolder)});
        }
      }
      measured[i] = std::move(p);
    }
  }
  compared.clear();
  for (auto& m : measured)
    if (m) compared.push_back(std::move(*m));
  return {};
}

// A member's view of the proposals named, each retrieved into a copy of the
// loaded kit.
int WriteMemberView(const CalcOptions& options, const KitSession& loaded, const std::vector<std::string>& names,
                    std::ostream& out, std::ostream& err, const std::string& inFolder) {
  // Without --period the stub is weekly, which is pay period 2.
  const MemberViewOptions member{options.jobSelection, options.periodGiven ? options.payPeriod : 2};
  std::vector<MemberPaystub> stubs;
  for (const std::string& name : names) {
    // Each name gets its own copy of the loaded kit, so one proposal's items cannot reach the next
    // stub. Any unreadable proposal ends the view before anything is written.
    auto session = std::make_unique<KitSession>(loaded);
    if (!IsBaseName(name)) {
      const Failure retrieved = RetrieveIntoSession(*session, ProposalBaseName(name));
      if (!retrieved.ok) return Fail(err, retrieved.text() + inFolder);
    }
    session->config.equipmentChoice = static_cast<int16_t>(options.equipment);
    stubs.push_back(HeldPaystub(*session, name, member));
  }
  // Selections 0 and 1 both mean the average employee, so 0 is named as 1.
  const std::string selection = SelectionName(loaded.model.jobs, member.jobSelection < 1 ? 1 : member.jobSelection);
  switch (options.format) {
    case CompareFormat::Csv: return WriteOut(out, MemberViewAsCsv(stubs, member.payPeriod), err);
    case CompareFormat::Json: return WriteOut(out, MemberViewAsJson(stubs, selection, member.payPeriod), err);
    case CompareFormat::Text: break;
  }
  return WriteOut(out, MemberViewAsText(stubs, selection, member.payPeriod), err);
}

}  // namespace

Failure MeasureClass(const CalcOptions& options, const fs::path& startFolder, ComparedSet& result) {
  std::error_code ec;
  // The current folder is taken to be the kit's, so the caller must have entered it already.
  // `startFolder` is where the command was given, for folder arguments written relative to it.
  const fs::path kit = fs::current_path(ec);
  const std::string inFolder = " (in the folder \"" + kit.string() + "\")";
  // Adds the kit's folder to the message and keeps the failure's code, so callers can still tell
  // failures apart.
  auto here = [&inFolder](const Failure& f) { return Failure::Of(f.code, {f.text() + inFolder}); };
  ProposalSet set;
  if (Failure gathered = GatherProposals(options, startFolder, set); !gathered.ok) return here(gathered);
  KitSession loaded;
  if (Failure loadedKit = LoadKit(loaded); !loadedKit.ok) return here(loadedKit);
  // Cleared only once the proposals are gathered and the kit is loaded; an earlier failure leaves
  // the caller's result as it was.
  result = {};
  if (Failure measured = MeasureSources(loaded, set, options, result.proposals); !measured.ok) return here(measured);
  // Moved after the measuring, which adds the unreadable files to those that gathering left out.
  result.leftOut = std::move(set.leftOut);
  result.folder = kit.filename().string();
  return {};
}

int RunCompare(const CalcOptions& options, std::ostream& out, std::ostream& err) {
  // The page and the workbook are named from where the command was given, not from the kit.
  fs::path htmlPath, xlsxPath;
  std::error_code ec;
  if (!options.html.empty() && options.html != "-") {
    // Has to come before folder.enter below: a relative name resolved after it would put the page
    // in the kit's folder.
    htmlPath = fs::absolute(options.html, ec);
    if (ec) return Fail(err, "cannot use the page's file name \"" + options.html + "\"");
  }
  if (!options.xlsx.empty()) {
    xlsxPath = fs::absolute(options.xlsx, ec);
    if (ec) return Fail(err, "cannot use the workbook's file name \"" + options.xlsx + "\"");
  }
  // Kept for MeasureClass, which needs it to find folder arguments once the current folder has
  // changed.
  const fs::path start = fs::current_path(ec);
  WorkingFolder folder;
  if (Failure entered = folder.enter(options.dir); !entered.ok) return Fail(err, entered.text());
  // Every proposal's files are looked up in a few folders: read each once.
  const platform::FolderListingScope listing;
  if (options.jobGiven) {
    const std::string inFolder = " (in the folder \"" + fs::current_path(ec).string() + "\")";
    std::vector<std::string> names;
    if (Failure listed = ProposalsToCompare(options, names); !listed.ok) return Fail(err, listed.text() + inFolder);
    KitSession loaded;
    if (Failure kit = LoadKit(loaded); !kit.ok) return Fail(err, kit.text() + inFolder);
    return WriteMemberView(options, loaded, names, out, err, inFolder);
  }
  auto set = std::make_unique<ComparedSet>();
  if (Failure measured = MeasureClass(options, start, *set); !measured.ok) return Fail(err, measured.text());
  if (!set->leftOut.empty()) err << LeftOutText(set->leftOut) << std::flush;
  // The status for a run whose output all succeeds. A failed write is returned in its place, so a
  // script sees the more serious result.
  const int done = set->leftOut.empty() ? kCalcDone : kCalcLeftOut;
  if (!options.xlsx.empty()) {
    const Failure written = WriteCompareWorkbook(*set, xlsxPath);
    if (!written.ok) return FailOutput(err, "the workbook " + xlsxPath.string() + " could not be written: " + written.text());
  }
  if (!options.html.empty()) {
    const int status = WriteTo(options.html, htmlPath, CompareAsHtml(*set), "page", out, err);
    if (status != kCalcDone) return status;
  }
  // A page or workbook replaces the text on standard output unless --format asks for it as well.
  if ((!options.html.empty() || !options.xlsx.empty()) && !options.formatGiven) return done;
  const int status = WriteOut(out, Formatted(set->proposals, options.format), err);
  return status != kCalcDone ? status : done;
}

int WriteCosting(const KitSession& session, const std::string& proposal, const std::string& json, const fs::path& jsonPath,
                 std::ostream& out, std::ostream& err) {
  // With one proposal the text has a single column and no "vs" line, and the JSON has no
  // "difference" member.
  const std::vector<ComparedProposal> one = {
      {proposal.empty() ? kBaseName : ProposalBaseName(proposal), MeasureHeldProposal(session)}};
  const HeldItemCosts items = CostHeldProposalByItem(session);
  if (json.empty()) return WriteOut(out, CompareAsText(one) + "\n" + ItemCostsAsText(items), err);
  // The measures' object with the cost by item as one more member.
  std::string text = CompareAsJson(one);
  // Cuts the text at its outermost closing brace, appends the new member and closes the object
  // again: an ending of "]}" becomes "]", then the "itemCosts" member, then "}".
  text = text.substr(0, text.rfind('}')) + ",\n\"itemCosts\":" + ItemCostsAsJson(items) + "}\n";
  return WriteTo(json, jsonPath, text, "JSON file", out, err);
}

}  // namespace pnx
