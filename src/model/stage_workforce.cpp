// Grandville head counts after layoffs, unreplaced attrition and voluntary
// severance; Newton employment; tenure sums.
#include <algorithm>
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
  const float z = f32((static_cast<double>(offer.terms.minTenure) - avgTenure) / x.tenureSpread);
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
  int16_t eligible = nearest(t.Employment(j, y) * static_cast<double>(qualifying));
  if (OfferExpiredBefore(y, expiry)) eligible = 0;
  t.VSPEmp(1, y) = f32(static_cast<double>(t.VSPEmp(1, y)) + eligible);
  if (eligible == 0) return;

  int16_t accept = nearest(eligible * static_cast<double>(offer.acceptance));
  if (expiry < 12 * y && expiry % 12 != 0) {
    const int16_t months = static_cast<int16_t>((expiry % 12) * accept);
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

void ProjectJobYear(RunContext& r, const VspOffer& offer, float retain, float qualifying, int j, int y) {
  auto& t = r.t;
  const JobRecord& job = r.model.jobs(j);
  const bool knownGroup = job.group >= 1 && job.group <= 5;
  const int16_t e = t.Employment(j, y - 1);

  const float p = knownGroup && y <= 3 ? f32(r.x.layoffPercent(y, job.group) / 100.0) : 0.0f;
  float keep = f32(1.0 - p);
  const int16_t laid = nearest(e * (1.0 - keep));
  if (knownGroup) t.Layoffs(job.group, y) = f32(static_cast<double>(t.Layoffs(job.group, y)) + laid);
  t.Layoffs(6, y) = f32(static_cast<double>(t.Layoffs(6, y)) + laid);
  const int16_t leavers = nearest(e * (1.0 - retain));
  t.Layoffs(7, y) = f32(static_cast<double>(t.Layoffs(7, y)) + leavers);
  keep = f32(static_cast<double>(keep) * retain);
  t.Employment(j, y) = nearest(e * static_cast<double>(keep));

  if (offer.made) ApplyOffer(r, offer, qualifying, j, y);

  const int16_t employed = t.Employment(j, y);
  t.EmpDist(1, y) = f32(static_cast<double>(t.EmpDist(1, y)) + employed);
  const double tenureYears = static_cast<double>(employed) * job.avgTenure;
  t.AvgTenure(1, y) = f32(t.AvgTenure(1, y) + tenureYears);
  const int split = j <= 10 ? 2 : 3;  // the tenure sums split by job number
  t.AvgTenure(split, y) = f32(t.AvgTenure(split, y) + tenureYears);
}

}  // namespace

void ProjectWorkforce(RunContext& r) {
  const ModelTerms& x = r.x;
  auto& t = r.t;
  const float retain = f32(1.0 - (1.0 - x.hiring / 100.0) * x.attrition / 100.0);
  const VspOffer offer = OfferOf(x);
  ResetWorkforceTables(r);

  for (int j = 1; j <= kJobs; ++j) {
    // Tenure does not change by year, so neither does the qualifying share.
    const float qualifying = offer.made ? QualifyingShare(x, offer, r.model.jobs(j).avgTenure) : 0.0f;
    for (int y = 1; y <= r.years; ++y) ProjectJobYear(r, offer, retain, qualifying, j, y);
  }

  for (int y = 1; y <= 3; ++y) {
    t.EmpDist(3, y) = x.newtonJobs(y);
    t.EmpDist(5, y) = f32(static_cast<double>(t.EmpDist(1, y)) + t.EmpDist(3, y));
    t.AvgTenure(1, y) = f32(t.AvgTenure(1, y) / static_cast<double>(MaxOf(1, t.EmpDist(1, y))));
  }
}

}  // namespace pnx
