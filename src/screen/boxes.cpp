#include "screen/boxes.h"

#include <algorithm>

#include "core/numbers.h"
#include "screen/keyboard.h"
#include "screen/status.h"
#include "core/textops.h"
#include "screen/video.h"

namespace pnx {

namespace {

constexpr uint8_t kShadowAttribute = 8;  // dark grey on black
constexpr uint8_t kDoubleH = 205, kDoubleV = 186, kDoubleTL = 201, kDoubleTR = 187,
                  kDoubleBL = 200, kDoubleBR = 188;
constexpr uint8_t kSingleH = 196, kSingleV = 179, kSingleBL = 192, kSingleBR = 217,
                  kTeeDown = 194;

// A negative count gives an empty string; cast straight to size_t it would become a huge length.
std::string repeated(uint8_t ch, int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), static_cast<char>(ch)); }

std::string frameLine(uint8_t left, uint8_t fill, int inner, uint8_t right) {
  return static_cast<char>(left) + repeated(fill, inner) + static_cast<char>(right);
}

// Where a message box of n lines and this width lies on the screen.
struct BoxPlace {
  int top, left, width, lines;
  int bottom() const { return top + lines + 1; }           // lower frame row
  int right() const { return left + width + 3; }
  int shadowBottom() const { return std::min(bottom() + 1, kRows); }
};

// A line or corner with a vertical stroke: beside the box's own frame it
// would read as a doubled frame ("╔╔", "║║").
bool isUpright(uint8_t ch) { return ch >= 179 && ch <= 218 && ch != kSingleH && ch != kDoubleH; }

// Such a line in the column left or right of the box (the shadow keeps the
// characters under it, so one there still shows beside the frame).
bool frameBeside(const Screen& s, const BoxPlace& p) {
  for (int row = p.top; row <= p.bottom(); ++row)
    if ((p.left > 1 && isUpright(s.cell(row, p.left - 1).ch)) || isUpright(s.cell(row, p.right() + 1).ch))
      return true;
  return false;
}

BoxPlace placeBox(const Screen& s, int cursorRow, int width, int lines) {
  BoxPlace p{cursorRow, 40 - (width + 4) / 2, width, lines};
  // A box that would run past the last row moves up so its frame shows whole.
  p.top = std::clamp(p.top, 1, kRows - (lines + 1));
  // One column aside from a frame underneath, where the box and its shadow still fit.
  if (frameBeside(s, p)) {
    for (int shift : {1, -1}) {
      BoxPlace moved = p;
      moved.left += shift;
      if (moved.left >= 1 && moved.right() + 2 <= kColumns && !frameBeside(s, moved)) return moved;
    }
  }
  return p;
}

void drawBox(Screen& s, const BoxPlace& p, const std::vector<std::string>& lines,
             uint8_t frameAttr, uint8_t textAttr) {
  WriteText(s, p.top, p.left, frameLine(kDoubleTL, kDoubleH, p.width + 2, kDoubleTR), frameAttr);
  for (int k = 1; k <= p.lines; ++k) {
    WriteText(s, p.top + k, p.left, frameLine(kDoubleV, ' ', p.width + 2, kDoubleV), frameAttr);
    WriteText(s, p.top + k, p.left + 2, lines[static_cast<std::size_t>(k - 1)], textAttr);
  }
  WriteText(s, p.bottom(), p.left, frameLine(kDoubleBL, kDoubleH, p.width + 2, kDoubleBR), frameAttr);
  PaintRect(s, p.top + 1, p.right() + 1, p.bottom(), p.right() + 2, kShadowAttribute);
  PaintRect(s, p.bottom() + 1, p.left + 2, p.bottom() + 1, p.right() + 2, kShadowAttribute);
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width < 1) return lines;
  auto w = static_cast<std::size_t>(width);
  std::size_t start = 0;
  while (lines.size() < static_cast<std::size_t>(kMaxBoxLines)) {
    while (start < text.size() && text[start] == ' ') ++start;
    if (start >= text.size()) break;
    std::size_t end = start + w;  // one past the last character that fits
    std::size_t cut = std::min(end, text.size());
    // text[end] is looked at first, so a word that exactly fills the line stays whole: "one two
    // three" at width 7 gives "one two" and "three". Since start is on a non-blank, cut falls back
    // to start only when the word itself is too wide.
    if (end < text.size()) {
      while (cut > start && text[cut] != ' ') --cut;
      if (cut == start) cut = end;  // one word wider than the line: break it
    }
    std::string line(text.substr(start, cut - start));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(std::move(line));
    start = cut;
  }
  return lines;
}

