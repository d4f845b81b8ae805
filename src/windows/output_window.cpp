/*
 * Turns a command, such as next window, job or pay period, into a run of the model and a framed
 * table of its results. OutputWindowCommand builds a Manager, which settles the window and the
 * selections, through pick lists where needed, then runs the model, fills the OutputTable and
 * draws it. Filling must come before drawing, because the table's shape is compared with the one
 * kept in OutputDrawState, and frame and labels are drawn again only when they differ.
 * OutputDrawState also holds the screen under the window, which CloseOutputWindow puts back.
 * Window numbers come in two kinds: the entry in the current list, and the internal number, which
 * is the entry plus the list's offset.
 */
#include "windows/output_window.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "core/numbers.h"
#include "screen/print_number.h"
#include "screen/status.h"
#include "core/textops.h"
#include "variables/gather.h"


namespace pnx {

namespace {

// --- the fixed texts and shapes of the windows ---------------------------------

constexpr std::array<std::string_view, kOutputListEntries + 1> kListNames = {
    "",
    "Workforce",
    "Output & Sales (Units)",
    "Cost of Layoffs",
    "Voluntary Severance",
    "Income Summary",
    "Annual Labor Costs",
    "Employee Paystub",
    "Benefit Summary",
    "Severance Payments",
    "Job Select",
    "Pay Period Select",
};

// The fixed description of one internal window. Entry 0 of kWindows is empty and stands for "no
// such window": no rows, no labels and run mode 0.
struct WindowLayout {
  int runMode;
  int rows;  // R
  // Has to agree with changePicture: this flag doubles the number of table columns, while the
  // drawing treats the columns as pairs whenever changePicture is not empty.
  bool changeColumns;
  std::string_view picture;      // every row's, unless the pay period decides
  std::string_view lastPicture;  // the last row's when it differs
  std::string_view changePicture;
  // When set, picture is left empty and SetPictures takes the picture from kPeriodPictures
  // instead.
  bool periodPictures;
  std::array<std::string_view, kMaxOutputRows + 1> labels;  // title, then rows
};

// Index = internal window; "\xEB" is the delta sign of the change rows.
constexpr std::array<WindowLayout, kOutputWindows + 1> kWindows = {{
    {},
    {2, 9, false, "######", "", "", false,
     {"Workforce", "G'ville Start", "Attrition", "Layoffs", "Vol Severance", "G'ville Final",
      "Newton Start", "New Hires", "Newton Final", "DGB Total"}},
    {5, 10, false, "#####.#", "", "", false,
     {"Output & Sales", "Grandville Base", "\xEB Hours Worked", "\xEB Skill & Tenure",
      "\xEB Equipment", "\xEB Forecast", "Grandville Net", "Newton", "Total Output", "Unit Demand",
      "Unit Sales"}},
    {5, 8, false, "###,###", "", "", false,
     {"Layoffs", "Skilled", "Operators", "Assemblers", "Inspectors", "General Help", "Total",
      "Remaining", "Severance ($K)"}},
    {2, 3, false, "###,###", "", "", false, {"VSP", "# Eligible", "Est. Accept", "Cost ($K)"}},
    {6, 9, true, "####.##", "", "+###%", false,
     {"I/S ($Millions)", "Net Sales", "G'ville Labor", "Newton Labor", "Total COGS", "Gross Profit",
      "S&A Expense", "Other Expense", "Sharing", "PAT"}},
    {7, 8, true, "###,###", " $##.##", " +###%", false,
     {"G'ville Labor Costs ($K)", "Total Wage Bill", "COLA (included above)", "Gainsharing",
      "Health & Pension", "SUB", "Total", "Including Overhead", "Per Hour Worked"}},
    {7, 11, false, "", "", "", true,
     {"Paystub", "Hours worked", "Straight Time ($)", "Overtime", "Gainsharing", "Gross Pay",
      "Fed, State & FICA", "Health Plan", "Pension Plan", "UMP Dues", "Net Pay",
      "Real Net (Yr 0=100)"}},
    {8, 4, false, "", "", "", true,
     {"Benefit Summary", "Value of Paid Time Off", "DGB Health Contribution",
      "DGB Pension Contribution", "Total"}},
    {8, 4, false, " ####", "", "", false,
     {"Severance Payments", "Annual SUB Funding / Emp", "Total Severance Pay ($K)", "VSP Total ($K)",
      "Approx. Monthly Pension ($)"}},
}};

// The first three choices of the job list, by choice number; the single jobs follow from choice 4
// on (JobChoiceNames). Index 0 is unused because lists count from 1.
constexpr std::array<std::string_view, 4> kAverageNames = {"", "Average Employee", "Average Skilled",
                                                           "Average Unskilled"};

// The picture of the pay-period windows' figures, by pay period (0 unset).
constexpr std::array<std::string_view, kPayPeriods + 1> kPeriodPictures = {
    "#####.##", "#####.##", "#####.##", "###,###", "####,###"};

constexpr int kListLevel = kMenuLevels;  // above any menu the input window was opened from
constexpr uint8_t kShadow = 0x08;
// The length of kPleaseWait, blanks included. It is also the number of cells kept in underWait and
// put back by DrawValues, so the text and this number must change together.
constexpr int kWaitLength = 13;
constexpr std::string_view kPleaseWait = " Please Wait ";
constexpr uint8_t kDelta = 0xEB;

// A number outside 1..kOutputWindows gets the empty layout 0, so callers can index without
// checking first.
const WindowLayout& LayoutOf(int window) {
  return kWindows[static_cast<std::size_t>(window >= 1 && window <= kOutputWindows ? window : 0)];
}

std::string_view PeriodPicture(int payPeriod) {
  return kPeriodPictures[static_cast<std::size_t>(payPeriod >= 1 && payPeriod <= kPayPeriods ? payPeriod : 0)];
}

std::string PeriodName(int payPeriod) { return PayPeriodFor(payPeriod, 0, 0).name; }

// Steps past one end land on the other end, whatever the distance: with limits 1 and 9, 10 gives 1
// and 0 gives 9. This also serves window 0 (none yet), where -1 gives the last window.
int Wrap(int value, int lo, int hi) { return value > hi ? lo : value < lo ? hi : value; }

// Divides in double and rounds to float once, at the end.
float Thousands(float x) { return f32(double{x} / 1000.0); }

// --- filling the table ------------------------------------------------------------

void FillWorkforce(OutputTable& t, const ResultTables& r, int years) {
  for (int y = 1; y <= years; ++y) {
    // The start of a year is the end of the year before, so year 1 reads column 0 of EmpDist.
    t.values(1, y) = r.EmpDist(1, y - 1);
    // Departures are shown as negative figures, so the column reads from the starting number down
    // to the final one.
    t.values(2, y) = -r.Layoffs(7, y);
    t.values(3, y) = -r.Layoffs(6, y);
    t.values(4, y) = -r.VSPEmp(2, y);
    t.values(5, y) = r.EmpDist(1, y);
    t.values(6, y) = r.EmpDist(3, y - 1);
    t.values(8, y) = r.EmpDist(3, y);
    // New hires are not read from the results but worked out from rows 6 and 8, which is why row 8
    // is filled before row 7. A start of 200 and a final count of 230 give 30.
    t.values(7, y) = t.values(8, y) - t.values(6, y);
    t.values(9, y) = r.EmpDist(5, y);
  }
}

void FillOutput(OutputTable& t, const ResultTables& r, int years) {
  // Rows of Produce in the order of the window's labels: the first six are taken as they stand,
  // then 13, 14, 16 and 17 become table rows 7 to 10.
  constexpr int kRows[] = {1, 2, 3, 4, 5, 6, 13, 14, 16, 17};
  for (int y = 1; y <= years; ++y)
    for (int k = 0; k < 10; ++k) t.values(k + 1, y) = r.Produce(kRows[k], y);
}

void FillLayoffs(OutputTable& t, const ResultTables& r, int years) {
  for (int y = 1; y <= years; ++y) {
    for (int k = 1; k <= 6; ++k) t.values(k, y) = r.Layoffs(k, y);
    t.values(7, y) = r.EmpDist(1, y);
    // LabCost is read at its odd columns here: years 1, 2 and 3 take columns 1, 3 and 5. The label
    // gives the figure in thousands.
    t.values(8, y) = Thousands(r.LabCost(13, 2 * y - 1));
  }
}

void FillSeveranceOffer(OutputTable& t, const ResultTables& r, int years) {
  for (int y = 1; y <= years; ++y) {
    t.values(1, y) = r.VSPEmp(1, y);
    t.values(2, y) = r.VSPEmp(2, y);
    t.values(3, y) = Thousands(r.VSPEmp(3, y));
  }
}

void FillIncome(OutputTable& t, const ResultTables& r, int years) {
  constexpr int kRows[] = {1, 2, 3, 8, 9, 11, 12, 15, 19};
  // Says which rows have a change figure. The others keep the 0 that FillOutputTable put in every
  // cell, and DrawValues shows a change of 0 as blanks.
  constexpr bool kChange[] = {true, true, false, true, true, false, false, false, true};
  for (int y = 1; y <= years; ++y)
    for (int k = 0; k < 9; ++k) {
      // Each year takes two columns, the amount in the odd one and its change in the even one:
      // year 2 fills columns 3 and 4.
      t.values(k + 1, 2 * y - 1) = r.IncomeS(kRows[k], 2 * y - 1);
      if (kChange[k]) t.values(k + 1, 2 * y) = r.IncomeS(kRows[k], 2 * y);
    }
}

void FillLabourCosts(OutputTable& t, const ResultTables& r, int years) {
  for (int row = 1; row <= 8; ++row)
    for (int c = 1; c <= 2 * years; ++c) {
      const float v = r.ALabCost(row, c);
      // Only the amounts (odd columns) of rows 1 to 7 are cut to thousands. Row 8 is a cost per
      // hour and the even columns are changes, so both stay as they are.
      t.values(row, c) = (c % 2 == 1 && row <= 7) ? Thousands(v) : v;
    }
}

void FillPaystub(OutputTable& t, const ResultTables& r, int years) {
  for (int y = 1; y <= years; ++y)
    for (int row = 1; row <= 11; ++row) t.values(row, y) = r.Paystub(row, y);
}

void FillBenefits(OutputTable& t, const ResultTables& r, int years, float periodHours) {
  // The results are scaled by the hours of the chosen pay period, so periodHours must be up to
  // date before the table is filled; DrawStep calls SelectPayPeriod first for this window.
  for (int y = 1; y <= years; ++y)
    for (int row = 1; row <= 4; ++row) t.values(row, y) = f32(double{r.BenefitSummary(row, y)} * periodHours);
}

void FillSeverancePay(OutputTable& t, const ResultTables& r, int years) {
  for (int y = 1; y <= years; ++y)
    for (int row = 1; row <= 4; ++row) {
      const float v = r.SeverancePay(row, y);
      // Rows 2 and 3 are the totals labelled ($K); rows 1 and 4 are amounts per person and stay in
      // full.
      t.values(row, y) = (row == 2 || row == 3) ? Thousands(v) : v;
    }
}

// Sets just the pictures that differ and leaves the rest empty, relying on OutputTable::pictureOf
// to fall back to pictures[1]. In window 6, pictures[1] serves rows 1 to 7 and pictures[8] the
// cost per hour.
void SetPictures(OutputTable& t, const WindowLayout& layout, int payPeriod) {
  for (std::string& p : t.pictures) p.clear();
  t.pictures[1] = layout.periodPictures ? PeriodPicture(payPeriod) : layout.picture;
  t.pictureCount = 1;
  if (!layout.lastPicture.empty()) {
    t.pictureCount = layout.rows;
    t.pictures[static_cast<std::size_t>(layout.rows)] = layout.lastPicture;
  }
  t.changePicture = layout.changePicture;
}

// --- drawing ---------------------------------------------------------------------

uint8_t FrameColour(const Ui& ui) {
  return MakeAttribute(ui.colours.FgMap[0], ui.colours.BgMap[3]);
}
uint8_t HeadingColour(const Ui& ui) {
  return MakeAttribute(ui.colours.FgMap[4], ui.colours.BgMap[3]);
}

// Writes text from (row, col) up to column `last`, so nothing runs past the
// window into the screen it does not cover.
void WriteClipped(Screen& s, int row, int col, std::string_view text, uint8_t attr, int last) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (c > last) break;
    s.putCell(row, c, static_cast<uint8_t>(text[i]), attr);
  }
}

