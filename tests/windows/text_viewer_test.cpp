/*
 * Tests the text viewer on two levels. OpenTextViewer and MoveTextViewer work on a bare
 * TextViewer, whose top line, rows, shown count and end flag are compared with known files;
 * ViewTextFile and PrintTextFile run on a Ui whose headless console plays back queued keys. Keys
 * must be queued before the call that reads them. The fixture fills the screen with '#' so that a
 * restored screen can be told from a painted one. Printing goes to a shell script that is the sole
 * program on PATH, so a spooler must be set up, or taken away, before printing starts.
 */
#include "windows/text_viewer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/dosfiles.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "screen/status.h"
#include "support/temp_folder.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// The last line gets its line end too, so a file of 24 lines has no 25th, empty one; a count of 0
// gives an empty text.
std::string numberedLines(int count, const std::string& end = "\r\n") {
  std::string text;
  for (int n = 1; n <= count; ++n) text += "line " + std::to_string(n) + end;
  return text;
}

class ViewerTest : public testing::InTempFolder {
 protected:
  void SetUp() override {
    const char* path = getenv("PATH");
    // getenv gives null when PATH is not set, and a std::string must not be built from null.
    savedPath_ = path ? path : "";
    ui.screen.console = &console;
    // Rows and columns count from 1. The '#' cells mark whatever the viewer has not painted or has
    // put back.
    for (int r = 1; r <= kRows; ++r) WriteText(ui.screen, r, 1, std::string(80, '#'), 0x1e);
  }
  void TearDown() override {
    // PATH belongs to the whole process, so one test's spooler folder would otherwise still be in
    // force in the next test.
    setenv("PATH", savedPath_.c_str(), 1);
  }
  static void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps CR, LF and 0x1A bytes exactly as the test gives them.
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& name) {
    // A file that cannot be opened reads as an empty string, so callers check for empty text where
    // that matters.
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A stand-in spooler, the only program on PATH: it records its arguments
  // and what it was given to print, then exits with `code`.
  void FakeSpooler(const std::string& name, int code) {
    fs::create_directories(folder() / "bin");
    fs::path script = folder() / "bin" / name;
    // The script calls /bin/cat by its full path because PATH leads to the script's folder alone;
    // echo is built into the shell. The stream is a temporary, closed at the end of this
    // statement, so the script is complete before it is run.
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" > " << (folder() / "args.txt").string()
                          << "\n/bin/cat \"$1\" > " << (folder() / "printed.txt").string()
                          << "\nexit " << code << "\n";
    // Without the execute permission the script would be on PATH but could not be started.
    fs::permissions(script, fs::perms::owner_all);
    setenv("PATH", (folder() / "bin").string().c_str(), 1);
  }
  void NoSpooler() {
    // An existing folder with nothing in it, so that a search of PATH ends without finding lp or
    // lpr.
    fs::create_directories(folder() / "empty");
    setenv("PATH", (folder() / "empty").string().c_str(), 1);
  }
  // Whether some row of the last presented frame holds the text.
  bool FrameShows(const std::string& text) const {
    for (int r = 1; r <= kRows; ++r)
      if (console.rowText(r).find(text) != std::string::npos) return true;
    return false;
  }
  // The rows shown, from the first row to the last non-empty one.
  static std::vector<std::string> Shown(const TextViewer& v) {
    std::vector<std::string> rows(v.rows.begin(), v.rows.begin() + v.shown);
    return rows;
  }

  std::string savedPath_;
  // Declared before the Ui, which points to it, so the console is destroyed after the Ui.
  platform::HeadlessConsole console;
  Ui ui;
};

