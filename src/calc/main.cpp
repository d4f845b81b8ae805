// pnxcalc: runs the cost model on an exercise kit and prints the result tables.
#include <iostream>
#include <string>
#include <vector>

#include "calc/calc.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return pnx::RunCalc(args, std::cout, std::cerr);
}
