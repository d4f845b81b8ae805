/*
 * Pins the byte layout of job, rate class and wage base records by encoding known values and
 * looking at single bytes or doubles at fixed offsets. Pseudo-arbitrary bytes are also decoded and
 * encoded again, so the unused parts of a record have to survive as well. The skill flag tests
 * work on the structs alone and show that jobs and rate classes judge the same text differently.
 */
#include "formats/company_files.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/company_samples.h"

namespace pnx {
namespace {

TEST(CompanyRecords, JobFieldsSitAtTheirOffsets) {
  uint8_t r[kJobRecordSize] = {};
  JobRecord job = SampleJob(7);
  job.title = "ABCD" + std::string(26, ' ');
  // The two bytes of each number differ, so a swapped byte order shows: 0x0203 must leave 0x03 at
  // offset 36 and 0x02 at 37.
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
  // Sized for the largest of the three, so the job and class checks compare just the leading bytes
  // of their own record.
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
  EXPECT_EQ(getF64(image.data() + 8 + 8 * 2), 3.25);     // d[3], min multiple of class 3
  EXPECT_EQ(getF64(image.data() + 208 + 8 * 2), 28.25);  // d[28], max multiple of class 3
}

TEST(CompanyRecords, SkillFlags) {
  struct Case {
    const char* text;
    bool job, cls;
  };
  // A lone Y in either case makes a job skilled but not a class, while a full YES, in either case
  // or with a leading blank, counts for both.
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

}  // namespace
}  // namespace pnx