// A figure of a row drawn from left to right (PrintFigure's rule), its cells
// kept: laid again only when the value, its picture or the room before it
// differ from what this cell showed last.
void WriteFigure(Screen& s, ShownValue& kept, int row, int col, float value, std::string_view picture,
                 uint8_t attr, int& used, int last) {
  // The blank cells a figure may spread into to its left, given that `used` is the last column
  // taken so far in this row.
  const int room = col - used - 2;
  // Compared as bits, so the test is exact: 0 and -0 count as different, and a NaN equals itself,
  // which a float comparison would deny.
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  // A picture length of 0 marks a slot that holds nothing. The cell's position is not compared: it
  // is fixed until the frame is drawn again, and that clears all the slots.
  const bool same = kept.pictureLength != 0 && kept.valueBits == bits && kept.room == room &&
                    std::string_view(kept.picture.data(), kept.pictureLength) == picture;
  if (!same) {
    const FittedNumber fitted = FitNumber(value, picture, room);
    // Emptied before the size check, so a figure too long to keep does not leave the old text
    // behind as if it still belonged to this cell.
    kept.pictureLength = 0;
    if (picture.empty() || picture.size() > kept.picture.size() || fitted.cells.size > kept.text.size()) {
      PutFigure(s, row, col, fitted, attr, used, last);  // too long to keep
      return;
    }
    std::copy(picture.begin(), picture.end(), kept.picture.begin());
    std::copy(fitted.cells.chars.begin(), fitted.cells.chars.begin() + static_cast<long>(fitted.cells.size),
              kept.text.begin());
    kept.valueBits = bits;
    kept.room = static_cast<int16_t>(room);
    kept.lead = static_cast<int16_t>(fitted.lead);
    kept.pictureLength = static_cast<uint8_t>(picture.size());
    kept.textLength = static_cast<uint8_t>(fitted.cells.size);
  }
  // The cells are written on every call, even when the text was kept; what is saved is the fitting
  // of the number. `used` moves on for the next figure of the row.
  PutFigureText(s, row, col, {kept.text.data(), kept.textLength}, kept.lead, attr, used, last);
}

