/*
 * Copies the values the cost model needs out of the shell's state into one CostInputs, then runs
 * the model on it. The model therefore works from a snapshot and not from the items themselves.
 * The two RunModel forms differ only in whether the snapshot is made for the run or kept by the
 * caller.
 */
#include "variables/gather.h"

namespace pnx {

namespace {

// The loops take their bounds from the item table, so the values table must accept the same page
// and item numbers.
template <typename Values, typename Items>
void CopyValues(Values& values, const Items& items) {
  for (int p = Items::rowLo; p <= Items::rowHi; ++p)
    for (int i = Items::colLo; i <= Items::colHi; ++i) values(p, i) = items(p, i).value;
}

// An item's upper limit as its window applies it (0 stands for the page's);
// 0 for a slot that holds no item.
float EffectiveMaximum(const InputItem& item, const InputPage& page) {
  if (item.maximum != 0) return item.maximum;
  // Only a label made wholly of code 0 counts as an unused slot. HideItem clears just the first
  // character, so a hidden item with text behind it still gets a maximum: 100 when both its own
  // and its page's are 0.
  if (item.label.find_first_not_of('\0') == std::string::npos) return 0;
  return page.maximum != 0 ? page.maximum : 100.0f;
}

}  // namespace

CostInputs GatherCostInputs(const VariablesState& vars, const ConfigurationState& config,
                            const OutputSelections& selections, const Switches& switches) {
  CostInputs in;
  GatherCostInputs(in, vars, config, selections, switches);
  return in;
}

void GatherCostInputs(CostInputs& in, const VariablesState& vars, const ConfigurationState& config,
                      const OutputSelections& selections, const Switches& switches) {
  CopyValues(in.proposal, vars.ProposalItems);
  CopyValues(in.assumption, vars.AssumptionItems);
  CopyValues(in.option, vars.OptionItems);
  for (int p = 1; p <= 5; ++p)
    for (int i = 1; i <= 6; ++i)
      in.optionMaximum(p, i) = EffectiveMaximum(vars.OptionItems(p, i), vars.OptionPages(p));
  for (int k = 1; k <= 6; ++k) in.single(k) = vars.SingleItems(k).value;
  in.userItems = vars.userItems;
  in.params = vars.params;
  in.wageUnit = config.wageUnit;
  in.contractYears = config.contractYears;
  in.equipmentChoice = config.equipmentChoice;
  in.jobSelection = selections.jobSelection;
  in.payPeriod = selections.payPeriod;
  in.periodHours = selections.periodHours;
  in.periodStraightHours = selections.periodStraightHours;
  in.switches = switches;
}

void RunModel(const VariablesState& vars, const ConfigurationState& config, OutputSelections& selections,
              ModelState& model, int mode, const ModelHooks& hooks, const Switches& switches) {
  // This must come before gathering, which copies both figures. Only periodHours is tested: hours
  // of 0 with straight hours of 40 become 1 and 1.
  if (selections.periodHours == 0) selections.periodHours = selections.periodStraightHours = 1;
  RunCostModel(GatherCostInputs(vars, config, selections, switches), model, mode, hooks);
}

void RunModel(const VariablesState& vars, const ConfigurationState& config, OutputSelections& selections,
              ModelState& model, int mode, const ModelHooks& hooks, const Switches& switches,
              CostInputs& scratch) {
  // The same rule as in the other form; a change to one must be made in both.
  if (selections.periodHours == 0) selections.periodHours = selections.periodStraightHours = 1;
  GatherCostInputs(scratch, vars, config, selections, switches);
  RunCostModel(scratch, model, mode, hooks);
}

}  // namespace pnx
