// A plausible company for the model tests: 50 jobs in the five groups (500
// workers), 24 rate classes, a tuned parameter record and the catalogue's
// default inputs, with the year-0 baseline derived as the start-up load does.
#pragma once

#include <string>

#include "model/cost_model.h"
#include "model/item_refs.h"

namespace pnx::fixture {

// Groups 1 to 5 employ 90, 162, 102, 40 and 106 workers, 500 in all. Several tests have 500, 90
// and 410 written in as divisors, so a change here has to be carried over to them.
inline JobRecord MakeJob(int j) {
  JobRecord job;
  job.title = ("JOB" + std::to_string(j) + std::string(30, ' ')).substr(0, 30);
  job.avgAge = 40;
  if (j <= 10) {
    // Integer division puts neighbouring jobs in one class: jobs 1 and 2 in class 1, jobs 9 and 10
    // in class 5.
    job.group = 1, job.employed = 9, job.avgTenure = 14 + j % 8, job.rateClass = (j + 1) / 2;
  } else if (j <= 19) {
    job.group = 2, job.employed = 18, job.avgTenure = 9 + j % 7, job.rateClass = 6 + (j - 11) / 3;
  } else if (j <= 25) {
    job.group = 3, job.employed = 17, job.avgTenure = 7 + j % 6, job.rateClass = 10 + (j - 20) / 2;
  } else if (j <= 29) {
    job.group = 4, job.employed = 10, job.avgTenure = 9 + j % 5, job.rateClass = 13 + (j - 26) / 2;
  } else {
    // Job 50 has one worker more, to bring the total to 500. Classes 9 and 19 to 24 are left
    // without jobs.
    job.group = 5, job.employed = j == 50 ? 6 : 5, job.avgTenure = 4 + j % 5, job.rateClass = 15 + (j - 30) / 6;
  }
  job.skill = job.group == 1 ? "YES " : "NO  ";
  return job;
}

inline JobTable PlausibleJobs() {
  JobTable jobs;
  for (int j = 1; j <= kJobs; ++j) jobs(j) = MakeJob(j);
  return jobs;
}

inline ClassTable PlausibleClasses(const JobTable& jobs) {
  ClassTable classes;
  for (int c = 1; c <= kClasses; ++c) {
    RateClass& rc = classes(c);
    rc.description = ("CLASS " + std::to_string(c) + std::string(30, ' ')).substr(0, 30);
    rc.skill = c <= 5 || c == 19 ? "YES " : "NO  ";
    // Minimum rates fall by 0.4 a class, from 16.00 in class 1 to 6.80 in class 24.
    rc.minRate = 16.0f - 0.4f * static_cast<float>(c - 1);
    rc.maxRate = rc.minRate + 1.5f;
  }
  // Adds to the counts of new records, so these must start at zero, and the job's class must be
  // from 1 to 24.
  for (int j = 1; j <= kJobs; ++j) classes(jobs(j).rateClass).employees += jobs(j).employed;
  return classes;
}

inline ParameterGroups PlausibleParameters() {
  ParameterGroups g;
  // The first three values, 38, 52 and 0.4, are repeated as plain numbers in the health cost test.
  const float health[] = {38, 52, 0.4f, 30, 0};
  const float vsp[] = {3, 0.5f, 0.5f, 0.5f, 0};
  const float equipment[] = {4, 2.5f, 0.08f, 0.1f, 50, 5};
  const float assumptions[] = {0.08f, 0.1f, 0.5f, 0.05f, 0.3f, 0.1f, 42.5f, 0.03f};
  const float taxes[] = {0.34f, 0.15f, 0.04f, 0.0751f, 0.015f};
  const float misc[] = {115, 0.5f, 0.05f, 0, 0.3f, 8, 0.2f, 0.25f, 0.75f, 0, 0, 1.4f, 0};
  // Copies arrays counted from 0 into items counted from 1; n must match the array's length.
  auto put = [&g](int group, const float* values, int n) {
    for (int i = 1; i <= n; ++i) g(group, i) = values[i - 1];
  };
  put(1, health, 5);
  put(2, vsp, 5);
  put(3, equipment, 6);
  put(4, assumptions, 8);
  put(5, taxes, 5);
  put(6, misc, 13);
  return g;
}

// The catalogue's defaults, with the work week and absenteeism seeded from
// the parameters as the start-up load does; a one-year contract.
inline CostInputs CatalogueInputs(const ParameterGroups& params) {
  CostInputs in;
  in.params = params;
  auto& p = in.proposal;
  for (int y = 1; y <= 3; ++y) p(3, y) = 3;
  p(5, 1) = 7, p(5, 2) = 0, p(5, 3) = 1, p(5, 4) = 30;
  p(6, 1) = 40, p(6, 2) = 1.5f, p(6, 3) = 1.5f, p(6, 4) = 2;
  const float vacation[] = {1, 2, 2, 3, 3, 4, 4};
  for (int b = 1; b <= 7; ++b) p(7, b) = vacation[b - 1];
  p(8, 1) = 50, p(8, 2) = 0, p(8, 3) = 1;
  p(9, 1) = 50, p(9, 2) = 0, p(9, 3) = 2, p(9, 4) = 2;
  auto& a = in.assumption;
  a(1, 1) = 0, a(1, 2) = 5, a(1, 3) = 13, a(1, 4) = 3;
  // Absenteeism is a fraction in the parameters and a percentage in the inputs: 0.03 becomes 3.
  a(2, 1) = 0, a(2, 2) = 100 * params(4, 8), a(2, 3) = 6, a(2, 4) = 0;
  for (int y = 1; y <= 3; ++y) in.option(items::NewtonJobs(y)) = 150;
  // The contract length is held here and in contractYears, so the two must be changed together.
  // The two shares add up to 100.
  in.single(items::kContractLength) = 1, in.single(items::kGrandvilleShare) = 77.5f, in.single(items::kNewtonShare) = 22.5f;
  in.single(items::kHiring) = 100, in.single(items::kScheduledWeek) = params(4, 7), in.single(items::kOverheadChange) = 0;
  in.contractYears = 1;
  return in;
}

inline ModelState PlausibleCompany() {
  ModelState model;
  model.jobs = PlausibleJobs();
  model.classes = PlausibleClasses(model.jobs);
  for (int j = 1; j <= kJobs; ++j)
    for (int y = 0; y <= 3; ++y) model.results.Employment(j, y) = model.jobs(j).employed;
  return model;
}

// The year-0 baseline as the start-up load derives it (prices set aside),
// then the model in mode 1 on the restored inputs.
inline void DeriveStartUpBaseline(const CostInputs& in, ModelState& model) {
  // Head counts are copied again because a test may have changed the jobs since the company was
  // built, as NobodyEmployed does.
  for (int j = 1; j <= kJobs; ++j)
    for (int y = 0; y <= 3; ++y) model.results.Employment(j, y) = model.jobs(j).employed;
  // Works on a copy, so the caller's prices, wage unit and equipment choice are intact for the
  // mode 1 run that follows.
  CostInputs withoutPrices = in;
  for (int i = 2; i <= 4; ++i) withoutPrices.assumption(1, i) = 0;
  withoutPrices.contractYears = 1;
  withoutPrices.wageUnit = 1;
  withoutPrices.equipmentChoice = 1;
  DeriveBaseline(withoutPrices, model);
  RunCostModel(in, model, 1);
}

// Not yet baselined: a test can alter the company first and then call DeriveStartUpBaseline.
struct Company {
  ModelState model = PlausibleCompany();
  CostInputs in = CatalogueInputs(PlausibleParameters());
};

// A baselined company with catalogue-default inputs over `years` contract years.
inline Company BaselinedCompany(int years = 3) {
  Company company;
  DeriveStartUpBaseline(company.in, company.model);
  // Set after the baseline, which is derived for one year whatever the length asked for.
  company.in.contractYears = static_cast<int16_t>(years);
  company.in.single(items::kContractLength) = static_cast<float>(years);
  return company;
}

}  // namespace pnx::fixture
