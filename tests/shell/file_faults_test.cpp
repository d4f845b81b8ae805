// Every writer of the program against a fault at every step of every one of
// its whole-file writes: a full disk, an I/O error and a refused right each
// leave the folder byte for byte as it was, with no temporary file, and the
// writer says it failed.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/proposal_file.h"
#include "formats/report_pages.h"
#include "windows/team_disks.h"
#include "platform/dosfiles.h"
#include "platform/file_faults.h"
#include "support/program_harness.h"
#include "formats/parameter_file.h"
#include "windows/base_wage.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;
using platform::FileFault;
using platform::FileStep;
using platform::ScopedFileFault;

// Every file under the folder with its bytes.
std::map<std::string, Bytes> Snapshot(const fs::path& root) {
  std::map<std::string, Bytes> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = *platform::ReadWholeFile(e.path().string());
  return files;
}

struct Writer {
  const char* name;
  // Puts the writer's old files in place (written without faults).
  std::function<void(Program&)> prepare;
  // Writes again with other values; true when it reports success.
  std::function<bool(Program&)> write;
};

bool Saved(const Failure& f) {
  if (!f.ok) {
    EXPECT_FALSE(f.lines.empty()) << "a failure without a message";
  }
  return f.ok;
}

const Writer kWriters[] = {
    {"parameter files", [](Program& p) { ASSERT_TRUE(SaveParameterFiles(p.vars).ok); },
     [](Program& p) {
       p.vars.params(5, 1) += 0.25f;
       return Saved(SaveParameterFiles(p.vars));
     }},
    {"proposal and user item files",
     [](Program& p) {
       p.vars.userItems(1).description = "Tool allowance";
       p.vars.nextUserItem = 2;
       ASSERT_TRUE(SaveProposal("TEAM", p.vars, p.config, p.model.results).ok);
     },
     [](Program& p) {
       p.vars.ProposalItems(2, 1).value += 1;
       p.vars.userItems(1).description = "Boot allowance";
       return Saved(SaveProposal("TEAM", p.vars, p.config, p.model.results));
     }},
    {"job classification files", [](Program& p) { ASSERT_TRUE(SaveJobClassification("CLASSES", p.model).ok); },
     [](Program& p) {
       p.model.classes(1).maxRate += 1;
       p.model.jobs(1).rateClass = 2;
       return Saved(SaveJobClassification("CLASSES", p.model));
     }},
    {"report file", [](Program&) { ASSERT_EQ(WriteReportFile("old report\r\n"), 0); },
     [](Program&) { return WriteReportFile("new report\r\n") == 0; }},
    {"class file of the base-wage update", [](Program&) {},
     [](Program&) {
       BaseWageData data;
       EXPECT_TRUE(ReadBaseWageData(data).ok);
       return Saved(WriteRebuiltClasses(data, 1.05f));
     }},
    {"team disk",
     [](Program& p) {
       fs::create_directory("A");
       ASSERT_TRUE(CopyTeamDisk(p.ui, 'A', {"PNXM.PRM", "JOBS.REC"}));
       ASSERT_EQ(platform::WriteWholeFile("JOBS.REC", *platform::ReadWholeFile("CLASS.REC")), 0);
     },
     [](Program& p) { return CopyTeamDisk(p.ui, 'A', {"PNXM.PRM", "JOBS.REC"}); }},
};

class FileFaults : public ::testing::TestWithParam<Writer> {};

TEST_P(FileFaults, EveryStepOfEveryWriteLeavesTheOldFiles) {
  const Writer& writer = GetParam();
  testing::ProgramHarness h;
  h.keys({key::Esc, key::Esc});
  h.run();
  Program& p = h.program();
  testing::CurrentFolder inFolder(h.folder().path());
  ASSERT_NO_FATAL_FAILURE(writer.prepare(p));

  int writes = 0;
  {
    ScopedFileFault none({.step = FileStep::Open, .error = 0, .write = 0});
    Program copy = p;
    const std::map<std::string, Bytes> before = Snapshot(h.folder().path());
    ASSERT_TRUE(writer.write(copy)) << "the writer fails without a fault";
    writes = none.writesBegun();
    // Put the old files back for the faulty runs.
    for (const auto& [name, bytes] : before) ASSERT_EQ(platform::WriteWholeFile(name, bytes), 0);
  }
  ASSERT_GT(writes, 0);

  const std::map<std::string, Bytes> before = Snapshot(h.folder().path());
  int cases = 0;
  for (int write = 1; write <= writes; ++write)
    for (FileStep step : platform::kFileSteps)
      for (int error : {ENOSPC, EIO, EACCES}) {
        SCOPED_TRACE(::testing::Message() << writer.name << ": write " << write << " of " << writes << ", "
                                          << platform::FileStepName(step) << " fails with " << error);
        Program copy = p;
        ScopedFileFault fault({.step = step, .error = error, .write = write});
        EXPECT_FALSE(writer.write(copy));
        EXPECT_TRUE(fault.struck());
        EXPECT_EQ(Snapshot(h.folder().path()), before);
        ++cases;
      }
  RecordProperty("cases", cases);
}

INSTANTIATE_TEST_SUITE_P(Writers, FileFaults, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
}  // namespace pnx
