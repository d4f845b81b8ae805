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

}  // namespace
}  // namespace pnx::platform
