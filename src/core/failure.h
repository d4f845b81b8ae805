// How a load, a save, printing or a file operation went: ok, or failed with a
// kit error code (0 when the fault is in the data, not in the file system)
// and the message lines for the user, the way any message box shows them.
#pragma once

#include <string>
#include <vector>

namespace pnx {

struct Failure {
  bool ok = true;
  int code = 0;
  std::vector<std::string> lines;

  static Failure Of(int code, std::vector<std::string> lines) { return {false, code, std::move(lines)}; }
  static Failure Of(std::string line) { return {false, 0, {std::move(line)}}; }
  // The lines as one text, for a one-line message or a log.
  std::string text() const {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : " ") + line;
    return out;
  }
};

}  // namespace pnx
