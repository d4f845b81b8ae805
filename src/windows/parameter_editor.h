// The parameter editor: one parameter group as a framed list, a label and a
// number per row, a highlight moved over the numbers and new values typed in.
// Values change in memory only; saving them is the Setup menu's business.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/bounds.h"
#include "model/cost_inputs.h"
#include "screen/ui.h"

namespace pnx {

// Where the editor draws a list of `count` values in a picture
// `pictureLength` cells wide. spacing -1: the rows left below the first one,
// shared out evenly.
struct ParameterLayout {
  int firstRow = 8;    // row of parameter 1
  int spacing = 1;     // rows from one parameter to the next
  int top = 5, bottom = 21;  // the panel's frame rows; it spans columns 2..79
  int lineColumn = 64;   // the vertical line between labels and values
  int valueColumn = 66;  // where each value's picture starts
  int labelWidth = 59;   // labels start in column 4, cut to this
  int rowOf(int k) const { return firstRow + (k - 1) * spacing; }
};
ParameterLayout LayOutParameters(int count, int pictureLength, int spacing);

// Edits values[1..n] (values[0] unused) under labels[0] (the title) and
// labels[1..n] until Esc; the screen under the panel is put back. A value
// typed outside bounds[k] (when given) is told and the old one kept.
void EditParameters(Ui& ui, std::vector<float>& values, const std::vector<std::string>& labels,
                    std::string_view picture, int spacing, uint8_t normalAttr, uint8_t highlightAttr,
                    const std::vector<Bounds>& bounds = {});

// Parameter group `group` (1..6) with its title and labels, in the standard
// picture and the normal and reverse colours.
void EditParameterGroup(Ui& ui, ParameterGroups& params, int group);

}  // namespace pnx
