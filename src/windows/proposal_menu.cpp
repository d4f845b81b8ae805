/*
 * Leads the user from a Save or Retrieve choice through a list of file names to the transfer
 * itself, and tells how it went. The menus and the direct retrieval by name share one transfer
 * path, which reports back through a Failure that is put into words before it reaches a message
 * box. The current proposal, its values kept for comparison and the caller's name change only
 * after a transfer succeeded, while the action is remembered as soon as it is chosen.
 */
#include "windows/proposal_menu.h"

#include <algorithm>
#include <cctype>

#include "formats/proposal_file.h"
#include "formats/proposal_history.h"
#include "platform/filekit.h"
#include "screen/boxes.h"
#include "screen/keyboard.h"
#include "screen/status.h"
#include "core/textops.h"
#include "screen/video.h"

namespace pnx {

namespace {

constexpr int kMenuLevel = 5;
constexpr int kMenuRow = 6, kMenuColumn = 22;
constexpr int kActionMenuBottom = 22, kFileMenuBottom = 23;
constexpr int kMessageRow = 10, kMessageWidth = 60;
constexpr std::size_t kUserEntryLength = 18;
constexpr char kProposalExtension[] = ".PNX";
constexpr char kJobClassExtension[] = ".JCD";

// With no point in the text, find gives npos and the whole text comes back; "ACME.PNX" gives
// "ACME", and ".PNX" gives an empty string.
std::string_view beforePoint(std::string_view text) { return text.substr(0, text.find('.')); }

// The name a listed file is offered by, or "" when no typed name could give it.
std::string listedName(std::string_view fileName) {
  std::string_view stem = beforePoint(fileName);
  std::string_view extension = fileName.substr(stem.size());
  // The search starts behind the extension's own point, so only a second one is found: "AB.C.PNX"
  // splits into "AB" and ".C.PNX" and is refused here.
  if (extension.find('.', 1) != std::string_view::npos) return "";
  return platform::IsPlainName(stem) ? std::string(stem) : "";
}

bool endsWith(std::string_view text, std::string_view end) {
  // The length is tested first because the subtraction is unsigned and would wrap for a text
  // shorter than the ending. Only the text is put in capitals, so `end` must come in capitals.
  return text.size() >= end.size() && UpperText(text.substr(text.size() - end.size())) == end;
}

// A message in a box over the screen until a key is struck.
void tell(Ui& ui, const std::string& text) { TellUntilKey(ui, text, kMessageRow, kMessageWidth); }

// Gives back the 1-based entry, 0 after Esc. The items are not const since a name may be typed
// over one of them; chooseFile reads its entry from the same vector afterwards.
int pick(ProposalFilesContext& c, std::vector<std::string>& items, int highlight, int bottom) {
  LocateCursor(c.ui.screen, kMenuRow, kMenuColumn);
  int level = kMenuLevel, selection = highlight, width = 0, mode = menumode::Once;
  std::string key;
  MenuPick(c.ui, c.menus, level, items, selection, width, bottom, key, mode, c.colours);
  return selection;
}

// The Save / Retrieve menu; false after Esc.
bool chooseAction(ProposalFilesContext& c) {
  StatusLine(c.ui, msg::FilesMenu);
  std::vector<std::string> items{"", "Save File", "Retrieve File"};
  int choice = pick(c, items, static_cast<int>(c.state.action), kActionMenuBottom);
  if (choice == 0) return false;
  c.state.action = choice == 1 ? FileAction::Save : FileAction::Retrieve;
  return true;
}

// The file chosen from the list, "" after Esc. An entry that is not a name
// (as "No Data Files") is offered again.
std::string chooseFile(ProposalFilesContext& c, FileList list, FileAction action) {
  for (;;) {
    StatusLine(c.ui, action == FileAction::Save ? msg::SaveFile : msg::RetrieveFile);
    int choice = pick(c, list.items, list.highlight, kFileMenuBottom);
    if (choice == 0) return "";
    std::string chosen = TrimText(list.items[static_cast<std::size_t>(choice)]);
    if (platform::IsPlainName(chosen)) return chosen;
    list.highlight = choice;
  }
}

Failure transferJobClassification(ProposalFilesContext& c, FileAction action, const std::string& name) {
  if (action == FileAction::Save) return SaveJobClassification(name, c.model, c.state.write);
  return RetrieveJobClassification(name, c.model);
}

// Retrieved user items name their Contract Proposals menu entries.
void nameUserItemEntries(ProposalFilesContext& c) {
  if (!c.setUserItemEntry) return;
  for (int m = UserItems::lo; m <= UserItems::hi; ++m) {
    std::string description = TrimText(c.vars.userItems(m).description);
    if (!description.empty()) c.setUserItemEntry(m, description.substr(0, kUserEntryLength));
  }
}

// Saving over a proposal keeps the version it replaces first; the save goes
// on whether or not that worked, and `warning` says when it did not.
Failure transferProposal(ProposalFilesContext& c, FileAction action, const std::string& name,
                         std::string* warning = nullptr) {
  if (action == FileAction::Save) {
    // Has to run before SaveProposal, which overwrites the files the history is taken from.
    const HistoryKeep history = KeepEarlierVersion(name);
    Failure saved = SaveProposal(name, c.vars, c.config, c.model.results, c.state.write);
    // A failed save is reported through its own Failure, so the history error is passed on only
    // when the save went through and the caller gave a place for it.
    if (saved.ok && history.error != 0 && warning)
      *warning = name + " was saved, but the version it replaced could not be kept in the folder " +
                kHistoryFolder + ": " + platform::KitErrorText(history.error) + ".  Press any key to go on.";
    return saved;
  }
  Failure outcome = RetrieveProposal(name, c.vars, c.config, c.model.results);
  if (outcome.ok) nameUserItemEntries(c);
  return outcome;
}

// The proposal just saved or retrieved is the one a later change is measured from.
void becomeCurrent(ProposalFilesContext& c, const std::string& name) {
  c.state.currentProposal = name;
  c.state.heldFrom = IsRecoveryName(name) ? "" : name;
  c.state.kept = KeepProposal(c.vars, c.config, c.model.results);
}

std::string failureText(const Failure& outcome, FileAction action) {
  // A pair whose first file could not be put back says so in a line of its own.
  const bool filesAsTheyWere = outcome.lines.size() <= 1;
  // A retrieval gets its own wording whatever the number of lines; the count matters only to a
  // save.
  return outcome.text() + (action == FileAction::Retrieve
                                ? ".  Nothing was retrieved: the values in use are unchanged."
                                : filesAsTheyWere ? ".  Nothing was saved: the files are as they were."
                                                  : ".  The save was not completed.") +
         "  Press any key to go on.";
}

}  // namespace

// Cuts the names and drops duplicates, sorts what is left, then puts the fixed first line in front
// and looks for the highlight. Saving with "BETA.PNX" and "alpha.pnx" and the preselect "beta.pnx"
// gives "", "< NEW >", "alpha", "BETA" and highlight 3; retrieving has no "< NEW >", so the
// highlight is 2.
FileList BuildFileList(const std::vector<std::string>& fileNames, FileAction action,
                       std::string_view preselect) {
  std::vector<std::string> names;
  for (const std::string& file : fileNames) {
    std::string name = listedName(file);
    if (name.empty()) continue;
    bool known = std::any_of(names.begin(), names.end(),
                             [&](const std::string& n) { return UpperText(n) == UpperText(name); });
    if (!known) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = UpperText(a), ub = UpperText(b);
    return ua != ub ? ua < ub : a < b;
  });

