#include "formats/kept_proposal.h"

namespace pnx {

KeptProposal KeepProposal(const VariablesState& vars, const ConfigurationState& config,
                          const ResultTables& results) {
  KeptProposal kept;
  kept.taken = true;
  kept.values = GatherProposalValues(vars, config.wageUnit, results);
  kept.values.employment = {};
  kept.userItems = EncodeUserItemFile(vars.userItems);
  return kept;
}

bool ProposalChangedSince(const KeptProposal& kept, const VariablesState& vars,
                          const ConfigurationState& config, const ResultTables& results) {
  if (!kept.taken) return false;
  const KeptProposal now = KeepProposal(vars, config, results);
  return now.values != kept.values || now.userItems != kept.userItems;
}

}  // namespace pnx
