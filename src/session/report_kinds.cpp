#include "session/report_kinds.h"

#include "variables/gather.h"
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
constexpr KindName kKindNames[] = {
    {ReportKind::Summary, "summary"}, {ReportKind::Income, "income"},   {ReportKind::Options, "options"},
    {ReportKind::NetPay, "netpay"},   {ReportKind::Classes, "classes"},
    {ReportKind::Costing, "costing"},
};

// The one place the reports read the shell's state.
CostInputs Snapshot(const ReportSources& c) { return GatherCostInputs(c.vars, c.config, c.selections, c.switches); }

ReportTable NetPayReport(ReportSources& c, const CostInputs& in) {
  const RealNetPayIndexes indexes = RunRealNetPay(in, c.model, c.hooks);
  return RealNetPayReport(c.model.jobs, indexes);
}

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
  }
  RememberMarket(c.memory, in.assumption(1, 1));
  return table;
}

bool ReportRunsTheModel(ReportKind kind) {
  return kind == ReportKind::NetPay || kind == ReportKind::Classes || kind == ReportKind::Costing;
}

}  // namespace pnx
