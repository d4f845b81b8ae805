// The common ground of the end-to-end tests: a fresh folder for each test,
// named after it and removed when it ends, and a tmux session to run a
// program in, with its screen read back line by line.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/temp_folder.h"
#include "tmux.h"

namespace pnx::e2e {

// Skips the test where tmux is missing.
class SessionTest : public ::testing::Test {
 protected:
  explicit SessionTest(std::string folderPrefix) : prefix_(std::move(folderPrefix)) {}
  void SetUp() override {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
    folder_ = std::make_unique<pnx::testing::TempFolder>(prefix_ + "-" + pnx::testing::CurrentTestName());
  }
  void TearDown() override {
    tmux_.kill();
    folder_.reset();
  }
  // Screen row (1-based) as captured, with or without escapes.
  std::string Line(int row, bool escapes = false) {
    auto lines = tmux_.captureLines(escapes);
    return row - 1 < static_cast<int>(lines.size()) ? lines[row - 1] : "";
  }
  const std::filesystem::path& folder() const { return folder_->path(); }
  // The built sample kit's files, copied into the test's folder.
  void CopyKit() const {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fs::path(PNX_BINARY_DIR) / "kit"))
      if (entry.is_regular_file() && entry.path().extension() != ".cmake" && entry.path().filename() != "Makefile")
        fs::copy_file(entry.path(), folder() / entry.path().filename());
  }

  Tmux tmux_;

 private:
  std::string prefix_;
  std::unique_ptr<pnx::testing::TempFolder> folder_;
};

}  // namespace pnx::e2e
