// The whole program on the headless console: the sample kit copied into a
// fresh folder, the real start-up with the shell's hooks, a script of keys,
// and afterwards the screen, the folder's files and the program's state.
//
//   ProgramHarness h({.commandLine = "/NL"});
//   h.keys({key::Down, key::Enter, key::Esc});
//   h.run();
//   EXPECT_THAT(h.row(3), HasSubstr("Area 2"));
//
// When the script runs out the console answers every further read with Esc
// (or `keyWhenEmpty`), so a run always ends; keysRanOut() tells whether the
// program asked for more keys than the script held.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.h"
#include "platform/keys.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "support/printing.h"
#include "support/temp_folder.h"

namespace pnx::testing {

struct HarnessOptions {
  std::string commandLine = "/NL";  // split at blanks into the program's arguments
  // The configuration stored in PNX.PRM: -1 keeps the kit's own (the
  // instructor's); 1 or 2 give a management or union team's parameter file.
  int configuration = -1;
  int keyWhenEmpty = key::Esc;
  platform::Capabilities display{};
};

// A place on the screen, 1-based.
struct ScreenPlace {
  int row = 0, col = 0;
  bool operator==(const ScreenPlace&) const = default;
};
void PrintTo(const ScreenPlace& place, std::ostream* os);

class ProgramHarness {
 public:
  explicit ProgramHarness(HarnessOptions options = {});
  ~ProgramHarness();
  ProgramHarness(const ProgramHarness&) = delete;
  ProgramHarness& operator=(const ProgramHarness&) = delete;

  // Keys the program reads after it asks for them, in order.
  ProgramHarness& keys(std::initializer_list<KeyCode> codes);
  // Each character of text as a key.
  ProgramHarness& type(std::string_view text);

  // Runs the program from its entry, in the folder, until it ends.
  const StartUpResult& run();
  const StartUpResult& result() const { return result_; }

  // The screen as last presented, when the program last waited.
  std::string row(int row) const;   // raw code page 437 text of a row
  std::string screenText() const;   // the 25 rows, each ending in '\n'
  std::optional<ScreenPlace> find(std::string_view text) const;  // first place, row by row
  bool shows(std::string_view text) const { return find(text).has_value(); }
  platform::Cell cell(int row, int col) const;
  uint8_t attr(int row, int col) const { return cell(row, col).attr; }

  // Keys left unread, and whether the program read past the script's end.
  std::vector<KeyCode> unreadKeys() const;
  bool keysRanOut() const { return console_.exhaustedReads() > 0; }

  TempFolder& folder() { return folder_; }
  std::vector<std::string> files() const { return folder_.files(); }
  // Before run(): hooks and state may be changed; after it, what the run left.
  Program& program() { return *program_; }
  platform::HeadlessConsole& console() { return console_; }

 private:
  void CopyKit();
  void WriteConfiguration(int configuration);

  HarnessOptions options_;
  TempFolder folder_;
  platform::HeadlessConsole console_;
  std::unique_ptr<Program> program_;
  StartUpResult result_;
};

// The built sample kit's folder.
std::string KitFolder();

}  // namespace pnx::testing
