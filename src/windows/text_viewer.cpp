#include "windows/text_viewer.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/dosfiles.h"
#include "platform/keys.h"
#include "screen/keyboard.h"
#include "platform/printer.h"
#include "screen/boxes.h"
#include "screen/editfield.h"
#include "screen/status.h"
#include "screen/video.h"

namespace pnx {

namespace {

// A longer line is read in pieces of this size and joined.
constexpr std::size_t kReadBuffer = 82;
// Only so much of a line is ever shown; the rest is read past, not kept.
constexpr std::size_t kKeptLength = kColumns;
constexpr int kMessageWidth = 70;  // the widest the box allows is 74
constexpr int kMessageRow = 10;

// Whether line n exists: its start is known and the file holds a byte there.
bool lineExists(TextViewer& v, int n) {
  if (n < 1 || n > kViewerLineTable || n > v.known) return false;
  platform::SeekFile(v.kit, v.handle, v.lineStart[static_cast<std::size_t>(n)]);
  return platform::DosErrorCode(v.kit) == 0 && platform::AtEndOfFile(v.kit, v.handle) == 0;
}

// Reads line n (its start known) into text and records where the next line
// starts; false when there is no such line.
bool readLine(TextViewer& v, int n, std::string& text) {
  if (!lineExists(v, n)) return false;
  if (n == kViewerLineTable) {
    text = kCutLineText;
    return true;
  }
  text.clear();
  // A UTF-8 character takes up to four bytes.
  const std::size_t kept = v.utf8 ? 4 * kKeptLength : kKeptLength;
  do {
    std::string piece = platform::ReadLine(v.kit, v.handle, kReadBuffer);
    if (text.size() < kept) text += piece.substr(0, kept - text.size());
  } while (platform::DosErrorCode(v.kit) == platform::kiterr::BufferTooShort);
  if (v.utf8) text = platform::Utf8TextToCp437(text).substr(0, kKeptLength);
  int32_t next = platform::FilePosition(v.kit, v.handle);
  if (next < 0) return false;
  v.lineStart[static_cast<std::size_t>(n + 1)] = next;
  v.known = std::max(v.known, n + 1);
  return true;
}

// Reads up to a page of lines from line `top` on.
void fillFrom(TextViewer& v, int top) {
  v.top = std::clamp(top, 1, std::max(v.known, 1));
  v.shown = 0;
  for (std::string& row : v.rows) row.clear();
  while (v.shown < kViewerRows && readLine(v, v.top + v.shown, v.rows[static_cast<std::size_t>(v.shown)]))
    ++v.shown;
  v.atEnd = v.shown < kViewerRows || !lineExists(v, v.top + v.shown);
}

void pageDown(TextViewer& v) {
  if (v.atEnd) return;
  fillFrom(v, v.top + kViewerRows);
  // Met the end before the page was full: the last full page instead.
  if (v.shown < kViewerRows) fillFrom(v, std::max(1, v.top + v.shown - kViewerRows));
}

// A message in a box until a key is struck.
void tell(Ui& ui, const std::string& text) {
  LocateCursor(ui.screen, kMessageRow, 1);
  MessageBox(ui, text, std::min(static_cast<int>(text.size()), kMessageWidth), ui.colours.boxScheme);
  PromptAnyKey(ui);
  RemoveMessageBox(ui);
}

}  // namespace

Failure OpenTextViewer(TextViewer& v, std::string_view fileName) {
  CloseTextViewer(v);
  v.fileName = std::string(fileName);
  v.handle = platform::OpenFile(v.kit, fileName);
  if (v.handle < 0) return Failure::Of(v.kit.error, {platform::KitErrorText(v.kit.error)});
  const std::optional<Bytes> whole = platform::ReadWholeFile(fileName);
  v.utf8 = whole && platform::IsUtf8BeyondAscii(std::string_view(reinterpret_cast<const char*>(whole->data()), whole->size()));
  v.lineStart.fill(0);
  v.known = 1;
  fillFrom(v, 1);
  return {};
}

void CloseTextViewer(TextViewer& v) {
  if (v.handle >= 0) platform::CloseFile(v.kit, v.handle);
  v.handle = -1;
}

void MoveTextViewer(TextViewer& v, int key) {
  if (v.handle < 0) return;
  switch (key) {
    case key::Down:
      if (!v.atEnd) fillFrom(v, v.top + 1);
      break;
    case key::Up:
      if (v.top > 1) fillFrom(v, v.top - 1);
      break;
    case key::PgDn: pageDown(v); break;
    case key::PgUp: fillFrom(v, std::max(1, v.top - kViewerRows)); break;
    case key::Home: fillFrom(v, 1); break;
    default: break;
  }
}

namespace {

// The wheel scrolls a line at a time, as the arrows do.
int WheelKey(const platform::MouseEvent& e) {
  if (e.action == platform::MouseAction::WheelUp) return key::Up;
  if (e.action == platform::MouseAction::WheelDown) return key::Down;
  return key::None;
}

}  // namespace

void DrawTextViewer(Screen& s, const TextViewer& v, uint8_t attr) {
  LocateCursor(s, 1, 1);
  PrintLines(s, v.rows, 0, kViewerRows, 1, kColumns, attr);
}

void PrintTextFile(Ui& ui, std::string_view fileName) {
  platform::PrintWait wait;
  // A key or a hang-up ends the wait: the spooler keeps the job.
  wait.pause = [&ui](int) { return ui.screen.console == nullptr || ui.screen.console->waitTicksUnlessKey(1); };
  StatusLine(ui, msg::PleaseWait);
  const Failure printed = platform::SpoolTextFile(fileName, wait);
  StatusLine(ui, msg::Viewer);
  if (!printed.ok) tell(ui, "Cannot print " + std::string(fileName) + ": " + printed.text());
}

void TellFinishedPrintJobs(Ui& ui, std::string_view fileName) {
  for (const Failure& failure : platform::FinishedPrintJobs())
    tell(ui, "Cannot print " + std::string(fileName) + ": " + failure.text());
}

void ViewTextFile(Ui& ui, std::string_view fileName) {
  // Opened first, so a file that is not there is reported over the screen
  // the user came from.
  TextViewer viewer;
  if (const Failure opened = OpenTextViewer(viewer, fileName); !opened.ok) {
    tell(ui, "Cannot open " + std::string(fileName) + ": " + opened.text());
    return;
  }
  Screen& s = ui.screen;
  SavedRect saved(s, 1, 1, kViewerRows, kColumns);
  ClearRect(s, 1, 1, kRows, kColumns, ui.colours.normal);
  StatusLine(ui, msg::Viewer);
  ShowCursor(s, false);
  DrawTextViewer(s, viewer, ui.colours.normal);
  for (;;) {
    int k = AwaitKey(ui);
    if (k == key::Esc) break;
    TellFinishedPrintJobs(ui, fileName);
    if (k == 'P' || k == 'p') {
      PrintTextFile(ui, fileName);
      continue;
    }
    if (k >= 0) continue;  // only P and the extended keys do anything
    if (k == key::Mouse) k = WheelKey(LastMouse(ui));
    MoveTextViewer(viewer, k);
    DrawTextViewer(s, viewer, ui.colours.normal);
  }
  CloseTextViewer(viewer);
}

}  // namespace pnx
