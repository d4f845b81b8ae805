/*
 * Checks how PNX.PRM is loaded into the program's variables and how saving writes it together with
 * the PNXM.PRM and PNXU.PRM copies. The load tests write an image, sometimes with one bad value,
 * and expect either the decoded groups or a two-line message with the variables unchanged. The
 * save tests first load a sound file through LoadedFrom, change a value in memory, save, and read
 * the files back. They hold the save to writing three files or none, and to keeping bytes and
 * slots that it does not own.
 */
#include "formats/parameter_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/file_faults.h"
#include "support/company_files_fixture.h"

namespace pnx {
namespace {

using ParameterFile = testing::InFolderWithCompanyFiles;

TEST(ParameterLabels, EachGroupHasItsHeaderAndLabels) {
  struct Case { int group; std::size_t lines; std::string_view header, last; };
  // The line count includes the header: the 6 lines of group 1 are its header and five parameters.
  const Case cases[] = {
      {1, 6, "Health & Pension Plan Parameters", "Pension tuning (+/- %)"},
      {2, 6, "Voluntary Severance Parameters", "VSP acceptance tuning (+/- percentage)"},
      {3, 7, "New Equipment Parameters", "Years to depreciate capital investment (SL)"},
      {4, 9, "Assumption Parameters", "Year 0 Percent Absenteeism (e.g. enter .03 for 3%)"},
      {5, 6, "Tax Rates", "Union Dues %"},
      {6, 14, "Miscellaneous Parameters", "Unused"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> labels = ParameterLabels(c.group);
    ASSERT_EQ(labels.size(), c.lines) << c.group;
    EXPECT_EQ(labels.front(), c.header);
    EXPECT_EQ(labels.back(), c.last);
  }
  // The header takes index 0, so the label at index n belongs to parameter n, here parameter 10 of
  // group 6.
  EXPECT_EQ(ParameterLabels(6)[10], "Configuration (0=instructor, 1=Manager, 2=Union)");
  EXPECT_EQ(ParameterOffset(6, 10), kConfigurationOffset);
}

TEST(ParameterConfiguration, ConversionsSaturateAndIgnoreNaN) {
  struct Case { float value; int16_t whole, nearest; };
  // Whole part cuts off and nearest rounds, with halves going to the even neighbour: .5 gives 0
  // and 1.5 gives 2. Both clamp to 0 to 2, so 7 and 1e30 become 2, -3 becomes 0, and NaN becomes
  // 0.
  const Case cases[] = {{0, 0, 0},       {1.7f, 1, 2},  {2, 2, 2},  {0.5f, 0, 0},
                        {1.5f, 1, 2},    {-3, 0, 0},    {7, 2, 2},  {1e30f, 2, 2},
                        {std::nanf(""), 0, 0}, {-0.2f, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ConfigurationWholePart(c.value), c.whole) << c.value;
    EXPECT_EQ(ConfigurationNearest(c.value), c.nearest) << c.value;
  }
}

TEST_F(ParameterFile, LoadReadsEveryGroupFromRecordOne) {
  Bytes image = ParameterImage(1);
  image.resize(400, 0xEE);  // bytes past the record are not read
  Write("pnx.prm", image);  // found without regard to case
  VariablesState vars;
  ASSERT_TRUE(LoadParameterFile(vars).ok);
  EXPECT_FLOAT_EQ(vars.params(3, 2), SlotValue(3, 2));
  // The sample image fills a slot with 100 * group + index where no parameter uses it, hence 615
  // for group 6, slot 15.
  EXPECT_FLOAT_EQ(vars.params(6, 15), 615);
  EXPECT_FLOAT_EQ(vars.params(kMiscGroup, kConfigurationParameter), 1);
  // The raw record is kept beside the decoded values, cut to 360 bytes although the file had 400.
  EXPECT_EQ(vars.parameterRecord.size(), kParameterRecordSize);
}

TEST_F(ParameterFile, AMissingOrShortFileStopsWithAMessageNamingIt) {
  VariablesState vars;
  // A mark in a slot that the file also fills, so a partial load in either of the two failures
  // below would overwrite it.
  vars.params(1, 1) = 9;
  Failure missing = LoadParameterFile(vars);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.lines,
            (std::vector<std::string>{"Parameter File PNX.PRM Not Found", "PNX cannot run"}));

  Write(kParameterFile, Bytes(100, 0));
  Failure shortFile = LoadParameterFile(vars);
  EXPECT_FALSE(shortFile.ok);
  ASSERT_EQ(shortFile.lines.size(), 2u);
  EXPECT_EQ(shortFile.lines[0], "Parameter File PNX.PRM holds 100 of its 360 bytes");
  EXPECT_EQ(shortFile.lines[1], "PNX cannot run");
  EXPECT_EQ(vars.params(1, 1), 9);  // nothing changed
}

// A parameter outside its bounds stops the start with a message naming the
// file, the parameter and its bounds; nothing is loaded.
TEST_F(ParameterFile, ValuesOutsideTheirBoundsAreRefused) {
  struct Case {
    int group, index;
    float value;
    const char* message;
  };
  // The values cover both sides of the bounds as well as NaN and both infinities. Even an unused
  // parameter with a label, such as group 6, parameter 4, must be finite.
  const Case cases[] = {
      {1, 1, -1, "\"Year 0 weekly cost of health plan, per employee\" (group 1, parameter 1) -1 is outside 0 to 1000"},
      {1, 5, 2, "\"Pension tuning (+/- %)\" (group 1, parameter 5) 2 is outside -1 to 1"},
      {2, 1, NAN, "\"Std deviation of tenure around job mean (~3 is right)\" (group 2, parameter 1) NaN is outside 0 to 20"},
      {3, 6, 1e-30f, "\"Years to depreciate capital investment (SL)\" (group 3, parameter 6) 1E-30 is outside 1 to 50"},
      {4, 7, 60, "\"Year 0 Work Week (Total straight & OT hours)\" (group 4, parameter 7) 60 is outside 30 to 55"},
      {4, 8, 3, "\"Year 0 Percent Absenteeism (e.g. enter .03 for 3%)\" (group 4, parameter 8) 3 is outside 0 to .1"},
      {5, 1, INFINITY, "\"Corporate\" (group 5, parameter 1) INF is outside 0 to 1"},
      {6, 1, 0, "\"Yr 0 CPI (for points to % conversion)\" (group 6, parameter 1) 0 is outside 1 to 10000"},
      {6, 4, -INFINITY, "\"Unused\" (group 6, parameter 4) -INF is outside -3.402823E+38 to 3.402823E+38"},
      {6, 10, 3, "\"Configuration (0=instructor, 1=Manager, 2=Union)\" (group 6, parameter 10) 3 is outside 0 to 2"},
      {6, 12, 3.4e38f, "\"I/S Adjustment Multiplier (see manual)\" (group 6, parameter 12) 3.4E+38 is outside .1 to 10"},
      // Within what a float holds, but no wage scale: year 0's sales would vanish.
      {6, 12, 1e-20f, "\"I/S Adjustment Multiplier (see manual)\" (group 6, parameter 12) 1E-20 is outside .1 to 10"},
  };
  for (const Case& c : cases) {
    // Starts again from a sound record for each case, so the one value set below is the sole
    // reason for a refusal.
    ParameterGroups p = DecodeParameterRecord(ParameterImage(0).data());
    p(c.group, c.index) = c.value;
    Bytes image(kParameterRecordSize);
    EncodeParameterRecord(p, image.data());
    Write(kParameterFile, image);
    VariablesState vars;
    vars.params(1, 1) = 9;
    Failure r = LoadParameterFile(vars);
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_EQ(r.lines, (std::vector<std::string>{std::string("Parameter File PNX.PRM: ") + c.message,
                                                 "PNX cannot run"}));
    EXPECT_EQ(vars.params(1, 1), 9) << c.message;
  }
  // Slots no group uses are not read.
  ParameterGroups p = DecodeParameterRecord(ParameterImage(0).data());
  // Group 1 has five parameters, so slot 15 lies past its last one and even a NaN there must not
  // stop the load.
  p(1, 15) = NAN;
  Bytes image(kParameterRecordSize);
  EncodeParameterRecord(p, image.data());
  Write(kParameterFile, image);
  VariablesState vars;
  EXPECT_TRUE(LoadParameterFile(vars).ok);
}

class ParameterSave : public testing::InFolderWithCompanyFiles {
 protected:
  VariablesState LoadedFrom(float configuration) {
    Write(kParameterFile, ParameterImage(configuration));
    VariablesState vars;
    // EXPECT is used because an ASSERT returns without a value and so cannot stand in a function
    // that returns one.
    EXPECT_TRUE(LoadParameterFile(vars).ok);
    return vars;
  }
};

TEST_F(ParameterSave, ThreeFilesDifferOnlyInTheConfigurationField) {
  VariablesState vars = LoadedFrom(0);
  vars.params(5, 2) = 0.15f;
  ASSERT_TRUE(SaveParameterFiles(vars).ok);
  const Bytes instructor = Read("PNX.PRM"), management = Read("PNXM.PRM"), union_ = Read("PNXU.PRM");
  ASSERT_EQ(instructor.size(), kParameterRecordSize);
  ASSERT_EQ(management.size(), kParameterRecordSize);
  ASSERT_EQ(union_.size(), kParameterRecordSize);
  for (std::size_t b = 0; b < kParameterRecordSize; ++b) {
    // Skips the four bytes of the configuration float, the one place where the three files may
    // differ.
    if (b >= kConfigurationOffset && b < kConfigurationOffset + 4) continue;
    ASSERT_EQ(instructor[b], management[b]) << b;
    ASSERT_EQ(instructor[b], union_[b]) << b;
  }
  EXPECT_EQ(getF32(instructor.data() + kConfigurationOffset), 0.0f);
  EXPECT_EQ(getF32(management.data() + kConfigurationOffset), 1.0f);
  EXPECT_EQ(getF32(union_.data() + kConfigurationOffset), 2.0f);
  EXPECT_FLOAT_EQ(DecodeParameterRecord(instructor.data())(5, 2), 0.15f);
  // The copies carry 1 and 2, but those values must not leak back into the variables in memory.
  EXPECT_FLOAT_EQ(vars.params(kMiscGroup, kConfigurationParameter), 0);
}

TEST_F(ParameterSave, AParameterOutsideItsBoundsIsNotSaved) {
  VariablesState vars = LoadedFrom(0);
  const Bytes before = Read("PNX.PRM");
  // Just above the upper bound of 1. The check has to come before the first write, since neither
  // the old file may change nor a copy appear.
  vars.params(5, 2) = 1.5f;
  Failure saved = SaveParameterFiles(vars);
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.lines, (std::vector<std::string>{"\"Federal Withholding\" (group 5, parameter 2) 1.5 is outside 0 to 1",
                                                   "The parameters were not saved"}));
  EXPECT_EQ(Read("PNX.PRM"), before);
  EXPECT_FALSE(std::filesystem::exists("PNXM.PRM"));
}

TEST_F(ParameterSave, SlotsNoGroupUsesKeepWhatWasRead) {
  VariablesState vars = LoadedFrom(2);
  vars.params(1, 9) = -1;  // group 1 uses five parameters only
  vars.params(1, 5) = 0.55f;
  ASSERT_TRUE(SaveParameterFiles(vars).ok);
  ParameterGroups saved = DecodeParameterRecord(Read("PNX.PRM").data());
  // The file gives back the 109 that was read, not the -1 set in memory, so such slots come from
  // the record kept at load time.
  EXPECT_FLOAT_EQ(saved(1, 9), 109);
  EXPECT_FLOAT_EQ(saved(1, 5), 0.55f);
  EXPECT_FLOAT_EQ(saved(6, 10), 2);  // the instructor's copy carries the value as edited
}

TEST_F(ParameterSave, BytesPastTheRecordOfEachFileAreKept) {
  VariablesState vars = LoadedFrom(0);
  // The tails are added after the load, so the save has to take them from the files on disk and
  // not from what it read earlier.
  Bytes withTail = ParameterImage(0);
  withTail.insert(withTail.end(), {1, 2, 3});
  Write("PNX.PRM", withTail);
  Bytes managementTail = ParameterImage(1);
  managementTail.insert(managementTail.end(), {9, 8});
  Write("PNXM.PRM", managementTail);

  ASSERT_TRUE(SaveParameterFiles(vars).ok);
  const Bytes instructor = Read("PNX.PRM"), management = Read("PNXM.PRM");
  // The 360-byte record plus 3 bytes of its own tail; the manager's file has 360 + 2. The union
  // file did not exist before, so it gets the bare record.
  ASSERT_EQ(instructor.size(), 363u);
  EXPECT_EQ(Bytes(instructor.end() - 3, instructor.end()), (Bytes{1, 2, 3}));
  ASSERT_EQ(management.size(), 362u);
  EXPECT_EQ(Bytes(management.end() - 2, management.end()), (Bytes{9, 8}));
  EXPECT_EQ(Read("PNXU.PRM").size(), kParameterRecordSize);
}

TEST_F(ParameterSave, AFailedWriteLeavesTheOldFilesAsTheyWere) {
  VariablesState vars = LoadedFrom(0);
  const Bytes oldInstructor = Read("PNX.PRM");
  // The union file, the third, cannot be renamed into place.
  platform::ScopedFileFault refused({.step = platform::FileStep::Rename, .error = EACCES, .write = 3});
  // Changes the record, so that a PNX.PRM left over from the failed save would differ from the old
  // bytes compared below.
  vars.params(5, 1) = 0.99f;
  Failure saved = SaveParameterFiles(vars);
  EXPECT_FALSE(saved.ok);
  ASSERT_FALSE(saved.lines.empty());
  EXPECT_NE(saved.lines[0].find("PNXU.PRM"), std::string::npos);
  // The third file fails, yet the first must hold its old bytes and the second must not exist: the
  // three are saved together or not at all.
  EXPECT_EQ(Read("PNX.PRM"), oldInstructor);
  EXPECT_FALSE(std::filesystem::exists("PNXM.PRM"));
  EXPECT_FALSE(std::filesystem::exists("PNXU.PRM"));
}

}  // namespace
}  // namespace pnx
