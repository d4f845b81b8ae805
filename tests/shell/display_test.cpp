/*
 * Checks how a terminal's capabilities and the command-line switches become display facts, and how
 * those lead to colour maps, attributes and menu schemes. DetectDisplay and MakeColours are first
 * tested alone with tables of cases. The last tests go through SetUpDisplay, which fills both the
 * display and colours of a Ui, so the console and switches have to be in place before it is
 * called.
 */
#include "shell/display.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/adapter.h"
#include "screen/video.h"

namespace pnx {
namespace {

constexpr platform::Capabilities kColourTerminal{16, true};
constexpr platform::Capabilities kMonoTerminal{2, false};

TEST(DisplayDetection, FromTheConsoleAndTheSwitches) {
  struct Case {
    platform::Capabilities caps;
    const char* commandLine;
    int16_t kind, segment, maxColour, pixelRows, pixelColumns;
  };
  // 0xB800 is 47104, beyond the int16_t maximum of 32767, so the cast keeps the same 16 bits as a
  // negative number, -18432.
  const int16_t colour = static_cast<int16_t>(0xB800), mono = static_cast<int16_t>(0xB000);
  // A switch outweighs the terminal: /CGA on the monochrome one still gives the colour segment and
  // 15. Monochrome found from the terminal has 640 pixel columns, but /MDA gives 0.
  const Case cases[] = {
      {kColourTerminal, "", 3, colour, 15, 480, 640},
      {kMonoTerminal, "", 0, mono, 1, 0, 640},
      {kColourTerminal, "/EGA", 2, colour, 15, 350, 640},
      {kMonoTerminal, "/CGA", 1, colour, 15, 200, 640},
      {kColourTerminal, "/MDA", 0, mono, 1, 0, 0},
      {kColourTerminal, "/CGA /VGA", 3, colour, 15, 480, 640},  // VGA is tested first
      {kColourTerminal, "/MDA /EGA", 2, colour, 15, 350, 640},
  };
  for (const Case& c : cases) {
    DisplayInfo d = DetectDisplay(c.caps, ParseSwitches(c.commandLine));
    EXPECT_EQ(d.adapterKind, c.kind) << c.commandLine;
    EXPECT_EQ(d.videoSegment, c.segment) << c.commandLine;
    EXPECT_EQ(d.maxColour, c.maxColour) << c.commandLine;
    EXPECT_EQ(d.pixelRows, c.pixelRows) << c.commandLine;
    EXPECT_EQ(d.pixelColumns, c.pixelColumns) << c.commandLine;
    EXPECT_EQ(d.rows, 25);
    EXPECT_EQ(d.columns, 80);
    EXPECT_EQ(d.coprocessor, 1);
  }
}

TEST(ColourSetUp, ColourDisplay) {
  Colours c = MakeColours(15, adapter::VgaColour, false);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(c.FgMap[i], i);
    // Backgrounds fold onto the first eight colours, so 12 becomes 4.
    EXPECT_EQ(c.BgMap[i], i % 8);
  }
  EXPECT_EQ(c.defaultFg, 7);
  EXPECT_EQ(c.defaultBg, 1);
  // An attribute holds the background in its high four bits and the foreground in the low four: 1
  // * 16 + 7 = 0x17. Reverse swaps the two, and bright adds 8 to the foreground.
  EXPECT_EQ(c.normal, 0x17);
  EXPECT_EQ(c.reverse, 0x71);
  EXPECT_EQ(c.bright, 0x1f);
  EXPECT_EQ(c.dim, 0x18);
  EXPECT_TRUE(c.colour());
  const MenuColours menus{7, 0x17, 0x17, 0x17, 0x18, 0x71, 0x40, 0x17, 12, 0};
  const MenuColours boxes{7, 0x30, 0x30, 0x30, 0x38, 0x07, 0x40, 0x1e, 12, 0};
  EXPECT_EQ(c.menuScheme, menus);
  EXPECT_EQ(c.boxScheme, boxes);
}

// Every colour maps to 7 on 0, so any pair passed through the maps ends as 0x07, and menus and
// boxes share one scheme.
TEST(ColourSetUp, MonochromeMakesEverythingWhiteGreyOrInverse) {
  Colours c = MakeColours(1, adapter::Mda, false);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(c.FgMap[i], 7);
    EXPECT_EQ(c.BgMap[i], 0);
  }
  EXPECT_EQ(c.normal, 0x07);
  EXPECT_EQ(c.reverse, 0x70);
  EXPECT_EQ(c.bright, 0x0f);
  EXPECT_EQ(c.dim, 0x08);
  const MenuColours mono{1, 7, 7, 7, 8, 112, 8, 0x07, 12, 0};
  EXPECT_EQ(c.menuScheme, mono);
  EXPECT_EQ(c.boxScheme, mono);
}

