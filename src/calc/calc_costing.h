// pnxcalc's costing desk: cost by item for --costing (text, CSV, JSON), the
// seek command (the wage change that fits a target cost) and a member's view
// for compare --job (the pay stub of one job under several proposals).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "calc/calc_compare.h"
#include "calc/command_line.h"
#include "session/goal_seek.h"
#include "session/item_costs.h"
#include "session/member_view.h"

namespace pnx {

struct KitSession;

// --- cost by item ----------------------------------------------------------------------

// The dynamic and static cost by item of the proposal the session holds.
struct HeldItemCosts {
  ItemCostTable dynamic, statics;
};
HeldItemCosts CostHeldProposalByItem(const KitSession& session);

// Text: one table per contract year and one for the life of the contract.
std::string ItemCostsAsText(const HeldItemCosts& costs);
// One line per period and line: period,line,basis and the four measures.
std::string ItemCostsAsCsv(const HeldItemCosts& costs);
// {"baseCompensation":..,"paidHours":[..],"hoursWorked":[..],"dynamic":{..},"static":{..},"notes":[..]}
std::string ItemCostsAsJson(const HeldItemCosts& costs);

// --- seek ----------------------------------------------------------------------------

const std::string& SeekUsage();

std::string SeekAsText(const std::string& name, const SeekResult& r, const SeekTarget& target, int16_t wageUnit);
std::string SeekAsCsv(const std::string& name, const SeekResult& r, const SeekTarget& target, int16_t wageUnit);
std::string SeekAsJson(const std::string& name, const SeekResult& r, const SeekTarget& target, int16_t wageUnit);

// pnxcalc seek ...: the exit status as for pnxcalc (an unreachable target is
// an answer: 0).
int RunSeek(const CalcOptions& options, std::ostream& out, std::ostream& err);

// --- a member's view -------------------------------------------------------------------

struct MemberViewOptions {
  int jobSelection = 1;  // 1..53
  int payPeriod = 2;     // 1..4
};

// The pay stub of the proposal the session holds.
MemberPaystub HeldPaystub(const KitSession& session, const std::string& name, const MemberViewOptions& options);

std::string MemberViewAsText(const std::vector<MemberPaystub>& stubs, const std::string& selectionName,
                             int payPeriod);
std::string MemberViewAsCsv(const std::vector<MemberPaystub>& stubs, int payPeriod);
std::string MemberViewAsJson(const std::vector<MemberPaystub>& stubs, const std::string& selectionName,
                             int payPeriod);

}  // namespace pnx
