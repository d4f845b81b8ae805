/*
 * Checks the fixed-size binary records for jobs, rate classes and wage multiples, first in memory
 * and then as files. The record tests pin fields to their byte offsets and show that decoding and
 * encoding lose nothing. The file tests load and save through a temporary folder and hold the
 * loaders to one rule: a load either succeeds or returns a message and leaves the caller's table
 * as it was. Saving must rewrite an existing file without losing bytes that follow the records.
 */
#include "model/company_files.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/dosfiles.h"
#include "support/temp_folder.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

class CompanyFilesTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // A failed assertion here leaves this helper but not the calling test, which goes on with its
  // next line.
  void write(const std::string& name, const Bytes& data) const {
    ASSERT_EQ(platform::WriteWholeFile(path(name), data), 0);
  }
  // The result is used without a check, so the file must exist; it is meant for files the test has
  // just written or saved.
  Bytes read(const std::string& name) const { return *platform::ReadWholeFile(path(name)); }

  testing::TempFolder dir_{"company"};
};

// Bytes with every position distinct, so a field read from the wrong offset shows.
Bytes Pattern(std::size_t n, uint8_t seed) {
  Bytes b(n);
  // The step of 37 is odd, so the byte values repeat only after 256 positions. Seed 3 gives 3, 40,
  // 77 and so on.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + 37 * i);
  return b;
}

JobRecord SampleJob(int j) {
  JobRecord job;
  // The unused fields get values that depend on the job, so a codec that dropped or zeroed them
  // would be noticed.
  job.unused0 = static_cast<int16_t>(-j);
  job.title = "T" + std::to_string(100 + j) + " Job number " + std::to_string(j);
  job.title.resize(30, ' ');
  job.skill = j <= 10 ? "Y   " : "N   ";
  job.group = static_cast<int16_t>(1 + (j - 1) % 5);
  job.employed = static_cast<int16_t>(j);
  job.unused40 = {1, 2, 3, 4, 5, static_cast<uint8_t>(j)};
  job.avgAge = static_cast<int16_t>(30 + j % 20);
  job.avgTenure = static_cast<int16_t>(j % 25);
  // Group and class wrap round to stay within the 1 to 5 and 1 to 24 that LoadJobs accepts: job 25
  // is back in class 1, and job 50 is in class 2.
  job.rateClass = static_cast<int16_t>(1 + (j - 1) % kClasses);
  return job;
}

JobTable SampleJobs() {
  JobTable jobs;
  for (int j = 1; j <= kJobs; ++j) jobs(j) = SampleJob(j);
  return jobs;
}

ClassTable SampleClasses() {
  ClassTable classes;
  for (int c = 1; c <= kClasses; ++c) {
    RateClass& rc = classes(c);
    rc.unused0 = static_cast<int16_t>(1000 + c);
    rc.description = "Class " + std::to_string(c);
    rc.description.resize(30, ' ');
    rc.skill = c <= 6 ? "YES " : "NO  ";
    rc.employees = static_cast<int16_t>(10 * c);
    // The sample rates are multiples of 1/8, which a float holds exactly, so the tests can compare
    // them with plain equality.
    rc.minRate = 8.25f + c;
    rc.maxRate = 9.75f + c;
    rc.minRate1 = -1.5f;
    rc.maxRate1 = 3.125f;
  }
  return classes;
}

TEST(CompanyRecords, JobFieldsSitAtTheirOffsets) {
  uint8_t r[kJobRecordSize] = {};
  JobRecord job = SampleJob(7);
  job.title = "ABCD" + std::string(26, ' ');
  // The two bytes of each number differ, so a swapped byte order shows. The low byte comes first:
  // 0x0203 is stored as 03 at offset 36 and 02 at 37.
  job.group = 0x0203;
  job.employed = 0x0405;
  job.avgAge = 0x0607;
  job.avgTenure = 0x0809;
  job.rateClass = 0x0a0b;
  EncodeJob(job, r);
  EXPECT_EQ(r[2], 'A');
  EXPECT_EQ(r[5], 'D');
  EXPECT_EQ(r[32], 'Y');
  EXPECT_EQ(r[36], 0x03);
  EXPECT_EQ(r[37], 0x02);
  EXPECT_EQ(r[38], 0x05);
  EXPECT_EQ(r[45], 7);  // last unused byte
  EXPECT_EQ(r[46], 0x07);
  EXPECT_EQ(r[48], 0x09);
  EXPECT_EQ(r[50], 0x0b);
  EXPECT_EQ(r[51], 0x0a);
}

