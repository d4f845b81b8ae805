// pnx --setup DIR [--side union|management|instructor]: a folder of the
// student's own made from the installed (or built) sample exercise, without
// starting the screen. The instructor's side gets the whole kit; a team's side
// gets what its team disk would hold (PNXM.LST or PNXU.LST), the side's
// parameter file as PNX.PRM. Files the folder already has (compared without
// regard to case) are kept as they are.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace pnx {

enum class Side { Instructor, Management, Union };

// "instructor", "management" or "union" in any case; nullopt otherwise.
std::optional<Side> SideFromName(std::string_view name);
std::string_view SideName(Side side);

struct SetupRequest {
  std::string folder;
  Side side = Side::Instructor;
};

// The request on a command line that holds "--setup" (nullopt when "--setup"
// is not there); a failure says what is wrong with it.
Failure ParseSetupRequest(const std::vector<std::string>& args, std::optional<SetupRequest>& request);

// The kit beside an installed program (EXEDIR/../share/pnx), else the build's
// kit folder; empty when neither holds a PNX.PRM.
std::string FindKitFolder(const std::string& executableFolder, const std::string& buildKitFolder);

struct SetupResult {
  std::vector<std::string> copied;  // names as written in the folder
  std::vector<std::string> kept;    // names the folder already had
  Failure failure;                  // what stopped the copy
  int status = 0;                   // 0 done, 1 a file not written, 2 the kit unusable
};

// Copies the side's files from the kit into the folder, creating it.
SetupResult SetUpFolder(const std::string& kitFolder, const std::string& folder, Side side);

// Runs "--setup" when the command line asks for it and returns the exit
// status; nullopt when it does not ask, so the program starts as usual.
std::optional<int> RunSetupIfAsked(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace pnx
