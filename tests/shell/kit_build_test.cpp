// The sample exercise as the builder wrote it into the build folder: the
// company data, the parameters, the reference wages, the help texts and the
// copy lists, and the builder's refusal of bad sources.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/numbers.h"
#include "formats/proposal_file.h"
#include "formats/company_files.h"
#include "formats/company_load.h"
#include "platform/dosfiles.h"
#include "support/temp_folder.h"
#include "variables/catalogue.h"
#include "formats/parameter_file.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// The kit the build produced. The tests only read it; those that need broken sources build into a
// folder of their own.
const fs::path kKit = fs::path(PNX_BINARY_DIR) / "kit";

// A missing file marks the test as failed but still returns empty bytes, so callers must check the
// size before they index or decode.
Bytes ReadKitFile(const std::string& name) {
  auto data = platform::ReadWholeFile((kKit / name).string());
  EXPECT_TRUE(data.has_value()) << name << " is missing from " << kKit;
  return data.value_or(Bytes{});
}

ParameterGroups KitParameters(const std::string& name = "PNX.PRM") {
  Bytes record = ReadKitFile(name);
  // Decoding takes a bare pointer with no length, so a short or missing file is padded with zeros
  // to a full record first. The file's true size is checked in a test of its own.
  record.resize(kParameterRecordSize, 0);
  return DecodeParameterRecord(record.data());
}

// Loads the kit with the program's own loaders before each test. A failed load ends SetUp with a
// fatal failure, so no test body runs on half-filled tables.
class KitBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    Failure jobsLoaded = LoadJobs((kKit / "JOBS.REC").string(), jobs);
    Failure classesLoaded = LoadClasses((kKit / "CLASS.REC").string(), classes);
    Failure baseLoaded = LoadWageBase((kKit / "WBase.rec").string(), wb);
    ASSERT_TRUE(jobsLoaded.ok) << jobsLoaded.text();
    ASSERT_TRUE(classesLoaded.ok) << classesLoaded.text();
    ASSERT_TRUE(baseLoaded.ok) << baseLoaded.text();
    params = KitParameters();
  }
  JobTable jobs;
  ClassTable classes;
  WageBase wb;
  ParameterGroups params;
};

TEST_F(KitBuild, FilesHoldExactlyTheirRecords) {
  EXPECT_EQ(ReadKitFile("JOBS.REC").size(), kJobRecordSize * kJobs);
  EXPECT_EQ(ReadKitFile("CLASS.REC").size(), kClassRecordSize * kClasses);
  EXPECT_EQ(ReadKitFile("WBase.rec").size(), kWageBaseSize);
  EXPECT_EQ(ReadKitFile("PNX.PRM").size(), kParameterRecordSize);
}

TEST_F(KitBuild, TeamParameterFilesDifferOnlyInTheConfiguration) {
  Bytes instructor = ReadKitFile("PNX.PRM"), management = ReadKitFile("PNXM.PRM"),
        unionSide = ReadKitFile("PNXU.PRM");
  // Sizes are compared fatally because the loop indexes all three files by the instructor file's
  // length.
  ASSERT_EQ(management.size(), instructor.size());
  ASSERT_EQ(unionSide.size(), instructor.size());
  for (std::size_t i = 0; i < instructor.size(); ++i) {
    // Skips the four bytes of the configuration, a 32-bit float; every other byte must agree. The
    // three values are then checked on their own: 0 for the instructor, 1 for management, 2 for
    // the union.
    if (i >= kConfigurationOffset && i < kConfigurationOffset + 4) continue;
    EXPECT_EQ(management[i], instructor[i]) << "byte " << i;
    EXPECT_EQ(unionSide[i], instructor[i]) << "byte " << i;
  }
  EXPECT_EQ(getF32(instructor.data() + kConfigurationOffset), 0.0f);
  EXPECT_EQ(getF32(management.data() + kConfigurationOffset), 1.0f);
  EXPECT_EQ(getF32(unionSide.data() + kConfigurationOffset), 2.0f);
}

