#include "windows/input_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "model/item_refs.h"
#include "core/numbers.h"
#include "platform/keys.h"
#include "screen/boxes.h"
#include "screen/keyboard.h"
#include "screen/menu.h"
#include "screen/print_number.h"
#include "screen/status.h"
#include "core/textops.h"
#include "screen/video.h"
#include "variables/catalogue.h"

namespace pnx {

namespace {

constexpr uint8_t kFullBlock = 219, kHalfBlock = 221, kShade = 176, kNoBreak = 255;
constexpr uint8_t kFrameSide = 186, kFrameCorner = 188;
constexpr uint8_t kShadowAttribute = 8;
constexpr int kLastPopUpRow = 24;        // the pop-up and its shadow stay above the status line
constexpr int kPopUpColumns = 43;        // box and shadow
constexpr int kHelpRow = 10;
constexpr std::string_view kProposalPattern = "*.PNX";

// --- small text and screen helpers ------------------------------------------

std::string RightTrimmed(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return std::string(text.substr(0, end));
}

// Writes text along one row, never running into the next.
void PutRowText(Screen& s, int row, int col, std::string_view text, uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i)
    s.putCell(row, col + static_cast<int>(i), static_cast<uint8_t>(text[i]), attr);
}

std::string Repeated(uint8_t ch, int n) {
  return std::string(static_cast<std::size_t>(std::max(n, 0)), static_cast<char>(ch));
}

int ItemCountOf(std::span<const InputItem> items) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (EndsPage(items[i])) return static_cast<int>(i);
  return static_cast<int>(items.size());
}

// --- the output window as the input windows see it ---------------------------

// The output window while an input window or the pop-up runs.
struct OutputSession {
  bool open = false;
  int command = outputcommand::Refresh;
};

struct OutcomeCommand {
  int outcome, command;
};
constexpr OutcomeCommand kOutcomeCommands[] = {
    {outcome::ListWindows, outputcommand::List},
    {outcome::NextWindow, outputcommand::NextWindow},
    {outcome::NextWindowLower, outputcommand::NextWindow},
    {outcome::PreviousWindow, outputcommand::PreviousWindow},
    {outcome::PreviousWindowLower, outputcommand::PreviousWindow},
    {outcome::NextPeriod, outputcommand::NextPeriod},
    {outcome::PreviousPeriod, outputcommand::PreviousPeriod},
    {outcome::NextJob, outputcommand::NextJob},
    {outcome::PreviousJob, outputcommand::PreviousJob},
};

// The command an outcome asks for; any other outcome keeps the command.
int CommandFor(int result, int command) {
  for (const OutcomeCommand& oc : kOutcomeCommands)
    if (oc.outcome == result) return oc.command;
  return command;
}

void CloseOutput(InputWindowContext& ctx, OutputSession& session) {
  if (ctx.hooks.closeOutputWindow) ctx.hooks.closeOutputWindow();
  session.open = false;
}

// Sends the session's command. An Esc from the manager closes the window,
// except after the list was asked for (the window shown before stays).
void SendCommand(InputWindowContext& ctx, OutputSession& session, int result) {
  int answer = ctx.hooks.outputWindowCommand ? ctx.hooks.outputWindowCommand(session.command) : 0;
  if (answer == outputcommand::EscAnswer && result != outcome::ListWindows) session.open = false;
  else session.command = outputcommand::Refresh;
}

// --- the item editor -----------------------------------------------------------

void ClampValue(InputItem& item, float limit) {
  if (item.value > limit) item.value = limit;
  if (item.value < item.minimum) item.value = item.minimum;
}

void SetUpItem(ItemEditorState& ed, InputItem& item, float& limit) {
  ed.limit = limit == -1.0f ? item.maximum : limit;
  limit = ed.limit;
  ClampValue(item, ed.limit);
  ed.picture = RightTrimmed(item.format) + static_cast<char>(kNoBreak);
  const double range = static_cast<double>(item.maximum) - item.minimum;
  ed.steps = item.step != 0 ? std::max<int>(nearest32(range / item.step), 1) : 1;
  ed.width = std::max(item.barRight - item.barLeft, 0);
  ed.columnsPerStep = static_cast<double>(ed.width) / ed.steps;
  ed.barAttr = MakeAttribute(item.barFg, item.barBg);
  ed.textAttr = MakeAttribute(item.textFg, item.textBg);
  ed.markerAttr = MakeAttribute(item.textFg % 8, item.textBg % 8);
}