TEST(CompanyRecords, ClassRatesSitAtUnalignedOffsets) {
  uint8_t r[kClassRecordSize] = {};
  RateClass rc = SampleClasses()(3);
  // The four rates start at offsets 38, 42, 46 and 50, none of them a multiple of 4. With the low
  // byte first, the sign and exponent end up in the last byte, so 1.0 puts 0x80 at 40 and 0x3f at
  // 41.
  rc.minRate = 1.0f;    // 0x3f800000
  rc.maxRate = 2.0f;    // 0x40000000
  rc.minRate1 = -2.0f;  // 0xc0000000
  rc.maxRate1 = 0.5f;   // 0x3f000000
  EncodeClass(rc, r);
  EXPECT_EQ(r[36], 30);  // employees, low byte
  EXPECT_EQ(r[41], 0x3f);
  EXPECT_EQ(r[40], 0x80);
  EXPECT_EQ(r[45], 0x40);
  EXPECT_EQ(r[49], 0xc0);
  EXPECT_EQ(r[53], 0x3f);
  EXPECT_EQ(DecodeClass(r).maxRate, 2.0f);
}

// Decoding any bytes and encoding them again gives the same bytes.
TEST(CompanyRecords, ArbitraryRecordsRoundTripByteExact) {
  Bytes job = Pattern(kJobRecordSize, 3), cls = Pattern(kClassRecordSize, 11),
        wb = Pattern(kWageBaseSize, 5);
  // The buffer has the size of the largest record and is reused. For the two shorter records only
  // their own length is compared, since whatever lies behind it is left over.
  Bytes out(kWageBaseSize);
  EncodeJob(DecodeJob(job.data()), out.data());
  EXPECT_TRUE(std::equal(job.begin(), job.end(), out.begin()));
  EncodeClass(DecodeClass(cls.data()), out.data());
  EXPECT_TRUE(std::equal(cls.begin(), cls.end(), out.begin()));
  EncodeWageBase(DecodeWageBase(wb.data()), out.data());
  EXPECT_EQ(out, wb);
}

TEST(CompanyRecords, WageBaseDoublesByIndex) {
  WageBase wb;
  for (int i = 0; i < 50; ++i) wb.d[static_cast<std::size_t>(i)] = i + 0.25;
  Bytes image = EncodeWageBaseFile(wb);
  ASSERT_EQ(image.size(), kWageBaseSize);
  EXPECT_EQ(getF64(image.data() + 0), 0.25);
  // Class c has its smallest multiple in d[c] and its largest in d[25 + c]. For class 3 the byte
  // offsets are 24 and 224, that is 8 * 3 and 8 * 28.
  EXPECT_EQ(getF64(image.data() + 8 + 8 * 2), 3.25);     // d[3], min multiple of class 3
  EXPECT_EQ(getF64(image.data() + 208 + 8 * 2), 28.25);  // d[28], max multiple of class 3
}

TEST(CompanyRecords, SkillFlags) {
  struct Case {
    const char* text;
    bool job, cls;
  };
  // Case and surrounding blanks do not matter for either kind. A lone Y is enough for a job, but a
  // class needs the whole word YES.
  const Case cases[] = {
      {"y   ", true, false}, {" Y  ", true, false},  {"YES ", true, true},
      {"yes ", true, true},  {" yes", true, true},   {"N   ", false, false},
      {"    ", false, false}, {"Mixd", false, false}, {"NO  ", false, false},
  };
  for (const Case& c : cases) {
    JobRecord job;
    job.skill = c.text;
    RateClass rc;
    rc.skill = c.text;
    EXPECT_EQ(IsSkilledJob(job), c.job) << '"' << c.text << '"';
    EXPECT_EQ(IsSkilledClass(rc), c.cls) << '"' << c.text << '"';
  }
}

