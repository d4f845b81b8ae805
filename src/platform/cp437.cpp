/*
 * Converts between code page 437 bytes, Unicode characters and UTF-8 text. Both tables are indexed
 * by the byte itself: the way out to UTF-8 reads the Unicode table directly, while the way back
 * searches it, since its code points are in no order. Incoming UTF-8 goes through one strict
 * decoder that serves both the test for UTF-8 and the conversion, so the two agree on what a
 * broken sequence is. No function keeps state between calls.
 */
#include "platform/cp437.h"

namespace pnx::platform {

// The position of an entry is its byte, so the order is the mapping. Every entry is below 0x10000,
// and Cp437TextToUtf8 relies on that: it has no branch for four-byte sequences.
const std::array<char32_t, 256> kCp437Unicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 32-39
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 40-47
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 48-55
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 56-63
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 64-71
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 72-79
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 80-87
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 88-95
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 96-103
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104-111
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112-119
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120-127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128-135
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136-143
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144-151
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152-159
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160-167
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168-175
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176-183
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184-191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192-199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200-207
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208-215
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216-223
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224-231
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232-239
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240-247
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248-255
};

const std::array<char, 256> kCp437Ascii = {
    ' ', 'o', 'o', '+', '*', '+', '+', '*', '#', 'o', '#', 'm', 'f', 'd', 'd', '*',  // 0-15
    '>', '<', '|', '!', 'P', 'S', '_', '|', '^', 'v', '>', '<', 'L', '-', '^', 'v',  // 16-31
    ' ', '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/',  // 32-47
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', ';', '<', '=', '>', '?',  // 48-63
    '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',  // 64-79
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '[', '\\', ']', '^', '_',  // 80-95
    '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',  // 96-111
    'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', '{', '|', '}', '~', '^',  // 112-127
    'C', 'u', 'e', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'i', 'i', 'i', 'A', 'A',  // 128-143
    'E', 'a', 'A', 'o', 'o', 'o', 'u', 'u', 'y', 'O', 'U', 'c', 'L', 'Y', 'P', 'f',  // 144-159
    'a', 'i', 'o', 'u', 'n', 'N', 'a', 'o', '?', '-', '-', '2', '4', '!', '<', '>',  // 160-175
    '.', ':', '#', '|', '+', '+', '+', '+', '+', '+', '|', '+', '+', '+', '+', '+',  // 176-191
    '+', '+', '+', '+', '-', '+', '+', '+', '+', '+', '+', '+', '+', '=', '+', '+',  // 192-207
    '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '#', '_', '|', '|', '-',  // 208-223
    'a', 'B', 'G', 'p', 'S', 's', 'u', 't', 'F', 'O', 'O', 'd', '8', 'f', 'e', 'n',  // 224-239
    '=', '+', '>', '<', '(', ')', '/', '~', 'o', '.', '.', 'v', 'n', '2', '#', ' ',  // 240-255
};

// The control characters U+0000 to U+001F and U+007F give -1, because the table holds glyphs at
// those codes: U+263A gives 1, but U+0001 gives -1.
int UnicodeToCp437(char32_t cp) {
  if (cp >= 32 && cp < 127) return static_cast<int>(cp);
  // Typed letters come from the upper half; the glyphs of the control codes
  // are searched after it.
  for (int code = 128; code < 255; ++code)
    if (kCp437Unicode[static_cast<std::size_t>(code)] == cp) return code;
  // Starts at 1 because code 0 shows as U+0020, which was already answered as 32.
  for (int code = 1; code < 32; ++code)
    if (kCp437Unicode[static_cast<std::size_t>(code)] == cp) return code;
  // Codes 127 and 255 lie outside both loops: U+2302 gives 127 and U+00A0 gives 255.
  if (cp == kCp437Unicode[127]) return 127;
  if (cp == kCp437Unicode[255]) return 255;
  return -1;
}

std::string Cp437TextToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char byte : text) {
    if (byte < 128) {
      out += static_cast<char>(byte);
      continue;
    }
    char32_t cp = kCp437Unicode[byte];
    // Below 0x800 two bytes are enough: byte 130 is U+00E9 and becomes C3 A9. Above that it takes
    // three: byte 196 is U+2500 and becomes E2 94 80. The last byte, with the low six bits, is
    // common to both.
    if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

namespace {

// The length of the UTF-8 sequence starting at text[at] and its code point;
// 0 when the bytes there are no sound sequence.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& cp) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  // 80 to BF only continue a sequence, C0 and C1 could only start an overlong one, and F5 upwards
  // would pass U+10FFFF, so none of these can lead.
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
  // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
  // is never read past it.
  if (length == 0 || at + length > text.size()) return 0;
  // Keeps the payload bits of the lead byte: the mask is 1F, 0F or 07 for a length of 2, 3 or 4.
  cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  // The smallest code point that needs each length, indexed by length. E0 80 80 decodes to 0,
  // below 0x800, and is refused as overlong; surrogates are refused too.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  return cp >= kShortest[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF) ? length : 0;
}

}  // namespace

// One broken sequence anywhere makes the answer false, and so does a text of ASCII alone or an
// empty one.
bool IsUtf8BeyondAscii(std::string_view text) {
  bool beyond = false;
  for (std::size_t at = 0; at < text.size();) {
    char32_t cp = 0;
    const std::size_t length = Utf8Sequence(text, at, cp);
    if (length == 0) return false;
    beyond = beyond || length > 1;
    at += length;
  }
  return beyond;
}

std::string Utf8TextToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t cp = 0;
    const std::size_t length = Utf8Sequence(text, at, cp);
    // Only one byte is skipped, so decoding picks up again at the very next one: a stray 82
    // followed by A becomes "?A".
    if (length == 0) {
      out += '?';
      ++at;
      continue;
    }
    at += length;
    // Tabs and line ends must be copied here, since UnicodeToCp437 gives -1 for them and they
    // would turn into '?'.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    const int code = UnicodeToCp437(cp);
    out += code < 0 ? '?' : static_cast<char>(code);
  }
  return out;
}

}  // namespace pnx::platform
