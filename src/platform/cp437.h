// Code page 437 as the terminal shows it: every cell byte becomes a Unicode
// character at presentation time, so no byte below 32 ever reaches the
// terminal as a control character.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pnx::platform {

// Unicode code point shown for each code page 437 byte. 0 is a blank, 1-31
// and 127 are their glyphs, 255 is a no-break space.
extern const std::array<char32_t, 256> kCp437Unicode;

// Plain ASCII stand-ins for terminals or fonts that cannot show the glyphs
// (many of them have an ambiguous East-Asian width).
extern const std::array<char, 256> kCp437Ascii;

inline char32_t Cp437ToUnicode(uint8_t code) { return kCp437Unicode[code]; }
inline char Cp437ToAscii(uint8_t code) { return kCp437Ascii[code]; }

// The code page 437 byte showing a Unicode character (typed keys); -1 when
// the code page has no such character. ASCII maps to itself.
int UnicodeToCp437(char32_t cp);

// A code page 437 text as UTF-8 for programs outside (the print spooler):
// bytes 128-255 become their characters, ASCII and the control characters
// (line ends, form feeds, tabs) stay as they are, so lines and pages keep.
std::string Cp437TextToUtf8(std::string_view text);

// Whether a text is UTF-8 holding characters beyond ASCII (Report.txt
// written for students' editors). A code page 437 text with rule lines or
// accents is hardly ever valid UTF-8, so the two are told apart by this.
bool IsUtf8BeyondAscii(std::string_view text);
// A UTF-8 text in code page 437; a character the code page lacks, or a
// broken sequence, becomes '?'.
std::string Utf8TextToCp437(std::string_view text);

}  // namespace pnx::platform
