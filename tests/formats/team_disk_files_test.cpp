/*
 * Copies listed files from the working folder to a folder that stands for a disk drive, and reads
 * the list of names such a copy takes. CopyDiskFiles works through the names in order, reports
 * each to an optional watch and stops at the first failure. Results come back as a Failure, whose
 * code and text are both checked.
 */
#include "formats/team_disk_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dosfiles.h"
#include "support/temp_folder.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

class TeamDiskFiles : public testing::InTempFolder {
 protected:
  // Folder A plays drive A:, and there is no folder B, which gives the drive that isn't ready.
  void SetUp() override {
    fs::create_directory(folder() / "A");
    Write("PNXU.PRM", std::string_view("union parameters"));
    Write("JOBS.REC", std::string_view("jobs"));
  }
};

// The copy needs no screen: each file goes under its disk name, the watch
// sees every file start and end.
TEST_F(TeamDiskFiles, ListedFilesAreCopiedUnderTheirDiskNames) {
  // Starts and ends go into one list, so their order shows that a file ends before the next one
  // starts.
  std::vector<std::string> events;
  const DiskCopyWatch watch{[&](const std::string& name) { events.push_back("+" + name); },
                            [&] { events.push_back("-"); }};
  const Failure copied = CopyDiskFiles('A', {"PNXU.PRM", "JOBS.REC"}, watch);
  ASSERT_TRUE(copied.ok) << copied.text();
  // PNXU.PRM loses its U on the disk, while JOBS.REC keeps its name.
  EXPECT_EQ(ReadText("A/PNX.PRM"), "union parameters");
  EXPECT_EQ(ReadText("A/JOBS.REC"), "jobs");
  EXPECT_EQ(events, (std::vector<std::string>{"+PNXU.PRM", "-", "+JOBS.REC", "-"}));
}

TEST_F(TeamDiskFiles, TheFirstFileThatFailsStopsTheCopyWithItsKitCode) {
  struct Case {
    const char* what;
    char drive;
    std::vector<std::string> names;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"a listed file missing", 'A', {"MISSING.TXT", "JOBS.REC"}, platform::kiterr::FileNotFound,
       "DOS Error 53 has occurred. File not found: MISSING.TXT."},
      {"no drive folder", 'B', {"JOBS.REC"}, platform::kiterr::NotReady,
       "DOS Error 71 has occurred. Drive not ready: B:\\JOBS.REC. Drive B: is the folder B in the working "
       "folder, and there is none."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Failure copied = CopyDiskFiles(c.drive, c.names);
    EXPECT_FALSE(copied.ok);
    EXPECT_EQ(copied.code, c.code);
    EXPECT_EQ(copied.text(), c.message);
  }
  // JOBS.REC stood after the missing file in the first case, and folder A was there to receive it.
  EXPECT_FALSE(fs::exists(folder() / "A" / "JOBS.REC"));  // nothing after the failed file
}

TEST_F(TeamDiskFiles, ARefusedListLeavesNoNames) {
  Write("PNXU.LST", std::string_view("JOBS.REC\r\n\r\nPNXU.PRM\r\n"));
  // A leftover name shows that the list is emptied even when reading fails.
  std::vector<std::string> names = {"stale"};
  const Failure listed = ReadDiskList(DiskListFile(TeamDisk::Union), names);
  EXPECT_FALSE(listed.ok);
  EXPECT_EQ(listed.text(), "PNXU.LST line 2 is empty.");
  EXPECT_TRUE(names.empty());
  // The line end after the last name doesn't count as an empty line.
  Write("PNXU.LST", std::string_view("JOBS.REC\r\nPNXU.PRM\r\n"));
  ASSERT_TRUE(ReadDiskList("PNXU.LST", names).ok);
  EXPECT_EQ(names, (std::vector<std::string>{"JOBS.REC", "PNXU.PRM"}));
}

}  // namespace
}  // namespace pnx
