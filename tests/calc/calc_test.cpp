/*
 * Checks the pnxcalc command at two levels. The first tests call the argument parser and the table
 * writers in process, on small tables whose right answers can be worked out by hand. The later
 * ones run the built binary through a fixture that copies the built sample kit into a temporary
 * folder, then judge it by exit status, standard output, standard error and the files it leaves.
 * Both levels read JSON output back with a small strict parser, so malformed output fails as
 * surely as a wrong figure. The binary and the kit must have been built before the fixture's tests
 * can run.
 */
#include "calc/calc.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "calc/calc_compare.h"
#include "formats/proposal_file.h"
#include "formats/company_files.h"
#include "platform/cp437.h"
#include "platform/dosfiles.h"
#include "model/item_refs.h"
#include "support/temp_folder.h"
#include "variables/catalogue.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// --- a tiny JSON reader: enough to prove the output parses and to look inside --

struct Json {
  // There is no boolean kind: the reader takes no true or false, so output that held one would
  // fail to parse.
  enum Kind { Null, Number, String, Array, Object } kind = Null;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  // Tests reach members in two ways. On a const Json they use at(), which throws for a missing key
  // and so fails the test; on a mutable root they use operator[], which adds an empty Null entry,
  // and the check that follows then fails on its kind, text or size.
  std::map<std::string, Json> members;
};

// A recursive-descent parser with a single cursor, i_, that moves forward and is never set back.
// Each reading method leaves the cursor just past what it took and returns false at the first
// error, which ends the whole parse. A reader serves one parse, since nothing resets the cursor.
class JsonReader {
 public:
  explicit JsonReader(const std::string& s) : s_(s) {}
  // The text must be used up: after the value only white space may remain, so output with
  // something appended, such as "{} x", is refused although its first value is sound.
  bool parse(Json& out) {
    bool ok = value(out);
    blanks();
    return ok && i_ == s_.size();
  }

 private:
  // The cast matters because isspace is undefined for negative values, and a byte from 0x80 up is
  // negative where char is signed.
  void blanks() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Skips white space, then takes c if it comes next. On a mismatch the cursor stays on the other
  // character, so callers can use this as a question: array() asks for a comma, and when there is
  // none asks for the closing bracket at the same place.
  bool eat(char c) {
    blanks();
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  // Chooses by the first character that is not blank. Numbers are the fallback, so words such as
  // nan, inf, true or false end up in number(), which finds no digit and refuses them. This is how
  // a non-finite value printed as it stands would be caught.
  bool value(Json& v) {
    blanks();
    if (i_ >= s_.size()) return false;
    char c = s_[i_];
    if (c == '{') return object(v);
    if (c == '[') return array(v);
    // The comma operator sets the kind first and then returns what string() says, so a broken
    // string still fails the parse.
    if (c == '"') return v.kind = Json::String, string(v.text);
    // compare() shortens its range at the end of the text, so a cut-off "nul" is simply unequal
    // and goes on to fail as a number.
    if (s_.compare(i_, 4, "null") == 0) return i_ += 4, v.kind = Json::Null, true;
    return number(v);
  }
  // Reads a quoted string and appends its unescaped characters to out, so the caller passes an
  // empty one. Both labels and object keys come through here.
  bool string(std::string& out) {
    if (!eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      // JSON demands that characters below 32 be escaped, so a raw tab or line break inside a
      // label fails the parse. The cast keeps the bytes of UTF-8 text, 0x80 and up, from looking
      // like small negative numbers.
      if (static_cast<unsigned char>(s_[i_]) < 32) return false;
      if (s_[i_] != '\\') {
        out += s_[i_++];
        continue;
      }
      if (++i_ >= s_.size()) return false;
      char e = s_[i_++];
      if (e == '"' || e == '\\' || e == '/') {
        out += e;
      } else if (e == 'u' && i_ + 4 <= s_.size()) {
        unsigned long code = std::strtoul(s_.substr(i_, 4).c_str(), nullptr, 16);
        if (code >= 0x80) return false;  // only control characters are escaped
        out += static_cast<char>(code);
        i_ += 4;
      } else {
        return false;
      }
    }
    // The loop stops at a quote or at the end of the text, and this tells them apart: an
    // unterminated string has no quote left to take.
    return eat('"');
  }
  bool number(Json& v) {
    // JSON's grammar: -?(0|[1-9]d*)(.d+)?([eE][+-]?d+)?
    std::size_t start = i_;
    // Returns how many digits it passed, because the grammar wants at least one in the whole part,
    // after a point and after an exponent sign. "1." and "1e+" therefore fail.
    auto digits = [&] {
      std::size_t n = 0;
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_, ++n;
      return n;
    };
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    // A leading zero stands alone. In "012" the number ends after the 0, and the 1 left over makes
    // the caller fail when it looks for a comma or a closing bracket.
    if (i_ < s_.size() && s_[i_] == '0') ++i_;
    else if (digits() == 0) return false;
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      if (digits() == 0) return false;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (digits() == 0) return false;
    }
    v.kind = Json::Number;
    // strtod accepts more than JSON does, such as "inf" or hex, so it is given just the slice that
    // the grammar above has passed.
    v.number = std::strtod(s_.substr(start, i_ - start).c_str(), nullptr);
    return true;
  }
  // Called with the cursor on the opening bracket, which is why the result of the first eat is not
  // looked at. A comma must be followed by another value: in "[1,]" value() meets the bracket and
  // fails.
  bool array(Json& v) {
    v.kind = Json::Array;
    eat('[');
    if (eat(']')) return true;
    do {
      // The element is added first and filled in place. Parsing it grows only its own nested
      // containers, not this vector, so the reference from back() stays valid meanwhile.
      v.items.emplace_back();
      if (!value(v.items.back())) return false;
    } while (eat(','));
    return eat(']');
  }
  // Works as array() does, with a quoted key and a colon before each value. A comma with no key
  // after it, as in {"a":1,}, fails because string() finds no opening quote.
  bool object(Json& v) {
    v.kind = Json::Object;
    eat('{');
    if (eat('}')) return true;
    do {
      std::string key;
      blanks();
      if (!string(key) || !eat(':')) return false;
      if (!value(v.members[key])) return false;
    } while (eat(','));
    return eat('}');
  }
  // A reference, not a copy: the text must outlive the reader. A temporary passed in the same
  // expression as parse() lasts until that expression ends, which is enough.
  const std::string& s_;
  std::size_t i_ = 0;
};

// The order counts as well as the names. ResultTableList is compared with this list position by
// position, and the tests below pick tables by index from 0: Produce is 10, IncomeS 11 and
// maxRate1 18.
const char* const kTableNames[] = {"Employment", "Wages",   "Cola",           "EmpDist",      "Layoffs",
                                   "VSPEmp",     "AvgTenure", "Hours",        "LabCost",      "ProductivityGain",
                                   "Produce",    "IncomeS", "ALabCost",       "Paystub",      "BenefitSummary",
                                   "SeverancePay", "RealNetBase", "minRate1", "maxRate1"};

// --- arguments -------------------------------------------------------------------

