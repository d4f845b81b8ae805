// The parameter file: one 360-byte record of 90 little-endian floats, parameter
// i of group g at byte offset 24(i-1) + 4(g-1). PNX.PRM, PNXM.PRM and
// PNXU.PRM differ only in the configuration parameter (group 6, item 10).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/bounds.h"
#include "core/bytes.h"
#include "core/failure.h"
#include "model/cost_inputs.h"
#include "variables/items.h"

namespace pnx {

constexpr std::size_t kParameterRecordSize = 360;
// Bytes past the record are kept but never read; a file larger than this
// is refused before it is read.
constexpr std::size_t kParameterFileBound = 64 * 1024;

inline std::size_t ParameterOffset(int group, int index) {
  return 24 * static_cast<std::size_t>(index - 1) + 4 * static_cast<std::size_t>(group - 1);
}

ParameterGroups DecodeParameterRecord(const uint8_t* record);
void EncodeParameterRecord(const ParameterGroups& params, uint8_t* record);

constexpr const char* kParameterFile = "PNX.PRM";
constexpr const char* kManagementParameterFile = "PNXM.PRM";
constexpr const char* kUnionParameterFile = "PNXU.PRM";
constexpr std::size_t kConfigurationOffset = 236;  // group 6, parameter 10

// One parameter group as the parameter editor shows it: its header line and
// the labels of the parameters it uses.
struct ParameterGroupInfo {
  std::string_view title;
  int count;
  std::array<std::string_view, 13> labels;
};
const ParameterGroupInfo& ParameterGroup(int group);  // group 1..6
// The picture the parameter editor shows each value in.
constexpr const char* kParameterPicture = "  ####.###   ";
// The header followed by the group's labels.
std::vector<std::string> ParameterLabels(int group);

// The range each used parameter must lie in (group 1..6, index 1..n of the
// group), set from what the model computes with it: shares and factors 0..1,
// costs and wages up to what an hour, a week or a plant could sensibly cost,
// the year-0 work week and absenteeism within the limits of the items they
// seed. Slots no group uses are carried along unread.
Bounds ParameterBoundsOf(int group, int index);
// The first used parameter outside its bounds, as
// "\"Corporate\" (group 5, parameter 1) NaN is outside 0 to 1"; empty when
// every one is within.
std::string ParameterFault(const ParameterGroups& params);

// Where the program reads its settings from the groups.
constexpr int kAssumptionGroup = 4, kMiscGroup = 6;
constexpr int kWorkWeekParameter = 7, kAbsenteeismParameter = 8;  // assumption group
constexpr int kConfigurationParameter = 10, kDebugParameter = 11,  // miscellaneous group
              kIncomeMultiplierParameter = 12;

// The outcome of reading or writing the parameter files. A failed read is a
// stop: `lines` then hold the message to print once the screen is gone.

// Reads record 1 of a parameter file into `record` (360 bytes). A missing,
// unreadable or short file, or one with a parameter outside its bounds,
// fails with the stop message naming it.
Failure ReadParameterRecord(Bytes& record, const std::string& name = kParameterFile);

// Load: the record of PNX.PRM into the record image and the six groups.
// On failure nothing changes.
Failure LoadParameterFile(VariablesState& vars);

// Save: the groups' parameters into the record image, written as PNX.PRM,
// PNXM.PRM (configuration 1) and PNXU.PRM (configuration 2), each keeping
// the bytes an existing file holds past its record. When any write fails the
// files already written are put back, so the old files stay as they were.
// A parameter outside its bounds is refused before anything is written, so
// every file saved can be read again.
Failure SaveParameterFiles(VariablesState& vars);

// The configuration a parameter value stands for, kept to 0..2: the whole
// part at the restart point, the nearest integer in the data load. A value
// that is not a number gives 0.
int16_t ConfigurationWholePart(float value);
int16_t ConfigurationNearest(float value);

}  // namespace pnx
