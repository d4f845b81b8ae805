// The kit's file and directory operations. Each one clears or sets the kit
// error word in FileKit instead of failing loudly; flags are -1 for true.
// Handles are the kit's own (5 and up, as DOS gave them out after the five
// standard devices), so nothing depends on the system's descriptor numbers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pnx::platform {

constexpr int16_t kFirstKitHandle = 5;
constexpr int16_t kLastKitHandle = 99;
constexpr std::size_t kMaxNameLength = 64;

struct FileKit {
  int16_t error = 0;                // the kit error word
  std::map<int16_t, int> handles;   // kit handle -> system descriptor

  FileKit() = default;
  FileKit(const FileKit&) = delete;
  FileKit& operator=(const FileKit&) = delete;
  ~FileKit();  // closes what is still open
};

// -1 when at least one file matches the name or wildcard pattern ("*" and
// "?" match without regard to case; folders never match), else 0. "File not
// found" leaves the error word 0.
int16_t FileExists(FileKit& kit, std::string_view pattern);
int16_t CountFiles(FileKit& kit, std::string_view pattern);
// The names (name and extension) of the matching files, sorted.
std::vector<std::string> MatchingFiles(FileKit& kit, std::string_view pattern);
// elements[0] holds the pattern; the names go into elements 1, 2, ... in
// place, each at the start of its text with the rest blanked. An element
// shorter than 12 characters, or too few elements, stops with error 83.
void ListFiles(FileKit& kit, std::vector<std::string>& elements);
// -1 when the text is an acceptable DOS file name (drive, path, name,
// extension), else 0.
int16_t ValidFileName(std::string_view name);
// A name the program may give a file of its own in the current folder: 1..8
// of the characters a DOS name may hold, with no drive, folder or point, and
// not a device ("PRN", "CON", "NUL", "COM1", ...), so it never reaches
// outside the folder.
bool IsPlainName(std::string_view name);
constexpr std::size_t kPlainNameLength = 8;
// A plain name with an optional extension of 1..3 such characters
// ("JOBS.REC", "PNXHELP1.MTX"): a file of the current folder, never a drive,
// a folder or a device.
bool IsPlainFileName(std::string_view name);
// Copies source to a new destination in chunks of bufferLength bytes and
// gives it the source's time. Returns the stage reached: 0 buffer too short
// (64 or less), 1 source not opened, 2 otherwise (success judged by the
// error word). The destination is written whole: a failed copy leaves what
// was there before.
int CopyFile(FileKit& kit, std::string_view source, std::string_view destination,
             std::size_t bufferLength);
// Makes a folder; one that is there already is no error.
void MakeFolder(FileKit& kit, std::string_view name);
// When the file was last written, in seconds since 1970; nullopt with the
// error word set when it cannot be read.
std::optional<int64_t> FileWriteTime(FileKit& kit, std::string_view name);
// Opens an existing file for reading and writing, or for reading only when
// writing is not allowed; -1 on failure.
int16_t OpenFile(FileKit& kit, std::string_view name);
void CloseFile(FileKit& kit, int16_t handle);
// The next line of at most bufferLength bytes. CR LF, LF and a lone CR end a
// line; a trailing end-of-file character (26) is dropped. A full buffer
// without a line end gives error 83, end of file an empty text and error 62.
std::string ReadLine(FileKit& kit, int16_t handle, std::size_t bufferLength);
int16_t AtEndOfFile(FileKit& kit, int16_t handle);
int32_t FileSize(FileKit& kit, int16_t handle);
void SeekFile(FileKit& kit, int16_t handle, int32_t offset);
// The offset (from 0) of the next byte a read takes; -1 on failure.
int32_t FilePosition(FileKit& kit, int16_t handle);
inline int16_t DosErrorFlag(const FileKit& kit) { return kit.error != 0 ? -1 : 0; }
inline int16_t DosErrorCode(const FileKit& kit) { return kit.error; }

// Whether a file name (no folder) matches a DOS wildcard pattern: name and
// extension are matched apart, "*" takes the rest of its part, "?" one
// character or none at the end of the part, letters without regard to case.
bool MatchesDosPattern(std::string_view pattern, std::string_view fileName);

// The current drive's letter code: never a diskette drive.
inline int CurrentDrive() { return 'C'; }
// The operating system version as major * 100 + minor.
inline int OsVersion() { return 622; }

}  // namespace pnx::platform
