/*
 * Checks the byte strings FrameWriter produces, in two ways. Some tests compare them literally,
 * which pins down how cheaply a change is sent; others feed them to Emulator, a small model of an
 * ANSI terminal, and compare its cells with what Expected() derives from the same grid. The writer
 * remembers what it sent last, so a test usually draws a base frame first and then looks at the
 * bytes of the next one. Grid positions count from 1 and emulator positions from 0.
 */
#include "platform/terminal_frames.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace pnx::platform {
namespace {

// The strings of an ANSI terminal with sixteen colours, as terminfo gives them.
FrameStrings AnsiStrings() {
  FrameStrings s;
  s.cup = "\x1b[%i%p1%d;%p2%dH";
  s.cuf = "\x1b[%p1%dC";
  s.cuf1 = "\x1b[C";
  s.hpa = "\x1b[%i%p1%dG";
  // REP repeats the character before it, so one is printed and the count is reduced by one: 20
  // dashes become a dash and ESC [ 19 b.
  s.rep = "%p1%c\x1b[%p2%{1}%-%db";
  s.sgr0 = "\x1b[m";
  s.bold = "\x1b[1m";
  s.blink = "\x1b[5m";
  s.reverse = "\x1b[7m";
  s.underline = "\x1b[4m";
  // Colours 0 to 7 give 30 to 37, 8 to 15 give 90 to 97, and higher ones the 38;5;n form. Colour
  // 11 takes the second branch: 9 followed by 11 - 8, so 93.
  s.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  s.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  s.origPair = "\x1b[39;49m";
  s.hideCursor = "\x1b[?25l";
  s.normalCursor = "\x1b[?25h";
  s.clearScreen = "\x1b[H\x1b[2J";
  return s;
}

// What an ANSI terminal shows after the bytes: a character (UTF-8 text) and
// the SGR state of every cell, and its cursor.
struct Emulator {
  struct Shown {
    std::string text = " ";
    int fg = -1, bg = -1;
    bool bold = false, blink = false, reverse = false, underline = false;
    bool operator==(const Shown&) const = default;
  };
  int rows, columns;
  std::vector<Shown> cells;
  Shown pen;
  int row = 0, col = 0;
  // Set after a character lands in the last column: the cursor stays there and only the next
  // character wraps. This lets the bottom right cell be written without moving off the screen.
  bool wrapPending = false;
  std::string last;  // the character printed last, for repeats
  bool cursorVisible = true;

  Emulator(int r, int c) : rows(r), columns(c), cells(static_cast<std::size_t>(r * c)) {}
  Shown& at(int r, int c) { return cells[static_cast<std::size_t>(r * columns + c)]; }

  void print(const std::string& ch) {
    if (wrapPending) {
      col = 0;
      // No scrolling is modelled; on the last row a wrap returns to column 0 of the same row, so
      // an unwanted wrap overwrites cells there.
      row = std::min(row + 1, rows - 1);
      wrapPending = false;
    }
    Shown s = pen;
    s.text = ch;
    at(row, col) = s;
    last = ch;
    if (col + 1 < columns) ++col;
    else wrapPending = true;
  }
  // Applies the codes in order to the pen, which print() copies into each cell. A code it does not
  // know fails the test, including 38;5;n and the bright backgrounds 100 to 107: the background
  // comes from three attribute bits and stays below 8.
  void sgr(const std::vector<int>& ps) {
    for (std::size_t i = 0; i < ps.size(); ++i) {
      const int p = ps[i];
      if (p == 0) pen = Shown{};
      else if (p == 1) pen.bold = true;
      else if (p == 4) pen.underline = true;
      else if (p == 5) pen.blink = true;
      else if (p == 7) pen.reverse = true;
      else if (p >= 30 && p <= 37) pen.fg = p - 30;
      else if (p >= 90 && p <= 97) pen.fg = p - 90 + 8;
      else if (p >= 40 && p <= 47) pen.bg = p - 40;
      else if (p == 39) pen.fg = -1;
      else if (p == 49) pen.bg = -1;
      else ADD_FAILURE() << "SGR " << p;
    }
  }
  // Reads one CSI sequence or one UTF-8 character at a time. The ASSERT macros return from feed()
  // alone, so after a failure the rest of the bytes is skipped while the calling test goes on.
  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t j = i + 2;
        const bool privateMode = j < bytes.size() && bytes[j] == '?';
        if (privateMode) ++j;
        std::vector<int> ps{0};
        bool any = false;
        for (; j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';'); ++j) {
          if (bytes[j] == ';') ps.push_back(0);
          else ps.back() = ps.back() * 10 + (bytes[j] - '0'), any = true;
        }
        ASSERT_LT(j, bytes.size());
        const char final = bytes[j];
        // A missing or zero count means 1, as in ESC [ C, which moves one column.
        const int n = any ? std::max(ps[0], 1) : 1;
        if (privateMode) {
          ASSERT_EQ(ps[0], 25);
          cursorVisible = final == 'h';
        } else if (final == 'H') {
          row = (ps.size() > 0 && any ? ps[0] : 1) - 1;
          col = (ps.size() > 1 ? ps[1] : 1) - 1;
          wrapPending = false;
        } else if (final == 'C') {
          col = std::min(col + n, columns - 1), wrapPending = false;
        } else if (final == 'G') {
          col = n - 1, wrapPending = false;
        } else if (final == 'b') {
          for (int k = 0; k < n; ++k) print(last);
        } else if (final == 'J') {
          // Erased cells take the pen's background and lose its other attributes; the cursor does
          // not move.
          for (Shown& c : cells) c = Shown{.fg = -1, .bg = pen.bg};
        } else if (final == 'm') {
          sgr(ps);
        } else {
          ADD_FAILURE() << "CSI " << final;
        }
        i = j + 1;
        continue;
      }
      ASSERT_GE(b, 0x20) << "a control byte reached the terminal";
      const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      print(bytes.substr(i, length));
      i += length;
    }
  }
};

