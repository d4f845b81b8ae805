// DOS-style files in the current directory: names resolve without regard to
// case ("CLASS.REC" and "class.rec" are one file), failures map to the kit
// error codes, and every file is written whole (temporary file, then rename).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace pnx::platform {

// Kit error codes the file helpers report.
namespace kiterr {
constexpr int None = 0, BadHandle = 52, FileNotFound = 53, PastEnd = 62, DiskFull = 61,
              FileAlreadyExists = 58, ShortWrite = 73, AccessDenied = 75, PathNotFound = 76,
              TooManyFiles = 78, BufferTooShort = 83, WriteProtected = 70, NotReady = 71,
              Other = 127;
constexpr int GeneralFailure = 57, AttributesUnreadable = 67, ReadOnlyExists = 87;
// Beyond the DOS codes: a write past the system's file-size limit, a name
// that is no regular file (a pipe, a device, a folder), and a file larger
// than a file of its kind can be.
constexpr int FileSizeLimit = 88, NotAFile = 89, TooLarge = 90;
}

// A kit error in words for the user: "file not found", "path not found",
// "access denied", "disk is write-protected", "drive not ready", "disk
// full"..., and "DOS error N" for a code without words of its own.
std::string KitErrorText(int code);

// Maps a system errno to the kit error code: hardware-like failures (read-only
// file system, missing device, I/O error) as the critical-error codes, the
// rest through the DOS error number.
int KitErrorFromErrno(int err);

// The DOS error number (0..33) that stands for a system errno.
int DosErrorFromErrno(int err);

// The kit error code of a DOS error number; numbers above 32 give 127.
int KitErrorFromDosError(int dosError);

// The file a DOS name stands for. "A:" and "B:" are the folders A and B of
// the current directory; other drive letters and a leading backslash mean
// the current directory; backslashes separate folders; every component
// resolves without regard to case. A name without a drive is a host path
// (so absolute paths keep working). nullopt with the kit error code
// (drive not ready) when the folder of drive A or B is missing.
std::optional<std::string> HostPath(std::string_view dosName, int* kitError = nullptr);

// The existing file that a DOS name names, matching the last path component
// without regard to case; the name as given when nothing matches (so a new
// file gets the name as the program spells it).
std::string ResolveName(std::string_view name);

// While one lives, the case-blind lookup reads each folder it looks in once
// and matches names against that listing in memory, where it would otherwise
// list the folder for every name not spelt as on the disk: for a batch that
// reads many files of one folder. The program's own writes and removals
// through this layer drop the listings, so a file it creates is found; one
// that another process creates meanwhile may not be. The current folder must
// not change while it lives. Scopes nest; the listings go with the last.
class FolderListingScope {
 public:
  FolderListingScope();
  ~FolderListingScope();
  FolderListingScope(const FolderListingScope&) = delete;
  FolderListingScope& operator=(const FolderListingScope&) = delete;
};

// Drops the listings a FolderListingScope holds (the folder changed).
void ForgetFolderListings();

// Held by a function that changes a folder: the listings go when it returns,
// whichever way.
class FolderChange {
 public:
  FolderChange() = default;
  FolderChange(const FolderChange&) = delete;
  FolderChange& operator=(const FolderChange&) = delete;
  ~FolderChange() { ForgetFolderListings(); }
};

// The mark every file of the program's own writes carries after the name of
// its target (temporaries, old copies, intent files).
constexpr std::string_view kOwnFileMark = ".pnx-";

// The names in a folder (a host path) that hold kOwnFileMark: from the
// listing while a FolderListingScope holds one, else read from the folder.
std::vector<std::string> MarkedNamesIn(const std::string& folder);

// The most ReadWholeFile takes unless told a bound of the file's own kind.
constexpr std::size_t kAnyFileBound = std::size_t{16} << 20;

// Reads a whole regular file of at most maxBytes bytes; nullopt with the kit
// error code on failure. A pipe or a device is refused (NotAFile) without
// waiting for it, a longer file (TooLarge) without reading it.
std::optional<Bytes> ReadWholeFile(std::string_view name, int* kitError = nullptr,
                                   std::size_t maxBytes = kAnyFileBound);

// Why a read failed, in words; a file refused for its size names the bound
// ("larger than such a file can be (over 16384 bytes)").
std::string ReadFailureText(int code, std::size_t maxBytes);

// Opens a regular file (flags as for open) without waiting on a pipe; -1
// with errno, EISDIR for a folder and EINVAL for a pipe or a device.
int OpenRegularFile(const std::string& path, int flags);

// A write that passes the process's file-size limit fails with EFBIG instead
// of ending the process by SIGXFSZ. Both programs call it first thing; the
// whole-file writer calls it too, so no write of the kit can end the process.
void KeepFileSizeSignalFromEnding();

// The system call that puts bytes into the temporary file. Tests hand
// WriteWholeFile one that fails (a full disk) to see what a failure leaves.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

// Writes a whole file through a temporary file in the same folder and a
// rename, so a failed write leaves the old file intact. Returns the kit
// error code, 0 on success. `write` null: the system's own.
int WriteWholeFile(std::string_view name, const Bytes& data, WriteCall write = nullptr);
inline int WriteWholeFile(std::string_view name, std::string_view text, WriteCall write = nullptr) {
  return WriteWholeFile(name, Bytes(text.begin(), text.end()), write);
}
// The same at a host path taken as it stands (no case-blind lookup, no
// drives): a file the user named outside the kit's folder.
int WriteWholeFileAt(const std::string& path, const Bytes& data, WriteCall write = nullptr);

class FileFaultProbe;
// Opens a temporary file of its own beside `path` (its name in `temp`), for a
// write that ends in a rename: a second writer, or a file left by a write
// that was killed, never shares it. -1 with errno on failure.
int OpenTemporaryBeside(const std::string& path, std::string& temp, FileFaultProbe& probe);

// A rename reaches the disk with the folder's own entry: syncs the folder
// that holds `path`.
void SyncFolderOf(const std::string& path);

// Appends to a file, creating it when missing (the debug file). Returns the kit error code.
int AppendToFile(std::string_view name, std::string_view text);

}  // namespace pnx::platform
