#include "screen/print_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "core/numbers.h"
#include "core/pictures.h"

namespace pnx {
namespace {

// Reads a row of cells as text, "." standing for a blank.
std::string cellsWithDots(const Screen& s, int row, int col, int length) {
  std::string text = ReadScreenText(s, row, col, static_cast<std::size_t>(length));
  for (char& c : text)
    if (c == ' ') c = '.';
  return text;
}

struct PrintCase {
  float value;
  const char* picture;
  const char* printed;  // "." marks a blank cell
};

class PrintNumberTable : public ::testing::TestWithParam<PrintCase> {};

// Only the cells under the picture are compared, so a digit that spills to the left of column 10
// would not show here. The carry and clipping tests below look at those cells.
TEST_P(PrintNumberTable, LaysTheValueIntoThePicture) {
  const PrintCase& c = GetParam();
  Screen s;
  ClearRect(s, 1, 1, 25, 80, 0x07);
  PrintNumber(s, c.value, c.picture, 0x1e, 0x1f, 5, 10);
  EXPECT_EQ(cellsWithDots(s, 5, 10, static_cast<int>(std::string(c.picture).size())), c.printed)
      << c.value << " in \"" << c.picture << "\"";
}

// Rounding goes by the decimal digits of the shortest text, not by the binary value: 5e-3f is
// stored slightly below 0.005 and still prints as 0.01 in "#.##". The sign does not change this,
// so -1.25 becomes -1.3. A dollar or minus sign floats to the cell before the first digit, and
// stars fill the cells that would be blank.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PrintNumberTable,
    ::testing::Values(
        PrintCase{12.34f, "$$###.#", "..$12.3"},
        PrintCase{12345.0f, "###,###", ".12,345"},
        PrintCase{1.5f, "#.## x Straight Time", "1.50.x.Straight.Time"},
        PrintCase{0.5f, "#.##", "0.50"},
        PrintCase{-3.0f, "+###%", "..-3%"},
        PrintCase{3.0f, "+###%", "..+3%"},
        PrintCase{0.5f, ".##", ".50"},
        PrintCase{0.0f, "###", "..0"},
        PrintCase{0.0f, "##.#", ".0.0"},
        PrintCase{12.5f, "###", ".13"},               // half up, not to even
        PrintCase{2.5f, "#", "3"},
        PrintCase{1.04f, "#.#", "1.0"},
        PrintCase{-1.25f, "##.#", "-1.3"},            // half up on the digits
        PrintCase{0.999f, "#.##", "1.00"},            // carry into the integer part
        PrintCase{12.34f, "**###.#", "***12.3"},
        PrintCase{1.5f, "**$##.##", "***$1.50"},
        PrintCase{-12.3f, "$$###.#", ".-$12.3"},
        PrintCase{1234567.0f, "#,###,###", "1,234,567"},
        PrintCase{999.0f, "###,###", "....999"},
        PrintCase{1000.0f, "###,###", "..1,000"},
        PrintCase{1.5e7f, "##########", "..15000000"},  // exponent shifted into digits
        PrintCase{1e-8f, "#.##", "0.00"},
        PrintCase{5e-3f, "#.##", "0.01"},
        PrintCase{12.0f, "Rate ###.## %", "Rate..12.00.%"},
        PrintCase{7.0f, "Year *#", "Year.*7"},         // a single "*" is literal
        PrintCase{7.0f, "$###", "$..7"}));             // so is a single "$"

TEST(PrintNumber, CarryDigitLandsOneCellLeftOfTheField) {
  Screen s;
  ClearRect(s, 1, 1, 25, 80, 0x07);
  // 9.995 rounds to 10.00, five characters for a field of four cells starting at column 10. The
  // field stays aligned on its right end, so the 1 goes to column 9 with the digits' attribute.
  PrintNumber(s, 9.995f, "#.##", 0x1e, 0x1f, 3, 10);
  EXPECT_EQ(ReadScreenText(s, 3, 9, 5), "10.00");
  EXPECT_EQ(s.cell(3, 9).attr, 0x1f);
}

TEST(PrintNumber, WideNumberRunsOnLeftAndIsClippedAtTheEdge) {
  Screen s;
  ClearRect(s, 1, 1, 25, 80, 0x07);
  // The field is on columns 7 and 8. Six digits ending on column 8 begin on column 3 and overwrite
  // the last three letters of "Total" and the blank after it, leaving "To".
  PrintNumber(s, 123456.0f, "Total ##", 0x1e, 0x1f, 2, 1);
  EXPECT_EQ(ReadScreenText(s, 2, 1, 8), "To123456");
  EXPECT_EQ(ReadScreenText(s, 1, 75, 6), "      ");  // nothing wrapped onto the row above
  // "-1234" must end on column 3, so its sign and first digit would fall on columns -1 and 0. Both
  // are dropped and 234 remains.
  PrintNumber(s, -1234.0f, "##", 0x1e, 0x1f, 4, 2);
  EXPECT_EQ(ReadScreenText(s, 4, 1, 3), "234");
}

TEST(PrintNumber, LiteralsAndDigitsTakeTheirOwnAttributes) {
  Screen s;
  // The first four cells belong to the field and take the second attribute. The blank and the x
  // are literals and take the first.
  PrintNumber(s, 1.5f, "#.## x", 0x1e, 0x1f, 1, 1);
  for (int col = 1; col <= 4; ++col) EXPECT_EQ(s.cell(1, col).attr, 0x1f) << col;
  EXPECT_EQ(s.cell(1, 5).attr, 0x1e);
  EXPECT_EQ(s.cell(1, 6).attr, 0x1e);
  // 255 keeps the attributes on the screen.
  PaintRect(s, 2, 1, 2, 10, 0x42);
  PrintNumber(s, 1.5f, "#.## x", kKeepAttribute, kKeepAttribute, 2, 1);
  EXPECT_EQ(ReadScreenText(s, 2, 1, 6), "1.50 x");
  EXPECT_EQ(s.cell(2, 1).attr, 0x42);
}

// Without a "#" field the whole picture is skipped, literals included, and even the attributes
// stay as they were.
TEST(PrintNumber, PictureOfLiteralsOnlyPrintsNothing) {
  Screen s;
  ClearRect(s, 1, 1, 25, 80, 0x07);
  PrintNumber(s, 12.0f, "Total $ * %", 0x1e, 0x1f, 1, 1);
  PrintNumber(s, 12.0f, "", 0x1e, 0x1f, 1, 1);
  EXPECT_EQ(ReadScreenText(s, 1, 1, 11), std::string(11, ' '));
  EXPECT_EQ(s.cell(1, 1).attr, 0x07);
}

TEST(PrintNumber, NotANumberIsShownAsItsText) {
  Screen s;
  PrintNumber(s, std::numeric_limits<float>::infinity(), "#####", 7, 7, 1, 1);
  EXPECT_EQ(ReadScreenText(s, 1, 1, 5), "  INF");
}

TEST(NumericField, ScanFindsTheFieldAndItsMarks) {
  auto f = FindNumericField("Cost: +**$#,###.## each");
  // "Cost: " fills positions 0 to 5, so the field starts at 6. Its length of 12 counts the sign,
  // stars, dollar, comma and point as well as the digits.
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->start, 6u);
  EXPECT_EQ(f->length, 12u);
  EXPECT_TRUE(f->plus && f->stars && f->dollar && f->separators && f->point);
  EXPECT_EQ(f->decimals, 2);
  EXPECT_FALSE(FindNumericField("$ and * alone").has_value());
}

