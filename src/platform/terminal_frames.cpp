#include "platform/terminal_frames.h"

#include <ncursesw/term.h>
// term.h names every capability as a macro; these clash with ordinary names.
#undef columns
#undef lines

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/cp437.h"

namespace pnx::platform {

namespace {

// Padding ("$<50>") is for tputs at low speeds; these bytes go out raw.
std::string WithoutPadding(const char* text) {
  // Null becomes an empty string, which the rest of the code reads as a lacking capability. A "$<"
  // with no closing ">" is kept as it is.
  std::string s = text ? text : "";
  for (std::size_t at = s.find("$<"); at != std::string::npos; at = s.find("$<", at)) {
    std::size_t end = s.find('>', at);
    if (end == std::string::npos) break;
    s.erase(at, end - at + 1);
  }
  return s;
}

std::string Capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  // tigetstr gives null for an absent capability and (char*)-1 for a name that is no string
  // capability; the latter must not be read as text.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return "";
  return WithoutPadding(s);
}

template <typename... Ints>
std::string Expand(const std::string& capability, Ints... values) {
  if (capability.empty()) return "";
  // tiparm returns a buffer that its next call reuses, so the result has to be copied at once, as
  // WithoutPadding does.
  return WithoutPadding(tiparm(capability.c_str(), values...));
}

// Covers code points up to U+FFFF in at most three bytes: U+2588 becomes E2 96 88.
FrameWriter::Glyph Utf8(char32_t cp) {
  FrameWriter::Glyph g;
  auto put = [&g](unsigned v) { g.bytes[g.size++] = static_cast<char>(v); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6)), put(0x80 | (cp & 0x3F));
  } else {
    put(0xE0 | (cp >> 12)), put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
  }
  return g;
}

bool SameRow(const CellGrid& a, const CellGrid& b, int r) {
  static_assert(sizeof(Cell) == 2, "cells compare as bytes");
  return std::memcmp(&a[cellIndex(r, 1)], &b[cellIndex(r, 1)], kColumns * sizeof(Cell)) == 0;
}

// The first column from `c` on where the rows differ (kColumns when none),
// four cells at a time.
int FirstChange(const Cell* row, const Cell* was, int c) {
  while (c + 4 <= kColumns) {
    uint64_t a, b;
    std::memcpy(&a, row + c, sizeof a);
    std::memcpy(&b, was + c, sizeof b);
    if (a != b) break;
    c += 4;
  }
  while (c < kColumns && row[c] == was[c]) ++c;
  return c;
}

}  // namespace

std::string TerminalString(const char* name) { return Capability(name); }

FrameStrings FrameStringsOfTerminal() {
  FrameStrings s;
  s.cup = Capability("cup");
  s.cuf = Capability("cuf");
  s.cuf1 = Capability("cuf1");
  s.hpa = Capability("hpa");
  s.rep = Capability("rep");
  s.sgr0 = Capability("sgr0");
  s.bold = Capability("bold");
  s.blink = Capability("blink");
  s.reverse = Capability("rev");
  s.underline = Capability("smul");
  s.setaf = Capability("setaf");
  s.setab = Capability("setab");
  s.origPair = Capability("op");
  if (s.setaf.empty() && s.setab.empty()) {  // an older terminal: the same colours, numbered as the BIOS does
    s.setaf = Capability("setf");
    s.setab = Capability("setb");
    s.biosColourOrder = true;
  }
  s.hideCursor = Capability("civis");
  s.normalCursor = Capability("cnorm");
  s.visibleCursor = Capability("cvvis");
  s.clearScreen = Capability("clear");
  // With "am" the cursor wraps after the last column; "xenl" puts that off until another character
  // comes. Only "am" without "xenl" scrolls at the corner.
  s.lastCellScrolls = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
  return s;
}

short AnsiColour(int bios) {
  int c = bios & 7;
  // Bits 0 and 2 change places, bit 1 stays and bit 3 (bright) is carried over: BIOS 4 gives 1,
  // and 12 gives 9.
  int ansi = ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2);
  return static_cast<short>(ansi | (bios & 8));
}

