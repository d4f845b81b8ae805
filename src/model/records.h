// The company data: 50 jobs and 24 wage rate classes, as read from JOBS.REC
// and CLASS.REC, and the reference wage multiples of WBase.rec.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/table.h"

namespace pnx {

constexpr int kJobs = 50;
constexpr int kClasses = 24;

struct JobRecord {
  int16_t unused0 = 0;
  std::string title = std::string(30, ' ');  // 30 characters, blank-padded
  std::string skill = std::string(4, ' ');   // skilled when it contains "Y"
  int16_t group = 0;                         // 1..5
  int16_t employed = 0;                      // year-0 head count
  std::array<uint8_t, 6> unused40{};
  int16_t avgAge = 0;
  int16_t avgTenure = 0;
  int16_t rateClass = 0;                     // 1..24
};

struct RateClass {
  int16_t unused0 = 0;
  std::string description = std::string(30, ' ');
  std::string skill = std::string(4, ' ');   // "YES" marks a skilled class
  int16_t employees = 0;
  float minRate = 0, maxRate = 0;            // year 0, dollars per hour
  float minRate1 = 0, maxRate1 = 0;          // year 1, computed by the model
};

// A job is skilled when its skill text holds a "Y" (any case); a class when
// its text, blank-trimmed, is "YES" (any case). Read on every model run, so
// they build no copies of the texts.
// Setting bit 5 turns exactly an upper or lower case letter into the lower.
inline bool IsLetterOfEitherCase(char c, char lower) { return (c | 0x20) == lower; }
inline bool HasJobSkill(std::string_view skill) {
  std::size_t i = 0;
  // Four characters at a time, the field's width: a byte of v is 0 exactly
  // where the character is a Y of either case, and the mask finds any 0 byte.
  for (; i + 4 <= skill.size(); i += 4) {
    uint32_t w;
    std::memcpy(&w, skill.data() + i, 4);
    const uint32_t v = (w | 0x20202020u) ^ 0x79797979u;
    if ((v - 0x01010101u) & ~v & 0x80808080u) return true;
  }
  for (; i < skill.size(); ++i)
    if (IsLetterOfEitherCase(skill[i], 'y')) return true;
  return false;
}
inline bool HasClassSkill(std::string_view skill) {
  std::size_t i = 0;
  while (i < skill.size() && skill[i] == ' ') ++i;
  if (skill.size() - i < 3 || !IsLetterOfEitherCase(skill[i], 'y') || !IsLetterOfEitherCase(skill[i + 1], 'e') ||
      !IsLetterOfEitherCase(skill[i + 2], 's'))
    return false;
  for (i += 3; i < skill.size(); ++i)
    if (skill[i] != ' ') return false;
  return true;
}
inline bool IsSkilledJob(const JobRecord& job) { return HasJobSkill(job.skill); }
inline bool IsSkilledClass(const RateClass& rc) { return HasClassSkill(rc.skill); }

using JobTable = Table1<JobRecord, 1, kJobs>;
using ClassTable = Table1<RateClass, 1, kClasses>;

// WBase.rec: d[0] the reference wage, d[1..24] minimum and d[26..49] maximum
// rates as multiples of it (d[25] unused).
struct WageBase {
  std::array<double, 50> d{};
};

}  // namespace pnx
