// A test in its own current folder, with small helpers to write the company
// and parameter files a start-up reads.
#pragma once

#include <string>

#include "core/bytes.h"
#include "formats/company_files.h"
#include "platform/dosfiles.h"
#include "support/temp_folder.h"
#include "formats/parameter_file.h"

namespace pnx::testing {

class InFolderWithCompanyFiles : public InTempFolder {
 protected:
  // A distinct value for every slot: inside the bounds of a used
  // parameter, g * 100 + i in the slots nothing reads.
  static float SlotValue(int g, int i) {
    const Bounds b = ParameterBoundsOf(g, i);
    const bool used = i <= ParameterGroup(g).count && b.hi - b.lo < 1e6;
    if (!used) return static_cast<float>(g * 100 + i);
    return static_cast<float>(b.lo + (b.hi - b.lo) * (g * 16 + i) / 128.0);
  }
  // A record whose every slot holds a distinct value, with the given
  // configuration, work week and absenteeism.
  static Bytes ParameterImage(float configuration, float workWeek = 42.5f,
                              float absenteeism = 0.03f) {
    ParameterGroups p;
    for (int g = 1; g <= 6; ++g)
      for (int i = 1; i <= 15; ++i) p(g, i) = SlotValue(g, i);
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
};

}  // namespace pnx::testing
