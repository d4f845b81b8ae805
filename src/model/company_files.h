// JOBS.REC, CLASS.REC and WBase.rec: decoded and encoded field by field,
// little-endian, at the byte offsets of their layouts.
#pragma once

#include <string>

#include "core/bytes.h"
#include "model/records.h"

namespace pnx {

constexpr std::size_t kJobRecordSize = 52;
constexpr std::size_t kClassRecordSize = 54;
constexpr std::size_t kWageBaseSize = 400;

JobRecord DecodeJob(const uint8_t* record);
void EncodeJob(const JobRecord& job, uint8_t* record);
RateClass DecodeClass(const uint8_t* record);
void EncodeClass(const RateClass& rc, uint8_t* record);
WageBase DecodeWageBase(const uint8_t* record);
void EncodeWageBase(const WageBase& wb, uint8_t* record);

// The skill rules IsSkilledJob and IsSkilledClass are in model/records.h.

// Loading: on failure `error` holds a message naming the file and the fault
// ("JOBS.REC holds 12 of its 50 job records"), and the tables are untouched.
struct LoadResult {
  bool ok = true;
  std::string error;
};
LoadResult LoadJobs(const std::string& name, JobTable& jobs);
LoadResult LoadClasses(const std::string& name, ClassTable& classes);
LoadResult LoadWageBase(const std::string& name, WageBase& wb);

// Rewrites the class records of CLASS.REC, keeping every byte the records do
// not hold (bytes past record 24). Returns the kit error code, 0 on success.
int SaveClasses(const std::string& name, const ClassTable& classes);

// Whole-file images, as the kit builder writes them.
Bytes EncodeJobsFile(const JobTable& jobs);
Bytes EncodeClassesFile(const ClassTable& classes);
Bytes EncodeWageBaseFile(const WageBase& wb);

}  // namespace pnx
