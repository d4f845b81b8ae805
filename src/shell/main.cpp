// pnx: the interactive program.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/safe_text.h"
#include "platform/dosfiles.h"
#include "platform/terminal.h"
#include "shell/command_line.h"
#include "shell/menu_loop.h"
#include "shell/recovery.h"
#include "shell/setup_folder.h"
#include "shell/startup.h"

namespace {

// No terminal to draw on, or one that cannot show the screen.
constexpr int kNoTerminalStatus = 2;
// Should the signal not end the process once it is let through.
constexpr int kHangUpStatus = 128;

// PNX_ASCII=1 (any value but empty or 0) draws the frames and symbols in
// plain ASCII, for fonts without the box-drawing glyphs.
bool AsciiAsked() {
  const char* value = std::getenv("PNX_ASCII");
  return value && *value && std::strcmp(value, "0") != 0;
}

// Told to end (the terminal closed, a logout), the proposal kept: the
// terminal is put back and the process ends as the signal would have ended it.
[[noreturn]] void EndAfterHangUp(pnx::platform::TerminalConsole& console, const pnx::StartUpResult& result) {
  const int signal = console.hangUpSignal() != 0 ? console.hangUpSignal() : SIGHUP;
  console.restore();
  for (const std::string& line : result.parting) std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(kHangUpStatus + signal);
}

// What the program did when it met an error it has no screen for: the
// terminal back, the proposal kept if it can be, one line, a failure status.
constexpr int kInternalErrorStatus = 3;

int Stopped(pnx::platform::TerminalConsole& console, pnx::Program* program, const char* what) {
  std::string kept;
  if (program) {
    try {
      const pnx::RecoverySave saved = pnx::SaveRecoveryProposal(*program);
      if (saved.written) kept = " The changed proposal was kept as " + saved.name + ".";
    } catch (...) {
    }
  }
  console.restore();
  std::fprintf(stderr, "pnx stopped on an internal error: %s.%s\n", pnx::EscapedText(what).c_str(), kept.c_str());
  return kInternalErrorStatus;
}

int Run(pnx::platform::TerminalConsole& console, std::unique_ptr<pnx::Program>& program, int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
  pnx::platform::KeepFileSizeSignalFromEnding();
  if (const std::optional<std::string> text = pnx::InformationAsked(argc, argv)) {
    std::fputs(text->c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  if (const std::optional<int> status = pnx::RunSetupIfAsked(argc, argv, stdout, stderr)) return *status;
  pnx::platform::TerminalOptions options;
  options.asciiGlyphs = AsciiAsked();
  options.hangUpAsKey = true;
  pnx::platform::TerminalConsole console(options);
  if (!console.ok()) {
    std::fprintf(stderr,
                 "pnx needs an interactive terminal of at least 80x25; for batch work use "
                 "pnxcalc (%s)\n",
                 console.failure().c_str());
    return kNoTerminalStatus;
  }
  std::unique_ptr<pnx::Program> program;
  try {
    return Run(console, program, argc, argv);
  } catch (const std::exception& e) {
    return Stopped(console, program.get(), e.what());
  } catch (...) {
    return Stopped(console, program.get(), "an unknown exception");
  }
}

namespace {

int Run(pnx::platform::TerminalConsole& console, std::unique_ptr<pnx::Program>& program, int argc, char** argv) {
  program = std::make_unique<pnx::Program>();
  program->ui.screen.console = &console;
  pnx::InstallShellHooks(*program);
  pnx::InstallHangUpHook(*program, [&console](const pnx::StartUpResult& result) {
    EndAfterHangUp(console, result);
  });
  pnx::StartUpResult result = pnx::RunStartUp(*program, argc, argv);
  if (result.hungUp) EndAfterHangUp(console, result);

  // Messages that outlast the program go after the terminal is back, made
  // safe to print: they may quote a file's bytes.
  console.restore();
  for (const std::string& line : result.stop.lines) std::printf("%s\n", pnx::EscapedText(line).c_str());
  if (result.stopped() && result.exitStatus != 0)
    for (const std::string& line : pnx::FolderAdvice()) std::printf("%s\n", pnx::EscapedText(line).c_str());
  return result.exitStatus;
}

}  // namespace
