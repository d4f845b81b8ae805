/*
 * Turns DOS file names into host paths and reads, replaces and appends to files, reporting
 * failures as kit error codes. HostPath resolves a name component by component without regard to
 * letter case, and the file functions that take a DOS name start from it. While a
 * FolderListingScope is open, those lookups answer from folder listings held in one shared map,
 * which is emptied when the last scope closes or on request. Whole files are written to a
 * temporary beside the target and renamed over it. Most system errors pass from errno through a
 * DOS error number to the kit code.
 */
#include "platform/dosfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <csignal>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/file_faults.h"

namespace pnx::platform {

namespace {

// DOS error numbers 0..32 to kit codes.
constexpr std::array<int, 33> kKitErrorOfDosError = {
    0,   127, 53,  76,  78,  75,  52,  127, 127, 127, 127,  // 0-10
    127, 127, 127, 127, 77,  75,  74,  53,  64,  58,  61,   // 11-21
    67,  62,  80,  81,  82,  83,  84,  73,  85,  86,  87,   // 22-32
};

// Folds ASCII letters only; other bytes must match exactly. upperAscii folds the same way, so a
// listing and a direct folder scan find the same names.
bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// lstat does not follow links, so a link whose target is missing still counts as an entry.
bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A base of "." adds no prefix, so names in the current folder stay bare: "." and "DATA" give
// "DATA".
std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir == ".") return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string upperAscii(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return key;
}

// One reading of a folder: every entry under its name in upper case, in the
// order the folder gave them among names that differ only in case.
class FolderListing {
 public:
  explicit FolderListing(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
      entries_.push_back({upperAscii(e->d_name), e->d_name});
      // Collected during the same pass, so MarkedNamesIn needs no second reading while a scope is
      // open.
      if (entries_.back().name.find(kOwnFileMark) != std::string::npos) marked_.push_back(e->d_name);
    }
    ::closedir(d);
    // equal_range needs the order by key, and the sort must be stable: match takes the first entry
    // of a key, which has to be the one a direct scan would meet first.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    read_ = true;
  }

  // The folder could be read (a folder that can be searched but not listed cannot).
  bool read() const { return read_; }
  // Asks for the exact spelling; a name that differs in case is not held.
  bool holds(const std::string& name) const {
    auto [from, to] = sameKey(name);
    return std::any_of(from, to, [&name](const Entry& e) { return e.name == name; });
  }
  // As matchInFolder: the name as spelt when it is there, else the first
  // entry of the same name in other letter case, else the name as given.
  std::string match(const std::string& name) const {
    auto [from, to] = sameKey(name);
    if (from == to || std::any_of(from, to, [&name](const Entry& e) { return e.name == name; })) return name;
    return from->name;
  }
  const std::vector<std::string>& marked() const { return marked_; }

