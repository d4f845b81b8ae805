// pnxcalc's costing desk on the sample kit: seek, compare --job and the cost
// by item of --costing give the figures of the session's own functions, in
// text, CSV and JSON, and refuse bad arguments.
#include "calc/calc_costing.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "calc/calc.h"
#include "session/kit_session.h"
#include "support/temp_folder.h"
#include "variables/gather.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Writes a number with the calculator's own routine, so an expected figure can be sought in the
// output digit for digit, and a target passed as an argument is in the same form.
std::string PlainNumber(double value) {
  std::string text;
  AppendPlainNumber(text, value);
  return text;
}

class CostingDesk : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path kit = fs::path(PNX_BINARY_DIR) / "kit";
    for (const char* name : {"PNX.PRM", "JOBS.REC", "CLASS.REC", "UNION1.PNX", "MGMT1.PNX", "RAISE5.PNX"})
      fs::copy_file(kit / name, dir_.path() / name);
  }
  Outcome run(std::vector<std::string> args) const {
    // The folder goes after a command word but before plain options: "seek --target 3" becomes
    // "seek --dir folder --target 3", while a list that starts with an option, or is empty, gets
    // --dir at the front.
    args.insert(args.begin() + (args.empty() || args[0].starts_with("-") ? 0 : 1), {"--dir", dir_.path().string()});
    std::ostringstream out, err;
    Outcome o;
    o.status = RunCalc(args, out, err);
    o.out = out.str(), o.err = err.str();
    return o;
  }
  // The kit with the proposal, as pnxcalc loads it.
  std::unique_ptr<KitSession> load(const std::string& proposal) const {
    // Neither loading call takes a folder, so both depend on the current one.
    testing::CurrentFolder here(dir_.path());
    auto session = std::make_unique<KitSession>();
    const Failure loaded = LoadKit(*session);
    // ASSERT can be used only in functions that return nothing, so failures here are recorded and
    // the session is returned all the same.
    EXPECT_TRUE(loaded.ok) << loaded.text();
    EXPECT_TRUE(RetrieveIntoSession(*session, proposal).ok);
    return session;
  }
  static CostInputs inputs(const KitSession& s) { return GatherCostInputs(s.vars, s.config, s.selections); }
  // python3 reads the text as JSON: 0 when it does.
  int parsesAsJson(const std::string& text) const {
    // The temporary stream closes at the end of this statement, so python3 finds the whole text.
    std::ofstream(dir_.path() / "out.json") << text;
    const std::string command = "python3 -c 'import json,sys; json.load(open(sys.argv[1]))' '" +
                                (dir_.path() / "out.json").string() + "'";
    const int raw = std::system(command.c_str());
    // Takes the exit code out of the wait status; a run that did not exit normally gives -1 and so
    // fails a comparison with 0.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  testing::TempFolder dir_{"costing-desk-calc"};
};

