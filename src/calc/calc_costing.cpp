/*
 * Turns the proposal a session holds into cost by item, a wage change that meets a target cost, or
 * the pay stub of one job, and writes each as text, CSV or JSON. HeldInputs gathers the model's
 * inputs from the session, the costing, seek and pay stub calls work on them, and the writers
 * format the results without going back to the session. Anything a run changes in the session must
 * therefore be set before its inputs are gathered. Figures by period share one convention:
 * contract years count from 1, and kLifeOfContract stands for the whole contract.
 */
#include "calc/calc_costing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>

#include "calc/command_support.h"
#include "model/item_refs.h"
#include "platform/cp437.h"
#include "session/report_item_costs.h"
#include "session/report_member.h"
#include "session/report_netpay.h"
#include "session/kit_session.h"
#include "variables/gather.h"

namespace pnx {

namespace fs = std::filesystem;

namespace {

// Gathers afresh on each call, so the result reflects the session's variables, configuration and
// selections at that moment and not later changes to them.
CostInputs HeldInputs(const KitSession& session) {
  return GatherCostInputs(session.vars, session.config, session.selections);
}

// A value that is not finite gives an empty string, which leaves its CSV field blank and keeps the
// columns in place.
std::string PlainNumber(double value) {
  std::string text;
  AppendPlainNumber(text, value);
  return text;
}

// Unlike PlainNumber, a value that is not finite becomes null, so the JSON around it still parses.
std::string JsonNumber(double value) {
  std::string text;
  AppendJsonNumber(text, value);
  return text;
}

// A report's lines as a terminal shows them: its spacing as empty lines, in UTF-8.
std::string ReportAsPlainText(const ReportTable& table) {
  const ReportLayout layout = LayOutReport(table);
  std::string text;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    // A line without a kind of its own counts as a plain row, so a shorter `kinds` is never read
    // past its end.
    const int kind = i < layout.kinds.size() ? layout.kinds[i] : kPlainRow;
    // The spacing goes before its line: two empty lines for a double-spaced row, one for a spaced
    // row. The first line gets none, so the text never opens with a gap.
    if (i > 0) text.append(kind == kDoubleSpacedRow ? 2 : kind == kSpacedRow ? 1 : 0, '\n');
    text += platform::Cp437TextToUtf8(layout.lines[i]) + "\n";
  }
  return text;
}

// --- cost by item lines ------------------------------------------------------------------

struct CostLine {
  std::string name;
  const char* kind;  // "item", "sum", "together", "defaults", "package"
  // Points into the ItemCostTable the line was made from, so that table must outlive the line.
  const YearCosts* dollars;
};

// The items in the table's order, then the four summary lines, whose kinds let a reader of the CSV
// or JSON tell them from items. The lines borrow their figures from `t`: never pass a temporary
// and keep the result.
std::vector<CostLine> LinesOf(const ItemCostTable& t) {
  std::vector<CostLine> lines;
  for (const ItemCost& item : t.items) lines.push_back({item.name, "item", &item.dollars});
  lines.push_back({"Sum of the items", "sum", &t.itemsSum});
  lines.push_back({"Items together", "together", &t.together});
  lines.push_back({"Every item at default", "defaults", &t.defaults});
  lines.push_back({"Package", "package", &t.package});
  return lines;
}

const char* BasisName(CostBasis basis) { return basis == CostBasis::Static ? "static" : "dynamic"; }

// The periods in output order, with the life of the contract last although its number is 0: three
// years give 1, 2, 3, 0. The same numbers index YearCosts, so slot 0 holds the figures for the
// life.
std::vector<int> Periods(int years) {
  std::vector<int> periods;
  for (int y = 1; y <= years; ++y) periods.push_back(y);
  periods.push_back(kLifeOfContract);
  return periods;
}

std::string PeriodKey(int period) { return period == kLifeOfContract ? "life" : std::to_string(period); }

// One way of expressing a cost. `get` receives the dollars of a period and converts them with the
// table's own base or hours.
struct Measure {
  const char* key;
  double (*get)(const ItemCostTable& t, double dollars, int period);
};
// The CSV heading, the CSV rows and the JSON all loop over this array, so a row added here appears
// in all three, and the order here is the column order. The two cents measures pass the period on;
// the other two do not depend on it.
const Measure kMeasures[] = {
    {"dollars", [](const ItemCostTable&, double d, int) { return d; }},
    {"percentOfBase", [](const ItemCostTable& t, double d, int) { return t.percentOfBase(d); }},
    {"centsPerPaidHour", [](const ItemCostTable& t, double d, int p) { return t.centsPerPaidHour(d, p); }},
    {"centsPerHourWorked", [](const ItemCostTable& t, double d, int p) { return t.centsPerHourWorked(d, p); }},
};

std::string Json(double value) { return JsonNumber(value); }

std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ',';
    appendJsonString(out, texts[i]);
  }
  return out + "]";
}

