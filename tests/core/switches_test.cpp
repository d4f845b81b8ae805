#include "core/switches.h"

#include <gtest/gtest.h>

#include <string>

namespace pnx {
namespace {

// The flags as a string in the order of kSwitchNames, "1" for on.
std::string Flags(const Switches& s) {
  std::string out;
  for (const SwitchName& sw : kSwitchNames) out += s.*sw.flag ? '1' : '0';
  return out;
}

TEST(Switches, FoundAnywhereWithoutRegardToCase) {
  struct Case {
    const char* commandLine;
    const char* flags;  // IOR NL VGA EGA CGA MDA DX DXI DWX PSD MEM DR
  };
  const Case cases[] = {
      {"", "000000000000"},
      {"/DX", "000000100000"},
      {"/nl/dxi", "010000110000"},  // "/DXI" holds "/DX"
      {"/DWX", "000000001000"},
      {"X/PSDY /MEM", "000000000110"},
      {"/dwx /psd /dx", "000000101100"},
      {"/ior /vga /ega /cga /mda", "101111000000"},
      {"/DR", "000000000001"},
      {"IOR NL DX", "000000000000"},  // no slash, no switch
      {"/D X", "000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(Flags(ParseSwitches(c.commandLine)), c.flags) << c.commandLine;
}

}  // namespace
}  // namespace pnx