void MessageBox(Ui& ui, std::string_view text, int width, const MenuColours& scheme) {
  Screen& s = ui.screen;
  MessageBoxState& box = ui.messageBox;
  if (text.empty()) {
    if (!box.shown) return;
    RestoreRect(s, box.top, 1, box.bottom, kColumns, box.saved);
    box.shown = false;
    return;
  }
  width = std::clamp(width, 1, kMaxBoxTextWidth);
  std::vector<std::string> lines = WrapText(text, width);
  if (lines.empty()) lines.emplace_back();  // a text of blanks still gets its box
  BoxPlace p = placeBox(s, s.cursor.row, width, static_cast<int>(lines.size()));
  box.top = p.top;
  box.bottom = p.shadowBottom();
  SaveRect(s, box.top, 1, box.bottom, kColumns, box.saved);
  drawBox(s, p, lines, static_cast<uint8_t>(scheme[2]), static_cast<uint8_t>(scheme[3]));
  box.shown = true;
}

void RemoveMessageBox(Ui& ui) { MessageBox(ui, "", 0, MenuColours{}); }

void TellUntilKey(Ui& ui, std::string_view text, int row, int width) {
  const platform::CursorState cursor = ui.screen.cursor;
  LocateCursor(ui.screen, row, 1);
  MessageBox(ui, text, std::min(static_cast<int>(text.size()), width), ui.colours.boxScheme);
  PromptAnyKey(ui);
  RemoveMessageBox(ui);
  ui.screen.cursor = cursor;
}

void TitledFrame(Ui& ui, int top, int bottom, int left, int right, uint8_t attr,
                 std::string_view title, int mode) {
  Screen& s = ui.screen;
  if (mode == framemode::NoPrompt) {
    StatusLine(ui, msg::NoPrompt);
    return;
  }
  if (mode == framemode::ClearAndDraw) ClearRect(s, top, left, bottom, right, attr);
  DrawFrame(s, top, left, bottom, right, 1, attr);
  int length = static_cast<int>(title.size());
  // d is the title's first column; the tab starts two columns before it, for its side line and a
  // blank. Between columns 1 and 80 a title of 10 gets d = 35 and a tab from column 33 to 46.
  int d = (left + right - length) / 2;
  WriteText(s, top + 2, d - 2, frameLine(kSingleBL, kSingleH, length + 2, kSingleBR), attr);
  WriteText(s, top + 1, d - 2, static_cast<char>(kSingleV) + (" " + std::string(title) + " ") +
                                   static_cast<char>(kSingleV), attr);
  WriteText(s, top, d - 2, frameLine(kTeeDown, kSingleH, length + 2, kTeeDown), attr);
  // Brighten rather than add 8, so a bright colour never carries into the background.
  PaintRect(s, top + 1, d, top + 1, d + length, Brighten(attr));
}

void SlideInText(Ui& ui, int row, int left, int right, std::string_view text, uint8_t attr) {
  std::string shown = std::string(text) + "  ";
  int length = static_cast<int>(shown.size());
  int column = nearest(left + (right - left + 1 - length) / 2.0 + 1);
  // A window of length cells moves over this strip one character per step. For "HELLO" length is
  // 7, and the last window, strip[6] to strip[12], holds the word with one blank on either side;
  // the trailing blank wipes the cell the word has just left.
  std::string strip = std::string(shown.size(), ' ') + shown;
  // The slide's pace follows the old busy-count lengths: a few steps per tick,
  // fewer on the slower adapters.
  int count = ui.display.adapterKind <= 1 ? 25 : ui.display.adapterKind == 2 ? 50 : 150;
  if (ui.display.coprocessor == 0) count /= 2;
  // A larger count means fewer steps per tick: 150 gives 4, 25 gives 24.
  int stepsPerTick = std::max(1, 600 / std::max(count, 1));
  ShowCursor(ui.screen, false);
  for (int f = 1; f <= length; ++f) {
    for (int i = 0; i < length; ++i)
      ui.screen.putCell(row, column + i, static_cast<uint8_t>(strip[static_cast<std::size_t>(f - 1 + i)]), attr);
    if (f % stepsPerTick == 0 || f == length) WaitTicks(ui, 1);
  }
}

void SlideInText(Ui& ui, int row, int left, int right, std::string_view text) {
  SlideInText(ui, row, left, right, text, ui.colours.normal);
}

void ReplaceText(std::string& text, std::string_view old, std::string_view replacement) {
  if (old.empty()) return;  // nothing to look for; searching would never end
  int at = FindTextNoCase(1, text, old);
  while (at > 0) {
    auto from = static_cast<std::size_t>(at - 1);
    text.replace(from, old.size(), replacement);
    // The search goes on behind the inserted text, so a replacement that contains old cannot loop:
    // "a" to "aa" in "a-a" resumes at position 3 and ends with "aa-aa".
    int next = static_cast<int>(from + replacement.size()) + 1;
    at = next > static_cast<int>(text.size()) ? 0 : FindTextNoCase(next, text, old);
  }
}

}  // namespace pnx
