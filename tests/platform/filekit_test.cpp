/*
 * Exercises the file functions against real files in a temporary folder, from name checks and
 * pattern matching to lookup, copying and line-by-line reading. Most calls take a FileKit, which
 * carries the open handles and the error code of the last call, so a test reads DosErrorCode right
 * after the call it checks. Truth values are -1 and 0. DOS names are resolved without regard to
 * case, with A: and B: standing for folders; a FolderListingScope keeps a folder's listing between
 * lookups until something drops it.
 */
#include "platform/filekit.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dosfiles.h"
#include "support/temp_folder.h"

namespace pnx::platform {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh current directory, as the program does.
class FileKitTest : public pnx::testing::InTempFolder {
 protected:
  // Binary mode keeps CR, LF and 0x1A as given. The temporary stream closes at the end of the
  // statement, so the bytes are on file before the next call. It bypasses the functions under
  // test, so a held listing does not notice the new file.
  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, not as a failure.
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Built anew for each test, so handle numbers and the error code start fresh.
  FileKit kit;
};

TEST(KitErrors, DosErrorTable) {
  const std::pair<int, int> cases[] = {{0, 0},   {1, 127}, {2, 53},  {3, 76},  {4, 78},
                                       {5, 75},  {6, 52},  {7, 127}, {14, 127}, {15, 77},
                                       {16, 75}, {17, 74}, {18, 53}, {19, 64}, {21, 61},
                                       {23, 62}, {27, 83}, {29, 73}, {31, 86}, {32, 87},
                                       {33, 127}, {200, 127}, {-1, 127}};
  // Codes without an equivalent of their own, including 200 and the negative one, fall into 127,
  // while 0 stays 0.
  for (auto [dos, kit] : cases) EXPECT_EQ(KitErrorFromDosError(dos), kit) << "DOS error " << dos;
}

TEST(KitErrors, SystemErrors) {
  // These share their results with the DOS table: ENOENT gives 53 like DOS error 2, and EACCES
  // gives 75 like DOS error 5. A caller can therefore compare with one set of codes whichever way
  // the failure arose.
  const std::pair<int, int> cases[] = {{ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 75}, {EPERM, 75},
                                       {EMFILE, 78}, {EBADF, 52},   {EROFS, 70},  {ENXIO, 71},
                                       {EIO, 57},    {ENOSPC, 73},  {EXDEV, 74},  {EBUSY, 87},
                                       {EINVAL, 127}};
  for (auto [err, kitCode] : cases) EXPECT_EQ(KitErrorFromErrno(err), kitCode) << "errno " << err;
}

TEST(FileNames, ValidFileName) {
  // One drive letter and a folder path are allowed, wildcards are not. An empty extension passes
  // (NAME.) but an empty base does not (.NAME), and a dot inside a folder name is refused.
  const std::pair<const char*, int> cases[] = {
      {"NAME.EXT", -1},      {"A:\\DIR\\NAME.EXT", -1}, {"c:name", -1},     {"NAME.", -1},
      {"..", 0},             {"", 0},                   {"A:", 0},          {"DIR\\", 0},
      {".NAME", 0},          {"A.B.C", 0},              {"MY FILE", 0},     {"*.JCD", 0},
      {"A?", 0},             {"X:\\.A", 0},             {"DIR.X\\NAME", 0}, {"A\\\\B", 0},
      {"1:NAME", 0},         {"AB:C", 0},               {"A,B", 0},         {"TAB\tX", 0},
      {"A:.X", 0},
  };
  for (auto [name, flag] : cases) EXPECT_EQ(ValidFileName(name), flag) << name;
  // The limit is on the whole length: 64 characters pass even though the base is far longer than
  // eight.
  EXPECT_EQ(ValidFileName(std::string(64, 'N')), -1);
  EXPECT_EQ(ValidFileName(std::string(65, 'N')), 0);
}

TEST(FileNames, PlainNamesStayInTheFolder) {
  // At most eight characters and no dot, drive or folder. Device names are refused in any case,
  // but only as whole names: COM1 fails while COM10, LPT and CONS pass. Control bytes and bytes
  // above ASCII are refused too.
  const std::pair<const char*, bool> cases[] = {
      {"TEAM1", true},    {"a", true},        {"UNION_2", true},  {"12345678", true},
      {"$OFFER#", true},  {"COM10", true},    {"LPT", true},      {"CONS", true},
      {"", false},        {"123456789", false}, {"A.B", false},   {"..", false},
      {"A:B", false},     {"A\\B", false},    {"\\ETC", false}, {"../X", false},
      {"X/Y", false},     {"MY FILE", false}, {"*", false},       {"A?", false},
      {"PRN", false},     {"con", false},     {"Nul", false},     {"AUX", false},
      {"COM1", false},    {"lpt9", false},    {"CLOCK$", false},  {"T\tX", false},
      {"\xe9T\xe9", false}, {"\x1b[2J", false}, {"A\x1b", false}, {"..\\..\\X", false}, {"C:X", false},
  };
  for (auto [name, plain] : cases) EXPECT_EQ(IsPlainName(name), plain) << name;
}

TEST(FileNames, PlainFileNamesMayHaveAnExtension) {
  // The extension may have one to three characters and the base at most eight. A device name stays
  // refused with an extension, as in PRN.TXT, because DOS opens the device regardless of it.
  const std::pair<const char*, bool> cases[] = {
      {"JOBS.REC", true},   {"PNXHELP1.MTX", true}, {"WBase.rec", true}, {"README", true},
      {"A.B", true},        {"VERSION.BAT", true},  {"A.", false},       {".REC", false},
      {"A.ABCD", false},    {"A.B.C", false},       {"..", false},       {"..\\X.REC", false},
      {"../X.REC", false},  {"A:JOBS.REC", false},  {"\\JOBS.REC", false}, {"/etc/passwd", false},
      {"PRN.TXT", false},   {"CON", false},         {"A.B C", false},    {"123456789.REC", false},
  };
  for (auto [name, plain] : cases) EXPECT_EQ(IsPlainFileName(name), plain) << name;
}

TEST(FileNames, DosPatterns) {
  // A question mark also matches no character at the end of a base or extension, so PNX?.PRM takes
  // PNX.PRM and A*.TX? takes abc.tx. A star alone matches only names without an extension, whereas
  // *.* matches README as well.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"*.JCD", "team1.jcd", true}, {"*.JCD", "TEAM1.CJD", false}, {"*.*", "README", true},
      {"*", "README", true},        {"*", "A.TXT", false},         {"PNX?.PRM", "PNXM.PRM", true},
      {"PNX?.PRM", "PNX.PRM", true}, {"PNX?.PRM", "PNXMU.PRM", false}, {"?.?", "A.B", true},
      {"A*.TX?", "abc.tx", true},
  };
  for (auto [pattern, name, match] : cases)
    EXPECT_EQ(MatchesDosPattern(pattern, name), match) << pattern << " " << name;
}

