// The terminal backend in a real terminal: pnxkeys runs in tmux at 80x25.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "session_test.h"

namespace pnx::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kKeysProgram = PNXKEYS_PATH;

// The SGR parameters in force where word begins on a line captured with
// escapes: those of the escape sequences right before it, as ";a;b;c;".
std::string AttributesBefore(const std::string& line, const std::string& word) {
  std::size_t at = line.find(word);
  // This text holds no semicolons, so a search for a parameter fails and the message names the
  // missing word.
  if (at == std::string::npos) return "(no " + word + ")";
  std::string params;
  std::size_t end = at;
  while (end > 0 && line[end - 1] == ' ') --end;  // blanks before the word share its colours
  // Adjacent sequences are gathered from right to left, each put in front of the last. "ESC[1m
  // ESC[33;44m" without the blank, right before the word, gives ";1;33;44;".
  while (end > 0 && line[end - 1] == 'm') {
    std::size_t start = line.rfind("\x1b[", end - 1);
    if (start == std::string::npos) break;
    params = line.substr(start + 2, end - 1 - start - 2) + ";" + params;
    end = start;
  }
  // With a semicolon on both sides of each parameter, a search for ";1;" cannot match part of 31
  // or 41.
  return ";" + params;
}

class KeysProgram : public SessionTest {
 protected:
  KeysProgram() : SessionTest("e2e") {}
  // Starts pnxkeys directly in the pane and waits for its first screen.
  void StartKeys(const std::string& term = "tmux-256color", int columns = 80, int rows = 25,
                 const std::string& arguments = "") {
    TmuxOptions o;
    o.folder = folder().string();
    o.termType = term;
    o.columns = columns;
    o.rows = rows;
    // The arguments are appended as they are, so they must begin with a blank. A failed ASSERT
    // leaves just this helper; the test body carries on to its own wait.
    ASSERT_TRUE(tmux_.start(kKeysProgram + arguments, o));
  }
};

TEST_F(KeysProgram, ShowsCodePageGlyphs) {
  StartKeys();
  ASSERT_TRUE(tmux_.waitFor("PNXKEYS")) << tmux_.capture();
  // These are the glyphs code page 437 gives to codes 1 to 31, in order.
  EXPECT_EQ(Line(2), "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
  // The bar after the no-break space keeps it from being a trailing blank on the line.
  EXPECT_EQ(Line(3), "DEL=⌂ NBSP=\u00a0|");
  EXPECT_EQ(Line(4), "╔═══╗ ┌───┐");
  EXPECT_EQ(Line(5), "║   ║ │   │");
  EXPECT_EQ(Line(6), "╚═══╝ └───┘");
}

TEST_F(KeysProgram, AsciiGlyphsWhenAsked) {
  StartKeys("tmux-256color", 80, 25, " --ascii");
  ASSERT_TRUE(tmux_.waitFor("PNXKEYS")) << tmux_.capture();
  EXPECT_EQ(Line(4), "+===+ +---+");
  EXPECT_EQ(Line(5), "|   | |   |");
  EXPECT_EQ(Line(3), "DEL=^ NBSP= |");
}

TEST_F(KeysProgram, ColoursAndAttributes) {
  StartKeys();
  ASSERT_TRUE(tmux_.waitFor("PNXKEYS"));
  // BIOS colours have red and blue the other way round from ANSI ones.
  struct Case {
    int row;
    std::string word;
    std::vector<std::string> params;
  };
  const Case cases[] = {
      {1, "PNXKEYS", {";93;", ";44;"}},      // bright yellow on blue
      {7, "RED", {";31;"}},                  // BIOS red 4 is ANSI red 1
      {7, "BLINK", {";5;", ";97;"}},         // blinking bright white
      {7, "CYANONRED", {";36;", ";41;"}},   // BIOS cyan 3 on BIOS red 4
  };
  for (const Case& c : cases) {
    std::string attrs = AttributesBefore(Line(c.row, true), c.word);
    for (const std::string& p : c.params) EXPECT_NE(attrs.find(p), std::string::npos) << c.word << " " << attrs;
  }
}

// With eight colours there is no parameter 93 for bright yellow, so it has to arrive as bold (1)
// plus yellow (33).
TEST_F(KeysProgram, EightColourTerminalShowsBrightAsBold) {
  StartKeys("screen");
  ASSERT_TRUE(tmux_.waitFor("PNXKEYS"));
  std::string attrs = AttributesBefore(Line(1, true), "PNXKEYS");
  EXPECT_NE(attrs.find(";1;"), std::string::npos) << attrs;
  EXPECT_NE(attrs.find(";33;"), std::string::npos) << attrs;
  EXPECT_EQ(Line(4), "╔═══╗ ┌───┐");
}

struct KeyCase {
  std::string tmuxName;
  int code;
};

// Keys with a character have its positive code. Keys without one have a negative code, mostly the
// PC scan code with its sign turned: Up has scan code 72 and gives -72.
std::vector<KeyCase> AllKeys() {
  std::vector<KeyCase> keys = {
      {"a", 'a'},           {"Z", 'Z'},          {"5", '5'},          {"Enter", 13},
      {"Escape", 27},       {"x", 'x'},          {"BSpace", 8},       {"Tab", 9},
      {"BTab", -15},        {"Up", -72},         {"Down", -80},       {"Left", -75},
      {"Right", -77},       {"Home", -71},       {"End", -79},        {"PPage", -73},
      {"NPage", -81},       {"IC", -82},         {"DC", -83},         {"C-Left", -115},
      {"C-Right", -116},    {"C-n", 14},         {"C-p", 16},         {"M-BSpace", -14},
  };
  // F1 gives -59 and F10 gives -68.
  for (int f = 1; f <= 10; ++f) keys.push_back({"F" + std::to_string(f), -58 - f});
  // Ordered by letter from a to z, while scan codes follow the keyboard's layout, so neighbours
  // here are not consecutive. Alt+A gives -30 and Alt+Q gives -16.
  const int altScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  for (char c = 'a'; c <= 'z'; ++c) keys.push_back({std::string("M-") + c, -altScan[c - 'a']});
  return keys;
}

class EveryKey : public KeysProgram, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryKey, DecodesToItsDosCode) {
  StartKeys(GetParam());
  ASSERT_TRUE(tmux_.waitFor("PNXKEYS"));
  int count = 0;
  for (const KeyCase& k : AllKeys()) {
    tmux_.sendKey(k.tmuxName);
    // The count tells a repeated code from a leftover one, and the closing full stop keeps a short
    // code from matching the start of a longer one, such as -8 in -80.
    std::string expected = "count=" + std::to_string(++count) + " key=" + std::to_string(k.code) + ".";
    // A lone Escape followed by "x" must stay Esc, then x: each key is awaited before the next.
    EXPECT_TRUE(tmux_.waitFor(expected, 3000))
        << k.tmuxName << " under TERM=" << GetParam() << ": " << Line(12);
    // A wrong code with the right count lets the loop go on, so one run reports every key that
    // decodes wrongly. A lost or doubled key ends it.
    if (Line(12).find("count=" + std::to_string(count) + " ") == std::string::npos) {
      count = 0;  // the count is off; further keys would all fail
      break;
    }
  }
  tmux_.sendKey("C-q");
  EXPECT_TRUE(tmux_.waitFor("pnxkeys: done"));
}

