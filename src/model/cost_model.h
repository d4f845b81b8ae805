// The cost model: the one entry RunCostModel and the year-0 baseline. Pure:
// it reads a CostInputs snapshot and writes only the model state.
#pragma once

#include <array>
#include <cstdint>

#include "model/cost_inputs.h"
#include "model/records.h"
#include "model/results.h"

namespace pnx {

// A year's Grandville head count by job (index 0 unused), side by side.
using HeadCounts = std::array<int16_t, kJobs + 1>;

// What the runs read of each job, decided when the jobs are loaded: its
// group's slot (0 for a job in none of the five groups), its skill flag and
// its tenure, and what follows from them alone. A run checks them against
// the jobs in one pass and derives them again when any differs, so that a
// caller may still change a job between runs.
struct JobConstants {
  bool valid = false;
  std::array<int16_t, kJobs + 1> group{}, groupSlot{};
  std::array<int16_t, kJobs + 1> avgTenure{};
  std::array<bool, kJobs + 1> skilled{};
  // The skill text's four characters, when it has four (as the file's field):
  // comparing them is cheaper than reading the text again.
  std::array<bool, kJobs + 1> fourCharSkill{};
  std::array<uint32_t, kJobs + 1> skillChars{};
  std::array<int, 6> jobsInGroup{};  // by slot 1..5
  bool tenureNonNegative = true;
};

// The workers in each vacation bracket for one year's head counts by job,
// kept with the head counts they came from: most runs change no head count.
struct BracketWorkers {
  bool valid = false;
  HeadCounts employment{};
  std::array<float, 8> workers{};  // by bracket 1..7
};

// The vacation bracket of each job's four tenure points, from the jobs'
// tenure and the spread of tenure; computed again when either changes.
struct TenureBrackets {
  bool valid = false;
  float spread = 0;
  std::array<std::array<int8_t, 4>, kJobs + 1> bracket{};
  // Years 1..3, dropped whenever the brackets are computed again.
  std::array<BracketWorkers, 4> workersByYear{};
};

// The share of a job's workers whose tenure reaches the severance offer's
// minimum depends on the two only through their difference, a whole number
// of years: kept by difference until the spread of tenure changes.
struct QualifyingShares {
  static constexpr int kLowest = -64, kHighest = 63;  // differences kept
  bool valid = false;
  float spread = 0;
  std::array<float, kHighest - kLowest + 1> share{};
  std::array<bool, kHighest - kLowest + 1> known{};
};

// What the workforce stage last computed, with the inputs it read. Most
// runs change none of them (a raise, a benefit, another window), and the
// stage then stands as it was; only the pay of the severance offer's
// acceptors is reckoned afresh, from this run's wages.
struct WorkforceRun {
  bool valid = false;
  std::array<uint32_t, 29> terms{};  // the terms it read, bit for bit
  int years = 0;
  std::array<HeadCounts, 4> headCounts{};  // years 0..3; year 0 is an input
  std::array<long long, 4> jobWeightedHeads{};
  // By year: the jobs the offer paid (those with eligible workers), in job
  // order, and how many accepted in each job.
  std::array<std::array<int16_t, kJobs>, 4> paidJobs{};
  std::array<int, 4> paidJobCount{};
  std::array<HeadCounts, 4> acceptors{};
  std::array<int, kJobs + 1> weeks{};  // weeks of pay for an acceptor, by job
  Table2<float, 1, 7, 1, 3> layoffs;
  Table2<float, 1, 3, 1, 3> vspEmp;
  Table2<float, 1, 4, 0, 3> avgTenure;  // the sums, before the averages
  std::array<float, 4> employed{};      // EmpDist(1, y) of years 1..years
};

// What the wage stage reads, bit for bit.
struct WageInputs {
  int years = 0;
  int16_t wageUnit = 0;
  std::array<uint32_t, 9> terms{};  // the changes and the COLA of years 1..3
  // By class: the year-0 range and the skill flag.
  std::array<std::array<uint32_t, 3>, kClasses + 1> classes{};
  // By job: its class, whether it gets the skilled raise, its year-0 wage.
  std::array<std::array<uint32_t, 3>, kJobs + 1> jobs{};
};

// What the wage stage last computed, with the inputs it read: only a
// raise, a COLA, a class or a job's class changes it.
struct WagesRun {
  bool valid = false;
  WageInputs inputs;
  // Each class's skill flag with the four characters it was read from.
  struct ClassSkill {
    bool fourChars = false;
    uint32_t chars = 0;
    bool skilled = false;
  };
  std::array<ClassSkill, kClasses + 1> classSkill{};
  std::array<std::array<float, 2>, kClasses + 1> range1{};  // the classes' year-1 ranges
  Table2<float, 1, kJobs, 0, 7> wages;                      // the table as the stage left it
};

// Powers of the yearly factors (consumer prices, health costs) that the
// runs raise to the contract years, kept with the base and year they came
// from: the assumptions behind them seldom change from run to run.
struct KeptPowers {
  struct Power {
    uint64_t base = 0;  // bits of the base
    int year = 0;       // 0 for an empty place
    double value = 0;
  };
  std::array<Power, 8> powers{};
  std::size_t next = 0;  // the place the next new power takes
};

// What one run keeps for the next; never seen in the results.
struct KeptBetweenRuns {
  JobConstants jobs;
  TenureBrackets tenureBrackets;
  QualifyingShares qualifying;
  WorkforceRun workforce;
  WagesRun wages;
  KeptPowers powers;
};

struct ModelState {
  JobTable jobs;
  ClassTable classes;
  ResultTables results;
  bool recountClasses = false;  // set when the rate-class editor was used
  KeptBetweenRuns kept;
};

// Derives the job constants from the jobs as they stand; the data load does
// it (through DeriveBaseline), and a run does it again when the jobs changed.
void DeriveJobConstants(ModelState& model);

// Run modes: 1 wages, 2 workforce, 3 hours, 4 hourly labour cost, 5 output
// and sales, 6 income statement, 7 pay stub and annual labour costs, 8
// benefit and severance figures, 10 pay stub only (on the last full run's
// tables); any other value runs every stage.
void RunCostModel(const CostInputs& in, ModelState& model, int mode, const ModelHooks& hooks = {});

// The year-0 column of every table, from the parameters, the jobs and
// classes and the items as they stand (the price assumptions already set
// aside by the caller). Ends with a run of the model in mode 7.
void DeriveBaseline(const CostInputs& in, ModelState& model, const ModelHooks& hooks = {});

}  // namespace pnx