TEST(ColourSetUp, SchemesFollowTheAdapterCodeMapsFollowMaxColour) {
  // The maps depend on maxColour alone, while the schemes depend on the adapter code and the /MDA
  // switch, so either can be monochrome without the other. Entry 8 follows the code only: EgaMono
  // has 7 with monochrome schemes, and EgaColour has 7 with coloured ones.
  struct Case { int maxColour, code; const char* commandLine; bool colourMaps, colourSchemes; int16_t word8; };
  const Case cases[] = {
      {15, adapter::VgaColour, "/MDA", true, false, 12},  // the switch makes the schemes monochrome
      {15, adapter::Mda, "", true, false, 12},
      {1, adapter::VgaMono, "", false, true, 12},
      {15, adapter::Cga, "", true, true, 7},
      {15, adapter::EgaMono, "", true, false, 7},
      {15, adapter::EgaColour, "", true, true, 7},
      {15, adapter::EgaSwitchColour, "", true, false, 12},
      {15, adapter::VgaOnColourController, "", true, true, 12},
  };
  for (const Case& c : cases) {
    Colours k = MakeColours(c.maxColour, c.code, ParseSwitches(c.commandLine).mda);
    EXPECT_EQ(k.FgMap[4] == 4, c.colourMaps) << c.code;
    // 112 is 0x70, the inverse attribute that entry 5 holds in a monochrome scheme.
    EXPECT_EQ(k.menuScheme[5] != 112, c.colourSchemes) << c.code;
    EXPECT_EQ(k.menuScheme[0], c.code);
    EXPECT_EQ(k.boxScheme[0], c.code);
    EXPECT_EQ(k.menuScheme[8], c.word8) << c.code;
    EXPECT_EQ(k.boxScheme[8], c.word8) << c.code;
  }
}

TEST(ColourSetUp, MdaSwitchOnAColourTerminalGivesWhiteOnBlack) {
  platform::HeadlessConsole console;
  console.setCapabilities(kColourTerminal);
  Ui ui;
  ui.screen.console = &console;
  // Must be set before SetUpDisplay, which reads it for both the display and the colours.
  ui.switches.mda = true;
  SetUpDisplay(ui);
  EXPECT_EQ(ui.display.pixelColumns, 0);
  EXPECT_FALSE(ui.colours.colour());
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(MakeAttribute(ui.colours.FgMap[i], ui.colours.BgMap[i]), 0x07) << i;
  EXPECT_EQ(ui.colours.menuScheme[5], 112);
  EXPECT_EQ(ui.colours.boxScheme[5], 112);
  // The switch changes the colours but not the adapter code, which still reflects the colour
  // terminal.
  EXPECT_EQ(ui.colours.menuScheme[0], adapter::VgaColour);
}

TEST(ColourSetUp, PlainColourTerminal) {
  platform::HeadlessConsole console;
  // No capabilities or switches are set here, so the results rest on the defaults of
  // HeadlessConsole and Ui.
  Ui ui;
  ui.screen.console = &console;
  SetUpDisplay(ui);
  EXPECT_EQ(ui.display.adapterKind, 3);
  EXPECT_EQ(ui.colours.normal, 0x17);
  EXPECT_EQ(ui.colours.boxScheme[3], 0x30);
}

}  // namespace
}  // namespace pnx