TEST_F(ViewerTest, PagingKeysMoveThroughTheFile) {
  // The keys are pressed in order; first and last are the line numbers then expected on the top
  // and bottom rows in use.
  struct Case { int lines; std::vector<int> keys; int first, last; };
  // A page has 24 rows, and paging stops with the last line on the bottom row. With 60 lines PgDn
  // goes from 1 to 25; the next would reach 49 but stops at 60 - 24 + 1 = 37. PgUp then goes to
  // 13, and once more to 1, not below. End and F5 leave the page where it is.
  const Case cases[] = {
      {10, {}, 1, 10},
      {10, {key::Down, key::PgDn, key::PgUp}, 1, 10},
      {24, {key::Down}, 1, 24},
      {24, {key::PgDn}, 1, 24},
      {25, {key::PgDn}, 2, 25},
      {30, {key::PgDn}, 7, 30},
      {30, {key::PgDn, key::Up}, 6, 29},
      {30, {key::PgDn, key::Home}, 1, 24},
      {30, {key::PgDn, key::Down}, 7, 30},
      {30, {key::PgDn, key::PgUp}, 1, 24},
      {30, {key::Down, key::Down}, 3, 26},
      {30, {key::Up, key::End, key::F5}, 1, 24},
      {60, {key::PgDn}, 25, 48},
      {60, {key::PgDn, key::PgDn}, 37, 60},
      {60, {key::PgDn, key::PgDn, key::PgUp}, 13, 36},
      {60, {key::PgDn, key::PgDn, key::PgUp, key::PgUp}, 1, 24},
  };
  for (const Case& c : cases) {
    Write("T.TXT", numberedLines(c.lines));
    TextViewer v;
    ASSERT_TRUE(OpenTextViewer(v, "T.TXT").ok);
    for (int k : c.keys) MoveTextViewer(v, k);
    std::string label = std::to_string(c.lines) + " lines, " + std::to_string(c.keys.size()) + " keys";
    ASSERT_EQ(v.shown, c.last - c.first + 1) << label;
    EXPECT_EQ(v.top, c.first) << label;
    EXPECT_EQ(v.rows.front(), "line " + std::to_string(c.first)) << label;
    EXPECT_EQ(v.rows[static_cast<std::size_t>(v.shown - 1)], "line " + std::to_string(c.last)) << label;
    // Rows past the end of a short file must be empty: 10 lines leave 14 such rows.
    for (int r = v.shown; r < kViewerRows; ++r) EXPECT_EQ(v.rows[static_cast<std::size_t>(r)], "") << label;
  }
}

TEST_F(ViewerTest, PagingBackSeeksToTheRightLineWhateverEndsTheLines) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    Write("T.TXT", numberedLines(40, end));
    TextViewer v;
    ASSERT_TRUE(OpenTextViewer(v, "T.TXT").ok);
    // With 40 lines the top goes to 17, 16, 15, then back to 1 and down to 2. Going back depends
    // on where each line was found to start, so a wrong count of one- or two-byte line ends would
    // show here.
    for (int k : {key::PgDn, key::Up, key::Up, key::PgUp, key::Down})
      MoveTextViewer(v, k);
    EXPECT_EQ(v.top, 2);
    EXPECT_EQ(v.rows.front(), "line 2");
    EXPECT_EQ(v.rows.back(), "line 25");
  }
}

// A help text that is a pipe would wait for a writer forever, a device would
// never end: neither is opened, and the viewer says why.
TEST_F(ViewerTest, APipeOrADeviceIsNotOpened) {
  ASSERT_EQ(::mkfifo("PIPE.MTX", 0644), 0);
  // Reached through a symbolic link, so the viewer has to judge what the link leads to and not the
  // link itself.
  std::filesystem::create_symlink("/dev/zero", "ZERO.MTX");
  for (const char* name : {"PIPE.MTX", "ZERO.MTX"}) {
    TextViewer v;
    EXPECT_FALSE(OpenTextViewer(v, name).ok) << name;
    EXPECT_EQ(v.kit.error, platform::kiterr::NotAFile) << name;
  }
}