FrameWriter::FrameWriter(FrameStrings strings, ColourTier tier, bool asciiGlyphs)
    : s_(std::move(strings)), tier_(tier) {
  for (int ch = 0; ch < 256; ++ch) {
    const auto code = static_cast<uint8_t>(ch);
    char32_t cp = asciiGlyphs ? static_cast<unsigned char>(Cp437ToAscii(code)) : Cp437ToUnicode(code);
    if (cp < 0x20 || cp == 0x7F) cp = ' ';  // a control byte would show as "^A"
    glyphs_[code] = Utf8(cp);
    pens_[code] = penOf(code);
  }
  for (int c = 0; c < 16; ++c) {
    // Swapping red and blue is its own inverse: ANSI back to BIOS numbers.
    const int number = s_.biosColourOrder ? AnsiColour(c) : c;
    // Pens hold ANSI numbers in either case, so the tables are indexed by them. In BIOS order, red
    // 4 has pen number 1, and entry 1 is the string expanded with 4.
    setaf_[static_cast<std::size_t>(c)] = Expand(s_.setaf, number);
    setab_[static_cast<std::size_t>(c)] = Expand(s_.setab, number);
  }
  out_.reserve(16384);
}

// Bits 0-3 are the foreground, 4-6 the background, 7 blink. 0x1F gives colours 15 on 4 with
// sixteen colours, bold 7 on 4 with eight, and bold reverse in mono, where both colours stay -1.
FrameWriter::Pen FrameWriter::penOf(uint8_t attr) const {
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  Pen p;
  switch (tier_) {
    case ColourTier::Sixteen:
      p.fg = AnsiColour(fg), p.bg = AnsiColour(bg);
      break;
    case ColourTier::Eight:
      p.fg = AnsiColour(fg & 7), p.bg = AnsiColour(bg);
      if (fg & 8) p.flags |= kBold;
      break;
    case ColourTier::Mono:
      if (bg != 0) p.flags |= kReverse;
      if (fg & 8) p.flags |= kBold;
      if ((fg & 7) == 1 && bg == 0) p.flags |= kUnderline;  // the monochrome underline colour
      break;
  }
  if (attr & 0x80) p.flags |= kBlink;
  return p;
}

void FrameWriter::resize(int terminalLines, int terminalColumns) {
  lines_ = std::max(terminalLines, 1);
  columns_ = std::max(terminalColumns, 1);
  // An empty entry means not expanded yet. The strings depend on the position, and the cup index
  // on the width, so a new size drops them all.
  cupCache_.assign(static_cast<std::size_t>(lines_ * columns_), std::string());
  cufCache_.assign(static_cast<std::size_t>(columns_ + 1), std::string());
  hpaCache_.assign(static_cast<std::size_t>(columns_), std::string());
  forget();
}

void FrameWriter::forget() {
  known_ = penKnown_ = false;
  row_ = col_ = -1;
  cursorMode_ = -1;
}

const std::string& FrameWriter::cupAt(int row, int col) {
  std::string& s = cupCache_[static_cast<std::size_t>(row * columns_ + col)];
  if (s.empty()) s = Expand(s_.cup, row, col);
  return s;
}

const std::string& FrameWriter::cufBy(int n) {
  std::string& s = cufCache_[static_cast<std::size_t>(n)];
  // Stays empty when the terminal has neither string; cheapestMove must check for that, since an
  // empty string would win as the shortest.
  if (s.empty()) s = n == 1 && !s_.cuf1.empty() ? s_.cuf1 : Expand(s_.cuf, n);
  return s;
}

const std::string& FrameWriter::hpaAt(int col) {
  std::string& s = hpaCache_[static_cast<std::size_t>(col)];
  if (s.empty()) s = Expand(s_.hpa, col);
  return s;
}