TEST_F(KitBuild, JobsFollowTheSkillRankAndGroups) {
  int headCount = 0;
  double weightedJob = 0;
  std::set<int> groups;
  std::set<std::string> codes;
  for (int j = 1; j <= kJobs; ++j) {
    const JobRecord& job = jobs(j);
    headCount += job.employed;
    // Sums job numbers weighted by head count, to pin how the employees spread over the jobs. The
    // mean of 20.726 over 500 employees is a sum of 10,363; the tolerance of 0.05 allows that sum
    // to drift by 25, such as one employee moved by 25 jobs.
    weightedJob += static_cast<double>(j) * job.employed;
    groups.insert(job.group);
    EXPECT_GT(job.employed, 0) << "job " << j;
    // Job numbers carry the grouping: 1 to 10 are group 1, 11 to 29 lie in groups 2 to 4, and the
    // rest are group 5. Only group 1 may count as skilled, so reordering the jobs breaks this.
    if (j <= 10) {
      EXPECT_EQ(job.group, 1) << "job " << j;
    } else if (j <= 29) {
      EXPECT_TRUE(job.group >= 2 && job.group <= 4) << "job " << j;
    } else {
      EXPECT_EQ(job.group, 5) << "job " << j;
    }
    EXPECT_EQ(IsSkilledJob(job), job.group == 1) << "job " << j;
    // A four-character code, a blank, then the name the reports show.
    std::string code = job.title.substr(0, 4);
    EXPECT_EQ(code.find(' '), std::string::npos) << job.title;
    EXPECT_EQ(job.title[4], ' ') << job.title;
    EXPECT_NE(job.title[5], ' ') << job.title;
    // insert reports false in `second` when the code is already in the set, which exposes
    // duplicates without a separate lookup.
    EXPECT_TRUE(codes.insert(code).second) << "code " << code << " used twice";
    EXPECT_GE(job.avgTenure, 0);
    // Average age less average tenure is the average age at hiring, which must not fall below 18.
    EXPECT_GE(job.avgAge - job.avgTenure, 18) << "job " << j;
    EXPECT_LE(job.avgAge, 65) << "job " << j;
  }
  EXPECT_EQ(headCount, 500);
  EXPECT_NEAR(weightedJob / headCount, 20.726, 0.05);
  EXPECT_EQ(groups, (std::set<int>{1, 2, 3, 4, 5}));
}

// With the default vacation items and the kit's tenure spread, the year's
// paid vacation comes to the base year's 53,200 hours (1,330 weeks).
TEST_F(KitBuild, VacationWeeksMatchTheBaseYear) {
  VariablesState vars;
  LoadCatalogue(vars);
  const float sigma = params(2, 1);
  // Each job's employees are spread over four tenures, at one and two sigmas either side of the
  // average. The weights add up to 1, so no head count is lost or gained.
  const double shifts[4] = {-2, -1, 1, 2}, weights[4] = {0.15, 0.35, 0.35, 0.15};
  const double bounds[6] = {1, 5, 10, 15, 20, 25};
  // Indexed by bracket number from 1 to 7; element 0 stays unused.
  double v[8] = {};
  for (int j = 1; j <= kJobs; ++j)
    for (int k = 0; k < 4; ++k) {
      // With an average tenure of 16 and a sigma of 3 the four points are 10, 13, 19 and 22 years.
      double t = jobs(j).avgTenure + shifts[k] * sigma;
      // The bracket rises for each bound reached, and a tenure equal to a bound belongs to the
      // higher one: 10 and 13 years fall in bracket 4, 19 in 5 and 22 in 6. Below 1 year, negative
      // values included, it stays 1; from 25 years it is 7.
      int b = 1;
      while (b <= 6 && t >= bounds[b - 1]) ++b;
      v[b] += jobs(j).employed * weights[k];
    }
  int weeks = 0;
  for (int b = 1; b <= 7; ++b) {
    double w = vars.ProposalItems(7, b).value * v[b];
    // Clear of a rounding half, so single-precision sums round the same way.
    EXPECT_GT(std::fabs(w - std::floor(w) - 0.5), 0.05) << "bracket " << b;
    // Each bracket is rounded to whole weeks before it is added. Rounding only the final sum could
    // give a different total.
    weeks += nearest(w);
  }
  EXPECT_NEAR(weeks, 1330, 1330 * 0.02);
  // At 40 hours a week only exactly 1,330 weeks passes, so a small change to head counts, tenures
  // or the spread can fail here while still within the 2 % above.
  EXPECT_EQ(weeks * 40, 53200);
}