// 1-based position of the first ch among the bar's cells on the screen, 0 when none.
int PositionOnBar(const Screen& s, const ItemEditorState& ed, const InputItem& item, uint8_t ch) {
  for (int i = 0; i < ed.width; ++i)
    if (s.cell(item.barRow, item.barLeft + i).ch == ch) return i + 1;
  return 0;
}

// Columns of the bar hidden under an output window's right frame on the
// bar's row (0: none); seeing the frame tells the editor the window is shown.
int CoveredColumns(const Screen& s, ItemEditorState& ed, const InputItem& item) {
  int p = PositionOnBar(s, ed, item, kFrameSide);
  if (p != 0) ed.windowShown = true;
  if (ed.windowShown) p += PositionOnBar(s, ed, item, kFrameCorner);
  return std::min(p, ed.width);
}

// The blocks of a bar: full blocks, then one half block or none, then shade.
// At the minimum it is the zero bar, a half block then shade.
struct BarFill {
  int full = 0;
  bool half = true;
};

BarFill BarFillFor(const ItemEditorState& ed, const InputItem& item) {
  const int k = item.step != 0
                    ? nearest32((static_cast<double>(item.value) - item.minimum) / item.step)
                    : 0;
  if (k <= 0) return {};
  const double x = k * ed.columnsPerStep;
  const int full = std::min(static_cast<int>(std::floor(x)), ed.width);
  return {full, full < ed.width && std::floor((x - std::floor(x)) * 2) >= 1};
}

uint8_t BarGlyph(BarFill fill, int i) {
  if (i < fill.full) return kFullBlock;
  return i == fill.full && fill.half ? kHalfBlock : kShade;
}

// The cells of a row the output window's shadow darkens, noted before a
// redraw so that they stay dark after it.
class Shade {
 public:
  Shade(const Screen& s, int row, int col, int width) : row_(row), col_(col), width_(std::min(width, kColumns)) {
    for (int i = 0; i < width_; ++i) on_[static_cast<std::size_t>(i)] = s.cell(row, col + i).attr == kShadowAttribute;
  }
  void Restore(Screen& s) const {
    for (int i = 0; i < width_; ++i)
      if (on_[static_cast<std::size_t>(i)]) PaintRect(s, row_, col_ + i, row_, col_ + i, kShadowAttribute);
  }

 private:
  int row_, col_, width_;
  std::array<bool, kColumns> on_{};
};

// Columns of the value text's row that lie under an output window's body,
// up to and with its right frame (0: none). The shadow beyond the frame is
// not counted: the text shows through it.
int CoveredTextColumns(const Screen& s, const ItemEditorState& ed, const InputItem& item) {
  for (int i = 0; i < ed.width; ++i) {
    const uint8_t ch = s.cell(item.textRow, item.textColumn + i).ch;
    if (ch == kFrameSide || ch == kFrameCorner) return i + 1;
  }
  return 0;
}

// The value text, whole or not at all: a number cut at the output window's
// frame would read as another one. The cells under the window stay as the
// window drew them.
void DrawValueText(Screen& s, const ItemEditorState& ed, const InputItem& item) {
  const CentredPlace c = CentreIn(WordScaleView(item, ed.picture), ed.width);
  const int length = static_cast<int>(c.text.size());
  const int row = item.textRow, col = item.textColumn;
  const int q = std::min(CoveredTextColumns(s, ed, item), ed.width);
  const bool whole = q <= c.pad || length == 0;
  const Shade shade(s, row, col + q, ed.width - q);
  for (int i = q; i < ed.width; ++i) s.putCell(row, col + i, ' ', ed.textAttr);
  if (whole && c.text.find('#') != std::string_view::npos)
    PrintNumber(s, item.value, c.text, ed.textAttr, ed.textAttr, row, col + c.pad);
  else if (whole)
    PutRowText(s, row, col + c.pad, c.text, ed.textAttr);
  shade.Restore(s);
}

