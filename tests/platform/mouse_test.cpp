// The mouse as xterm reports it in SGR mode (1006): presses of the first
// button and the wheel become key::Mouse with the event; everything else a
// report can say is no key at all, and never a string of digits.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/keydecoder.h"
#include "platform/keys.h"
#include "platform/mouse.h"

namespace pnx::platform {

// gtest finds this by argument-dependent lookup on MouseEvent, so it stays outside the unnamed
// namespace. The names are indexed by the action's value and must keep the order of MouseAction.
void PrintTo(const MouseEvent& e, std::ostream* os) {
  const char* names[] = {"none", "click", "wheel up", "wheel down"};
  *os << names[static_cast<int>(e.action)] << " at row " << e.row << ", column " << e.col;
}

namespace {

struct Decoded {
  std::vector<int> keys;
  std::vector<MouseEvent> events;
};

// Moves the decoder's clock to 1000, well past the stamps 0 to 2 the tests feed at, and then
// empties its key queue. Each key::Mouse is followed at once by one takeMouse(), so events stay in
// step with their keys.
Decoded Decode(KeyDecoder& d) {
  Decoded out;
  d.advance(1000);
  while (d.hasKey()) {
    out.keys.push_back(d.takeKey());
    if (out.keys.back() == key::Mouse) out.events.push_back(d.takeMouse());
  }
  return out;
}

Decoded DecodeBytes(std::string_view bytes) {
  KeyDecoder d;
  d.feedBytes(bytes, 0);
  return Decode(d);
}

constexpr MouseAction Click = MouseAction::Click, Up = MouseAction::WheelUp, Down = MouseAction::WheelDown;

TEST(SgrMouse, ReportsDecodeToTheirEvents) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> keys;
    std::vector<MouseEvent> events;
  };
  // A report gives button, column, row, while MouseEvent holds row before column: 0;10;5 becomes
  // row 5, column 10. Shift, meta and ctrl add 4, 8 and 16 to the button and are ignored, so 80 is
  // 64 + 16, still wheel up. 32 marks motion, so a drag is not taken for a press.
  const Case cases[] = {
      {"left press", "\x1b[<0;10;5M", {key::Mouse}, {{Click, 5, 10}}},
      {"its release is no key", "\x1b[<0;10;5m", {}, {}},
      {"wheel up and down", "\x1b[<64;1;1M\x1b[<65;80;25M", {key::Mouse, key::Mouse}, {{Up, 1, 1}, {Down, 25, 80}}},
      {"with shift, meta or ctrl held", "\x1b[<4;3;4M\x1b[<16;3;4M\x1b[<8;3;4M\x1b[<80;3;4M",
       {key::Mouse, key::Mouse, key::Mouse, key::Mouse},
       {{Click, 4, 3}, {Click, 4, 3}, {Click, 4, 3}, {Up, 4, 3}}},
      {"middle and right buttons", "\x1b[<1;3;4M\x1b[<2;3;4M", {}, {}},
      {"a drag", "\x1b[<32;3;4M", {}, {}},
      {"a wide terminal's far cell", "\x1b[<0;300;120M", {key::Mouse}, {{Click, 120, 300}}},
      {"keys around a report", "a\x1b[<0;2;3Mb", {'a', key::Mouse, 'b'}, {{Click, 3, 2}}},
      {"malformed: too few numbers", "\x1b[<0;10M", {}, {}},
      {"malformed: empty number", "\x1b[<0;;5M", {}, {}},
      {"malformed: position 0", "\x1b[<0;0;5M", {}, {}},
      {"malformed: a sign", "\x1b[<0;-1;5M", {}, {}},
      {"an overlong report is dropped whole", "\x1b[<0;1234567890123456;5Mx", {'x'}, {}},
  };
  for (const Case& c : cases) {
    const Decoded d = DecodeBytes(c.bytes);
    EXPECT_EQ(d.keys, c.keys) << c.what;
    EXPECT_EQ(d.events, c.events) << c.what;
  }
}

TEST(SgrMouse, TheReportNcursesStartedIsFinishedFromItsBytes) {
  // With kmous = "ESC [ <" ncurses hands over KEY_MOUSE and the rest as bytes.
  KeyDecoder d;
  d.feedKeyName("KEY_MOUSE", 0);
  d.feedBytes("0;12;7M", 1);
  // The q shows that the final M ended the report and plain keys are read again.
  d.feedBytes("q", 2);
  const Decoded out = Decode(d);
  EXPECT_EQ(out.keys, (std::vector<int>{key::Mouse, 'q'}));
  EXPECT_EQ(out.events, (std::vector<MouseEvent>{{Click, 7, 12}}));
}

TEST(SgrMouse, DiscardingKeysDropsTheirEvents) {
  KeyDecoder d;
  d.feedBytes("\x1b[<0;1;1M", 0);
  // The click's event has to go with its key. If it stayed queued, the wheel's key::Mouse would be
  // paired with the click at 1,1.
  d.discardKeys();
  d.feedBytes("\x1b[<65;2;2M", 1);
  const Decoded out = Decode(d);
  EXPECT_EQ(out.events, (std::vector<MouseEvent>{{Down, 2, 2}}));
}

TEST(SgrMouse, TheParametersAloneDecode) {
  struct Case {
    const char* params;
    char final;
    MouseEvent event;
  };
  // An empty event stands for a report that is no key: a release, a button number such as 66, four
  // numbers, a non-digit or no text.
  const Case cases[] = {
      {"0;1;2", 'M', {Click, 2, 1}}, {"0;1;2", 'm', {}},  {"64;5;6", 'M', {Up, 6, 5}},
      {"65;5;6", 'M', {Down, 6, 5}}, {"66;5;6", 'M', {}}, {"0;1;2;3", 'M', {}},
      {"x;1;2", 'M', {}},            {"", 'M', {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeSgrMouse(c.params, c.final), c.event) << c.params << c.final;
}

}  // namespace
}  // namespace pnx::platform
