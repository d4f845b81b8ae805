/*
 * Runs the start-up load against small company files written into a test folder, and checks what
 * it leaves in the four states the fixture owns: variables, configuration, selections and model.
 * The parameter file seeds the work week and absenteeism, the jobs and classes files fill the
 * model, and the user's own assumptions and proposals have to survive while selections return to
 * their defaults. A load that fails must report two lines and leave the earlier values standing,
 * so tests plant marker values first and look for them afterwards. The last tests cover the save
 * that writes parameters without loading anything.
 */
#include "session/data_load.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/item_refs.h"
#include "platform/file_faults.h"
#include "support/company_files_fixture.h"
#include "variables/catalogue.h"

namespace pnx {
namespace {

class DataLoad : public testing::InFolderWithCompanyFiles {
 protected:
  // The base class goes first, as it prepares the folder the tests write to. The items are then
  // reset and filled from the catalogue, so a test's own values must be set after this.
  void SetUp() override {
    InFolderWithCompanyFiles::SetUp();
    ResetItems(vars, ItemColours{});
    LoadCatalogue(vars);
  }
  Failure Load() { return StartUpDataLoad(vars, config, selections, model); }

  VariablesState vars;
  ConfigurationState config;
  OutputSelections selections;
  ModelState model;
};

TEST_F(DataLoad, ParametersSeedTheWorkWeekAndAbsenteeismItems) {
  Write(kParameterFile, ParameterImage(0, 41.0f, 0.05f));
  Write("JOBS.REC", EncodeJobsFile(SampleJobs()));
  Write("CLASS.REC", EncodeClassesFile(SampleClasses()));
  // Planted so the check below proves the file's 41 hours replaced a value already there.
  vars.SingleItems(items::kScheduledWeek).value = 50;
  ASSERT_TRUE(Load().ok);
  EXPECT_FLOAT_EQ(vars.SingleItems(items::kScheduledWeek).value, 41.0f);
  // The file keeps absenteeism as a fraction and the item as a percentage: 0.05 becomes 5.
  EXPECT_FLOAT_EQ(vars.AssumptionItems(items::kAbsenteeism).value, 5.0f);
  EXPECT_FLOAT_EQ(vars.params(4, 7), 41.0f);
}

TEST_F(DataLoad, TheBusyMessageGoesThroughTheHookFirst) {
  Write(kParameterFile, ParameterImage(0, 41.0f, 0.05f));
  Write("JOBS.REC", EncodeJobsFile(SampleJobs()));
  Write("CLASS.REC", EncodeClassesFile(SampleClasses()));
  std::vector<int> messages;
  DataLoadContext context;
  // The hook holds the vector by reference, so the vector is declared before the context and
  // outlives it.
  context.hooks.statusMessage = [&messages](int message) { messages.push_back(message); };
  ASSERT_TRUE(StartUpDataLoad(vars, config, selections, model, context).ok);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), kPleaseWaitMessage);

  // Even a load that stops at once shows it.
  messages.clear();
  std::filesystem::remove(kParameterFile);
  EXPECT_FALSE(StartUpDataLoad(vars, config, selections, model, context).ok);
  // The whole list is compared: with the parameter file gone, the wait message is the single one
  // sent.
  EXPECT_EQ(messages, std::vector<int>{kPleaseWaitMessage});
}

TEST_F(DataLoad, TheDefaultWorkWeekAndAbsenteeismComeBackAfterEveryLoad) {
  WriteCompanyFiles();
  vars.SingleItems(items::kScheduledWeek).value = 30;
  vars.AssumptionItems(items::kAbsenteeism).value = 9;
  ASSERT_TRUE(Load().ok);
  // 42.5 hours and 3 percent are what WriteCompanyFiles puts in the parameter file; the 30 and 9
  // set above must not outlive the load.
  EXPECT_FLOAT_EQ(vars.SingleItems(items::kScheduledWeek).value, 42.5f);
  EXPECT_FLOAT_EQ(vars.AssumptionItems(items::kAbsenteeism).value, 3.0f);
}

