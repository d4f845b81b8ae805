/*
 * Checks how a class's skill text, job list and head count are rebuilt from the job table.
 * RecountClass only computes a result from the jobs, and ApplyRecount then copies it into a stored
 * class, which is where the special treatment of classes without jobs shows.
 * RecountClassHeadCounts updates the head counts of the whole class table in one call.
 */
#include "model/class_recount.h"

#include <gtest/gtest.h>

#include "model/fixture.h"

namespace pnx {
namespace {

// Jobs 1 and 2 hold class 1; the other jobs are kept out of it.
JobTable TwoJobsInClassOne(const std::string& skill1, const std::string& skill2) {
  JobTable jobs = fixture::PlausibleJobs();
  // Class 1 is emptied before jobs 1 and 2 are put into it; in the other order this loop would
  // move them out again.
  for (int j = 1; j <= kJobs; ++j)
    if (jobs(j).rateClass == 1) jobs(j).rateClass = 2;
  jobs(1).rateClass = jobs(2).rateClass = 1;
  jobs(1).skill = skill1;
  jobs(2).skill = skill2;
  return jobs;
}

TEST(ClassRecount, SkillFollowsTheJobsSkillRule) {
  struct Case { const char* first; const char* second; const char* classSkill; bool skilled; };
  // Jobs that agree give YES or NO, and a mix gives Mixd, which does not count as skilled. A blank
  // job skill counts as NO.
  const Case cases[] = {
      {"YES ", "YES ", "YES ", true},
      {"Y   ", "YES ", "YES ", true},  // the same rule for both texts
      {"y   ", " Y  ", "YES ", true},
      {"NO  ", "N   ", "NO  ", false},
      {"    ", "NO  ", "NO  ", false},
      {"YES ", "NO  ", "Mixd", false},
      {"NO  ", "y   ", "Mixd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.second);
    const ClassRecount recount = RecountClass(TwoJobsInClassOne(c.first, c.second), 1);
    EXPECT_EQ(recount.skill, c.classSkill);
    RateClass rc;
    // Starting from YES shows that the recount really replaces the stored text in the unskilled
    // cases.
    rc.skill = "YES ";
    ApplyRecount(recount, rc);
    EXPECT_EQ(HasClassSkill(rc.skill), c.skilled);
  }
}

TEST(ClassRecount, ListsTheJobsAndAddsTheirHeadCounts) {
  JobTable jobs = TwoJobsInClassOne("YES ", "YES ");
  jobs(1).employed = 14;
  jobs(2).employed = 6;
  const ClassRecount recount = RecountClass(jobs, 1);
  EXPECT_EQ(recount.jobs, (std::vector<int>{1, 2}));
  EXPECT_EQ(recount.employees, 20);
}

TEST(ClassRecount, AClassWithoutJobsIsBlankAndKeepsItsStoredSkill) {
  const JobTable jobs = fixture::PlausibleJobs();
  // No job of the fixture is in class 24. The blank skill means that nothing is known, so it must
  // not overwrite the stored one, while the head count of 7 does drop to 0.
  const ClassRecount recount = RecountClass(jobs, 24);
  EXPECT_TRUE(recount.jobs.empty());
  EXPECT_EQ(recount.employees, 0);
  EXPECT_EQ(recount.skill, "    ");
  RateClass spare;
  spare.skill = "YES ";
  spare.employees = 7;
  ApplyRecount(recount, spare);
  EXPECT_EQ(spare.skill, "YES ");
  EXPECT_EQ(spare.employees, 0);
}

TEST(ClassRecount, HeadCountsAreAddedWithoutWrappingRound) {
  JobTable jobs = TwoJobsInClassOne("YES ", "YES ");
  // The sum of 60000 does not fit a signed 16-bit count and would wrap to -5536, so it is held at
  // 32767.
  jobs(1).employed = jobs(2).employed = 30000;
  EXPECT_EQ(RecountClass(jobs, 1).employees, 32767);
  ClassTable classes;
  RecountClassHeadCounts(jobs, classes);
  EXPECT_EQ(classes(1).employees, 32767);
  EXPECT_EQ(classes(2).employees, RecountClass(jobs, 2).employees);
  int total = 0;
  // With jobs 1 and 2 in class 1, the remaining classes must add up to the remaining jobs, so no
  // job is missed or counted twice.
  for (int c = 2; c <= kClasses; ++c) total += classes(c).employees;
  int others = 0;
  for (int j = 3; j <= kJobs; ++j) others += jobs(j).employed;
  EXPECT_EQ(total, others);
}

}  // namespace
}  // namespace pnx
