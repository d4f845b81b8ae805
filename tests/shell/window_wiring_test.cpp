// The windows the menus open, on the whole program: scripted keys from
// start-up on a copy of the sample exercise, read back from the screen as it
// stood while the program waited for each key.
#include "shell/window_wiring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen/editfield.h"
#include "screen/video.h"
#include "support/program_harness.h"
#include "variables/catalogue.h"
#include "formats/parameter_file.h"
#include "windows/output_window.h"

namespace pnx::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr uint8_t kFrameCorner = 218;  // top left of a single-line frame

// A script of keys that remembers where the waits that matter fall.
class Script {
 public:
  Script& keys(std::initializer_list<KeyCode> codes) {
    for (KeyCode k : codes) keys_.push_back(k);
    return *this;
  }
  Script& type(std::string_view text) {
    // Through unsigned char, so that a character above 127 does not become a negative key code
    // where char is signed.
    for (char c : text) keys_.push_back(static_cast<unsigned char>(c));
    return *this;
  }
  // The wait for the key pushed next: the screen the keys so far left.
  int here() const { return static_cast<int>(keys_.size()) + 1; }
  // Opens a window from the main menu by opening, then leaves it and its menu
  // by Esc Esc; the wait at which the window was open.
  int visit(const std::vector<KeyCode>& opening) {
    keys_.insert(keys_.end(), opening.begin(), opening.end());
    // Taken before the Escs are added. Waits count from 1: with an empty script and three opening
    // keys this is 4, the wait that the first Esc answers.
    const int open = here();
    keys({key::Esc, key::Esc});
    return open;
  }
  // Copies the keys as they are now, so a script has to be complete before this call; keys added
  // later do not reach the harness. The tests keep to one order: build the script and note its
  // waits, hand it over, run, then ask for the screen at each wait.
  void into(ProgramHarness& h) const {
    for (KeyCode k : keys_) h.keys({k});
  }

 private:
  std::vector<KeyCode> keys_;
};

std::string Trim(const std::string& text) { return TrimBlanks(text); }

// Wage page keys from the main menu: Contract Proposals, Wage Changes, the unit.
constexpr int kPercent = '1', kDollar = '2';

// --- every configuration reaches every input window ---------------------------

struct WindowPath {
  int area;
  // The keys after the area's own key: two for the wage page, where the unit is asked for first.
  std::vector<int> entry;
  PageKind kind;
  int page;
  int bottom = 0;  // 0: the page's own
};

// Option leaves the switch by break and shares the final return, so the function returns a page on
// every path.
const InputPage& PageOf(Program& p, PageKind kind, int page) {
  switch (kind) {
    case PageKind::Proposal: return p.vars.ProposalPages(page);
    case PageKind::Assumption: return p.vars.AssumptionPages(page);
    case PageKind::Option: break;
  }
  return p.vars.OptionPages(page);
}

const InputItem& FirstItemOf(Program& p, PageKind kind, int page) {
  switch (kind) {
    // Pages and items count from 1, so item 1 is the first on its page.
    case PageKind::Proposal: return p.vars.ProposalItems(page, 1);
    case PageKind::Assumption: return p.vars.AssumptionItems(page, 1);
    case PageKind::Option: break;
  }
  return p.vars.OptionItems(page, 1);
}

