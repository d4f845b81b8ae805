// pnxcalc: the cost model from the command line. Loads an exercise kit as the
// program does at start-up, optionally retrieves a proposal, runs the model
// once and prints every result table, as labelled text or as JSON.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "calc/command_line.h"
#include "calc/command_support.h"
#include "formats/report_pages.h"
#include "model/cost_model.h"
#include "model/results.h"

namespace pnx {

const std::string& CalcUsage();

struct NamedTable {
  std::string name;
  TableView view;
  // What the table holds, one label per row (rowLo..rowHi) and one head per
  // column (colLo..colHi); rows and columns without one show their index.
  std::string title = {};
  std::vector<std::string> rowLabels = {}, columnHeads = {};
};
// Every result table under its own name, labelled, then minRate1 and
// maxRate1 (one row per rate class 1..24, one column: year 1).
std::vector<NamedTable> ResultTableList(const ModelState& model);

// The label of row r and the head of column c, the index when there is none.
std::string RowLabel(const NamedTable& table, int r);
std::string ColumnHead(const NamedTable& table, int c);

// The names of the tables holding a value that is not a finite number.
std::vector<std::string> NonFiniteTables(const std::vector<NamedTable>& tables);

// {"Wages":{"title":...,"firstRow":1,"firstColumn":0,"rowLabels":[...],
// "columnHeads":[...],"rows":[[...],...]},...}; a value that is not finite is
// written as 0 and counted in `nonFinite`.
std::string TablesAsJson(const std::vector<NamedTable>& tables, int& nonFinite);
// Each table under its name and title: a line of column heads, then one line
// per row, its label first. Every value is written with all its digits, the
// columns as wide as their widest entry and the points lined up.
std::string TablesAsText(const std::vector<NamedTable>& tables);

// The report as JSON: its title, column heads and one member per row with
// its label and its figures (null where a cell shows no number); the real
// net pay rows also carry their selection number.
std::string ReportAsJson(std::string_view name, const ReportTable& table);

// The tables (or a report, or the costing) of one proposal: kCalcDone,
// kCalcOutputFailed when the tables could not be written or hold a value
// that is not a finite number (they are written all the same, and the
// message names those tables), kCalcBadInput for unreadable files, with a
// message on `err`. Every message is made safe to print.
int RunTables(const CalcOptions& options, std::ostream& out, std::ostream& err);

}  // namespace pnx
