#include "support/temp_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>

#include "platform/dosfiles.h"

namespace pnx::testing {

namespace fs = std::filesystem;

namespace {

// mkdtemp takes only letters, digits and a few marks in the name.
std::string SafeTag(std::string_view tag) {
  std::string safe;
  for (char c : tag) safe += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '-';
  return safe.substr(0, 60);
}

// A test may take the rights away from something inside (a read-only
// folder); give them back so that everything can go.
void RemoveEverything(const fs::path& root) {
  std::error_code ec;
  if (fs::remove_all(root, ec) != static_cast<std::uintmax_t>(-1) && !ec) return;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it); it.increment(ec))
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root, ec);
  if (ec) ADD_FAILURE() << "could not remove " << root << ": " << ec.message();
}

}  // namespace

TempFolder::TempFolder(std::string_view tag) {
  std::string pattern = (fs::temp_directory_path() / ("pnx-" + SafeTag(tag) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
    return;
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  if (!path_.empty()) RemoveEverything(path_);
}

// Through the program's own file kit, so that names are matched without
// regard to case as the program matches them.
void TempFolder::write(const std::string& name, const Bytes& data) const {
  EXPECT_EQ(platform::WriteWholeFile(file(name), data), 0) << "cannot write " << name;
}

void TempFolder::write(const std::string& name, std::string_view text) const {
  write(name, Bytes(text.begin(), text.end()));
}

Bytes TempFolder::read(const std::string& name) const {
  return platform::ReadWholeFile(file(name)).value_or(Bytes{});
}

std::string TempFolder::readText(const std::string& name) const {
  Bytes data = read(name);
  return std::string(data.begin(), data.end());
}

bool TempFolder::has(const std::string& name) const { return fs::exists(path_ / name); }

std::vector<std::string> TempFolder::files() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path_, ec))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

CurrentFolder::CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) {
  fs::current_path(folder);
}

CurrentFolder::~CurrentFolder() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

InTempFolder::InTempFolder() : folder_(CurrentTestName()), current_(folder_.path()) {}

std::string CurrentTestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info ? info->name() : "test";
}

}  // namespace pnx::testing