// The number is given as text, with a leading blank where a negative number has its minus sign. An
// empty result means that the picture does not begin with a field.
struct FormatCase {
  const char* number;
  const char* picture;
  const char* formatted;
};

class FormatNumberTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTable, GivesATextOfThePicturesLength) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatNumber(c.number, c.picture), c.formatted) << c.number << " in " << c.picture;
}

// A number that is too wide is cut to its rightmost characters, and "%" then replaces the first of
// these. For 1234 in ",###" the text "1,234" is cut to ",234" and becomes "%234"; "10.00" in
// "#.##" is cut to "0.00" and becomes "%.00".
INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatNumberTable,
    ::testing::Values(
        FormatCase{" 12.34", "$$###.#", "  $12.3"},
        FormatCase{" 12345", "###,###", " 12,345"},
        FormatCase{"-3", "+###", "  -3"},
        FormatCase{" 3", "+###", "  +3"},
        FormatCase{" .5", "#.##", "0.50"},
        FormatCase{" 123", ",###", " 123"},          // a leading comma is a position
        FormatCase{" 1234", ",###", "%234"},         // "1,234" needs five
        FormatCase{" 9.995", "#.##", "%.00"},        // the carry does not fit
        FormatCase{"-12", "##", "%2"},
        FormatCase{" 123456", "#", "%"},
        FormatCase{" 1.5E+07", "###########", "   15000000"},
        FormatCase{" 2.5E-03", ".####", ".0025"},
        FormatCase{" 7", "**##", "***7"},
        FormatCase{" 7", "###%", "  7%"},            // text after the field stays as it is
        FormatCase{" 7", "$###", ""},                // a single "$" begins no field
        FormatCase{" 7", "x###", ""},
        FormatCase{" 7", "+x", ""},
        FormatCase{" 7", "", ""}));