TEST_F(ViewerTest, LongLinesShowTheirFirst80CharactersOnly) {
  std::string text;
  const std::string long200(200, 'x'), exact82(82, 'y'), long83 = std::string(80, 'z') + "abc";
  for (int n = 1; n <= 30; ++n) {
    if (n == 2) text += long200 + "\r\n";
    else if (n == 3) text += exact82 + "\r\n";
    else if (n == 4) text += long83 + "\n";
    else text += "line " + std::to_string(n) + "\r\n";
  }
  Write("T.TXT", text);
  TextViewer v;
  ASSERT_TRUE(OpenTextViewer(v, "T.TXT").ok);
  EXPECT_EQ(v.rows[1], std::string(80, 'x'));
  EXPECT_EQ(v.rows[2], std::string(80, 'y'));
  EXPECT_EQ(v.rows[3], std::string(80, 'z'));
  EXPECT_EQ(v.rows[4], "line 5");
  EXPECT_EQ(v.rows[23], "line 24");
  // Back over the long lines by their recorded starts.
  for (int k : {key::PgDn, key::PgUp, key::Down, key::Down}) MoveTextViewer(v, k);
  // The keys take the top line from 1 to 7, back to 1, then to 3, so the first row is the line of
  // 'y'.
  EXPECT_EQ(v.rows[0], std::string(80, 'y'));
  EXPECT_EQ(v.rows[1], std::string(80, 'z'));
  EXPECT_EQ(v.rows[2], "line 5");

  DrawTextViewer(ui.screen, v, 0x07);
  // The row is filled with blanks to column 80, 6 + 74, so no '#' from before stays behind the
  // text. Row 25 is the status line and is left alone.
  EXPECT_EQ(ReadScreenText(ui.screen, 3, 1, 80), "line 5" + std::string(74, ' '));
  EXPECT_EQ(ReadScreenText(ui.screen, 25, 1, 3), "###");
}

TEST_F(ViewerTest, AFileLongerThanTheLineTableEndsWithALineSayingSo) {
  struct Case { int lines; std::string lastRow, rowAbove; };
  const Case cases[] = {
      {1100, std::string(kCutLineText), "line 1023"},
      {1024, std::string(kCutLineText), "line 1023"},
      {1023, "line 1023", "line 1022"},
  };
  for (const Case& c : cases) {
    Write("BIG.TXT", numberedLines(c.lines));
    TextViewer v;
    ASSERT_TRUE(OpenTextViewer(v, "BIG.TXT").ok);
    // 60 pages of 24 rows reach past 1100 lines, and the five Down keys then check that the end
    // holds.
    for (int i = 0; i < 60; ++i) MoveTextViewer(v, key::PgDn);
    for (int i = 0; i < 5; ++i) MoveTextViewer(v, key::Down);
    EXPECT_EQ(v.rows.back(), c.lastRow) << c.lines;
    EXPECT_EQ(v.rows[kViewerRows - 2], c.rowAbove) << c.lines;
    EXPECT_TRUE(v.atEnd) << c.lines;
    // One line up moves the notice off the page, so the row that stood above it must now be the
    // bottom one.
    MoveTextViewer(v, key::Up);
    EXPECT_EQ(v.rows.back(), c.rowAbove) << c.lines;
  }
}

