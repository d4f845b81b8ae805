// The job classification editor through the whole program: Contract
// Proposals, Job Classification, then "Modify Classes" (1) or "Assign Jobs"
// (2) on the sample kit.
#include "windows/class_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/proposal_file.h"
#include "formats/company_files.h"
#include "shell/program.h"
#include "support/program_harness.h"

namespace pnx::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int Enter = key::Enter, Esc = key::Esc, Down = key::Down, Up = key::Up, Right = key::Right,
              Backspace = key::Backspace;
// Any key the grid does not move on: the detail rows follow the highlight.
constexpr int Show = ' ';

// Keys from the main menu into a view of the editor.
std::vector<int> intoView(int view) { return {'2', 'J', '0' + view}; }

// Runs the program on the kit with the keys; the script's end leaves it.
void RunKeys(ProgramHarness& h, const std::vector<int>& keys) {
  // The whole script is queued before run(), so a test can look at the screens and the model only
  // once the program has ended.
  for (int k : keys) h.console().pushKey(k);
  h.run();
}

// An all-blank text gives an empty string; without that check, substr would throw on npos.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text of columns from..to (1-based) of a row.
std::string Cells(const ScreenView& screen, int row, int from, int to) {
  // Blanks at both ends are cut, so a comparison through Cells does not prove alignment within the
  // columns.
  return Trimmed(screen.row(row).substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}

// Changes the kit's JOBS.REC before the program starts.
template <typename Change>
void ChangeJobs(ProgramHarness& h, Change change) {
  // Decodes and encodes the whole table so the file keeps its format. Call it before RunKeys,
  // since a change to the file afterwards would not reach that run.
  JobTable jobs;
  ASSERT_TRUE(DecodeJobsFile("JOBS.REC", h.folder().read("JOBS.REC"), jobs).ok);
  change(jobs);
  h.folder().write("JOBS.REC", EncodeJobsFile(jobs));
}

// The left side is taken by value: the keys are appended to a copy and the caller's list stays as
// it was.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Job j's year-1 wage on the kit as it loads, before any edit.
float KitWage(int job) {
  // Uses a program of its own, so working out the old wage leaves the model of the calling test
  // untouched. The empty script makes no edit.
  ProgramHarness h;
  RunKeys(h, {});
  RunModel(h.program(), 1);
  return h.program().model.results.Wages(job, 1);
}

TEST(ClassView, ShowsTheHighlightedClassWithItsJobs) {
  struct Case {
    std::vector<int> moves;
    const char* description;
    const char* skill;
    const char* employees;
    const char* range;
    const char* assigned;
  };
  // Down adds 1 and Right adds 12, the length of a column: five Downs lead from class 1 to 6, and
  // Right with six Downs from 1 to 13 to 19.
  const Case cases[] = {
      {{}, "Skilled Trades - Grade A", "YES", "20", "$15.10 - 16.80", "Job #'s Assigned: 1,2"},
      {{Down, Down, Down, Down, Down}, "Machine Operator - Grade A", "NO", "46", "$12.40 - 13.70",
       "Job #'s Assigned: 11,12,13"},
      // Class 19 holds no job: blank skill, no head count, no list.
      {{Right, Down, Down, Down, Down, Down, Down}, "Skilled Trades Apprentice", "", "0", "$10.80 - 13.50",
       "Job #'s Assigned"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ProgramHarness h;
    // The closing Show makes the grid wait once more after the last move. With n keys queued, the
    // screen wanted is the one at wait n + 1.
    const std::vector<int> keys = intoView(1) + c.moves + std::vector<int>{Show};
    RunKeys(h, keys);
    const ScreenView screen = h.screenAtKey(static_cast<int>(keys.size()) + 1);
    EXPECT_EQ(Cells(screen, 4, 3, 37), c.description) << screen.screenText();
    EXPECT_EQ(Cells(screen, 4, 38, 48), c.skill);
    EXPECT_EQ(Cells(screen, 4, 49, 61), c.employees);
    EXPECT_EQ(Cells(screen, 4, 62, 79), c.range);
    EXPECT_EQ(Cells(screen, 5, 3, 79), c.assigned);
  }
}

TEST(ClassView, PanelHeadingsAndGridOfClassesWithEmployees) {
  ProgramHarness h;
  RunKeys(h, intoView(1));
  // The three keys into the view answer waits 1 to 3, so wait 4 is the grid before any move.
  const ScreenView screen = h.screenAtKey(4);
  EXPECT_EQ(Cells(screen, 2, 3, 79), "Rate Class Description            Skill     Employees      Base Wage Rates");
  EXPECT_EQ(screen.row(6), "\xc3" + std::string(78, '\xc4') + "\xb4");
  EXPECT_EQ(screen.cell(19, 1).ch, 0xc0);  // the frame's bottom row
  // Two columns of twelve from row 7, column 8; classes 19..24 have no jobs.
  EXPECT_EQ(screen.row(7).substr(7, 15), " Rate Class 01 ");
  // The second column starts with class 13 in row 7, which puts class 18 in row 12. Row 13 would
  // hold class 19, and it is blank there because that class has no jobs.
  EXPECT_EQ(screen.row(12).substr(46, 15), " Rate Class 18 ");
  EXPECT_EQ(Cells(screen, 13, 40, 79), "");
  EXPECT_EQ(Cells(screen, 13, 8, 22), "Rate Class 07");
  // The highlight starts on class 1, so row 7 is in reverse and row 8 is not.
  EXPECT_EQ(screen.attr(7, 8), h.program().ui.colours.reverse);
  EXPECT_EQ(screen.attr(8, 8), h.program().ui.colours.normal);
  EXPECT_THAT(screen.row(25), HasSubstr("ENTER Modify Class"));
}

TEST(ClassView, JobsFlaggedYAndYesKeepTheClassSkilled) {
  ProgramHarness h;
  ChangeJobs(h, [](JobTable& jobs) {
    // The flags are padded to four characters, like the "YES " the model stores, and differ in
    // spelling and case from it.
    jobs(1).skill = "Y   ";
    jobs(2).skill = "yes ";
  });
  RunKeys(h, intoView(1) + std::vector<int>{Show});
  EXPECT_EQ(Cells(h.screenAtKey(5), 4, 38, 48), "YES");
  EXPECT_TRUE(IsSkilledClass(h.program().model.classes(1)));
}

TEST(ClassView, SkilledAndUnskilledJobsMakeAMixedClass) {
  ProgramHarness h;
  // Job 11 brings its 22 employees to the 20 of jobs 1 and 2, hence the 42 below. It is unskilled
  // and they are skilled, hence "Mixd".
  ChangeJobs(h, [](JobTable& jobs) { jobs(11).rateClass = 1; });
  RunKeys(h, intoView(1) + std::vector<int>{Show});
  const ScreenView screen = h.screenAtKey(5);
  EXPECT_EQ(Cells(screen, 4, 38, 48), "Mixd");
  EXPECT_EQ(Cells(screen, 4, 49, 61), "42");
  EXPECT_EQ(Cells(screen, 5, 3, 79), "Job #'s Assigned: 1,2,11");
  EXPECT_EQ(h.program().model.classes(1).skill, "Mixd");
}

TEST(ClassView, LargeHeadCountsDoNotWrapRound) {
  ProgramHarness h;
  // Together 60000, more than 16 bits with a sign can hold. The count must stop at 32767; wrapped
  // round it would be -5536.
  ChangeJobs(h, [](JobTable& jobs) { jobs(1).employed = jobs(2).employed = 30000; });
  RunKeys(h, intoView(1) + std::vector<int>{Show});
  EXPECT_EQ(Cells(h.screenAtKey(5), 4, 49, 61), "32767");
  EXPECT_EQ(h.program().model.classes(1).employees, 32767);
}

TEST(ClassView, EditingAClassStoresItsTextsAndTheModelPaysTheNewRates) {
  const float oldWage = KitWage(1);

  ProgramHarness h;
  // Enter: the description, then each rate, typed over the old texts.
  const std::vector<int> keys = intoView(1) + std::vector<int>{Enter};
  for (int k : keys) h.console().pushKey(k);
  // 24 backspaces remove "Skilled Trades - Grade A" and five remove a rate such as 15.10. Each \r
  // ends its field and moves on to the next.
  const std::string typed = std::string(24, '\b') + "Master Trades\r" + "\b\b\b\b\b18.5\r" + "\b\b\b\b\b21\r";
  h.type(typed);
  h.run();
  const RateClass& rc = h.program().model.classes(1);
  // Stored padded to 30 characters: 13 typed and 17 blanks.
  EXPECT_EQ(rc.description, "Master Trades" + std::string(17, ' '));
  EXPECT_FLOAT_EQ(rc.minRate, 18.5f);
  EXPECT_FLOAT_EQ(rc.maxRate, 21.0f);
  EXPECT_EQ(rc.skill, "YES ");
  // Has to be checked before RunModel below, which clears the flag.
  EXPECT_TRUE(h.program().model.recountClasses);
  // The panel shows the stored class before the grid waits again.
  const ScreenView screen = h.screenAtKey(static_cast<int>(keys.size() + typed.size()) + 1);
  EXPECT_EQ(Cells(screen, 4, 3, 37), "Master Trades") << screen.screenText();
  EXPECT_EQ(Cells(screen, 4, 62, 79), "$18.50 - 21.00");

  RunModel(h.program(), 1);
  const float newWage = h.program().model.results.Wages(1, 1);
  EXPECT_GT(newWage, oldWage);
  // The wage moves with the middle of the class range: 19.75 - 15.95 = 3.80. The tolerance of a
  // cent allows for rounding.
  EXPECT_NEAR(newWage - oldWage, (18.5f + 21.0f) / 2 - (15.10f + 16.80f) / 2, 0.01f);
}

TEST(ClassView, EscInAnyFieldOfTheClassEditKeepsTheClass) {
  // \x1b is Esc. The scripts leave in the description, the minimum and the maximum field in turn,
  // after confirming the fields before it. A confirmed field must therefore not be stored until
  // the last one is.
  const std::string fields[] = {
      "NEW\x1b",
      "NEW\r\b\b\b\b\b9\x1b",
      "NEW\r\b\b\b\b\b9\r\b\b\b\b\b9\x1b",
  };
  for (const std::string& typed : fields) {
    SCOPED_TRACE(typed.size());
    ProgramHarness h;
    for (int k : intoView(1) + std::vector<int>{Enter}) h.console().pushKey(k);
    h.type(typed);
    h.run();
    const RateClass& rc = h.program().model.classes(1);
    EXPECT_EQ(Trimmed(rc.description), "Skilled Trades - Grade A");
    EXPECT_FLOAT_EQ(rc.minRate, 15.10f);
    EXPECT_FLOAT_EQ(rc.maxRate, 16.80f);
    // The grid waits again with the class as it is, the fields gone.
    const ScreenView screen = h.screenAtKey(4 + static_cast<int>(typed.size()) + 1);
    EXPECT_EQ(Cells(screen, 4, 3, 37), "Skilled Trades - Grade A") << screen.screenText();
    EXPECT_EQ(Cells(screen, 4, 62, 79), "$15.10 - 16.80");
    EXPECT_EQ(screen.attr(4, 3), h.program().ui.colours.normal);
    EXPECT_EQ(screen.attr(4, 64), h.program().ui.colours.normal);
  }
}

TEST(ClassView, ARangeTheClassFilesCouldNotHoldIsToldAndNotKept) {
  // The cases are a reversed range, a minimum too low and a maximum too high. A minimum of 0 is
  // refused here, although a retired class holds exactly that.
  const struct {
    const char* minimum;
    const char* maximum;
    const char* told;
  } cases[] = {
      {"21", "18.5", "minimum rate 21 is above the maximum rate 18.5"},
      {"0", "18.5", "minimum rate 0 is outside .01 to 1000"},
      {"18.5", "2000", "maximum rate 2000 is outside .01 to 1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    ProgramHarness h;
    for (int k : intoView(1) + std::vector<int>{Enter}) h.console().pushKey(k);
    // The first piece is a std::string so that the + signs join texts; two plain literals could
    // not be added.
    const std::string typed = std::string("NEW\r") + "\b\b\b\b\b" + c.minimum + "\r\b\b\b\b\b" + c.maximum + "\r";
    h.type(typed);
    h.run();
    const RateClass& rc = h.program().model.classes(1);
    EXPECT_EQ(Trimmed(rc.description), "Skilled Trades - Grade A");
    EXPECT_FLOAT_EQ(rc.minRate, 15.10f);
    EXPECT_FLOAT_EQ(rc.maxRate, 16.80f);
    // Four keys open the edit and the typed ones follow, so this is the wait right after the
    // maximum's Enter. It belongs to the message, not yet to the grid.
    const ScreenView told = h.screenAtKey(4 + static_cast<int>(typed.size()) + 1);
    EXPECT_TRUE(told.shows("The class is not changed")) << told.screenText();
    EXPECT_TRUE(told.shows("Press any key")) << told.screenText();
  }
}

TEST(ClassView, ARetiredClassIsSavedAndRetrievedWithItsJobClassification) {
  ProgramHarness h;
  RunKeys(h, intoView(1) + std::vector<int>{Down, 'D'});
  // RETIRED is given without a folder, so the harness folder is made current for both the save and
  // the retrieve.
  testing::CurrentFolder in(h.folder().path());
  ASSERT_TRUE(SaveJobClassification("RETIRED", h.program().model).ok);
  // A fresh state, so the values checked below can come only from the saved file and not from the
  // program's model.
  ModelState read;
  const Failure retrieved = RetrieveJobClassification("RETIRED", read);
  ASSERT_TRUE(retrieved.ok) << retrieved.text();
  EXPECT_EQ(Trimmed(read.classes(2).description), "< Unused >");
  // Rates of 0 have to be accepted on the way back in, or a saved classification with a retired
  // class could not be retrieved.
  EXPECT_EQ(read.classes(2).maxRate, 0);
  EXPECT_EQ(read.jobs(3).rateClass, 2);
}

TEST(ClassView, RetiringAClassClearsItsRatesAndKeepsItsJobs) {
  for (int retire : {'D', 'd'}) {
    ProgramHarness h;
    const std::vector<int> keys = intoView(1) + std::vector<int>{Down, retire};
    RunKeys(h, keys);
    const RateClass& rc = h.program().model.classes(2);
    EXPECT_EQ(Trimmed(rc.description), "< Unused >");
    EXPECT_EQ(rc.minRate, 0);
    EXPECT_EQ(rc.maxRate, 0);
    EXPECT_EQ(rc.minRate1, 0);
    EXPECT_EQ(rc.maxRate1, 0);
    EXPECT_EQ(h.program().model.jobs(3).rateClass, 2);
    EXPECT_EQ(h.program().model.jobs(4).rateClass, 2);
    const ScreenView screen = h.screenAtKey(static_cast<int>(keys.size()) + 1);
    EXPECT_EQ(Cells(screen, 4, 3, 37), "< Unused >");
    EXPECT_EQ(Cells(screen, 4, 62, 79), "$ 0.00 -  0.00");
    EXPECT_EQ(Cells(screen, 5, 3, 79), "Job #'s Assigned: 3,4");
    EXPECT_EQ(Trimmed(h.program().model.classes(1).description), "Skilled Trades - Grade A");
    // The jobs left in it are named: they are paid nothing until moved.
    EXPECT_TRUE(screen.shows("Rate Class 02 is retired with jobs 3 ")) << screen.screenText();
    EXPECT_TRUE(screen.shows("paid $0 until moved")) << screen.screenText();
  }
}

TEST(ClassView, TheJobsLeftInARetiredClassAreNamed) {
  JobTable jobs;
  for (int j = 1; j <= kJobs; ++j) {
    jobs(j).rateClass = j <= 8 ? 5 : 9;
    jobs(j).title = "Job" + std::to_string(j) + "  ";
  }
  jobs(20).rateClass = 7;
  struct Case { int rateClass; std::string told; };
  const Case cases[] = {
      {3, ""},
      {7, "Rate Class 07 is retired with job 20 Job20 still in it: it is paid $0 until moved to another class."},
      {5, "Rate Class 05 is retired with jobs 1 Job1, 2 Job2, 3 Job3, 4 Job4, 5 Job5, 6 Job6 and 2 more still "
          "in it: they are paid $0 until moved to another class."},
  };
  for (const Case& c : cases) EXPECT_EQ(JobsLeftInRetiredClass(jobs, c.rateClass), c.told) << c.rateClass;
}

TEST(JobView, ShowsTheJobAndItsClassRange) {
  ProgramHarness h;
  RunKeys(h, intoView(2) + std::vector<int>{Down, Show});
  // Three keys into the view, Down and Show make five, so the panel for job 2 is on screen at wait
  // 6.
  const ScreenView screen = h.screenAtKey(6);
  EXPECT_EQ(Cells(screen, 2, 3, 79), "Job Description                 Skill   # Employed    Avg Age    Avg Tenure");
  EXPECT_EQ(Cells(screen, 4, 3, 35), "PM02 Pattern Maker") << screen.screenText();
  EXPECT_EQ(Cells(screen, 4, 36, 47), "YES");
  EXPECT_EQ(Cells(screen, 4, 48, 58), "6");
  EXPECT_EQ(Cells(screen, 4, 59, 69), "51 yrs");
  EXPECT_EQ(Cells(screen, 4, 70, 79), "22 yrs");
  EXPECT_EQ(Cells(screen, 5, 3, 79), "Current Rate Class:   1  ($15.10 - 16.80 current base wage range)");
  // Column 25 is where the class number stands: the label fills columns 3 to 21 and the 1 is
  // right-aligned behind it.
  EXPECT_EQ(screen.attr(5, 25), h.program().ui.colours.bright);
  // Three columns of seventeen: job 18 heads the second column.
  EXPECT_EQ(screen.row(7).substr(27, 25), " DR18 Radial Drill Opera ");
  // Seventeen rows from row 7 end at 23, so the frame closes in row 24 here and not in 19 as in
  // the class view.
  EXPECT_EQ(screen.cell(24, 1).ch, 0xc0);
}

TEST(JobView, GridKeysStopAtTheEndsAndRightStopsAtTheLastJob) {
  struct Case { std::vector<int> moves; const char* job; };
  // Right adds 17: 1, 18, 35, and five Downs reach 40. Another Right would give 57, past the end,
  // so it lands on job 50, where Down no longer moves.
  const Case cases[] = {
      {{Up}, "TD01 Tool and Die Maker"},
      {{Right, Right, Down, Down, Down, Down, Down}, "SB40 Sandblaster"},
      {{Right, Right, Down, Down, Down, Down, Down, Right}, "TN50 General Trainee"},
      {{Right, Right, Down, Down, Down, Down, Down, Right, Down}, "TN50 General Trainee"},
      {{Right, key::Left}, "TD01 Tool and Die Maker"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    ProgramHarness h;
    const std::vector<int> keys = intoView(2) + c.moves + std::vector<int>{Show};
    RunKeys(h, keys);
    EXPECT_EQ(Cells(h.screenAtKey(static_cast<int>(keys.size()) + 1), 4, 3, 35), c.job);
  }
}

TEST(JobView, MovingAJobAsksUntilTheClassIsOneToTwentyFour) {
  struct Case { std::string typed; int16_t rateClass; };
  // Job 11 starts in class 6, a single digit, so one backspace empties the field. Each later try
  // begins with at least as many backspaces as the refused entry had characters.
  const Case cases[] = {
      {"\b19\r", 19},
      {"\b25\r\b\b\r\b\b0\r\b-3\r\b\b7\r", 7},  // 25, nothing, 0 and -3 asked again
      {"\b5\x1b", 6},                              // Esc keeps the class
  };
  // Ten Downs from job 1; the first column holds 17 jobs, so job 11 is reached without Right.
  const std::vector<int> toJob11(10, Down);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ProgramHarness h;
    for (int k : intoView(2) + toJob11 + std::vector<int>{Enter}) h.console().pushKey(k);
    h.type(c.typed);
    h.run();
    EXPECT_EQ(h.program().model.jobs(11).rateClass, c.rateClass);
    // Job 12 shares class 6 with job 11 and must stay there: the edit moves one job, not its
    // class.
    EXPECT_EQ(h.program().model.jobs(12).rateClass, 6);
  }
}

TEST(JobView, AMovedJobShowsInTheClassViewAndTheModelPaysItsNewClass) {
  const float oldWage = KitWage(11);

  ProgramHarness h;
  const std::vector<int> toJob11(10, Down);
  for (int k : intoView(2) + toJob11 + std::vector<int>{Enter}) h.console().pushKey(k);
  h.type("\b19\r");
  // The job view shows the new class at once; then the class view, class 19.
  const std::vector<int> toClass19 = {Right, Down, Down, Down, Down, Down, Down, Show};
  // Esc closes the job view and goes back to the menu, where '1' opens the class view in the same
  // run, on the same tables.
  for (int k : std::vector<int>{Esc, '1'} + toClass19) h.console().pushKey(k);
  h.run();
  // Three keys into the view, ten Downs, Enter and the four typed characters: 18 keys, so the
  // updated job panel is at wait 19.
  const int jobKeys = 3 + 10 + 1 + 4;
  const ScreenView jobView = h.screenAtKey(jobKeys + 1);
  EXPECT_EQ(Cells(jobView, 5, 3, 79), "Current Rate Class:  19  ($10.80 - 13.50 current base wage range)")
      << jobView.screenText();
  // Esc and '1' add two keys to the 18 and the moves follow; the class panel is at the wait after
  // the last of them.
  const ScreenView classView = h.screenAtKey(jobKeys + 2 + static_cast<int>(toClass19.size()) + 1);
  // Class 19 had no jobs on the kit and was left out of the grid; job 11 makes it appear.
  EXPECT_EQ(classView.row(13).substr(46, 15), " Rate Class 19 ") << classView.screenText();
  EXPECT_EQ(Cells(classView, 4, 38, 48), "NO");
  EXPECT_EQ(Cells(classView, 4, 49, 61), "22");
  EXPECT_EQ(Cells(classView, 5, 3, 79), "Job #'s Assigned: 11");
  // Class 6 had 46 employees and loses the 22 of job 11. Its count is brought up to date when the
  // views are used, before the model runs.
  EXPECT_EQ(h.program().model.classes(6).employees, 24);

  // The move sets the flag and RunModel clears it, so the checks have to stand on either side of
  // that call.
  EXPECT_TRUE(h.program().model.recountClasses);
  RunModel(h.program(), 1);
  EXPECT_FALSE(h.program().model.recountClasses);
  EXPECT_NE(h.program().model.results.Wages(11, 1), oldWage);
}

TEST(ClassEditor, ClosingPutsBackTheScreenAndOtherViewsDoNothing) {
  ProgramHarness h;
  RunKeys(h, intoView(1) + std::vector<int>{Esc});
  const ScreenView menu = h.screenAtKey(5);
  EXPECT_THAT(menu.screenText(), Not(HasSubstr("Rate Class Description")));
  // Wait 3 is the menu that took '1' and wait 5 the same menu after Esc, so the editor must
  // restore the cells it covered.
  EXPECT_EQ(menu.screenText(), h.screenAtKey(3).screenText());

  Ui& ui = h.program().ui;
  // A copy of the cells, so anything drawn by the calls below would show as a difference.
  const platform::CellGrid cells = ui.screen.cells;
  ClassEditorContext context{ui, h.program().model.jobs, h.program().model.classes};
  // Views are 1 and 2; the values just outside them and a negative one must return without
  // drawing.
  for (int view : {0, 3, -1}) EditJobClassification(context, view);
  EXPECT_EQ(ui.screen.cells, cells);
}

TEST(ClassEditorTexts, AssignedJobsAndClassNumbers) {
  // With no jobs the heading stands alone, without the colon that introduces a list.
  EXPECT_EQ(AssignedJobsText({}), "Job #'s Assigned");
  EXPECT_EQ(AssignedJobsText({7}), "Job #'s Assigned: 7");
  EXPECT_EQ(AssignedJobsText({1, 2, 50}), "Job #'s Assigned: 1,2,50");
  // 0 means the text is not a class number. A leading zero is allowed, so "07" is 7, while signs,
  // fractions, an empty text and numbers above 24 give 0.
  const std::pair<const char*, int> numbers[] = {{"1", 1},  {"24", 24}, {"07", 7}, {"25", 0}, {"0", 0},
                                                 {"", 0},   {"-1", 0},  {"1.5", 0}, {"100", 0}, {"1/", 0}};
  for (auto [text, n] : numbers) EXPECT_EQ(ClassNumberOf(text), n) << text;
}

}  // namespace
}  // namespace pnx::testing
