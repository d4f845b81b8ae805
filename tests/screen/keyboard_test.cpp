#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/headless.h"
#include "platform/keys.h"
#include "screen/editfield.h"

namespace pnx {
namespace {

// After a hang-up every way of reading a key gives Esc, and a loop that keeps
// reading instead of leaving is handed to onHangUp.
TEST(HangUpKey, ReadsAsEscUntilALoopThatDoesNotLeaveIsHandedOn) {
  struct Reader {
    const char* name;
    std::function<int(Ui&)> read;
  };
  const Reader readers[] = {
      {"GetKey", GetKey},
      {"AwaitKey", AwaitKey},
      {"PollKey",
       [](Ui& ui) {
         const std::string text = PollKey(ui);
         return text.size() == 1 ? static_cast<unsigned char>(text[0]) : key::None;
       }},
  };
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.name);
    platform::HeadlessConsole console;
    Ui ui;
    ui.screen.console = &console;
    int handedOn = 0;
    ui.onHangUp = [&handedOn](Ui&) { ++handedOn; };
    console.pushKeys({'a', key::HangUp, 'b'});

    EXPECT_EQ(r.read(ui), 'a');
    EXPECT_EQ(ui.hangUpReads, 0);
    for (int n = 1; n <= kHangUpReadsToLeave; ++n) ASSERT_EQ(r.read(ui), key::Esc) << n;
    EXPECT_EQ(handedOn, 0);
    EXPECT_EQ(r.read(ui), key::Esc);
    EXPECT_EQ(handedOn, 1);
    EXPECT_EQ(ui.hangUpReads, kHangUpReadsToLeave + 1);
    EXPECT_EQ(console.pendingKeys(), 1u) << "nothing after the hang-up is read";
  }
}

}  // namespace
}  // namespace pnx
