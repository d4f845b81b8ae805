/*
 * Moves the company files between disk and the tables. A load reads the whole file, then passes
 * its bytes and bare file name to the matching decoder, which checks and fills the table. Saving
 * the classes goes the other way but reads first, because the new records are laid over the bytes
 * already on disk.
 */
#include "formats/company_load.h"

#include <optional>

#include "platform/dosfiles.h"

namespace pnx {

namespace {

// The file's own name for messages, without any folder in front of it.
std::string DisplayName(const std::string& name) {
  // Either separator counts, so "KIT\JOBS.REC" and "KIT/JOBS.REC" both give "JOBS.REC".
  std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Reads the file or explains why it cannot be read.
std::optional<Bytes> ReadOrExplain(const std::string& name, Failure& result) {
  int err = 0;
  auto data = platform::ReadWholeFile(name, &err, kRecordFileBound);
  if (!data)
    result = Failure::Of(err, {DisplayName(name) + " could not be read: " +
                                   platform::ReadFailureText(err, kRecordFileBound)});
  return data;
}

template <typename Table>
Failure Load(const std::string& name, Table& table, Failure (*decode)(const std::string&, const Bytes&, Table&)) {
  Failure result;
  auto data = ReadOrExplain(name, result);
  // ReadOrExplain has already put the message in `result`, and the table has not been touched.
  if (!data) return result;
  return decode(DisplayName(name), *data, table);
}

}  // namespace

Failure LoadJobs(const std::string& name, JobTable& jobs) { return Load(name, jobs, DecodeJobsFile); }
Failure LoadClasses(const std::string& name, ClassTable& classes) {
  return Load(name, classes, DecodeClassesFile);
}
Failure LoadWageBase(const std::string& name, WageBase& wb) { return Load(name, wb, DecodeWageBaseFile); }

Failure SaveClasses(const std::string& name, const ClassTable& classes) {
  int err = 0;
  Bytes image;
  // Only a missing file may start from an empty image. Any other read error stops the save here,
  // since writing on would lose the bytes the old file holds past its records.
  if (auto existing = platform::ReadWholeFile(name, &err, kRecordFileBound))
    image = std::move(*existing);
  else if (err != platform::kiterr::FileNotFound)
    return Failure::Of(err, {DisplayName(name) + " could not be read: " +
                                 platform::ReadFailureText(err, kRecordFileBound)});
  OverlayClasses(image, classes);
  if (int written = platform::WriteWholeFile(name, image); written != 0)
    return Failure::Of(written, {DisplayName(name) + " could not be written: " + platform::KitErrorText(written)});
  return {};
}

}  // namespace pnx
