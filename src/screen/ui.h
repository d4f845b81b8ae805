// The kit's context: the screen, the colours, the status line's memory, the
// command-line switches and the hooks an upper layer installs. Every kit operation that
// draws or reads keys takes it by reference; there are no globals.
#pragma once

#include <functional>
#include <string>

#include "core/switches.h"
#include "screen/colours.h"
#include "screen/video.h"

namespace pnx {

struct StatusState {
  int current = 0;  // the last message number shown
  int saved = 0;    // the prompt a busy message replaced
  std::string note;  // what was just done, shown beside the next prompt
};

// The message box shown last (one at a time): its rows and the screen it covers.
struct MessageBoxState {
  bool shown = false;
  int top = 0, bottom = 0;  // saved rows, full width
  RectBuffer saved;
};

struct Ui {
  Screen screen;
  Colours colours;
  DisplayInfo display;
  StatusState status;
  MessageBoxState messageBox;
  Switches switches;  // as the command line gave them, the Debug parameter may set dx
  // F1 in any menu or pick list, and in the main menu panel: key help 0.
  std::function<void(Ui&)> onHelp;
  // Alt-F in the main menu panel: the proposal files.
  std::function<void(Ui&)> onFiles;
  // Key reads since the terminal hung up (key::HangUp); each read as Esc, so
  // every loop leaves as Esc leaves it, up to the program's top.
  int hangUpReads = 0;
  // Called when a loop keeps reading after a hang-up instead of leaving:
  // keeps the user's work and ends the program there.
  std::function<void(Ui&)> onHangUp;
};

}  // namespace pnx