void DrawItem(Ui& ui, ItemEditorState& ed, InputItem& item) {
  Screen& s = ui.screen;
  ClampValue(item, ed.limit);
  const int p = CoveredColumns(s, ed, item);
  const BarFill fill = BarFillFor(ed, item);
  const Shade shade(s, item.barRow, item.barLeft + p, ed.width - p);
  for (int i = p; i < ed.width; ++i) s.putCell(item.barRow, item.barLeft + i, BarGlyph(fill, i), ed.barAttr);
  shade.Restore(s);

  item.textColumn = item.barLeft;
  if (item.textRow <= 2) item.textRow = static_cast<int16_t>(item.barRow + item.textRow);
  if (item.textRow - item.barRow > 2) item.textRow = static_cast<int16_t>(item.barRow + 1);
  DrawValueText(s, ed, item);
}

bool StepUp(Ui& ui, ItemEditorState& ed, InputItem& item, int count, bool toLimit) {
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    if (!(item.value < ed.limit)) {
      if (!ed.upperLimitSounded) {
        Tone(ui, 400, 1);
        Tone(ui, 800, 1);
        ed.upperLimitSounded = true;
      }
      break;
    }
    item.value += item.step;
    ed.lowerLimitSounded = false;
    if (item.value > ed.limit || toLimit) item.value = ed.limit;
    DrawItem(ui, ed, item);
    changed = true;
    if (ed.windowShown) break;  // the caller refreshes the output window after each step
  }
  return changed;
}

// Compared in hundredths, so a value a rounding error above the minimum
// still steps down onto it.
bool AboveMinimum(const InputItem& item) {
  return std::floor(static_cast<double>(item.minimum) * 100) <
         std::floor(static_cast<double>(item.value) * 100);
}

bool StepDown(Ui& ui, ItemEditorState& ed, InputItem& item, int count, bool toMinimum) {
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    if (!AboveMinimum(item)) {
      if (!ed.lowerLimitSounded) {
        Tone(ui, 40, 3);
        ed.lowerLimitSounded = true;
      }
      break;
    }
    item.value -= item.step;
    ed.upperLimitSounded = false;
    // A rounding error left above the minimum would stay in the item as a
    // residue the bar and the text already show as the minimum.
    if (item.value < item.minimum || toMinimum || !AboveMinimum(item)) item.value = item.minimum;
    DrawItem(ui, ed, item);
    changed = true;
    if (ed.windowShown) break;
  }
  return changed;
}

void SetValue(Ui& ui, ItemEditorState& ed, InputItem& item, float value) {
  item.value = value;
  DrawItem(ui, ed, item);
}

// A click on the bar sets the value there: its first column stands for the
// minimum, its last for the maximum and the columns between for the steps
// between, rounded to a whole step and kept inside the limits. Columns under
// an output window are not the bar's.
bool ClickOnBar(Ui& ui, ItemEditorState& ed, InputItem& item, const platform::MouseEvent& e) {
  if (e.action != platform::MouseAction::Click || e.row != item.barRow || ed.width < 1 || item.step == 0)
    return false;
  const int column = e.col - item.barLeft;
  if (column < CoveredColumns(ui.screen, ed, item) || column >= ed.width) return false;
  const int steps = ed.width == 1 ? ed.steps : nearest32(static_cast<double>(column) * ed.steps / (ed.width - 1));
  const float value = std::clamp(f32(static_cast<double>(item.minimum) + steps * static_cast<double>(item.step)),
                                 item.minimum, std::max(ed.limit, item.minimum));
  if (value == item.value) return false;
  ed.upperLimitSounded = ed.lowerLimitSounded = false;
  SetValue(ui, ed, item, value);
  return true;
}

// The page item (1-based) whose bar, as shown, is under a click, when it is
// not the item being edited; 0 for none. A bar under an output window does
// not show, so it cannot be clicked.
int OtherBarAt(const Screen& s, const ItemEditorState& ed, const InputItem& item, const platform::MouseEvent& e) {
  if (e.action != platform::MouseAction::Click || e.row == item.barRow || e.row < 1) return 0;
  const uint8_t ch = s.cell(e.row, e.col).ch;
  if (ch != kFullBlock && ch != kHalfBlock && ch != kShade) return 0;
  for (std::size_t i = 0; i < ed.pageItems.size(); ++i) {
    const InputItem& other = ed.pageItems[i];
    if (other.barRow == e.row && e.col >= other.barLeft && e.col < other.barRight) return static_cast<int>(i) + 1;
  }
  return 0;
}

// A digit key: 1..9 and 0 (10) up, the shifted top row !..) down.
int DigitCount(int code) {
  static constexpr std::string_view kShifted = "!@#$%^&*()";
  if (code >= '1' && code <= '9') return code - '0';
  if (code == '0') return 10;
  std::size_t at = kShifted.find(static_cast<char>(code));
  return at == std::string_view::npos ? 0 : -static_cast<int>(at + 1);
}

