/*
 * Runs the loaders and savers of JOBS.REC, CLASS.REC and WBase.rec against real files in a scratch
 * folder. Sound sample tables are encoded to an image, one field is patched at a byte offset, and
 * the loader must refuse the file with an exact message. The fixture's expectRefused does this for
 * the three loaders and also checks that marks set in the tables beforehand are still there. The
 * save tests then compare the rewritten file with the old image byte by byte.
 */
#include "formats/company_load.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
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
  void write(const std::string& name, const Bytes& data) const {
    // An ASSERT leaves just this helper, so after a failed write the calling test still runs on
    // with the failure recorded.
    ASSERT_EQ(platform::WriteWholeFile(path(name), data), 0);
  }
  // The result is dereferenced directly, so the named file has to exist when this is called.
  Bytes read(const std::string& name) const { return *platform::ReadWholeFile(path(name)); }

  enum class Reader { Jobs, Classes, WageBase };
  // Reads file (written first from image, missing where there is none) into
  // tables that each hold a mark, and expects the refusal and every table
  // as it was.
  void expectRefused(Reader reader, const std::string& file, const std::optional<Bytes>& image,
                     const std::string& message) const {
    if (image) write(file, *image);
    // One reader runs per call, but the marks are set and checked in the three tables alike. The
    // marked values differ from what the refused images hold there, so a partial load would show.
    JobTable jobs;
    ClassTable classes;
    WageBase wb;
    jobs(1).employed = 123;
    classes(1).employees = 77;
    wb.d[0] = 9;
    const Failure r = reader == Reader::Jobs      ? LoadJobs(path(file), jobs)
                      : reader == Reader::Classes ? LoadClasses(path(file), classes)
                                                  : LoadWageBase(path(file), wb);
    EXPECT_FALSE(r.ok) << message;
    EXPECT_EQ(r.text(), message);
    EXPECT_EQ(jobs(1).employed, 123) << message;
    EXPECT_EQ(classes(1).employees, 77) << message;
    EXPECT_EQ(wb.d[0], 9) << message;
  }

  // dir_ is initialised from folder_, and members are initialised in the order of declaration, so
  // folder_ has to stay first.
  testing::TempFolder folder_{"pnx-company"};
  const fs::path& dir_ = folder_.path();
};

// A sound WBase.rec: class c from c/10 to c/10 + 0.5 times a reference wage of 12.
WageBase SampleWageBase() {
  WageBase wb;
  wb.d[0] = 12;
  // Minimum multiples fill d[1] to d[24] and maximum multiples d[26] to d[49], leaving d[25]
  // unused. Class 2, for example, gets .2 in d[2] and .7 in d[27].
  for (int c = 1; c <= kClasses; ++c) {
    wb.d[c] = c / 10.0;
    wb.d[c + 25] = c / 10.0 + 0.5;
  }
  return wb;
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
  // Encoding both tables again compares every stored byte, unused ones included, without listing
  // the fields.
  EXPECT_EQ(EncodeJobsFile(jobsIn), EncodeJobsFile(jobs));
  EXPECT_EQ(EncodeClassesFile(classesIn), EncodeClassesFile(classes));
  // The sample job keeps its own number in its last unused byte, so the 50th record must give 50
  // here.
  EXPECT_EQ(jobsIn(50).unused40[5], 50);
  EXPECT_EQ(classesIn(24).maxRate, 9.75f + 24);

  WageBase wb = SampleWageBase();
  wb.d[0] = 12.5;
  wb.d[49] = 7.75;
  write("WBase.rec", EncodeWageBaseFile(wb));
  WageBase wbIn;
  ASSERT_TRUE(LoadWageBase(path("wbase.REC"), wbIn).ok);  // any case of the name
  EXPECT_EQ(wbIn.d, wb.d);
}

TEST_F(CompanyFilesTest, LongerFilesReadTheirFirstRecords) {
  Bytes image = EncodeJobsFile(SampleJobs());
  // The 30 extra bytes are less than one 52-byte record, so the file length is no multiple of the
  // record size and must still be accepted.
  image.resize(image.size() + 30, 0xee);
  write("JOBS.REC", image);
  JobTable jobs;
  EXPECT_TRUE(LoadJobs(path("JOBS.REC"), jobs).ok);
  EXPECT_EQ(jobs(50).employed, 50);
}

// An image with one field of one record replaced: a 16-bit integer, a float
// or a double at the byte offset given.
enum class Kind { I16, F32, F64 };
// The offset counts from the start of the file, not of the record. The value is a double for the
// three kinds and is narrowed when it is written.
struct Patch {
  std::size_t offset;
  Kind kind;
  double value;
};
// Takes the image by value, so the caller's sound image stays unpatched and serves for the next
// case.
Bytes Patched(Bytes image, const Patch& p) {
  switch (p.kind) {
    case Kind::I16: putI16(image.data() + p.offset, static_cast<int16_t>(p.value)); break;
    case Kind::F32: putF32(image.data() + p.offset, static_cast<float>(p.value)); break;
    case Kind::F64: putF64(image.data() + p.offset, p.value); break;
  }
  return image;
}

