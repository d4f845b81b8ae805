#include "shell/recovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/proposal_file.h"
#include "platform/keys.h"
#include "support/program_harness.h"

namespace pnx {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::KeyCode;
using testing::ProgramHarness;

constexpr int Enter = key::Enter, Esc = key::Esc, Left = key::Left, Right = key::Right, AltF = key::AltF,
              F9 = key::F9, Down = key::Down, HangUp = key::HangUp;

// Contract Proposals, Length of Contract: the pop-up editor of the length.
const std::vector<KeyCode> kEditLength = {'2', '1'};

// Joins the parts in order into one script. A single key needs braces of its own to count as a
// part, so Keys({kEditLength, {Right}}) gives '2', '1', Right.
std::vector<KeyCode> Keys(std::initializer_list<std::vector<KeyCode>> parts) {
  std::vector<KeyCode> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<KeyCode> Typed(const std::string& text) { return {text.begin(), text.end()}; }

TEST(HangUp, TheProposalIsKeptOnlyWhenItChangedSinceItWasLastSavedRetrievedOrReset) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // before the hang-up
    bool kept;
    float length = 0;  // the contract length RECOVER.PNX holds, when kept
    bool userItems = false;
  };
  const Case cases[] = {
      {"nothing changed", {}, false},
      {"the length still in its editor, kept as Esc keeps it", Keys({kEditLength, {Right}}), true, 2},
      {"changed, then saved", Keys({kEditLength, {Right, Enter, Esc, AltF, Enter, Enter}, Typed("TEAM1"), {Enter}}),
       false},
      {"changed, then every default back with F9", Keys({kEditLength, {Right, Enter, Esc, Esc, F9}}), false},
      {"changed, then a proposal retrieved", Keys({kEditLength, {Right, Enter, Esc, AltF, Down, Enter, Enter}}),
       false},
      {"retrieved, then changed", Keys({{AltF, Down, Enter, Enter}, kEditLength, {Left, Enter}}), true, 2},
      {"a user item added", Keys({{'2', '<'}, Typed("Tool allowance"), {Esc}}), true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness h;
    for (KeyCode k : c.keys) h.keys({k});
    h.keys({HangUp});
    const StartUpResult& result = h.run();

    EXPECT_TRUE(result.hungUp);
    EXPECT_THAT(h.unreadKeys(), IsEmpty());
    EXPECT_EQ(h.folder().has("RECOVER.PNX"), c.kept);
    EXPECT_EQ(h.folder().has("RECOVER.nid"), c.userItems);
    if (!c.kept) {
      EXPECT_THAT(result.parting, IsEmpty());
      continue;
    }
    EXPECT_THAT(result.parting, ::testing::ElementsAre(HasSubstr("kept as RECOVER.PNX")));
    ProposalValues values;
    Failure error;
    ASSERT_TRUE((error = DecodeProposalText(h.folder().readText("RECOVER.PNX"), values)).ok) << error.text();
    EXPECT_EQ(values.single(1), c.length);
  }
}

// Wherever the hang-up finds the program, Esc after Esc takes it back to the
// top without writing a file or asking for more keys than a few.
TEST(HangUp, EveryPlaceThatWaitsForAKeyLeavesWithoutWritingAnything) {
  struct Place {
    const char* name;
    std::vector<KeyCode> keys;
    const char* shown;  // on the screen as the hang-up came
  };
  const Place places[] = {
      {"the main menu", {}, "Information & Help"},
      {"the exit dialog", {Esc}, "You are about to exit."},
      {"Save or Retrieve", {AltF}, "Retrieve File"},
      {"the file list", {AltF, Enter}, "< NEW >"},
      {"a new file name being typed", {AltF, Enter, Enter, 'T'}, "ENTER or Arrows to Accept"},
      {"the wage unit menu", {'2', '2'}, "Percentage"},
      {"an input window", {'2', '3'}, "Year 1 COLA"},
      {"a user item's empty description", {'2', '<'}, "Estimated Cost"},
      {"a report in the viewer", {'4', '1'}, "P Print"},
      {"a help text", {'1', '1'}, "INTRODUCTION"},
      {"a parameter being edited", {'6', '5', Enter, '1'}, "Federal Withholding"},
      {"the base-wage update's warning", {'6', '7'}, "Hit ESC to cancel"},
      {"the team disk drive menu", {'6', '9'}, "A: Drive"},
      {"the class editor", {'2', 'J', 'M'}, "Rate Class 01"},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    ProgramHarness h;
    // Names and contents are taken before the run, and contents[i] belongs to before[i]. The
    // comparison at the end relies on both keeping that order.
    const auto before = h.files();
    std::vector<Bytes> contents;
    for (const std::string& name : before) contents.push_back(h.folder().read(name));
    for (KeyCode k : place.keys) h.keys({k});
    h.keys({HangUp});
    EXPECT_TRUE(h.run().hungUp);
    // Screens are counted from 1 by the key about to be read, so the hang-up finds screen n + 1:
    // screen 1 for the main menu with no keys, screen 3 after AltF and Enter.
    EXPECT_THAT(h.screenAtKey(static_cast<int>(place.keys.size()) + 1).screenText(), HasSubstr(place.shown));
    EXPECT_THAT(h.unreadKeys(), IsEmpty());
    // A ceiling, not an exact count: it catches a place that goes on asking for keys after the
    // hang-up.
    EXPECT_LE(h.program().ui.hangUpReads, 12);
    std::vector<std::string> after = h.files();
    std::erase(after, "Report.txt");  // the report shown before the hang-up
    EXPECT_EQ(after, before);
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(h.folder().read(before[i]), contents[i]) << before[i];
  }
}

TEST(HangUp, ARecoveryThatCannotBeWrittenIsReportedAndLeavesNoFile) {
  ProgramHarness h;
  h.program().proposalFiles.write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  for (KeyCode k : Keys({kEditLength, {Right, HangUp}})) h.keys({k});
  const StartUpResult& result = h.run();
  EXPECT_TRUE(result.hungUp);
  EXPECT_THAT(result.parting, ::testing::ElementsAre(HasSubstr("could not be kept")));
  EXPECT_FALSE(h.folder().has("RECOVER.PNX"));
}

// A recovery waiting for its user is offered at the start with one key; a
// proposal the user saved as RECOVER is no recovery and is not offered.
TEST(HangUp, TheStartOffersAKeptProposalWithOneKey) {
  struct Case {
    const char* what;
    bool file, mark;  // RECOVER.PNX, and its recovery mark
    KeyCode answer;   // 0: no question expected
    bool loaded;
  };
  const Case cases[] = {
      {"no recovery", false, false, 0, false},
      {"the user's own RECOVER", true, false, 0, false},
      {"a recovery, Y", true, true, 'y', true},
      {"a recovery, N", true, true, 'n', false},
      {"a recovery, Esc", true, true, Esc, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness h;
    const std::string text = h.folder().readText("MGMT1.PNX");
    if (c.file) h.folder().write("RECOVER.PNX", text);
    if (c.mark) h.folder().write("RECOVER.RCV", "kept\r\n");
    if (c.answer != 0) h.keys({'x', c.answer});  // a key that is neither waits for one that is
    h.keys({Esc, Esc});
    h.run();
    const std::string first = h.screenAtKey(1).screenText();
    EXPECT_EQ(first.find("RECOVER.  Load") != std::string::npos, c.answer != 0) << first;
    EXPECT_EQ(first.find("Load it now? Y/N") != std::string::npos, c.answer != 0) << first;
    if (c.answer != 0) {
      EXPECT_THAT(h.screenAtKey(2).screenText(), HasSubstr("Load it now?"));
      const std::string menu = h.screenAtKey(3).screenText();
      EXPECT_THAT(menu, HasSubstr("Information & Help"));
      EXPECT_EQ(menu.find("Load it now"), std::string::npos) << menu;
    }
    EXPECT_EQ(h.program().proposalFiles.currentProposal, c.loaded ? "RECOVER" : "");
    ProposalValues saved;
    Failure error;
    ASSERT_TRUE((error = DecodeProposalText(text, saved)).ok) << error.text();
    ProposalValues now = GatherProposalValues(h.program().vars, h.program().config.wageUnit,
                                              h.program().model.results);
    now.employment = saved.employment;  // the model's own
    EXPECT_EQ(now == saved, c.loaded);
    // Loaded, it is an ordinary proposal; refused, it waits for the next start.
    EXPECT_EQ(h.folder().has("RECOVER.RCV"), c.mark && !c.loaded);
    EXPECT_EQ(h.folder().has("RECOVER.PNX"), c.file);
  }
}

// No recovery replaces a proposal: RECOVER taken (by the user or by an
// earlier recovery), the next free name is used.
TEST(HangUp, ARecoveryNeverReplacesAProposal) {
  ProgramHarness h;
  const std::string own = h.folder().readText("MGMT1.PNX");
  h.folder().write("RECOVER.PNX", own);
  h.folder().write("RECOVER2.PNX", own);
  h.folder().write("RECOVER2.RCV", "kept\r\n");
  h.keys({'n'});  // RECOVER2 waits
  for (KeyCode k : Keys({kEditLength, {Right, HangUp}})) h.keys({k});
  const StartUpResult& result = h.run();
  EXPECT_THAT(result.parting, ::testing::ElementsAre(HasSubstr("kept as RECOVER3.PNX")));
  EXPECT_EQ(h.folder().readText("RECOVER.PNX"), own);
  EXPECT_EQ(h.folder().readText("RECOVER2.PNX"), own);
  EXPECT_TRUE(h.folder().has("RECOVER3.RCV"));
  ProposalValues values;
  Failure error;
  ASSERT_TRUE((error = DecodeProposalText(h.folder().readText("RECOVER3.PNX"), values)).ok) << error.text();
  EXPECT_EQ(values.single(1), 2);
}

// Saved over by the user, a recovery is an ordinary proposal.
TEST(HangUp, SavingOverARecoveryMakesItAnOrdinaryProposal) {
  ProgramHarness h;
  h.folder().write("RECOVER.PNX", h.folder().readText("MGMT1.PNX"));
  h.folder().write("RECOVER.RCV", "kept\r\n");
  h.keys({'n', AltF, Enter, Down, Down, Down, Enter, Esc, Esc});  // < NEW >, MGMT1, RAISE5, RECOVER
  h.run();
  EXPECT_TRUE(h.folder().has("RECOVER.PNX"));
  EXPECT_FALSE(h.folder().has("RECOVER.RCV"));
}

}  // namespace
}  // namespace pnx