TEST(CalcArguments, GoodArgumentsAreRead) {
  CalcOptions o;
  // The numbers differ from the defaults checked below, mode 7 against 8 for instance, so an
  // option that was accepted but not stored would show. Equipment 3, job 53 and period 4 are the
  // upper ends of their ranges; the next test goes one step past the last two.
  const Failure parsed = ParseCalcArguments({"--dir", "kit", "--proposal", "TEAM1", "--equipment", "3", "--job",
                                             "53", "--period", "4", "--mode", "7", "--json", "-"},
                                            o);
  ASSERT_TRUE(parsed.ok) << parsed.text();
  EXPECT_EQ(o.dir, "kit");
  EXPECT_EQ(o.proposal, "TEAM1");
  EXPECT_EQ(o.equipment, 3);
  EXPECT_EQ(o.jobSelection, 53);
  EXPECT_EQ(o.payPeriod, 4);
  EXPECT_EQ(o.mode, 7);
  EXPECT_EQ(o.json, "-");

  CalcOptions defaults;
  ASSERT_TRUE(ParseCalcArguments({}, defaults).ok);
  EXPECT_EQ(defaults.dir, ".");
  EXPECT_EQ(defaults.equipment, 1);
  EXPECT_EQ(defaults.jobSelection, 0);
  EXPECT_EQ(defaults.payPeriod, 0);
  EXPECT_EQ(defaults.mode, 8);
  EXPECT_TRUE(defaults.json.empty());
  // Parsed into the object already used, to show that --help is accepted on its own and merely
  // raises a flag for the caller.
  ASSERT_TRUE(ParseCalcArguments({"--help"}, defaults).ok);
  EXPECT_TRUE(defaults.help);
}

TEST(CalcArguments, BadArgumentsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The numbers sit just outside their ranges: 54 after 53, and 0 and 11 around 1 to 10. "7x" and
  // " 7" show that the whole argument must be a number, where a plain atoi would have read 7 from
  // both.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown argument \"--frobnicate\""},
      {{"TEAM1"}, "unknown argument"},
      {{"--job"}, "--job needs a value"},
      {{"--dir", ""}, "--dir needs a value"},
      {{"--job", "54"}, "--job takes a job selection from 0 to 53, not \"54\""},
      {{"--job", "-1"}, "not \"-1\""},
      {{"--equipment", "0"}, "--equipment takes 1, 2 or 3"},
      {{"--period", "5"}, "--period takes a pay period"},
      {{"--mode", "0"}, "--mode takes a run mode"},
      {{"--mode", "11"}, "--mode takes a run mode"},
      {{"--mode", "7x"}, "not \"7x\""},
      {{"--mode", " 7"}, "not \" 7\""},
  };
  for (const Case& c : cases) {
    CalcOptions o;
    // 99 is a mode the parser would refuse, so it can't come from the arguments or from a default.
    // Finding it again afterwards shows that a failed parse leaves the caller's options as they
    // were, and main code may rely on the old values.
    o.mode = 99;
    const Failure parsed = ParseCalcArguments(c.args, o);
    EXPECT_FALSE(parsed.ok) << c.message;
    EXPECT_NE(parsed.text().find(c.message), std::string::npos) << parsed.text();
    EXPECT_EQ(o.mode, 99);
  }
}

TEST(CalcArguments, OneCommandLineForEveryCommand) {
  // Options before or after the command word, with "=" or apart.
  struct Case {
    std::vector<std::string> args;
    std::string command, dir;
    std::vector<std::string> names;
    int equipment;
  };
  // The first bare word is the command and later bare words are names, so the second "compare" in
  // the last case is a proposal. With no bare word the command is "tables". Options may stand on
  // either side of the command word.
  const Case cases[] = {
      {{"--dir", "D", "compare", "A", "B"}, "compare", "D", {"A", "B"}, 1},
      {{"compare", "--dir=D", "A", "--equipment=2"}, "compare", "D", {"A"}, 2},
      {{"--equipment", "3", "compare", "--all"}, "compare", ".", {}, 3},
      {{"--dir=kit", "--mode=7"}, "tables", "kit", {}, 1},
      {{"compare", "compare"}, "compare", ".", {"compare"}, 1},  // a proposal named like the command
  };
  for (const Case& c : cases) {
    CalcOptions o;
    const Failure parsed = ParseCalcArguments(c.args, o);
    ASSERT_TRUE(parsed.ok) << c.args[0] << ": " << parsed.text();
    EXPECT_EQ(o.command, c.command) << c.args[0];
    EXPECT_EQ(o.dir, c.dir) << c.args[0];
    EXPECT_EQ(o.names, c.names) << c.args[0];
    EXPECT_EQ(o.equipment, c.equipment) << c.args[0];
  }
  CalcOptions o;
  const Failure parsed = ParseCalcArguments({"--mode=7", "--json=-", "--version"}, o);
  ASSERT_TRUE(parsed.ok) << parsed.text();
  EXPECT_EQ(o.mode, 7);
  EXPECT_EQ(o.json, "-");
  EXPECT_TRUE(o.version);
}

TEST(CalcArguments, MisplacedAndMistypedArgumentsSayWhatWasMeant) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // An option is judged against the command even when it comes first, as in "--proposal X compare
  // UNION1", so ownership can be settled only once the whole line is known. A near miss gets a
  // suggestion, "--dri" giving --dir, while "--x" is close to nothing and gets just the pointer to
  // the help.
  const Case cases[] = {
      {{"--html", "page.html"}, "--html belongs to compare, not to pnxcalc without a command"},
      {{"--format", "csv"}, "--format goes with --costing"},
      {{"compare", "UNION1", "--target", "3"}, "--target belongs to seek, not to compare"},
      {{"compare", "UNION1", "--proposal", "X"},
       "--proposal belongs to pnxcalc without a command and seek, not to compare"},
      {{"--proposal", "X", "compare", "UNION1"}, "--proposal belongs to pnxcalc without a command"},
      {{"compare", "--all=yes"}, "--all takes no value"},
      {{"--dir="}, "--dir needs a value"},
      {{"--mode=x"}, "--mode takes a run mode from 1 to 10, not \"x\""},
      {{"--dri", "kit"}, "unknown argument \"--dri\" (did you mean --dir? pnxcalc --help explains"},
      {{"compare", "--formt", "csv"}, "(did you mean --format? pnxcalc compare --help explains"},
      {{"--prop", "UNION1"}, "unknown argument \"--prop\" (did you mean --proposal?"},
      {{"--x"}, "unknown argument \"--x\" (pnxcalc --help explains"},  // nothing is near
      {{"compre", "UNION1"}, "unknown argument \"compre\" (did you mean the command compare?"},
      {{"UNION1"}, "unknown argument \"UNION1\" (a proposal is named with --proposal NAME"},
      {{"--report", "nope"},
       "--report takes summary, income, options, netpay, classes, costing, items, takehome or explained, not \"nope\""},
  };
  for (const Case& c : cases) {
    CalcOptions o;
    const Failure parsed = ParseCalcArguments(c.args, o);
    EXPECT_FALSE(parsed.ok) << c.message;
    EXPECT_NE(parsed.text().find(c.message), std::string::npos) << parsed.text();
  }
}

// --- output ---------------------------------------------------------------------

