// A file the user names for a program's output on its command line (a
// report, tables as JSON, a page): the name as it stands, never looked up
// without regard to case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/failure.h"

namespace pnx::platform {

// A plain file, or a new one, is written whole by the whole-file writer (a
// temporary file, then a rename); a link has the file it names written so
// and stays a link; a device or a pipe (/dev/stdout, /dev/full) cannot be
// replaced and is written in place. A failure says what went wrong, in
// words, with the kit error code.
Failure WriteOutputFile(const std::filesystem::path& path, std::string_view text);

}  // namespace pnx::platform
