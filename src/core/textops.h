// Text and text-array helpers of the kit: searching with "?" wildcards,
// character replacement, moving elements of a text array by exchange,
// sorting, trimming and reading a whole number from a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"  // IntText

namespace pnx {

// Non-overlapping occurrences of pattern in text, left to right; "?" in the
// pattern matches any character. Empty text or pattern: 0.
int CountMatches(std::string_view text, std::string_view pattern);
// 1-based position of the first occurrence at or after start, 0 when none or
// when start lies outside the text; an empty pattern gives start.
int FindText(int start, std::string_view text, std::string_view pattern);
// FindText with a-z matched as A-Z on both sides.
int FindTextNoCase(int start, std::string_view text, std::string_view pattern);

// Replaces every occurrence of old's first character by new's first character.
void ReplaceChar(std::string& text, std::string_view old, std::string_view replacement);

// Element `element` and the `count` elements after it form a chain: text goes
// in at `element`, the others move up by one, and the element that was
// `count` places further on comes back in text. The chain is cut at the end
// of the array.
void InsertElement(std::vector<std::string>& texts, std::size_t element, std::string& text, int count);
// Removes `element`: the `count` elements after it move down by one and the
// removed text ends up `count` places further on (cut at the array's end).
void DeleteElement(std::vector<std::string>& texts, std::size_t element, int count);
// Scanning down from element n to element 1, the index of the first
// non-empty element; 0 when all are empty.
int LastNonEmpty(const std::vector<std::string>& texts, int n);
// Sorts `count` elements from `first` in character-code order (descending
// when the flag is not 0).
void SortTexts(std::vector<std::string>& texts, std::size_t first, int count, int descending);

inline int MinInt(int a, int b) { return a < b ? a : b; }
// Code (0..255) of the first character, -1 for the empty text.
int FirstCharCode(std::string_view text);
// Without leading and trailing blanks and NUL characters.
std::string TrimText(std::string_view text);
// The letters a-z as A-Z, every other byte as it is.
std::string UpperText(std::string_view text);
// Leading blanks skipped, an optional sign, then digits (blanks between them
// ignored) up to the first other character; 0 for no digits. Saturates at
// the 32-bit range.
int32_t TextValue(std::string_view text);

}  // namespace pnx
