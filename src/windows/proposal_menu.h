// The menus around the proposal and job classification files: Save or
// Retrieve, then a file from the sorted list of the current folder, or a new
// name typed over the list's first line. A transfer that fails is told in a
// message box naming the file, and leaves the program's state and the files
// on disk as they were.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/kept_proposal.h"
#include "model/cost_model.h"
#include "platform/dosfiles.h"
#include "screen/colours.h"
#include "screen/menu.h"
#include "screen/ui.h"
#include "variables/globals.h"
#include "variables/items.h"

namespace pnx {

enum class FileAction { Save = 1, Retrieve = 2 };

// What the file menus keep for the whole run.
struct ProposalMenuState {
  FileAction action = FileAction::Save;  // the last one: highlighted in the next Save / Retrieve menu
  std::string currentProposal;           // the proposal last saved or retrieved, no extension
  // The file the proposal held came from (saved or retrieved), empty after a
  // start, F9 or the recovered proposal: the save list opens on it, else on
  // "< NEW >", so Enter never replaces another file unasked.
  std::string heldFrom;
  std::string jobClassification;         // the job classification files last saved or retrieved
  platform::WriteCall write = nullptr;   // the system's write call when null
  KeptProposal kept;                     // the proposal's values at its last save or retrieval
};

// The list a file menu offers: items 1..n (element 0 unused) and the one
// highlighted first.
struct FileList {
  std::vector<std::string> items{""};
  int highlight = 1;
};

constexpr char kNewFileEntry[] = "< NEW >";
constexpr char kNewFileOnlyEntry[] = "  < NEW >";
constexpr char kNoFilesEntry[] = "No Data Files";

// The list for the names of the matching files (name and extension): each
// cut before its point, sorted without regard to case, "< NEW >" first when
// saving, "No Data Files" alone when there is nothing to retrieve. A name
// that no typed name could give (longer than eight characters, a second
// point, a device name) is left out, as is a second spelling of one name.
// The entry equal to `preselect` (its extension, if any, ignored; case
// ignored) is highlighted, else the first.
FileList BuildFileList(const std::vector<std::string>& fileNames, FileAction action,
                       std::string_view preselect);

// What the file menus work on; the shell builds it from its Program.
struct ProposalFilesContext {
  Ui& ui;
  MenuState& menus;
  const MenuColours& colours;
  VariablesState& vars;
  ConfigurationState& config;
  ModelState& model;
  ProposalMenuState& state;
  // Puts `text` on the Contract Proposals menu entry of user item m (1..5).
  std::function<void(int m, const std::string& text)> setUserItemEntry;
};

struct FilesOutcome {
  bool transferred = false;  // a file was saved or retrieved
  FileAction action = FileAction::Save;
  std::string failure;       // what the message box told, when a transfer failed
  std::string warning;       // what the message box told after a save whose earlier version was not kept
};

// command: "*.PNX" proposal files, "*.JCD" job classification files (both
// ask Save or Retrieve), "EXIT" proposal files saved without asking. name:
// in, the entry to highlight (a proposal's save list highlights `heldFrom`
// instead); out, the name chosen (a proposal's with ".PNX"), unchanged when
// nothing was transferred. A save over a proposal first keeps the files it
// replaces in the history folder; when that fails the save goes on and a
// message box says so. The status line then says "Saved as NAME" or
// "Retrieved NAME".
FilesOutcome OpenProposalFiles(ProposalFilesContext& context, std::string_view command, std::string& name);

// Retrieves the proposal `name` as Retrieve File does when it is chosen from
// the list: the values, the user items and their menu entries, and the
// proposal becomes the current one.
Failure RetrieveNamedProposal(ProposalFilesContext& context, const std::string& name);

}  // namespace pnx