TEST_F(FileKitTest, WildcardSearchIsCaseInsensitiveAndSkipsFolders) {
  Write("team1.jcd", "x");
  Write("TEAM2.JCD", "x");
  Write("other.txt", "x");
  Write("averyverylongname.jcd", "x");
  fs::create_directory("FOLDER.JCD");
  EXPECT_EQ(FileExists(kit, "*.JCD"), -1);
  // Two, not four: a wildcard passes over the folder and over the name that does not fit eight
  // plus three characters.
  EXPECT_EQ(CountFiles(kit, "*.jcd"), 2);
  EXPECT_EQ(FileExists(kit, "*.PNX"), 0);
  EXPECT_EQ(DosErrorCode(kit), 0);  // nothing found is no error
  EXPECT_EQ(FileExists(kit, "OTHER.TXT"), -1);
  // Asked for by its full name, the long file is found after all.
  EXPECT_EQ(FileExists(kit, "averyverylongname.JCD"), -1);
  EXPECT_EQ(FileExists(kit, "FOLDER.JCD"), 0);
  EXPECT_EQ(FileExists(kit, ""), 0);
  EXPECT_EQ(FileExists(kit, std::string(65, 'A')), 0);
  // Sorted without regard to case; plain byte order would put TEAM2.JCD first.
  EXPECT_EQ(MatchingFiles(kit, "*.JCD"), (std::vector<std::string>{"team1.jcd", "TEAM2.JCD"}));
}