TEST_F(KitBuild, UsedClassesComeFirstAndHoldOneKindOfJob) {
  // The number of the last class found to have employees. If classes 1 to 3 are used, 4 is empty
  // and 5 is used, then at 5 this is still 3 where 4 is expected, and the gap is reported.
  int used = 0;
  for (int c = 1; c <= kClasses; ++c) {
    int employees = 0;
    std::set<bool> skills;
    for (int j = 1; j <= kJobs; ++j)
      if (jobs(j).rateClass == c) {
        employees += jobs(j).employed;
        skills.insert(IsSkilledJob(jobs(j)));
      }
    // The class file stores its own head count, which must equal the sum over the jobs assigned to
    // the class; moving a job to another class changes both sides.
    EXPECT_EQ(classes(c).employees, employees) << "class " << c;
    if (employees > 0) {
      EXPECT_EQ(used, c - 1) << "class " << c << " follows a class without employees";
      used = c;
      // The set holds a value for each kind of job seen, so a size of 1 means the class is not
      // mixed, and its one element can be compared with the class's own skill flag.
      ASSERT_EQ(skills.size(), 1u) << "class " << c << " mixes skilled and other jobs";
      EXPECT_EQ(IsSkilledClass(classes(c)), *skills.begin()) << "class " << c;
    }
    // Classes without employees are held to these rules as well: a description, a skill text and
    // an ordered wage range between 5 and 40.
    EXPECT_NE(classes(c).description.find_first_not_of(' '), std::string::npos) << "class " << c;
    EXPECT_NE(classes(c).skill.find_first_not_of(' '), std::string::npos) << "class " << c;
    EXPECT_GE(classes(c).minRate, 5.0f) << "class " << c;
    EXPECT_LE(classes(c).minRate, classes(c).maxRate) << "class " << c;
    EXPECT_LE(classes(c).maxRate, 40.0f) << "class " << c;
  }
  EXPECT_GE(used, 5);
}

// The base-wage update's scale is the highest maximum rate over the
// reference wage, rounded to hundredths; the kit's income statement
// multiplier is that scale, and an update of 0 % rewrites the same rates.
TEST_F(KitBuild, ReferenceWagesReproduceTheClassRates) {
  // Each step is brought back to single precision, because the results are compared for exact
  // equality with stored floats.
  const float w0 = f32(wb.d[0]);
  ASSERT_GT(w0, 0.0f);
  float maxv = 0;
  for (int c = 1; c <= kClasses; ++c) maxv = std::max(maxv, classes(c).maxRate);
  // Rounds to hundredths by way of whole numbers: a ratio of 1.3963 becomes 139.63, then 140, then
  // 1.4.
  const float scale = f32(nearest32(maxv / w0 * 100.0f) / 100.0f);
  EXPECT_EQ(params(6, 12), scale);
  auto cents = [](float x) { return f32(nearest32(x * 100.0f) / 100.0f); };
  for (int c = 1; c <= kClasses; ++c) {
    // Class c has its minimum at index c and its maximum 25 places later, so class 1 uses 1 and
    // 26. Both are fractions of the reference wage at index 0, and multiplying by that wage and
    // the scale gives the rate back to the cent.
    const auto i = static_cast<std::size_t>(c);
    EXPECT_EQ(cents(f32(wb.d[i] * w0 * scale)), classes(c).minRate) << "class " << c;
    EXPECT_EQ(cents(f32(wb.d[i + 25] * w0 * scale)), classes(c).maxRate) << "class " << c;
  }
}

