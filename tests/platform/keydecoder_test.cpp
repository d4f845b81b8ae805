/*
 * Checks how raw terminal bytes and curses key names become DOS key codes. Byte strings are fed to
 * a KeyDecoder with made-up times in milliseconds, so nothing here sleeps, and the finished keys
 * are drained from it and compared. What a byte means can depend on how long ago an ESC came, so a
 * late advance settles whatever is still waiting at the end.
 */
#include "platform/keydecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace pnx::platform {
namespace {

// Feeds the bytes at time 0, lets the escape delay pass and collects the keys.
std::vector<int> Decode(std::string_view bytes, KeyDecoderOptions options = {}) {
  KeyDecoder d(options);
  d.feedBytes(bytes, 0);
  // The bytes may end in something unfinished: ESC alone, or ESC O, which could still become F1.
  // Only the passing of time turns these into Esc and AltO.
  d.advance(1000);
  std::vector<int> keys;
  while (d.hasKey()) keys.push_back(d.takeKey());
  return keys;
}

struct ByteCase {
  const char* what;
  std::string bytes;
  std::vector<int> keys;
};

class ByteSequences : public testing::TestWithParam<ByteCase> {};

TEST_P(ByteSequences, DecodeToDosKeys) {
  EXPECT_EQ(Decode(GetParam().bytes), GetParam().keys) << GetParam().what;
}

// Some literals are split because a hex escape takes in every hex digit that follows it, so an a
// right after \x1b would be lost in it. The bytes c1 and f5 cannot begin a UTF-8 character and are
// read as a letter plus 0x80: c1 is 41 hex, an A. The byte e1 could begin one, but x cannot
// continue it.
const ByteCase kByteCases[] = {
    {"printable", "aZ 9~", {'a', 'Z', ' ', '9', '~'}},
    {"enter, tab, ctrl keys", "\r\t\x0e\x10\x11", {key::Enter, key::Tab, key::CtrlN, key::CtrlP, key::CtrlQ}},
    {"backspace as DEL and as BS", "\x7f\x08", {key::Backspace, key::Backspace}},
    {"lone escape", "\x1b", {key::Esc}},
    {"escape escape", "\x1b\x1b", {key::Esc, key::Esc}},
    {"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {key::Up, key::Down, key::Right, key::Left}},
    {"application arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {key::Up, key::Down, key::Right, key::Left}},
    {"home and end, CSI and SS3", "\x1b[H\x1b[F\x1bOH\x1bOF", {key::Home, key::End, key::Home, key::End}},
    {"vt220 editing keys", "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
     {key::Home, key::Ins, key::Del, key::End, key::PgUp, key::PgDn}},
    {"rxvt home and end", "\x1b[7~\x1b[8~", {key::Home, key::End}},
    {"F1-F4 as SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {key::F1, key::F2, key::F3, key::F4}},
    {"F1-F5 as PuTTY", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
     {key::F1, key::F2, key::F3, key::F4, key::F5}},
    {"F6-F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {key::F6, key::F7, key::F8, key::F9, key::F10}},
    {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {key::F1, key::F2, key::F3, key::F4, key::F5}},
    {"ctrl arrows", "\x1b[1;5D\x1b[1;5C", {key::CtrlLeft, key::CtrlRight}},
    {"ctrl arrows, old forms", "\x1b[5D\x1bO5C\x1bOd\x1bOc",
     {key::CtrlLeft, key::CtrlRight, key::CtrlLeft, key::CtrlRight}},
    {"shift and alt arrows are the arrows", "\x1b[1;2D\x1b[1;3C\x1b[1;5A",
     {key::Left, key::Right, key::Up}},
    {"modified F1 and Del", "\x1b[1;2P\x1b[3;5~", {key::F1, key::Del}},
    {"shift tab, and as the Linux console sends it", "\x1b[Z\x1b\t", {key::ShiftTab, key::ShiftTab}},
    {"Linux console F13-F20 are F1-F8", "\x1b[25~\x1b[29~\x1b[34~", {key::F1, key::F4, key::F8}},
    {"alt letters", "\x1b" "a\x1b" "z\x1bQ", {key::AltA, key::AltZ, key::AltQ}},
    {"alt O (not SS3)", "\x1bO", {key::AltO}},
    {"alt backspace, both forms", "\x1b\x7f\x1b\x08", {key::AltBackspace, key::AltBackspace}},
    {"alt digit", "\x1b" "1\x1b" "0", {-120, -129}},
    {"keypad enter and digits", "\x1bOM\x1bOp\x1bOy", {key::Enter, '0', '9'}},
    {"utf-8 letter to code page 437", "\xc3\xa9\xc3\xbc", {130, 129}},
    {"utf-8 outside the code page is dropped", "\xe2\x82\xac" "a", {'a'}},
    {"meta bit letter (no UTF-8 lead)", "\xc1\xf5", {key::AltA, key::AltU}},
    {"meta lead byte cut off by an ordinary byte", "\xe1x", {key::AltA, 'x'}},
    {"terminal replies are no keys", "\x1b[?1;2c\x1b[>0;95;0c" "a", {'a'}},
    {"unknown sequences are dropped", "\x1b[99~\x1b[1;5u" "b", {'b'}},
    {"control byte breaks a sequence off", "\x1b[1\r", {key::Enter}},
    {"nul is no key", std::string("\0a", 2), {'a'}},
};

INSTANTIATE_TEST_SUITE_P(Table, ByteSequences, testing::ValuesIn(kByteCases));

// 0xe1 less 0x80 is 0x61, the letter a, and 0xff less 0x80 is 0x7f, DEL, so both become Alt keys.
// 0x82 would leave a control code and stays the character 0x82.
TEST(KeyDecoder, MetaBitWithoutUtf8) {
  KeyDecoderOptions latin{.escapeDelayMs = 25, .utf8 = false};
  EXPECT_EQ(Decode("\xe1\xff\x82", latin), (std::vector<int>{key::AltA, key::AltBackspace, 0x82}));
}

struct TimedCase {
  const char* what;
  std::vector<std::pair<int, std::string>> events;  // time in ms, bytes
  std::vector<int> keys;
};

class TimedSequences : public testing::TestWithParam<TimedCase> {};

// No advance comes between the events, so feedBytes must notice by itself that the delay has run
// out: with ESC at 0 and x at 40, Esc has to come out before the x.
TEST_P(TimedSequences, EscapeDelayDecides) {
  KeyDecoder d;
  std::vector<int> keys;
  for (const auto& [ms, bytes] : GetParam().events) {
    d.feedBytes(bytes, ms);
    while (d.hasKey()) keys.push_back(d.takeKey());
  }
  d.advance(10000);
  while (d.hasKey()) keys.push_back(d.takeKey());
  EXPECT_EQ(keys, GetParam().keys) << GetParam().what;
}

const TimedCase kTimedCases[] = {
    {"letter soon after ESC is Alt", {{0, "\x1b"}, {10, "x"}}, {key::AltX}},
    {"letter late after ESC is Esc then the letter", {{0, "\x1b"}, {40, "x"}}, {key::Esc, 'x'}},
    {"sequence split within the delay", {{0, "\x1b["}, {5, "1;5"}, {10, "D"}}, {key::CtrlLeft}},
    {"sequence broken off by a pause", {{0, "\x1b["}, {100, "D"}}, {'D'}},
};

INSTANTIATE_TEST_SUITE_P(Table, TimedSequences, testing::ValuesIn(kTimedCases));

// A lone ESC waits only briefly for a byte that makes it Alt or a
// sequence; once a sequence has begun its next byte may be longer coming.
const TimedCase kShortEscapeCases[] = {
    {"letter within the short wait is Alt", {{0, "\x1b"}, {8, "x"}}, {key::AltX}},
    {"letter after the short wait is Esc then the letter", {{0, "\x1b"}, {12, "x"}}, {key::Esc, 'x'}},
    {"sequence split after its ESC", {{0, "\x1b"}, {6, "OC"}}, {key::Right}},
    {"sequence split inside, a slow link", {{0, "\x1b["}, {20, "1;5"}, {40, "D"}}, {key::CtrlLeft}},
    {"SS3 split before its final", {{0, "\x1bO"}, {20, "A"}}, {key::Up}},
    {"two keys in one read", {{0, "\x1bOA\x1b"}, {30, ""}}, {key::Up, key::Esc}},
};

// The longer wait counts from the latest byte, not from the ESC: pieces at 0, 20 and 40 ms make
// one key, as neither pause reaches 25. Time moves on before each feed, so the empty event at 30
// is enough to settle an ESC.
TEST(KeyDecoder, LoneEscapeWaitsShorterThanASequence) {
  for (const TimedCase& c : kShortEscapeCases) {
    KeyDecoder d({.escapeDelayMs = 25, .loneEscapeMs = 10});
    std::vector<int> keys;
    for (const auto& [ms, bytes] : c.events) {
      d.advance(ms);
      d.feedBytes(bytes, ms);
      while (d.hasKey()) keys.push_back(d.takeKey());
    }
    d.advance(10000);
    while (d.hasKey()) keys.push_back(d.takeKey());
    EXPECT_EQ(keys, c.keys) << c.what;
  }
  KeyDecoder d({.escapeDelayMs = 25, .loneEscapeMs = 10});
  // The lone ESC's wait ends at 100 + 10 = 110, which leaves 6 ms at 104. The [ begins a sequence,
  // and its 25 ms start at that byte.
  d.feedBytes("\x1b", 100);
  EXPECT_EQ(d.msUntilTimeout(104), 6);
  d.feedBytes("[", 104);
  EXPECT_EQ(d.msUntilTimeout(104), 25);
}

// The deadline is 100 + 25 = 125 and counts as passed once reached: 124 yields nothing, 125 yields
// Esc. From msUntilTimeout, -1 means that nothing is waiting.
TEST(KeyDecoder, LoneEscapeWaitsOnlyTheDelay) {
  KeyDecoder d({.escapeDelayMs = 25});
  d.feedByte(0x1b, 100);
  EXPECT_FALSE(d.hasKey());
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(d.msUntilTimeout(110), 15);
  d.advance(124);
  EXPECT_FALSE(d.hasKey());
  d.advance(125);
  EXPECT_EQ(d.takeKey(), key::Esc);
  EXPECT_FALSE(d.pending());
  EXPECT_EQ(d.msUntilTimeout(200), -1);
}

// Decoded keys go, the bytes of an unfinished sequence stay. Were ESC [ dropped too, the C would
// arrive as a typed letter.
TEST(KeyDecoder, DiscardKeepsHalfASequence) {
  KeyDecoder d;
  d.feedBytes("ab\x1b[", 0);
  d.discardKeys();
  EXPECT_FALSE(d.hasKey());
  d.feedBytes("C", 1);
  EXPECT_EQ(d.takeKey(), key::Right);
}

struct NameCase {
  const char* name;
  int code;
};

class CursesNames : public testing::TestWithParam<NameCase> {};

TEST_P(CursesNames, MapToDosKeys) {
  EXPECT_EQ(KeyFromCursesName(GetParam().name), GetParam().code) << GetParam().name;
}

// The digit after a name such as kLFT is xterm's modifier number: 5 is Ctrl and 7 Ctrl with Alt,
// so both give the Ctrl arrow, while 3, Alt alone, gives the plain one. A code of 0 means that the
// name stands for no key.
const NameCase kNameCases[] = {
    {"KEY_UP", key::Up},       {"KEY_DOWN", key::Down},   {"KEY_LEFT", key::Left},
    {"KEY_RIGHT", key::Right}, {"KEY_HOME", key::Home},   {"KEY_END", key::End},
    {"KEY_PPAGE", key::PgUp},  {"KEY_NPAGE", key::PgDn},  {"KEY_IC", key::Ins},
    {"KEY_DC", key::Del},      {"KEY_BTAB", key::ShiftTab}, {"KEY_BACKSPACE", key::Backspace},
    {"KEY_ENTER", key::Enter}, {"KEY_F(1)", key::F1},     {"KEY_F(9)", key::F9},
    {"KEY_F(10)", key::F10},   {"KEY_F(13)", -84},        {"kLFT5", key::CtrlLeft},
    {"kRIT5", key::CtrlRight}, {"kRIT7", key::CtrlRight}, {"kLFT3", key::Left},
    {"kUP5", key::Up},         {"kDC5", key::Del},        {"KEY_MOUSE", 0},
    {"kLFT", 0},               {"KEY_F(99)", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, CursesNames, testing::ValuesIn(kNameCases));

// Names and bytes share one escape state. The ESC still waits when the name comes 1 ms later, and
// joining uses it up, so KEY_LEFT stays a plain arrow.
TEST(KeyDecoder, EscapeThenCursesBackspaceIsAltBackspace) {
  KeyDecoder d;
  d.feedByte(0x1b, 0);
  d.feedKeyName("KEY_BACKSPACE", 1);
  d.feedKeyName("KEY_LEFT", 2);
  EXPECT_EQ(d.takeKey(), key::AltBackspace);
  EXPECT_EQ(d.takeKey(), key::Left);
  EXPECT_FALSE(d.hasKey());
}

}  // namespace
}  // namespace pnx::platform