// Tells whether the window on the screen can stay and take new figures only. Lengths stand in for
// the texts, so a change that might keep the length must force a drawing: CommonEnd clears
// labels[0], whose size 0 then differs from titleLength.
bool SameShape(const OutputDrawState& st, const OutputTable& t, const OutputHeading& h,
               std::size_t subtitleLength) {
  return st.drawn && st.window == h.window && st.jobSelection == h.jobSelection &&
         st.rows == t.rows && st.columns == t.columns &&
         static_cast<int>(t.pictures[1].size() + t.changePicture.size()) ==
             st.columnWidth + st.changeWidth &&
         t.labels[0].size() == st.titleLength && subtitleLength == st.subtitleLength;
}

bool IsJobWindow(int window) { return window >= kFirstJobWindow; }

// The job windows' subtitle, made again only for another job or seniority.
const std::string& KeptSubtitle(OutputDrawState& st, const OutputHeading& h) {
  // Compares the rounded tenure, since that is what the text shows: a move from 12.1 to 12.4 makes
  // no new string.
  const int tenure = nearest(h.averageTenure);
  if (st.subtitle.empty() || st.subtitleJob != h.jobName || st.subtitleTenure != tenure) {
    st.subtitle = JobSubtitle(h.jobName, h.averageTenure);
    st.subtitleJob = h.jobName;
    st.subtitleTenure = tenure;
  }
  return st.subtitle;
}

