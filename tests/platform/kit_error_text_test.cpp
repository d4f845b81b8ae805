/*
 * Checks the words shown for DOS error codes, and the Failure value that carries a code and its
 * lines of text. One test removes the process's own working folder, which POSIX systems allow, and
 * must go back to the old one before it ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/failure.h"
#include "platform/dosfiles.h"

namespace pnx::platform {
namespace {

TEST(KitErrorText, EveryFileFailureHasOneWording) {
  struct Case {
    int code;
    const char* words;
  };
  // Two codes may share one wording, as DiskFull and ShortWrite do. A code without words of its
  // own is shown by its number, as 25 is.
  const Case cases[] = {
      {kiterr::FileNotFound, "file not found"},
      {kiterr::PathNotFound, "path not found"},
      {kiterr::AccessDenied, "access denied"},
      {kiterr::WriteProtected, "disk is write-protected"},
      {kiterr::NotReady, "drive not ready"},
      {kiterr::DiskFull, "disk full"},
      {kiterr::ShortWrite, "disk full"},
      {kiterr::TooManyFiles, "too many open files"},
      {kiterr::ReadOnlyExists, "the file is read-only"},
      {kiterr::Other, "DOS error 127"},
      {25, "DOS error 25"},
  };
  for (const Case& c : cases) EXPECT_EQ(KitErrorText(c.code), c.words) << c.code;
}

// A folder removed under the program makes every name "not found": the
// words say why.
TEST(KitErrorText, ANameNotFoundInARemovedWorkingFolderSaysSo) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path gone = std::filesystem::temp_directory_path() /
                                     ("pnx-gone-" + std::to_string(::getpid()));
  std::filesystem::create_directory(gone);
  std::filesystem::current_path(gone);
  std::filesystem::remove(gone);
  // The texts must be made while the working folder is gone, since the added remark depends on its
  // state at the time of the call. AccessDenied gets no such remark.
  const std::string notFound = KitErrorText(kiterr::FileNotFound), noPath = KitErrorText(kiterr::PathNotFound);
  const std::string denied = KitErrorText(kiterr::AccessDenied);
  std::filesystem::current_path(before);
  EXPECT_EQ(notFound, "file not found (the working folder no longer exists)");
  EXPECT_EQ(noPath, "path not found (the working folder no longer exists)");
  EXPECT_EQ(denied, "access denied");
}

TEST(Failure, OkUntilMadeAndItsLinesReadAsOneText) {
  EXPECT_TRUE(Failure{}.ok);
  EXPECT_EQ(Failure{}.text(), "");
  Failure f = Failure::Of(kiterr::NotReady, {"A:TEAM1.PNX could not be written: drive not ready", "Try again"});
  EXPECT_FALSE(f.ok);
  EXPECT_EQ(f.code, kiterr::NotReady);
  EXPECT_EQ(f.text(), "A:TEAM1.PNX could not be written: drive not ready Try again");
  // A failure made from words alone has code 0, so success must be read from ok, not from the
  // code.
  Failure data = Failure::Of("TEAM1.PNX is not a sound proposal file");
  EXPECT_FALSE(data.ok);
  EXPECT_EQ(data.code, 0);
}

}  // namespace
}  // namespace pnx::platform
