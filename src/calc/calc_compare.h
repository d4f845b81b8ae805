// pnxcalc compare: several proposals run on the same kit and set side by
// side, year by year, with the costing measures of each and its difference
// from the first; and pnxcalc --costing, the same for one proposal. Laid out
// as text for an 80-column terminal, CSV, JSON or one HTML page with charts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "calc/command_line.h"
#include "model/costing.h"
#include "session/item_costs.h"

namespace pnx {

struct KitSession;

// compare reads its options from the one options struct of every command.
using CompareOptions = CalcOptions;

// Reads the arguments after "compare". A bad argument is a failure with its
// message.
Failure ParseCompareArguments(const std::vector<std::string>& args, CompareOptions& options);
const std::string& CompareUsage();

// The name that stands for no proposal: every item at its default.
inline constexpr const char* kBaseName = "BASE";
bool IsBaseName(const std::string& name);

// The proposals to run, from the current folder: the names given, then with
// `all` every proposal file not named already (BASE first when no name was
// given). A file named like BASE is listed with its extension, so it stays
// apart from no proposal. A failure, `names` left empty, when a name is not
// a plain proposal name or nothing is left to compare. A file of the folder
// whose name no one could type is named in `leftOut`, when given.
struct LeftOutFile;
Failure ProposalsToCompare(const CompareOptions& options, std::vector<std::string>& names,
                           std::vector<LeftOutFile>* leftOut = nullptr);

// Whose offer a proposal is, as far as the files tell.
enum class OfferSide { Unknown, Management, Union };
const char* OfferSideName(OfferSide side);  // "management", "union", ""

// An earlier version of a proposal, kept when it was saved over.
struct EarlierRound {
  std::string when;  // "2027-01-02 16:48:54"
  CostingMeasures measures;
};

struct ComparedProposal {
  std::string name;
  CostingMeasures measures;
  std::vector<ItemCostTable> itemCosts = {};  // with a workbook: dynamic, then static

