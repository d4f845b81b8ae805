#include "core/safe_text.h"

#include <cstdint>

namespace pnx {

namespace {

void appendEscaped(std::string& out, uint8_t byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Characters that show nothing or turn the text round: the byte-order mark
// (a file saved with one would hide it in front of the first word), the
// zero-width characters and the bidirectional controls, which can make a
// message read other than its bytes.
bool isInvisible(uint32_t cp) {
  return cp == 0xFEFF || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x2069);
}

// The length of the well-formed UTF-8 sequence at `at` (2..4), or 0 when the
// bytes there are not one or stand for an invisible character. Overlong
// forms, surrogates and code points past U+10FFFF are not well formed;
// neither are the C1 controls U+0080..U+009F, which a terminal may obey as
// commands.
std::size_t sequenceLength(std::string_view s, std::size_t at) {
  const auto b0 = static_cast<uint8_t>(s[at]);
  std::size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  if (n == 0 || b0 > 0xF4 || at + n > s.size()) return 0;
  uint32_t cp = b0 & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<uint8_t>(s[at + k]);
    if (!isContinuation(b)) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp <= 0x9F ||
      isInvisible(cp))
    return 0;
  return n;
}

}  // namespace

std::string EscapedText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
      ++i;
    } else if (std::size_t n = b >= 0x80 ? sequenceLength(bytes, i) : 0; n != 0) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      appendEscaped(out, b);
      ++i;
    }
  }
  return out;
}

std::string PrintableText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<uint8_t>(c);
    if ((b < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || b == 0x7F) c = kControlStandIn;
  }
  return out;
}

}  // namespace pnx