 private:
  struct Entry {
    std::string key, name;
  };
  using Iterator = std::vector<Entry>::const_iterator;
  // Compares keys alone, so the range covers every spelling of the name and the probe needs no
  // real name.
  std::pair<Iterator, Iterator> sameKey(const std::string& name) const {
    const std::string key = upperAscii(name);
    return std::equal_range(entries_.begin(), entries_.end(), Entry{key, {}},
                            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  }

  std::vector<Entry> entries_;
  std::vector<std::string> marked_;
  bool read_ = false;
};

// `scopes` counts the open scopes; `folders` is keyed by the path as it was asked for, so two
// spellings of one folder are read separately.
struct Listings {
  int scopes = 0;
  std::map<std::string, FolderListing, std::less<>> folders;
};

Listings& listings() {
  static Listings held;
  return held;
}

// The listing of dir while a scope is open and the folder could be read.
const FolderListing* listingOf(const std::string& dir) {
  Listings& held = listings();
  // Without a scope the callers get nullptr and ask the file system directly.
  if (held.scopes == 0) return nullptr;
  const std::string folder = dir.empty() ? "." : dir;
  auto at = held.folders.find(folder);
  // A failed reading is kept as well, so a folder that cannot be listed is not listed again here
  // until the map is cleared. The returned pointer is valid only until then.
  if (at == held.folders.end()) at = held.folders.emplace(folder, FolderListing(folder)).first;
  return at->second.read() ? &at->second : nullptr;
}

// An answer from a listing is as old as that listing: a file made since then is missed until the
// listings are forgotten.
bool presentIn(const std::string& dir, const std::string& name) {
  if (const FolderListing* listed = listingOf(dir); listed && name != "." && name != "..")
    return listed->holds(name);
  return exists(join(dir, name));
}

// The entry of dir whose name equals name without regard to case, or name
// itself when there is none.
std::string matchInFolder(const std::string& dir, const std::string& name) {
  if (name == "." || name == "..") return name;
  if (const FolderListing* listed = listingOf(dir)) return listed->match(name);
  // The exact spelling wins over any other, even when the folder would give a differently spelt
  // entry first.
  if (exists(join(dir, name))) return name;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = ::readdir(d)) {
    if (equalNoCase(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// Resolves every component of a relative or absolute host path below base.
std::string resolveComponents(const std::string& base, const std::string& path) {
  std::string dir = path[0] == '/' ? "/" : base;
  // Once a component is missing nothing below it can exist, so the rest is kept as spelt without
  // further lookups. With a folder DATA that has no entry "new", "data/new/x.txt" becomes
  // "DATA/new/x.txt".
  bool resolving = true;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    if (resolving) {
      part = matchInFolder(dir, part);
      resolving = presentIn(dir, part);
    }
    dir = join(dir, part);
  }
  return dir;
}

}  // namespace

FolderListingScope::FolderListingScope() { ++listings().scopes; }

// Scopes may nest: closing the inner of two takes the count from 2 to 1 and keeps the listings;
// the outer takes it to 0 and clears them.
FolderListingScope::~FolderListingScope() {
  if (--listings().scopes == 0) ForgetFolderListings();
}

// Leaves the scope count alone, so lookups in a scope still open read the folders afresh.
void ForgetFolderListings() { listings().folders.clear(); }

// A folder that cannot be opened gives an empty list, the same as one without marked names.
std::vector<std::string> MarkedNamesIn(const std::string& folder) {
  if (const FolderListing* listed = listingOf(folder)) return listed->marked();
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d))
      if (std::string_view(e->d_name).find(kOwnFileMark) != std::string_view::npos) names.emplace_back(e->d_name);
    ::closedir(d);
  }
  return names;
}

// Several errno values share one DOS number, and an unlisted one becomes 1.
int DosErrorFromErrno(int err) {
  switch (err) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return 3;
    case EMFILE: case ENFILE: return 4;
    case EACCES: case EPERM: case EISDIR: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case EXDEV: return 17;
    case ETXTBSY: case EBUSY: return 32;
    case EAGAIN: return 33;
    default: return 1;
  }
}

// Numbers outside the table, such as the 33 that EAGAIN gives, become kiterr::Other.
int KitErrorFromDosError(int dosError) {
  if (dosError < 0 || dosError >= static_cast<int>(kKitErrorOfDosError.size())) return kiterr::Other;
  return kKitErrorOfDosError[static_cast<std::size_t>(dosError)];
}

namespace {

struct KitErrorWords {
  int code;
  const char* words;
};
constexpr KitErrorWords kKitErrorWords[] = {
    {kiterr::FileNotFound, "file not found"},   {kiterr::PathNotFound, "path not found"},
    {kiterr::AccessDenied, "access denied"},    {kiterr::WriteProtected, "disk is write-protected"},
    {kiterr::NotReady, "drive not ready"},      {kiterr::DiskFull, "disk full"},
    {kiterr::ShortWrite, "disk full"},          {kiterr::TooManyFiles, "too many open files"},
    {kiterr::ReadOnlyExists, "the file is read-only"},
    {kiterr::FileSizeLimit, "the file would pass the file-size limit set for this session"},
    {kiterr::NotAFile, "not a regular file"},
    {kiterr::TooLarge, "larger than such a file can be"},
};

// The current folder was removed under the program: every name in it is
// then "not found", which would send the user looking for the wrong file.
bool WorkingFolderGone() {
  struct stat st {};
  // stat can still succeed on a removed folder that is the current one; its link count of 0 then
  // tells.
  return ::stat(".", &st) != 0 || st.st_nlink == 0;
}

}  // namespace

// The working folder is checked only for the two "not found" codes. A code without words of its
// own is shown by number.
std::string KitErrorText(int code) {
  for (const KitErrorWords& w : kKitErrorWords) {
    if (w.code != code) continue;
    const bool notFound = code == kiterr::FileNotFound || code == kiterr::PathNotFound;
    if (notFound && WorkingFolderGone()) return std::string(w.words) + " (the working folder no longer exists)";
    return w.words;
  }
  return "DOS error " + std::to_string(code);
}