TEST_F(FileKitTest, ListFilesFillsElementsInPlace) {
  Write("B.PNX", "x");
  Write("a.pnx", "x");
  // Element 0 carries the pattern and the names go into the elements after it. Each keeps its
  // length: a name is padded with spaces to 14 or 12 characters here.
  std::vector<std::string> list = {"*.PNX", std::string(14, '#'), std::string(12, '#')};
  ListFiles(kit, list);
  EXPECT_EQ(DosErrorCode(kit), 0);
  EXPECT_EQ(list[1], "a.pnx         ");
  EXPECT_EQ(list[2], "B.PNX       ");

  // An element needs room for 12 characters, eight plus dot plus three, even when the name is
  // shorter. B.PNX would fit into 11 but is refused with 83; the element before it is already
  // filled and the short one stays untouched.
  std::vector<std::string> shortElement = {"*.PNX", std::string(12, ' '), std::string(11, ' ')};
  ListFiles(kit, shortElement);
  EXPECT_EQ(DosErrorCode(kit), 83);
  EXPECT_EQ(shortElement[1], "a.pnx       ");
  EXPECT_EQ(shortElement[2], std::string(11, ' '));

  // Two files match but there is one element for them, which gives the same code as an element
  // that is too short.
  std::vector<std::string> tooFew = {"*.PNX", std::string(12, ' ')};
  ListFiles(kit, tooFew);
  EXPECT_EQ(DosErrorCode(kit), 83);
}

TEST_F(FileKitTest, DrivesAandBAreFolders) {
  // Drive A: counts as not ready until a folder of that name exists; the answer is 0 either way,
  // so the error code makes the difference.
  EXPECT_EQ(FileExists(kit, "A:*.PRM"), 0);
  EXPECT_EQ(DosErrorCode(kit), kiterr::NotReady);
  fs::create_directory("a");
  Write("a/PNXM.PRM", "m");
  EXPECT_EQ(FileExists(kit, "A:\\*.PRM"), -1);
  EXPECT_EQ(FileExists(kit, "A:pnxm.prm"), -1);
  Write("HERE.TXT", "h");
  // C: and D: lead to the current directory, with or without a leading backslash.
  EXPECT_EQ(FileExists(kit, "C:HERE.TXT"), -1);
  EXPECT_EQ(FileExists(kit, "D:\\here.txt"), -1);
  // A missing folder is an error, unlike a pattern that matches nothing in an existing one.
  EXPECT_EQ(FileExists(kit, "NOFOLDER\\*.TXT"), 0);
  EXPECT_EQ(DosErrorCode(kit), kiterr::PathNotFound);
  EXPECT_EQ(FileExists(kit, "NOFOLDER\\HERE.TXT"), 0);
  EXPECT_EQ(DosErrorCode(kit), kiterr::PathNotFound);
  EXPECT_EQ(FileExists(kit, "HERE.TXT\\X.TXT"), 0);  // a file is no folder
  EXPECT_EQ(DosErrorCode(kit), kiterr::PathNotFound);
  EXPECT_EQ(ResolveName("A:\\PNXM.PRM"), "a/PNXM.PRM");
  int err = 0;
  EXPECT_FALSE(HostPath("B:X", &err));
  EXPECT_EQ(err, kiterr::NotReady);
  // Returns the code directly, as there is no FileKit to hold it.
  EXPECT_EQ(WriteWholeFile("B:NEW.PRM", std::string("x")), kiterr::NotReady);
}

TEST_F(FileKitTest, FoldersResolveWithoutRegardToCase) {
  fs::create_directories("Kit/Help");
  Write("Kit/Help/PnxHelp1.MTX", "text");
  EXPECT_EQ(ResolveName("KIT\\HELP\\PNXHELP1.MTX"), "Kit/Help/PnxHelp1.MTX");
  // The existing folders take their spelling from the disk, while the new file keeps the one
  // given.
  EXPECT_EQ(ResolveName("kit/help/new.txt"), "Kit/Help/new.txt");
  EXPECT_EQ(ResolveName("NONE/X.TXT"), "NONE/X.TXT");
}

