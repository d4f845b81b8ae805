#include "windows/team_disks.h"

#include <cctype>

#include "core/numbers.h"
#include "platform/dosfiles.h"
#include "platform/filekit.h"
#include "platform/keys.h"
#include "screen/boxes.h"
#include "screen/keyboard.h"
#include "screen/status.h"
#include "screen/submenu.h"
#include "core/textops.h"

namespace pnx {

namespace {

constexpr std::size_t kCopyBuffer = 4096;
constexpr std::size_t kListLineLength = 128;
// A list names a few dozen files; a larger one is refused before it is read.
constexpr std::size_t kListFileBound = 64 * 1024;
constexpr std::size_t kShownNameLength = 24;
constexpr int kDriveLevel = 2, kKindLevel = 3;
constexpr int kDriveRow = 18, kKindRow = 19, kDriveBottom = 23, kKindBottom = 24;
constexpr int kPromptRow = 17, kPromptWidth = 38;
constexpr int kCopyingRow = 18, kCopyingWidth = 20;
constexpr int kErrorRow = 14, kErrorWidth = 27;
constexpr int kRefusalWidth = 38;
constexpr std::string_view kAnyKey = " Strike any Key to continue";
constexpr std::string_view kNothingCopied = " Nothing was copied.";

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Message boxes are centred: only their top row is placed.
void boxAt(Ui& ui, int row) { LocateCursor(ui.screen, row, 1); }

// A listed name as a message may show it: bytes that are not plain text as
// "?", and no longer than a box line.
std::string shownName(std::string_view name) {
  std::string shown;
  for (char c : name.substr(0, kShownNameLength)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte >= 32 && byte < 127 ? c : '?';
  }
  if (name.size() > kShownNameLength) shown += "...";
  return shown;
}

// "A: Drive" / "B: Drive" and the disk kinds, 1-based.
std::vector<std::string> driveEntries() { return {"", "A: Drive", "B: Drive"}; }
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

std::string_view DiskListFile(TeamDisk disk) {
  return disk == TeamDisk::Management ? "PNXM.LST" : "PNXU.LST";
}

std::string DiskFileName(std::string_view listed) {
  const std::string upper = upperCase(listed);
  if (upper.find(".PRM") != std::string::npos) return "PNX.PRM";
  if (upper.find("VERSION") != std::string::npos) return "VERSION.BAT";
  return std::string(listed);
}

std::string DiskPrompt(char drive, const TeamDiskCounts& counts) {
  return "Latch a formatted diskette in Drive " + std::string(1, drive) + ".  Strike" +
         " ESC to quit, other key to copy (" + NumberText(static_cast<float>(counts.management)) +
         " Mgmt copies so" + " far," + NumberText(static_cast<float>(counts.unionTeam)) + " Union).";
}

std::string CopyErrorText(int code, std::string_view file) {
  std::string words = platform::KitErrorText(code);
  // A code without words of its own names only the file.
  if (words.starts_with("DOS error")) words = "While copying";
  words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
  std::string text = "DOS Error" + NumberText(static_cast<float>(code)) + " has occurred. " + words + ": " +
                     shownName(file) + ".";
  // The drives are folders here, which nobody would guess from the words.
  if (code == platform::kiterr::NotReady && file.size() >= 2 && file[1] == ':') {
    const std::string drive(1, static_cast<char>(std::toupper(static_cast<unsigned char>(file[0]))));
    text += " Drive " + drive + ": is the folder " + drive + " in the working folder, and there is none.";
  }
  return text + std::string(kAnyKey);
}

Failure ReadDiskList(std::string_view listFile, std::vector<std::string>& names) {
  names.clear();
  const std::string name(listFile);
  platform::FileKit kit;
  const int16_t handle = platform::OpenFile(kit, name);
  if (handle < 0) {
    const int code = platform::DosErrorCode(kit);
    return Failure::Of(code, {name + " cannot be read: " + platform::KitErrorText(code) + "."});
  }
  const int32_t size = platform::FileSize(kit, handle);
  if (size > static_cast<int32_t>(kListFileBound)) {
    platform::CloseFile(kit, handle);
    return Failure::Of(platform::kiterr::TooLarge,
                       {name + " cannot be read: " +
                        platform::ReadFailureText(platform::kiterr::TooLarge, kListFileBound) + "."});
  }
  Failure refusal;
  for (int line = 1; !platform::AtEndOfFile(kit, handle); ++line) {
    const int32_t at = platform::FilePosition(kit, handle);
    const std::string text = TrimText(platform::ReadLine(kit, handle, kListLineLength));
    const int16_t error = platform::DosErrorCode(kit);
    const std::string where = name + " line " + IntText(line);
    if (error == platform::kiterr::BufferTooShort) {
      refusal = Failure::Of(where + " is too long.");
    } else if (error != 0) {
      refusal = Failure::Of(error, {name + " cannot be read: " + platform::KitErrorText(error) + "."});
    } else if (text.empty()) {
      // The end-of-file mark an editor may leave after the last line.
      if (size - at == 1) break;
      refusal = Failure::Of(where + " is empty.");
    } else if (line == 1 && text.starts_with("\xEF\xBB\xBF")) {
      refusal = Failure::Of(name + " begins with a UTF-8 byte-order mark (\\xEF\\xBB\\xBF); save it as plain text without one.");
    } else if (!platform::IsPlainFileName(text)) {
      refusal = Failure::Of(where + " is not a DOS file name (up to 8 characters, a point and up to 3, no folder): " +
                            shownName(text) + ".");
    } else {
      names.push_back(text);
      continue;
    }
    break;
  }
  platform::CloseFile(kit, handle);
  if (refusal.ok && names.empty()) refusal = Failure::Of(name + " lists no files.");
  if (!refusal.ok) names.clear();
  return refusal;
}

bool CopyTeamDisk(Ui& ui, char drive, const std::vector<std::string>& names) {
  platform::FileKit kit;
  for (const std::string& name : names) {
    boxAt(ui, kCopyingRow);
    MessageBox(ui, "Copying " + name, kCopyingWidth, ui.colours.boxScheme);
    const std::string target = std::string(1, drive) + ":\\" + DiskFileName(name);
    const int stage = platform::CopyFile(kit, name, target, kCopyBuffer);
    RemoveMessageBox(ui);
    if (platform::DosErrorFlag(kit) != 0) {
      StatusLine(ui, msg::Blank);
      showBoxUntilKey(ui, kErrorRow, CopyErrorText(platform::DosErrorCode(kit), stage == 1 ? name : target),
                      kErrorWidth);
      return false;
    }
  }
  return true;
}

namespace {

// Where a menu of the copy opens: at `row`, beside the highlighted entry of
// the menu at `besideLevel`, kept above `bottom`.
struct BesidePlace {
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
  MenuMode driveMode = current == 'A' || current == 'B' ? MenuMode::DrawOnly : MenuMode::DrawAndRun;
  int driveChoice = current == 'A' ? 2 : 1;
  for (;;) {
    const MenuResult picked =
        pickBeside(ui, menus, drives, {besideLevel, kDriveLevel, kDriveRow, kDriveBottom}, driveMode, driveChoice);
    if (picked.mode == MenuMode::Close) return;
    driveMode = MenuMode::Rerun;
    if (picked.choice == 0) {
      driveMode = MenuMode::Close;
      continue;
    }
    driveChoice = picked.choice;
    const char drive = picked.choice == 1 ? 'A' : 'B';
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
      makeDisks(ui, drive, kind.choice == 1 ? TeamDisk::Management : TeamDisk::Union, counts);
    }
  }
}

}  // namespace pnx
