// The whole-file writer under a process that is killed at any moment: the
// file is always one whole version, never a mix or a stump.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "platform/dosfiles.h"
#include "platform/file_faults.h"
#include "support/temp_folder.h"

namespace pnx::platform {
namespace {

class WholeFile : public pnx::testing::InTempFolder {};

TEST_F(WholeFile, AKilledSaveLeavesOneWholeVersion) {
  // Two versions of different sizes, so a mix or a stump would show.
  const std::string first(200000, 'a'), second(150001, 'b');
  ASSERT_EQ(WriteWholeFile("TEAM.PNX", first), 0);
  std::mt19937 random(20261224);
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 0;; ++n) WriteWholeFile("TEAM.PNX", n % 2 ? first : second);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string text = Read("TEAM.PNX").empty() ? "" : ReadText("TEAM.PNX");
    EXPECT_TRUE(text == first || text == second) << "round " << round << ": " << text.size() << " bytes";
  }
}

TEST_F(WholeFile, AFaultLeavesNoTemporaryFileAndTheOldText) {
  ASSERT_EQ(WriteWholeFile("REPORT.TXT", std::string("old")), 0);
  for (FileStep step : kFileSteps) {
    SCOPED_TRACE(FileStepName(step));
    ScopedFileFault fault({.step = step, .error = ENOSPC, .write = 1});
    EXPECT_NE(WriteWholeFile("REPORT.TXT", std::string("new")), 0);
    EXPECT_TRUE(fault.struck());
    EXPECT_EQ(ReadText("REPORT.TXT"), "old");
    EXPECT_EQ(folder().files(), std::vector<std::string>{"REPORT.TXT"});
  }
  // Faults are planned for one write only; the next goes through.
  ScopedFileFault second({.step = FileStep::Write, .error = EIO, .write = 2});
  EXPECT_EQ(WriteWholeFile("REPORT.TXT", std::string("new")), 0);
  EXPECT_FALSE(second.struck());
  EXPECT_EQ(ReadText("REPORT.TXT"), "new");
}

}  // namespace
}  // namespace pnx::platform