bool DigitKey(Ui& ui, ItemEditorState& ed, InputItem& item, int n) {
  if (n > 0) {
    if (static_cast<float>(n) <= item.maximum) {
      SetValue(ui, ed, item, static_cast<float>(n));
      return true;
    }
    return StepUp(ui, ed, item, n, false);
  }
  if (static_cast<float>(n) >= item.minimum) {
    SetValue(ui, ed, item, static_cast<float>(n));
    return true;
  }
  return StepDown(ui, ed, item, -n, false);
}

// Letters and signs that stand for another key, whatever their case.
int MappedKey(int code) {
  switch (code) {
    case 'F': case 'f': return 33;
    case 'W': case 'w': return 17;
    case '+': return 77;
    case '-': return 75;
    case 'L': case 'l': return 46;
    case 'J': case 'j': return 14;
    case 'Y': case 'y': return 49;
    case 'G': case 'g': return 34;
    default: return code;
  }
}

void ShowHelpMenu(InputWindowContext& ctx) {
  static constexpr std::string_view kInputHelp = "Input Window Help";
  std::vector<std::string> entries{"", std::string(kInputHelp), "Output Window Help"};
  MenuState menus;
  int level = 1, selection = 1, width = 0, bottom = 0, mode = menumode::Once;
  std::string key;
  LocateCursor(ctx.ui.screen, kHelpRow, (81 - static_cast<int>(kInputHelp.size()) - 5) / 2);
  MenuPick(ctx.ui, menus, level, entries, selection, width, bottom, key, mode, ctx.ui.colours.menuScheme);
  if ((selection == 1 || selection == 2) && ctx.hooks.showHelp) ctx.hooks.showHelp(selection);
}

// Leaving the item: the marker goes, and both limits may sound again.
int Finish(Ui& ui, ItemEditorState& ed, InputItem& item, int result) {
  PutRowText(ui.screen, item.barRow, item.barRight + 1, " ", ed.markerAttr);
  ed.upperLimitSounded = ed.lowerLimitSounded = false;
  if (item.textRow - item.barRow > 2)
    PutRowText(ui.screen, item.textRow, item.textColumn, Repeated(' ', ed.width), ed.textAttr);
  return result;
}

// What a key does to the item being edited: a step change, a return to the
// caller, or nothing (-1 keep reading).
int EditKeys(InputWindowContext& ctx, InputItem& item) {
  Ui& ui = ctx.ui;
  ItemEditorState& ed = ctx.editor;
  PutRowText(ui.screen, item.barRow, item.barRight + 1, "*", Brighten(ed.markerAttr));
  for (;;) {
    // A click that moved the window here is applied as the first key.
    const bool pending = ed.pendingClick.action != platform::MouseAction::None;
    const int code = pending ? key::Mouse : GetKey(ui);
    const platform::MouseEvent click = pending ? ed.pendingClick : LastMouse(ui);
    ed.pendingClick = {};
    const int mapped = MappedKey(code);
    bool changed = false;
    if (code == key::Mouse) {
      changed = ClickOnBar(ui, ed, item, click);
      if (!changed && !pending) {
        if (const int other = OtherBarAt(ui.screen, ed, item, click)) {
          ed.clickedItem = other;
          ed.pendingClick = click;
          return Finish(ui, ed, item, outcome::ItemClicked);
        }
      }
    } else if (code < 32 || mapped != code) {
      const int command = std::abs(mapped);
      switch (command) {
        case 77: case 79: case 116:
          changed = StepUp(ui, ed, item, command == 116 ? 5 : 1, command == 79);
          break;
        case 75: case 71: case 115:
          changed = StepDown(ui, ed, item, command == 115 ? 5 : 1, command == 71);
          break;
        case 72: return Finish(ui, ed, item, outcome::PreviousItem);
        case 80: case 13: return Finish(ui, ed, item, outcome::NextItem);
        case 33: return Finish(ui, ed, item, outcome::Retrieve);
        case 34:
          // Only an input window's page (not the pop-up) can be fitted.
          if (!ed.pageItems.empty()) return Finish(ui, ed, item, outcome::FitPackage);
          break;
        case 27:
          ed.upperLimitSounded = ed.lowerLimitSounded = ed.windowShown = false;
          return outcome::Leave;
        case 17:
          ed.windowShown = !ed.windowShown;
          return Finish(ui, ed, item, outcome::ToggleOutput);
        case 46: case 14: case 16: case 49: case 25:
          if (ed.windowShown) return Finish(ui, ed, item, command);
          break;
        case 59: ShowHelpMenu(ctx); break;
        default: break;
      }
    } else if (int n = DigitCount(code); n != 0) {
      changed = DigitKey(ui, ed, item, n);
    } else if (code == 'N' || code == 'P' || code == 'n' || code == 'p') {
      if (ed.windowShown) return Finish(ui, ed, item, code);
    } else if (code == 'C' || code == 'c') {
      SetValue(ui, ed, item, item.minimum + static_cast<float>(ed.steps / 2) * item.step);
      changed = true;
    }
    if (changed && ed.windowShown) return Finish(ui, ed, item, outcome::ValueChanged);
  }
}

