// A fresh folder for a test, removed with everything in it when the test is
// done, and a fixture that makes it the current folder as the program has it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace pnx::testing {

class TempFolder {
 public:
  // Created under the system's temporary folder, named after `tag` and made
  // unique, so tests running side by side never share one.
  explicit TempFolder(std::string_view tag = "pnx");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The full name of a file in the folder, as a string for the file kit.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

  void write(const std::string& name, const Bytes& data) const;
  void write(const std::string& name, std::string_view text) const;
  Bytes read(const std::string& name) const;       // empty when missing
  std::string readText(const std::string& name) const;
  bool has(const std::string& name) const;
  // The names of the files in the folder (not in its sub-folders), sorted.
  std::vector<std::string> files() const;

 private:
  std::filesystem::path path_;
};

// Makes a folder the current one for its lifetime.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder);
  ~CurrentFolder();
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// Each test runs in its own temporary folder, which is the current folder
// while it runs.
class InTempFolder : public ::testing::Test {
 protected:
  InTempFolder();
  TempFolder& folder() { return folder_; }

  void Write(const std::string& name, const Bytes& data) const { folder_.write(name, data); }
  void Write(const std::string& name, std::string_view text) const { folder_.write(name, text); }
  Bytes Read(const std::string& name) const { return folder_.read(name); }
  std::string ReadText(const std::string& name) const { return folder_.readText(name); }

 private:
  TempFolder folder_;
  CurrentFolder current_;
};

// The test's own name, for tags and messages.
std::string CurrentTestName();

}  // namespace pnx::testing
