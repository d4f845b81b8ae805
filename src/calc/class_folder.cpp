/*
 * Turns the operands and --all into one list of proposal sources, with the files that cannot take
 * part set aside. GatherProposals first parts plain names from folders, then has
 * ProposalsToCompare resolve the names, and AddFolder walks the folders and the team folders one
 * level below them. Both paths ask FolderConfiguration and SideOf which side a proposal stands
 * for. Labels are made distinct at the end, when all sources are known. The current directory must
 * already be the kit's folder, since plain names and its parameter file are looked up there.
 */
#include "calc/class_folder.h"
#include "core/textops.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "calc/calc.h"
#include "core/bytes.h"
#include "formats/parameter_file.h"
#include "formats/proposal_history.h"
#include "platform/filekit.h"

namespace pnx {

namespace fs = std::filesystem;

namespace {

// In capitals because it is compared with UpperText of the extension, so offer.pnx is found as
// well.
constexpr char kProposalExtension[] = ".PNX";

// The proposal files of one folder, sorted without regard to case.
std::vector<fs::path> ProposalFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (UpperText(entry.path().extension().string()) == kProposalExtension && entry.is_regular_file(ec))
      files.push_back(entry.path());
  // A directory is listed in no fixed order; sorting keeps the output the same from run to run.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return UpperText(a.filename().string()) < UpperText(b.filename().string());
  });
  return files;
}

// The team folders of a class folder: its folders but the history kept beside proposals.
std::vector<fs::path> TeamFoldersIn(const fs::path& folder) {
  std::vector<fs::path> folders;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_directory(ec) && UpperText(entry.path().filename().string()) != UpperText(kHistoryFolder))
      folders.push_back(entry.path());
  std::sort(folders.begin(), folders.end());
  return folders;
}

// Shortens a path for messages and labels. From /class, /class/team3/BAD.PNX shows as
// team3/BAD.PNX; a path that would climb out with "..", or has no relative form, is shown as it
// came.
std::string Shown(const fs::path& path, const fs::path& startFolder) {
  std::error_code ec;
  const fs::path relative = fs::relative(path, startFolder, ec);
  const std::string text = (ec || relative.empty() || relative.string().rfind("..", 0) == 0 ? path : relative).string();
  return text;
}

// Adds to `set` without clearing it, so it can be called for folder after folder. The
// configuration is read once and holds for all the folder's files.
void AddFolder(const fs::path& folder, const fs::path& startFolder, ProposalSet& set) {
  const int configuration = FolderConfiguration(folder);
  for (const fs::path& file : ProposalFilesIn(folder)) {
    const std::string stem = file.stem().string();
    if (!platform::IsPlainName(stem)) {
      set.leftOut.push_back({Shown(file, startFolder),
                             "not a name PNX gives a proposal (1 to 8 letters, digits or DOS punctuation)"});
      continue;
    }
    ProposalSource source;
    source.label = stem;
    // The path without its extension, so the proposal can be retrieved from outside the kit's
    // folder.
    source.file = (folder / stem).string();
    source.folder = Shown(folder, startFolder);
    source.side = SideOf(configuration, stem);
    source.listed = true;
    set.sources.push_back(source);
  }
}

// A folder operand, from where the command was given or from the kit's folder.
std::optional<fs::path> FolderNamed(const std::string& operand, const fs::path& startFolder) {
  // The folder the command was given from is tried first and wins when both exist. An absolute
  // operand replaces the folder it is joined to, so both candidates are then the same.
  std::error_code ec;
  for (const fs::path& candidate : {startFolder / operand, fs::current_path(ec) / operand})
    if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
  return std::nullopt;
}

// Two proposals of one name in different folders are told apart by their folder.
void LabelDuplicates(std::vector<ProposalSource>& sources) {
  // Counting must finish before the first label changes, hence two passes. OFFER in team3 and
  // offer in team4 count as one name used twice and become team3/OFFER and team4/offer; a source
  // of the kit's own folder, having no folder text, keeps its plain label.
  std::map<std::string, int> uses;
  for (const ProposalSource& s : sources) ++uses[UpperText(s.label)];
  for (ProposalSource& s : sources)
    if (uses[UpperText(s.label)] > 1 && !s.folder.empty())
      s.label = fs::path(s.folder).filename().string() + "/" + s.label;
}

}  // namespace

