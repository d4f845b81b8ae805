/*
 * Shows a framed panel of numbered values over the screen and lets the user change them one at a
 * time. EditParameterGroup copies a group into vectors counted from 1, hands them with their
 * bounds to EditParameters and writes them back afterwards. EditParameters takes its rows and
 * columns from LayOutParameters, draws the panel once, then loops on keys: a key moves the
 * highlight, starts an edit or, with Esc, ends the loop. An edited number enters the vector only
 * after it passes its bounds.
 */
#include "windows/parameter_editor.h"

#include <algorithm>
#include <cfloat>

#include "core/numbers.h"
#include "platform/keys.h"
#include "screen/boxes.h"
#include "screen/editfield.h"
#include "screen/keyboard.h"
#include "screen/print_number.h"
#include "screen/status.h"
#include "screen/video.h"
#include "formats/parameter_file.h"

namespace pnx {

namespace {

constexpr int kLeftColumn = 2, kRightColumn = 79, kLabelColumn = 4, kTitleColumn = 6;
constexpr int kLastUsableRow = 24;
constexpr int kRefusalRow = 10, kRefusalWidth = 60;
constexpr int kSingleLines = 1;
constexpr uint8_t kTeeDown = 194, kTeeUp = 193, kVertical = 179;
constexpr uint8_t kDoubleLeft = 198, kDoubleLine = 205, kDoubleRight = 181, kDoubleCross = 216;

// Element 0 is not a parameter, so a vector of 6 holds parameters 1 to 5. An empty vector gives
// -1, which EditParameters turns away together with 0.
int countOf(const std::vector<float>& values) { return static_cast<int>(values.size()) - 1; }

void drawPanel(Ui& ui, const ParameterLayout& at, const std::vector<std::string>& labels, int count,
               uint8_t attr) {
  Screen& s = ui.screen;
  ClearRect(s, at.top, kLeftColumn, at.bottom, kRightColumn, attr);
  DrawFrame(s, at.top, kLeftColumn, at.bottom, kRightColumn, kSingleLines, attr);
  s.putCell(at.top, at.lineColumn, kTeeDown, attr);
  for (int r = at.top + 1; r < at.bottom; ++r) s.putCell(r, at.lineColumn, kVertical, attr);
  s.putCell(at.bottom, at.lineColumn, kTeeUp, attr);
  // The separator lies between the title row and the first value row. It is drawn after the
  // vertical line because its cross must replace the plain line cell where the two meet.
  const int separator = at.top + 2;
  s.putCell(separator, kLeftColumn, kDoubleLeft, attr);
  for (int c = kLeftColumn + 1; c < kRightColumn; ++c) s.putCell(separator, c, kDoubleLine, attr);
  s.putCell(separator, kRightColumn, kDoubleRight, attr);
  s.putCell(separator, at.lineColumn, kDoubleCross, attr);
  // A list with fewer labels than values leaves the remaining rows unlabelled instead of reading
  // past its end. Label 0 is the panel's title.
  auto labelOf = [&](int k) {
    return k < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(k)] : std::string();
  };
  WriteText(s, at.firstRow - 2, kTitleColumn, labelOf(0), attr);
  for (int k = 1; k <= count; ++k)
    WriteText(s, at.rowOf(k), kLabelColumn, labelOf(k).substr(0, static_cast<std::size_t>(at.labelWidth)), attr);
}

// The highlight is only a different digitAttr; passing normalAttr twice shows the value without
// it.
void showValue(Ui& ui, const ParameterLayout& at, int k, float value, std::string_view picture,
               uint8_t normalAttr, uint8_t digitAttr) {
  PrintNumber(ui, value, picture, normalAttr, digitAttr, at.rowOf(k), at.valueColumn);
}

// The parameter a key moves the highlight to, or 0 when the key is no move.
int movedTo(int key, int current, int count) {
  // Moves wrap at both ends: with 5 parameters, Down on 5 gives 1 and Up on 1 gives 5. Parameters
  // count from 1, which leaves 0 free to mean no move.
  switch (key) {
    case key::Down: case key::Right: case key::Tab: case key::Enter:
      return current == count ? 1 : current + 1;
    case key::Up: case key::Left: case key::ShiftTab:
      return current == 1 ? count : current - 1;
    case key::Home: case key::PgUp: return 1;
    case key::End: case key::PgDn: return count;
    default: return 0;
  }
}

bool startsNewValue(int key) {
  return (key >= '0' && key <= '9') || key == '+' || key == '-' || key == '.' || key == '$';
}

// The text an edit starts from: the value itself for F2, else the typed
// character with the rest of the field blank.
std::string editTextFor(int key, float value, int pictureLength) {
  if (key != key::F2)
    return std::string(1, static_cast<char>(key)) + std::string(static_cast<std::size_t>(pictureLength - 1), ' ');
  std::string text = NumberText(value);
  // The number is set right-aligned in two cells less than the picture: with a picture of 12,
  // "3.5" gets 7 blanks in front to fill 10. A longer text is kept whole.
  const std::size_t width = static_cast<std::size_t>(std::max(pictureLength - 2, 1));
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Edits the value of parameter k in its field; Esc keeps it.
float editValue(Ui& ui, const ParameterLayout& at, int k, float value, int key, int pictureLength,
                uint8_t normalAttr, uint8_t highlightAttr) {
  const int row = at.rowOf(k);
  ClearRect(ui.screen, row, at.valueColumn, row, at.valueColumn + pictureLength - 1, normalAttr);
  LineRequest request;
  request.text = editTextFor(key, value, pictureLength);
  request.row = row;
  request.col = at.valueColumn;
  // A typed character stays and typing goes on after it.
  request.resume = key != key::F2;
  request.cursorPos = 2;
  request.numberOnly = true;
  request.normalAttr = normalAttr;
  request.editAttr = highlightAttr;
  const LineResult edited = EditTextLine(ui, request);
  ClearRect(ui.screen, row, at.valueColumn, row, at.valueColumn + pictureLength - 1, normalAttr);
  // Esc hands back the float itself, not its printed text read again, so no digits are lost. Any
  // other key that ends the edit takes the number from the text.
  return edited.key == key::Esc ? value : LeadingNumber(edited.text);
}

}  // namespace

// Example with 5 values and a picture of 12: firstRow is 8, spacing (24 - 8) / 5 = 3 and top 5.
// The line stands in column 65 and the field fills columns 67 to 78, just inside the frame at 79.
// Labels get 60 cells from column 4, ending at 63, which leaves a blank before the line. A spacing
// of -1 asks for this spreading; another value is used as given, but at least 1.
ParameterLayout LayOutParameters(int count, int pictureLength, int spacing) {
  ParameterLayout at;
  const int n = std::max(count, 1);
  at.firstRow = n > 15 ? 7 : 8;
  at.spacing = spacing == -1 ? (kLastUsableRow - at.firstRow) / n : spacing;
  at.spacing = std::max(at.spacing, 1);  // more rows than the screen holds: one per row
  at.top = at.firstRow - 3;
  at.bottom = at.rowOf(n) + 1;
  at.lineColumn = 77 - pictureLength;
  at.valueColumn = 79 - pictureLength;
  at.labelWidth = std::max(72 - pictureLength, 0);
  return at;
}

void EditParameters(Ui& ui, std::vector<float>& values, const std::vector<std::string>& labels,
                    std::string_view picture, int spacing, uint8_t normalAttr, uint8_t highlightAttr,
                    const std::vector<Bounds>& bounds) {
  const int count = countOf(values);
  if (count < 1) return;
  const int pictureLength = static_cast<int>(picture.size());
  const ParameterLayout at = LayOutParameters(count, pictureLength, spacing);
  // Must come before drawPanel, which clears this same rectangle.
  SavedRect under(ui.screen, at.top, kLeftColumn, at.bottom, kRightColumn);
  drawPanel(ui, at, labels, count, normalAttr);
  for (int k = 1; k <= count; ++k)
    showValue(ui, at, k, values[static_cast<std::size_t>(k)], picture, normalAttr, normalAttr);
  StatusLine(ui, msg::ParameterEditor);
  int current = 1;
  for (;;) {
    // Refers to the caller's element, so an accepted number is stored at once and Esc at the panel
    // does not undo earlier edits.
    float& value = values[static_cast<std::size_t>(current)];
    showValue(ui, at, current, value, picture, normalAttr, highlightAttr);
    const int key = GetKey(ui);
    if (key == key::Esc) return;
    if (key == key::F2 || startsNewValue(key)) {
      const float typed = editValue(ui, at, current, value, key, pictureLength, normalAttr, highlightAttr);
      const std::size_t k = static_cast<std::size_t>(current);
      // The model computes only with values the parameter files may hold.
      if (k < bounds.size() && !bounds[k].holds(typed)) {
        const std::string label = k < labels.size() ? TrimBlanks(labels[k]) : std::string("The value");
        TellUntilKey(ui,
                     label + " must be from " + ValueText(bounds[k].lo) + " to " + ValueText(bounds[k].hi) +
                         "; " + ValueText(typed) + " is not kept.  Press any key to go on.",
                     kRefusalRow, kRefusalWidth);
        StatusLine(ui, msg::ParameterEditor);
        // The value was not assigned, so the top of the loop prints the old number back into the
        // field the edit had cleared, still highlighted.
        continue;
      }
      value = typed;
      continue;
    }
    if (const int next = movedTo(key, current, count); next != 0) {
      // Must run before current changes: it repaints the parameter being left without highlight,
      // and the next pass highlights the new one.
      showValue(ui, at, current, value, picture, normalAttr, normalAttr);
      current = next;
    }
  }
}

void EditParameterGroup(Ui& ui, ParameterGroups& params, int group) {
  if (group < 1 || group > 6) return;
  const int count = ParameterGroup(group).count;
  std::vector<float> values(static_cast<std::size_t>(count) + 1, 0.0f);
  // Slot 0 keeps the full float range as filler; the loop replaces the others with the group's own
  // bounds.
  std::vector<Bounds> bounds(static_cast<std::size_t>(count) + 1, Bounds{-FLT_MAX, FLT_MAX});
  for (int i = 1; i <= count; ++i) {
    values[static_cast<std::size_t>(i)] = params(group, i);
    bounds[static_cast<std::size_t>(i)] = ParameterBoundsOf(group, i);
  }
  EditParameters(ui, values, ParameterLabels(group), kParameterPicture, -1, ui.colours.normal,
                 ui.colours.reverse, bounds);
  // Esc is the only way out of the editing loop, so everything is written back without asking;
  // untouched values return as they were read.
  for (int i = 1; i <= count; ++i) params(group, i) = values[static_cast<std::size_t>(i)];
}

}  // namespace pnx
