// The common ground of the end-to-end tests: a fresh folder for each test,
// named after it and removed when it ends, and a tmux session to run a
// program in, with its screen read back line by line.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tmux.h"

namespace pnx::e2e {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Skips the test where tmux is missing.
class SessionTest : public ::testing::Test {
 protected:
  explicit SessionTest(std::string folderPrefix) : prefix_(std::move(folderPrefix)) {}
  void SetUp() override {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
    folder_ = std::make_unique<ScratchFolder>(prefix_);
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

  Tmux tmux_;

 private:
  std::string prefix_;
  std::unique_ptr<ScratchFolder> folder_;
};

}  // namespace pnx::e2e
