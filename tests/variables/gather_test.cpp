/*
 * Checks the step between the program's state and the cost model. Gathering copies item values,
 * user items, parameters, choices and switches into one input structure, and the first test sets a
 * distinct value in each area and looks for it there. The second test runs the model itself and
 * checks that it corrects empty pay periods in the caller's selections.
 */
#include "variables/gather.h"

#include <gtest/gtest.h>

#include "model/item_refs.h"
#include "variables/catalogue.h"

namespace pnx {
namespace {

TEST(GatherCostInputs, CopiesEveryValueParameterAndGlobal) {
  VariablesState vars;
  ResetItems(vars, ItemColours{});
  LoadCatalogue(vars);
  vars.ProposalItems(items::kSubCents).value = 4;
  vars.AssumptionItems(items::kVspAcceptance).value = -0.5f;
  vars.OptionItems(items::NewtonJobs(2)).value = 300;
  vars.SingleItems(items::kHiring).value = 85;
  vars.userItems(3).description = FixedText("Boots", 30);
  vars.userItems(3).perHour(2) = 0.1f;
  vars.params(6, 12) = 1.25f;
  ConfigurationState config;
  OutputSelections selections;
  Switches switches;
  config.wageUnit = 2;
  config.contractYears = 3;
  config.equipmentChoice = 3;
  // There are 50 job records, so 51 shows that the selection is copied as it stands and not
  // limited to the table.
  selections.jobSelection = 51;
  selections.payPeriod = 2;
  selections.periodHours = 80;
  selections.periodStraightHours = 75;
  switches.dwx = true;

  CostInputs in = GatherCostInputs(vars, config, selections, switches);
  EXPECT_FLOAT_EQ(in.proposal(items::kSubCents), 4);
  // This value and the scheduled week of 42.5 below were not set by the test, so catalogue
  // defaults must be gathered as well as edited values.
  EXPECT_FLOAT_EQ(in.proposal(items::kStraightTimeWeek), 40);
  EXPECT_FLOAT_EQ(in.assumption(items::kVspAcceptance), -0.5f);
  EXPECT_FLOAT_EQ(in.option(items::NewtonJobs(2)), 300);
  EXPECT_FLOAT_EQ(in.single(items::kHiring), 85);
  EXPECT_FLOAT_EQ(in.single(items::kScheduledWeek), 42.5f);
  EXPECT_TRUE(in.userItems(3).inUse());
  EXPECT_FLOAT_EQ(in.userItems(3).perHour(2), 0.1f);
  EXPECT_FLOAT_EQ(in.params(6, 12), 1.25f);
  EXPECT_EQ(in.wageUnit, 2);
  EXPECT_EQ(in.contractYears, 3);
  EXPECT_EQ(in.equipmentChoice, 3);
  EXPECT_EQ(in.jobSelection, 51);
  EXPECT_EQ(in.payPeriod, 2);
  EXPECT_FLOAT_EQ(in.periodHours, 80);
  EXPECT_FLOAT_EQ(in.periodStraightHours, 75);
  EXPECT_TRUE(in.switches.dwx);
  // The options' upper limits as the windows apply them.
  EXPECT_FLOAT_EQ(in.optionMaximum(items::kVspMaxWeeks), 156);
  EXPECT_FLOAT_EQ(in.optionMaximum(items::Layoff(2, 5)), 100);
  EXPECT_EQ(in.optionMaximum, CatalogueOptionMaxima());
}

TEST(RunModel, APeriodOfNoHoursBecomesOneInTheSelectionsToo) {
  VariablesState vars;
  ResetItems(vars, ItemColours{});
  LoadCatalogue(vars);
  ModelState model;
  ConfigurationState config;
  OutputSelections selections;
  // The selections are passed by reference and changed by the run, so the caller sees the
  // corrected hours afterwards.
  selections.periodHours = selections.periodStraightHours = 0;
  RunModel(vars, config, selections, model, 1);
  EXPECT_EQ(selections.periodHours, 1);
  EXPECT_EQ(selections.periodStraightHours, 1);

  // Hours that are not zero must pass through unchanged, even when the two differ.
  selections.periodHours = 42.5f;
  selections.periodStraightHours = 40;
  RunModel(vars, config, selections, model, 1);
  EXPECT_EQ(selections.periodHours, 42.5f);
  EXPECT_EQ(selections.periodStraightHours, 40);
}

}  // namespace
}  // namespace pnx
