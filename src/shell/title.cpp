#include "shell/title.h"

#include <string>
#include <string_view>

#include "screen/boxes.h"
#include "screen/video.h"

namespace pnx {

namespace {

constexpr int kSingleLine = 1;
constexpr int kTitleLeft = 4, kTitleRight = 31;  // the title lines centre between these
constexpr int kBoxBottom = 14, kBoxRight = 36;   // the title box, top left at (1, 1)

struct TitleLine { int row; std::string_view text; };
constexpr TitleLine kTitleLines[] = {
    {4, "***** PNX 2.2 *****"},
    {6, "A Fancy Calculator"},
    {7, "for "},
    {8, "Collective Bargaining"},
    {10, "Cost model for"},
    {11, "bargaining teams"},
    {12, "Version 2.2"},
};
// Of even length, like the 26 columns inside the innermost frame: as many
// blanks on either side.
constexpr std::string_view kRestingCredit = "A negotiation exercise";

// The animation's clock. A key pressed during it ends the wait and is used
// up: the console is set aside, so the rest is drawn at once without
// waiting, and given back when the title is done.
class TitleClock {
 public:
  explicit TitleClock(Ui& ui) : ui_(ui), console_(ui.screen.console) {}
  ~TitleClock() { ui_.screen.console = console_; }
  TitleClock(const TitleClock&) = delete;
  TitleClock& operator=(const TitleClock&) = delete;

  // Waits the ticks unless a key comes first (0 ticks: only looks for one).
  void wait(int ticks) {
    platform::Console* console = ui_.screen.console;
    if (!console) return;
    ui_.screen.present();
    console->waitTicksUnlessKey(ticks);
    if (console->pollKey() != 0) ui_.screen.console = nullptr;
  }

 private:
  Ui& ui_;
  platform::Console* console_;
};

void clearScreen(Ui& ui) {
  ClearRect(ui.screen, 1, 1, kRows, kColumns, ui.colours.normal);
  LocateCursor(ui.screen, 1, 1);
}

void drawTitleBox(Ui& ui, TitleClock& clock) {
  DrawFrame(ui.screen, 1, 1, kBoxBottom, kBoxRight, kSingleLine, ui.colours.normal);
  DrawFrame(ui.screen, 2, 3, 13, 34, kSingleLine, ui.colours.normal);
  for (const TitleLine& line : kTitleLines) {
    SlideInText(ui, line.row, kTitleLeft, kTitleRight, line.text, ui.colours.normal);
    clock.wait(0);
  }
}

// The box moves four columns right and one row down per step to rows 12-25,
// columns 45-80, then the trail it leaves is wiped.
void slideBoxDiagonally(Ui& ui, const RectBuffer& box, TitleClock& clock) {
  Screen& s = ui.screen;
  for (int m = 2; m <= 12; ++m) {
    ClearRect(s, m, 4 * (m - 2) + 3, m + 11, 4 * (m - 2) + 37, ui.colours.normal);
    int left = 4 * (m - 1) + 1;
    RestoreRect(s, m, left, m + kBoxBottom - 1, left + kBoxRight - 1, box);
    clock.wait(2);
  }
  for (int m = 1; m <= 11; ++m) {
    int left = 4 * (m - 1) + 1;
    ClearRect(s, m, left, m, left + kBoxRight - 1, ui.colours.normal);
    ClearRect(s, m, left, m + 13, left + 3, ui.colours.normal);
    clock.wait(2);
  }
}

// Frames open inwards in the lower right; all but the innermost close again.
void openFrames(Ui& ui, TitleClock& clock) {
  const uint8_t erase = MakeAttribute(ui.colours.defaultBg, ui.colours.defaultBg);
  for (int m = 0; m <= 4; ++m) {
    DrawFrame(ui.screen, m + 12, m + 45, 25 - m, 80 - m, kSingleLine, ui.colours.normal);
    clock.wait(2);
  }
  for (int m = 0; m <= 3; ++m) {
    // Blanks rather than lines in the invisible colour, so no stray glyph
    // stays under the menus drawn later.
    DrawFrame(ui.screen, m + 12, m + 45, 25 - m, 80 - m, ' ', erase);
    clock.wait(2);
  }
}

// Centred inside the innermost frame (columns 49-76), where the block
// shows it: columns 50 to 73 would leave it two columns left of the middle.
void writeRestingCredit(Ui& ui) {
  constexpr int kLeft = 50, kWidth = 26;
  int col = kLeft + (kWidth - static_cast<int>(kRestingCredit.size())) / 2;
  WriteText(ui.screen, 20, col, kRestingCredit, ui.colours.bright);
}

// The block steps one row down and one column right three times.
void stepBlockDown(Ui& ui, TitleClock& clock) {
  constexpr int kTop = 16, kLeft = 45, kBottom = 21, kRight = 76;
  RectBuffer block;
  SaveRect(ui.screen, kTop, kLeft, kBottom, kRight, block);
  for (int r = 1; r <= 3; ++r) {
    ClearRect(ui.screen, kTop + r - 1, kLeft + r - 1, kBottom + r - 1, kRight + r - 1, ui.colours.normal);
    RestoreRect(ui.screen, kTop + r, kLeft + r, kBottom + r, kRight + r, block);
    clock.wait(4);
  }
  clearScreen(ui);
  RestoreRect(ui.screen, kTitleBlockTop, kTitleBlockLeft, kTitleBlockBottom, kTitleBlockRight, block);
}

}  // namespace

void ShowTitle(Ui& ui) {
  clearScreen(ui);
  if (ui.switches.noLogo) return;
  TitleClock clock(ui);
  drawTitleBox(ui, clock);
  clock.wait(24);
  RectBuffer box;
  SaveRect(ui.screen, 1, 1, kBoxBottom, kBoxRight, box);
  slideBoxDiagonally(ui, box, clock);
  openFrames(ui, clock);
  writeRestingCredit(ui);
  stepBlockDown(ui, clock);
}

}  // namespace pnx
