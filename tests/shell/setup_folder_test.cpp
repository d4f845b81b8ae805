// pnx --setup: the command line it takes, where it finds the sample exercise
// and what each side's folder receives.
#include "shell/setup_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Each row goes through ParseSetupRequest, which answers in two ways. The optional tells whether
// --setup was asked for at all, and the Failure tells whether the line can be carried out. A
// refused line still fills the optional, so a caller can tell a faulty setup line from an ordinary
// start.
TEST(SetupRequest, CommandLines) {
  struct Case {
    std::vector<std::string> args;
    bool asked;
    // In rows with an error text, folder and side are fillers: the loop moves on before it
    // compares them.
    std::string folder;
    Side side;
    std::string error;  // a part of the message; empty for none
  };
  // The two options may come in either order, and the side's name is taken in any letter case.
  // "/NL" is no concern of setup on its own but an unknown argument after --setup, and an option
  // that follows --setup is not taken as the folder's name.
  const Case cases[] = {
      {{}, false, "", Side::Instructor, ""},
      {{"/NL", "/IOR"}, false, "", Side::Instructor, ""},
      {{"--setup", "ours"}, true, "ours", Side::Instructor, ""},
      {{"--setup", "ours", "--side", "union"}, true, "ours", Side::Union, ""},
      {{"--side", "Management", "--setup", "ours"}, true, "ours", Side::Management, ""},
      {{"--setup", "ours", "--side=INSTRUCTOR"}, true, "ours", Side::Instructor, ""},
      {{"--setup"}, true, "", Side::Instructor, "needs the folder"},
      {{"--setup", "--side", "union"}, true, "", Side::Instructor, "needs the folder"},
      {{"--setup", "a", "--setup", "b"}, true, "", Side::Instructor, "twice"},
      {{"--setup", "ours", "--side"}, true, "", Side::Instructor, "--side needs"},
      {{"--setup", "ours", "--side", "boss"}, true, "", Side::Instructor, "not boss"},
      {{"--setup", "ours", "--side", "union", "--side", "union"}, true, "", Side::Instructor, "twice"},
      {{"--setup", "ours", "/NL"}, true, "", Side::Instructor, "unknown argument"},
      {{"--setup", "a\\b"}, true, "", Side::Instructor, "backslash"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    // Declared inside the loop so that a request left by one row cannot pass for the next row's
    // answer.
    std::optional<SetupRequest> request;
    const Failure parsed = ParseSetupRequest(c.args, request);
    EXPECT_EQ(request.has_value(), c.asked);
    if (!c.error.empty()) {
      EXPECT_FALSE(parsed.ok);
      EXPECT_NE(parsed.text().find(c.error), std::string::npos) << parsed.text();
      continue;
    }
    EXPECT_TRUE(parsed.ok) << parsed.text();
    // A line without --setup parses well and leaves the optional empty, so reading the folder
    // below would be undefined.
    if (!request) continue;
    EXPECT_EQ(request->folder, c.folder);
    EXPECT_EQ(request->side, c.side);
  }
}

// A kit of its own, beside the build system's files that a build's kit
// folder also holds.
class SetupFolder : public ::testing::Test {
 protected:
  // The text of each file differs, so a test can tell which source was copied under a given name.
  // The two lists have CRLF line ends and name the side's own parameter file, PNXU.PRM or
  // PNXM.PRM, which has to arrive as PNX.PRM.
  void SetUp() override {
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"PNX.PRM", "instructor"}, {"PNXU.PRM", "union"}, {"PNXM.PRM", "management"},
             {"JOBS.REC", "jobs"}, {"PNXHELP1.UTX", "union help"}, {"PNXHELP1.MTX", "management help"},
             {"PNXU.LST", "PNXU.PRM\r\nJOBS.REC\r\nPNXHELP1.UTX\r\n"},
             {"PNXM.LST", "PNXM.PRM\r\nJOBS.REC\r\nPNXHELP1.MTX\r\n"},
             {"Makefile", "build system"}, {"cmake_install.cmake", "build system"}})
      kit.write(name, text);
    // Neither this folder nor the two build files above are in a list; if one were copied, the
    // exact file comparison below would show it.
    fs::create_directory(kit / "CMakeFiles");
  }
  // Gives the path without making the folder, which leaves that to SetUpFolder unless a test does
  // it first.
  std::string target(const std::string& name = "ours") const { return (play.path() / name).string(); }

  TempFolder kit{"kit"};
  TempFolder play{"play"};
};