// Picks out the errors whose meaning the DOS numbers would lose: ENOSPC would fall to DOS error 1
// and then 127, but here it is reported as a full disk. The others take the longer way: ENOENT
// gives DOS error 2, then 53.
int KitErrorFromErrno(int err) {
  switch (err) {
    case EROFS: return kiterr::WriteProtected;
    case ENXIO: case ENODEV: case ENOMEDIUM: return kiterr::NotReady;
    case EIO: return kiterr::GeneralFailure;
    case ENOSPC: case EDQUOT: return kiterr::ShortWrite;
    case EFBIG: return kiterr::FileSizeLimit;
    case EEXIST: return kiterr::FileAlreadyExists;
    default: return KitErrorFromDosError(DosErrorFromErrno(err));
  }
}

// Drives A and B are folders of that name in the current folder, and NotReady is reported when
// there is none; other drive letters are dropped. So "C:\data\x.txt" is looked up as "data/x.txt"
// below the current folder. `kitError` may be null.
std::optional<std::string> HostPath(std::string_view dosName, int* kitError) {
  if (kitError) *kitError = 0;
  std::string rest(dosName);
  std::string base = ".";
  bool hasDrive = rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]));
  if (hasDrive) {
    char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    rest.erase(0, 2);
    if (drive == 'A' || drive == 'B') {
      base = matchInFolder(".", std::string(1, drive));
      if (!isDirectory(base)) {
        if (kitError) *kitError = kiterr::NotReady;
        return std::nullopt;
      }
    }
  }
  // Must be tested before the backslashes are turned: a leading backslash means the current
  // folder, while a leading '/' without a drive stays an absolute host path.
  bool dosRoot = !rest.empty() && rest[0] == '\\';
  for (char& c : rest)
    if (c == '\\') c = '/';
  if (hasDrive || dosRoot) {
    while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
  }
  if (rest.empty()) return base;
  return resolveComponents(base, rest);
}

// Unlike HostPath this gives a path in every case: without a folder for drive B, "B:\x" comes back
// as "B:/x".
std::string ResolveName(std::string_view name) {
  if (auto path = HostPath(name)) return *path;
  std::string path(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

namespace {

// Opened without waiting on a pipe; `st` is the file's. O_NONBLOCK does
// nothing to a regular file's reads, so a reader may keep it.
int openRegular(const std::string& path, int flags, struct stat& st) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  // Checks the open descriptor rather than the path, so the verdict is about the very file that
  // will be read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    // Set after the close, which could change errno. ReadWholeFile turns EINVAL into NotAFile.
    errno = folder ? EISDIR : EINVAL;
    return -1;
  }
  return fd;
}

}  // namespace

int OpenRegularFile(const std::string& path, int flags) {
  struct stat st;
  const int fd = openRegular(path, flags, st);
  // O_NONBLOCK was wanted only for the opening; the caller gets a descriptor that blocks as usual,
  // and has to close it.
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// An empty file gives empty data, not nullopt. A file of exactly `maxBytes` is accepted.
std::optional<Bytes> ReadWholeFile(std::string_view name, int* kitError, std::size_t maxBytes) {
  auto host = HostPath(name, kitError);
  if (!host) return std::nullopt;
  auto fail = [kitError](int code) -> std::optional<Bytes> {
    if (kitError) *kitError = code;
    return std::nullopt;
  };
  struct stat st;
  int fd = openRegular(*host, O_RDONLY, st);
  if (fd < 0) return fail(errno == EINVAL ? kiterr::NotAFile : KitErrorFromErrno(errno));
  // Refused by its reported size first, which also bounds the reserve below.
  if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail(kiterr::TooLarge);
  }
  Bytes data;
  data.reserve(static_cast<std::size_t>(st.st_size));
  uint8_t buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      // A file system that honours O_NONBLOCK for regular files: wait after all.
      if (errno == EAGAIN && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) continue;
      const int err = errno;
      ::close(fd);
      return fail(KitErrorFromErrno(err));
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same bound.
    if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return fail(kiterr::TooLarge);
    }
    data.insert(data.end(), buf, buf + n);
  }
  ::close(fd);
  if (kitError) *kitError = 0;
  return data;
}

