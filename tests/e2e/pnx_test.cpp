// The real program in a real terminal: pnx runs in tmux at 80x25 on a copy
// of the sample exercise.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "session_test.h"

namespace pnx::e2e {
namespace {

namespace fs = std::filesystem;

// Joined into shell command lines as it stands, so the path has to be a single shell word.
const std::string kProgram = PNX_PATH;

// Runs pnx in the session's tmux pane. The pane is updated while the test goes on, so a key is
// followed by a wait for the text it should bring up or remove before the screen is judged. The
// helpers assert inside themselves, which ends only the helper; callers wrap them in
// ASSERT_NO_FATAL_FAILURE so that the test stops too.
class Program : public SessionTest {
 protected:
  Program() : SessionTest("run") {}
  // Runs pnx in a shell that reports its exit status, so the screen after
  // exit can be read too.
  void Start(const std::string& arguments, const std::string& term = "tmux-256color") {
    StartCommand(kProgram + " " + arguments, term);
  }
  // Any shell command, followed by its exit status.
  void StartCommand(const std::string& command, const std::string& term = "tmux-256color") {
    TmuxOptions o;
    o.folder = folder().string();
    o.termType = term;
    // The shell prints the status once the command has ended, and the sleep keeps the pane alive
    // so that its last screen can still be read. TearDown kills the session long before the minute
    // is over.
    ASSERT_TRUE(tmux_.start(command + "; echo \"EXIT=$?\"; sleep 60", o));
  }
  // Esc on the main menu opens the exit dialog; Esc again ends the program.
  void Quit() {
    // Has to start from the main menu, since deeper down Esc only closes a window. The second Esc
    // waits for the dialog, and the caller waits for the EXIT= line, because this returns before
    // the program has ended.
    tmux_.sendKey("Escape");
    ASSERT_TRUE(tmux_.waitFor("You are about to exit.")) << tmux_.capture();
    tmux_.sendKey("Escape");
  }
};

TEST_F(Program, TitleThenMainMenuPanelInColourAndEscEnds) {
  CopyKit();
  ASSERT_NO_FATAL_FAILURE(Start(""));
  ASSERT_TRUE(tmux_.waitFor("***** PNX 2.2 *****", 8000)) << tmux_.capture();
  // No key is sent here, so the title has to run out by itself; hence the longer limit.
  ASSERT_TRUE(tmux_.waitFor("Information & Help", 15000)) << tmux_.capture();
  EXPECT_NE(tmux_.capture().find("*** PNX 2.2 I ***"), std::string::npos);
  EXPECT_NE(Line(25).find("ESC Exit"), std::string::npos) << Line(25);
  // White on blue in the menu, the glyphs of the double frame.
  EXPECT_NE(Line(1, true).find("\x1b[37m\x1b[44m"), std::string::npos) << Line(1, true);
  // rfind with position 0 can match only at the start of the row, so this is a "starts with" test.
  EXPECT_EQ(Line(1).rfind(" ╔══", 0), 0u) << Line(1);
  // tmux reports 1 while the program draws on the alternate screen. Back at 0 after the exit, the
  // shell's own screen is showing again.
  EXPECT_EQ(tmux_.query("#{alternate_on}"), "1");

  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();
  EXPECT_EQ(tmux_.query("#{alternate_on}"), "0");
}

TEST_F(Program, NoTitleAndMonochromeSwitches) {
  CopyKit();
  ASSERT_NO_FATAL_FAILURE(Start("/nl /mda"));
  ASSERT_TRUE(tmux_.waitFor("Information & Help", 8000)) << tmux_.capture();
  EXPECT_EQ(tmux_.capture().find("***** PNX 2.2"), std::string::npos);
  // 44 is the SGR code for a blue background, which the colour test expects in this same row.
  EXPECT_EQ(Line(1, true).find("\x1b[44m"), std::string::npos) << Line(1, true);
  ASSERT_NO_FATAL_FAILURE(Quit());
  EXPECT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();
}

TEST_F(Program, ParameterEditorEditsATaxRateAndSaveWritesTheThreeFiles) {
  CopyKit();
  ASSERT_NO_FATAL_FAILURE(Start("/NL"));
  ASSERT_TRUE(tmux_.waitFor("Information & Help", 8000)) << tmux_.capture();
  tmux_.sendText("6");
  ASSERT_TRUE(tmux_.waitFor("Save Parameters")) << tmux_.capture();
  tmux_.sendText("5");
  ASSERT_TRUE(tmux_.waitFor("Union Dues %")) << tmux_.capture();
  EXPECT_NE(Line(6).find("Tax Rates"), std::string::npos) << tmux_.capture();
  EXPECT_NE(Line(8).find("Corporate"), std::string::npos) << Line(8);
  EXPECT_NE(Line(8).find("\u2502      0.340   \u2502"), std::string::npos) << Line(8);
  // The row under the heading is a double rule that starts at the single left frame (╞═) and
  // crosses a column line (╪).
  EXPECT_NE(Line(7).find("\u255e\u2550"), std::string::npos) << Line(7);
  EXPECT_NE(Line(7).find("\u256a"), std::string::npos) << Line(7);
  // The current value in reverse (the blue panel's white background), the others not.
  EXPECT_NE(Line(8, true).find("\x1b[47m   0.340"), std::string::npos) << Line(8, true);
  EXPECT_EQ(Line(11, true).find("\x1b[47m"), std::string::npos) << Line(11, true);
  EXPECT_NE(Line(25).find("Any Value"), std::string::npos) << Line(25);

  // The typed digits replace the old value; the cell shows it with three decimals, so .25 comes
  // back as 0.250.
  tmux_.sendText(".25");
  tmux_.sendKey("Enter");
  ASSERT_TRUE(tmux_.waitFor("0.250")) << tmux_.capture();
  tmux_.sendKey("Escape");
  ASSERT_TRUE(tmux_.waitForGone("Union Dues %")) << tmux_.capture();
  // 8 saves from the parameter menu, so the tax table has to be closed first. The files are read
  // only after EXIT=0, when the program can no longer be writing them.
  tmux_.sendText("8");
  tmux_.sendKey("Escape");
  ASSERT_TRUE(tmux_.waitForGone("Save Parameters")) << tmux_.capture();
  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();

  // Corporate tax at byte 16; the configuration at byte 236 tells the files apart.
  const std::pair<const char*, float> files[] = {{"PNX.PRM", 0}, {"PNXM.PRM", 1}, {"PNXU.PRM", 2}};
  for (const auto& [name, configuration] : files) {
    SCOPED_TRACE(name);
    std::ifstream in(folder() / name, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Asserted before the copies below, which reach up to byte 236 + 4 = 240.
    ASSERT_EQ(bytes.size(), 360u);
    // stored starts at -1, which matches none of the three configurations, so a value that was not
    // read cannot pass.
    float corporate = 0, stored = -1;
    std::memcpy(&corporate, bytes.data() + 16, 4);
    std::memcpy(&stored, bytes.data() + 236, 4);
    // 0.25 is a power of two and exact in a float, so plain equality holds. The one edit has to
    // show up in all three files.
    EXPECT_EQ(corporate, 0.25f);
    EXPECT_EQ(stored, configuration);
  }
}

TEST_F(Program, MissingParameterFileStopsWithItsMessageAfterTheTerminalIsBack) {
  // The kit is left out on purpose: the folder is empty, so the parameter file is missing.
  ASSERT_NO_FATAL_FAILURE(Start("/NL"));
  ASSERT_TRUE(tmux_.waitFor("EXIT=1", 8000)) << tmux_.capture();
  std::string screen = tmux_.capture();
  // The line break in the text ties the two messages to neighbouring rows of the screen.
  EXPECT_NE(screen.find("Parameter File PNX.PRM Not Found\nPNX cannot run"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("The folder was "), std::string::npos) << screen;
  EXPECT_NE(screen.find("make run"), std::string::npos) << screen;
  EXPECT_EQ(tmux_.query("#{alternate_on}"), "0");
}

TEST_F(Program, ShortJobFileStopsNamingTheFile) {
  CopyKit();
  // Leaves the first 52 * 12 = 624 bytes, so the file is still found and only its length is wrong.
  fs::resize_file(folder() / "JOBS.REC", 52 * 12);
  ASSERT_NO_FATAL_FAILURE(Start("/NL"));
  ASSERT_TRUE(tmux_.waitFor("EXIT=1", 8000)) << tmux_.capture();
  EXPECT_NE(tmux_.capture().find("JOBS.REC"), std::string::npos) << tmux_.capture();
}

TEST_F(Program, AKeyDuringTheTitleSkipsToTheMainMenuAndIsUsedUp) {
  CopyKit();
  ASSERT_NO_FATAL_FAILURE(Start(""));
  ASSERT_TRUE(tmux_.waitFor("***** PNX 2.2 *****", 8000)) << tmux_.capture();
  // Esc is the telling key to try: on the main menu it asks to exit, so it must not get through to
  // there.
  tmux_.sendKey("Escape");
  ASSERT_TRUE(tmux_.waitFor("Information & Help", 15000)) << tmux_.capture();
  EXPECT_EQ(tmux_.capture().find("EXIT="), std::string::npos) << "the Esc that skipped the title ended pnx";
  ASSERT_NO_FATAL_FAILURE(Quit());
  EXPECT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();
}

TEST_F(Program, RefusesToRunWithoutAScreenItCanDrawOn) {
  CopyKit();
  const std::string kRefusal =
      "pnx needs an interactive terminal of at least 80x25; for batch work use pnxcalc";
  struct Case {
    std::string command;
    std::string reason;
  };
  // In the pipe case $? is the status of pnx, the last command of the pipeline. The second case
  // redirects both ends and expects the input to be named, so the input is checked first. The
  // message still reaches the screen with output sent to out.txt.
  const Case cases[] = {
      {"true | " + kProgram + " /NL", "standard input is not a terminal"},
      {kProgram + " /NL </dev/null >out.txt", "standard input is not a terminal"},
      {kProgram + " /NL >out.txt", "standard output is not a terminal"},
      {"TERM=dumb " + kProgram + " /NL", "the terminal type dumb cannot position the cursor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Each case gets a session of its own, whose destructor kills its server before the next case
    // starts.
    Tmux session;
    TmuxOptions o;
    o.folder = folder().string();
    o.columns = 200;  // the line unwrapped
    ASSERT_TRUE(session.start(c.command + "; echo \"EXIT=$?\"; sleep 60", o));
    // A pnx that spins instead of refusing never gets here.
    ASSERT_TRUE(session.waitFor("EXIT=", 8000)) << session.capture();
    std::string screen = session.capture();
    // EXIT=2 has to follow on the very next row, so nothing else may be printed after the refusal.
    EXPECT_NE(screen.find(kRefusal + " (" + c.reason + ")\nEXIT=2"), std::string::npos) << screen;
    EXPECT_EQ(session.query("#{alternate_on}"), "0");
  }
}

TEST_F(Program, HelpAndVersionArePrintedWithoutATerminal) {
  // No kit either: nothing of the program starts.
  struct Case {
    const char* args;
    const char* start;
  };
  // The second case puts a switch first, so the option must be found behind other arguments too.
  const Case cases[] = {{"--version", "pnx 2."}, {"/NL --help", "Usage: pnx "}, {"-h", "Usage: pnx "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const fs::path out = folder() / "out.txt";
    // Neither input nor output is a terminal here, which would make a normal start refuse. Both
    // streams go to the one file, so a refusal would show up in the text.
    const std::string command = kProgram + " " + c.args + " </dev/null >'" + out.string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    // The exit status has a meaning only if the process ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
    EXPECT_EQ(text.find("needs an interactive terminal"), std::string::npos) << text;
  }
}

TEST_F(Program, AnUnknownTerminalTypeIsNamedAfterTheProgramEnds) {
  CopyKit();
  ASSERT_NO_FATAL_FAILURE(Start("/NL", "pnx-no-such-type"));
  ASSERT_TRUE(tmux_.waitFor("Information & Help", 8000)) << tmux_.capture();
  // Looked for twice: the notice must be absent while the menu is up, where it would spoil the
  // drawing, and present once the program has ended.
  EXPECT_EQ(tmux_.capture().find("pnx-no-such-type"), std::string::npos) << "stderr on the screen";
  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();
  EXPECT_NE(tmux_.capture().find("the terminal type pnx-no-such-type is unknown here; it ran as "
                                 "xterm-256color"),
            std::string::npos)
      << tmux_.capture();
}

TEST_F(Program, WithoutAnAlternateScreenNothingIsLeftAfterExit) {
  CopyKit();
  ASSERT_NO_FATAL_FAILURE(Start("/NL", "vt100"));
  ASSERT_TRUE(tmux_.waitFor("Information & Help", 8000)) << tmux_.capture();
  EXPECT_NE(Line(25).find("ESC Exit"), std::string::npos) << Line(25);
  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();
  std::string screen = tmux_.capture();
  // With no second screen to switch back to, the program has to clear its own drawing. The bottom
  // row and the menu are both checked, so a partial clearing fails.
  EXPECT_EQ(screen.find("ESC Exit"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Information & Help"), std::string::npos) << screen;
}


// The row of the screen holding the text, or "" when none does.
std::string RowWith(Tmux& tmux, const std::string& text) {
  // The topmost match wins. The screen is captured anew on each call, so it may be newer than the
  // one a wait has just seen.
  for (const std::string& line : tmux.captureLines())
    if (line.find(text) != std::string::npos) return line;
  return "";
}

TEST_F(Program, AnOpenOutputWindowFollowsEveryStepOfAWageItem) {
  CopyKit();
  ASSERT_NO_FATAL_FAILURE(Start("/NL"));
  ASSERT_TRUE(tmux_.waitFor("Information & Help", 8000)) << tmux_.capture();
  tmux_.sendKey("2");  // Contract Proposals
  ASSERT_TRUE(tmux_.waitFor("Wage Changes")) << tmux_.capture();
  tmux_.sendKey("2");
  ASSERT_TRUE(tmux_.waitFor("Percentage")) << tmux_.capture();
  tmux_.sendKey("1");
  ASSERT_TRUE(tmux_.waitFor("Skilled Workers")) << tmux_.capture();
  tmux_.sendKey("Right");  // a change with no window open
  ASSERT_TRUE(tmux_.waitFor("1%")) << tmux_.capture();
  tmux_.sendKey("w");
  ASSERT_TRUE(tmux_.waitFor("Income Summary")) << tmux_.capture();
  tmux_.sendKey("5");
  ASSERT_TRUE(tmux_.waitFor("I/S ($Millions)")) << tmux_.capture();
  const std::string before = RowWith(tmux_, "G'ville Labor");
  // An empty row would make an empty figure below, and an empty text is found in every string, so
  // the wait for it to go would mean nothing.
  ASSERT_NE(before, "") << tmux_.capture();
  // The label and the figure, without the bars beside the window.
  const std::string figure = before.substr(0, before.find("%") + 1);

  tmux_.sendKey("Right");
  ASSERT_TRUE(tmux_.waitFor("2%")) << tmux_.capture();
  // No key is sent to the output window: the step from 1% to 2% alone has to replace the old
  // figure. The row is then looked for again, to tell a new figure from a closed window.
  ASSERT_TRUE(tmux_.waitForGone(figure)) << tmux_.capture();
  EXPECT_NE(RowWith(tmux_, "G'ville Labor"), "") << tmux_.capture();

  tmux_.sendKey("Escape");  // the input window and its output window go
  ASSERT_TRUE(tmux_.waitForGone("I/S ($Millions)")) << tmux_.capture();
  ASSERT_TRUE(tmux_.waitForGone("Skilled Workers")) << tmux_.capture();
  tmux_.sendKey("Escape");
  ASSERT_TRUE(tmux_.waitForGone("Wage Changes")) << tmux_.capture();
  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();
  EXPECT_EQ(tmux_.query("#{alternate_on}"), "0");
}

TEST_F(Program, KeyHelpOverAnInputWindowAndF9BackToTheDefaults) {
  CopyKit();
  ASSERT_NO_FATAL_FAILURE(Start("/NL"));
  ASSERT_TRUE(tmux_.waitFor("Information & Help", 8000)) << tmux_.capture();
  tmux_.sendKeys({"2", "2", "1"});
  ASSERT_TRUE(tmux_.waitFor("Skilled Workers")) << tmux_.capture();
  tmux_.sendKey("Right");
  ASSERT_TRUE(tmux_.waitFor("1%")) << tmux_.capture();
  tmux_.sendKey("Right");
  ASSERT_TRUE(tmux_.waitFor("2%")) << tmux_.capture();
  tmux_.sendKey("F1");
  ASSERT_TRUE(tmux_.waitFor("Output Window Help")) << tmux_.capture();
  tmux_.sendKey("Enter");
  ASSERT_TRUE(tmux_.waitFor("Keystrokes for Adjusting Input Variables")) << tmux_.capture();
  EXPECT_NE(Line(25).find("Strike Any Key to Continue"), std::string::npos) << Line(25);
  EXPECT_NE(Line(4).find("\u250c"), std::string::npos) << Line(4);  // the box's corner glyph
  tmux_.sendKey("x");
  ASSERT_TRUE(tmux_.waitForGone("Keystrokes for Adjusting")) << tmux_.capture();
  // The x that closed the help must not reach the input window, so the item still stands at 2%.
  EXPECT_NE(RowWith(tmux_, "2%"), "") << tmux_.capture();

  // One Esc each for the input window, the wage menu and the main menu, the last of which opens
  // the exit dialog.
  tmux_.sendKeys({"Escape", "Escape", "Escape"});
  ASSERT_TRUE(tmux_.waitFor("You are about to exit.")) << tmux_.capture();
  tmux_.sendKey("F9");
  ASSERT_TRUE(tmux_.waitForGone("You are about to exit.")) << tmux_.capture();
  ASSERT_TRUE(tmux_.waitFor("Information & Help")) << tmux_.capture();
  tmux_.sendKeys({"2", "2", "1"});
  ASSERT_TRUE(tmux_.waitFor("Skilled Workers")) << tmux_.capture();
  EXPECT_NE(RowWith(tmux_, "0%"), "") << tmux_.capture();
  // 2% was set before F9, so finding it nowhere on the screen shows that the item went back to its
  // default.
  EXPECT_EQ(RowWith(tmux_, "2%"), "") << tmux_.capture();
  // Back to the main menu, where Quit has to start.
  tmux_.sendKeys({"Escape", "Escape"});
  ASSERT_TRUE(tmux_.waitForGone("Wage Changes")) << tmux_.capture();
  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();
  EXPECT_EQ(tmux_.query("#{alternate_on}"), "0");
}

TEST_F(Program, AClickInTheTerminalChoosesAMainMenuEntryAndMouseReportsEndWithTheProgram) {
  CopyKit();
  ASSERT_NO_FATAL_FAILURE(Start("/NL"));
  ASSERT_TRUE(tmux_.waitFor("Information & Help", 8000)) << tmux_.capture();
  // tmux keeps the mouse modes the program in the pane has asked for, so these flags show that pnx
  // turned reporting on.
  EXPECT_EQ(tmux_.query("#{mouse_sgr_flag}"), "1");
  EXPECT_EQ(tmux_.query("#{mouse_standard_flag}"), "1");
  // A press of the first button on "Reports & Projections" (column 5, row 11).
  tmux_.sendText("\x1b[<0;5;11M");
  ASSERT_TRUE(tmux_.waitFor("Costing Summary")) << tmux_.capture();
  tmux_.sendKey("Escape");
  ASSERT_TRUE(tmux_.waitForGone("Costing Summary")) << tmux_.capture();
  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_TRUE(tmux_.waitFor("EXIT=0")) << tmux_.capture();
  // Both modes must be off again, or later clicks would reach the shell as typed characters.
  EXPECT_EQ(tmux_.query("#{mouse_sgr_flag}"), "0");
  EXPECT_EQ(tmux_.query("#{mouse_standard_flag}"), "0");
}

}  // namespace
}  // namespace pnx::e2e
