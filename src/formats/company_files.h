// JOBS.REC, CLASS.REC and WBase.rec: decoded and encoded field by field,
// little-endian, at the byte offsets of their layouts, from and to bytes.
#pragma once

#include <string>

#include "core/bounds.h"
#include "core/bytes.h"
#include "core/failure.h"
#include "model/records.h"

namespace pnx {

constexpr std::size_t kJobRecordSize = 52;
constexpr std::size_t kClassRecordSize = 54;
constexpr std::size_t kWageBaseSize = 400;
// The most a reader takes of a file of records (these, NAME.nid, NAME.JCD):
// a few of them hold a few hundred bytes; bytes past the last record are
// kept but not read, and a larger file is refused before it is read.
constexpr std::size_t kRecordFileBound = 64 * 1024;

JobRecord DecodeJob(const uint8_t* record);
void EncodeJob(const JobRecord& job, uint8_t* record);
RateClass DecodeClass(const uint8_t* record);
void EncodeClass(const RateClass& rc, uint8_t* record);
WageBase DecodeWageBase(const uint8_t* record);
void EncodeWageBase(const WageBase& wb, uint8_t* record);

// The skill rules IsSkilledJob and IsSkilledClass are in model/records.h.

// What a sound record holds, field by field (the tables beside the layouts
// in company_files.cpp): head counts 0..32767, job groups 1..5, rate classes
// 1..24, year-0 rates from a cent to $1000 an hour with the minimum not above
// the maximum (or both 0: a retired class), every float finite. The base-wage update keeps the rates it
// writes within kRateBounds, so CLASS.REC always reads back.
constexpr Bounds kHeadCountBounds{0, 32767};
constexpr Bounds kRateBounds{0.01, 1000};
// The first field of the record that breaks its bounds, as "# Employed -3 is
// outside 0 to 32767"; empty when the record is sound.
std::string JobFault(const JobRecord& job);
std::string ClassFault(const RateClass& rc);
std::string WageBaseFault(const WageBase& wb);

// The year-0 head count of each class: the employees of the jobs assigned to
// it, summed in 32 bits and kept to what the 16-bit field can hold.
using ClassHeadCounts = Table1<int32_t, 1, kClasses>;
ClassHeadCounts CountClassEmployees(const JobTable& jobs);
int16_t StoredHeadCount(int32_t count);

// Whole files as read: on failure the one line holds a message naming the file by
// `fileName` and the fault ("JOBS.REC holds 12 of its 50 job records",
// "JOBS.REC record 7: # Employed -3 is outside 0 to 32767"), and the table is
// untouched. Bytes past the last record are not read (CLASS.REC keeps them
// when it is rewritten). Reading the bytes is the caller's part.
Failure DecodeJobsFile(const std::string& fileName, const Bytes& data, JobTable& jobs);
Failure DecodeClassesFile(const std::string& fileName, const Bytes& data, ClassTable& classes);
Failure DecodeWageBaseFile(const std::string& fileName, const Bytes& data, WageBase& wb);

// The class records laid over an image of CLASS.REC, which is grown to hold
// them; every byte past the records stays as it was.
void OverlayClasses(Bytes& image, const ClassTable& classes);

// Whole-file images, as the kit builder writes them.
Bytes EncodeJobsFile(const JobTable& jobs);
Bytes EncodeClassesFile(const ClassTable& classes);
Bytes EncodeWageBaseFile(const WageBase& wb);

}  // namespace pnx