TEST_F(ViewerTest, TheKitsHelpFilesPageToTheirLastLine) {
  for (const char* name : {"PNXHELP1.MTX", "PNXHELP2.MTX", "PNXHELP3.MTX", "PNXHELP4.MTX",
                           "PNXHELP1.UTX", "PNXHELP2.UTX", "PNXHELP3.UTX", "PNXHELP4.UTX"}) {
    fs::copy_file(fs::path(PNX_BINARY_DIR) / "kit" / name, name);
    std::string text = Read(name);
    ASSERT_FALSE(text.empty()) << name;
    std::string firstLine = text.substr(0, text.find_first_of("\r\n"));
    // Skips the line ends and the 0x1A mark at the end of the file. For "a\r\nbcd\r\n" lastEnd is
    // 5 and lastStart is 2, so the last line is the 3 characters from index 3, "bcd".
    std::size_t lastEnd = text.find_last_not_of("\r\n\x1a");
    std::size_t lastStart = text.find_last_of("\r\n", lastEnd);
    std::string lastLine = text.substr(lastStart + 1, lastEnd - lastStart);
    TextViewer v;
    ASSERT_TRUE(OpenTextViewer(v, name).ok);
    EXPECT_EQ(v.rows.front(), firstLine) << name;
    // Ten pages reach the end of a text of up to 264 lines. The full last page checked below needs
    // a text of at least 24 lines.
    for (int i = 0; i < 10; ++i) MoveTextViewer(v, key::PgDn);
    EXPECT_EQ(v.rows[static_cast<std::size_t>(v.shown - 1)], lastLine) << name;
    EXPECT_EQ(v.shown, kViewerRows) << name;
  }
}

TEST_F(ViewerTest, EmptyFileShowsBlankRows) {
  Write("EMPTY.TXT", "");
  TextViewer v;
  ASSERT_TRUE(OpenTextViewer(v, "EMPTY.TXT").ok);
  // With no line to show, the keys must leave the viewer at its end with nothing shown.
  for (int k : {key::Down, key::PgDn, key::Up, key::PgUp}) MoveTextViewer(v, k);
  EXPECT_EQ(v.shown, 0);
  EXPECT_TRUE(v.atEnd);
}

TEST_F(ViewerTest, ViewingShowsTheFileWithItsPromptAndEscPutsTheScreenBack) {
  Write("help.mtx", numberedLines(30));
  // A copy of the cells, taken before the viewer paints over them.
  const CellGrid before = ui.screen.cells;
  // The 'x' has no meaning in the viewer and must neither move the page nor close it.
  console.pushKeys({key::PgDn, 'x', key::Esc});
  ViewTextFile(ui, "HELP.MTX");  // names match without regard to case
  EXPECT_EQ(console.rowText(1), "line 7" + std::string(74, ' '));
  EXPECT_EQ(console.rowText(24), "line 30" + std::string(73, ' '));
  EXPECT_EQ(console.rowText(25), StatusText(msg::Viewer));
  EXPECT_FALSE(console.lastCursor().visible);
  for (int r = 1; r <= kViewerRows; ++r)
    EXPECT_EQ(ReadScreenText(ui.screen, r, 1, 80), std::string(80, '#')) << r;
  // Colours must come back as well as characters. Index 4 * 80 + 4 counts from 0 and is row 5,
  // column 5.
  EXPECT_EQ(ui.screen.cell(5, 5).attr, before[4 * 80 + 4].attr);
}

TEST_F(ViewerTest, AFileThatCannotBeOpenedIsNamedInAMessageOverTheScreen) {
  struct Case { const char* name; const char* message; };
  const Case cases[] = {
      {"PNXHELP9.MTX", "Cannot open PNXHELP9.MTX: file not found"},
      {"FOLDER.TXT", "Cannot open FOLDER.TXT: access denied"},
  };
  // A folder under a text's name exists but cannot be read as a file, which gives the second
  // message.
  fs::create_directory("FOLDER.TXT");
  // Sets a known status message, so that the last check can tell whether it was put back.
  StatusLine(ui, msg::SubMenu);
  const CellGrid before = ui.screen.cells;
  for (const Case& c : cases) {
    console.pushKey('x');
    ViewTextFile(ui, c.name);
    EXPECT_TRUE(FrameShows(c.message)) << c.name;
    EXPECT_TRUE(FrameShows("########")) << "the screen stays under the message";
    // The queued key was used up, so the message did wait for it.
    EXPECT_EQ(console.pendingKeys(), 0u);
    EXPECT_EQ(ui.screen.cells, before) << c.name;
    EXPECT_EQ(ui.status.current, msg::SubMenu);
  }
}

