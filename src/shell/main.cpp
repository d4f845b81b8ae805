// pnx: the interactive program.
#include <cstdio>
#include <memory>

#include "platform/terminal.h"
#include "shell/menu_loop.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  pnx::platform::TerminalConsole console;
  if (!console.ok()) {
    std::fprintf(stderr, "pnx: %s\n", console.failure().c_str());
    return 1;
  }
  auto program = std::make_unique<pnx::Program>();
  program->ui.screen.console = &console;
  pnx::InstallShellHooks(*program);
  pnx::StartUpResult result = pnx::RunStartUp(*program, argc, argv);

  // Messages that outlast the program go after the terminal is back.
  console.restore();
  for (const std::string& line : result.lines) std::printf("%s\n", line.c_str());
  return result.exitStatus;
}