// The bytes of printing the cells again, or SIZE_MAX when one of them needs
// other attributes than those in force.
std::size_t FrameWriter::reprintCost(const Cell* cells, int count) const {
  std::size_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    if (!(pens_[cells[i].attr] == pen_)) return SIZE_MAX;
    bytes += glyphs_[cells[i].ch].size;
  }
  return bytes;
}

// The shortest of the moves from the cursor to (row, col): to the position,
// to the column, or right.
const std::string& FrameWriter::cheapestMove(int row, int col) {
  const std::string* best = &cupAt(row, col);
  // The relative and column moves need a known column in the same row. With xterm's strings, going
  // from column 18 to 19 in row 4 takes 7 bytes by cup, 5 by hpa and 3 by cuf1.
  if (row == row_ && col_ >= 0 && col != col_) {
    if (!s_.hpa.empty() && hpaAt(col).size() < best->size()) best = &hpaAt(col);
    if (col > col_ && (!s_.cuf.empty() || (col - col_ == 1 && !s_.cuf1.empty()))) {
      const std::string& right = cufBy(col - col_);
      if (!right.empty() && right.size() < best->size()) best = &right;
    }
  }
  return *best;
}

void FrameWriter::moveTo(int row, int col) {
  if (row == row_ && col == col_) return;
  out_ += cheapestMove(row, col);
  row_ = row, col_ = col;
}

void FrameWriter::setPen(const Pen& want) {
  if (penKnown_ && want == pen_) return;
  // Attributes can be added one by one, but dropping one takes sgr0, which also resets the
  // colours; hence the empty pen, after which both colours are sent again.
  if (!penKnown_ || (pen_.flags & ~want.flags) != 0) {
    out_ += s_.sgr0;
    pen_ = Pen{};
    penKnown_ = true;
  }
  const uint8_t adding = static_cast<uint8_t>(want.flags & ~pen_.flags);
  if (adding & kBold) out_ += s_.bold;
  if (adding & kBlink) out_ += s_.blink;
  if (adding & kReverse) out_ += s_.reverse;
  if (adding & kUnderline) out_ += s_.underline;
  pen_.flags = want.flags;
  if (want.fg < 0 && want.bg < 0) {
    if (pen_.fg >= 0 || pen_.bg >= 0) {
      if (s_.origPair.empty()) {  // no way back to the own colours but a reset
        // Marking the pen unknown makes the nested call start with sgr0. That leaves the colours
        // at -1, so it does not come back here.
        penKnown_ = false;
        setPen(want);
        return;
      }
      out_ += s_.origPair;
    }
  } else {
    // penOf sets both colours or neither, so no index is negative here.
    if (want.fg != pen_.fg) out_ += setaf_[static_cast<std::size_t>(want.fg)];
    if (want.bg != pen_.bg) out_ += setab_[static_cast<std::size_t>(want.bg)];
  }
  pen_ = want;
}

// The caller must have moved the cursor to a known column first: from -1 the count would wrongly
// go on at 0.
void FrameWriter::put(const Cell& cell) {
  setPen(pens_[cell.attr]);
  const Glyph& g = glyphs_[cell.ch];
  out_.append(g.bytes.data(), g.size);
  // Past the last column the cursor waits to wrap: where it is, is unsure.
  col_ = col_ + 1 >= columns_ ? -1 : col_ + 1;
}

// A run of one character: printed, or printed once and repeated where the
// terminal can and that is shorter.
void FrameWriter::putRun(const Cell& cell, int count) {
  const Glyph& g = glyphs_[cell.ch];
  // rep takes a single byte, so multibyte glyphs are excluded. The run must end before the last
  // column, where the cursor position would be unsure.
  if (count >= 4 && g.size == 1 && !s_.rep.empty() && col_ >= 0 && col_ + count < columns_) {
    setPen(pens_[cell.attr]);
    const std::string repeat = Expand(s_.rep, static_cast<int>(static_cast<unsigned char>(g.bytes[0])), count);
    // With xterm's strings 20 blanks take 6 bytes instead of 20, while 4 would take 5 and are
    // printed.
    if (repeat.size() < static_cast<std::size_t>(count)) {
      out_ += repeat;
      col_ += count;
      return;
    }
  }
  for (int i = 0; i < count; ++i) put(cell);
}