// The numbers, the wait position put back, and the subtitle of job windows.
void DrawValues(Ui& ui, OutputDrawState& st, const OutputTable& t, const std::string& subtitle) {
  Screen& s = ui.screen;
  const uint8_t frame = FrameColour(ui);
  // Takes the wait message away by writing back the characters kept from the frame's bottom line.
  // The first drawing does this too and changes nothing, as the cells were read just before.
  for (int i = 0; i < kWaitLength; ++i)
    s.putCell(st.waitRow, st.waitColumn + i, st.underWait[static_cast<std::size_t>(i)], frame);
  const uint8_t text = frame;  // the numbers are in the frame's colour
  const int shift = subtitle.empty() ? 0 : 1;
  const int g = st.columnWidth, d = st.changeWidth;
  // The frame's right side is at right - 2 and the shadow takes the two columns after it.
  const int last = st.right - 3;  // inside the frame
  for (int r = 1; r <= t.rows; ++r) {
    const int row = st.top + shift + r + 1;
    const std::string& picture = t.pictureOf(r);
    // A figure too wide for its picture runs back over blank cells only.
    int used = st.left + 1 + static_cast<int>(t.labels[static_cast<std::size_t>(r)].size());
    for (int c = 1; c <= t.columns; ++c) {
      const float v = t.values(r, c);
      // One slot for each table cell, row by row. Rows and columns count from 1, hence the extra
      // column in the row length.
      ShownValue& kept = st.shown[static_cast<std::size_t>(r * (kMaxOutputColumns + 1) + c)];
      if (t.changePicture.empty()) {
        WriteFigure(s, kept, row, (c - 1) * g + st.dataLeft, v, picture, text, used, last);
        continue;
      }
      // The year counted from 0: columns 3 and 4 both give 1, the second year, and share one block
      // of d + g columns.
      const int k = (c - 1) / 2;
      if (c % 2 == 1) {
        WriteFigure(s, kept, row, (d + g) * k + st.dataLeft, v, picture, text, used, last);
      } else {
        const int col = (d + g) * k + st.dataLeft + g;
        // No change is shown as an empty cell, and the blanks wipe out a figure left from the last
        // drawing. The kept slot and `used` stay as they are.
        if (v == 0) {
          for (int i = 0; i < d; ++i) WriteClipped(s, row, col + i, " ", text, last);
        } else {
          WriteFigure(s, kept, row, col, v, t.changePicture, text, used, last);
        }
      }
    }
  }
  // Written with the figures each time, because the seniority can change without changing the
  // subtitle's length, and then the frame is not drawn again.
  if (!subtitle.empty()) WriteClipped(s, st.top + 1, st.left + 2, subtitle, HeadingColour(ui), last);
}

