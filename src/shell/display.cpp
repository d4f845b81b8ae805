/*
 * Turns the console's colour count and the command-line switches into a display record, then turns
 * that record into colour maps, standard attributes and two colour schemes. SetUpDisplay keeps the
 * order: SetUpColours reads the maxColour that DetectDisplay has just stored in ui.display. The
 * adapter code behind the schemes comes from DisplayAdapter and is a different value from the
 * record's adapterKind.
 */
#include "shell/display.h"

#include <algorithm>

#include "screen/adapter.h"
#include "screen/video.h"

namespace pnx {

namespace {

constexpr int16_t kColourSegment = static_cast<int16_t>(0xB800);
constexpr int16_t kMonoSegment = static_cast<int16_t>(0xB000);
constexpr int16_t kColours = 15, kMonochrome = 1;

enum AdapterKind : int16_t { kMda = 0, kCga = 1, kEga = 2, kVga = 3 };

// A switch that forces the display, in the order the switches are tried.
struct DisplaySwitch {
  // A pointer to member lets one loop test the switches in table order, so the order of the rows
  // is the order of precedence.
  bool Switches::*flag;
  int16_t adapterKind, videoSegment, maxColour, pixelRows;
};
constexpr DisplaySwitch kDisplaySwitches[] = {
    {&Switches::vga, kVga, kColourSegment, kColours, 480},
    {&Switches::ega, kEga, kColourSegment, kColours, 350},
    {&Switches::cga, kCga, kColourSegment, kColours, 200},
    {&Switches::mda, kMda, kMonoSegment, kMonochrome, 0},
};

bool colourSchemeAdapter(int code) {
  constexpr int kColourCodes[] = {3, 5, 6, 7, 8, 9, 11};
  return std::find(std::begin(kColourCodes), std::end(kColourCodes), code) != std::end(kColourCodes);
}

// One colour scheme's words 1..7 (word 0, 8 and 9 are set apart).
using SchemeBody = std::array<int16_t, 7>;

// Word 8 depends on the code alone: 3 to 5 give 7, any other gives 12, so code 9 gets 12 even with
// a colour body.
void fillScheme(MenuColours& scheme, int adapterCode, const SchemeBody& body) {
  scheme[0] = static_cast<int16_t>(adapterCode);
  std::copy(body.begin(), body.end(), scheme.begin() + 1);
  scheme[8] = adapterCode >= 3 && adapterCode <= 5 ? 7 : 12;  // a colour number
  scheme[9] = 0;
}

}  // namespace

DisplayInfo DetectDisplay(const platform::Capabilities& caps, const Switches& switches) {
  DisplayInfo d;
  d.pixelColumns = 640;
  d.coprocessor = 1;  // every machine this runs on does floating point in hardware
  d.rows = 25;
  d.columns = 80;
  if (caps.colours > 2) {
    d.maxColour = kColours;
    d.videoSegment = kColourSegment;
    d.adapterKind = kVga;
    d.pixelRows = 480;
  } else {
    d.maxColour = kMonochrome;
    d.videoSegment = kMonoSegment;
    d.adapterKind = kMda;
    d.pixelRows = 0;
  }
  // The first switch found set replaces four fields together and ends the loop. With both vga and
  // mda set the record is the 480-row colour one, and pixelColumns stays 640.
  for (const DisplaySwitch& sw : kDisplaySwitches) {
    if (!(switches.*sw.flag)) continue;
    d.adapterKind = sw.adapterKind;
    d.videoSegment = sw.videoSegment;
    d.maxColour = sw.maxColour;
    d.pixelRows = sw.pixelRows;
    if (sw.adapterKind == kMda) d.pixelColumns = 0;
    break;
  }
  return d;
}

void DetectDisplay(Ui& ui) {
  platform::Capabilities caps;
  // With no console the default-constructed capabilities are used, so the switches still apply and
  // a record is still stored.
  if (ui.screen.console) caps = ui.screen.console->capabilities();
  ui.display = DetectDisplay(caps, ui.switches);
}

Colours MakeColours(int maxColour, int adapterCode, bool monochromeSwitch) {
  Colours c;
  const bool colour = maxColour > 1;
  c.maxColour = static_cast<int16_t>(maxColour);
  for (int i = 0; i < 16; ++i) {
    c.FgMap[static_cast<std::size_t>(i)] = static_cast<int16_t>(colour ? i : 7);
    // Backgrounds repeat after eight, so colour 12 maps to background 4. On a monochrome display
    // each background becomes 0 and each foreground 7.
    c.BgMap[static_cast<std::size_t>(i)] = static_cast<int16_t>(colour ? i % 8 : 0);
  }
  c.defaultFg = c.FgMap[7];
  c.defaultBg = c.BgMap[1];
  c.normal = MakeAttribute(c.defaultFg, c.defaultBg);
  c.reverse = MakeAttribute(c.defaultBg, c.defaultFg);
  c.bright = Brighten(c.normal);
  c.dim = MakeAttribute(8, c.defaultBg);

  // Going through the maps keeps scheme colours within what the display record allows.
  auto on = [&c](int fg, int bg) -> int16_t {
    return MakeAttribute(c.FgMap[static_cast<std::size_t>(fg)], c.BgMap[static_cast<std::size_t>(bg)]);
  };
  if (colourSchemeAdapter(adapterCode) && !monochromeSwitch) {
    fillScheme(c.menuScheme, adapterCode,
               {on(7, 1), on(7, 1), on(7, 1), on(8, 1), on(1, 7), on(0, 4), on(7, 1)});
    fillScheme(c.boxScheme, adapterCode,
               {on(0, 3), on(0, 3), on(0, 3), on(8, 3), on(7, 0), on(0, 4), on(14, 1)});
  } else {
    // 112 is 7 * 16, which in the standard text attribute layout is black on light grey, the
    // reverse of 7.
    const SchemeBody mono{7, 7, 7, 8, 112, 8, c.normal};
    fillScheme(c.menuScheme, adapterCode, mono);
    fillScheme(c.boxScheme, adapterCode, mono);
  }
  return c;
}

void SetUpColours(Ui& ui) {
  ResetMouse(ui);
  ui.colours = MakeColours(ui.display.maxColour, DisplayAdapter(ui), ui.switches.mda);
}

// No screen character set is ever loaded: the terminal shows code page 437
// through its own fonts.
void SetUpDisplay(Ui& ui) {
  DetectDisplay(ui);
  SetUpColours(ui);
}

}  // namespace pnx
