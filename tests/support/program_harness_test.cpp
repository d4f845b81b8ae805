/*
 * Checks the harness by running the real start-up with short key scripts, then looking at the
 * recorded screens, the program's state and the folder. Most cases build a harness, queue keys or
 * choose options, call run() and only then inspect. The last two tests need no harness and check
 * how key codes and screen cells are printed in failure messages.
 */
#include "support/program_harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/parameter_file.h"

namespace pnx::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(ProgramHarness, StartsUpToTheMainMenuAndLeavesThroughTheExitDialog) {
  ProgramHarness h;
  h.keys({key::Esc, key::Esc});
  const StartUpResult& result = h.run();
  EXPECT_FALSE(result.stopped());
  EXPECT_EQ(result.exitStatus, 0);
  // Together with the next check, this shows that the run read exactly the two scripted keys.
  EXPECT_THAT(h.unreadKeys(), IsEmpty());
  EXPECT_FALSE(h.keysRanOut());
  // The first frame is stored before the first key is returned, so it shows the menu before any
  // key has acted.
  const ScreenView menu = h.screenAtKey(1);
  ASSERT_TRUE(menu.find("Information & Help")) << menu.screenText();
  EXPECT_TRUE(menu.shows("Contract Proposals")) << menu.screenText();
  // The data load ran on the kit's files: the base year is there.
  EXPECT_GT(h.program().model.results.Employment(1, 0), 0);
  EXPECT_EQ(h.program().config.configuration, 0);
}

TEST(ProgramHarness, MovesThroughThePanelAndShowsTheHighlight) {
  ProgramHarness h;
  h.keys({key::Down});  // the second area highlighted; the script's end is Esc
  h.run();
  EXPECT_TRUE(h.keysRanOut());
  // Wait 1 took Down, so the frame at wait 2 is the first to show its effect. That second read
  // finds the script empty and gets Esc.
  const ScreenView menu = h.screenAtKey(2);
  std::optional<ScreenPlace> area1 = menu.find("Information & Help"), area2 = menu.find("Contract Proposals");
  // Both places are dereferenced below, so the test has to end here if either is missing.
  ASSERT_TRUE(area1 && area2) << menu.screenText();
  EXPECT_NE(menu.attr(area2->row, area2->col), menu.attr(area1->row, area1->col))
      << menu.cell(area2->row, area2->col) << " against " << menu.cell(area1->row, area1->col);
}

TEST(ProgramHarness, TheParameterFileGivesTheConfiguration) {
  for (int configuration : {1, 2}) {
    SCOPED_TRACE(configuration);
    ProgramHarness h({.configuration = configuration});
    // No keys are queued, so the console's default Esc answers are what bring the run to its end.
    h.run();
    EXPECT_EQ(h.program().config.configuration, configuration);
    EXPECT_EQ(h.program().menus.configuration, configuration);
  }
  ProgramHarness instructor({.commandLine = "/NL /IOR", .configuration = 2});
  instructor.run();
  // The file says 2, yet the menus end up with 0 when /IOR is on the command line.
  EXPECT_EQ(instructor.program().menus.configuration, 0);
}

TEST(ProgramHarness, RunsInItsFolderAndLeavesTheTestsFolderAlone) {
  const std::filesystem::path before = std::filesystem::current_path();
  // Declared outside the block so that the path is still known after the harness, and its folder
  // with it, has been destroyed.
  std::filesystem::path folder;
  {
    ProgramHarness h({.commandLine = "/NL"});
    folder = h.folder().path();
    // Has to come before run(), since the constructor has already copied the file in.
    std::filesystem::remove(h.folder() / kParameterFile);
    const StartUpResult& result = h.run();
    EXPECT_TRUE(result.stopped());
    ASSERT_FALSE(result.stop.lines.empty());
    EXPECT_THAT(result.stop.lines[0], HasSubstr("PNX.PRM"));
    EXPECT_THAT(h.files(), Contains("JOBS.REC"));
    EXPECT_EQ(std::filesystem::current_path(), before);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(KeyNames, ReadAsOnTheKeyboard) {
  struct Case { int code; const char* name; };
  const Case cases[] = {
      {'a', "'a'"},           {'Z', "'Z'"},          {key::Esc, "Esc"},         {key::Enter, "Enter"},
      {key::Space, "Space"},  {key::CtrlN, "Ctrl-N"}, {key::F1, "F1"},           {key::F10, "F10"},
      {key::AltF, "Alt-F"},   {key::AltM, "Alt-M"},   {key::ShiftTab, "Shift-Tab"}, {key::Up, "Up"},
      {key::CtrlRight, "Ctrl-Right"}, {key::AltBackspace, "Alt-Backspace"},
      {0, "no key"},          {-99, "extended key 99"}, {200, "key 200"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyName(c.code), c.name);
    // Wrapping the code in KeyCode makes gtest use its PrintTo; a bare int would print as a
    // number.
    EXPECT_EQ(::testing::PrintToString(KeyCode{c.code}), c.name);
  }
}

TEST(CellText, ShowsTheGlyphAndTheAttribute) {
  struct Case { platform::Cell cell; const char* text; };
  const Case cases[] = {
      {{'A', 0x1E}, "'A' 0x1E"},
      {{201, 0x07}, "'\xE2\x95\x94' 0x07"},  // double frame corner
      {{0, 0x70}, "' ' 0x70"},
  };
  // Character 201 comes out as a three-byte UTF-8 glyph, and character 0 as a blank.
  for (const Case& c : cases) EXPECT_EQ(::testing::PrintToString(c.cell), c.text);
}

}  // namespace
}  // namespace pnx::testing
