// Every writer of the program against a fault at every step of every one of
// its whole-file writes: a full disk, an I/O error, a refused right and the
// file-size limit each leave the folder byte for byte as it was, with no
// temporary file, and the writer says it failed. Then the real thing: a
// file-size limit on the whole program, and writers of sets of files killed
// at random moments.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <random>
#include <thread>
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
#include "platform/file_set.h"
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
  // Names are kept relative to root, so the test can hand them back to WriteWholeFile while root
  // is the current folder. A folder gets no entry of its own, but files in subfolders, such as the
  // team disk's A, do.
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = *platform::ReadWholeFile(e.path().string());
  return files;
}

// One row of the table below. prepare runs once on the loaded program; write gets a fresh copy of
// it for each run, so a change such as += 1 starts from the same values every time.
struct Writer {
  const char* name;
  // Puts the writer's old files in place (written without faults).
  std::function<void(Program&)> prepare;
  // Writes again with other values; true when it reports success.
  std::function<bool(Program&)> write;
};

// Turns a Failure into the bool that write returns, and fails the test if a failed save brings no
// message lines.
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
    {"report file", [](Program&) { ASSERT_TRUE(WriteReportFile("old report\r\n").ok); },
     [](Program&) { return WriteReportFile("new report\r\n").ok; }},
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
      for (int error : {ENOSPC, EIO, EACCES, EFBIG}) {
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

// A case's name as a test's name: letters and digits, the rest "_".
template <typename Case>
std::string TestName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Writers, FileFaults, ::testing::ValuesIn(kWriters), TestName<Writer>);


// Runs `body` in a child process; its exit status, or 128 + the signal that
// ended it. The child leaves by _exit, so the parent's folders stay.
int InChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool HasOwnTemporaries(const fs::path& folder) {
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".pnx-") != std::string::npos) return true;
  return false;
}

// The start finishes what killed writers left: their temporaries go, a set
// they had committed is rolled forward.
TEST(KilledWriters, TheNextStartRemovesTheTemporariesOfAWriterThatIsGone) {
  testing::ProgramHarness h;
  // A process id no writer has now: a child's, reaped.
  std::fflush(nullptr);
  const pid_t writer = ::fork();
  if (writer == 0) ::_exit(0);
  ::waitpid(writer, nullptr, 0);
  const std::string stale = "TEAM.PNX.pnx-tmp" + std::to_string(writer) + "-0";
  h.folder().write(stale, std::string_view("half a proposal"));
  h.keys({key::Esc, key::Esc});
  h.run();
  EXPECT_FALSE(h.folder().has(stale));
}

// Under a file-size limit (a quota, a limit a classroom server sets) every
// save fails with its message instead of ending the program by SIGXFSZ, and
// leaves the old files and no temporary.
TEST(FileSizeLimit, EverySaveFailsWithItsMessageAndTheProgramGoesOn) {
  struct Case {
    const char* what;
    std::vector<testing::KeyCode> keys;
    const char* file;  // the file the save would have replaced or made
  };
  const Case cases[] = {
      {"a new proposal", {key::AltF, key::Enter, key::Enter, 'T', 'E', 'A', 'M', '1', key::Enter}, "TEAM1.PNX"},
      {"the parameter files", {'6', '8'}, "PNXM.PRM"},
      {"a report", {'4', '1'}, "Report.txt"},
  };
  constexpr rlim_t kLimit = 256;  // below every one of these files
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ProgramHarness h;
    for (testing::KeyCode k : c.keys) h.keys({k});
    h.keys({' ', key::Esc, key::Esc, key::Esc, key::Esc});
    const bool existed = h.folder().has(c.file);
    const Bytes before = existed ? h.folder().read(c.file) : Bytes{};
    const int status = InChild([&] {
      const struct rlimit limit{kLimit, kLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
      h.run();
      for (int n = 1; n <= h.keyWaits(); ++n)
        if (h.screenAtKey(n).screenText().find("file-size limit") != std::string::npos) return 0;
      return 11;  // nothing told
    });
    EXPECT_EQ(status, 0) << "11: no message; 128 + 25: ended by SIGXFSZ";
    EXPECT_EQ(h.folder().has(c.file), existed);
    if (existed) {
      EXPECT_EQ(h.folder().read(c.file), before);
    }
    EXPECT_FALSE(HasOwnTemporaries(h.folder().path()));
  }
}

