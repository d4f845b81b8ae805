// The calls the main menu tree makes into the windows, reports, files and
// instructor tools. The shell's wiring fills every one before the menus run;
// tests put their own in place to watch what the menus ask for.
#pragma once

#include <functional>
#include <string>

#include "session/report_kinds.h"

namespace pnx {

struct Program;

enum class PageKind { Proposal, Assumption, Option };

struct InputWindowRequest {
  PageKind kind = PageKind::Proposal;
  int page = 1;
  int top = 0, bottom = 0;  // 0: the page's own rows
  bool operator==(const InputWindowRequest&) const = default;
};

struct WindowHooks {
  std::function<void(Program&, const InputWindowRequest&)> openInputWindow;
  // The pop-up editor for single item `item`, its corner at (row, col).
  std::function<void(Program&, int item, int row, int col)> editSingleItem;
  std::function<void(Program&, int userItem)> costEstimate;
  std::function<void(Program&, const std::string& fileName)> viewTextFile;
  std::function<void(Program&, ReportKind)> report;
  // The proposal files for names matching `pattern`.
  std::function<void(Program&, const std::string& pattern)> files;
  // The proposal files asked to save under `name` at once ("EXIT", "SAVE").
  std::function<void(Program&, const std::string& name, const std::string& mode)> saveProposal;
  std::function<void(Program&, int mode)> rateClassEditor;  // 1 classes, 2 job assignment
  std::function<void(Program&, int group)> parameterEditor;
  // The base-wage update: the new I/S adjustment multiplier, 0 for none.
  std::function<float(Program&)> baseWageUpdate;
  std::function<void(Program&)> copyDisks;
};

}  // namespace pnx