TEST(FormatNumberWhole, KeepsEveryDigitOfANumberTooWideAndAFittingOneAsFormatNumberLaysIt) {
  const FormatCase cases[] = {
      {" 12.34", "$$###.#", "  $12.3"},
      {" 1638500", "###,###", "%1,638,500"},
      {" 1234", ",###", "%1,234"},
      {" 9.995", "#.##", "%10.00"},
      {"-12", "##", "%-12"},
      {" 1557", "+###%", "%+1557%"},
      {" 1.241268E+07", "#####.###", "%12412680.000"},
      {" 7", "$###", ""},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatNumberWhole(c.number, c.picture), c.formatted) << c.number << " in " << c.picture;
  EXPECT_EQ(FormatNumberWhole(" 1.241268E+07", "#####.###", " "), " 12412680.000");
  EXPECT_EQ(FormatNumberWhole(" 123.45", "##.##", ""), "123.45");
}

TEST(FitNumber, AWideFigureKeepsItsRightEndAndEveryDigitOrShowsOnlyMarks) {
  struct Case {
    float value;
    const char* picture;
    int roomLeft;
    const char* shown;
    int lead;  // cells before the picture's first cell
  };
  const Case cases[] = {
      // Figures that fit are the picture's text, whatever the room.
      {123456.0f, "######", 0, "123456", 0},
      {-3.0f, "+###%", 0, "  -3%", 0},
      {23.456f, " $##.##", 0, " $23.46", 0},
      {7.0f, "Total", 0, "Total", 0},
      // Wider ones run on leftwards: over the picture's own cells first...
      {124.29f, " $##.##", 0, "%124.29", 0},
      {1234.5f, " ###% ", 1, "%1235% ", 1},
      {1234.5f, " ###% ", 0, " %%%% ", 0},
      // ...then over the room before it.
      {1557.0f, "+###%", 2, "%+1557%", 2},
      {1557.0f, "+###%", 5, "%+1557%", 2},
      {1234567.0f, "######", 2, "%1234567", 2},
      {-123456.0f, "######", 2, "%-123456", 2},
      {9.995f, "#.##", 2, "%10.00", 2},
      {1638500.0f, "###,###", 3, "%1,638,500", 3},
      // Too little room: only marks, never a number with digits lost.
      {1557.0f, "+###%", 1, "%%%%%", 0},
      {1234567.0f, "######", 0, "%%%%%%", 0},
      {134.54f, " $##.##", -1, "%134.54", 0},
      {99999999999.0f, "######.##", 4, "%%%%%%%%%", 0},
  };
  for (const Case& c : cases) {
    const FittedNumber fitted = FitNumber(c.value, c.picture, c.roomLeft);
    EXPECT_EQ(fitted.text(), c.shown) << c.value << " in " << c.picture << " with room " << c.roomLeft;
    EXPECT_EQ(fitted.lead, c.lead) << c.value << " in " << c.picture << " with room " << c.roomLeft;
  }
}

