// The loaded exercise without a screen: loaded once, copied per proposal,
// each copy its own exercise; a kit that cannot be loaded is named.
#include "session/kit_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/item_refs.h"
#include "support/temp_folder.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

class KitSessionOnTheKit : public testing::InTempFolder {
 protected:
  // Puts a private copy of the kit in each test's folder, so a test may delete files without
  // harming the built kit or the next test.
  void SetUp() override {
    const fs::path kit = fs::path(PNX_BINARY_DIR) / "kit";
    for (const char* name : {"PNX.PRM", "JOBS.REC", "CLASS.REC", "UNION1.PNX", "MGMT1.PNX"})
      fs::copy_file(kit / name, folder().path() / name);
  }
};

// The figures a script reads of a proposal: every year's total labour cost,
// profit and real net pay of the average employee.
void ExpectSameCosting(const CostingMeasures& a, const CostingMeasures& b) {
  // The lengths must agree before the loop, which takes its end from the first of the two. Year 0,
  // the base year, is compared too.
  ASSERT_EQ(a.contractYears, b.contractYears);
  for (int y = 0; y <= a.contractYears; ++y) {
    EXPECT_EQ(a.year(y).totalLabourCost, b.year(y).totalLabourCost) << y;
    EXPECT_EQ(a.year(y).profitAfterTax, b.year(y).profitAfterTax) << y;
    EXPECT_EQ(a.year(y).realNet, b.year(y).realNet) << y;
  }
  EXPECT_EQ(a.lifeOfContractCost, b.lifeOfContractCost);
}

TEST_F(KitSessionOnTheKit, ACopyOfTheLoadedKitIsAFreshStartOfItsOwn) {
  KitSession loaded;
  ASSERT_TRUE(LoadKitSession(loaded).ok);
  const float defaultLength = loaded.vars.SingleItems(items::kContractLength).value;
  // Taken before any copy is made and compared again at the end, to catch a copy that still shares
  // something with the session it came from.
  const CostingMeasures base = MeasureSessionCosting(loaded);

  for (const char* name : {"UNION1", "MGMT1"}) {
    SCOPED_TRACE(name);
    // Each proposal gets its own copy of the one loaded session, and a second session loaded from
    // disk serves as the yardstick. Both take the same proposal, so any difference comes from the
    // copying.
    KitSession copy = loaded;
    ASSERT_TRUE(RetrieveIntoSession(copy, name).ok);
    KitSession fresh;
    ASSERT_TRUE(LoadKitSession(fresh).ok);
    ASSERT_TRUE(RetrieveIntoSession(fresh, name).ok);
    ExpectSameCosting(MeasureSessionCosting(copy), MeasureSessionCosting(fresh));
    // The costing above covers a few figures per year; a full run of both sessions then lets whole
    // result tables be compared exactly.
    RunSession(copy, 8);
    RunSession(fresh, 8);
    const ResultTables &a = copy.model.results, &b = fresh.model.results;
    EXPECT_TRUE(a.Employment == b.Employment && a.Wages == b.Wages && a.LabCost == b.LabCost &&
                a.IncomeS == b.IncomeS && a.ALabCost == b.ALabCost && a.Paystub == b.Paystub);
  }
  // The proposals went into the copies alone.
  EXPECT_EQ(loaded.vars.SingleItems(items::kContractLength).value, defaultLength);
  ExpectSameCosting(MeasureSessionCosting(loaded), base);
}

TEST_F(KitSessionOnTheKit, AReportIsBuiltWithoutAScreen) {
  KitSession session;
  ASSERT_TRUE(LoadKitSession(session).ok);
  ASSERT_TRUE(RetrieveIntoSession(session, "UNION1").ok);
  // The report is built from the session's results, so the run comes first.
  RunSession(session, 7);
  const ReportTable table = BuildSessionReport(session, ReportKind::Summary);
  ASSERT_GE(table.lastRow(), 1);
  EXPECT_NE(table.rowLabels[0].find("Contract Proposal"), std::string::npos) << table.rowLabels[0];
}

TEST_F(KitSessionOnTheKit, WhatCannotBeLoadedIsNamedAndChangesNothing) {
  KitSession session;
  ASSERT_TRUE(LoadKitSession(session).ok);
  const float length = session.vars.SingleItems(items::kContractLength).value;
  EXPECT_FALSE(RetrieveIntoSession(session, "NOSUCH").ok);
  // The failed retrieval must leave the contract length as it was.
  EXPECT_EQ(session.vars.SingleItems(items::kContractLength).value, length);

  struct Case {
    const char* removed;
    const char* named;
  };
  // The removals add up: by the second round both files are gone, and PNX.PRM must be the one
  // named because it is looked for first. In the opposite order the JOBS.REC case would fail, as
  // the missing parameter file would be reported instead.
  for (const Case& c : {Case{"JOBS.REC", "JOBS.REC"}, Case{"PNX.PRM", "PNX.PRM"}}) {
    fs::remove(folder().path() / c.removed);
    KitSession broken;
    const Failure failed = LoadKitSession(broken);
    EXPECT_FALSE(failed.ok) << c.removed;
    EXPECT_NE(failed.text().find(c.named), std::string::npos) << failed.text();
  }
}

}  // namespace
}  // namespace pnx
