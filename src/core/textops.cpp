/*
 * Works on plain bytes and string arrays with no state kept between calls. The counting and
 * searching calls share one matcher, which treats "?" as a wildcard in the pattern only and folds
 * case on request. The array calls move strings by swapping, so no text is lost: what leaves one
 * place turns up in another or in the caller's variable. Arguments out of range give a neutral
 * result or leave the data unchanged.
 */
#include "core/textops.h"

#include <algorithm>
#include <limits>

namespace pnx {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Does pattern match text at position at (0-based)? "?" matches anything.
bool matchesAt(std::string_view text, std::size_t at, std::string_view pattern, bool noCase) {
  // This check keeps text[at + i] inside the text for every i of the loop.
  if (at + pattern.size() > text.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char p = pattern[i], t = text[at + i];
    if (p == '?') continue;
    if (noCase ? upper(p) != upper(t) : p != t) return false;
  }
  return true;
}

int find(int start, std::string_view text, std::string_view pattern, bool noCase) {
  // The range test comes before the empty-pattern test, so an empty text gives 0 even for an empty
  // pattern.
  if (start < 1 || static_cast<std::size_t>(start) > text.size()) return 0;
  if (pattern.empty()) return start;
  for (std::size_t at = static_cast<std::size_t>(start - 1); at + pattern.size() <= text.size(); ++at)
    if (matchesAt(text, at, pattern, noCase)) return static_cast<int>(at + 1);
  return 0;
}

bool isBlankOrNul(char c) { return c == ' ' || c == '\0'; }

}  // namespace

int CountMatches(std::string_view text, std::string_view pattern) {
  if (text.empty() || pattern.empty()) return 0;
  int count = 0;
  for (std::size_t at = 0; at + pattern.size() <= text.size();) {
    if (matchesAt(text, at, pattern, false)) {
      ++count;
      // Jumping past the whole match keeps matches from overlapping: "AA" in "AAAA" counts 2, not
      // 3.
      at += pattern.size();
    } else {
      ++at;
    }
  }
  return count;
}

int FindText(int start, std::string_view text, std::string_view pattern) {
  return find(start, text, pattern, false);
}

int FindTextNoCase(int start, std::string_view text, std::string_view pattern) {
  return find(start, text, pattern, true);
}

void ReplaceChar(std::string& text, std::string_view old, std::string_view replacement) {
  // An empty replacement leaves the text as it is; it doesn't delete the character.
  if (old.empty() || replacement.empty()) return;
  std::replace(text.begin(), text.end(), old.front(), replacement.front());
}

void InsertElement(std::vector<std::string>& texts, std::size_t element, std::string& text, int count) {
  if (element >= texts.size() || count < 0) return;
  std::size_t last = std::min(texts.size() - 1, element + static_cast<std::size_t>(count));
  // text carries the displaced element from step to step. With A B C D, element 1, count 2 and
  // text X, the array becomes A X B C and text holds D.
  for (std::size_t i = element; i <= last; ++i) std::swap(text, texts[i]);
}

void DeleteElement(std::vector<std::string>& texts, std::size_t element, int count) {
  if (element >= texts.size() || count < 0) return;
  std::size_t last = std::min(texts.size() - 1, element + static_cast<std::size_t>(count));
  // The removed text is swapped along to the end of the chain. With A B C D, element 1 and count
  // 2, the result is A C D B.
  for (std::size_t i = element; i < last; ++i) std::swap(texts[i], texts[i + 1]);
}

int LastNonEmpty(const std::vector<std::string>& texts, int n) {
  if (texts.empty()) return 0;
  // Capping n at the last index lets a caller pass more than the array holds; element 0 is never
  // looked at.
  n = std::min(n, static_cast<int>(texts.size()) - 1);
  for (int i = n; i >= 1; --i)
    if (!texts[static_cast<std::size_t>(i)].empty()) return i;
  return 0;
}

void SortTexts(std::vector<std::string>& texts, std::size_t first, int count, int descending) {
  if (count <= 1 || first >= texts.size()) return;
  auto begin = texts.begin() + static_cast<std::ptrdiff_t>(first);
  auto end = begin + std::min<std::ptrdiff_t>(count, texts.end() - begin);
  // std::string compares char by char as unsigned codes: code page order.
  if (descending)
    std::sort(begin, end, std::greater<>());
  else
    std::sort(begin, end);
}

int FirstCharCode(std::string_view text) {
  // The unsigned cast keeps codes 128 to 255 positive, so none can be mistaken for the -1 of an
  // empty text.
  return text.empty() ? -1 : static_cast<unsigned char>(text.front());
}

std::string TrimText(std::string_view text) {
  std::size_t from = 0, to = text.size();
  while (from < to && isBlankOrNul(text[from])) ++from;
  while (to > from && isBlankOrNul(text[to - 1])) --to;
  return std::string(text.substr(from, to - from));
}

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

int32_t TextValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  // One above the largest int32_t, so that -2147483648 can still be reached; the clamp at the end
  // brings the positive side down to 2147483647.
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int32_t>::max()) + 1;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    // Capping at each digit keeps a long run of digits from overflowing value.
    value = std::min(value * 10 + (c - '0'), kLimit);
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace pnx