const char* OfferSideName(OfferSide side) {
  switch (side) {
    case OfferSide::Management: return "management";
    case OfferSide::Union: return "union";
    case OfferSide::Unknown: break;
  }
  return "";
}

OfferSide SideOf(int configuration, const std::string& name) {
  if (configuration == 1) return OfferSide::Management;
  if (configuration == 2) return OfferSide::Union;
  // A configuration other than 1 or 2, -1 included, comes down to the first letter. toupper is
  // undefined for negative values, so the character goes through unsigned char.
  const char first = name.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return first == 'U' ? OfferSide::Union : first == 'M' ? OfferSide::Management : OfferSide::Unknown;
}

int FolderConfiguration(const fs::path& folder) {
  Bytes record;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (UpperText(entry.path().filename().string()) != kParameterFile) continue;
    // The number takes four bytes from its offset, so a shorter record is refused before getF32
    // could read past its end.
    if (!ReadParameterRecord(record, entry.path().string()).ok || record.size() < kConfigurationOffset + 4) return -1;
    return ConfigurationWholePart(getF32(record.data() + kConfigurationOffset));
  }
  return -1;
}

Failure GatherProposals(const CalcOptions& options, const fs::path& startFolder, ProposalSet& set) {
  set = {};
  CalcOptions plain = options;
  plain.names.clear();
  std::vector<fs::path> folders;
  for (const std::string& operand : options.names) {
    // BASE is never looked up as a folder. For other operands a folder comes before a proposal of
    // the same name.
    std::optional<fs::path> folder = IsBaseName(operand) ? std::nullopt : FolderNamed(operand, startFolder);
    if (folder) {
      folders.push_back(*folder);
    } else if (!IsBaseName(operand) && !platform::IsPlainName(ProposalBaseName(operand))) {
      return Failure::Of("\"" + operand + "\" is not a proposal name (1 to 8 letters or digits) nor a folder");
    } else {
      plain.names.push_back(operand);
    }
  }
  // Folders alone, or --all alone, are compared against BASE; a plain name beside them leaves BASE
  // out unless it is asked for. "team3" gives BASE and team3's proposals, "OFFER team3" does not
  // add BASE.
  const bool baseFirst = plain.names.empty() && (options.all || !folders.empty());
  if (baseFirst) set.sources.push_back({kBaseName, kBaseName, "", OfferSide::Unknown, true, false});
  if (!plain.names.empty() || options.all) {
    plain.all = options.all;
    std::vector<std::string> names;
    const Failure listed = ProposalsToCompare(plain, names, &set.leftOut);
    // A failed listing stops the run when names were given. With --all alone it is passed over, as
    // BASE is already in the set and folders may still follow.
    if (!listed.ok && !plain.names.empty()) {
      set = {};
      return listed;
    }
    std::error_code ec;
    const int configuration = FolderConfiguration(fs::current_path(ec));
    for (const std::string& name : names) {
      // BASE already stands first, so a second one from the list is dropped.
      if (baseFirst && IsBaseName(name)) continue;
      ProposalSource source;
      source.label = name;
      source.file = name;
      source.base = IsBaseName(name);
      source.side = source.base ? OfferSide::Unknown : SideOf(configuration, ProposalBaseName(name));
      // With "OFFER --all", OFFER was named and stays false, while the others the folder supplied
      // become true.
      source.listed = options.all && std::find(plain.names.begin(), plain.names.end(), name) == plain.names.end();
      set.sources.push_back(source);
    }
  }
  for (const fs::path& folder : folders) {
    AddFolder(folder, startFolder, set);
    for (const fs::path& team : TeamFoldersIn(folder)) AddFolder(team, startFolder, set);
  }
  LabelDuplicates(set.sources);
  // Reached with no sources when there are neither operands nor --all; a folder without proposals
  // passes, since BASE was put in for it.
  if (set.sources.empty()) return Failure::Of("compare needs proposal names, BASE or --all, or folders of proposals");
  return {};
}

std::string LeftOutText(const std::vector<LeftOutFile>& leftOut) {
  std::string text;
  for (const LeftOutFile& f : leftOut) text += "pnxcalc: left out " + f.file + ": " + f.reason + "\n";
  return text;
}

}  // namespace pnx
