#include "platform/file_set.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/file_faults.h"

namespace pnx::platform {

namespace {

// The marks of the program's own files beside a target: a new file being
// written, an old one kept until the set is in place, an intent file. Each
// is followed by the writer's process id, "-" and a serial number.
constexpr std::string_view kTemporaryMark = ".pnx-tmp", kOldCopyMark = ".pnx-old", kIntentMark = ".pnx-set";
constexpr std::string_view kIntentHeader = "PNX file set";
constexpr std::string_view kForward = "forward", kBack = "back", kNoOldCopy = "-";

struct Placed {
  std::string target, temp, oldCopy;  // host paths; oldCopy empty when the target is new
};

std::string folderOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string inFolder(const std::string& folder, const std::string& name) {
  return folder == "." ? name : folder + "/" + name;
}

bool present(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string ownName(const std::string& path, std::string_view mark) {
  static std::atomic<unsigned> serial{0};
  return path + std::string(mark) + std::to_string(::getpid()) + "-" + std::to_string(serial++);
}

bool writeAll(int fd, const Bytes& data, WriteCall write, int& err) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The new bytes whole and on the disk beside the target; errno on failure.
int writeTemporary(const std::string& target, const Bytes& data, WriteCall write, FileFaultProbe& probe,
                   std::string& temp) {
  int fd = OpenTemporaryBeside(target, temp, probe);
  if (fd < 0) {
    temp.clear();
    return errno;
  }
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  int err = probe.failure(FileStep::Write);
  if (err == 0) writeAll(fd, data, write, err);
  if (err == 0) err = probe.failure(FileStep::Sync);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  const int closeFault = err == 0 ? probe.failure(FileStep::Close) : 0;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) err = closeFault;
  return err;
}

// The old file kept under a second name: a second link to it, or where the
// file system has none, a copy written whole.
int keepOldCopy(const std::string& target, std::string& oldCopy) {
  oldCopy = ownName(target, kOldCopyMark);
  if (::link(target.c_str(), oldCopy.c_str()) == 0) return 0;
  int err = 0;
  std::optional<Bytes> bytes = ReadWholeFile(target, &err);
  if (!bytes) return EIO;
  int fd = ::open(oldCopy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  // Put back by a rename, the copy must carry the file's permissions.
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  int werr = 0;
  const bool ok = writeAll(fd, *bytes, ::write, werr) && ::fsync(fd) == 0;
  if (!ok && werr == 0) werr = errno;
  ::close(fd);
  if (!ok) ::unlink(oldCopy.c_str());
  return ok ? 0 : werr;
}

std::string intentText(std::string_view direction, const std::vector<Placed>& placed) {
  std::string text = std::string(kIntentHeader) + "\n" + std::string(direction) + "\n";
  for (const Placed& p : placed)
    text += baseName(p.target) + "\t" + baseName(p.temp) + "\t" +
            (p.oldCopy.empty() ? std::string(kNoOldCopy) : baseName(p.oldCopy)) + "\n";
  return text;
}

void removeAll(const std::vector<Placed>& placed) {
  for (const Placed& p : placed) {
    if (!p.temp.empty()) ::unlink(p.temp.c_str());
    if (!p.oldCopy.empty()) ::unlink(p.oldCopy.c_str());
  }
}

// Every new file in place; the old copies go. Safe to run again.
void rollForward(const std::vector<Placed>& placed) {
  for (const Placed& p : placed)
    if (present(p.temp)) ::rename(p.temp.c_str(), p.target.c_str());
  if (!placed.empty()) SyncFolderOf(placed.front().target);
  for (const Placed& p : placed)
    if (!p.oldCopy.empty()) ::unlink(p.oldCopy.c_str());
}

// Every old file back (a new target removed); the new files go. Safe to run again.
void rollBack(const std::vector<Placed>& placed) {
  for (const Placed& p : placed) {
    const bool renamed = !present(p.temp);
    if (!renamed) ::unlink(p.temp.c_str());
    if (!p.oldCopy.empty()) {
      // A rename between two links of one file does nothing: the link goes after.
      if (present(p.oldCopy)) ::rename(p.oldCopy.c_str(), p.target.c_str());
      ::unlink(p.oldCopy.c_str());
    } else if (renamed) {
      ::unlink(p.target.c_str());
    }
  }
  if (!placed.empty()) SyncFolderOf(placed.front().target);
}

struct Intent {
  bool forward = true;
  std::vector<Placed> placed;
};

std::optional<Intent> readIntent(const std::string& folder, const std::string& path) {
  std::optional<Bytes> bytes = ReadWholeFile(path, nullptr, 64 * 1024);
  if (!bytes) return std::nullopt;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // an intent file always ends its lines
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (lines.size() < 3 || lines[0] != kIntentHeader || (lines[1] != kForward && lines[1] != kBack))
    return std::nullopt;
  Intent intent;
  intent.forward = lines[1] == kForward;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::size_t a = lines[i].find('\t'), b = lines[i].find('\t', a + 1);
    if (a == std::string_view::npos || b == std::string_view::npos) return std::nullopt;
    const std::string target(lines[i].substr(0, a)), temp(lines[i].substr(a + 1, b - a - 1)),
        oldCopy(lines[i].substr(b + 1));
    if (target.empty() || temp.empty() || oldCopy.empty() || target.find('/') != std::string::npos ||
        temp.find('/') != std::string::npos || oldCopy.find('/') != std::string::npos)
      return std::nullopt;
    intent.placed.push_back({inFolder(folder, target), inFolder(folder, temp),
                             oldCopy == kNoOldCopy ? "" : inFolder(folder, oldCopy)});
  }
  return intent;
}

// The writer's process id when `name` ends in one of the program's marks
// ("JOBS.REC.pnx-tmp812-3"), else 0; `mark` tells which.
pid_t writerOf(std::string_view name, std::string_view& mark) {
  const std::size_t at = name.rfind(".pnx-");
  if (at == std::string_view::npos) return 0;
  std::string_view rest = name.substr(at);
  for (std::string_view m : {kTemporaryMark, kOldCopyMark, kIntentMark}) {
    if (!rest.starts_with(m)) continue;
    rest.remove_prefix(m.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
      if (i != dash && (rest[i] < '0' || rest[i] > '9')) return 0;
    mark = m;
    return static_cast<pid_t>(std::strtol(std::string(rest.substr(0, dash)).c_str(), nullptr, 10));
  }
  return 0;
}

bool writerGone(pid_t pid) { return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

FileSetOutcome WriteFileSet(const std::vector<FileSetMember>& members, WriteCall write) {
  KeepFileSizeSignalFromEnding();
  const FolderChange change;
  if (write == nullptr) write = ::write;
  FileSetOutcome outcome;
  std::vector<Placed> placed;
  auto fail = [&](int err, const std::string& name) {
    removeAll(placed);
    outcome.code = KitErrorFromErrno(err);
    outcome.failedName = name;
    return outcome;
  };
  std::vector<FileFaultProbe> probes;
  for (const FileSetMember& m : members) {
    int err = 0;
    auto host = HostPath(m.name, &err);
    if (!host) {
      removeAll(placed);
      return {err, m.name};
    }
    if (!placed.empty() && folderOfPath(*host) != folderOfPath(placed.front().target)) return fail(EXDEV, m.name);
    probes.emplace_back();
    Placed p{*host, "", ""};
    err = writeTemporary(p.target, m.data, write, probes.back(), p.temp);
    if (err == 0 && present(p.target)) err = keepOldCopy(p.target, p.oldCopy);
    placed.push_back(p);
    if (err != 0) return fail(err, m.name);
  }
  if (placed.empty()) return outcome;

  const std::string intent = ownName(placed.front().target, kIntentMark);
  if (int code = WriteWholeFile(intent, intentText(kForward, placed))) {
    removeAll(placed);
    return {code, members.front().name};
  }
  for (std::size_t k = 0; k < placed.size(); ++k) {
    int err = probes[k].failure(FileStep::Rename);
    if (err == 0 && ::rename(placed[k].temp.c_str(), placed[k].target.c_str()) != 0) err = errno;
    if (err == 0) continue;
    // Turned round first, so a kill while the old files go back finishes
    // the same way at the next start.
    WriteWholeFile(intent, intentText(kBack, placed));
    rollBack(placed);
    ::unlink(intent.c_str());
    SyncFolderOf(intent);
    return {KitErrorFromErrno(err), members[k].name};
  }
  rollForward(placed);
  ::unlink(intent.c_str());
  SyncFolderOf(intent);
  return outcome;
}

InterruptedWrites FinishInterruptedWrites(const std::string& folder) {
  InterruptedWrites done;
  // The sets first: their new files and old copies are still needed.
  for (const std::string& name : MarkedNamesIn(folder)) {
    std::string_view mark;
    if (!writerGone(writerOf(name, mark)) || mark != kIntentMark) continue;
    const std::string path = inFolder(folder, name);
    std::optional<Intent> intent = readIntent(folder, path);
    if (!intent) continue;  // not one of ours: left alone
    if (intent->forward)
      rollForward(intent->placed);
    else
      rollBack(intent->placed);
    ::unlink(path.c_str());
    ++done.setsFinished;
  }
  if (done.setsFinished > 0) ForgetFolderListings();
  for (const std::string& name : MarkedNamesIn(folder)) {
    std::string_view mark;
    if (!writerGone(writerOf(name, mark)) || mark == kIntentMark) continue;
    if (::unlink(inFolder(folder, name).c_str()) == 0) ++done.temporariesRemoved;
  }
  if (done.setsFinished + done.temporariesRemoved > 0) {
    SyncFolderOf(inFolder(folder, "."));
    ForgetFolderListings();
  }
  return done;
}

std::string FolderOf(std::string_view dosName) {
  auto host = HostPath(dosName);
  return host ? folderOfPath(*host) : ".";
}

}  // namespace pnx::platform