TEST(CalcOutput, EveryTableIsListedUnderItsName) {
  ModelState model;
  std::vector<NamedTable> tables = ResultTableList(model);
  ASSERT_EQ(tables.size(), std::size(kTableNames));
  for (std::size_t t = 0; t < tables.size(); ++t) EXPECT_EQ(tables[t].name, kTableNames[t]);
  EXPECT_EQ(tables[10].view.rowLo, 0);  // Produce keeps its row 0
  // The rate is set after the list was built, yet the view below reads 17.25: a view looks into
  // the model when asked and holds no copy, so the model must outlive the tables. 17.25 has an
  // exact float form, which permits the plain comparison.
  model.classes(24).maxRate1 = 17.25f;
  EXPECT_EQ(tables[18].view.rowHi, 24);  // one row per class
  EXPECT_EQ(tables[18].view.colHi, 1);
  EXPECT_EQ(tables[18].view.at(24, 1), 17.25);
}

TEST(CalcOutput, EveryRowAndColumnOfEveryTableIsNamed) {
  ModelState model;
  // The blanks pad both fields to 30 characters, as the fixed-width records hold them. The labels
  // expected below end at the last letter, so the padding has to be trimmed when a label is made.
  model.jobs(7).title = "PF07 Pipefitter" + std::string(15, ' ');
  model.classes(3).description = "Skilled Trades - Grade C" + std::string(6, ' ');
  for (const NamedTable& t : ResultTableList(model)) {
    EXPECT_FALSE(t.title.empty()) << t.name;
    // Bounds are inclusive at both ends, hence the + 1. A table that starts at row 0, as Produce
    // does, needs one label more than its last row number.
    EXPECT_EQ(t.rowLabels.size(), static_cast<std::size_t>(t.view.rowHi - t.view.rowLo + 1)) << t.name;
    EXPECT_EQ(t.columnHeads.size(), static_cast<std::size_t>(t.view.colHi - t.view.colLo + 1)) << t.name;
    for (const std::string& label : t.rowLabels) EXPECT_FALSE(label.empty()) << t.name;
  }
  std::vector<NamedTable> tables = ResultTableList(model);
  struct Case {
    std::size_t table;
    int row, column;
    const char* label;
    const char* head;
  };
  // Two column layouts occur here. Where change columns are mixed in, as in Wages, year y from 1
  // on stands in column 2y - 1, so year 3 is column 5 and its change is column 6. In tables
  // without them, such as Produce, year 3 is simply column 3.
  const Case cases[] = {
      {0, 7, 0, "job 7 PF07 Pipefitter", "year 0"},   // blanks of the record trimmed
      {1, 1, 2, "job 1", "change %"},
      {1, 1, 7, "job 1", "real net year 0"},
      {2, 1, 0, "CPI, then COLA", "CPI year 0"},
      {4, 6, 1, "total layoffs", "year 1"},
      {8, 12, 5, "total Grandville labour cost, $ millions", "year 3"},
      {8, 13, 6, "severance and voluntary severance cost, $", "change %"},
      {10, 14, 3, "total output", "year 3"},
      {11, 19, 1, "profit after tax", "year 1"},
      {12, 1, 0, "total wage bill", "year 0"},
      {13, 11, 2, "real net pay (year 0 = 100)", "year 2"},
      {16, 1, 3, "real net pay per hour", "unskilled"},
      {17, 3, 1, "class 3 Skilled Trades - Grade C", "year 1"},
  };
  for (const Case& c : cases) {
    const NamedTable& t = tables[c.table];
    // rfind with position 0 can match only at the start, so this is a "starts with" test; a row
    // label may go on after the expected text. Column heads are compared whole.
    EXPECT_EQ(RowLabel(t, c.row).rfind(c.label, 0), 0u) << t.name << " row " << c.row << ": " << RowLabel(t, c.row);
    EXPECT_EQ(ColumnHead(t, c.column), c.head) << t.name << " column " << c.column;
  }
  // Compared whole this time, since a prefix match would not notice padding blanks left at the
  // end.
  EXPECT_EQ(RowLabel(tables[0], 7), "job 7 PF07 Pipefitter");
}

TEST(CalcOutput, JsonHoldsTheBoundsAndRowsAndReplacesNonFiniteValues) {
  // Cell (r, c) of A is r * 0.5 + c * 1e7, giving 0.5 and 10000000.5 in row 1 and 1 in row 2
  // beside a NaN. B starts at column 1, has an infinity in column 2 and carries no title or
  // labels. One bad cell in each makes the expected count 2.
  std::vector<NamedTable> tables = {
      {"A", {1, 2, 0, 1, [](int r, int c) { return r == 2 && c == 1 ? NAN : r * 0.5 + c * 1e7; }},
       "a \"quoted\" title", {"first\\row", "tab\there"}, {"year 0", "change %"}},
      {"B", {1, 1, 1, 3, [](int, int c) { return c == 2 ? -INFINITY : 1.0 / 3.0; }}},
  };
  int nonFinite = 0;
  std::string json = TablesAsJson(tables, nonFinite);
  EXPECT_EQ(nonFinite, 2);
  Json root;
  ASSERT_TRUE(JsonReader(json).parse(root)) << json;
  const Json& a = root.members["A"];
  EXPECT_EQ(a.members.at("firstRow").number, 1);
  EXPECT_EQ(a.members.at("firstColumn").number, 0);
  const Json& rows = a.members.at("rows");
  ASSERT_EQ(rows.items.size(), 2u);
  EXPECT_EQ(rows.items[0].items[0].number, 0.5);
  // Both sides are narrowed to float first. Near 1e7 neighbouring floats are 1 apart, so the half
  // is lost and 10000000.5 becomes 10000000; comparing as doubles would ask for digits a float
  // can't carry.
  EXPECT_EQ(static_cast<float>(rows.items[0].items[1].number), static_cast<float>(1e7 + 0.5));
  EXPECT_EQ(rows.items[1].items[1].number, 0);  // NaN
  EXPECT_EQ(a.members.at("title").text, "a \"quoted\" title");
  const Json& labels = a.members.at("rowLabels");
  ASSERT_EQ(labels.items.size(), 2u);
  EXPECT_EQ(labels.items[0].text, "first\\row");
  EXPECT_EQ(labels.items[1].text, "tab\there");
  const Json& heads = a.members.at("columnHeads");
  ASSERT_EQ(heads.items.size(), 2u);
  EXPECT_EQ(heads.items[1].text, "change %");
  // A table without labels names its rows and columns by their indexes.
  EXPECT_EQ(root.members["B"].members.at("rowLabels").items[0].text, "1");
  // Items count from 0 but B's columns from 1, so the item at index 2 is column 3.
  EXPECT_EQ(root.members["B"].members.at("columnHeads").items[2].text, "3");
  const Json& b = root.members["B"].members.at("rows").items[0];
  ASSERT_EQ(b.items.size(), 3u);
  EXPECT_EQ(static_cast<float>(b.items[0].number), 1.0f / 3.0f);  // the stored float, exactly
  EXPECT_EQ(b.items[1].number, 0);
  EXPECT_EQ(NonFiniteTables(tables), (std::vector<std::string>{"A", "B"}));
  // Replacing A's function with a finite one takes A off the list, which also shows that the cells
  // are evaluated afresh at each call.
  tables[0].view.at = [](int, int) { return 1.0; };
  EXPECT_EQ(NonFiniteTables(tables), (std::vector<std::string>{"B"}));
}