// Frame, shadow, headings and labels; fixes the geometry in the state.
void DrawFrameAndLabels(Ui& ui, OutputDrawState& st, OutputTable& t, const OutputHeading& h,
                        const std::string& subtitle) {
  Screen& s = ui.screen;
  LoadRowLabels(t, h.window, h.periodName);
  std::size_t widest = 0;
  for (int r = 0; r <= t.rows; ++r) {
    std::string& label = t.labels[static_cast<std::size_t>(r)];
    // Trimmed before measuring, so blanks around a label do not widen the window. Row 0, the
    // title, counts towards the width as well.
    label = TrimText(label);
    widest = std::max(widest, label.size());
  }
  const int labelWidth = static_cast<int>(widest) + 1;
  int g = 0;
  for (int r = 1; r <= t.rows; ++r) g = std::max(g, static_cast<int>(t.pictureOf(r).size()));
  const int d = static_cast<int>(t.changePicture.size());

  // The old window must go before SaveRect below; otherwise its cells would be saved as the screen
  // underneath and come back when the window is closed.
  if (st.drawn) RestoreRect(s, st.top, st.left, st.bottom, st.right, st.saved);

  const bool job = IsJobWindow(h.window);
  st.top = 1;
  st.left = 1;
  st.bottom = t.rows + 4 + (job ? 1 : 0);
  // Labels end at column widest + 2 at the furthest and the data begins at widest + 4, so at least
  // one blank column lies between them.
  st.dataLeft = labelWidth + 3;
  // With change columns a pair takes d + g cells and there are columns / 2 pairs: widths 7 and 5
  // with 6 columns give 36.
  const int dataWidth = d == 0 ? t.columns * g : nearest(double(d + g) * t.columns / 2.0);
  st.right = st.dataLeft + dataWidth + 3;
  // A long job name can need more room than the figures, so the window grows until the subtitle
  // fits.
  if (job && st.right - st.left < static_cast<int>(subtitle.size()) + 6)
    st.right = st.left + static_cast<int>(subtitle.size()) + 6;
  // The window ends at the screen's last column at most; whatever would lie beyond is cut off by
  // WriteClipped and by the `last` limit of the figures.
  st.right = std::min(st.right, kColumns);
  // The frame's bottom line, one row below the last figures: 9 rows without a subtitle give bottom
  // 13, wait row 12 and last figures in row 11.
  st.waitRow = st.bottom - 1;
  st.waitColumn = (st.right + st.left) / 2 - 7;

  // The saved area includes the shadow, which lies one row below and two columns to the right of
  // the frame, so closing the window restores that too.
  SaveRect(s, st.top, st.left, st.bottom, st.right, st.saved);
  const uint8_t frame = FrameColour(ui), heading = HeadingColour(ui);
  ClearRect(s, st.top, st.left, st.bottom - 1, st.right - 2, frame);
  DrawFrame(s, st.top, st.left, st.bottom - 1, st.right - 2, 2, frame);
  PaintRect(s, st.top + 1, st.right - 1, st.bottom, st.right, kShadow);
  PaintRect(s, st.bottom, st.left + 2, st.bottom, st.right, kShadow);

  const int shift = job ? 1 : 0;
  const int last = st.right - 3;
  const int titleRow = st.top + shift + 1;
  if (job) WriteClipped(s, st.top + 1, st.left + 2, subtitle, heading, last);
  WriteClipped(s, titleRow, st.left + 2, t.labels[0], heading, last);
  const int years = d == 0 ? t.columns : t.columns / 2;
  for (int e = 1; e <= years; ++e) {
    const int at = (e - 1) * (d + g) + st.dataLeft;
    WriteClipped(s, titleRow, at + g - 4, "Yr" + NumberText(static_cast<float>(e)), heading, last);
    if (d != 0) s.putCell(titleRow, at + g + 3, kDelta, heading);
  }
  for (int r = 1; r <= t.rows; ++r)
    WriteClipped(s, titleRow + r, st.left + 2, t.labels[static_cast<std::size_t>(r)], frame, last);
  // Read after the frame is drawn, so these are the characters of the frame's line and not those
  // of the screen beneath the window.
  for (int i = 0; i < kWaitLength; ++i)
    st.underWait[static_cast<std::size_t>(i)] = s.cell(st.waitRow, st.waitColumn + i).ch;

  // The figures may now stand in other places and belong to another window, so every slot is
  // emptied and each figure is fitted afresh.
  st.shown.fill(ShownValue{});
  // From here on the state records the shape that SameShape compares at the next drawing. `drawn`
  // is left to DrawOutputWindow.
  st.window = h.window;
  st.jobSelection = h.jobSelection;
  st.rows = t.rows;
  st.columns = t.columns;
  st.columnWidth = g;
  st.changeWidth = d;
  st.titleLength = t.labels[0].size();
  st.subtitleLength = subtitle.size();
}

// --- the manager's steps -----------------------------------------------------------

enum class Next { List, Draw, Done };

// Shows `names` (1..n) as a pick list at the top left corner with `current`
// marked; the list is gone again on return. The chosen entry, or 0 after Esc.
int PickFromList(OutputWindowContext& ctx, std::vector<std::string> names, int current) {
  LocateCursor(ctx.ui.screen, 1, 1);
  int level = kListLevel, selection = current, width = 0, bottom = 0, mode = menumode::Once;
  std::string key;
  MenuPick(ctx.ui, ctx.menus, level, names, selection, width, bottom, key, mode, ctx.ui.colours.boxScheme);
  return selection;
}