TEST_F(CostingDesk, SeekAnswersAsTheSessionSearchInEveryFormat) {
  const auto l = load("UNION1");
  const CostInputs in = inputs(*l);
  SeekItems year1;
  // The array is indexed by contract year, so this lets the search move year 1 and no other.
  year1.years[1] = true;
  year1.skill = SeekSkill::Skilled;
  SeekTarget target{SeekUnit::Dollars, 1, 0};
  // The target is made from a known answer: a change of 3 percent is applied first and its cost
  // becomes the target. The search must then lead back to 3, and no dollar figure has to be
  // written into the test.
  target.value = SeekMeasure(target, WithWageChange(in, year1, 3), l->model);
  const SeekResult expected = SeekWageChange(in, l->model, target, year1);
  ASSERT_EQ(expected.outcome, SeekOutcome::Met);

  // Says in arguments what target and year1 say above; the two must be changed together.
  const std::vector<std::string> args = {"seek",   "--proposal", "UNION1",  "--target", PlainNumber(target.value),
                                         "--unit", "dollars",    "--year",  "1",        "--move",
                                         "1",      "--skill",    "skilled"};
  const Outcome text = run(args);
  ASSERT_EQ(text.status, kCalcDone) << text.err;
  EXPECT_NE(text.out.find("UNION1: A wage change of 3 % gives a package costing $"), std::string::npos) << text.out;
  // Only the skilled raise of year 1 has moved. The unskilled 6 is the proposal's own, and the
  // JSON below shows that the 5 percent raises of years 2 and 3 stay too.
  EXPECT_NE(text.out.find("year 1: skilled 3, unskilled 6"), std::string::npos) << text.out;

  std::vector<std::string> json = args;
  json.insert(json.end(), {"--format", "json"});
  const Outcome j = run(json);
  ASSERT_EQ(j.status, kCalcDone) << j.err;
  EXPECT_EQ(parsesAsJson(j.out), 0) << j.out;
  EXPECT_NE(j.out.find("\"outcome\":\"met\",\"value\":3,"), std::string::npos) << j.out;
  EXPECT_NE(j.out.find("\"skilled\":[3,5,5],\"unskilled\":[6,5,5]"), std::string::npos) << j.out;

  std::vector<std::string> csv = args;
  csv.insert(csv.end(), {"--format", "csv"});
  const Outcome c = run(csv);
  ASSERT_EQ(c.status, kCalcDone) << c.err;
  // The row gives the proposal, unit, year, target, outcome and the wage change found; the figures
  // after it are left open.
  EXPECT_NE(c.out.find("\r\nUNION1,dollars,1," + PlainNumber(target.value) + ",met,3,"), std::string::npos) << c.out;

  // A target out of reach is still an answer: the status is that of success, and the text names
  // the limit of 25 percent at which the search ended.
  const Outcome far = run({"seek", "--proposal", "UNION1", "--target", "1000"});
  ASSERT_EQ(far.status, kCalcDone) << far.err;
  EXPECT_NE(far.out.find("No wage change within the limits gives"), std::string::npos) << far.out;
  EXPECT_NE(far.out.find("the highest, 25 %"), std::string::npos) << far.out;
}

TEST_F(CostingDesk, SeekRefusesBadArguments) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The case with --move 2 is valid in form and fails because no proposal is named, which leaves a
  // contract of one year. NOSUCH likewise passes the argument checks and fails when it is looked
  // up.
  const Case cases[] = {
      {{"seek"}, "seek needs a --target"},
      {{"seek", "--target", "3%"}, "--target takes a number, not \"3%\""},
      {{"seek", "--target", "3", "--unit", "euros"}, "--unit takes percent or dollars"},
      {{"seek", "--target", "3", "--year", "4"}, "--year takes 1, 2, 3 or life"},
      {{"seek", "--target", "3", "--move", "1,,2"}, "--move takes years such as 1 or 1,2,3"},
      {{"seek", "--target", "3", "--skill", "all"}, "--skill takes both, skilled or unskilled"},
      {{"seek", "--target", "3", "--move", "2"}, "is not a year of the 1-year contract"},
      {{"seek", "--target", "3", "--proposal", "NOSUCH"}, "NOSUCH"},
      {{"seek", "--target"}, "--target needs a value"},
      {{"seek", "--target", "3", "--frobnicate", "1"}, "unknown argument \"--frobnicate\""},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args);
    EXPECT_EQ(o.status, kCalcBadInput) << c.message;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
  // Help succeeds although the --target that seek insists on is absent.
  EXPECT_EQ(run({"seek", "--help"}).status, kCalcDone);
}