TEST(InputWindows, EveryConfigurationReachesEachOfItsInputWindows) {
  // For the proposals the key is the page number, up to page 9; page 10 has no digit and opens by
  // S.
  std::vector<WindowPath> everyone = {
      {'2', {'2', kPercent}, PageKind::Proposal, 2}, {'2', {'3'}, PageKind::Proposal, 3},
      {'2', {'4'}, PageKind::Proposal, 4},           {'2', {'5'}, PageKind::Proposal, 5},
      {'2', {'6'}, PageKind::Proposal, 6},           {'2', {'7'}, PageKind::Proposal, 7},
      {'2', {'8'}, PageKind::Proposal, 8},           {'2', {'9'}, PageKind::Proposal, 9},
      {'2', {'S'}, PageKind::Proposal, 10},          {'3', {'1'}, PageKind::Assumption, 1},
      {'3', {'2'}, PageKind::Assumption, 2},
  };
  // A copy, so the option pages added below do not reach the list for configuration 2. In these
  // rows the key and the page differ: 2 opens page 1 and 3 opens page 5.
  std::vector<WindowPath> management = everyone;
  management.insert(management.end(), {
                                          {'5', {'2'}, PageKind::Option, 1},  // one year: no year menu
                                          {'5', {'3'}, PageKind::Option, 5, 19},
                                          {'5', {'4'}, PageKind::Option, 4},
                                      });
  struct Case {
    int configuration;
    const std::vector<WindowPath>* paths;
  };
  // Configurations 0 and 1 walk 14 windows and configuration 2 walks 11, all in one run of the
  // program each.
  for (const Case& c : {Case{0, &management}, Case{1, &management}, Case{2, &everyone}}) {
    SCOPED_TRACE(::testing::Message() << "configuration " << c.configuration);
    ProgramHarness h({.configuration = c.configuration});
    Script script;
    std::vector<int> waits;
    for (const WindowPath& path : *c.paths) {
      std::vector<KeyCode> opening = {path.area};
      opening.insert(opening.end(), path.entry.begin(), path.entry.end());
      // waits[i] belongs to path i; the checks after the run rely on the two staying in step.
      waits.push_back(script.visit(opening));
    }
    // From the main menu the first Esc brings up the exit dialog and the second confirms it.
    script.keys({key::Esc, key::Esc});
    script.into(h);
    h.run();
    // If the keys ran out, the program did not follow the script and the noted waits would point
    // at the wrong screens.
    ASSERT_FALSE(h.keysRanOut());
    for (std::size_t i = 0; i < waits.size(); ++i) {
      const WindowPath& path = (*c.paths)[i];
      SCOPED_TRACE(::testing::Message() << "page " << path.page);
      const ScreenView shown = h.screenAtKey(waits[i]);
      const InputItem& first = FirstItemOf(h.program(), path.kind, path.page);
      EXPECT_TRUE(shown.shows(Trim(first.label))) << shown.screenText();
      // The label might also be read in a menu. The star one column right of the item's bar shows
      // that the input window itself is open.
      EXPECT_EQ(shown.cell(first.barRow, first.barRight + 1).ch, '*') << shown.screenText();
      if (path.bottom != 0) {
        const InputPage& page = PageOf(h.program(), path.kind, path.page);
        // The left edge comes from the page, but the bottom row from the table, because this page
        // is drawn to another depth than its own.
        EXPECT_EQ(shown.cell(path.bottom, page.left).ch, 192) << shown.screenText();  // bottom left corner
      }
    }
  }
}

TEST(InputWindows, FRetrievesThroughTheProposalFiles) {
  ProgramHarness h;
  std::string asked;
  // The hook notes the pattern and opens nothing. The text stays empty if F never gets here, so
  // the one comparison below also proves the call.
  h.program().windows.files = [&](Program&, const std::string& pattern) { asked = pattern; };
  Script script;
  script.keys({'2', '3', 'F', key::Enter, key::Esc, key::Esc, key::Esc, key::Esc});
  script.into(h);
  h.run();
  EXPECT_EQ(asked, "*.PNX");
}

// --- live output windows ---------------------------------------------------------

std::string IncomeText(Program& p, int row, float wage) {
  // Works on the program itself: the wage is overwritten and the model run again, so anything
  // wanted from the finished run must be read first. The result is formatted as the window does
  // it, which lets the test compare text with text.
  p.vars.ProposalItems(2, 1).value = wage;
  RunModel(p, OutputRunMode(5));
  return WindowNumberText(p.model.results.IncomeS(row, 1), "####.##");
}

