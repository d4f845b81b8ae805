/*
 * Turns two list picks and a typed amount into a goal seek over the wage items, then writes the
 * wages it finds back to the proposal. RunFitPackage drives the steps in order, and backing out of
 * any prompt ends the run before a wage is touched. FitTarget and FitItems translate the picks
 * without using the screen, relying on the order of the list entries.
 */
#include "windows/fit_package.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/numbers.h"
#include "model/item_refs.h"
#include "screen/boxes.h"
#include "screen/editfield.h"
#include "screen/menu.h"
#include "screen/status.h"
#include "screen/video.h"
#include "variables/gather.h"

namespace pnx {

namespace {

constexpr int kMenuRow = 6, kMenuColumn = 44;
constexpr int kBoxTop = 11, kBoxBottom = 15, kBoxLeft = 10, kBoxRight = 71;
constexpr int kAmountLength = 10;
constexpr int kResultRow = 9, kResultWidth = 60;

// FitTarget takes its meaning from the position: odd entries ask for the last year, even ones for
// the contract, and from 3 on the amount is in dollars. Entry 0 is a filler that keeps the numbers
// 1-based.
const std::array<std::string, kFitTargetKinds + 1> kTargetKinds = {
    "", "% of Base Comp., Last Year", "% of Base Comp., Contract", "$ over Base, Last Year", "$ over Base, Contract"};
const std::array<std::string, kFitMoves + 1> kMoves = {"", "Every Year, Both Groups", "This Year, Both Groups",
                                                       "This Item Only"};

// A pick from one of the lists beside the wage page; 0 after Esc.
int Pick(Ui& ui, const std::string* entries, int count) {
  // The extra one takes in the filler entry 0, so the array must hold count + 1 strings.
  std::vector<std::string> items(entries, entries + count + 1);
  MenuState menus;
  LocateCursor(ui.screen, kMenuRow, kMenuColumn);
  MenuRequest request;
  request.mode = MenuMode::Once;
  return PickFromMenu(ui, menus, items, request, ui.colours.menuScheme).choice;
}

// The amount typed in the box; nullopt after Esc or when nothing was typed.
std::optional<double> AskAmount(Ui& ui, const std::string& what) {
  Screen& s = ui.screen;
  const uint8_t box = MakeAttribute(ui.colours.FgMap[7], ui.colours.BgMap[1]);
  RectBuffer saved;
  SaveRect(s, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, saved);
  ClearRect(s, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, box);
  DrawFrame(s, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 2, box);
  const std::string title = " Fit to a Package ";
  WriteText(s, kBoxTop, (kBoxLeft + kBoxRight - static_cast<int>(title.size())) / 2, title, Brighten(box));
  const std::string prompt = "Package of";
  WriteText(s, kBoxTop + 2, kBoxLeft + 2, prompt, box);
  // The 10-character prompt starts at column 12 and ends at 21, so the field starts at 23, after
  // one blank.
  const int field = kBoxLeft + 3 + static_cast<int>(prompt.size());
  WriteText(s, kBoxTop + 2, field + kAmountLength + 1, what, box);
  StatusLine(ui, msg::TextField);
  LocateCursor(s, kBoxTop + 2, field);
  FieldRequest request;
  request.maxLength = kAmountLength;
  request.digitsOnly = true;
  const FieldResult typed = EditTextField(ui, request);
  // Put back before the typed text is judged, so every way out leaves the page as it was.
  RestoreRect(s, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, saved);
  if (typed.exit == FieldExit::Cancel || typed.text.empty()) return std::nullopt;
  const double amount = LeadingNumber(typed.text);
  return std::isfinite(amount) ? std::optional<double>(amount) : std::nullopt;
}

// The words after the amount: what it is and of which years.
std::string AmountWords(const SeekTarget& target) {
  const std::string when = target.year == 0 ? "over the contract" : "in year " + IntText(target.year);
  return (target.unit == SeekUnit::Dollars ? "$ over the base year " : "% of base-year compensation ") + when;
}

// Writes both groups of each moved year, even when only one was sought, so found must also carry
// the value the other group is to keep.
void SetWageItems(VariablesState& vars, const SeekItems& moved, const CostInputs& found) {
  for (int y = 1; y <= 3; ++y) {
    if (!moved.years[static_cast<std::size_t>(y)]) continue;
    for (const PageItem item : {items::WageSkilled(y), items::WageUnskilled(y)})
      vars.ProposalItems(item).value = found.proposal(item);
  }
}

}  // namespace

const std::string& FitTargetKindText(int kind) { return kTargetKinds[static_cast<std::size_t>(std::clamp(kind, 0, kFitTargetKinds))]; }
const std::string& FitMoveText(int move) { return kMoves[static_cast<std::size_t>(std::clamp(move, 0, kFitMoves))]; }

// With a two-year contract, kind 3 gives dollars in year 2, while kind 2 gives a percentage with
// year 0, which stands for the whole contract.
SeekTarget FitTarget(int kind, double amount, int contractYears) {
  SeekTarget target;
  target.unit = kind >= 3 ? SeekUnit::Dollars : SeekUnit::PercentOfBase;
  target.year = kind % 2 == 1 ? std::clamp(contractYears, 1, 3) : 0;
  target.value = amount;
  return target;
}

SeekItems FitItems(int move, int currentItem, int contractYears) {
  SeekItems items;
  // Items run in pairs, two to a year: items 3 and 4 both give year 2. For "This Item Only" the
  // odd one of a pair is the skilled group.
  const int year = std::clamp((currentItem + 1) / 2, 1, 3);
  if (move == 1) {
    for (int y = 1; y <= std::clamp(contractYears, 1, 3); ++y) items.years[static_cast<std::size_t>(y)] = true;
  } else {
    items.years[static_cast<std::size_t>(year)] = true;
  }
  if (move == 3) items.skill = currentItem % 2 == 1 ? SeekSkill::Skilled : SeekSkill::Unskilled;
  return items;
}

bool RunFitPackage(FitContext& c, int currentItem) {
  const int kind = Pick(c.ui, kTargetKinds.data(), kFitTargetKinds);
  if (kind == 0) return false;
  const int move = Pick(c.ui, kMoves.data(), kFitMoves);
  if (move == 0) return false;
  const CostInputs in = GatherCostInputs(c.vars, c.config, c.selections, c.switches);
  // The amount is not known yet; the 0 is harmless because AmountWords reads just the unit and the
  // year.
  const SeekTarget shape = FitTarget(kind, 0, in.contractYears);
  const std::optional<double> amount = AskAmount(c.ui, AmountWords(shape));
  if (!amount) return false;
  const SeekTarget target = FitTarget(kind, *amount, in.contractYears);
  const SeekItems moved = FitItems(move, currentItem, in.contractYears);
  StatusLine(c.ui, msg::PleaseWait);
  const SeekResult result = SeekWageChange(in, c.model, target, moved);
  SetWageItems(c.vars, moved, result.inputs);
  TellUntilKey(c.ui, SeekResultText(result, target, in.wageUnit), kResultRow, kResultWidth);
  return true;
}

}  // namespace pnx
