/*
 * Checks the file side of the program's menus: listing, saving and retrieving proposals and job
 * classifications, and keeping earlier versions of a proposal. One test calls the list builder
 * directly. The others queue keys on a ProgramHarness, run the whole program over them, then look
 * at the screens it showed, its state and its folder. Hooks put in place of the editing windows
 * change the model as a team would, so they must be set before the run. Screens are looked up by
 * the number of the key being waited for, so adding or dropping a key in a script shifts those
 * numbers.
 */
#include "windows/proposal_menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "formats/proposal_file.h"
#include "formats/proposal_history.h"
#include "platform/file_faults.h"
#include "platform/keys.h"
#include "support/program_harness.h"
#include "variables/catalogue.h"

namespace pnx {
namespace {

using ::testing::HasSubstr;
using testing::ProgramHarness;

// --- the file list ---------------------------------------------------------------

TEST(FileList, OrderNewEntryAndPreselection) {
  // The expected lines and the highlight both count from 1, as the list does: its slot 0 is not a
  // line to choose.
  struct Case {
    const char* what;
    std::vector<std::string> files;
    FileAction action;
    std::string preselect;
    std::vector<std::string> items;  // 1..n
    int highlight;
  };
  const FileAction Save = FileAction::Save, Retrieve = FileAction::Retrieve;
  const Case cases[] = {
      {"nothing to save over", {}, Save, "", {"  < NEW >"}, 1},
      {"nothing to retrieve", {}, Retrieve, "TEAM1", {"No Data Files"}, 1},
      {"retrieving sorts", {"B.PNX", "A.PNX", "C.PNX"}, Retrieve, "", {"A", "B", "C"}, 1},
      {"saving puts < NEW > first", {"B.PNX", "A.PNX", "C.PNX"}, Save, "", {"< NEW >", "A", "B", "C"}, 1},
      {"the current proposal is highlighted", {"B.PNX", "A.PNX", "C.PNX"}, Retrieve, "B", {"A", "B", "C"}, 2},
      {"whatever its case and extension", {"B.PNX", "A.PNX", "C.PNX"}, Save, "b.pnx", {"< NEW >", "A", "B", "C"}, 3},
      {"an unknown name highlights the first", {"B.PNX", "A.PNX"}, Retrieve, "Z", {"A", "B"}, 1},
      {"case is ignored in the order", {"b.pnx", "A.PNX", "c.PNX"}, Retrieve, "", {"A", "b", "c"}, 1},
      {"one name in two spellings is listed once", {"TEAM1.PNX", "team1.pnx"}, Retrieve, "", {"TEAM1"}, 1},
      {"names no one could type are left out",
       {"TOOLONGNAME.PNX", "A.B.PNX", "CON.PNX", "OK.PNX", "SP ACE.PNX"}, Retrieve, "", {"OK"}, 1},
      {"only unusable names: nothing to retrieve", {"A.B.PNX"}, Retrieve, "", {"No Data Files"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileList list = BuildFileList(c.files, c.action, c.preselect);
    // Skipping slot 0 lines the items up with the expected ones, so highlight 2 means the second
    // text of the row.
    EXPECT_EQ(std::vector<std::string>(list.items.begin() + 1, list.items.end()), c.items);
    EXPECT_EQ(list.highlight, c.highlight);
  }
}

// --- through the menus ---------------------------------------------------------------

constexpr int Enter = key::Enter, Esc = key::Esc, Down = key::Down, Up = key::Up, AltF = key::AltF, F9 = key::F9;

// The screen showed `text` while the program waited for some key.
bool EverShowed(const ProgramHarness& h, std::string_view text) {
  // Looks at every wait of the run, so a test can ask whether a message came up without knowing at
  // which key. It says nothing about how long the message stayed.
  for (int n = 1; n <= h.keyWaits(); ++n)
    if (h.screenAtKey(n).shows(text)) return true;
  return false;
}

// Distinct values of seven significant digits in every slot of the four
// item tables, each inside its item's limits, as a team's editing would
// leave them.
void FillEverySlot(VariablesState& vars, int16_t wageUnit) {
  int n = 0;
  // Numbers the slots as they are filled and makes a value from that number. A slot without limits
  // gets 1.234567 plus a step for each slot, so the first would be about 1.345678.
  const auto next = [&n, wageUnit](ItemTable table, int page, int item) {
    ++n;
    const ItemLimits* limits = CatalogueItemLimits(table, page, item, wageUnit);
    if (!limits) return 1.234567f + static_cast<float>(n) * 0.1111111f;
    const double lo = limits->bounds.lo, hi = limits->bounds.hi;
    // The factor runs from 1/91 to 89/91, so the value stays strictly between the limits. With
    // limits 0 and 1, slot 1 gets 2/91, about 0.02198. Going through NumberText and back leaves a
    // float that came from text, which is what a later comparison of texts needs.
    return std::stof(NumberText(static_cast<float>(lo + (hi - lo) * (n % 89 + 1) / 91.0)));
  };
  for (int p = 1; p <= 10; ++p)
    for (int i = 1; i <= 8; ++i) vars.ProposalItems(p, i).value = next(ItemTable::Proposal, p, i);
  for (int p = 1; p <= 2; ++p)
    for (int i = 1; i <= 4; ++i) vars.AssumptionItems(p, i).value = next(ItemTable::Assumption, p, i);
  for (int p = 1; p <= 5; ++p)
    for (int i = 1; i <= 6; ++i) vars.OptionItems(p, i).value = next(ItemTable::Option, p, i);
  // Starts at 2 because single item 1 is the contract length, which needs a real number of years
  // rather than a made-up value. It is set to 3 below.
  for (int k = 2; k <= 6; ++k) vars.SingleItems(k).value = next(ItemTable::Single, 0, k);
  vars.SingleItems(1).value = 3;  // the contract length
}

// Walks the tables in one fixed order, so two results can be compared position by position: 80
// proposal, 8 assumption, 30 option and 6 single items make 124 texts. Unlike the filling above,
// it takes in single item 1.
std::vector<std::string> ValueTexts(const VariablesState& vars) {
  std::vector<std::string> out;
  for (int p = 1; p <= 10; ++p)
    for (int i = 1; i <= 8; ++i) out.push_back(NumberText(vars.ProposalItems(p, i).value));
  for (int p = 1; p <= 2; ++p)
    for (int i = 1; i <= 4; ++i) out.push_back(NumberText(vars.AssumptionItems(p, i).value));
  for (int p = 1; p <= 5; ++p)
    for (int i = 1; i <= 6; ++i) out.push_back(NumberText(vars.OptionItems(p, i).value));
  for (int k = 1; k <= 6; ++k) out.push_back(NumberText(vars.SingleItems(k).value));
  return out;
}

// Brings a description to exactly 30 characters: "Tool allowance" has 14 and gets 16 blanks, while
// a longer text would be cut.
std::string Padded(std::string text) {
  text.resize(30, ' ');
  return text;
}

// Takes the last 81 characters off the screen text, so that two screens can be compared although
// their status lines differ. The text must be at least that long, since the subtraction is
// unsigned.
std::string AboveStatusLine(const testing::ScreenView& screen) {
  const std::string text = screen.screenText();
  return text.substr(0, text.size() - 81);
}

// What the wage window left behind, copied while the hook runs. The restart later puts the
// defaults back, so the model itself can no longer tell what was there.
struct Saved {
  std::vector<std::string> values;
  std::string wagePicture;
  float wageMaximum = 0;
  int16_t headCount = 0;
};

// The restart between the save and the retrieval is what gives the test its force: without it the
// checks would pass on values that had never left memory.
TEST(ProposalFilesMenu, SaveUnderANewNameRestartAndRetrieveBringsEverythingBack) {
  ProgramHarness h;
  Saved saved;
  // The wage window (after the dollar unit was chosen) stands for the team's editing.
  h.program().windows.openInputWindow = [&saved](Program& p, const InputWindowRequest&) {
    // Runs after the dollar unit was chosen, so the limits used for the values are those of the
    // unit that will be saved with them.
    FillEverySlot(p.vars, p.config.wageUnit);
    ApplyContractLength(p.vars, p.config.contractYears);
    p.vars.userItems(1).description = Padded("Tool allowance");
    p.vars.userItems(1).perHour(2) = 0.35f;
    p.vars.nextUserItem = 2;
    p.model.results.Employment(7, 2) = 321;
    // Must stay the last step. Taken earlier, the copy would miss whatever applying the contract
    // length changes in the items, their picture or their maximum.
    saved = {ValueTexts(p.vars), p.vars.ProposalItems(2, 1).format, p.vars.ProposalItems(2, 1).maximum, 321};
  };
  // The numbers used at the end follow from these scripts. Four keys pass the wage window, Alt-F
  // is key 5, two Enters make 7, TEAM1 takes 8 to 12 and Enter is key 13. The screen at key 14 is
  // therefore the first one after the save.
  h.keys({'2', '2', '2', Esc});                 // Contract Proposals, Wage Changes, Dollar
  h.keys({AltF, Enter, Enter}).type("TEAM1");   // Save File, < NEW >, the new name
  h.keys({Enter, Esc, F9});                     // restart: every default back
  // F9 resets the values but not the name of the current proposal, so the list still opens on
  // TEAM1 and a plain Enter takes it.
  h.keys({AltF, Down, Enter, Enter, Esc, Esc});  // Retrieve File, the highlighted file
  h.run();

  EXPECT_TRUE(h.folder().has("TEAM1.PNX"));
  EXPECT_TRUE(h.folder().has("TEAM1.nid"));
  const Program& p = h.program();
  EXPECT_EQ(p.proposalFiles.currentProposal, "TEAM1");
  EXPECT_EQ(ValueTexts(p.vars), saved.values);
  // A fresh start has unit 1, so the 2 can only have come back with the file.
  EXPECT_EQ(p.config.wageUnit, 2);
  EXPECT_EQ(p.vars.ProposalItems(2, 1).format, saved.wagePicture);
  EXPECT_EQ(p.vars.ProposalItems(2, 1).maximum, saved.wageMaximum);
  EXPECT_EQ(p.config.contractYears, 3);
  EXPECT_EQ(p.model.results.Employment(7, 2), saved.headCount);
  EXPECT_EQ(p.vars.userItems(1).description, Padded("Tool allowance"));
  EXPECT_EQ(p.vars.userItems(1).perHour(2), 0.35f);
  // The retrieval also has to refresh the contract menu, where the user item stands without the
  // blanks that pad its description.
  EXPECT_EQ(p.mainMenu.contract.items[kAddUserEntry + 1], "Tool allowance");
  // After the save the main menu is back as it was before Alt-F (the fifth
  // key), the status line saying what was done beside its prompt.
  EXPECT_EQ(AboveStatusLine(h.screenAtKey(14)), AboveStatusLine(h.screenAtKey(5)));
  EXPECT_THAT(h.screenAtKey(14).row(25), HasSubstr("Saved as TEAM1"));
  EXPECT_THAT(h.screenAtKey(14).row(25), HasSubstr("ENTER to Select"));
  EXPECT_FALSE(h.keysRanOut());
}

TEST(ProposalFilesMenu, TheListShowsTheKitsProposalsAndHighlightsTheCurrentOne) {
  ProgramHarness h;
  // Setting the name alone is enough to place the highlight, since the list goes by the name and
  // not by whether anything was loaded.
  h.program().proposalFiles.currentProposal = "RAISE5";
  h.keys({AltF, Down, Enter, Enter, Esc, Esc});
  h.run();
  // The list as it waited for the file to be chosen (the fourth key).
  const testing::ScreenView list = h.screenAtKey(4);
  const auto mgmt = list.find("MGMT1"), raise = list.find("RAISE5"), unions = list.find("UNION1");
  // Stops the test here if a name is not on the screen, because the lines below dereference the
  // three places.
  ASSERT_TRUE(mgmt && raise && unions) << list.screenText();
  EXPECT_LT(mgmt->row, raise->row);
  EXPECT_LT(raise->row, unions->row);
  EXPECT_NE(list.attr(raise->row, raise->col), list.attr(mgmt->row, mgmt->col));  // the bar is on it
  EXPECT_EQ(h.program().proposalFiles.currentProposal, "RAISE5");
  EXPECT_EQ(h.program().proposalFiles.action, FileAction::Retrieve);
}

TEST(ProposalFilesMenu, EscLeavesEitherMenuWithNothingDone) {
  struct Case {
    std::vector<testing::KeyCode> keys;
  };
  // The last two Escs of a row quit the program; the one before them leaves the menu, or the list
  // and the menu together. That is why the screen compared is at the row's size less one: with
  // AltF, Enter, Esc, Esc, Esc it is at key 4, after three keys.
  const Case cases[] = {{{AltF, Esc, Esc, Esc}}, {{AltF, Enter, Esc, Esc, Esc}}, {{AltF, Down, Enter, Esc, Esc, Esc}}};
  for (const Case& c : cases) {
    ProgramHarness h;
    for (testing::KeyCode k : c.keys) h.keys({k});
    const std::vector<std::string> before = h.files();
    h.run();
    EXPECT_EQ(h.program().proposalFiles.currentProposal, "");
    EXPECT_EQ(h.files(), before);  // nothing written
    // The main menu comes back as it was, its prompt too.
    const int back = static_cast<int>(c.keys.size()) - 1;
    EXPECT_EQ(h.screenAtKey(back).screenText(), h.screenAtKey(1).screenText());
    EXPECT_FALSE(h.keysRanOut());
  }
}

TEST(ProposalFilesMenu, NoDataFilesCannotBeChosen) {
  ProgramHarness h;
  // The kit's three proposals have to go before the run, or the list would have real files to
  // offer.
  for (const char* name : {"MGMT1.PNX", "RAISE5.PNX", "UNION1.PNX"}) std::filesystem::remove(h.folder() / name);
  h.keys({AltF, Down, Enter, Enter, Enter, Esc, Esc, Esc});
  h.run();
  // Keys 1 to 3 open the list and key 4 is the Enter on its only line. Still seeing that line at
  // key 5 shows that the Enter was not taken as a choice.
  EXPECT_TRUE(h.screenAtKey(5).shows("No Data Files"));  // offered again after Enter
  EXPECT_EQ(h.program().proposalFiles.currentProposal, "");
  EXPECT_FALSE(h.keysRanOut());
}

TEST(ProposalFilesMenu, ExitDialogSSavesTheCurrentProposalAndResumes) {
  ProgramHarness h;
  h.program().windows.openInputWindow = [](Program& p, const InputWindowRequest&) {
    p.vars.ProposalItems(3, 1).value = 0.5f;
  };
  // In a file list a letter both finds and takes the file, so no Enter follows the M. One added
  // here would go to the main menu.
  h.keys({AltF, Down, Enter, 'M'});  // MGMT1 retrieved
  h.keys({'2', '3', Esc});     // Contract Proposals, COLA
  h.keys({Esc, 's', Enter});   // the exit dialog's S: MGMT1 is highlighted
  h.keys({Esc, Esc});
  h.run();
  ProposalValues values;
  UserItems items;
  bool itemsRead = false;
  {
    // ReadProposalFiles is given a bare name, which is looked up in the current folder. The block
    // limits that change of folder to the reading.
    testing::CurrentFolder in(h.folder().path());
    ASSERT_TRUE(ReadProposalFiles("MGMT1", values, items, itemsRead).ok);
  }
  EXPECT_EQ(values.proposal(3, 1), 0.5f);
  EXPECT_EQ(h.program().mainMenu.choice, 1);
  EXPECT_FALSE(h.keysRanOut());
}

TEST(ProposalFilesMenu, ATypedNameNeverReachesOutsideTheFolder) {
  // One way out of the folder or the name rules each: slashes and backslashes, an absolute path, a
  // drive letter, a second dot, a device name, and blanks alone.
  for (const char* typed : {"../EVIL", "..\\EVIL", "/tmp/X", "C:X", "A.B", "NUL", "  "}) {
    SCOPED_TRACE(typed);
    ProgramHarness h;
    const std::vector<std::string> before = h.files();
    // The name is refused and asked for again; Esc gives up typing, then leaves.
    h.keys({AltF, Enter, Enter}).type(typed);
    h.keys({Enter, Esc, Esc, Esc, Esc});
    h.run();
    EXPECT_EQ(h.files(), before);
    // On a POSIX system a backslash is an ordinary character in a name, so both spellings are
    // looked for in the parent folder. Inside the folder the unchanged listing is the proof.
    for (const char* outside : {"EVIL.PNX", "..\\EVIL.PNX"})
      EXPECT_FALSE(std::filesystem::exists(h.folder().path().parent_path() / outside));
    EXPECT_FALSE(std::filesystem::exists("/tmp/X.PNX"));
    EXPECT_EQ(h.program().proposalFiles.currentProposal, "");
    EXPECT_TRUE(h.unreadKeys().empty());  // every Esc was needed: the name was asked for again
    EXPECT_FALSE(h.keysRanOut());
  }
}

// --- failures -----------------------------------------------------------------------

ssize_t DiskFull(int, const void*, std::size_t) {
  // Fails as write() does, with -1 and the reason in errno. The words shown to the user are chosen
  // from that reason, so it has to be set before returning.
  errno = ENOSPC;
  return -1;
}
ssize_t WriteProtected(int, const void*, std::size_t) {
  errno = EROFS;
  return -1;
}
// Reports no progress and sets no errno, which is neither success nor an ordinary error. The save
// is expected to give up and call it a full disk, not to try again without end.
ssize_t NothingWritten(int, const void*, std::size_t) { return 0; }

TEST(ProposalFilesMenu, AFailedSaveIsToldAndTheOldFilesStayAsTheyWere) {
  struct Case {
    platform::WriteCall write;
    const char* words;
  };
  const Case cases[] = {{DiskFull, "disk full"}, {WriteProtected, "write-protected"}, {NothingWritten, "disk full"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    ProgramHarness h;
    const Bytes before = h.folder().read("MGMT1.PNX");
    h.program().proposalFiles.write = c.write;
    h.keys({AltF, Down, Enter, 'M'});               // MGMT1 retrieved
    // The file menu opens on the action used last, here Retrieve, so Up is needed to reach Save
    // File. The save is confirmed by key 8, the message stands at key 9 and has gone at key 10.
    h.keys({AltF, Up, Enter, Enter, Enter, Esc, Esc});  // Save File over MGMT1, the message, quit
    h.run();
    EXPECT_TRUE(EverShowed(h, "MGMT1.PNX could not be written")) << h.screenAtKey(9).screenText();
    EXPECT_TRUE(EverShowed(h, c.words));
    EXPECT_EQ(h.folder().read("MGMT1.PNX"), before);
    EXPECT_FALSE(h.folder().has("MGMT1.nid"));
    EXPECT_FALSE(h.screenAtKey(10).shows("could not be written"));  // the box is gone after a key
    EXPECT_FALSE(h.keysRanOut());
  }
}

TEST(ProposalFilesMenu, ABadFileIsNamedAndNothingIsRetrieved) {
  std::string numbers;
  // The short file holds 101 readable numbers and is still refused, so the number of values counts
  // as well as their form.
  for (int n = 0; n < 100; ++n) numbers += " 1";
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"short", "1\r\n" + numbers, "BAD.PNX is not a sound proposal file"},
      {"garbage", "\x01\x02 not numbers at all", "BAD.PNX is not a sound proposal file"},
      {"empty", "", "BAD.PNX is not a sound proposal file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness h;
    h.folder().write("BAD.PNX", c.text);
    h.keys({AltF, Down, Enter, 'B', Enter, Esc, Esc});
    h.run();
    EXPECT_TRUE(EverShowed(h, c.message));
    EXPECT_TRUE(EverShowed(h, "Nothing was retrieved"));
    EXPECT_EQ(h.program().proposalFiles.currentProposal, "");
    // The start values, 0 and unit 1, must still be there: a file found bad halfway may not leave
    // its first numbers in the model.
    EXPECT_EQ(h.program().vars.ProposalItems(2, 1).value, 0);
    EXPECT_EQ(h.program().config.wageUnit, 1);
    EXPECT_FALSE(h.keysRanOut());
  }
}

TEST(ProposalFilesMenu, ABadUserItemFileKeepsTheProposalOutToo) {
  ProgramHarness h;
  // MGMT1.PNX itself is left as the kit has it. The refusal therefore shows that both files are
  // read and checked before either is taken into the model.
  h.folder().write("MGMT1.nid", std::string(10, 'x'));
  h.keys({AltF, Down, Enter, 'M', Enter, Esc, Esc});
  h.run();
  EXPECT_TRUE(EverShowed(h, "MGMT1.nid is not a sound user item file"));
  EXPECT_EQ(h.program().vars.ProposalItems(2, 1).value, 0);  // MGMT1's raise is not taken
  EXPECT_EQ(h.program().proposalFiles.currentProposal, "");
}

// --- earlier versions ---------------------------------------------------------------

// Each COLA window stands for a round's editing: a new value, and the file
// saved last dated back to the round it belongs to.
struct Rounds {
  // One time for each window the script opens. A window more than there are times makes at() throw
  // instead of reading past the end.
  std::vector<int64_t> times;
  int round = 0;
  // The hook keeps a pointer to this object, so it has to outlive the run.
  void install(ProgramHarness& h) {
    h.program().windows.openInputWindow = [this](Program& p, const InputWindowRequest&) {
      // The round is counted up here and used again for the time below, so the order matters.
      // Round 1 gives 0.25 and the first time, round 2 gives 0.5 and the second.
      p.vars.ProposalItems(3, 1).value = static_cast<float>(++round) / 4;
      const auto at = std::chrono::sys_seconds{std::chrono::seconds{times.at(static_cast<std::size_t>(round - 1))}};
      // Dates the file already on disk, not the value just set, which is only saved afterwards.
      // The relative name works because the program runs in the harness's folder.
      std::filesystem::last_write_time("TEAM1.PNX", std::filesystem::file_time_type::clock::from_sys(at));
    };
  }
};

// Reads the COLA back from disk, independent of the program's memory. The name may carry a folder,
// as in "history/" and a stem. A failed read marks the test as failed but still returns a value,
// so the caller goes on.
float ColaIn(const std::filesystem::path& folder, const std::string& name) {
  testing::CurrentFolder in(folder);
  ProposalValues values;
  UserItems items;
  bool itemsRead = false;
  EXPECT_TRUE(ReadProposalFiles(name, values, items, itemsRead).ok) << name;
  return values.proposal(3, 1);
}

TEST(ProposalFilesMenu, ThreeSavesOverOneNameKeepTheTwoEarlierVersionsWithTheirTimes) {
  ProgramHarness h;
  Rounds rounds{{1798000000, 1798003600}};
  rounds.install(h);
  h.keys({AltF, Enter, Enter}).type("TEAM1");
  h.keys({Enter});
  // The first save holds the starting COLA. This window dates that file to the first time and sets
  // 0.25; saving moves the dated file to the history. The next round does the same with the second
  // time and 0.5, so the history ends with the start value and 0.25, and TEAM1 with 0.5.
  h.keys({'2', '3', Esc, AltF, Enter, Enter});  // round 2: the list opens on TEAM1
  h.keys({'2', '3', Esc, AltF, Enter, Enter});  // round 3
  h.keys({Esc, Esc});
  h.run();
  EXPECT_FALSE(h.keysRanOut());
  EXPECT_TRUE(EverShowed(h, "Saved as TEAM1"));

  const std::vector<HistoryVersion> versions = HistoryVersions(h.folder().path(), "TEAM1");
  // Asserted, not just expected, because the lines below index both versions. They come oldest
  // first.
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0].writtenAt, rounds.times[0]);
  EXPECT_EQ(versions[1].writtenAt, rounds.times[1]);
  EXPECT_EQ(versions[0].stem, HistoryStem("TEAM1", rounds.times[0]));
  // The first round's file holds the COLA as it started, the second the first window's value.
  EXPECT_NE(ColaIn(h.folder().path(), "history/" + versions[0].stem), 0.25f);
  EXPECT_NE(ColaIn(h.folder().path(), "history/" + versions[0].stem), 0.5f);
  EXPECT_EQ(ColaIn(h.folder().path(), "history/" + versions[1].stem), 0.25f);
  EXPECT_EQ(ColaIn(h.folder().path(), "TEAM1"), 0.5f);
}

TEST(ProposalFilesMenu, AnEarlierVersionThatCannotBeKeptLeavesTheSaveWorking) {
  struct Case {
    const char* what;
    int error;  // a fault in the history copy, 0 for a file where the folder goes
    const char* words;
  };
  const Case cases[] = {{"full disk", ENOSPC, "disk full"},
                        {"read-only history folder", EROFS, "write-protected"},
                        {"a file named history", 0, "history"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness h;
    // An ordinary file of that name stands where the history folder would have to be made, so this
    // row needs no injected fault.
    if (c.error == 0) h.folder().write("history", "in the way");
    h.program().windows.openInputWindow = [](Program& p, const InputWindowRequest&) {
      p.vars.ProposalItems(3, 1).value = 0.5f;
    };
    h.keys({AltF, Down, Enter, 'M'});                       // MGMT1 retrieved
    h.keys({'2', '3', Esc, AltF, Up, Enter, Enter});  // changed and saved over MGMT1
    h.keys({Enter, Esc, Esc});
    // Held outside the if so that the fault stays in force during the run. It is set only after
    // the harness has written its own files, which it must not hit.
    std::optional<platform::ScopedFileFault> fault;
    if (c.error != 0) fault.emplace(platform::FileFault{platform::FileStep::Write, c.error, 1});
    h.run();
    EXPECT_TRUE(EverShowed(h, "MGMT1 was saved, but the version it")) << h.screenAtKey(13).screenText();
    EXPECT_TRUE(EverShowed(h, c.words));
    EXPECT_TRUE(EverShowed(h, "Saved as MGMT1"));
    // Losing the earlier version may not cost the new one: the changed value is on disk although
    // the copy failed.
    EXPECT_EQ(ColaIn(h.folder().path(), "MGMT1"), 0.5f);
    EXPECT_FALSE(h.keysRanOut());
  }
}

TEST(ProposalFilesMenu, TheSaveListOpensOnNewUnlessTheProposalCameFromThatFile) {
  struct Case {
    const char* what;
    std::vector<testing::KeyCode> before;  // keys before the save list opens
    const char* highlighted;
    // The current proposal's name, checked apart from the highlight because the two can differ.
    // After F9 the name is still UNION1, yet the list opens on < NEW >, as the values no longer
    // come from that file.
    const char* retrieved;
  };
  const Case cases[] = {
      {"a fresh start", {AltF, Enter}, "< NEW >", ""},
      {"after a retrieval", {AltF, Down, Enter, 'U', AltF, Up, Enter}, "UNION1", "UNION1"},
      // The start offers the recovered proposal: Y loads it.
      {"the recovered proposal", {'Y', AltF, Enter}, "< NEW >", "RECOVER"},
      {"after F9", {AltF, Down, Enter, 'U', Esc, F9, AltF, Up, Enter}, "< NEW >", "UNION1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness h;
    // The offer at the start needs both files, the proposal and its empty mark, and they have to
    // be there before the run.
    if (c.before.front() == 'Y') {  // a recovery not yet offered: its mark beside it
      h.folder().write("RECOVER.PNX", h.folder().read("RAISE5.PNX"));
      h.folder().write(std::string("RECOVER") + kRecoveryMarkExtension, std::string());
    }
    for (testing::KeyCode k : c.before) h.keys({k});
    h.keys({Esc, Esc, Esc, Esc});
    h.run();
    // The wait after the row's own keys: a fresh start gives two keys, so its list is on the
    // screen at key 3.
    const testing::ScreenView list = h.screenAtKey(static_cast<int>(c.before.size()) + 1);
    // MGMT1 is in the list in each row and is never the expected choice, so its colour serves as
    // that of a plain line.
    const auto highlighted = list.find(c.highlighted), other = list.find("MGMT1");
    ASSERT_TRUE(highlighted && other) << list.screenText();
    EXPECT_NE(list.attr(highlighted->row, highlighted->col), list.attr(other->row, other->col))
        << list.screenText();
    EXPECT_EQ(h.program().proposalFiles.currentProposal, c.retrieved);
  }
}

// --- job classification files ---------------------------------------------------------

TEST(JobClassificationFilesMenu, SaveThenRetrieveUndoesAnEdit) {
  ProgramHarness h;
  int16_t classBefore = 0;
  h.program().windows.rateClassEditor = [&classBefore](Program& p, int) {
    classBefore = p.model.jobs(1).rateClass;
    // Picks 6 if the class is 5 and 5 otherwise, so the edit is a real change whatever class the
    // job had.
    p.model.jobs(1).rateClass = static_cast<int16_t>(classBefore == 5 ? 6 : 5);
  };
  // Contract Proposals, Job Classification, Save / Retrieve: save as CLS1.
  h.keys({'2', 'J', 'S', Enter, Enter}).type("CLS1");
  h.keys({Enter, 'M'});               // Modify Classes changes job 1's class
  // The menu opens on Save, the action used last, so Down leads to Retrieve.
  h.keys({'S', Down, Enter, Enter});  // retrieve CLS1, highlighted as the last used
  h.keys({Esc, Esc, Esc, Esc});
  h.run();
  EXPECT_EQ(h.folder().read("CLS1.JCD").size(), 1296u);
  const std::string assignment = h.folder().readText("CLS1.CJD");
  // The assignments are a single run of text, with 50 blanks between or after the numbers and no
  // line end.
  EXPECT_EQ(std::count(assignment.begin(), assignment.end(), ' '), 50);
  EXPECT_EQ(assignment.find('\n'), std::string::npos);
  // The hook changed the class in memory after the save, so the old value can only come from the
  // retrieved file.
  EXPECT_EQ(h.program().model.jobs(1).rateClass, classBefore);
  EXPECT_EQ(h.program().proposalFiles.jobClassification, "CLS1");
  EXPECT_EQ(h.program().proposalFiles.currentProposal, "");  // proposals are another matter
  EXPECT_FALSE(h.keysRanOut());
}

TEST(JobClassificationFilesMenu, AShortClassFileIsNamedAndTheClassesStay) {
  ProgramHarness h;
  // At 100 bytes this is far short of the 1296 that a saved rate class file has.
  h.folder().write("CLS2.JCD", std::string(100, '\0'));
  h.folder().write("CLS2.CJD", "1 ");
  // Here the editor only looks. It is opened once before the failed retrieval and once after, and
  // the two classes seen must agree.
  std::vector<int16_t> seen;  // job 1's class before and after
  h.program().windows.rateClassEditor = [&seen](Program& p, int) { seen.push_back(p.model.jobs(1).rateClass); };
  h.keys({'2', 'J', 'M', 'S', Down, Enter, Enter, Enter, 'M', Esc, Esc, Esc, Esc});
  h.run();
  EXPECT_TRUE(EverShowed(h, "CLS2.JCD is not a sound rate class file"));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_FALSE(h.keysRanOut());
}

}  // namespace
}  // namespace pnx
