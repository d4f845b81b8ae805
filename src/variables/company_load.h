// The company files read from and written to the current folder: JOBS.REC,
// CLASS.REC and WBase.rec, decoded by the model's record layouts.
#pragma once

#include <string>

#include "model/company_files.h"

namespace pnx {

// On failure `error` holds a message naming the file and the fault
// ("JOBS.REC holds 12 of its 50 job records", "NONE.REC not found"), and the
// table is untouched.
LoadResult LoadJobs(const std::string& name, JobTable& jobs);
LoadResult LoadClasses(const std::string& name, ClassTable& classes);
LoadResult LoadWageBase(const std::string& name, WageBase& wb);

// Rewrites the class records of CLASS.REC, keeping every byte the records do
// not hold (bytes past record 24). Returns the kit error code, 0 on success.
int SaveClasses(const std::string& name, const ClassTable& classes);

}  // namespace pnx
