// What one run keeps for the next (the vacation brackets of the jobs'
// tenure) must never show: a model state that has run before gives the same
// tables, to the last bit, as a fresh one, whatever changed in between.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "fixture.h"
#include "model/item_refs.h"

namespace pnx {
namespace {

bool SameTables(const ResultTables& a, const ResultTables& b) {
  return std::memcmp(&a, &b, sizeof(ResultTables)) == 0;
}

TEST(RunCache, AStateThatRanBeforeGivesWhatAFreshOneGives) {
  std::mt19937 rng(11);
  auto co = fixture::BaselinedCompany(3);
  for (int i = 1; i <= 6; ++i) co.in.proposal(items::kWagePage, i) = 3;
  struct Change {
    const char* what;
    void (*apply)(fixture::Company&, std::mt19937&);
  };
  const Change changes[] = {
      {"a raise", [](fixture::Company& c, std::mt19937& g) {
         c.in.proposal(items::kWagePage, 1) = static_cast<float>(g() % 9);
       }},
      {"a job's tenure", [](fixture::Company& c, std::mt19937& g) {
         c.model.jobs(1 + static_cast<int>(g() % kJobs)).avgTenure = static_cast<int16_t>(g() % 30);
       }},
      {"the spread of tenure", [](fixture::Company& c, std::mt19937& g) {
         c.in.params(2, 1) = static_cast<float>(g() % 12) / 2;
       }},
      {"the layoffs", [](fixture::Company& c, std::mt19937& g) {
         c.in.option(1 + static_cast<int>(g() % 3), 1 + static_cast<int>(g() % 5)) = static_cast<float>(g() % 20);
       }},
      {"the attrition", [](fixture::Company& c, std::mt19937& g) {
         c.in.assumption(items::kAttrition) = static_cast<float>(g() % 20);
       }},
      {"the vacation weeks", [](fixture::Company& c, std::mt19937& g) {
         c.in.proposal(items::VacationWeeks(1 + static_cast<int>(g() % 7))) = static_cast<float>(g() % 6);
       }},
  };
  RunCostModel(co.in, co.model, 8);
  for (int round = 0; round < 300; ++round) {
    const Change& change = changes[rng() % std::size(changes)];
    change.apply(co, rng);
    ModelState fresh = co.model;
    fresh.kept = KeptBetweenRuns{};
    RunCostModel(co.in, co.model, 8);
    RunCostModel(co.in, fresh, 8);
    ASSERT_TRUE(SameTables(co.model.results, fresh.results)) << "after " << change.what << ", round " << round;
  }
}

}  // namespace
}  // namespace pnx