// What the writer is asked to show, as the emulator would show it.
Emulator::Shown Expected(const Cell& cell) {
  Emulator::Shown s;
  const char32_t cp = Cp437ToUnicode(cell.ch);
  std::string text;
  // Encodes the glyph as UTF-8; 0xC9 is U+2554 and becomes E2 95 94. A code point below 0x20 is
  // expected as a space.
  if (cp < 0x80) text = static_cast<char>(cp < 0x20 ? ' ' : cp);
  else if (cp < 0x800) text = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
  else
    text = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
  s.text = text;
  s.fg = AnsiColour(cell.attr & 15);
  // Only three bits are background because bit 7 is blink: 0x97 is white on blue, blinking.
  // AnsiColour turns BIOS numbers into ANSI ones, so blue 1 becomes 4.
  s.bg = AnsiColour((cell.attr >> 4) & 7);
  s.blink = (cell.attr & 0x80) != 0;
  return s;
}

void ExpectShows(Emulator& term, const CellGrid& cells, int originRow, int originCol) {
  // The origin is zero-based and the loops count from 1, hence the - 1. The first wrong cell ends
  // the check, giving one message instead of one for each cell.
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      ASSERT_EQ(term.at(originRow + r - 1, originCol + c - 1), Expected(cells[cellIndex(r, c)]))
          << "cell " << r << "," << c;
}

CellGrid Filled(Cell cell) {
  CellGrid g;
  g.fill(cell);
  return g;
}

TEST(FrameWriter, TheFirstFrameClearsAndDrawsEveryCellAndAnUnchangedOneSendsNothing) {
  FrameWriter writer(AnsiStrings(), ColourTier::Sixteen, false);
  writer.resize(kRows, kColumns);
  Emulator term(kRows, kColumns);
  CellGrid cells = Filled(Cell{0xB0, 0x17});
  cells[cellIndex(1, 1)] = Cell{0xC9, 0x1F};
  cells[cellIndex(kRows, kColumns)] = Cell{'X', 0x4E};  // the bottom right cell too
  const CursorState hidden{};
  const std::string first = writer.frame(cells, 0, 0, hidden);
  // The reset has to come before the clear, since erasing uses the current background.
  EXPECT_EQ(first.rfind("\x1b[m\x1b[H\x1b[2J", 0), 0u);
  term.feed(first);
  ExpectShows(term, cells, 0, 0);
  EXPECT_FALSE(term.cursorVisible);
  EXPECT_EQ(writer.frame(cells, 0, 0, hidden), "");
}

