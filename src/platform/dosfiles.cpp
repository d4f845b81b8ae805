#include "platform/dosfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace pnx::platform {

int KitErrorFromErrno(int err) {
  switch (err) {
    case 0: return kiterr::None;
    case ENOENT: return kiterr::FileNotFound;
    case ENOTDIR: return kiterr::PathNotFound;
    case EACCES: case EPERM: case EISDIR: return kiterr::AccessDenied;
    case EROFS: return kiterr::WriteProtected;
    case EMFILE: case ENFILE: return kiterr::TooManyFiles;
    case ENOSPC: case EDQUOT: return kiterr::ShortWrite;
    case EBADF: return kiterr::BadHandle;
    case EEXIST: return kiterr::FileAlreadyExists;
    case EIO: case ENXIO: case ENODEV: return kiterr::NotReady;
    default: return kiterr::Other;
  }
}

namespace {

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

}  // namespace

std::string ResolveName(std::string_view name) {
  std::string path(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  std::size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return path;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return path;
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (equalNoCase(e->d_name, base)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  if (found.empty()) return path;
  return slash == std::string::npos ? found : path.substr(0, slash + 1) + found;
}

std::optional<Bytes> ReadWholeFile(std::string_view name, int* kitError) {
  std::string path = ResolveName(name);
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) {
    if (kitError) *kitError = KitErrorFromErrno(errno);
    return std::nullopt;
  }
  Bytes data;
  uint8_t buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (kitError) *kitError = KitErrorFromErrno(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.insert(data.end(), buf, buf + n);
  }
  ::close(fd);
  if (kitError) *kitError = 0;
  return data;
}

int WriteWholeFile(std::string_view name, const Bytes& data) {
  std::string path = ResolveName(name);
  std::string temp = path + ".pnx-tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return KitErrorFromErrno(errno);
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int code = n < 0 ? KitErrorFromErrno(errno) : kiterr::ShortWrite;
      ::close(fd);
      ::unlink(temp.c_str());
      return code;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int code = KitErrorFromErrno(errno);
    ::unlink(temp.c_str());
    return code;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int code = KitErrorFromErrno(errno);
    ::unlink(temp.c_str());
    return code;
  }
  return 0;
}

int AppendToFile(std::string_view name, std::string_view text) {
  std::string path = ResolveName(name);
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
  return ::close(fd) == 0 ? 0 : KitErrorFromErrno(errno);
}

}  // namespace pnx::platform
