// The floor of a keystroke on a pseudo-terminal: a program that puts its
// terminal in raw mode and writes back every byte it reads, one read and one
// write per key, nothing else. bench/user_keys.py drives it beside pnx.
#include <termios.h>
#include <unistd.h>

int main() {
  struct termios saved {}, raw {};
  const bool terminal = ::tcgetattr(0, &saved) == 0;
  if (terminal) {
    raw = saved;
    ::cfmakeraw(&raw);
    ::tcsetattr(0, TCSANOW, &raw);
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n <= 0 || (n == 1 && buffer[0] == 0x11)) break;  // end of input or Ctrl-Q
    if (::write(1, buffer, static_cast<size_t>(n)) != n) break;
  }
  if (terminal) ::tcsetattr(0, TCSANOW, &saved);
  return 0;
}
