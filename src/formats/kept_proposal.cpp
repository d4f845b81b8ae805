/*
 * Tells whether the proposal has changed since a snapshot was taken, by taking a second snapshot
 * the same way and comparing the two. It also recognises the names under which recovered proposals
 * are kept.
 */
#include "formats/kept_proposal.h"
#include "core/textops.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pnx {

bool IsRecoveryName(std::string_view name) {
  const std::string upper = UpperText(name);
  const std::string base = kRecoveryProposal;
  // The tail must hold at least one character, as all_of alone would accept an empty one.
  auto digits = [&](std::size_t from) {
    return from < upper.size() && std::all_of(upper.begin() + static_cast<std::ptrdiff_t>(from), upper.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
  };
  if (upper == base) return true;
  // RECOVER2..RECOVER9, then RECOVE10..RECOVE99: eight characters at most.
  return (upper.size() == base.size() + 1 && upper.rfind(base, 0) == 0 && digits(base.size())) ||
         (upper.size() == base.size() + 1 && upper.rfind(base.substr(0, base.size() - 1), 0) == 0 &&
          digits(base.size() - 1));
}

KeptProposal KeepProposal(const VariablesState& vars, const ConfigurationState& config,
                          const ResultTables& results) {
  KeptProposal kept;
  kept.taken = true;
  kept.values = GatherProposalValues(vars, config.wageUnit, results);
  // Cleared in both snapshots, so head counts that differ after a recalculation do not count as a
  // change.
  kept.values.employment = {};
  kept.userItems = EncodeUserItemFile(vars.userItems);
  return kept;
}

bool ProposalChangedSince(const KeptProposal& kept, const VariablesState& vars,
                          const ConfigurationState& config, const ResultTables& results) {
  if (!kept.taken) return false;
  // Built by the same function so that both sides are normalised alike: a wage unit of 0 is
  // gathered as 1, and going from 0 to 1 is no change.
  const KeptProposal now = KeepProposal(vars, config, results);
  return now.values != kept.values || now.userItems != kept.userItems;
}

}  // namespace pnx
