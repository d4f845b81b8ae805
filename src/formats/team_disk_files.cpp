/*
 * Turns a side's list file into checked file names and copies those files to a drive, wording each
 * failure for the user. ReadDiskList vets the whole list before it hands back a single name, so
 * passing its result to CopyDiskFiles starts no copy from a list with a bad line. The copying
 * itself is not undone: files copied before a failing one are left on the drive. Each of the two
 * works through a file kit of its own and reads the error of a call from that kit.
 */
#include "formats/team_disk_files.h"

#include <cctype>

#include "core/numbers.h"
#include "core/textops.h"
#include "platform/dosfiles.h"
#include "platform/filekit.h"

namespace pnx {

namespace {

constexpr std::size_t kCopyBuffer = 4096;
constexpr std::size_t kListLineLength = 128;
// A list names a few dozen files; a larger one is refused before it is read.
constexpr std::size_t kListFileBound = 64 * 1024;
constexpr std::size_t kShownNameLength = 24;

// A listed name as a message may show it: bytes that are not plain text as
// "?", and no longer than a box line.
std::string shownName(std::string_view name) {
  std::string shown;
  for (char c : name.substr(0, kShownNameLength)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte >= 32 && byte < 127 ? c : '?';
  }
  // The mark comes on top of the 24 characters, so a name of 30 is shown as 27.
  if (name.size() > kShownNameLength) shown += "...";
  return shown;
}

}  // namespace

std::string_view DiskListFile(TeamDisk disk) {
  return disk == TeamDisk::Management ? "PNXM.LST" : "PNXU.LST";
}

// Matches anywhere in the name and in any case, ".PRM" first: "team1.prm" and "VERSION.PRM" both
// become PNX.PRM. Two parameter files in one list would therefore share one target.
std::string DiskFileName(std::string_view listed) {
  const std::string upper = UpperText(listed);
  if (upper.find(".PRM") != std::string::npos) return "PNX.PRM";
  if (upper.find("VERSION") != std::string::npos) return "VERSION.BAT";
  return std::string(listed);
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
    // Only a target path such as "A:\PNX.PRM" gets here; a listed name that passed ReadDiskList
    // has no drive in front.
    const std::string drive(1, static_cast<char>(std::toupper(static_cast<unsigned char>(file[0]))));
    text += " Drive " + drive + ": is the folder " + drive + " in the working folder, and there is none.";
  }
  return text;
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
    // Taken before the read, so that size - at below counts the bytes from the start of this line:
    // "A.DAT", CR LF and a one-byte mark make 8 bytes, the second line starts at 7, and 8 - 7 = 1
    // ends the list without a refusal.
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
      refusal = Failure::Of(name + " begins with a UTF-8 byte-order mark (\\xEF\\xBB\\xBF); save it as plain text "
                                   "without one.");
    } else if (!platform::IsPlainFileName(text)) {
      refusal = Failure::Of(where + " is not a DOS file name (up to 8 characters, a point and up to 3, no folder): " +
                            shownName(text) + ".");
    } else {
      names.push_back(text);
      continue;
    }
    // Only a good name continues the loop, so the first bad line decides the refusal.
    break;
  }
  platform::CloseFile(kit, handle);
  if (refusal.ok && names.empty()) refusal = Failure::Of(name + " lists no files.");
  // Drops the good names gathered before the bad line.
  if (!refusal.ok) names.clear();
  return refusal;
}

Failure CopyDiskFiles(char drive, const std::vector<std::string>& names, const DiskCopyWatch& watch) {
  platform::FileKit kit;
  for (const std::string& name : names) {
    if (watch.starting) watch.starting(name);
    const std::string target = std::string(1, drive) + ":\\" + DiskFileName(name);
    // Stage 1 blames the listed source file; any other stage blames the target.
    const int stage = platform::CopyFile(kit, name, target, kCopyBuffer);
    // Called before the error check, so a failed copy is also reported as ended.
    if (watch.done) watch.done();
    if (platform::DosErrorFlag(kit) != 0) {
      const int code = platform::DosErrorCode(kit);
      return Failure::Of(code, {CopyErrorText(code, stage == 1 ? name : target)});
    }
  }
  return {};
}

}  // namespace pnx
