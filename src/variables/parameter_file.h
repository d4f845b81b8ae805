// The parameter file: one 360-byte record of 90 little-endian floats, parameter
// i of group g at byte offset 24(i-1) + 4(g-1). PNX.PRM, PNXM.PRM and
// PNXU.PRM differ only in the configuration parameter (group 6, item 10).
#pragma once

#include <string>

#include "core/bytes.h"
#include "model/cost_inputs.h"

namespace pnx {

constexpr std::size_t kParameterRecordSize = 360;

inline std::size_t ParameterOffset(int group, int index) {
  return 24 * static_cast<std::size_t>(index - 1) + 4 * static_cast<std::size_t>(group - 1);
}

ParameterGroups DecodeParameterRecord(const uint8_t* record);
void EncodeParameterRecord(const ParameterGroups& params, uint8_t* record);

}  // namespace pnx
