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

// Compares bytes and not values, which is stricter than ==: 0.0 and -0.0 count as different, while
// two NaNs with the same bits count as equal.
bool SameTables(const ResultTables& a, const ResultTables& b) {
  return std::memcmp(&a, &b, sizeof(ResultTables)) == 0;
}

// The year-1 ranges the wage stage writes into the classes.
bool SameYearOneRanges(const ClassTable& a, const ClassTable& b) {
  // These two fields are outside ResultTables, so SameTables cannot notice a difference in them.
  for (int c = 1; c <= kClasses; ++c)
    if (std::memcmp(&a(c).minRate1, &b(c).minRate1, sizeof(float)) != 0 ||
        std::memcmp(&a(c).maxRate1, &b(c).maxRate1, sizeof(float)) != 0)
      return false;
  return true;
}

// Each round makes one random change and runs the model twice, once with what earlier runs kept
// and once without. Changes are not undone, so later rounds test combinations of them. Something
// newly kept between runs needs a change here for each input it depends on.
TEST(RunCache, AStateThatRanBeforeGivesWhatAFreshOneGives) {
  std::mt19937 rng(11);
  auto co = fixture::BaselinedCompany(3);
  for (int i = 1; i <= 6; ++i) co.in.proposal(items::kWagePage, i) = 3;
  // The text names the last change in a failure message; the fault may also need earlier ones.
  struct Change {
    const char* what;
    void (*apply)(fixture::Company&, std::mt19937&);
  };
  const Change changes[] = {
      {"a raise", [](fixture::Company& c, std::mt19937& g) {
         c.in.proposal(items::kWagePage, 1) = static_cast<float>(g() % 9);
       }},
      {"a job's tenure", [](fixture::Company& c, std::mt19937& g) {
         // The tenure, from 0 to 29 years, is what the kept vacation brackets are worked out from,
         // so a bracket left over from the old value would show here.
         c.model.jobs(1 + static_cast<int>(g() % kJobs)).avgTenure = static_cast<int16_t>(g() % 30);
       }},
      {"the spread of tenure", [](fixture::Company& c, std::mt19937& g) {
         // From 0 to 5.5 in halves, so a spread of 0 comes up as well.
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
      {"a job's skill", [](fixture::Company& c, std::mt19937& g) {
         // The first, third and fourth texts count as skilled, since any y in either case is
         // enough for a job; "NO  " and the empty text do not.
         const char* texts[] = {"YES ", "NO  ", "y", "  Y  ", ""};
         c.model.jobs(1 + static_cast<int>(g() % kJobs)).skill = texts[g() % std::size(texts)];
       }},
      {"a job's group", [](fixture::Company& c, std::mt19937& g) {
         // Goes from 0 to 6, which takes in numbers on both sides of the groups 1 to 5.
         c.model.jobs(1 + static_cast<int>(g() % kJobs)).group = static_cast<int16_t>(g() % 7);
       }},
      {"a job's class", [](fixture::Company& c, std::mt19937& g) {
         c.model.jobs(1 + static_cast<int>(g() % kJobs)).rateClass = static_cast<int16_t>(1 + g() % kClasses);
       }},
      {"a class's range or skill", [](fixture::Company& c, std::mt19937& g) {
         RateClass& rc = c.model.classes(1 + static_cast<int>(g() % kClasses));
         // Adding 0 to 4 to the minimum keeps the range from turning upside down.
         rc.maxRate = rc.minRate + static_cast<float>(g() % 5);
         rc.skill = g() % 2 ? "YES " : "NO  ";
       }},
      {"a year-0 head count", [](fixture::Company& c, std::mt19937& g) {
         // Year 0 lies in the result tables but is a starting value for the run, so it has to be
         // changed before the fresh state is copied.
         c.model.results.Employment(1 + static_cast<int>(g() % kJobs), 0) = static_cast<int16_t>(g() % 40);
       }},
      {"the hiring", [](fixture::Company& c, std::mt19937& g) {
         c.in.single(items::kHiring) = static_cast<float>(g() % 201);
       }},
      {"the severance offer", [](fixture::Company& c, std::mt19937& g) {
         c.in.option(items::kVspMinTenure) = static_cast<float>(g() % 26);
         c.in.option(items::kVspWeeksPerYear) = static_cast<float>(g() % 5);
         c.in.option(items::kVspMaxWeeks) = static_cast<float>(g() % 157);
         // May be 0, which withdraws the offer, so the rounds also switch between having one and
         // having none.
         c.in.option(items::kVspExpiry) = static_cast<float>(g() % 37);
       }},
      {"the consumer prices", [](fixture::Company& c, std::mt19937& g) {
         c.in.assumption(items::kCpi) = static_cast<float>(g() % 13);
       }},
      {"the wage unit", [](fixture::Company& c, std::mt19937& g) {
         c.in.wageUnit = static_cast<int16_t>(1 + g() % 2);
       }},
      {"the contract length", [](fixture::Company& c, std::mt19937& g) {
         // A shorter contract leaves the later wage columns as they were. Both states hold the
         // same old values there, so they still compare equal.
         c.in.contractYears = static_cast<int16_t>(1 + g() % 3);
       }},
  };
  // Fills the kept data, so that the first round already has something that could be out of date.
  RunCostModel(co.in, co.model, 8);
  for (int round = 0; round < 600; ++round) {
    const Change& change = changes[rng() % std::size(changes)];
    change.apply(co, rng);
    // Copied after the change and before either run. Both states then start with the same tables
    // and classes and differ only in what is kept.
    ModelState fresh = co.model;
    fresh.kept = KeptBetweenRuns{};
    RunCostModel(co.in, co.model, 8);
    RunCostModel(co.in, fresh, 8);
    ASSERT_TRUE(SameTables(co.model.results, fresh.results)) << "after " << change.what << ", round " << round;
    ASSERT_TRUE(SameYearOneRanges(co.model.classes, fresh.classes)) << "after " << change.what << ", round " << round;
  }
}

}  // namespace
}  // namespace pnx
