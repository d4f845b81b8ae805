/*
 * Draws a panel of a title and entries, then reads keys and mouse events until an entry is chosen
 * or Esc gives 0. Each call works out one layout from the place number, the texts and the spacing;
 * drawing, highlighting and click tests share it and so agree on where an entry is. The layout is
 * not kept between calls: running the keys of a panel already on screen computes it again, so
 * entries, place and spacing request must match those it was drawn with.
 */
#include "screen/panel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/keys.h"
#include "screen/keyboard.h"
#include "screen/menu.h"
#include "screen/status.h"

namespace pnx {

namespace {

constexpr uint8_t kShadowAttr = 8;
constexpr int kStatusRow = kRows;

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// One blank column separates the text from the frame on both sides. With x = 4 and w = 20 the left
// frame is at column 2, the text at 4 to 23 and the right frame at 25.
struct PanelLayout {
  int n = 0;
  int x = 1;          // left column of the texts
  int w = 0;          // width of the texts
  int r = 0;          // right frame column
  int titleRow = 0;
  int spacing = 1;
  int bottom = 0;     // bottom frame row
  int entryRow(int i) const { return titleRow + 1 + spacing * i; }
  int left() const { return x - 2; }
  int top() const { return titleRow - 1; }
};

std::string shownEntry(const std::string& entry) { return " " + entry + " "; }

// n must be at least 1, since -1 divides by it. The automatic value is not held to 3: 2 entries
// give 9 and 5 give 3, while 20 give 0, which is raised to 1.
int normalSpacing(int spacing, int n) {
  if (spacing == -1) spacing = 18 / n;
  else if (spacing > 3) spacing = 3;
  return std::max(spacing, 1);
}

// Place 1 puts the text at column 4 and the title on row 2; each further place is 12 columns right
// and 2 rows down. The bottom frame falls where entry n + 1 would stand: place 1 with 5 entries
// and spacing 3 gives 2 + 1 + 3 * 6 = 21.
PanelLayout layOut(int k, const std::vector<std::string>& entries, int n, int& spacing) {
  PanelLayout p;
  p.n = n;
  p.x = std::max(12 * k - 8, 1);
  std::size_t w = entries[0].size();
  for (int i = 1; i <= n; ++i) w = std::max(w, shownEntry(entries[static_cast<std::size_t>(i)]).size());
  p.w = static_cast<int>(std::min<std::size_t>(w, kColumns));
  p.r = p.x + p.w + 1;
  p.titleRow = 2 * k;
  spacing = normalSpacing(spacing, n);
  // The panel stays above the status line whenever a smaller spacing allows it.
  auto bottomFor = [&](int s) { return p.titleRow + 1 + s * (n + 1); };
  while (spacing > 1 && bottomFor(spacing) > kStatusRow - 1) --spacing;
  p.spacing = spacing;
  p.bottom = bottomFor(spacing);
  return p;
}

void writeEntry(Screen& s, const PanelLayout& p, const std::vector<std::string>& entries, int i,
                uint8_t attr) {
  // Cut to the panel's width (at most 80) so a long entry never runs into the next row.
  WriteText(s, p.entryRow(i), p.x,
            shownEntry(entries[static_cast<std::size_t>(i)]).substr(0, static_cast<std::size_t>(p.w)),
            attr);
}

void writeTitle(Screen& s, const PanelLayout& p, const std::string& title, uint8_t attr) {
  // A title longer than the cut width would make this negative, and the cast below would turn that
  // into a huge length.
  int lead = std::max((p.w - static_cast<int>(title.size())) / 2, 0);
  WriteText(s, p.titleRow, p.x, std::string(static_cast<std::size_t>(lead), ' ') + title, attr);
}

void writeEntries(Screen& s, const PanelLayout& p, const std::vector<std::string>& entries,
                  int highlighted, uint8_t normal, uint8_t reverse) {
  for (int i = 1; i <= p.n; ++i)
    writeEntry(s, p, entries, i, i == highlighted ? reverse : normal);
}

void drawPanel(Ui& ui, const PanelLayout& p, const std::vector<std::string>& entries,
               int highlighted, uint8_t normal, uint8_t reverse) {
  Screen& s = ui.screen;
  ClearRect(s, p.top(), p.left(), p.bottom, p.r, normal);
  if (p.w < 72 && p.left() > 0 && p.r <= kColumns) {
    DrawFrame(s, p.top(), p.left(), p.bottom, p.r, 2, normal);
    // Two end pieces and w + 2 line characters span exactly the columns from left() to r, so the
    // ends overwrite the frame's sides and the frame has to be drawn first.
    std::string separator =
        "\xc7" + std::string(static_cast<std::size_t>(p.w + 2), '\xc4') + "\xb6";
    WriteText(s, p.titleRow + 1, p.left(), separator, normal);
  }
  // The shadow is two columns wide, so column r + 2 must still be on the screen.
  if (ui.colours.colour() && p.r < kColumns - 1) {
    PaintRect(s, p.titleRow, p.r + 1, p.bottom, p.r + 2, kShadowAttr);
    if (p.bottom + 1 < kStatusRow)  // the status line keeps its colours
      PaintRect(s, p.bottom + 1, p.x, p.bottom + 1, p.r + 2, kShadowAttr);
  }
  writeTitle(s, p, entries[0], normal);
  writeEntries(s, p, entries, highlighted, normal, reverse);
}

// Ignores case and empty entries. In a panel of up to nine entries, one shared letter makes all
// letter keys just move the bar, even a letter that is unique.
bool sharesFirstLetters(const std::vector<std::string>& entries, int n) {
  std::vector<char> seen;
  for (int i = 1; i <= n; ++i) {
    const std::string& e = entries[static_cast<std::size_t>(i)];
    if (e.empty()) continue;
    char c = upper(e[0]);
    if (std::find(seen.begin(), seen.end(), c) != seen.end()) return true;
    seen.push_back(c);
  }
  return false;
}

// The entry a key chooses or highlights; `chosen` tells whether it is chosen
// at once. 0: the key names no entry.
int entryForLetter(const std::vector<std::string>& entries, int n, int highlighted, char c,
                   bool duplicates, bool& chosen) {
  c = upper(c);
  // Past nine entries the letters carry on where the digits stop, A for 10 and B for 11, and the
  // first letters of the texts play no part.
  if (n > 9) {
    int e = c - 'A' + 10;
    chosen = e >= 10 && e <= n;
    return chosen ? e : 0;
  }
  for (int step = 1; step <= n; ++step) {
    // The search starts after the highlighted entry and reaches that entry last, so repeating a
    // letter steps through its entries: with n = 5 and 4 highlighted the order is 5, 1, 2, 3, 4.
    int i = (highlighted - 1 + step) % n + 1;
    const std::string& e = entries[static_cast<std::size_t>(i)];
    if (!e.empty() && upper(e[0]) == c) {
      chosen = !duplicates;
      return i;
    }
  }
  return 0;
}

// The entry under a click, 0 for none.
int entryAt(const PanelLayout& p, const platform::MouseEvent& e) {
  // Clicks count on the text columns alone; with a spacing above 1, the rows between entries match
  // nothing.
  if (e.col < p.x || e.col >= p.x + p.w) return 0;
  for (int i = 1; i <= p.n; ++i)
    if (e.row == p.entryRow(i)) return i;
  return 0;
}

// Runs the keys; returns the chosen entry or 0 after Esc.
int runPanel(Ui& ui, const PanelLayout& p, const std::vector<std::string>& entries, int current,
             uint8_t normal, uint8_t reverse) {
  const bool duplicates = sharesFirstLetters(entries, p.n);
  auto highlight = [&](int next) {
    if (next == current) return;
    writeEntry(ui.screen, p, entries, current, normal);
    writeEntry(ui.screen, p, entries, next, reverse);
    current = next;
  };
  for (;;) {
    int k = GetKey(ui);
    int chosen = 0;
    if (k == key::Down) highlight(current % p.n + 1);
    else if (k == key::Up) highlight(current == 1 ? p.n : current - 1);
    else if (k == key::Home) highlight(1);
    else if (k == key::End) highlight(p.n);
    else if (k == key::Enter) chosen = current;
    else if (k == key::Esc) return 0;
    else if (k == key::F1) {
      if (ui.onHelp) ui.onHelp(ui);
      StatusLine(ui, msg::MainPanel);
    } else if (k == key::AltF) {
      if (ui.onFiles) ui.onFiles(ui);
      // Whatever the hook did to the cursor and the status line, the panel goes on with its own
      // settings.
      ShowCursor(ui.screen, false);
      StatusLine(ui, msg::MainPanel);
    } else if (k <= key::F2 && k >= key::F10) {
      // Key codes fall as the key number rises, so F2 gives 2 and the next lower code gives 3. F1
      // is help, so no function key chooses entry 1.
      int e = key::F2 - k + 2;
      if (e <= p.n) chosen = e;
    } else if (k == key::Mouse) {
      const platform::MouseEvent e = LastMouse(ui);
      if (e.action == platform::MouseAction::WheelDown) highlight(current % p.n + 1);
      if (e.action == platform::MouseAction::WheelUp) highlight(current == 1 ? p.n : current - 1);
      if (e.action == platform::MouseAction::Click) chosen = entryAt(p, e);
    } else if (k >= '1' && k <= '9') {
      if (k - '0' <= p.n) chosen = k - '0';
    } else if (k > 64 && k <= 255) {
      // Needs its initial value, because entryForLetter can return 0 without setting it.
      bool now = false;
      int e = entryForLetter(entries, p.n, current, static_cast<char>(k), duplicates, now);
      if (e != 0) highlight(e);
      if (now) chosen = e;
    }
    if (chosen != 0) {
      // A digit, function key or click can choose an entry away from the bar, so the bar moves
      // there before the return.
      highlight(chosen);
      return chosen;
    }
  }
}

}  // namespace

void MainMenuPanel(Ui& ui, int& position, std::vector<std::string>& entries, int& background,
                   int& foreground, int& spacing, int& choice) {
  StatusLine(ui, msg::MainPanel);
  ShowCursor(ui.screen, false);
  if (entries.empty()) entries.emplace_back();
  const int n = LastNonEmpty(entries);
  // Has to come before layOut, which may divide by n.
  if (n == 0) {
    choice = 0;
    StatusLine(ui, msg::Blank);
    return;
  }
  const int k = std::max(std::abs(position), 1);
  const PanelLayout p = layOut(k, entries, n, spacing);
  const uint8_t normal = MakeAttribute(foreground, background);
  const uint8_t reverse = MakeAttribute(background, foreground);
  // A negative choice asks for drawing alone and is still negative on return. A first entry of 0
  // or beyond n becomes 1.
  const bool drawOnly = choice < 0;
  int current = drawOnly ? -choice : choice;
  if (current < 1 || current > n) current = 1;

  // A negative position rewrites just the entry rows, which puts the bar on the requested entry
  // without clearing the panel.
  if (position > 0) drawPanel(ui, p, entries, current, normal, reverse);
  else writeEntries(ui.screen, p, entries, current, normal, reverse);
  if (!drawOnly) {
    writeTitle(ui.screen, p, entries[0], Brighten(normal));
    choice = runPanel(ui, p, entries, current, normal, reverse);
    // Dimming covers the chosen row too, so that row is rewritten bright afterwards. After Esc the
    // panel keeps its colours.
    if (choice != 0 && ui.colours.colour()) {
      PaintRect(ui.screen, p.top(), p.left(), p.bottom, p.r, ui.colours.dim);
      writeEntry(ui.screen, p, entries, choice, Brighten(normal));
    }
  }
  StatusLine(ui, msg::Blank);
}

PanelResult ShowMainMenuPanel(Ui& ui, std::vector<std::string>& entries,
                              const PanelRequest& request) {
  const int place = std::max(request.position, 1);
  int position = request.mode == PanelMode::RunShown ? -place : place;
  int background = request.background, foreground = request.foreground;
  int spacing = request.spacing;
  // The sign carries the draw-only request and 0 has no sign, so 0 is raised to 1 and passed as
  // -1.
  int choice = request.mode == PanelMode::DrawOnly ? -std::max(request.choice, 1) : request.choice;
  MainMenuPanel(ui, position, entries, background, foreground, spacing, choice);
  PanelResult result;
  result.choice = choice < 0 ? -choice : choice;
  result.spacing = spacing;
  return result;
}

}  // namespace pnx
