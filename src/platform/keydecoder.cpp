#include "platform/keydecoder.h"

#include <array>
#include <charconv>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace pnx::platform {

namespace {

constexpr int kF11 = -133, kF12 = -134;

struct NamedKey {
  std::string_view name;
  int code;
};

// ncurses key names without a modifier.
constexpr std::array<NamedKey, 27> kCursesNames = {{
    {"KEY_UP", key::Up},          {"KEY_DOWN", key::Down},        {"KEY_LEFT", key::Left},
    {"KEY_RIGHT", key::Right},    {"KEY_HOME", key::Home},        {"KEY_END", key::End},
    {"KEY_PPAGE", key::PgUp},     {"KEY_NPAGE", key::PgDn},       {"KEY_IC", key::Ins},
    {"KEY_DC", key::Del},         {"KEY_BTAB", key::ShiftTab},    {"KEY_BACKSPACE", key::Backspace},
    {"KEY_ENTER", key::Enter},    {"KEY_A1", key::Home},          {"KEY_A3", key::PgUp},
    {"KEY_C1", key::End},         {"KEY_C3", key::PgDn},          {"KEY_SLEFT", key::Left},
    {"KEY_SRIGHT", key::Right},   {"KEY_SR", key::Up},            {"KEY_SF", key::Down},
    {"KEY_SHOME", key::Home},     {"KEY_SEND", key::End},         {"KEY_SDC", key::Del},
    {"KEY_SIC", key::Ins},        {"KEY_FIND", key::Home},        {"KEY_SELECT", key::End},
}};

// ncurses names of keys with a modifier: prefix + modifier digit (2..8).
constexpr std::array<NamedKey, 10> kModifiedNames = {{
    {"kLFT", key::Left}, {"kRIT", key::Right}, {"kUP", key::Up},   {"kDN", key::Down},
    {"kHOM", key::Home}, {"kEND", key::End},   {"kPRV", key::PgUp}, {"kNXT", key::PgDn},
    {"kIC", key::Ins},   {"kDC", key::Del},
}};

// "ESC [ n ~" keys by n.
int TildeKey(int n) {
  switch (n) {
    case 1: case 7: return key::Home;
    case 2: return key::Ins;
    case 3: return key::Del;
    case 4: case 8: return key::End;
    case 5: return key::PgUp;
    case 6: return key::PgDn;
    case 11: case 12: case 13: case 14: case 15: return key::F1 - (n - 11);
    case 17: case 18: case 19: case 20: case 21: return key::F6 - (n - 17);
    case 23: return kF11;
    case 24: return kF12;
    // F13-F20 (the Linux console's shifted F1-F8), modifier dropped as elsewhere.
    case 25: case 26: return key::F1 - (n - 25);
    case 28: case 29: return key::F3 - (n - 28);
    case 31: case 32: case 33: case 34: return key::F5 - (n - 31);
    default: return 0;
  }
}

// Function key n as ncurses numbers them: 1-12 plain, 13-24 with Shift,
// 25-36 with Ctrl, 49-60 with Alt (xterm's layout), given the BIOS codes.
int FunctionKey(int n) {
  auto ofTen = [](int i, int firstScan) { return i <= 10 ? -(firstScan + i - 1) : 0; };
  if (n >= 1 && n <= 10) return key::F1 - (n - 1);
  if (n == 11) return kF11;
  if (n == 12) return kF12;
  if (n >= 13 && n <= 22) return ofTen(n - 12, 84);
  if (n >= 25 && n <= 34) return ofTen(n - 24, 94);
  if (n >= 49 && n <= 58) return ofTen(n - 48, 104);
  return 0;
}

// Keys ending a CSI or SS3 sequence with a letter: arrows, Home, End, F1-F4.
int LetterKey(char final) {
  switch (final) {
    case 'A': return key::Up;
    case 'B': return key::Down;
    case 'C': return key::Right;
    case 'D': return key::Left;
    case 'H': return key::Home;
    case 'F': return key::End;
    case 'P': return key::F1;
    case 'Q': return key::F2;
    case 'R': return key::F3;
    case 'S': return key::F4;
    default: return 0;
  }
}

// A modifier parameter (xterm: 1 + Shift 1 + Alt 2 + Ctrl 4) holds Ctrl.
bool HasCtrl(int modifier) { return modifier > 1 && ((modifier - 1) & 4) != 0; }

// Left and Right with Ctrl are keys of their own; other modifiers are dropped.
int WithModifier(int base, int modifier) {
  if (HasCtrl(modifier)) {
    if (base == key::Left) return key::CtrlLeft;
    if (base == key::Right) return key::CtrlRight;
  }
  return base;
}

// The numbers of a parameter text ("1;5"): as many as there are fields, an
// empty field being 0. A parameter text holds at most 16 bytes, so 17 fields.
struct Params {
  std::array<int, 17> values{};
  std::size_t count = 0;
  int back() const { return values[count - 1]; }
};

Params ParseParams(std::string_view text) {
  Params out;
  std::size_t start = 0;
  while (start <= text.size() && out.count < out.values.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    int value = 0;
    std::from_chars(text.data() + start, text.data() + end, value);
    out.values[out.count++] = value;
    start = end + 1;
  }
  return out;
}

// The keypad in application mode (ESC O <letter>).
int KeypadKey(char final) {
  constexpr std::string_view kFinals = "jklmnopqrstuvwxyX";
  constexpr std::string_view kChars = "*+,-./0123456789=";
  if (final == 'M') return key::Enter;
  std::size_t i = kFinals.find(final);
  return i == std::string_view::npos ? 0 : kChars[i];
}

int Utf8Length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

char32_t DecodeUtf8(std::string_view bytes) {
  auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<uint8_t>(bytes[i])); };
  switch (bytes.size()) {
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default: return 0;
  }
}

