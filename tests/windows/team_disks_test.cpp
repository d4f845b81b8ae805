// "Copy Disks" through the whole program: Setup PNX (6), Copy Disks (9),
// the drive (1 A:, 2 B:), the disk kind (1 management, 2 union), then one
// key per disk. Drives A: and B: are the folders A and B of the program's
// folder.
#include "windows/team_disks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "screen/boxes.h"
#include "support/program_harness.h"

namespace pnx::testing {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Typed as int so that it can stand in the same key lists as character keys such as '6', which
// widen to int.
constexpr int Esc = key::Esc;
constexpr int Copy = ' ';  // any key but Esc at the prompt copies a disk

// Two keys, answered at key waits 1 and 2. The drive menu therefore waits at wait 3, the kind menu
// at wait 4 and the disk prompt at wait 5, which the wait numbers in the tests below build on.
const std::vector<int> kToDriveMenu = {'6', '9'};

// Takes the left list by value, so appending to it leaves kToDriveMenu as it was for the next
// test.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Queues the whole script before the program starts. The tests then read the recorded screens by
// wait number: wait n is where key n is taken, and wait keys.size() + 1 is the screen left after
// the last key.
void RunKeys(ProgramHarness& h, const std::vector<int>& keys) {
  for (int k : keys) h.console().pushKey(k);
  h.run();
}

// A directory iterator gives names in no fixed order, so they are sorted to compare with
// ElementsAre. The order is by byte: PNX.PRM comes before PNXHELP1.MTX because '.' is below 'H'. A
// folder that does not exist makes the iterator throw.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Whether a message box of `width` shows the text: its wrapped lines on
// consecutive rows.
bool ShowsBox(const ScreenView& screen, const std::string& text, int width) {
  // The text is wrapped here as the box would wrap it, so the width must be the one the program
  // gives that box; with another width the lines break elsewhere and nothing matches.
  const std::vector<std::string> lines = WrapText(text, width);
  // The place found for the first line is the one candidate tried. The later lines must stand on
  // the rows right below it, at whatever column.
  const std::optional<ScreenPlace> first = screen.find(lines.front());
  if (!first) return false;
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (screen.row(first->row + static_cast<int>(i)).find(lines[i]) == std::string::npos) return false;
  return true;
}

// The first key wait at which the screen showed the box, 0 when none did.
int WaitShowingBox(const ProgramHarness& h, const std::string& text, int width) {
  // Waits count from 1, which leaves 0 free to mean "never shown"; callers test for a result above
  // 0.
  for (int n = 1; n <= h.keyWaits(); ++n)
    if (ShowsBox(h.screenAtKey(n), text, width)) return n;
  return 0;
}

// The expected text comes from the program's own DiskPrompt, so the tests check when a prompt
// appears and with which drive and counts, not how it is worded.
std::string Prompt(char drive, int management, int unionTeam) {
  return DiskPrompt(drive, {.management = management, .unionTeam = unionTeam});
}

TEST(TeamDisks, ManagementAndUnionDisksHoldTheListedFilesWithTheSidesParameterFile) {
  // The drive and kind are the menu keys to press, the parameters name the kit file expected to
  // arrive as PNX.PRM, and helpKind is the extension of that side's help texts.
  struct Case { int drive; int kind; const char* folder; const char* parameters; const char* helpKind; };
  const Case cases[] = {
      {'1', '1', "A", "PNXM.PRM", "MTX"},
      {'2', '2', "B", "PNXU.PRM", "UTX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    ProgramHarness h;
    // The folder plays the diskette in the drive. Without it the copy ends in "Drive not ready",
    // as the refusal test shows.
    fs::create_directory(h.folder() / c.folder);
    RunKeys(h, kToDriveMenu + std::vector<int>{c.drive, c.kind, Copy});
    const fs::path disk = h.folder() / c.folder;
    const std::string help = std::string("PNXHELP1.") + c.helpKind;
    EXPECT_THAT(FilesIn(disk), ElementsAre("CLASS.REC", "JOBS.REC", "PNX.PRM", help,
                                           std::string("PNXHELP2.") + c.helpKind,
                                           std::string("PNXHELP3.") + c.helpKind,
                                           std::string("PNXHELP4.") + c.helpKind));
    // The name on the disk is the same for both sides, so the contents must show which parameter
    // file was taken.
    EXPECT_EQ(h.folder().read(std::string(c.folder) + "/PNX.PRM"), h.folder().read(c.parameters));
    EXPECT_EQ(h.folder().read(std::string(c.folder) + "/JOBS.REC"), h.folder().read("JOBS.REC"));
    EXPECT_EQ(h.folder().read(std::string(c.folder) + "/" + help), h.folder().read(help));
    // One disk was made, so the prompt comes back with 1 for the chosen kind and 0 for the other:
    // A: with 1 and 0, then B: with 0 and 1.
    EXPECT_GT(WaitShowingBox(h, Prompt(c.folder[0], c.kind == '1' ? 1 : 0, c.kind == '2' ? 1 : 0), 38), 0);
  }
}

TEST(TeamDisks, PromptCountsTheDisksMadeSinceTheDriveWasChosen) {
  ProgramHarness h;
  fs::create_directory(h.folder() / "A");
  // Two management disks, Esc, one union disk; then Copy Disks and the drive again.
  const std::vector<int> keys =
      kToDriveMenu + std::vector<int>{'1', '1', Copy, Copy, Esc, '2', Copy, Esc, Esc, '9', '1', '1'};
  RunKeys(h, keys);
  // By the keys above, wait 7 follows the second management copy (2 and 0) and wait 10 follows the
  // union copy (2 and 1), so going back to the kind menu keeps the counts.
  EXPECT_GT(WaitShowingBox(h, Prompt('A', 2, 0), 38), 0);
  EXPECT_GT(WaitShowingBox(h, Prompt('A', 2, 1), 38), 0);
  // The script has 14 keys, so wait 15 is the prompt reached by choosing the drive anew, and both
  // counts must have gone back to 0.
  const int again = static_cast<int>(keys.size()) + 1;
  EXPECT_TRUE(ShowsBox(h.screenAtKey(again), Prompt('A', 0, 0), 38)) << h.screenAtKey(again).screenText();
  // The union disk was copied last onto the same folder, so its parameter file must have replaced
  // the management one.
  EXPECT_EQ(h.folder().read("A/PNX.PRM"), h.folder().read("PNXU.PRM"));
}

TEST(TeamDisks, ListedNamesTakeTheirDiskNames) {
  const std::pair<const char*, const char*> names[] = {
      {"PNXM.PRM", "PNX.PRM"},        {"pnxu.prm", "PNX.PRM"},     {"TEAM.PRM", "PNX.PRM"},
      {"VERSION.TXT", "VERSION.BAT"}, {"version2", "VERSION.BAT"}, {"JOBS.REC", "JOBS.REC"},
      {"class.rec", "class.rec"},
  };
  // The parameter and version names change whatever their case, while other names come back
  // exactly as listed, lower case included.
  for (auto [listed, onDisk] : names) EXPECT_EQ(DiskFileName(listed), onDisk) << listed;

  ProgramHarness h;
  fs::create_directory(h.folder() / "A");
  // Replaces the kit's own list, so the disk must end up with these three files and no help texts.
  h.folder().write("PNXM.LST", "PNXM.PRM\r\nVERSION.TXT\r\nJOBS.REC\r\n");
  h.folder().write("VERSION.TXT", "2.2\r\n");
  RunKeys(h, kToDriveMenu + std::vector<int>{'1', '1', Copy});
  EXPECT_THAT(FilesIn(h.folder() / "A"), ElementsAre("JOBS.REC", "PNX.PRM", "VERSION.BAT"));
  // The renaming touches the name alone; the bytes of VERSION.TXT arrive unchanged.
  EXPECT_EQ(h.folder().readText("A/VERSION.BAT"), "2.2\r\n");
}

TEST(TeamDisks, AListEndingInTheEndOfFileMarkIsWhole) {
  ProgramHarness h;
  fs::create_directory(h.folder() / "A");
  // The 0x1A byte stands after the last line end. Read as data it would form a third line that is
  // no file name, and the list would be refused.
  h.folder().write("PNXM.LST", "JOBS.REC\r\nCLASS.REC\r\n\x1a");
  RunKeys(h, kToDriveMenu + std::vector<int>{'1', '1', Copy});
  EXPECT_THAT(FilesIn(h.folder() / "A"), ElementsAre("CLASS.REC", "JOBS.REC"));
  EXPECT_GT(WaitShowingBox(h, Prompt('A', 1, 0), 38), 0);
}

TEST(TeamDisks, EachRefusalIsShownAndTheDiskIsNotCounted) {
  struct Case {
    const char* name;
    bool driveFolder;
    std::optional<std::string> list;  // none: no PNXM.LST
    std::string message;
    int width;
    std::vector<std::string> copied = {};  // what the disk holds afterwards
  };
  // The ending shared by the messages about the list itself. The list is checked to its end before
  // copying starts: "JOBS.REC" followed by a bad second line leaves the disk empty. A listed file
  // that is missing shows up during the copy, so there JOBS.REC stays on the disk.
  const std::string refusal = " Nothing was copied. Strike any Key to continue";
  const Case cases[] = {
      {"no drive folder", false, "PNXM.PRM\r\n",
       "DOS Error 71 has occurred. Drive not ready: A:\\PNX.PRM. Drive A: is the folder A in the working "
       "folder, and there is none. Strike any Key to continue", 27},
      {"no list file", true, std::nullopt, "PNXM.LST cannot be read: file not found." + refusal, 38},
      {"empty line", true, "PNXM.PRM\r\n\r\nJOBS.REC\r\n", "PNXM.LST line 2 is empty." + refusal, 38},
      {"blank line", true, "PNXM.PRM\r\nJOBS.REC\r\n   \r\n", "PNXM.LST line 3 is empty." + refusal, 38},
      {"empty list", true, "", "PNXM.LST lists no files." + refusal, 38},
      {"a folder in the name", true, "..\\PNX.PRM\r\n",
       "PNXM.LST line 1 is not a DOS file name (up to 8 characters, a point and up to 3, no folder): "
       "..\\PNX.PRM." + refusal, 38},
      {"a long name", true, "JOBS.REC\r\nPARAMETERS.PRM\r\n",
       "PNXM.LST line 2 is not a DOS file name (up to 8 characters, a point and up to 3, no folder): "
       "PARAMETERS.PRM." + refusal, 38},
      {"an absolute name", true, "JOBS.REC\r\n/etc/passwd\r\n",
       "PNXM.LST line 2 is not a DOS file name (up to 8 characters, a point and up to 3, no folder): "
       "/etc/passwd." + refusal, 38},
      {"a line too long", true, "JOBS.REC\r\n" + std::string(200, 'X') + "\r\n",
       "PNXM.LST line 2 is too long." + refusal, 38},
      {"a byte-order mark", true, "\xEF\xBB\xBFJOBS.REC\r\n",
       "PNXM.LST begins with a UTF-8 byte-order mark (\\xEF\\xBB\\xBF); save it as plain text without one." +
           refusal,
       38},
      {"a list larger than a list can be", true, [] {
         // Each entry adds 10 bytes, so the loop stops at 6554 entries, or 65540 bytes, just past
         // the limit of 65536.
         std::string names;
         while (names.size() <= 64 * 1024) names += "JOBS.REC\r\n";
         return names;
       }(),
       "PNXM.LST cannot be read: larger than such a file can be (over 65536 bytes)." + refusal, 38},
      {"a missing file", true, "JOBS.REC\r\nMISSING.TXT\r\n",
       "DOS Error 53 has occurred. File not found: MISSING.TXT. Strike any Key to continue", 27, {"JOBS.REC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    if (c.driveFolder) fs::create_directory(h.folder() / "A");
    // The harness folder already holds a PNXM.LST, so the case without a list has to delete it.
    if (c.list) h.folder().write("PNXM.LST", std::string_view(*c.list));
    else fs::remove(h.folder() / "PNXM.LST");
    // Copy is taken at the prompt (wait 5), the message waits at wait 6, and the final blank
    // dismisses it, so the prompt is back at wait 7.
    RunKeys(h, kToDriveMenu + std::vector<int>{'1', '1', Copy, ' '});
    const int shown = WaitShowingBox(h, c.message, c.width);
    ASSERT_GT(shown, 0) << h.screenAtKey(7).screenText();
    // After the key, the prompt again, the failed disk not counted.
    EXPECT_TRUE(ShowsBox(h.screenAtKey(shown + 1), Prompt('A', 0, 0), 38)) << h.screenAtKey(shown + 1).screenText();
    // Without the drive folder there is nothing to list, and FilesIn would throw.
    if (c.driveFolder) {
      EXPECT_EQ(FilesIn(h.folder() / "A"), c.copied);
    }
  }
}

TEST(TeamDisks, EscClosesOneMenuOrBoth) {
  // The two flags say whether each menu is still on the screen after the last key.
  struct Case { std::vector<int> keys; bool driveMenu, kindMenu; };
  const Case cases[] = {
      {{Esc}, false, false},            // the drive menu: back to Setup
      {{'1', Esc}, false, false},       // the kind menu closes both
      {{'1', '1', Esc}, true, true},    // the prompt: back to the kind menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    ProgramHarness h;
    fs::create_directory(h.folder() / "A");
    const std::vector<int> keys = kToDriveMenu + c.keys;
    RunKeys(h, keys);
    // The wait after the last key: with the single Esc there are 3 keys, so wait 4 is looked at.
    const ScreenView after = h.screenAtKey(static_cast<int>(keys.size()) + 1);
    EXPECT_TRUE(after.shows("Copy Disks")) << after.screenText();
    EXPECT_EQ(after.shows("A: Drive"), c.driveMenu) << after.screenText();
    EXPECT_EQ(after.shows("Management Disk"), c.kindMenu) << after.screenText();
    // The drive folder exists and no copy key was pressed, so a file here would mean that a menu
    // key started a copy.
    EXPECT_THAT(FilesIn(h.folder() / "A"), IsEmpty());
  }
}

TEST(TeamDisks, StartedFromDriveCTheDriveMenuWaitsWithAHighlighted) {
  ProgramHarness h;
  RunKeys(h, kToDriveMenu);
  const ScreenView menu = h.screenAtKey(3);
  const std::optional<ScreenPlace> a = menu.find("A: Drive"), b = menu.find("B: Drive");
  ASSERT_TRUE(a && b) << menu.screenText();
  EXPECT_EQ(a->row, 19);  // the box's top frame on row 18
  // The highlight is recognised by the two entries having different attributes, without fixing
  // which colours are used.
  EXPECT_NE(menu.attr(a->row, a->col), menu.attr(b->row, b->col));
  EXPECT_FALSE(menu.shows("Management Disk"));
}

TEST(TeamDisks, StartedFromADisketteDriveTheOtherDriveIsTakenAtOnce) {
  struct Case { int current; char taken; };
  // One case gives the current drive in lower case, so the choice of the other drive must not
  // depend on case.
  for (const Case c : {Case{'A', 'B'}, Case{'b', 'A'}}) {
    SCOPED_TRACE(c.taken);
    TempFolder folder;
    // Declared after the temporary folder and so destroyed before it, while the folder still
    // exists.
    CurrentFolder inFolder(folder.path());
    KeyFrameConsole console;
    Ui ui;
    ui.screen.console = &console;
    MenuState menus;
    // The kind menu waits first: management, then Esc at the prompt and at the kind menu.
    console.pushKeys({'1', Esc, Esc});
    CopyDisks(ui, menus, 1, c.current);
    // A fatal check, because frames 0 and 1 are read below. These frames count from 0, unlike
    // screenAtKey, which counts from 1.
    ASSERT_GE(console.framesAtKeys().size(), 2u);
    const ScreenView kinds(console.framesAtKeys()[0]);
    // The first key wait is already the kind menu. The drive menu is drawn under it but never
    // waited for a key.
    EXPECT_TRUE(kinds.shows("Management Disk")) << kinds.screenText();
    EXPECT_TRUE(kinds.shows("A: Drive"));
    EXPECT_TRUE(ShowsBox(ScreenView(console.framesAtKeys()[1]), Prompt(c.taken, 0, 0), 38));
    EXPECT_FALSE(ScreenView(ui.screen.cells).shows("A: Drive"));  // both boxes closed
  }
}

TEST(TeamDisks, TeamConfigurationsNeverOfferThem) {
  for (int configuration : {1, 2}) {
    SCOPED_TRACE(configuration);
    ProgramHarness h({.configuration = configuration});
    fs::create_directory(h.folder() / "A");
    // The script tries the digits that lead to Copy Disks elsewhere, then moves down five entries
    // and presses Enter, so both ways of choosing are covered.
    RunKeys(h, {'6', '9', '1', '1', Copy, key::Down, key::Down, key::Down, key::Down, key::Down, key::Enter, '9'});
    // Looks at each recorded screen rather than the last one, since an entry could show for a
    // moment and be gone at the end.
    for (int n = 1; n <= h.keyWaits(); ++n) {
      EXPECT_FALSE(h.screenAtKey(n).shows("Setup PNX")) << n;
      EXPECT_FALSE(h.screenAtKey(n).shows("Copy Disks")) << n;
    }
    EXPECT_THAT(FilesIn(h.folder() / "A"), IsEmpty());
  }
}

}  // namespace
}  // namespace pnx::testing
