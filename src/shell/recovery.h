// A proposal that survives a closed terminal: when the program is told to
// end (the terminal hung up, a logout) with a proposal changed since it was
// last saved or retrieved, the proposal is written to RECOVER.PNX (with
// RECOVER.nid when user items are in use), and the next start says so.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/failure.h"
#include "shell/program.h"

namespace pnx {

constexpr char kRecoveryProposal[] = "RECOVER";

// Remembers the current proposal as the one with nothing left to keep.
void KeepCurrentProposal(Program& program);
// Forgets it (the items are about to go back to their defaults).
void ForgetKeptProposal(Program& program);
// Whether the proposal differs from the one kept; false while none is.
bool ProposalChanged(const Program& program);

struct RecoverySave {
  bool written = false;
  Failure failure;
};

// RECOVER.PNX (and RECOVER.nid) when the proposal changed; nothing otherwise.
RecoverySave SaveRecoveryProposal(Program& program);

// The lines the program leaves behind after a hang-up, for the terminal if
// it is still there.
std::vector<std::string> HangUpLines(const RecoverySave& saved);

// ui.onHangUp: keeps a changed proposal, then calls `leave` with the lines
// of HangUpLines. The program's `leave` restores the terminal and ends the
// process; it is given here so that a test can watch instead.
void InstallHangUpHook(Program& program, std::function<void(const std::vector<std::string>&)> leave);

// At start, when RECOVER.PNX exists: a message box saying how to retrieve it.
void ShowRecoveryNotice(Program& program);

}  // namespace pnx
