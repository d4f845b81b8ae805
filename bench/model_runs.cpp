// A plain driver for the cost model, for tools that need the model and
// nothing around it:
//   model_runs count N [mode]  runs the kit's three-year proposal N times in
//                              the mode (8 by default), for callgrind;
//   model_runs digest N [seed] runs N random proposals in every mode, on the
//                              kit's company and on the test fixture's, and
//                              prints one hash of every result table after
//                              every run: two builds that print the same
//                              hash computed the same bits;
//   model_runs proposals N DIR [seed]  writes N random proposals into DIR
//                              through the program's proposal writer, every
//                              fifth with user items, some spelt in lower
//                              case (for compare --all).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <filesystem>

#include "../tests/model/fixture.h"
#include "core/numbers.h"
#include "formats/proposal_file.h"
#include "kit_program.h"
#include "variables/catalogue.h"
#include "variables/gather.h"

namespace pnx {
namespace {

// FNV-1a over the bytes of every value, table by table.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void value(T v) { bytes(&v, sizeof v); }
  template <typename T, int R0, int R1, int C0, int C1>
  void table(const Table2<T, R0, R1, C0, C1>& t) {
    for (int r = R0; r <= R1; ++r)
      for (int c = C0; c <= C1; ++c) value(t(r, c));
  }
  template <typename T, int I0, int I1>
  void table(const Table1<T, I0, I1>& t) {
    for (int i = I0; i <= I1; ++i) value(t(i));
  }
  void model(const ModelState& m) {
    const ResultTables& t = m.results;
    table(t.Employment), table(t.Wages), table(t.Cola), table(t.EmpDist), table(t.Layoffs);
    table(t.VSPEmp), table(t.AvgTenure), table(t.Hours), table(t.LabCost), table(t.ProductivityGain);
    table(t.Produce), table(t.IncomeS), table(t.ALabCost), table(t.Paystub), table(t.BenefitSummary);
    table(t.SeverancePay), table(t.RealNetBase);
    for (int c = 1; c <= kClasses; ++c) {
      value(m.classes(c).minRate1), value(m.classes(c).maxRate1), value(m.classes(c).employees);
    }
  }
};

// Mostly values on a coarse grid (ties and exact steps), sometimes anywhere.
float RandomWithin(std::mt19937& rng, Bounds b) {
  const double u = std::uniform_real_distribution<double>(0, 1)(rng);
  return static_cast<float>(rng() % 3 ? b.lo + std::round(u * 20) / 20 * (b.hi - b.lo) : b.lo + u * (b.hi - b.lo));
}

template <typename Table>
void RandomItems(std::mt19937& rng, Table& values, ItemTable table, int16_t wageUnit) {
  for (int p = Table::rowLo; p <= Table::rowHi; ++p)
    for (int i = Table::colLo; i <= Table::colHi; ++i)
      if (const ItemLimits* limits = CatalogueItemLimits(table, p, i, wageUnit)) values(p, i) = RandomWithin(rng, limits->bounds);
}

// Random items within their limits; the company and parameters stay.
void RandomProposal(std::mt19937& rng, CostInputs& in) {
  in.wageUnit = static_cast<int16_t>(1 + rng() % 2);
  RandomItems(rng, in.proposal, ItemTable::Proposal, in.wageUnit);
  RandomItems(rng, in.assumption, ItemTable::Assumption, in.wageUnit);
  RandomItems(rng, in.option, ItemTable::Option, in.wageUnit);
  for (int k = 1; k <= 6; ++k)
    if (const ItemLimits* limits = CatalogueItemLimits(ItemTable::Single, 0, k, in.wageUnit))
      in.single(k) = RandomWithin(rng, limits->bounds);
  in.contractYears = clampedNearest(in.single(1), 1, 3);
  in.equipmentChoice = static_cast<int16_t>(1 + rng() % 3);
  in.jobSelection = static_cast<int16_t>(rng() % 54);
  const float periods[][2] = {{0, 0}, {1, 1}, {42.5f, 40}, {184, 173}, {2210, 2080}};
  const unsigned period = rng() % 5;
  in.payPeriod = static_cast<int16_t>(period);
  in.periodHours = periods[period][0];
  in.periodStraightHours = periods[period][1];
  for (int m = 1; m <= 5; ++m) {
    UserItem& item = in.userItems(m);
    item.description = rng() % 3 ? std::string(30, ' ') : "Item" + std::string(26, ' ');
    for (int y = 1; y <= 3; ++y) {
      item.lumpSum(y) = static_cast<float>(rng() % 1000);
      item.perWorker(y) = static_cast<float>(rng() % 500);
      item.perHour(y) = static_cast<float>(rng() % 100) / 100;
    }
  }
}

// A proposal file's values drawn as RandomProposal draws the items; head
// counts anywhere a file may hold them.
ProposalValues RandomProposalValues(std::mt19937& rng) {
  ProposalValues v;
  v.wageUnit = static_cast<int16_t>(1 + rng() % 2);
  RandomItems(rng, v.proposal, ItemTable::Proposal, v.wageUnit);
  RandomItems(rng, v.assumption, ItemTable::Assumption, v.wageUnit);
  RandomItems(rng, v.option, ItemTable::Option, v.wageUnit);
  for (int k = 1; k <= 6; ++k)
    if (const ItemLimits* limits = CatalogueItemLimits(ItemTable::Single, 0, k, v.wageUnit))
      v.single(k) = RandomWithin(rng, limits->bounds);
  for (int y = 1; y <= 3; ++y)
    for (int j = 1; j <= kJobs; ++j) v.employment(j, y) = static_cast<int16_t>(rng() % 400);
  return v;
}

UserItems RandomUserItems(std::mt19937& rng) {
  UserItems items;
  for (int m = 1; m <= 5; ++m) {
    UserItem& item = items(m);
    if (rng() % 2) item.description = "Item " + std::to_string(m) + std::string(24, ' ');
    for (int y = 1; y <= 3; ++y) {
      item.lumpSum(y) = static_cast<float>(rng() % 1000);
      item.perWorker(y) = static_cast<float>(rng() % 500);
      item.perHour(y) = static_cast<float>(rng() % 100) / 100;
    }
  }
  return items;
}

// P0001 ... in DIR; every fifth has NAME.nid, every seventh is renamed to
// lower case afterwards so that the readers must match it without regard
// to case.
int WriteRandomProposals(long n, const std::string& dir, unsigned seed) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path previous = fs::current_path();
  fs::current_path(dir, ec);
  if (ec) {
    std::fprintf(stderr, "cannot work in %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  std::mt19937 rng(seed);
  int status = 0;
  for (long i = 1; i <= n && status == 0; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "P%04ld", i);
    const bool items = i % 5 == 0;
    const ProposalValues values = RandomProposalValues(rng);
    const Failure written = WriteProposalFiles(name, values, items ? RandomUserItems(rng) : UserItems{}, items);
    if (!written.ok) {
      std::fprintf(stderr, "%s could not be written\n", name);
      status = 1;
    } else if (i % 7 == 0) {
      std::string lower = name;
      lower[0] = 'p';
      fs::rename(std::string(name) + ".PNX", lower + ".pnx", ec);
      if (items) fs::rename(std::string(name) + ".nid", lower + ".NID", ec);
    }
  }
  fs::current_path(previous, ec);
  return status;
}

// Each company runs the proposals one after the other in one state, as the
// program does, so that what a run keeps for the next is compared too.
uint64_t DigestOfRandomRuns(long n, unsigned seed) {
  bench::KitProgram kit;
  if (!kit.ok) std::exit(1);
  Program& p = kit.program;
  struct Subject {
    CostInputs in;
    ModelState model;
  };
  auto fixed = fixture::BaselinedCompany(3);
  Subject subjects[] = {{GatherCostInputs(p.vars, p.config, p.selections), p.model}, {fixed.in, fixed.model}};
  std::mt19937 rng(seed);
  Digest d;
  for (long i = 0; i < n; ++i) {
    for (Subject& s : subjects) {
      CostInputs in = s.in;
      RandomProposal(rng, in);
      for (int mode : {8, 1, 2, 3, 4, 5, 6, 7, 10, 8}) {
        RunCostModel(in, s.model, mode);
        d.model(s.model);
      }
    }
  }
  return d.h;
}

void RunKitProposal(long n, int mode) {
  bench::KitProgram kit;
  if (!kit.ok) std::exit(1);
  Program& p = kit.program;
  const CostInputs in = GatherCostInputs(p.vars, p.config, p.selections);
  Digest d;
  for (long i = 0; i < n; ++i) RunCostModel(in, p.model, mode);
  d.model(p.model);
  std::printf("%016llx\n", static_cast<unsigned long long>(d.h));
}

}  // namespace
}  // namespace pnx

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  const long n = argc > 2 ? std::atol(argv[2]) : 1000;
  if (what == "count") {
    pnx::RunKitProposal(n, argc > 3 ? std::atoi(argv[3]) : 8);
  } else if (what == "digest") {
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1;
    std::printf("%016llx\n", static_cast<unsigned long long>(pnx::DigestOfRandomRuns(n, seed)));
  } else if (what == "proposals" && argc > 3) {
    return pnx::WriteRandomProposals(n, argv[3], argc > 4 ? static_cast<unsigned>(std::atol(argv[4])) : 1);
  } else {
    std::fprintf(stderr, "usage: model_runs count N [mode] | digest N [seed] | proposals N DIR [seed]\n");
    return 2;
  }
  return 0;
}
