// The command-line switches, read once at start-up into flags. A switch is
// found anywhere in the text without regard to case, so "/DXI" also turns on
// "/DX"; text that is no switch does nothing.
#pragma once

#include <string_view>

namespace pnx {

struct Switches {
  bool ior = false;     // "/IOR": instructor, whatever the parameter file says
  bool noLogo = false;  // "/NL": no title screen
  bool vga = false, ega = false, cga = false, mda = false;  // display overrides
  bool dx = false;      // "/DX": the model's stage tables to the debug file
  bool dxi = false;     // "/DXI": those cut to three columns, six decimals
  bool dwx = false;     // "/DWX": wages and pay stub to the debug file
  bool psd = false;     // "/PSD": pay stub of every job selection
  bool mem = false;     // "/MEM": memory figures on the status line
  bool dr = false;      // "/DR": report lines traced on the screen
  bool utf8 = false;    // "/UTF8": Report.txt in UTF-8, not code page 437
};

struct SwitchName {
  std::string_view name;
  bool Switches::*flag;
};

inline constexpr SwitchName kSwitchNames[] = {
    {"/IOR", &Switches::ior}, {"/NL", &Switches::noLogo}, {"/VGA", &Switches::vga},
    {"/EGA", &Switches::ega}, {"/CGA", &Switches::cga},   {"/MDA", &Switches::mda},
    {"/DX", &Switches::dx},   {"/DXI", &Switches::dxi},   {"/DWX", &Switches::dwx},
    {"/PSD", &Switches::psd}, {"/MEM", &Switches::mem},   {"/DR", &Switches::dr},
    {"/UTF8", &Switches::utf8},
};

inline Switches ParseSwitches(std::string_view commandLine) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  auto holds = [&](std::string_view name) {
    for (std::size_t at = 0; at + name.size() <= commandLine.size(); ++at) {
      std::size_t k = 0;
      while (k < name.size() && upper(commandLine[at + k]) == name[k]) ++k;
      if (k == name.size()) return true;
    }
    return false;
  };
  Switches s;
  for (const SwitchName& sw : kSwitchNames) s.*sw.flag = holds(sw.name);
  return s;
}

}  // namespace pnx
