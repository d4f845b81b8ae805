// What the jobs assigned to a rate class say about it: its head count, its
// skill and the jobs themselves. The rate-class editor shows them; the cost
// model recounts the head counts after the classes were edited.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/records.h"

namespace pnx {

// Skill texts a recount gives a class.
inline constexpr std::string_view kSkilledClassText = "YES ";
inline constexpr std::string_view kUnskilledClassText = "NO  ";
inline constexpr std::string_view kMixedClassText = "Mixd";

struct ClassRecount {
  int16_t employees = 0;  // the jobs' head counts added up, held to the 16-bit range
  // "YES" when every job is skilled, "NO" when none is, "Mixd" when they
  // differ (by the jobs' own skill rule, so "Y" and "YES" agree); blank when
  // no job is assigned.
  std::string skill = std::string(4, ' ');
  std::vector<int> jobs;  // numbers of the jobs assigned, in order
};

ClassRecount RecountClass(const JobTable& jobs, int rateClass);

// The head count of every class from the jobs assigned to it.
void RecountClassHeadCounts(const JobTable& jobs, ClassTable& classes);

// Puts a recount into the class: its head count, and its skill when a job
// says what it is (a class without jobs keeps the skill it had).
void ApplyRecount(const ClassRecount& recount, RateClass& rc);

}  // namespace pnx