// Puts the selections into their valid ranges before any step uses them as an index or counts on
// from them. Valid selections are left alone, so they last from one call to the next.
void ApplyFirstUseDefaults(OutputSelections& g) {
  if (g.payPeriod <= 0 || g.payPeriod > kPayPeriods) {
    g.payPeriod = 1;
    g.periodName = PeriodName(1);
    g.periodHours = 1.0f;
  }
  if (g.periodName.empty()) g.periodName = PeriodName(g.payPeriod);
  if (g.jobSelection <= 0 || g.jobSelection > kJobChoices) g.jobSelection = 1;
  if (g.jobName.empty()) g.jobName = std::string(kAverageNames[1]);
}

float SelectionTenure(const ResultTables& r, int16_t jobSelection) {
  // Choices 1 to 3 are the averages and have a row each; the single jobs, from choice 4 on, all
  // read row 4.
  return r.AvgTenure(std::clamp<int>(jobSelection, 1, 4), 1);
}

// Takes the model's status message out of the hooks while it lives.
class QuietStatus {
 public:
  explicit QuietStatus(ModelHooks& hooks) : hooks_(hooks), kept_(std::move(hooks.statusMessage)) {
    // Set to null explicitly, because a moved-from std::function is not guaranteed to be empty.
    hooks_.statusMessage = nullptr;
  }
  // Putting the message back in the destructor covers an exception from the model run as well.
  ~QuietStatus() { hooks_.statusMessage = std::move(kept_); }
  QuietStatus(const QuietStatus&) = delete;
  QuietStatus& operator=(const QuietStatus&) = delete;

 private:
  ModelHooks& hooks_;
  std::function<void(int)> kept_;
};

// Carries out one command. command_ and window_ refer to the caller's variables and carry the
// answer back; window_ is a list entry, so list_.offset must be added wherever an internal window
// number is needed.
class Manager {
 public:
  Manager(OutputWindowContext& ctx, OutputWindowState& state, int& command, int16_t& window)
      : ctx_(ctx), state_(state), command_(command), window_(window),
        list_(OutputWindowListFor(ctx.menuConfiguration)), remembered_(window) {}

  void Run() {
    OutputSelections& g = ctx_.selections;
    // A window number the list does not offer (the list is another
    // configuration's) is no window yet.
    if (window_ < 0 || window_ > list_.windows()) window_ = remembered_ = 0;
    ApplyFirstUseDefaults(g);
    Next next = Next::Draw;
    switch (command_) {
      case outputcmd::NextWindow:
        window_ = static_cast<int16_t>(Wrap(window_ + 1, 1, list_.windows()));
        break;
      case outputcmd::PreviousWindow:
        window_ = static_cast<int16_t>(Wrap(window_ - 1, 1, list_.windows()));
        break;
      case outputcmd::NextJob:
      case outputcmd::PreviousJob:
        // Windows without a job or pay period ignore these keys: nothing is run or drawn, and
        // command and window stay as they were.
        if (window_ + list_.offset < kFirstJobWindow) return;
        g.jobSelection = static_cast<int16_t>(
            Wrap(g.jobSelection + (command_ == outputcmd::NextJob ? 1 : -1), 1, kJobChoices));
        next = JobStep(false);
        break;
      case outputcmd::NextPeriod:
      case outputcmd::PreviousPeriod:
        if (window_ + list_.offset < kFirstJobWindow) return;
        g.payPeriod = static_cast<int16_t>(
            Wrap(g.payPeriod + (command_ == outputcmd::NextPeriod ? 1 : -1), 1, kPayPeriods));
        next = PeriodStep(false);
        break;
      default:
        // Any other command draws the current window again, but with no window chosen yet there is
        // nothing to draw and the list opens instead.
        next = command_ == outputcmd::List || window_ == 0 ? Next::List : Next::Draw;
        break;
    }
    while (next == Next::List) next = ListStep();
    if (next == Next::Draw) DrawStep();
  }

 private:
  Next ListStep() {
    StatusLine(ctx_.ui, msg::OutputWindowList);
    std::vector<std::string> names{""};
    for (int e = 1; e <= list_.count; ++e) names.emplace_back(list_.name(e));
    const int chosen = PickFromList(ctx_, std::move(names), window_);
    // The job and pay period entries stand in the same list as the windows, so they are sorted out
    // before `chosen` is taken as a window number.
    if (chosen == list_.jobEntry()) return JobStep(true);
    if (chosen == list_.periodEntry()) return PeriodStep(true);
    if (chosen == 0) return Cancel();
    window_ = static_cast<int16_t>(chosen);
    return Next::Draw;
  }