// A batch that holds the folder's listing resolves every name as the lookup
// that lists the folder each time: the spelling on the disk when it is
// there, the first entry of another case, the name as given when missing.
TEST_F(FileKitTest, AHeldListingResolvesAsTheFolderDoes) {
  fs::create_directories("Sub/Deeper");
  for (const char* name : {"Alpha.TXT", "beta.txt", "BETA.TXT", "Sub/Inner.dat", "Sub/Deeper/x.Y", "a"})
    Write(name, "x");
  ::symlink("nowhere", "Dangling.LNK");
  // Beta.Txt matches two entries and neither exactly, so the answer depends on the order of the
  // folder. That is why the expected values come from lookups without a listing instead of being
  // written out.
  const char* names[] = {"ALPHA.TXT", "alpha.txt", "Alpha.TXT", "beta.txt", "BETA.TXT",       "Beta.Txt",
                         "missing",   "SUB/INNER.DAT", "sub/deeper/X.y", "SUB/NONE/x.y", "dangling.lnk",
                         "A:ALPHA.TXT", "./alpha.txt", "sub/../ALPHA.txt", "Sub/Inner.dat/x", ""};
  std::vector<std::string> unheld;
  for (const char* name : names) unheld.push_back(ResolveName(name));
  // Opened only after the reference lookups are done, otherwise both rounds would use the held
  // listing.
  const FolderListingScope listing;
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(ResolveName(names[i]), unheld[i]) << names[i];
  // A fixed answer as well, since the comparison above would also pass if both ways were wrong
  // alike.
  EXPECT_EQ(ResolveName("alpha.txt"), "Alpha.TXT");
}

// What the program itself writes while it holds a listing is found at once,
// in any case; every way it changes a folder drops the listing.
TEST_F(FileKitTest, AHeldListingSeesWhatTheProgramWrites) {
  const FolderListingScope listing;
  // This miss has to come first: it looks the folder up while NEW.TXT is absent, so a listing kept
  // past the write would show.
  EXPECT_EQ(ResolveName("new.txt"), "new.txt");
  ASSERT_EQ(WriteWholeFile("NEW.TXT", std::string("n")), 0);
  EXPECT_EQ(ResolveName("new.txt"), "NEW.TXT");
  ASSERT_EQ(AppendToFile("Log.Txt", "l"), 0);
  EXPECT_EQ(ResolveName("LOG.TXT"), "Log.Txt");
  ASSERT_EQ(CopyFile(kit, "NEW.TXT", "Copy.Txt", 100), 2);
  EXPECT_EQ(ResolveName("COPY.TXT"), "Copy.Txt");
  // A file another process makes is seen once the listing is dropped.
  Write("Other.TXT", "o");
  ForgetFolderListings();
  EXPECT_EQ(ResolveName("OTHER.txt"), "Other.TXT");
  // The writes and the copy above have left no temporary file behind.
  EXPECT_EQ(MarkedNamesIn("."), std::vector<std::string>{});
  Write("Report.txt.pnx-tmp1-2", "t");
  ForgetFolderListings();
  EXPECT_EQ(MarkedNamesIn("."), std::vector<std::string>{"Report.txt.pnx-tmp1-2"});
}

