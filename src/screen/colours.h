// The colour state of the user interface: the two colour maps, the default
// colours, the four standard attributes and the two colour schemes. The shell
// fills it once at start-up from the display it finds; the kit only reads it.
#pragma once

#include <array>
#include <cstdint>

namespace pnx {

// The display record: what was detected, after the command-line overrides.
struct DisplayInfo {
  int16_t videoSegment = static_cast<int16_t>(0xB800);
  int16_t adapterKind = 3;  // 0 MDA, 1 CGA, 2 EGA, 3 VGA
  int16_t maxColour = 15;   // above 1 means colour
  int16_t rows = 25;
  int16_t columns = 80;
  int16_t pixelRows = 480;
  int16_t pixelColumns = 640;
  int16_t coprocessor = 1;
};

// A colour scheme of ten words; menus use word 0 (adapter code), 2 (frame),
// 3 (items), 5 (highlight).
using MenuColours = std::array<int16_t, 10>;

struct Colours {
  std::array<int16_t, 16> FgMap{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
  std::array<int16_t, 16> BgMap{};
  int16_t defaultFg = 7;
  int16_t defaultBg = 0;
  uint8_t normal = 0x07;   // default foreground on default background
  uint8_t reverse = 0x70;  // default background on default foreground
  uint8_t bright = 0x0F;   // default foreground + 8 on default background
  uint8_t dim = 0x08;      // 8 on default background
  MenuColours menuScheme{};  // first scheme: menus of the main menu tree
  MenuColours boxScheme{};   // second scheme: message boxes, output-window lists
  bool colour() const { return maxColour > 1; }
  int16_t maxColour = 15;
};

}  // namespace pnx
