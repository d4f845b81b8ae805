// The printer device "PRN": a file is handed to the system's print spooler.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace pnx::platform {

// How long PrintFile waits for the spooler to take the job, and what cuts
// the wait short, so a slow spooler never holds the keys or a hang-up.
struct PrintWait {
  int stepMs = 50;  // one pause
  int steps = 40;   // at most this many pauses (about 2 s)
  // Waits about stepMs; true stops the wait at once (a key, a hang-up).
  // Empty: sleeps.
  std::function<bool(int stepMs)> pause;
  // Runs once the spooler has ended: at once, or when a later
  // FinishedPrintJobs reaps it (the file must stay until then).
  std::function<void()> whenOver;
};

// Runs the first spooler program that exists (by default `lp`, else `lpr`)
// with the file name as its one argument, directly and without a shell, its
// output kept off the screen. A spooler that has not ended when the wait is
// over keeps the job: the result is then success, and a failure it ends
// with later is told by FinishedPrintJobs.
Failure PrintFile(std::string_view fileName, const std::vector<std::string>& spoolers = {"lp", "lpr"},
                  const PrintWait& wait = {});

// A text file is printed whole, read at once: at most this many bytes.
constexpr std::size_t kPrintableFileBound = std::size_t{1} << 20;

// Prints a text file of code page 437 as UTF-8: read whole (at most
// kPrintableFileBound bytes) and written to a private copy in a folder of
// its own, so that the job keeps the file's name as its title, which
// PrintFile hands to the spooler. The copy is removed once the spooler is
// done with it, which may be after a later FinishedPrintJobs. A failure says
// why: the file cannot be read, there is no room for the copy, or the
// spooler's failure.
Failure SpoolTextFile(std::string_view fileName, const PrintWait& wait = {},
                      const std::vector<std::string>& spoolers = {"lp", "lpr"});

// Reaps, without waiting, the spoolers earlier prints left running; the
// failures of those that have ended badly, one each.
std::vector<Failure> FinishedPrintJobs();
// Spoolers still running.
int PendingPrintJobs();

}  // namespace pnx::platform
