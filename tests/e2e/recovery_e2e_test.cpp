// A proposal survives a closed terminal: pnx runs in tmux on a copy of the
// sample exercise, an item is changed, and the program is told to end by a
// signal to its process or by the terminal going away.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "session_test.h"

namespace pnx::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = PNX_PATH;
const fs::path kKit = fs::path(PNX_BINARY_DIR) / "kit";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first number of a proposal file's fifth line: the length of contract.
std::string ContractLength(const std::string& proposal) {
  std::istringstream lines(proposal);
  std::string line;
  for (int n = 0; n < 5 && std::getline(lines, line); ++n) {
  }
  std::istringstream numbers(line);
  std::string first;
  numbers >> first;
  return first;
}

class Recovery : public SessionTest {
 protected:
  Recovery() : SessionTest("recovery") {}
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped()) return;
    for (const auto& entry : fs::directory_iterator(kKit))
      if (entry.is_regular_file() && entry.path().extension() != ".cmake" && entry.path().filename() != "Makefile")
        fs::copy_file(entry.path(), folder() / entry.path().filename());
  }
  // pnx with its process id in pnx.pid; the terminal's modes are recorded
  // before it starts and after it ends.
  void Start() {
    fs::remove(folder() / "pnx.pid");
    TmuxOptions o;
    o.folder = folder().string();
    const std::string command = "ulimit -c 0; stty -g > before.stty; sh -c 'echo $$ > pnx.pid; exec " + kProgram +
                                " /NL'; echo \"EXIT=$?\"; stty -g > after.stty; sleep 60";
    // A server just killed may still hold its socket for a moment.
    bool started = false;
    for (int attempt = 0; attempt < 40 && !started; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      started = tmux_.start(command, o);
    }
    ASSERT_TRUE(started);
  }
  pid_t ProgramPid() const {
    pid_t pid = 0;
    std::ifstream(folder() / "pnx.pid") >> pid;
    return pid;
  }
  // Polls for a file the program writes, for up to five seconds.
  bool WaitForFile(const std::string& name) const {
    for (int i = 0; i < 100; ++i) {
      if (fs::exists(folder() / name)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Contract Proposals, Length of Contract, one year more, left in its editor.
  void ChangeTheContractLength() {
    ASSERT_TRUE(tmux_.waitFor("Information & Help", 15000)) << tmux_.capture();
    tmux_.sendKeys({"2", "1"});
    ASSERT_TRUE(tmux_.waitFor("1 Year(s)")) << tmux_.capture();
    tmux_.sendKey("Right");
    ASSERT_TRUE(tmux_.waitFor("2 Year(s)")) << tmux_.capture();
  }
};

TEST_F(Recovery, AChangedProposalIsKeptWhenTheProgramIsToldToEnd) {
  struct Case {
    const char* how;
    int signal;  // 0: the terminal itself goes away
    const char* exit;
  };
  for (const Case& c : {Case{"SIGHUP", SIGHUP, "EXIT=129"}, Case{"SIGTERM", SIGTERM, "EXIT=143"},
                        Case{"SIGINT", SIGINT, "EXIT=130"}, Case{"SIGQUIT", SIGQUIT, "EXIT=131"},
                        Case{"the terminal closed", 0, ""}}) {
    SCOPED_TRACE(c.how);
    fs::remove(folder() / "RECOVER.PNX");
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ChangeTheContractLength());
    if (c.signal != 0) {
      ASSERT_TRUE(WaitForFile("pnx.pid"));
      ASSERT_EQ(::kill(ProgramPid(), c.signal), 0);
      ASSERT_TRUE(tmux_.waitFor(c.exit)) << tmux_.capture();
      EXPECT_NE(tmux_.capture().find("kept as RECOVER.PNX"), std::string::npos) << tmux_.capture();
      // The terminal is the shell's again, in the modes it had before.
      EXPECT_EQ(tmux_.query("#{alternate_on}"), "0");
      ASSERT_TRUE(WaitForFile("after.stty"));
      EXPECT_EQ(ReadFile(folder() / "after.stty"), ReadFile(folder() / "before.stty"));
      tmux_.kill();
    } else {
      tmux_.kill();
      ASSERT_TRUE(WaitForFile("RECOVER.PNX"));
    }
    EXPECT_EQ(ContractLength(ReadFile(folder() / "RECOVER.PNX")), "2");
  }

  // The next start offers the proposal with one key; N goes on to the main
  // menu and leaves it for later.
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(tmux_.waitFor("Load it now? Y/N", 15000)) << tmux_.capture();
  tmux_.sendKey("n");
  ASSERT_TRUE(tmux_.waitForGone("Load it now")) << tmux_.capture();
  EXPECT_NE(tmux_.capture().find("Information & Help"), std::string::npos) << tmux_.capture();
}

TEST_F(Recovery, NothingIsWrittenWhenNothingChanged) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(tmux_.waitFor("Information & Help", 15000)) << tmux_.capture();
  ASSERT_TRUE(WaitForFile("pnx.pid"));
  ASSERT_EQ(::kill(ProgramPid(), SIGHUP), 0);
  ASSERT_TRUE(tmux_.waitFor("EXIT=129")) << tmux_.capture();
  EXPECT_FALSE(fs::exists(folder() / "RECOVER.PNX"));
}

}  // namespace
}  // namespace pnx::e2e
