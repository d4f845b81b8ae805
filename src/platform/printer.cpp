#include "platform/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/dosfiles.h"

extern char** environ;

namespace pnx::platform {

namespace {

// A relative name that begins with "-" must not be read as an option.
std::string asArgument(const std::string& path) {
  return !path.empty() && path[0] == '-' ? "./" + path : path;
}

// Starts the program with the file; ENOENT when it does not exist.
int spawnSpooler(const std::string& program, const std::string& file, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string arg0 = program, arg1 = asArgument(file);
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}

struct PendingJob {
  pid_t pid;
  std::function<void()> whenOver;
};

std::vector<PendingJob>& pendingJobs() {
  static std::vector<PendingJob> jobs;
  return jobs;
}

// An ended spooler's status: 0 success, 1 failed, 2 not installed (exit 127).
int judged(int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
  // posix_spawnp may report a missing program only through exit code 127.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return 2;
  return 1;
}

// The spooler's status once it has ended; -1 while it runs.
int endedStatus(pid_t pid) {
  int status = 0;
  for (;;) {
    const pid_t got = ::waitpid(pid, &status, WNOHANG);
    if (got == pid) return status;
    if (got == 0) return -1;
    if (errno != EINTR) return 1 << 8;  // not ours to wait for: counted as failed
  }
}

void over(const std::function<void()>& whenOver) {
  if (whenOver) whenOver();
}

constexpr const char* kJobFailed = "Printer job failed";

// One pause of at least stepMs, whatever the given pause takes (a console
// without a clock of its own returns at once).
bool pauseOnce(const PrintWait& wait) {
  const auto start = std::chrono::steady_clock::now();
  if (wait.pause && wait.pause(wait.stepMs)) return true;
  const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  const long left = wait.stepMs * 1000L - static_cast<long>(spent.count());
  if (left > 0) ::usleep(static_cast<useconds_t>(left));
  return false;
}

// A private copy for the spooler to read, in a folder of its own so that it
// keeps the file's name (the print job's title); removed when it goes out of
// scope.
class SpoolCopy {
 public:
  SpoolCopy(std::string_view fileName, const std::string& text) {
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "pnx-print-XXXXXX").string();
    if (ec) folder = "/tmp/pnx-print-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
      code_ = KitErrorFromErrno(errno);
      return;
    }
    folder_ = folder;
    std::size_t cut = fileName.find_last_of("\\/:");
    std::string base(cut == std::string_view::npos ? fileName : fileName.substr(cut + 1));
    std::filesystem::path path = std::filesystem::path(folder_) / (base.empty() ? "PRINT.TXT" : base);
    code_ = WriteWholeFileAt(path.string(), Bytes(text.begin(), text.end()));
    if (code_ == 0) path_ = path.string();
  }
  ~SpoolCopy() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  SpoolCopy(const SpoolCopy&) = delete;
  SpoolCopy& operator=(const SpoolCopy&) = delete;
  // Empty when the copy could not be written (the kit error code in code()).
  const std::string& path() const { return path_; }
  int code() const { return code_; }

 private:
  std::string folder_, path_;
  int code_ = 0;
};

}  // namespace

Failure SpoolTextFile(std::string_view fileName, const PrintWait& wait, const std::vector<std::string>& spoolers) {
  int error = 0;
  std::optional<Bytes> data = ReadWholeFile(fileName, &error, kPrintableFileBound);
  if (!data) return Failure::Of(error, {ReadFailureText(error, kPrintableFileBound)});
  // The copy stays until the spooler is done with it, which may be after
  // this call has returned.
  // A report written in UTF-8 (pnx /UTF8) goes as it is.
  const std::string_view text(reinterpret_cast<const char*>(data->data()), data->size());
  auto copy = std::make_shared<SpoolCopy>(fileName, IsUtf8BeyondAscii(text) ? std::string(text) : Cp437TextToUtf8(text));
  if (copy->path().empty()) return Failure::Of(copy->code(), {"no room for the printer's copy"});
  PrintWait handed = wait;
  handed.whenOver = [copy, after = wait.whenOver]() mutable {
    copy.reset();
    if (after) after();
  };
  return PrintFile(copy->path(), spoolers, handed);
}

Failure PrintFile(std::string_view fileName, const std::vector<std::string>& spoolers, const PrintWait& wait) {
  std::string path = ResolveName(fileName);
  if (::access(path.c_str(), R_OK) != 0) return Failure::Of(kiterr::FileNotFound, {"File to print not found"});
  for (const std::string& program : spoolers) {
    pid_t pid = 0;
    int rc = spawnSpooler(program, path, pid);
    if (rc == ENOENT || rc == EACCES) continue;
    if (rc != 0) return Failure::Of("Printer could not be started");
    int status = endedStatus(pid);
    for (int step = 0; status < 0 && step < wait.steps; ++step) {
      const bool stop = pauseOnce(wait);
      status = endedStatus(pid);
      if (stop) break;
    }
    if (status < 0) {
      // The spooler keeps the job; it is reaped later.
      pendingJobs().push_back({pid, wait.whenOver});
      return {};
    }
    const int verdict = judged(status);
    if (verdict == 2) continue;
    over(wait.whenOver);
    return verdict == 0 ? Failure{} : Failure::Of(kJobFailed);
  }
  over(wait.whenOver);
  return Failure::Of("No printer: neither lp nor lpr is installed");
}

std::vector<Failure> FinishedPrintJobs() {
  std::vector<Failure> failures;
  std::vector<PendingJob>& jobs = pendingJobs();
  for (auto it = jobs.begin(); it != jobs.end();) {
    const int status = endedStatus(it->pid);
    if (status < 0) {
      ++it;
      continue;
    }
    if (judged(status) != 0) failures.push_back(Failure::Of(kJobFailed));
    over(it->whenOver);
    it = jobs.erase(it);
  }
  return failures;
}

int PendingPrintJobs() { return static_cast<int>(pendingJobs().size()); }

}  // namespace pnx::platform