TEST_F(FileKitTest, CopyFileCopiesWholeAndKeepsTheTime) {
  std::string content(1000, 'z');
  content[0] = 'a';
  Write("SRC.PRM", content);
  // A time far in the past, so a copy stamped with the current time cannot pass.
  struct timespec old[2] = {{1000000, 0}, {1000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, "SRC.PRM", old, 0), 0);
  fs::create_directory("A");
  // A buffer of 65 is accepted where the next test sees 64 refused. The content is much longer
  // than that, so a copy of just one buffer would be noticed.
  EXPECT_EQ(CopyFile(kit, "src.prm", "A:\\PNX.PRM", 65), 2);
  EXPECT_EQ(DosErrorFlag(kit), 0);
  EXPECT_EQ(Read("A/PNX.PRM"), content);
  struct stat st;
  ASSERT_EQ(::stat("A/PNX.PRM", &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000);
  EXPECT_EQ(std::distance(fs::directory_iterator("A"), fs::directory_iterator{}), 1);  // no temporary file left
}

// The result tells how far the copy came: 0 for a buffer too small, 1 for trouble with the source,
// 2 once the target is reached. A finished copy also returns 2, so only the error code separates
// success from a failed target.
TEST_F(FileKitTest, CopyFileFailures) {
  Write("SRC", "data");
  EXPECT_EQ(CopyFile(kit, "SRC", "DST", 64), 0);
  EXPECT_EQ(DosErrorCode(kit), 83);
  EXPECT_FALSE(fs::exists("DST"));

  EXPECT_EQ(CopyFile(kit, "MISSING", "DST", 100), 1);
  EXPECT_EQ(DosErrorCode(kit), 53);

  // An overlong name reports 76, not the 53 of a file that is merely missing.
  EXPECT_EQ(CopyFile(kit, std::string(65, 'S'), "DST", 100), 1);
  EXPECT_EQ(DosErrorCode(kit), 76);

  EXPECT_EQ(CopyFile(kit, "SRC", "B:DST", 100), 2);
  EXPECT_EQ(DosErrorCode(kit), 71);

  Write("RO", "keep");
  fs::permissions("RO", fs::perms::owner_read, fs::perm_options::replace);
  // Expected for root as well, so the refusal cannot rest on the system's permission check alone.
  // The old content must survive.
  EXPECT_EQ(CopyFile(kit, "SRC", "RO", 100), 2);
  EXPECT_EQ(DosErrorCode(kit), 87);
  EXPECT_EQ(Read("RO"), "keep");

  if (::geteuid() != 0) {  // root may write anywhere
    fs::create_directory("LOCKED");
    // Read and execute rights let the folder be searched but nothing be created in it, which gives
    // 75 instead of the 87 of a read-only file.
    fs::permissions("LOCKED", fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    EXPECT_EQ(CopyFile(kit, "SRC", "LOCKED\\DST", 100), 2);
    EXPECT_EQ(DosErrorCode(kit), 75);
  }
}

TEST_F(FileKitTest, HandlesStartAtFiveAndSmallOnesAreRefused) {
  Write("ONE", "1");
  Write("TWO", "2");
  int16_t a = OpenFile(kit, "one");
  int16_t b = OpenFile(kit, "TWO");
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 6);
  CloseFile(kit, a);
  EXPECT_EQ(DosErrorCode(kit), 0);
  // Handle 6 is still open here, so a counter that only went up would give 7.
  EXPECT_EQ(OpenFile(kit, "ONE"), 5);  // the lowest free handle again
  for (int16_t h : {0, 1, 4}) {
    CloseFile(kit, h);
    EXPECT_EQ(DosErrorCode(kit), 52) << h;
  }
  CloseFile(kit, 42);
  EXPECT_EQ(DosErrorCode(kit), 52);
  EXPECT_EQ(OpenFile(kit, "NOPE"), -1);
  EXPECT_EQ(DosErrorCode(kit), 53);
  EXPECT_EQ(OpenFile(kit, std::string(65, 'X')), -1);
  EXPECT_EQ(DosErrorCode(kit), 76);
  fs::create_directory("DIR");
  EXPECT_EQ(OpenFile(kit, "DIR"), -1);
  EXPECT_EQ(DosErrorCode(kit), 75);
}

TEST_F(FileKitTest, OpenFileFallsBackToReadOnly) {
  Write("RO.TXT", "line\r\n");
  fs::permissions("RO.TXT", fs::perms::owner_read, fs::perm_options::replace);
  // Root can open this file for writing too, so the test passes for any user but reaches the
  // fallback only for an ordinary one.
  int16_t h = OpenFile(kit, "RO.TXT");
  ASSERT_GE(h, 5);
  EXPECT_EQ(ReadLine(kit, h, 80), "line");
  CloseFile(kit, h);
}

TEST_F(FileKitTest, ReadLineLineEnds) {
  Write("T.TXT", std::string("crlf\r\nlf\nlone\rnext\r\rlast\x1a"));
  int16_t h = OpenFile(kit, "T.TXT");
  // CR LF, LF and a lone CR each end a line, so two CRs in a row enclose an empty one. The closing
  // 0x1A ends the text and is not part of "last".
  const char* expected[] = {"crlf", "lf", "lone", "next", "", "last"};
  for (const char* line : expected) {
    EXPECT_EQ(ReadLine(kit, h, 80), line);
    EXPECT_EQ(DosErrorCode(kit), 0) << line;
  }
  // An empty line and the end of the file both return an empty string; only code 62 tells them
  // apart.
  EXPECT_EQ(ReadLine(kit, h, 80), "");
  EXPECT_EQ(DosErrorCode(kit), 62);
  EXPECT_EQ(AtEndOfFile(kit, h), -1);
}

TEST_F(FileKitTest, ReadLineBufferLimits) {
  // "abcd" fills the buffer exactly: no line end in it.
  Write("T.TXT", "abcdef\r\nxy\r\nabc\r\nlast");
  int16_t h = OpenFile(kit, "T.TXT");
  // Code 83 comes with the bytes that did fit, and the next call goes on behind them, so "ef"
  // follows and nothing is lost.
  EXPECT_EQ(ReadLine(kit, h, 4), "abcd");
  EXPECT_EQ(DosErrorCode(kit), 83);
  EXPECT_EQ(ReadLine(kit, h, 4), "ef");
  EXPECT_EQ(ReadLine(kit, h, 4), "xy");
  // A CR in the buffer's last byte still takes its LF along.
  EXPECT_EQ(ReadLine(kit, h, 4), "abc");
  EXPECT_EQ(DosErrorCode(kit), 0);
  EXPECT_EQ(AtEndOfFile(kit, h), 0);
  EXPECT_EQ(ReadLine(kit, h, 80), "last");
  EXPECT_EQ(DosErrorCode(kit), 0);
  // The file is at its end by now, yet a length of zero reports 83 and not 62.
  EXPECT_EQ(ReadLine(kit, h, 0), "");
  EXPECT_EQ(DosErrorCode(kit), 83);
}

TEST_F(FileKitTest, FilePositionFollowsEachLineEnd) {
  Write("T.TXT", std::string("crlf\r\nlf\nlone\rlast"));
  int16_t h = OpenFile(kit, "T.TXT");
  EXPECT_EQ(FilePosition(kit, h), 0);
  // Line lengths with their ends add up: 6, then 3 for "lf", 5 for "lone" and 4 for "last", which
  // has no end. Finding that a CR stands alone takes a look at the next byte, which must not count
  // as read.
  for (int32_t after : {6, 9, 14, 18}) {
    ReadLine(kit, h, 80);
    EXPECT_EQ(FilePosition(kit, h), after);
  }
  SeekFile(kit, h, 6);
  EXPECT_EQ(ReadLine(kit, h, 80), "lf");
  CloseFile(kit, h);
  // Position 0 is valid, so a closed handle is answered with -1.
  EXPECT_EQ(FilePosition(kit, h), -1);
  EXPECT_EQ(DosErrorCode(kit), 52);
}

TEST_F(FileKitTest, SizeSeekAndEnd) {
  Write("S.BIN", "0123456789");
  int16_t h = OpenFile(kit, "S.BIN");
  EXPECT_EQ(FileSize(kit, h), 10);
  SeekFile(kit, h, 8);
  EXPECT_EQ(DosErrorCode(kit), 0);
  EXPECT_EQ(FileSize(kit, h), 10);  // the position stays
  EXPECT_EQ(AtEndOfFile(kit, h), 0);
  EXPECT_EQ(ReadLine(kit, h, 80), "89");
  EXPECT_EQ(AtEndOfFile(kit, h), -1);
  EXPECT_EQ(FileSize(kit, 3), -1);
  EXPECT_EQ(DosErrorFlag(kit), -1);
  EXPECT_EQ(DosErrorCode(kit), 52);
  // A bad handle also counts as being at the end, so a loop that reads up to the end stops; the
  // error code shows the reason.
  EXPECT_EQ(AtEndOfFile(kit, 77), -1);
  EXPECT_EQ(DosErrorCode(kit), 52);
}

TEST(Machine, DriveAndVersion) {
  // A and B stand for folders here, so neither may be reported as the current drive.
  EXPECT_NE(CurrentDrive(), 'A');
  EXPECT_NE(CurrentDrive(), 'B');
  EXPECT_GE(OsVersion(), 330);
}

}  // namespace
}  // namespace pnx::platform

namespace pnx::platform {
namespace {

TEST_F(FileKitTest, RewritingAFileKeepsItsContentWholeAndItsPermissions) {
  Write("TEAM1.PNX", "old");
  // Permissions narrower than a new file usually gets, so a replacement that did not carry them
  // over would fail the check below.
  ASSERT_EQ(::chmod("TEAM1.PNX", 0600), 0);
  EXPECT_EQ(WriteWholeFile("team1.pnx", std::string("new text")), 0);
  struct stat st;
  ASSERT_EQ(::stat("TEAM1.PNX", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(ReadWholeFile("TEAM1.PNX").value(), Bytes({'n', 'e', 'w', ' ', 't', 'e', 'x', 't'}));
  // One entry proves two things: the lower-case name reached the existing file instead of making a
  // second one, and no temporary file remains.
  EXPECT_EQ(folder().files(), std::vector<std::string>{"TEAM1.PNX"});
}

}  // namespace
}  // namespace pnx::platform
