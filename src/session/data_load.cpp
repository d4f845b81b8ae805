/*
 * Brings the session's variables, configuration and model to their starting state, from the
 * parameter file or, when saving, from the parameters already in memory. The parameter record and
 * the company tables are read into locals first and reach the caller's state once those reads have
 * all succeeded. The order after that matters: the seeded items and the employment come from the
 * new data, the baseline is derived from them, and the model runs on the selections reset at the
 * end.
 */
#include "session/data_load.h"

#include <array>
#include <iterator>

#include "formats/company_files.h"
#include "formats/company_load.h"
#include "model/item_refs.h"
#include "variables/catalogue.h"
#include "variables/gather.h"
#include "formats/parameter_file.h"

namespace pnx {

namespace {

constexpr const char* kCannotRun = "PNX cannot run";

// The company files are read whole before anything is changed, so a bad
// file leaves every table as it was.
struct CompanyData {
  JobTable jobs;
  ClassTable classes;
};

// Keeps the code of the original failure and adds a second line, so the message gives the cause
// first and the consequence after it.
Failure CannotRun(const Failure& failure) { return Failure::Of(failure.code, {failure.text(), kCannotRun}); }

Failure ReadCompanyData(CompanyData& data) {
  Failure jobs = LoadJobs(kJobsFile, data.jobs);
  if (!jobs.ok) return CannotRun(jobs);
  Failure classes = LoadClasses(kClassFile, data.classes);
  if (!classes.ok) return CannotRun(classes);
  return {};
}

void SeedItemsFromParameters(VariablesState& vars) {
  vars.SingleItems(items::kScheduledWeek).value = vars.params(kAssumptionGroup, kWorkWeekParameter);
  // The parameter is a fraction and the item a percentage: 0.03 becomes 3.
  vars.AssumptionItems(items::kAbsenteeism).value = 100 * vars.params(kAssumptionGroup, kAbsenteeismParameter);
}

// Year 0 and the three contract years all start from the head count in the jobs table, so
// model.jobs must be assigned before this runs.
void FillEmployment(ModelState& model) {
  for (int j = 1; j <= kJobs; ++j)
    for (int y = 0; y <= 3; ++y) model.results.Employment(j, y) = model.jobs(j).employed;
}

// The baseline is measured without price growth: consumer prices, health
// care costs and producer prices are set aside while it is derived.
void DeriveBaselineWithoutPriceGrowth(VariablesState& vars, const ConfigurationState& config,
                                      const OutputSelections& selections, ModelState& model,
                                      const DataLoadContext& context) {
  constexpr PageItem kPriceGrowth[] = {items::kCpi, items::kHealthCostGrowth, items::kPpi};
  std::array<float, std::size(kPriceGrowth)> prices{};
  for (std::size_t k = 0; k < prices.size(); ++k) {
    prices[k] = vars.AssumptionItems(kPriceGrowth[k]).value;
    vars.AssumptionItems(kPriceGrowth[k]).value = 0;
  }
  // The inputs are gathered here, after the zeroing; gathered any earlier, they would carry the
  // user's growth rates into the baseline.
  DeriveBaseline(GatherCostInputs(vars, config, selections, context.switches), model, context.hooks);
  for (std::size_t k = 0; k < prices.size(); ++k) vars.AssumptionItems(kPriceGrowth[k]).value = prices[k];
}

}  // namespace

Failure StartUpDataLoad(VariablesState& vars, ConfigurationState& config, OutputSelections& selections,
                        ModelState& model, const DataLoadContext& context) {
  if (context.hooks.statusMessage) context.hooks.statusMessage(kPleaseWaitMessage);

  // Zero counts as reading; a negative direction saves.
  const bool reading = config.parameterDirection >= 0;
  if (!reading) {
    Failure saved = SaveParameterFiles(vars);
    if (!saved.ok) return saved;
    // Without saveOnly a save goes on to reload the company files and rebuild the baseline, using
    // the parameters in memory.
    if (context.saveOnly) return {};
  }
  Bytes record;
  if (reading) {
    Failure read = ReadParameterRecord(record);
    if (!read.ok) return read;
  }
  CompanyData data;
  if (Failure company = ReadCompanyData(data); !company.ok) return company;
  // No failure is returned from here on, so the caller's tables can be replaced. After a save the
  // record and params stay as they are.
  if (reading) {
    vars.parameterRecord = record;
    vars.params = DecodeParameterRecord(record.data());
  }
  model.jobs = data.jobs;
  model.classes = data.classes;

  SeedItemsFromParameters(vars);
  FillEmployment(model);
  DeriveBaselineWithoutPriceGrowth(vars, config, selections, model, context);

  config.wageUnit = 1;
  ApplyWageUnitRule(vars, config.wageUnit);
  config.configuration = config.startConfiguration =
      ConfigurationNearest(vars.params(kMiscGroup, kConfigurationParameter));
  selections.jobSelection = 0;
  selections.payPeriod = 0;
  selections.jobName.clear();
  // Comes after the resets because it takes the wage unit, configuration and selections as
  // arguments.
  RunModel(vars, config, selections, model, 1, context.hooks, context.switches);
  config.equipmentChoice = 1;
  return {};
}

Failure CheckStartUpFiles() {
  Bytes record;
  if (Failure read = ReadParameterRecord(record); !read.ok) return read;
  CompanyData data;
  return ReadCompanyData(data);
}

Failure SaveParametersOnly(VariablesState& vars, ConfigurationState& config, OutputSelections& selections,
                           ModelState& model, const ModelHooks& hooks) {
  // With saveOnly set, the load returns before it touches the selections or the model.
  config.parameterDirection = -1;
  return StartUpDataLoad(vars, config, selections, model, {hooks, true, {}});
}

}  // namespace pnx
