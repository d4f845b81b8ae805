#include "platform/file_set.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace pnx::platform {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended: no writer of that id is alive.
pid_t GoneWriter() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

class FileSets : public testing::InTempFolder {
 protected:
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator("."))
      files[e.path().filename().string()] = ReadText(e.path().filename().string());
    return files;
  }
  std::string Own(const std::string& target, const char* mark, pid_t pid, int serial) const {
    return target + mark + std::to_string(pid) + "-" + std::to_string(serial);
  }
};

TEST_F(FileSets, EveryMemberIsReplacedAndNothingElseIsLeft) {
  Write("A.PNX", std::string_view("a0"));
  ::chmod("A.PNX", 0600);
  const FileSetOutcome written =
      WriteFileSet({{"A.PNX", Bytes{'a', '1'}}, {"A.nid", Bytes{'b', '1'}}, {"A.RCV", Bytes{'c'}}});
  EXPECT_EQ(written.code, 0);
  EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"A.PNX", "a1"}, {"A.nid", "b1"}, {"A.RCV", "c"}}));
  struct stat st;
  ASSERT_EQ(::stat("A.PNX", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the rewritten file keeps its permissions
}

// What a writer killed after its commit leaves is finished the way its
// intent file says: forward to the new set, or back to the old one when a
// rename had failed.
TEST_F(FileSets, AnInterruptedSetIsFinishedTheWayItsIntentFileSays) {
  struct Case {
    const char* direction;
    std::map<std::string, std::string> after;
  };
  const Case cases[] = {
      {"forward", {{"A.PNX", "a1"}, {"A.nid", "b1"}, {"A.CJD", "c1"}}},
      {"back", {{"A.PNX", "a0"}, {"A.nid", "b0"}}},
  };
  // A batch that holds the folder's listing finishes the set the same way and
  // then finds the files the set put in place.
  for (bool listed : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.direction) + (listed ? ", listing held" : ""));
    std::optional<FolderListingScope> listing;
    if (listed) listing.emplace();
    for (const auto& [name, text] : Files()) fs::remove(name);
    const pid_t gone = GoneWriter();
    // A.PNX not renamed yet; A.nid and the new A.CJD renamed before the kill.
    Write("A.PNX", std::string_view("a0"));
    Write(Own("A.PNX", ".pnx-tmp", gone, 1), std::string_view("a1"));
    Write(Own("A.PNX", ".pnx-old", gone, 2), std::string_view("a0"));
    Write("A.nid", std::string_view("b1"));
    Write(Own("A.nid", ".pnx-old", gone, 3), std::string_view("b0"));
    Write("A.CJD", std::string_view("c1"));
    Write(Own("A.PNX", ".pnx-set", gone, 6),
          "PNX file set\n" + std::string(c.direction) + "\nA.PNX\t" + Own("A.PNX", ".pnx-tmp", gone, 1) + "\t" +
              Own("A.PNX", ".pnx-old", gone, 2) + "\nA.nid\t" + Own("A.nid", ".pnx-tmp", gone, 4) + "\t" +
              Own("A.nid", ".pnx-old", gone, 3) + "\nA.CJD\t" + Own("A.CJD", ".pnx-tmp", gone, 5) + "\t-\n");
    ForgetFolderListings();  // the listing is read with the interrupted set in it
    EXPECT_EQ(ResolveName("a.cjd"), "A.CJD");
    const InterruptedWrites done = FinishInterruptedWrites();
    EXPECT_EQ(done.setsFinished, 1);
    EXPECT_EQ(Files(), c.after);
    EXPECT_EQ(ResolveName("a.cjd"), c.after.count("A.CJD") ? "A.CJD" : "a.cjd");
  }
}

// Only the program's own files of a writer that is gone are removed: a live
// writer is still at work, and a name that only looks like one of ours, or
// an intent file that is not one, is left alone.
TEST_F(FileSets, StaleTemporariesOfGoneWritersAreRemovedAndNothingElse) {
  const pid_t gone = GoneWriter();
  const std::string removed[] = {Own("JOBS.REC", ".pnx-tmp", gone, 0), Own("Report.txt", ".pnx-tmp", gone, 12),
                                 Own("PNX.PRM", ".pnx-old", gone, 3),
                                 Own(Own("PNX.PRM", ".pnx-set", gone, 4), ".pnx-tmp", gone, 5)};
  const std::string kept[] = {Own("JOBS.REC", ".pnx-tmp", ::getpid(), 0), Own("JOBS.REC", ".pnx-tmp", ::getppid(), 1),
                              "JOBS.REC.pnx-tmpabc-1", "JOBS.REC.pnx-tmp12", "NOTES.pnx-tmp", "JOBS.REC",
                              Own("PNX.PRM", ".pnx-set", gone, 7)};
  for (const std::string& name : removed) Write(name, std::string_view("x"));
  for (const std::string& name : kept) Write(name, std::string_view("not an intent file"));
  const InterruptedWrites done = FinishInterruptedWrites();
  EXPECT_EQ(done.temporariesRemoved, static_cast<int>(std::size(removed)));
  EXPECT_EQ(done.setsFinished, 0);
  for (const std::string& name : removed) EXPECT_FALSE(fs::exists(name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
}

}  // namespace
}  // namespace pnx::platform
