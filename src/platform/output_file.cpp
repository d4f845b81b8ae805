/*
 * Chooses how text reaches a path by what stands there: after the folder checks, an existing
 * target that is no regular file goes through a plain write loop, and the rest goes to the
 * whole-file writer.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/bytes.h"
#include "platform/dosfiles.h"

namespace pnx::platform {

namespace fs = std::filesystem;

namespace {

// Code 0 means a write that took no bytes and set no errno; it becomes GeneralFailure.
Failure ErrnoFailure(int code) {
  return Failure::Of(code ? KitErrorFromErrno(code) : kiterr::GeneralFailure,
                     {code ? std::strerror(code) : "the write failed"});
}

// A device or a pipe: opened as it is and written through.
Failure WriteInPlace(const fs::path& path, std::string_view text) {
  // Without O_CREAT, a target that vanished since the caller's check fails here instead of
  // becoming a plain file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return ErrnoFailure(errno);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved first, since close may overwrite errno.
      const int code = n < 0 ? errno : 0;
      ::close(fd);
      return ErrnoFailure(code);
    }
    // A write may be partial: if 4 of 10 bytes go, the next pass offers 6 from offset 4.
    done += static_cast<std::size_t>(n);
  }
  // close can report a delayed write error, so its result counts.
  return ::close(fd) == 0 ? Failure{} : ErrnoFailure(errno);
}

}  // namespace

Failure WriteOutputFile(const fs::path& path, std::string_view text) {
  std::error_code ec;
  if (fs::is_directory(fs::status(path, ec))) return Failure::Of(kiterr::AccessDenied, {"it is a folder"});
  // A link's own file is the one to replace; the link keeps pointing at it.
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    target = fs::weakly_canonical(path, ec);
    if (ec) return ErrnoFailure(ec.value());
  }
  if (!fs::is_directory(fs::status(target.parent_path(), ec)))
    return Failure::Of(kiterr::PathNotFound, {"the folder " + target.parent_path().string() + " does not exist"});
  const fs::file_status own = fs::status(target, ec);
  if (fs::exists(own) && !fs::is_regular_file(own)) return WriteInPlace(target, text);
  const int code = WriteWholeFileAt(target.string(), Bytes(text.begin(), text.end()));
  if (code == 0) return {};
  return Failure::Of(code, {KitErrorText(code) + " (error " + std::to_string(code) + ")"});
}

}  // namespace pnx::platform
