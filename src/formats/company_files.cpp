/*
 * Converts the job, rate class and wage base files between their byte images and records in
 * memory, and checks the values on the way in. A file decoder tests the length, decodes into a
 * local copy, runs the fault check and only then hands the result to the caller, so a refused file
 * leaves the caller's data unchanged. A fault is passed as text, empty when there is none, and
 * becomes a Failure naming the file. The encoders write the same offsets back without checking
 * values.
 */
#include "formats/company_files.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace pnx {

namespace {

// JOBS.REC field offsets.
constexpr std::size_t kJobUnused0 = 0, kJobTitle = 2, kJobSkill = 32, kJobGroup = 36,
                      kJobEmployed = 38, kJobUnused40 = 40, kJobAvgAge = 46,
                      kJobAvgTenure = 48, kJobRateClass = 50;
// CLASS.REC field offsets; the rates sit at 38..53, not 4-byte aligned.
constexpr std::size_t kClassUnused0 = 0, kClassDescription = 2, kClassSkill = 32,
                      kClassEmployees = 36, kClassMinRate = 38, kClassMaxRate = 42,
                      kClassMinRate1 = 46, kClassMaxRate1 = 50;


std::string Num(long long n) { return std::to_string(n); }

Failure Refused(std::string message) { return Failure::Of(std::move(message)); }

// --- bounds, field by field --------------------------------------------------

template <typename Record, typename Field>
struct FieldBounds {
  // Name of the field as it appears in the fault message.
  const char* label;
  // Pointer to member, so one loop can check different fields of a record; all fields in one table
  // must have the same type.
  Field Record::*field;
  Bounds bounds;
};

// JOBS.REC. The model indexes the class table and the five group tables
// with the group and the class; tenure sets the vacation brackets and the
// voluntary severance weeks.
constexpr FieldBounds<JobRecord, int16_t> kJobBounds[] = {
    {"job group", &JobRecord::group, {1, 5}},
    {"# Employed", &JobRecord::employed, kHeadCountBounds},
    {"Avg Age", &JobRecord::avgAge, {0, 120}},
    {"Avg Tenure", &JobRecord::avgTenure, {0, 60}},
    {"rate class", &JobRecord::rateClass, {1, kClasses}},
};

// CLASS.REC (and NAME.JCD). The year-1 rates are recomputed at every run;
// they need only be numbers.
constexpr Bounds kAnyFinite{-FLT_MAX, FLT_MAX};
// Kept apart from the rates because the count is an int16_t and the rates are floats, and a table
// holds one field type.
constexpr FieldBounds<RateClass, int16_t> kClassCountBounds[] = {
    {"employees", &RateClass::employees, kHeadCountBounds},
};
constexpr FieldBounds<RateClass, float> kClassRateBounds[] = {
    {"minimum rate", &RateClass::minRate, kRateBounds},
    {"maximum rate", &RateClass::maxRate, kRateBounds},
    {"year-1 minimum rate", &RateClass::minRate1, kAnyFinite},
    {"year-1 maximum rate", &RateClass::maxRate1, kAnyFinite},
};

// WBase.rec: the reference wage in dollars per hour, each class's rates as
// multiples of it, minimum not above maximum; d[25] is not used.
constexpr Bounds kReferenceWageBounds{0.01, 1000};
// The lower limit is above 0, so a class whose multiple is zero is refused here, unlike a zero
// wage range in the rate class file.
constexpr Bounds kMultipleBounds{0.0001, 100};

template <typename Record, typename Field, std::size_t N>
std::string FirstFault(const Record& record, const FieldBounds<Record, Field> (&table)[N]) {
  // Stops at the first field out of bounds, so the order of the table decides which fault is
  // reported.
  for (const auto& f : table)
    if (std::string fault = BoundsFault(f.label, record.*(f.field), f.bounds); !fault.empty()) return fault;
  return "";
}

// Equal limits pass: a class may have a single rate as both its minimum and its maximum.
std::string OrderFault(const char* low, double lo, const char* high, double hi) {
  if (lo <= hi) return "";
  return std::string(low) + " " + ValueText(lo) + " is above the " + high + " " + ValueText(hi);
}

}  // namespace

// Reads at fixed offsets without a length check, so r must point to a whole record;
// DecodeRecordsFile makes sure of that before it calls.
JobRecord DecodeJob(const uint8_t* r) {
  JobRecord job;
  job.unused0 = getI16(r + kJobUnused0);
  job.title = getText(r + kJobTitle, 30);
  job.skill = getText(r + kJobSkill, 4);
  job.group = getI16(r + kJobGroup);
  job.employed = getI16(r + kJobEmployed);
  // The unused bytes are carried along so that EncodeJob can write them back unchanged.
  std::copy_n(r + kJobUnused40, job.unused40.size(), job.unused40.begin());
  job.avgAge = getI16(r + kJobAvgAge);
  job.avgTenure = getI16(r + kJobAvgTenure);
  job.rateClass = getI16(r + kJobRateClass);
  return job;
}

