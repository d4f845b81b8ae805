// The libFuzzer entry of one harness, chosen when it is built
// (PNX_FUZZ_HARNESS). A fault is printed and stops the run as a crash, so
// libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <span>

#include "harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const pnx::fuzz::Harness harness = pnx::fuzz::HarnessNamed(PNX_FUZZ_HARNESS);
  if (!harness) std::abort();
  const std::string fault = harness(std::span<const uint8_t>(data, size));
  if (!fault.empty()) {
    std::fprintf(stderr, "%s: %s\n", PNX_FUZZ_HARNESS, fault.c_str());
    std::abort();
  }
  return 0;
}
