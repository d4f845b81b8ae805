/*
 * Lays out the jobs of each rate class as a table of labels, and separately brings the class table
 * up to date. Both take their head counts afresh from the jobs, not from the counts stored in the
 * classes. Building the report changes neither table; the stored counts and descriptions change
 * only through the recount.
 */
#include "session/report_classes.h"

#include <array>
#include <string>

#include "core/numbers.h"
#include "formats/company_files.h"
#include "core/pictures.h"
#include "core/textops.h"
#include "session/report_common.h"

namespace pnx {

namespace {

constexpr int kLastBuildRow = 74;
constexpr const char* kJobIndent = "\xFF\xFF\xFF";
constexpr const char* kRatePicture = "##.##";


// The first four characters of the stored title are dropped; a title of four or fewer gives an
// empty text.
std::string JobTitle(const JobRecord& job) {
  return TrimText(job.title.size() > 4 ? std::string_view(job.title).substr(4) : std::string_view());
}

std::string JobEntry(const JobRecord& job) {
  return NumberText(job.employed) + " " + JobTitle(job) + (job.employed > 1 ? "s" : "");
}

// A rate of 100 or more keeps every digit: the heading is a running text.
std::string RateText(float rate) { return FormatNumberWhole(NumberText(rate), kRatePicture, ""); }

// The low rate is trimmed so that it stands directly after the dollar sign.
std::string Heading(const RateClass& rc, bool skilled, int employees) {
  const std::string low = TrimText(RateText(rc.minRate));
  return "!" + TrimText(rc.description) + (skilled ? " (Skilled)" : "") + ": " + NumberText(static_cast<float>(employees)) +
         " employees, " + "wage range $" + low + " - " + RateText(rc.maxRate);
}

// Lists class c's jobs from row r + 1 on; returns the row of its last job.
int ListJobs(ReportTable& t, const JobTable& jobs, int c, int r, bool& skilled) {
  bool firstRow = true;
  int inRow = 0;
  for (int j = 1; j <= kJobs; ++j) {
    const JobRecord& job = jobs(j);
    if (job.rateClass != c) continue;
    // One skilled job marks the whole class, so the caller must start the flag at false.
    skilled = skilled || IsSkilledJob(job);
    if (inRow == 0) {
      // Tested only when a new row is due, so the last row can still take its second job. Jobs
      // that would need a further row are left out.
      if (r >= kLastBuildRow) break;
      ++r;
      t.rowLabels[r] = (firstRow ? "@" : "") + std::string(kJobIndent);
      firstRow = false;
    }
    t.rowLabels[r] += (inRow == 1 ? "," : "") + JobEntry(job);
    // Switches between the first and second place. Three jobs under a heading on row 1 put two on
    // row 2 and one on row 3, and 3 is returned.
    inRow = 1 - inRow;
  }
  return r;
}

int LastLabelled(const ReportTable& t) {
  int last = 0;
  for (int r = 0; r <= t.lastRow(); ++r)
    if (!t.rowLabels[r].empty()) last = r;
  return last;
}

}  // namespace

ReportTable RateClassReport(const JobTable& jobs, const ClassTable& classes) {
  ReportTable t = ReportTable::Sized(kLastBuildRow, 2);
  t.rowLabels[0] = "Rate Classification of Jobs";
  const ClassHeadCounts counts = CountClassEmployees(jobs);
  int r = 1;
  // Stopping short of kLastBuildRow leaves each heading at least one row for jobs beneath it.
  for (int c = 1; c <= kClasses && r < kLastBuildRow && counts(c) != 0; ++c) {
    const int heading = r;
    bool skilled = false;
    // The jobs are listed before their heading is written, because only the listing shows whether
    // the class is skilled. If the last job is on row 3, the next heading goes on row 4.
    r = ListJobs(t, jobs, c, r, skilled) + 1;
    t.rowLabels[heading] = Heading(classes(c), skilled, counts(c));
  }
  t.cutAfter(LastLabelled(t));
  return t;
}

void RecountClassesForReport(const JobTable& jobs, ClassTable& classes) {
  const ClassHeadCounts counts = CountClassEmployees(jobs);
  for (int c = 1; c <= kClasses; ++c) {
    RateClass& rc = classes(c);
    rc.employees = StoredHeadCount(counts(c));
    // The width is taken before trimming, so padding restores the description to exactly its
    // former length.
    const std::size_t width = rc.description.size();
    rc.description = TrimText(rc.description);
    rc.description.resize(width, ' ');
  }
}

}  // namespace pnx