  FileList list;
  const bool saving = action == FileAction::Save;
  // The single entry lands in element 1, where the default highlight already points, so there is
  // nothing to preselect.
  if (names.empty()) {
    list.items.push_back(saving ? kNewFileOnlyEntry : kNoFilesEntry);
    return list;
  }
  if (saving) list.items.push_back(kNewFileEntry);
  list.items.insert(list.items.end(), names.begin(), names.end());
  const std::string wanted = UpperText(beforePoint(preselect));
  if (wanted.empty()) return list;
  for (std::size_t i = 1; i < list.items.size(); ++i)
    if (UpperText(list.items[i]) == wanted) list.highlight = static_cast<int>(i);
  return list;
}

FilesOutcome OpenProposalFiles(ProposalFilesContext& c, std::string_view command, std::string& name) {
  FilesOutcome result;
  const bool exiting = command == "EXIT";
  const std::string pattern = exiting ? std::string("*") + kProposalExtension : UpperText(command);
  const bool jobClassification = endsWith(pattern, kJobClassExtension);

  if (exiting) {
    c.state.action = FileAction::Save;
  } else if (!chooseAction(c)) {
    StatusLine(c.ui, msg::Blank);
    return result;
  }
  const FileAction action = c.state.action;
  result.action = action;

  platform::FileKit kit;
  std::vector<std::string> files = platform::MatchingFiles(kit, pattern);
  // Checked before the list is built; otherwise a folder that cannot be read would look like one
  // without files.
  if (kit.error != 0) {
    result.failure = "The files of this folder cannot be listed: " + platform::KitErrorText(kit.error) +
                     ".  Press any key to go on.";
    tell(c.ui, result.failure);
    StatusLine(c.ui, msg::Blank);
    return result;
  }
  const bool proposalSave = !jobClassification && action == FileAction::Save;
  const std::string highlight = proposalSave ? c.state.heldFrom : name;
  const std::string chosen = chooseFile(c, BuildFileList(files, action, highlight), action);
  // Esc leaves `transferred` false and `failure` empty, which is how a caller tells it from a
  // transfer that failed.
  if (chosen.empty()) {
    StatusLine(c.ui, msg::Blank);
    return result;
  }

  StatusLine(c.ui, msg::PleaseWait);
  const Failure outcome = jobClassification ? transferJobClassification(c, action, chosen)
                                                : transferProposal(c, action, chosen, &result.warning);
  // Returns before `name` and the remembered file names are touched, so both still describe the
  // last good transfer.
  if (!outcome.ok) {
    result.failure = failureText(outcome, action);
    tell(c.ui, result.failure);
    StatusLine(c.ui, msg::Blank);
    return result;
  }
  result.transferred = true;
  if (!result.warning.empty()) tell(c.ui, result.warning);
  StatusNote(c.ui, (action == FileAction::Save ? "Saved as " : "Retrieved ") + chosen);
  if (jobClassification) {
    c.state.jobClassification = chosen;
    name = chosen;
  } else {
    becomeCurrent(c, chosen);
    // The extension goes only into `name`; the state keeps the bare name, and BuildFileList cuts
    // the extension off again when `name` comes back as the highlight.
    name = chosen + kProposalExtension;
  }
  return result;
}

// Opens no menu and no message box of its own: the caller has to tell the user about a failed
// outcome. No warning is asked for, since only a save can produce one.
Failure RetrieveNamedProposal(ProposalFilesContext& c, const std::string& name) {
  Failure outcome = transferProposal(c, FileAction::Retrieve, name);
  if (outcome.ok) becomeCurrent(c, name);
  return outcome;
}

}  // namespace pnx
