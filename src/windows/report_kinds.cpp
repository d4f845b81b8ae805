/*
 * Chooses and runs the builder for a report kind, and translates between kinds and their names.
 * BuildReport gathers the inputs into one snapshot, and the builders that need inputs work from it
 * and from the model. ShowReport passes the finished table on to be written. The kinds that run
 * calculations or recounts first have their own helper, which sets the status line around the
 * work.
 */
#include "windows/report_kinds.h"

#include "screen/status.h"
#include "variables/gather.h"
#include "windows/report_classes.h"
#include "windows/report_costing.h"
#include "windows/report_income.h"
#include "windows/report_netpay.h"
#include "windows/report_options.h"
#include "windows/report_summary.h"

namespace pnx {

namespace {

struct KindName {
  ReportKind kind;
  std::string_view name;
};
// Both lookups search this list, so a new kind needs an entry here or it has no name and cannot be
// found by one.
constexpr KindName kKindNames[] = {
    {ReportKind::Summary, "summary"}, {ReportKind::Income, "income"},   {ReportKind::Options, "options"},
    {ReportKind::NetPay, "netpay"},   {ReportKind::Classes, "classes"},
    {ReportKind::Costing, "costing"},
};

// The one place the reports read the shell's state.
CostInputs Snapshot(const ReportContext& c) { return GatherCostInputs(c.vars, c.config, c.selections, c.ui.switches); }

ReportTable NetPayReport(ReportContext& c, const CostInputs& in) {
  StatusLine(c.ui, msg::Updating);
  const RealNetPayIndexes indexes = RunRealNetPay(in, c.model, c.hooks);
  StatusLine(c.ui, msg::Updating);  // the prompt it replaced comes back
  return RealNetPayReport(c.model.jobs, indexes);
}

ReportTable ClassesReport(ReportContext& c) {
  StatusLine(c.ui, msg::Updating);
  // Comes before the table is built because the headings read the descriptions it trims. It
  // changes the model's own class table, not a copy.
  RecountClassesForReport(c.model.jobs, c.model.classes);
  ReportTable table = RateClassReport(c.model.jobs, c.model.classes);
  StatusLine(c.ui, msg::Updating);
  return table;
}

// Four runs of every stage on copies of the model: the tables the other
// reports read stay as the menu's run left them.
ReportTable CostingReport(ReportContext& c, const CostInputs& in) {
  StatusLine(c.ui, msg::Updating);
  const CostingMeasures measures = MeasureCosting(RunForCosting(in, c.model, c.hooks));
  StatusLine(c.ui, msg::Updating);
  // The union's configuration gets the report without the company figures.
  return CostingSummaryReport(measures, c.config.configuration != kUnionConfiguration);
}

}  // namespace

std::string_view ReportKindName(ReportKind kind) {
  for (const KindName& k : kKindNames)
    if (k.kind == kind) return k.name;
  return "";
}

// The name must match exactly, including case; otherwise the result is empty.
std::optional<ReportKind> ReportKindNamed(std::string_view name) {
  for (const KindName& k : kKindNames)
    if (k.name == name) return k.kind;
  return std::nullopt;
}

ReportTable BuildReport(ReportContext& c, ReportKind kind) {
  // Must come before the snapshot, which is gathered from the same variables.
  if (kind == ReportKind::Summary) StoreTrimmedDescriptions(c.vars.userItems);
  const CostInputs in = Snapshot(c);
  ReportTable table;
  // The first three kinds leave the switch and reach RememberMarket below. The other three return
  // at once, so they leave the remembered trend alone.
  switch (kind) {
    case ReportKind::Summary: table = ContractSummaryReport(in, c.model.results, c.memory); break;
    case ReportKind::Income: table = IncomeStatementReport(in, c.model.results, c.memory); break;
    case ReportKind::Options: table = ManagementOptionsReport(in, c.model.results, c.memory); break;
    case ReportKind::NetPay: return NetPayReport(c, in);
    case ReportKind::Classes: return ClassesReport(c);
    case ReportKind::Costing: return CostingReport(c, in);
  }
  // A market value other than -1, 0 or 1 leaves the memory as it was.
  RememberMarket(c.memory, in.assumption(1, 1));
  return table;
}

int ShowReport(ReportContext& c, ReportKind kind) {
  const ReportTable table = BuildReport(c, kind);
  return WriteReport(c.ui, table, {c.showFile, c.ui.switches.dr});
}

}  // namespace pnx