// Every refusal names the file, the record and the field with the value and
// its bounds, and leaves the table as it was.
TEST_F(CompanyFilesTest, JobsOutsideTheirBoundsAreRefused) {
  const Bytes image = EncodeJobsFile(SampleJobs());
  struct Case {
    Patch patch;
    const char* message;
  };
  // Offsets are 52 * (record - 1) + field: 52 * 6 + 50 is the rate class of record 7. Most values
  // lie one step past a bound, such as 25 for a highest class of 24.
  const Case cases[] = {
      {{52 * 6 + 50, Kind::I16, 25}, "JOBS.REC record 7: rate class 25 is outside 1 to 24"},
      {{52 * 0 + 50, Kind::I16, 0}, "JOBS.REC record 1: rate class 0 is outside 1 to 24"},
      {{52 * 11 + 36, Kind::I16, 6}, "JOBS.REC record 12: job group 6 is outside 1 to 5"},
      {{52 * 2 + 36, Kind::I16, 0}, "JOBS.REC record 3: job group 0 is outside 1 to 5"},
      {{52 * 4 + 38, Kind::I16, -3}, "JOBS.REC record 5: # Employed -3 is outside 0 to 32767"},
      {{52 * 9 + 46, Kind::I16, -1}, "JOBS.REC record 10: Avg Age -1 is outside 0 to 120"},
      {{52 * 49 + 46, Kind::I16, 121}, "JOBS.REC record 50: Avg Age 121 is outside 0 to 120"},
      {{52 * 20 + 48, Kind::I16, 61}, "JOBS.REC record 21: Avg Tenure 61 is outside 0 to 60"},
      {{52 * 20 + 48, Kind::I16, -32768}, "JOBS.REC record 21: Avg Tenure -32768 is outside 0 to 60"},
  };
  for (const Case& c : cases) expectRefused(Reader::Jobs, "JOBS.REC", Patched(image, c.patch), c.message);
  // The extremes of each field are sound.
  JobTable extremes = SampleJobs();
  extremes(1).employed = 32767;
  extremes(2).employed = 0;
  extremes(3).avgAge = 120;
  extremes(4).avgTenure = 60;
  write("JOBS.REC", EncodeJobsFile(extremes));
  JobTable jobs;
  EXPECT_TRUE(LoadJobs(path("JOBS.REC"), jobs).ok);
}

TEST_F(CompanyFilesTest, ClassesOutsideTheirBoundsAreRefused) {
  const Bytes image = EncodeClassesFile(SampleClasses());
  struct Case {
    Patch patch;
    const char* message;
  };
  // Record 5 starts at 54 * 4, with its minimum rate at +38 and its maximum at +42. The minimum of
  // 20 in record 3 lies within .01 to 1000 and is refused solely because that sample class has a
  // maximum of 9.75 + 3 = 12.75.
  const Case cases[] = {
      {{54 * 4 + 42, Kind::F32, NAN}, "CLASS.REC record 5: maximum rate NaN is outside .01 to 1000"},
      {{54 * 4 + 38, Kind::F32, INFINITY}, "CLASS.REC record 5: minimum rate INF is outside .01 to 1000"},
      {{54 * 0 + 38, Kind::F32, 0}, "CLASS.REC record 1: minimum rate 0 is outside .01 to 1000"},
      {{54 * 0 + 38, Kind::F32, -9.5}, "CLASS.REC record 1: minimum rate -9.5 is outside .01 to 1000"},
      {{54 * 23 + 42, Kind::F32, 3.4e38}, "CLASS.REC record 24: maximum rate 3.4E+38 is outside .01 to 1000"},
      {{54 * 2 + 38, Kind::F32, 20}, "CLASS.REC record 3: minimum rate 20 is above the maximum rate 12.75"},
      {{54 * 7 + 36, Kind::I16, -1}, "CLASS.REC record 8: employees -1 is outside 0 to 32767"},
      {{54 * 7 + 46, Kind::F32, NAN}, "CLASS.REC record 8: year-1 minimum rate NaN is outside -3.402823E+38 to 3.402823E+38"},
  };
  for (const Case& c : cases) expectRefused(Reader::Classes, "CLASS.REC", Patched(image, c.patch), c.message);
}