  // withList is false when Run has already stepped the selection by key; then only the name has to
  // follow and no list is shown.
  Next JobStep(bool withList) {
    OutputSelections& g = ctx_.selections;
    std::array<std::string, kJobChoices + 1> names = JobChoiceNames(ctx_.model.jobs);
    bool cancelled = false;
    if (withList) {
      const int chosen = PickFromList(ctx_, {names.begin(), names.end()}, g.jobSelection);
      if (chosen == 0) cancelled = true;
      else g.jobSelection = static_cast<int16_t>(chosen);
    }
    // Set after Esc too, when the selection is unchanged, so that name and number always match.
    g.jobName = names[static_cast<std::size_t>(g.jobSelection)];
    return CommonEnd(withList, cancelled);
  }

  Next PeriodStep(bool withList) {
    OutputSelections& g = ctx_.selections;
    bool cancelled = false;
    if (withList) {
      std::vector<std::string> names{""};
      for (int p = 1; p <= kPayPeriods; ++p) names.emplace_back(PeriodName(p));
      const int chosen = PickFromList(ctx_, std::move(names), g.payPeriod);
      if (chosen == 0) cancelled = true;
      else g.payPeriod = static_cast<int16_t>(chosen);
    }
    g.periodName = PeriodName(g.payPeriod);
    return CommonEnd(withList, cancelled);
  }

  Next CommonEnd(bool fromList, bool cancelled) {
    state_.table.labels[0].clear();  // the titles change: a full drawing
    // The entry chosen was a selection and not a window, so the window from before the command is
    // the one to show.
    window_ = remembered_;
    // Comes before the test for Esc: with no window to return to, Esc in a job or period list
    // leads back to the main list and does not end the command.
    if (window_ == 0) return Next::List;
    if (fromList && cancelled) return Cancel();
    return Next::Draw;
  }

  Next Cancel() {
    window_ = remembered_;
    // The caller learns of the Esc only through this value.
    command_ = outputcmd::Cancelled;
    return Next::Done;
  }

  void DrawStep() {
    Ui& ui = ctx_.ui;
    OutputSelections& g = ctx_.selections;
    OutputDrawState& draw = state_.draw;
    StatusLine(ui, msg::Updating);
    // Row 0 means no window is on the screen, as after CloseOutputWindow, so there is no place for
    // the message.
    if (draw.waitRow != 0)
      WriteText(ui.screen, draw.waitRow, draw.waitColumn, kPleaseWait, MakeAttribute(23, 0));
    const int window = window_ + list_.offset;
    if (window == 7 || window == 8) SelectPayPeriod(g, g.payPeriod, ctx_.vars);  // the pay period's figures
    {
      // The busy message is already up; the model's own would take it down.
      // Set aside rather than copied: copying the hooks would allocate.
      QuietStatus quiet(ctx_.hooks);
      // Runs the model in the mode this window's layout asks for; the results it leaves in
      // ctx_.model are what FillOutputTable reads next.
      RunModel(ctx_.vars, ctx_.config, g, ctx_.model, OutputRunMode(window), ctx_.hooks, ctx_.switches,
               state_.inputs);
    }
    FillOutputTable(state_.table, window, ctx_.model.results, g, ctx_.config.contractYears);
    const OutputHeading heading{window, g.jobSelection, g.jobName,
                                SelectionTenure(ctx_.model.results, g.jobSelection), g.periodName};
    // Also removes the wait message, since DrawValues writes back the cells under it.
    DrawOutputWindow(ui, draw, state_.table, heading);
    StatusLine(ui, msg::Updating);
  }

  OutputWindowContext& ctx_;
  OutputWindowState& state_;
  int& command_;
  int16_t& window_;
  const OutputWindowList list_;
  // The window on entry, or 0 when that number was not in the list. Cancel and CommonEnd go back
  // to it.
  int16_t remembered_;
};

}  // namespace

// --- public -------------------------------------------------------------------------

std::string_view OutputWindowList::name(int entry) const {
  // Turns a list entry into its place in the full list: with offset 3, entry 1 would be the name
  // at 4. Entries outside the list give an empty name.
  const int full = entry + offset;
  return entry >= 1 && entry <= count && full <= kOutputListEntries
             ? kListNames[static_cast<std::size_t>(full)]
             : std::string_view{};
}

OutputWindowList OutputWindowListFor(int menuConfiguration) {
  // This configuration leaves out the first kUnionWindowOffset windows, so its list is shorter by
  // that number and its entry 1 is a later internal window.
  if (menuConfiguration == 2)
    return {static_cast<int16_t>(kOutputListEntries - kUnionWindowOffset), kUnionWindowOffset};
  return {kOutputListEntries, 0};
}

int OutputRunMode(int window) { return LayoutOf(window).runMode; }

