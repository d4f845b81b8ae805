/*
 * Runs the edit window of one user item: ten text fields are edited in a form, and the form is
 * written into the item when the cursor leaves a row or the window closes. After each store the
 * item is shown again, and while editing goes on the form is rebuilt from it, so the texts match
 * what was really stored. The amount fields are numbered in three rows of three years, and row and
 * year are computed from the field number.
 */
#include "windows/cost_estimate.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/bounds.h"
#include "core/numbers.h"
#include "screen/boxes.h"
#include "screen/editfield.h"
#include "screen/print_number.h"
#include "screen/video.h"

namespace pnx {

namespace {

constexpr int kTop = 17, kLeft = 5, kBottom = 24, kRight = 76;
constexpr uint8_t kBoxAttribute = 80;    // black on magenta
constexpr uint8_t kFieldAttribute = 82;  // green on magenta
constexpr uint8_t kAmountAreaAttribute = 84;  // red on magenta
constexpr std::size_t kDescriptionLength = 30;
constexpr int kLabelColumn = 21;     // the amount rows' labels
constexpr int kAmountAreaLeft = 40, kAmountAreaRight = 75;  // cleared for each item shown

// Entry 0 is a filler so that field numbers index directly. The order must match costfield, since
// amountRowOf and yearOf calculate with it.
constexpr CostEstimateField kFields[kCostEstimateFields + 1] = {
    {0, 0, 0, false},
    {20, 7, 30, false},
    {21, 40, 11, true}, {21, 52, 11, true}, {21, 64, 11, true},
    {22, 40, 11, true}, {22, 52, 11, true}, {22, 64, 11, true},
    {23, 40, 11, true}, {23, 52, 11, true}, {23, 64, 11, true},
};

struct AmountRow {
  int firstField;
  const UserAmountKind& kind;
  std::string_view picture;
  std::string_view label;
};
constexpr AmountRow kAmountRows[] = {
    {costfield::LumpSum, kUserAmountKinds[0], "######.##", "Lump Sum (000)"},
    {costfield::PerWorker, kUserAmountKinds[1], "#########", "Per Worker"},
    {costfield::PerHour, kUserAmountKinds[2], "######.##", "Per Hour"},
};

// Valid for fields 2 to 10. Field 6 gives (6 - 2) / 3 = 1, the per-worker row, and yearOf gives (6
// - 2) % 3 + 1 = 2, the second year.
const AmountRow& amountRowOf(int field) {
  return kAmountRows[(field - costfield::LumpSum) / 3];
}
int yearOf(int field) { return (field - costfield::LumpSum) % 3 + 1; }

// `amounts` is a pointer to a member of UserItem, so one expression reaches all three kinds. This
// overload returns a reference, which StoreForm assigns through.
float& amountOf(UserItem& item, int field) { return (item.*amountRowOf(field).kind.amounts)(yearOf(field)); }
float amountOf(const UserItem& item, int field) {
  return (item.*amountRowOf(field).kind.amounts)(yearOf(field));
}

// The number at the start of the text (after blanks), as far as it reads as
// one; 0 when nothing does.
float amountValue(const std::string& text) { return LeadingNumber(text); }

std::string repeated(uint8_t ch, int n) { return std::string(static_cast<std::size_t>(n), static_cast<char>(ch)); }

void editField(Ui& ui, CostEstimateForm& form, int field, int& exitKey) {
  const CostEstimateField& f = kFields[field];
  LocateCursor(ui.screen, f.row, f.column);
  EditField(ui, form.text[static_cast<std::size_t>(field)], f.width, f.number, false, exitKey,
            kFieldAttribute);
}

constexpr int kRefusalRow = 6, kRefusalWidth = 60;

}  // namespace

const CostEstimateField& CostEstimateFieldAt(int field) {
  // A number outside 1..10 falls back to the description field, so the array is not read out of
  // range.
  return kFields[field >= 1 && field <= kCostEstimateFields ? field : costfield::Description];
}

CostEstimateForm FormOf(const UserItem& item) {
  CostEstimateForm form;
  form.text[costfield::Description] = TrimBlanks(item.description);
  for (int f = costfield::LumpSum; f <= kCostEstimateFields; ++f) {
    float v = amountOf(item, f);
    form.text[static_cast<std::size_t>(f)] = v != 0 ? NumberText(v) : "";
  }
  return form;
}

std::string StoreForm(const CostEstimateForm& form, UserItem& item) {
  std::string description = form.text[costfield::Description].substr(0, kDescriptionLength);
  std::string refused;
  double sum = 0;
  for (int f = costfield::LumpSum; f <= kCostEstimateFields; ++f) {
    const AmountRow& row = amountRowOf(f);
    const float typed = amountValue(form.text[static_cast<std::size_t>(f)]);
    // An emptied field reads as 0, which clears the amount if the bounds admit 0. A refused value
    // leaves the item's amount alone, and only the first refusal is reported.
    if (row.kind.bounds.holds(typed))
      amountOf(item, f) = typed;
    else if (refused.empty())
      refused = std::string(row.label) + ", Year " + IntText(yearOf(f)) + ": " + OutsideText(typed, row.kind.bounds);
    // Adds what the item holds now, so a refused field counts with its kept amount, not the typed
    // one.
    sum += amountOf(item, f);
  }
  // Amounts of 100 and -100 cancel out, and a total of 0.4 rounds to 0; in both cases the
  // description stays blank.
  if (TrimBlanks(description).empty() && roundHalfEven(sum) != 0) description = "Unnamed";
  description.resize(kDescriptionLength, ' ');
  item.description = description;
  return refused;
}

int NextCostField(int field, int exitKey) {
  if (exitKey == fieldexit::Backward) return field == 1 ? kCostEstimateFields : field - 1;
  return field == kCostEstimateFields ? 1 : field + 1;
}

bool MoveStoresItem(int from, int to) {
  // Stepping back from field 1 to field 10 stores nothing yet; the typed description waits in the
  // form for the next store. Going forward from 10 to 1 does store.
  if (from == costfield::Description && to == kCostEstimateFields) return false;
  return CostEstimateFieldAt(from).row != CostEstimateFieldAt(to).row;
}

void DrawCostEstimateWindow(Ui& ui) {
  Screen& s = ui.screen;
  ClearRect(s, kTop, kLeft, kBottom, kRight, kBoxAttribute);
  DrawFrame(s, kTop, kLeft, kBottom, kRight, 1, kBoxAttribute);
  WriteText(s, 18, 7, "  Description" + std::string(30, ' ') + "Estimated Cost", kBoxAttribute);
  WriteText(s, 19, 7, repeated(196, 30) + "      Year 1      Year 2      Year 3", kBoxAttribute);
  const std::string rule = repeated(196, 10);
  // The amount fields are 11 wide from 40, 52 and 64; the rules of 10 from 41, 53 and 65 end on
  // the same columns, 50, 62 and 74.
  WriteText(s, 20, 41, rule + "  " + rule + "  " + rule, kBoxAttribute);
  for (const AmountRow& r : kAmountRows)
    WriteText(s, kFields[r.firstField].row, kLabelColumn, r.label, kBoxAttribute);
}

void ShowUserItem(Ui& ui, const UserItem& item) {
  Screen& s = ui.screen;
  ClearRect(s, 21, kAmountAreaLeft, 23, kAmountAreaRight, kAmountAreaAttribute);
  WriteText(s, kFields[costfield::Description].row, kFields[costfield::Description].column,
            TrimBlanks(item.description), kFieldAttribute);
  for (const AmountRow& r : kAmountRows) {
    // As the output windows print: a number too wide for its picture runs on
    // leftwards over blank cells only, never over the label or the year before.
    int used = kLabelColumn - 1 + static_cast<int>(r.label.size());
    // `used` starts at the last column of the label, 34 for "Lump Sum (000)", and is declared
    // outside this loop so that it serves the row's three years.
    for (int f = r.firstField; f < r.firstField + 3; ++f) {
      const float v = amountOf(item, f);
      if (v != 0)
        PrintFigure(s, kFields[f].row, kFields[f].column, v, r.picture, ui.colours.bright, used, kAmountAreaRight);
    }
  }
}

namespace {

// An amount the exercise cannot mean is told over the window, and the
// amount stored before is kept.
void storeTelling(Ui& ui, const CostEstimateForm& form, UserItem& item) {
  const std::string refused = StoreForm(form, item);
  // Shown before the message, so the kept amount is already visible while the refusal is read.
  ShowUserItem(ui, item);
  if (!refused.empty())
    TellUntilKey(ui, refused + ".  The amount was not changed.  Press any key to go on.", kRefusalRow,
                 kRefusalWidth);
}

}  // namespace

int FreeUserItem(const UserItems& items) {
  for (int i = UserItems::lo; i <= UserItems::hi; ++i)
    if (!items(i).inUse()) return i;
  return 0;
}

void EditUserItem(CostEstimateContext& context, int number) {
  if (number < UserItems::lo || number > UserItems::hi) return;
  Ui& ui = context.ui;
  UserItem& item = context.userItems(number);
  SavedRect saved(ui.screen, kTop, kLeft, kBottom, kRight);
  DrawCostEstimateWindow(ui);
  // Leading blanks go too, so the stored description is left-aligned and 30 long before inUse is
  // asked.
  std::string trimmed = TrimBlanks(item.description);
  trimmed.resize(kDescriptionLength, ' ');
  item.description = trimmed;
  // An item out of use starts empty: amounts without a description count for nothing.
  CostEstimateForm form;
  if (item.inUse()) {
    ShowUserItem(ui, item);
    form = FormOf(item);
  }
  int field = costfield::Description;
  for (;;) {
    int exitKey = fieldexit::Forward;
    editField(ui, form, field, exitKey);
    // Any other exit key closes the window, Esc included, and the store after the loop still runs.
    if (exitKey != fieldexit::Forward && exitKey != fieldexit::Backward) break;
    int next = NextCostField(field, exitKey);
    if (MoveStoresItem(field, next)) {
      storeTelling(ui, form, item);
      // Brings the texts back in line with the item: "5x" turns into the number read, a refused
      // text into the kept amount.
      form = FormOf(item);
    }
    field = next;
  }
  storeTelling(ui, form, item);
}

}  // namespace pnx
