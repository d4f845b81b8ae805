// Printable reports: a table of row labels, cell values and cell pictures,
// laid out as lines of aligned columns, paged into the report file
// "Report.txt" (code page 437, CR LF line ends, a form feed after each page)
// (what the program shows and prints).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace pnx {

constexpr const char* kReportFile = "Report.txt";

// The positions labels and columns share in a report's line.
constexpr int kReportSharedWidth = 68;

// Planes of a cell's format: 1 the picture, 2 the suffix written after it
// (plane 0 is kept but never read).
constexpr int kPicturePlane = 1, kSuffixPlane = 2;

// Rows 0..R (row 0 the title and the column headings, row R usually a
// footnote) by columns 0..C. A label beginning with "@" gets one empty line
// before it in the file, "!" two.
struct ReportTable {
  std::vector<std::string> rowLabels;
  std::vector<std::vector<float>> cellValues;
  std::vector<std::vector<std::array<std::string, 3>>> cellFormats;
  // Lines below the footnote, not measured: each written from the labels'
  // position, its "@" or "!" spacing it like a label.
  std::vector<std::string> notes = {};
  // Labels and columns share this many positions: the free space is spread
  // over the columns up to it.
  int sharedWidth = kReportSharedWidth;

  // An empty table of rows 0..lastRow and columns 0..lastColumn.
  static ReportTable Sized(int lastRow, int lastColumn);
  int lastRow() const { return static_cast<int>(rowLabels.size()) - 1; }
  int lastColumn() const { return cellFormats.empty() ? -1 : static_cast<int>(cellFormats[0].size()) - 1; }
  // A cell's value, picture and suffix.
  void set(int row, int column, float value, std::string picture, std::string suffix = {});
  const std::string& picture(int row, int column) const { return cellFormats[row][column][kPicturePlane]; }
  const std::string& suffix(int row, int column) const { return cellFormats[row][column][kSuffixPlane]; }
  // Keeps rows 0..lastRow.
  void cutAfter(int lastRow);
};

// The picture a cell's plane-1 text stands for: a whole number n from 1 to
// 80 becomes n "#" characters; anything else stays as it is.
std::string CellPicture(std::string_view planeText);

// Row kinds: 0 plain, 1 one empty line before ("@"), 2 two ("!").
constexpr int kPlainRow = 0, kSpacedRow = 1, kDoubleSpacedRow = 2;

struct ReportLayout {
  int labelWidth = 0;
  int tableWidth = 0;
  std::vector<int> widths, starts;  // per column; starts are 1-based line positions
  std::vector<std::string> lines;   // rows 0..R then the notes, trailing blanks removed
  std::vector<int> kinds;
};

// Called with each stage of a line as it is built: after every cell placed
// (the column index in front) and once trimmed.
using ReportTrace = std::function<void(const std::string& text)>;

// Measures the columns and lays out every row. Pure.
ReportLayout LayOutReport(const ReportTable& table, const ReportTrace& trace = {});

// The report file's bytes: pages under a header with the title line, each
// taking rows while it holds 60 lines or fewer and closed by a footer and a
// form feed.
std::string ReportFileText(const ReportLayout& layout);

// Writes the file whole (a temporary file, then a rename), so a failed write
// leaves the previous report as it was. A failure names the file, the kit
// error's words and a folder of the file's name in the way.
Failure WriteReportFile(std::string_view text, std::string_view name = kReportFile);

}  // namespace pnx
