#include "shell/recovery.h"

#include <utility>

#include "formats/proposal_file.h"
#include "platform/filekit.h"
#include "screen/status.h"
#include "shell/menu_tree.h"

namespace pnx {

namespace {

constexpr char kRecoveryFile[] = "RECOVER.PNX";

constexpr char kRecoveryNotice[] =
    "When PNX was last closed, its unsaved proposal was kept as RECOVER.  To load it, press "
    "Alt-F, choose Retrieve File, then RECOVER.  Press any key to go on.";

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
  if (!ProposalChanged(program)) return saved;
  saved.failure = SaveProposal(kRecoveryProposal, program.vars, program.config, program.model.results,
                               program.proposalFiles.write);
  saved.written = saved.failure.ok;
  return saved;
}

bool HangUpSeen(const Program& program) { return program.ui.hangUpReads > 0; }

StartUpResult KeepWorkAfterHangUp(Program& program) {
  StartUpResult result;
  result.hungUp = true;
  const RecoverySave saved = SaveRecoveryProposal(program);
  // What is kept now is what RECOVER holds: a second call writes nothing.
  ForgetKeptProposal(program);
  if (saved.written)
    result.lines = {"PNX was told to end; the changed proposal was kept as RECOVER.PNX."};
  else if (!saved.failure.ok)
    result.lines = {"PNX was told to end; the changed proposal could not be kept: " + saved.failure.text()};
  return result;
}

void InstallHangUpHook(Program& program, std::function<void(const StartUpResult&)> leave) {
  program.ui.onHangUp = [&program, leave = std::move(leave)](Ui&) { leave(KeepWorkAfterHangUp(program)); };
}

void ShowRecoveryNotice(Program& program) {
  platform::FileKit kit;
  if (platform::FileExists(kit, kRecoveryFile) == 0) return;
  StatusLine(program.ui, msg::Blank);  // the load's "Please Wait..." is over
  ShowNotice(program, kRecoveryNotice);
}

}  // namespace pnx
