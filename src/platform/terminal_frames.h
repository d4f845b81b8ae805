// The bytes that turn what the terminal shows into the next frame: only the
// changed cells, cursor moves chosen by their cost, attributes sent only
// where they change, all in the terminal's own capability strings. The
// terminal backend sends each frame with one write.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace pnx::platform {

enum class ColourTier { Mono, Eight, Sixteen };

// The capability strings a frame is written with, as terminfo gives them
// (the parameterised ones not yet expanded), without padding. An empty
// string is a capability the terminal lacks.
struct FrameStrings {
  std::string cup;          // cursor to row, column
  std::string cuf, cuf1;    // cursor right n, right one
  std::string hpa;          // cursor to column
  std::string rep;          // repeat a character n times
  std::string sgr0, bold, blink, reverse, underline;
  std::string setaf, setab, origPair;
  bool biosColourOrder = false;  // setaf and setab are the older setf and setb
  std::string hideCursor, normalCursor, visibleCursor;
  std::string clearScreen;
  bool lastCellScrolls = false;  // printing the bottom right cell scrolls the screen
};

// A capability string of the terminal set up last, without padding; empty
// when it has none.
std::string TerminalString(const char* name);

// The strings of the terminal set up last (setupterm or newterm).
FrameStrings FrameStringsOfTerminal();

// BIOS colour numbers have red and blue the other way round from ANSI ones.
short AnsiColour(int bios);

class FrameWriter {
 public:
  // A character as the terminal gets it: UTF-8, or ASCII.
  struct Glyph {
    std::array<char, 4> bytes{};
    uint8_t size = 0;
  };

  FrameWriter(FrameStrings strings, ColourTier tier, bool asciiGlyphs);

  // The terminal's size; the screen is then unknown until the next frame.
  void resize(int lines, int columns);
  // Something else wrote to the terminal: the next frame repaints it all.
  void forget();

  // The bytes from the screen shown last to `cells` placed with their top
  // left cell at (originRow, originCol) of the terminal (0-based), and the
  // cursor. On an unknown screen: the screen cleared, the cells around the
  // 80x25 ones blank, every cell drawn.
  const std::string& frame(const CellGrid& cells, int originRow, int originCol,
                           const CursorState& cursor);

 private:
  struct Pen {
    int16_t fg = -1, bg = -1;  // -1: the terminal's own colours
    uint8_t flags = 0;
    bool operator==(const Pen&) const = default;
  };
  static constexpr uint8_t kBold = 1, kBlink = 2, kReverse = 4, kUnderline = 8;

  Pen penOf(uint8_t attr) const;
  void repaint(const CellGrid& cells, int originRow, int originCol);
  void drawRow(const CellGrid& cells, int r, int originRow, int originCol);
  void moveTo(int row, int col);
  void setPen(const Pen& pen);
  void put(const Cell& cell);
  void putRun(const Cell& cell, int count);
  void showCursor(const CursorState& cursor, int originRow, int originCol);
  std::size_t reprintCost(const Cell* cells, int count) const;
  const std::string& cheapestMove(int row, int col);
  const std::string& cupAt(int row, int col);
  const std::string& cufBy(int n);
  const std::string& hpaAt(int col);

  FrameStrings s_;
  ColourTier tier_;
  std::array<Glyph, 256> glyphs_{};
  std::array<Pen, 256> pens_{};
  std::array<std::string, 16> setaf_, setab_;
  int lines_ = kRows, columns_ = kColumns;
  std::vector<std::string> cupCache_, cufCache_, hpaCache_;

  std::string out_;
  CellGrid shown_{};
  bool known_ = false;   // shown_ is what the terminal shows
  bool penKnown_ = false;
  Pen pen_{};
  int row_ = -1, col_ = -1;  // the cursor; -1: unknown
  int cursorMode_ = -1;      // 0 hidden, 1 normal, 2 very visible; -1 unknown
};

}  // namespace pnx::platform
