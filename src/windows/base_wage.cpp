/*
 * Runs the base-wage update from warning to result. UpdateBaseWages reads the wage base and the
 * classes, shows the current range, asks for a change and, once it is accepted, rebuilds the class
 * rates and writes them to disk. The rates are worked out afresh from the wage base's multiples
 * and the new scale, not by multiplying the old rates. Cancelling or a refusal returns 0, and the
 * file is written only after every class has passed its checks.
 */
#include "windows/base_wage.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/bounds.h"
#include "core/numbers.h"
#include "platform/keys.h"
#include "screen/boxes.h"
#include "screen/editfield.h"
#include "screen/keyboard.h"
#include "screen/status.h"
#include "screen/video.h"
#include "formats/company_load.h"
#include "session/data_load.h"
#include "formats/parameter_file.h"

namespace pnx {

namespace {

constexpr int kTextColumn = 5;
constexpr int kRangeRow = 4, kEntryRow = 8, kNewRangeRow = 10, kChoiceRow = 12, kRefusalRow = 6;
constexpr int kWarningRow = 18, kWarningWidth = 52;
constexpr int kEntryLength = 12;
// The search for the lowest rate starts here, and this stays the result when no class has a
// minimum between 0 and 100.
constexpr float kNoMinimum = 100;

constexpr const char* kWarning =
    "This selection will update the Year 0 wages stored on disk, and adjust"
    " other internal figures to match.  Hit ESC to cancel,"
    "  any other key to continue.";
constexpr const char* kEntryPrompt = "Enter % change (-1 = -100%, 1 = +100%): ";
constexpr const char* kChoicePrompt = "ENTER to accept, ESC to cancel, any other key to revise ";
constexpr const char* kRevisePrompt = "ESC to cancel, any other key to revise ";
constexpr const char* kStrikeAnyKey = "===> Strike any key to continue <===";

// A number as the program prints one among texts: its text, then a blank.
std::string printed(float value) { return NumberText(value) + " "; }

void text(Ui& ui, int row, const std::string& line) {
  WriteText(ui.screen, row, kTextColumn, line, ui.colours.normal);
}

void blankRow(Ui& ui, int row) {
  ClearRect(ui.screen, row, kTextColumn, row, kColumns, ui.colours.normal);
}

// The warning box: false when the user cancels with Esc.
bool confirmed(Ui& ui) {
  LocateCursor(ui.screen, kWarningRow, 1);
  MessageBox(ui, kWarning, kWarningWidth, ui.colours.boxScheme);
  const int key = GetKey(ui);
  RemoveMessageBox(ui);
  return key != key::Esc;
}

void drawHeading(Ui& ui) {
  ClearRect(ui.screen, 1, 1, kRows, kColumns, ui.colours.normal);
  WriteText(ui.screen, 1, 30, "UPDATE PNX BASE WAGES", ui.colours.normal);
  WriteText(ui.screen, 2, 29, std::string(23, '-'), ui.colours.normal);
}

// The screen's own prompt stands for the status line's.
int awaitKeyOnScreen(Ui& ui) {
  StatusLine(ui, msg::Blank);
  return GetKey(ui);
}

// Says why nothing was changed and waits for a key.
void showRefusal(Ui& ui, const Failure& failure) {
  // Clears whatever the entry loop or the progress text left below the heading, stopping short of
  // the last row.
  for (int row = kRangeRow; row < kRows; ++row) blankRow(ui, row);
  int row = kRangeRow;
  for (const std::string& line : failure.lines) text(ui, row++, line);
  // Leaves a blank row after the reasons: one line of them puts this on row 6, three lines on row
  // 8.
  text(ui, std::max(row + 1, kRefusalRow), "The base wages on disk were not changed.");
  text(ui, kChoiceRow, kStrikeAnyKey);
  awaitKeyOnScreen(ui);
}

// Asks until the entry is a change from -1 to 1; nullopt when the user leaves
// the entry with Esc.
std::optional<float> askChange(Ui& ui) {
  for (;;) {
    blankRow(ui, kEntryRow);
    text(ui, kEntryRow, kEntryPrompt);
    LocateCursor(ui.screen, kEntryRow, kTextColumn + static_cast<int>(std::string_view(kEntryPrompt).size()));
    const FieldResult entry = EditTextField(
        ui, {.text = "", .maxLength = kEntryLength, .digitsOnly = true, .attr = ui.colours.normal});
    if (entry.exit == FieldExit::Cancel) return std::nullopt;
    // An entry that is no number or is out of range gets no message; the loop clears the row and
    // asks again.
    if (std::optional<float> p = ChangeFromText(entry.text)) return p;
  }
}

// The entry loop: the accepted change, or nullopt when the user cancels. A
// change that would give a wage scale the I/S Adjustment Multiplier cannot
// hold is told with the scale's bounds and asked for again.
std::optional<float> chooseChange(Ui& ui, const WageRange& range, float scale) {
  for (;;) {
    const std::optional<float> p = askChange(ui);
    // Starting from Esc lets a cancelled entry skip the preview, yet still pass through the
    // clearing of the rows below before nullopt is returned.
    int key = key::Esc;
    if (p) {
      const std::string fault = ScaleFault(ScaleAfterChange(*p, scale));
      const WageRange changed = ChangedRange(range, *p);
      text(ui, kNewRangeRow,
           fault.empty() ? "New Range will be" + printed(changed.minv) + "to" + printed(changed.maxv) : fault);
      text(ui, kChoiceRow, fault.empty() ? kChoicePrompt : kRevisePrompt);
      key = awaitKeyOnScreen(ui);
      // Enter must not accept a change with a fault, so every key but Esc is turned into one that
      // means revise.
      if (!fault.empty() && key != key::Esc) key = ' ';
    }
    for (int row : {kEntryRow, kNewRangeRow, kChoiceRow}) blankRow(ui, row);
    if (key == key::Esc) return std::nullopt;
    if (key == key::Enter) return p;
  }
}

}  // namespace

// Halves go to the even cent: 0.125 becomes 0.12 and 0.375 becomes 0.38. The product is narrowed
// to float before rounding, which can decide a near tie: 1.015 is held as slightly less, but its
// product narrows to 101.5 and gives 1.02.
float RoundToCents(float x) {
  return f32(roundHalfEven(static_cast<double>(f32(static_cast<double>(x) * 100.0))) / 100.0);
}

WageRange CurrentWageRange(const ClassTable& classes) {
  WageRange range{kNoMinimum, 0};
  for (int c = 1; c <= kClasses; ++c) {
    if (classes(c).maxRate > range.maxv) range.maxv = classes(c).maxRate;
    // Classes with a minimum of 0 are passed over, or they would pull the low end of the range
    // down to 0.
    if (classes(c).minRate > 0 && classes(c).minRate < range.minv) range.minv = classes(c).minRate;
  }
  return range;
}

// A highest rate of 15.75 over a reference wage of 12.50 gives 1.26. As RebuildClassRates
// multiplies by the same wage, this recovers the scale in use when the largest maximum multiple is
// 1. ReadBaseWageData has already refused a wage that is not above 0.
float CurrentScale(float maxv, float w0) { return RoundToCents(f32(safeDiv(maxv, w0))); }

// The change is a fraction, so 0.05 on a scale of 1.20 gives 1.26. The rounded scale is the one
// checked, used for the rates and returned.
float ScaleAfterChange(float p, float scale) { return RoundToCents((p + 1.0f) * scale); }

std::string ScaleFault(float newScale) {
  // A scale of 0 (a change of -1) keeps the multiplier as it was.
  if (newScale == 0) return "";
  // The new scale is also the multiplier handed back to the caller, so it must lie within that
  // parameter's limits.
  const Bounds bounds = ParameterBoundsOf(kMiscGroup, kIncomeMultiplierParameter);
  if (bounds.holds(newScale)) return "";
  return "The I/S Adjustment Multiplier would be " + ValueText(newScale) + ", outside " + ValueText(bounds.lo) +
         " to " + ValueText(bounds.hi);
}

// A range of 8.00 to 15.50 with a change of 0.1 becomes 8.80 to 17.05.
WageRange ChangedRange(const WageRange& range, float p) {
  return {RoundToCents((p + 1.0f) * range.minv), RoundToCents((p + 1.0f) * range.maxv)};
}

std::optional<float> ChangeFromText(const std::string& text) {
  const std::string trimmed = TrimBlanks(text);
  std::size_t used = 0;
  const float p = LeadingNumber(trimmed, &used);
  // The number must take up the whole entry: an empty one or "0.05x" is refused. Since the entry
  // is a fraction, "5" is refused by the range check, while -1 and 1 themselves pass.
  if (used == 0 || used != trimmed.size()) return std::nullopt;
  if (p < -1 || p > 1) return std::nullopt;
  return p;
}

Failure ReadBaseWageData(BaseWageData& data) {
  // Both files are read into a local, so the caller's data changes only when both have loaded and
  // the reference wage is usable.
  BaseWageData read;
  if (Failure f = LoadWageBase(kWageBaseFile, read.wageBase); !f.ok) return f;
  read.w0 = f32(read.wageBase.d[0]);
  // Written as a negation so that a wage that is not a number is refused too.
  if (!(read.w0 > 0))
    return Failure::Of(std::string(kWageBaseFile) + " holds a reference wage of " + TrimBlanks(NumberText(read.w0)) +
                       "; the update needs one above 0");
  if (Failure f = LoadClasses(kClassFile, read.classes); !f.ok) return f;
  data = read;
  return {};
}

Failure RebuildClassRates(ClassTable& classes, const WageBase& wageBase, float scale) {
  const double w0 = f32(wageBase.d[0]);
  // Works on a copy, so a fault in a later class leaves none of the earlier ones changed in the
  // caller's table.
  ClassTable rebuilt = classes;
  for (int c = 1; c <= kClasses; ++c) {
    // Entry 0 is the reference wage, entry c the minimum multiple of class c and entry c + 25 its
    // maximum, so class 1 uses entries 1 and 26. A wage of 10, a multiple of 0.8 and a scale of
    // 1.05 give 8.40.
    const double minRate = wageBase.d[static_cast<std::size_t>(c)] * w0 * scale;
    const double maxRate = wageBase.d[static_cast<std::size_t>(c) + 25] * w0 * scale;
    // A rate no float holds is refused before it is narrowed.
    if (!(std::fabs(minRate) <= kRateBounds.hi) || !(std::fabs(maxRate) <= kRateBounds.hi))
      return Failure::Of(std::string(kWageBaseFile) + ": the multiples of class " + IntText(c) +
                         " give rates CLASS.REC cannot hold (above " + ValueText(kRateBounds.hi) + " an hour)");
    rebuilt(c).minRate = RoundToCents(f32(minRate));
    rebuilt(c).maxRate = RoundToCents(f32(maxRate));
    // CLASS.REC must read back at the next start.
    if (const std::string fault = ClassFault(rebuilt(c)); !fault.empty())
      return Failure::Of(std::string(kWageBaseFile) + ": the multiples of class " + IntText(c) +
                         " give rates CLASS.REC cannot hold (" + fault + ")");
  }
  classes = rebuilt;
  return {};
}

Failure WriteRebuiltClasses(const BaseWageData& data, float scale) {
  ClassTable classes = data.classes;
  // A refusal returns before SaveClasses, so the file is written with all the classes rebuilt or
  // not at all.
  if (Failure f = RebuildClassRates(classes, data.wageBase, scale); !f.ok) return f;
  return SaveClasses(kClassFile, classes);
}

float UpdateBaseWages(Ui& ui) {
  if (!confirmed(ui)) return 0;
  // Taken once the warning box is gone, so the box is not part of the saved picture.
  SavedRect whole(ui.screen, 1, 1, kRows, kColumns);
  drawHeading(ui);
  BaseWageData data;
  if (Failure read = ReadBaseWageData(data); !read.ok) {
    showRefusal(ui, read);
    return 0;
  }
  const WageRange range = CurrentWageRange(data.classes);
  const float scale = CurrentScale(range.maxv, data.w0);
  text(ui, kRangeRow,
       "Current wages range from" + printed(range.minv) + "to" + printed(range.maxv) + " $ per hour");
  const std::optional<float> p = chooseChange(ui, range, scale);
  if (!p) return 0;
  const float newScale = ScaleAfterChange(*p, scale);
  text(ui, kEntryRow, "Updating disk files...");
  if (Failure written = WriteRebuiltClasses(data, newScale); !written.ok) {
    showRefusal(ui, written);
    return 0;
  }
  blankRow(ui, kEntryRow);
  text(ui, kEntryRow, "Wages & related figures updated on disk by" + NumberText(*p * 100.0f) + "%");
  text(ui, kNewRangeRow, "Changes will not take effect until you exit & restart PNX");
  text(ui, kChoiceRow, kStrikeAnyKey);
  awaitKeyOnScreen(ui);
  // A change of -1 makes this 0, which the caller reads as no new multiplier, although the class
  // file has been written.
  return newScale;
}

}  // namespace pnx
