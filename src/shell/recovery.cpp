#include "shell/recovery.h"

#include <utility>

#include "files/proposal_file.h"
#include "platform/filekit.h"
#include "shell/menu_tree.h"

namespace pnx {

namespace {

constexpr char kRecoveryFile[] = "RECOVER.PNX";

constexpr char kRecoveryNotice[] =
    "A changed proposal was kept as RECOVER when PNX was last closed without saving.  To load it, "
    "press Alt-F, choose Retrieve File, then RECOVER.  Press any key to go on.";

}  // namespace

void KeepCurrentProposal(Program& program) {
  program.proposalFiles.kept = KeepProposal(program.vars, program.config, program.model.results);
}

void ForgetKeptProposal(Program& program) { program.proposalFiles.kept = {}; }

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

std::vector<std::string> HangUpLines(const RecoverySave& saved) {
  if (saved.written) return {"PNX was told to end; the changed proposal was kept as RECOVER.PNX."};
  if (!saved.failure.ok)
    return {"PNX was told to end; the changed proposal could not be kept: " + saved.failure.text()};
  return {};
}

void InstallHangUpHook(Program& program, std::function<void(const std::vector<std::string>&)> leave) {
  program.ui.onHangUp = [&program, leave = std::move(leave)](Ui&) {
    const RecoverySave saved = SaveRecoveryProposal(program);
    // Should `leave` return (a test's), a second hang-up keeps nothing twice.
    ForgetKeptProposal(program);
    leave(HangUpLines(saved));
  };
}

void ShowRecoveryNotice(Program& program) {
  platform::FileKit kit;
  if (platform::FileExists(kit, kRecoveryFile) == 0) return;
  ShowNotice(program, kRecoveryNotice);
}

}  // namespace pnx
