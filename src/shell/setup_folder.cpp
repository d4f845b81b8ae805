/*
 * Turns the --setup arguments into a filled exercise folder and an exit status. RunSetupIfAsked
 * runs the chain: ParseSetupRequest checks the arguments, FindKitFolder picks the source, and
 * SetUpFolder lists the side's files, reads the ones the folder lacks and then writes them. Each
 * step reports trouble by returning a Failure, an empty path or a status, and the first one ends
 * the run with a message on `err`.
 */
#include "shell/setup_folder.h"
#include "core/textops.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/safe_text.h"
#include "formats/team_disk_files.h"
#include "platform/dosfiles.h"

#ifndef PNX_BUILD_KIT_DIR
#define PNX_BUILD_KIT_DIR ""
#endif

namespace pnx {
namespace {

namespace fs = std::filesystem;

// These become the exit status; kBadRequest also stands for a wrong command line and for finding
// no kit.
constexpr int kDone = 0, kNotWritten = 1, kBadRequest = 2;
constexpr std::string_view kUsage = "usage: pnx --setup DIR [--side union|management|instructor]";

// `name` is what --side accepts and SideName returns; `who` is the wording for the closing
// message.
struct SideEntry {
  Side side;
  std::string_view name, who;
};
constexpr SideEntry kSides[] = {{Side::Instructor, "instructor", "the instructor"},
                                {Side::Management, "management", "management"},
                                {Side::Union, "union", "the union"}};

std::string_view SideWho(Side side) {
  for (const SideEntry& entry : kSides)
    if (entry.side == side) return entry.who;
  return "the instructor";
}

// The build system keeps files of its own in the build's kit folder.
bool IsKitFile(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  return entry.is_regular_file() && name != "Makefile" && !name.ends_with(".cmake");
}

// What a side copies: (name in the kit, name in the student's folder).
struct Copy {
  std::string from, to;
};

std::vector<Copy> WholeKit(const fs::path& kit) {
  std::vector<Copy> copies;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(kit, ec))
    if (IsKitFile(entry)) copies.push_back({entry.path().filename().string(), entry.path().filename().string()});
  // A directory is read in no set order; sorting makes the copying and the printed lists come out
  // the same each time.
  std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.from < b.from; });
  return copies;
}

Failure TeamFiles(const fs::path& kit, TeamDisk disk, std::vector<Copy>& copies) {
  std::vector<std::string> names;
  const Failure listed = ReadDiskList((kit / std::string(DiskListFile(disk))).string(), names);
  if (!listed.ok) return listed;
  // The kit's name and the folder's can differ: DiskFileName gives the second, so a side's own
  // parameter file can arrive as PNX.PRM.
  for (const std::string& name : names) copies.push_back({name, DiskFileName(name)});
  return {};
}

// Upper-case names of the files a folder holds.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  // Subfolders count too, so one named like a kit file also keeps that file from being written.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    names.insert(UpperText(entry.path().filename().string()));
  return names;
}

std::string ExecutableFolder() {
  std::error_code ec;
  // On Linux this link names the running program. Where it cannot be read the result is empty, and
  // FindKitFolder then passes over the installed kit.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

}  // namespace

std::optional<Side> SideFromName(std::string_view name) {
  const std::string upper = UpperText(name);
  for (const SideEntry& entry : kSides)
    if (UpperText(entry.name) == upper) return entry.side;
  return std::nullopt;
}

std::string_view SideName(Side side) {
  for (const SideEntry& entry : kSides)
    if (entry.side == side) return entry.name;
  return "instructor";
}

Failure ParseSetupRequest(const std::vector<std::string>& args, std::optional<SetupRequest>& asked) {
  asked.reset();
  if (std::find(args.begin(), args.end(), "--setup") == args.end()) return {};
  // Filled before anything is checked: RunSetupIfAsked takes an empty request to mean that --setup
  // was not given, and looks at the failure only when there is a request.
  SetupRequest& request = asked.emplace();
  bool haveFolder = false, haveSide = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string sideName;
    if (arg == "--setup") {
      // A value starting with -- counts as a missing folder, so "--setup --side union" is refused
      // instead of making a folder called --side.
      if (haveFolder || i + 1 >= args.size() || args[i + 1].starts_with("--"))
        return Failure::Of(haveFolder ? "--setup is given twice" : "--setup needs the folder to set up");
      request.folder = args[++i];
      haveFolder = true;
      continue;
    }
    if (arg == "--side") {
      if (i + 1 >= args.size()) return Failure::Of("--side needs union, management or instructor");
      sideName = args[++i];
    } else if (arg.starts_with("--side=")) {
      // "--side=" is seven characters, so "--side=union" leaves "union" for the shared check
      // below.
      sideName = arg.substr(7);
    } else {
      return Failure::Of("unknown argument with --setup: " + EscapedText(arg));
    }
    const std::optional<Side> side = SideFromName(sideName);
    if (!side) return Failure::Of("--side takes union, management or instructor, not " + EscapedText(sideName));
    if (haveSide) return Failure::Of("--side is given twice");
    request.side = *side;
    haveSide = true;
  }
  // An empty argument after --setup gets through the loop and is refused here.
  if (request.folder.empty()) return Failure::Of("--setup needs the folder to set up");
  // Backslashes would be read as DOS folder separators by the file kit.
  if (request.folder.find('\\') != std::string::npos) return Failure::Of("the folder name holds a backslash");
  return {};
}

