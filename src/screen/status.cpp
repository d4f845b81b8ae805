/*
 * Keeps the bottom screen line: numbered 80-column messages, short notes and a wait for a key. The
 * raw texts are spread into full lines once, and StatusLine then picks a line by number, its
 * colour and a pending note. ui.status carries the state between calls: the current message, the
 * one to return to after a busy message, and the note waiting for the next prompt. StatusLine both
 * shows and ends a busy message, so calls with those numbers come in pairs, while PromptAnyKey
 * puts the row and the state back itself.
 */
#include "screen/status.h"

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <string_view>
#include <utility>

#include "core/numbers.h"
#include "screen/keyboard.h"

namespace pnx {

namespace {

// Raw texts; "*" marks the gaps. \x18 up, \x19 down, \x1a right, \x1b left.
struct RawMessage { int number; std::string_view text; };
// Numbers left out show as a blank line. The blank between "\x1a" and "Adjust" is needed, since
// "A" and "d" would otherwise be read as further hex digits of the escape.
constexpr RawMessage kRawMessages[] = {
    {1, "\x18\x19 Highlight *A-Z, 1-9 or ENTER to Select*ESC Exit"},
    {2, "S Save*R Retrieve*\x18\x19 HighLight*ENTER Select*ESC Exit"},
    {3, "\x18\x19 Select*<NEW> for New File Name*ENTER Save*ESC Exit"},
    {4, "\x18\x19 Highlight *ENTER Modify Class*D Delete*ESC Exit"},
    {5, "\x18\x19 Highlight *ENTER Reassign Job*ESC Exit"},
    {6, "\x18\x19 Select*\x1b\x1a Adjust*W-Window*F-Files*ESC Exit"},
    {8, "\x1b\x1a\x18\x19 Move*Any Value*ESC Exit"},
    {11, "Strike Any Key to Continue"},
    {12, "Please Wait..."},
    {13, "Updating Results -- Please Wait"},
    {16, "\x18\x19 Highlight *A-Z, 1-9 or ENTER to Select*ESC Exit"},
    {17, "\x1b\x1a Adjust*W-Window*ENTER/ESC Exit"},
    {18, "Initializing"},
    {20, "Edit*ENTER or Arrows to Accept*ESC Exit"},
    {21, "\x1b\x1a\x18\x19*L-Lst*N-Nxt*P-Prv*W-WinOff*ESC Exit"},
    {22, "Tab*\x1b\x1a\x18\x19*L-Lst*N-Nxt*P-Prv*W-WinOff*ESC Exit"},
    {25, "\x18\x19 Highlight *ENTER Select File to Retrieve*ESC Cancel"},
    {26, "\x18\x19 Highlight *A-Z, ENTER Select Output Window*ESC Cancel"},
    {29, "Preparing Report -- Please Wait"},
    {30, "\x18\x19*PgUp*PgDn*P Print*ESC Exit"},
    {31, "\x1b\x1a Adjust*L-Lst*N-Nxt*P-Prv*W-WinOff*F-Files*ESC Exit"},
};

constexpr int kMessages = 36;

// Spreads the segments evenly over 80 columns.
std::string layOut(std::string_view raw) {
  int marks = 0;
  for (char c : raw) marks += c == '*';
  int length = static_cast<int>(raw.size());
  // Each mark becomes a gap and one more stands at each end, hence marks + 2. The sum may come to
  // 81: 31 characters without marks get 25 blanks on both sides, and the resize drops the last
  // blank.
  int gap = (81 - length + marks) / (marks + 2);
  if (gap < 0) gap = 0;
  std::string pad(static_cast<std::size_t>(gap), ' ');
  std::string out = pad;
  for (char c : raw) {
    if (c == '*') out += pad;
    else out += c;
  }
  out += pad;
  out.resize(80, ' ');
  return out;
}

const std::array<std::string, kMessages>& messageTable() {
  static const std::array<std::string, kMessages> table = [] {
    std::array<std::string, kMessages> t;
    t.fill(std::string(80, ' '));
    // The number is used as an index unchecked, so a new message must have one below kMessages.
    for (const auto& m : kRawMessages) t[static_cast<std::size_t>(m.number)] = layOut(m.text);
    return t;
  }();
  return table;
}

std::string_view rawText(int number) {
  for (const RawMessage& m : kRawMessages)
    if (m.number == number) return m.text;
  return {};
}

// The prompt with the note as its first segment, the note alone when they
// do not fit with a few blanks between the segments.
std::string withNote(const std::string& note, int number) {
  // At 76 characters with m marks the gap is (5 + m) / (m + 2), which is still at least one blank.
  constexpr std::size_t kRoomWithGaps = 76;
  const std::string_view raw = rawText(number);
  if (raw.empty()) return layOut(note);
  std::string both = note + "*" + std::string(raw);
  return both.size() <= kRoomWithGaps ? layOut(both) : layOut(note);
}

bool isBusy(int number) { return number == 11 || number == 13 || number == 29; }

// A memory figure with its label and unit, in at most 14 columns: kilobytes
// while they stay short, then megabytes, then gigabytes.
std::string memoryFigureText(const char* label, long kilobytes) {
  const char* unit = "KB";
  long value = kilobytes;
  for (const char* larger : {"MB", "GB"}) {
    // Five digits with "Stack" and the unit just fill the 14 columns; 250000 KB becomes 244 MB.
    if (value < 100000) break;
    value /= 1024;
    unit = larger;
  }
  return std::string(label) + " " + IntText(value) + " " + unit;
}

// Three memory figures for "/MEM": free physical memory, unused stack
// allowance and free address space for text.
void showMemoryFigures(Ui& ui) {
  long pages = sysconf(_SC_AVPHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  // Dividing first keeps the product small but counts in steps of 1024 pages, 4096 KB with 4 KB
  // pages. A failed sysconf returns -1 and gives 0.
  long freeKb = pages > 0 && pageSize > 0 ? pages / 1024 * pageSize : 0;
  rlimit stack{};
  // The figure is the soft limit itself, with 8192 standing in when it is unlimited or cannot be
  // read.
  long stackKb = getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY
                     ? static_cast<long>(stack.rlim_cur / 1024) : 8192;
  rlimit as{};
  long textKb = getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY
                    ? static_cast<long>(as.rlim_cur / 1024) : freeKb;
  struct Figure { const char* label; long kilobytes; };
  const Figure figures[] = {{"RAM", freeKb}, {"Stack", stackKb}, {"Addr", textKb}};
  for (int i = 0; i < 3; ++i) {
    WriteText(ui.screen, i + 1, 65, std::string(14, ' '), ui.colours.normal);
    WriteText(ui.screen, i + 1, 65, memoryFigureText(figures[i].label, figures[i].kilobytes),
              ui.colours.normal);
  }
}

}  // namespace

const std::string& StatusText(int number) {
  static const std::string blank(80, ' ');
  if (number < 0 || number >= kMessages) return blank;
  return messageTable()[static_cast<std::size_t>(number)];
}

void StatusLine(Ui& ui, int& number) {
  StatusState& st = ui.status;
  if (isBusy(number)) {
    // With message 1 on screen, 13 saves 1 and shows itself; a second busy number then turns
    // `number` back into 1, which the caller sees through the reference.
    if (isBusy(st.current)) number = st.saved;
    else st.saved = st.current;
  }
  st.current = number;

  const Colours& c = ui.colours;
  uint8_t attr;
  if ((number == 12 || number == 18) && c.colour())
    attr = MakeAttribute(c.defaultBg + 16, c.defaultFg);
  else if (number != 0)
    attr = MakeAttribute(c.defaultBg, c.defaultFg);
  else
    attr = c.normal;

  platform::CursorState noted = ui.screen.cursor;
  if (ui.switches.mem) showMemoryFigures(ui);
  const bool prompt = number >= 0 && number < kMessages && !isBusy(number) && number != msg::PleaseWait &&
                      number != msg::Initializing;
  // Busy and waiting messages leave the note pending; number 0 has no text of its own, so it shows
  // the note alone.
  if (prompt && !st.note.empty()) {
    WriteText(ui.screen, 25, 1, withNote(st.note, number), attr);
    st.note.clear();
  } else if (number >= 0 && number < kMessages) {
    WriteText(ui.screen, 25, 1, StatusText(number), attr);
  }
  if (number == msg::AnyKey) GetKey(ui);
  // The cursor returns to its place but ends hidden, whatever it was before.
  ui.screen.cursor = noted;
  ui.screen.cursor.visible = false;
}

void StatusNote(Ui& ui, std::string text) {
  ui.status.note = std::move(text);
  WriteText(ui.screen, 25, 1, layOut(ui.status.note), MakeAttribute(ui.colours.defaultBg, ui.colours.defaultFg));
}

void PromptAnyKey(Ui& ui) {
  RectBuffer row;
  SaveRect(ui.screen, kRows, 1, kRows, kColumns, row);
  const StatusState kept = ui.status;
  // Over a busy message, message 11 would only toggle it back.
  ui.status.current = msg::Blank;
  StatusLine(ui, msg::AnyKey);
  RestoreRect(ui.screen, kRows, 1, kRows, kColumns, row);
  ui.status = kept;
}

}  // namespace pnx