const std::string& OutputTable::pictureOf(int r) const {
  // Rows past pictureCount use the last picture counted: with a count of 1, every row gets
  // pictures[1]. The lower limit keeps the index at 1 or more even for row 0 or a table not filled
  // yet.
  const int p = std::clamp(std::min(r, pictureCount), 1, kMaxOutputRows);
  const std::string& picture = pictures[static_cast<std::size_t>(p)];
  return picture.empty() ? pictures[1] : picture;
}

// Prepares everything but the labels, which are loaded only when the frame is drawn; that lets the
// kept title show whether a full drawing is needed.
void FillOutputTable(OutputTable& t, int window, const ResultTables& r, const OutputSelections& choices,
                     int contractYears) {
  const WindowLayout& layout = LayoutOf(window);
  // At least 1 and at most 3 years are shown, whatever the contract says: 5 years give 3 columns,
  // or 6 with changes.
  const int years = std::clamp(contractYears, 1, 3);
  t.rows = layout.rows;
  t.columns = layout.changeColumns ? 2 * years : years;
  // Needed because not every cell is filled below, and a figure from the window shown before would
  // remain.
  t.values.fill(0);
  SetPictures(t, layout, choices.payPeriod);
  switch (window) {
    case 1: FillWorkforce(t, r, years); break;
    case 2: FillOutput(t, r, years); break;
    case 3: FillLayoffs(t, r, years); break;
    case 4: FillSeveranceOffer(t, r, years); break;
    case 5: FillIncome(t, r, years); break;
    case 6: FillLabourCosts(t, r, years); break;
    case 7: FillPaystub(t, r, years); break;
    case 8: FillBenefits(t, r, years, choices.periodHours); break;
    case 9: FillSeverancePay(t, r, years); break;
    default: break;
  }
}

void LoadRowLabels(OutputTable& t, int window, std::string_view periodName) {
  const WindowLayout& layout = LayoutOf(window);
  // Labels beyond the window's own rows are emptied, so none is left over from a longer window.
  for (std::size_t r = 0; r < t.labels.size(); ++r)
    t.labels[r] = static_cast<int>(r) <= layout.rows ? std::string(layout.labels[r]) : std::string();
  if (window == 7) t.labels[0] = std::string(periodName) + " " + t.labels[0];
  if (window == 8) t.labels[0] += " (" + std::string(periodName) + ")";
}

std::string WindowNumberText(float value, std::string_view picture, int roomLeft) {
  return std::string(FitNumber(value, picture, roomLeft).text());
}

std::string JobSubtitle(std::string_view jobName, float averageTenure) {
  return TrimText(jobName) + " (Avg Sen \xF7" + IntText(nearest(averageTenure)) + " yrs)";
}

void DrawOutputWindow(Ui& ui, OutputDrawState& state, OutputTable& table, const OutputHeading& heading) {
  // A lasting empty string, so that the reference below can bind to it without making a temporary.
  static const std::string kNoSubtitle;
  const std::string& subtitle = IsJobWindow(heading.window) ? KeptSubtitle(state, heading) : kNoSubtitle;
  if (!SameShape(state, table, heading, subtitle.size()))
    DrawFrameAndLabels(ui, state, table, heading, subtitle);
  DrawValues(ui, state, table, subtitle);
  // Set last: DrawFrameAndLabels reads the old value to decide whether there is a window to take
  // off the screen first.
  state.drawn = true;
}

// Can be called when no window is open: the screen is then left alone. Clearing `drawn` makes the
// next drawing a full one, and wait row 0 tells DrawStep to skip the wait message.
void CloseOutputWindow(Ui& ui, OutputDrawState& state) {
  if (state.drawn) RestoreRect(ui.screen, state.top, state.left, state.bottom, state.right, state.saved);
  state.drawn = false;
  state.waitRow = state.waitColumn = 0;
}

// Builds the list with entry 0 empty, the three averages at 1 to 3 and job j at j + 3. It also
// changes the job table, whose titles come back trimmed and padded.
std::array<std::string, kJobChoices + 1> JobChoiceNames(JobTable& jobs) {
  std::array<std::string, kJobChoices + 1> names;
  for (int k = 1; k <= 3; ++k) names[static_cast<std::size_t>(k)] = std::string(kAverageNames[static_cast<std::size_t>(k)]);
  for (int j = 1; j <= kJobs; ++j) {
    std::string title = TrimText(jobs(j).title);
    std::string padded = title;
    // Fills the title with blanks to 30 characters; a longer one keeps its full length, because
    // the size never goes below its own.
    padded.resize(std::max<std::size_t>(padded.size(), 30), ' ');
    jobs(j).title = padded;
    names[static_cast<std::size_t>(j + 3)] = std::move(title);
  }
  return names;
}

void OutputWindowCommand(OutputWindowContext& context, OutputWindowState& state, int& command,
                         int16_t& window) {
  // The Manager lives for this one call; what has to last until the next command is in context,
  // state, command and window.
  Manager(context, state, command, window).Run();
}

}  // namespace pnx