// Each line of the table starts on a new line of the output, which keeps a large object readable
// and easy to compare.
std::string TableJson(const ItemCostTable& t) {
  std::string out = "{\"paidHours\":{";
  // Writes only the members, without braces, which the caller puts around them; two years give the
  // keys "1", "2" and "life". `value` turns the stored figure and its period into the number to
  // write.
  auto byPeriod = [&](const YearCosts& v, auto value) {
    std::string text;
    for (int p : Periods(t.contractYears))
      text += (text.empty() ? "\"" : ",\"") + PeriodKey(p) + "\":" + Json(value(v[static_cast<std::size_t>(p)], p));
    return text;
  };
  auto plain = [](double v, int) { return v; };
  out += byPeriod(t.paidHours, plain) + "},\"hoursWorked\":{" + byPeriod(t.hoursWorked, plain) + "},\"lines\":[";
  bool firstLine = true;
  for (const CostLine& line : LinesOf(t)) {
    out += firstLine ? "\n{\"name\":" : ",\n{\"name\":";
    firstLine = false;
    appendJsonString(out, line.name);
    out += std::string(",\"kind\":\"") + line.kind + "\"";
    for (const Measure& m : kMeasures)
      out += std::string(",\"") + m.key + "\":{" +
             byPeriod(*line.dollars, [&](double d, int p) { return m.get(t, d, p); }) + "}";
    out += "}";
  }
  return out + "\n]}";
}

// --- seek ------------------------------------------------------------------------------

const char* OutcomeKey(SeekOutcome outcome) {
  // There is no default case, so a compiler that checks enum switches can point out an outcome
  // added later. NothingToMove leaves the switch for the return below it.
  switch (outcome) {
    case SeekOutcome::Met: return "met";
    case SeekOutcome::WithinStep: return "withinStep";
    case SeekOutcome::BelowReach: return "belowReach";
    case SeekOutcome::AboveReach: return "aboveReach";
    case SeekOutcome::NothingToMove: break;
  }
  return "nothingToMove";
}

std::string WageChangesText(const CostInputs& in) {
  std::string text;
  // Stops at year 3 even if the contract were longer, as the JSON's wageChanges do.
  for (int y = 1; y <= in.contractYears && y <= 3; ++y)
    text += "  year " + std::to_string(y) + ": skilled " + PlainNumber(in.proposal(items::WageSkilled(y))) +
            ", unskilled " + PlainNumber(in.proposal(items::WageUnskilled(y))) + "\n";
  return text;
}

}  // namespace

// --- cost by item ------------------------------------------------------------------------

HeldItemCosts CostHeldProposalByItem(const KitSession& session) {
  // Gathered once, so the dynamic and the static table rest on the same inputs and differ only by
  // basis.
  const CostInputs in = HeldInputs(session);
  return {CostByItem(in, session.model, CostBasis::Dynamic), CostByItem(in, session.model, CostBasis::Static)};
}

std::string ItemCostsAsText(const HeldItemCosts& costs) {
  return ReportAsPlainText(ItemCostsReport(costs.dynamic, costs.statics));
}

std::string ItemCostsAsCsv(const HeldItemCosts& costs) {
  std::string out = "period,line,kind,basis";
  for (const Measure& m : kMeasures) out += std::string(",") + m.key;
  out += "\r\n";
  // The basis is the outermost loop, then the period, then the line. With 10 items and a
  // three-year contract that is 2 x 4 x 14 = 112 rows after the heading.
  for (const ItemCostTable* t : {&costs.dynamic, &costs.statics})
    for (int period : Periods(t->contractYears))
      for (const CostLine& line : LinesOf(*t)) {
        out += PeriodKey(period) + "," + CsvField(line.name) + "," + line.kind + "," + BasisName(t->basis);
        const double dollars = (*line.dollars)[static_cast<std::size_t>(period)];
        for (const Measure& m : kMeasures) out += "," + PlainNumber(m.get(*t, dollars, period));
        out += "\r\n";
      }
  return out;
}

