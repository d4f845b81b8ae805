/*
 * Draws a framed panel and runs a pick grid in it, of rate classes or of jobs, until Esc. Each
 * pass of the loop shows the current element on rows 4 and 5, applies the key that ended the
 * previous grid, then calls the grid again, so a key pressed on an element takes effect one pass
 * later. The class view counts employees before the grid texts are built, because those texts
 * depend on the counts. Typed edits work on copies and reach the caller's tables in memory once
 * accepted.
 */
#include "windows/class_editor.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/numbers.h"
#include "platform/keys.h"
#include "formats/company_files.h"
#include "screen/boxes.h"
#include "screen/editfield.h"
#include "screen/pickgrid.h"
#include "core/pictures.h"
#include "screen/status.h"
#include "screen/video.h"

namespace pnx {

namespace {

constexpr uint8_t kRule = 196, kTeeLeft = 195, kTeeRight = 180;
constexpr int kSingleLine = 1;
constexpr int kHeaderRow = 2, kRuleRow = 3, kDetailRow = 4, kSecondDetailRow = 5, kSeparatorRow = 6;
constexpr int kTextColumn = 3;
constexpr std::size_t kJobTitleShown = 23;
constexpr std::size_t kDescriptionLength = 30;
constexpr int kRateFieldLength = 6, kClassFieldLength = 3;
constexpr std::string_view kRatePicture = "##.##";
constexpr std::string_view kUnusedDescription = "< Unused >";

// What differs between the two views.
struct View {
  std::string_view header;
  int rowsPerColumn, columnsPerPage, gridTop, gridLeft, gap;
  int panelBottom;
  int prompt;
};

// Indexed by view number less 1. The class grid's 12 rows from row 7 end at row 18, just above the
// frame's bottom at 19; the 17 job rows end at 23, above 24. A page has 12 x 2 = 24 class cells or
// 17 x 3 = 51 job cells, so a change to one of these numbers must keep the sums fitting.
constexpr View kViews[] = {
    {"Rate Class Description            Skill     Employees      Base Wage Rates", 12, 2, 7, 8, 24, 19,
     msg::ClassList},
    {"Job Description                 Skill   # Employed    Avg Age    Avg Tenure", 17, 3, 7, 2, 1, 24,
     msg::JobList},
};

// Class detail columns on row 4.
constexpr int kSkillColumn = 38, kEmployeesColumn = 49, kRangeColumn = 62, kMaxRateColumn = 70;
// Job detail columns on rows 4 and 5.
constexpr int kJobSkillColumn = 36, kEmployedColumn = 48, kAgeColumn = 59, kTenureColumn = 70;
// The label "Current Rate Class: " takes 20 cells from column 3, so the number starts at 23; its
// field of three ends at 25, clear of the range text at 28.
constexpr int kClassNumberColumn = 23, kJobRangeColumn = 28;
constexpr int kRefusalRow = 10, kRefusalWidth = 60;

// Longer text is cut and shorter text filled, so the result has exactly `length` characters.
std::string padded(std::string text, std::size_t length) {
  text.resize(length, ' ');
  return text;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + IntText(n); }

// A rule under every heading of the header line: headings are the runs of
// text between gaps of two or more blanks.
std::string ruleUnder(std::string_view header) {
  std::string rule(header.size(), ' ');
  for (std::size_t i = 0; i < header.size(); ++i) {
    const bool inWord = header[i] != ' ';
    // One blank between two words carries the rule on, a wider gap breaks it: "Avg Age    Avg
    // Tenure" gets a rule of 7, a gap of 4 and a rule of 10. The tests on i keep both neighbours
    // inside the text.
    const bool singleGap = header[i] == ' ' && i > 0 && i + 1 < header.size() && header[i - 1] != ' ' &&
                           header[i + 1] != ' ';
    if (inWord || singleGap) rule[i] = static_cast<char>(kRule);
  }
  return rule;
}

void drawPanel(Ui& ui, const View& view) {
  Screen& s = ui.screen;
  const uint8_t normal = ui.colours.normal;
  ClearRect(s, 1, 1, view.panelBottom, kColumns, normal);
  DrawFrame(s, 1, 1, view.panelBottom, kColumns, kSingleLine, normal);
  // Written after the frame, so that its two tee pieces replace the frame's side cells on this
  // row.
  std::string separator(kColumns, static_cast<char>(kRule));
  separator.front() = static_cast<char>(kTeeLeft);
  separator.back() = static_cast<char>(kTeeRight);
  WriteText(s, kSeparatorRow, 1, separator, normal);
  WriteText(s, kHeaderRow, kTextColumn, view.header, normal);
  WriteText(s, kRuleRow, kTextColumn, ruleUnder(view.header), normal);
}

// Clears columns 3 to kColumns - 2, which spares the frame. Without it a shorter text would leave
// the tail of the previous element standing.
void blankDetailRows(Ui& ui) {
  const std::string blanks(kColumns - 4, ' ');
  WriteText(ui.screen, kDetailRow, kTextColumn, blanks, ui.colours.normal);
  WriteText(ui.screen, kSecondDetailRow, kTextColumn, blanks, ui.colours.normal);
}

void write(Ui& ui, int row, int col, std::string_view text, uint8_t attr) {
  WriteText(ui.screen, row, col, text, attr);
}

// A rate as the user typed it; 0 when the text holds no number.
float rateOf(const std::string& text) {
  double v = 0;
  // Reading stops at the first character that does not belong to the number, so "12x" gives 12. A
  // value such as 1e39 fits a double but not a float, and becomes 0 here.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || !std::isfinite(static_cast<float>(v))) return 0;
  return f32(v);
}

// The trim matters for reading back: from_chars skips no leading blank, so an untouched field
// starting with one would come back from rateOf as 0.
std::string rateText(float rate) { return TrimBlanks(NumberText(rate)); }

// One field of the class edit at (row 4, col); false after Esc.
bool editOnDetailRow(Ui& ui, int col, std::string& text, int length, bool digits) {
  int exitKey = fieldexit::Forward;
  LocateCursor(ui.screen, kDetailRow, col);
  EditField(ui, text, length, digits, false, exitKey, ui.colours.reverse);
  return exitKey != fieldexit::Cancel;
}

// The class number on row 5, right-aligned in the field it is edited in.
void showClassNumber(Ui& ui, int16_t rateClass) {
  std::string number = IntText(rateClass);
  if (number.size() < kClassFieldLength) number.insert(0, kClassFieldLength - number.size(), ' ');
  write(ui, kSecondDetailRow, kClassNumberColumn, number, ui.colours.bright);
}

bool knownClass(int rateClass) { return rateClass >= 1 && rateClass <= kClasses; }

}  // namespace

std::vector<std::string> ClassGridTexts(const ClassTable& classes) {
  std::vector<std::string> texts;
  // A class without employees still gets an entry, 15 blanks wide like " Rate Class 01 ", so that
  // class k stays at index k - 1 and the cells line up.
  for (int c = 1; c <= kClasses; ++c)
    texts.push_back(classes(c).employees == 0 ? std::string(15, ' ') : " Rate Class " + twoDigits(c) + " ");
  return texts;
}

std::vector<std::string> JobGridTexts(const JobTable& jobs) {
  std::vector<std::string> texts;
  for (int j = 1; j <= kJobs; ++j) texts.push_back(" " + padded(jobs(j).title.substr(0, kJobTitleShown), kJobTitleShown) + " ");
  return texts;
}

std::string AssignedJobsText(const std::vector<int>& jobs) {
  std::string text = "Job #'s Assigned: ";
  for (int j : jobs) text += IntText(j) + ",";
  text.pop_back();  // the last comma, or the colon when no job is listed
  // With no jobs the text ends in a colon and a blank: the first pop took the blank, this one
  // takes the colon.
  if (jobs.empty()) text.pop_back();
  return text;
}

std::string WageRangeText(const RateClass& rc) {
  return "$" + FormatNumber(NumberText(rc.minRate), kRatePicture) + " - " +
         FormatNumber(NumberText(rc.maxRate), kRatePicture);
}

void ShowClassDetail(Ui& ui, const RateClass& rc, const ClassRecount& recount) {
  const uint8_t normal = ui.colours.normal;
  write(ui, kDetailRow, kTextColumn, TrimBlanks(rc.description), normal);
  write(ui, kDetailRow, kSkillColumn, TrimBlanks(recount.skill), normal);
  write(ui, kDetailRow, kEmployeesColumn, NumberText(recount.employees), normal);
  write(ui, kDetailRow, kRangeColumn, WageRangeText(rc), normal);
  write(ui, kSecondDetailRow, kTextColumn, AssignedJobsText(recount.jobs), normal);
}

void ShowJobDetail(Ui& ui, const JobRecord& job, const ClassTable& classes) {
  const uint8_t normal = ui.colours.normal;
  write(ui, kDetailRow, kTextColumn, TrimBlanks(job.title), normal);
  write(ui, kDetailRow, kJobSkillColumn, TrimBlanks(job.skill), normal);
  write(ui, kDetailRow, kEmployedColumn, NumberText(job.employed), normal);
  write(ui, kDetailRow, kAgeColumn, NumberText(job.avgAge) + " yrs", normal);
  write(ui, kDetailRow, kTenureColumn, NumberText(job.avgTenure) + " yrs", normal);
  write(ui, kSecondDetailRow, kTextColumn, "Current Rate Class: ", normal);
  showClassNumber(ui, job.rateClass);
  // A job may carry a number outside 1..24; the table is indexed only after this test, and such a
  // job shows its number without a range.
  if (knownClass(job.rateClass))
    write(ui, kSecondDetailRow, kJobRangeColumn,
          "(" + WageRangeText(classes(job.rateClass)) + " current base wage range)", normal);
}

bool EditClass(Ui& ui, RateClass& rc) {
  std::string description = TrimBlanks(rc.description);
  std::string minimum = rateText(rc.minRate), maximum = rateText(rc.maxRate);
  // The fields are asked in turn and Esc in one skips the rest. The rate fields start one cell
  // before the numbers shown: "$" stands at 62 and the minimum at 63 to 67, so a field of six at
  // 62 covers both; the maximum shows from 71 and is edited from 70.
  if (!editOnDetailRow(ui, kTextColumn, description, static_cast<int>(kDescriptionLength), false) ||
      !editOnDetailRow(ui, kRangeColumn, minimum, kRateFieldLength, true) ||
      !editOnDetailRow(ui, kMaxRateColumn, maximum, kRateFieldLength, true))
    return false;
  // The check needs the whole record, so the new values go into a copy and `rc` is assigned once
  // ClassFault has returned an empty text. The fields not edited here keep their values.
  RateClass edited = rc;
  edited.description = padded(description, kDescriptionLength);
  edited.minRate = rateOf(minimum);
  edited.maxRate = rateOf(maximum);
  // A range the class files could not be read back with is not kept.
  if (const std::string fault = ClassFault(edited); !fault.empty()) {
    TellUntilKey(ui, "The class is not changed: " + fault + ".  Press any key to go on.", kRefusalRow,
                 kRefusalWidth);
    return false;
  }
  rc = edited;
  return true;
}

// Clears minRate1 and maxRate1 too, which EditClass leaves alone. The employee count is not
// touched.
void RetireClass(RateClass& rc) {
  rc.description = padded(std::string(kUnusedDescription), kDescriptionLength);
  rc.minRate = rc.maxRate = rc.minRate1 = rc.maxRate1 = 0;
}

std::string JobsLeftInRetiredClass(const JobTable& jobs, int rateClass) {
  constexpr std::size_t kNamed = 6;
  std::vector<std::string> named;
  for (int j = 1; j <= kJobs; ++j)
    if (jobs(j).rateClass == rateClass) named.push_back(IntText(j) + " " + TrimBlanks(jobs(j).title));
  if (named.empty()) return "";
  std::string list;
  // At most six jobs are named and the rest counted: with 8 jobs the list ends in " and 2 more".
  for (std::size_t k = 0; k < named.size() && k < kNamed; ++k) list += (k == 0 ? "" : ", ") + named[k];
  if (named.size() > kNamed) list += " and " + IntText(static_cast<long long>(named.size() - kNamed)) + " more";
  return "Rate Class " + twoDigits(rateClass) + " is retired with " +
         (named.size() == 1 ? "job " : "jobs ") + list + " still in it: " +
         (named.size() == 1 ? "it is" : "they are") + " paid $0 until moved to another class.";
}

int ClassNumberOf(const std::string& text) {
  // Two characters at most, although the edit field takes three: "07" gives 7, "007" gives 0. The
  // limit also keeps n at 99 or less, so it cannot overflow.
  if (text.empty() || text.size() > 2) return 0;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    n = 10 * n + (c - '0');
  }
  return knownClass(n) ? n : 0;
}

