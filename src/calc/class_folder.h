// The proposals a class is compared by: names in the kit's folder, and
// folders, each a team's copied disk or a class folder holding one folder
// per team. A file that cannot take part is listed with its reason and left
// out; the others go on.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "calc/calc_compare.h"
#include "core/failure.h"

namespace pnx {

struct ProposalSource {
  std::string label;   // how the tables and charts name it: the proposal's name, "team3/OFFER" when two share one
  std::string file;    // what it is retrieved by: its name in the kit's folder, or its path without the extension
  std::string folder;  // the folder it was found in; empty for the kit's own
  OfferSide side = OfferSide::Unknown;
  bool base = false;   // no proposal: every item at its default
  bool listed = false; // found in a folder rather than named: a bad file is left out, not a stop
};

struct ProposalSet {
  std::vector<ProposalSource> sources;
  std::vector<LeftOutFile> leftOut;
};

// The side a proposal stands for: the configuration of its folder's PNX.PRM
// when that is a team's (1 management, 2 union), else the naming rule: a
// name beginning with U is the union's, with M management's.
OfferSide SideOf(int configuration, const std::string& name);
// The configuration in the folder's PNX.PRM, -1 when there is none to read.
int FolderConfiguration(const std::filesystem::path& folder);

// The operands and --all read in the kit's folder (the current one); a
// folder operand is taken from `startFolder` (where the command was given)
// when it is not one of the kit's folder. BASE comes first when no plain
// name is given. A failure, `set` empty, for a name that is neither a
// folder nor a proposal name, or when nothing is left to compare.
Failure GatherProposals(const CalcOptions& options, const std::filesystem::path& startFolder, ProposalSet& set);

// "left out: team3/BAD.PNX: BAD.PNX is not a sound proposal file ..." lines.
std::string LeftOutText(const std::vector<LeftOutFile>& leftOut);

}  // namespace pnx