// The contract years and the base compensation are written once, from the dynamic table, and stand
// for both. The text ends at its closing brace without a newline, unlike the seek and member JSON.
std::string ItemCostsAsJson(const HeldItemCosts& costs) {
  std::vector<std::string> notes = ItemCostNotes();
  return "{\"contractYears\":" + std::to_string(costs.dynamic.contractYears) +
         ",\"baseCompensation\":" + Json(costs.dynamic.baseCompensation) + ",\"notes\":" + JsonStrings(notes) +
         ",\n\"dynamic\":" + TableJson(costs.dynamic) + ",\n\"static\":" + TableJson(costs.statics) + "}";
}

// --- seek ----------------------------------------------------------------------------------

const std::string& SeekUsage() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::string text =
      "Usage: pnxcalc seek --target V [--unit percent|dollars] [--year 1|2|3|life]\n"
      "                    [--move 1,2,3] [--skill both|skilled|unskilled]\n"
      "                    [--format text|csv|json] [--dir DIR] [--proposal NAME]\n"
      "                    [--equipment 1|2|3]\n"
      "\n"
      "Finds the wage change that brings the proposal's cost over the base year to\n"
      "the target: V percent of base-year total compensation (--unit percent, the\n"
      "default) or V dollars, in one contract year (default: the last) or over the\n"
      "life of the contract (--year life). The wage changes of the years named by\n"
      "--move (default: every year of the contract) are all set to the value found,\n"
      "for skilled and unskilled workers alike or for one group (--skill); the value\n"
      "is on the wage unit's steps (1 % or 5 cents) and inside its limits. When no\n"
      "value reaches the target the nearest one is given and said so.\n"
      "\n"
      "The search halves the range between the limits; the cost rises with the\n"
      "raise, and where it does not (layoffs, gain sharing) the search still ends\n"
      "on two neighbouring steps on either side of the target.\n"
      "\n"
      "Exit status: 0 answered (met, nearest or out of reach), 1 output failed,\n"
      "2 bad arguments or unreadable files.\n";
  return text;
}

// A `wageUnit` of 2 means dollars an hour and any other value percent. The wage changes listed are
// those of the result's own inputs.
std::string SeekAsText(const std::string& name, const SeekResult& r, const SeekTarget& target, int16_t wageUnit) {
  std::string text = name + ": " + SeekResultText(r, target, wageUnit) + "\n";
  text += "Wage changes (" + std::string(wageUnit == 2 ? "$ an hour" : "%") + "):\n" + WageChangesText(r.inputs);
  text += "Steps of " + PlainNumber(r.step) + " from " + PlainNumber(r.minimum) + " to " + PlainNumber(r.maximum) +
          "; " + std::to_string(r.runs) + " runs of the model.\n";
  return text;
}

// One heading and one row. `unit` is what the target is counted in and `wageUnit` what the raise
// is counted in; they are independent, so a percent target can go with a raise in dollars.
std::string SeekAsCsv(const std::string& name, const SeekResult& r, const SeekTarget& target, int16_t wageUnit) {
  std::string out = "proposal,unit,year,target,outcome,value,achieved,lowest,highest,step,wageUnit\r\n";
  out += CsvField(name) + "," + (target.unit == SeekUnit::Dollars ? "dollars" : "percent") + "," +
         PeriodKey(target.year) + "," + PlainNumber(target.value) + "," + OutcomeKey(r.outcome) + "," +
         PlainNumber(r.value) + "," + PlainNumber(r.achieved) + "," + PlainNumber(r.lowest) + "," +
         PlainNumber(r.highest) + "," + PlainNumber(r.step) + "," + (wageUnit == 2 ? "dollars" : "percent") + "\r\n";
  return out;
}

