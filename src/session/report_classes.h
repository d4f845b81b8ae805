// The rate classification report: each wage rate class with its head count
// and base wage range, and under it the jobs assigned to it, two to a line.
#pragma once

#include "formats/report_pages.h"
#include "model/records.h"

namespace pnx {

// Labels only, rows 0..L (the last listed) by three empty columns. Classes
// are listed in order until the first without employees.
ReportTable RateClassReport(const JobTable& jobs, const ClassTable& classes);

// What the report stores back: each class's head count recounted from its
// jobs, and its description blank-trimmed (padded again to its width).
void RecountClassesForReport(const JobTable& jobs, ClassTable& classes);

}  // namespace pnx