INSTANTIATE_TEST_SUITE_P(Terminals, EveryKey,
                         ::testing::Values("tmux-256color", "screen", "xterm-256color"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Test names in GoogleTest may not contain a dash.
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

TEST_F(KeysProgram, TooSmallUntilEnlarged) {
  StartKeys("tmux-256color", 60, 20);
  ASSERT_TRUE(tmux_.waitFor("Terminal too small: 60 x 20")) << tmux_.capture();
  EXPECT_TRUE(tmux_.waitFor("Please enlarge it to at least 80 x 25"));
  // The notice must replace the normal screen, not share the window with it.
  EXPECT_EQ(tmux_.capture().find("PNXKEYS"), std::string::npos);
  tmux_.resize(80, 25);
  ASSERT_TRUE(tmux_.waitFor("PNXKEYS")) << tmux_.capture();
  EXPECT_TRUE(tmux_.waitForGone("Terminal too small"));
  EXPECT_EQ(Line(4), "╔═══╗ ┌───┐");
  // Shows that keys are read after the enlargement, and that none was counted before it.
  tmux_.sendKey("q");
  EXPECT_TRUE(tmux_.waitFor("count=1 key=113."));
}

TEST_F(KeysProgram, ALargerTerminalShowsTheScreenCentredAndKeepsItCentred) {
  struct Size {
    int columns, rows;
  };
  // Largest first, so that each later step shrinks the window and the screen has to move towards
  // the corner.
  const Size sizes[] = {{100, 31}, {91, 28}, {80, 25}};
  StartKeys("tmux-256color", sizes[0].columns, sizes[0].rows);
  for (const Size& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.columns << "x" << size.rows);
    tmux_.resize(size.columns, size.rows);
    // Integer division puts the odd row or column on the far side: 91x28 leaves 11 columns and 3
    // rows, giving left 5 and top 1. 100x31 gives left 10 and top 3.
    int top = (size.rows - 25) / 2, left = (size.columns - 80) / 2;
    std::string margin(static_cast<std::size_t>(left), ' ');
    // The line break fixes where the margin starts, so a frame still drawn at an older, wider
    // margin does not match.
    ASSERT_TRUE(tmux_.waitFor("\n" + margin + "╔", 3000)) << tmux_.capture();
    EXPECT_EQ(Line(top + 1), margin + " PNXKEYS") << tmux_.capture();
    EXPECT_EQ(Line(top + 4), margin + "╔═══╗ ┌───┐");
    for (int row = 1; row <= top; ++row) EXPECT_EQ(Line(row), "") << row;  // the margin is clear
  }
  tmux_.sendKey("q");
  EXPECT_TRUE(tmux_.waitFor("count=1 key=113."));
}

// pnxkeys started from a shell; the shell must get its terminal back.
class RestoredTerminal : public KeysProgram {
 protected:
  void StartShell() {
    TmuxOptions o;
    o.folder = folder().string();
    o.environment = {{"PS1", "$ "}};
    ASSERT_TRUE(tmux_.start("bash --norc --noprofile", o));
    // The shell works out the sum, so "READY-2" appears in the output but not in the typed
    // command. Waiting for it therefore cannot succeed on the echo of the keystrokes. RESTORED-42
    // and typed-42 rely on the same thing.
    tmux_.sendText("echo READY-$((1+1))");
    tmux_.sendKey("Enter");
    ASSERT_TRUE(tmux_.waitFor("READY-2")) << tmux_.capture();
    // Semicolons, not "&&", join the commands, so the modes are saved and the marker printed even
    // when a signal ends the program.
    tmux_.sendText("stty -g > before.txt; " + kKeysProgram +
                   "; stty -g > after.txt; echo RESTORED-$((40+2))");
    tmux_.sendKey("Enter");
    ASSERT_TRUE(tmux_.waitFor("PNXKEYS")) << tmux_.capture();
    EXPECT_EQ(tmux_.query("#{alternate_on}"), "1");
    // The line for stderr must not show over the running screen; ExpectShellUsable looks for it
    // after the exit.
    EXPECT_EQ(tmux_.capture().find("stderr kept"), std::string::npos);
  }
  void ExpectShellUsable() {
    // This wait comes first because the marker is printed after after.txt has been written.
    ASSERT_TRUE(tmux_.waitFor("RESTORED-42")) << tmux_.capture();
    EXPECT_EQ(tmux_.query("#{alternate_on}"), "0");
    EXPECT_TRUE(tmux_.waitFor("pnxkeys: stderr kept")) << tmux_.capture();
    std::ifstream before(folder() / "before.txt"), after(folder() / "after.txt");
    std::string b, a;
    std::getline(before, b);
    std::getline(after, a);
    // Without this check two empty files would count as equal modes.
    EXPECT_FALSE(b.empty());
    EXPECT_EQ(a, b) << "terminal modes differ after exit";
    // Equal mode strings are backed up by real use: a command is typed and must run.
    tmux_.sendText("echo typed-$((6*7))");
    tmux_.sendKey("Enter");
    EXPECT_TRUE(tmux_.waitFor("typed-42")) << tmux_.capture();
  }
  int ProgramPid() {
    std::smatch m;
    std::string screen = tmux_.capture();
    // Callers must check for a positive result before using it, since kill with -1 addresses every
    // process the user may signal.
    if (!std::regex_search(screen, m, std::regex("pid ([0-9]+)\\."))) return -1;
    return std::stoi(m[1]);
  }
};

TEST_F(RestoredTerminal, AfterNormalExit) {
  // A failed ASSERT inside StartShell returns from that function alone; this wrapper ends the test
  // as well.
  ASSERT_NO_FATAL_FAILURE(StartShell());
  tmux_.sendKey("C-q");
  ExpectShellUsable();
  EXPECT_TRUE(tmux_.waitFor("pnxkeys: done"));
}

TEST_F(RestoredTerminal, SuspendAndResumeRedraws) {
  ASSERT_NO_FATAL_FAILURE(StartShell());
  int pid = ProgramPid();
  ASSERT_GT(pid, 0);
  // SIGTSTP is the signal of a terminal stop, and the shell answers with "Stopped". By then the
  // program must have left the alternate screen, or the shell would be typing over it.
  ASSERT_EQ(::kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(tmux_.waitFor("Stopped")) << tmux_.capture();
  EXPECT_EQ(tmux_.query("#{alternate_on}"), "0");
  tmux_.sendText("fg");
  tmux_.sendKey("Enter");
  ASSERT_TRUE(tmux_.waitFor("PNXKEYS")) << tmux_.capture();
  // The frame must be drawn anew after "fg", because leaving the alternate screen took it off the
  // display.
  EXPECT_EQ(Line(4), "╔═══╗ ┌───┐");
  tmux_.sendKey("a");
  EXPECT_TRUE(tmux_.waitFor("count=1 key=97."));
  tmux_.sendKey("C-q");
  ExpectShellUsable();
}

class RestoredAfterSignal : public RestoredTerminal, public ::testing::WithParamInterface<int> {};

// The program gets no quit key here, so restoring the terminal depends entirely on how it handles
// the signal.
TEST_P(RestoredAfterSignal, ShellGetsItsTerminalBack) {
  ASSERT_NO_FATAL_FAILURE(StartShell());
  int pid = ProgramPid();
  ASSERT_GT(pid, 0) << tmux_.capture();
  ASSERT_EQ(::kill(pid, GetParam()), 0);
  ExpectShellUsable();
}

// Covers a request to end, a hangup and a crash. sigabbrev_np gives names such as "TERM", which
// are valid in a test name.
INSTANTIATE_TEST_SUITE_P(Signals, RestoredAfterSignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGSEGV),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace pnx::e2e