TEST_F(SetupFolder, EachSideGetsItsFilesAndItsParameterFileAsPnxPrm) {
  struct Case {
    Side side;
    std::vector<std::string> files;
    std::string parameters;
  };
  // The names must stand here in sorted order, because they are compared as a whole with a sorted
  // listing. For the union, the three names in PNXU.LST become JOBS.REC, PNX.PRM and PNXHELP1.UTX.
  const Case cases[] = {
      {Side::Union, {"JOBS.REC", "PNX.PRM", "PNXHELP1.UTX"}, "union"},
      {Side::Management, {"JOBS.REC", "PNX.PRM", "PNXHELP1.MTX"}, "management"},
      {Side::Instructor,
       {"JOBS.REC", "PNX.PRM", "PNXHELP1.MTX", "PNXHELP1.UTX", "PNXM.LST", "PNXM.PRM", "PNXU.LST", "PNXU.PRM"},
       "instructor"},
  };
  for (const Case& c : cases) {
    const std::string name(SideName(c.side));
    SCOPED_TRACE(name);
    // Each side gets a folder of its own; in a shared one the second side would find files already
    // there and kept would not be empty.
    const SetupResult result = SetUpFolder(kit.path().string(), target(name), c.side);
    ASSERT_EQ(result.status, 0) << result.failure.text();
    EXPECT_EQ(result.copied.size(), c.files.size());
    EXPECT_TRUE(result.kept.empty());
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(target(name))) files.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no set order.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(play.readText(name + "/PNX.PRM"), c.parameters);
  }
}

TEST_F(SetupFolder, KeepsWhatTheFolderHasWhateverTheCase) {
  fs::create_directories(target());
  play.write("ours/pnx.prm", "changed by the team");
  const SetupResult result = SetUpFolder(kit.path().string(), target(), Side::Union);
  ASSERT_EQ(result.status, 0) << result.failure.text();
  // The kept file is reported by the name it would have been written under, not by the lower-case
  // name it has on disk.
  EXPECT_EQ(result.kept, std::vector<std::string>{"PNX.PRM"});
  EXPECT_EQ(play.readText("ours/pnx.prm"), "changed by the team");
  EXPECT_EQ(play.readText("ours/PNXHELP1.UTX"), "union help");
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(target())) files.push_back(entry.path().filename().string());
  // Counted in the listing and not asked with exists(), which would also find pnx.prm on a file
  // system that ignores case.
  EXPECT_EQ(std::count(files.begin(), files.end(), "PNX.PRM"), 0) << "a second parameter file beside pnx.prm";
  EXPECT_EQ(play.readText("ours/JOBS.REC"), "jobs");
}

TEST_F(SetupFolder, RefusesAKitThatCannotBeUsedAndAFolderThatCannotBeMade) {
  // The first name in the list can be copied and the second cannot. Nothing may be left of the
  // first, so the missing file must not leave a folder that looks ready.
  kit.write("PNXU.LST", "PNXU.PRM\r\nMISSING.REC\r\n");
  SetupResult result = SetUpFolder(kit.path().string(), target(), Side::Union);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.failure.text().find("MISSING.REC"), std::string::npos) << result.failure.text();
  EXPECT_FALSE(fs::exists(play.path() / "ours" / "PNX.PRM")) << "a half-made folder";

  fs::remove(kit / "PNXM.LST");
  result = SetUpFolder(kit.path().string(), target(), Side::Management);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.failure.text().find("PNXM.LST"), std::string::npos) << result.failure.text();

  // The target is now an ordinary file. PNXM.LST is still gone from the kit, yet the status
  // expected is 1, for the folder, and not the 2 that an unusable kit gives.
  play.write("a-file", "not a folder");
  result = SetUpFolder(kit.path().string(), target("a-file"), Side::Instructor);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.failure.text().find("a-file"), std::string::npos) << result.failure.text();
  EXPECT_EQ(play.readText("a-file"), "not a folder");
}

TEST(KitFolder, InstalledKitBesideTheProgramComesBeforeTheBuildsKit) {
  TempFolder root("prefix");
  TempFolder build("build");
  fs::create_directories(root / "bin");
  fs::create_directories(root.path() / "share" / "pnx");
  const std::string bin = (root / "bin").string();

  EXPECT_EQ(FindKitFolder(bin, build.path().string()), "") << "neither holds PNX.PRM";
  build.write("PNX.PRM", "built");
  // The left side is not resolved here, so FindKitFolder has to return a canonical path itself; a
  // result that still held "bin/.." would not compare equal.
  EXPECT_EQ(fs::path(FindKitFolder(bin, build.path().string())), fs::canonical(build.path()));
  // The build's PNX.PRM stays in place, so both folders qualify from here on and the order of the
  // search decides.
  root.write("share/pnx/PNX.PRM", "installed");
  EXPECT_EQ(fs::path(FindKitFolder(bin, build.path().string())), fs::canonical(root.path() / "share" / "pnx"));
  EXPECT_EQ(FindKitFolder("", ""), "");
}

}  // namespace
}  // namespace pnx
