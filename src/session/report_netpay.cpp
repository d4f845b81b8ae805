/*
 * Collects the real net pay index for the three averages and each job by repeating the pay stub
 * stage with a different selection, then lays the indexes out by year. The runs need the tables of
 * an earlier full run, which they take from a copy of the model. Report rows and dump titles share
 * the same labels.
 */
#include "session/report_netpay.h"

#include <string_view>

#include "core/numbers.h"
#include "core/textops.h"
#include "session/report_common.h"

namespace pnx {

namespace {

constexpr int kFirstJobSelection = 4;
constexpr int kPayStubOnly = 10;  // run mode: the pay stub on the last full run's tables
constexpr std::string_view kAverageNames[] = {"Average Employee", "Average Skilled Employee",
                                             "Average Unskilled Employee"};

std::string Label(const JobTable& jobs, int selection) {
  return (selection == kFirstJobSelection ? "@" : "") + SelectionName(jobs, selection);
}

}  // namespace

// Selection 4 is job 1 and 53 is job 50. A selection outside the averages and the jobs gives an
// empty name, as does a title of four characters or fewer.
std::string SelectionName(const JobTable& jobs, int selection) {
  if (selection >= 1 && selection < kFirstJobSelection) return std::string(kAverageNames[selection - 1]);
  const int job = selection - kFirstJobSelection + 1;
  if (job < 1 || job > kJobs) return "";
  const std::string& title = jobs(job).title;
  return TrimText(title.size() > 4 ? std::string_view(title).substr(4) : std::string_view());
}

RealNetPayIndexes RunRealNetPay(const CostInputs& in, const ModelState& inForce, const ModelHooks& hooks) {
  RealNetPayIndexes out;
  out.years = ReportYears(in);
  // On a copy: the reports after this one read the pay stub of the selection in force.
  ModelState model = inForce;
  CostInputs run = in;
  // Both the switch and a hook are needed; testing the hook keeps an unset one from being called.
  const bool dump = in.switches.psd && hooks.dumpTable;
  for (int s = 1; s <= kPayStubSelections; ++s) {
    run.jobSelection = static_cast<int16_t>(s);
    RunCostModel(run, model, kPayStubOnly, hooks);
    // Row 11 of the pay stub is the index. It is taken out at once, because the next selection
    // runs on the same copy.
    for (int y = 1; y <= out.years; ++y) out.index[s][y] = model.results.Paystub(11, y);
    if (dump) hooks.dumpTable(NumberText(static_cast<float>(s)) + Label(model.jobs, s), viewOf(model.results.Paystub));
  }
  return out;
}

ReportTable RealNetPayReport(const JobTable& jobs, const RealNetPayIndexes& indexes) {
  // Held to 1 to 3, the years the index array covers, so the table has at least one column. Year y
  // goes to column y - 1, as year 0 is not shown.
  const int years = indexes.years < 1 ? 1 : indexes.years > 3 ? 3 : indexes.years;
  ReportTable t = ReportTable::Sized(kPayStubSelections, years - 1);
  t.rowLabels[0] = "Real Net Pay (Yr 0 = 100)";
  for (int y = 1; y <= years; ++y) t.set(0, y - 1, 0, YearHeading("Year", y));
  for (int s = 1; s <= kPayStubSelections; ++s) {
    t.rowLabels[s] = Label(jobs, s);
    for (int y = 1; y <= years; ++y) t.set(s, y - 1, indexes.index[s][y], "5");
  }
  return t;
}

}  // namespace pnx