bool MoveJob(Ui& ui, JobRecord& job) {
  // A job whose class is outside 1..24 starts with an empty field rather than a number that would
  // be refused.
  std::string text = knownClass(job.rateClass) ? IntText(job.rateClass) : std::string();
  bool stored = false;
  for (;;) {
    int exitKey = fieldexit::Forward;
    LocateCursor(ui.screen, kSecondDetailRow, kClassNumberColumn);
    EditField(ui, text, kClassFieldLength, true, false, exitKey, ui.colours.reverse);
    if (exitKey == fieldexit::Cancel) break;
    // A refused text stays in `text`, so the next round edits what was typed instead of starting
    // over.
    if (const int chosen = ClassNumberOf(text); chosen != 0) {
      job.rateClass = static_cast<int16_t>(chosen);
      stored = true;
      break;
    }
  }
  // Runs after Esc as well, putting the job's actual class back in place of whatever was typed.
  showClassNumber(ui, job.rateClass);
  return stored;
}

namespace {

// Rows 4 and 5 for the current element, under the view's prompt; a class is
// recounted first.
void showElement(ClassEditorContext& context, int view, int current) {
  blankDetailRows(context.ui);
  StatusLine(context.ui, kViews[view - 1].prompt);
  if (view == classview::Jobs) {
    ShowJobDetail(context.ui, context.jobs(current), context.classes);
    return;
  }
  RateClass& rc = context.classes(current);
  const ClassRecount recount = RecountClass(context.jobs, current);
  // Showing a class also writes to it: the fresh recount is stored in the class record before the
  // detail is drawn.
  ApplyRecount(recount, rc);
  ShowClassDetail(context.ui, rc, recount);
}

// What the key that ended the grid does to the current element: true when
// it was one of the view's actions, whose fields are then on screen.
bool actOn(ClassEditorContext& context, int view, int current, int pressed) {
  // The first pass comes with key::None, which matches no action in either view. D retires a class
  // in the class view; in the job view it does nothing.
  if (view == classview::Jobs) {
    if (pressed != key::Enter) return false;
    MoveJob(context.ui, context.jobs(current));
  } else if (pressed == key::Enter) {
    EditClass(context.ui, context.classes(current));
  } else if (pressed == 'D' || pressed == 'd') {
    RetireClass(context.classes(current));
    // Redrawn before the message, so the user reads it with the retired class already on the
    // panel.
    showElement(context, view, current);
    if (const std::string left = JobsLeftInRetiredClass(context.jobs, current); !left.empty())
      TellUntilKey(context.ui, left + "  Press any key to go on.", kRefusalRow, kRefusalWidth);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void EditJobClassification(ClassEditorContext& context, int view) {
  // Must come before kViews is indexed with view - 1.
  if (view != classview::Classes && view != classview::Jobs) return;
  Ui& ui = context.ui;
  const View& shape = kViews[view - 1];
  // Has to be taken before drawPanel overwrites the area.
  SavedRect under(ui.screen, 1, 1, shape.panelBottom, kColumns);
  drawPanel(ui, shape);
  StatusLine(ui, msg::MainPanel);

  // The class grid leaves classes without employees blank: count them first.
  if (view == classview::Classes) RecountClassHeadCounts(context.jobs, context.classes);
  // Built once for the whole session. That holds because neither view changes what its own texts
  // show: the class view moves no job, and the job view edits no title.
  const std::vector<std::string> texts =
      view == classview::Classes ? ClassGridTexts(context.classes) : JobGridTexts(context.jobs);
  const PickGridLayout layout{.normal = ui.colours.normal,
                              .highlight = ui.colours.reverse,
                              .rowsPerColumn = shape.rowsPerColumn,
                              .columnsPerPage = shape.columnsPerPage,
                              .gap = shape.gap,
                              .top = shape.gridTop,
                              .left = shape.gridLeft};
  PickGridMemory memory;
  int current = 1;
  int pressed = key::None;
  // Enter on class 5 ends the grid with 5 in `count`; the next pass shows class 5, edits it, and
  // shows it again to replace the edit fields. Later passes hand the grid kPickGridResume along
  // with the same `memory`.
  for (bool resume = false;; resume = true) {
    showElement(context, view, current);
    if (actOn(context, view, current, pressed)) showElement(context, view, current);
    // Goes in as the number of texts and comes back as the element chosen; a result below 1 leaves
    // `current` where it was.
    int count = static_cast<int>(texts.size());
    int key = resume ? kPickGridResume : key::None;
    PickGrid(ui, texts, 0, current, count, key, layout, memory);
    if (key == key::Esc) break;
    pressed = key;
    if (count >= 1) current = count;
  }
}

}  // namespace pnx