// --- the window ----------------------------------------------------------------

int StatusFor(const InputPage& page, bool outputOpen) {
  if (page.pageFlag == 1) return outputOpen ? msg::InputWithOutputTab : msg::BlankReverse;
  return outputOpen ? msg::InputWithOutput : msg::InputWindow;
}

void ApplyPageDefaults(InputPage& page, const Colours& colours) {
  if (page.bottom == 0) page.bottom = 24;
  if (page.top == 0) page.top = 1;
  if (page.left == 0) page.left = 1;
  if (page.right == 0) page.right = 80;
  if (page.fg == 0) page.fg = colours.defaultFg;
  if (page.bg == 0) page.bg = colours.defaultBg;
  if (page.maximum == 0) page.maximum = 100;
  if (page.step == 0) page.step = 1;
}

uint8_t WindowAttr(const InputPage& page) { return MakeAttribute(page.fg, page.bg); }

int LongestLabel(std::span<const InputItem> items) {
  std::size_t longest = 0;
  for (const InputItem& item : items) longest = std::max(longest, RightTrimmed(item.label).size());
  return static_cast<int>(longest);
}

void PrintLabel(Ui& ui, const InputPage& page, const InputItem& item, uint8_t attr) {
  PutRowText(ui.screen, item.barRow, page.left + 2, RightTrimmed(item.label), attr);
}

void DrawItems(InputWindowContext& ctx, const InputPage& page, std::span<InputItem> items,
               bool outputOpen) {
  for (InputItem& item : items) {
    int key = editkey::Draw;
    float limit = -1.0f;
    EditItem(ctx, item, key, limit);
    if (!outputOpen) PrintLabel(ctx.ui, page, item, WindowAttr(page));
  }
}

// A placed window shows its title in a tab on the top edge; one placed
// automatically has none.
void DrawWindow(Ui& ui, const InputPage& page, bool automatic) {
  const uint8_t attr = WindowAttr(page);
  ClearRect(ui.screen, page.top, page.left, page.bottom, page.right, attr);
  if (automatic)
    DrawFrame(ui.screen, page.top, page.left, page.bottom, page.right, 1, attr);
  else
    TitledFrame(ui, page.top, page.bottom, page.left, page.right, attr, RightTrimmed(page.title),
                framemode::Draw);
}

void PrintScale(Ui& ui, const InputPage& page, int longest) {
  const std::string format = RightTrimmed(page.scaleFormat);
  if (TrimText(format).empty()) return;
  const uint8_t attr = WindowAttr(page);
  const int row = page.top + 2;
  PrintNumber(ui.screen, page.maximum, format, attr, attr, row,
              page.right - static_cast<int>(format.size()) - 2);
  PrintNumber(ui.screen, page.minimum, format, attr, attr, row, page.left + longest + 3);
}

void PlaceItems(const InputPage& page, std::span<InputItem> items, const PageLayout& layout,
                int longest, const Colours& colours) {
  int i = 0;
  for (InputItem& item : items) {
    ApplyEffectiveLimits(item, page, colours.defaultFg, colours.defaultBg);
    item.barRow = static_cast<int16_t>(page.top + layout.firstOffset + i * layout.spacing);
    item.barLeft = static_cast<int16_t>(page.left + longest + 3);
    item.barRight = static_cast<int16_t>(page.right - 3);
    if (item.textRow < item.barRow) item.textRow = static_cast<int16_t>(item.barRow + item.textRow);
    ++i;
  }
}

