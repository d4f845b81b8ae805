// Grandville head counts after layoffs, unreplaced attrition and voluntary
// severance; Newton employment; tenure sums.
#include <algorithm>
#include <array>
#include <cmath>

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

// The share of a job's workers whose tenure reaches the minimum.
float QualifyingShare(const ModelTerms& x, const VspOffer& offer, int16_t avgTenure) {
  if (!(x.tenureSpread > 0)) return 0;
  // A spread near 0 puts everybody at the job's mean: z is then very large.
  const float z = saturatedF32((static_cast<double>(offer.terms.minTenure) - avgTenure) / x.tenureSpread);
  float share = f32(offer.density * std::exp(-static_cast<double>(z) * z / 2));
  if (z < 0) share = f32(1.0 - share);
  return share > 1 ? 1.0f : (share < 0 ? 0.0f : share);
}

bool OfferExpiredBefore(int y, int16_t expiry) {
  return (y > 1 && expiry >= 1 && expiry <= 12) || (y > 2 && expiry >= 1 && expiry <= 24);
}

// Eligible workers of job j in year y and those who take the offer; the
// acceptors leave the job's head count.
void ApplyOffer(RunContext& r, const VspOffer& offer, float qualifying, int j, int y) {
  auto& t = r.t;
  const JobRecord& job = r.model.jobs(j);
  const int16_t expiry = offer.terms.expiry;
  if (OfferExpiredBefore(y, expiry)) return;
  const int16_t eligible = nearest(t.Employment(j, y) * static_cast<double>(qualifying));
  if (eligible == 0) return;
  t.VSPEmp(1, y) = f32(static_cast<double>(t.VSPEmp(1, y)) + eligible);

  int16_t accept = nearest(eligible * static_cast<double>(offer.acceptance));
  if (expiry < 12 * y && expiry % 12 != 0) {
    // An int: the product of a large job's acceptors would not fit 16 bits.
    const int months = (expiry % 12) * accept;
    accept = nearest(months / 12.0);
  }
  t.VSPEmp(2, y) = f32(static_cast<double>(t.VSPEmp(2, y)) + accept);
  t.Employment(j, y) = static_cast<int16_t>(t.Employment(j, y) - accept);
  const int weeks = std::min(job.avgTenure * offer.terms.weeksPerYear, static_cast<int>(offer.terms.maxWeeks));
  const float pay = f32(static_cast<double>(t.Wages(j, 2 * y - 1)) * weeks * 40);
  t.VSPEmp(3, y) = f32(t.VSPEmp(3, y) + static_cast<double>(accept) * pay);
}

void ResetWorkforceTables(RunContext& r) {
  r.t.VSPEmp.fill(0);
  r.t.AvgTenure.fill(0);
  r.t.Layoffs.fill(0);
  for (int y = 1; y <= r.years; ++y) r.t.EmpDist(1, y) = 0;
}

// One year's sums over the jobs, kept in single precision as the tables
// hold them, but in locals: the tables are written once per year. A count
// of 0 leaves a sum as it is (no sum of whole numbers is ever -0), so the
// usual jobs and years without layoffs, attrition or acceptors skip it.
struct YearSums {
  std::array<float, 8> layoffs{};  // rows 1..5 by group, 6 total, 7 attrition
  float employed = 0;
  std::array<float, 4> tenure{};   // rows 1..3 of AvgTenure, still sums
  void add(float& sum, double v) { sum = f32(sum + v); }
};

// The shares of a year's head count laid off and kept, by job group (0 for
// a job in no known group): the same for every job of the group.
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

void ProjectJobYear(RunContext& r, const VspOffer& offer, const LayoffShares& shares, float retain,
                    float qualifying, int j, int y, YearSums& sums) {
  auto& t = r.t;
  const JobRecord& job = r.model.jobs(j);
  const bool knownGroup = job.group >= 1 && job.group <= 5;
  const auto g = static_cast<std::size_t>(knownGroup ? job.group : 0);
  const int16_t e = t.Employment(j, y - 1);

  if (shares.laidOff[g] != 0) {
    const int16_t laid = nearest(e * shares.laidOff[g]);
    if (knownGroup) sums.add(sums.layoffs[job.group], laid);
    sums.add(sums.layoffs[6], laid);
  }
  if (retain != 1) {
    const int16_t leavers = nearest(e * (1.0 - retain));
    sums.add(sums.layoffs[7], leavers);
  }
  t.Employment(j, y) = nearest(e * static_cast<double>(shares.kept[g]));

  if (offer.made && qualifying != 0) ApplyOffer(r, offer, qualifying, j, y);

  const int16_t employed = t.Employment(j, y);
  sums.add(sums.employed, employed);
  const double tenureYears = static_cast<double>(employed) * job.avgTenure;
  sums.add(sums.tenure[1], tenureYears);
  const int split = j <= 10 ? 2 : 3;  // the tenure sums split by job number
  sums.add(sums.tenure[split], tenureYears);
}

void StoreYearSums(RunContext& r, const YearSums& sums, int y) {
  auto& t = r.t;
  for (int row = 1; row <= 7; ++row) t.Layoffs(row, y) = sums.layoffs[row];
  t.EmpDist(1, y) = sums.employed;
  for (int row = 1; row <= 3; ++row) t.AvgTenure(row, y) = sums.tenure[row];
}

}  // namespace

void ProjectWorkforce(RunContext& r) {
  const ModelTerms& x = r.x;
  auto& t = r.t;
  const float retain = f32(1.0 - (1.0 - x.hiring / 100.0) * x.attrition / 100.0);
  const VspOffer offer = OfferOf(x);
  ResetWorkforceTables(r);

  // Tenure does not change by year, so neither does the qualifying share.
  std::array<float, kJobs + 1> qualifying{};
  if (offer.made)
    for (int j = 1; j <= kJobs; ++j) qualifying[j] = QualifyingShare(x, offer, r.model.jobs(j).avgTenure);

  for (int y = 1; y <= r.years; ++y) {
    YearSums sums;
    const LayoffShares shares = LayoffSharesOf(x, retain, y);
    for (int j = 1; j <= kJobs; ++j) ProjectJobYear(r, offer, shares, retain, qualifying[j], j, y, sums);
    StoreYearSums(r, sums, y);
  }

  for (int y = 1; y <= 3; ++y) {
    t.EmpDist(3, y) = x.newtonJobs(y);
    t.EmpDist(5, y) = f32(static_cast<double>(t.EmpDist(1, y)) + t.EmpDist(3, y));
    t.AvgTenure(1, y) = f32(t.AvgTenure(1, y) / static_cast<double>(MaxOf(1, t.EmpDist(1, y))));
  }
}

}  // namespace pnx
