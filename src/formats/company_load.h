// The company files read from and written to the current folder: JOBS.REC,
// CLASS.REC and WBase.rec, decoded by the model's record layouts.
#pragma once

#include <string>

#include "formats/company_files.h"

namespace pnx {

// On failure the one line holds a message naming the file and the fault
// ("JOBS.REC holds 12 of its 50 job records", "NONE.REC could not be read: file not found"), and the
// table is untouched.
Failure LoadJobs(const std::string& name, JobTable& jobs);
Failure LoadClasses(const std::string& name, ClassTable& classes);
Failure LoadWageBase(const std::string& name, WageBase& wb);

// Rewrites the class records of CLASS.REC, keeping every byte the records do
// not hold (bytes past record 24).
Failure SaveClasses(const std::string& name, const ClassTable& classes);

}  // namespace pnx
