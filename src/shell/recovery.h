// A proposal that survives a closed terminal: when the program is told to
// end (the terminal hung up, a logout, Ctrl-C, SIGTERM or SIGQUIT) with a
// proposal changed since it was last saved or retrieved, the proposal is
// written to RECOVER.PNX (with RECOVER.nid when user items are in use), or
// RECOVER2 and on when that name is taken, and the next start offers it.
//
// After the hang-up every key read gives Esc, so the loops leave the way
// they always do (an item being edited is kept as Esc keeps it); the start-up
// sequence, back at the top, keeps the proposal and ends the program.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/failure.h"
#include "formats/kept_proposal.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace pnx {

// Remembers the current proposal as the one with nothing left to keep.
void KeepCurrentProposal(Program& program);
// Forgets it (the items are about to go back to their defaults).
void ForgetKeptProposal(Program& program);
// Whether the proposal differs from the one kept; false while none is.
bool ProposalChanged(const Program& program);

struct RecoverySave {
  bool written = false;
  std::string name;  // the proposal written: RECOVER, or the first of RECOVER2.. still free
  Failure failure;
};

// RECOVER.PNX (and RECOVER.nid) when the proposal changed, under the next
// free name when RECOVER is taken; nothing otherwise.
RecoverySave SaveRecoveryProposal(Program& program);

// Whether the terminal hung up (a key read gave key::HangUp).
bool HangUpSeen(const Program& program);

// Keeps a changed proposal; the result is hungUp with the lines to leave
// behind, for the terminal if it is still there.
StartUpResult KeepWorkAfterHangUp(Program& program);

// ui.onHangUp, for a loop that does not leave on Esc: KeepWorkAfterHangUp,
// then `leave`, which restores the terminal and ends the process.
void InstallHangUpHook(Program& program, std::function<void(const StartUpResult&)> leave);

// At start, each recovery not yet retrieved in turn: "Load it now? Y/N";
// Y loads it as Retrieve File would, N leaves it for the next start.
void OfferRecoveredProposals(Program& program);

}  // namespace pnx