// Mirror of DecodeJob: a change to an offset or a text width must suit both.
void EncodeJob(const JobRecord& job, uint8_t* r) {
  putI16(r + kJobUnused0, job.unused0);
  putText(r + kJobTitle, 30, job.title);
  putText(r + kJobSkill, 4, job.skill);
  putI16(r + kJobGroup, job.group);
  putI16(r + kJobEmployed, job.employed);
  std::copy(job.unused40.begin(), job.unused40.end(), r + kJobUnused40);
  putI16(r + kJobAvgAge, job.avgAge);
  putI16(r + kJobAvgTenure, job.avgTenure);
  putI16(r + kJobRateClass, job.rateClass);
}

// The rates start at offset 38, so they are read through getF32 from a byte pointer and not by
// laying a struct over the record.
RateClass DecodeClass(const uint8_t* r) {
  RateClass rc;
  rc.unused0 = getI16(r + kClassUnused0);
  rc.description = getText(r + kClassDescription, 30);
  rc.skill = getText(r + kClassSkill, 4);
  rc.employees = getI16(r + kClassEmployees);
  rc.minRate = getF32(r + kClassMinRate);
  rc.maxRate = getF32(r + kClassMaxRate);
  rc.minRate1 = getF32(r + kClassMinRate1);
  rc.maxRate1 = getF32(r + kClassMaxRate1);
  return rc;
}

void EncodeClass(const RateClass& rc, uint8_t* r) {
  putI16(r + kClassUnused0, rc.unused0);
  putText(r + kClassDescription, 30, rc.description);
  putText(r + kClassSkill, 4, rc.skill);
  putI16(r + kClassEmployees, rc.employees);
  putF32(r + kClassMinRate, rc.minRate);
  putF32(r + kClassMaxRate, rc.maxRate);
  putF32(r + kClassMinRate1, rc.minRate1);
  putF32(r + kClassMaxRate1, rc.maxRate1);
}

WageBase DecodeWageBase(const uint8_t* r) {
  WageBase wb;
  // The doubles lie one after another, 8 bytes each, so d[3] is read from byte 24.
  for (std::size_t i = 0; i < wb.d.size(); ++i) wb.d[i] = getF64(r + 8 * i);
  return wb;
}

void EncodeWageBase(const WageBase& wb, uint8_t* r) {
  for (std::size_t i = 0; i < wb.d.size(); ++i) putF64(r + 8 * i, wb.d[i]);
}


std::string JobFault(const JobRecord& job) { return FirstFault(job, kJobBounds); }

std::string ClassFault(const RateClass& rc) {
  std::string fault = FirstFault(rc, kClassCountBounds);
  // The rate-class editor retires a class by taking its wage range away.
  const bool retired = rc.minRate == 0 && rc.maxRate == 0;
  // A retired class, with both rates 0, skips the rate checks but has had its head count checked.
  // One rate of 0 alone doesn't count as retired.
  if (fault.empty() && !retired) fault = FirstFault(rc, kClassRateBounds);
  // Runs only when each rate is within its own bounds, so the order is compared on values already
  // accepted.
  if (fault.empty() && !retired) fault = OrderFault("minimum rate", rc.minRate, "maximum rate", rc.maxRate);
  return fault;
}

std::string WageBaseFault(const WageBase& wb) {
  if (std::string fault = BoundsFault("reference wage", wb.d[0], kReferenceWageBounds); !fault.empty())
    return fault;
  // Class c has its minimum at d[c] and its maximum at d[c + 25]: class 3 uses d[3] and d[28].
  // With a reference wage of 10, multiples of 1.2 and 1.5 stand for 12 and 15 dollars.
  for (int c = 1; c <= kClasses; ++c) {
    const double lo = wb.d[c], hi = wb.d[c + 25];
    const std::string klass = "class " + Num(c) + " ";
    std::string fault = BoundsFault(klass + "minimum multiple", lo, kMultipleBounds);
    if (fault.empty()) fault = BoundsFault(klass + "maximum multiple", hi, kMultipleBounds);
    if (fault.empty()) fault = OrderFault((klass + "minimum multiple").c_str(), lo, "maximum multiple", hi);
    if (!fault.empty()) return fault;
  }
  // The unused slot may hold nearly any double, as it is written back with the rest; the bounds
  // stop just short of the type's largest value.
  return BoundsFault("unused multiple", wb.d[25], {-1.7e308, 1.7e308});
}