TEST_F(CompanyFilesTest, WholeFilesRoundTrip) {
  JobTable jobs = SampleJobs();
  ClassTable classes = SampleClasses();
  write("JOBS.REC", EncodeJobsFile(jobs));
  write("CLASS.REC", EncodeClassesFile(classes));
  EXPECT_EQ(read("JOBS.REC").size(), 50u * 52u);
  EXPECT_EQ(read("CLASS.REC").size(), 24u * 54u);

  JobTable jobsIn;
  ClassTable classesIn;
  ASSERT_TRUE(LoadJobs(path("JOBS.REC"), jobsIn).ok);
  ASSERT_TRUE(LoadClasses(path("CLASS.REC"), classesIn).ok);
  // Comparing the encoded images covers every stored field at once, the unused ones included.
  EXPECT_EQ(EncodeJobsFile(jobsIn), EncodeJobsFile(jobs));
  EXPECT_EQ(EncodeClassesFile(classesIn), EncodeClassesFile(classes));
  EXPECT_EQ(jobsIn(50).unused40[5], 50);
  EXPECT_EQ(classesIn(24).maxRate, 9.75f + 24);

  WageBase wb;
  wb.d[0] = 12.5;
  wb.d[49] = 1.75;
  write("WBase.rec", EncodeWageBaseFile(wb));
  WageBase wbIn;
  ASSERT_TRUE(LoadWageBase(path("wbase.REC"), wbIn).ok);  // any case of the name
  EXPECT_EQ(wbIn.d, wb.d);
}

TEST_F(CompanyFilesTest, LongerFilesReadTheirFirstRecords) {
  Bytes image = EncodeJobsFile(SampleJobs());
  // The 30 extra bytes are less than one 52-byte record. They must be ignored, not taken as a
  // damaged file.
  image.resize(image.size() + 30, 0xee);
  write("JOBS.REC", image);
  JobTable jobs;
  EXPECT_TRUE(LoadJobs(path("JOBS.REC"), jobs).ok);
  EXPECT_EQ(jobs(50).employed, 50);
}

// Every failure names the file and leaves the tables as they were.
TEST_F(CompanyFilesTest, LoadFailuresNameTheFileAndKeepTheTables) {
  Bytes jobsImage = EncodeJobsFile(SampleJobs());
  Bytes badClass = jobsImage, badGroup = jobsImage, zeroClass = jobsImage;
  // A field's place is the record size times the record's index from 0, plus its offset: job 7 has
  // its rate class at 52 * 6 + 50 = 362.
  putI16(badClass.data() + 52 * 6 + 50, 25);  // job 7
  putI16(badGroup.data() + 52 * 11 + 36, 6);  // job 12
  putI16(zeroClass.data() + 52 * 0 + 50, 0);  // job 1
  struct Case {
    const char* name;
    Bytes image;
    const char* message;
  };
  const Case cases[] = {
      {"short", Bytes(jobsImage.begin(), jobsImage.begin() + 52 * 12 + 10),
       "JOBS.REC holds 12 of its 50 job records"},
      {"empty", Bytes{}, "JOBS.REC holds 0 of its 50 job records"},
      {"class 25", badClass, "JOBS.REC record 7: rate class 25 is outside 1 to 24"},
      {"class 0", zeroClass, "JOBS.REC record 1: rate class 0 is outside 1 to 24"},
      {"group 6", badGroup, "JOBS.REC record 12: job group 6 is outside 1 to 5"},
  };
  for (const Case& c : cases) {
    write("JOBS.REC", c.image);
    JobTable jobs;
    // This marker would be lost if a loader wrote into the caller's table before it had checked
    // the whole file. The bad records 7 and 12 come after good ones, so a partial load would show.
    jobs(1).employed = 123;
    LoadResult r = LoadJobs(path("JOBS.REC"), jobs);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error, c.message) << c.name;
    EXPECT_EQ(jobs(1).employed, 123) << c.name;
  }

  JobTable jobs;
  jobs(1).employed = 123;
  LoadResult missing = LoadJobs(path("NOJOBS.REC"), jobs);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "NOJOBS.REC not found");
  EXPECT_EQ(jobs(1).employed, 123);

  Bytes classImage = EncodeClassesFile(SampleClasses());
  write("CLASS.REC", Bytes(classImage.begin(), classImage.begin() + 54 * 3));
  ClassTable classes;
  classes(1).employees = 77;
  LoadResult shortClasses = LoadClasses(path("CLASS.REC"), classes);
  EXPECT_FALSE(shortClasses.ok);
  EXPECT_EQ(shortClasses.error, "CLASS.REC holds 3 of its 24 rate class records");
  EXPECT_EQ(classes(1).employees, 77);
  EXPECT_EQ(LoadClasses(path("NONE.REC"), classes).error, "NONE.REC not found");
  Bytes nanRate = classImage;
  // Classes 1 to 4 are valid here, so the loader has to find the fault in class 5 before it hands
  // over any of them.
  putF32(nanRate.data() + 54 * 4 + 42, std::nanf(""));  // class 5 maxRate
  write("CLASS.REC", nanRate);
  LoadResult notANumber = LoadClasses(path("CLASS.REC"), classes);
  EXPECT_FALSE(notANumber.ok);
  EXPECT_EQ(notANumber.error, "CLASS.REC record 5: a wage rate is not a number");
  EXPECT_EQ(classes(1).employees, 77);

  // The wage base is one block without records, so a short file is reported in bytes. One byte too
  // few is already an error.
  write("WBase.rec", Bytes(399, 0));
  WageBase wb;
  wb.d[0] = 9;
  LoadResult shortBase = LoadWageBase(path("WBase.rec"), wb);
  EXPECT_FALSE(shortBase.ok);
  EXPECT_EQ(shortBase.error, "WBase.rec holds 399 of its 400 bytes");
  EXPECT_EQ(wb.d[0], 9);
  Bytes infiniteBase(400, 0);
  // HUGE_VAL is infinity, which is refused with the same message as a NaN.
  putF64(infiniteBase.data() + 8 * 3, HUGE_VAL);
  write("WBase.rec", infiniteBase);
  EXPECT_EQ(LoadWageBase(path("WBase.rec"), wb).error, "WBase.rec: a wage multiple is not a number");
  EXPECT_EQ(wb.d[0], 9);
}

