/*
 * Turns byte images into tables of jobs, rate classes and wage multiples, and the tables back into
 * images. Decoding and encoding share one set of offsets, so a layout change has to reach both
 * directions. The whole-file decoders test the length, decode into a local table, check the values
 * and assign to the caller's table as the last step. Tables count from 1 while the first record
 * starts at byte 0, which is why record addresses use the index less one.
 */
#include "model/company_files.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

// No length is known here: the caller must supply a full 52 bytes, the last field being the two
// bytes at 50.
JobRecord DecodeJob(const uint8_t* r) {
  JobRecord job;
  job.unused0 = getI16(r + kJobUnused0);
  job.title = getText(r + kJobTitle, 30);
  job.skill = getText(r + kJobSkill, 4);
  job.group = getI16(r + kJobGroup);
  job.employed = getI16(r + kJobEmployed);
  // Kept as raw bytes, so that a record decoded and encoded again carries them unchanged.
  std::copy_n(r + kJobUnused40, job.unused40.size(), job.unused40.begin());
  job.avgAge = getI16(r + kJobAvgAge);
  job.avgTenure = getI16(r + kJobAvgTenure);
  job.rateClass = getI16(r + kJobRateClass);
  return job;
}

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

// The text widths, 30 and 4, must match those DecodeClass reads; a different width would run into
// the next field or leave part of this one unwritten.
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
  // Value i starts at byte 8i, so the fourth value (i = 3) is read from byte 24.
  for (std::size_t i = 0; i < wb.d.size(); ++i) wb.d[i] = getF64(r + 8 * i);
  return wb;
}

void EncodeWageBase(const WageBase& wb, uint8_t* r) {
  for (std::size_t i = 0; i < wb.d.size(); ++i) putF64(r + 8 * i, wb.d[i]);
}


Failure DecodeJobsFile(const std::string& fileName, const Bytes& data, JobTable& jobs) {
  // Whole division counts complete records only: 650 bytes hold 12 job records of 52 bytes (624),
  // and the other 26 are not counted. Records beyond the required number are accepted and not
  // read.
  const std::size_t held = data.size() / kJobRecordSize;
  if (held < static_cast<std::size_t>(kJobs))
    return Refused(fileName + " holds " + Num(static_cast<long long>(held)) + " of its " + Num(kJobs) +
                   " job records");
  // Filled aside because a record late in the file can still be refused after earlier ones have
  // passed.
  JobTable loaded;
  for (int j = 1; j <= kJobs; ++j) {
    JobRecord job = DecodeJob(data.data() + kJobRecordSize * static_cast<std::size_t>(j - 1));
    // The model indexes the class table and the five group tables with these.
    if (job.rateClass < 1 || job.rateClass > kClasses)
      return Refused(fileName + " record " + Num(j) + ": rate class " + Num(job.rateClass) + " is outside 1 to " +
                     Num(kClasses));
    if (job.group < 1 || job.group > 5)
      return Refused(fileName + " record " + Num(j) + ": job group " + Num(job.group) + " is outside 1 to 5");
    loaded(j) = job;
  }
  jobs = loaded;
  return {};
}

Failure DecodeClassesFile(const std::string& fileName, const Bytes& data, ClassTable& classes) {
  const std::size_t held = data.size() / kClassRecordSize;
  if (held < static_cast<std::size_t>(kClasses))
    return Refused(fileName + " holds " + Num(static_cast<long long>(held)) + " of its " + Num(kClasses) +
                   " rate class records");
  ClassTable loaded;
  for (int c = 1; c <= kClasses; ++c) {
    loaded(c) = DecodeClass(data.data() + kClassRecordSize * static_cast<std::size_t>(c - 1));
    // A rate that is not a number would spread through every wage and cost.
    if (!std::isfinite(loaded(c).minRate) || !std::isfinite(loaded(c).maxRate))
      return Refused(fileName + " record " + Num(c) + ": a wage rate is not a number");
  }
  classes = loaded;
  return {};
}

Failure DecodeWageBaseFile(const std::string& fileName, const Bytes& data, WageBase& wb) {
  // The data is one block, not a row of records, so a shortfall is reported in bytes. A longer
  // file passes.
  if (data.size() < kWageBaseSize)
    return Refused(fileName + " holds " + Num(static_cast<long long>(data.size())) + " of its " +
                   Num(static_cast<long long>(kWageBaseSize)) + " bytes");
  WageBase loaded = DecodeWageBase(data.data());
  // The test refuses infinities as well as NaN, under the same message.
  for (double d : loaded.d)
    if (!std::isfinite(d)) return Refused(fileName + ": a wage multiple is not a number");
  wb = loaded;
  return {};
}

void OverlayClasses(Bytes& image, const ClassTable& classes) {
  const std::size_t needed = kClassRecordSize * kClasses;
  // Only ever grows the image, with zeros; an image already long enough keeps its length.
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

Bytes EncodeClassesFile(const ClassTable& classes) {
  // Starting from an empty image, the overlay grows it to exactly the class records, with no tail.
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
