// Proposal files in a real terminal: a proposal saved under a new name is
// there again after a restart with F9.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "session_test.h"

namespace pnx::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = PNX_PATH;

class ProposalFiles : public SessionTest {
 protected:
  ProposalFiles() : SessionTest("files") {}
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped()) return;
    CopyKit();
    TmuxOptions o;
    o.folder = folder().string();
    ASSERT_TRUE(tmux_.start(kProgram + " /NL; echo \"EXIT=$?\"; sleep 60", o));
    ASSERT_TRUE(tmux_.waitFor("Information & Help", 15000)) << tmux_.capture();
  }
  // Polls for a file the program writes, for up to five seconds.
  bool WaitForFile(const std::string& name) const {
    for (int i = 0; i < 100; ++i) {
      if (fs::exists(folder() / name)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Alt-F, then Save File (up) or Retrieve File (down) from wherever the bar is.
  void OpenFiles(const std::string& move) {
    tmux_.sendKey("M-f");
    ASSERT_TRUE(tmux_.waitFor("Retrieve File")) << tmux_.capture();
    tmux_.sendKeys({move, "Enter"});
  }
};

TEST_F(ProposalFiles, SavedUnderANewNameAndRetrievedAfterARestart) {
  // MGMT1, a three-year contract of 2 percent raises, first in the list.
  ASSERT_NO_FATAL_FAILURE(OpenFiles("Down"));
  ASSERT_TRUE(tmux_.waitFor("UNION1")) << tmux_.capture();
  tmux_.sendKey("Enter");
  ASSERT_TRUE(tmux_.waitForGone("UNION1")) << tmux_.capture();

  // Saved as TEAM9: "< NEW >" at the top of the list, the name typed over it.
  ASSERT_NO_FATAL_FAILURE(OpenFiles("Up"));
  ASSERT_TRUE(tmux_.waitFor("< NEW >")) << tmux_.capture();
  tmux_.sendKeys({"Home", "Enter"});
  tmux_.sendText("TEAM9");
  tmux_.sendKey("Enter");
  ASSERT_TRUE(WaitForFile("TEAM9.PNX")) << tmux_.capture();

  // F9 in the exit dialog: every default back, a one-year contract.
  tmux_.sendKey("Escape");
  ASSERT_TRUE(tmux_.waitFor("You are about to exit.")) << tmux_.capture();
  tmux_.sendKey("F9");
  ASSERT_TRUE(tmux_.waitForGone("You are about to exit.", 15000)) << tmux_.capture();
  ASSERT_TRUE(tmux_.waitFor("Information & Help", 15000)) << tmux_.capture();

  // Retrieved again: TEAM9, the proposal in use, is the one highlighted.
  ASSERT_NO_FATAL_FAILURE(OpenFiles("Down"));
  ASSERT_TRUE(tmux_.waitFor("TEAM9")) << tmux_.capture();
  tmux_.sendKey("Enter");
  ASSERT_TRUE(tmux_.waitFor("Retrieved TEAM9")) << tmux_.capture();

  // The contract summary shows the three years and the raises again.
  // One key at a time: the menus drop keys typed ahead of them.
  tmux_.sendKey("4");
  ASSERT_TRUE(tmux_.waitFor("Contract Summary")) << tmux_.capture();
  tmux_.sendKey("1");
  ASSERT_TRUE(tmux_.waitFor("Year 3")) << tmux_.capture();
  const std::string screen = tmux_.capture();
  EXPECT_NE(screen.find("2.0%"), std::string::npos) << screen;
  tmux_.sendKeys({"Escape", "Escape", "Escape"});
  ASSERT_TRUE(tmux_.waitFor("You are about to exit.")) << tmux_.capture();
  tmux_.sendKey("Escape");
  ASSERT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();
}

}  // namespace
}  // namespace pnx::e2e
