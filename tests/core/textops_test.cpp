/*
 * Checks the text helpers against literal results: wildcard search, character replacement,
 * trimming, number reading, and shifts and sorts inside string arrays. Text positions count from
 * 1, with 0 for not found. The insert, delete and sort tests run several calls on one array, so
 * each expected result builds on the call before it.
 */
#include "core/textops.h"

#include <gtest/gtest.h>

namespace pnx {
namespace {

TEST(TextSearch, CountMatchesIsNonOverlappingWithWildcards) {
  struct Case { const char* text; const char* pattern; int count; };
  // A ? stands for any one character, so it counts all 6 in "a1b2c3". A match is used up before
  // the search goes on: "aaaa" holds "aa" at 1 and 3, which makes 2, not 3.
  const Case cases[] = {
      {"aaaa", "aa", 2}, {"abcabc", "b", 2}, {"a1b2c3", "?", 6}, {"x.JCD y.JCD", ".???", 2},
      {"", "a", 0},      {"abc", "", 0},     {"ab", "abc", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CountMatches(c.text, c.pattern), c.count) << c.text << "/" << c.pattern;
}

TEST(TextSearch, FindTextPositionsAndLimits) {
  struct Case { int start; const char* text; const char* pattern; int found, foundNoCase; };
  // A hit is numbered from the start of the text: "a" sought from 4 in "abcabc" gives 4. An empty
  // pattern gives start itself while that lies within the text.
  const Case cases[] = {
      {1, "Proposal", "pos", 4, 4},
      {1, "Proposal", "POS", 0, 4},
      {5, "abcabc", "a", 0, 0},
      {4, "abcabc", "a", 4, 4},
      {1, "abcabc", "b?a", 2, 2},
      {3, "abc", "", 3, 3},
      {4, "abc", "", 0, 0},   // start beyond the text
      {4, "abc", "c", 0, 0},
      {0, "abc", "a", 0, 0},
      {1, "", "", 0, 0},
      {1, "\x84x", "\x84X", 0, 1},  // only a-z fold
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindText(c.start, c.text, c.pattern), c.found) << c.text << "/" << c.pattern;
    EXPECT_EQ(FindTextNoCase(c.start, c.text, c.pattern), c.foundNoCase) << c.text << "/" << c.pattern;
  }
  EXPECT_EQ(FindTextNoCase(1, "\xe4", "\xc4"), 0);
}

TEST(TextEdit, ReplaceCharUsesFirstCharacters) {
  std::string t = "a-b-c";
  ReplaceChar(t, "-x", "+y");
  EXPECT_EQ(t, "a+b+c");
  ReplaceChar(t, "", "z");
  ReplaceChar(t, "+", "");
  EXPECT_EQ(t, "a+b+c");
}

TEST(TextEdit, TrimFirstCodeValue) {
  // The length is passed because the text holds zero bytes, which would end a plain literal early.
  EXPECT_EQ(TrimText(std::string("\0  ab c \0\0 ", 11)), "ab c");
  EXPECT_EQ(TrimText("   "), "");
  EXPECT_EQ(TrimText("\xff" "a\xff"), "\xff" "a\xff");  // 255 is no blank
  EXPECT_EQ(FirstCharCode(""), -1);
  EXPECT_EQ(FirstCharCode("\xe9x"), 233);
  EXPECT_EQ(MinInt(-3, 2), -3);
  EXPECT_EQ(IntText(-32768), "-32768");

  struct Case { const char* text; int32_t value; };
  // Blanks are skipped even between digits, and reading ends at the first other character: "-1 2
  // 3x9" gives -123. Values beyond 32 bits stop at the limits.
  const Case cases[] = {
      {"", 0},        {"   42", 42},    {"-1 2 3x9", -123}, {"+7", 7},
      {"12.9", 12},   {"abc", 0},      {"- 5", -5},        {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TextValue(c.text), c.value) << c.text;
}

std::vector<std::string> letters() { return {"", "a", "b", "c", "d", "e"}; }

TEST(TextArrays, InsertMovesUpAndHandsBackTheDisplacedElement) {
  auto a = letters();
  std::string text = "new";
  // The count is how many elements move up: b and c go to 3 and 4, d falls out into text, and e
  // stays.
  InsertElement(a, 2, text, 2);
  EXPECT_EQ(a, (std::vector<std::string>{"", "a", "new", "b", "c", "e"}));
  EXPECT_EQ(text, "d");
  text = "z";
  InsertElement(a, 4, text, 10);  // cut at the end of the array
  EXPECT_EQ(a, (std::vector<std::string>{"", "a", "new", "b", "z", "c"}));
  EXPECT_EQ(text, "e");
  InsertElement(a, 9, text, 1);  // beyond the array: nothing
  EXPECT_EQ(text, "e");
}

TEST(TextArrays, DeleteMovesDownAndParksTheRemovedText) {
  auto a = letters();
  // c and d move down one place, and b lands behind them at 2 + 2 = 4.
  DeleteElement(a, 2, 2);
  EXPECT_EQ(a, (std::vector<std::string>{"", "a", "c", "d", "b", "e"}));
  DeleteElement(a, 4, 10);
  EXPECT_EQ(a, (std::vector<std::string>{"", "a", "c", "d", "e", "b"}));
  DeleteElement(a, 1, 0);
  EXPECT_EQ(a[1], "a");
}

TEST(TextArrays, LastNonEmptyScansDown) {
  std::vector<std::string> a{"x", "a", "", "c", "", ""};
  EXPECT_EQ(LastNonEmpty(a, 5), 3);
  EXPECT_EQ(LastNonEmpty(a, 2), 1);
  EXPECT_EQ(LastNonEmpty(a, 99), 3);
  EXPECT_EQ(LastNonEmpty(std::vector<std::string>{"x", "", ""}, 2), 0);  // element 0 is not scanned
}

TEST(TextArrays, SortByCharacterCode) {
  std::vector<std::string> a{"slot", "b", "\xe9", "B", "a", "ab"};
  // Bytes compare as unsigned, so \xe9 sorts after b. An order of 0 sorts upward, -1 downward.
  SortTexts(a, 1, 5, 0);
  EXPECT_EQ(a, (std::vector<std::string>{"slot", "B", "a", "ab", "b", "\xe9"}));
  SortTexts(a, 1, 5, -1);
  EXPECT_EQ(a, (std::vector<std::string>{"slot", "\xe9", "b", "ab", "a", "B"}));
  SortTexts(a, 4, 10, 0);  // count cut at the array's end
  EXPECT_EQ(a[4], "B");
}

}  // namespace
}  // namespace pnx
