/*
 * Checks that the reported display adapter and video mode follow the console's colour count, using
 * a fresh console and Ui for each case.
 */
#include "screen/adapter.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace pnx {
namespace {

TEST(Adapter, ColourTerminalsAreColourVgaMonochromeOnesAreMda) {
  struct Case { int colours; int code; int mode; };
  const Case cases[] = {{16, adapter::VgaColour, 3}, {8, adapter::VgaColour, 3}, {2, adapter::Mda, 7}};
  for (const Case& c : cases) {
    platform::HeadlessConsole console;
    console.setCapabilities({c.colours, true});
    Ui ui;
    ui.screen.console = &console;
    EXPECT_EQ(DisplayAdapter(ui), c.code) << c.colours;
    VideoMode v = VideoState(ui.screen);
    EXPECT_EQ(v.mode, c.mode);
    EXPECT_EQ(v.page, 0);
    EXPECT_EQ(v.rows, 25);
    EXPECT_EQ(v.columns, 80);
    EXPECT_EQ(v.pageSize, 4096);
    EXPECT_EQ(ResetMouse(ui), 0);
  }
  // A default Screen, given no console here, is reported as colour VGA.
  EXPECT_EQ(DisplayAdapter(Screen{}), adapter::VgaColour);
}

}  // namespace
}  // namespace pnx
