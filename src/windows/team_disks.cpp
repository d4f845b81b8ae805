/*
 * Takes the user from a drive menu to a disk kind menu and then into a loop that fills one
 * diskette per key press. The two menus are nested loops steered by the mode handed to the picker
 * on each round, and each loop ends when the picker answers Close. The counts belong to the chosen
 * drive and are passed down by reference to the copying loop, which raises them only after a
 * complete copy.
 */
#include "windows/team_disks.h"

#include <cctype>

#include "core/numbers.h"
#include "platform/keys.h"
#include "screen/boxes.h"
#include "screen/keyboard.h"
#include "screen/status.h"
#include "screen/submenu.h"

namespace pnx {

namespace {

constexpr int kDriveLevel = 2, kKindLevel = 3;
constexpr int kDriveRow = 18, kKindRow = 19, kDriveBottom = 23, kKindBottom = 24;
constexpr int kPromptRow = 17, kPromptWidth = 38;
constexpr int kCopyingRow = 18, kCopyingWidth = 20;
constexpr int kErrorRow = 14, kErrorWidth = 27;
constexpr int kRefusalWidth = 38;
constexpr std::string_view kAnyKey = " Strike any Key to continue";
constexpr std::string_view kNothingCopied = " Nothing was copied.";

// Message boxes are centred: only their top row is placed.
void boxAt(Ui& ui, int row) { LocateCursor(ui.screen, row, 1); }

// "A: Drive" / "B: Drive" and the disk kinds, 1-based.
std::vector<std::string> driveEntries() { return {"", "A: Drive", "B: Drive"}; }
// The order is tied to CopyDisks, which takes choice 1 as the management disk and any other as the
// union one.
std::vector<std::string> kindEntries() { return {"", "Management Disk", "Union Disk"}; }

void showBoxUntilKey(Ui& ui, int row, std::string_view text, int width) {
  boxAt(ui, row);
  MessageBox(ui, text, width, ui.colours.boxScheme);
  GetKey(ui);
  RemoveMessageBox(ui);
}

void showRefusal(Ui& ui, const Failure& refusal) {
  StatusLine(ui, msg::Blank);
  showBoxUntilKey(ui, kErrorRow, refusal.text() + std::string(kNothingCopied) + std::string(kAnyKey), kRefusalWidth);
}

// One disk after another until Esc at the prompt.
void makeDisks(Ui& ui, char drive, TeamDisk disk, TeamDiskCounts& counts) {
  for (;;) {
    StatusLine(ui, msg::Blank);
    boxAt(ui, kPromptRow);
    MessageBox(ui, DiskPrompt(drive, counts), kPromptWidth, ui.colours.boxScheme);
    const int pressed = GetKey(ui);
    RemoveMessageBox(ui);
    if (pressed == key::Esc) return;
    StatusLine(ui, msg::PleaseWait);
    std::vector<std::string> names;
    // The list is read afresh for each disk. A failure here or in the copy goes back to the prompt
    // with the counts unchanged, so the user can change the diskette and strike a key again.
    if (const Failure listed = ReadDiskList(DiskListFile(disk), names); !listed.ok) {
      showRefusal(ui, listed);
      continue;
    }
    if (!CopyTeamDisk(ui, drive, names)) continue;
    StatusLine(ui, msg::Blank);
    ++(disk == TeamDisk::Management ? counts.management : counts.unionTeam);
  }
}

}  // namespace

std::string DiskPrompt(char drive, const TeamDiskCounts& counts) {
  return "Latch a formatted diskette in Drive " + std::string(1, drive) + ".  Strike" +
         " ESC to quit, other key to copy (" + NumberText(static_cast<float>(counts.management)) +
         " Mgmt copies so" + " far," + NumberText(static_cast<float>(counts.unionTeam)) + " Union).";
}

bool CopyTeamDisk(Ui& ui, char drive, const std::vector<std::string>& names) {
  const DiskCopyWatch watch{[&ui](const std::string& name) {
                              boxAt(ui, kCopyingRow);
                              MessageBox(ui, "Copying " + name, kCopyingWidth, ui.colours.boxScheme);
                            },
                            [&ui]() { RemoveMessageBox(ui); }};
  const Failure copied = CopyDiskFiles(drive, names, watch);
  if (copied.ok) return true;
  // Clears the wait message makeDisks put up; after a good copy makeDisks does that itself.
  StatusLine(ui, msg::Blank);
  showBoxUntilKey(ui, kErrorRow, copied.text() + std::string(kAnyKey), kErrorWidth);
  return false;
}

namespace {

// Where a menu of the copy opens: at `row`, beside the highlighted entry of
// the menu at `besideLevel`, kept above `bottom`.
struct BesidePlace {
  // CopyDisks fills these by position, and all four are ints: a changed order would still compile
  // but misplace the menus.
  int besideLevel, level, row, bottom;
};

MenuResult pickBeside(Ui& ui, MenuState& menus, std::vector<std::string>& entries, const BesidePlace& place,
                      MenuMode mode, int choice) {
  SubMenu at;
  PlaceBesideHighlight(menus, place.besideLevel, at);
  LocateCursor(ui.screen, place.row, at.col);
  StatusLine(ui, msg::SubMenu);
  return PickFromMenu(ui, menus, entries,
                      {.level = place.level, .mode = mode, .selection = choice, .bottomBound = place.bottom},
                      ui.colours.menuScheme);
}

}  // namespace

void CopyDisks(Ui& ui, MenuState& menus, int besideLevel, int currentDrive) {
  std::vector<std::string> drives = driveEntries(), kinds = kindEntries();
  const int current = std::toupper(currentDrive);
  // Started from 'A', the choice is set to 2 and the drive becomes 'B'; from 'b', toupper gives
  // 'B', the choice is 1 and the drive 'A'. Any other letter opens the menu on entry 1 and lets
  // the user choose.
  MenuMode driveMode = current == 'A' || current == 'B' ? MenuMode::DrawOnly : MenuMode::DrawAndRun;
  int driveChoice = current == 'A' ? 2 : 1;
  for (;;) {
    const MenuResult picked =
        pickBeside(ui, menus, drives, {besideLevel, kDriveLevel, kDriveRow, kDriveBottom}, driveMode, driveChoice);
    if (picked.mode == MenuMode::Close) return;
    driveMode = MenuMode::Rerun;
    if (picked.choice == 0) {
      // The loop is not left directly: one more round hands Close to the picker, and its answer
      // Close is what returns.
      driveMode = MenuMode::Close;
      continue;
    }
    driveChoice = picked.choice;
    const char drive = picked.choice == 1 ? 'A' : 'B';
    // Declared inside the drive loop, so the counts begin at zero for each drive picked but carry
    // on across both disk kinds.
    TeamDiskCounts counts;
    MenuMode kindMode = MenuMode::DrawAndRun;
    int kindChoice = 1;
    for (;;) {
      const MenuResult kind =
          pickBeside(ui, menus, kinds, {kDriveLevel, kKindLevel, kKindRow, kKindBottom}, kindMode, kindChoice);
      if (kind.mode == MenuMode::Close) break;
      kindMode = MenuMode::Rerun;
      if (kind.choice == 0) {
        // Esc: both boxes close and "Copy Disks" ends.
        kindMode = driveMode = MenuMode::Close;
        continue;
      }
      kindChoice = kind.choice;
      // Esc at the disk prompt comes back here, and the kind menu runs again with the same choice.
      makeDisks(ui, drive, kind.choice == 1 ? TeamDisk::Management : TeamDisk::Union, counts);
    }
  }
}

}  // namespace pnx