  OfferSide side = OfferSide::Unknown;
  std::vector<EarlierRound> earlier = {};  // oldest first, with --history
};


// --- the measures every layout shows, in order ---------------------------------------

// What a figure is counted in; the text and the page show thousands of
// dollars for the large sums.
enum class CompareUnit { Dollars, Thousands, PerHour, Millions, Count, Index, Percent };

struct YearMeasure {
  const char* key;    // CSV and JSON
  const char* name;   // the label without its unit; with it at most 28 characters
  CompareUnit unit;
  bool contractOnly;  // nothing in year 0
  double (*get)(const CostingYear&);
};
struct LifeMeasure {
  const char* key;
  const char* name;
  CompareUnit unit;
  double (*get)(const CostingMeasures&);
};
const std::vector<YearMeasure>& YearMeasures();
const std::vector<LifeMeasure>& LifeMeasures();

// A figure of a proposal; none for a year beyond its contract.
std::optional<double> YearValue(const ComparedProposal& p, const YearMeasure& m, int year);
std::optional<double> LifeValue(const ComparedProposal& p, const LifeMeasure& m);
std::optional<double> Difference(const std::optional<double>& value, const std::optional<double>& first);
// The last contract year of any of the proposals.
int LastYear(const std::vector<ComparedProposal>& proposals);
// "17,395", "+1.25": as the text shows the figure (a difference with its sign).
std::string ShownFigure(const std::optional<double>& value, CompareUnit unit, bool difference);
// The figure with `decimals` digits after the point, as printf's "%.*f"
// writes it (without its cost: a page holds tens of thousands of them).
std::string FixedText(double value, int decimals);
// "Total labor cost, $000" as the text and the page show it (`shown`),
// "Total labor cost, $" as CSV and JSON hold it: the name, a blank after its
// comma and the unit of the figures beside it; counts and indexes name none.
std::string MeasureLabel(const char* name, CompareUnit unit, bool shown);
// "Year 0 (base year)", "Year 1": the head of a year's table.
std::string YearTitle(int year);

// A CSV field, quoted when it must be; the shortest text without an exponent
// that reads back as the same double (nothing appended and false for none
// or a value that is not finite); the same or null, as a JSON number.
std::string CsvField(const std::string& text);
bool AppendPlainNumber(std::string& out, const std::optional<double>& figure);
void AppendJsonNumber(std::string& out, const std::optional<double>& value);

// The layouts. The first proposal is the one the others are compared with.
// Text: one table per year and one for the life of the contract, each
// proposal after the first followed by its difference from the first;
// proposals that do not fit in `width` columns go on in further blocks, the
// first proposal repeated at the head of each.
std::string CompareAsText(const std::vector<ComparedProposal>& proposals, std::size_t width = 80);
// One line per year (or "life") and measure: the values of every proposal,
// then each later proposal's difference from the first.
std::string CompareAsCsv(const std::vector<ComparedProposal>& proposals);
// {"first":..,"measures":{key:{label,unit}},"proposals":[{"name","side","contractYears",
// "years":[{"year":0,key:value,...}],"life":{...},"difference":{...}}]}; a
// year beyond a proposal's contract is absent, a difference null.
std::string CompareAsJson(const std::vector<ComparedProposal>& proposals);
// One self-contained page: the tables, three line charts (real net pay of
// the average employee, total labour cost, profit after tax) and what each
// measure means.
std::string CompareAsHtml(const std::vector<ComparedProposal>& proposals, const std::string& folder);

// A class measured: the proposals that could be used, in order, and the
// files left out with their reasons.
struct LeftOutFile {
  std::string file;
  std::string reason;
};
struct ComparedSet {
  std::vector<ComparedProposal> proposals;
  std::vector<LeftOutFile> leftOut;
  std::string folder;  // the kit's folder's name, for the page's title
};
// The proposals the options name (names, folders, --all, --history) in the
// kit's folder, which is the current one; left-out files are named from
// `startFolder`, where the command was given. A failure when the kit or a
// proposal named on the command line cannot be read.
Failure MeasureClass(const CalcOptions& options, const std::filesystem::path& startFolder, ComparedSet& set);

// The page for a measured set: the proposals' tables, charts and the
// debriefing scoreboard, and the files left out.
std::string CompareAsHtml(const ComparedSet& set);

// The workbook: a sheet per contract year, one for the life of the
// contract, the item costs, the scoreboard with its chart; a failure says
// what went wrong (also when the program was built without the workbook
// library).
Failure WriteCompareWorkbook(const ComparedSet& set, const std::filesystem::path& path);

// --- the debriefing scoreboard ---------------------------------------------------------

// A team's place on the scoreboard in a contract year, or over the life of
// the contract (year kLifeOfContract, 0): the package's cost over the base
// year (% of base-year compensation), the members' real net pay index
// (the contract years' mean for the life) and profit after tax ($ millions,
// summed for the life).
struct ScorePoint {
  double cost = 0, realNetPay = 0, profit = 0;
};
std::optional<ScorePoint> ScoreOf(const CostingMeasures& m, int year);
// "Year 1", "Life of contract".
std::string ScoreTitle(int year);

// --- history ---------------------------------------------------------------------------

// The measures `pnxcalc history` lists for each version of a proposal.
const std::vector<LifeMeasure>& HistoryMeasures();
const std::string& HistoryUsage();
int RunHistory(const CalcOptions& options, std::ostream& out, std::ostream& err);

// The measures of the proposal the session holds, its selections as they
// stand (the runs set their own job selection and pay period).
CostingMeasures MeasureHeldProposal(const KitSession& session);

// The compare command; the exit status as for pnxcalc, and kCalcLeftOut
// when a file found in a folder was left out.
int RunCompare(const CalcOptions& options, std::ostream& out, std::ostream& err);

// pnxcalc --costing on a loaded session: text on `out`, or JSON to the file
// `jsonPath` or standard output when `json` is "-".
int WriteCosting(const KitSession& session, const std::string& proposal, const std::string& json,
                 const std::filesystem::path& jsonPath, std::ostream& out, std::ostream& err);

}  // namespace pnx