std::string SeekAsJson(const std::string& name, const SeekResult& r, const SeekTarget& target, int16_t wageUnit) {
  std::string out = "{\"proposal\":";
  appendJsonString(out, name);
  // The year is always a quoted string, "2" as well as "life", so a reader meets one type.
  out += ",\"target\":{\"unit\":\"" + std::string(target.unit == SeekUnit::Dollars ? "dollars" : "percent") +
         "\",\"year\":\"" + PeriodKey(target.year) + "\",\"value\":" + Json(target.value) + "}";
  out += ",\"outcome\":\"" + std::string(OutcomeKey(r.outcome)) + "\",\"value\":" + Json(r.value) +
         ",\"achieved\":" + Json(r.achieved) + ",\"lowest\":" + Json(r.lowest) + ",\"highest\":" + Json(r.highest) +
         ",\"step\":" + Json(r.step) + ",\"minimum\":" + Json(r.minimum) + ",\"maximum\":" + Json(r.maximum) +
         ",\"wageUnit\":\"" + (wageUnit == 2 ? "dollars" : "percent") + "\",\"runs\":" + std::to_string(r.runs);
  std::string skilled, unskilled;
  for (int y = 1; y <= r.inputs.contractYears && y <= 3; ++y) {
    skilled += (y > 1 ? "," : "") + Json(r.inputs.proposal(items::WageSkilled(y)));
    unskilled += (y > 1 ? "," : "") + Json(r.inputs.proposal(items::WageUnskilled(y)));
  }
  out += ",\"wageChanges\":{\"skilled\":[" + skilled + "],\"unskilled\":[" + unskilled + "]},\"message\":";
  appendJsonString(out, SeekResultText(r, target, wageUnit));
  return out + "}\n";
}

// The steps depend on their order: enter the folder, load the kit, retrieve the proposal, set the
// equipment, gather the inputs, fill in the defaults, check, then search. A failure on the way
// ends the command with its message before anything is written to `out`.
int RunSeek(const CalcOptions& options, std::ostream& out, std::ostream& err) {
  WorkingFolder folder;
  if (Failure entered = folder.enter(options.dir); !entered.ok) return Fail(err, entered.text());
  KitSession session;
  if (Failure loaded = LoadKit(session); !loaded.ok) return Fail(err, loaded.text());
  // Without a proposal name the kit stays as loaded, and the answer is labelled kBaseName.
  if (!options.proposal.empty()) {
    const Failure retrieved = RetrieveIntoSession(session, ProposalBaseName(options.proposal));
    if (!retrieved.ok) return Fail(err, retrieved.text());
  }
  // Set after the retrieval, so that the command line's choice stands whatever the proposal
  // brought, and before HeldInputs, which would otherwise miss it.
  session.config.equipmentChoice = static_cast<int16_t>(options.equipment);
  const CostInputs in = HeldInputs(session);
  SeekTarget target = options.target;
  SeekItems move = options.move;
  // The defaults wait until here because they need the contract length of the loaded proposal:
  // with two years the target year becomes 2 and the years moved 1 and 2. `move` starts as a copy
  // of the options, so a group chosen with --skill is kept.
  if (!options.yearGiven) target.year = in.contractYears;
  if (!options.moveGiven)
    for (int y = 1; y <= in.contractYears; ++y) move.years[static_cast<std::size_t>(y)] = true;
  // Checks the target and the move with their defaults filled in, so it must follow them and
  // precede the search.
  const std::string problem = SeekProblem(in, target, move);
  if (!problem.empty()) return Fail(err, problem);
  // A target out of reach is not a failure: it comes back as an outcome in `r`, and the exit
  // status then depends only on the writing.
  const SeekResult r = SeekWageChange(in, session.model, target, move);
  const std::string name = options.proposal.empty() ? kBaseName : ProposalBaseName(options.proposal);
  switch (options.format) {
    case CompareFormat::Csv: return WriteOut(out, SeekAsCsv(name, r, target, in.wageUnit), err);
    case CompareFormat::Json: return WriteOut(out, SeekAsJson(name, r, target, in.wageUnit), err);
    case CompareFormat::Text: break;
  }
  return WriteOut(out, SeekAsText(name, r, target, in.wageUnit), err);
}

// --- a member's view -----------------------------------------------------------------------

MemberPaystub HeldPaystub(const KitSession& session, const std::string& name, const MemberViewOptions& options) {
  // The job and the pay period come from `options`, and `name` is passed in by the caller. To
  // compare proposals, hold each in the session in turn and call this once for each.
  return RunMemberPaystub(name, HeldInputs(session), session.model, options.jobSelection, options.payPeriod);
}

