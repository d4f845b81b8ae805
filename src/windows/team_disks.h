// The team disks' screens: the drive and disk kind menus, the prompt before
// each disk, the file being copied and why a disk was not made. What is
// copied, and how, is formats/team_disk_files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/team_disk_files.h"
#include "screen/menu.h"
#include "screen/ui.h"

namespace pnx {

// Disks made since the drive was chosen.
struct TeamDiskCounts {
  int management = 0;
  int unionTeam = 0;
};

// The prompt before each disk, with the counts so far.
std::string DiskPrompt(char drive, const TeamDiskCounts& counts);

// Copies the files of a list to the drive, showing each name; on a failure
// the error is shown until a key. True when every file was copied.
bool CopyTeamDisk(Ui& ui, char drive, const std::vector<std::string>& names);

// "Copy Disks": the drive menu, the disk kind menu and one disk after
// another until Esc. The menus open beside the highlighted entry of menu
// level `besideLevel`. Started from drive A: or B: (`currentDrive`, a
// letter), the other diskette drive is taken without asking.
void CopyDisks(Ui& ui, MenuState& menus, int besideLevel, int currentDrive);

}  // namespace pnx
