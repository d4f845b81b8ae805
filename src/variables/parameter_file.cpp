/*
 * Converts the parameter record to and from the table of 6 groups by 15 items; item 3 of group 2
 * sits at byte 24*2 + 4 = 52.
 */
#include "variables/parameter_file.h"

namespace pnx {

ParameterGroups DecodeParameterRecord(const uint8_t* record) {
  ParameterGroups p;
  for (int g = 1; g <= 6; ++g)
    for (int i = 1; i <= 15; ++i) p(g, i) = getF32(record + ParameterOffset(g, i));
  return p;
}

void EncodeParameterRecord(const ParameterGroups& params, uint8_t* record) {
  for (int g = 1; g <= 6; ++g)
    for (int i = 1; i <= 15; ++i) putF32(record + ParameterOffset(g, i), params(g, i));
}

}  // namespace pnx
