// The team disks: the files each management or union team receives, copied
// from the working folder to drive A: or B: (the folders A and B of the
// working folder) as the lists PNXM.LST and PNXU.LST say, the side's
// parameter file becoming PNX.PRM there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "screen/menu.h"
#include "screen/ui.h"

namespace pnx {

enum class TeamDisk { Management = 1, Union = 2 };

// Disks made since the drive was chosen.
struct TeamDiskCounts {
  int management = 0;
  int unionTeam = 0;
};

// "PNXM.LST" or "PNXU.LST".
std::string_view DiskListFile(TeamDisk disk);

// The name a listed file takes on the disk: "PNX.PRM" for any parameter
// file, "VERSION.BAT" for a name holding "VERSION", else the name as listed.
std::string DiskFileName(std::string_view listed);

// The prompt before each disk, with the counts so far.
std::string DiskPrompt(char drive, const TeamDiskCounts& counts);

// The message of a failed copy: the kit error code, its words and the file.
std::string CopyErrorText(int code, std::string_view file);

// The names a list file holds, or why it cannot be used: it is missing or
// unreadable, a line is empty, a line is not the name of a file of this
// folder, or it names no file at all. A refused list copies nothing: `names`
// is left empty.
Failure ReadDiskList(std::string_view listFile, std::vector<std::string>& names);

// Copies the files of a list to the drive, showing each name; on a failure
// the error is shown until a key. True when every file was copied.
bool CopyTeamDisk(Ui& ui, char drive, const std::vector<std::string>& names);

// "Copy Disks": the drive menu, the disk kind menu and one disk after
// another until Esc. The menus open beside the highlighted entry of menu
// level `besideLevel`. Started from drive A: or B: (`currentDrive`, a
// letter), the other diskette drive is taken without asking.
void CopyDisks(Ui& ui, MenuState& menus, int besideLevel, int currentDrive);

}  // namespace pnx