TEST_F(CompanyFilesTest, WageBasesOutsideTheirBoundsAreRefused) {
  const Bytes image = EncodeWageBaseFile(SampleWageBase());
  struct Case {
    Patch patch;
    const char* message;
  };
  // Offsets are 8 times the index into d, so 8 * 30 is d[30], the maximum of class 30 - 25 = 5.
  // Even the unused d[25] must be finite. The 5 for class 2 is within bounds but above the sample
  // maximum of .7.
  const Case cases[] = {
      {{0, Kind::F64, 0}, "WBase.rec: reference wage 0 is outside .01 to 1000"},
      {{0, Kind::F64, 1e300}, "WBase.rec: reference wage 1E+300 is outside .01 to 1000"},
      {{8 * 3, Kind::F64, HUGE_VAL}, "WBase.rec: class 3 minimum multiple INF is outside .0001 to 100"},
      {{8 * 30, Kind::F64, -1}, "WBase.rec: class 5 maximum multiple -1 is outside .0001 to 100"},
      {{8 * 2, Kind::F64, 5}, "WBase.rec: class 2 minimum multiple 5 is above the maximum multiple .7"},
      {{8 * 25, Kind::F64, NAN}, "WBase.rec: unused multiple NaN is outside -1.7E+308 to 1.7E+308"},
  };
  for (const Case& c : cases) expectRefused(Reader::WageBase, "WBase.rec", Patched(image, c.patch), c.message);
}

TEST_F(CompanyFilesTest, MissingOrShortFilesAreRefused) {
  const Bytes jobsImage = EncodeJobsFile(SampleJobs());
  const Bytes classImage = EncodeClassesFile(SampleClasses());
  struct Case {
    Reader reader;
    const char* file;
    std::optional<Bytes> image;  // nullopt: the file is missing
    const char* message;
  };
  // Job and class files count whole records: 52 * 12 + 10 bytes hold 12 jobs, and the 10 bytes
  // left over do not count. The wage base is one record, so its message counts bytes instead.
  const Case cases[] = {
      {Reader::Jobs, "JOBS.REC", Bytes(jobsImage.begin(), jobsImage.begin() + 52 * 12 + 10),
       "JOBS.REC holds 12 of its 50 job records"},
      {Reader::Jobs, "JOBS.REC", Bytes{}, "JOBS.REC holds 0 of its 50 job records"},
      {Reader::Jobs, "NOJOBS.REC", std::nullopt, "NOJOBS.REC could not be read: file not found"},
      {Reader::Classes, "CLASS.REC", Bytes(classImage.begin(), classImage.begin() + 54 * 3),
       "CLASS.REC holds 3 of its 24 rate class records"},
      {Reader::Classes, "NONE.REC", std::nullopt, "NONE.REC could not be read: file not found"},
      {Reader::WageBase, "WBase.rec", Bytes(399, 0), "WBase.rec holds 399 of its 400 bytes"},
  };
  for (const Case& c : cases) expectRefused(c.reader, c.file, c.image, c.message);
}

TEST_F(CompanyFilesTest, SaveClassesKeepsBytesPastTheRecords) {
  Bytes image = EncodeClassesFile(SampleClasses());
  Bytes tail = Pattern(20, 99);
  image.insert(image.end(), tail.begin(), tail.end());
  // Written in lower case but loaded and saved below in upper case, so the save has to find the
  // existing file whatever the case of its name.
  write("class.rec", image);

  ClassTable classes;
  ASSERT_TRUE(LoadClasses(path("CLASS.REC"), classes).ok);
  classes(5).minRate = 11.11f;
  classes(5).maxRate = 13.33f;
  ASSERT_TRUE(SaveClasses(path("CLASS.REC"), classes).ok);

  // Where the file system ignores case, both names exist but are the same file, which equivalent()
  // recognises. Where it does not, finding both would mean that the save made a second file.
  EXPECT_FALSE(fs::exists(dir_ / "CLASS.REC") && fs::exists(dir_ / "class.rec") &&
               !fs::equivalent(dir_ / "CLASS.REC", dir_ / "class.rec"))
      << "the rewrite went to a second file instead of the existing one";
  Bytes after = read("class.rec");
  ASSERT_EQ(after.size(), image.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), after.end() - 20));
  for (std::size_t i = 0; i < 24 * 54; ++i) {
    // The two changed floats of class 5 cover bytes 254 to 261, that is 4 * 54 + 38 and the seven
    // after it. Outside them the records must match the old image exactly.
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
  // With no old file there is no tail to keep, so the result is exactly the 24 encoded records.
  EXPECT_EQ(read("CLASS.REC"), EncodeClassesFile(classes));
}

TEST_F(CompanyFilesTest, SaveClassesIntoAMissingFolderReportsTheError) {
  // The folder part does not exist, so the write fails with an error code. The message below gives
  // the bare file name without its folder, followed by the text for that code.
  Failure failed = SaveClasses(path("nofolder/CLASS.REC"), SampleClasses());
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.code, 0);
  EXPECT_EQ(failed.text(), "CLASS.REC could not be written: " + platform::KitErrorText(failed.code));
}

}  // namespace
}  // namespace pnx
