/*
 * Serves DOS-style file calls on top of POSIX ones: pattern search, name checks, whole-file copy,
 * folder creation, and line reading and seeking. Calls that work on a FileKit report failure
 * through kit.error, cleared at the start of the work, so a caller reads it right after each call.
 * Names go through HostPath before they reach the system. OpenFile stores a descriptor in
 * kit.handles under a small number; the reading and seeking calls look it up there until CloseFile
 * or the kit's destructor closes it. Truth values follow the BASIC habit: -1 for true, 0 for
 * false.
 */
#include "platform/filekit.h"
#include "core/textops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>

#include "platform/dosfiles.h"
#include "platform/file_faults.h"

namespace pnx::platform {

namespace {

// Eight name characters, the point and three of extension: the longest name isShortName lets
// through.
constexpr std::size_t kListElementLength = 12;
constexpr char kEndOfFileChar = 26;

// The cast to unsigned char matters: toupper is undefined for the negative values a plain char
// above 127 can have.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool lessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return upper(x) < upper(y); });
}

bool hasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// Splits "A:\DIR\*.PNX" into the folder part ("A:\DIR\") and the name ("*.PNX").
std::pair<std::string, std::string> splitFolder(std::string_view name) {
  std::size_t cut = name.find_last_of("\\/");
  // A drive without a backslash still splits: "B:*.REC" gives "B:" and "*.REC".
  if (cut == std::string_view::npos && name.size() >= 2 && name[1] == ':') cut = 1;
  if (cut == std::string_view::npos) return {"", std::string(name)};
  return {std::string(name.substr(0, cut + 1)), std::string(name.substr(cut + 1))};
}

// A name a DOS directory could hold: at most 8 characters, a point and 3 more.
bool isShortName(std::string_view name) {
  // Refusing a leading point also keeps the entries "." and ".." out of wildcard results.
  if (name.empty() || name[0] == '.') return false;
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return name.size() <= 8;
  if (name.find('.', dot + 1) != std::string_view::npos) return false;
  // The point's index is the length of the name part: in "README.TXT" it is 6, and 10 - 6 - 1
  // leaves 3 for the extension.
  return dot <= 8 && name.size() - dot - 1 <= 3;
}

bool matchesPart(std::string_view pattern, std::string_view part) {
  std::size_t i = 0;
  for (char p : pattern) {
    // A star takes the rest of the part and ends the comparison, so whatever follows it in the
    // pattern is ignored: "A*B" matches "AXC".
    if (p == '*') return true;
    if (i == part.size()) {
      if (p != '?') return false;
      continue;
    }
    if (p != '?' && upper(p) != upper(part[i])) return false;
    ++i;
  }
  return i == part.size();
}

std::pair<std::string_view, std::string_view> splitExtension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string inFolder(const std::string& folder, const std::string& name) {
  return folder == "." ? name : folder + "/" + name;
}

int setError(FileKit& kit, int code) {
  kit.error = static_cast<int16_t>(code);
  return code;
}

int setErrno(FileKit& kit, int err) { return setError(kit, KitErrorFromErrno(err)); }

// The descriptor behind a kit handle, or -1 with error 52.
int descriptor(FileKit& kit, int16_t handle) {
  auto it = kit.handles.find(handle);
  if (handle < kFirstKitHandle || it == kit.handles.end()) {
    setError(kit, kiterr::BadHandle);
    return -1;
  }
  return it->second;
}

// Reads up to n bytes, as many as the file holds.
ssize_t readFully(int fd, char* buffer, std::size_t n) {
  // Loops over short reads, so a count below n means the end of the file was reached. After an
  // error the bytes already read are not reported.
  std::size_t done = 0;
  while (done < n) {
    ssize_t got = ::read(fd, buffer + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool writeFully(int fd, const char* data, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t put = ::write(fd, data + done, n - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// The DOS read-only attribute: nobody may write the file (also for root).
bool isReadOnly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// Why a destination could not be created when the system denied access.
int deniedCreateCode(const std::string& destination) {
  struct stat st;
  // With no file there, it is the folder that refused the new entry; any other stat failure means
  // the attributes could not be read.
  if (::stat(destination.c_str(), &st) != 0)
    return errno == ENOENT ? kiterr::AccessDenied : kiterr::AttributesUnreadable;
  return isReadOnly(st) ? kiterr::ReadOnlyExists : kiterr::AccessDenied;
}

// A folder opened as a file is refused as DOS refused it; a pipe or a
// device is no file at all.
int openFailureCode(int err) {
  return err == EISDIR ? kiterr::AccessDenied : err == EINVAL ? kiterr::NotAFile : KitErrorFromErrno(err);
}

// Gives the lowest free number, or -1 when all are taken. A closed handle's number is therefore
// soon reused, and a caller must not keep it after CloseFile.
int16_t allocateHandle(const FileKit& kit) {
  for (int16_t h = kFirstKitHandle; h <= kLastKitHandle; ++h)
    if (!kit.handles.contains(h)) return h;
  return -1;
}

}  // namespace

FileKit::~FileKit() {
  for (const auto& [handle, fd] : handles) ::close(fd);
}

// Name and extension are matched apart, and a missing extension counts as an empty one. So "*.*"
// also finds "README", while "*" finds only names with no extension.
bool MatchesDosPattern(std::string_view pattern, std::string_view fileName) {
  auto [patternName, patternExt] = splitExtension(pattern);
  auto [name, ext] = splitExtension(fileName);
  return matchesPart(patternName, name) && matchesPart(patternExt, ext);
}

std::vector<std::string> MatchingFiles(FileKit& kit, std::string_view pattern) {
  kit.error = 0;
  std::vector<std::string> names;
  // An empty or overlong pattern finds nothing and leaves the error at 0.
  if (pattern.empty() || pattern.size() > kMaxNameLength) return names;
  auto [folderPart, namePattern] = splitFolder(pattern);
  int err = 0;
  auto folder = HostPath(folderPart.empty() ? "." : folderPart, &err);
  if (!folder) {
    setError(kit, err);
    return names;
  }
  if (namePattern.empty()) return names;
  if (!hasWildcard(namePattern)) {
    // A missing folder is "path not found", unlike a missing file.
    if (!isDirectory(*folder)) {
      setError(kit, kiterr::PathNotFound);
      return names;
    }
    // A plain name: any file of that name counts, short or not.
    std::string path = ResolveName(inFolder(*folder, namePattern));
    // ResolveName hands back the given name when nothing matches, so this test decides whether the
    // file exists. Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    if (isRegularFile(path)) names.push_back(path.substr(path.find_last_of('/') + 1));
    return names;
  }
  DIR* d = ::opendir(folder->c_str());
  if (!d) {
    // ENOENT from opendir speaks of the folder, not of a file, so it is mapped as ENOTDIR.
    setErrno(kit, errno == ENOENT ? ENOTDIR : errno);
    return names;
  }
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (isShortName(name) && MatchesDosPattern(namePattern, name) &&
        isRegularFile(inFolder(*folder, name)))
      names.push_back(name);
  }
  ::closedir(d);
  // readdir promises no order; sorting gives callers a stable one.
  std::sort(names.begin(), names.end(), lessNoCase);
  return names;
}

// A failed search also gives 0; kit.error tells it from a search that found nothing.
int16_t FileExists(FileKit& kit, std::string_view pattern) {
  return MatchingFiles(kit, pattern).empty() ? 0 : -1;
}

int16_t CountFiles(FileKit& kit, std::string_view pattern) {
  // Capped so that a large folder cannot wrap to a negative count: 40000 matches give 32767.
  return static_cast<int16_t>(std::min<std::size_t>(MatchingFiles(kit, pattern).size(), INT16_MAX));
}

// Element 0 holds the pattern and stays as it is; names go from element 1 on, and elements after
// the last name keep their old contents.
void ListFiles(FileKit& kit, std::vector<std::string>& elements) {
  if (elements.empty()) {
    setError(kit, kiterr::BufferTooShort);
    return;
  }
  std::vector<std::string> names = MatchingFiles(kit, elements[0]);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Checked name by name, so those that fit are already stored when it fails: three matches in
    // three elements fill 1 and 2, then report the error.
    if (i + 1 >= elements.size() || elements[i + 1].size() < kListElementLength) {
      setError(kit, kiterr::BufferTooShort);
      return;
    }
    std::string& element = elements[i + 1];
    // Each element keeps its length, as a fixed-length string would: "A.REC" in 12 characters gets
    // 7 blanks, and a longer name is cut.
    std::string name = names[i].substr(0, element.size());
    element.replace(0, std::string::npos, name + std::string(element.size() - name.size(), ' '));
  }
}

// Judges spelling only: the disk is not consulted, and parts longer than 8 and 3 characters pass.
int16_t ValidFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return 0;
  constexpr std::string_view kForbidden = " \"/[]*?|<>+=;,";
  bool pointInPart = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    char before = i > 0 ? name[i - 1] : '\0';
    if (static_cast<unsigned char>(c) < 32 || kForbidden.find(c) != std::string_view::npos) return 0;
    if (c == ':') {
      if (i != 1 || !std::isalpha(static_cast<unsigned char>(before))) return 0;
      pointInPart = false;
    } else if (c == '\\') {
      // A folder part may not contain a point, so "DIR.X\A" is refused, as is a doubled backslash.
      // A single leading backslash passes.
      if (before == '\\' || pointInPart) return 0;
      pointInPart = false;
    } else if (c == '.') {
      // One point per part, and never as its first character, which also rules out "." and "..".
      if (pointInPart || i == 0 || before == '\\' || before == ':') return 0;
      pointInPart = true;
    }
  }
  char last = name.back();
  return last == ':' || last == '\\' ? 0 : -1;
}

namespace {

bool isDeviceName(std::string_view name) {
  const std::string upper = UpperText(name);
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CLOCK$"})
    if (upper == device) return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

bool hasPlainCharacters(std::string_view part, std::size_t maxLength) {
  if (part.empty() || part.size() > maxLength) return false;
  constexpr std::string_view kPunctuation = "_-$#&@!%()'{}~^`";
  for (char c : part) {
    // isalnum depends on the locale; the bound of 128 keeps accented letters out under any of
    // them.
    bool letterOrDigit = std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128;
    if (!letterOrDigit && kPunctuation.find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

bool IsPlainName(std::string_view name) {
  return hasPlainCharacters(name, kPlainNameLength) && !isDeviceName(name);
}

bool IsPlainFileName(std::string_view name) {
  // Cutting at the first point leaves a second one in the extension, where it is not an allowed
  // character: "A.B.C" is refused, and so is "A." for its empty extension.
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return IsPlainName(name);
  // A device keeps its meaning whatever the extension ("PRN.TXT").
  return IsPlainName(name.substr(0, dot)) && hasPlainCharacters(name.substr(dot + 1), 3);
}

// The result says which argument the work had reached: 0 before either name, 1 the source, 2 the
// destination. Success also returns 2, so only kit.error tells whether the copy was made.
int CopyFile(FileKit& kit, std::string_view source, std::string_view destination,
             std::size_t bufferLength) {
  KeepFileSizeSignalFromEnding();
  kit.error = 0;
  // This also keeps the buffer above zero bytes; an empty one would make the first read look like
  // the end of the file.
  if (bufferLength <= kMaxNameLength) {
    setError(kit, kiterr::BufferTooShort);
    return 0;
  }
  if (source.size() > kMaxNameLength || destination.size() > kMaxNameLength) {
    setError(kit, kiterr::PathNotFound);
    return source.size() > kMaxNameLength ? 1 : 2;
  }
  int err = 0;
  auto from = HostPath(source, &err);
  if (!from) {
    setError(kit, err);
    return 1;
  }
  int in = OpenRegularFile(*from, O_RDONLY);
  if (in < 0) {
    setError(kit, openFailureCode(errno));
    return 1;
  }
  struct stat sourceStat;
  if (::fstat(in, &sourceStat) != 0) {
    ::close(in);
    setErrno(kit, errno);
    return 1;
  }
  auto to = HostPath(destination, &err);
  if (!to) {
    ::close(in);
    setError(kit, err);
    return 2;
  }
  struct stat destStat;
  // A rename needs rights on the folder, not on the file it replaces, so without this test a
  // read-only destination would be silently overwritten.
  if (::stat(to->c_str(), &destStat) == 0 &&
      (!S_ISREG(destStat.st_mode) || isReadOnly(destStat) || ::access(to->c_str(), W_OK) != 0)) {
    ::close(in);
    setError(kit, S_ISREG(destStat.st_mode) ? kiterr::ReadOnlyExists : kiterr::AccessDenied);
    return 2;
  }
  const FolderChange change;
  FileFaultProbe probe;
  std::string temp;
  // The copy grows beside the destination, which stays whole until the rename. Copying a file onto
  // itself therefore still reads the old contents.
  int out = OpenTemporaryBeside(*to, temp, probe);
  if (out < 0) {
    // The code is worked out before the source is closed, since close may change errno.
    int code = (errno == EACCES || errno == EPERM) ? deniedCreateCode(*to) : KitErrorFromErrno(errno);
    ::close(in);
    setError(kit, code);
    return 2;
  }
  std::string buffer(bufferLength, '\0');
  if (int injected = probe.failure(FileStep::Write)) setErrno(kit, injected);
  while (kit.error == 0) {
    ssize_t got = readFully(in, buffer.data(), buffer.size());
    if (got < 0) {
      setErrno(kit, errno);
      break;
    }
    if (got == 0) break;
    if (!writeFully(out, buffer.data(), static_cast<std::size_t>(got))) {
      // A write that stops short is a full disk, whatever the system says.
      setError(kit, errno == ENOSPC || errno == EDQUOT || errno == 0 ? kiterr::ShortWrite
                                                                     : KitErrorFromErrno(errno));
      break;
    }
  }
  ::close(in);
  if (kit.error == 0) {
    // Set after the last write, which would move the modification time again, and before the sync,
    // so the source's times reach the disk with the data.
    const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    ::futimens(out, times);
    if (int injected = probe.failure(FileStep::Sync)) setErrno(kit, injected);
    else if (::fsync(out) != 0) setErrno(kit, errno);
  }
  // Closed even after an earlier failure, to release the descriptor; the first error is the one
  // kept.
  if (::close(out) != 0 && kit.error == 0) setErrno(kit, errno);
  if (int injected = kit.error == 0 ? probe.failure(FileStep::Close) : 0) setErrno(kit, injected);
  if (int injected = kit.error == 0 ? probe.failure(FileStep::Rename) : 0) setErrno(kit, injected);
  else if (kit.error == 0 && ::rename(temp.c_str(), to->c_str()) != 0) setErrno(kit, errno);
  if (kit.error != 0) ::unlink(temp.c_str());
  return 2;
}

void MakeFolder(FileKit& kit, std::string_view name) {
  kit.error = 0;
  int err = 0;
  auto path = HostPath(name, &err);
  if (!path) {
    setError(kit, err);
    return;
  }
  // An existing folder counts as success. Missing parent folders are not created.
  if (isDirectory(*path)) return;
  if (::mkdir(path->c_str(), 0777) != 0) setErrno(kit, errno);
}

std::optional<int64_t> FileWriteTime(FileKit& kit, std::string_view name) {
  kit.error = 0;
  int err = 0;
  auto path = HostPath(name, &err);
  if (!path) {
    setError(kit, err);
    return std::nullopt;
  }
  struct stat st;
  if (::stat(path->c_str(), &st) != 0) {
    setErrno(kit, errno);
    return std::nullopt;
  }
  return static_cast<int64_t>(st.st_mtime);
}

int16_t OpenFile(FileKit& kit, std::string_view name) {
  kit.error = 0;
  if (name.empty()) {
    setError(kit, kiterr::FileNotFound);
    return -1;
  }
  if (name.size() > kMaxNameLength) {
    setError(kit, kiterr::PathNotFound);
    return -1;
  }
  int err = 0;
  auto path = HostPath(name, &err);
  if (!path) {
    setError(kit, err);
    return -1;
  }
  int fd = OpenRegularFile(*path, O_RDWR);
  // A file that may not be written is still opened for reading. If this second try fails too, its
  // errno is the one reported.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY))
    fd = OpenRegularFile(*path, O_RDONLY);
  if (fd < 0) {
    setError(kit, openFailureCode(errno));
    return -1;
  }
  int16_t handle = allocateHandle(kit);
  if (handle < 0) {
    ::close(fd);
    setError(kit, kiterr::TooManyFiles);
    return -1;
  }
  kit.handles[handle] = fd;
  return handle;
}

void CloseFile(FileKit& kit, int16_t handle) {
  kit.error = 0;
  int fd = descriptor(kit, handle);
  if (fd < 0) return;
  // Removed before the close, so that even a failed close frees the number and the destructor does
  // not close the descriptor again.
  kit.handles.erase(handle);
  if (::close(fd) != 0) setErrno(kit, errno);
}

// Reads a block from the current position, finds the line in it, then seeks to just after that
// line. With a buffer of 5 and "AB", CR, LF, "CD", it reads 6 bytes, returns "AB" and moves on by
// 4.
std::string ReadLine(FileKit& kit, int16_t handle, std::size_t bufferLength) {
  kit.error = 0;
  int fd = descriptor(kit, handle);
  if (fd < 0) return "";
  if (bufferLength == 0) {
    setError(kit, kiterr::BufferTooShort);
    return "";
  }
  off_t start = ::lseek(fd, 0, SEEK_CUR);
  if (start < 0) {
    setErrno(kit, errno);
    return "";
  }
  // One byte more than the buffer, to see the LF of a CR that ends it.
  std::string bytes(bufferLength + 1, '\0');
  ssize_t got = readFully(fd, bytes.data(), bytes.size());
  if (got < 0) {
    setErrno(kit, errno);
    return "";
  }
  bytes.resize(static_cast<std::size_t>(got));
  if (bytes.empty()) {
    setError(kit, kiterr::PastEnd);
    return "";
  }
  std::size_t window = std::min(bytes.size(), bufferLength);
  std::size_t end = bytes.find_first_of("\r\n");
  std::string line;
  std::size_t consumed;
  // An end mark in the extra byte does not count: "ABCDE" and CR LF with a buffer of 5 gives
  // "ABCDE" and BufferTooShort, and the next call returns the empty rest of that line.
  if (end != std::string::npos && end < window) {
    line = bytes.substr(0, end);
    consumed = end + 1;
    if (bytes[end] == '\r' && consumed < bytes.size() && bytes[consumed] == '\n') ++consumed;
  } else {
    line = bytes.substr(0, window);
    consumed = window;
    // A shorter remainder is the file's last line without an end mark, which is no error.
    if (bytes.size() >= bufferLength) setError(kit, kiterr::BufferTooShort);
  }
  if (!line.empty() && line.back() == kEndOfFileChar) line.pop_back();
  if (::lseek(fd, start + static_cast<off_t>(consumed), SEEK_SET) < 0) setErrno(kit, errno);
  return line;
}

// Reads one byte and steps back over it. A bad handle or a read error also gives -1, so a loop
// that runs until the end stops; kit.error tells the cases apart.
int16_t AtEndOfFile(FileKit& kit, int16_t handle) {
  kit.error = 0;
  int fd = descriptor(kit, handle);
  if (fd < 0) return -1;
  char byte;
  ssize_t got = readFully(fd, &byte, 1);
  if (got < 0) {
    setErrno(kit, errno);
    return -1;
  }
  if (got == 0) return -1;
  ::lseek(fd, -1, SEEK_CUR);
  return 0;
}

int32_t FileSize(FileKit& kit, int16_t handle) {
  kit.error = 0;
  int fd = descriptor(kit, handle);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    setErrno(kit, errno);
    return -1;
  }
  return static_cast<int32_t>(std::min<off_t>(st.st_size, INT32_MAX));
}

void SeekFile(FileKit& kit, int16_t handle, int32_t offset) {
  kit.error = 0;
  int fd = descriptor(kit, handle);
  if (fd < 0) return;
  // A negative offset fails and leaves the position alone. One past the end is accepted, and the
  // next ReadLine reports PastEnd.
  if (::lseek(fd, offset, SEEK_SET) < 0) setErrno(kit, errno);
}

int32_t FilePosition(FileKit& kit, int16_t handle) {
  kit.error = 0;
  int fd = descriptor(kit, handle);
  if (fd < 0) return -1;
  off_t at = ::lseek(fd, 0, SEEK_CUR);
  // A position too large for the result is an error here, where FileSize caps its value. lseek
  // succeeded in that case and set no errno, so EFBIG is supplied.
  if (at < 0 || at > INT32_MAX) {
    setErrno(kit, at < 0 ? errno : EFBIG);
    return -1;
  }
  return static_cast<int32_t>(at);
}

}  // namespace pnx::platform