// The key for ESC (or the meta bit) followed by an ordinary byte.
int AltKey(uint8_t byte) {
  if (int alt = key::altLetter(static_cast<char>(byte))) return alt;
  if (byte == 0x7F || byte == 0x08) return key::AltBackspace;
  if (byte >= '1' && byte <= '9') return -(120 + byte - '1');
  if (byte == '0') return -129;
  if (byte == '-') return -130;
  if (byte == '=') return -131;
  // Alt with a key the PC had no code for: the key alone.
  return KeyFromByte(byte);
}

}  // namespace

MouseEvent DecodeSgrMouse(std::string_view params, char final) {
  int numbers[3] = {0, 0, 0};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t end = i < 2 ? params.find(';', at) : params.size();
    if (end == std::string_view::npos || end == at) return {};
    auto [stop, ec] = std::from_chars(params.data() + at, params.data() + end, numbers[i]);
    if (ec != std::errc() || stop != params.data() + end) return {};
    at = end + 1;
  }
  const int button = numbers[0], col = numbers[1], row = numbers[2];
  if (final != 'M' || col < 1 || row < 1) return {};  // releases are not reported
  constexpr int kModifiers = 4 | 8 | 16, kMotion = 32, kWheel = 64;
  const int plain = button & ~kModifiers;
  MouseAction action = MouseAction::None;
  if (plain == 0) action = MouseAction::Click;
  if (plain == kWheel) action = MouseAction::WheelUp;
  if (plain == kWheel + 1) action = MouseAction::WheelDown;
  if (button & kMotion || action == MouseAction::None) return {};
  return {action, row, col};
}

int KeyFromByte(uint8_t byte) {
  if (byte == 0) return 0;
  if (byte == 0x7F) return key::Backspace;
  return byte;
}

int KeyFromCursesName(std::string_view name) {
  for (const auto& k : kCursesNames)
    if (k.name == name) return k.code;
  if (name.starts_with("KEY_F(") && name.ends_with(")")) {
    int n = 0;
    std::from_chars(name.data() + 6, name.data() + name.size() - 1, n);
    return FunctionKey(n);
  }
  for (const auto& k : kModifiedNames) {
    if (name.size() == k.name.size() + 1 && name.starts_with(k.name)) {
      char digit = name.back();
      if (digit >= '2' && digit <= '8') return WithModifier(k.code, digit - '0');
    }
  }
  return 0;
}

