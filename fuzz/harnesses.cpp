#include "harnesses.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/safe_text.h"
#include "formats/proposal_file.h"
#include "windows/text_viewer.h"
#include "formats/company_files.h"
#include "platform/dosfiles.h"
#include "platform/keys.h"
#include "calc/calc.h"
#include "formats/parameter_file.h"

namespace pnx::fuzz {

namespace fs = std::filesystem;

namespace {

// A folder of our own for the harnesses that read files, holding a copy of
// the sample kit for the load-and-run path. Made once per process.
const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path dir = fs::temp_directory_path() / ("pnx-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy(fs::path(PNX_KIT_DIR), dir / "kit", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return dir;
  }();
  return folder;
}

std::string PathOf(const char* name) { return (Folder() / name).string(); }

void WriteFile(const std::string& path, std::span<const uint8_t> data) {
  platform::WriteWholeFile(path, Bytes(data.begin(), data.end()));
}

std::string_view AsText(std::span<const uint8_t> data) {
  return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// A refusal must say something, and what it says must be safe to print.
std::string MessageFault(const std::vector<std::string>& lines) {
  if (lines.empty()) return "a refusal without a message";
  for (const std::string& line : lines)
    if (line.empty() || EscapedText(line) != line) return "a message that is not safe to print: " + EscapedText(line);
  return "";
}
std::string MessageFault(const std::string& line) { return MessageFault(std::vector<std::string>{line}); }

std::string Fault(bool holds, const std::string& what) { return holds ? "" : what; }

// --- the readers ---------------------------------------------------------------

std::string ParameterFile(std::span<const uint8_t> data) {
  const std::string path = PathOf("PNX.PRM");
  WriteFile(path, data);
  Bytes record;
  Failure read = ReadParameterRecord(record, path);
  if (!read.ok) return MessageFault(read.lines);
  return Fault(ParameterFault(DecodeParameterRecord(record.data())).empty(), "a parameter outside its bounds loaded");
}

std::string JobsFile(std::span<const uint8_t> data) {
  JobTable jobs;
  Failure read = DecodeJobsFile("JOBS.REC", Bytes(data.begin(), data.end()), jobs);
  if (!read.ok) return MessageFault(read.lines);
  for (int j = 1; j <= kJobs; ++j)
    if (!JobFault(jobs(j)).empty()) return "job " + std::to_string(j) + " loaded outside its bounds";
  return "";
}

std::string ClassesFile(std::span<const uint8_t> data) {
  ClassTable classes;
  Failure read = DecodeClassesFile("CLASS.REC", Bytes(data.begin(), data.end()), classes);
  if (!read.ok) return MessageFault(read.lines);
  for (int c = 1; c <= kClasses; ++c)
    if (!ClassFault(classes(c)).empty()) return "class " + std::to_string(c) + " loaded outside its bounds";
  return "";
}

std::string WageBaseFile(std::span<const uint8_t> data) {
  WageBase wb;
  Failure read = DecodeWageBaseFile("WBase.rec", Bytes(data.begin(), data.end()), wb);
  if (!read.ok) return MessageFault(read.lines);
  return Fault(WageBaseFault(wb).empty(), "a wage base outside its bounds loaded");
}

// A proposal read is written again as the program saves it; that file must
// read back too.
std::string ProposalFile(std::span<const uint8_t> data) {
  ProposalValues values, again;
  if (Failure read = DecodeProposalText(AsText(data), values); !read.ok) return MessageFault(read.lines);
  if (Failure back = DecodeProposalText(EncodeProposalText(values), again); !back.ok)
    return "a saved proposal reads back refused: " + back.text();
  return "";
}

std::string UserItemFile(std::span<const uint8_t> data) {
  UserItems items;
  if (Failure read = DecodeUserItemFile(Bytes(data.begin(), data.end()), items); !read.ok)
    return MessageFault(read.lines);
  UserItems again;
  return Fault(DecodeUserItemFile(EncodeUserItemFile(items), again).ok, "saved user items read back refused");
}

std::string ClassRecordsFile(std::span<const uint8_t> data) {
  ClassTable classes;
  if (Failure read = DecodeClassRecordsFile(Bytes(data.begin(), data.end()), classes); !read.ok)
    return MessageFault(read.lines);
  ClassTable again;
  return Fault(DecodeClassRecordsFile(EncodeClassRecordsFile(classes), again).ok,
               "saved rate classes read back refused");
}

std::string JobClassFile(std::span<const uint8_t> data) {
  Table1<int16_t, 1, kJobs> rateClass;
  if (Failure read = DecodeJobClassText(AsText(data), rateClass); !read.ok) return MessageFault(read.lines);
  for (int j = 1; j <= kJobs; ++j)
    if (rateClass(j) < 1 || rateClass(j) > kClasses) return "a job's rate class outside 1 to 24 loaded";
  Table1<int16_t, 1, kJobs> again;
  return Fault(DecodeJobClassText(EncodeJobClassText(rateClass), again).ok && again == rateClass,
               "a saved job assignment reads back different");
}

// The viewer pages through the file as a user would, drawing every page.
std::string TextFile(std::span<const uint8_t> data) {
  const std::string path = PathOf("VIEW.TXT");
  WriteFile(path, data);
  TextViewer viewer;
  if (!OpenTextViewer(viewer, path).ok) return "the viewer could not open its file";
  Screen screen;
  constexpr int kKeys[] = {key::PgDn, key::PgDn, key::Down, key::PgDn, key::Up, key::PgUp, key::Home, key::PgDn};
  for (int k : kKeys) {
    MoveTextViewer(viewer, k);
    DrawTextViewer(screen, viewer, 7);
  }
  CloseTextViewer(viewer);
  return "";
}

// --- the whole path ---------------------------------------------------------------

// The first byte picks the file of the kit the rest replaces, the next three
// the equipment, the pay stub selection and the pay period; then the kit is
// loaded, the proposal retrieved and every stage run, as pnxcalc does. Any
// outcome but the tables written (0) or a refusal with a message (2) is a
// fault: 1 means a value that is not a finite number.
std::string LoadAndRun(std::span<const uint8_t> data) {
  static constexpr const char* kFiles[] = {"PNX.PRM", "JOBS.REC", "CLASS.REC", "FUZZ.PNX", "FUZZ.nid"};
  if (data.size() < 4) return "";
  const fs::path kit = Folder() / "kit";
  const char* file = kFiles[data[0] % std::size(kFiles)];
  const fs::path target = kit / file;
  std::error_code ec;
  const fs::path pristine = fs::path(PNX_KIT_DIR) / file;
  if (!fs::exists(kit / "FUZZ.PNX")) fs::copy_file(kit / "RAISE5.PNX", kit / "FUZZ.PNX", ec);
  WriteFile(target.string(), data.subspan(4));
  const std::vector<std::string> args = {"--dir", kit.string(), "--proposal", "FUZZ", "--equipment",
                                         std::to_string(1 + data[1] % 3), "--job", std::to_string(data[2] % 54),
                                         "--period", std::to_string(data[3] % 5), "--json", "-"};
  std::ostringstream out, err;
  const int status = RunCalc(args, out, err);
  // Put the kit back for the next input.
  if (fs::exists(pristine)) fs::copy_file(pristine, target, fs::copy_options::overwrite_existing, ec);
  else fs::remove(target, ec);
  if (status == kCalcDone) return "";
  if (status == kCalcBadInput) return MessageFault(err.str().substr(0, err.str().size() - 1));
  return "exit status " + std::to_string(status) + ": " + EscapedText(err.str());
}

}  // namespace

const std::vector<NamedHarness>& Harnesses() {
  static const std::vector<NamedHarness> harnesses = {
      {"prm", ParameterFile},   {"jobs", JobsFile},         {"classes", ClassesFile},
      {"wbase", WageBaseFile},  {"pnx", ProposalFile},      {"nid", UserItemFile},
      {"jcd", ClassRecordsFile}, {"cjd", JobClassFile},      {"viewer", TextFile},
      {"calc", LoadAndRun},
  };
  return harnesses;
}

Harness HarnessNamed(std::string_view name) {
  for (const NamedHarness& h : Harnesses())
    if (h.name == name) return h.run;
  return nullptr;
}

}  // namespace pnx::fuzz