// A writer of a set of files killed at random moments: afterwards, once the
// next read has finished what the kill interrupted, every file of the set
// holds the same version and no temporary is left.
struct FileSetCase {
  const char* name;
  // Writes version v of the set; false when the write fails.
  std::function<bool(Program&, int)> write;
  // The version each file of the set holds, read back as the program reads it.
  std::function<std::vector<int>(Program&)> versions;
};

UserItems VersionedItems(const Program& p, int v) {
  UserItems items = p.vars.userItems;
  items(1).description = "Version " + std::to_string(v);
  return items;
}

const FileSetCase kFileSets[] = {
    {"proposal and user item files",
     [](Program& p, int v) {
       ProposalValues values = GatherProposalValues(p.vars, p.config.wageUnit, p.model.results);
       values.employment(1, 1) = static_cast<int16_t>(v);
       return WriteProposalFiles("TEAM", values, VersionedItems(p, v), true).ok;
     },
     [](Program& p) -> std::vector<int> {
       ProposalValues values;
       UserItems items;
       bool itemsRead = false;
       if (!ReadProposalFiles("TEAM", values, items, itemsRead).ok || !itemsRead) return {};
       return {values.employment(1, 1), std::stoi(items(1).description.substr(8))};
     }},
    {"job classification files",
     [](Program& p, int v) {
       ClassTable classes = p.model.classes;
       JobTable jobs = p.model.jobs;
       classes(1).maxRate = static_cast<float>(100 + v % 800);
       jobs(1).rateClass = static_cast<int16_t>(v % 24 + 1);
       jobs(2).rateClass = static_cast<int16_t>(v / 24 % 24 + 1);
       return WriteJobClassFiles("CLASSES", classes, jobs).ok;
     },
     [](Program& p) -> std::vector<int> {
       ClassTable classes;
       JobTable jobs = p.model.jobs;
       if (!ReadJobClassFiles("CLASSES", classes, jobs).ok) return {};
       return {static_cast<int>(classes(1).maxRate) - 100, (jobs(1).rateClass - 1 + 24 * (jobs(2).rateClass - 1)) % 800};
     }},
    {"parameter files",
     [](Program& p, int v) {
       p.vars.params(6, 1) = static_cast<float>(100 + v);
       return SaveParameterFiles(p.vars).ok;
     },
     [](Program&) -> std::vector<int> {
       std::vector<int> versions;
       for (const char* file : {kParameterFile, kManagementParameterFile, kUnionParameterFile}) {
         Bytes record;
         if (!ReadParameterRecord(record, file).ok) return {};
         versions.push_back(static_cast<int>(DecodeParameterRecord(record.data())(6, 1)) - 100);
       }
       return versions;
     }},
};

class KilledWriters : public ::testing::TestWithParam<FileSetCase> {};

TEST_P(KilledWriters, EverySetIsOneWholeVersionAfterAKillAtAnyMoment) {
  const FileSetCase& set = GetParam();
  testing::ProgramHarness h;
  h.keys({key::Esc, key::Esc});
  h.run();
  Program& p = h.program();
  testing::CurrentFolder inFolder(h.folder().path());
  ASSERT_TRUE(set.write(p, 0));

  constexpr int kKills = 30;
  std::mt19937 random(20270102);
  std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
  int rolledForward = 0, temporariesLeft = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(::testing::Message() << set.name << ", kill " << kill + 1);
    std::fflush(nullptr);
    const pid_t writer = ::fork();
    if (writer == 0) {
      Program copy = p;
      for (int v = 1;; ++v)
        if (!set.write(copy, v)) ::_exit(1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    bool intentLeft = false;
    for (const fs::directory_entry& e : fs::directory_iterator(h.folder().path()))
      if (e.path().filename().string().find(".pnx-set") != std::string::npos) intentLeft = true;
    rolledForward += intentLeft;
    temporariesLeft += HasOwnTemporaries(h.folder().path());

    const std::vector<int> versions = set.versions(p);
    ASSERT_FALSE(versions.empty()) << "a file of the set cannot be read";
    for (int v : versions) EXPECT_EQ(v, versions.front()) << "files of different versions";
    EXPECT_FALSE(HasOwnTemporaries(h.folder().path()));
  }
  RecordProperty("kills", kKills);
  RecordProperty("rolledForward", rolledForward);
  RecordProperty("temporariesLeft", temporariesLeft);
}

INSTANTIATE_TEST_SUITE_P(Sets, KilledWriters, ::testing::ValuesIn(kFileSets), TestName<FileSetCase>);

}  // namespace
}  // namespace pnx
