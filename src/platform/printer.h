// The printer device "PRN": a file is handed to the system's print spooler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pnx::platform {

struct PrintResult {
  bool ok = false;
  std::string message;  // why printing failed, for the user
};

// Runs the first spooler program that exists (by default `lp`, else `lpr`)
// with the file name as its one argument, directly and without a shell, its
// output kept off the screen, and waits for it.
PrintResult PrintFile(std::string_view fileName,
                      const std::vector<std::string>& spoolers = {"lp", "lpr"});

}  // namespace pnx::platform
