#include "platform/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/dosfiles.h"
#include "support/temp_folder.h"

namespace pnx::platform {
namespace {

namespace fs = std::filesystem;

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = (dir_ / "Report.txt").string();
    std::ofstream(file_) << "report\r\n";
  }
  // A stand-in spooler: copies its argument to printed.txt and exits with code.
  std::string Spooler(const std::string& name, int code) {
    std::string path = (dir_ / name).string();
    std::ofstream(path) << "#!/bin/sh\ncat \"$1\" > " << (dir_ / "printed.txt").string()
                        << "\nexit " << code << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  pnx::testing::TempFolder dir_{"printer"};
  std::string file_;
};

TEST_F(PrinterTest, HandsTheFileToTheFirstSpoolerThatExists) {
  // The missing path comes first, so success proves that it is passed over and the next candidate
  // tried.
  Failure r = PrintFile(file_, {(dir_ / "missing-lp").string(), Spooler("lpr", 0)});
  EXPECT_TRUE(r.ok) << r.text();
  std::ifstream printed(dir_ / "printed.txt");
  std::string line;
  std::getline(printed, line);
  // getline strips only the newline, so the kept \r shows that the CR LF line end arrived
  // unchanged.
  EXPECT_EQ(line, "report\r");
}

TEST_F(PrinterTest, FailuresAreReported) {
  Failure failed = PrintFile(file_, {Spooler("lp", 1)});
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.text(), "Printer job failed");

  Failure none = PrintFile(file_, {(dir_ / "no-lp").string(), "pnx-no-such-spooler"});
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.text(), "No printer: neither lp nor lpr is installed");

  Failure noFile = PrintFile((dir_ / "NOFILE.TXT").string(), {Spooler("lp", 0)});
  EXPECT_FALSE(noFile.ok);
}

// A text file goes to the spooler as a UTF-8 copy under the file's own name,
// and the copy is gone once the job is over; a file in UTF-8 already (a
// report written under /UTF8) goes as it is.
TEST_F(PrinterTest, ATextFileIsSpooledAsAUtf8CopyThatGoesAwayAfterTheJob) {
  const std::string lp = (dir_ / "lp").string();
  std::ofstream(lp) << "#!/bin/sh\ncat \"$1\" > " << (dir_ / "printed.txt").string() << "\necho \"$1\" > "
                    << (dir_ / "args.txt").string() << "\n";
  fs::permissions(lp, fs::perms::owner_all);
  for (const char* content : {"caf\x82\r\n", "caf\xC3\xA9\r\n"}) {
    SCOPED_TRACE(content);
    std::ofstream(file_, std::ios::trunc) << content;
    int over = 0;
    PrintWait wait;
    wait.whenOver = [&] { ++over; };
    const Failure printed = SpoolTextFile(file_, wait, {lp});
    ASSERT_TRUE(printed.ok) << printed.text();
    EXPECT_EQ(over, 1);
    std::ifstream text(dir_ / "printed.txt"), args(dir_ / "args.txt");
    std::string line, copy;
    std::getline(text, line);
    std::getline(args, copy);
    EXPECT_EQ(line, "caf\xC3\xA9\r");
    EXPECT_EQ(fs::path(copy).filename(), "Report.txt");
    EXPECT_NE(fs::path(copy).parent_path(), dir_.path());
    EXPECT_FALSE(fs::exists(fs::path(copy).parent_path()));
  }
}

TEST_F(PrinterTest, ATextFileThatCannotBeReadIsNotSpooled) {
  std::ofstream(dir_ / "BIG.TXT") << std::string(kPrintableFileBound + 1, 'x');
  struct Case {
    const char* name;
    int code;
  };
  for (const Case& c : {Case{"NOFILE.TXT", kiterr::FileNotFound}, Case{"BIG.TXT", kiterr::TooLarge}}) {
    const Failure refused = SpoolTextFile((dir_ / c.name).string(), {}, {Spooler("lp", 0)});
    EXPECT_FALSE(refused.ok) << c.name;
    EXPECT_EQ(refused.code, c.code) << c.name;
    EXPECT_EQ(refused.text(), ReadFailureText(c.code, kPrintableFileBound)) << c.name;
    EXPECT_FALSE(fs::exists(dir_ / "printed.txt")) << c.name;
  }
}

// A spooler that takes its time never holds the program: the wait ends at
// its bound, or at once when a key or a hang-up comes; the job stays with
// the spooler, and how it ended is told when it is reaped.
TEST_F(PrinterTest, ASlowSpoolerKeepsTheJobWhileTheProgramGoesOn) {
  const std::string release = (dir_ / "release").string();
  const std::string path = (dir_ / "slow-lp").string();
  std::ofstream(path) << "#!/bin/sh\nwhile [ ! -e " << release << " ]; do sleep 0.01; done\nexit 1\n";
  fs::permissions(path, fs::perms::owner_all);
  struct Case {
    const char* what;
    bool keyComes;
    int pausesExpected;
  };
  for (const Case& c : {Case{"the wait runs to its bound", false, 3}, Case{"a key ends the wait", true, 1}}) {
    SCOPED_TRACE(c.what);
    fs::remove(release);
    int pauses = 0, over = 0;
    PrintWait wait;
    wait.steps = 3;
    wait.pause = [&](int) { return ++pauses, c.keyComes; };
    wait.whenOver = [&] { ++over; };
    const Failure handed = PrintFile(file_, {path}, wait);
    EXPECT_TRUE(handed.ok) << handed.text();
    EXPECT_EQ(pauses, c.pausesExpected);
    EXPECT_EQ(PendingPrintJobs(), 1);
    EXPECT_EQ(over, 0);  // the file is still the spooler's
    EXPECT_TRUE(FinishedPrintJobs().empty());

    std::ofstream(release) << "";
    std::vector<Failure> failures;
    while (PendingPrintJobs() > 0) {
      failures = FinishedPrintJobs();
      ::usleep(5000);
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].text(), "Printer job failed");
    EXPECT_EQ(over, 1);
  }
}

}  // namespace
}  // namespace pnx::platform
