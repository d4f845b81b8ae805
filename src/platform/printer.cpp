#include "platform/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace

Failure PrintFile(std::string_view fileName, const std::vector<std::string>& spoolers) {
  std::string path = ResolveName(fileName);
  if (::access(path.c_str(), R_OK) != 0) return Failure::Of(kiterr::FileNotFound, {"File to print not found"});
  for (const std::string& program : spoolers) {
    pid_t pid = 0;
    int rc = spawnSpooler(program, path, pid);
    if (rc == ENOENT || rc == EACCES) continue;
    if (rc != 0) return Failure::Of("Printer could not be started");
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return Failure::Of("Printer job failed");
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    // posix_spawnp may report a missing program only through exit code 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) continue;
    return Failure::Of("Printer job failed");
  }
  return Failure::Of("No printer: neither lp nor lpr is installed");
}

}  // namespace pnx::platform
