#include "variables/gather.h"

namespace pnx {

namespace {

template <typename Values, typename Items>
void CopyValues(Values& values, const Items& items) {
  for (int p = Items::rowLo; p <= Items::rowHi; ++p)
    for (int i = Items::colLo; i <= Items::colHi; ++i) values(p, i) = items(p, i).value;
}

}  // namespace

CostInputs GatherCostInputs(const VariablesState& vars, const ShellGlobals& globals) {
  CostInputs in;
  CopyValues(in.proposal, vars.ProposalItems);
  CopyValues(in.assumption, vars.AssumptionItems);
  CopyValues(in.option, vars.OptionItems);
  for (int k = 1; k <= 6; ++k) in.single(k) = vars.SingleItems(k).value;
  in.userItems = vars.userItems;
  in.params = vars.params;
  in.wageUnit = globals.wageUnit;
  in.contractYears = globals.contractYears;
  in.equipmentChoice = globals.equipmentChoice;
  in.jobSelection = globals.jobSelection;
  in.payPeriod = globals.payPeriod;
  in.periodHours = globals.periodHours;
  in.periodStraightHours = globals.periodStraightHours;
  in.debug = globals.debug;
  return in;
}

}  // namespace pnx