TEST(OutputWindows, AWageStepShowsInTheIncomeSummaryAsTheModelFiguresIt) {
  ProgramHarness h;
  Script script;
  script.keys({'2', '2', kPercent, 'W', '5'});  // wage page, window list, Income Summary
  const int before = script.here();
  script.keys({key::Right});
  const int after = script.here();
  script.keys({key::Esc, key::Esc, key::Esc, key::Esc});
  script.into(h);
  h.run();
  // Read before IncomeText is called, which puts its own wage in the same item.
  const float stepped = h.program().vars.ProposalItems(2, 1).value;
  ASSERT_GT(stepped, 0.0f);

  const std::string labourBefore = IncomeText(h.program(), 2, 0);
  const std::string labourAfter = IncomeText(h.program(), 2, stepped);
  // If the step made no difference to the printed figure, finding it on the screen would prove
  // nothing.
  ASSERT_NE(labourBefore, labourAfter);
  // The row is looked up once, on the first screen, and used for both, since the step changes the
  // figures and not the layout.
  const std::optional<ScreenPlace> row = h.screenAtKey(before).find("G'ville Labor");
  ASSERT_TRUE(row.has_value()) << h.screenAtKey(before).screenText();
  EXPECT_THAT(h.screenAtKey(before).row(row->row), HasSubstr(labourBefore));
  EXPECT_THAT(h.screenAtKey(after).row(row->row), HasSubstr(labourAfter));
  // Left with the input window: nothing stays over the menu.
  EXPECT_FALSE(h.program().windowState.output.draw.drawn);
  // The choice outlives the window: nothing is drawn any more, but 5 is still the selected output
  // window.
  EXPECT_EQ(h.program().selections.outputWindow, 5);
}

TEST(OutputWindows, TheListFollowsTheConfigurationTheMenusAreBuiltFor) {
  ProgramHarness h;
  // Plays the user in the parameter editor: entering the Miscellaneous group sets the
  // configuration to 2, and other groups are left as they are.
  h.program().windows.parameterEditor = [](Program& p, int group) {
    if (group == kMiscGroup) p.vars.params(kMiscGroup, kConfigurationParameter) = 2;
  };
  Script script;
  script.keys({'2', '2', kPercent, 'W', '5', key::Esc, key::Esc});  // Income Summary chosen
  script.keys({'6', '6'});  // Setup, Miscellaneous: the union's menus
  script.keys({'2', '2', kPercent, 'W'});
  const int unionList = script.here();
  // The fifth key answers the exit dialog. F10 starts over in the stored configuration, which the
  // edit above did not change on disk.
  script.keys({key::Esc, key::Esc, key::Esc, key::Esc, key::F10});  // back to the instructor's
  script.keys({'2', '2', kPercent, 'W'});
  const int instructorList = script.here();
  script.keys({key::Esc, key::Esc, key::Esc, key::Esc, key::Esc});
  script.into(h);
  h.run();
  ASSERT_FALSE(h.keysRanOut());
  struct Case {
    int wait;
    const char* first;
    int lastRow;  // of "Pay Period Select"
  };
  // Both lists begin on row 2. Rows 2 to 7 hold the union's 6 entries and rows 2 to 12 the
  // instructor's 11, so the row of the last entry gives away a list of the wrong length.
  for (const Case& c : {Case{unionList, "Annual Labor Costs", 7}, Case{instructorList, "Workforce", 12}}) {
    SCOPED_TRACE(c.first);
    const ScreenView shown = h.screenAtKey(c.wait);
    EXPECT_THAT(shown.row(2), HasSubstr(c.first)) << shown.screenText();
    EXPECT_THAT(shown.row(c.lastRow), HasSubstr("Pay Period Select")) << shown.screenText();
  }
  // Income Summary was chosen as 5 at the start. The same number means another window in the
  // union's list, and by the end no choice is left.
  EXPECT_EQ(h.program().selections.outputWindow, 0);
}

