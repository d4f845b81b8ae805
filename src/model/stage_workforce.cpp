// Grandville head counts after layoffs, unreplaced attrition and voluntary
// severance; Newton employment; tenure sums.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "model/stages.h"

namespace pnx {

namespace {

// What the offer does, fixed for the whole run.
struct VspOffer {
  bool made = false;
  VspTerms terms;
  float density = 0;     // C: height of the tenure distribution at its mean
  float acceptance = 0;  // B: share of the eligible who accept
};

float AcceptanceOf(const ModelTerms& x, const VspTerms& v) {
  if (v.weeksPerYear == 0 || v.maxWeeks == 0) return 0;
  double b = safeDiv(static_cast<double>(v.weeksPerYear) * x.weightWeeks, x.vspWeeksPerYearLimit) +
             safeDiv(static_cast<double>(v.maxWeeks) * x.weightMaximum, x.vspMaxWeeksLimit);
  b = f32(b);
  b = f32(b * (1.0 + static_cast<double>(x.vspAcceptance) * x.acceptanceImpact));
  b = f32(b * (1.0 + x.acceptanceTuning));
  // Outside 0..1 the share would create or destroy workers.
  return b > 1 ? 1.0f : (b < 0 ? 0.0f : static_cast<float>(b));
}

VspOffer OfferOf(const ModelTerms& x) {
  VspOffer offer;
  offer.made = x.vspExpiry != 0;
  offer.terms = VspTermsOf(x);
  // No spread of tenure (or a negative one) makes the density undefined: nobody qualifies.
  if (x.tenureSpread > 0) offer.density = f32(1.0 / std::sqrt(6.2832 * x.tenureSpread));
  offer.acceptance = AcceptanceOf(x, offer.terms);
  return offer;
}

// The share of a job's workers whose tenure reaches the minimum, for the
// minimum less the job's tenure.
float QualifyingShare(const ModelTerms& x, const VspOffer& offer, int difference) {
  if (!(x.tenureSpread > 0)) return 0;
  // A spread near 0 puts everybody at the job's mean: z is then very large.
  const float z = saturatedF32(static_cast<double>(difference) / x.tenureSpread);
  float share = f32(offer.density * std::exp(-static_cast<double>(z) * z / 2));
  if (z < 0) share = f32(1.0 - share);
  return share > 1 ? 1.0f : (share < 0 ? 0.0f : share);
}

// The shares are kept by difference from run to run: the spread is a
// parameter, and an offer's minimum meets only a few distinct tenures.
void QualifyingSharesOfJobs(RunContext& r, const VspOffer& offer, std::array<float, kJobs + 1>& qualifying) {
  QualifyingShares& kept = r.model.kept.qualifying;
  if (!kept.valid || std::bit_cast<uint32_t>(kept.spread) != std::bit_cast<uint32_t>(r.x.tenureSpread)) {
    kept.known.fill(false);
    kept.spread = r.x.tenureSpread;
    kept.valid = true;
  }
  const JobConstants& jobs = r.jobConstants();
  for (int j = 1; j <= kJobs; ++j) {
    const int difference = offer.terms.minTenure - jobs.avgTenure[j];
    if (difference < QualifyingShares::kLowest || difference > QualifyingShares::kHighest) {
      qualifying[j] = QualifyingShare(r.x, offer, difference);
      continue;
    }
    const auto i = static_cast<std::size_t>(difference - QualifyingShares::kLowest);
    if (!kept.known[i]) {
      kept.share[i] = QualifyingShare(r.x, offer, difference);
      kept.known[i] = true;
    }
    qualifying[j] = kept.share[i];
  }
}

bool OfferExpiredBefore(int y, int16_t expiry) {
  return (y > 1 && expiry >= 1 && expiry <= 12) || (y > 2 && expiry >= 1 && expiry <= 24);
}

void ResetWorkforceTables(RunContext& r) {
  r.t.VSPEmp.fill(0);
  r.t.AvgTenure.fill(0);
  r.t.Layoffs.fill(0);
  for (int y = 1; y <= r.years; ++y) r.t.EmpDist(1, y) = 0;
}

// The shares of a year's head count laid off and kept, by job group slot
// (0 for a job in no known group): the same for every job of the group.
struct LayoffShares {
  std::array<double, 6> laidOff{};  // 1 - (1 - p), as a float's complement
  std::array<float, 6> kept{};      // (1 - p) * retain
};

LayoffShares LayoffSharesOf(const ModelTerms& x, float retain, int y) {
  LayoffShares s;
  for (int g = 0; g <= 5; ++g) {
    const float p = g >= 1 && y <= 3 ? f32(x.layoffPercent(y, g) / 100.0) : 0.0f;
    const float keep = f32(1.0 - p);
    s.laidOff[static_cast<std::size_t>(g)] = 1.0 - keep;
    s.kept[static_cast<std::size_t>(g)] = f32(static_cast<double>(keep) * retain);
  }
  return s;
}

// What one year's offer does to a job, the same for every job of the year.
struct YearOffer {
  bool open = false;      // made, and not expired before the year
  bool partYear = false;  // it expires within the year, after `months` months
  int months = 0;
  float acceptance = 0;
};

YearOffer YearOfferOf(const VspOffer& offer, int y) {
  const int16_t expiry = offer.terms.expiry;
  return {offer.made && !OfferExpiredBefore(y, expiry), expiry < 12 * y && expiry % 12 != 0, expiry % 12,
          offer.acceptance};
}

// What the offer holds for each job over the whole run.
struct JobOffers {
  std::array<float, kJobs + 1> qualifying{};
  std::array<int, kJobs + 1> weeks{};  // weeks of pay for an acceptor
  bool sharesAtMostOne = true;          // the acceptance and every qualifying share
};

JobOffers JobOffersOf(RunContext& r, const VspOffer& offer) {
  JobOffers o;
  if (!offer.made) return o;
  QualifyingSharesOfJobs(r, offer, o.qualifying);
  const JobConstants& jobs = r.jobConstants();
  // False for NaN.
  auto atMostOne = [](float v) { return std::fabs(v) <= 1; };
  o.sharesAtMostOne = atMostOne(offer.acceptance);
  for (int j = 1; j <= kJobs; ++j) {
    o.weeks[j] = std::min(jobs.avgTenure[j] * offer.terms.weeksPerYear, static_cast<int>(offer.terms.maxWeeks));
    o.sharesAtMostOne = o.sharesAtMostOne && atMostOne(o.qualifying[j]);
  }
  return o;
}

// The offer's sums over one year's jobs, and what it did job by job.
struct OfferSums {
  int eligible = 0, accepted = 0;
  int paidJobCount = 0;
  std::array<int16_t, kJobs>* paidJobs;
  HeadCounts* acceptors;
};

// How the head counts times shares are rounded. A year whose products of
// a head count and a share all stay within 16 bits (as they do unless a
// share passes 1 on a job of tens of thousands) skips the range checks of
// nearest().
struct RoundShare {
  int16_t operator()(double x) const { return nearestWithinHeadCount(x); }
};
struct RoundAnything {
  int16_t operator()(double x) const { return nearest(x); }
};

// The head counts a year starts from, in bounds: none negative, and their
// total (so each of them) at most `total`.
struct HeadCountBound {
  bool negative = false;
  int total = 0;
};

bool ProductsFit(HeadCountBound before, const LayoffShares& shares, double leaving, const JobOffers& jobOffers) {
  // The head count after layoffs is then within 16 bits too, and the
  // offer's shares are at most 1.
  if (before.negative || !jobOffers.sharesAtMostOne) return false;
  auto fits = [&before](double share) { return before.total * std::fabs(share) <= 32767; };  // false for NaN
  bool fit = fits(leaving);
  for (std::size_t g = 0; g < shares.kept.size(); ++g) fit = fit && fits(shares.laidOff[g]) && fits(shares.kept[g]);
  return fit;
}

// The eligible workers of a job and those who take the offer; the head
// count after the acceptors leave.
template <typename Round>
int16_t ApplyOffer(const YearOffer& offer, const JobOffers& jobOffers, int j, int16_t employed, OfferSums& sums) {
  const Round round;
  const int16_t eligible = round(employed * static_cast<double>(jobOffers.qualifying[j]));
  if (eligible == 0) return employed;
  sums.eligible += eligible;

  int16_t accept = round(eligible * static_cast<double>(offer.acceptance));
  if (offer.partYear) {
    // An int: the product of a large job's acceptors would not fit 16 bits.
    const int months = offer.months * accept;
    accept = nearest(months / 12.0);
  }
  sums.accepted += accept;
  (*sums.paidJobs)[static_cast<std::size_t>(sums.paidJobCount++)] = static_cast<int16_t>(j);
  (*sums.acceptors)[j] = accept;
  return static_cast<int16_t>(employed - accept);
}

// The tenure sums of year y (rows 1..3 of AvgTenure, still sums) in single
// precision, job by job, as the tables hold them.
std::array<float, 4> TenureSumsInFloat(const RunContext& r, int y) {
  std::array<float, 4> sum{};
  auto add = [](float& s, double v) { s = f32(s + v); };
  for (int j = 1; j <= kJobs; ++j) {
    const double tenureYears =
        static_cast<double>(r.headCounts[static_cast<std::size_t>(y)][j]) * r.jobConstants().avgTenure[j];
    add(sum[1], tenureYears);
    add(sum[j <= 10 ? 2 : 3], tenureYears);  // the tenure sums split by job number
  }
  return sum;
}

constexpr long long kExactInFloat = 1LL << 24;

// One year's sums over the jobs. Head counts are whole numbers and there
// are 50 jobs of at most 32,767 workers: their sums stay far below 2^24,
// where single precision holds every whole number, so summing them as
// integers gives the float sums to the bit. The tenure sums (head count
// times tenure) are integers too, but exact in single precision only while
// no partial sum passes 2^24: beyond that (or with a negative term) they
// are summed again in single precision.
struct YearSums {
  std::array<int, 6> laid{};  // by group slot; slot 0 is never laid off
  int leavers = 0, employed = 0, signs = 0;
  long long weighted = 0;
  std::array<long long, 2> tenure{};  // jobs 1..10, the others
  OfferSums offered;
};

YearSums SumsOfYear(RunContext& r, int y) {
  WorkforceRun& kept = r.model.kept.workforce;
  const auto year = static_cast<std::size_t>(y);
  return {{}, 0, 0, 0, 0, {}, {0, 0, 0, &kept.paidJobs[year], &kept.acceptors[year]}};
}

// Jobs first..last of year y: their head counts and sums.
template <typename Round, bool kOfferOpen>
void ProjectJobs(RunContext& r, const YearOffer& offer, const JobOffers& jobOffers, const LayoffShares& shares,
                 double leaving, int y, int first, int last, long long& tenure, YearSums& sums) {
  const Round round;
  const JobConstants& jobs = r.jobConstants();
  const HeadCounts& before = r.headCounts[static_cast<std::size_t>(y - 1)];
  HeadCounts& after = r.headCounts[static_cast<std::size_t>(y)];
  for (int j = first; j <= last; ++j) {
    const auto g = static_cast<std::size_t>(jobs.groupSlot[j]);
    const int16_t e = before[j];
    // A share of 0 lays off or loses nobody.
    sums.laid[g] += round(e * shares.laidOff[g]);
    sums.leavers += round(e * leaving);
    int16_t employed = round(e * static_cast<double>(shares.kept[g]));
    if (kOfferOpen && jobOffers.qualifying[j] != 0)
      employed = ApplyOffer<Round>(offer, jobOffers, j, employed, sums.offered);
    after[j] = employed;
    r.t.Employment(j, y) = employed;
    sums.employed += employed;
    sums.signs |= employed;
    sums.weighted += static_cast<long long>(j) * employed;
    tenure += static_cast<long long>(employed) * jobs.avgTenure[j];
  }
}

template <typename Round, bool kOfferOpen>
YearSums ProjectAllJobs(RunContext& r, const YearOffer& offer, const JobOffers& jobOffers,
                        const LayoffShares& shares, double leaving, int y) {
  YearSums sums = SumsOfYear(r, y);
  // The tenure sums split by job number.
  ProjectJobs<Round, kOfferOpen>(r, offer, jobOffers, shares, leaving, y, 1, 10, sums.tenure[0], sums);
  ProjectJobs<Round, kOfferOpen>(r, offer, jobOffers, shares, leaving, y, 11, kJobs, sums.tenure[1], sums);
  return sums;
}

void StoreYearSums(RunContext& r, const YearSums& sums, int y) {
  auto& t = r.t;
  int laidTotal = 0;
  for (int g = 1; g <= 5; ++g) {
    t.Layoffs(g, y) = static_cast<float>(sums.laid[static_cast<std::size_t>(g)]);
    laidTotal += sums.laid[static_cast<std::size_t>(g)];
  }
  t.Layoffs(6, y) = static_cast<float>(laidTotal);
  t.Layoffs(7, y) = static_cast<float>(sums.leavers);
  t.EmpDist(1, y) = static_cast<float>(sums.employed);
  const long long tenureAll = sums.tenure[0] + sums.tenure[1];
  if (r.jobConstants().tenureNonNegative && sums.signs >= 0 && tenureAll <= kExactInFloat) {
    t.AvgTenure(1, y) = static_cast<float>(tenureAll);
    t.AvgTenure(2, y) = static_cast<float>(sums.tenure[0]);
    t.AvgTenure(3, y) = static_cast<float>(sums.tenure[1]);
  } else {
    const std::array<float, 4> tenure = TenureSumsInFloat(r, y);
    for (int row = 1; row <= 3; ++row) t.AvgTenure(row, y) = tenure[static_cast<std::size_t>(row)];
  }
  t.VSPEmp(1, y) = static_cast<float>(sums.offered.eligible);
  t.VSPEmp(2, y) = static_cast<float>(sums.offered.accepted);
  r.model.kept.workforce.paidJobCount[static_cast<std::size_t>(y)] = sums.offered.paidJobCount;
  r.jobWeightedHeads[static_cast<std::size_t>(y)] = sums.weighted;
}

HeadCountBound ProjectYear(RunContext& r, const VspOffer& vsp, const JobOffers& jobOffers,
                          const LayoffShares& shares, double leaving, HeadCountBound before, int y) {
  const YearOffer offer = YearOfferOf(vsp, y);
  const bool fit = ProductsFit(before, shares, leaving, jobOffers);
  const YearSums sums =
      offer.open ? (fit ? ProjectAllJobs<RoundShare, true>(r, offer, jobOffers, shares, leaving, y)
                        : ProjectAllJobs<RoundAnything, true>(r, offer, jobOffers, shares, leaving, y))
                 : (fit ? ProjectAllJobs<RoundShare, false>(r, offer, jobOffers, shares, leaving, y)
                        : ProjectAllJobs<RoundAnything, false>(r, offer, jobOffers, shares, leaving, y));
  StoreYearSums(r, sums, y);
  return {sums.signs < 0, sums.employed};
}

// Year 0's head counts as the table holds them.
HeadCountBound HeadCountsOfYearZero(RunContext& r) {
  long long weighted = 0;
  int total = 0, signs = 0;
  for (int j = 1; j <= kJobs; ++j) {
    const int16_t e = r.t.Employment(j, 0);
    r.headCounts[0][j] = e;
    weighted += static_cast<long long>(j) * e;
    total += e;
    signs |= e;
  }
  r.jobWeightedHeads[0] = weighted;
  return {signs < 0, total};
}

void ComputeWorkforce(RunContext& r) {
  const ModelTerms& x = r.x;
  const float retain = f32(1.0 - (1.0 - x.hiring / 100.0) * x.attrition / 100.0);
  const VspOffer offer = OfferOf(x);
  ResetWorkforceTables(r);
  HeadCountBound heads = HeadCountsOfYearZero(r);
  WorkforceRun& kept = r.model.kept.workforce;
  kept.valid = false;
  kept.paidJobCount.fill(0);

  // Tenure does not change by year, so neither does what the offer holds.
  const JobOffers jobOffers = JobOffersOf(r, offer);
  kept.weeks = jobOffers.weeks;
  for (int y = 1; y <= r.years; ++y)
    heads = ProjectYear(r, offer, jobOffers, LayoffSharesOf(x, retain, y), 1.0 - retain, heads, y);
}

// Every term the stage reads, bit for bit.
using WorkforceTerms = std::array<uint32_t, 29>;

WorkforceTerms WorkforceTermsOf(const RunContext& r) {
  const ModelTerms& x = r.x;
  const float read[] = {x.hiring,          x.attrition,        x.vspMinTenure,         x.vspWeeksPerYear,
                        x.vspMaxWeeks,     x.vspExpiry,        x.vspWeeksPerYearLimit, x.vspMaxWeeksLimit,
                        x.tenureSpread,    x.weightWeeks,      x.weightMaximum,        x.acceptanceImpact,
                        x.acceptanceTuning, x.vspAcceptance};
  WorkforceTerms terms{};
  std::size_t k = 0;
  for (float v : read) terms[k++] = std::bit_cast<uint32_t>(v);
  for (int y = 1; y <= 3; ++y)
    for (int g = 1; g <= 5; ++g) terms[k++] = std::bit_cast<uint32_t>(x.layoffPercent(y, g));
  return terms;
}

bool SameYearZero(const RunContext& r, const WorkforceRun& kept) {
  for (int j = 1; j <= kJobs; ++j)
    if (r.t.Employment(j, 0) != kept.headCounts[0][j]) return false;
  return true;
}

void KeepWorkforce(const RunContext& r, const WorkforceTerms& terms, WorkforceRun& kept) {
  const auto& t = r.t;
  kept.terms = terms;
  kept.years = r.years;
  kept.headCounts = r.headCounts;
  kept.jobWeightedHeads = r.jobWeightedHeads;
  kept.layoffs = t.Layoffs;
  kept.vspEmp = t.VSPEmp;
  kept.avgTenure = t.AvgTenure;
  for (int y = 1; y <= r.years; ++y) kept.employed[static_cast<std::size_t>(y)] = t.EmpDist(1, y);
  kept.valid = true;
}

// The tables as the kept run left them (before the pay of its acceptors).
void RestoreWorkforce(RunContext& r, const WorkforceRun& kept) {
  auto& t = r.t;
  t.Layoffs = kept.layoffs;
  t.VSPEmp = kept.vspEmp;
  t.AvgTenure = kept.avgTenure;
  r.headCounts = kept.headCounts;
  r.jobWeightedHeads = kept.jobWeightedHeads;
  for (int y = 1; y <= r.years; ++y) {
    t.EmpDist(1, y) = kept.employed[static_cast<std::size_t>(y)];
    for (int j = 1; j <= kJobs; ++j) t.Employment(j, y) = kept.headCounts[static_cast<std::size_t>(y)][j];
  }
}

// The voluntary severance paid out each year: the acceptors of each job at
// its year's wage, in single precision job by job.
void SeverancePaid(RunContext& r, const WorkforceRun& kept) {
  for (int y = 1; y <= r.years; ++y) {
    const auto year = static_cast<std::size_t>(y);
    float paid = 0;
    for (int k = 0; k < kept.paidJobCount[year]; ++k) {
      const int j = kept.paidJobs[year][static_cast<std::size_t>(k)];
      const float pay = f32(static_cast<double>(r.t.Wages(j, 2 * y - 1)) * kept.weeks[j] * 40);
      paid = f32(paid + static_cast<double>(kept.acceptors[year][j]) * pay);
    }
    r.t.VSPEmp(3, y) = paid;
  }
}

}  // namespace

void ProjectWorkforce(RunContext& r) {
  const ModelTerms& x = r.x;
  auto& t = r.t;
  WorkforceRun& kept = r.model.kept.workforce;
  const WorkforceTerms terms = WorkforceTermsOf(r);
  if (kept.valid && kept.terms == terms && kept.years == r.years && SameYearZero(r, kept)) {
    RestoreWorkforce(r, kept);
  } else {
    ComputeWorkforce(r);
    KeepWorkforce(r, terms, kept);
  }
  SeverancePaid(r, kept);

  for (int y = 1; y <= 3; ++y) {
    t.EmpDist(3, y) = x.newtonJobs(y);
    t.EmpDist(5, y) = f32(static_cast<double>(t.EmpDist(1, y)) + t.EmpDist(3, y));
    t.AvgTenure(1, y) = f32(t.AvgTenure(1, y) / static_cast<double>(MaxOf(1, t.EmpDist(1, y))));
  }
}

}  // namespace pnx
