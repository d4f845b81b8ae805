/*
 * Covers the files that a team saves: the proposal text (.PNX), the user items (.nid), and the job
 * classification as class records (.JCD) and job assignments (.CJD). The first tests call the
 * encoders and decoders on data in memory, with sampleProposal as the sound starting point and
 * proposalWith to damage one number. Later ones go through the disk, and the last ones through
 * ProgramState, where a retrieved proposal also sets the wage unit, item limits and contract
 * length. A theme throughout is that a refused file leaves the caller's data as it was, which the
 * tests check with marks set beforehand.
 */
#include "formats/proposal_file.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/company_files.h"
#include "model/item_refs.h"
#include "support/temp_folder.h"
#include "platform/dosfiles.h"
#include "variables/catalogue.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// Values of every magnitude the shortest-text writer has to handle.
float sampleValue(int n) {
  // The sample repeats every 12 values and the factor every 7, so pairs of the two repeat after
  // 84. For n = 13 this is sample 1 with a factor of 1 + 6/8, giving 1.75.
  static const float kSamples[] = {0.0f, 1.0f, -25.0f, 0.05f, 1.0f / 3.0f, -2.0f / 3.0f, 1.5e7f,
                                   1.234567e-8f, 42.5f, 123456.7f, -0.001234567f, 9999999.0f};
  return kSamples[n % (sizeof kSamples / sizeof kSamples[0])] * (1.0f + static_cast<float>(n % 7) / 8.0f);
}

// A catalogue item's value somewhere between its limits (both included);
// a slot no item uses gets any magnitude.
float slotValue(ItemTable table, int p, int i, int n) {
  // The 2 asks for the limits under dollar wages and has to agree with the wageUnit that
  // sampleProposal sets, or its wages could fall outside what the decoder accepts.
  const ItemLimits* limits = CatalogueItemLimits(table, p, i, 2);
  if (!limits) return sampleValue(n);
  const Bounds b = limits->bounds;
  // Walks from the lower to the upper limit in tenths: n % 11 is 0 at the lower limit and 10 at
  // the upper. With limits of -2 and 2, n = 9 gives 1.6.
  return static_cast<float>(b.lo + (b.hi - b.lo) * (n % 11) / 10.0);
}

ProposalValues sampleProposal() {
  ProposalValues v;
  v.wageUnit = 2;
  // Counts on across the four tables, so neighbouring slots get different values and a shifted
  // read is noticed.
  int n = 0;
  for (int p = 1; p <= 10; ++p)
    for (int i = 1; i <= 8; ++i) v.proposal(p, i) = slotValue(ItemTable::Proposal, p, i, n++);
  for (int p = 1; p <= 2; ++p)
    for (int i = 1; i <= 4; ++i) v.assumption(p, i) = slotValue(ItemTable::Assumption, p, i, n++);
  for (int p = 1; p <= 5; ++p)
    for (int i = 1; i <= 6; ++i) v.option(p, i) = slotValue(ItemTable::Option, p, i, n++);
  for (int k = 1; k <= 6; ++k) v.single(k) = slotValue(ItemTable::Single, 0, k, n++);
  // Job and year can be read from the value: job 1 has 10, 11 and 12 in its three years, job 50
  // has 500, 501 and 502. Mixed-up rows or years therefore show.
  for (int y = 1; y <= 3; ++y)
    for (int j = 1; j <= kJobs; ++j) v.employment(j, y) = static_cast<int16_t>(j * 10 + y - 1);
  return v;
}