TEST(FormatNumber, AgreesWithPrintNumberForEveryFieldPicture) {
  const char* pictures[] = {"$$###.#", "###,###", "+##.##", "**$#,###.##", "#.#"};
  const float values[] = {0.0f, 0.5f, -7.25f, 1234.567f, 99.95f};
  for (const char* picture : pictures)
    for (float v : values) {
      // A new screen for each number keeps digits of the previous one out of the comparison, and
      // column 20 leaves room for a number that runs on to the left.
      Screen s;
      PrintNumber(s, v, picture, 7, 7, 1, 20);
      std::string printed = ReadScreenText(s, 1, 20, std::string(picture).size());
      std::string formatted = FormatNumber(NumberText(v), picture);
      // None of these pictures contains "%", so finding one means overflow, the one case where the
      // two functions are meant to differ.
      if (formatted.find('%') == std::string::npos) {
        EXPECT_EQ(formatted, printed) << v << picture;
      }
    }
}

// LayValue formats from the float itself; LayNumber from its shortest text.
// Both must lay every float alike: random bit patterns (every exponent, NaN
// and infinities included), values near halves, and amounts as the windows
// show them, through every kind of field.
TEST(LayValue, LaysEveryFloatAsItsShortestTextIsLaid) {
  const std::string pictures[] = {"#",      "###",     "##.#",   "#.##",        ".####",
                                  "+###%",  "$$###.#", "**$#,###.##", "###,###,###", "#.#######",
                                  "###.",   ",###",    "+**##.###",   "##########.##",
                                  "#." + std::string(90, '#')};  // more places than a float has digits
  std::vector<NumericField> fields;
  // The result is dereferenced unchecked, so each picture added to the list must contain a field.
  for (const std::string& p : pictures) fields.push_back(*FindNumericField(p));
  // The fixed seed repeats the same values on every run with the same library, so a failure can be
  // reproduced.
  std::mt19937 random(20261224);
  std::uniform_int_distribution<uint32_t> bits;
  std::uniform_real_distribution<float> amounts(-2e6f, 2e6f);
  std::uniform_int_distribution<int> cents(-200000, 200000);
  // Returns an assertion result instead of a bool so that a failure names the field and the value.
  // The hexadecimal form gives the exact float, which a rounded decimal could hide.
  auto same = [&](float v) {
    for (const NumericField& f : fields) {
      const std::string expected = LayNumber(NumberText(v), f);
      if (LayValue(v, f).text() != expected) return ::testing::AssertionFailure()
             << std::hexfloat << v << " (" << NumberText(v) << ") gives \"" << LayValue(v, f).text()
             << "\", not \"" << expected << "\", in a field of " << f.length;
    }
    return ::testing::AssertionSuccess();
  };
  // Both zeros, the smallest subnormal, the largest magnitudes, infinities and NaN are listed
  // because random patterns would seldom or never hit them.
  for (float v : {0.0f, -0.0f, 0.5f, -0.5f, 9.995f, 0.05f, 0.95f, 999999.5f, 1e-45f,
                  std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                  std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()})
    ASSERT_TRUE(same(v));
  for (int i = 0; i < 100000; ++i) {
    ASSERT_TRUE(same(std::bit_cast<float>(bits(random))));
    ASSERT_TRUE(same(amounts(random)));
    // Dividing by 200 gives steps of 0.005, so odd numerators land on a half of the second
    // decimal: 201 gives 1.005.
    ASSERT_TRUE(same(static_cast<float>(cents(random)) / 200.0f));  // halves of a cent
  }
}

