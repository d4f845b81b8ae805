// JOBS.REC, CLASS.REC and WBase.rec: decoded and encoded field by field,
// little-endian, at the byte offsets of their layouts, from and to bytes.
#pragma once

#include <string>

#include "core/bytes.h"
#include "core/failure.h"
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

// Whole files as read: on failure the one line holds a message naming the file by
// `fileName` and the fault ("JOBS.REC holds 12 of its 50 job records"), and
// the table is untouched. Reading the bytes is the caller's part.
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