// The cells of a text table line: the blank-separated words after the label.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// getline gives no extra entry for a final line break, but an empty line in the middle is kept as
// "". The line counts asserted below depend on both.
std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(CalcOutput, TextKeepsEveryDigitOfWideValues) {
  // Pairs that ran together when a value overflowed a narrow column.
  const float cases[][2] = {
      {13246384.0f, 13434300.0f},  // the total wage bill
      {16777216.0f, -16777216.0f},
      {3.4e38f, -3.4e38f},
      {1234567.9f, -0.000123f},
      {1.0f / 3.0f, 1e-7f},
      {15.12249947f, 0.0f},
      {-0.0f, 100.0f},
  };
  const int rows = static_cast<int>(std::size(cases));
  // The lambda refers to the local array, which outlives the table here. Rows count from 1, hence
  // cases[r - 1].
  NamedTable table{"Wide", {1, rows, 0, 1, [&](int r, int c) { return double{cases[r - 1][c]}; }}};
  table.title = "values of every width";
  for (int r = 1; r <= rows; ++r) table.rowLabels.push_back("row" + std::to_string(r));
  table.columnHeads = {"year 0", "change %"};
  std::vector<std::string> lines = Lines(TablesAsText({table}));
  // Two lines come before the rows, the title and the column heads, so row r is lines[r + 1]. With
  // seven rows that makes nine lines.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(rows + 2));
  EXPECT_EQ(lines[0], "Wide: values of every width");
  EXPECT_EQ(Words(lines[1]), (std::vector<std::string>{"year", "0", "change", "%"}));
  // Heads end at the right edge of their columns, so the length of the head line marks how far a
  // row may reach.
  const std::size_t headEnd = lines[1].size();
  for (int r = 1; r <= rows; ++r) {
    const std::string& line = lines[static_cast<std::size_t>(r + 1)];
    std::vector<std::string> words = Words(line);
    // The label and two values make three words. If the values had run together there would be
    // two, and the indexing below would go past the end, so this check has to stop the test.
    ASSERT_EQ(words.size(), 3u) << line;
    EXPECT_EQ(words[0], "row" + std::to_string(r));
    for (int c = 0; c < 2; ++c) {
      const std::string& cell = words[static_cast<std::size_t>(c + 1)];
      EXPECT_EQ(cell.find_first_of("e%#"), std::string::npos) << cell;  // no exponent, no overflow mark
      // Reading the cell back must give the very same float, which fails as soon as a needed digit
      // is dropped. It can't tell -0 from 0, because the two compare equal; the last check of this
      // test looks at the text for that.
      EXPECT_EQ(std::strtof(cell.c_str(), nullptr), cases[r - 1][c]) << line;
    }
    EXPECT_LE(line.size(), headEnd) << "a value reaches past its column: " << line;
  }
  // The points of a column line up, a whole number's where its point would be.
  auto pointOfFirstValue = [](const std::string& line) {
    const std::string cell = Words(line)[1];
    const std::size_t point = cell.find('.');
    // The search starts at the first blank so that a digit in the label, such as the 1 of "row1",
    // is not taken for the value. For a whole number the position just after its last digit counts
    // as the point.
    return line.find(cell, line.find(' ')) + (point == std::string::npos ? cell.size() : point);
  };
  for (std::size_t r = 3; r < lines.size(); ++r)
    EXPECT_EQ(pointOfFirstValue(lines[r]), pointOfFirstValue(lines[2])) << lines[2] << "\n" << lines[r];
  EXPECT_EQ(Words(lines[8])[1], "0");  // no "-0"
}

TEST(CalcOutput, TextTitlesEachTableAndNamesRowsWithoutLabelsByIndex) {
  std::vector<NamedTable> tables = {{"Cola", {1, 1, 0, 3, [](int, int c) { return c; }}},
                                    {"Hours", {1, 2, 0, 3, [](int r, int) { return r; }}}};
  std::vector<std::string> lines = Lines(TablesAsText(tables));
  // Cola takes three lines (name, heads, one row), then comes the blank one, then Hours takes four
  // with its two rows. Without a title the name stands alone, with no colon.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Cola");
  EXPECT_EQ(Words(lines[1]), (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(Words(lines[2]), (std::vector<std::string>{"1", "0", "1", "2", "3"}));
  EXPECT_EQ(lines[3], "");  // a blank line between tables
  EXPECT_EQ(lines[4], "Hours");
  EXPECT_EQ(Words(lines[7]), (std::vector<std::string>{"2", "2", "2", "2", "2"}));
}

// --- the built command on the built kit ----------------------------------------------

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Gives each test its own copy of the kit, so a test may damage or replace files without harming
// the built kit or another test. run() starts the command in the temporary folder that contains
// the copy, which is why the tests pass "--dir kit".
class CalcCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    binary_ = fs::path(PNX_BINARY_DIR) / "src/calc/pnxcalc";
    fs::path kit = fs::path(PNX_BINARY_DIR) / "kit";
    // A fatal failure in SetUp keeps the test body from running, so an unbuilt binary or kit is
    // reported once by name, not as a string of confusing mismatches.
    ASSERT_TRUE(fs::exists(binary_)) << binary_ << " has not been built";
    ASSERT_TRUE(fs::exists(kit / "PNX.PRM")) << "the sample kit has not been built into " << kit;
    fs::copy(kit, dir_ / "kit", fs::copy_options::recursive);
  }

  // Standard output goes to `stdoutTo` when one is given.
  // `limits`: shell commands run first ("ulimit -f 1; ").
  Outcome run(const std::string& args, const std::string& stdoutTo = "", const std::string& limits = "") const {
    fs::path out = stdoutTo.empty() ? dir_ / "stdout.txt" : fs::path(stdoutTo), err = dir_ / "stderr.txt";
    // The command changes folder first, so relative names in args are resolved in the temporary
    // folder. The paths are put in single quotes and must not contain one; args is left bare for
    // the shell to split. The limits text runs inside this shell, so a ulimit binds the command
    // and not the test program.
    std::string command = "cd '" + dir_.path().string() + "' && " + limits + "'" + binary_.string() + "' " + args +
                          " >'" + out.string() + "' 2>'" + err.string() + "'";
    int raw = std::system(command.c_str());
    Outcome r;
    // The status is the shell's. A command killed by a signal usually shows as a status above 128,
    // and -1 means that the shell itself did not exit normally; neither can be mistaken for the 0,
    // 1 or 2 the tests expect.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Output sent elsewhere is not read back: reading /dev/full, for one, would yield zero bytes
    // without end.
    r.out = stdoutTo.empty() ? read(out) : "";
    r.err = read(err);
    return r;
  }
  // A file that can't be opened gives an empty string and no error, so a missing output shows up
  // as a failed content or parse check.
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  // A three-year dollar proposal with its own head counts, as the program saves it.
  void writeProposal(const std::string& base) const {
    VariablesState vars;
    ResetItems(vars, ItemColours{});
    LoadCatalogue(vars);
    int16_t wageUnit = 1;
    ChangeWageUnit(vars, wageUnit, 2);
    for (int i = 1; i <= 6; ++i) vars.ProposalItems(2, i).value = 0.25f * i;
    vars.SingleItems(items::kContractLength).value = 3;
    ResultTables results;
    // The numbers tell where they came from: job j in year y gets j + 100y, so job 50 in year 3
    // gets 350. With at most 50 jobs no two cells agree, and a shifted row or column can't go
    // unnoticed. Year 0 is left unset.
    for (int j = 1; j <= kJobs; ++j)
      for (int y = 1; y <= 3; ++y) results.Employment(j, y) = static_cast<int16_t>(j + 100 * y);
    // ASSERT leaves only this helper when the save fails; the calling test goes on and then fails
    // when the command can't find the proposal.
    ASSERT_TRUE(SaveProposal((dir_ / "kit" / base).string(), vars, ConfigurationState{}, results).ok);
  }

  fs::path binary_;
  testing::TempFolder dir_{"calc"};
};

