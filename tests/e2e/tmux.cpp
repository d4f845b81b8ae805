/*
 * Runs tmux as a child process for each request and hands back what it prints. Each Tmux object
 * names a private server socket and a config file; start writes the config and opens the session,
 * and from then on keys, captures, queries and resizes go through run, which adds the socket and
 * config to the arguments and calls RunProgram. The wait methods capture the screen again and
 * again until a text appears or goes. started_ remembers whether there is a server to kill, which
 * the destructor does before it removes the config file.
 */
#include "tmux.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace pnx::e2e {

namespace {

constexpr int kPollMs = 20;

// The environment of this process with a UTF-8 locale, so tmux treats the
// pane's output as UTF-8.
std::vector<std::string> Utf8Environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view v(*e);
    // These are dropped rather than overridden, because the list may not hold a name twice with
    // different values. TMUX goes too, so that a test run begun inside tmux looks like one begun
    // outside it.
    if (v.starts_with("LANG=") || v.starts_with("LC_ALL=") || v.starts_with("LC_CTYPE=") ||
        v.starts_with("TMUX="))
      continue;
    env.emplace_back(v);
  }
  env.push_back("LANG=C.UTF-8");
  env.push_back("LC_ALL=C.UTF-8");
  return env;
}

// Runs a program and returns its exit code and output. A command that starts
// the tmux server gets no output pipe: the server would hold it open.
std::pair<int, std::string> RunProgram(const std::vector<std::string>& args, bool output = true) {
  // Both ends are close-on-exec, so the child keeps just the copy that dup2 puts on descriptor 1.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {-1, ""};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output) posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> argStore = args;
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore = Utf8Environment();
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  // The write end is closed here right after the spawn, or the read loop would never see the end
  // of the output. Reading comes before waitpid because a child that fills the pipe blocks until
  // someone empties it.
  int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  if (rc == 0 && output) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (rc != 0) return {-1, ""};
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, the same code as a failed pipe or spawn.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace

bool Tmux::Available() { return RunProgram({"tmux", "-V"}).first == 0; }

Tmux::Tmux() {
  static std::atomic<int> serial{0};
  // The process id separates test programs running at once, the serial separates objects within
  // one program.
  socket_ = "pnx-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  config_ = "/tmp/" + socket_ + ".conf";
}

Tmux::~Tmux() {
  kill();
  std::remove(config_.c_str());
}

std::pair<int, std::string> Tmux::run(const std::vector<std::string>& args) {
  std::vector<std::string> full = {"tmux", "-u", "-L", socket_, "-f", config_};
  full.insert(full.end(), args.begin(), args.end());
  // The arguments must not be empty, since the first one decides about the pipe. For new-session
  // the returned output is therefore empty.
  return RunProgram(full, args.front() != "new-session");
}

bool Tmux::start(const std::string& command, const TmuxOptions& options) {
  {
    // The inner block closes the stream, so the settings are on disk before the server reads them.
    // With the status line off the program gets all the rows; remain-on-exit keeps the last screen
    // readable after the program ends.
    std::ofstream conf(config_);
    conf << "set -g status off\n"
         << "set -g escape-time 0\n"
         << "set -g remain-on-exit on\n"
         << "set -g default-terminal " << options.termType << "\n";
  }
  std::vector<std::string> args = {"new-session", "-d", "-x", std::to_string(options.columns),
                                   "-y", std::to_string(options.rows), "-c", options.folder};
  for (const auto& [name, value] : options.environment) {
    args.push_back("-e");
    args.push_back(name + "=" + value);
  }
  args.push_back("-e");
  args.push_back("LANG=C.UTF-8");
  args.push_back(command);
  started_ = run(args).first == 0;
  return started_;
}

void Tmux::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", "0"};
  args.insert(args.end(), keys.begin(), keys.end());
  run(args);
}

// With -l the word "Enter" is typed as five letters, where sendKeys would press the key.
void Tmux::sendText(const std::string& text) { run({"send-keys", "-t", "0", "-l", text}); }

std::string Tmux::capture(bool escapes) {
  std::vector<std::string> args = {"capture-pane", "-p", "-t", "0"};
  if (escapes) args.push_back("-e");
  return run(args).second;
}

std::vector<std::string> Tmux::captureLines(bool escapes) {
  std::vector<std::string> lines;
  std::istringstream in(capture(escapes));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Tmux::waitFor(const std::string& text, int timeoutMs, bool escapes) {
  // The screen is looked at before the time is checked, so a timeout of 0 still gives one look.
  // With 50 ms the looks come at 0, 20, 40 and 60. The count adds up the sleeps and leaves out the
  // time the captures take.
  for (int waited = 0;; waited += kPollMs) {
    if (capture(escapes).find(text) != std::string::npos) return true;
    if (waited >= timeoutMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

bool Tmux::waitForGone(const std::string& text, int timeoutMs) {
  for (int waited = 0;; waited += kPollMs) {
    // A screen that reads as empty counts as gone.
    if (capture().find(text) == std::string::npos) return true;
    if (waited >= timeoutMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

void Tmux::resize(int columns, int rows) {
  run({"resize-window", "-t", "0", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string Tmux::query(const std::string& format) {
  // The line end tmux prints is cut off, so callers can compare with a plain "1".
  std::string out = run({"display-message", "-p", "-t", "0", format}).second;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void Tmux::kill() {
  // Makes a second call, such as the destructor's after an explicit kill, do nothing.
  if (!started_) return;
  run({"kill-server"});
  started_ = false;
}

}  // namespace pnx::e2e
