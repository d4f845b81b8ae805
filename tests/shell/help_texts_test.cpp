// The kit's help texts against the program: every report and output window a
// side's menus offer is described in that side's help texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dosfiles.h"
#include "shell/menu_tree.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// A side's four help texts as one text, every run of blanks and line ends
// made one blank, so an entry wrapped over two lines still reads as one.
std::string HelpTexts(char side) {
  std::string all;
  for (int n = 1; n <= 4; ++n) {
    const fs::path file = fs::path(PNX_BINARY_DIR) / "kit" / ("PNXHELP" + std::to_string(n) + "." + side + "TX");
    const auto data = platform::ReadWholeFile(file.string());
    EXPECT_TRUE(data.has_value()) << file;
    if (data) all.append(data->begin(), data->end());
    all += ' ';
  }
  std::string collapsed;
  for (char c : all) {
    const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
    if (!blank) collapsed += c;
    else if (!collapsed.empty() && collapsed.back() != ' ') collapsed += ' ';
  }
  return collapsed;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

TEST(HelpTexts, DescribeEveryReportAndOutputWindowTheSideIsOffered) {
  struct Side {
    int configuration;
    char letter;
  };
  for (const Side side : {Side{1, 'M'}, Side{2, 'U'}}) {
    SCOPED_TRACE(side.letter);
    const std::string help = HelpTexts(side.letter);
    const BuiltMenus menus = MenusFor(side.configuration);
    std::vector<std::string> entries(menus.reports.begin() + 1, menus.reports.end());
    entries.insert(entries.end(), menus.outputWindows.begin() + 1, menus.outputWindows.end());
    for (const std::string& entry : entries) {
      const std::string text = Trimmed(entry);
      if (text.empty()) continue;
      EXPECT_NE(help.find(text), std::string::npos) << '"' << text << "\" is in no help text";
    }
  }
}

}  // namespace
}  // namespace pnx