TEST_F(CalcCommand, JsonFileHoldsEveryTable) {
  writeProposal("TEAM1");
  Outcome r = run("--dir kit --proposal TEAM1 --equipment 2 --job 5 --period 3 --json out.json");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string json = read(dir_ / "out.json");  // named from where the command ran
  Json root;
  ASSERT_TRUE(JsonReader(json).parse(root)) << json.substr(0, 400);
  ASSERT_EQ(root.kind, Json::Object);
  // The keys are asserted before at() is used, so a missing table is reported by name instead of
  // by an exception.
  for (const char* name : kTableNames) {
    ASSERT_TRUE(root.members.count(name)) << name;
    const Json& t = root.members[name];
    EXPECT_TRUE(t.members.count("firstRow") && t.members.count("firstColumn")) << name;
    EXPECT_FALSE(t.members.at("rows").items.empty()) << name;
  }
  const Json& employment = root.members["Employment"];
  EXPECT_EQ(employment.members.at("firstRow").number, 1);
  EXPECT_EQ(employment.members.at("firstColumn").number, 0);
  ASSERT_EQ(employment.members.at("rows").items.size(), 50u);
  EXPECT_EQ(employment.members.at("rows").items[0].items.size(), 4u);
  EXPECT_EQ(root.members["Produce"].members.at("firstRow").number, 0);
  ASSERT_EQ(root.members["minRate1"].members.at("rows").items.size(), 24u);  // one row per class
  EXPECT_EQ(root.members["minRate1"].members.at("rows").items[0].items.size(), 1u);
  // Each table carries its row labels and column heads.
  const Json& wages = root.members["Wages"];
  ASSERT_EQ(wages.members.at("rowLabels").items.size(), 50u);
  EXPECT_EQ(wages.members.at("rowLabels").items[0].text, "job 1 TD01 Tool and Die Maker");
  // The heads are compared as an ordered list because "change %" occurs three times; a head alone
  // does not identify a column.
  std::vector<std::string> heads;
  for (const Json& h : wages.members.at("columnHeads").items) heads.push_back(h.text);
  EXPECT_EQ(heads, (std::vector<std::string>{"year 0", "year 1", "change %", "year 2", "change %", "year 3",
                                             "change %", "real net year 0"}));
  // Items count from 0 and the table's rows from 1, so index 18 is row 19.
  EXPECT_EQ(root.members["IncomeS"].members.at("rowLabels").items[18].text, "profit after tax");
  EXPECT_FALSE(root.members["Hours"].members.at("title").text.empty());
}

TEST_F(CalcCommand, WagesModeKeepsTheRetrievedHeadCounts) {
  // Saved under a lower-case name and asked for in capitals with the extension, so the lookup must
  // ignore case and accept a name that already ends in .PNX.
  writeProposal("team2");
  Outcome r = run("--dir kit --proposal TEAM2.PNX --mode 1 --json -");
  ASSERT_EQ(r.status, 0) << r.err;
  Json root;
  ASSERT_TRUE(JsonReader(r.out).parse(root)) << r.out.substr(0, 400);
  const Json& rows = root.members["Employment"].members.at("rows");
  ASSERT_EQ(rows.items.size(), 50u);
  // The figures are those of writeProposal: job 1 has 101, 201 and 301, job 50 has 150, 250 and
  // 350. Had the run computed employment anew, this pattern would be gone. The first column is
  // year 0, so index y is year y.
  for (int y = 1; y <= 3; ++y) {
    EXPECT_EQ(rows.items[0].items[y].number, 1 + 100 * y);
    EXPECT_EQ(rows.items[49].items[y].number, 50 + 100 * y);
  }
}

// Run without a proposal, the kit has a one-year contract, so the wage bill's columns for years 2
// and 3 are 0. Its change figure can be checked by hand: (13434300 - 13246384) / 13246384 is
// 0.01418621, shown as 1.418621 percent.
TEST_F(CalcCommand, DefaultOutputIsLabelledTextWithEveryDigit) {
  Outcome r = run("--dir kit");
  ASSERT_EQ(r.status, 0) << r.err;
  // The added line break lets the first title match like the others. Together with the colon it
  // ties the name to a whole title, so "LabCost" is not found inside "ALabCost".
  for (const char* name : kTableNames) EXPECT_NE(("\n" + r.out).find("\n" + std::string(name) + ": "), std::string::npos) << name;
  std::vector<std::string> lines = Lines(r.out);
  // The first line that starts with `start` after the title of `table`.
  auto line = [&](const std::string& start, const std::string& table = "") {
    // With no table named, the search begins at the first line.
    bool inTable = table.empty();
    for (const std::string& l : lines) {
      if (!table.empty() && l.rfind(table + ": ", 0) == 0) inTable = true;
      if (inTable && l.rfind(start, 0) == 0) return l;
    }
    return std::string();
  };
  // The kit's year-0 and year-1 wage bills, which overflowed a narrow column.
  EXPECT_EQ(Words(line("total wage bill")), (std::vector<std::string>{"total", "wage", "bill", "13246384",
                                                                        "13434300", "1.418621", "0", "0", "0", "0"}));
  // The label itself is seven words, "job 1 TD01 Tool and Die Maker", at indexes 0 to 6, so index
  // 7 is the first value, year 0.
  EXPECT_EQ(Words(line("job 1 TD01 Tool and Die Maker", "Wages"))[7], "15.95");
  EXPECT_EQ(Words(line("class 1 Skilled Trades - Grade A", "minRate1")).back(), "15.1");
  EXPECT_EQ(Words(line("class 1 Skilled Trades - Grade A", "maxRate1")).back(), "16.8");
}

TEST_F(CalcCommand, BadArgumentsAndFilesExitWithTwo) {
  std::ofstream(dir_ / "kit" / "BROKEN.PNX") << "1 2 3";
  std::ofstream(dir_ / "kit" / "ESCAPE.PNX") << "1 \x1b[2J\x9b 3";
  // The mark is put in front of a sound sample proposal, so it is the one thing that can cause the
  // refusal.
  std::ofstream(dir_ / "kit" / "MARKED.PNX") << "\xEF\xBB\xBF" << read(dir_ / "kit" / "MGMT1.PNX");
  // The messages name the folder in resolved form: "kit/.." appears as this folder. A temporary
  // folder reached through a symbolic link would not match without canonical().
  const std::string here = fs::canonical(dir_.path()).string();
  struct Case {
    const char* args;
    std::string message;
  };
  const Case cases[] = {
      {"--mode 12", "--mode takes a run mode"},
      {"--dir kit --bogus", "unknown argument"},
      {"--dir nowhere", "cannot work in the folder \"nowhere\""},
      {"", "Parameter File PNX.PRM Not Found; PNX cannot run (in the folder \"" + here + "\")"},  // no kit here
      {"--dir kit/..", "PNX.PRM Not Found; PNX cannot run (in the folder \"" + here + "\")"},
      {"--dir kit --proposal MISSING", "MISSING.PNX could not be read: file not found (in the folder \"" + here + "/kit\")"},
      {"--dir kit --proposal BROKEN", "BROKEN.PNX is not a sound proposal file"},
      // A file's bytes reach the message escaped, never as a terminal command.
      {"--dir kit --proposal ESCAPE", "number 2 (\"\\x1B[2J\\x9B\") is not a number"},
      // An editor's byte-order mark is named, not shown as an invisible character.
      {"--dir kit --proposal MARKED", "MARKED.PNX is not a sound proposal file: it begins with a UTF-8 byte-order mark (\\xEF\\xBB\\xBF)"},
  };
  // Status 2 stands for arguments or input files that can't be used, as against 1 for output that
  // can't be written. Standard output must stay empty, so a script reading it gets no partial
  // result.
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
}