// The seven digits LayValue starts from: the float's exact value rounded to
// nearest, ties to even, worked out in integers and checked against the
// library's conversion.
TEST(SevenDigits, RoundsTheExactValueOfEveryKindOfFloat) {
  struct Case {
    float value;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {std::numeric_limits<float>::denorm_min(), "1401298", -45},
      {std::bit_cast<float>(0x007f'ffffu), "1175494", -38},  // the largest subnormal
      {std::numeric_limits<float>::min(), "1175494", -38},
      {std::numeric_limits<float>::max(), "3402823", 38},
      {1.0f, "1000000", 0},
      {1e7f, "1000000", 7},
      {std::nextafter(1e7f, 0.0f), "9999999", 6},
      {std::nextafter(1e7f, 2e7f), "1000000", 7},  // 10000001: the eighth digit dropped
      {1e10f, "1000000", 10},
      {1e-38f, "9999999", -39},  // a subnormal
      {1e-37f, "1000000", -37},  // 9.99999991e-38: carried into a new power of ten
      {0.01f, "1000000", -2},
      {1e11f, "1000000", 11},
      {999999.9375f, "9999999", 5},
      {0.1f, "1000000", -1},
      {1.0f / 3.0f, "3333333", -1},
      {2.0f / 3.0f, "6666667", -1},
      {1234567.5f, "1234568", 6},   // a tie: up to the even digit
      {1234568.5f, "1234568", 6},   // a tie: the even digit stays
      {279001.75f, "2790018", 5},
      {12345675.0f, "1234568", 7},  // ties on the eighth digit
      {16339025.0f, "1633902", 7},
      {1000.0625f, "1000062", 3},
      {1000.0005493164062f, "1000001", 3},  // a five with more behind it goes up
      {8208.2705078125f, "8208271", 3},
  };
  for (const Case& c : cases) {
    for (float v : {c.value, -c.value}) {
      const detail::SevenDigits d = detail::SevenDigitsOf(v);
      EXPECT_EQ(std::string(d.digit.data(), d.digit.size()), c.digits) << std::hexfloat << v;
      EXPECT_EQ(d.exponent, c.exponent) << std::hexfloat << v;
      EXPECT_EQ(d, detail::SevenDigitsByText(v)) << std::hexfloat << v;
    }
  }
}

TEST(SevenDigits, AgreesWithTheLibraryOnRandomFloats) {
  std::mt19937 random(20270102);
  std::uniform_int_distribution<uint32_t> finite(1, 0x7f7f'ffffu);  // every exponent, subnormals too
  std::uniform_real_distribution<float> amounts(0.0f, 5e6f);
  int differing = 0;
  for (int i = 0; i < 2'000'000 && differing < 10; ++i) {
    for (float v : {std::bit_cast<float>(finite(random)), amounts(random)}) {
      if (v == 0.0f) continue;
      const detail::SevenDigits d = detail::SevenDigitsOf(v);
      if (d == detail::SevenDigitsByText(v)) continue;
      ++differing;
      ADD_FAILURE() << std::hexfloat << v << " gives " << std::string(d.digit.data(), 7) << "e"
                    << d.exponent;
    }
  }
}

TEST(CompilePicture, GivesTheFieldOfEachPictureAndKeepsIt) {
  const CompiledPicture& money = CompilePicture("$$###.##");
  ASSERT_TRUE(money.field.has_value());
  EXPECT_TRUE(money.field->dollar);
  EXPECT_FALSE(CompilePicture("Total").field.has_value());
  // Compiling the same picture again returns the same object, not an equal copy.
  EXPECT_EQ(&CompilePicture("$$###.##"), &money);
  // Many other pictures later, each still compiles to its own field.
  for (int width = 1; width <= 60; ++width) {
    const std::string picture(static_cast<std::size_t>(width), '#');
    EXPECT_EQ(CompilePicture(picture).field->length, static_cast<std::size_t>(width));
  }
  // After sixty other pictures only the content is compared, not the address, so the result may
  // have been compiled anew.
  EXPECT_TRUE(CompilePicture("$$###.##").field->dollar);
}

}  // namespace
}  // namespace pnx
