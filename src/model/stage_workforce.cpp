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
  bool open = false;         // made, and not expired before the year
  bool partYear = false;     // it expires within the year, after expiry % 12 months
  int months = 0;
  float acceptance = 0;
  int16_t weeksPerYear = 0, maxWeeks = 0;
};

YearOffer YearOfferOf(const VspOffer& offer, int y) {
  YearOffer o;
  const int16_t expiry = offer.terms.expiry;
  o.open = offer.made && !OfferExpiredBefore(y, expiry);
  o.partYear = expiry < 12 * y && expiry % 12 != 0;
  o.months = expiry % 12;
  o.acceptance = offer.acceptance;
  o.weeksPerYear = offer.terms.weeksPerYear;
  o.maxWeeks = offer.terms.maxWeeks;
  return o;
}

// One year's sums over the jobs. Head counts are whole numbers and there
// are 50 jobs of at most 32,767 workers: their sums stay far below 2^24,
// where single precision holds every whole number, so summing them as
// integers gives the float sums to the bit. The tenure sums (head count
// times tenure) are integers too, exact in single precision only while the
// sum of their magnitudes stays within 2^24; beyond that they are summed
// again in single precision, job by job, as the tables hold them.
struct YearSums {
  std::array<int, 8> layoffs{};  // rows 1..5 by group, 6 total, 7 attrition
  int employed = 0;
  int eligible = 0, accepted = 0;
  float severancePay = 0;           // in single precision: not whole numbers
  std::array<long long, 4> tenure{};  // rows 1..3 of AvgTenure, still sums
  long long tenureMagnitude = 0;
  long long weighted = 0, weightedBefore = 0;  // job number times head count
};

constexpr long long kExactInFloat = 1LL << 24;

// The eligible workers of a job and those who take the offer; the head
// count after the acceptors leave.
int16_t ApplyOffer(const RunContext& r, const YearOffer& offer, float qualifying, int j, int y, int16_t employed,
                   YearSums& sums) {
  const int16_t eligible = nearest(employed * static_cast<double>(qualifying));
  if (eligible == 0) return employed;
  sums.eligible += eligible;

  int16_t accept = nearest(eligible * static_cast<double>(offer.acceptance));
  if (offer.partYear) {
    // An int: the product of a large job's acceptors would not fit 16 bits.
    const int months = offer.months * accept;
    accept = nearest(months / 12.0);
  }
  sums.accepted += accept;
  const int weeks = std::min(r.jobConstants().avgTenure[j] * offer.weeksPerYear, static_cast<int>(offer.maxWeeks));
  const float pay = f32(static_cast<double>(r.t.Wages(j, 2 * y - 1)) * weeks * 40);
  sums.severancePay = f32(sums.severancePay + static_cast<double>(accept) * pay);
  return static_cast<int16_t>(employed - accept);
}

void ProjectJobYear(RunContext& r, const YearOffer& offer, const LayoffShares& shares, float retain,
                    float qualifying, int j, int y, YearSums& sums) {
  const JobConstants& jobs = r.jobConstants();
  const auto g = static_cast<std::size_t>(jobs.groupSlot[j]);
  const int16_t e = r.headCounts[static_cast<std::size_t>(y - 1)][j];

  // No job outside the five groups is laid off: its share is 0.
  if (shares.laidOff[g] != 0) {
    const int16_t laid = nearest(e * shares.laidOff[g]);
    sums.layoffs[g] += laid;
    sums.layoffs[6] += laid;
  }
  if (retain != 1) sums.layoffs[7] += nearest(e * (1.0 - retain));
  int16_t employed = nearest(e * static_cast<double>(shares.kept[g]));
  if (offer.open && qualifying != 0) employed = ApplyOffer(r, offer, qualifying, j, y, employed, sums);

  r.t.Employment(j, y) = employed;
  r.headCounts[static_cast<std::size_t>(y)][j] = employed;
  sums.employed += employed;
  sums.weighted += static_cast<long long>(j) * employed;
  sums.weightedBefore += static_cast<long long>(j) * e;
  const long long tenureYears = static_cast<long long>(employed) * jobs.avgTenure[j];
  sums.tenure[1] += tenureYears;
  sums.tenure[j <= 10 ? 2 : 3] += tenureYears;  // the tenure sums split by job number
  sums.tenureMagnitude += tenureYears < 0 ? -tenureYears : tenureYears;
}

// The tenure sums of year y in single precision, job by job.
std::array<float, 4> TenureSumsInFloat(const RunContext& r, int y) {
  std::array<float, 4> sum{};
  auto add = [](float& s, double v) { s = f32(s + v); };
  for (int j = 1; j <= kJobs; ++j) {
    const double tenureYears =
        static_cast<double>(r.headCounts[static_cast<std::size_t>(y)][j]) * r.jobConstants().avgTenure[j];
    add(sum[1], tenureYears);
    add(sum[j <= 10 ? 2 : 3], tenureYears);
  }
  return sum;
}

void StoreYearSums(RunContext& r, const YearSums& sums, int y) {
  auto& t = r.t;
  for (int row = 1; row <= 7; ++row) t.Layoffs(row, y) = static_cast<float>(sums.layoffs[row]);
  t.EmpDist(1, y) = static_cast<float>(sums.employed);
  if (sums.tenureMagnitude <= kExactInFloat) {
    for (int row = 1; row <= 3; ++row) t.AvgTenure(row, y) = static_cast<float>(sums.tenure[row]);
  } else {
    const std::array<float, 4> tenure = TenureSumsInFloat(r, y);
    for (int row = 1; row <= 3; ++row) t.AvgTenure(row, y) = tenure[row];
  }
  t.VSPEmp(1, y) = static_cast<float>(sums.eligible);
  t.VSPEmp(2, y) = static_cast<float>(sums.accepted);
  t.VSPEmp(3, y) = sums.severancePay;
  r.jobWeightedHeads[static_cast<std::size_t>(y)] = sums.weighted;
  if (y == 1) r.jobWeightedHeads[0] = sums.weightedBefore;
}

}  // namespace

void ProjectWorkforce(RunContext& r) {
  const ModelTerms& x = r.x;
  auto& t = r.t;
  const float retain = f32(1.0 - (1.0 - x.hiring / 100.0) * x.attrition / 100.0);
  const VspOffer offer = OfferOf(x);
  ResetWorkforceTables(r);
  for (int j = 1; j <= kJobs; ++j) r.headCounts[0][j] = t.Employment(j, 0);

  // Tenure does not change by year, so neither does the qualifying share.
  std::array<float, kJobs + 1> qualifying{};
  if (offer.made) QualifyingSharesOfJobs(r, offer, qualifying);

  for (int y = 1; y <= r.years; ++y) {
    YearSums sums;
    const LayoffShares shares = LayoffSharesOf(x, retain, y);
    const YearOffer yearOffer = YearOfferOf(offer, y);
    for (int j = 1; j <= kJobs; ++j) ProjectJobYear(r, yearOffer, shares, retain, qualifying[j], j, y, sums);
    StoreYearSums(r, sums, y);
  }

  for (int y = 1; y <= 3; ++y) {
    t.EmpDist(3, y) = x.newtonJobs(y);
    t.EmpDist(5, y) = f32(static_cast<double>(t.EmpDist(1, y)) + t.EmpDist(3, y));
    t.AvgTenure(1, y) = f32(t.AvgTenure(1, y) / static_cast<double>(MaxOf(1, t.EmpDist(1, y))));
  }
}

}  // namespace pnx
