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
    const char* flags;  // IOR NL VGA EGA CGA MDA DX DXI DWX PSD MEM DR UTF8
  };
  const Case cases[] = {
      {"", "0000000000000"},
      {"/DX", "0000001000000"},
      {"/nl/dxi", "0100001100000"},  // "/DXI" holds "/DX"
      {"/DWX", "0000000010000"},
      {"X/PSDY /MEM", "0000000001100"},
      {"/dwx /psd /dx", "0000001011000"},
      {"/ior /vga /ega /cga /mda", "1011110000000"},
      {"/DR", "0000000000010"},
      {"IOR NL DX", "0000000000000"},  // no slash, no switch
      {"/D X", "0000000000000"},
      {"/utf8", "0000000000001"},
  };
  for (const Case& c : cases) EXPECT_EQ(Flags(ParseSwitches(c.commandLine)), c.flags) << c.commandLine;
}

}  // namespace
}  // namespace pnx
