#include "screen/menu.h"

#include <algorithm>

#include "platform/filekit.h"
#include "platform/keys.h"
#include "screen/editfield.h"
#include "screen/keyboard.h"
#include "screen/status.h"

namespace pnx {

namespace {

constexpr uint8_t kShadowAttr = 8;
constexpr uint8_t kArrowUp = 24, kArrowDown = 25, kTrack = 178, kMarker = 8;
constexpr uint8_t kSeparatorLine = 196;
constexpr char kNewFileItem[] = "< NEW >";
constexpr int kNewNameLength = 8;

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// PrintAtPosition's display selector for the scheme's adapter code; a scheme
// without a valid code still draws (direct writes).
int displayFor(const MenuColours& colours) {
  int code = colours[0];
  return (code >= 1 && code <= 11) ? -code : 3;
}

// The frame attribute's background as foreground and its foreground, without
// the bright bit, as background.
uint8_t reversed(uint8_t attr) {
  return static_cast<uint8_t>(((attr >> 4) & 0x07) | ((attr & 0x07) << 4));
}

bool isSeparator(const std::string& item) {
  std::size_t at = item.find_first_not_of(' ');
  return at != std::string::npos && static_cast<uint8_t>(item[at]) == kSeparatorLine;
}

// The item's character at the hot-letter position, in upper case (0: none).
char hotChar(const std::string& item, int position) {
  std::size_t at = static_cast<std::size_t>(position - 1);
  return at < item.size() ? upper(item[at]) : '\0';
}

bool isTypable(char c) { return c >= 33 && c <= 126; }

// Everything one call of MenuPick works on.
struct MenuRun {
  Ui& ui;
  MenuLevel& lv;
  std::vector<std::string>& items;
  int n;
  int& selection;
  uint8_t frame, item, highlight;
  int display;
};

int visible(const MenuRun& m) { return m.lv.visibleRows(); }

void print(MenuRun& m, const std::string& text, uint8_t attr, int row, int col) {
  PrintAtPosition(m.ui.screen, text, attr, m.display, row, col);
}

int computeWidth(std::vector<std::string>& items, int n) {
  std::size_t width = 0;
  for (int i = 1; i <= n; ++i) {
    std::string& text = items[static_cast<std::size_t>(i)];
    if (!text.empty() && text[0] != ' ') text.insert(text.begin(), ' ');
    width = std::max(width, text.size());
  }
  return static_cast<int>(width);
}

bool hasDuplicateHotLetters(const std::vector<std::string>& items, int n, int position) {
  std::vector<char> seen;
  for (int i = 1; i <= n; ++i) {
    char c = hotChar(items[static_cast<std::size_t>(i)], position);
    if (!isTypable(c)) continue;  // a letter nobody can type cannot clash
    if (std::find(seen.begin(), seen.end(), c) != seen.end()) return true;
    seen.push_back(c);
  }
  return false;
}

// Places the box at (row, col), keeping it and its frame on the screen.
void layOut(MenuLevel& lv, int n, int width, int bottomBound, int row, int col) {
  lv.width = std::clamp(width, 1, kColumns - 4);
  lv.left = std::clamp(col, 1, kColumns - 3 - lv.width);
  lv.right = lv.left + lv.width + 3;
  lv.top = std::clamp(row, 1, bottomBound - 2);
  lv.first = lv.top + 1;
  lv.last = lv.first + n - 1;
  lv.scrolling = lv.last >= bottomBound;
  if (lv.scrolling) lv.last = bottomBound - 1;
  lv.barLeft = lv.left + 1;
  lv.barRight = lv.left + lv.width + 2;
  lv.barRow = 0;
  lv.markerRow = 0;
  lv.itemCount = n;
}

int boxBottom(const MenuLevel& lv) { return lv.last + 1; }

void saveUnder(Ui& ui, MenuLevel& lv) {
  SaveRect(ui.screen, lv.top, lv.left, lv.last + 2, lv.right + 2, lv.saved);
  lv.drawn = true;
}

void restoreUnder(Ui& ui, MenuLevel& lv) {
  if (!lv.drawn) return;
  RestoreRect(ui.screen, lv.top, lv.left, lv.last + 2, lv.right + 2, lv.saved);
  lv.saved.clear();
  lv.saved.shrink_to_fit();
  lv.drawn = false;
}

// The item texts of the visible rows, blank-padded to the item area.
void drawItems(MenuRun& m, uint8_t attr) {
  const MenuLevel& lv = m.lv;
  for (int r = 0; r < visible(m); ++r) {
    int index = lv.offset + r + 1;
    std::string text = index <= m.n ? m.items[static_cast<std::size_t>(index)] : "";
    text.resize(static_cast<std::size_t>(lv.width + 1), ' ');
    print(m, text, attr, lv.first + r, lv.left + 2);
  }
}

// The right frame column: a plain line, or the scroll arrows and track.
void drawRightColumn(MenuRun& m) {
  const MenuLevel& lv = m.lv;
  for (int row = lv.first; row <= lv.last; ++row) {
    if (!lv.scrolling) {
      print(m, "\xba", m.frame, row, lv.right);
      continue;
    }
    uint8_t glyph = row == lv.last ? kArrowDown : row == lv.first ? kArrowUp : kTrack;
    print(m, std::string(1, static_cast<char>(glyph)), reversed(m.frame), row, lv.right);
  }
}

void drawBox(MenuRun& m) {
  MenuLevel& lv = m.lv;
  std::string line(static_cast<std::size_t>(lv.width + 2), '\xcd');
  print(m, "\xc9" + line + "\xbb", m.frame, lv.top, lv.left);
  for (int row = lv.first; row <= lv.last; ++row) print(m, "\xba ", m.frame, row, lv.left);
  drawItems(m, m.item);
  drawRightColumn(m);
  print(m, "\xc8" + line + "\xbc", m.frame, boxBottom(lv), lv.left);
  if (m.ui.colours.colour()) {
    PaintRect(m.ui.screen, lv.first, lv.right + 1, boxBottom(lv), lv.right + 2, kShadowAttr);
    PaintRect(m.ui.screen, boxBottom(lv) + 1, lv.left + 2, boxBottom(lv) + 1, lv.right + 2,
              kShadowAttr);
  }
}

// Keeps the offset within the list and the selection on a visible row.
void keepVisible(MenuRun& m) {
  MenuLevel& lv = m.lv;
  int v = visible(m);
  if (m.selection - lv.offset > v) lv.offset = m.selection - v;
  if (m.selection <= lv.offset) lv.offset = m.selection - 1;
  lv.offset = std::clamp(lv.offset, 0, std::max(m.n - v, 0));
}

// Brings an item chosen by letter or digit into view as the last visible row.
void showAsLast(MenuRun& m) {
  MenuLevel& lv = m.lv;
  int v = visible(m);
  if (m.selection <= lv.offset || m.selection > lv.offset + v)
    lv.offset = std::max(m.selection - v, 0);
  keepVisible(m);
}

void paintBar(MenuRun& m) {
  MenuLevel& lv = m.lv;
  drawItems(m, kKeepAttribute);
  int row = lv.first + m.selection - lv.offset - 1;
  if (lv.barRow != 0 && lv.barRow != row)
    PaintRect(m.ui.screen, lv.barRow, lv.barLeft, lv.barRow, lv.barRight, m.item);
  PaintRect(m.ui.screen, row, lv.barLeft, row, lv.barRight, m.highlight);
  lv.barRow = row;
  int v = visible(m);
  if (!lv.scrolling || v < 3) return;  // no track between the arrows to mark
  int markerRow = (v - 3) * m.selection / (m.n - 1) + lv.first + 1;
  if (lv.markerRow != 0 && lv.markerRow != markerRow)
    print(m, std::string(1, static_cast<char>(kTrack)), reversed(m.frame), lv.markerRow, lv.right);
  print(m, std::string(1, static_cast<char>(kMarker)), m.frame, markerRow, lv.right);
  lv.markerRow = markerRow;
}

void moveUp(MenuRun& m) {
  int i = m.selection;
  for (int tries = 0; tries < m.n; ++tries) {
    if (i == 1) {
      if (m.lv.scrolling) return;
      i = m.n;
    } else {
      --i;
    }
    if (!isSeparator(m.items[static_cast<std::size_t>(i)])) {
      m.selection = i;
      break;
    }
  }
  keepVisible(m);
}

void moveDown(MenuRun& m) {
  int i = m.selection;
  for (int tries = 0; tries < m.n; ++tries) {
    if (i == m.n) {
      if (m.lv.scrolling) return;
      i = 1;
    } else {
      ++i;
    }
    if (!isSeparator(m.items[static_cast<std::size_t>(i)])) {
      m.selection = i;
      break;
    }
  }
  keepVisible(m);
}

// Moves the page and the selection together, so the bar stays on its row.
void movePage(MenuRun& m, int newOffset) {
  newOffset = std::clamp(newOffset, 0, std::max(m.n - visible(m), 0));
  m.selection = std::clamp(m.selection + newOffset - m.lv.offset, 1, m.n);
  m.lv.offset = newOffset;
  keepVisible(m);
}

void pageUp(MenuRun& m) {
  if (m.lv.offset == 0) return;
  movePage(m, m.lv.offset - visible(m));
}

void pageDown(MenuRun& m) {
  int v = visible(m), off = m.lv.offset;
  movePage(m, off + 2 * v < m.n ? off + v : m.n - v);
}

// Next item, after the highlighted one and wrapping round once, whose hot
// letter is c; 0 when none.
int findHotLetter(const MenuRun& m, char c) {
  for (int step = 1; step <= m.n; ++step) {
    int i = (m.selection - 1 + step) % m.n + 1;
    if (hotChar(m.items[static_cast<std::size_t>(i)], m.lv.hotPosition) == c) return i;
  }
  return 0;
}

bool offersNewFile(const MenuRun& m) {
  return m.selection == 1 && m.items[1].find(kNewFileItem) != std::string::npos;
}

bool acceptableNewName(const std::string& name) { return platform::IsPlainName(name); }

// Lets the user type a new file name over the first item. False after Esc,
// with the first item as it was.
bool typeNewName(MenuRun& m) {
  const std::string old = m.items[1];
  const int prompt = m.ui.status.current;
  bool accepted = false;
  for (;;) {
    m.items[1].clear();
    // The old text may be wider than the new name's field: none of it stays.
    print(m, std::string(static_cast<std::size_t>(m.lv.width), ' '), m.highlight, m.lv.first, m.lv.left + 2);
    std::string name;
    int exitKey = 0;
    LocateCursor(m.ui.screen, m.lv.first, m.lv.left + 2);
    EditField(m.ui, name, kNewNameLength, false, true, exitKey, m.highlight);
    if (exitKey == fieldexit::Cancel) {
      m.items[1] = old;
      break;
    }
    if (acceptableNewName(name)) {
      m.items[1] = name;
      accepted = true;
      break;
    }
  }
  drawItems(m, kKeepAttribute);
  StatusLine(m.ui, prompt);
  return accepted;
}

// Greys the whole box, leaving the chosen item (if any) bright.
void dimBox(MenuRun& m, bool markChoice) {
  if (!m.ui.colours.colour()) return;
  MenuLevel& lv = m.lv;
  PaintRect(m.ui.screen, lv.top, lv.left, boxBottom(lv), lv.right, m.ui.colours.dim);
  if (markChoice && lv.barRow != 0)
    PaintRect(m.ui.screen, lv.barRow, lv.barLeft + 1, lv.barRow, lv.barRight - 1,
              Brighten(m.item));
}

// The item under a click inside the box, 0 for none (or a separator).
int ItemAt(const MenuRun& m, const platform::MouseEvent& e) {
  const MenuLevel& lv = m.lv;
  if (e.row < lv.first || e.row >= lv.first + visible(m) || e.col < lv.barLeft || e.col > lv.barRight) return 0;
  const int i = lv.offset + e.row - lv.first + 1;
  return i <= m.n && !isSeparator(m.items[static_cast<std::size_t>(i)]) ? i : 0;
}

enum class Outcome { Chosen, Escaped };

Outcome runKeys(MenuRun& m, std::string& key) {
  for (;;) {
    paintBar(m);
    int k = AwaitKey(m.ui);
    bool choose = false;
    switch (k) {
      case key::Enter: choose = true; break;
      case key::Esc:
        key = KeyText(k);
        return Outcome::Escaped;
      case key::Up: moveUp(m); break;
      case key::Down: moveDown(m); break;
      case key::PgUp: pageUp(m); break;
      case key::PgDn: pageDown(m); break;
      case key::Home:
        m.selection = 1;
        m.lv.offset = 0;
        break;
      case key::End:
        m.selection = m.n;
        m.lv.offset = std::max(m.n - visible(m), 0);
        break;
      case key::F1:
        if (m.ui.onHelp) m.ui.onHelp(m.ui);
        break;
      case key::Mouse: {
        // The wheel moves as the arrows do; a click chooses as Enter does.
        const platform::MouseEvent e = LastMouse(m.ui);
        if (e.action == platform::MouseAction::WheelUp) moveUp(m);
        if (e.action == platform::MouseAction::WheelDown) moveDown(m);
        if (e.action != platform::MouseAction::Click) break;
        if (const int i = ItemAt(m, e)) {
          m.selection = i;
          choose = true;
          k = key::Enter;
        }
        break;
      }
      default:
        if (k >= '1' && k <= '9') {
          if (k - '0' > m.n) break;
          m.selection = k - '0';
          showAsLast(m);
          choose = true;
        } else if (k >= 33 && k <= 126) {
          int found = findHotLetter(m, upper(static_cast<char>(k)));
          if (found == 0) break;
          m.selection = found;
          showAsLast(m);
          choose = !m.lv.duplicateHotLetters;
        }
    }
    if (!choose) continue;
    if (offersNewFile(m)) {
      paintBar(m);
      if (!typeNewName(m)) continue;
    }
    paintBar(m);
    key = KeyText(k);
    return Outcome::Chosen;
  }
}

// Draws the box at (row, col) and sets up the level for running it.
void drawMenu(MenuRun& m, int& width, int bottomBound, int row, int col) {
  MenuLevel& lv = m.lv;
  bool computed = width == 0;
  if (computed) width = computeWidth(m.items, m.n);
  lv.hotPosition = m.items[1].rfind(" 1", 0) == 0 ? 5 : 2;
  if (!computed) --lv.hotPosition;
  layOut(lv, m.n, width, bottomBound, row, col);
  lv.duplicateHotLetters = hasDuplicateHotLetters(m.items, m.n, lv.hotPosition);
  saveUnder(m.ui, lv);
  lv.offset = 0;
  if (m.selection < 1 || m.selection > m.n) m.selection = 1;
  lv.offset = std::max(lv.offset, m.selection - visible(m));
  drawBox(m);
}

// The box is still on screen: give it back its colours before running it.
void refreshBox(MenuRun& m) {
  MenuLevel& lv = m.lv;
  PaintRect(m.ui.screen, lv.top, lv.left, boxBottom(lv), lv.right, m.frame);
  drawItems(m, kKeepAttribute);
  drawRightColumn(m);
  lv.markerRow = 0;
}

}  // namespace

int LastNonEmpty(const std::vector<std::string>& items) {
  for (std::size_t i = items.size(); i > 1; --i)
    if (!items[i - 1].empty()) return static_cast<int>(i - 1);
  return 0;
}

void MenuPick(Ui& ui, MenuState& menus, int& level, std::vector<std::string>& items,
              int& selection, int& width, int& bottomBound, std::string& key, int& mode,
              const MenuColours& colours) {
  key.clear();
  if (level < 1 || level > kMenuLevels) {
    selection = 0;
    key = KeyText(key::Esc);
    return;
  }
  MenuLevel& lv = menus.levels[static_cast<std::size_t>(level)];
  if (mode == menumode::Close) {
    restoreUnder(ui, lv);
    return;
  }
  const int n = LastNonEmpty(items);
  const bool draws = mode == menumode::DrawAndRun || mode == menumode::Once ||
                     mode == menumode::DrawOnly;
  if (n == 0 || (!draws && !lv.drawn)) {
    selection = 0;
    key = KeyText(key::Esc);
    return;
  }
  MenuRun m{ui, lv, items, n, selection,
            static_cast<uint8_t>(colours[2]), static_cast<uint8_t>(colours[3]),
            static_cast<uint8_t>(colours[5]), displayFor(colours)};

  if (bottomBound <= 0 || bottomBound > kRows - 1) bottomBound = kRows - 1;
  bottomBound = std::max(bottomBound, 3);
  if (draws) {
    restoreUnder(ui, lv);  // a box left open at this level goes first
    drawMenu(m, width, bottomBound, ui.screen.cursor.row, ui.screen.cursor.col);
  } else if (n != lv.itemCount) {
    // The list grew or shrank while its box stayed open: draw it again.
    int row = lv.top, col = lv.left;
    restoreUnder(ui, lv);
    drawMenu(m, width, bottomBound, row, col);
  } else {
    if (selection < 1 || selection > n) selection = 1;
    keepVisible(m);
    if (mode == menumode::Rerun) refreshBox(m);
  }
  if (mode == menumode::DrawOnly) {
    paintBar(m);
    mode = menumode::Rerun;
    return;
  }

  Outcome outcome = runKeys(m, key);
  bool once = mode == menumode::Once;
  if (once) restoreUnder(ui, lv);
  else dimBox(m, outcome == Outcome::Chosen);
  if (outcome == Outcome::Escaped) selection = 0;
  if (once) mode = 0;
  else if (mode == menumode::DrawAndRun || mode == menumode::Rerun) mode = menumode::Rerun;
}

MenuResult PickFromMenu(Ui& ui, MenuState& menus, std::vector<std::string>& items,
                        const MenuRequest& request, const MenuColours& colours) {
  int level = request.level;
  int selection = request.selection;
  int width = request.width;
  int bottomBound = request.bottomBound;
  int mode = static_cast<int>(request.mode);
  std::string key;
  MenuPick(ui, menus, level, items, selection, width, bottomBound, key, mode, colours);
  MenuResult result;
  result.choice = selection;
  result.key = key.empty() ? key::None : static_cast<unsigned char>(key[0]);
  result.mode = static_cast<MenuMode>(mode);
  result.width = width;
  return result;
}

}  // namespace pnx