// `maxBytes` should be the limit the failed read was given, since the text quotes it.
std::string ReadFailureText(int code, std::size_t maxBytes) {
  std::string text = KitErrorText(code);
  if (code == kiterr::TooLarge) text += " (over " + std::to_string(maxBytes) + " bytes)";
  return text;
}

// With SIGXFSZ ignored, a write past the size limit fails with EFBIG, which becomes FileSizeLimit,
// instead of ending the process. The static makes the call happen once; the setting holds for the
// whole process.
void KeepFileSizeSignalFromEnding() {
  static const bool ignored = [] {
    struct sigaction sa {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    return ::sigaction(SIGXFSZ, &sa, nullptr) == 0;
  }();
  (void)ignored;
}

// The temporary lies in the target's folder because rename cannot cross file systems. Process id
// and serial make the name, as in "out.txt.pnx-tmp1234-0", and O_EXCL refuses one that is already
// there; the next serial is then tried, up to 100 times. On failure errno holds the reason.
int OpenTemporaryBeside(const std::string& path, std::string& temp, FileFaultProbe& probe) {
  static std::atomic<unsigned> serial{0};
  if (int err = probe.failure(FileStep::Open)) return errno = err, -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".pnx-tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes the rename itself last through a crash. Failures are ignored, since the new file is
// already in place.
void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // "x" gives ".", "/x" gives "/" and "a/x" gives "a".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

namespace {

// `err` is passed by value, so whatever unlink does to errno cannot change the reported reason.
int failedWith(int err, const std::string& temp) {
  ::unlink(temp.c_str());
  return KitErrorFromErrno(err);
}

}  // namespace

int WriteWholeFile(std::string_view name, const Bytes& data, WriteCall write) {
  int err = 0;
  auto host = HostPath(name, &err);
  if (!host) return err;
  return WriteWholeFileAt(*host, data, write);
}

// Until the rename, `path` keeps its old content, and each failure before it removes the
// temporary. The order matters: the data is synced before the rename, so the name does not come to
// stand for content not yet on the disk. An injected failure takes the place of the real step.
int WriteWholeFileAt(const std::string& path, const Bytes& data, WriteCall write) {
  KeepFileSizeSignalFromEnding();
  const FolderChange change;
  if (write == nullptr) write = ::write;
  FileFaultProbe probe;
  std::string temp;
  int fd = OpenTemporaryBeside(path, temp, probe);
  if (fd < 0) return KitErrorFromErrno(errno);
  // The rewritten file keeps the permissions the old one had.
  struct stat old;
  if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  if (int injected = probe.failure(FileStep::Write)) {
    ::close(fd);
    return failedWith(injected, temp);
  }
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing is an error too; otherwise the loop would never end.
    if (n <= 0) {
      const int code = n < 0 ? KitErrorFromErrno(errno) : kiterr::ShortWrite;
      ::close(fd);
      ::unlink(temp.c_str());
      return code;
    }
    done += static_cast<std::size_t>(n);
  }
  if (int injected = probe.failure(FileStep::Sync); injected || ::fsync(fd) != 0) {
    const int e = injected ? injected : errno;
    ::close(fd);
    return failedWith(e, temp);
  }
  if (int injected = probe.failure(FileStep::Close); injected || ::close(fd) != 0) {
    const int e = injected ? injected : errno;
    // An injected failure skipped the real close, so it is done here; after a close that failed
    // itself, the descriptor must not be closed again.
    if (injected) ::close(fd);
    return failedWith(e, temp);
  }
  if (int injected = probe.failure(FileStep::Rename); injected || ::rename(temp.c_str(), path.c_str()) != 0)
    return failedWith(injected ? injected : errno, temp);
  SyncFolderOf(path);
  return 0;
}

// Writes straight into the file, creating it if needed, so a failure midway leaves the part
// already written.
int AppendToFile(std::string_view name, std::string_view text) {
  KeepFileSizeSignalFromEnding();
  const FolderChange change;
  int err = 0;
  auto host = HostPath(name, &err);
  if (!host) return err;
  std::string path = *host;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return KitErrorFromErrno(errno);
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return n < 0 ? KitErrorFromErrno(errno) : kiterr::ShortWrite;
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only at close, so its result counts.
  return ::close(fd) == 0 ? 0 : KitErrorFromErrno(errno);
}

}  // namespace pnx::platform