void KeyDecoder::emit(int code) {
  if (code != 0) keys_.push(code);
}

int KeyDecoder::takeKey() {
  return keys_.empty() ? 0 : keys_.pop();
}

MouseEvent KeyDecoder::takeMouse() {
  return mice_.empty() ? MouseEvent{} : mice_.pop();
}

int KeyDecoder::msUntilTimeout(int64_t nowMs) const {
  if (state_ == State::Ground) return -1;
  int64_t left = lastByteMs_ + delayMs() - nowMs;
  return left > 0 ? static_cast<int>(left) : 0;
}

void KeyDecoder::advance(int64_t nowMs) {
  if (state_ != State::Ground && nowMs - lastByteMs_ >= delayMs()) timeOut();
}

void KeyDecoder::timeOut() {
  const State was = state_;
  const std::size_t held = paramCount_;
  const uint8_t first = static_cast<uint8_t>(params_[0]);
  reset();
  switch (was) {
    case State::Escape: emit(key::Esc); break;
    case State::Ss3:
      // ESC O alone is Alt + Shift + O.
      if (held == 0) emit(key::altLetter('O'));
      break;
    case State::Utf8:
      // A lone lead byte was a key with the meta bit; a broken character is dropped.
      if (held == 1) emit(AltKey(first & 0x7F));
      break;
    default: break;  // an unfinished sequence is dropped
  }
}

void KeyDecoder::feedBytes(std::string_view bytes, int64_t nowMs) {
  for (char c : bytes) feedByte(static_cast<uint8_t>(c), nowMs);
}

void KeyDecoder::feedByte(uint8_t byte, int64_t nowMs) {
  advance(nowMs);
  lastByteMs_ = nowMs;
  switch (state_) {
    case State::Ground: ground(byte); break;
    case State::Escape: afterEscape(byte); break;
    case State::Csi: csi(byte); break;
    case State::Ss3: ss3(byte); break;
    case State::LinuxFunction:
      reset();
      if (byte >= 'A' && byte <= 'E') emit(key::F1 - (byte - 'A'));
      break;
    case State::Utf8: utf8(byte); break;
  }
}

void KeyDecoder::feedKeyName(std::string_view name, int64_t nowMs) {
  advance(nowMs);
  // ncurses knows "ESC [ <" as the mouse's key and hands over the rest of
  // the report as bytes, which must not become keys of their own.
  if (name == "KEY_MOUSE") {
    state_ = State::Csi;
    paramCount_ = 0;
    addParam('<');
    lastByteMs_ = nowMs;
    return;
  }
  int code = KeyFromCursesName(name);
  bool afterEscape = state_ == State::Escape;
  if (state_ != State::Ground) reset();  // a recognised key ends any half sequence
  if (afterEscape && code == key::Backspace) code = key::AltBackspace;
  emit(code);
}

void KeyDecoder::ground(uint8_t byte) {
  if (byte == 0x1B) {
    state_ = State::Escape;
    return;
  }
  if (byte < 0x80) {
    emit(KeyFromByte(byte));
    return;
  }
  if (options_.utf8) {
    if (int len = Utf8Length(byte)) {
      state_ = State::Utf8;
      paramCount_ = 0;
      addParam(byte);
      utf8Needed_ = len - 1;
      return;
    }
    emit(AltKey(byte & 0x7F));  // no UTF-8 lead byte: a meta key
    return;
  }
  uint8_t low = byte & 0x7F;
  bool metaKey = key::altLetter(static_cast<char>(low)) != 0 || low == 0x7F || low == 0x08;
  emit(metaKey ? AltKey(low) : byte);
}

