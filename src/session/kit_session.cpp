/*
 * Carries one exercise from an empty state to a costed, reported proposal by handing the parts of
 * a KitSession to the file, model and report functions. The session holds all the state, so the
 * order of calls matters: items are reset, the configuration is settled, and only then is the data
 * loaded. Running the model changes the session's tables in place and reports are built from them,
 * while the costing measures take the session as const and work from inputs gathered from it.
 */
#include "session/kit_session.h"

#include "core/bytes.h"
#include "formats/parameter_file.h"
#include "formats/proposal_file.h"
#include "platform/dosfiles.h"
#include "session/data_load.h"
#include "variables/catalogue.h"
#include "variables/gather.h"

namespace pnx {

namespace {

// Leaves configuration and startConfiguration alone, so it can follow DecideSessionConfiguration
// without undoing its choice.
void ResetConfigurationRules(ConfigurationState& config) {
  config.wageUnit = 1;
  config.contractYears = 1;
  config.equipmentChoice = 1;
  config.parameterDirection = 1;
}

CostInputs InputsOf(const KitSession& session, const SessionRun& run) {
  return GatherCostInputs(session.vars, session.config, session.selections, run.switches);
}

}  // namespace

void ResetSession(KitSession& session, const ItemColours& colours) {
  ResetItems(session.vars, colours);
  LoadCatalogue(session.vars);
  ClearUserItems(session.vars);
  session.vars.nextUserItem = 0;
}

Failure DecideSessionConfiguration(KitSession& session, bool instructor) {
  ConfigurationState& config = session.config;
  if (instructor) {
    // The instructor's configuration needs no parameter record, so this branch cannot fail.
    config.configuration = 0;
  } else {
    Bytes record;
    Failure read = ReadParameterRecord(record);
    // Returning before the assignment keeps the previous configuration and startConfiguration when
    // the record cannot be read.
    if (!read.ok) return read;
    config.configuration = ConfigurationWholePart(getF32(record.data() + kConfigurationOffset));
  }
  config.startConfiguration = config.configuration;
  return {};
}

Failure LoadSessionData(KitSession& session, const SessionRun& run) {
  ResetConfigurationRules(session.config);
  const DataLoadContext context{run.hooks, false, run.switches};
  Failure loaded = StartUpDataLoad(session.vars, session.config, session.selections, session.model, context);
  if (!loaded.ok) return loaded;
  // Has to come after the load, because it takes contractYears as the load left it.
  ApplyContractLength(session.vars, session.config.contractYears);
  return {};
}

Failure LoadKitSession(KitSession& session, const SessionRun& run) {
  // The parameter file is read twice (configuration, then the data load):
  // the folder is listed once for both.
  const platform::FolderListingScope listing;
  ResetSession(session);
  // The items have been reset by now, so a failure here or in the load does not bring back the
  // session's earlier items.
  if (Failure decided = DecideSessionConfiguration(session, run.switches.ior); !decided.ok) return decided;
  return LoadSessionData(session, run);
}

Failure RetrieveIntoSession(KitSession& session, const std::string& name) {
  // Only the model's results are passed, not the whole model, and the output selections and report
  // memory stay as they are.
  return ReadProposalInto(name, session.vars, session.config, session.model.results);
}

void RunSession(KitSession& session, int mode, const SessionRun& run) {
  RunModel(session.vars, session.config, session.selections, session.model, mode, run.hooks, run.switches);
}

ReportTable BuildSessionReport(KitSession& session, ReportKind kind, const SessionRun& run) {
  ReportSources sources{session.vars,         session.config, session.selections, session.model,
                        session.reportMemory, run.switches,   run.hooks};
  return BuildReport(sources, kind);
}

CostingMeasures MeasureSessionCosting(const KitSession& session, const SessionRun& run) {
  // This runner's storage lasts for one call; a caller measuring many proposals passes its own to
  // the overload below.
  CostingRunner runner;
  return MeasureSessionCosting(session, runner, run);
}

CostingMeasures MeasureSessionCosting(const KitSession& session, CostingRunner& runner, const SessionRun& run) {
  return MeasureCosting(runner.run(InputsOf(session, run), session.model, run.hooks));
}

}  // namespace pnx
