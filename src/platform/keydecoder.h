// Turns what a terminal sends into DOS key codes. Two layers feed it: keys
// that ncurses already recognised (by their keyname(), whose numbers differ
// between terminals) and raw bytes, among them the escape sequences ncurses
// did not know. It is a pure state machine: the caller passes the time of
// every event, so tests can drive it from tables without a clock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/mouse.h"

namespace pnx::platform {

struct KeyDecoderOptions {
  // How long after the last byte of an unfinished escape sequence (ESC [,
  // ESC O 5, ...) its next byte may still come.
  int escapeDelayMs = 25;
  // How long a lone ESC waits for a following byte that makes it an Alt
  // combination or a sequence; after it the ESC is a key of its own. A
  // terminal sends a sequence or an Alt key in one write, so this wait only
  // bridges a link that splits them.
  int loneEscapeMs = 25;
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
  // The wait for the next byte: short after a lone ESC, longer inside a sequence.
  int delayMs() const { return state_ == State::Escape ? options_.loneEscapeMs : options_.escapeDelayMs; }
  void reset() {
    state_ = State::Ground;
    paramCount_ = 0;
    csiOverflow_ = false;
  }
  std::string_view params() const { return {params_.data(), paramCount_}; }
  void addParam(uint8_t byte) { params_[paramCount_++] = static_cast<char>(byte); }

  // A first-in first-out queue that keeps its storage: once it has grown to
  // the keys typed ahead, taking and adding keys allocates nothing.
  template <typename T>
  struct Queue {
    std::vector<T> items;
    std::size_t head = 0;
    Queue() { items.reserve(64); }
    bool empty() const { return head == items.size(); }
    void push(const T& v) { items.push_back(v); }
    T pop() {
      T v = items[head++];
      if (empty()) clear();
      return v;
    }
    void clear() {
      items.clear();
      head = 0;
    }
  };

  static constexpr std::size_t kMaxParams = 16;

  KeyDecoderOptions options_;
  State state_ = State::Ground;
  int64_t lastByteMs_ = 0;
  // CSI parameter bytes, or the UTF-8 bytes so far.
  std::array<char, kMaxParams> params_{};
  std::size_t paramCount_ = 0;
  int utf8Needed_ = 0;
  bool csiOverflow_ = false;  // more parameter bytes than are kept
  Queue<int> keys_;
  Queue<MouseEvent> mice_;  // one for each key::Mouse in keys_
};

// The DOS key code of an ordinary byte (controls, ASCII, DEL as Backspace);
// 0 for bytes that are no key.
int KeyFromByte(uint8_t byte);

// The DOS key code for an ncurses key name; 0 when it is no key the program
// knows.
int KeyFromCursesName(std::string_view name);

}  // namespace pnx::platform