TEST_F(ViewerTest, PPrintsTheWholeFileAsUtf8ThroughTheSpooler) {
  // Lines past the first page, a form feed and code page 437 characters.
  std::string text = numberedLines(40) + "\x0c" + "caf\x82 \xC4\xC4 \xEB\r\n";
  // The form feed is a string of its own in the text above because "\x0c" directly followed by
  // "caf" would be read as one long hexadecimal escape.
  Write("Report.txt", text);
  FakeSpooler("lp", 0);
  console.pushKeys({'P', key::Esc});
  ViewTextFile(ui, "Report.txt");
  EXPECT_EQ(Read(folder() / "printed.txt"), platform::Cp437TextToUtf8(text));
  // The comparison before this uses the same converter as the program, so this one fixes the bytes
  // themselves: 0x82 becomes C3 A9, 0xC4 becomes E2 94 80 and 0xEB becomes CE B4.
  EXPECT_NE(Read(folder() / "printed.txt").find("caf\xC3\xA9 \xE2\x94\x80\xE2\x94\x80 \xCE\xB4"), std::string::npos);
  std::string args = Read(folder() / "args.txt");
  ASSERT_FALSE(args.empty());
  args.pop_back();  // echo's line end
  EXPECT_EQ(args.find(' '), std::string::npos) << args;  // one argument
  EXPECT_EQ(fs::path(args).filename(), "Report.txt");  // the job's title
  EXPECT_NE(fs::path(args).parent_path(), folder().path());    // a copy, not the file
  // The folder that held the copy must be gone, not just the file in it.
  EXPECT_FALSE(fs::exists(fs::path(args).parent_path())) << "the printer's copy is removed";
  EXPECT_FALSE(FrameShows("Cannot print"));
  EXPECT_EQ(Read("Report.txt"), text);
}

TEST_F(ViewerTest, PrintingFailuresAreToldAndTheViewerGoesOn) {
  struct Case { int spoolerExit; bool installed; const char* message; };
  const Case cases[] = {
      {1, true, "Cannot print T.TXT: Printer job failed"},
      {0, false, "Cannot print T.TXT: No printer: neither lp nor lpr is installed"},
  };
  Write("T.TXT", numberedLines(30));
  for (const Case& c : cases) {
    if (c.installed) FakeSpooler("lp", c.spoolerExit);
    else NoSpooler();
    // P, a key for the message, then Down still moves the page.
    console.pushKeys({'p', ' ', key::Down, key::Esc});
    ViewTextFile(ui, "T.TXT");
    EXPECT_EQ(console.rowText(1), "line 2" + std::string(74, ' ')) << c.message;
    EXPECT_EQ(console.rowText(25), StatusText(msg::Viewer)) << c.message;
  }
  // The message itself, on the frame shown while it waited for its key.
  for (const Case& c : cases) {
    if (c.installed) FakeSpooler("lp", c.spoolerExit);
    else NoSpooler();
    // Calls the printing directly, because after ViewTextFile the last frame is the viewer's page
    // and the message is no longer on it.
    console.pushKey(' ');
    PrintTextFile(ui, "T.TXT");
    EXPECT_TRUE(FrameShows(c.message)) << c.message;
    EXPECT_EQ(console.pendingKeys(), 0u);
  }
}

TEST_F(ViewerTest, LpFirstThenLpr) {
  Write("T.TXT", "one\r\n");
  // With lpr as the only program on PATH, lp cannot be found, and the text must go to lpr instead.
  FakeSpooler("lpr", 0);
  PrintTextFile(ui, "T.TXT");
  EXPECT_EQ(Read(folder() / "printed.txt"), "one\r\n");
  EXPECT_EQ(console.presents(), 0);  // no message
}

}  // namespace
}  // namespace pnx
