#include "variables/company_load.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "model/company_samples.h"
#include "platform/dosfiles.h"
#include "support/temp_folder.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// A scratch folder per test, removed afterwards.
class CompanyFilesTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder_.file(name); }
  // A failed ASSERT returns from this helper only, so the calling test runs on after a failed
  // write, though it is marked as failed.
  void write(const std::string& name, const Bytes& data) const {
    ASSERT_EQ(platform::WriteWholeFile(path(name), data), 0);
  }
  // The file must exist and be readable, because the result is dereferenced without a check.
  Bytes read(const std::string& name) const { return *platform::ReadWholeFile(path(name)); }

  testing::TempFolder folder_{"pnx-company"};
  // Must stay below folder_: members are initialised in the order they are declared, and this one
  // calls folder_.
  const fs::path& dir_ = folder_.path();
};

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
  // The 30 extra bytes are less than one 52-byte record. The file grows from 2600 to 2630 bytes,
  // and the loader must neither refuse it nor read past record 50.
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
    jobs(1).employed = 123;
    Failure r = LoadJobs(path("JOBS.REC"), jobs);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.text(), c.message) << c.name;
    EXPECT_EQ(jobs(1).employed, 123) << c.name;
  }

  JobTable jobs;
  jobs(1).employed = 123;
  Failure missing = LoadJobs(path("NOJOBS.REC"), jobs);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.text(), "NOJOBS.REC could not be read: file not found");
  EXPECT_EQ(jobs(1).employed, 123);

  Bytes classImage = EncodeClassesFile(SampleClasses());
  write("CLASS.REC", Bytes(classImage.begin(), classImage.begin() + 54 * 3));
  ClassTable classes;
  classes(1).employees = 77;
  Failure shortClasses = LoadClasses(path("CLASS.REC"), classes);
  EXPECT_FALSE(shortClasses.ok);
  EXPECT_EQ(shortClasses.text(), "CLASS.REC holds 3 of its 24 rate class records");
  EXPECT_EQ(classes(1).employees, 77);
  EXPECT_EQ(LoadClasses(path("NONE.REC"), classes).text(), "NONE.REC could not be read: file not found");
  Bytes nanRate = classImage;
  putF32(nanRate.data() + 54 * 4 + 42, std::nanf(""));  // class 5 maxRate
  write("CLASS.REC", nanRate);
  Failure notANumber = LoadClasses(path("CLASS.REC"), classes);
  EXPECT_FALSE(notANumber.ok);
  EXPECT_EQ(notANumber.text(), "CLASS.REC record 5: a wage rate is not a number");
  EXPECT_EQ(classes(1).employees, 77);

  write("WBase.rec", Bytes(399, 0));
  WageBase wb;
  wb.d[0] = 9;
  Failure shortBase = LoadWageBase(path("WBase.rec"), wb);
  EXPECT_FALSE(shortBase.ok);
  EXPECT_EQ(shortBase.text(), "WBase.rec holds 399 of its 400 bytes");
  EXPECT_EQ(wb.d[0], 9);
  Bytes infiniteBase(400, 0);
  putF64(infiniteBase.data() + 8 * 3, HUGE_VAL);
  write("WBase.rec", infiniteBase);
  EXPECT_EQ(LoadWageBase(path("WBase.rec"), wb).text(), "WBase.rec: a wage multiple is not a number");
  EXPECT_EQ(wb.d[0], 9);
}

TEST_F(CompanyFilesTest, SaveClassesKeepsBytesPastTheRecords) {
  Bytes image = EncodeClassesFile(SampleClasses());
  Bytes tail = Pattern(20, 99);
  // The tail starts at byte 1296, directly after the 24 records, and must come through the save
  // unchanged.
  image.insert(image.end(), tail.begin(), tail.end());
  write("class.rec", image);

  ClassTable classes;
  ASSERT_TRUE(LoadClasses(path("CLASS.REC"), classes).ok);
  classes(5).minRate = 11.11f;
  classes(5).maxRate = 13.33f;
  ASSERT_TRUE(SaveClasses(path("CLASS.REC"), classes).ok);

  // Saving under another case of the name must find the file that is there. Where the file system
  // ignores case both names exist but are equivalent, so the check passes there too.
  EXPECT_FALSE(fs::exists(dir_ / "CLASS.REC") && fs::exists(dir_ / "class.rec") &&
               !fs::equivalent(dir_ / "CLASS.REC", dir_ / "class.rec"))
      << "the rewrite went to a second file instead of the existing one";
  Bytes after = read("class.rec");
  ASSERT_EQ(after.size(), image.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), after.end() - 20));
  for (std::size_t i = 0; i < 24 * 54; ++i) {
    // The two four-byte rates of class 5 take bytes 254 to 261 (4 * 54 + 38 onwards). Every other
    // byte of the records must equal the original image.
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
  ASSERT_TRUE(SaveClasses(path("CLASS.REC"), classes).ok);
  EXPECT_EQ(read("CLASS.REC"), EncodeClassesFile(classes));
}

TEST_F(CompanyFilesTest, SaveClassesIntoAMissingFolderReportsTheError) {
  Failure failed = SaveClasses(path("nofolder/CLASS.REC"), SampleClasses());
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.code, 0);
  // The message gives the file name without its folder, and the text for the error code follows
  // it.
  EXPECT_EQ(failed.text(), "CLASS.REC could not be written: " + platform::KitErrorText(failed.code));
}

}  // namespace
}  // namespace pnx
