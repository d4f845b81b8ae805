// A member's view: what one job (or one of the averages) takes home in a pay
// period under several proposals, year by year, with each proposal's
// difference from the first. The figures are the pay stub's, as the
// Employee Paystub window shows them for the same job and period.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/cost_inputs.h"
#include "model/cost_model.h"

namespace pnx {

constexpr int kPaystubRows = 11;

// The pay stub's rows 1..11 by contract year 1..3 (index 0 unused).
struct MemberPaystub {
  std::string name;
  int contractYears = 1;
  std::array<std::array<double, kPaystubRows + 1>, 4> rows{};
  double at(int row, int year) const { return rows[static_cast<std::size_t>(year)][static_cast<std::size_t>(row)]; }
};

// The row labels of the pay stub, 1..11 (0 the heading).
const std::array<const char*, kPaystubRows + 1>& PaystubRowLabels();
constexpr int kGrossPayRow = 5, kNetPayRow = 10, kRealNetRow = 11;

// "Weekly": the period's name; "a week": what a period is in a sentence.
std::string PeriodName(int payPeriod);
std::string PerPeriodText(int payPeriod);

// The inputs with the job and the pay period selected, the period's hours
// from the proposal's own work weeks, as the output windows select them.
CostInputs MemberInputs(const CostInputs& in, int jobSelection, int payPeriod);

// The pay stub of the proposal for the job and period, on a copy of `model`.
MemberPaystub RunMemberPaystub(const std::string& name, const CostInputs& in, const ModelState& model,
                               int jobSelection, int payPeriod, const ModelHooks& hooks = {});

// "UNION1 is better off than MGMT1 by $12.34 a week in year 2": the net pay
// of `other` against `first` in each year both contracts have.
std::vector<std::string> NetPaySentences(const MemberPaystub& first, const MemberPaystub& other, int payPeriod);

}  // namespace pnx