std::string FindKitFolder(const std::string& executableFolder, const std::string& buildKitFolder) {
  std::vector<fs::path> candidates;
  // The installed kit is tried first, so it wins when both exist. A program in /usr/bin looks in
  // /usr/bin/../share/pnx, which comes back as /usr/share/pnx.
  if (!executableFolder.empty()) candidates.push_back(fs::path(executableFolder) / ".." / "share" / "pnx");
  if (!buildKitFolder.empty()) candidates.push_back(buildKitFolder);
  std::error_code ec;
  for (const fs::path& candidate : candidates)
    if (fs::is_regular_file(candidate / "PNX.PRM", ec)) return fs::weakly_canonical(candidate, ec).string();
  return {};
}

SetupResult SetUpFolder(const std::string& kitFolder, const std::string& folder, Side side) {
  SetupResult result;
  const fs::path kit(kitFolder);
  std::vector<Copy> copies;
  Failure listed;
  if (side == Side::Instructor)
    copies = WholeKit(kit);
  else
    listed = TeamFiles(kit, side == Side::Union ? TeamDisk::Union : TeamDisk::Management, copies);
  if (!listed.ok) {
    result.failure =
        Failure::Of(listed.code, {"the kit in " + EscapedText(kitFolder) + " cannot be used: " + listed.text()});
    result.status = kBadRequest;
    return result;
  }

  std::error_code ec;
  const fs::path target = fs::absolute(folder, ec);
  fs::create_directories(target, ec);
  // Judged by what now stands at `target`, since create_directories also returns false when the
  // folder was already there.
  if (!fs::is_directory(target, ec)) {
    result.failure =
        Failure::Of(platform::KitErrorFromErrno(ec.value()), {"cannot make the folder " + EscapedText(folder)});
    result.status = kNotWritten;
    return result;
  }
  // Every file is read before the first is written, so a kit that lacks one
  // leaves the folder as it was.
  std::set<std::string> present = NamesIn(target);
  std::vector<std::pair<std::string, Bytes>> writes;
  for (const Copy& copy : copies) {
    // `present` holds upper-case names, so a folder with pnx.prm keeps it and PNX.PRM is not
    // copied.
    if (present.contains(UpperText(copy.to))) {
      result.kept.push_back(copy.to);
      continue;
    }
    int error = 0;
    std::optional<Bytes> data = platform::ReadWholeFile(platform::ResolveName((kit / copy.from).string()), &error);
    if (!data) {
      result.failure = Failure::Of(error, {EscapedText(copy.from) + " in " + EscapedText(kitFolder) +
                                               " cannot be read: " + platform::KitErrorText(error)});
      result.status = kBadRequest;
      return result;
    }
    // Claims the name for the rest of the list as well: a later copy differing only in case goes
    // to `kept` and is not written over this one.
    present.insert(UpperText(copy.to));
    writes.emplace_back(copy.to, std::move(*data));
  }
  for (const auto& [name, data] : writes) {
    const int error = platform::WriteWholeFile((target / name).string(), data);
    if (error != 0) {
      result.failure = Failure::Of(error, {EscapedText(name) + " cannot be written in " + EscapedText(folder) +
                                               ": " + platform::KitErrorText(error)});
      result.status = kNotWritten;
      return result;
    }
    result.copied.push_back(name);
  }
  result.status = kDone;
  return result;
}

std::optional<int> RunSetupIfAsked(int argc, char** argv, std::FILE* out, std::FILE* err) {
  // Leaves out the program's name, so `argc` must be at least 1.
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<SetupRequest> request;
  const Failure parsed = ParseSetupRequest(args, request);
  if (!request) return std::nullopt;
  if (!parsed.ok) {
    std::fprintf(err, "pnx: %s\n%s\n", parsed.text().c_str(), std::string(kUsage).c_str());
    return kBadRequest;
  }
  const std::string exeFolder = ExecutableFolder();
  const std::string kit = FindKitFolder(exeFolder, PNX_BUILD_KIT_DIR);
  if (kit.empty()) {
    std::fprintf(err, "pnx: no sample exercise found (neither ../share/pnx beside the program nor the build's kit)\n");
    return kBadRequest;
  }
  const SetupResult result = SetUpFolder(kit, request->folder, request->side);
  const std::string folder = EscapedText(request->folder);
  // Printed before the status is looked at, so a setup that stopped halfway still shows which
  // files were written.
  if (!result.copied.empty()) std::fprintf(out, "copied: %s\n", Joined(result.copied).c_str());
  if (!result.kept.empty()) std::fprintf(out, "kept (already there): %s\n", Joined(result.kept).c_str());
  if (result.status != kDone) {
    std::fprintf(err, "pnx: %s\n", result.failure.text().c_str());
    return result.status;
  }
  // Installed, pnx is on the PATH; from a build, the program is named in full.
  std::error_code ec;
  // Compares the folders themselves, not their spelling: `kit` was made canonical while this path
  // still holds "..". A kit from the build gives false, and the full path is printed.
  const bool installed = !exeFolder.empty() && fs::equivalent(fs::path(exeFolder) / ".." / "share" / "pnx", kit, ec);
  const std::string program = installed ? "pnx" : EscapedText((fs::path(exeFolder) / "pnx").string());
  std::fprintf(out, "%s is set up for %s from %s; start PNX there: cd %s && %s\n", folder.c_str(),
               std::string(SideWho(request->side)).c_str(), EscapedText(kit).c_str(), folder.c_str(),
               program.c_str());
  return kDone;
}

}  // namespace pnx