// Only regular files are read, each up to the bound of its kind: a pipe
// (which would wait for a writer forever), a device (which never ends) and a
// file past its bound are refused at once, naming the file.
TEST_F(CalcCommand, APipeADeviceOrAnOversizedFileIsRefused) {
  enum Kind { Pipe, Device, Oversized };
  struct Case {
    const char* file;
    Kind kind;
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"JOBS.REC", Pipe, "--dir kit", "JOBS.REC could not be read: not a regular file"},
      {"CLASS.REC", Device, "--dir kit", "CLASS.REC could not be read: not a regular file"},
      {"PNX.PRM", Device, "--dir kit", "PNX.PRM could not be read: not a regular file"},
      {"JOBS.REC", Oversized, "--dir kit", "JOBS.REC could not be read: larger than such a file can be (over 65536 bytes)"},
      {"PNX.PRM", Oversized, "--dir kit", "PNX.PRM could not be read: larger than such a file can be (over 65536 bytes)"},
      {"MGMT1.PNX", Pipe, "--dir kit --proposal MGMT1", "MGMT1.PNX could not be read: not a regular file"},
      {"MGMT1.PNX", Device, "--dir kit --proposal MGMT1", "MGMT1.PNX could not be read: not a regular file"},
      {"MGMT1.PNX", Oversized, "--dir kit --proposal MGMT1", "over 16384 bytes"},
      {"MGMT1.nid", Pipe, "--dir kit --proposal MGMT1", "MGMT1.nid could not be read: not a regular file"},
      {"MGMT1.nid", Oversized, "--dir kit --proposal MGMT1", "MGMT1.nid could not be read: larger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.file << " kind " << c.kind);
    const fs::path path = dir_ / "kit" / c.file;
    // An absent file is remembered as an empty string, and the end of the loop then restores
    // nothing. Each case thus starts from the kit as it was before.
    const std::string saved = fs::exists(path) ? read(path) : "";
    // The name must be free first: mkfifo and create_symlink both fail on an existing one.
    // Removing a file that isn't there is no error.
    fs::remove(path);
    if (c.kind == Pipe) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    if (c.kind == Device) fs::create_symlink("/dev/zero", path);
    // The sound contents come first, so size is the main thing wrong. The 70000 blanks alone pass
    // both bounds, 65536 bytes for the kit's files and 16384 for a proposal.
    if (c.kind == Oversized) std::ofstream(path) << saved << std::string(70000, ' ');
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    fs::remove(path);
    if (!saved.empty()) std::ofstream(path, std::ios::binary) << saved;
  }
}

// Text fields reach every text output byte for byte from the data files; a
// control byte among them is written as "?", so printing an output with cat
// never hands the terminal a command.
TEST_F(CalcCommand, ControlBytesInTextFieldsNeverReachAnOutput) {
  const fs::path kit = dir_ / "kit";
  JobTable jobs;
  ClassTable classes;
  // The kit's own files are decoded and a single field in each is changed before they are encoded
  // again, so the files stay well formed and load normally.
  ASSERT_TRUE(DecodeJobsFile("JOBS.REC", *platform::ReadWholeFile((kit / "JOBS.REC").string()), jobs).ok);
  ASSERT_TRUE(DecodeClassesFile("CLASS.REC", *platform::ReadWholeFile((kit / "CLASS.REC").string()), classes).ok);
  // The escape and backspace bytes count towards the field's length: 17 characters and 13 blanks
  // make 30. Below, each control byte turns into one "?", while the harmless rest of the sequence,
  // "[2J", stays as text.
  jobs(1).title = "TD01 Tool\x1b[2JDie\x08" + std::string(13, ' ');  // a job code, then the title
  classes(1).description = "Class\x07One\x7f" + std::string(20, ' ');
  ASSERT_EQ(platform::WriteWholeFile((kit / "JOBS.REC").string(), EncodeJobsFile(jobs)), 0);
  ASSERT_EQ(platform::WriteWholeFile((kit / "CLASS.REC").string(), EncodeClassesFile(classes)), 0);
  UserItems items;
  items(1).description = "Dental\x1b]0;owned\x07" + std::string(12, ' ');
  items(1).lumpSum(1) = 1000;
  ASSERT_EQ(platform::WriteWholeFile((kit / "MGMT1.nid").string(), EncodeUserItemFile(items)), 0);
  struct Case {
    const char* args;
    // Where this is empty, the case checks just that no control byte gets through.
    const char* shows;  // the field as the output shows it
  };
  const Case cases[] = {
      {"--dir kit --report netpay", "Tool?[2JDie?"},
      {"--dir kit --report netpay --cp437", "Tool?[2JDie?"},
      {"--dir kit --report classes", "Class?One?"},
      {"--dir kit --proposal MGMT1 --report summary", "Dental?]0;owned?"},
      {"--dir kit --proposal MGMT1 --report costing", ""},
      {"--dir kit --proposal MGMT1 --report netpay --out report.txt", ""},
      {"--dir kit --proposal MGMT1", ""},
      {"compare MGMT1 UNION1 --dir kit --format csv", ""},
      {"compare MGMT1 UNION1 --dir kit --html -", ""},
  };
  // Tab, line feed, carriage return and form feed pass as layout; a report page ends in a form
  // feed. 0x7f is counted although it lies above the others. Bytes from 0x80 up are let through,
  // since CP437 output uses them for rules and symbols.
  auto controlBytes = [](const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return (b < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || b == 0x7f;
    });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    // The case with --out prints nothing, so its text is taken from the file instead.
    const std::string text = r.out.empty() ? read(dir_ / "report.txt") : r.out;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(controlBytes(text), 0);
    if (*c.shows) {
      EXPECT_NE(text.find(c.shows), std::string::npos);
    }
  }
}

TEST_F(CalcCommand, FailedWritesExitWithOneAndNameTheOutput) {
  fs::create_directories(dir_ / "folder");
  struct Case {
    const char* args;
    const char* stdoutTo;
    const char* message;
  };
  // /dev/full accepts being opened but refuses writes with "No space left on device", which
  // imitates a full disk for standard output and for a named file alike.
  const Case cases[] = {
      {"--dir kit", "/dev/full", "standard output could not be written: No space left on device"},
      {"--dir kit --json -", "/dev/full", "standard output could not be written: No space left on device"},
      {"--help", "/dev/full", "standard output could not be written"},
      {"--dir kit --json /dev/full", "", "the JSON file /dev/full could not be written: No space left on device"},
      {"--dir kit --json folder", "", "folder could not be written: it is a folder"},
      {"--dir kit --json no/such/out.json", "", "could not be written: the folder "},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args, c.stdoutTo);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(r.err.find("(error"), std::string::npos) << r.err;  // words, not a bare number
  }
  // The folder is named by its resolved path, so this looks for the end of it and not for the
  // relative name that was typed.
  EXPECT_NE(run("--dir kit --json no/such/out.json").err.find("/no/such does not exist"), std::string::npos);
  // A device is written in place, never replaced by a file.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // The attempt to write to a folder's name must not leave a partial file inside it.
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

