// The printer device "PRN": a file is handed to the system's print spooler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace pnx::platform {


// Runs the first spooler program that exists (by default `lp`, else `lpr`)
// with the file name as its one argument, directly and without a shell, its
// output kept off the screen, and waits for it.
Failure PrintFile(std::string_view fileName,
                      const std::vector<std::string>& spoolers = {"lp", "lpr"});

}  // namespace pnx::platform