TEST_F(CostingDesk, CompareJobGivesEachProposalsPaystubAndItsDifference) {
  const auto mgmt1 = load("MGMT1");
  const auto union1 = load("UNION1");
  // Job 14 and period 2, the same as the --job and --period given to the command below.
  const MemberViewOptions member{14, 2};
  const MemberPaystub first = HeldPaystub(*mgmt1, "MGMT1", member);
  const MemberPaystub second = HeldPaystub(*union1, "UNION1", member);

  const Outcome csv = run({"compare", "MGMT1", "UNION1", "--job", "14", "--period", "2", "--format", "csv"});
  ASSERT_EQ(csv.status, kCalcDone) << csv.err;
  // The expected row holds period, line, unit, the figures of MGMT1 and UNION1, and the second
  // less the first. The order of the names in the command therefore decides the sign.
  const std::string netPay = "\r\n2,Net Pay,Weekly," + PlainNumber(first.at(kNetPayRow, 2)) + "," +
                             PlainNumber(second.at(kNetPayRow, 2)) + "," +
                             PlainNumber(second.at(kNetPayRow, 2) - first.at(kNetPayRow, 2)) + "\r\n";
  EXPECT_NE(csv.out.find(netPay), std::string::npos) << csv.out;

  // This run leaves out --period, and its text must still hold the sentence worked out for 2.
  const Outcome text = run({"compare", "MGMT1", "UNION1", "--job", "14"});
  ASSERT_EQ(text.status, kCalcDone) << text.err;
  EXPECT_NE(text.out.find(NetPaySentences(first, second, 2)[1]), std::string::npos) << text.out;

  const Outcome json = run({"compare", "MGMT1", "UNION1", "RAISE5", "BASE", "--job", "4", "--format", "json"});
  ASSERT_EQ(json.status, kCalcDone) << json.err;
  EXPECT_EQ(parsesAsJson(json.out), 0) << json.out;
  // Four proposals do not fit one text block: the first heads each block.
  const Outcome blocks = run({"compare", "MGMT1", "UNION1", "RAISE5", "BASE", "--job", "4"});
  ASSERT_EQ(blocks.status, kCalcDone) << blocks.err;
  // BASE is named last, so finding its sentence shows that the text reaches the final proposal.
  EXPECT_NE(blocks.out.find("BASE is "), std::string::npos) << blocks.out;
  EXPECT_EQ(blocks.out.find("Left out"), std::string::npos) << blocks.out;

  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // 54 and 5 are the first values beyond their ranges. The other two cases join options that do
  // not belong together: a period without a job, and the page with pay stubs.
  const Case cases[] = {
      {{"compare", "MGMT1", "--period", "2"}, "--period goes with --job"},
      {{"compare", "MGMT1", "--job", "54"}, "--job takes a job selection from 0 to 53, not \"54\""},
      {{"compare", "MGMT1", "--job", "3", "--period", "5"}, "--period takes a pay period from 0 to 4"},
      {{"compare", "MGMT1", "--job", "3", "--html", "x.html"}, "--job compares pay stubs"},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args);
    EXPECT_EQ(o.status, kCalcBadInput) << c.message;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

TEST_F(CostingDesk, CostingListsTheCostOfEachItemInEveryFormat) {
  const auto l = load("UNION1");
  // The expected costs come from the session function on a separately loaded UNION1, so the
  // command is checked against it and not against fixed figures.
  const HeldItemCosts costs = CostHeldProposalByItem(*l);

  const Outcome text = run({"--proposal", "UNION1", "--costing"});
  ASSERT_EQ(text.status, kCalcDone) << text.err;
  for (const char* shown : {"Life-of-contract cost, $000", "Cost by Item*", "Wage Yr 1, Skilled", "Items Together",
                            "Every Item at Default", "Static cost holds the base year's head counts"})
    EXPECT_NE(text.out.find(shown), std::string::npos) << shown;

  const Outcome csv = run({"--proposal", "UNION1", "--costing", "--format", "csv"});
  ASSERT_EQ(csv.status, kCalcDone) << csv.err;
  // Searching at position 0 alone makes the head the very start of the output, with no comparison
  // table before it.
  EXPECT_EQ(csv.out.rfind("period,line,kind,basis,dollars,percentOfBase,centsPerPaidHour,centsPerHourWorked\r\n", 0),
            0u);
  // The sought text ends with a comma because the columns for percent and cents follow; without it
  // a longer number with the same first digits would match.
  const std::string package = "\r\nlife,Package,package,static," + PlainNumber(costs.statics.package[kLifeOfContract]) + ",";
  EXPECT_NE(csv.out.find(package), std::string::npos) << csv.out;

  const Outcome json = run({"--proposal", "UNION1", "--costing", "--format", "json"});
  ASSERT_EQ(json.status, kCalcDone) << json.err;
  EXPECT_EQ(parsesAsJson(json.out), 0);
  // One JSON document has to carry both parts, the comparison with its first proposal and the item
  // costs.
  EXPECT_NE(json.out.find("\"first\":\"UNION1\""), std::string::npos);
  EXPECT_NE(json.out.find("\"itemCosts\":{\"contractYears\":3"), std::string::npos);
}

}  // namespace
}  // namespace pnx