TEST_F(CalcCommand, AClosedPipeEndsItAsItEndsCat) {
  // Standard output is a pipe nobody reads any more. With SIGPIPE at its
  // default the command dies of it, as cat does; where the caller ignores
  // the signal the write fails and the command says so and exits with 1.
  for (bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE at its default");
    // The read end is closed before the fork, so no process holds it and the command's write meets
    // a pipe without a reader straight away.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    const std::string err = (dir_ / "stderr.txt").string(), kit = (dir_ / "kit").string();
    // Forked directly and not started through run(): a shell in between would turn death by a
    // signal into an ordinary exit status, and the test needs to see the signal itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(fds[1], 1);
      const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(errFile, 2);
      // An ignored signal stays ignored across exec, and the default is set explicitly because the
      // test program may itself have inherited SIGPIPE as ignored. If exec fails, the child ends
      // with 127, which neither branch below accepts.
      std::signal(SIGPIPE, ignored ? SIG_IGN : SIG_DFL);
      ::execl(binary_.c_str(), "pnxcalc", "--dir", kit.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (ignored) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), kCalcOutputFailed);
      EXPECT_NE(read(err).find("standard output could not be written: Broken pipe"), std::string::npos) << read(err);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), SIGPIPE);
      EXPECT_EQ(read(err), "");
    }
  }
}

// Under a file-size limit every output fails with its message (never by
// SIGXFSZ) and an old file stays as it was.
TEST_F(CalcCommand, AFileSizeLimitFailsEachOutputWithItsMessage) {
  struct Case {
    const char* args;
    const char* file;  // the output file, "" for standard output
    const char* message;
  };
  const Case cases[] = {
      {"--dir kit --json out.json", "out.json", "out.json could not be written: the file would pass the file-size limit"},
      {"--dir kit --report summary --out report.txt", "report.txt", "the file-size limit"},
      {"compare MGMT1 UNION1 --dir kit --html page.html", "page.html", "the file-size limit"},
      {"--dir kit", "", "standard output could not be written: File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const fs::path file = dir_ / c.file;
    // The old contents are what a failed write must leave untouched, so the new text can't be
    // written straight over the file.
    if (*c.file) std::ofstream(file) << "old";
    // The limit is one block, less than any of these outputs needs. Status 1 shows that the
    // command met the limit as a write error; death by the signal would have given another status.
    const Outcome r = run(c.args, *c.file ? "" : (dir_ / "limited.txt").string(), "ulimit -f 1; ");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    if (*c.file) {
      EXPECT_EQ(read(file), "old");
    }
    // A failed output must also clean up after itself: no file with ".pnx-" in its name may remain
    // in the folder.
    for (const fs::directory_entry& e : fs::directory_iterator(dir_.path()))
      EXPECT_EQ(e.path().filename().string().find(".pnx-"), std::string::npos) << e.path();
  }
}

TEST_F(CalcCommand, JsonToALinkIsWrittenThroughIt) {
  // A link keeps linking: the file it names gets the tables.
  std::ofstream(dir_ / "target.json") << "old";
  fs::create_symlink(dir_ / "target.json", dir_ / "link.json");
  Outcome r = run("--dir kit --json link.json");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.json"));
  Json root;
  // The link is still a link and its target now parses as the new tables, so the old text was
  // replaced in the target and not at the link's own name.
  EXPECT_TRUE(JsonReader(read(dir_ / "target.json")).parse(root));
  EXPECT_TRUE(root.members.count("Wages"));
}

TEST_F(CalcCommand, OutputFilesAreTheOnesNamedNeverAnotherOfTheirNameInOtherCase) {
  // Input files are found whatever their case, but an output name is taken exactly. The test needs
  // a file system that tells Out.JSON from out.json; elsewhere they would be one file.
  std::ofstream(dir_ / "Out.JSON") << "keep";
  std::ofstream(dir_ / "Report.TXT") << "keep";
  ASSERT_EQ(run("--dir kit --json out.json").status, 0);
  ASSERT_EQ(run("--dir kit --report summary --out report.txt").status, 0);
  EXPECT_EQ(read(dir_ / "Out.JSON"), "keep");
  EXPECT_EQ(read(dir_ / "Report.TXT"), "keep");
  EXPECT_NE(read(dir_ / "out.json").find("\"Wages\""), std::string::npos);
  EXPECT_NE(read(dir_ / "report.txt").find("Contract Proposal"), std::string::npos);
}

TEST_F(CalcCommand, SampleProposalsLoadAndDiffer) {
  // The year-1 wage of job 1 and the year-3 profit after tax (column 5): the
  // samples are three-year contracts, the union asking more than management.
  auto figures = [&](const std::string& proposal) {
    Outcome r = run("--dir kit --json -" + (proposal.empty() ? "" : " --proposal " + proposal));
    EXPECT_EQ(r.status, 0) << proposal << ": " << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    Json root;
    EXPECT_TRUE(JsonReader(r.out).parse(root)) << proposal;
    const Json& wages = root.members["Wages"].members["rows"];
    const Json& income = root.members["IncomeS"].members["rows"];
    // Missing rows give a pair of zeros, so that the indexing below stays in range and the
    // comparisons after the three runs fail in the ordinary way.
    if (wages.items.empty() || income.items.size() < 19) return std::pair<double, double>{0, 0};
    // Item 0 is job 1 and its column 1 is year 1. Item 18 is row 19, profit after tax, where the
    // mixed-in change columns put year 3 at column 5.
    return std::pair<double, double>{wages.items[0].items[1].number, income.items[18].items[5].number};
  };
  auto [baseWage, baseProfit] = figures("");
  auto [unionWage, unionProfit] = figures("UNION1");
  auto [managementWage, managementProfit] = figures("MGMT1");
  EXPECT_EQ(baseProfit, 0);  // a one-year contract has no year 3
  EXPECT_GT(unionWage, managementWage);
  EXPECT_GT(managementWage, baseWage);
  EXPECT_NE(unionProfit, 0);
  EXPECT_GT(managementProfit, unionProfit);
}

TEST_F(CalcCommand, PreparingPlayCopiesTheSampleProposalsWithoutOverwriting) {
  fs::path play = dir_ / "play";
  fs::create_directories(play);
  // The name differs from the sample's UNION1.PNX in case alone, and it must still stop that
  // sample from being copied.
  std::ofstream(play / "union1.pnx") << "the user's own";
  std::string command = "'" + std::string(PNX_SOURCE_DIR) + "/scripts/prepare-play.sh' '" + PNX_BINARY_DIR + "' '" +
                        play.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fs::exists(play / "MGMT1.PNX"));
  EXPECT_FALSE(fs::exists(play / "UNION1.PNX"));  // the user's union1.pnx counts as it
  EXPECT_EQ(read(play / "union1.pnx"), "the user's own");
  // Compared with the built kit that the script copied from, not with the fixture's own copy.
  EXPECT_EQ(read(play / "MGMT1.PNX"), read(fs::path(PNX_BINARY_DIR) / "kit" / "MGMT1.PNX"));
}