// Adds up the employees of all jobs by rate class; a class that no job refers to gets 0.
ClassHeadCounts CountClassEmployees(const JobTable& jobs) {
  ClassHeadCounts counts;
  for (int c = 1; c <= kClasses; ++c) counts(c) = 0;
  for (int j = 1; j <= kJobs; ++j) {
    const JobRecord& job = jobs(j);
    // A job whose class is outside the table is left out of the counts, since its class would
    // index past the table.
    if (job.rateClass >= 1 && job.rateClass <= kClasses) counts(job.rateClass) += job.employed;
  }
  return counts;
}

int16_t StoredHeadCount(int32_t count) {
  // The record field has 16 bits, so a larger sum is held at the limit instead of wrapping: 40000
  // is stored as 32767.
  return static_cast<int16_t>(std::clamp<int32_t>(count, INT16_MIN, INT16_MAX));
}

namespace {

// The first count records of a file into table(1..count); the file is
// refused whole when it holds fewer or one of them is at fault.
template <typename Record, typename Table>
Failure DecodeRecordsFile(const std::string& fileName, const Bytes& data, std::size_t recordSize, int count,
                          const char* records, Record (*decode)(const uint8_t*),
                          std::string (*fault)(const Record&), Table& table) {
  // Whole records only: a partial record at the end doesn't count, and records beyond count are
  // ignored.
  const std::size_t held = data.size() / recordSize;
  if (held < static_cast<std::size_t>(count))
    return Refused(fileName + " holds " + Num(static_cast<long long>(held)) + " of its " + Num(count) + " " +
                   records);
  Table loaded;
  // Records are numbered from 1 in the table and in messages, while the bytes start at 0, so
  // record n begins at recordSize * (n - 1).
  for (int n = 1; n <= count; ++n) {
    Record record = decode(data.data() + recordSize * static_cast<std::size_t>(n - 1));
    if (std::string f = fault(record); !f.empty()) return Refused(fileName + " record " + Num(n) + ": " + f);
    loaded(n) = record;
  }
  // Reached only when every record has passed, so the caller never sees a half-loaded table.
  table = loaded;
  return {};
}

}  // namespace

Failure DecodeJobsFile(const std::string& fileName, const Bytes& data, JobTable& jobs) {
  return DecodeRecordsFile(fileName, data, kJobRecordSize, kJobs, "job records", DecodeJob, JobFault, jobs);
}

Failure DecodeClassesFile(const std::string& fileName, const Bytes& data, ClassTable& classes) {
  return DecodeRecordsFile(fileName, data, kClassRecordSize, kClasses, "rate class records", DecodeClass, ClassFault,
                           classes);
}

Failure DecodeWageBaseFile(const std::string& fileName, const Bytes& data, WageBase& wb) {
  // The length is tested before decoding because DecodeWageBase reads without a check; bytes past
  // the expected size are ignored.
  if (data.size() < kWageBaseSize)
    return Refused(fileName + " holds " + Num(static_cast<long long>(data.size())) + " of its " +
                   Num(static_cast<long long>(kWageBaseSize)) + " bytes");
  WageBase loaded = DecodeWageBase(data.data());
  if (std::string fault = WageBaseFault(loaded); !fault.empty()) return Refused(fileName + ": " + fault);
  wb = loaded;
  return {};
}

// Writes the classes over the front of an existing image. Bytes after the last class record stay
// as they were, and an image that is too short is first extended with zeros.
void OverlayClasses(Bytes& image, const ClassTable& classes) {
  const std::size_t needed = kClassRecordSize * kClasses;
  if (image.size() < needed) image.resize(needed, 0);
  for (int c = 1; c <= kClasses; ++c)
    EncodeClass(classes(c), image.data() + kClassRecordSize * static_cast<std::size_t>(c - 1));
}

Bytes EncodeJobsFile(const JobTable& jobs) {
  Bytes image(kJobRecordSize * kJobs);
  for (int j = 1; j <= kJobs; ++j)
    EncodeJob(jobs(j), image.data() + kJobRecordSize * static_cast<std::size_t>(j - 1));
  return image;
}

// Starts from an empty image, so the result is exactly the class records, with zeros in any byte
// EncodeClass doesn't write.
Bytes EncodeClassesFile(const ClassTable& classes) {
  Bytes image;
  OverlayClasses(image, classes);
  return image;
}

Bytes EncodeWageBaseFile(const WageBase& wb) {
  Bytes image(kWageBaseSize);
  EncodeWageBase(wb, image.data());
  return image;
}

}  // namespace pnx
