// What every pnxcalc command shares: its exit status, working in the kit's
// folder, the kit loaded, messages on standard error and text on standard
// output.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "core/failure.h"

namespace pnx {

struct KitSession;

// Exit status of the command. kCalcLeftOut: done, but a proposal file found
// in a folder could not be used and was left out (each is named on
// standard error).
constexpr int kCalcDone = 0, kCalcOutputFailed = 1, kCalcBadInput = 2, kCalcLeftOut = 3;

// Works in the kit's folder, as the program does, and goes back afterwards.
class WorkingFolder {
 public:
  WorkingFolder() = default;
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  ~WorkingFolder();
  Failure enter(const std::string& dir);

 private:
  std::filesystem::path previous_;
  bool entered_ = false;
};

// The exercise as it stands after a fresh start in the current folder:
// catalogue defaults, configuration, parameters, jobs, classes, baseline.
// When the kit cannot be loaded, a failure whose one line is the message's
// lines joined by "; ", as pnxcalc tells it.
Failure LoadKit(KitSession& session);
// "TEAM1" and "TEAM1.PNX" name the same proposal.
std::string ProposalBaseName(std::string name);
// The message on `err` after "pnxcalc: ", made safe to print.
void Tell(std::ostream& err, const std::string& message);
// The message told, then kCalcBadInput or kCalcOutputFailed.
int Fail(std::ostream& err, const std::string& message);
int FailOutput(std::ostream& err, const std::string& message);
// Writes and flushes the text; kCalcOutputFailed with a message when it fails.
int WriteOut(std::ostream& out, const std::string& text, std::ostream& err);
// The text as a JSON string, quotes and escapes included.
void appendJsonString(std::string& out, const std::string& text);

}  // namespace pnx