TEST_F(CalcCommand, HelpExplainsAndSucceeds) {
  Outcome r = run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: pnxcalc"), std::string::npos);
  EXPECT_NE(r.out.find("--json"), std::string::npos);
}

TEST_F(CalcCommand, VersionAndEachCommandsHelpBeforeAnythingIsLoaded) {
  // No kit in the folder the command runs in: nothing is loaded for these.
  struct Case {
    const char* args;
    std::string out;
  };
  // "--dir nowhere" alone ends with status 2, yet with -h it succeeds, so the help is answered
  // before the folder is entered. "--help compare" shows that the command word counts even after
  // the option.
  const Case cases[] = {
      {"--version", CalcVersionText()},
      {"compare --version", CalcVersionText()},
      {"--help compare", CompareUsage()},
      {"--dir nowhere compare -h", CompareUsage()},
      {"-h", CalcUsage()},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
  // The text must begin this way, which pins the major version at 2 and leaves the rest free.
  EXPECT_EQ(CalcVersionText().rfind("pnxcalc 2.", 0), 0u);
}

// --- reports -----------------------------------------------------------------------------

TEST_F(CalcCommand, EachReportIsWrittenAsReportTxtHoldsIt) {
  struct Case {
    const char* name;
    const char* title;
  };
  const Case cases[] = {{"summary", "Contract Proposal"},
                        {"income", "Income Statement*"},
                        {"options", "MANAGEMENT OPTIONS REPORT"},
                        {"netpay", "Real Net Pay (Yr 0 = 100)"},
                        {"classes", "Rate Classification of Jobs"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The CP437 run comes first because its raw bytes are the reference: the UTF-8 output must
    // equal their conversion, and the file written with --out must equal that in turn.
    const Outcome bytes = run("--dir kit --report " + std::string(c.name) + " --cp437");
    ASSERT_EQ(bytes.status, 0) << bytes.err;
    EXPECT_TRUE(bytes.err.empty()) << bytes.err;
    // The page header: two empty lines, the title, an empty line, the rule.
    EXPECT_EQ(bytes.out.rfind("\r\n\r\n        " + std::string(c.title), 0), 0u) << bytes.out.substr(0, 80);
    // The rule is 72 of the CP437 horizontal line character, 0xC4, after four blanks. Lines end in
    // a carriage return and a line feed.
    EXPECT_NE(bytes.out.find("\r\n    " + std::string(72, '\xC4') + "\r\n"), std::string::npos);
    EXPECT_EQ(bytes.out.back(), '\f');
    // Without --cp437 the same text comes in UTF-8; with --out it goes to the file.
    const Outcome text = run("--dir kit --report " + std::string(c.name));
    EXPECT_EQ(text.out, platform::Cp437TextToUtf8(bytes.out));
    ASSERT_EQ(run("--dir kit --report " + std::string(c.name) + " --out report.txt").status, 0);
    EXPECT_EQ(read(dir_ / "report.txt"), text.out);
  }
  // The same Greek small delta in both encodings: two bytes, CE B4, in UTF-8 and the single byte
  // EB in CP437.
  EXPECT_NE(run("--dir kit --report summary").out.find("\xCE\xB4 Wages, Skilled Workers"), std::string::npos);
  EXPECT_NE(run("--dir kit --report summary --cp437").out.find("\xEB Wages, Skilled Workers"), std::string::npos);
}

TEST_F(CalcCommand, ReportFiguresAsJsonFollowTheRetrievedProposal) {
  const Outcome r = run("--dir kit --proposal MGMT1 --report netpay --json -");
  ASSERT_EQ(r.status, 0) << r.err;
  Json root;
  ASSERT_TRUE(JsonReader(r.out).parse(root)) << r.out.substr(0, 400);
  EXPECT_EQ(root.members["report"].text, "netpay");
  EXPECT_EQ(root.members["title"].text, "Real Net Pay (Yr 0 = 100)");
  ASSERT_EQ(root.members["columnHeads"].items.size(), 3u);  // MGMT1 is a three-year contract
  EXPECT_EQ(root.members["columnHeads"].items[2].text, "Year 3");
  const Json& rows = root.members["rows"];
  // Rows follow the job selections 1 to 53. Job 1, Tool and Die Maker, is selection 4 at index 3,
  // so three selections come before the 50 jobs: 3 + 50 = 53. Each row must have a real number for
  // all three contract years.
  ASSERT_EQ(rows.items.size(), 53u);
  for (std::size_t s = 0; s < rows.items.size(); ++s) {
    const Json& row = rows.items[s];
    EXPECT_EQ(row.members.at("selection").number, static_cast<double>(s + 1));
    ASSERT_EQ(row.members.at("values").items.size(), 3u);
    for (const Json& v : row.members.at("values").items) EXPECT_EQ(v.kind, Json::Number);
  }
  EXPECT_EQ(rows.items[0].members.at("label").text, "Average Employee");
  EXPECT_EQ(rows.items[3].members.at("label").text, "Tool and Die Maker");

  // A cell without a figure is null: the summary's per-item rows fill only year 1.
  const Outcome summary = run("--dir kit --proposal MGMT1 --report summary --json -");
  Json s;
  ASSERT_TRUE(JsonReader(summary.out).parse(s));
  const Json& holidays = s.members["rows"].items[7];
  EXPECT_EQ(holidays.members.at("label").text, "Paid Holidays");
  ASSERT_EQ(holidays.members.at("values").items.size(), 3u);
  // Kinds are compared here, not numbers, because a null also leaves number at 0; a cell without a
  // figure must be distinguishable from a figure of zero.
  EXPECT_EQ(holidays.members.at("values").items[0].kind, Json::Number);
  EXPECT_EQ(holidays.members.at("values").items[1].kind, Json::Null);
}

TEST_F(CalcCommand, ReportArgumentsAndWritesThatFailAreNamed) {
  struct Case {
    const char* args;
    const char* stdoutTo;
    int status;
    const char* message;
  };
  // The status separates the two sorts of failure. Options that are unknown or don't go together
  // end with 2, while a sound command whose output can't be written ends with 1.
  const Case cases[] = {
      {"--dir kit --report costs", "", 2,
       "--report takes summary, income, options, netpay, classes, costing, items, takehome or explained"},
      {"--dir kit --format csv", "", 2, "--format goes with --costing"},
      {"--dir kit --costing --format xml", "", 2, "--format takes text, csv or json, not \"xml\""},
      {"--dir kit --costing --format csv --json -", "", 2, "--format and --json each choose the layout"},
      {"--dir kit --out report.txt", "", 2, "--out and --cp437 go with --report"},
      {"--dir kit --report summary --json - --cp437", "", 2, "--json writes the report's figures"},
      {"--dir kit --report summary --out /dev/full", "", 1, "the report file /dev/full could not be written"},
      {"--dir kit --report income", "/dev/full", 1, "standard output could not be written"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args, c.stdoutTo);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
}

}  // namespace
}  // namespace pnx
