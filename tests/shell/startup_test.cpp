/*
 * Runs the program's start-up with hooks that append a word to a string, so the order of the steps
 * can be compared as one text. The fixture writes the company files to the working folder and
 * gives each new Program a headless console. Where a test sets the main menu hook, that hook plays
 * the user: it changes values and returns Quit, Restart or Rebuild, which decides the steps that
 * run again. Other tests damage the files and read the stop message, and a few call the command
 * line, colour and advice functions without a program.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "model/item_refs.h"
#include "platform/headless.h"
#include "shell/command_line.h"
#include "variables/catalogue.h"
#include "session/data_load.h"
#include "support/company_files_fixture.h"

namespace pnx {
namespace {

class StartUp : public testing::InFolderWithCompanyFiles {
 protected:
  void SetUp() override {
    // An override replaces the base's SetUp, so without this call the base's own preparation would
    // not run.
    InFolderWithCompanyFiles::SetUp();
    NewProgram();
  }

  // A program as it is before its first start, in the same folder.
  void NewProgram() {
    // Cleared together with the program, so that in tests that loop over cases the text holds the
    // steps of the latest program alone.
    calls.clear();
    program = std::make_unique<Program>();
    program->ui.screen.console = &console;
    program->hooks.setUpDisplay = [this](Program&) { calls += "display "; };
    program->hooks.showTitle = [this](Program&) { calls += "title "; };
    program->hooks.buildFixedMenus = [this](Program&) { calls += "fixed "; };
    // Records the configuration as it stands when the menus are built, which can differ from the
    // one the data load leaves.
    program->hooks.buildMenus = [this](Program& p) {
      calls += "menus" + std::to_string(p.config.configuration) + " ";
    };
  }

  StartUpResult Run(std::vector<std::string> args = {}) {
    // Takes the place of the program's name in argv[0], so the caller lists the arguments alone.
    args.insert(args.begin(), "pnx");
    std::vector<char*> argv;
    // The pointers are taken after the insert, which may move the strings. They point into args,
    // which lives until RunStartUp has returned.
    for (std::string& a : args) argv.push_back(a.data());
    return RunStartUp(*program, static_cast<int>(argv.size()), argv.data());
  }

  // Declared before the program and therefore destroyed after it, since the program's screen holds
  // a pointer to this console.
  platform::HeadlessConsole console;
  std::unique_ptr<Program> program;
  std::string calls;
};

TEST_F(StartUp, RunsEachStepInOrderAndStartsInTheStoredConfiguration) {
  WriteCompanyFiles(1);
  StartUpResult result = Run();
  EXPECT_FALSE(result.stopped());
  EXPECT_EQ(result.exitStatus, 0);
  // The trailing blank belongs to the text, as each hook adds one after its word.
  EXPECT_EQ(calls, "display title fixed menus1 ");
  EXPECT_EQ(program->config.configuration, 1);
  EXPECT_EQ(program->config.startConfiguration, 1);
  EXPECT_EQ(program->menus.configuration, 1);
  EXPECT_EQ(program->config.contractYears, 1);
  EXPECT_EQ(ItemCount(program->vars.ProposalItems, 2), 2);  // one contract year
  EXPECT_FLOAT_EQ(program->vars.SingleItems(items::kScheduledWeek).value, 42.5f);
  EXPECT_EQ(program->model.results.Employment(1, 3), 10);
}

TEST_F(StartUp, ConfigurationDecision) {
  struct Case {
    std::vector<std::string> args;
    float stored;
    int16_t menus, afterLoad, outputWindows;
  };
  // The configuration is settled twice, once for the menus and once by the data load. A stored 1.7
  // is cut to 1 for the menus and rounded to 2 in the load. The number of output windows goes with
  // the menus' value: 11 in that row, although the program ends in configuration 2.
  const Case cases[] = {
      {{}, 0, 0, 0, 11},
      {{}, 2, 2, 2, 6},
      {{"/IOR"}, 1, 0, 1, 11},  // instructor menus, the file's configuration after the load
      {{"x/iorz"}, 2, 0, 2, 11},  // found in lower case and inside other text
      {{}, 1.7f, 1, 2, 11},     // whole part for the menus, nearest in the load
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stored << (c.args.empty() ? "" : " " + c.args[0]));
    NewProgram();
    WriteCompanyFiles(c.stored);
    ASSERT_FALSE(Run(c.args).stopped());
    EXPECT_EQ(program->menus.configuration, c.menus);
    EXPECT_EQ(program->config.configuration, c.afterLoad);
    EXPECT_EQ(program->config.startConfiguration, c.afterLoad);
    EXPECT_EQ(program->menus.outputWindowCount, c.outputWindows);
    // The shorter list is the tail of the full one: it skips 5 entries and shows 6, and 5 + 6 =
    // 11.
    EXPECT_EQ(program->menus.outputWindowOffset, c.outputWindows == 6 ? 5 : 0);
  }
}

TEST_F(StartUp, MissingFilesStopWithTheirMessageAndAnErrorStatus) {
  struct Case {
    std::vector<std::string> args;
    std::string removed;
    std::string firstLine;
  };
  const Case cases[] = {
      {{}, "PNX.PRM", "Parameter File PNX.PRM Not Found"},
      {{"/IOR"}, "PNX.PRM", "Parameter File PNX.PRM Not Found"},  // stopped by the data load
      {{}, "JOBS.REC", "JOBS.REC"},
      {{}, "CLASS.REC", "CLASS.REC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    NewProgram();
    WriteCompanyFiles(0);
    std::filesystem::remove(c.removed);
    // Reaching the menus is the failure here. Quit is returned all the same, so that a failing run
    // ends and does not come back to the menus.
    program->hooks.mainMenuLoop = [](Program&) {
      ADD_FAILURE() << "the menus ran";
      return MenuExit::Quit;
    };
    StartUpResult result = Run(c.args);
    EXPECT_TRUE(result.stopped());
    EXPECT_NE(result.exitStatus, 0);
    // An ASSERT, because the lines are indexed below.
    ASSERT_EQ(result.stop.lines.size(), 2u);
    // Compared as a prefix: for the two record files just the name at the start of the message is
    // fixed.
    EXPECT_EQ(result.stop.lines[0].substr(0, c.firstLine.size()), c.firstLine);
    EXPECT_EQ(result.stop.lines[1], "PNX cannot run");
    EXPECT_GE(console.tones(), 1);
    EXPECT_FALSE(std::filesystem::exists(c.removed));  // nothing is created
  }
}

// After the stop's message pnx names the folder it looked in and what makes
// it one it can run in.
TEST(FolderAdvice, NamesTheFolderAndTheWaysToFillIt) {
  const std::vector<std::string> advice = FolderAdvice();
  ASSERT_EQ(advice.size(), 2u);
  EXPECT_EQ(advice[0], "The folder was " + std::filesystem::current_path().string() + ".");
  EXPECT_NE(advice[1].find("PNX.PRM"), std::string::npos);
  EXPECT_NE(advice[1].find("make run"), std::string::npos);
}

TEST_F(StartUp, AShortParameterFileStopsNamingIt) {
  WriteCompanyFiles(0);
  // The other files are whole, so the size of this one is what stops the program; the message
  // gives both the size found and the size needed.
  Write("PNX.PRM", Bytes(200, 0));
  StartUpResult result = Run();
  EXPECT_TRUE(result.stopped());
  ASSERT_FALSE(result.stop.lines.empty());
  EXPECT_EQ(result.stop.lines[0], "Parameter File PNX.PRM holds 200 of its 360 bytes");
}

TEST_F(StartUp, AMissingOrShortDataFileIsFoundBeforeTheTitle) {
  struct Case {
    std::string file;
    std::size_t size;  // 0: removed
    std::string firstLine;
  };
  // 359 is one byte short of the 360 needed. JOBS.REC is cut to 52 * 12 = 624 bytes, an exact
  // multiple of 52, and CLASS.REC to 54 * 23 + 10 = 1252, which is 10 past a multiple of 54, so a
  // short file must be caught in both positions.
  const Case cases[] = {
      {"PNX.PRM", 0, "Parameter File PNX.PRM Not Found"},
      {"PNX.PRM", 359, "Parameter File PNX.PRM holds 359 of its 360 bytes"},
      {"JOBS.REC", 0, "JOBS.REC"},
      {"JOBS.REC", 52 * 12, "JOBS.REC"},
      {"CLASS.REC", 0, "CLASS.REC"},
      {"CLASS.REC", 54 * 23 + 10, "CLASS.REC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + std::to_string(c.size));
    NewProgram();
    WriteCompanyFiles(0);
    if (c.size == 0) std::filesystem::remove(c.file);
    else std::filesystem::resize_file(c.file, c.size);
    StartUpResult result = Run();
    EXPECT_TRUE(result.stopped());
    // The display may already be set up at this point; the title is what must not have been shown.
    EXPECT_EQ(calls.find("title"), std::string::npos) << calls;
    ASSERT_FALSE(result.stop.lines.empty());
    EXPECT_EQ(result.stop.lines[0].substr(0, c.firstLine.size()), c.firstLine);
  }
  // The counter-check: with whole files the title hook does run. Without it, the loop's search
  // would also pass if the hook were never called.
  NewProgram();
  WriteCompanyFiles(0);
  EXPECT_FALSE(Run().stopped());
  EXPECT_NE(calls.find("title"), std::string::npos) << calls;
}

TEST_F(StartUp, TheRestartPointBringsBackEveryDefaultAndEmptiesTheUserItems) {
  WriteCompanyFiles(0);
  int pass = 0;
  // Called once for each pass through the menus. The first call makes the changes and asks for a
  // restart, the second looks at what the restart left and quits.
  program->hooks.mainMenuLoop = [&pass](Program& p) {
    if (++pass == 1) {
      p.vars.ProposalItems(items::kWageSkilledYear1).value = 5;
      p.vars.SingleItems(items::kContractLength).value = 3;
      p.vars.userItems(2).description = FixedText("Tool allowance", 30);
      p.vars.nextUserItem = 2;
      p.config.configuration = p.config.startConfiguration;  // as the exit dialog does
      return MenuExit::Restart;
    }
    EXPECT_FLOAT_EQ(p.vars.ProposalItems(items::kWageSkilledYear1).value, 0);
    EXPECT_FLOAT_EQ(p.vars.SingleItems(items::kContractLength).value, 1);
    EXPECT_EQ(p.config.contractYears, 1);
    EXPECT_FALSE(p.vars.userItems(2).inUse());
    EXPECT_EQ(p.vars.nextUserItem, 0);
    return MenuExit::Quit;
  };
  EXPECT_FALSE(Run().stopped());
  EXPECT_EQ(pass, 2);
  // The restart point lies after the title: the fixed menus and the menus are built again, the
  // display and title steps are not repeated.
  EXPECT_EQ(calls, "display title fixed menus0 fixed menus0 ");
}

TEST_F(StartUp, TheMenuRebuildPointKeepsValuesButResetsTheWageUnit) {
  WriteCompanyFiles(0);
  int pass = 0;
  program->hooks.mainMenuLoop = [&pass](Program& p) {
    if (++pass == 1) {
      ChangeWageUnit(p.vars, p.config.wageUnit, 2);
      p.vars.ProposalItems(items::kWageSkilledYear2).value = 1.5f;
      p.vars.SingleItems(items::kContractLength).value = 2;
      p.config.equipmentChoice = 2;
      p.vars.params(5, 1) = 77;  // an unsaved parameter edit
      return MenuExit::Rebuild;
    }
    // The number comes through unchanged although the wage unit goes back from 2 to 1; the rebuild
    // does not convert it.
    EXPECT_FLOAT_EQ(p.vars.ProposalItems(items::kWageSkilledYear2).value, 1.5f);
    EXPECT_FLOAT_EQ(p.vars.ProposalItems(items::kWageSkilledYear2).maximum, 25);
    EXPECT_EQ(p.config.wageUnit, 1);
    EXPECT_EQ(p.config.contractYears, 2);
    // Page 2 grows with the contract: 2 items for one year, as in the first start-up test, and 4
    // for the two years set above.
    EXPECT_EQ(ItemCount(p.vars.ProposalItems, 2), 4);
    EXPECT_EQ(p.config.equipmentChoice, 1);
    EXPECT_NE(p.vars.params(5, 1), 77);  // lost: the parameters are read again
    return MenuExit::Quit;
  };
  EXPECT_FALSE(Run().stopped());
  EXPECT_EQ(pass, 2);
  // A rebuild enters later than a restart does, so "fixed" is not repeated.
  EXPECT_EQ(calls, "display title fixed menus0 menus0 ");
}

TEST_F(StartUp, AChangedConfigurationParameterRebuildsForTheNewValue) {
  WriteCompanyFiles(0);
  int pass = 0;
  program->hooks.mainMenuLoop = [&pass](Program& p) {
    if (++pass == 1) {
      p.vars.params(6, 10) = 2;
      // True asks the caller to rebuild the menus. The debug parameter, which needs no new menus,
      // gives false in the next test.
      EXPECT_TRUE(AfterMiscellaneousEdited(p, 0));
      return MenuExit::Rebuild;
    }
    // The menus and the configuration disagree here by design: the menus are built from the edited
    // 2, then the parameters are read again and the stored 0 returns.
    EXPECT_EQ(p.menus.configuration, 2);
    EXPECT_EQ(p.menus.outputWindowCount, 6);
    // Not saved: the reload brings back the stored configuration.
    EXPECT_EQ(p.config.configuration, 0);
    EXPECT_EQ(p.config.startConfiguration, 0);
    return MenuExit::Quit;
  };
  EXPECT_FALSE(Run().stopped());
  EXPECT_EQ(calls, "display title fixed menus0 menus2 ");
}

TEST_F(StartUp, TheDebugParameterSwitchesStageDumps) {
  WriteCompanyFiles(0);
  ASSERT_FALSE(Run({"/nl"}).stopped());
  EXPECT_FALSE(program->ui.switches.dx);
  program->vars.params(6, 11) = 1;
  EXPECT_FALSE(AfterMiscellaneousEdited(*program, 0));
  EXPECT_TRUE(program->ui.switches.dx);
  // Set by /nl at the start; turning the dumps on and off must leave the other switches alone.
  EXPECT_TRUE(program->ui.switches.noLogo);
  program->vars.params(6, 11) = 0;
  AfterMiscellaneousEdited(*program, 0);
  EXPECT_FALSE(program->ui.switches.dx);
  EXPECT_TRUE(program->ui.switches.noLogo);
}

TEST(CommandLine, DebugParameterOffEndsTheNarrowDumpsToo) {
  // "/DXI" also contains "/DX", so dx, dxi and dwx are all on before the parameter is applied.
  Switches s = ParseSwitches("/DXI/DWX");
  ApplyDebugParameter(s, 0);
  EXPECT_FALSE(s.dx);
  EXPECT_FALSE(s.dxi);
  EXPECT_TRUE(s.dwx);
  // A value other than 1 turns the dumps on too, and it does not bring back the narrower dxi that
  // the 0 ended.
  ApplyDebugParameter(s, 2);
  EXPECT_TRUE(s.dx);
  EXPECT_FALSE(s.dxi);
}

TEST(ItemColours, ComeFromTheDefaultColoursAndTheMaps) {
  Colours colours;
  colours.defaultFg = 14;
  colours.defaultBg = 1;
  colours.FgMap[4] = 4;
  colours.BgMap[3] = 3;
  const ItemColours c = ItemColoursFor(colours);
  EXPECT_EQ(c.textFg, 14);
  EXPECT_EQ(c.textBg, 1);
  EXPECT_EQ(c.barFg, 4);
  EXPECT_EQ(c.barBg, 3);
  // With no colours set, the result has to fall back to the defaults of ItemColours itself and not
  // to zeros taken from the empty maps.
  const ItemColours unset = ItemColoursFor(Colours{});
  EXPECT_EQ(unset.textFg, ItemColours{}.textFg);
  EXPECT_EQ(unset.textBg, ItemColours{}.textBg);
  EXPECT_EQ(unset.barFg, ItemColours{}.barFg);
  EXPECT_EQ(unset.barBg, ItemColours{}.barBg);
}

TEST(CommandLine, IsReadInUpperCaseAndSearchedAnywhere) {
  std::string args[] = {"pnx", "/dxi", "extra", "/Mem"};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data()};
  const std::string line = ReadCommandLine(4, argv);
  // The program's name is left out, and the arguments are joined by one blank with none in front.
  EXPECT_EQ(line, "/DXI EXTRA /MEM");
  const Switches s = ParseSwitches(line);
  EXPECT_TRUE(s.dx);  // "/DXI" holds "/DX"
  EXPECT_TRUE(s.dxi);
  EXPECT_TRUE(s.mem);
  EXPECT_FALSE(s.ior);
  // A count of 1 covers the program's name alone, so the arguments still in argv must not be read.
  EXPECT_EQ(ReadCommandLine(1, argv), "");
}

}  // namespace
}  // namespace pnx
