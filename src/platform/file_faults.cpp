/*
 * Counts the whole-file writes a thread begins under its innermost plan and returns that plan's
 * errno when both write number and step match. A probe takes its number once, on construction, so
 * each write needs a probe of its own.
 */
#include "platform/file_faults.h"

namespace pnx::platform {

namespace {
thread_local ScopedFileFault* currentPlan = nullptr;
}

const char* FileStepName(FileStep step) {
  switch (step) {
    case FileStep::Open: return "open";
    case FileStep::Write: return "write";
    case FileStep::Sync: return "sync";
    case FileStep::Close: return "close";
    case FileStep::Rename: return "rename";
  }
  return "?";
}

// Plans nest: the outer one is current again when this one goes.
ScopedFileFault::ScopedFileFault(FileFault fault) : fault_(fault), previous_(currentPlan) { currentPlan = this; }

ScopedFileFault::~ScopedFileFault() { currentPlan = previous_; }

FileFaultProbe::FileFaultProbe() : plan_(currentPlan) {
  if (plan_) write_ = ++plan_->begun_;
}

int FileFaultProbe::failure(FileStep step) {
  if (!plan_ || write_ != plan_->fault_.write || step != plan_->fault_.step) return 0;
  plan_->struck_ = true;
  return plan_->fault_.error;
}

}  // namespace pnx::platform
