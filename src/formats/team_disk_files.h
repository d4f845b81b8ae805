// The team disks' files: the lists PNXM.LST and PNXU.LST name the files
// each management or union team receives; copied from the working folder to
// drive A: or B: (the folders A and B of the working folder), the side's
// parameter file becoming PNX.PRM there.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace pnx {

enum class TeamDisk { Management = 1, Union = 2 };

// "PNXM.LST" or "PNXU.LST".
std::string_view DiskListFile(TeamDisk disk);

// The name a listed file takes on the disk: "PNX.PRM" for any parameter
// file, "VERSION.BAT" for a name holding "VERSION", else the name as listed.
std::string DiskFileName(std::string_view listed);

// The names a list file holds, or why it cannot be used: it is missing or
// unreadable, a line is empty, a line is not the name of a file of this
// folder, or it names no file at all. A refused list copies nothing: `names`
// is left empty.
Failure ReadDiskList(std::string_view listFile, std::vector<std::string>& names);

// The message of a failed copy: the kit error code, its words and the file.
std::string CopyErrorText(int code, std::string_view file);

// Told before and after each file is copied.
struct DiskCopyWatch {
  std::function<void(const std::string& name)> starting;
  std::function<void()> done;
};

// Copies the listed files to the drive in order, each under its disk name,
// and stops at the first that fails: the failure carries the kit error code
// and CopyErrorText's message.
Failure CopyDiskFiles(char drive, const std::vector<std::string>& names, const DiskCopyWatch& watch = {});

}  // namespace pnx
