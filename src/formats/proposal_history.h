// The earlier versions of a proposal: before a save replaces NAME.PNX (and
// NAME.nid), the files it replaces are copied into the folder `history`
// beside them as NAME-YYYYMMDD-HHMMSS.PNX (.nid), stamped with the local time
// the replaced version was written, so every round's offer stays readable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pnx {

inline constexpr char kHistoryFolder[] = "history";

// "TEAM1-20270102-164854", with "-2", "-3"... for a second version of the
// same second.
std::string HistoryStem(const std::string& name, int64_t writtenAt, int serial = 1);

struct HistoryVersion {
  std::string name;   // the proposal's name
  std::string stem;   // the file's name without its extension
  int64_t writtenAt;  // seconds since 1970
  int serial = 1;
};
// The proposal and time a history file's stem stands for; none for a stem
// that is not one.
std::optional<HistoryVersion> ParseHistoryStem(const std::string& stem);
// "2027-01-02 16:48:54", in local time.
std::string HistoryTimeText(int64_t writtenAt);

struct HistoryKeep {
  bool replacing = false;  // NAME.PNX was there: a save replaces it
  std::string stem;        // the copy's name in the history folder, when kept
  int error = 0;           // the kit error that stopped the copy, 0 when kept
};
// Copies NAME.PNX and NAME.nid of the current folder into the history
// folder, which is made when missing. Nothing is copied when NAME.PNX is not
// there; a failed copy leaves no half version behind.
HistoryKeep KeepEarlierVersion(const std::string& name);

// The versions of proposal `name` (any case) kept in folder/history, oldest
// first; every proposal's when `name` is empty.
std::vector<HistoryVersion> HistoryVersions(const std::filesystem::path& folder, const std::string& name = "");

}  // namespace pnx