void FrameWriter::drawRow(const CellGrid& cells, int r, int originRow, int originCol) {
  const Cell* row = &cells[cellIndex(r, 1)];
  const Cell* was = &shown_[cellIndex(r, 1)];
  const int terminalRow = originRow + r - 1;
  int c = 0;
  while (c < kColumns) {
    if (known_ && row[c] == was[c]) {
      c = FirstChange(row, was, c + 1);
      continue;
    }
    const int column = originCol + c;
    if (s_.lastCellScrolls && terminalRow == lines_ - 1 && column == columns_ - 1) break;
    // Bridge a short gap of unchanged cells by printing them again when
    // that is cheaper than a move.
    if (terminalRow == row_ && col_ >= originCol && col_ < column && penKnown_) {
      const int gapStart = col_ - originCol;
      if (reprintCost(row + gapStart, c - gapStart) <= cheapestMove(terminalRow, column).size())
        for (int i = gapStart; i < c; ++i) put(row[i]);
    }
    moveTo(terminalRow, column);
    int end = c + 1;
    while (end < kColumns && row[end] == row[c] && !(known_ && row[end] == was[end])) ++end;
    putRun(row[c], end - c);
    c = end;
  }
}

void FrameWriter::repaint(const CellGrid& cells, int originRow, int originCol) {
  // Many terminals clear with the background in force, so the pen goes back to the default first.
  setPen(Pen{});
  out_ += s_.clearScreen;
  // Clearing also homes the cursor.
  row_ = col_ = s_.clearScreen.empty() ? -1 : 0;
  // Around a screen smaller than the terminal: blanks in the colours of a
  // cleared screen of the program's.
  const Cell blank{};
  auto margin = [&](int row, int from, int to) {
    for (int col = from; col < to; ++col) {
      if (s_.lastCellScrolls && row == lines_ - 1 && col == columns_ - 1) return;
      moveTo(row, col);
      put(blank);
    }
  };
  for (int row = 0; row < lines_; ++row) {
    if (row < originRow || row >= originRow + kRows) {
      margin(row, 0, columns_);
      continue;
    }
    margin(row, 0, originCol);
    drawRow(cells, row - originRow + 1, originRow, originCol);
    margin(row, originCol + kColumns, columns_);
  }
}

void FrameWriter::showCursor(const CursorState& c, int originRow, int originCol) {
  const bool hidden = !c.visible || c.startLine > c.endLine || c.startLine >= 32;
  const int mode = hidden ? 0 : (c.endLine - c.startLine >= 3 ? 2 : 1);
  // A hidden cursor need not be moved back.
  if (!hidden)
    moveTo(originRow + std::clamp(c.row, 1, kRows) - 1, originCol + std::clamp(c.col, 1, kColumns) - 1);
  if (mode != cursorMode_) {
    if (mode == 0) out_ += s_.hideCursor;
    else if (mode == 2 && !s_.visibleCursor.empty()) out_ += s_.visibleCursor;
    else out_ += s_.normalCursor;
    cursorMode_ = mode;
  }
}

const std::string& FrameWriter::frame(const CellGrid& cells, int originRow, int originCol,
                                      const CursorState& cursor) {
  out_.clear();
  if (!known_) {
    repaint(cells, originRow, originCol);
  } else {
    // A keystroke changes a few rows: the others are passed over whole.
    for (int r = 1; r <= kRows; ++r)
      if (!SameRow(cells, shown_, r)) drawRow(cells, r, originRow, originCol);
  }
  showCursor(cursor, originRow, originCol);
  shown_ = cells;
  known_ = true;
  return out_;
}

}  // namespace pnx::platform
