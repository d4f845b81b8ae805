// pnxcalc history: every saved version of each proposal, oldest first, then
// the proposal as it stands, with the measures the rounds are compared by.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>

#include "calc/calc.h"
#include "calc/calc_compare.h"
#include "calc/class_folder.h"
#include "core/numbers.h"
#include "platform/dosfiles.h"

namespace pnx {

namespace fs = std::filesystem;

namespace {

// Years are numbered from 1, so the contract length is itself the number of the last year: a
// three-year contract reads year(3).
double LastYearRealNet(const CostingMeasures& m) { return m.year(m.contractYears).realNet[kRealNetAll]; }

// Adds years 1 to contractYears inclusive, the last year counted in; a length of 0 gives 0.
double LifeProfit(const CostingMeasures& m) {
  double sum = 0;
  for (int y = 1; y <= m.contractYears; ++y) sum += m.year(y).profitAfterTax;
  return sum;
}

// `measures` points into the ComparedProposal the round was made from, so a Round must not outlive
// that proposal or a change to its `earlier` vector.
struct Round {
  std::string when;
  const CostingMeasures* measures;
};

// Keeps the order of `p.earlier` and puts the current state last, so the result has at least the
// "now" round. The loop variable has to stay a reference: the address of a copy would dangle after
// its turn.
std::vector<Round> RoundsOf(const ComparedProposal& p) {
  std::vector<Round> rounds;
  for (const EarlierRound& r : p.earlier) rounds.push_back({r.when, &r.measures});
  rounds.push_back({"now", &p.measures});
  return rounds;
}

// Builds a table per proposal. A column is as wide as its heading, so the heading line and the
// figures must both take their labels from MeasureLabel with the same arguments.
std::string HistoryText(const std::vector<ComparedProposal>& proposals) {
  const std::vector<LifeMeasure>& measures = HistoryMeasures();
  std::string out;
  for (const ComparedProposal& p : proposals) {
    if (!out.empty()) out += "\n";
    out += p.name;
    // OfferSideName gives "" for an unknown side, which would print as empty brackets.
    if (p.side != OfferSide::Unknown) out += std::string(" (") + OfferSideName(p.side) + ")";
    out += ": " + IntText(static_cast<int>(p.earlier.size())) + " earlier version(s)\n";
    // This heading is 21 characters wide, the same as "  %-19s" below (2 + 19); change both
    // together or the columns shift.
    std::string head = "  saved              ";
    for (const LifeMeasure& m : measures) head += "  " + MeasureLabel(m.name, m.unit, true);
    out += head + "\n";
    for (const Round& r : RoundsOf(p)) {
      // %-19s pads but does not cut: a longer time pushes its row to the right, and the buffer
      // ends it after 29 characters.
      char when[32];
      std::snprintf(when, sizeof when, "  %-19s", r.when.c_str());
      std::string line = when;
      for (const LifeMeasure& m : measures) {
        const std::string label = MeasureLabel(m.name, m.unit, true);
        const std::string figure = ShownFigure(m.get(*r.measures), m.unit, false);
        // Right-aligns the figure under its label: a label of 10 bytes and a figure of 4 give 6
        // blanks. The sizes are unsigned, so the comparison keeps a figure wider than its label
        // from wrapping round to a huge count.
        line += "  " + std::string(label.size() > figure.size() ? label.size() - figure.size() : 0, ' ') + figure;
      }
      out += line + "\n";
    }
  }
  return out;
}

// Separators are written before an element when its index is not 0, so there is no trailing comma,
// and an empty list still closes as a valid empty array.
std::string HistoryJson(const std::vector<ComparedProposal>& proposals) {
  std::string out = "{\"proposals\":[";
  for (std::size_t i = 0; i < proposals.size(); ++i) {
    const ComparedProposal& p = proposals[i];
    out += i ? ",\n{\"name\":" : "\n{\"name\":";
    appendJsonString(out, p.name);
    out += ",\"side\":";
    appendJsonString(out, OfferSideName(p.side));
    out += ",\"versions\":[";
    const std::vector<Round> rounds = RoundsOf(p);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
      out += r ? ",{\"saved\":" : "{\"saved\":";
      appendJsonString(out, rounds[r].when);
      for (const LifeMeasure& m : HistoryMeasures()) {
        // The key goes in without escaping, so the keys of HistoryMeasures must stay plain text.
        out += ",\"" + std::string(m.key) + "\":";
        char buf[64];
        // 17 significant digits let a reader get back the same double, where the text table shows
        // a rounded figure.
        std::snprintf(buf, sizeof buf, "%.17g", m.get(*rounds[r].measures));
        out += buf;
      }
      out += '}';
    }
    out += "]}";
  }
  return out + "\n]}\n";
}

}  // namespace