TEST(FrameWriter, AChangedCellCostsAMoveAndItsGlyph) {
  FrameWriter writer(AnsiStrings(), ColourTier::Sixteen, false);
  writer.resize(kRows, kColumns);
  CellGrid cells = Filled(Cell{' ', 0x17});
  writer.frame(cells, 0, 0, CursorState{});
  cells[cellIndex(12, 40)] = Cell{'A', 0x17};
  EXPECT_EQ(writer.frame(cells, 0, 0, CursorState{}), "\x1b[12;40HA");
  // Where the cursor stands: no move at all; one cell further: printed over.
  cells[cellIndex(12, 41)] = Cell{'B', 0x17};
  // After the A the cursor stands at column 41, so B needs no move. Column 42 is unchanged, but
  // reprinting its blank costs one byte, less than any move.
  cells[cellIndex(12, 43)] = Cell{'C', 0x17};
  EXPECT_EQ(writer.frame(cells, 0, 0, CursorState{}), "B C");
  // Back along the row: to the column. Another colour: the colour that
  // changes, and back.
  cells[cellIndex(12, 41)] = Cell{'B', 0x1E};
  // The cursor stood at column 44 after C, so it goes back to 41. 0x1E keeps the blue background
  // of 0x17, so only the foreground is sent: BIOS 14 is ANSI 11, code 93.
  EXPECT_EQ(writer.frame(cells, 0, 0, CursorState{}), "\x1b[41G\x1b[93mB");
  cells[cellIndex(12, 42)] = Cell{'D', 0x17};
  EXPECT_EQ(writer.frame(cells, 0, 0, CursorState{}), "\x1b[37mD");
  // Blink goes away only by a reset, then the colours again.
  cells[cellIndex(3, 5)] = Cell{'E', 0x97};
  cells[cellIndex(3, 6)] = Cell{'F', 0x17};
  EXPECT_EQ(writer.frame(cells, 0, 0, CursorState{}), "\x1b[3;5H\x1b[5mE\x1b[m\x1b[37m\x1b[44mF");
}

TEST(FrameWriter, LongRunsOfOneCharacterAreRepeated) {
  FrameWriter writer(AnsiStrings(), ColourTier::Sixteen, false);
  writer.resize(kRows, kColumns);
  CellGrid cells = Filled(Cell{' ', 0x17});
  writer.frame(cells, 0, 0, CursorState{});
  // Columns 10 to 29 make 20 cells: one dash is printed and 19 are repeated.
  for (int c = 10; c < 30; ++c) cells[cellIndex(5, c)] = Cell{'-', 0x17};
  Emulator term(kRows, kColumns);
  term.feed(writer.frame(Filled(Cell{' ', 0x17}), 0, 0, CursorState{}));  // nothing changed
  const std::string bytes = writer.frame(cells, 0, 0, CursorState{});
  EXPECT_EQ(bytes, "\x1b[5;10H-\x1b[19b");
}

TEST(FrameWriter, TheCursorIsPlacedAndShownOnlyWhenItChanges) {
  FrameWriter writer(AnsiStrings(), ColourTier::Sixteen, false);
  writer.resize(kRows, kColumns);
  const CellGrid cells = Filled(Cell{' ', 0x07});
  CursorState cursor{.row = 3, .col = 7, .visible = true};
  Emulator term(kRows, kColumns);
  term.feed(writer.frame(cells, 0, 0, cursor));
  EXPECT_TRUE(term.cursorVisible);
  EXPECT_EQ(term.row, 2);
  EXPECT_EQ(term.col, 6);
  EXPECT_EQ(writer.frame(cells, 0, 0, cursor), "");
  cursor.col = 9;
  // Two columns to the right can be ESC [ 2 C or ESC [ 9 G, four bytes each; the bound leaves the
  // writer the choice.
  const std::string along = writer.frame(cells, 0, 0, cursor);
  EXPECT_LE(along.size(), 4u) << along;  // a move along the row, not a position
  term.feed(along);
  EXPECT_EQ(term.col, 8);
  cursor.visible = false;
  EXPECT_EQ(writer.frame(cells, 0, 0, cursor), "\x1b[?25l");
}

