// The text-file viewer: a file on the full screen, 24 lines at a time, moved
// through with the cursor keys and printed whole with P. Lines are read on
// demand; the start of every line read is remembered, so paging back seeks
// straight to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "platform/filekit.h"
#include "screen/ui.h"

namespace pnx {

constexpr int kViewerRows = 24;
// Lines whose start the viewer can remember. The last one is never read from
// the file: when the file goes on there, it shows kCutLineText instead.
constexpr int kViewerLineTable = 1024;
constexpr int kViewerLastFileLine = kViewerLineTable - 1;
constexpr std::string_view kCutLineText =
    "*** The file goes on, but only its first 1023 lines can be shown ***";

// An open file in the viewer and the page it shows.
struct TextViewer {
  platform::FileKit kit;
  int16_t handle = -1;
  std::string fileName;
  bool utf8 = false;  // the file is UTF-8 (Report.txt under /UTF8): shown in code page 437
  // lineStart[n]: byte offset (from 0) of line n, known for lines 1..known.
  std::array<int32_t, kViewerLineTable + 1> lineStart{};
  int known = 0;
  int top = 1;          // the line on row 1
  int shown = 0;        // lines on the screen
  bool atEnd = true;    // the last line shown is the last there is
  std::vector<std::string> rows = std::vector<std::string>(kViewerRows);
};

// Opens the file and reads its first page; a failure (the kit error code and
// its words, kept in viewer.kit too) when it cannot be opened.
Failure OpenTextViewer(TextViewer& viewer, std::string_view fileName);
void CloseTextViewer(TextViewer& viewer);

// Moves the page for Down, Up, PgDn, PgUp and Home; other keys change
// nothing. PgDn near the end shows the last full page.
void MoveTextViewer(TextViewer& viewer, int key);

// Rows 1..24: the first 80 characters of each line, blank-padded.
void DrawTextViewer(Screen& s, const TextViewer& viewer, uint8_t attr);

// P: the whole file to the printer (platform::SpoolTextFile, at most
// platform::kPrintableFileBound bytes, although the viewer shows at most
// 1023 lines); a message box says why when it cannot be printed.
void PrintTextFile(Ui& ui, std::string_view fileName);
// Tells the failures of print jobs the spooler has finished since.
void TellFinishedPrintJobs(Ui& ui, std::string_view fileName);

// Shows the file until Esc, then puts back the screen. A file that cannot be
// opened gets a message box naming it.
void ViewTextFile(Ui& ui, std::string_view fileName);

}  // namespace pnx