TEST_F(KitBuild, ParametersHoldTheirIntendedValues) {
  EXPECT_EQ(params(6, 10), 0.0f);   // instructor
  EXPECT_EQ(params(6, 11), 0.0f);   // no debug dumps
  EXPECT_EQ(params(4, 7), 42.5f);   // year-0 work week
  EXPECT_EQ(params(4, 8), 0.03f);   // absenteeism
  EXPECT_EQ(params(2, 1), 3.0f);    // tenure spread
  // A sum of two floats may be off in its last bits, so this comparison allows for that; the
  // values above are read back as stored and compared exactly.
  EXPECT_FLOAT_EQ(params(2, 2) + params(2, 3), 1.0f);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_GT(params(5, i), 0.0f) << "tax rate " << i;
    EXPECT_LT(params(5, i), 1.0f) << "tax rate " << i;
  }
  EXPECT_GT(params(6, 1), 0.0f);  // year-0 CPI
  EXPECT_GT(params(3, 6), 0.0f);  // depreciation years
  // Unused slots stay 0.
  for (int g = 1; g <= 6; ++g)
    for (int i = ParameterGroup(g).count + 1; i <= 15; ++i) EXPECT_EQ(params(g, i), 0.0f) << g << "," << i;
}

TEST(KitTexts, HelpTextsAreDosLinesOfEightyColumns) {
  for (const char* side : {"MTX", "UTX"})
    for (int n = 1; n <= 4; ++n) {
      std::string name = "PNXHELP" + std::to_string(n) + "." + side;
      Bytes text = ReadKitFile(name);
      // Besides ruling out a stub, this keeps the look at the last character below valid.
      ASSERT_GT(text.size(), 1000u) << name;
      std::size_t column = 0;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
          // Checks the byte before each LF; the index test comes first so that an LF at the very
          // start fails instead of reading before the text.
          ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << name << ": a line without CR LF";
          column = 0;
        } else if (text[i] != '\r') {
          // Neither CR nor LF counts as a column, so a line of exactly 80 characters passes and
          // the 81st fails.
          ++column;
          ASSERT_LE(column, 80u) << name;
        }
      }
      EXPECT_EQ(text.back(), '\n') << name;
    }
}

TEST(KitTexts, CopyListsNameTheTeamDisks) {
  struct Case {
    const char* list;
    const char* parameters;
    const char* helpSide;
  };
  for (const Case& c : {Case{"PNXM.LST", "PNXM.PRM", ".MTX"}, Case{"PNXU.LST", "PNXU.PRM", ".UTX"}}) {
    Bytes data = ReadKitFile(c.list);
    std::stringstream lines(std::string(data.begin(), data.end()));
    std::set<std::string> names;
    for (std::string line; std::getline(lines, line);) {
      // Comes before the look at the last character, which an empty string does not have.
      ASSERT_FALSE(line.empty()) << c.list;
      ASSERT_EQ(line.back(), '\r') << c.list;
      // getline removes only the LF. With the CR left on, no name would match a file in the kit or
      // the names looked up below.
      line.pop_back();
      EXPECT_TRUE(fs::exists(kKit / line)) << c.list << " names " << line;
      names.insert(line);
    }
    EXPECT_TRUE(names.count(c.parameters)) << c.list;
    EXPECT_TRUE(names.count("JOBS.REC") && names.count("CLASS.REC")) << c.list;
    for (int n = 1; n <= 4; ++n)
      EXPECT_TRUE(names.count("PNXHELP" + std::to_string(n) + c.helpSide)) << c.list;
    EXPECT_FALSE(names.count("PNX.PRM")) << c.list << ": the instructor's own parameters";
  }
}

// --- the builder on broken sources -------------------------------------------

