// One fuzz harness per reader and one for the whole load-and-run path. Each
// takes the bytes of a file, reads them as the program does and checks what
// must hold for any input: no crash, a refusal with a message that is safe
// to print, or values within their bounds. The libFuzzer programs (make
// fuzz) and the replay of the regression corpus in the tests call the same
// functions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pnx::fuzz {

// What went wrong with an input; empty when all held.
using Harness = std::string (*)(std::span<const uint8_t> data);

struct NamedHarness {
  std::string_view name;  // also the folder of its corpus: fuzz/corpus/<name>/
  Harness run;
};

const std::vector<NamedHarness>& Harnesses();
// nullptr for an unknown name.
Harness HarnessNamed(std::string_view name);

}  // namespace pnx::fuzz