// Equal as far as seven significant digits go.
::testing::AssertionResult sameTo7Digits(float expected, float actual) {
  // The tolerance scales with the expected value, so an expected 0 must come back as exactly 0.
  double tolerance = std::fabs(static_cast<double>(expected)) * 5e-7;
  if (std::fabs(static_cast<double>(expected) - actual) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

// A text that ends with the separator gives no empty last line, and an unfinished last line is
// kept. The separator must not be empty, as start would then stay where it is.
std::vector<std::string> splitLines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0, at;
  while ((at = text.find(end, start)) != std::string::npos) {
    lines.push_back(text.substr(start, at - start));
    start = at + end.size();
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Counts words between blanks without checking that they are numbers.
int countNumbers(const std::string& line) {
  std::istringstream in(line);
  std::string t;
  int n = 0;
  while (in >> t) ++n;
  return n;
}

TEST(ProposalText, RoundTripKeepsEveryValueToSevenDigits) {
  ProposalValues v = sampleProposal();
  ProposalValues back;
  Failure error;
  // The assignment inside the check keeps the failure, so that its text can be printed if the
  // check does not hold.
  ASSERT_TRUE((error = DecodeProposalText(EncodeProposalText(v), back)).ok) << error.text();
  EXPECT_EQ(back.wageUnit, 2);
  for (int p = 1; p <= 10; ++p)
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(sameTo7Digits(v.proposal(p, i), back.proposal(p, i))) << p << "," << i;
  for (int p = 1; p <= 2; ++p)
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(sameTo7Digits(v.assumption(p, i), back.assumption(p, i)));
  for (int p = 1; p <= 5; ++p)
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(sameTo7Digits(v.option(p, i), back.option(p, i)));
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(sameTo7Digits(v.single(k), back.single(k)));
  // Head counts are whole numbers and are compared exactly, without the tolerance used for the
  // floats.
  EXPECT_EQ(back.employment, v.employment);
}

TEST(ProposalText, LayoutIsEightCrLfLinesOfBlankEndedNumbers) {
  ProposalValues v = sampleProposal();
  // These three values show the forms of a number: a leading blank where a minus sign would stand,
  // no zero before the point, and an exponent for 1.5e7. They are encoded but not decoded here, so
  // item limits play no part.
  v.proposal(1, 1) = 0.5f;
  v.proposal(1, 2) = -3;
  v.proposal(1, 3) = 1.5e7f;
  std::string text = EncodeProposalText(v);
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::vector<std::string> lines = splitLines(text, "\r\n");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "2 ");
  EXPECT_EQ(lines[1].substr(0, 16), " .5 -3  1.5E+07 ");
  // One wage unit, 10 * 8 proposal, 2 * 4 assumption, 5 * 6 option and 6 single values, then 50
  // head counts for each of three years: 275 numbers in all.
  const int counts[] = {1, 80, 8, 30, 6, 50, 50, 50};
  for (int l = 0; l < 8; ++l) {
    EXPECT_EQ(countNumbers(lines[l]), counts[l]) << "line " << l + 1;
    EXPECT_EQ(lines[l].back(), ' ') << "line " << l + 1;
    EXPECT_EQ(lines[l].find('\n'), std::string::npos);
  }
  EXPECT_EQ(lines[5].substr(0, 9), "10 20 30 ");  // head counts: digits, no leading blank
}

TEST(ProposalText, ValuesThatAreNotNumbersAreSavedAsZero) {
  ProposalValues v = sampleProposal();
  // Without the replacement by zero, the saved text would hold a word that the decoder refuses as
  // not a number. Zero lies within the limits of both items used here, so the text decodes.
  v.single(items::kOverheadChange) = std::nanf("");
  v.option(items::Layoff(1, 1)) = -INFINITY;
  ProposalValues back;
  Failure error;
  ASSERT_TRUE((error = DecodeProposalText(EncodeProposalText(v), back)).ok) << error.text();
  EXPECT_EQ(back.single(items::kOverheadChange), 0);
  EXPECT_EQ(back.option(items::Layoff(1, 1)), 0);
}

TEST(ProposalText, ReaderIgnoresLineBreaks) {
  ProposalValues v = sampleProposal();
  std::string text = EncodeProposalText(v);
  std::string flat;
  for (char c : text) flat += (c == '\r' || c == '\n') ? ' ' : c;
  std::string oneNumberALine;
  // Numbers that were two blanks apart are now separated by an empty line, which the reader must
  // skip too. The end-of-file byte added below may follow the last number.
  for (char c : flat) oneNumberALine += c == ' ' ? '\n' : c;
  ProposalValues a, b;
  Failure error;
  ASSERT_TRUE((error = DecodeProposalText(flat, a)).ok) << error.text();
  ASSERT_TRUE((error = DecodeProposalText(oneNumberALine + "\x1a", b)).ok) << error.text();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.employment, v.employment);
}

// A text of the 275 numbers with token `at` replaced by `token`.
std::string proposalWith(int at, const std::string& token) {
  // The position counts from 0 while the messages count from 1, so position 5 is reported as
  // number 6. Position 0 is the wage unit, 1 to 80 proposal, 81 to 88 assumption, 89 to 118 option
  // and 119 to 124 single values, and 125 to 274 head counts.
  std::istringstream in(EncodeProposalText(sampleProposal()));
  std::string t, out;
  // Joins the numbers with single blanks and drops the line ends, which the reader does not need.
  for (int n = 0; in >> t; ++n) out += (n == at ? token : t) + " ";
  return out;
}

TEST(ProposalText, DamagedTextsAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // The text ends in a blank, CR and LF, so size - 4 is the last digit. The blank found before it
  // marks where the last number starts, and cutting there leaves 274 numbers for the short case
  // below.
  std::string full = EncodeProposalText(sampleProposal());
  // A position follows from the tables: 87 is 81 + 4 + 2, assumption item (2,3). 1E39 fits a
  // double but not a float, and 1E999 fits neither, so the two are refused with different
  // messages.
  const Case cases[] = {
      {"empty", "", "holds 0 numbers where 275 are needed"},
      {"short", full.substr(0, full.rfind(" ", full.size() - 4)), "274 numbers"},
      {"word", proposalWith(5, "abc"), "number 6 (\"abc\") is not a number"},
      {"nan", proposalWith(5, "nan"), "not a number"},
      {"inf", proposalWith(5, "inf"), "not a number"},
      {"hex", proposalWith(5, "0x10"), "not a number"},
      {"two points", proposalWith(5, "1.2.3"), "not a number"},
      {"bare exponent", proposalWith(5, "1E"), "not a number"},
      {"too large for a float", proposalWith(5, "1E39"), "too large"},
      {"too large for a double", proposalWith(5, "1E999"), "out of range"},
      {"wage unit 3", proposalWith(0, "3"), "not a wage unit"},
      {"wage unit -1", proposalWith(0, "-1"), "not a wage unit"},
      {"fractional wage unit", proposalWith(0, "1.5"), "not a whole number"},
      {"fractional head count", proposalWith(130, "12.5"), "not a whole number"},
      {"head count out of range", proposalWith(130, "40000"), "out of range"},
      // Values outside their items' limits; the sample holds dollar wages.
      {"dollar wage", proposalWith(9, "2.5"),
       "number 10, proposal item (2,1) \"Year 1:  Skilled Workers\" 2.5 is outside -2 to 2"},
      {"percent wage in dollars", proposalWith(12, "-20"), "proposal item (2,4) \"Unskilled\" -20 is outside -2 to 2"},
      {"negative COLA", proposalWith(17, "-.5"), "number 18, proposal item (3,1) \"Year 1 COLA\" -.5 is outside 0 to 10"},
      {"profit threshold", proposalWith(25, "31"), "proposal item (4,1) \"Threshold Profits (pretax)\" 31 is outside 0 to 30"},
      {"sunday rate", proposalWith(44, "1.9"), "proposal item (6,4) \"Sunday Rate\" 1.9 is outside 2 to 3"},
      {"attrition", proposalWith(87, "3"), "number 88, assumption item (2,3) \"Attrition\" 3 is outside 4 to 12"},
      {"layoffs above 100 %", proposalWith(89, "101"), "option item (1,1) \"Skilled Trades (#01-10)\" 101 is outside 0 to 100"},
      {"severance weeks", proposalWith(109, "157"), "option item (4,3) \"Maximum Benefit\" 157 is outside 0 to 156"},
      {"Newton jobs", proposalWith(113, "-5"), "option item (5,1) \"Year 1 Jobs\" -5 is outside 0 to 700"},
      {"contract length", proposalWith(119, "4"), "number 120, single item 1 \"Length of Contract\" 4 is outside 0 to 3"},
      {"hiring", proposalWith(122, "-5"), "single item 4 \"Hiring vs. Attrition\" -5 is outside 0 to 200"},
      {"work week", proposalWith(123, "1E-30"), "number 124, single item 5 \"Workweek Scheduling\" 1E-30 is outside 30 to 55"},
      {"negative head count", proposalWith(125, "-1"), "number 126, job 1 year 1 head count -1 is outside 0 to 32767"},
      // Nothing may follow the last number but blanks, line ends and end-of-file bytes.
      {"a number more", full + "7 ", "it holds more than its 275 numbers: number 276 (\"7\") follows the last"},
      {"a line twice", full.substr(0, full.find("\r\n") + 2) + full, "number 276"},
      {"bytes after the end mark", full + "\x1a\x1a" "5", "bytes follow its end-of-file mark"},
      {"a control byte", full + "\x1b[2J", "number 276 (\"\\x1B[2J\") follows the last"},
      {"a form feed", full + "\f", "follows the last"},
  };
  for (const Case& c : cases) {
    ProposalValues out;
    out.wageUnit = 7;  // a sentinel the reader must not touch
    out.proposal(items::kWageSkilledYear1) = 99;
    Failure error;
    EXPECT_FALSE((error = DecodeProposalText(c.text, out)).ok) << c.what;
    // Many of the expected messages are fragments, so the check looks for them inside the full
    // text.
    EXPECT_NE(error.text().find(c.message), std::string::npos) << c.what << ": " << error.text();
    EXPECT_EQ(out.wageUnit, 7) << c.what;
    EXPECT_EQ(out.proposal(items::kWageSkilledYear1), 99) << c.what;
  }
}

TEST(ProposalText, LimitsFollowTheWageUnitAndEdgesAreSound) {
  ProposalValues v = sampleProposal();
  v.wageUnit = 1;
  v.proposal(items::kWageSkilledYear1) = 25;  // percent
  // The next three lines sit exactly on a limit: 700 is the most Newton jobs, 30 the shortest work
  // week and 32767 the largest head count. Limits are included in what is allowed.
  v.option(items::NewtonJobs(3)) = 700;
  v.single(items::kScheduledWeek) = 30;
  v.employment(50, 3) = 32767;
  ProposalValues back;
  Failure error;
  const std::string text = EncodeProposalText(v);
  // Blanks, a line end, a tab and two end-of-file bytes may follow the last number in this order.
  EXPECT_TRUE((error = DecodeProposalText(text + "  \r\n\t\x1a\x1a", back)).ok) << error.text();
  EXPECT_EQ(back.proposal(items::kWageSkilledYear1), 25);
  v.wageUnit = 2;  // the same 25 in dollars per hour is too much
  EXPECT_FALSE((error = DecodeProposalText(EncodeProposalText(v), back)).ok);
  EXPECT_NE(error.text().find("25 is outside -2 to 2"), std::string::npos) << error.text();
}

TEST(ProposalText, AcceptsPlusSignsAndTrailingPoints) {
  ProposalValues out;
  Failure error;
  // A plus sign and a point without digits after it are not what the encoder writes, but both must
  // be read, here as 2.
  ASSERT_TRUE((error = DecodeProposalText(proposalWith(1, "+2.") , out)).ok) << error.text();
  EXPECT_EQ(out.proposal(1, 1), 2.0f);
}

TEST(ProposalText, EveryFormOfNumberReadsAsFromCharsReadsIt) {
  // A slot that holds no catalogue item takes any number.
  int at = 0, page = 0, item = 0;
  // Position 0 in the text is the wage unit, so the item in page p and slot i stands at 1 + (p -
  // 1) * 8 + (i - 1). Both loops stop as soon as a position is found, because at is then no longer
  // 0.
  for (int p = 1; p <= 10 && at == 0; ++p)
    for (int i = 1; i <= 8 && at == 0; ++i)
      if (!CatalogueItemLimits(ItemTable::Proposal, p, i, 2)) at = 1 + (p - 1) * 8 + (i - 1), page = p, item = i;
  ASSERT_NE(at, 0);
  const char* tokens[] = {"0",    "-0",     "7",     "-12",     ".7",      "5.",           "-0.3",
                          "2.675", "0.1",   "+.5",   "99999.99999", "123456789012345", "1234567890123456",
                          "0.000000000000001", "0.0000000000000001", "1E-5", "8.067404E-02", "-3.4E+38"};
  for (const char* token : tokens) {
    ProposalValues out;
    const Failure decoded = DecodeProposalText(proposalWith(at, token), out);
    ASSERT_TRUE(decoded.ok) << token << ": " << decoded.text();
    // std::from_chars does not take a leading plus sign, so it is skipped before the reference
    // value is read.
    const std::string_view digits = token[0] == '+' ? token + 1 : token;
    // std::from_chars leaves its target alone when it fails, so the variable starts with a
    // definite value.
    double expected = 1;
    std::from_chars(digits.data(), digits.data() + digits.size(), expected);
    const float read = out.proposal(page, item);
    // An exact comparison: the value read must be the very float that the nearest double converts
    // to.
    EXPECT_EQ(read, static_cast<float>(expected)) << token;
    // 0 and -0 compare equal, so the sign is checked on its own for the token -0.
    EXPECT_EQ(std::signbit(read), std::signbit(expected)) << token;
  }
}

TEST(UserItemFile, RecordsAre68BytesFieldByField) {
  UserItems items;
  items(2).unused0 = 0x0102;
  // Eleven characters in a field of 30, so the file and the decoded record hold 19 blanks after
  // them.
  items(2).description = "Dental plan";
  for (int y = 1; y <= 3; ++y) {
    items(2).lumpSum(y) = static_cast<float>(y);
    items(2).perWorker(y) = static_cast<float>(10 * y);
    items(2).perHour(y) = static_cast<float>(20 * y);
  }
  Bytes data = EncodeUserItemFile(items);
  // Five records of 68 bytes: a 2-byte number, 30 characters of text and nine floats of 4 bytes.
  // Item 2 therefore starts at byte 68.
  ASSERT_EQ(data.size(), 340u);
  const uint8_t* r = &data[68];
  EXPECT_EQ(r[0], 0x02);
  EXPECT_EQ(r[1], 0x01);
  EXPECT_EQ(getText(r + 2, 30), "Dental plan" + std::string(19, ' '));
  // Lump sums start at 32, costs per worker at 44 and costs per hour at 56, three years each. Some
  // amounts occur in two groups, but no two neighbouring floats are equal.
  const std::pair<int, float> floats[] = {{32, 1}, {36, 2}, {40, 3}, {44, 10}, {48, 20},
                                          {52, 30}, {56, 20}, {60, 40}, {64, 60}};
  for (auto [offset, value] : floats) EXPECT_EQ(getF32(r + offset), value) << "offset " << offset;
  EXPECT_EQ(getText(&data[0] + 2, 30), std::string(30, ' '));  // unused records stay blank

  UserItems back;
  Failure error;
  ASSERT_TRUE((error = DecodeUserItemFile(data, back)).ok) << error.text();
  EXPECT_EQ(back(2).description, "Dental plan" + std::string(19, ' '));
  EXPECT_EQ(back(2).perHour, items(2).perHour);
  // Item 1 was left blank, and a record with a blank description does not count as in use after
  // reading.
  EXPECT_FALSE(back(1).inUse());
}

TEST(UserItemFile, AmountsOutsideWhatTheExerciseCanMeanAreRefused) {
  struct Case {
    std::size_t offset;  // in the file
    float value;
    const char* message;
  };
  // Offsets are 68 * (item - 1) + field: 68 * 1 + 40 is the third lump sum of item 2. Costs per
  // hour are held to -100 to 100, far tighter than the other amounts.
  const Case cases[] = {
      {68 * 0 + 32, NAN, "user item 1: lump sum, year 1 NaN is outside -100000 to 100000"},
      {68 * 1 + 40, 3.4e38f, "user item 2: lump sum, year 3 3.4E+38 is outside -100000 to 100000"},
      {68 * 2 + 48, -2e11f, "user item 3: cost per worker, year 2 -2E+11 is outside -100000 to 100000"},
      {68 * 4 + 64, INFINITY, "user item 5: cost per hour, year 3 INF is outside -100 to 100"},
      // Within what a float holds, but no cost an hour worked can mean.
      {68 * 3 + 56, 1e10f, "user item 4: cost per hour, year 1 1E+10 is outside -100 to 100"},
  };
  for (const Case& c : cases) {
    Bytes data = EncodeUserItemFile(UserItems{});
    putF32(&data[c.offset], c.value);
    UserItems out;
    out(1).description = "keep me";
    Failure error;
    EXPECT_FALSE((error = DecodeUserItemFile(data, out)).ok) << c.message;
    EXPECT_EQ(error.text(), c.message);
    EXPECT_EQ(out(1).description, "keep me");
  }
  // Amounts exactly on a limit are accepted, on both the positive and the negative side.
  UserItems edges;
  edges(1).lumpSum(1) = 100000;
  edges(1).perWorker(2) = -100000;
  edges(1).perHour(3) = -100;
  UserItems out;
  Failure error;
  EXPECT_TRUE((error = DecodeUserItemFile(EncodeUserItemFile(edges), out)).ok) << error.text();
}

TEST(UserItemFile, ShortOrNonNumericFilesAreRefused) {
  Bytes data = EncodeUserItemFile(UserItems{});
  UserItems out;
  out(1).description = "keep me";
  Failure error;
  // One byte less than the 340 needed. The full data is kept, so that the NaN set next is refused
  // for its value and not for its length.
  Bytes shortData(data.begin(), data.end() - 1);
  EXPECT_FALSE((error = DecodeUserItemFile(shortData, out)).ok);
  EXPECT_NE(error.text().find("339 bytes"), std::string::npos) << error.text();
  putF32(&data[68 * 4 + 40], std::nanf(""));
  EXPECT_FALSE((error = DecodeUserItemFile(data, out)).ok);
  EXPECT_NE(error.text().find("user item 5"), std::string::npos) << error.text();
  EXPECT_EQ(out(1).description, "keep me");
}

ClassTable sampleClasses() {
  ClassTable classes;
  for (int c = 1; c <= kClasses; ++c) {
    classes(c).unused0 = static_cast<int16_t>(c);
    // Pads the text to the 30 characters of the field: for class 12 that is 6 + 2 + 22. Without
    // the padding, the decoded description would not equal the one set here.
    classes(c).description = "Class " + std::to_string(c) + std::string(30 - 6 - std::to_string(c).size(), ' ');
    classes(c).skill = c <= 6 ? "YES " : "NO  ";
    classes(c).employees = static_cast<int16_t>(c * 3);
    // The minimum stays 1 below the maximum for each class, from 8.25 and 9.25 to 14 and 15, so
    // the table passes the bounds and order checks.
    classes(c).minRate = 8.0f + c * 0.25f;
    classes(c).maxRate = 9.0f + c * 0.25f;
  }
  return classes;
}

TEST(JobClassFiles, ClassRecordsAre24By54Bytes) {
  ClassTable classes = sampleClasses();
  Bytes data = EncodeClassRecordsFile(classes);
  ASSERT_EQ(data.size(), 1296u);
  for (int c = 1; c <= kClasses; ++c) {
    uint8_t record[54];
    EncodeClass(classes(c), record);
    // Compares with the single-record encoder, so the file must be the 24 records back to back
    // with nothing between them.
    EXPECT_TRUE(std::equal(record, record + 54, &data[54 * (c - 1)])) << "class " << c;
  }
  EXPECT_EQ(getF32(&data[54 * 23 + 38]), classes(24).minRate);  // minRate at offset 38
  ClassTable back;
  Failure error;
  ASSERT_TRUE((error = DecodeClassRecordsFile(data, back)).ok) << error.text();
  for (int c = 1; c <= kClasses; ++c) {
    EXPECT_EQ(back(c).description, classes(c).description);
    EXPECT_EQ(back(c).maxRate, classes(c).maxRate);
  }
  data.pop_back();
  EXPECT_FALSE((error = DecodeClassRecordsFile(data, back)).ok);
  EXPECT_NE(error.text().find("1295 bytes"), std::string::npos) << error.text();
}

// NAME.JCD holds CLASS.REC's records and is held to the same bounds.
TEST(JobClassFiles, ClassRecordsOutsideTheirBoundsAreRefused) {
  struct Case {
    int klass;
    float minRate, maxRate;
    const char* message;
  };
  // In the last case both rates lie within .01 to 1000, and the refusal comes from their order
  // alone.
  const Case cases[] = {
      {1, -1, 9, "rate class 1: minimum rate -1 is outside .01 to 1000"},
      {7, 10, 3.4e38f, "rate class 7: maximum rate 3.4E+38 is outside .01 to 1000"},
      {24, 12, 11, "rate class 24: minimum rate 12 is above the maximum rate 11"},
  };
  for (const Case& c : cases) {
    ClassTable classes = sampleClasses();
    classes(c.klass).minRate = c.minRate;
    classes(c.klass).maxRate = c.maxRate;
    ClassTable out;
    out(1).employees = 5;
    Failure error;
    EXPECT_FALSE((error = DecodeClassRecordsFile(EncodeClassRecordsFile(classes), out)).ok) << c.message;
    EXPECT_EQ(error.text(), c.message);
    EXPECT_EQ(out(1).employees, 5);
  }
}

TEST(JobClassFiles, AssignmentIsOneLineOfFiftyNumbers) {
  Table1<int16_t, 1, kJobs> rateClass;
  // Runs through the classes from 2 up to 24 and wraps to 1 at job 24, so each class occurs at
  // least twice among the 50 jobs.
  for (int j = 1; j <= kJobs; ++j) rateClass(j) = static_cast<int16_t>(j % 24 + 1);
  std::string text = EncodeJobClassText(rateClass);
  EXPECT_EQ(text.substr(0, 6), "2 3 4 ");
  EXPECT_EQ(text.back(), ' ');
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(countNumbers(text), 50);
  Table1<int16_t, 1, kJobs> back;
  Failure error;
  ASSERT_TRUE((error = DecodeJobClassText(text, back)).ok) << error.text();
  EXPECT_EQ(back, rateClass);

  for (const char* bad : {"0", "25", "-1", "x"}) {
    // Dropping the first four characters removes "2 3 ", the first two numbers, and two new ones
    // take their place. The count stays 50, so the refusal has to come from the value of number 2.
    std::string damaged = "1 " + std::string(bad) + " " + text.substr(4);
    Table1<int16_t, 1, kJobs> out;
    out(1) = 9;
    EXPECT_FALSE((error = DecodeJobClassText(damaged, out)).ok) << bad;
    EXPECT_NE(error.text().find("number 2"), std::string::npos) << error.text();
    EXPECT_EQ(out(1), 9);
  }
  EXPECT_FALSE((error = DecodeJobClassText("1 2 3", back)).ok);
  EXPECT_NE(error.text().find("holds 3 numbers where 50"), std::string::npos) << error.text();
  // The text already ends in a blank, so the 7 becomes a number of its own, the 51st, instead of
  // lengthening the last one.
  EXPECT_FALSE((error = DecodeJobClassText(text + "7", back)).ok);
  EXPECT_NE(error.text().find("number 51 (\"7\") follows the last"), std::string::npos) << error.text();
  EXPECT_TRUE((error = DecodeJobClassText(text + "\r\n\x1a", back)).ok) << error.text();
}

class ProposalFilesOnDisk : public ::testing::Test {
 protected:
  // Gives the path without an extension, as the read and write functions add their own.
  std::string name(const std::string& base) const { return (dir_ / base).string(); }
  void write(const std::string& file, const std::string& text) const {
    // Binary mode keeps line ends and control bytes as given. The stream is a temporary that
    // closes at the end of the statement, so the file is complete when this returns.
    std::ofstream(dir_ / file, std::ios::binary) << text;
  }
  testing::TempFolder dir_{"proposal"};
};

TEST_F(ProposalFilesOnDisk, SavedProposalReadsBackWithItsUserItems) {
  ProposalValues v = sampleProposal();
  UserItems items;
  items(3).description = "Tool allowance";
  items(3).perWorker(2) = 120;
  ASSERT_TRUE(WriteProposalFiles(name("TEAM1"), v, items, true).ok);
  EXPECT_TRUE(fs::exists(dir_ / "TEAM1.PNX"));
  EXPECT_EQ(fs::file_size(dir_ / "TEAM1.nid"), 340u);

  ProposalValues back;
  UserItems backItems;
  bool itemsRead = false;
  // Asks for the name in lower case although the files were written in upper case.
  Failure outcome = ReadProposalFiles(name("team1"), back, backItems, itemsRead);
  ASSERT_TRUE(outcome.ok) << outcome.text();
  EXPECT_TRUE(itemsRead);
  EXPECT_EQ(back.employment, v.employment);
  EXPECT_EQ(backItems(3).perWorker(2), 120);
}

TEST_F(ProposalFilesOnDisk, NoUserItemFileUnlessAsked) {
  ASSERT_TRUE(WriteProposalFiles(name("A"), sampleProposal(), UserItems{}, false).ok);
  EXPECT_FALSE(UserItemFileExists(name("A")));
  UserItems items;
  items(1).description = "untouched";
  ProposalValues back;
  // Starts as true, so the reader has to clear it itself when there is no user item file.
  bool itemsRead = true;
  ASSERT_TRUE(ReadProposalFiles(name("A"), back, items, itemsRead).ok);
  EXPECT_FALSE(itemsRead);
  EXPECT_EQ(items(1).description, "untouched");
}

TEST_F(ProposalFilesOnDisk, BadFilesGiveAMessageAndChangeNothing) {
  // The sound GOOD.PNX is paired with a bad user item file, so the decoded proposal must be held
  // back until the items have been read as well.
  write("SHORT.PNX", "1 2 3 \r\n");
  write("GOOD.PNX", EncodeProposalText(sampleProposal()));
  write("GOOD.NID", std::string(100, 'x'));  // found without regard to case
  // The string is split before the c, because a hex escape takes in every hex digit that follows
  // and would swallow it.
  write("ESCAPE.PNX", "1 \x1b]0;owned\x07\x1b" "c 3");  // a terminal title and a reset
  struct Case {
    const char* base;
    const char* message;
  };
  const Case cases[] = {{"MISSING", "MISSING.PNX could not be read: file not found"},
                        {"SHORT", "SHORT.PNX is not a sound proposal file: it holds 3 numbers"},
                        {"GOOD", "GOOD.nid is not a sound user item file: it holds 100 bytes"},
                        {"ESCAPE", "number 2 (\"\\x1B]0;owned\\x07\\x1Bc\") is not a number"}};
  for (const Case& c : cases) {
    ProposalValues values;
    values.wageUnit = 9;
    UserItems items;
    items(1).description = "kept";
    bool itemsRead = false;
    Failure outcome = ReadProposalFiles(name(c.base), values, items, itemsRead);
    EXPECT_FALSE(outcome.ok) << c.base;
    EXPECT_NE(outcome.text().find(c.message), std::string::npos) << outcome.text();
    // The message shows such bytes as visible escapes like \x1B, so printing it cannot send
    // control codes to a terminal.
    EXPECT_EQ(outcome.text().find_first_of("\x07\x1b"), std::string::npos) << c.base;
    EXPECT_EQ(values.wageUnit, 9) << c.base;
    EXPECT_EQ(items(1).description, "kept") << c.base;
  }
}

TEST_F(ProposalFilesOnDisk, JobClassificationRoundTripAndDamage) {
  ClassTable classes = sampleClasses();
  JobTable jobs;
  // Counts the other way round from the assignment test above: job 1 gets 23, job 23 gets 1 and
  // job 24 gets 24, so the values stay within 1 to 24.
  for (int j = 1; j <= kJobs; ++j) jobs(j).rateClass = static_cast<int16_t>(25 - (j % 24 + 1));
  ASSERT_TRUE(WriteJobClassFiles(name("JOBS1"), classes, jobs).ok);
  EXPECT_EQ(fs::file_size(dir_ / "JOBS1.JCD"), 1296u);

  ClassTable backClasses;
  JobTable backJobs;
  Failure outcome = ReadJobClassFiles(name("JOBS1"), backClasses, backJobs);
  ASSERT_TRUE(outcome.ok) << outcome.text();
  for (int j = 1; j <= kJobs; ++j) EXPECT_EQ(backJobs(j).rateClass, jobs(j).rateClass);
  EXPECT_EQ(backClasses(5).minRate, classes(5).minRate);

  // The class file written above is still sound, and the assignment alone is now short. Both
  // tables must stay at their initial zeros, so neither may be filled before both files are read.
  write("JOBS1.CJD", "1 2 3 ");  // a short assignment leaves the classes alone too
  ClassTable untouched;
  JobTable untouchedJobs;
  outcome = ReadJobClassFiles(name("JOBS1"), untouched, untouchedJobs);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.text().find("JOBS1.CJD is not a sound job assignment file"), std::string::npos)
      << outcome.text();
  EXPECT_EQ(untouched(5).minRate, 0);
  EXPECT_EQ(untouchedJobs(1).rateClass, 0);
}

