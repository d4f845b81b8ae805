// The sample exercise is calibrated: loaded as the program loads it at
// start-up, an unchanged contract without price growth repeats the base
// year, the base year earns a plausible margin, and the default price
// assumptions behave as a bargaining exercise needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "model/cost_model.h"
#include "model/item_refs.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "support/temp_folder.h"
#include "variables/gather.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// The built kit copied into a fresh folder, which is the current folder
// while the program loads it.
class KitCalibration : public testing::InTempFolder {
 protected:
  void SetUp() override {
    for (const char* name : {"PNX.PRM", "JOBS.REC", "CLASS.REC"})
      fs::copy_file(fs::path(PNX_BINARY_DIR) / "kit" / name, folder() / name);
    StartUpResult started = RestartPoint(program);
    ASSERT_FALSE(started.stopped()) << (started.stop.lines.empty() ? "" : started.stop.lines.front());
  }

  void SetPrices(float cpi, float health, float ppi) {
    program.vars.AssumptionItems(items::kCpi).value = cpi;
    program.vars.AssumptionItems(items::kHealthCostGrowth).value = health;
    program.vars.AssumptionItems(items::kPpi).value = ppi;
  }
  void SetYearOneRaise(float percent) {
    program.vars.ProposalItems(items::kWageSkilledYear1).value = percent;  // skilled
    program.vars.ProposalItems(items::kWageUnskilledYear1).value = percent;  // unskilled
  }
  const ResultTables& Run() {
    RunCostModel(GatherCostInputs(program.vars, program.config, program.selections), program.model, 7);
    return program.model.results;
  }

  Program program;
};

double Change(double now, double before) { return (now - before) / before; }

TEST_F(KitCalibration, WithoutPriceGrowthYearOneRepeatsTheBaseYear) {
  SetPrices(0, 0, 0);
  const ResultTables& r = Run();
  EXPECT_NEAR(r.Produce(6, 1), 100, 0.05) << "Grandville output";
  EXPECT_NEAR(r.Produce(14, 1), 130, 0.05) << "total output";
  EXPECT_NEAR(r.Hours(9, 1), r.Hours(9, 0), 1) << "hours worked";
  EXPECT_NEAR(Change(r.LabCost(10, 1), r.LabCost(10, 0)), 0, 0.005) << "labour cost per hour";
  EXPECT_NEAR(Change(r.LabCost(12, 1), r.LabCost(12, 0)), 0, 0.005) << "labour cost";
  EXPECT_NEAR(Change(r.IncomeS(2, 1), r.IncomeS(2, 0)), 0, 0.005) << "Grandville labour";
  EXPECT_NEAR(Change(r.IncomeS(1, 1), r.IncomeS(1, 0)), 0, 0.005) << "net sales";
  EXPECT_NEAR(r.Paystub(11, 1), 100, 0.5) << "average real net pay";
  EXPECT_EQ(r.EmpDist(3, 1), 150) << "Newton employment";
  EXPECT_NEAR(r.Produce(13, 1), 30, 0.05) << "Newton output";
  EXPECT_NEAR(Change(r.IncomeS(3, 1), r.IncomeS(3, 0)), 0, 0.005) << "Newton labour";
}

TEST_F(KitCalibration, TheBaseYearEarnsAPlausibleMargin) {
  const ResultTables& r = program.model.results;
  const double margin = r.IncomeS(13, 0) / r.IncomeS(1, 0) * 100;
  EXPECT_GE(margin, 5);
  EXPECT_LE(margin, 12);
  EXPECT_GT(r.IncomeS(19, 0), 0) << "profit after tax";
}

TEST_F(KitCalibration, PricesWithoutARaiseLowerRealNetPay) {
  const ResultTables& r = Run();  // the default assumptions: CPI 5 %, health 13 %, PPI 3 %
  EXPECT_LT(r.Paystub(11, 1), 100);
}

TEST_F(KitCalibration, AFivePercentRaiseLeavesAProfitAfterTax) {
  SetYearOneRaise(5);
  const ResultTables& r = Run();
  EXPECT_GT(r.IncomeS(19, 1), 0);
}

}  // namespace
}  // namespace pnx
