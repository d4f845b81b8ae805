/*
 * Translates report kinds to names and back, and builds the table of a requested kind. BuildReport
 * gathers one snapshot of the inputs and hands it to the reports that need it. Summary, income and
 * options read the results already in the model and afterwards remember the market assumption; the
 * other kinds return straight from the switch through a helper that prepares its own figures. The
 * take-home report also reads proposal files, each into copies of the state.
 */
#include "session/report_kinds.h"

#include <algorithm>
#include <memory>

#include "formats/proposal_file.h"
#include "platform/filekit.h"
#include "variables/gather.h"
#include "session/report_item_costs.h"
#include "session/report_member.h"
#include "session/report_classes.h"
#include "session/report_costing.h"
#include "session/report_income.h"
#include "session/report_netpay.h"
#include "session/report_options.h"
#include "session/report_summary.h"

namespace pnx {

namespace {

struct KindName {
  ReportKind kind;
  std::string_view name;
};
// Serves both lookups, so a kind and its name cannot drift apart. Names match exactly, including
// case; an unknown name gives no value, and a kind without an entry gives an empty name.
constexpr KindName kKindNames[] = {
    {ReportKind::Summary, "summary"}, {ReportKind::Income, "income"},   {ReportKind::Options, "options"},
    {ReportKind::NetPay, "netpay"},   {ReportKind::Classes, "classes"},
    {ReportKind::Costing, "costing"}, {ReportKind::ItemCosts, "items"},
    {ReportKind::TakeHome, "takehome"}, {ReportKind::CostingExplained, "explained"},
};

constexpr int16_t kWeekly = 2;

// The one place the reports read the shell's state.
CostInputs Snapshot(const ReportSources& c) { return GatherCostInputs(c.vars, c.config, c.selections, c.switches); }

// The runs work on a copy inside RunRealNetPay, so the model passed on still holds the pay stub of
// the selection in force.
ReportTable NetPayReport(ReportSources& c, const CostInputs& in) {
  const RealNetPayIndexes indexes = RunRealNetPay(in, c.model, c.hooks);
  return RealNetPayReport(c.model.jobs, indexes);
}

// The recount has to come first: it brings the model's own class table up to date, and the report
// is then laid out from that table.
ReportTable ClassesReport(ReportSources& c) {
  RecountClassesForReport(c.model.jobs, c.model.classes);
  return RateClassReport(c.model.jobs, c.model.classes);
}

// Four runs of every stage on copies of the model: the tables the other
// reports read stay as the menu's run left them.
ReportTable CostingReport(ReportSources& c, const CostInputs& in) {
  const CostingMeasures measures = MeasureCosting(RunForCosting(in, c.model, c.hooks));
  return CostingSummaryReport(measures, c.config.configuration != kUnionConfiguration);
}

// Both reports need both bases. The two tables come from the same snapshot and model, which is
// what lets the report look up a dynamic item's static cost by item and name.
ReportTable ItemCostReport(ReportSources& c, const CostInputs& in, ReportKind kind) {
  const ItemCostTable dynamic = CostByItem(in, c.model, CostBasis::Dynamic, c.hooks);
  const ItemCostTable statics = CostByItem(in, c.model, CostBasis::Static, c.hooks);
  return kind == ReportKind::ItemCosts ? ItemCostsReport(dynamic, statics) : CostingExplainedReport(dynamic, statics);
}

// The proposal files of the current folder, by name.
std::vector<std::string> ProposalFileNames() {
  platform::FileKit kit;
  std::vector<std::string> names;
  // The name is cut at the first dot, so OFFER.PNX becomes OFFER; names that are not plain are
  // passed over. Sorting afterwards keeps the columns independent of the order in which the folder
  // lists its files.
  for (const std::string& file : platform::MatchingFiles(kit, "*.PNX")) {
    const std::string base = file.substr(0, file.find('.'));
    if (platform::IsPlainName(base)) names.push_back(base);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A job or pay period below 1 means none was chosen: the job falls back to selection 1, the
// average employee, and the period to weekly.
ReportTable TakeHomeReport(ReportSources& c, const CostInputs& in) {
  const int job = c.selections.jobSelection >= 1 ? c.selections.jobSelection : 1;
  const int period = c.selections.payPeriod >= 1 ? c.selections.payPeriod : kWeekly;
  // The proposal held must be first, because the report takes its differences from the first pay
  // stub.
  std::vector<MemberPaystub> stubs = {RunMemberPaystub("Current", in, c.model, job, period, c.hooks)};
  for (const std::string& name : ProposalFileNames()) {
    // Retrieved into copies: the proposal held stays as it is.
    auto vars = std::make_unique<VariablesState>(c.vars);
    ConfigurationState config = c.config;
    auto model = std::make_unique<ModelState>(c.model);
    // A file that cannot be retrieved gets no column. Whatever it had already changed is dropped
    // with the copies, and the next file starts again from the state held.
    if (!RetrieveProposal(name, *vars, config, model->results).ok) continue;
    // Only the proposal's variables, configuration and results come from the file; selections and
    // switches stay the caller's, so the pay stubs are for the same job and period.
    stubs.push_back(RunMemberPaystub(name, GatherCostInputs(*vars, config, c.selections, c.switches), *model, job,
                                     period, c.hooks));
  }
  return MemberViewReport(stubs, SelectionName(c.model.jobs, job), period);
}

}  // namespace

std::string_view ReportKindName(ReportKind kind) {
  for (const KindName& k : kKindNames)
    if (k.kind == kind) return k.name;
  return "";
}

std::optional<ReportKind> ReportKindNamed(std::string_view name) {
  for (const KindName& k : kKindNames)
    if (k.name == name) return k.kind;
  return std::nullopt;
}

ReportTable BuildReport(ReportSources& c, ReportKind kind) {
  // Done before the snapshot, so that the inputs are gathered after the descriptions have been
  // trimmed.
  if (kind == ReportKind::Summary) StoreTrimmedDescriptions(c.vars.userItems);
  const CostInputs in = Snapshot(c);
  ReportTable table;
  switch (kind) {
    case ReportKind::Summary: table = ContractSummaryReport(in, c.model.results, c.memory); break;
    case ReportKind::Income: table = IncomeStatementReport(in, c.model.results, c.memory); break;
    case ReportKind::Options: table = ManagementOptionsReport(in, c.model.results, c.memory); break;
    case ReportKind::NetPay: return NetPayReport(c, in);
    case ReportKind::Classes: return ClassesReport(c);
    case ReportKind::Costing: return CostingReport(c, in);
    case ReportKind::ItemCosts:
    case ReportKind::CostingExplained: return ItemCostReport(c, in, kind);
    case ReportKind::TakeHome: return TakeHomeReport(c, in);
  }
  // Comes after the table is built, because the footnote compares the market with what was
  // remembered before. Storing it earlier would set the present market against itself.
  RememberMarket(c.memory, in.assumption(1, 1));
  return table;
}

// Defined by exclusion: a kind added to the enumeration counts as running the model until it is
// named here.
bool ReportRunsTheModel(ReportKind kind) {
  return kind != ReportKind::Summary && kind != ReportKind::Income && kind != ReportKind::Options;
}

}  // namespace pnx