void ShowYearsChanged(Ui& ui, int oldYears, int newYears) {
  const std::string text = "The proposal you have just loaded is for" +
                           NumberText(static_cast<float>(newYears)) + " year(s).  " +
                           "To update the screen to reflect the change from a" +
                           NumberText(static_cast<float>(oldYears)) +
                           " year agreement, exit and reopen the current window.";
  LocateCursor(ui.screen, 8, 1);
  MessageBox(ui, text, 56, ui.colours.boxScheme);
  PromptAnyKey(ui);
  RemoveMessageBox(ui);
}

// The page's items drawn again at their values after something outside the
// editor set them, and the output window refreshed.
void RedrawChanged(InputWindowContext& ctx, const InputPage& page, std::span<InputItem> items,
                   OutputSession& session) {
  ShowCursor(ctx.ui.screen, false);
  StatusLine(ctx.ui, StatusFor(page, false));
  DrawItems(ctx, page, items, session.open);
  if (session.open) {
    session.command = outputcommand::Refresh;
    SendCommand(ctx, session, outcome::Retrieve);
  }
}

void RetrieveProposal(InputWindowContext& ctx, const InputPage& page, std::span<InputItem> items,
                      OutputSession& session) {
  const int oldYears = ctx.contractYears;
  if (ctx.hooks.retrieveProposal) ctx.hooks.retrieveProposal(kProposalPattern);
  if (ctx.contractYears != oldYears) ShowYearsChanged(ctx.ui, oldYears, ctx.contractYears);
  RedrawChanged(ctx, page, items, session);
}

void FitPackage(InputWindowContext& ctx, const InputPage& page, std::span<InputItem> items,
                OutputSession& session, int current) {
  if (page.pageNumber != items::kWagePage || !ctx.hooks.fitPackage) return;
  if (ctx.hooks.fitPackage(current)) RedrawChanged(ctx, page, items, session);
  StatusLine(ctx.ui, StatusFor(page, session.open));
}

int EditLoop(InputWindowContext& ctx, InputPage& page, std::span<InputItem> items) {
  Ui& ui = ctx.ui;
  const int n = static_cast<int>(items.size());
  const uint8_t attr = WindowAttr(page);
  OutputSession session;
  int current = 1, previous = 0, last = 0;
  bool redrawn = false;
  InputItem copy;  // assigned, not built, on every key: its texts keep their storage
  for (;;) {
    if (!session.open) {
      PrintLabel(ui, page, items[current - 1], Brighten(attr));
      if (previous != 0 && previous != current) PrintLabel(ui, page, items[previous - 1], attr);
    }
    // A redraw set the editor up for the last item: the current one is set up again.
    int key = current != previous || last == outcome::Retrieve || redrawn ? editkey::SetUp
                                                                          : editkey::Resume;
    redrawn = false;
    previous = current;
    // The editor follows the window's own record of the output window, so the
    // two never disagree after the manager's list was left with Esc.
    ctx.editor.windowShown = session.open;
    ctx.editor.pageItems = {items.data(), static_cast<std::size_t>(n)};
    copy = items[current - 1];
    float limit = -1.0f;
    EditItem(ctx, copy, key, limit);
    items[current - 1] = copy;
    ctx.editor.pageItems = {};
    last = key;

    bool statusDue = false;
    switch (last) {
      case outcome::NextItem: current = current % n + 1; continue;
      case outcome::PreviousItem: current = current == 1 ? n : current - 1; continue;
      case outcome::ItemClicked: current = std::clamp(ctx.editor.clickedItem, 1, n); continue;
      case outcome::Leave:
        StatusLine(ui, StatusFor(page, false));
        if (session.open) CloseOutput(ctx, session);
        page.lastItem = static_cast<int16_t>(current);
        return last;
      case outcome::Retrieve: RetrieveProposal(ctx, page, items, session); continue;
      case outcome::FitPackage: FitPackage(ctx, page, items, session, current); continue;
      case outcome::ToggleOutput:
        if (session.open) {
          CloseOutput(ctx, session);
          statusDue = true;
        } else {
          session.open = true;
          session.command = outputcommand::Refresh;
        }
        break;
      default: session.command = CommandFor(last, session.command); break;
    }
    if (session.open) {
      SendCommand(ctx, session, last);
      statusDue = true;
    }
    // A window closed or changed for another puts back the screen it covered
    // as it stood when it opened: the bars there are drawn again at their values.
    if (statusDue && (!session.open || last != outcome::ValueChanged)) {
      DrawItems(ctx, page, items, session.open);
      redrawn = true;
    }
    if (statusDue) StatusLine(ui, StatusFor(page, session.open));
  }
}

}  // namespace

