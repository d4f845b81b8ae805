// Message boxes, titled frames, the sliding-in text of the title screen and
// case-blind text replacement.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/colours.h"
#include "screen/ui.h"

namespace pnx {

// Widest text a message box can hold: the box, width + 4 columns wide, and
// its two shadow columns then fit on the 80 columns.
constexpr int kMaxBoxTextWidth = 74;
constexpr int kMaxBoxLines = 23;

// Non-empty text: draws a centred, shadowed double-line box whose top line is
// at the cursor row, the text word-wrapped to `width` columns, and returns at
// once (the caller reads the keys). The box moves up when it would run past
// the bottom row. Empty text: puts back the screen under the box shown last,
// if any. scheme: word 2 frame attribute, word 3 text attribute.
void MessageBox(Ui& ui, std::string_view text, int width, const MenuColours& scheme);
// Removes the box shown last (the same as MessageBox with an empty text).
void RemoveMessageBox(Ui& ui);

// A message box at `row`, at most `width` wide, over the screen until a key
// is struck; then the screen and the cursor are as they were.
void TellUntilKey(Ui& ui, std::string_view text, int row, int width);

// The lines a message box shows: words wrapped at blanks into lines of at
// most `width` characters, a word longer than the width broken across lines;
// at most 23 lines.
std::vector<std::string> WrapText(std::string_view text, int width);

// Modes of TitledFrame.
namespace framemode {
constexpr int Draw = 0;
constexpr int ClearAndDraw = -1;  // blank the inside first
constexpr int NoPrompt = 3;       // draw nothing; the status line records "no prompt"
}  // namespace framemode

// A single-line frame with `title` in a small tab hanging from its top edge,
// the title in the bright form of `attr`.
void TitledFrame(Ui& ui, int top, int bottom, int left, int right, uint8_t attr,
                 std::string_view title, int mode);

// Prints `text` centred between columns left and right of `row`, sliding in
// from the right, in `attr` (the normal attribute when omitted). Waits by
// clock ticks between steps.
void SlideInText(Ui& ui, int row, int left, int right, std::string_view text, uint8_t attr);
void SlideInText(Ui& ui, int row, int left, int right, std::string_view text);

// Replaces, in place, every occurrence of `old` (a-z matched as A-Z) by
// `replacement`, going on after each inserted text. An empty `old` changes
// nothing.
void ReplaceText(std::string& text, std::string_view old, std::string_view replacement);

}  // namespace pnx