void KeyDecoder::afterEscape(uint8_t byte) {
  if (byte == '[') {
    state_ = State::Csi;
    paramCount_ = 0;
    return;
  }
  if (byte == 'O') {
    state_ = State::Ss3;
    paramCount_ = 0;
    return;
  }
  if (byte == 0x1B) {  // the first ESC stands alone; the second may start a sequence
    emit(key::Esc);
    return;
  }
  reset();
  if (byte == '\t') {  // the Linux console's Shift-Tab
    emit(key::ShiftTab);
    return;
  }
  if (byte >= 0x80) {
    emit(key::Esc);
    ground(byte);
    return;
  }
  emit(AltKey(byte));
}

void KeyDecoder::csi(uint8_t byte) {
  if (byte == '[' && paramCount_ == 0) {  // the Linux console's F1-F5: ESC [ [ A..E
    state_ = State::LinuxFunction;
    return;
  }
  if (byte >= 0x20 && byte <= 0x3F) {
    // An overlong sequence is read to its end and dropped, so its tail
    // never turns into keys.
    if (paramCount_ >= kMaxParams) csiOverflow_ = true;
    else addParam(byte);
    return;
  }
  const std::size_t held = paramCount_;
  const bool dropped = csiOverflow_;
  reset();
  if (byte >= 0x40 && byte <= 0x7E) {
    if (dropped) return;
    paramCount_ = held;  // the bytes are still there
    finishCsi(static_cast<char>(byte));
    paramCount_ = 0;
    return;
  }
  ground(byte);  // a control byte breaks the sequence off
}

void KeyDecoder::finishCsi(char final) {
  const std::string_view text = params();
  if (!text.empty() && text[0] == '<') {
    const MouseEvent event = DecodeSgrMouse(text.substr(1), final);
    if (event.action == MouseAction::None) return;
    mice_.push(event);
    emit(key::Mouse);
    return;
  }
  // Replies and private forms (ESC [ ? ..., ESC [ > ...) are no keys.
  if (!text.empty() && (text[0] < '0' || text[0] > ';')) return;
  const Params p = ParseParams(text);
  int modifier = p.count >= 2 ? p.values[1] : (text.empty() ? 1 : p.values[0]);
  if (final == '~') {
    emit(TildeKey(p.values[0]));
    return;
  }
  if (final == 'Z') {
    emit(key::ShiftTab);
    return;
  }
  // rxvt's Shift + arrows.
  constexpr std::string_view kRxvtShift = "abcd";
  if (std::size_t i = kRxvtShift.find(final); i != std::string_view::npos) {
    constexpr int kArrows[] = {key::Up, key::Down, key::Right, key::Left};
    emit(kArrows[i]);
    return;
  }
  if (int base = LetterKey(final)) emit(WithModifier(base, modifier));
}

void KeyDecoder::ss3(uint8_t byte) {
  if (byte >= '0' && byte <= ';') {  // an old xterm's modifier: ESC O 5 D
    if (paramCount_ >= kMaxParams) reset();
    else addParam(byte);
    return;
  }
  const std::string_view held = params();
  reset();
  char final = static_cast<char>(byte);
  int modifier = 1;
  if (!held.empty()) modifier = ParseParams(held).back();
  // rxvt's Ctrl + arrows.
  switch (final) {
    case 'a': emit(key::Up); return;
    case 'b': emit(key::Down); return;
    case 'c': emit(key::CtrlRight); return;
    case 'd': emit(key::CtrlLeft); return;
    default: break;
  }
  if (int base = LetterKey(final)) {
    emit(WithModifier(base, modifier));
    return;
  }
  if (byte < 0x20 || byte == 0x7F) {
    ground(byte);
    return;
  }
  emit(KeypadKey(final));
}

void KeyDecoder::utf8(uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {  // not a continuation byte: the character ends here
    timeOut();
    ground(byte);
    return;
  }
  addParam(byte);
  if (--utf8Needed_ > 0) return;
  char32_t cp = DecodeUtf8(params());
  reset();
  int code = UnicodeToCp437(cp);
  if (code > 0) emit(code);
}

}  // namespace pnx::platform
