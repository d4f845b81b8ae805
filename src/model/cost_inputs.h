// The plain snapshot of everything the cost model reads: input item values by
// table, page and item; user items; the parameter groups; the selections and
// globals. The variables layer gathers it; the model never sees an input item.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/bounds.h"
#include "core/switches.h"
#include "core/table.h"
#include "model/item_refs.h"
#include "model/results.h"

namespace pnx {

// Parameter i of group g (g 1..6, i 1..15): the 90 floats of the 360-byte
// parameter record, slot (g, i) at byte offset 24(i-1) + 4(g-1).
using ParameterGroups = Table2<float, 1, 6, 1, 15>;

// A user-defined contract item with the user's cost estimates per year.
struct UserItem {
  int16_t unused0 = 0;
  std::string description = std::string(30, ' ');
  Table1<float, 1, 3> lumpSum;    // thousands of dollars
  Table1<float, 1, 3> perWorker;  // dollars
  Table1<float, 1, 3> perHour;    // dollars per hour worked
  // In use when the description holds anything but blanks.
  bool inUse() const {
    // Eight characters at a time: an unused item is 30 blanks, looked at on
    // every run.
    std::string_view rest = description;
    constexpr std::string_view kEightBlanks = "        ";
    for (; rest.size() >= 8; rest.remove_prefix(8))
      if (rest.substr(0, 8) != kEightBlanks) return true;
    for (char c : rest)
      if (c != ' ') return true;
    return false;
  }
};

using UserItems = Table1<UserItem, 1, 5>;

// What a user item's estimates can mean in the exercise, where the company
// sells some $43 million a year and pays some $13 an hour in labour cost:
// either way (a saving is negative), a lump sum of up to $100 million (in
// thousands), up to $100,000 a worker a year, up to $100 an hour worked.
// The cost estimate window takes no amount beyond them, and NAME.nid is
// refused when it holds one.
struct UserAmountKind {
  const char* label;
  Table1<float, 1, 3> UserItem::*amounts;
  Bounds bounds;
};
inline constexpr UserAmountKind kUserAmountKinds[] = {
    {"lump sum", &UserItem::lumpSum, {-100000, 100000}},
    {"cost per worker", &UserItem::perWorker, {-100000, 100000}},
    {"cost per hour", &UserItem::perHour, {-100, 100}},
};

using OptionTable = Table2<float, 1, 5, 1, 6>;

// The catalogue's upper limits of the management options: the layoff
// percentages, the voluntary severance terms and the Newton head counts.
inline OptionTable CatalogueOptionMaxima() {
  OptionTable maxima;
  for (int p = 1; p <= 3; ++p)
    for (int g = 1; g <= 5; ++g) maxima(items::Layoff(p, g)) = 100;
  maxima(items::kVspMinTenure) = 25;     // years
  maxima(items::kVspWeeksPerYear) = 4;   // weeks per year of service
  maxima(items::kVspMaxWeeks) = 156;     // weeks
  maxima(items::kVspExpiry) = 36;        // months
  for (int y = 1; y <= 3; ++y) maxima(items::NewtonJobs(y)) = 700;
  return maxima;
}

struct CostInputs {
  Table2<float, 1, 10, 1, 8> proposal;   // ProposalItems(p, i).value
  Table2<float, 1, 2, 1, 4> assumption;  // AssumptionItems(p, i).value
  OptionTable option;                    // OptionItems(p, i).value
  // OptionItems(p, i).maximum: voluntary severance acceptance grows with the
  // offer's share of the most the options allow.
  OptionTable optionMaximum = CatalogueOptionMaxima();
  Table1<float, 1, 6> single;            // SingleItems(k).value
  UserItems userItems;
  ParameterGroups params;

  int16_t wageUnit = 1;         // 1 percent, 2 dollars per hour
  int16_t contractYears = 3;    // 1..3
  int16_t equipmentChoice = 1;  // 1 none, 2 Grandville, 3 Newton
  int16_t jobSelection = 0;     // 0..53
  int16_t payPeriod = 0;
  float periodHours = 0;
  float periodStraightHours = 0;
  Switches switches;  // the debug dumps are asked for here
};

// The status line messages the model and the data load show while they work.
constexpr int kPleaseWaitMessage = 12;  // "Please Wait"
constexpr int kUpdatingMessage = 13;    // "Updating Results -- Please Wait"

// Calls the model makes upwards; the shell installs them. Empty ones do nothing.
struct ModelHooks {
  std::function<void(int message)> statusMessage;
  std::function<void(std::string_view title, const TableView& table)> dumpTable;
};

}  // namespace pnx