TEST_F(DataLoad, CompanyDataAndEmploymentAreRead) {
  WriteCompanyFiles();
  ASSERT_TRUE(Load().ok);
  EXPECT_EQ(model.jobs(50).group, 5);
  EXPECT_EQ(model.jobs(25).rateClass, 1);
  EXPECT_FLOAT_EQ(model.classes(24).maxRate, 33.0f);
  // The single head count read for job 7 is carried into the base year and all three contract
  // years, so a run has a full row to start from.
  for (int y = 0; y <= 3; ++y) EXPECT_EQ(model.results.Employment(7, y), 10);
}

TEST_F(DataLoad, PriceAssumptionsAndUserValuesSurviveAndSelectionsReset) {
  WriteCompanyFiles(1.7f);
  vars.AssumptionItems(items::kCpi).value = 8;
  vars.AssumptionItems(items::kHealthCostGrowth).value = 15;
  vars.AssumptionItems(items::kPpi).value = 2;
  vars.ProposalItems(items::kHolidays).value = 11;
  int16_t unit = 1;
  // The unit is changed through a local variable and copied into the configuration further down.
  // The change comes before the 0.75 is entered, so that figure is entered as dollars.
  ChangeWageUnit(vars, unit, 2);
  vars.ProposalItems(items::kWageSkilledYear1).value = 0.75f;  // a wage proposal in dollars
  config.wageUnit = unit;
  selections.jobSelection = 12;
  selections.jobName = "Welder";
  selections.payPeriod = 3;
  config.equipmentChoice = 3;

  ASSERT_TRUE(Load().ok);
  EXPECT_FLOAT_EQ(vars.AssumptionItems(items::kCpi).value, 8);
  EXPECT_FLOAT_EQ(vars.AssumptionItems(items::kHealthCostGrowth).value, 15);
  EXPECT_FLOAT_EQ(vars.AssumptionItems(items::kPpi).value, 2);
  EXPECT_FLOAT_EQ(vars.ProposalItems(items::kHolidays).value, 11);
  // The dollar proposal keeps its numbers but is shown and limited as percent.
  EXPECT_EQ(config.wageUnit, 1);
  EXPECT_FLOAT_EQ(vars.ProposalItems(items::kWageSkilledYear1).value, 0.75f);
  EXPECT_FLOAT_EQ(vars.ProposalItems(items::kWageSkilledYear1).maximum, 25);
  EXPECT_EQ(vars.ProposalItems(items::kWageSkilledYear1).barWidth, 1);
  EXPECT_EQ(config.configuration, 2);  // nearest of 1.7
  EXPECT_EQ(config.startConfiguration, 2);
  EXPECT_EQ(selections.jobSelection, 0);
  EXPECT_EQ(selections.payPeriod, 0);
  EXPECT_TRUE(selections.jobName.empty());
  EXPECT_EQ(config.equipmentChoice, 1);
}

