// The status line on row 25: the prompt of whatever waits for keys, or the
// busy message of a long computation.
#pragma once

#include <string>

#include "screen/ui.h"

namespace pnx {

// Status-line message numbers the program uses.
namespace msg {
constexpr int Blank = 0, MainPanel = 1, FilesMenu = 2, SaveFile = 3, ClassList = 4,
              JobList = 5, InputWindow = 6, BlankReverse = 7, ParameterEditor = 8,
              AnyKey = 11, PleaseWait = 12, Updating = 13, SubMenu = 16, PopUpEditor = 17,
              Initializing = 18, TextField = 20, InputWithOutput = 21, InputWithOutputTab = 22,
              RetrieveFile = 25, OutputWindowList = 26, PreparingReport = 29, Viewer = 30,
              PopUpWithOutput = 31, NoPrompt = 200;
}

// Shows message `number` on row 25 (busy messages 11, 13 and 29 toggle back
// to the prompt they replaced, changing `number`). Message 11 waits for a key.
void StatusLine(Ui& ui, int& number);
// For a fixed message number, when the caller does not need the result.
inline void StatusLine(Ui& ui, const int& number) { int n = number; StatusLine(ui, n); }

// For callers that follow a busy message's toggle: shows `number` and
// returns the message now in effect (a second busy message brings back the
// prompt the first one replaced).
[[nodiscard]] inline int ShowStatus(Ui& ui, int number) { StatusLine(ui, number); return number; }

// Message 11 until a key is struck, then the status line as it was: the
// prompt under a message box that waits for any key.
void PromptAnyKey(Ui& ui);

// The laid-out 80-column text of message `number` (80 blanks for unused ones).
const std::string& StatusText(int number);

}  // namespace pnx
