/*
 * Covers how the files a save is about to replace are kept in a history folder. A stem is built
 * from the name, the file's own write time and a serial, and must parse back to the same three.
 * The History fixture writes files with a chosen write time, since that time decides the stem, and
 * KeepEarlierVersion then copies them under it. Failing copies are forced through injected write
 * faults.
 */
#include "formats/proposal_history.h"

#include "formats/kept_proposal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/file_faults.h"
#include "platform/filekit.h"
#include "support/temp_folder.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

TEST(HistoryNames, StemsCarryTheTimeAndReadBack) {
  const int64_t at = 1798900000;  // an instant, shown in local time both ways
  // Dropping the leading "X-" leaves the time part alone, so the bad stems below carry a valid
  // local time in whatever zone the test runs.
  const std::string stamp = HistoryStem("X", at).substr(2);
  struct Case {
    std::string stem;
    bool version;
    std::string name;
    int serial;
  };
  // A first version has no serial in its stem, so an explicit "-1" is refused and each version has
  // one spelling. The last two have a letter in the date and a month 13.
  const Case cases[] = {
      {HistoryStem("TEAM1", at), true, "TEAM1", 1},
      {HistoryStem("TEAM1", at, 3), true, "TEAM1", 3},
      {HistoryStem("A-B", at), true, "A-B", 1},  // a name with a dash of its own
      {"TEAM1-" + stamp + "-1", false, "", 0},
      {"TEAM1", false, "", 0},
      {"-" + stamp, false, "", 0},
      {"TEAM1-2027x102-164854", false, "", 0},
      {"TEAM1-20271302-164854", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    const auto version = ParseHistoryStem(c.stem);
    ASSERT_EQ(version.has_value(), c.version);
    if (!version) continue;
    EXPECT_EQ(version->name, c.name);
    EXPECT_EQ(version->writtenAt, at);
    EXPECT_EQ(version->serial, c.serial);
  }
  EXPECT_EQ(HistoryTimeText(at).size(), 19u);
}

TEST(RecoveryNames, TheRecoveredProposalsAreKnownByName) {
  // The number displaces a letter to stay within eight characters: RECOVER9 is followed by
  // RECOVE10. So RECOVE1 and the nine-character RECOVER10 are refused.
  for (const char* name : {"RECOVER", "recover", "RECOVER2", "RECOVER9", "RECOVE10", "Recove99"})
    EXPECT_TRUE(IsRecoveryName(name)) << name;
  for (const char* name : {"RECOVE", "RECOVERX", "RECOVE1", "RECOVER10", "TEAM1", ""})
    EXPECT_FALSE(IsRecoveryName(name)) << name;
}

class History : public testing::InTempFolder {
 protected:
  void WriteAt(const std::string& name, const std::string& text, int64_t at) {
    folder().write(name, text);
    // Set after the write, which would itself renew the time.
    fs::last_write_time(folder() / name,
                        fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{at}}));
  }
  int64_t WrittenAt(const std::string& name) {
    platform::FileKit kit;
    return *platform::FileWriteTime(kit, name);
  }
};

TEST_F(History, TheReplacedFilesAreCopiedUnderTheirOwnTime) {
  WriteAt("TEAM1.PNX", "first", 1798000000);
  WriteAt("TEAM1.nid", "items", 1798000000);
  const int64_t at = WrittenAt("TEAM1.PNX");
  const HistoryKeep keep = KeepEarlierVersion("TEAM1");
  EXPECT_TRUE(keep.replacing);
  EXPECT_EQ(keep.error, 0);
  EXPECT_EQ(keep.stem, HistoryStem("TEAM1", at));
  EXPECT_EQ(folder().readText("history/" + keep.stem + ".PNX"), "first");
  EXPECT_EQ(folder().readText("history/" + keep.stem + ".nid"), "items");
  // The same version again (a save that failed after its copy) is kept once;
  // another version of the same second takes the next free stem.
  EXPECT_EQ(KeepEarlierVersion("TEAM1").stem, keep.stem);
  // Same second but other contents, so the time alone can't tell the two versions apart.
  WriteAt("TEAM1.PNX", "second", 1798000000);
  EXPECT_EQ(KeepEarlierVersion("team1").stem, HistoryStem("team1", at, 2));
  // The stems differ in case, TEAM1 and team1, yet both belong to one proposal.
  const auto versions = HistoryVersions(folder().path(), "Team1");
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0].serial, 1);
  EXPECT_EQ(versions[1].serial, 2);
}

TEST_F(History, NothingToKeepForANewName) {
  const HistoryKeep keep = KeepEarlierVersion("NEW");
  EXPECT_FALSE(keep.replacing);
  EXPECT_EQ(keep.error, 0);
  EXPECT_FALSE(fs::exists(folder() / "history"));
}

TEST_F(History, AFailedCopyLeavesNoHalfVersion) {
  struct Case {
    const char* what;
    int error;
    int write;  // the whole-file write that fails: 1 the .PNX, 2 the .nid
  };
  const Case cases[] = {{"full disk on the proposal", ENOSPC, 1},
                        {"read-only on the user items", EROFS, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without history, so the emptiness check below sees this case's leftovers
    // only.
    fs::remove_all(folder() / "history");
    WriteAt("TEAM1.PNX", "first", 1798000000);
    WriteAt("TEAM1.nid", "items", 1798000000);
    platform::ScopedFileFault fault({platform::FileStep::Write, c.error, c.write});
    const HistoryKeep keep = KeepEarlierVersion("TEAM1");
    EXPECT_TRUE(keep.replacing);
    EXPECT_NE(keep.error, 0);
    EXPECT_TRUE(keep.stem.empty());
    // When the second write fails the .PNX copy is already there, so an empty folder shows that it
    // was taken away again.
    EXPECT_TRUE(fs::is_empty(folder() / "history"));
  }
  // A file where the folder should be.
  fs::remove_all(folder() / "history");
  folder().write("history", "not a folder");
  EXPECT_NE(KeepEarlierVersion("TEAM1").error, 0);
}

}  // namespace
}  // namespace pnx