// Random frames after one another, on a terminal larger than the screen:
// whatever the writer chose, the terminal shows the cells, and the margin
// stays blank.
TEST(FrameWriter, RandomFramesShowTheCellsExactly) {
  constexpr int kLines = 30, kCols = 90, kTop = 2, kLeft = 5;
  FrameWriter writer(AnsiStrings(), ColourTier::Sixteen, false);
  writer.resize(kLines, kCols);
  Emulator term(kLines, kCols);
  std::mt19937 random(7);
  CellGrid cells = Filled(Cell{' ', 0x1F});
  const uint8_t attrs[] = {0x1F, 0x17, 0x4E, 0x70, 0x9E, 0x0F};
  for (int frame = 0; frame < 300; ++frame) {
    const int changes = static_cast<int>(random() % 60);
    for (int k = 0; k < changes; ++k) {
      const auto i = static_cast<std::size_t>(random() % cells.size());
      const int run = static_cast<int>(random() % 8) + 1;
      // Any of the 256 codes can occur, control codes among them, and 0x9E has the blink bit, so
      // blink goes on and off between neighbours.
      const Cell cell{static_cast<uint8_t>(random() % 256), attrs[random() % std::size(attrs)]};
      // Runs of up to 8 equal cells give the writer a chance to use repeats; the bound cuts a run
      // off at the end of the grid.
      for (int j = 0; j < run && i + static_cast<std::size_t>(j) < cells.size(); ++j)
        cells[i + static_cast<std::size_t>(j)] = cell;
    }
    term.feed(writer.frame(cells, kTop, kLeft, CursorState{}));
    // An ASSERT inside ExpectShows ends that helper alone; the wrapper stops the loop at the first
    // bad frame.
    ASSERT_NO_FATAL_FAILURE(ExpectShows(term, cells, kTop, kLeft)) << "frame " << frame;
  }
  const Emulator::Shown blank = Expected(Cell{});
  EXPECT_EQ(term.at(0, 0), blank);
  EXPECT_EQ(term.at(kLines - 1, kCols - 1), blank);
  // After forget() the whole screen comes again.
  writer.forget();
  // A new emulator knows nothing of earlier frames, so it matches only if the writer resends cells
  // that have not changed.
  Emulator fresh(kLines, kCols);
  fresh.feed(writer.frame(cells, kTop, kLeft, CursorState{}));
  ExpectShows(fresh, cells, kTop, kLeft);
}

TEST(FrameWriter, MonochromeAndEightColourTerminalsGetAttributesForColours) {
  struct Case {
    ColourTier tier;
    uint8_t attr;
    std::string bytes;  // after the move
  };
  const Case cases[] = {
      {ColourTier::Mono, 0x70, "\x1b[7mA"},                      // a background: reverse
      {ColourTier::Mono, 0x0F, "\x1b[1mA"},                      // bright: bold
      {ColourTier::Mono, 0x01, "\x1b[4mA"},                      // blue on black: underline
      {ColourTier::Eight, 0x1E, "\x1b[1m\x1b[33m\x1b[44mA"},     // bright yellow: bold yellow
      {ColourTier::Eight, 0x07, "\x1b[37mA"},                     // white on black: the colour that changed
  };
  for (const Case& c : cases) {
    FrameWriter writer(AnsiStrings(), c.tier, false);
    writer.resize(kRows, kColumns);
    // The base frame is black on black, so a case whose background is black too, such as 0x07,
    // needs the foreground alone.
    CellGrid cells = Filled(Cell{' ', 0x00});
    writer.frame(cells, 0, 0, CursorState{});
    cells[cellIndex(2, 2)] = Cell{'A', c.attr};
    std::string bytes = writer.frame(cells, 0, 0, CursorState{});
    const std::string move = "\x1b[2;2H";
    ASSERT_EQ(bytes.rfind(move, 0), 0u) << bytes;
    bytes.erase(0, move.size());
    // A reset first where the pen shown last had colours the tier lacks.
    if (bytes.rfind("\x1b[m", 0) == 0) bytes.erase(0, 3);
    EXPECT_EQ(bytes, c.bytes) << static_cast<int>(c.attr);
  }
}

TEST(FrameWriter, OlderColourStringsGetTheBiosNumbers) {
  FrameStrings s = AnsiStrings();
  s.setaf = "<fg %p1%d>";
  s.setab = "<bg %p1%d>";
  s.biosColourOrder = true;
  FrameWriter writer(s, ColourTier::Eight, false);
  writer.resize(kRows, kColumns);
  CellGrid cells = Filled(Cell{' ', 0x00});
  writer.frame(cells, 0, 0, CursorState{});
  cells[cellIndex(2, 2)] = Cell{'A', 0x41};  // blue on red, in BIOS numbers 1 and 4
  // In ANSI order blue is 4 and red 1; here the flag keeps the BIOS numbers.
  EXPECT_EQ(writer.frame(cells, 0, 0, CursorState{}), "\x1b[2;2H<fg 1><bg 4>A");
}

TEST(FrameWriter, AsciiGlyphsAndNoControlBytes) {
  FrameWriter writer(AnsiStrings(), ColourTier::Sixteen, true);
  writer.resize(kRows, kColumns);
  CellGrid cells = Filled(Cell{' ', 0x07});
  writer.frame(cells, 0, 0, CursorState{});
  cells[cellIndex(1, 1)] = Cell{0xC9, 0x07};
  cells[cellIndex(1, 2)] = Cell{0x01, 0x07};
  const std::string bytes = writer.frame(cells, 0, 0, CursorState{});
  EXPECT_EQ(bytes, std::string("\x1b[1;1H") + Cp437ToAscii(0xC9) + Cp437ToAscii(0x01));
}

}  // namespace
}  // namespace pnx::platform
