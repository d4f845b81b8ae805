/*
 * Runs a TerminalConsole with a temporary file as its screen and a pipe as its keyboard, so that
 * drawn bytes and decoded keys can be checked without a terminal. Open comes first in a console
 * test; cells are then put into a grid and presented, and the output written since the last look
 * is searched for escape sequences. Tests in which the process must end run that part in a child
 * process. Refused terminals and the wrapping of the "too small" message are tested without the
 * fixture.
 */
#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/keydecoder.h"
#include "platform/keys.h"

// Must stand before the curses header, which declares its wide-character functions only under this
// setting. The names undefined after it are needed here as ordinary identifiers, as in Open's
// parameters.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#undef columns
#undef lines

namespace pnx::platform {
namespace {

// A terminal console writing into a file and reading keys from a pipe.
class TerminalTest : public testing::Test {
 protected:
  // Reads signals_ and hangUpAsKey_, so a test sets them beforehand. A failed ASSERT in here
  // leaves only this function; a caller that must stop as well wraps the call in
  // ASSERT_NO_FATAL_FAILURE.
  void Open(const std::string& term, bool ascii = false, int rows = kRows, int columns = kColumns) {
    out_ = std::tmpfile();
    ASSERT_NE(out_, nullptr);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    in_ = ::fdopen(fds[0], "r");
    keysFd_ = fds[1];
    TerminalOptions o;
    o.output = out_;
    o.input = in_;
    o.termType = term;
    o.asciiGlyphs = ascii;
    o.requireTerminal = false;
    o.handleSignals = signals_;
    o.hangUpAsKey = hangUpAsKey_;
    o.holdStderr = false;
    // The tests read the output straight after Show, so no frame may be held back to keep to a
    // rate.
    o.maxFramesPerSecond = 0;
    o.fixedRows = rows;
    o.fixedColumns = columns;
    console_ = std::make_unique<TerminalConsole>(o);
    ASSERT_TRUE(console_->ok()) << console_->failure();
    Output();  // start-up sequences are not what the tests look at
  }
  void TearDown() override { Close(); }
  // The console goes first because it still uses both streams while it is destroyed. The fields
  // are reset so that a second call does nothing, as when a test closes by itself and TearDown
  // follows, and so that Open can start afresh.
  void Close() {
    console_.reset();
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    if (keysFd_ >= 0) ::close(keysFd_);
    in_ = out_ = nullptr;
    keysFd_ = -1;
    seen_ = 0;
  }
  // The signal handlers installed, HUP and TERM delivered as key::HangUp.
  void OpenForHangUps() {
    signals_ = hangUpAsKey_ = true;
    Open("xterm-256color");
  }
  // What the console wrote since the last call.
  std::string Output() {
    std::fflush(out_);
    std::string all;
    char buf[4096];
    ssize_t n;
    // pread takes its own offset and leaves the file position alone, which the console shares for
    // its writing.
    while ((n = ::pread(fileno(out_), buf, sizeof buf, static_cast<off_t>(seen_ + all.size()))) > 0)
      all.append(buf, static_cast<std::size_t>(n));
    seen_ += all.size();
    return all;
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(::write(keysFd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Show() { console_->present(cells_, cursor_); }
  // Rows and columns count from 1. In attr the low four bits are the foreground, the next three
  // the background and the top bit is blink: 0x1E is yellow (14) on blue (1).
  void Put(int row, int col, uint8_t ch, uint8_t attr = 0x07) {
    cells_[cellIndex(row, col)] = Cell{ch, attr};
  }

  bool signals_ = false, hangUpAsKey_ = false;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  // -1 when closed. A test that closes the write end itself must set this, or Close would close
  // the same number again, which may belong to another file by then.
  int keysFd_ = -1;
  std::size_t seen_ = 0;
  std::unique_ptr<TerminalConsole> console_;
  CellGrid cells_{};
  CursorState cursor_{};
};

TEST_F(TerminalTest, GlyphsGoOutAsUnicodeNeverAsControlBytes) {
  Open("xterm-256color");
  const uint8_t codes[] = {1, 3, 7, 8, 10, 13, 27, 31, 127, 0xC9, 0xCD, 0xB3, 235, 247, 255};
  for (int i = 0; i < static_cast<int>(std::size(codes)); ++i) Put(3, 1 + i, codes[i]);
  Show();
  std::string out = Output();
  for (const char* glyph : {"☺", "♥", "•", "◘", "◙", "♪", "←", "▼", "⌂", "╔", "═", "│", "δ", "≈",
                            "\u00a0"})
    EXPECT_NE(out.find(glyph), std::string::npos) << glyph;
  // ESC, CR, LF and BS may appear as parts of sequences and cursor moves. Another byte below 32
  // would be a cell's code sent raw, such as 7, which rings the bell.
  for (char c : out) {
    unsigned char u = static_cast<unsigned char>(c);
    EXPECT_TRUE(u >= 32 || u == 27 || u == '\r' || u == '\n' || u == '\b') << int(u);
  }
}

TEST_F(TerminalTest, AsciiFallback) {
  Open("xterm-256color", true);
  Put(1, 1, 0xC9);
  Put(1, 2, 0xCD);
  Put(1, 3, 0xBB);
  Put(1, 4, 1);
  Show();
  std::string out = Output();
  EXPECT_NE(out.find("+=+o"), std::string::npos);
  EXPECT_EQ(out.find("╔"), std::string::npos);
}

// BIOS and ANSI colour numbers have the red and blue bits exchanged. BIOS 14 is 8 + 4 + 2 and
// becomes 8 + 2 + 1 = 11, bright colour 3, hence 93; BIOS 1 becomes 4, hence 44; BIOS 4 becomes 1,
// hence 31.
TEST_F(TerminalTest, SixteenColoursSwapRedAndBlue) {
  Open("xterm-256color");
  EXPECT_EQ(console_->capabilities().colours, 16);
  Put(2, 1, 'Y', 0x1E);  // yellow (BIOS 14) on blue (BIOS 1)
  Show();
  std::string out = Output();
  EXPECT_NE(out.find("\033[93m"), std::string::npos) << out;  // ANSI bright yellow
  EXPECT_NE(out.find("\033[44m"), std::string::npos) << out;  // ANSI blue
  Put(2, 2, 'R', 0x04);  // BIOS red
  Show();
  EXPECT_NE(Output().find("\033[31m"), std::string::npos);
}

TEST_F(TerminalTest, EightColoursBrightIsBoldAndBlinkIsBlink) {
  Open("xterm");
  EXPECT_EQ(console_->capabilities().colours, 8);
  Put(2, 1, 'B', 0x8F);  // blinking bright white on black
  Show();
  std::string out = Output();
  // The terminal's description decides whether bold and blink go out in one sequence or in two, so
  // either form will do.
  bool combined = out.find("\033[0;1;5m") != std::string::npos;
  bool apart = out.find("\033[1m") != std::string::npos && out.find("\033[5m") != std::string::npos;
  EXPECT_TRUE(combined || apart) << out;
}

TEST_F(TerminalTest, UnknownTerminalFallsBack) {
  Open("pnx-no-such-terminal");
  EXPECT_EQ(console_->capabilities().colours, 16);
}

TEST_F(TerminalTest, OnlyChangedCellsAreSent) {
  Open("xterm-256color");
  for (int c = 1; c <= kColumns; ++c) Put(10, c, 'x');
  Show();
  EXPECT_GT(Output().size(), 80u);
  Put(10, 40, 'y');
  Show();
  std::string out = Output();
  EXPECT_NE(out.find('y'), std::string::npos);
  EXPECT_LT(out.size(), 48u) << out;  // a few dozen bytes, not a repaint
  Show();  // nothing changed: nothing sent
  EXPECT_EQ(Output(), "");
}

TEST_F(TerminalTest, KeysFromBytes) {
  Open("xterm-256color");
  Type("a\x1b[1;5D\x1bOP\x1b" "x\x7f\r");
  const int expected[] = {'a', key::CtrlLeft, key::F1, key::AltX, key::Backspace, key::Enter};
  for (int k : expected) EXPECT_EQ(console_->waitKey(), k);
  Type("\x1b");
  EXPECT_EQ(console_->waitKey(), key::Esc);
  EXPECT_EQ(console_->pollKey(), 0);
}

// Every key the terminal's description binds (arrows, editing keys, keypad,
// function keys with their modifiers, ...) read as the bytes the terminal
// sends, in one write, comes out as the key its ncurses name stands for;
// but a function key's modifiers are dropped and the keypad's corners are
// its digits, as for every other terminal's sequences.
int BoundKeyWanted(const std::string& name) {
  if (name.starts_with("KEY_F(")) {
    // The number starts after the six characters of "KEY_F(". Function keys are folded into
    // twelves: 12 stays 12, while 13 gives 12 % 12 + 1 = 1 and is expected as F1.
    const int n = std::atoi(name.c_str() + 6);
    return KeyFromCursesName("KEY_F(" + std::to_string((n - 1) % 12 + 1) + ")");
  }
  const std::pair<const char*, int> corners[] = {{"KEY_A1", '7'}, {"KEY_A3", '9'}, {"KEY_C1", '1'}, {"KEY_C3", '3'}};
  for (const auto& [corner, digit] : corners)
    if (name == corner) return digit;
  return KeyFromCursesName(name);
}

class EveryBoundKey : public TerminalTest, public testing::WithParamInterface<const char*> {};

TEST_P(EveryBoundKey, DecodesAsItsCursesName) {
  // The Linux console's description has no size of its own: the size comes
  // from the environment, as where no terminal can be asked.
  ::setenv("LINES", "25", 1);
  ::setenv("COLUMNS", "80", 1);
  Open(GetParam(), false, 0, 0);
  ::unsetenv("LINES");
  ::unsetenv("COLUMNS");
  int checked = 0;
  // The range goes on past KEY_MAX because ncurses gives extended keys, such as kLFT5, codes above
  // it. The lookups need the terminal that Open has set up.
  for (int code = KEY_MIN; code < 1024; ++code) {
    const char* name = keyname(code);
    char* bytes = keybound(code, 0);
    if (!name || !bytes) continue;
    // keybound returns allocated memory that the caller must free, so the bytes are copied first.
    const std::string sent = bytes;
    std::free(bytes);
    const int want = BoundKeyWanted(name);
    if (want == 0 || sent.empty()) continue;
    Type(sent);
    console_->waitTicksUnlessKey(4);  // no key would be a failure, not a hang
    EXPECT_EQ(console_->pollKey(), want) << name << " under TERM=" << GetParam();
    // A second key would mean that the sequence was recognised too early and its remaining bytes
    // were read as typing.
    EXPECT_EQ(console_->pollKey(), 0) << name << " left a key behind";
    ++checked;
  }
  // Keys without bytes or without a DOS key are skipped, so this guards against a run that passes
  // because it tested nothing.
  EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Terminals, EveryBoundKey,
                         testing::Values("xterm-256color", "xterm", "tmux-256color", "screen",
                                         "screen-256color", "linux"),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in a test
                           // name, so xterm-256color becomes xterm_256color.
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

TEST_F(TerminalTest, DiscardDropsTypedAhead) {
  Open("xterm-256color");
  Type("abc");
  // The three bytes have not been read yet, so discarding has to empty the pipe as well as the
  // decoded keys.
  console_->discardKeys();
  EXPECT_EQ(console_->pollKey(), 0);
  Type("d");
  EXPECT_EQ(console_->waitKey(), 'd');
}

// Behind the "too small" message nobody sees what a key would change: keys
// and clicks that arrive meanwhile are dropped.
TEST_F(TerminalTest, KeysAndClicksWhileTooSmallAreDropped) {
  Open("xterm-256color", false, 20, 60);
  Show();
  // Between the typed keys stand a left arrow and a mouse press at column 5, row 11 in xterm's SGR
  // form.
  Type("ab\x1b[D\x1b[<0;5;11M\r");
  EXPECT_EQ(console_->pollKey(), 0);
  EXPECT_FALSE(console_->waitTicksUnlessKey(2));
  EXPECT_EQ(console_->pollKey(), 0);
}

TEST_F(TerminalTest, RestoreLeavesTheAlternateScreenOnce) {
  Open("xterm-256color");
  Show();
  Output();
  console_->restore();
  std::string out = Output();
  EXPECT_NE(out.find("\033[?1049l"), std::string::npos);
  EXPECT_NE(out.find("\033[?1036r"), std::string::npos);
  // After the first restore the console is finished: a second one and a further present write
  // nothing, and polling reports no key.
  console_->restore();
  Show();
  EXPECT_EQ(Output(), "");
  EXPECT_EQ(console_->pollKey(), 0);
}

TEST_F(TerminalTest, TicksAndSilentTone) {
  Open("xterm-256color");
  uint32_t before = console_->ticks();
  // The comparison below is "at least", since a busy machine may wake the wait late.
  console_->waitTicks(2);
  EXPECT_GE(console_->ticks(), before + 2);
  console_->waitTicks(0);
  console_->tone(20, 1000);  // below 37 Hz: silent, returns at once
  EXPECT_EQ(Output().find('\a'), std::string::npos);
  console_->tone(440, 1);
  console_->tone(440, 0);  // rate-limited: one bell
  std::string out = Output();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1);
}

TEST_F(TerminalTest, UnknownTypeNamesTheOneUsed) {
  Open("pnx-no-such-terminal");
  EXPECT_NE(console_->warning().find("pnx-no-such-terminal"), std::string::npos) << console_->warning();
  EXPECT_NE(console_->warning().find("xterm-256color"), std::string::npos) << console_->warning();
  console_.reset();
  Open("xterm-256color");
  EXPECT_EQ(console_->warning(), "");
}

TEST(TerminalRefusal, WithoutATerminalOrCursorMotion) {
  struct Case {
    bool requireTerminal;
    std::string term;
    std::string reason;
  };
  const Case cases[] = {
      {true, "xterm-256color", "standard input is not a terminal"},  // a pipe and a file
      {false, "dumb", "the terminal type dumb cannot position the cursor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    FILE* out = std::tmpfile();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    FILE* in = ::fdopen(fds[0], "r");
    {
      // The inner block destroys the console before the file position is checked, so anything
      // written on the way out would count too.
      TerminalOptions o;
      o.output = out;
      o.input = in;
      o.termType = c.term;
      o.requireTerminal = c.requireTerminal;
      o.handleSignals = false;
      o.holdStderr = false;
      TerminalConsole console(o);
      EXPECT_FALSE(console.ok());
      EXPECT_EQ(console.failure(), c.reason);
      EXPECT_EQ(console.pollKey(), 0);
    }
    std::fflush(out);
    EXPECT_EQ(std::ftell(out), 0L) << "a refused terminal is not drawn on";
    std::fclose(in);
    ::close(fds[1]);
    std::fclose(out);
  }
}

TEST_F(TerminalTest, EndOfInputEndsTheProgramInsteadOfSpinning) {
  Open("xterm-256color");
  Type("a");
  ::close(keysFd_);
  keysFd_ = -1;
  EXPECT_EQ(console_->waitKey(), 'a');  // what came before the end is still read
  // The statement runs in a child process, so the console here survives and pollKey can be tried
  // on the same ended input.
  EXPECT_EXIT(console_->waitKey(), ::testing::ExitedWithCode(TerminalConsole::kInputEndedStatus),
              "Input from the terminal ended");
  EXPECT_EXIT(console_->pollKey(), ::testing::ExitedWithCode(TerminalConsole::kInputEndedStatus),
              "Input from the terminal ended");
}

TEST_F(TerminalTest, HangUpAndTermBecomeAHangUpKeyAheadOfTypedKeys) {
  for (int sig : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(sig == SIGHUP ? "SIGHUP" : "SIGTERM");
    ASSERT_NO_FATAL_FAILURE(OpenForHangUps());
    EXPECT_EQ(console_->hangUpSignal(), 0);
    Type("ab");
    EXPECT_EQ(console_->waitKey(), 'a');
    // raise returns only after the handler has run, so the signal is known at the next line. The b
    // typed earlier is still unread, and the hang-up must come out ahead of it.
    ASSERT_EQ(std::raise(sig), 0);
    EXPECT_EQ(console_->hangUpSignal(), sig);
    EXPECT_EQ(console_->waitKey(), key::HangUp) << "the key typed before is not acted on";
    EXPECT_EQ(console_->waitKey(), key::HangUp) << "every later wait returns at once";
    EXPECT_EQ(console_->pollKey(), key::HangUp);
    // The hang-up counts as a waiting key, so this returns true without letting the 1000 ticks
    // pass.
    EXPECT_TRUE(console_->waitTicksUnlessKey(1000));
    console_->restore();
    EXPECT_EQ(console_->hangUpSignal(), sig) << "still known after the restore";
    Close();
  }
}

TEST_F(TerminalTest, AHangUpWakesAKeyWaitThatIsAlreadyAsleep) {
  ASSERT_NO_FATAL_FAILURE(OpenForHangUps());
  // The pause gives waitKey time to fall asleep first. The signal goes to the whole process and
  // may be handled on either thread, so the wake-up must not depend on which one it is.
  std::thread sender([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(::getpid(), SIGHUP);
  });
  EXPECT_EQ(console_->waitKey(), key::HangUp);
  sender.join();
}

// No signal is sent here: the closed pipe alone is reported as SIGHUP. Without hangUpAsKey_ the
// same end of input exits the process.
TEST_F(TerminalTest, EndOfInputIsAHangUpWhenThoseAreKeys) {
  ASSERT_NO_FATAL_FAILURE(OpenForHangUps());
  ::close(keysFd_);
  keysFd_ = -1;
  EXPECT_EQ(console_->waitKey(), key::HangUp);
  EXPECT_EQ(console_->hangUpSignal(), SIGHUP);
}

// The process must die of SIGTERM itself, not exit with a status, so that its parent sees the true
// cause. Open runs inside the child, which keeps the handlers out of the test process.
TEST_F(TerminalTest, WithoutHangUpKeysTermRestoresAndEndsTheProcess) {
  EXPECT_EXIT(
      {
        signals_ = true;
        Open("xterm-256color");
        std::raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

TEST_F(TerminalTest, WithoutAnAlternateScreenTheScreenIsClearedOnExit) {
  Open("vt100");
  Show();
  Output();
  console_->restore();
  std::string out = Output();
  EXPECT_NE(out.find("\033[H\033[J"), std::string::npos) << out;
  // "$<" begins a delay mark in a terminal description. It has to be interpreted when the string
  // is sent, or it would show up on the screen.
  EXPECT_EQ(out.find("$<"), std::string::npos) << out;  // padding is not text
}

TEST(TooSmallMessage, WrapsToTheTerminalDownToOneWord) {
  struct Case {
    int columns, rows;
    std::vector<std::string> lines;
  };
  // The long form is used if its wrapped lines fit the rows, then the short form, then the single
  // word. At 37 columns the second sentence, 37 characters long, just fits. A size is never split:
  // at 7 columns "to 80" would fit, yet "80 x 25" gets its own line. At 5 columns the word itself
  // is cut, and without columns or rows there are no lines.
  const Case cases[] = {
      {79, 25, {"Terminal too small: 79 x 25", "Please enlarge it to at least 80 x 25"}},
      {37, 2, {"Terminal too small: 37 x 2", "Please enlarge it to at least 80 x 25"}},
      {30, 10, {"Terminal too small: 30 x 10", "Please enlarge it to at least", "80 x 25"}},
      {20, 4, {"Terminal too small:", "20 x 4", "Please enlarge it to", "at least 80 x 25"}},
      {20, 3, {"Enlarge to 80 x 25"}},   // the long form needs four rows
      {36, 1, {"Enlarge to 80 x 25"}},
      {10, 3, {"Enlarge to", "80 x 25"}},
      {10, 1, {"Enlarge"}},
      {7, 3, {"Enlarge", "to", "80 x 25"}},
      {7, 2, {"Enlarge"}},
      {5, 5, {"Enlar"}},
      {0, 5, {}},
      {40, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.columns << "x" << c.rows);
    std::vector<std::string> lines = TooSmallMessage(c.columns, c.rows);
    EXPECT_EQ(lines, c.lines);
    for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), c.columns);
  }
}

}  // namespace
}  // namespace pnx::platform
