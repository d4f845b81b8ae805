// Faults made to order under the whole-file writer, so tests can see what a
// full disk, an I/O error or a refused right leaves behind at each step of a
// save. Nothing is injected unless a test installs a plan; the program itself
// never does.
#pragma once

#include <cstddef>

namespace pnx::platform {

// The system calls of one whole-file write, in the order they are made.
enum class FileStep { Open, Write, Sync, Close, Rename };
inline constexpr FileStep kFileSteps[] = {FileStep::Open, FileStep::Write, FileStep::Sync, FileStep::Close,
                                          FileStep::Rename};
const char* FileStepName(FileStep step);

// Fail `step` of the `write`-th whole-file write (1-based, counted from the
// plan's installation) with `error` (an errno value such as ENOSPC).
struct FileFault {
  FileStep step = FileStep::Write;
  int error = 0;
  int write = 1;
};

// Installs a plan for the current thread while it lives.
class ScopedFileFault {
 public:
  explicit ScopedFileFault(FileFault fault);
  ~ScopedFileFault();
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;

  // Whole-file writes begun since the plan was installed, and whether the
  // fault was met.
  int writesBegun() const { return begun_; }
  bool struck() const { return struck_; }

 private:
  friend class FileFaultProbe;
  FileFault fault_;
  int begun_ = 0;
  bool struck_ = false;
  ScopedFileFault* previous_;
};

// What the writer asks at each step: a new write begins, then each step
// returns the errno to fail with, 0 to go on.
class FileFaultProbe {
 public:
  FileFaultProbe();
  int failure(FileStep step);

 private:
  ScopedFileFault* plan_;
  int write_ = 0;
};

}  // namespace pnx::platform
