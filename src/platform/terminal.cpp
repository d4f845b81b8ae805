#define NCURSES_WIDECHAR 1
#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>
// term.h names every capability as a macro; these clash with ordinary names.
#undef columns
#undef lines
#undef bell
#undef tone

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#if defined(__linux__)
#include <linux/tiocl.h>
#endif

#include "platform/cp437.h"
#include "platform/keydecoder.h"
#include "platform/keys.h"
#include "platform/terminal_frames.h"

namespace pnx::platform {

namespace {

constexpr int kFatalSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGABRT,
                                 SIGSEGV, SIGBUS, SIGFPE, SIGPIPE};
constexpr int kBellGapTicks = 4;        // at most about four bells a second
// A terminal sends an escape sequence or an Alt key in one write, and one
// read takes all of it: only an ESC that ends what was read waits, briefly,
// for a link that split the write. Inside a sequence the wait is longer.
constexpr int kLoneEscapeMs = 10;
constexpr int kSequenceDelayMs = 25;
constexpr std::size_t kInputChunk = 4096;

// Button presses and the wheel (1000), reported as SGR sequences (1006).
constexpr const char* kMouseOn = "\033[?1000h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1000l";

// A terminal cell as a cell of the 80x25 screen centred in it; a click in
// the margin is on no cell.
MouseEvent OnScreen(MouseEvent event, int originRow, int originCol) {
  event.row -= originRow;
  event.col -= originCol;
  if (event.row < 1 || event.row > kRows || event.col < 1 || event.col > kColumns) event.row = event.col = 0;
  return event;
}
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;  // the PC timer, about 18.2 Hz

// Capability strings go out raw (also from the signal handler): without
// the padding only tputs understands.
std::string TermCapability(const char* name) { return TerminalString(name); }

bool IsUtf8Locale() {
  const char* cs = nl_langinfo(CODESET);
  return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

// ncursesw needs a character locale. Only LC_CTYPE is touched, so number
// formatting stays the program's own. Terminals today speak UTF-8 even when
// no locale is set; where none can be had, the ASCII glyphs are used.
bool EnsureUtf8Ctype() {
  std::setlocale(LC_CTYPE, "");
  if (IsUtf8Locale()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, name) && IsUtf8Locale()) return true;
  std::setlocale(LC_CTYPE, "");
  return false;
}

enum class TypeFit { Unknown, NoCursorMotion, Usable };

TypeFit ProbeTerminalType(const std::string& name, int fd) {
  int err = 0;
  if (setupterm(const_cast<char*>(name.c_str()), fd, &err) != OK) return TypeFit::Unknown;
  bool positions = !TermCapability("cup").empty();
  del_curterm(cur_term);
  cur_term = nullptr;
  return positions ? TypeFit::Usable : TypeFit::NoCursorMotion;
}

// Greedy word wrap; false when a word is wider than the width.
bool WrapWords(const std::vector<std::string>& words, int width, std::vector<std::string>& lines) {
  std::string line;
  for (const std::string& word : words) {
    if (static_cast<int>(word.size()) > width) return false;
    if (line.empty()) {
      line = word;
    } else if (static_cast<int>(line.size() + 1 + word.size()) <= width) {
      line += " " + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return true;
}

// Waits until input arrives, the wake pipe is written or a signal
// interrupts, at most timeoutMs (-1: no limit; 0: only looks). Whether input
// is waiting, or has ended (a readable descriptor's read then says which),
// and whether the wake pipe holds bytes.
struct Awoken {
  bool input = false, wake = false;
};
Awoken AwaitInputOrWake(int inFd, int wakeFd, int timeoutMs) {
  struct pollfd p[2] = {{inFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  if (::poll(p, wakeFd >= 0 ? 2 : 1, timeoutMs) <= 0) return {};
  return {(p[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0,
          wakeFd >= 0 && (p[1].revents & POLLIN) != 0};
}

void DrainPipe(int fd) {
  char buffer[64];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
}

bool WriteAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

struct TerminalConsole::Impl {
  TerminalOptions options;
  std::string failure;
  SCREEN* screen = nullptr;
  FILE* out = nullptr;
  FILE* in = nullptr;
  int outFd = -1, inFd = -1;
  bool restored = true;
  std::string warning;
  bool alternateScreen = false;  // rmcup gives the shell its screen back

  // What the terminal needs to be put back, kept ready so that a signal
  // handler can send it without allocating.
  bool haveTermios = false;
  struct termios savedTermios {};
  std::string restoreBytes;
  int heldStderr = -1;   // the real stderr while it is redirected
  int stderrFile = -1;   // where stderr goes meanwhile
  std::array<struct sigaction, std::size(kFatalSignals)> oldActions{};
  bool signalsInstalled = false;
  struct sigaction oldStop {};
  bool stopInstalled = false;
  struct termios programTermios {};  // the modes ncurses set, for the way back from a stop
  std::string resumeBytes;
  // The resize and hang-up handlers write a byte here to wake the key wait.
  int wakePipe[2] = {-1, -1};
  bool hangUpArmed = false;    // HUP and TERM become key::HangUp
  struct sigaction oldResize {};
  bool resizeInstalled = false;

  ColourTier tier = ColourTier::Mono;
  bool canBlink = false;
  bool ascii = false;
  bool linuxConsole = false;
  bool xtermLike = false;

  KeyDecoder decoder{KeyDecoderOptions{kSequenceDelayMs, kLoneEscapeMs, true}};
  std::array<char, kInputChunk> input{};  // what one read() takes
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

  // The cells handed over last; once drawn (not dirty) they are what the
  // terminal shows, and a resize draws them again.
  CellGrid pending{};
  CursorState pendingCursor{};
  bool dirty = false;
  bool shownValid = false;
  // The frames go out through this writer, each in one write; ncurses keeps
  // the modes, the keys and the message for a terminal too small.
  std::unique_ptr<FrameWriter> frames;
  bool tooSmall = false;
  int originRow = 0, originCol = 0;  // where the 80x25 screen sits in a larger terminal
  bool reportsMouse = false;
  MouseEvent mouse;  // of the key::Mouse returned last, in screen cells
  std::chrono::steady_clock::time_point lastFrame{};
  uint32_t lastBell = 0;
  bool belled = false;

  explicit Impl(const TerminalOptions& o) : options(o) {}

  int64_t nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
  }

  bool open();
  void setUpColours();
  void buildRestoreBytes();
  void holdStderr();
  void releaseStderr();
  void installSignals();
  void removeSignals();
  void installStop();
  void removeStop();
  void installResize();
  void removeResize();
  void takeResize();
  void stopHere();
  void emergencyRestore();
  void restore();

  void drawFrame();
  void drawTooSmall();
  void resetAttributesForCurses();
  void onResize();
  bool frameDue() const;

  void readInput(int timeoutMs);
  void dropKeysWhileHidden();
  void endOfInput();
  bool hungUp() const;
  int nextKey();
  bool ctrlHeld() const;
};

namespace {

// The terminal whose modes a fatal signal must restore. A signal handler
// can reach nothing else, so this one pointer lives outside any state struct.
std::atomic<TerminalConsole::Impl*> gSignalTerminal{nullptr};

// Under hangUpAsKey: the write end of the wake pipe (-1 otherwise), and the
// hang-up signal received.
std::atomic<int> gHangUpWakeFd{-1};
volatile std::sig_atomic_t gHangUpSignal = 0;

// Every signal that asks the program to end: the unsaved proposal is kept
// before it takes its course.
bool IsHangUpSignal(int sig) { return sig == SIGHUP || sig == SIGTERM || sig == SIGINT || sig == SIGQUIT; }

// A resize noticed by the signal handler and the pipe that wakes the key wait.
std::atomic<bool> gResized{false};
std::atomic<int> gResizeWakeFd{-1};

void OnResize(int) {
  gResized = true;
  if (int wake = gResizeWakeFd.load(); wake >= 0) {
    const int saved = errno;
    [[maybe_unused]] ssize_t n = ::write(wake, "", 1);
    errno = saved;
  }
}

void OnFatalSignal(int sig) {
  if (int wake = gHangUpWakeFd.load(); wake >= 0 && IsHangUpSignal(sig)) {
    gHangUpSignal = sig;
    const int saved = errno;
    [[maybe_unused]] ssize_t n = ::write(wake, "", 1);
    errno = saved;
    return;
  }
  if (TerminalConsole::Impl* t = gSignalTerminal.exchange(nullptr)) t->emergencyRestore();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// The terminal a stop (Ctrl-Z) hands back to the shell for a while.
std::atomic<TerminalConsole::Impl*> gStopTerminal{nullptr};

void OnStop(int) {
  const int savedErrno = errno;
  if (TerminalConsole::Impl* t = gStopTerminal.load()) t->stopHere();
  errno = savedErrno;
}

// exit() without unwinding (a stop deep in the program) still restores.
void RestoreAtExit() {
  if (TerminalConsole::Impl* t = gSignalTerminal.exchange(nullptr)) t->emergencyRestore();
}

}  // namespace

bool TerminalConsole::Impl::open() {
  out = options.output ? options.output : stdout;
  in = options.input ? options.input : stdin;
  outFd = fileno(out);
  inFd = fileno(in);
  if (options.requireTerminal) {
    if (!::isatty(inFd)) {
      failure = "standard input is not a terminal";
      return false;
    }
    if (!::isatty(outFd)) {
      failure = "standard output is not a terminal";
      return false;
    }
  }
  ascii = options.asciiGlyphs || !EnsureUtf8Ctype();

  std::string term = options.termType;
  if (term.empty()) {
    const char* env = std::getenv("TERM");
    term = env ? env : "";
  }
  std::string chosen;
  for (const std::string& candidate : {term, std::string("xterm-256color"), std::string("xterm")}) {
    if (candidate.empty()) continue;
    TypeFit fit = ProbeTerminalType(candidate, outFd);
    if (fit == TypeFit::NoCursorMotion && candidate == term) {
      failure = "the terminal type " + term + " cannot position the cursor";
      return false;
    }
    if (fit == TypeFit::Usable) {
      chosen = candidate;
      break;
    }
  }
  if (chosen.empty()) {
    failure = "no usable terminal description (TERM=" + term + ")";
    return false;
  }
  if (chosen != term)
    warning = (term.empty() ? std::string("no terminal type is set (TERM)")
                            : "the terminal type " + term + " is unknown here") +
              "; it ran as " + chosen;

  haveTermios = inFd >= 0 && ::tcgetattr(inFd, &savedTermios) == 0;
  if (options.fixedRows > 0 && options.fixedColumns > 0) use_env(FALSE);
  screen = newterm(chosen.c_str(), out, in);
  if (!screen) {
    failure = "The terminal could not be set up (TERM=" + chosen + ")";
    return false;
  }
  set_term(screen);
  restored = false;
  if (options.fixedRows > 0 && options.fixedColumns > 0)
    resizeterm(options.fixedRows, options.fixedColumns);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  scrollok(stdscr, FALSE);

  linuxConsole = chosen.starts_with("linux");
  xtermLike = chosen.starts_with("xterm");
  setUpColours();
  canBlink = !TermCapability("blink").empty();

  // Alt sends ESC + key rather than setting the eighth bit (saved, then set).
  if (xtermLike) {
    std::fputs("\033[?1036s\033[?1036h", out);
    std::fflush(out);
  }
  // Clicks and the wheel as SGR reports, where the terminal speaks them.
  reportsMouse = xtermLike || chosen.starts_with("screen") || chosen.starts_with("tmux");
  if (reportsMouse) {
    std::fputs(kMouseOn, out);
    std::fflush(out);
  }
#if defined(__linux__) && defined(TIOCLINUX)
  if (linuxConsole) {
    char arg = TIOCL_GETSHIFTSTATE;
    linuxConsole = ::ioctl(inFd, TIOCLINUX, &arg) == 0;
  }
#else
  linuxConsole = false;
#endif
  alternateScreen = !TermCapability("rmcup").empty();
  buildRestoreBytes();
  if (options.holdStderr) {
    holdStderr();
    if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
  }
  if (options.handleSignals) installSignals();
  if (haveTermios) ::tcgetattr(inFd, &programTermios);
  resumeBytes = TermCapability("smcup") + TermCapability("smkx");
  if (xtermLike) resumeBytes += "\033[?1036s\033[?1036h";
  installStop();
  installResize();
  typeahead(-1);  // the keys are read here, never by ncurses
  frames = std::make_unique<FrameWriter>(FrameStringsOfTerminal(), tier, ascii);
  frames->resize(LINES, COLS);
  tooSmall = LINES < kRows || COLS < kColumns;
  // ncurses sends what it set up (the alternate screen, keypad mode) with
  // its first refresh; stdscr stays untouched afterwards, so reading keys
  // never refreshes it over the frames.
  erase();
  wnoutrefresh(stdscr);
  doupdate();
  return true;
}

void TerminalConsole::Impl::setUpColours() {
  if (!has_colors() || start_color() != OK) {
    tier = ColourTier::Mono;
    return;
  }
  // The frames set the colours themselves; ncurses only shows the message
  // for a terminal too small, in the terminal's own colours.
  if (COLORS >= 16 && COLOR_PAIRS >= 129) {
    tier = ColourTier::Sixteen;
    use_default_colors();
    return;
  }
  if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    tier = ColourTier::Eight;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    return;
  }
  tier = ColourTier::Mono;
}

void TerminalConsole::Impl::buildRestoreBytes() {
  restoreBytes = TermCapability("sgr0") + TermCapability("cnorm") + TermCapability("rmkx") +
                 TermCapability("rmcup");
  if (xtermLike) restoreBytes += "\033[?1036r";
  if (reportsMouse) restoreBytes += kMouseOff;
  if (linuxConsole) restoreBytes += "\033[10]\033[11]";  // default bell pitch and length
  // Without an alternate screen the last frame would stay under the shell.
  restoreBytes += alternateScreen ? "\r\n" : TermCapability("clear");
}

void TerminalConsole::Impl::holdStderr() {
  char name[] = "/tmp/pnx-stderr-XXXXXX";
  int fd = ::mkstemp(name);
  if (fd < 0) return;
  ::unlink(name);
  std::fflush(stderr);
  heldStderr = ::dup(STDERR_FILENO);
  if (heldStderr < 0 || ::dup2(fd, STDERR_FILENO) < 0) {
    ::close(fd);
    if (heldStderr >= 0) ::close(heldStderr);
    heldStderr = -1;
    return;
  }
  stderrFile = fd;
}

// Puts stderr back and shows what was written to it meanwhile. Uses only
// calls that are safe in a signal handler.
void TerminalConsole::Impl::releaseStderr() {
  if (heldStderr < 0) return;
  ::dup2(heldStderr, STDERR_FILENO);
  ::close(heldStderr);
  heldStderr = -1;
  char buffer[4096];
  ::lseek(stderrFile, 0, SEEK_SET);
  for (;;) {
    ssize_t n = ::read(stderrFile, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || !WriteAll(STDERR_FILENO, buffer, static_cast<std::size_t>(n))) break;
  }
  ::close(stderrFile);
  stderrFile = -1;
}

void TerminalConsole::Impl::installSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnFatalSignal;
  // A hang-up handled as a key returns: the program's reads and writes go on.
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    ::sigaction(kFatalSignals[i], &sa, &oldActions[i]);
  signalsInstalled = true;
  gSignalTerminal.store(this);
  if (options.hangUpAsKey && (wakePipe[0] >= 0 || ::pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) == 0)) {
    gHangUpSignal = 0;
    hangUpArmed = true;
    gHangUpWakeFd.store(wakePipe[1]);
  }
  static const bool atExitRegistered = std::atexit(RestoreAtExit) == 0;
  (void)atExitRegistered;
}

// Stops are handled here rather than by ncurses, which would clear the
// screen on the way back without knowing the frame. No SA_RESTART: the
// key read is interrupted and reports the resize that redraws.
void TerminalConsole::Impl::installStop() {
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  if (::sigaction(SIGTSTP, &sa, &oldStop) != 0) return;
  stopInstalled = true;
  gStopTerminal.store(this);
}

// ncurses would learn of a resize only while it reads the keys; here the
// handler wakes the key wait and takeResize() tells ncurses the new size.
void TerminalConsole::Impl::installResize() {
  if (options.fixedRows > 0 && options.fixedColumns > 0) return;
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) return;
  struct sigaction sa {};
  sa.sa_handler = OnResize;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  gResized = false;
  gResizeWakeFd.store(wakePipe[1]);
  if (::sigaction(SIGWINCH, &sa, &oldResize) == 0) resizeInstalled = true;
}

void TerminalConsole::Impl::removeResize() {
  if (!resizeInstalled) return;
  ::sigaction(SIGWINCH, &oldResize, nullptr);
  gResizeWakeFd.store(-1);
  resizeInstalled = false;
}

void TerminalConsole::Impl::takeResize() {
  if (!gResized.exchange(false)) return;
  struct winsize size {};
  if (::ioctl(outFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  onResize();
}

void TerminalConsole::Impl::removeStop() {
  TerminalConsole::Impl* self = this;
  gStopTerminal.compare_exchange_strong(self, nullptr);
  if (stopInstalled) ::sigaction(SIGTSTP, &oldStop, nullptr);
  stopInstalled = false;
}

// Runs in the signal handler: the shell's modes back, the stop taken, then
// the program's modes again and a resize that is none, so that the key
// reader reports it and the whole frame is drawn again.
void TerminalConsole::Impl::stopHere() {
  WriteAll(outFd, restoreBytes.data(), restoreBytes.size());
  if (haveTermios) ::tcsetattr(inFd, TCSADRAIN, &savedTermios);
  struct sigaction stop {}, ours {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::kill(::getpid(), SIGTSTP);  // stopped here until the shell continues us
  ::sigaction(SIGTSTP, &ours, nullptr);
  if (haveTermios) ::tcsetattr(inFd, TCSADRAIN, &programTermios);
  WriteAll(outFd, resumeBytes.data(), resumeBytes.size());
  ::kill(::getpid(), SIGWINCH);
}

void TerminalConsole::Impl::removeSignals() {
  TerminalConsole::Impl* self = this;
  gSignalTerminal.compare_exchange_strong(self, nullptr);
  if (!signalsInstalled) return;
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    ::sigaction(kFatalSignals[i], &oldActions[i], nullptr);
  signalsInstalled = false;
  gHangUpWakeFd.store(-1);
}

void TerminalConsole::Impl::emergencyRestore() {
  if (restored) return;
  restored = true;
  WriteAll(outFd, restoreBytes.data(), restoreBytes.size());
  if (haveTermios) {
    ::tcsetattr(inFd, TCSANOW, &savedTermios);
    ::tcflush(inFd, TCIFLUSH);
  }
  releaseStderr();
}

void TerminalConsole::Impl::restore() {
  if (restored) return;
  removeSignals();
  removeStop();
  removeResize();
  if (wakePipe[0] >= 0) {
    ::close(wakePipe[0]);
    ::close(wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
  }
  // ncurses does not know what the frames left: attributes and cursor back
  // by hand before it ends.
  const std::string normal = TermCapability("sgr0") + TermCapability("cnorm");
  WriteAll(outFd, normal.data(), normal.size());
  curs_set(1);
  endwin();
  restored = true;
  if (xtermLike) std::fputs("\033[?1036r", out);
  if (reportsMouse) std::fputs(kMouseOff, out);
  if (linuxConsole) std::fputs("\033[10]\033[11]", out);
  if (!alternateScreen) std::fputs(TermCapability("clear").c_str(), out);
  std::fflush(out);
  if (haveTermios) {
    // TCSADRAIN waits until the terminal has every byte sent (a hung-up
    // terminal may never drain); input that came meanwhile (key repeats)
    // must not land on the shell's command line.
    ::tcsetattr(inFd, hungUp() ? TCSANOW : TCSADRAIN, &savedTermios);
    ::tcflush(inFd, TCIFLUSH);
  }
  releaseStderr();
}

bool TerminalConsole::Impl::frameDue() const {
  if (options.maxFramesPerSecond <= 0) return true;
  auto gap = std::chrono::microseconds(1000000 / options.maxFramesPerSecond);
  return std::chrono::steady_clock::now() - lastFrame >= gap;
}

// ncurses believes the attributes it set last are in force; the frames
// changed them since.
void TerminalConsole::Impl::resetAttributesForCurses() {
  const std::string reset = TermCapability("sgr0");
  WriteAll(outFd, reset.data(), reset.size());
}

void TerminalConsole::Impl::drawTooSmall() {
  resetAttributesForCurses();
  clearok(curscr, TRUE);  // ncurses has not seen the frames: all of it again
  werase(stdscr);
  std::vector<std::string> message = TooSmallMessage(COLS, LINES);
  int top = (LINES - static_cast<int>(message.size())) / 2;
  for (std::size_t i = 0; i < message.size(); ++i) {
    int col = std::max(0, (COLS - static_cast<int>(message[i].size())) / 2);
    mvwaddnstr(stdscr, top + static_cast<int>(i), col, message[i].c_str(), COLS - col);
  }
  wnoutrefresh(stdscr);
  doupdate();
  const std::string hide = TermCapability("civis");
  WriteAll(outFd, hide.data(), hide.size());
  frames->forget();
  shownValid = false;
}

void TerminalConsole::Impl::drawFrame() {
  if (restored) return;
  lastFrame = std::chrono::steady_clock::now();
  dirty = false;
  tooSmall = LINES < kRows || COLS < kColumns;
  if (tooSmall) {
    drawTooSmall();
    return;
  }
  if (!shownValid) {
    originRow = (LINES - kRows) / 2;
    originCol = (COLS - kColumns) / 2;
    frames->resize(LINES, COLS);
  }
  const std::string& bytes = frames->frame(pending, originRow, originCol, pendingCursor);
  WriteAll(outFd, bytes.data(), bytes.size());
  shownValid = true;
}

void TerminalConsole::Impl::onResize() {
  // ncurses resized its windows; settle its own refresh before the frame
  // is drawn again in full.
  resetAttributesForCurses();
  wnoutrefresh(stdscr);
  doupdate();
  shownValid = false;
  drawFrame();
}

bool TerminalConsole::Impl::ctrlHeld() const {
#if defined(__linux__) && defined(TIOCLINUX)
  char arg = TIOCL_GETSHIFTSTATE;
  if (::ioctl(inFd, TIOCLINUX, &arg) != 0) return false;
  return (arg & (1 << 2)) != 0;  // KG_CTRL
#else
  return false;
#endif
}

// Keys and clicks that arrive while the screen is hidden behind the "too
// small" message are dropped: nobody sees what they would change.
void TerminalConsole::Impl::dropKeysWhileHidden() {
  if (tooSmall) decoder.discardKeys();
}

// Reads what has arrived, waiting up to timeoutMs (-1: until something does)
// for it: every waiting byte in one read, decoded together, so that an
// escape sequence is never mistaken for a lone Esc.
void TerminalConsole::Impl::readInput(int timeoutMs) {
  if (hungUp()) return;
  const Awoken awoken = AwaitInputOrWake(inFd, wakePipe[0], timeoutMs);
  if (awoken.wake) DrainPipe(wakePipe[0]);
  if (awoken.input && !restored) {
    const ssize_t n = ::read(inFd, input.data(), input.size());
    if (n > 0) {
      decoder.feedBytes(std::string_view(input.data(), static_cast<std::size_t>(n)), nowMs());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      endOfInput();  // readable without a byte: the terminal is gone
    }
  }
  // What was typed while the screen was hidden goes before a resize shows it.
  dropKeysWhileHidden();
  takeResize();
  decoder.advance(nowMs());
  dropKeysWhileHidden();
}

bool TerminalConsole::Impl::hungUp() const { return hangUpArmed && gHangUpSignal != 0; }

void TerminalConsole::Impl::endOfInput() {
  // The terminal went away, perhaps before its hang-up signal arrived.
  if (hangUpArmed) {
    if (gHangUpSignal == 0) gHangUpSignal = SIGHUP;
    return;
  }
  restore();
  std::fprintf(stderr, "Input from the terminal ended; the program stops.\n");
  std::exit(kInputEndedStatus);
}

int TerminalConsole::Impl::nextKey() {
  int k = decoder.takeKey();
  if (k == key::Mouse) mouse = OnScreen(decoder.takeMouse(), originRow, originCol);
  // The Linux console sends plain arrows with Ctrl; the modifier state tells.
  if (linuxConsole && (k == key::Left || k == key::Right) && ctrlHeld())
    k = k == key::Left ? key::CtrlLeft : key::CtrlRight;
  return k;
}

TerminalConsole::TerminalConsole(const TerminalOptions& options)
    : impl_(std::make_unique<Impl>(options)) {
  if (!impl_->open()) impl_->restored = true;
}

TerminalConsole::~TerminalConsole() {
  impl_->restore();
  if (impl_->screen) delscreen(impl_->screen);
}

bool TerminalConsole::ok() const { return impl_->screen != nullptr; }
const std::string& TerminalConsole::failure() const { return impl_->failure; }
const std::string& TerminalConsole::warning() const { return impl_->warning; }

void TerminalConsole::restore() { impl_->restore(); }

void TerminalConsole::present(const CellGrid& cells, const CursorState& cursor) {
  Impl& t = *impl_;
  if (t.restored) return;
  if (!t.dirty && t.shownValid && cursor == t.pendingCursor && cells == t.pending) return;
  t.pending = cells;
  t.pendingCursor = cursor;
  t.dirty = true;
  if (t.frameDue()) t.drawFrame();
}

void TerminalConsole::flush() {
  if (impl_->dirty) impl_->drawFrame();
}

int TerminalConsole::hangUpSignal() const { return impl_->hungUp() ? gHangUpSignal : 0; }

int TerminalConsole::pollKey() {
  Impl& t = *impl_;
  if (t.restored) return 0;
  if (t.hungUp()) return key::HangUp;
  if (t.dirty && t.frameDue()) t.drawFrame();
  if (!t.decoder.hasKey()) t.readInput(0);
  return t.nextKey();
}

int TerminalConsole::waitKey() {
  Impl& t = *impl_;
  if (t.restored) return key::Esc;
  // Keys typed before the hang-up are not acted on: nobody sees the result.
  if (t.hungUp()) return key::HangUp;
  flush();
  while (!t.decoder.hasKey() && !t.hungUp()) {
    int wait = t.decoder.msUntilTimeout(t.nowMs());
    t.readInput(wait);
    if (t.dirty) t.drawFrame();
  }
  return t.hungUp() ? key::HangUp : t.nextKey();
}

MouseEvent TerminalConsole::lastMouse() const { return impl_->mouse; }

void TerminalConsole::discardKeys() {
  Impl& t = *impl_;
  if (t.restored) return;
  t.readInput(0);
  t.decoder.discardKeys();
}

uint32_t TerminalConsole::ticks() {
  double seconds = static_cast<double>(impl_->nowMs()) / 1000.0;
  return static_cast<uint32_t>(seconds * kTicksPerSecond);
}

void TerminalConsole::waitTicks(int n) {
  if (n <= 0) return;
  flush();
  uint32_t target = ticks() + static_cast<uint32_t>(n);
  for (uint32_t now = ticks(); now < target; now = ticks()) {
    double dueMs = static_cast<double>(now + 1) * 1000.0 / kTicksPerSecond;
    int64_t sleepMs = static_cast<int64_t>(dueMs) + 1 - impl_->nowMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max<int64_t>(sleepMs, 1)));
  }
}

bool TerminalConsole::waitTicksUnlessKey(int n) {
  Impl& t = *impl_;
  if (t.restored) {
    waitTicks(n);
    return false;
  }
  flush();
  if (n <= 0) return t.decoder.hasKey() || t.hungUp();
  uint32_t target = ticks() + static_cast<uint32_t>(n);
  while (!t.decoder.hasKey() && !t.hungUp() && ticks() < target) {
    double dueMs = static_cast<double>(target) * 1000.0 / kTicksPerSecond;
    int64_t waitMs = std::max<int64_t>(static_cast<int64_t>(dueMs) + 1 - t.nowMs(), 1);
    if (int escape = t.decoder.msUntilTimeout(t.nowMs()); escape >= 0)
      waitMs = std::min<int64_t>(waitMs, std::max(escape, 1));
    t.readInput(static_cast<int>(waitMs));
    if (t.dirty) t.drawFrame();
  }
  return t.decoder.hasKey() || t.hungUp();
}

void TerminalConsole::tone(int hz, int durationTicks) {
  Impl& t = *impl_;
  if (hz < 37) return;
  uint32_t now = ticks();
  if (!t.restored && (!t.belled || now - t.lastBell >= kBellGapTicks)) {
    if (t.linuxConsole) {
      int ms = std::max(1, static_cast<int>(durationTicks * 1000 / kTicksPerSecond));
      std::fprintf(t.out, "\033[10;%d]\033[11;%d]", hz, ms);
      std::fflush(t.out);
    }
    beep();
    t.lastBell = now;
    t.belled = true;
  }
  waitTicks(durationTicks);
}

Capabilities TerminalConsole::capabilities() const {
  Capabilities caps;
  switch (impl_->tier) {
    case ColourTier::Sixteen: caps.colours = 16; break;
    case ColourTier::Eight: caps.colours = 8; break;
    case ColourTier::Mono: caps.colours = 2; break;
  }
  caps.canBlink = impl_->canBlink;
  return caps;
}

std::vector<std::string> TooSmallMessage(int columns, int rows) {
  if (columns <= 0 || rows <= 0) return {};
  const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
  using Paragraphs = std::vector<std::vector<std::string>>;
  const Paragraphs forms[] = {
      {{"Terminal", "too", "small:", size},
       {"Please", "enlarge", "it", "to", "at", "least", "80 x 25"}},
      {{"Enlarge", "to", "80 x 25"}},
      {{"Enlarge"}},
  };
  for (const Paragraphs& form : forms) {
    std::vector<std::string> lines;
    bool fits = true;
    for (const auto& words : form) fits = fits && WrapWords(words, columns, lines);
    if (fits && static_cast<int>(lines.size()) <= rows) return lines;
  }
  return {std::string("Enlarge").substr(0, static_cast<std::size_t>(columns))};
}

}  // namespace pnx::platform
