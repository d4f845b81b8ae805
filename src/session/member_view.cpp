/*
 * Works out what one job takes home under a proposal and words the difference between two
 * proposals. The inputs are copied with the job and period selected, the model runs on a copy of
 * the caller's state, and the pay stub is lifted from that copy's results. Two such stubs, made
 * for the same job and period, are then compared year by year.
 */
#include "session/member_view.h"

#include <cmath>
#include <cstdio>

#include "model/item_refs.h"
#include "session/item_costs.h"
#include "variables/pay_period.h"

namespace pnx {

namespace {

constexpr int kPaystubRun = 7;  // the Employee Paystub window's run
// Indexed by pay period from 1; ValidPeriod never gives 0, so the first entry only fills the
// place.
constexpr const char* kPerPeriod[] = {"an hour", "an hour", "a week", "a month", "a year"};

int ClampedYears(int years) { return years < 1 ? 1 : years > 3 ? 3 : years; }
// An invalid period falls back to 1, not to the nearest valid one, whereas ClampedYears turns 5
// into 3.
int ValidPeriod(int payPeriod) { return payPeriod >= 1 && payPeriod <= kPayPeriods ? payPeriod : 1; }

}  // namespace

// The order must match the row numbers of the stub: entry 5 is gross pay, 10 net pay and 11 real
// net pay.
const std::array<const char*, kPaystubRows + 1>& PaystubRowLabels() {
  static const std::array<const char*, kPaystubRows + 1> labels = {
      "Paystub",          "Hours worked",  "Straight Time ($)", "Overtime",  "Gainsharing", "Gross Pay",
      "Fed, State & FICA", "Health Plan",  "Pension Plan",      "Union Dues", "Net Pay",    "Real Net (Yr 0=100)"};
  return labels;
}

// Only the name is used here, so zero work weeks will do.
std::string PeriodName(int payPeriod) { return PayPeriodFor(ValidPeriod(payPeriod), 0, 0).name; }
std::string PerPeriodText(int payPeriod) { return kPerPeriod[ValidPeriod(payPeriod)]; }

CostInputs MemberInputs(const CostInputs& in, int jobSelection, int payPeriod) {
  CostInputs out = in;
  const int period = ValidPeriod(payPeriod);
  const PayPeriod p = PayPeriodFor(period, in.single(items::kScheduledWeek), in.proposal(items::kStraightTimeWeek));
  // Anything outside 1..kJobs + 3, zero included, selects job 1.
  out.jobSelection = static_cast<int16_t>(jobSelection >= 1 && jobSelection <= kJobs + 3 ? jobSelection : 1);
  out.payPeriod = static_cast<int16_t>(period);
  out.periodHours = p.hours;
  out.periodStraightHours = p.straightHours;
  return out;
}

MemberPaystub RunMemberPaystub(const std::string& name, const CostInputs& in, const ModelState& model,
                               int jobSelection, int payPeriod, const ModelHooks& hooks) {
  ModelState work = model;
  RunCostModel(MemberInputs(in, jobSelection, payPeriod), work, kPaystubRun, hooks);
  MemberPaystub stub;
  stub.name = name;
  stub.contractYears = ClampedYears(in.contractYears);
  // The stub is indexed by year and then row, the model's Paystub by row and then year. Years past
  // the contract keep their zeros.
  for (int y = 1; y <= stub.contractYears; ++y)
    for (int row = 1; row <= kPaystubRows; ++row)
      stub.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(row)] = work.results.Paystub(row, y);
  return stub;
}

std::vector<std::string> NetPaySentences(const MemberPaystub& first, const MemberPaystub& other, int payPeriod) {
  std::vector<std::string> lines;
  const int years = std::min(first.contractYears, other.contractYears);
  for (int y = 1; y <= years; ++y) {
    const double d = other.at(kNetPayRow, y) - first.at(kNetPayRow, y);
    const std::string when = " " + PerPeriodText(payPeriod) + " in year " + std::to_string(y);
    // Less than half a cent would print as $0.00, so it counts as the same pay. With 500.00 for
    // the first and 512.34 for the other, d is 12.34 and the other is better off by $12.34; the
    // word carries the sign, the amount none.
    if (std::fabs(d) < 0.005)
      lines.push_back(other.name + " nets the same as " + first.name + when + ".");
    else
      lines.push_back(other.name + " is " + (d > 0 ? "better" : "worse") + " off than " + first.name + " by " +
                      MoneyText(std::fabs(d), 2) + when + ".");
  }
  return lines;
}

}  // namespace pnx