// --- public ------------------------------------------------------------------------

std::string WordScaleText(const InputItem& item, std::string_view text) {
  return std::string(WordScaleView(item, text));
}

std::string_view WordScaleView(const InputItem& item, std::string_view text) {
  if (text.find('#') != std::string_view::npos) return text;
  if (item.scale < 1 || item.scale > 4) return {};
  const float range = item.maximum - item.minimum;
  // An item without a range stands on its minimum.
  const float f = range != 0 ? (item.value - item.minimum) / range : 0.0f;
  int level = 5;
  if (f >= 0 && f <= 0.15f) level = 1;
  else if (f > 0.15f && f <= 0.35f) level = 2;
  else if (f > 0.35f && f <= 0.65f) level = 3;
  else if (f > 0.65f && f <= 0.85f) level = 4;
  return WordScaleWords(item.scale)[static_cast<std::size_t>(level - 1)];
}

CentredPlace CentreIn(std::string_view text, int width) {
  std::size_t first = 0, end = text.size();
  auto trimmed = [](char c) { return c == ' ' || c == '\0'; };
  while (first < end && trimmed(text[first])) ++first;
  while (end > first && trimmed(text[end - 1])) --end;
  const std::string_view t = text.substr(first, end - first);
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  if (t.size() > w) return {t.substr(0, w), 0};
  return {t, static_cast<int>((w - t.size()) / 2)};
}

std::string CentredText(std::string_view text, int width) {
  const CentredPlace c = CentreIn(text, width);
  std::string centred = std::string(static_cast<std::size_t>(c.pad), ' ') + std::string(c.text);
  centred.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return centred;
}

PageLayout LayOutPage(const InputPage& page, int n) {
  PageLayout layout;
  if (page.top == -1) {
    layout.spacing = n > 4 ? 2 : 3;
    layout.top = page.bottom - (n - 1) * layout.spacing - 3;
    layout.firstOffset = 1;
    return layout;
  }
  layout.top = page.top;
  layout.firstOffset = page.spacing != 0 ? 3 : 2;
  const int a = page.bottom - page.top - layout.firstOffset;
  // At least one row apart, however cramped the page.
  layout.spacing = std::max(n > 0 ? a / n : a, 1);
  if (a - (n - 1) * layout.spacing > 3) ++layout.firstOffset;
  return layout;
}

void EditItem(InputWindowContext& ctx, InputItem& item, int& key, float& limit) {
  ItemEditorState& ed = ctx.editor;
  if (key == editkey::Draw || key == editkey::SetUp) {
    SetUpItem(ed, item, limit);
    DrawItem(ctx.ui, ed, item);
    if (key == editkey::Draw) return;
  } else {
    limit = ed.limit;
  }
  key = EditKeys(ctx, item);
}

int RunInputWindow(InputWindowContext& ctx, InputPage& page, std::span<InputItem> items, InputMode mode) {
  Ui& ui = ctx.ui;
  const int n = ItemCountOf(items);
  if (n == 0) return outcome::Leave;  // nothing to edit: nothing is drawn
  std::span<InputItem> shown = items.first(static_cast<std::size_t>(n));
  ApplyPageDefaults(page, ui.colours);
  const bool automatic = page.top == -1;
  const PageLayout layout = LayOutPage(page, n);
  page.top = static_cast<int16_t>(layout.top);
  const int longest = LongestLabel(shown);
  PlaceItems(page, shown, layout, longest, ui.colours);

  RectBuffer saved;
  const bool draws = mode != InputMode::EditOnly;
  const bool restores = mode == InputMode::DrawAndEdit;
  if (restores) SaveRect(ui.screen, page.top, page.left, page.bottom, page.right, saved);
  if (draws) {
    DrawWindow(ui, page, automatic);
    StatusLine(ui, StatusFor(page, false));
    PrintScale(ui, page, longest);
    DrawItems(ctx, page, shown, false);
  }
  int ended = outcome::Leave;
  if (mode != InputMode::DrawOnly) {
    ended = EditLoop(ctx, page, shown);
    if (restores) RestoreRect(ui.screen, page.top, page.left, page.bottom, page.right, saved);
  }
  if (automatic) page.top = -1;
  return ended;
}

