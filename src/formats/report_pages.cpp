#include "formats/report_pages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/numbers.h"
#include "core/safe_text.h"
#include "platform/dosfiles.h"
#include "core/pictures.h"

namespace pnx {

namespace {

constexpr int kLineLength = 80;       // a laid-out line before trimming
constexpr int kColumnGap = 9;         // from the end of the labels to column 0
constexpr int kLabelPosition = 5;
constexpr int kPageLines = 60;
constexpr int kFileLineWidth = 90;    // longer lines are broken
constexpr int kRuleLength = 72;
constexpr int kWidestDigitPicture = kLineLength;
constexpr const char* kIndent = "    ";
constexpr const char* kLineEnd = "\r\n";
constexpr char kRuleChar = '\xC4';    // single horizontal line
constexpr char kFormFeed = '\f';
constexpr const char* kTabBlanks = "     ";

int KindOf(const std::string& label) {
  if (label.empty()) return kPlainRow;
  return label[0] == '@' ? kSpacedRow : label[0] == '!' ? kDoubleSpacedRow : kPlainRow;
}

std::string_view WithoutMark(const std::string& label) {
  std::string_view text(label);
  if (KindOf(label) != kPlainRow) text.remove_prefix(1);
  return text;
}

// The value of the number a text begins with (blanks skipped, a sign, digits
// and a fraction); `found` tells whether there were digits.
double LeadingNumber(std::string_view text, bool& found) {
  std::size_t i = text.find_first_not_of(' ');
  found = false;
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  double value = 0, scale = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && scale == 0) {
      scale = 1;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      found = true;
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        scale /= 10;
        value += (c - '0') * scale;
      }
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

// Writes text over the line from 1-based position `at`, never lengthening it;
// a position past the line writes nothing.
void Overwrite(std::string& line, int at, std::string_view text) {
  if (at < 1 || at > static_cast<int>(line.size())) return;
  const std::size_t from = static_cast<std::size_t>(at - 1);
  const std::size_t n = std::min(text.size(), line.size() - from);
  line.replace(from, n, text.substr(0, n));
}

void TrimTrailingBlanks(std::string& line) {
  const std::size_t end = line.find_last_not_of(' ');
  line.resize(end == std::string::npos ? 0 : end + 1);
}

int CellWidth(const ReportTable& table, int r, int s) {
  const std::string picture = CellPicture(table.picture(r, s));
  const bool dollar = picture.find("$$") != std::string::npos;
  return static_cast<int>(picture.size() + table.suffix(r, s).size()) - (dollar ? 1 : 0);
}

void MeasureLabels(const ReportTable& table, ReportLayout& layout) {
  layout.labelWidth = table.lastRow() >= 0 ? static_cast<int>(table.rowLabels[0].size()) : 0;
  for (int r = 1; r < table.lastRow(); ++r)
    layout.labelWidth = std::max(layout.labelWidth, static_cast<int>(WithoutMark(table.rowLabels[r]).size()));
}

// A cell widens its column only when it is in the last column or the next
// cell of its row holds something; the last row (a footnote) is not measured.
void MeasureColumns(const ReportTable& table, ReportLayout& layout) {
  const int last = table.lastColumn();
  layout.widths.assign(static_cast<std::size_t>(std::max(last + 1, 0)), 0);
  for (int r = 1; r < table.lastRow(); ++r) {
    int rowWidth = 0;
    for (int s = 0; s <= last; ++s) {
      const int width = CellWidth(table, r, s);
      if (s == last || !table.picture(r, s + 1).empty()) layout.widths[s] = std::max(layout.widths[s], width);
      rowWidth += width;
    }
    layout.tableWidth = std::max(layout.tableWidth, rowWidth);
  }
}

// Spreads the room left of the shared positions over the columns, one position
// to each in turn.
void ShareFreeSpace(const ReportTable& table, ReportLayout& layout) {
  const int target = table.sharedWidth - layout.labelWidth;
  if (layout.widths.size() < 2) return;
  while (layout.tableWidth < target) {
    for (int& width : layout.widths) {
      if (layout.tableWidth >= target) break;
      ++width;
      ++layout.tableWidth;
    }
  }
}

void PlaceColumns(ReportLayout& layout) {
  layout.starts.assign(layout.widths.size(), 0);
  for (std::size_t s = 0; s < layout.widths.size(); ++s)
    layout.starts[s] = s == 0 ? layout.labelWidth + kColumnGap : layout.starts[s - 1] + layout.widths[s - 1];
}

// The blanks that bring a cell's text to end one position before the next
// column (none with a single column).
int PadOf(const ReportLayout& layout, int s, std::size_t length) {
  if (layout.widths.size() <= 1) return 0;
  return std::max(layout.widths[s] - static_cast<int>(length) - 1, 0);
}

bool BlankFrom(const std::string& line, int from, int to) {  // 1-based, to excluded
  if (from < 1) return false;
  for (int at = from; at < to && at <= static_cast<int>(line.size()); ++at)
    if (line[static_cast<std::size_t>(at - 1)] != ' ') return false;
  return true;
}

// Writes cell (r, s) over the line. A number too wide for its picture keeps
// its end and every digit behind "%", running back over blank positions only
// (one blank kept after what the line holds there); where they are not blank
// its picture's positions show only "%".
void PlaceCell(std::string& line, const ReportTable& table, const ReportLayout& layout, int r, int s) {
  const std::string picture = CellPicture(table.picture(r, s));
  const bool number = picture.find('#') != std::string::npos;
  std::string text = number ? FormatNumberWhole(NumberText(table.cellValues[r][s]), picture) : picture;
  const int pad = PadOf(layout, s, picture.size());
  const int at = layout.starts[s];
  const int run = static_cast<int>(text.size()) - static_cast<int>(picture.size());
  if (run <= 0) {
    Overwrite(line, at, std::string(static_cast<std::size_t>(pad), ' ') + text + table.suffix(r, s));
    return;
  }
  Overwrite(line, at, std::string(static_cast<std::size_t>(pad), ' '));
  int from = at + pad - run;
  if (!BlankFrom(line, from - 1, at + pad)) {
    text.assign(picture.size(), '%');
    from = at + pad;
  }
  Overwrite(line, from, text + table.suffix(r, s));
}

std::string LayOutRow(const ReportTable& table, const ReportLayout& layout, int r, const ReportTrace& trace) {
  std::string line(kLineLength, ' ');
  Overwrite(line, kLabelPosition, WithoutMark(table.rowLabels[r]));
  for (int s = 0; s <= table.lastColumn(); ++s) {
    if (table.picture(r, s).empty()) continue;
    PlaceCell(line, table, layout, r, s);
    if (trace) trace(NumberText(static_cast<float>(s)) + " " + line);
  }
  TrimTrailingBlanks(line);
  if (trace) trace(line);
  return line;
}

std::string WithoutTabs(std::string text) {
  for (std::size_t at = text.find('\t'); at != std::string::npos; at = text.find('\t', at + 5))
    text.replace(at, 1, kTabBlanks);
  return text;
}

// One line of the file, broken after every 90 characters.
void PutLine(std::string& out, std::string_view text) {
  do {
    const std::size_t n = std::min<std::size_t>(text.size(), kFileLineWidth);
    out.append(text.substr(0, n));
    out += kLineEnd;
    text.remove_prefix(n);
  } while (!text.empty());
}

std::string Rule() { return kIndent + std::string(kRuleLength, kRuleChar); }

void PutHeader(std::string& out, const std::string& title) {
  PutLine(out, "");
  PutLine(out, "");
  PutLine(out, kIndent + title);
  PutLine(out, "");
  PutLine(out, Rule());
  PutLine(out, "");
}

void PutFooter(std::string& out) {
  PutLine(out, "");
  PutLine(out, Rule());
  out += kFormFeed;
}

}  // namespace

ReportTable ReportTable::Sized(int lastRow, int lastColumn) {
  ReportTable t;
  const auto rows = static_cast<std::size_t>(std::max(lastRow + 1, 0));
  const auto columns = static_cast<std::size_t>(std::max(lastColumn + 1, 0));
  t.rowLabels.assign(rows, "");
  t.cellValues.assign(rows, std::vector<float>(columns, 0.0f));
  t.cellFormats.assign(rows, std::vector<std::array<std::string, 3>>(columns));
  return t;
}

void ReportTable::set(int row, int column, float value, std::string picture, std::string suffix) {
  cellValues[row][column] = value;
  cellFormats[row][column][kPicturePlane] = std::move(picture);
  cellFormats[row][column][kSuffixPlane] = std::move(suffix);
}

void ReportTable::cutAfter(int last) {
  const auto rows = static_cast<std::size_t>(std::max(last + 1, 0));
  if (rows >= rowLabels.size()) return;
  rowLabels.resize(rows);
  cellValues.resize(rows);
  cellFormats.resize(rows);
}

std::string CellPicture(std::string_view planeText) {
  bool found = false;
  const double n = LeadingNumber(planeText, found);
  // A huge count would only build a picture the 80-column line cuts anyway.
  if (found && n == static_cast<int>(n) && n >= 1 && n <= kWidestDigitPicture)
    return std::string(static_cast<std::size_t>(n), '#');
  return std::string(planeText);
}

ReportLayout LayOutReport(const ReportTable& table, const ReportTrace& trace) {
  ReportLayout layout;
  MeasureLabels(table, layout);
  MeasureColumns(table, layout);
  ShareFreeSpace(table, layout);
  PlaceColumns(layout);
  for (int r = 0; r <= table.lastRow(); ++r) {
    layout.lines.push_back(LayOutRow(table, layout, r, trace));
    layout.kinds.push_back(KindOf(table.rowLabels[r]));
  }
  for (const std::string& note : table.notes) {
    std::string line(kLineLength, ' ');
    Overwrite(line, kLabelPosition, WithoutMark(note));
    TrimTrailingBlanks(line);
    layout.lines.push_back(line);
    layout.kinds.push_back(KindOf(note));
  }
  return layout;
}

std::string ReportFileText(const ReportLayout& layout) {
  std::string out;
  const std::string title = layout.lines.empty() ? "" : WithoutTabs(layout.lines[0]);
  std::size_t r = 1;
  do {
    PutHeader(out, title);
    int count = 6;
    // Rows go on while the page holds 60 lines or fewer: a row may start on
    // line 61, its empty lines pushing it further down.
    for (; r < layout.lines.size() && count <= kPageLines; ++r) {
      for (int blank = 0; blank < layout.kinds[r]; ++blank, ++count) PutLine(out, "");
      PutLine(out, kIndent + WithoutTabs(layout.lines[r]));
      ++count;
    }
    PutFooter(out);
  } while (r < layout.lines.size());
  return out;
}

Failure WriteReportFile(std::string_view text, std::string_view name) {
  const int code = platform::WriteWholeFile(name, PrintableText(text));
  if (code == 0) return {};
  std::string line = std::string(name) + " could not be written: " + platform::KitErrorText(code);
  std::error_code error;
  const std::optional<std::string> path = platform::HostPath(name);
  if (path && std::filesystem::is_directory(*path, error))
    line += ": a folder of that name is in the way; rename or remove it";
  return Failure::Of(code, {line});
}

}  // namespace pnx
