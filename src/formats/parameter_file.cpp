/*
 * Converts the parameter record to and from six groups of floats, checks the used parameters, and
 * reads and saves the files that hold them. A load keeps both the raw record and the decoded
 * groups. A save checks the groups, lays them over that kept record, builds one image per file
 * with its own configuration value, and hands the images over to be written as one set. The group
 * table's counts decide which slots are checked and saved, so it must stay in step with the bounds
 * table.
 */
#include "formats/parameter_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/numbers.h"
#include "platform/dosfiles.h"
#include "platform/file_set.h"

namespace pnx {

// Takes all 15 slots of each group, used or not. The last one, group 6 slot 15, starts at 24*14 +
// 4*5 = 356, so `record` must hold the full 360 bytes.
ParameterGroups DecodeParameterRecord(const uint8_t* record) {
  ParameterGroups p;
  for (int g = 1; g <= 6; ++g)
    for (int i = 1; i <= 15; ++i) p(g, i) = getF32(record + ParameterOffset(g, i));
  return p;
}

// Writes all 90 slots, whereas WriteUsedParameters leaves those past a group's count alone.
void EncodeParameterRecord(const ParameterGroups& params, uint8_t* record) {
  for (int g = 1; g <= 6; ++g)
    for (int i = 1; i <= 15; ++i) putF32(record + ParameterOffset(g, i), params(g, i));
}

namespace {

// A label's place in its list is its parameter number, and the count must match both the labels
// here and the entries in kGroupBounds. Slots labelled "Unused" are within the count, so they are
// checked and saved too.
constexpr ParameterGroupInfo kGroups[] = {
    {"Health & Pension Plan Parameters", 5,
     {"Year 0 weekly cost of health plan, per employee",
      "Year 0 weekly cost of dependent coverage, per employee", "Scope of coverage factor",
      "Year 0 weekly cost of pension plan, per employee", "Pension tuning (+/- %)"}},
    {"Voluntary Severance Parameters", 5,
     {"Std deviation of tenure around job mean (~3 is right)",
      "Weight for # weeks pay per year of tenure",
      "Weight for maximum pay (with above, should add to 1)",
      "Impact of user-adjustable parameter (0-1)", "VSP acceptance tuning (+/- percentage)"}},
    {"New Equipment Parameters", 6,
     {"Cost of automated equipment for Grandville, $mil",
      "Cost of automated equipment for Newton, $mil", "Productivity impact in Grandville (0-1)",
      "Productivity impact in Newton (0-1)", "Minimum new capital per new Newton worker, $K",
      "Years to depreciate capital investment (SL)"}},
    {"Assumption Parameters", 8,
     {"Positive Market Growth (0-1)", "Negative Market Growth (0-1, will be multiplied by -1)",
      "% of cost growth above PPI passable when growing (0-1)",
      "Price cuts under negative growth (0-1)", "Percent of OT worked on Saturdays",
      "Percent of OT worked on Sundays", "Year 0 Work Week (Total straight & OT hours)",
      "Year 0 Percent Absenteeism (e.g. enter .03 for 3%)"}},
    {"Tax Rates", 5,
     {"Corporate", "Federal Withholding", "State Withholding", "FICA (employee portion)",
      "Union Dues %"}},
    {"Miscellaneous Parameters", 13,
     {"Yr 0 CPI (for points to % conversion)",
      "Effect of delta average job number (AJN) on output",
      "Mitigating effect of new equipment on AJN change", "Unused",
      "Grandville overhead multiplier", "Newton average wage", "Newton fringe multiplier",
      "Newton overhead multiplier", "Fraction of PPI given to Newton workers",
      "Configuration (0=instructor, 1=Manager, 2=Union)", "Debug (displays boring arrays if > 0)",
      "I/S Adjustment Multiplier (see manual)", "Unused"}},
};

// The bounds of each group's parameters, in the order of their labels.
constexpr Bounds kShare{0, 1};            // a fraction of a whole
constexpr Bounds kTuning{-1, 1};          // a change of up to 100 % either way
constexpr Bounds kWeeklyCost{0, 1000};    // dollars per employee and week
constexpr Bounds kMultiplier{0, 10};
// Spans the finite floats, so an infinity or NaN is still refused.
constexpr Bounds kUnused{-FLT_MAX, FLT_MAX};  // read and written, never used
constexpr Bounds kIncomeScale{0.1, 10};
// Indexed by group - 1 and parameter - 1: the work week, group 4 parameter 7, is at [3][6] with 30
// to 55. The unfilled ends of the shorter rows are not reached, because ParameterBoundsOf checks
// the index against the group's count.
constexpr Bounds kGroupBounds[6][13] = {
    {kWeeklyCost, kWeeklyCost, {0, 2}, kWeeklyCost, kTuning},
    {{0, 20}, kShare, kShare, kShare, kTuning},
    // Equipment in $ millions, capital in $ thousands per worker; the
    // depreciation divides the capital.
    {{0, 1000}, {0, 1000}, kShare, kShare, {0, 10000}, {1, 50}},
    // The work week and absenteeism seed single item 5 (30..55 hours) and
    // assumption item (2,2) (0..10 %).
    {kShare, kShare, kShare, kShare, kShare, kShare, {30, 55}, {0, 0.1}},
    {kShare, kShare, kShare, kShare, kShare},
    // The I/S adjustment multiplier is the wage scale the base-wage update
    // sets (the kit's 1.4): year 0's sales and costs are scaled by it, so a
    // scale near 0 would leave the income statement nothing but labour cost.
    {{1, 10000}, kMultiplier, kShare, kUnused, kMultiplier, {0, 1000}, kMultiplier, kMultiplier, kShare,
     {0, 2}, {-100, 100}, kIncomeScale, kUnused},
};

constexpr const char* kCannotRun = "PNX cannot run";

std::string FileLabel(const std::string& name) { return "Parameter File " + name; }



// The groups' parameters written into the record image; slots no group uses
// keep what was read.
void WriteUsedParameters(const ParameterGroups& params, Bytes& record) {
  // Gives an empty record its 360 zero bytes, so the writes below stay inside the buffer. A record
  // that was loaded already has this size and keeps its contents.
  record.resize(kParameterRecordSize, 0);
  for (int g = 1; g <= 6; ++g)
    for (int i = 1; i <= ParameterGroup(g).count; ++i)
      putF32(record.data() + ParameterOffset(g, i), params(g, i));
}

// The new image of one file: the record, then whatever the old file held past it.
Bytes FileImage(const Bytes& record, const std::optional<Bytes>& old) {
  // An old file of 400 bytes gives an image of 400 whose last 40 are kept. A missing file, or one
  // of 360 bytes or fewer, gives exactly 360. `record` must already hold 360 bytes for the copy.
  Bytes image = old && old->size() > kParameterRecordSize ? *old : Bytes(kParameterRecordSize);
  std::copy_n(record.begin(), kParameterRecordSize, image.begin());
  return image;
}

// NaN is tested first because it fails both comparisons and would reach the cast, which is
// undefined for it. Clamping before the cast keeps huge values out of it as well: -1 gives 0 and
// 70000 gives 2.
int16_t KeptToConfigurations(double whole) {
  if (std::isnan(whole)) return 0;
  return whole < 0 ? 0 : whole > 2 ? 2 : static_cast<int16_t>(whole);
}

}  // namespace

// Numbers out of range fall back to the first entry instead of reading outside the table: group 5,
// parameter 6 gives the bounds of group 5, parameter 1.
Bounds ParameterBoundsOf(int group, int index) {
  const int g = group >= 1 && group <= 6 ? group : 1;
  const int i = index >= 1 && index <= ParameterGroup(g).count ? index : 1;
  return kGroupBounds[g - 1][i - 1];
}

// Goes group by group and stops at the first fault. Slots past a group's count are not looked at,
// so whatever they hold cannot make a file fail.
std::string ParameterFault(const ParameterGroups& params) {
  for (int g = 1; g <= 6; ++g)
    for (int i = 1; i <= ParameterGroup(g).count; ++i) {
      const std::string label = "\"" + std::string(ParameterGroup(g).labels[static_cast<std::size_t>(i - 1)]) +
                                "\" (group " + IntText(g) + ", parameter " + IntText(i) + ")";
      if (std::string fault = BoundsFault(label, params(g, i), ParameterBoundsOf(g, i)); !fault.empty())
        return fault;
    }
  return "";
}

// A group outside 1..6 gives group 1. The reference is to a constant table and stays valid for the
// whole run.
const ParameterGroupInfo& ParameterGroup(int group) {
  return kGroups[(group >= 1 && group <= 6 ? group : 1) - 1];
}

// The title takes element 0, so the label of parameter i is at lines[i].
std::vector<std::string> ParameterLabels(int group) {
  const ParameterGroupInfo& entry = ParameterGroup(group);
  std::vector<std::string> lines{std::string(entry.title)};
  for (int i = 0; i < entry.count; ++i) lines.emplace_back(entry.labels[i]);
  return lines;
}

Failure ReadParameterRecord(Bytes& record, const std::string& name) {
  // Three files saved as one that a kill interrupted are finished first.
  platform::FinishInterruptedWrites(platform::FolderOf(name));
  int err = 0;
  std::optional<Bytes> data = platform::ReadWholeFile(name, &err, kParameterFileBound);
  if (!data) {
    if (err == platform::kiterr::FileNotFound || err == platform::kiterr::PathNotFound)
      return Failure::Of(err, {FileLabel(name) + " Not Found", kCannotRun});
    return Failure::Of(err, {FileLabel(name) + " could not be read: " +
                                 platform::ReadFailureText(err, kParameterFileBound),
                             kCannotRun});
  }
  // A short file is refused before the copy below, which would otherwise run past the end of the
  // data.
  if (data->size() < kParameterRecordSize)
    return Failure::Of(platform::kiterr::PastEnd,
                   {FileLabel(name) + " holds " + IntText(static_cast<long long>(data->size())) +
                        " of its " + IntText(kParameterRecordSize) + " bytes",
                    kCannotRun});
  // Works on a copy, so the caller's `record` changes only once the size and the bounds have
  // passed.
  Bytes read(data->begin(), data->begin() + kParameterRecordSize);
  if (std::string fault = ParameterFault(DecodeParameterRecord(read.data())); !fault.empty())
    return Failure::Of(0, {FileLabel(name) + ": " + fault, kCannotRun});
  record = std::move(read);
  return {};
}

Failure LoadParameterFile(VariablesState& vars) {
  Bytes record;
  Failure result = ReadParameterRecord(record);
  if (!result.ok) return result;
  // The raw record is kept beside the groups because a save writes only the used slots over it;
  // the rest go back to disk as they were read.
  vars.parameterRecord = record;
  vars.params = DecodeParameterRecord(record.data());
  return result;
}

Failure SaveParameterFiles(VariablesState& vars) {
  if (std::string fault = ParameterFault(vars.params); !fault.empty())
    return Failure::Of(0, {fault, "The parameters were not saved"});
  WriteUsedParameters(vars.params, vars.parameterRecord);
  Bytes& record = vars.parameterRecord;
  // Read before the loop, which overwrites this slot for each file. The offset is that of group 6,
  // parameter 10: 24*9 + 4*5 = 236.
  const float edited = getF32(record.data() + kConfigurationOffset);
  const std::pair<const char*, float> files[] = {
      {kParameterFile, edited}, {kManagementParameterFile, 1.0f}, {kUnionParameterFile, 2.0f}};

  std::vector<platform::FileSetMember> set;
  for (const auto& [name, configuration] : files) {
    int err = 0;
    // All old files are read before any is written, so a read error leaves the disk as it was. A
    // missing file is no error: its image is the bare record.
    std::optional<Bytes> old = platform::ReadWholeFile(name, &err, kParameterFileBound);
    if (!old && err != platform::kiterr::FileNotFound)
      return Failure::Of(err, {FileLabel(name) + " could not be read: " +
                                   platform::ReadFailureText(err, kParameterFileBound),
                               "The parameters were not saved"});
    // FileImage copies the record, so each member keeps its own configuration although the same
    // buffer is changed again on the next pass.
    putF32(record.data() + kConfigurationOffset, configuration);
    set.push_back({name, FileImage(record, old)});
  }
  // The loop leaves 2 in the slot. The kept record gets 0 instead, while vars.params still holds
  // the edited value, which WriteUsedParameters puts back at the next save.
  putF32(record.data() + kConfigurationOffset, 0.0f);

  const platform::FileSetOutcome written = platform::WriteFileSet(set);
  if (written.code != 0)
    return Failure::Of(written.code, {FileLabel(written.failedName) + " could not be written: " +
                                          platform::KitErrorText(written.code),
                                      "The parameters were not saved"});
  return {};
}

// Rounds down before clamping: 1.6 gives 1, where ConfigurationNearest gives 2.
int16_t ConfigurationWholePart(float value) { return KeptToConfigurations(std::floor(value)); }

int16_t ConfigurationNearest(float value) { return clampedNearest(value, 0, 2); }

}  // namespace pnx
