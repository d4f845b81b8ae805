// Output files the user names: written whole, links followed, devices in
// place, the name taken as it stands.
#include "platform/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace pnx::platform {
namespace {

namespace fs = std::filesystem;

// The file of exactly that name.
std::string Held(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(OutputFile, PlainFilesLinksAndDevicesEachAsTheyMust) {
  pnx::testing::TempFolder dir("output");
  dir.write("old.txt", "old text, longer than the new one");
  dir.write("target.txt", "old");
  fs::create_symlink(dir / "target.txt", dir / "link.txt");
  dir.write("Mixed.TXT", "another file");
  struct Case {
    fs::path path;
    fs::path holds;  // where the text is found afterwards
  };
  const Case cases[] = {
      {dir / "new.txt", dir / "new.txt"},
      {dir / "old.txt", dir / "old.txt"},
      {dir / "link.txt", dir / "target.txt"},
      {dir / "mixed.txt", dir / "mixed.txt"},  // never the file of another case
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(WriteOutputFile(c.path, "text\n").ok) << c.path;
    EXPECT_EQ(Held(c.holds), "text\n") << c.path;
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(Held(dir / "Mixed.TXT"), "another file");
  EXPECT_TRUE(WriteOutputFile("/dev/null", "text\n").ok);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // No temporary file is left behind.
  EXPECT_EQ(dir.files(), (std::vector<std::string>{"Mixed.TXT", "link.txt", "mixed.txt", "new.txt", "old.txt",
                                                    "target.txt"}));
}

TEST(OutputFile, WhatCannotBeWrittenIsSaidInWords) {
  pnx::testing::TempFolder dir("output");
  fs::create_directories(dir / "folder");
  struct Case {
    fs::path path;
    std::string message;
  };
  const Case cases[] = {
      {dir / "folder", "it is a folder"},
      {dir / "no" / "such.txt", "the folder " + (dir / "no").string() + " does not exist"},
      {"/dev/full", "No space left on device"},
  };
  for (const Case& c : cases) {
    const Failure written = WriteOutputFile(c.path, "text\n");
    EXPECT_FALSE(written.ok) << c.path;
    EXPECT_EQ(written.text(), c.message) << c.path;
  }
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

}  // namespace
}  // namespace pnx::platform
