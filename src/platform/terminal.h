// The terminal backend: shows the 80x25 cells in a real terminal through
// ncursesw and reads its keys as DOS key codes. It restores the terminal on
// every way out: destruction, restore(), and the fatal signals.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"

namespace pnx::platform {

struct TerminalOptions {
  FILE* output = nullptr;  // nullptr: standard output
  FILE* input = nullptr;   // nullptr: standard input
  // Terminal type; empty means the one the terminal announces (TERM). An
  // unknown type falls back to xterm-256color, then xterm, and warning()
  // names the type used; a type that cannot position the cursor is refused.
  std::string termType;
  // Refuse to start unless input and output are terminals. Off only where a
  // file and a pipe stand in for the terminal (tests, benchmarks).
  bool requireTerminal = true;
  // Plain ASCII stand-ins for the code page 437 glyphs, for fonts that lack them.
  bool asciiGlyphs = false;
  // Restore the terminal on fatal signals (INT, QUIT, TERM, HUP, ABRT, SEGV,
  // BUS, FPE, PIPE) before the signal takes its course.
  bool handleSignals = true;
  // With handleSignals: HUP, TERM, INT and QUIT (the terminal closed, a
  // logout, Ctrl-C), and input ending, wake the key wait as key::HangUp
  // instead of ending the process, so the program can keep its work; it
  // then restores and exits.
  bool hangUpAsKey = false;
  // Keep what is written to stderr off the screen while running; it is
  // shown after the terminal is restored.
  bool holdStderr = true;
  // Presentations per second at most (0: no limit); a frame held back is
  // always shown before the next wait.
  int maxFramesPerSecond = 60;
  // A fixed terminal size instead of asking the terminal (tests, benchmarks).
  int fixedRows = 0, fixedColumns = 0;
};

class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(const TerminalOptions& options = {});
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // False when no terminal could be set up; failure() says why.
  bool ok() const;
  const std::string& failure() const;
  // A terminal type that had to be replaced, as a line for the user (empty
  // when none was). With holdStderr it also goes to stderr, so it shows
  // after the program ends.
  const std::string& warning() const;

  void present(const CellGrid& cells, const CursorState& cursor) override;
  int pollKey() override;
  int waitKey() override;
  void discardKeys() override;
  MouseEvent lastMouse() const override;
  uint32_t ticks() override;
  void waitTicks(int n) override;
  bool waitTicksUnlessKey(int n) override;
  void tone(int hz, int durationTicks) override;
  Capabilities capabilities() const override;

  // Sends a frame that the rate limit held back.
  void flush();
  // Puts every terminal mode back, shows what went to stderr meanwhile and
  // drops late input. Idempotent; afterwards the console shows nothing and
  // reads no keys. Messages meant to outlast the program go after this.
  void restore();

  // When input ends (the terminal hung up, the pty closed) the console
  // restores the terminal, says so on stderr and ends the process with
  // this status: nobody is left to answer.
  static constexpr int kInputEndedStatus = 1;

  // The signal that asked the program to end under hangUpAsKey (SIGHUP when
  // input ended); 0 while none has. From then on every key wait returns
  // key::HangUp at once.
  int hangUpSignal() const;

  struct Impl;  // opaque; public only so the signal handler can name it

 private:
  std::unique_ptr<Impl> impl_;
};

// The lines shown while the terminal is smaller than the screen, each at
// most `columns` wide and no more than `rows` of them: the full message
// wrapped to the width, else a shorter one, down to a single "Enlarge".
std::vector<std::string> TooSmallMessage(int columns, int rows);

}  // namespace pnx::platform