class KitBuilder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Works on a copy of the sources, so a test can break a file without touching the source tree.
    fs::copy(fs::path(PNX_SOURCE_DIR) / "kit", root_ / "src", fs::copy_options::recursive);
  }

  // Replaces the first line of a source file that starts with `start`.
  void Replace(const std::string& file, const std::string& start, const std::string& line) {
    std::ifstream in(root_ / "src" / file);
    std::stringstream out;
    bool done = false;
    for (std::string text; std::getline(in, text);) {
      // rfind limited to position 0 is a test for a prefix. Only the first match is replaced, and
      // the new text may contain a line break, which is how a case inserts an extra line.
      if (!done && text.rfind(start, 0) == 0) {
        text = line;
        done = true;
      }
      out << text << "\n";
    }
    // Stops before the file is rewritten if nothing matched, which also covers a file that could
    // not be opened. It ends only this helper, not the calling test.
    ASSERT_TRUE(done) << file << " has no line starting with " << start;
    std::ofstream(root_ / "src" / file) << out.str();
  }

  // Runs the builder; its messages land in `messages`.
  int Build() {
    // The error stream goes to a file because std::system hands back nothing but a status.
    std::string command = std::string(PNX_BINARY_DIR) + "/tools/kitbuild '" + (root_ / "src").string() + "' '" +
                          (root_ / "out").string() + "' 2> '" + (root_ / "messages").string() + "'";
    int status = std::system(command.c_str());
    std::ifstream in(root_ / "messages");
    messages = std::string(std::istreambuf_iterator<char>(in), {});
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A builder
    // ended by a signal gives -1, which cannot be confused with the 1 of a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  testing::TempFolder root_{"kitbuild"};
  std::string messages;
};

