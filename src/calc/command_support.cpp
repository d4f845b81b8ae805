/*
 * Gives the commands their shared plumbing: entering a folder and going back, loading the kit, and
 * reporting the outcome as an exit code. Messages go through Tell, which escapes them, while Fail
 * and FailOutput also supply the code to return. WriteOut ends in FailOutput when the stream has
 * failed.
 */
#include "calc/command_support.h"
#include "core/textops.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "core/safe_text.h"
#include "platform/dosfiles.h"
#include "session/kit_session.h"

namespace pnx {

namespace fs = std::filesystem;

void appendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static const char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

WorkingFolder::~WorkingFolder() {
  std::error_code ec;
  // Goes back only if enter succeeded; the error code form keeps the destructor from throwing.
  if (entered_) fs::current_path(previous_, ec);
}

Failure WorkingFolder::enter(const std::string& dir) {
  std::error_code ec;
  previous_ = fs::current_path(ec);
  if (!ec) fs::current_path(dir, ec);
  if (ec)
    return Failure::Of(platform::KitErrorFromErrno(ec.value()),
                       {"cannot work in the folder \"" + dir + "\": " + ec.message()});
  entered_ = true;
  return {};
}

Failure LoadKit(KitSession& session) {
  Failure loaded = LoadKitSession(session);
  if (loaded.ok) return loaded;
  std::string message;
  for (const std::string& line : loaded.lines) message += (message.empty() ? "" : "; ") + line;
  if (message.empty()) message = "the kit could not be loaded";
  return Failure::Of(loaded.code, {message});
}

// "TEAM1" and "TEAM1.PNX" name the same proposal.
std::string ProposalBaseName(std::string name) {
  // A bare ".PNX" is kept, since cutting it would leave an empty name.
  if (name.size() > 4) {
    if (UpperText(std::string_view(name).substr(name.size() - 4)) == ".PNX") name.resize(name.size() - 4);
  }
  return name;
}

// Messages carry names and bytes from the files and the command line.
void Tell(std::ostream& err, const std::string& message) { err << "pnxcalc: " << EscapedText(message) << "\n"; }

int Fail(std::ostream& err, const std::string& message) {
  Tell(err, message);
  return kCalcBadInput;
}

int FailOutput(std::ostream& err, const std::string& message) {
  Tell(err, message);
  return kCalcOutputFailed;
}

namespace {

std::string ErrnoText(int code) { return code ? std::strerror(code) : "the write failed"; }

}  // namespace

// Text on standard output has reached it only once the stream is flushed.
int WriteOut(std::ostream& out, const std::string& text, std::ostream& err) {
  // Cleared so that a failure is not explained by an older error; if it is still zero afterwards,
  // ErrnoText falls back to its general wording.
  errno = 0;
  out << PrintableText(text);
  out.flush();
  if (out) return kCalcDone;
  return FailOutput(err, "standard output could not be written: " + ErrnoText(errno));
}

}  // namespace pnx