TEST_F(CompanyFilesTest, SaveClassesKeepsBytesPastTheRecords) {
  Bytes image = EncodeClassesFile(SampleClasses());
  // These bytes belong to no record, so the loader never passes them on; SaveClasses has to take
  // them from the file already on disk.
  Bytes tail = Pattern(20, 99);
  image.insert(image.end(), tail.begin(), tail.end());
  write("class.rec", image);

  ClassTable classes;
  ASSERT_TRUE(LoadClasses(path("CLASS.REC"), classes).ok);
  classes(5).minRate = 11.11f;
  classes(5).maxRate = 13.33f;
  ASSERT_EQ(SaveClasses(path("CLASS.REC"), classes), 0);

  // Where file names ignore case, both names exist but mean the same file, and that is allowed.
  // Two different files would mean that the old one had been left out of date.
  EXPECT_FALSE(fs::exists(dir_ / "CLASS.REC") && fs::exists(dir_ / "class.rec") &&
               !fs::equivalent(dir_ / "CLASS.REC", dir_ / "class.rec"))
      << "the rewrite went to a second file instead of the existing one";
  Bytes after = read("class.rec");
  ASSERT_EQ(after.size(), image.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), after.end() - 20));
  for (std::size_t i = 0; i < 24 * 54; ++i) {
    // In class 5 the two changed rates fill bytes 254 to 261 of the file. Everything else,
    // including minRate1 and maxRate1 of that class, must stay as it was.
    bool rateOfClass5 = i >= 4 * 54 + 38 && i < 4 * 54 + 46;
    if (!rateOfClass5) {
      EXPECT_EQ(after[i], image[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(getF32(after.data() + 4 * 54 + 38), 11.11f);
  EXPECT_EQ(getF32(after.data() + 4 * 54 + 42), 13.33f);
}

TEST_F(CompanyFilesTest, SaveClassesCreatesAMissingFile) {
  ClassTable classes = SampleClasses();
  // With no old file there is nothing to keep, so the result is exactly the 24 records.
  ASSERT_EQ(SaveClasses(path("CLASS.REC"), classes), 0);
  EXPECT_EQ(read("CLASS.REC"), EncodeClassesFile(classes));
}

TEST_F(CompanyFilesTest, SaveClassesIntoAMissingFolderReportsTheError) {
  // A nonzero return is the caller's only sign that the classes were not saved.
  EXPECT_NE(SaveClasses(path("nofolder/CLASS.REC"), SampleClasses()), 0);
}

}  // namespace
}  // namespace pnx