// The program's state after a fresh start: catalogue defaults, percent.
struct ProgramState {
  VariablesState vars;
  ConfigurationState config;
  ModelState model;
  ProgramState() {
    ResetItems(vars, ItemColours{});
    LoadCatalogue(vars);
    ApplyWageUnitRule(vars, config.wageUnit);
    ApplyContractLength(vars, config.contractYears);
    // Year 0 is filled as well, which lets a test tell the years that a file replaces from the one
    // it leaves alone.
    for (int j = 1; j <= kJobs; ++j)
      for (int y = 0; y <= 3; ++y) model.results.Employment(j, y) = 20;
  }
};

TEST_F(ProposalFilesOnDisk, RetrievingADollarProposalSwitchesTheWageItemsToDollars) {
  ProgramState saved;
  ChangeWageUnit(saved.vars, saved.config.wageUnit, 2);
  // Both wages lie within the dollar limits of -2 to 2 and the other values set here differ from a
  // fresh state, so finding them later proves that they came from the file.
  saved.vars.ProposalItems(items::kWageSkilledYear1).value = 0.35f;
  saved.vars.ProposalItems(items::kWageUnskilledYear2).value = -1.25f;
  saved.vars.SingleItems(items::kContractLength).value = 2;
  saved.vars.OptionItems(items::NewtonJobs(2)).value = 123;
  saved.model.results.Employment(7, 3) = 11;
  ASSERT_TRUE(SaveProposal(name("DOLLARS"), saved.vars, saved.config, saved.model.results).ok);

  ProgramState s;
  // The receiving program starts in percent, so the change to dollars checked below can come from
  // the retrieval alone.
  ASSERT_EQ(s.config.wageUnit, 1);
  Failure outcome = RetrieveProposal(name("DOLLARS"), s.vars, s.config, s.model.results);
  ASSERT_TRUE(outcome.ok) << outcome.text();
  EXPECT_EQ(s.config.wageUnit, 2);
  // The barWidth of item (2,1) carries the wage unit: 2 for dollars, 1 for percent.
  EXPECT_EQ(s.vars.ProposalItems(items::kWageSkilledYear1).barWidth, 2);
  const WageUnitForm& dollars = WageUnitFormFor(2);
  for (int i = 1; i <= 6; ++i) {
    const InputItem& item = s.vars.ProposalItems(2, i);
    EXPECT_EQ(item.maximum, dollars.maximum) << i;
    EXPECT_EQ(item.minimum, dollars.minimum) << i;
    EXPECT_EQ(item.step, dollars.step) << i;
    // Compares just the leading part, so an item's format may be longer than the one in the form.
    EXPECT_EQ(item.format.substr(0, dollars.format.size()), dollars.format) << i;
  }
  EXPECT_EQ(s.vars.ProposalItems(items::kWageSkilledYear1).value, 0.35f);
  EXPECT_EQ(s.vars.ProposalItems(items::kWageUnskilledYear2).value, -1.25f);
  EXPECT_EQ(s.vars.OptionItems(items::NewtonJobs(2)).value, 123);
  EXPECT_EQ(s.model.results.Employment(7, 3), 11);
  EXPECT_EQ(s.model.results.Employment(7, 0), 20);  // year 0 is not in the file
  // The contract length read hides the third year again.
  EXPECT_EQ(s.config.contractYears, 2);
  // With a contract of two years, the page break moves to the first item of the third year. The
  // second-year item before it must still show, and the COLA page is cut at its third year in the
  // same way.
  EXPECT_FALSE(EndsPage(s.vars.ProposalItems(items::kWageUnskilledYear2)));
  EXPECT_TRUE(EndsPage(s.vars.ProposalItems(items::kWageSkilledYear3)));
  EXPECT_TRUE(EndsPage(s.vars.ProposalItems(items::Cola(3))));
}

