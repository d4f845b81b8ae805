// pnxkeys: shows code page 437 glyphs in colours and the DOS code of every
// key it reads, until Ctrl-Q. The end-to-end tests drive it in tmux.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/terminal.h"

namespace {

using pnx::platform::Cell;
using pnx::platform::CellGrid;
using pnx::platform::cellIndex;

// Paints a fixed test card into a cell grid, then repeats one cycle: show the grid, wait for a
// key, write the running count and the key's code into it. Put and DrawBox change only the grid,
// so nothing is seen until the next present. The cycle ends at Ctrl-Q, after which the terminal is
// restored and a last line printed.
void Put(CellGrid& cells, int row, int col, std::string_view text, uint8_t attr) {
  for (unsigned char ch : text) {
    if (col > pnx::platform::kColumns) break;
    cells[cellIndex(row, col++)] = Cell{ch, attr};
  }
}

// The box is three rows high. Corners come as top left, top right, bottom left, bottom right, and
// width must be at least 2: a width of 5 leaves 3 horizontal glyphs between the corners.
void DrawBox(CellGrid& cells, int top, int left, int width, const char* corners, uint8_t horiz,
             uint8_t vert, uint8_t attr) {
  std::string middle(static_cast<std::size_t>(width - 2), static_cast<char>(horiz));
  Put(cells, top, left, std::string(1, corners[0]) + middle + corners[1], attr);
  Put(cells, top + 1, left, std::string(1, static_cast<char>(vert)), attr);
  Put(cells, top + 1, left + width - 1, std::string(1, static_cast<char>(vert)), attr);
  Put(cells, top + 2, left, std::string(1, corners[2]) + middle + corners[3], attr);
}

void DrawStatic(CellGrid& cells) {
  Put(cells, 1, 1, " PNXKEYS ", 0x1E);  // bright yellow on blue
  std::string low;
  // Code 0 is left out; 1 to 31 fill columns 1 to 31.
  for (int c = 1; c < 32; ++c) low += static_cast<char>(c);
  Put(cells, 2, 1, low, 0x07);
  Put(cells, 3, 1, std::string("DEL=") + static_cast<char>(127) + " NBSP=" + static_cast<char>(255) + "|", 0x07);
  DrawBox(cells, 4, 1, 5, "\xC9\xBB\xC8\xBC", 0xCD, 0xBA, 0x07);
  DrawBox(cells, 4, 7, 5, "\xDA\xBF\xC0\xD9", 0xC4, 0xB3, 0x07);
  Put(cells, 7, 1, "RED", 0x04);
  Put(cells, 7, 5, "BLINK", 0x8F);
  Put(cells, 7, 11, "CYANONRED", 0x43);
  std::string pid = "pid " + std::to_string(::getpid()) + ".";
  Put(cells, 10, 1, pid, 0x07);
}

}  // namespace

int main(int argc, char** argv) {
  pnx::platform::TerminalOptions options;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--ascii") == 0) options.asciiGlyphs = true;
  pnx::platform::TerminalConsole console(options);
  if (!console.ok()) {
    std::fprintf(stderr, "pnxkeys: %s\n", console.failure().c_str());
    return 1;
  }
  std::fprintf(stderr, "pnxkeys: stderr kept\n");
  CellGrid cells{};
  pnx::platform::CursorState cursor{};
  DrawStatic(cells);
  std::string history;
  for (int count = 1;; ++count) {
    console.present(cells, cursor);
    int key = console.waitKey();
    std::string line = "count=" + std::to_string(count) + " key=" + std::to_string(key) + ".";
    // The 40 blanks wipe what a longer earlier line left behind.
    Put(cells, 12, 1, line + std::string(40, ' '), 0x07);
    // Newest code first, cut to 80 characters. The text never gets shorter, so it needs no blanks
    // after it.
    history = (std::to_string(key) + " " + history).substr(0, 80);
    Put(cells, 13, 1, history, 0x07);
    if (key == pnx::key::CtrlQ) break;
  }
  // The loop ends before its next present, so this one shows the count and code of Ctrl-Q itself.
  console.present(cells, cursor);
  console.restore();
  std::printf("pnxkeys: done\n");
  return 0;
}
