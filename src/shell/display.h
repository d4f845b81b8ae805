// The display the program runs on and every colour its screens use.
#pragma once

#include "core/switches.h"
#include "platform/console.h"
#include "screen/colours.h"
#include "screen/ui.h"

namespace pnx {

// The display record for a console with these capabilities, after the
// command-line overrides "/VGA", "/EGA", "/CGA" and "/MDA" (the first one
// present, in that order, wins).
DisplayInfo DetectDisplay(const platform::Capabilities& caps, const Switches& switches);
// Fills ui.display from ui's console and switches.
void DetectDisplay(Ui& ui);

// The colour maps, the default colours, the four standard attributes and the
// two colour schemes, for a display of maxColour colours (above 1: colour)
// whose adapter code is adapterCode; "/MDA" keeps the schemes monochrome.
Colours MakeColours(int maxColour, int adapterCode, bool monochromeSwitch);
// Fills ui.colours from ui.display, the console's adapter code and the switches.
void SetUpColours(Ui& ui);

// Both, in start-up order.
void SetUpDisplay(Ui& ui);

}  // namespace pnx
