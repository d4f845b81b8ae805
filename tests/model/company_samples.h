// Sample job and rate-class tables whose every field differs from record to
// record, for the company file tests.
#pragma once

#include <string>

#include "core/bytes.h"
#include "model/records.h"

namespace pnx {

// Bytes with every position distinct, so a field read from the wrong offset shows.
inline Bytes Pattern(std::size_t n, uint8_t seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + 37 * i);
  return b;
}

inline JobRecord SampleJob(int j) {
  JobRecord job;
  job.unused0 = static_cast<int16_t>(-j);
  job.title = "T" + std::to_string(100 + j) + " Job number " + std::to_string(j);
  job.title.resize(30, ' ');
  job.skill = j <= 10 ? "Y   " : "N   ";
  job.group = static_cast<int16_t>(1 + (j - 1) % 5);
  job.employed = static_cast<int16_t>(j);
  job.unused40 = {1, 2, 3, 4, 5, static_cast<uint8_t>(j)};
  job.avgAge = static_cast<int16_t>(30 + j % 20);
  job.avgTenure = static_cast<int16_t>(j % 25);
  job.rateClass = static_cast<int16_t>(1 + (j - 1) % kClasses);
  return job;
}

inline JobTable SampleJobs() {
  JobTable jobs;
  for (int j = 1; j <= kJobs; ++j) jobs(j) = SampleJob(j);
  return jobs;
}

inline ClassTable SampleClasses() {
  ClassTable classes;
  for (int c = 1; c <= kClasses; ++c) {
    RateClass& rc = classes(c);
    rc.unused0 = static_cast<int16_t>(1000 + c);
    rc.description = "Class " + std::to_string(c);
    rc.description.resize(30, ' ');
    rc.skill = c <= 6 ? "YES " : "NO  ";
    rc.employees = static_cast<int16_t>(10 * c);
    rc.minRate = 8.25f + c;
    rc.maxRate = 9.75f + c;
    rc.minRate1 = -1.5f;
    rc.maxRate1 = 3.125f;
  }
  return classes;
}

}  // namespace pnx
