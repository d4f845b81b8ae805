// pnxcalc: runs the cost model on an exercise kit and prints the result tables.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "core/safe_text.h"
#include "platform/dosfiles.h"

int main(int argc, char** argv) {
  // A write past the file-size limit fails with a message instead of
  // ending the process.
  pnx::platform::KeepFileSizeSignalFromEnding();
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    return pnx::RunCalc(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "pnxcalc: stopped on an internal error: " << pnx::EscapedText(e.what()) << "\n";
  } catch (...) {
    std::cerr << "pnxcalc: stopped on an internal error\n";
  }
  return pnx::kCalcOutputFailed;
}
