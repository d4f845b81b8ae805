// A plain driver for the cost model, for tools that need the model and
// nothing around it:
//   model_runs count N [mode]  runs the kit's three-year proposal N times in
//                              the mode (8 by default), for callgrind;
//   model_runs digest N [seed] runs N random proposals in every mode, on the
//                              kit's company and on the test fixture's, and
//                              prints one hash of every result table after
//                              every run: two builds that print the same
//                              hash computed the same bits;
//   model_runs instructions N [seed]
//                              runs itself under callgrind and prints the
//                              median, 99th percentile and largest count of
//                              instructions of one mode-8 run over N random
//                              three-year proposals on the kit's company,
//                              each with layoffs drawn and a severance offer:
//                              the first run of each proposal (after another
//                              proposal's), a second run of it, and a run
//                              after one of its items changed.
//   model_runs proposals N DIR [seed]  writes N random proposals into DIR
//                              through the program's proposal writer, every
//                              fifth with user items, some spelt in lower
//                              case (for compare --all).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PNX_HAVE_CALLGRIND 1
#endif


#include "../tests/model/fixture.h"
#include "core/numbers.h"
#include "formats/proposal_file.h"
#include "kit_program.h"
#include "random_proposals.h"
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

// A proposal file's values drawn as RandomProposal draws the items; head
// counts anywhere a file may hold them.
ProposalValues RandomProposalValues(std::mt19937& rng) {
  ProposalValues v;
  v.wageUnit = static_cast<int16_t>(1 + rng() % 2);
  bench::RandomItems(rng, v.proposal, ItemTable::Proposal, v.wageUnit);
  bench::RandomItems(rng, v.assumption, ItemTable::Assumption, v.wageUnit);
  bench::RandomItems(rng, v.option, ItemTable::Option, v.wageUnit);
  for (int k = 1; k <= 6; ++k)
    if (const ItemLimits* limits = CatalogueItemLimits(ItemTable::Single, 0, k, v.wageUnit))
      v.single(k) = bench::RandomWithin(rng, limits->bounds);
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
      bench::RandomProposal(rng, in);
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

#ifdef PNX_HAVE_CALLGRIND
// Under callgrind: each mode-8 run collected alone and dumped as "first K"
// (after another proposal's run), "again K" (the same proposal once more)
// or "item K" (after one item of it changed).
void CountRandomRuns(long n, unsigned seed) {
  bench::KitProgram kit;
  if (!kit.ok) std::exit(1);
  Program& p = kit.program;
  const CostInputs base = GatherCostInputs(p.vars, p.config, p.selections);
  std::mt19937 rng(seed);
  RunCostModel(base, p.model, 8);
  for (long i = 0; i < n; ++i) {
    CostInputs in = base;
    bench::RandomThreeYearProposal(rng, in);
    for (const char* label : {"first", "again", "item"}) {
      if (label[0] == 'i') bench::ChangeOneItem(rng, in);
      CALLGRIND_TOGGLE_COLLECT;
      RunCostModel(in, p.model, 8);
      CALLGRIND_TOGGLE_COLLECT;
      CALLGRIND_DUMP_STATS_AT((std::string(label) + " " + std::to_string(i)).c_str());
    }
  }
}
#endif

// The instruction count and the label of one callgrind dump file.
struct Dump {
  std::string label;
  long long instructions = -1;
};

Dump ReadDump(const std::filesystem::path& file) {
  Dump d;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("desc: Trigger: Client Request: ", 0) == 0) d.label = line.substr(31);
    if (line.rfind("totals: ", 0) == 0 || line.rfind("summary: ", 0) == 0)
      d.instructions = std::atoll(line.c_str() + line.find(' ') + 1);
  }
  return d;
}

void PrintPercentiles(const char* what, std::vector<long long> counts) {
  if (counts.empty()) return;
  std::sort(counts.begin(), counts.end());
  auto at = [&counts](double q) {
    const auto k = static_cast<std::size_t>(std::ceil(q * static_cast<double>(counts.size()))) - 1;
    return counts[std::min(k, counts.size() - 1)];
  };
  std::printf("%-6s runs %zu  median %lld  p99 %lld  max %lld\n", what, counts.size(), at(0.5), at(0.99),
              counts.back());
}

// Runs this program under callgrind in a scratch folder and summarises its
// dumps; 0 when it could.
int MeasureInstructions(const char* self, long n, unsigned seed) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/pnx-model-runs-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path folder = pattern;
  const std::string out = "--callgrind-out-file=" + (folder / "runs").string();
  const std::string count = std::to_string(n), seedText = std::to_string(seed);
  const char* argv[] = {"valgrind", "--tool=callgrind", "--collect-atstart=no", "--quiet", out.c_str(),
                        self,       "instructions",     count.c_str(),         seedText.c_str(), nullptr};
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, "valgrind", nullptr, nullptr, const_cast<char**>(argv), environ) != 0 ||
      waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "model_runs: valgrind (callgrind) did not run\n");
    fs::remove_all(folder);
    return 1;
  }
  const char* labels[] = {"first", "again", "item"};
  std::vector<long long> counts[std::size(labels)];
  for (const auto& entry : fs::directory_iterator(folder)) {
    const Dump d = ReadDump(entry.path());
    for (std::size_t k = 0; k < std::size(labels); ++k)
      if (d.instructions >= 0 && d.label.rfind(std::string(labels[k]) + " ", 0) == 0) counts[k].push_back(d.instructions);
  }
  fs::remove_all(folder);
  bool complete = true;
  for (std::size_t k = 0; k < std::size(labels); ++k) {
    PrintPercentiles(labels[k], counts[k]);
    complete = complete && counts[k].size() == static_cast<std::size_t>(n);
  }
  return complete ? 0 : 1;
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
  } else if (what == "instructions") {
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1;
#ifdef PNX_HAVE_CALLGRIND
    if (RUNNING_ON_VALGRIND) {
      pnx::CountRandomRuns(n, seed);
      return 0;
    }
    return pnx::MeasureInstructions(argv[0], n, seed);
#else
    std::fprintf(stderr, "model_runs: built without valgrind's callgrind.h\n");
    return 2;
#endif
  } else if (what == "proposals" && argc > 3) {
    return pnx::WriteRandomProposals(n, argv[3], argc > 4 ? static_cast<unsigned>(std::atol(argv[4])) : 1);
  } else {
    std::fprintf(stderr, "usage: model_runs count N [mode] | digest N [seed] | instructions N [seed] | proposals N DIR [seed]\n");
    return 2;
  }
  return 0;
}
