// Debug dumps: the cost model's intermediate tables written one after another
// to the text file "debug" in the current folder, each under a title line,
// for tuning the model.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/switches.h"
#include "model/cost_inputs.h"
#include "model/results.h"

namespace pnx {

struct Ui;

constexpr const char* kDebugFile = "debug";

// How a table is laid out: the columns shown and the picture of each value.
struct DumpLayout {
  int firstColumn = 0, lastColumn = 0;
  int decimals = 3;
  std::string picture;  // width "#", with "." at position width - decimals
};
DumpLayout DumpLayoutFor(const TableView& table, const Switches& switches);

// The lines of one dump, without line ends: the title, then each row as its
// index in "### " followed by its values laid into the picture. A value
// wider than the picture is written whole behind one blank (the line grows).
std::vector<std::string> DumpLines(std::string_view title, const TableView& table,
                                   const Switches& switches);

// Appends one dump to `file`. With a Ui the screen is saved and cleared while
// the file is written and put back afterwards. Returns the kit error code.
int DumpTable(std::string_view title, const TableView& table, const Switches& switches,
              Ui* ui = nullptr, const std::string& file = kDebugFile);

// The hook the cost model calls after each stage it is asked to show. It
// reads `switches` where they are kept, so they must outlive it.
std::function<void(std::string_view, const TableView&)> MakeDumpHook(const Switches& switches,
                                                                     Ui* ui = nullptr,
                                                                     std::string file = kDebugFile);

}  // namespace pnx
