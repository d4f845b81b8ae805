/*
 * Keeps unsaved work by comparing the current proposal with the snapshot in `proposalFiles.kept`.
 * KeepCurrentProposal takes the snapshot, ForgetKeptProposal drops it, and SaveRecoveryProposal
 * writes a file only when ProposalChanged sees a difference. A hang-up goes through
 * KeepWorkAfterHangUp, either from the start-up sequence or from the installed hook. At the next
 * start OfferRecoveredProposals walks the same list of names and asks about the pending ones.
 */
#include "shell/recovery.h"

#include <utility>

#include "formats/proposal_file.h"
#include "platform/filekit.h"
#include "screen/boxes.h"
#include "screen/keyboard.h"
#include "screen/status.h"
#include "shell/file_wiring.h"
#include "shell/menu_tree.h"

namespace pnx {

namespace {

// RECOVER, RECOVER2 .. RECOVER9, RECOVE10 .. RECOVE99: eight characters at most.
constexpr int kRecoveryNames = 99;

std::string RecoveryName(int n) {
  if (n <= 1) return kRecoveryProposal;
  // The stem gives up letters only when the digits need the room: 2 leaves seven, RECOVER2, while
  // 10 leaves six, RECOVE10.
  const std::string digits = std::to_string(n);
  return std::string(kRecoveryProposal).substr(0, platform::kPlainNameLength - digits.size()) + digits;
}

// The first name under which a recovery replaces nothing: neither a
// proposal the user saved nor an earlier recovery is ever written over.
std::string FreeRecoveryName() {
  for (int n = 1; n <= kRecoveryNames; ++n)
    if (ProposalNameFree(RecoveryName(n))) return RecoveryName(n);
  // Empty means all 99 names are taken; SaveRecoveryProposal turns that into a failure.
  return "";
}

constexpr int kOfferRow = 10, kOfferWidth = 60;

// Y loads, N or Esc (a hang-up reads as Esc) leaves it for later; other keys wait.
bool AskToLoad(Program& program, const std::string& name) {
  const std::string text = "When PNX was last closed, its unsaved proposal was kept as " + name +
                           ".  Load it now? Y/N";
  const platform::CursorState cursor = program.ui.screen.cursor;
  LocateCursor(program.ui.screen, kOfferRow, 1);
  MessageBox(program.ui, text, kOfferWidth, program.ui.colours.boxScheme);
  int k;
  do k = GetKey(program.ui);
  while (k != 'Y' && k != 'y' && k != 'N' && k != 'n' && k != key::Esc);
  RemoveMessageBox(program.ui);
  program.ui.screen.cursor = cursor;
  return k == 'Y' || k == 'y';
}

}  // namespace

void KeepCurrentProposal(Program& program) {
  program.proposalFiles.kept = KeepProposal(program.vars, program.config, program.model.results);
}

void ForgetKeptProposal(Program& program) {
  program.proposalFiles.kept = {};
  program.proposalFiles.heldFrom.clear();
}

bool ProposalChanged(const Program& program) {
  return ProposalChangedSince(program.proposalFiles.kept, program.vars, program.config,
                              program.model.results);
}

RecoverySave SaveRecoveryProposal(Program& program) {
  RecoverySave saved;
  // With nothing changed, `written` is false and the failure is still ok, so KeepWorkAfterHangUp
  // leaves no parting line.
  if (!ProposalChanged(program)) return saved;
  saved.name = FreeRecoveryName();
  if (saved.name.empty()) {
    saved.failure = Failure::Of("every recovery name (RECOVER to " + RecoveryName(kRecoveryNames) +
                                ") is in use");
    return saved;
  }
  saved.failure = SaveRecoveredProposal(saved.name, program.vars, program.config, program.model.results,
                                        program.proposalFiles.write);
  saved.written = saved.failure.ok;
  return saved;
}

bool HangUpSeen(const Program& program) { return program.ui.hangUpReads > 0; }

StartUpResult KeepWorkAfterHangUp(Program& program) {
  StartUpResult result;
  result.hungUp = true;
  // The save has to come before ForgetKeptProposal, which makes ProposalChanged false and would
  // leave nothing to write.
  const RecoverySave saved = SaveRecoveryProposal(program);
  // What is kept now is what RECOVER holds: a second call writes nothing.
  ForgetKeptProposal(program);
  if (saved.written)
    result.parting = {"PNX was told to end; the changed proposal was kept as " + saved.name + ".PNX."};
  else if (!saved.failure.ok)
    result.parting = {"PNX was told to end; the changed proposal could not be kept: " + saved.failure.text()};
  return result;
}

void InstallHangUpHook(Program& program, std::function<void(const StartUpResult&)> leave) {
  // The hook holds `program` by reference, so the program must outlive it; `leave` is moved in and
  // belongs to the hook.
  program.ui.onHangUp = [&program, leave = std::move(leave)](Ui&) { leave(KeepWorkAfterHangUp(program)); };
}

void OfferRecoveredProposals(Program& program) {
  bool cleared = false;
  // Goes on past names that are not pending, as an earlier recovery may be dealt with while a
  // later one still waits.
  for (int n = 1; n <= kRecoveryNames; ++n) {
    const std::string name = RecoveryName(n);
    if (!RecoveryPending(name)) continue;
    if (!cleared) StatusLine(program.ui, msg::Blank);  // the load's "Please Wait..." is over
    cleared = true;
    if (!AskToLoad(program, name)) continue;
    Failure loaded = RetrieveProposalFor(program, name);
    if (!loaded.ok) ShowNotice(program, loaded.text() + ".  Nothing was retrieved.  Press any key to go on.");
    // A Y ends the offers, even when the load failed; later names are not asked about in this run.
    return;
  }
}

}  // namespace pnx
