#include "core/safe_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pnx {
namespace {

TEST(EscapedText, ControlBytesAndInvalidUtf8AreEscaped) {
  struct Case {
    std::string bytes, shown;
  };
  const Case cases[] = {
      {"TEAM1 12.5 -3", "TEAM1 12.5 -3"},
      {"\x1b[2J\x1b" "c", "\\x1B[2J\\x1Bc"},        // clear screen, reset terminal
      {std::string("a\0b", 3), "a\\x00b"},
      {"\t\r\n\x7f", "\\x09\\x0D\\x0A\\x7F"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82"},  // kept
      {"\xc2\x9b" "2J", "\\xC2\\x9B2J"},            // C1 control sequence introducer
      {"\x9b" "2J", "\\x9B2J"},                      // a lone byte of code page 437
      {"\xc3", "\\xC3"},                             // cut short
      {"\xc0\xaf", "\\xC0\\xAF"},                    // overlong
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xe2\x82" "x", "\\xE2\\x82x"},
      {"\xef\xbb\xbf" "1", "\\xEF\\xBB\\xBF1"},              // a byte-order mark
      {"a\xe2\x80\x8b" "b", "a\\xE2\\x80\\x8Bb"},            // zero-width space
      {"\xe2\x80\xae" "gnp.", "\\xE2\\x80\\xAEgnp."},         // right-to-left override
  };
  for (const Case& c : cases) EXPECT_EQ(EscapedText(c.bytes), c.shown) << c.shown;
}

}  // namespace
}  // namespace pnx
