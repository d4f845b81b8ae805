/*
 * Runs the whole program against a headless console inside a temporary folder and turns the
 * screens it presents into text and cells that can be searched. Construction copies the kit,
 * patches the configuration if asked, and connects the console and the shell hooks to the program.
 * Keys have to be queued before run(), which calls the start-up and returns once it ends. The
 * views and the leftover-key list then read what the console recorded.
 */
#include "support/program_harness.h"

#include <filesystem>
#include <sstream>

#include "core/bytes.h"
#include "shell/menu_loop.h"
#include "formats/parameter_file.h"

namespace pnx::testing {

namespace fs = std::filesystem;

namespace {

// The kit is built into the build tree's kit folder, next to that folder's
// build files.
bool IsKitFile(const fs::directory_entry& entry) {
  if (!entry.is_regular_file()) return false;
  const std::string name = entry.path().filename().string();
  return name != "Makefile" && entry.path().extension() != ".cmake";
}

// Splits at whitespace only, with no quoting, and puts the program name in front: "/NL /IOR"
// becomes "pnx", "/NL", "/IOR".
std::vector<std::string> Arguments(const std::string& commandLine) {
  std::vector<std::string> args{"pnx"};
  std::istringstream words(commandLine);
  for (std::string word; words >> word;) args.push_back(word);
  return args;
}

}  // namespace

std::string KitFolder() { return (fs::path(PNX_BINARY_DIR) / "kit").string(); }

ProgramHarness::ProgramHarness(HarnessOptions options)
    : options_(std::move(options)), folder_(CurrentTestName()), program_(std::make_unique<Program>()) {
  CopyKit();
  // Must follow CopyKit, because it edits the copied parameter file. Zero is written too; only a
  // negative value keeps the kit's own.
  if (options_.configuration >= 0) WriteConfiguration(options_.configuration);
  console_.setKeyWhenEmpty(options_.keyWhenEmpty);
  console_.setCapabilities(options_.display);
  // The program holds a plain pointer to console_. That member is declared before program_, so it
  // is destroyed after it.
  program_->ui.screen.console = &console_;
  InstallShellHooks(*program_);
}

ProgramHarness::~ProgramHarness() = default;

void ProgramHarness::CopyKit() {
  std::error_code ec;
  fs::directory_iterator kit(KitFolder(), ec);
  ASSERT_FALSE(ec) << "the sample kit has not been built into " << KitFolder();
  for (const fs::directory_entry& entry : kit)
    if (IsKitFile(entry)) fs::copy_file(entry.path(), folder_ / entry.path().filename().string());
}

void ProgramHarness::WriteConfiguration(int configuration) {
  Bytes record = folder_.read(kParameterFile);
  // A missing file reads as empty, so this also stops the write below from going past the buffer.
  ASSERT_GE(record.size(), kParameterRecordSize) << "the kit's " << kParameterFile << " is short";
  putF32(record.data() + kConfigurationOffset, static_cast<float>(configuration));
  folder_.write(kParameterFile, record);
}

ProgramHarness& ProgramHarness::keys(std::initializer_list<KeyCode> codes) {
  for (KeyCode k : codes) console_.pushKey(k.code);
  return *this;
}

ProgramHarness& ProgramHarness::type(std::string_view text) {
  console_.typeText(std::string(text));
  return *this;
}

const StartUpResult& ProgramHarness::run() {
  CurrentFolder inFolder(folder_.path());
  std::vector<std::string> args = Arguments(options_.commandLine);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change until the start-up
  // returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  result_ = RunStartUp(*program_, static_cast<int>(args.size()), argv.data());
  return result_;
}

ScreenView ProgramHarness::screenAtKey(int n) const {
  const std::vector<platform::CellGrid>& frames = console_.framesAtKeys();
  // Frame n is at index n - 1. The view only points at the frame, so it must not outlive the
  // harness or be kept across another run.
  if (n >= 1 && n <= static_cast<int>(frames.size())) return ScreenView(frames[static_cast<std::size_t>(n - 1)]);
  return screen();
}

std::string ScreenView::row(int row) const {
  std::string text;
  if (row < 1 || row > platform::kRows) return text;
  for (int c = 1; c <= platform::kColumns; ++c) text += static_cast<char>((*cells_)[platform::cellIndex(row, c)].ch);
  return text;
}

std::string ScreenView::screenText() const {
  std::string text;
  for (int r = 1; r <= platform::kRows; ++r) text += row(r) + '\n';
  return text;
}

// Each row is searched alone, so text that wraps onto the next row is not found. A match at offset
// 4 gives column 5.
std::optional<ScreenPlace> ScreenView::find(std::string_view text) const {
  for (int r = 1; r <= platform::kRows; ++r)
    if (std::size_t at = row(r).find(text); at != std::string::npos)
      return ScreenPlace{r, static_cast<int>(at) + 1};
  return std::nullopt;
}

platform::Cell ScreenView::cell(int row, int col) const {
  if (row < 1 || row > platform::kRows || col < 1 || col > platform::kColumns) {
    ADD_FAILURE() << "no cell at " << row << "," << col;
    return {};
  }
  return (*cells_)[platform::cellIndex(row, col)];
}

std::vector<KeyCode> ProgramHarness::unreadKeys() const {
  std::vector<KeyCode> left;
  // Polling a copy leaves the real queue as it was, so this can be called repeatedly.
  platform::HeadlessConsole copy = console_;
  for (std::size_t n = copy.pendingKeys(); n > 0; --n) left.push_back(copy.pollKey());
  return left;
}

void PrintTo(const ScreenPlace& place, std::ostream* os) { *os << "row " << place.row << " column " << place.col; }

}  // namespace pnx::testing
