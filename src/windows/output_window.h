// The output windows: small framed tables of cost model results in the top
// left corner of the screen, one column per contract year, kept up to date
// while an input window changes the values under them.
//
// The manager (OutputWindowCommand) answers the input windows' commands: it
// lists the windows, steps through them, chooses the job and the pay period,
// runs the model in the window's mode, fills the OutputTable and hands it to
// the drawer (DrawOutputWindow), which redraws the frame only when the
// window's shape changed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/table.h"
#include "model/cost_model.h"
#include "model/results.h"
#include "screen/menu.h"
#include "screen/ui.h"
#include "screen/video.h"
#include "core/switches.h"
#include "variables/globals.h"
#include "variables/items.h"
#include "variables/pay_period.h"

namespace pnx {

// --- the windows ---------------------------------------------------------------

constexpr int kOutputWindows = 9;        // windows that show results
constexpr int kOutputListEntries = 11;   // the windows and the job and period choosers
constexpr int kUnionWindowOffset = 5;    // the union sees the list from "Annual Labor Costs"
constexpr int kFirstJobWindow = 7;       // windows from here on depend on the job selection
constexpr int kJobChoices = 53;          // three averages and the 50 jobs

// The window list offered in the input windows, decided once from the
// configuration the menus were built for: entry n of the list is window
// n + offset, and its last two entries are the job and period choosers.
struct OutputWindowList {
  int16_t count = kOutputListEntries;  // entries offered
  int16_t offset = 0;                  // internal window = entry + offset
  int16_t windows() const { return static_cast<int16_t>(count - 2); }
  int16_t jobEntry() const { return static_cast<int16_t>(count - 1); }
  int16_t periodEntry() const { return count; }
  std::string_view name(int entry) const;  // entry 1..count
};
OutputWindowList OutputWindowListFor(int menuConfiguration);

// The cost model's run mode for internal window 1..9 (0 for others).
int OutputRunMode(int window);

// --- the table the manager fills and the drawer reads ----------------------------

constexpr int kMaxOutputRows = 11;
constexpr int kMaxOutputColumns = 6;

struct OutputTable {
  int rows = 0;     // R: rows 1..R are shown
  int columns = 0;  // C: years, or twice that with change columns
  Table2<float, 0, kMaxOutputRows, 0, kMaxOutputColumns> values;
  std::array<std::string, kMaxOutputRows + 1> labels;  // 0 title, 1..R rows
  std::array<std::string, kMaxOutputRows + 1> pictures;  // row r uses min(r, P); empty: 1
  int pictureCount = 1;  // P
  std::string changePicture;  // empty: no change columns
  // The picture row r is printed with.
  const std::string& pictureOf(int r) const;
};

// Fills rows, columns, values, pictures and the change picture of internal
// window 1..9 from the result tables (labels are left to the drawer).
void FillOutputTable(OutputTable& table, int window, const ResultTables& results,
                     const OutputSelections& choices, int contractYears);

// Row labels of internal window 1..9: the title and R rows, the pay period
// named in the titles of windows 7 and 8.
void LoadRowLabels(OutputTable& table, int window, std::string_view periodName);

// A figure as the windows print it with `roomLeft` blank cells before its
// picture (see FitNumber): a number too wide for its field keeps every digit
// behind "%" by running on leftwards, or shows only "%" marks.
std::string WindowNumberText(float value, std::string_view picture, int roomLeft = 0);


// --- drawing ------------------------------------------------------------------

// A value as the window shows it: the number and picture it was laid out
// from and the cells that gave, so that a value that did not change since
// the last drawing is not formatted again.
struct ShownValue {
  static constexpr std::size_t kPictureLength = 15, kTextLength = 23;
  uint32_t valueBits = 0;
  uint8_t pictureLength = 0;  // 0: nothing kept
  uint8_t textLength = 0;
  int16_t room = 0;  // the blank cells before the picture it was laid for
  int16_t lead = 0;  // cells the figure starts before its picture
  std::array<char, kPictureLength> picture{};
  std::array<char, kTextLength> text{};
};

// What the drawer keeps from one drawing to the next.
struct OutputDrawState {
  bool drawn = false;
  int window = 0;           // internal window last drawn in full
  int16_t jobSelection = 0;
  int rows = 0, columns = 0;
  int columnWidth = 0, changeWidth = 0;  // g and d
  std::size_t titleLength = 0;
  std::size_t subtitleLength = 0;
  int top = 0, left = 0, bottom = 0, right = 0;
  int dataLeft = 0;         // x0
  RectBuffer saved;         // the screen under the window
  int waitRow = 0, waitColumn = 0;  // 0: no window drawn
  std::array<uint8_t, 13> underWait{};
  // The values shown, by row and column of the table; cleared when the
  // window is drawn in full.
  std::array<ShownValue, (kMaxOutputRows + 1) * (kMaxOutputColumns + 1)> shown{};
  // The job windows' subtitle and the job and rounded seniority it was made
  // from: made again only when they change.
  std::string subtitle, subtitleJob;
  int subtitleTenure = 0;
};

// What the drawer shows besides the table.
struct OutputHeading {
  int window = 0;  // internal window 1..9
  int16_t jobSelection = 1;
  std::string_view jobName;
  float averageTenure = 0;  // year 1 of the selection, for the subtitle
  std::string_view periodName;
};

// Draws the window from the table: only the numbers when the window's shape
// is as at the last full drawing, otherwise frame, headings, labels and
// numbers. Loads the labels into the table on a full drawing.
void DrawOutputWindow(Ui& ui, OutputDrawState& state, OutputTable& table, const OutputHeading& heading);
// Removes the window and puts back the screen under it.
void CloseOutputWindow(Ui& ui, OutputDrawState& state);

// The subtitle of the job windows: the job and its average seniority.
std::string JobSubtitle(std::string_view jobName, float averageTenure);

// --- the manager ---------------------------------------------------------------

// Output-window commands of the input windows.
namespace outputcmd {
constexpr int List = 0, Show = 1, NextWindow = 100, PreviousWindow = 200, NextPeriod = 300,
              PreviousPeriod = 400, NextJob = 500, PreviousJob = 600, Cancelled = 27;
}

// The manager's state, owned by the program: the table and the drawn window,
// and the model's inputs, gathered into the same storage on every run.
struct OutputWindowState {
  OutputTable table;
  OutputDrawState draw;
  CostInputs inputs;
};

// What the manager works on.
struct OutputWindowContext {
  Ui& ui;
  MenuState& menus;
  const VariablesState& vars;
  const ConfigurationState& config;  // the contract length
  OutputSelections& selections;      // the job and pay period the windows show
  ModelState& model;
  ModelHooks hooks;                  // the model's debug dumps
  Switches switches;                 // the debug dumps the command line asks for
  int16_t menuConfiguration = 0;   // what the menus were built for
};

// Handles one command of an input window. `window` is the program's output
// window (0 before the first choice). On return `command` is 27 when the
// user left a list with Esc (the previous choice stays); otherwise the
// window is on screen.
void OutputWindowCommand(OutputWindowContext& context, OutputWindowState& state, int& command,
                         int16_t& window);

// The 53 names of the job list; the jobs' titles are trimmed and written
// back blank-padded.
std::array<std::string, kJobChoices + 1> JobChoiceNames(JobTable& jobs);

}  // namespace pnx
