/*
 * Checks that ResultTableList returns the tables in a fixed order under their expected names, and
 * that its views keep the tables' own bounds and read the model's current values.
 */
#include "model/results.h"

#include <gtest/gtest.h>

#include <iterator>

#include "model/cost_model.h"

namespace pnx {
namespace {

const char* const kTableNames[] = {"Employment", "Wages",   "Cola",           "EmpDist",      "Layoffs",
                                   "VSPEmp",     "AvgTenure", "Hours",        "LabCost",      "ProductivityGain",
                                   "Produce",    "IncomeS", "ALabCost",       "Paystub",      "BenefitSummary",
                                   "SeverancePay", "RealNetBase", "minRate1", "maxRate1"};

TEST(ResultTableList, EveryTableIsListedUnderItsName) {
  ModelState model;
  std::vector<NamedTable> tables = ResultTableList(model.results, model.classes);
  ASSERT_EQ(tables.size(), std::size(kTableNames));
  for (std::size_t t = 0; t < tables.size(); ++t) EXPECT_EQ(tables[t].name, kTableNames[t]);
  EXPECT_EQ(tables[10].view.rowLo, 0);  // Produce keeps its row 0
  // The rates are fields of the class records, not a table. Writing one after the list was made
  // shows that the view reads the record itself and not a copy.
  model.classes(24).maxRate1 = 17.25f;
  EXPECT_EQ(tables[18].view.colHi, 24);
  EXPECT_EQ(tables[18].view.at(1, 24), 17.25);
}

}  // namespace
}  // namespace pnx
