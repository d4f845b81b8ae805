/*
 * Checks the conversion of text between code page 437 and UTF-8 in both directions, on fixed byte
 * strings and on a round trip of the upper half, together with the test that tells valid UTF-8
 * from code page bytes.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace pnx::platform {
namespace {

TEST(Cp437TextToUtf8, UpperHalfBecomesCharactersControlsStay) {
  struct Case { std::string text; std::string utf8; };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"a\r\nb\x0c\tc", "a\r\nb\x0c\tc"},       // line ends, form feed, tab
      {"\x82t\x82", "\xC3\xA9t\xC3\xA9"},         // é: two bytes
      {"\xC4\xB3\xDA", "\xE2\x94\x80\xE2\x94\x82\xE2\x94\x8C"},  // box drawing: three
      {"\xEB\xF7", "\xCE\xB4\xE2\x89\x88"},       // δ and ≈
      {"\xFF", "\xC2\xA0"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437TextToUtf8(c.text), c.utf8) << c.text;
}

TEST(Utf8TextToCp437, EveryUpperHalfByteComesBackAndCodePage437IsNotTakenForUtf8) {
  std::string upper;
  for (int b = 128; b < 256; ++b) upper += static_cast<char>(b);
  // Holds only if the 128 upper bytes map to 128 different characters; two bytes sharing one
  // character would come back alike.
  EXPECT_EQ(Utf8TextToCp437(Cp437TextToUtf8(upper)), upper);
  EXPECT_TRUE(IsUtf8BeyondAscii(Cp437TextToUtf8(upper)));
  struct Case {
    const char* what;
    std::string text;
    bool utf8;
    std::string cp437;  // what it reads as
  };
  // Malformed UTF-8 gives one ? for each byte, so C0 AF becomes two. A well-formed character
  // without a counterpart gives a single ?, though E2 82 AC is three bytes.
  const Case cases[] = {
      {"ASCII alone", "plain\r\n", false, "plain\r\n"},
      {"a code page 437 rule line", std::string(20, '\xC4') + "\xEB", false, std::string(20, '?') + "?"},
      {"UTF-8 rule and delta", "\xE2\x94\x80\xCE\xB4", true, "\xC4\xEB"},
      {"a character the code page lacks", "\xE2\x82\xAC", true, "?"},
      {"an overlong sequence", "\xC0\xAF", false, "??"},
      {"a cut sequence", "a\xE2\x94", false, "a??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsUtf8BeyondAscii(c.text), c.utf8);
    EXPECT_EQ(Utf8TextToCp437(c.text), c.cp437);
  }
}

}  // namespace
}  // namespace pnx::platform
