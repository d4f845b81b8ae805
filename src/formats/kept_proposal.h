// The proposal as it was last saved or retrieved, or as a start or F9 left
// it: what the program compares the current one with when it must end
// unasked (the terminal closed), to tell whether there is work to keep.
#pragma once

#include <string_view>

#include "core/bytes.h"
#include "formats/proposal_file.h"

namespace pnx {

// The proposal a closed terminal's unsaved work is kept as.
constexpr char kRecoveryProposal[] = "RECOVER";
// RECOVER and the later recoveries' names beside it (RECOVER2, RECOVE10,
// ...), in any case.
bool IsRecoveryName(std::string_view name);

struct KeptProposal {
  bool taken = false;
  ProposalValues values;  // head counts left at 0: the model computes them, the user does not
  Bytes userItems;        // as NAME.nid would hold them
};

KeptProposal KeepProposal(const VariablesState& vars, const ConfigurationState& config,
                          const ResultTables& results);

// False while nothing was kept yet: there is nothing to compare with.
bool ProposalChangedSince(const KeptProposal& kept, const VariablesState& vars,
                          const ConfigurationState& config, const ResultTables& results);

}  // namespace pnx
