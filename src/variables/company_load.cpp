/*
 * Loads the three company files and writes the class file back. The loaders share one path: read
 * the whole file, then pass its bytes to the decoder for that table, with a failed read returning
 * before the table is reached.
 */
#include "variables/company_load.h"

#include <optional>

#include "platform/dosfiles.h"

namespace pnx {

namespace {

// The file's own name for messages, without any folder in front of it.
std::string DisplayName(const std::string& name) {
  // Both kinds of slash count, so "DATA\JOBS.REC" is shown as "JOBS.REC".
  std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Reads the file or explains why it cannot be read.
std::optional<Bytes> ReadOrExplain(const std::string& name, LoadResult& result) {
  int err = 0;
  auto data = platform::ReadWholeFile(name, &err);
  if (!data) {
    result.ok = false;
    result.error = err == platform::kiterr::FileNotFound
                       ? DisplayName(name) + " not found"
                       : DisplayName(name) + " cannot be read (DOS Error " + std::to_string(err) + ")";
  }
  return data;
}

template <typename Table>
LoadResult Load(const std::string& name, Table& table,
                LoadResult (*decode)(const std::string&, const Bytes&, Table&)) {
  LoadResult result;
  auto data = ReadOrExplain(name, result);
  if (!data) return result;
  return decode(DisplayName(name), *data, table);
}

}  // namespace

LoadResult LoadJobs(const std::string& name, JobTable& jobs) { return Load(name, jobs, DecodeJobsFile); }
LoadResult LoadClasses(const std::string& name, ClassTable& classes) {
  return Load(name, classes, DecodeClassesFile);
}
LoadResult LoadWageBase(const std::string& name, WageBase& wb) { return Load(name, wb, DecodeWageBaseFile); }

// The existing bytes are read first and the class records laid over them. A missing file just
// means starting from an empty image, but another read error returns before the write, so a file
// that could not be read is not replaced.
int SaveClasses(const std::string& name, const ClassTable& classes) {
  int err = 0;
  Bytes image;
  if (auto existing = platform::ReadWholeFile(name, &err))
    image = std::move(*existing);
  else if (err != platform::kiterr::FileNotFound)
    return err;
  OverlayClasses(image, classes);
  return platform::WriteWholeFile(name, image);
}

}  // namespace pnx
