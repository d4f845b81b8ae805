// The printer device "PRN": a file is handed to the system's print spooler.
#pragma once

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

// Reaps, without waiting, the spoolers earlier prints left running; the
// failures of those that have ended badly, one text each.
std::vector<std::string> FinishedPrintJobs();
// Spoolers still running.
int PendingPrintJobs();

}  // namespace pnx::platform
