// The terminal backend writing into a file instead of a terminal, so a
// benchmark can count the bytes a frame costs (xterm-256color, 80x25, every
// frame sent).
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "platform/terminal.h"

namespace pnx::bench {

struct FileTerminal {
  FILE* out = std::tmpfile();
  FILE* in = std::fopen("/dev/null", "r");
  std::unique_ptr<platform::TerminalConsole> console;

  FileTerminal() {
    platform::TerminalOptions o;
    o.output = out;
    o.input = in;
    o.termType = "xterm-256color";
    o.requireTerminal = false;  // a file stands in for the terminal
    o.handleSignals = false;
    o.holdStderr = false;
    o.maxFramesPerSecond = 0;  // every frame is sent
    o.fixedRows = platform::kRows;
    o.fixedColumns = platform::kColumns;
    console = std::make_unique<platform::TerminalConsole>(o);
  }
  ~FileTerminal() {
    console.reset();
    std::fclose(out);
    std::fclose(in);
  }
  FileTerminal(const FileTerminal&) = delete;
  FileTerminal& operator=(const FileTerminal&) = delete;

  long bytesSent() {
    std::fflush(out);
    struct stat st;
    return ::fstat(fileno(out), &st) == 0 ? static_cast<long>(st.st_size) : 0;
  }
};

}  // namespace pnx::bench
