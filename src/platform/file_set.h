// Files that belong together (a proposal and its user items, the three
// parameter files) replaced as one, whenever the process is killed.
//
// Every new file is first written whole beside its target, and every old one
// kept under a second name; then a small intent file naming them all is
// written (the commit), the new files are renamed into place, and the intent
// file and the old copies are removed. A writer killed before the commit
// leaves the old set with temporaries that the next start removes; one
// killed after it leaves an intent file that the next start or read rolls
// forward. A rename that fails after the commit rolls the set back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "platform/dosfiles.h"

namespace pnx::platform {

struct FileSetMember {
  std::string name;  // as WriteWholeFile takes it; every member in one folder
  Bytes data;
};

struct FileSetOutcome {
  int code = 0;            // the kit error code, 0 when the whole set was replaced
  std::string failedName;  // the member (as named) whose write failed
};

// Replaces the members as one. `write` as for WriteWholeFile (the members'
// bytes only).
FileSetOutcome WriteFileSet(const std::vector<FileSetMember>& members, WriteCall write = nullptr);

struct InterruptedWrites {
  int setsFinished = 0;        // intent files acted on
  int temporariesRemoved = 0;  // files of the program's own writes whose writer is gone
};

// In the folder (a host path; "." for the current one): finishes the sets
// whose writer was killed and removes the temporaries of whole-file writes
// whose writer is gone. A live writer's files are left alone.
InterruptedWrites FinishInterruptedWrites(const std::string& folder = ".");

// The folder of a DOS name, for FinishInterruptedWrites.
std::string FolderOf(std::string_view dosName);

}  // namespace pnx::platform
