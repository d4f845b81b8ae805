// Drives a program in a tmux session of its own: start it at a given size
// in a given folder, send keys, read the screen (with or without colours and
// attributes), wait for text with a bounded poll. Used for every end-to-end
// test of a real binary.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pnx::e2e {

struct TmuxOptions {
  int columns = 80, rows = 25;
  std::string folder = ".";
  std::string termType = "tmux-256color";  // TERM inside the session
  std::vector<std::pair<std::string, std::string>> environment;  // extra variables
};

class Tmux {
 public:
  // Whether a tmux program can be run.
  static bool Available();

  // A session on a server of its own (a unique -L socket), so tests do not
  // see each other.
  Tmux();
  ~Tmux();  // kills the server
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // Starts the command (run by the shell) in a new session.
  bool start(const std::string& command, const TmuxOptions& options = {});
  // Keys by tmux names ("Enter", "C-Left", "M-a", "F1") or plain characters.
  void sendKeys(const std::vector<std::string>& keys);
  void sendKey(const std::string& key) { sendKeys({key}); }
  // Text typed as it stands.
  void sendText(const std::string& text);
  // The visible screen as lines; with escapes, colours and attributes are
  // kept as SGR sequences.
  std::string capture(bool escapes = false);
  std::vector<std::string> captureLines(bool escapes = false);
  // Polls the screen until the text appears or timeoutMs passes.
  bool waitFor(const std::string& text, int timeoutMs = 5000, bool escapes = false);
  // Polls until the text is gone.
  bool waitForGone(const std::string& text, int timeoutMs = 5000);
  void resize(int columns, int rows);
  // A tmux format about the pane, e.g. "#{alternate_on}" or "#{pane_dead}".
  std::string query(const std::string& format);
  void kill();

 private:
  std::pair<int, std::string> run(const std::vector<std::string>& args);
  std::string socket_;
  std::string config_;
  bool started_ = false;
};

}  // namespace pnx::e2e
