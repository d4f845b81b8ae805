// The cost by item and take-home pay reports: their blocks and figures, and
// a layout inside the report's 80 columns with the widest figures.
#include <gtest/gtest.h>

#include <sstream>

#include "formats/report_pages.h"
#include "session/report_item_costs.h"
#include "session/report_member.h"

namespace pnx {
namespace {

const CostedItem& Named(const std::string& name) {
  for (const CostedItem& item : CostedItems())
    if (item.name == name) return item;
  return CostedItems().front();
}

// Large figures: a wage item of year 2, a user item with a 30-character
// description and the totals.
ItemCostTable Table(int years) {
  ItemCostTable t;
  t.contractYears = years;
  t.baseCompensation = 14128384;
  for (int y = 0; y <= years; ++y) t.paidHours[y] = 1071850.0 * (y ? 1 : years), t.hoursWorked[y] = 877579.0 * (y ? 1 : years);
  ItemCost wage{&Named("Wage Yr 2, Skilled"), "Wage Yr 2, Skilled", {}};
  ItemCost user{&Named("User Item 1"), std::string(30, 'W'), {}};
  for (int y = 1; y <= years; ++y) {
    wage.dollars[y] = y >= 2 ? 9876543.0 : 0;
    user.dollars[y] = -1234567.0;
    t.package[y] = 19999999.0;
  }
  for (YearCosts* c : {&wage.dollars, &user.dollars, &t.package})
    for (int y = 1; y <= years; ++y) (*c)[0] += (*c)[y];
  t.items = {wage, user};
  return t;
}

int RowLabelled(const ReportTable& t, const std::string& label, int from = 0) {
  for (int r = from; r <= t.lastRow(); ++r) {
    std::string text = t.rowLabels[static_cast<std::size_t>(r)];
    if (!text.empty() && (text[0] == '@' || text[0] == '!')) text.erase(0, 1);
    if (text == label) return r;
  }
  return -1;
}

TEST(ItemCostsReport, OneBlockPerYearAndTheContractInsideTheLine) {
  for (int years = 1; years <= 3; ++years) {
    SCOPED_TRACE(years);
    const ItemCostTable d = Table(years), s = Table(years);
    const ReportTable t = ItemCostsReport(d, s);
    for (const std::string& line : LayOutReport(t).lines) EXPECT_LT(line.size(), 80u) << line;
    const int year1 = RowLabelled(t, "Year 1 over the Base Year");
    const int life = RowLabelled(t, "Life of the Contract");
    ASSERT_GE(year1, 1);
    ASSERT_GT(life, year1);
    // The year-2 wage item has no line in year 1; every block ends with the package.
    const int year2 = RowLabelled(t, "Year 2 over the Base Year");
    EXPECT_GT(RowLabelled(t, "Wage Yr 2, Skilled", year1), years >= 2 ? year2 : life);
    const int user = RowLabelled(t, std::string(30, 'W'), life);
    ASSERT_GT(user, life);
    EXPECT_FLOAT_EQ(t.cellValues[user][0], static_cast<float>(-1234.567 * years));  // $K
    EXPECT_FLOAT_EQ(t.cellValues[user][1], static_cast<float>(d.percentOfBase(-1234567.0 * years)));
    EXPECT_FLOAT_EQ(t.cellValues[user][2], static_cast<float>(-123456700.0 * years / d.paidHours[0]));
    const int package = RowLabelled(t, "Package", life);
    EXPECT_FLOAT_EQ(t.cellValues[package][4], static_cast<float>(19999.999 * years));  // static $K
  }
}

MemberPaystub Stub(const std::string& name, double net, int years = 3) {
  MemberPaystub s;
  s.name = name;
  s.contractYears = years;
  for (int y = 1; y <= years; ++y)
    for (int row = 1; row <= kPaystubRows; ++row) s.rows[y][row] = row == kRealNetRow ? 100 : net + row;
  return s;
}

TEST(MemberViewReport, ThreeProposalsWithTheirDifferencesAndTheRestNamed) {
  const std::vector<MemberPaystub> stubs = {Stub("MGMT1", 45000), Stub("UNION1", 52000.5), Stub("RAISE5", 43714.79, 1),
                                            Stub("TEAM4", 1)};
  const ReportTable t = MemberViewReport(stubs, "CNC Machine Operator", 4);
  const ReportLayout layout = LayOutReport(t);
  for (const std::string& line : layout.lines) EXPECT_LT(line.size(), 80u) << line;
  // Every figure of a line stands apart, negative differences too.
  for (const std::string& line : layout.lines) {
    if (line.find("Net Pay") == std::string::npos) continue;
    std::istringstream words(line.substr(line.find("Net Pay") + 7));
    int figures = 0;
    for (std::string w; words >> w;) ++figures;
    EXPECT_TRUE(figures == 5 || figures == 3) << line;
  }
  EXPECT_EQ(t.rowLabels[0], "Yearly Pay*");
  ASSERT_EQ(t.lastColumn(), 4);  // MGMT1, UNION1 and its difference, RAISE5 and its difference
  const int net2 = RowLabelled(t, "Net Pay", RowLabelled(t, "Year 2"));
  EXPECT_FLOAT_EQ(t.cellValues[net2][2], 7000.5f);
  EXPECT_EQ(t.picture(net2, 3), "");  // RAISE5 has no year 2
  EXPECT_NE(t.rowLabels.back().find("CNC Machine Operator"), std::string::npos);
  EXPECT_EQ(t.notes.front(), "@UNION1 is better off than MGMT1 by $7,000.50 a year in year 1.");
  EXPECT_EQ(t.notes.back(), "@Left out, as only three fit across: TEAM4.");
}

}  // namespace
}  // namespace pnx
