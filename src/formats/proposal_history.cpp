/*
 * Keeps earlier versions of a proposal as copies in a history folder and lists them again.
 * KeepEarlierVersion has to run before the proposal is overwritten, since it copies the files as
 * they stand and names the copies after the proposal's last write time. That name is the only
 * record of a version: HistoryStem builds it, and HistoryVersions gets proposal, time and serial
 * back through ParseHistoryStem. The two must therefore change together, or existing copies drop
 * out of the list.
 */
#include "formats/proposal_history.h"
#include "core/textops.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "core/numbers.h"
#include "platform/dosfiles.h"
#include "platform/filekit.h"

namespace pnx {

namespace {

constexpr std::size_t kCopyBuffer = 4096;
constexpr char kProposalExtension[] = ".PNX";
constexpr char kUserItemExtension[] = ".nid";

// The fixed width matters: ParseHistoryStem cuts date and time out by position, counted from the
// end.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + IntText(n); }

std::tm localTime(int64_t writtenAt) {
  const std::time_t t = static_cast<std::time_t>(writtenAt);
  std::tm parts{};
  localtime_r(&t, &parts);
  return parts;
}

bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string inHistory(const std::string& stem, const char* extension) {
  return std::string(kHistoryFolder) + "/" + stem + extension;
}

// A file that cannot be read counts as different, so freeStem moves on to another serial and does
// not take the old copy for a match.
bool sameBytes(const std::string& a, const std::string& b) {
  const std::optional<Bytes> first = platform::ReadWholeFile(a), second = platform::ReadWholeFile(b);
  return first && second && *first == *second;
}

// The first stem of this second no earlier copy took; `kept` when a copy of
// this second already holds these very files (a save that failed after its
// copy was made, then tried again).
std::string freeStem(platform::FileKit& kit, const std::string& name, int64_t writtenAt, bool& kept) {
  // `kept` must be false on entry, because a free first stem returns without setting it. The .PNX
  // copy alone decides whether a stem is taken.
  for (int serial = 1;; ++serial) {
    std::string stem = HistoryStem(name, writtenAt, serial);
    const std::string copy = inHistory(stem, kProposalExtension);
    if (!platform::FileExists(kit, copy)) return stem;
    const std::string items = name + kUserItemExtension, itemsCopy = inHistory(stem, kUserItemExtension);
    // Without user items now, the copy matches only if it has none either.
    const bool itemsMatch = platform::FileExists(kit, items) != 0 ? sameBytes(itemsCopy, items)
                                                                  : platform::FileExists(kit, itemsCopy) == 0;
    kept = itemsMatch && sameBytes(copy, name + kProposalExtension);
    if (kept) return stem;
  }
}

}  // namespace

// Serial 1 adds no suffix: TEAM1 written on 5 March 2024 at 14:07:09 local time gives
// TEAM1-20240305-140709, and serial 2 gives TEAM1-20240305-140709-2.
std::string HistoryStem(const std::string& name, int64_t writtenAt, int serial) {
  const std::tm t = localTime(writtenAt);
  std::string stem = name + "-" + IntText(t.tm_year + 1900) + twoDigits(t.tm_mon + 1) + twoDigits(t.tm_mday) +
                     "-" + twoDigits(t.tm_hour) + twoDigits(t.tm_min) + twoDigits(t.tm_sec);
  return serial > 1 ? stem + "-" + IntText(serial) : stem;
}

std::optional<HistoryVersion> ParseHistoryStem(const std::string& stem) {
  // NAME-YYYYMMDD-HHMMSS[-N]; the name may hold '-' itself.
  std::string rest = stem;
  int serial = 1;
  const std::size_t last = rest.rfind('-');
  // At most five digits count as a serial, so the six-digit time of a stem without one is not
  // mistaken for it, and stoi cannot overflow.
  if (last != std::string::npos && allDigits(rest.substr(last + 1)) && rest.size() - last - 1 < 6) {
    serial = std::stoi(rest.substr(last + 1));
    // HistoryStem never writes a serial below 2, so such a stem is not one of its own.
    if (serial < 2) return std::nullopt;
    rest.resize(last);
  }
  constexpr std::size_t kStampLength = 16;  // -YYYYMMDD-HHMMSS
  // A length of exactly 16 would leave an empty name, so it is refused too.
  if (rest.size() <= kStampLength || rest[rest.size() - kStampLength] != '-' ||
      rest[rest.size() - 7] != '-')
    return std::nullopt;
  const std::string date = rest.substr(rest.size() - 15, 8), time = rest.substr(rest.size() - 6);
  if (!allDigits(date) || !allDigits(time)) return std::nullopt;
  std::tm t{};
  t.tm_year = std::stoi(date.substr(0, 4)) - 1900;
  t.tm_mon = std::stoi(date.substr(4, 2)) - 1;
  t.tm_mday = std::stoi(date.substr(6, 2));
  t.tm_hour = std::stoi(time.substr(0, 2));
  t.tm_min = std::stoi(time.substr(2, 2));
  t.tm_sec = std::stoi(time.substr(4, 2));
  // Lets mktime work out whether daylight saving applied; 0 would put summer copies an hour off.
  t.tm_isdst = -1;
  if (t.tm_mon > 11 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 || t.tm_sec > 60)
    return std::nullopt;
  const std::time_t at = std::mktime(&t);
  if (at == static_cast<std::time_t>(-1)) return std::nullopt;
  return HistoryVersion{rest.substr(0, rest.size() - kStampLength), stem, static_cast<int64_t>(at), serial};
}

std::string HistoryTimeText(int64_t writtenAt) {
  const std::tm t = localTime(writtenAt);
  return IntText(t.tm_year + 1900) + "-" + twoDigits(t.tm_mon + 1) + "-" + twoDigits(t.tm_mday) + " " +
         twoDigits(t.tm_hour) + ":" + twoDigits(t.tm_min) + ":" + twoDigits(t.tm_sec);
}

// `replacing` stays unset when there is no proposal to lose. On success `stem` names the copy, new
// or already there; on failure `error` is set and `stem` is not.
HistoryKeep KeepEarlierVersion(const std::string& name) {
  HistoryKeep keep;
  platform::FileKit kit;
  const std::string proposal = name + kProposalExtension, userItems = name + kUserItemExtension;
  if (!platform::FileExists(kit, proposal)) return keep;
  keep.replacing = true;
  const std::optional<int64_t> writtenAt = platform::FileWriteTime(kit, proposal);
  if (writtenAt) platform::MakeFolder(kit, kHistoryFolder);
  if (kit.error != 0) {
    keep.error = kit.error;
    return keep;
  }
  bool kept = false;
  const std::string stem = freeStem(kit, name, *writtenAt, kept);
  if (kept) {
    keep.stem = stem;
    return keep;
  }
  platform::CopyFile(kit, proposal, inHistory(stem, kProposalExtension), kCopyBuffer);
  if (kit.error == 0 && platform::FileExists(kit, userItems)) {
    platform::CopyFile(kit, userItems, inHistory(stem, kUserItemExtension), kCopyBuffer);
    if (kit.error != 0) {
      const int16_t failed = kit.error;
      // Takes back the proposal's copy, so that no version is listed without the user items that
      // belonged to it.
      std::remove(platform::ResolveName(inHistory(stem, kProposalExtension)).c_str());
      kit.error = failed;
    }
  }
  keep.error = kit.error;
  if (keep.error == 0) keep.stem = stem;
  return keep;
}

// An empty `name` lists the versions of all proposals; otherwise case is ignored. A missing
// history folder gives an empty list.
std::vector<HistoryVersion> HistoryVersions(const std::filesystem::path& folder, const std::string& name) {
  std::vector<HistoryVersion> versions;
  std::error_code ec;
  std::filesystem::path history = folder / kHistoryFolder;
  // The folder in any case, as the program finds its files.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (UpperText(entry.path().filename().string()) == UpperText(kHistoryFolder) && entry.is_directory(ec))
      history = entry.path();
  for (const auto& entry : std::filesystem::directory_iterator(history, ec)) {
    const std::filesystem::path file = entry.path().filename();
    if (UpperText(file.extension().string()) != kProposalExtension || !entry.is_regular_file(ec)) continue;
    std::optional<HistoryVersion> version = ParseHistoryStem(file.stem().string());
    if (!version || (!name.empty() && UpperText(version->name) != UpperText(name))) continue;
    version->stem = file.stem().string();
    versions.push_back(*version);
  }
  // Oldest first. Serials compare as numbers, so within one second 2 comes before 10, which
  // sorting by file name would reverse.
  std::sort(versions.begin(), versions.end(), [](const HistoryVersion& a, const HistoryVersion& b) {
    if (a.writtenAt != b.writtenAt) return a.writtenAt < b.writtenAt;
    return a.serial < b.serial;
  });
  return versions;
}

}  // namespace pnx