std::string MemberViewAsText(const std::vector<MemberPaystub>& stubs, const std::string& selectionName,
                             int payPeriod) {
  if (stubs.empty()) return "";
  // As many blocks as the proposals need, each starting from the first.
  std::string text;
  // Runs on across the blocks. If a block had room for three stubs, five stubs would be shown as
  // 0, 1, 2 and then 0, 3, 4. kMemberViewColumns must be at least 2, or `p` would never advance
  // once there is a second stub.
  std::size_t p = 1;
  // The test comes last so that a single stub, which leaves nothing for the inner loop, still gets
  // its block.
  do {
    std::vector<MemberPaystub> block = {stubs.front()};
    for (; p < stubs.size() && block.size() < kMemberViewColumns; ++p) block.push_back(stubs[p]);
    text += (text.empty() ? "" : "\n") + ReportAsPlainText(MemberViewReport(block, selectionName, payPeriod));
  } while (p < stubs.size());
  return text;
}

std::string MemberViewAsCsv(const std::vector<MemberPaystub>& stubs, int payPeriod) {
  if (stubs.empty()) return "";
  std::string out = "year,line,period";
  for (const MemberPaystub& s : stubs) out += "," + CsvField(s.name);
  // The two names are joined before quoting, so the heading stays one field even when a name holds
  // a comma.
  for (std::size_t p = 1; p < stubs.size(); ++p) out += "," + CsvField(stubs[p].name + " - " + stubs[0].name);
  out += "\r\n";
  int years = 0;
  // The longest contract sets the number of rows; proposals with shorter ones leave their fields
  // empty in the later years.
  for (const MemberPaystub& s : stubs) years = std::max(years, s.contractYears);
  for (int y = 1; y <= years; ++y)
    for (int row = 1; row <= kPaystubRows; ++row) {
      out += std::to_string(y) + "," + CsvField(PaystubRowLabels()[static_cast<std::size_t>(row)]) + "," +
             PeriodName(payPeriod);
      for (const MemberPaystub& s : stubs) out += "," + (y <= s.contractYears ? PlainNumber(s.at(row, y)) : "");
      for (std::size_t p = 1; p < stubs.size(); ++p) {
        // A difference needs the year in both contracts. If the first proposal runs three years
        // and this one two, year 3 shows the first's figure and leaves this one's value and
        // difference blank.
        const bool both = y <= stubs[p].contractYears && y <= stubs[0].contractYears;
        out += "," + (both ? PlainNumber(stubs[p].at(row, y) - stubs[0].at(row, y)) : "");
      }
      out += "\r\n";
    }
  return out;
}

std::string MemberViewAsJson(const std::vector<MemberPaystub>& stubs, const std::string& selectionName,
                             int payPeriod) {
  std::string out = "{\"selection\":";
  appendJsonString(out, selectionName);
  out += ",\"period\":";
  appendJsonString(out, PeriodName(payPeriod));
  // Labels are indexed by row number from 1, so slot 0 is dropped; the first entry of "lines" then
  // names the first entry of each "values" and "difference" array.
  std::vector<std::string> lines(PaystubRowLabels().begin() + 1, PaystubRowLabels().end());
  out += ",\"lines\":" + JsonStrings(lines) + ",\"proposals\":[";
  for (std::size_t p = 0; p < stubs.size(); ++p) {
    const MemberPaystub& s = stubs[p];
    out += p ? ",\n{\"name\":" : "\n{\"name\":";
    appendJsonString(out, s.name);
    out += ",\"years\":[";
    for (int y = 1; y <= s.contractYears; ++y) {
      out += y > 1 ? ",{" : "{";
      out += "\"year\":" + std::to_string(y) + ",\"values\":[";
      for (int row = 1; row <= kPaystubRows; ++row) out += (row > 1 ? "," : "") + Json(s.at(row, y));
      out += "],\"difference\":[";
      for (int row = 1; row <= kPaystubRows; ++row) {
        // This proposal's own length needs no test, as the loop over `y` already ends there. The
        // first proposal gets nulls throughout, which keeps every difference array at kPaystubRows
        // entries.
        const bool both = p > 0 && y <= stubs[0].contractYears;
        out += (row > 1 ? "," : "") + (both ? Json(s.at(row, y) - stubs[0].at(row, y)) : std::string("null"));
      }
      out += "]}";
    }
    // The sentences compare a proposal with the first, so the first itself gets an empty list.
    out += "],\"sentences\":" + JsonStrings(p ? NetPaySentences(stubs[0], s, payPeriod) : std::vector<std::string>{});
    out += "}";
  }
  return out + "\n]}\n";
}

}  // namespace pnx