TEST_F(KitBuild, SampleProposalsHoldTheirSourcesOverTheDefaults) {
  struct Case {
    const char* file;
    float skilledYear1, skilledYear3, contractYears, employeeCover, colaYear1;
  };
  const Case cases[] = {
      {"UNION1.PNX", 6, 5, 3, 100, 5},
      {"MGMT1.PNX", 2, 2, 3, 50, 3},  // cover and COLA at their defaults
      {"RAISE5.PNX", 5, 0, 1, 50, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Failure error;
    Bytes data = ReadKitFile(c.file);
    ProposalValues v;
    // The result is assigned inside the assertion so that its text can be printed on failure.
    ASSERT_TRUE((error = DecodeProposalText(std::string(data.begin(), data.end()), v)).ok) << error.text();
    EXPECT_EQ(v.wageUnit, 1);  // percent
    EXPECT_EQ(v.proposal(2, 1), c.skilledYear1);
    EXPECT_EQ(v.proposal(2, 5), c.skilledYear3);
    EXPECT_EQ(v.single(1), c.contractYears);
    EXPECT_EQ(v.proposal(8, 1), c.employeeCover);
    EXPECT_EQ(v.proposal(3, 1), c.colaYear1);
    EXPECT_EQ(v.assumption(1, 3), 13);  // health care growth: the default
    EXPECT_EQ(v.single(5), 42.5f);      // the work week: the default
    // The sources leave employment alone, so each of the three years must start from the job's
    // present head count.
    for (int j = 1; j <= kJobs; ++j)
      for (int y = 1; y <= 3; ++y) EXPECT_EQ(v.employment(j, y), jobs(j).employed) << "job " << j;
  }
}

TEST_F(KitBuilder, SoundSourcesBuildTheKit) {
  ASSERT_EQ(Build(), 0) << messages;
  EXPECT_TRUE(fs::exists(root_ / "out" / "PNX.PRM"));
  // Compares an optional with plain bytes: a missing output file is an empty optional and so
  // unequal. It also shows that the same sources give the same job file again.
  EXPECT_EQ(platform::ReadWholeFile((root_ / "out" / "JOBS.REC").string()), ReadKitFile("JOBS.REC"));
}

TEST_F(KitBuilder, BadLinesAreNamedAndNothingIsWritten) {
  struct Case {
    const char* file;
    const char* start;
    const char* line;
    const char* message;
  };
  // One column over the limit of 80. It must outlive the table below, which keeps a pointer into
  // it.
  const std::string tooWide(81, '-');
  const Case cases[] = {
      {"jobs.txt", "  7 |", "  7 | PF07 Pipefitter | YES | 1 | x | 45 | 16 | 4",
       "jobs.txt line 29: head count \"x\" is not a number"},
      {"jobs.txt", "  7 |", "  7 | PF07 Pipefitter | YES | 1 | 7 | 45 | 16 | 25",
       "jobs.txt line 29: rate class 25 is not a whole number from 1 to 24"},
      {"jobs.txt", "  7 |", "  7 | PF07 Pipefitter | YES | 1 | 7 | 45 | 16",
       "jobs.txt line 29: has 7 fields"},
      {"jobs.txt", "  7 |", "  8 | PF07 Pipefitter | YES | 1 | 7 | 45 | 16 | 4",
       "jobs.txt line 29: job 8 where job 7 is due"},
      {"classes.txt", "  3 |", "  3 | Skilled Trades - Grade C | YES | 15.70 | 14.20",
       "classes.txt line 22: wage range 15.70 - 14.20"},
      {"parameters.txt", "5 |  1 |", "5 |  1 |  0.34 | Corporate\n5 |  1 |  0.3 | again",
       "parameter 5,1 is given twice"},
      {"parameters.txt", "6 | 12 |", "6 | 12 | 1.5 | I/S Adjustment Multiplier",
       "the I/S Adjustment Multiplier (6,12) is 1.5 but the class rates and reference wage give 1.4"},
      {"wagebase.txt", "reference wage", "reference wage | 0", "the reference wage must be above 0"},
      {"PNXU.LST", "PNXU.PRM", "PNXU.PRM\nNOSUCH.FIL", "PNXU.LST line 2: names NOSUCH.FIL"},
      {"help/PNXHELP1.MTX", "WHAT PNX IS", tooWide.c_str(), "PNXHELP1.MTX line 6: is 81 columns wide"},
      {"proposals/UNION1.txt", "proposal   | 2    | 1", "proposal | 2 | 1 | 30 | too much",
       "UNION1.txt line 10: value 30 lies outside -25 to 25"},
      {"proposals/UNION1.txt", "proposal   | 2    | 1", "proposal | 11 | 1 | 6 | x",
       "UNION1.txt line 10: page 11 is not a whole number from 0 to 10"},
      {"proposals/UNION1.txt", "proposal   | 2    | 1", "wages | 2 | 1 | 6 | x",
       "UNION1.txt line 10: \"wages\" is none of proposal, assumption, option, single"},
      {"proposals/UNION1.txt", "proposal   | 2    | 1", "proposal | 5 | 8 | 1 | x",
       "UNION1.txt line 10: proposal 5,8 is not a catalogue item"},
      {"proposals/UNION1.txt", "proposal   | 2    | 1", "proposal | 2 | 1 | 6", "UNION1.txt line 10: has 4 fields"},
      {"proposals/MGMT1.txt", "wage unit", "wage unit | euros",
       "MGMT1.txt line 8: the wage unit is \"percent\" or \"dollars\", not \"euros\""},
      {"proposals/MGMT1.txt", "single", "single | 0 | 1 | 3 | x\nwage unit | dollars",
       "MGMT1.txt line 10: the wage unit must come before the items"},
      // In dollars an hour a raise of 5 is out of bounds.
      {"proposals/RAISE5.txt", "wage unit", "wage unit | dollars", "RAISE5.txt line 6: value 5 lies outside -2 to 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Sources and output start afresh for each case, so just one fault is present and a folder
    // left by an earlier case cannot be taken for this one's.
    fs::remove_all(root_ / "src");
    fs::remove_all(root_ / "out");
    fs::copy(fs::path(PNX_SOURCE_DIR) / "kit", root_ / "src", fs::copy_options::recursive);
    Replace(c.file, c.start, c.line);
    EXPECT_EQ(Build(), 1);
    // Looks for the text anywhere in the output, so further messages from the builder do not
    // matter.
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    // The output folder must not even exist, so the builder has to finish checking all sources
    // before it creates anything.
    EXPECT_FALSE(fs::exists(root_ / "out")) << "a broken kit was written";
  }
}

}  // namespace
}  // namespace pnx
