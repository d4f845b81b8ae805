/*
 * Runs PrintFile against small shell scripts that play the spooler, inside a temporary folder. A
 * script records what it was handed and ends with a chosen exit code, so the tests can check both
 * the delivered bytes and the reported failure without a printer.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace pnx::platform
