// Turns what a terminal sends into DOS key codes. Two layers feed it: keys
// that ncurses already recognised (by their keyname(), whose numbers differ
// between terminals) and raw bytes, among them the escape sequences ncurses
// did not know. It is a pure state machine: the caller passes the time of
// every event, so tests can drive it from tables without a clock.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/mouse.h"

namespace pnx::platform {

struct KeyDecoderOptions {
  // How long after ESC a following byte still makes an Alt combination or
  // an escape sequence; after it the ESC is a key of its own.
  int escapeDelayMs = 25;
  // Bytes of 128 and above form UTF-8 characters (mapped to code page 437);
  // when false, a byte with the top bit set is Meta + its low seven bits.
  bool utf8 = true;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(KeyDecoderOptions options = {}) : options_(options) {}

  // One byte as read from the terminal at time nowMs.
  void feedByte(uint8_t byte, int64_t nowMs);
  void feedBytes(std::string_view bytes, int64_t nowMs);
  // A key ncurses decoded, by its keyname() ("KEY_LEFT", "kLFT5", "KEY_F(1)").
  void feedKeyName(std::string_view name, int64_t nowMs);
  // Lets time pass: a sequence left incomplete past the escape delay ends.
  void advance(int64_t nowMs);

  bool hasKey() const { return !keys_.empty(); }
  // The next decoded DOS key code, or 0 when none.
  int takeKey();
  // After takeKey gave key::Mouse: its event, in the terminal's cells.
  MouseEvent takeMouse();
  // Drops the whole keys decoded so far; a half-read sequence stays.
  void discardKeys() {
    keys_.clear();
    mice_.clear();
  }
  // True while bytes of an unfinished sequence are held back.
  bool pending() const { return state_ != State::Ground; }
  // Milliseconds until the held-back bytes time out (0 when overdue), or -1
  // when nothing is held back.
  int msUntilTimeout(int64_t nowMs) const;

 private:
  enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, Utf8 };

  void ground(uint8_t byte);
  void afterEscape(uint8_t byte);
  void csi(uint8_t byte);
  void ss3(uint8_t byte);
  void utf8(uint8_t byte);
  void finishCsi(char final);
  void timeOut();
  void emit(int code);
  void reset() {
    state_ = State::Ground;
    params_.clear();
    csiOverflow_ = false;
  }

  KeyDecoderOptions options_;
  State state_ = State::Ground;
  int64_t lastByteMs_ = 0;
  std::string params_;  // CSI parameter bytes, or the UTF-8 bytes so far
  int utf8Needed_ = 0;
  bool csiOverflow_ = false;  // more parameter bytes than are kept
  std::deque<int> keys_;
  std::deque<MouseEvent> mice_;  // one for each key::Mouse in keys_
};

// The DOS key code of an ordinary byte (controls, ASCII, DEL as Backspace);
// 0 for bytes that are no key.
int KeyFromByte(uint8_t byte);

// The DOS key code for an ncurses key name; 0 when it is no key the program
// knows.
int KeyFromCursesName(std::string_view name);

}  // namespace pnx::platform