namespace {

// F in the pop-up: the proposal files, as in an input window. A save takes
// the value being edited; a retrieval gives the pop-up the value it read.
void RetrieveFromPopUp(InputWindowContext& ctx, InputItem& item, int singleNumber,
                       OutputSession& session) {
  const bool known =
      ctx.singleItems && singleNumber >= SingleItemTable::lo && singleNumber <= SingleItemTable::hi;
  if (known) (*ctx.singleItems)(singleNumber).value = item.value;
  if (ctx.hooks.retrieveProposal) ctx.hooks.retrieveProposal(kProposalPattern);
  if (known) item.value = (*ctx.singleItems)(singleNumber).value;
  ShowCursor(ctx.ui.screen, false);
  if (session.open) {
    session.command = outputcommand::Refresh;
    SendCommand(ctx, session, outcome::Retrieve);
  }
  StatusLine(ctx.ui, session.open ? msg::PopUpWithOutput : msg::PopUpEditor);
}

}  // namespace

void EditSingleItem(InputWindowContext& ctx, InputItem& item, int singleNumber) {
  Ui& ui = ctx.ui;
  Screen& s = ui.screen;
  const Colours& colours = ui.colours;
  int row = s.cursor.row;
  const int col = std::clamp(s.cursor.col, 1, kColumns - kPopUpColumns + 1);
  while (row + 7 > kLastPopUpRow && row > 1) LocateCursor(s, --row, col);

  item.barLeft = static_cast<int16_t>(col + 2);
  item.barRight = static_cast<int16_t>(col + 38);
  item.barRow = static_cast<int16_t>(row + 3);
  item.textRow = static_cast<int16_t>(row + 5);
  if (item.textFg == 0) item.textFg = colours.defaultFg;
  if (item.textBg == 0) item.textBg = colours.defaultBg;
  item.barFg = colours.FgMap[4];
  item.barBg = colours.BgMap[3];
  const uint8_t box = MakeAttribute(colours.FgMap[7], colours.BgMap[1]);

  RectBuffer saved;
  SaveRect(s, row, col, row + 7, col + 42, saved);
  ClearRect(s, row, col, row + 6, col + 40, box);
  DrawFrame(s, row, col, row + 6, col + 40, 2, box);
  const std::string divider = static_cast<char>(199) + Repeated(196, 39) + static_cast<char>(182);
  PutRowText(s, row + 2, col, divider, box);
  PutRowText(s, row + 4, col, divider, box);
  PaintRect(s, row + 1, col + 41, row + 7, col + 42, kShadowAttribute);
  PaintRect(s, row + 7, col + 2, row + 7, col + 42, kShadowAttribute);
  const std::string label = RightTrimmed(item.label);
  PutRowText(s, row + 1, (2 * col - static_cast<int>(label.size()) + 40) / 2, label, Brighten(box));
  StatusLine(ui, msg::PopUpEditor);

  OutputSession session;
  for (;;) {
    ctx.editor.windowShown = session.open;
    int key = editkey::SetUp;
    float limit = -1.0f;
    EditItem(ctx, item, key, limit);
    if (key == outcome::Leave || key == outcome::NextItem) break;
    if (key == outcome::Retrieve) {
      RetrieveFromPopUp(ctx, item, singleNumber, session);
      continue;
    }
    if (key == outcome::ToggleOutput) {
      if (session.open) {
        CloseOutput(ctx, session);
        StatusLine(ui, msg::PopUpEditor);
      } else {
        session.open = true;
        session.command = outputcommand::Refresh;
        StatusLine(ui, msg::PopUpWithOutput);
      }
    } else {
      session.command = CommandFor(key, session.command);
    }
    if (session.open) {
      if (ctx.singleItems && singleNumber >= SingleItemTable::lo && singleNumber <= SingleItemTable::hi)
        (*ctx.singleItems)(singleNumber).value = item.value;
      // A contract of no years is not one the model can cost.
      if (singleNumber == 1) ctx.contractYears = clampedNearest(item.value, 1, 3);
      SendCommand(ctx, session, key);
      StatusLine(ui, msg::PopUpWithOutput);
    }
  }
  if (session.open) CloseOutput(ctx, session);
  RestoreRect(s, row, col, row + 7, col + 42, saved);
  StatusLine(ui, msg::Blank);
}

}  // namespace pnx