TEST(OutputWindows, JobAndPayPeriodKeysStepThePaystub) {
  struct Case {
    int configuration;
    int paystubEntry;
  };
  // The same window has two numbers: the union's list leaves out the first five entries, so the
  // paystub's 7 becomes 7 - 5 = 2.
  for (const Case& c : {Case{0, '7'}, Case{2, '2'}}) {
    SCOPED_TRACE(::testing::Message() << "configuration " << c.configuration);
    ProgramHarness h({.configuration = c.configuration});
    Script script;
    script.keys({'2', '3', 'W', c.paystubEntry});
    const int opened = script.here();
    script.keys({'J'});
    const int nextJob = script.here();
    script.keys({'Y'});
    const int nextPeriod = script.here();
    // One key takes back the job and the other the pay period; the last step below therefore
    // expects the same two texts as the first.
    script.keys({key::CtrlP, key::AltP});
    const int back = script.here();
    script.keys({key::Esc, key::Esc, key::Esc, key::Esc});
    script.into(h);
    h.run();
    struct Step {
      int wait;
      const char* job;
      const char* title;
    };
    // J changes the job line alone and Y the title alone, so each step differs from the one before
    // in a single text.
    for (const Step& s : {Step{opened, "Average Employee (Avg Sen", "Hourly Paystub"},
                          Step{nextJob, "Average Skilled (Avg Sen", "Hourly Paystub"},
                          Step{nextPeriod, "Average Skilled (Avg Sen", "Weekly Paystub"},
                          Step{back, "Average Employee (Avg Sen", "Hourly Paystub"}}) {
      const ScreenView shown = h.screenAtKey(s.wait);
      EXPECT_THAT(shown.row(2), HasSubstr(s.job)) << shown.screenText();
      EXPECT_THAT(shown.row(3), HasSubstr(s.title)) << shown.screenText();
    }
  }
}

// --- the contract length ------------------------------------------------------------

TEST(ContractLength, ThePopUpLengthHidesAndShowsTheWageYears) {
  ProgramHarness h;
  Script script;
  std::vector<int> waits;
  const int lengths[] = {3, 2, 1};
  // '0' + years makes the digit key, so 3 gives '3'. Enter closes the pop-up on the contract menu,
  // where '2' and the unit open the wage page. Starting at 3 tests the growth from the default of
  // one year, and 2 and 1 test the shrinking.
  for (int years : lengths) waits.push_back(script.visit({'2', '1', '0' + years, key::Enter, '2', kPercent}));
  script.keys({key::Esc, key::Esc});
  script.into(h);
  h.run();
  ASSERT_FALSE(h.keysRanOut());
  for (std::size_t i = 0; i < waits.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << lengths[i] << " years");
    const std::string text = h.screenAtKey(waits[i]).screenText();
    // For a length of 2, the labels of years 1 and 2 must be there and that of year 3 must not.
    for (int y = 1; y <= 3; ++y) {
      const std::string label = "Year " + std::to_string(y) + ":";
      if (y <= lengths[i]) EXPECT_THAT(text, HasSubstr(label)) << text;
      else EXPECT_THAT(text, Not(HasSubstr(label))) << text;
    }
  }
  // The visits share one program, so the last length entered is the one that stays.
  EXPECT_EQ(h.program().config.contractYears, 1);
}

// --- the exit dialog --------------------------------------------------------------

