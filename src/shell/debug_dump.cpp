#include "shell/debug_dump.h"

#include <algorithm>

#include "core/numbers.h"
#include "platform/dosfiles.h"
#include "core/pictures.h"
#include "screen/ui.h"
#include "screen/video.h"

namespace pnx {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kScreenWidth = 80;
constexpr int kWidestColumn = 24;
constexpr int kFirstColumnWithoutPoint = 20;

// A file has no neighbour to protect: a value too wide for its picture is
// written whole behind one blank, and the line grows.
std::string laidIn(double value, const std::string& picture) {
  return FormatNumberWhole(NumberText(static_cast<float>(value)), picture, " ");
}

}  // namespace

DumpLayout DumpLayoutFor(const TableView& table, const Switches& switches) {
  DumpLayout layout;
  layout.firstColumn = table.colLo;
  layout.lastColumn = table.colHi;
  if (switches.dxi) {
    // Cut to the first columns but never past the table's own last column.
    layout.lastColumn = std::min(table.colHi, 3);
    layout.decimals = 6;
  }
  // Shares the 80 columns among the table's columns, with some room for the row label. With "dxi"
  // and a last column of 3, e is 80 / 5 = 16, the width 15 and the point at position 9: eight
  // cells, the point and six decimals.
  int e = kScreenWidth / std::max(layout.lastColumn + 2, 1);
  int width = e > kWidestColumn + 1 ? kWidestColumn : std::max(e - 1, 1);
  layout.picture.assign(static_cast<std::size_t>(width), '#');
  int point = width - layout.decimals;  // 1-based position of the point
  if (layout.lastColumn < kFirstColumnWithoutPoint && point >= 1)
    layout.picture[static_cast<std::size_t>(point - 1)] = '.';
  return layout;
}

std::vector<std::string> DumpLines(std::string_view title, const TableView& table,
                                   const Switches& switches) {
  DumpLayout layout = DumpLayoutFor(table, switches);
  std::vector<std::string> lines{std::string(title)};
  for (int i = table.rowLo; i <= table.rowHi; ++i) {
    std::string line = laidIn(i, "###") + " ";
    for (int j = layout.firstColumn; j <= layout.lastColumn; ++j) line += laidIn(table.at(i, j), layout.picture);
    lines.push_back(std::move(line));
  }
  return lines;
}

int DumpTable(std::string_view title, const TableView& table, const Switches& switches, Ui* ui,
              const std::string& file) {
  std::string text;
  for (const std::string& line : DumpLines(title, table, switches)) text += line + kLineEnd;
  if (!ui) return platform::AppendToFile(file, text);

  // The screen is cleared while the file is written and comes back whole.
  platform::CursorState cursor = ui->screen.cursor;
  // Restores the screen when it goes out of scope at the return, after the write; the cursor is
  // put back by hand.
  SavedRect saved(ui->screen, 1, 1, kRows, kColumns);
  ClearRect(ui->screen, 1, 1, kRows, kColumns, ui->colours.normal);
  LocateCursor(ui->screen, 1, 1);
  int code = platform::AppendToFile(file, text);
  ui->screen.cursor = cursor;
  return code;
}

std::function<void(std::string_view, const TableView&)> MakeDumpHook(const Switches& switches, Ui* ui,
                                                                     std::string file) {
  // Holds the address of the switches, so later changes to them take effect; they and the Ui must
  // outlive the hook. The file name is the hook's own.
  return [switches = &switches, ui, file = std::move(file)](std::string_view title, const TableView& table) {
    DumpTable(title, table, *switches, ui, file);
  };
}

}  // namespace pnx
