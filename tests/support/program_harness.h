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

// One presented screen, read as the tests read it.
class ScreenView {
 public:
  explicit ScreenView(const platform::CellGrid& cells) : cells_(&cells) {}
  std::string row(int row) const;   // raw code page 437 text of a row
  std::string screenText() const;   // the 25 rows, each ending in '\n'
  std::optional<ScreenPlace> find(std::string_view text) const;  // first place, row by row
  bool shows(std::string_view text) const { return find(text).has_value(); }
  platform::Cell cell(int row, int col) const;
  uint8_t attr(int row, int col) const { return cell(row, col).attr; }

 private:
  const platform::CellGrid* cells_;
};

// The headless console that also keeps the screen as it stood each time the
// program waited for a key.
class KeyFrameConsole : public platform::HeadlessConsole {
 public:
  int waitKey() override {
    framesAtKeys_.push_back(lastFrame());
    return HeadlessConsole::waitKey();
  }
  const std::vector<platform::CellGrid>& framesAtKeys() const { return framesAtKeys_; }

 private:
  std::vector<platform::CellGrid> framesAtKeys_;
};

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

  // The screen as last presented, when the program ended.
  ScreenView screen() const { return ScreenView(console_.lastFrame()); }
  // The screen while the program waited for its n-th key (1-based) of the
  // run; past the last wait, the screen as last presented.
  ScreenView screenAtKey(int n) const;
  int keyWaits() const { return static_cast<int>(console_.framesAtKeys().size()); }
  std::string row(int row) const { return screen().row(row); }
  std::string screenText() const { return screen().screenText(); }
  std::optional<ScreenPlace> find(std::string_view text) const { return screen().find(text); }
  bool shows(std::string_view text) const { return screen().shows(text); }
  platform::Cell cell(int row, int col) const { return screen().cell(row, col); }
  uint8_t attr(int row, int col) const { return screen().attr(row, col); }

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
  KeyFrameConsole console_;
  std::unique_ptr<Program> program_;
  StartUpResult result_;
};

// The built sample kit's folder.
std::string KitFolder();

}  // namespace pnx::testing