TEST(ExitDialog, EscQuitsSaveAndOtherKeysResumeOnTheFirstEntry) {
  struct Case {
    int key;
    bool quits;
    const char* saved;
  };
  const Case cases[] = {
      {key::Esc, true, ""}, {'s', false, "EXIT SAVE"}, {'S', false, "EXIT SAVE"}, {key::Enter, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(KeyName(c.key));
    ProgramHarness h;
    std::string saved;
    // Joins the two arguments into one text, "EXIT SAVE". It stays empty when the key does not
    // save, which the table also checks.
    h.program().windows.saveProposal = [&](Program&, const std::string& name, const std::string& mode) {
      saved = name + " " + mode;
    };
    Script script;
    // Moves the highlight off the first entry before the dialog opens; otherwise a menu that
    // resumed where it was left would look the same as one that starts at the top.
    script.keys({'3', key::Esc, key::Esc});  // Assumptions, then the dialog
    const int dialog = script.here();
    script.keys({c.key});
    const int resumed = script.here();
    script.keys({key::Esc, key::Esc});
    script.into(h);
    h.run();
    EXPECT_THAT(h.screenAtKey(dialog).screenText(), HasSubstr("You are about to exit."));
    EXPECT_EQ(saved, c.saved);
    if (c.quits) {
      // The script still holds keys at this point. That the last wait was the dialog's shows the
      // program ended there and did not read on.
      EXPECT_EQ(h.keyWaits(), dialog);
      for (int r = 1; r <= 25; ++r) EXPECT_EQ(Trim(h.row(r)), "") << r;
      continue;
    }
    const Ui& ui = h.program().ui;
    // The highlighted entry has the default colours exchanged, background as foreground.
    const uint8_t highlight = MakeAttribute(ui.colours.defaultBg, ui.colours.defaultFg);
    EXPECT_EQ(h.screenAtKey(resumed).attr(5, 4), highlight) << "Information & Help";
    EXPECT_NE(h.screenAtKey(resumed).attr(9, 4), highlight) << "Assumptions";
  }
}

TEST(ExitDialog, F9RestoresTheDefaultsAndF10KeepsTheValuesInPercent) {
  struct Case {
    int key;
    int unit;
    float wageAfter;  // in steps of the unit
    bool keeps;
  };
  const Case cases[] = {
      {key::F9, kPercent, 0, false}, {key::F10, kPercent, 2, true}, {key::F10, kDollar, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << KeyName(c.key) << " unit " << c.unit);
    ProgramHarness h({.configuration = 1});
    h.program().windows.saveProposal = nullptr;
    Script script;
    // Two steps up on the wage, then one Esc each for the window, the contract menu and the main
    // menu; the key under test answers the dialog.
    script.keys({'2', '2', c.unit, key::Right, key::Right, key::Esc, key::Esc, key::Esc, c.key});
    script.keys({'2', '2', kPercent});
    const int reopened = script.here();
    script.keys({key::Esc, key::Esc, key::Esc, key::Esc});
    script.into(h);
    // The key's character gives the unit's number: '2' - '0' is 2, the dollar unit.
    const float step = WageUnitFormFor(static_cast<int16_t>(c.unit - '0')).step;
    h.run();
    ASSERT_FALSE(h.keysRanOut());
    Program& p = h.program();
    // F10 keeps the bare number. Two dollar steps remain 2 * step of the dollar unit, although the
    // unit itself is back to 1 on the next line.
    EXPECT_FLOAT_EQ(p.vars.ProposalItems(2, 1).value, c.keeps ? 2 * step : 0.0f);
    EXPECT_EQ(p.config.wageUnit, 1);
    EXPECT_EQ(Trim(p.vars.ProposalItems(2, 1).format), Trim(std::string(WageUnitFormFor(1).format)));
    EXPECT_EQ(p.config.configuration, 1);
    EXPECT_FALSE(p.windowState.output.draw.drawn);
    const InputItem& wage = p.vars.ProposalItems(2, 1);
    // In percent a step is 1, so two of them read "2%". The dollar row keeps a number made of
    // other steps, and its text is not checked.
    if (c.unit == kPercent) {
      EXPECT_THAT(h.screenAtKey(reopened).row(wage.textRow), HasSubstr(c.keeps ? "2%" : "0%"));
    }
  }
}

// --- help boxes ------------------------------------------------------------------

TEST(HelpScreens, EachBoxStandsWhereItsTextPutsIt) {
  struct Case {
    const char* where;
    std::vector<int> keys;
    const char* title;
    int top, left, titleColumn;
  };
  // The titles are centred: each begins at column 40 less half its length. The 20 characters of
  // "Selecting Menu Items" start at 30, the 40 for input help at 20 and the 46 for output help at
  // 17.
  const Case cases[] = {
      {"main menu", {key::F1}, "Selecting Menu Items", 4, 2, 30},
      {"sub-menu", {'3', key::F1}, "Selecting Menu Items", 4, 2, 30},
      {"output window list", {'2', '3', 'W', key::F1}, "Selecting Menu Items", 4, 2, 30},
      {"input window, input help", {'2', '3', key::F1, key::Enter}, "Keystrokes for Adjusting Input Variables", 4, 4, 20},
      {"input window, output help", {'2', '3', key::F1, key::Down, key::Enter},
       "Keystrokes for Managing Output Display Windows", 2, 2, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ProgramHarness h;
    Script script;
    for (int k : c.keys) script.keys({k});
    const int shown = script.here();
    // Enough for the deepest case; from the main menu three would do, for the box, the dialog and
    // its answer.
    script.keys({key::Esc, key::Esc, key::Esc, key::Esc, key::Esc, key::Esc});
    script.into(h);
    h.run();
    const ScreenView screen = h.screenAtKey(shown);
    // The title and the frame's corner are expected on the same row, as the title is set into the
    // top border.
    EXPECT_EQ(screen.find(c.title), (ScreenPlace{c.top, c.titleColumn})) << screen.screenText();
    EXPECT_EQ(screen.cell(c.top, c.left).ch, kFrameCorner) << screen.screenText();
    EXPECT_THAT(screen.row(25), HasSubstr("Strike Any Key to Continue"));
  }
}

// --- pop-up editors and help texts ------------------------------------------------

TEST(PopUps, EachSingleItemEntryOpensItsPopUp) {
  struct Case {
    std::vector<int> keys;
    int item;
  };
  // The menu key is not the item's number: entry 5 of the options menu opens item 4, and entry 6
  // opens item 5.
  const Case cases[] = {{{'2', '1'}, 1}, {{'5', '5'}, 4}, {{'5', '6'}, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ProgramHarness h;
    Script script;
    for (int k : c.keys) script.keys({k});
    const int open = script.here();
    // One Esc each for the pop-up, its menu, the main menu and the exit dialog.
    script.keys({key::Esc, key::Esc, key::Esc, key::Esc});
    script.into(h);
    h.run();
    const ScreenView shown = h.screenAtKey(open);
    const InputItem& item = h.program().vars.SingleItems(c.item);
    EXPECT_TRUE(shown.shows(Trim(item.label))) << shown.screenText();
    EXPECT_EQ(shown.cell(item.barRow, item.barRight + 1).ch, '*') << shown.screenText();
    EXPECT_THAT(shown.row(25), HasSubstr("ENTER/ESC Exit"));
  }
}

TEST(PopUps, TheContractLengthChangesTheOpenOutputWindowsYears) {
  ProgramHarness h;
  Script script;
  // W works inside the pop-up too and puts output window 5 on the screen while the length can
  // still be edited.
  script.keys({'2', '1', 'W', '5'});
  const int oneYear = script.here();
  script.keys({'3'});
  // Noted before Enter is sent, so the window must follow the digit at once and not wait for the
  // pop-up to close.
  const int threeYears = script.here();
  script.keys({key::Enter, key::Esc, key::Esc, key::Esc});
  script.into(h);
  h.run();
  EXPECT_THAT(h.screenAtKey(oneYear).row(2), HasSubstr("Yr 1"));
  EXPECT_THAT(h.screenAtKey(oneYear).row(2), Not(HasSubstr("Yr 2")));
  EXPECT_THAT(h.screenAtKey(threeYears).row(2), HasSubstr("Yr 3")) << h.screenAtKey(threeYears).screenText();
  EXPECT_EQ(h.program().config.contractYears, 3);
  EXPECT_FLOAT_EQ(h.program().vars.SingleItems(1).value, 3);
  EXPECT_FALSE(h.program().windowState.output.draw.drawn);
}

TEST(HelpTexts, InformationAndHelpShowsTheConfigurationsTextOrNamesAMissingOne) {
  struct Case {
    int configuration;
    const char* file;
    bool missing;
  };
  const Case cases[] = {{0, "PNXHELP1.MTX", false}, {2, "PNXHELP1.UTX", false}, {0, "PNXHELP1.MTX", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ProgramHarness h({.configuration = c.configuration});
    // Read before the file may be removed. This shows that the exercise has a file of that name,
    // so in the last row its absence is the test's own doing.
    const std::string text = h.folder().readText(c.file);
    ASSERT_FALSE(text.empty());
    if (c.missing) std::filesystem::remove(h.folder() / c.file);
    Script script;
    script.keys({'1', '1'});
    const int shown = script.here();
    script.keys({key::Esc, key::Esc, key::Esc, key::Esc});
    script.into(h);
    h.run();
    const ScreenView screen = h.screenAtKey(shown);
    if (c.missing) {
      EXPECT_TRUE(screen.shows(c.file)) << screen.screenText();
      continue;
    }
    // The first line ends at the first CR or LF and is cut to the 80 columns of the screen. Both
    // sides are trimmed because a screen row is filled up with blanks.
    std::string firstLine = text.substr(0, text.find_first_of("\r\n")).substr(0, 80);
    EXPECT_EQ(Trim(screen.row(1)), Trim(firstLine)) << screen.screenText();
  }
}

// --- user items ---------------------------------------------------------------------

TEST(UserItems, AmountsWithoutADescriptionAreStoredAsUnnamedUnlessTheyRoundToNothing) {
  struct Case {
    const char* amount;
    const char* description;
    float kept;  // an item out of use keeps nothing
  };
  // 12 is kept and gives the item the name Unnamed. 0.3 rounds to 0, so the item is not taken into
  // use and the amount is dropped as well.
  for (const Case& c : {Case{"12", "Unnamed", 12}, Case{"0.3", "", 0}}) {
    SCOPED_TRACE(c.amount);
    ProgramHarness h;
    Script script;
    // '<' picks the entry for a new item, and Tab passes over the description, which is thereby
    // left empty.
    script.keys({'2', '<', key::Tab}).type(c.amount).keys({key::Esc});
    const int back = script.here();
    script.keys({key::Esc, key::Esc, key::Esc});
    script.into(h);
    h.run();
    const UserItem& item = h.program().vars.userItems(1);
    EXPECT_EQ(Trim(item.description), c.description);
    EXPECT_FLOAT_EQ(item.lumpSum(1), c.kept);
    const std::string menu = h.screenAtKey(back).screenText();
    // Tests both directions at once: the menu must show Unnamed in the row that expects a
    // description and must not show it in the row whose description is empty.
    EXPECT_EQ(menu.find("Unnamed") != std::string::npos, *c.description != '\0') << menu;
  }
}

TEST(UserItems, AnItemIsAddedRenamedAndRemovedFromTheContractMenu) {
  ProgramHarness h;
  Script script;
  // The cursor starts after the description.
  auto clearField = [&](int n) {
    // Backspace removes the character before the cursor, so n has to be at least the length of the
    // text: 14 for "Tool allowance" and 13 for "Dental top-up".
    for (int i = 0; i < n; ++i) script.keys({key::Backspace});
  };
  script.keys({'2', '<'}).type("Tool allowance").keys({key::Esc});
  const int added = script.here();
  // The new entry is picked by the first letter of its description, which is why the renamed item
  // answers to D further on.
  script.keys({'T'});
  clearField(14);
  script.type("Dental top-up").keys({key::Esc});
  const int renamed = script.here();
  script.keys({'D'});
  clearField(13);
  // Leaving with an empty description and no amounts is what removes the item.
  script.keys({key::Esc});
  const int removed = script.here();
  script.keys({key::Esc, key::Esc, key::Esc});
  script.into(h);
  h.run();
  ASSERT_FALSE(h.keysRanOut());
  struct Case {
    int wait;
    const char* shown;
    const char* gone;
  };
  for (const Case& c : {Case{added, "Tool allowance", "Dental"}, Case{renamed, "Dental top-up", "Tool"},
                        Case{removed, "<Add New Item>", "Dental"}}) {
    const std::string menu = h.screenAtKey(c.wait).screenText();
    EXPECT_THAT(menu, HasSubstr(c.shown)) << menu;
    EXPECT_THAT(menu, Not(HasSubstr(c.gone))) << menu;
  }
  // The entry lines up with the others.
  const ScreenView menu = h.screenAtKey(added);
  // find returns an optional; both must hold a place before the columns are read through them.
  ASSERT_TRUE(menu.find("Tool allowance") && menu.find("<Add New Item>"));
  EXPECT_EQ(menu.find("Tool allowance")->col, menu.find("<Add New Item>")->col);
  EXPECT_FALSE(h.program().vars.userItems(1).inUse());
  // The item's place in the menu has to be blank again, not just the item out of use.
  EXPECT_EQ(Trim(h.program().mainMenu.contract.items[kFirstUserEntry]), "");
}

}  // namespace
}  // namespace pnx::testing