// One row makes both a text column and a JSON field, in this order; a row added here appears in
// both without other changes. The list is built on the first call and lives to the program's end,
// so the reference stays valid.
const std::vector<LifeMeasure>& HistoryMeasures() {
  static const std::vector<LifeMeasure> rows = {
      {"contractYears", "Years", CompareUnit::Count, [](const CostingMeasures& m) { return double(m.contractYears); }},
      {"lifeOfContractPercent", "Life cost", CompareUnit::Percent,
       [](const CostingMeasures& m) { return m.lifeOfContractPercent; }},
      {"packagePercent", "Package", CompareUnit::Percent, [](const CostingMeasures& m) { return m.packagePercent; }},
      {"realNetPayLastYear", "Real net pay, last year", CompareUnit::Index, LastYearRealNet},
      {"profitAfterTaxLife", "Profit after tax, life", CompareUnit::Millions, LifeProfit},
  };
  return rows;
}

const std::string& HistoryUsage() {
  static const std::string text =
      "Usage: pnxcalc history [NAME|FOLDER ...] [--all] [--dir DIR] [--equipment 1|2|3]\n"
      "                       [--format text|json]\n"
      "\n"
      "Lists each proposal's versions, oldest first: the files PNX kept in the\n"
      "folder history/ beside the proposal each time it was saved over, then the\n"
      "proposal as it stands (\"now\"), each with its contract years, its\n"
      "life-of-contract cost and package (% of base-year compensation), the real\n"
      "net pay index of its last year and its profit after tax over the contract.\n"
      "Without a NAME or FOLDER, every proposal of DIR. A FOLDER is a team's\n"
      "folder or a class folder holding one folder per team.\n"
      "\n"
      "Exit status: 0 done, 1 the output could not be written, 2 bad arguments or\n"
      "unreadable files, 3 done, but files found in a folder could not be read\n"
      "and were left out (each is named on standard error).\n";
  return text;
}

int RunHistory(const CalcOptions& options, std::ostream& out, std::ostream& err) {
  if (options.format == CompareFormat::Csv) return Fail(err, "history is written as text or json");
  std::error_code ec;
  // Has to be read before the kit's folder is entered, because folder operands are looked up from
  // where the command was given.
  const fs::path start = fs::current_path(ec);
  WorkingFolder folder;
  if (Failure entered = folder.enter(options.dir); !entered.ok) return Fail(err, entered.text());
  // The object has a name so that its scope lasts until the return; an unnamed one would end on
  // this line.
  const platform::FolderListingScope listing;
  CalcOptions chosen = options;
  chosen.history = true;
  if (chosen.names.empty()) chosen.all = true;
  auto set = std::make_unique<ComparedSet>();
  if (Failure measured = MeasureClass(chosen, start, *set); !measured.ok) return Fail(err, measured.text());
  // BASE stands for no proposal and so has no versions to list; it goes even when it was named as
  // an operand.
  std::erase_if(set->proposals, [](const ComparedProposal& p) { return IsBaseName(p.name); });
  if (!set->leftOut.empty()) err << LeftOutText(set->leftOut) << std::flush;
  const std::string text = options.format == CompareFormat::Json ? HistoryJson(set->proposals) : HistoryText(set->proposals);
  const int status = WriteOut(out, text, err);
  // A failed write outranks files left out: kCalcLeftOut is returned when the text itself was
  // written.
  return status != kCalcDone ? status : set->leftOut.empty() ? kCalcDone : kCalcLeftOut;
}

}  // namespace pnx