TEST_F(DataLoad, BadCompanyFilesStopTheProgramAndChangeNothing) {
  // Spoils one job in an otherwise good table, so the load fails on that record's content and not
  // on the file's size.
  auto badJob = [](int16_t rateClass, int16_t group) {
    JobTable jobs = SampleJobs();
    jobs(17).rateClass = rateClass;
    jobs(17).group = group;
    return EncodeJobsFile(jobs);
  };
  // Empty bytes stand for a file to be removed. The short jobs file has 49 of its 50 records of 52
  // bytes; the short classes file has 23 whole records of 54 bytes and 10 bytes of the 24th. The
  // bad values lie just outside rate classes 1 to 24 and groups 1 to 5.
  const std::vector<std::pair<std::string, std::pair<std::string, Bytes>>> cases = {
      {"missing jobs", {"JOBS.REC", {}}},
      {"short jobs", {"JOBS.REC", Bytes(52 * 49, 0)}},
      {"missing classes", {"CLASS.REC", {}}},
      {"short classes", {"CLASS.REC", Bytes(54 * 23 + 10, 0)}},
      {"rate class 25", {"JOBS.REC", badJob(25, 2)}},
      {"rate class 0", {"JOBS.REC", badJob(0, 2)}},
      {"group 6", {"JOBS.REC", badJob(3, 6)}},
  };
  for (const auto& [what, spoil] : cases) {
    SCOPED_TRACE(what);
    // Written anew for each case, otherwise the file spoiled in the round before would be the one
    // to fail.
    WriteCompanyFiles();
    const auto& [file, bytes] = spoil;
    if (bytes.empty())
      std::filesystem::remove(file);
    else
      Write(file, bytes);
    vars.SingleItems(items::kScheduledWeek).value = 33;
    config.configuration = 1;
    Failure result = Load();
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_NE(result.lines[0].find(file), std::string::npos) << result.lines[0];
    EXPECT_EQ(result.lines[1], "PNX cannot run");
    // A bad value must be traced to its record, so the message has to give job number 17 as well
    // as the file.
    if (what.starts_with("rate") || what.starts_with("group")) {
      EXPECT_NE(result.lines[0].find("17"), std::string::npos) << result.lines[0];
    }
    // The markers set before the load and the untouched parameter table show that nothing is
    // stored until all three files have passed.
    EXPECT_FLOAT_EQ(vars.SingleItems(items::kScheduledWeek).value, 33);
    EXPECT_EQ(config.configuration, 1);
    EXPECT_FLOAT_EQ(vars.params(4, 7), 0);
  }
}

TEST_F(DataLoad, AMissingParameterFileStops) {
  Write("JOBS.REC", EncodeJobsFile(SampleJobs()));
  Write("CLASS.REC", EncodeClassesFile(SampleClasses()));
  Failure result = Load();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.lines,
            (std::vector<std::string>{"Parameter File PNX.PRM Not Found", "PNX cannot run"}));
  EXPECT_FALSE(std::filesystem::exists("PNX.PRM"));  // never created
}

TEST_F(DataLoad, SaveOnlyWritesTheParameterFilesAndReadsNoCompanyFile) {
  WriteCompanyFiles();
  ASSERT_TRUE(Load().ok);
  // With both company files gone, a save that tried to read them would fail.
  std::filesystem::remove("JOBS.REC");
  std::filesystem::remove("CLASS.REC");
  vars.params(5, 1) = 0.4f;
  vars.SingleItems(items::kScheduledWeek).value = 50;
  Failure result = SaveParametersOnly(vars, config, selections, model);
  EXPECT_TRUE(result.ok);
  // Decoded from the bytes on disk, so the check covers what was written and not the value still
  // in memory.
  EXPECT_FLOAT_EQ(DecodeParameterRecord(Read("PNXU.PRM").data())(5, 1), 0.4f);
  EXPECT_TRUE(std::filesystem::exists("PNXM.PRM"));
  EXPECT_FLOAT_EQ(vars.SingleItems(items::kScheduledWeek).value, 50);  // nothing else done
  EXPECT_EQ(config.parameterDirection, -1);
}

TEST_F(DataLoad, AFailedSaveIsReportedWithoutStopping) {
  WriteCompanyFiles();
  ASSERT_TRUE(Load().ok);
  // The second of the three parameter files meets a full disk.
  platform::ScopedFileFault full({.step = platform::FileStep::Write, .error = ENOSPC, .write = 2});
  // The load has to come before the fault is set up, and the fault stays in force until the test
  // ends.
  Failure result = SaveParametersOnly(vars, config, selections, model);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.code, 0);  // the file system's fault, not the data's
  ASSERT_FALSE(result.lines.empty());
  // The second write belongs to PNXM.PRM, so the message must name that file and not the first of
  // the set.
  EXPECT_NE(result.lines[0].find("PNXM.PRM"), std::string::npos);
}

}  // namespace
}  // namespace pnx