TEST_F(ProposalFilesOnDisk, AnUnsetWageUnitIsRetrievedAsPercent) {
  ProgramState saved;
  saved.vars.ProposalItems(items::kWageSkilledYear1).value = 4;
  ASSERT_TRUE(SaveProposal(name("UNSET"), saved.vars, saved.config, saved.model.results).ok);
  std::ifstream in(dir_ / "UNSET.PNX", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // Makes sure that the unit is the single digit 1, as the next line swaps exactly one character
  // for a 0.
  ASSERT_EQ(text.substr(0, 2), "1 ");
  write("UNSET.PNX", "0" + text.substr(1));

  ProgramState s;
  // Starts in dollars, so the 1 expected below must come from the file. The saved wage of 4 would
  // break the dollar limit of 2, so a unit of 0 has to use the percent limits too.
  s.config.wageUnit = 2;
  Failure outcome = RetrieveProposal(name("UNSET"), s.vars, s.config, s.model.results);
  ASSERT_TRUE(outcome.ok) << outcome.text();
  EXPECT_EQ(s.config.wageUnit, 1);
  EXPECT_EQ(s.vars.ProposalItems(items::kWageSkilledYear1).barWidth, 1);
  EXPECT_EQ(s.vars.ProposalItems(items::kWageSkilledYear1).maximum, WageUnitFormFor(1).maximum);
  EXPECT_EQ(s.vars.ProposalItems(items::kWageSkilledYear1).value, 4);
}

TEST_F(ProposalFilesOnDisk, SaveWritesTheUnitItemTwoOneCarries) {
  ProgramState s;
  s.config.wageUnit = 0;  // never set: saved as percent
  ASSERT_TRUE(SaveProposal(name("UNIT"), s.vars, s.config, s.model.results).ok);
  std::ifstream in(dir_ / "UNIT.PNX", std::ios::binary);
  std::string first;
  std::getline(in, first);
  // std::getline removes the line feed but leaves the carriage return. The unit is 1 although the
  // configuration holds 0, because item (2,1) is still in percent.
  EXPECT_EQ(first, "1 \r");
}

TEST_F(ProposalFilesOnDisk, UserItemFileOnlyForTeamsThatAddedOne) {
  ProgramState s;
  ASSERT_TRUE(SaveProposal(name("NOITEMS"), s.vars, s.config, s.model.results).ok);
  EXPECT_FALSE(UserItemFileExists(name("NOITEMS")));
  // A next item number of 2 means that item 1 has been added, and this is what makes the save
  // write a user item file.
  s.vars.nextUserItem = 2;
  s.vars.userItems(1).description = "Safety shoes";
  ASSERT_TRUE(SaveProposal(name("ITEMS"), s.vars, s.config, s.model.results).ok);
  EXPECT_TRUE(UserItemFileExists(name("ITEMS")));
  // An existing user item file is kept up to date even without new items.
  ProgramState other;
  write("OLD.nid", std::string(340, '\0'));
  ASSERT_TRUE(SaveProposal(name("OLD"), other.vars, other.config, other.model.results).ok);
  EXPECT_EQ(fs::file_size(dir_ / "OLD.nid"), 340u);

  ProgramState back;
  ASSERT_TRUE(RetrieveProposal(name("ITEMS"), back.vars, back.config, back.model.results).ok);
  // Compares 12 characters, the length of the text set above, because a description read from a
  // file is padded to its field.
  EXPECT_EQ(back.vars.userItems(1).description.substr(0, 12), "Safety shoes");
}

TEST_F(ProposalFilesOnDisk, DamagedProposalLeavesTheProgramStateAlone) {
  ProgramState saved;
  ChangeWageUnit(saved.vars, saved.config.wageUnit, 2);
  ASSERT_TRUE(SaveProposal(name("BAD"), saved.vars, saved.config, saved.model.results).ok);
  std::ifstream in(dir_ / "BAD.PNX", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // If no " 7 " were found, replace would throw on the position npos, so the test cannot pass with
  // an undamaged file.
  text.replace(text.find(" 7 "), 3, " x ");  // a default holiday count turned into a word
  write("BAD.PNX", text);

  ProgramState s;
  // Differs from the default of 7, so a reset to the catalogue's value would show as well as a
  // partial load.
  s.vars.ProposalItems(items::kHolidays).value = 12;
  Failure outcome = RetrieveProposal(name("BAD"), s.vars, s.config, s.model.results);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.text().find("is not a number"), std::string::npos) << outcome.text();
  // The damaged file was saved in dollars, so the unit and the wage limits would have changed if
  // they were applied before the rest of the text was checked.
  EXPECT_EQ(s.config.wageUnit, 1);
  EXPECT_EQ(s.vars.ProposalItems(items::kWageSkilledYear1).maximum, WageUnitFormFor(1).maximum);
  EXPECT_EQ(s.vars.ProposalItems(items::kHolidays).value, 12);
}

TEST_F(ProposalFilesOnDisk, RetrievedJobClassificationAsksForARecount) {
  ProgramState s;
  s.model.classes = sampleClasses();
  for (int j = 1; j <= kJobs; ++j) s.model.jobs(j).rateClass = 3;
  ASSERT_TRUE(SaveJobClassification(name("JC"), s.model).ok);
  ModelState back;
  ASSERT_TRUE(RetrieveJobClassification(name("JC"), back).ok);
  // Success sets the flag, while the failed retrieval below leaves it false along with the rest of
  // the model.
  EXPECT_TRUE(back.recountClasses);
  EXPECT_EQ(back.jobs(50).rateClass, 3);
  ModelState missing;
  EXPECT_FALSE(RetrieveJobClassification(name("NONE"), missing).ok);
  EXPECT_FALSE(missing.recountClasses);
}

}  // namespace
}  // namespace pnx
