#include "model/class_recount.h"

#include <algorithm>
#include <limits>

namespace pnx {

namespace {

// Head counts are 16-bit in the files; their sum is taken wider and held to
// the range, so a large class never wraps round to a negative count.
int16_t heldToInt16(int32_t sum) {
  return static_cast<int16_t>(std::clamp<int32_t>(sum, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

}  // namespace

ClassRecount RecountClass(const JobTable& jobs, int rateClass) {
  ClassRecount recount;
  int32_t sum = 0;
  bool anySkilled = false, anyUnskilled = false;
  for (int j = 1; j <= kJobs; ++j) {
    const JobRecord& job = jobs(j);
    if (job.rateClass != rateClass) continue;
    recount.jobs.push_back(j);
    sum += job.employed;
    (IsSkilledJob(job) ? anySkilled : anyUnskilled) = true;
  }
  recount.employees = heldToInt16(sum);
  if (anySkilled && anyUnskilled)
    recount.skill = kMixedClassText;
  else if (anySkilled)
    recount.skill = kSkilledClassText;
  else if (anyUnskilled)
    recount.skill = kUnskilledClassText;
  return recount;
}

void RecountClassHeadCounts(const JobTable& jobs, ClassTable& classes) {
  Table1<int32_t, 1, kClasses> sums;
  sums.fill(0);
  for (int j = 1; j <= kJobs; ++j) {
    const JobRecord& job = jobs(j);
    if (job.rateClass >= 1 && job.rateClass <= kClasses) sums(job.rateClass) += job.employed;
  }
  for (int c = 1; c <= kClasses; ++c) classes(c).employees = heldToInt16(sums(c));
}

void ApplyRecount(const ClassRecount& recount, RateClass& rc) {
  rc.employees = recount.employees;
  if (!recount.jobs.empty()) rc.skill = recount.skill;
}

}  // namespace pnx
