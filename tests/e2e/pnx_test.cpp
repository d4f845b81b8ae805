// The real program in a real terminal: pnx runs in tmux at 80x25 on a copy
// of the sample exercise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "session_test.h"

namespace pnx::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = PNX_PATH;
const fs::path kKit = fs::path(PNX_BINARY_DIR) / "kit";

class Program : public SessionTest {
 protected:
  Program() : SessionTest("pnx-run") {}
  void CopyKit() {
    for (const auto& entry : fs::directory_iterator(kKit))
      if (entry.is_regular_file() && entry.path().extension() != ".cmake" &&
          entry.path().filename() != "Makefile")
        fs::copy_file(entry.path(), folder() / entry.path().filename());
  }
  // Runs pnx in a shell that reports its exit status, so the screen after
  // exit can be read too.
  void Start(const std::string& arguments) {
    TmuxOptions o;
    o.folder = folder().string();
    ASSERT_TRUE(tmux_.start(kProgram + " " + arguments + "; echo \"EXIT=$?\"; sleep 60", o));
  }
};

TEST_F(Program, TitleThenMainMenuPanelInColourAndEscEnds) {
  CopyKit();
  ASSERT_NO_FATAL_FAILURE(Start(""));
  ASSERT_TRUE(tmux_.waitFor("***** PNX 2.2 *****", 8000)) << tmux_.capture();
  ASSERT_TRUE(tmux_.waitFor("Main Menu", 15000)) << tmux_.capture();
  EXPECT_NE(tmux_.capture().find("Area 6"), std::string::npos);
  EXPECT_NE(Line(25).find("ESC Exit"), std::string::npos) << Line(25);
  // White on blue in the menu, the glyphs of the double frame.
  EXPECT_NE(Line(1, true).find("\x1b[37m\x1b[44m"), std::string::npos) << Line(1, true);
  EXPECT_EQ(Line(1).rfind(" ╔══", 0), 0u) << Line(1);
  EXPECT_EQ(tmux_.query("#{alternate_on}"), "1");

  tmux_.sendKey("Escape");
  ASSERT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();
  EXPECT_EQ(tmux_.query("#{alternate_on}"), "0");
}

TEST_F(Program, NoTitleAndMonochromeSwitches) {
  CopyKit();
  ASSERT_NO_FATAL_FAILURE(Start("/nl /mda"));
  ASSERT_TRUE(tmux_.waitFor("Main Menu", 8000)) << tmux_.capture();
  EXPECT_EQ(tmux_.capture().find("PNX 2.2"), std::string::npos);
  EXPECT_EQ(Line(1, true).find("\x1b[44m"), std::string::npos) << Line(1, true);
  tmux_.sendKey("Escape");
  EXPECT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();
}

TEST_F(Program, MissingParameterFileStopsWithItsMessageAfterTheTerminalIsBack) {
  ASSERT_NO_FATAL_FAILURE(Start("/NL"));
  ASSERT_TRUE(tmux_.waitFor("EXIT=1", 8000)) << tmux_.capture();
  std::string screen = tmux_.capture();
  EXPECT_NE(screen.find("Parameter File PNX.PRM Not Found\nPNX cannot run"), std::string::npos)
      << screen;
  EXPECT_EQ(tmux_.query("#{alternate_on}"), "0");
}

TEST_F(Program, ShortJobFileStopsNamingTheFile) {
  CopyKit();
  fs::resize_file(folder() / "JOBS.REC", 52 * 12);
  ASSERT_NO_FATAL_FAILURE(Start("/NL"));
  ASSERT_TRUE(tmux_.waitFor("EXIT=1", 8000)) << tmux_.capture();
  EXPECT_NE(tmux_.capture().find("JOBS.REC"), std::string::npos) << tmux_.capture();
}

}  // namespace
}  // namespace pnx::e2e
