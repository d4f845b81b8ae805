// A fixture that runs each test inside a fresh temporary folder, with small
// helpers to write the company and parameter files the tests need.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/bytes.h"
#include "model/company_files.h"
#include "platform/dosfiles.h"
#include "variables/parameter_file.h"

namespace pnx::testing {

// The current folder belongs to the whole process, so tests on this fixture must not run side by
// side in threads of one process.
class InTempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/pnx-variables-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    // Step out of the folder first, then delete it; previous_ was taken before SetUp moved.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  static Bytes Read(const std::string& name) {
    // A file that cannot be read gives the same empty bytes as an empty file.
    return platform::ReadWholeFile(name).value_or(Bytes{});
  }
  static void Write(const std::string& name, const Bytes& data) {
    ASSERT_EQ(platform::WriteWholeFile(name, data), 0);
  }

  // A record whose every slot holds a distinct value, with the given
  // configuration, work week and absenteeism.
  static Bytes ParameterImage(float configuration, float workWeek = 42.5f,
                              float absenteeism = 0.03f) {
    ParameterGroups p;
    // Group 2, slot 3 holds 203, so a value read from the wrong slot shows where it came from. The
    // three named parameters must be set after this fill.
    for (int g = 1; g <= 6; ++g)
      for (int i = 1; i <= 15; ++i) p(g, i) = static_cast<float>(g * 100 + i);
    p(kMiscGroup, kConfigurationParameter) = configuration;
    p(kAssumptionGroup, kWorkWeekParameter) = workWeek;
    p(kAssumptionGroup, kAbsenteeismParameter) = absenteeism;
    Bytes record(kParameterRecordSize);
    EncodeParameterRecord(p, record.data());
    return record;
  }

  static JobTable SampleJobs() {
    JobTable jobs;
    for (int j = 1; j <= kJobs; ++j) {
      // Jobs 11 to 29 cycle through groups 4, 2, 3: job 11 gives 2 + 11 % 3 = 4, job 12 gives 2.
      jobs(j).group = static_cast<int16_t>(j <= 10 ? 1 : j <= 29 ? 2 + (j % 3) : 5);
      jobs(j).employed = 10;
      jobs(j).rateClass = static_cast<int16_t>(1 + (j - 1) % kClasses);
      jobs(j).avgTenure = 8;
    }
    return jobs;
  }
  static ClassTable SampleClasses() {
    ClassTable classes;
    for (int c = 1; c <= kClasses; ++c) {
      // Class 1 pays 9 to 10, class 2 pays 10 to 11, so no minimum is zero or above its maximum.
      classes(c).minRate = 8.0f + c;
      classes(c).maxRate = 9.0f + c;
    }
    return classes;
  }
  void WriteCompanyFiles(float configuration = 0) {
    Write(kParameterFile, ParameterImage(configuration));
    Write("JOBS.REC", EncodeJobsFile(SampleJobs()));
    Write("CLASS.REC", EncodeClassesFile(SampleClasses()));
  }

 private:
  std::filesystem::path folder_, previous_;
};

}  // namespace pnx::testing
