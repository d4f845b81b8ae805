/*
 * Tests the calculation command at three levels: its argument parser, its two output formats, and
 * the built program itself. The first two call the functions directly with small hand-made tables.
 * The last copies the built kit to a folder of its own, runs the program through the shell and
 * looks at the exit status and both output streams. JSON output goes through a small strict
 * reader, so a test fails on malformed text before it looks at a figure.
 */
#include "shell/calc.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "files/proposal_file.h"
#include "model/item_refs.h"
#include "variables/catalogue.h"

namespace pnx {
namespace {

namespace fs = std::filesystem;

// --- a tiny JSON reader: enough to prove the output parses and to look inside --

struct Json {
  // Which of the fields below holds the value depends on the kind; the others stay empty. There is
  // no kind for true or false, which the reader does not accept.
  enum Kind { Null, Number, String, Array, Object } kind = Null;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> members;
};

// Reads by recursive descent with one position moving forward through the text. Each method
// returns false at the first fault and leaves the output half filled, so a result counts only when
// parse returns true.
class JsonReader {
 public:
  explicit JsonReader(const std::string& s) : s_(s) {}
  // Blanks may follow the value, but any other text left over makes the whole parse fail.
  bool parse(Json& out) {
    bool ok = value(out);
    blanks();
    return ok && i_ == s_.size();
  }

 private:
  void blanks() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Skips blanks, then takes the character if it is the one asked for. On a mismatch the position
  // stays at the next non-blank, so a caller can try another character.
  bool eat(char c) {
    blanks();
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  // The first character decides the type, and whatever is not an object, array or string must be a
  // number. The words true, false and null therefore fail, as does a bare NaN.
  bool value(Json& v) {
    blanks();
    if (i_ >= s_.size()) return false;
    char c = s_[i_];
    if (c == '{') return object(v);
    if (c == '[') return array(v);
    if (c == '"') return v.kind = Json::String, string(v.text);
    return number(v);
  }
  bool string(std::string& out) {
    if (!eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      if (s_[i_] == '\\' || static_cast<unsigned char>(s_[i_]) < 32) return false;  // none expected
      out += s_[i_++];
    }
    // Also catches a string that is never closed: the loop then stops at the end of the text and
    // there is no quote to take.
    return eat('"');
  }
  bool number(Json& v) {
    // JSON's grammar: -?(0|[1-9]d*)(.d+)?([eE][+-]?d+)?
    std::size_t start = i_;
    auto digits = [&] {
      std::size_t n = 0;
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_, ++n;
      return n;
    };
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    // A leading zero stands alone. In "012" the number ends after the 0, and the caller then fails
    // on the 12 where it wants a comma or a bracket.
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
    // Converts just the span checked above, so strtod cannot take in forms that JSON forbids, such
    // as hexadecimal.
    v.number = std::strtod(s_.substr(start, i_ - start).c_str(), nullptr);
    return true;
  }
  bool array(Json& v) {
    v.kind = Json::Array;
    eat('[');
    // The empty array is settled here because the loop needs a value first. For the same reason a
    // comma before the closing bracket is refused.
    if (eat(']')) return true;
    do {
      v.items.emplace_back();
      if (!value(v.items.back())) return false;
    } while (eat(','));
    return eat(']');
  }
  bool object(Json& v) {
    v.kind = Json::Object;
    eat('{');
    if (eat('}')) return true;
    do {
      std::string key;
      blanks();
      if (!string(key) || !eat(':')) return false;
      // The entry is created by the lookup and filled in place.
      if (!value(v.members[key])) return false;
    } while (eat(','));
    return eat('}');
  }
  // A reference, so the text must outlive the reader.
  const std::string& s_;
  std::size_t i_ = 0;
};

// The tables a full run must give, looked for in both the JSON and the plain output.
const char* const kTableNames[] = {"Employment", "Wages",   "Cola",           "EmpDist",      "Layoffs",
                                   "VSPEmp",     "AvgTenure", "Hours",        "LabCost",      "ProductivityGain",
                                   "Produce",    "IncomeS", "ALabCost",       "Paystub",      "BenefitSummary",
                                   "SeverancePay", "RealNetBase", "minRate1", "maxRate1"};

// --- arguments -------------------------------------------------------------------

TEST(CalcArguments, GoodArgumentsAreRead) {
  CalcOptions o;
  std::string error;
  ASSERT_TRUE(ParseCalcArguments({"--dir", "kit", "--proposal", "TEAM1", "--equipment", "3", "--job", "53",
                                  "--period", "4", "--mode", "7", "--json", "-"},
                                 o, error))
      << error;
  EXPECT_EQ(o.dir, "kit");
  EXPECT_EQ(o.proposal, "TEAM1");
  EXPECT_EQ(o.equipment, 3);
  EXPECT_EQ(o.jobSelection, 53);
  EXPECT_EQ(o.payPeriod, 4);
  EXPECT_EQ(o.mode, 7);
  EXPECT_EQ(o.json, "-");

  CalcOptions defaults;
  ASSERT_TRUE(ParseCalcArguments({}, defaults, error));
  EXPECT_EQ(defaults.dir, ".");
  EXPECT_EQ(defaults.equipment, 1);
  EXPECT_EQ(defaults.jobSelection, 0);
  EXPECT_EQ(defaults.payPeriod, 0);
  EXPECT_EQ(defaults.mode, 8);
  EXPECT_TRUE(defaults.json.empty());
  // Parsed into options already in use: asking for help counts as a success and needs no other
  // argument.
  ASSERT_TRUE(ParseCalcArguments({"--help"}, defaults, error));
  EXPECT_TRUE(defaults.help);
}

TEST(CalcArguments, BadArgumentsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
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
    // A marker that no accepted argument could set. It must still be there after the failure,
    // which shows that a refused command line leaves the options alone.
    o.mode = 99;
    std::string error;
    EXPECT_FALSE(ParseCalcArguments(c.args, o, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(o.mode, 99);
  }
}

// --- output ---------------------------------------------------------------------

TEST(CalcOutput, JsonHoldsTheBoundsAndRowsAndReplacesNonFiniteValues) {
  // The bounds are first row, last row, first column, last column. Table A has rows 1 and 2 and
  // columns 0 and 1 with a NaN in its last cell; table B has one row of three with minus infinity
  // in the middle.
  std::vector<NamedTable> tables = {
      {"A", {1, 2, 0, 1, [](int r, int c) { return r == 2 && c == 1 ? NAN : r * 0.5 + c * 1e7; }}},
      {"B", {1, 1, 1, 3, [](int, int c) { return c == 2 ? -INFINITY : 1.0 / 3.0; }}},
  };
  int nonFinite = 0;
  std::string json = TablesAsJson(tables, nonFinite);
  // The count runs across tables, one from A and one from B.
  EXPECT_EQ(nonFinite, 2);
  Json root;
  ASSERT_TRUE(JsonReader(json).parse(root)) << json;
  const Json& a = root.members["A"];
  EXPECT_EQ(a.members.at("firstRow").number, 1);
  EXPECT_EQ(a.members.at("firstColumn").number, 0);
  const Json& rows = a.members.at("rows");
  ASSERT_EQ(rows.items.size(), 2u);
  EXPECT_EQ(rows.items[0].items[0].number, 0.5);
  // Compared as floats because the output carries float precision: at ten million, neighbouring
  // floats are 1 apart, so the half in 10000000.5 cannot be kept.
  EXPECT_EQ(static_cast<float>(rows.items[0].items[1].number), static_cast<float>(1e7 + 0.5));
  EXPECT_EQ(rows.items[1].items[1].number, 0);  // NaN
  const Json& b = root.members["B"].members.at("rows").items[0];
  ASSERT_EQ(b.items.size(), 3u);
  EXPECT_EQ(static_cast<float>(b.items[0].number), 1.0f / 3.0f);  // the stored float, exactly
  EXPECT_EQ(b.items[1].number, 0);
}

TEST(CalcOutput, DumpLayoutTitlesEachTable) {
  std::vector<NamedTable> tables = {{"Cola", {1, 1, 0, 3, [](int, int c) { return c; }}},
                                    {"Hours", {1, 2, 0, 3, [](int r, int) { return r; }}}};
  std::string dump = TablesAsDump(tables);
  EXPECT_EQ(dump.substr(0, 5), "Cola\n");
  EXPECT_NE(dump.find("\nHours\n  1 "), std::string::npos) << dump;
  // One title and one row for Cola, one title and two rows for Hours: five lines, each ended, with
  // no blank line between the tables.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 5);
}

// --- the built command on the built kit ----------------------------------------------

struct Outcome {
  // Stays -1 when the program did not exit by itself, for instance when a signal ended it, so it
  // cannot pass for a real exit status.
  int status = -1;
  std::string out, err;
};

class CalcCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    binary_ = fs::path(PNX_BINARY_DIR) / "src/shell/pnxcalc";
    fs::path kit = fs::path(PNX_BINARY_DIR) / "kit";
    ASSERT_TRUE(fs::exists(binary_)) << binary_ << " has not been built";
    ASSERT_TRUE(fs::exists(kit / "PNX.PRM")) << "the sample kit has not been built into " << kit;
    // Named after the running test, so tests run side by side do not share a folder. What an
    // earlier, interrupted run left there is removed before the kit is copied in.
    dir_ = fs::temp_directory_path() /
           ("pnx-calc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(kit, dir_ / "kit", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program from the test's folder, the parent of the kit, with both streams sent to
  // files. The paths are quoted but the arguments are not, so the shell splits them into words.
  Outcome run(const std::string& args) const {
    fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
    std::string command = "cd '" + dir_.string() + "' && '" + binary_.string() + "' " + args + " >'" +
                          out.string() + "' 2>'" + err.string() + "'";
    int raw = std::system(command.c_str());
    Outcome r;
    // The value from system is a wait status, not the exit code, and has to be unpacked first.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read(out);
    r.err = read(err);
    return r;
  }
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
    // The unit becomes dollars before the wages go in, so the six values, from 0.25 to 1.50, are
    // entered as dollars.
    ChangeWageUnit(vars, wageUnit, 2);
    for (int i = 1; i <= 6; ++i) vars.ProposalItems(2, i).value = 0.25f * i;
    vars.SingleItems(items::kContractLength).value = 3;
    ResultTables results;
    // Every head count tells its job and year: job 7 in year 2 has 207. A swapped row or column
    // would show at once.
    for (int j = 1; j <= kJobs; ++j)
      for (int y = 1; y <= 3; ++y) results.Employment(j, y) = static_cast<int16_t>(j + 100 * y);
    ASSERT_TRUE(SaveProposal((dir_ / "kit" / base).string(), vars, ConfigurationState{}, results).ok);
  }

  fs::path binary_, dir_;
};

TEST_F(CalcCommand, JsonFileHoldsEveryTable) {
  writeProposal("TEAM1");
  Outcome r = run("--dir kit --proposal TEAM1 --equipment 2 --job 5 --period 3 --json out.json");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string json = read(dir_ / "out.json");  // named from where the command ran
  Json root;
  ASSERT_TRUE(JsonReader(json).parse(root)) << json.substr(0, 400);
  ASSERT_EQ(root.kind, Json::Object);
  for (const char* name : kTableNames) {
    ASSERT_TRUE(root.members.count(name)) << name;
    const Json& t = root.members[name];
    EXPECT_TRUE(t.members.count("firstRow") && t.members.count("firstColumn")) << name;
    EXPECT_FALSE(t.members.at("rows").items.empty()) << name;
  }
  const Json& employment = root.members["Employment"];
  EXPECT_EQ(employment.members.at("firstRow").number, 1);
  EXPECT_EQ(employment.members.at("firstColumn").number, 0);
  // One row for each of the 50 jobs, with four columns for the base year and three contract years.
  // Other tables start at other bounds, so the JSON has to state them: Produce begins at row 0,
  // and a row of minRate1 has 24 entries.
  ASSERT_EQ(employment.members.at("rows").items.size(), 50u);
  EXPECT_EQ(employment.members.at("rows").items[0].items.size(), 4u);
  EXPECT_EQ(root.members["Produce"].members.at("firstRow").number, 0);
  EXPECT_EQ(root.members["minRate1"].members.at("rows").items[0].items.size(), 24u);
}

TEST_F(CalcCommand, WagesModeKeepsTheRetrievedHeadCounts) {
  writeProposal("team2");
  // Saved as team2 and asked for as TEAM2.PNX, so neither the case of the name nor a typed
  // extension may matter.
  Outcome r = run("--dir kit --proposal TEAM2.PNX --mode 1 --json -");
  ASSERT_EQ(r.status, 0) << r.err;
  Json root;
  ASSERT_TRUE(JsonReader(r.out).parse(root)) << r.out.substr(0, 400);
  const Json& rows = root.members["Employment"].members.at("rows");
  ASSERT_EQ(rows.items.size(), 50u);
  for (int y = 1; y <= 3; ++y) {
    // Columns start at 0, so the place in the row is the year, while rows start at job 1. Job 1
    // must show 101, 201 and 301, and job 50 must show 150, 250 and 350; a mode that worked out
    // employment anew would overwrite them.
    EXPECT_EQ(rows.items[0].items[y].number, 1 + 100 * y);
    EXPECT_EQ(rows.items[49].items[y].number, 50 + 100 * y);
  }
}

TEST_F(CalcCommand, DefaultOutputIsTheDebugLayout) {
  Outcome r = run("--dir kit");
  ASSERT_EQ(r.status, 0) << r.err;
  // The line break after the name makes sure it is a table's title and not a word within a row.
  for (const char* name : kTableNames) EXPECT_NE(r.out.find(std::string(name) + "\n"), std::string::npos) << name;
  EXPECT_NE(r.out.find("\nWages\n  1 "), std::string::npos);
}

TEST_F(CalcCommand, BadArgumentsAndFilesExitWithTwo) {
  // Three numbers are readable text but far too few for a proposal, so this tests the content
  // check, while MISSING tests the opening of the file.
  std::ofstream(dir_ / "kit" / "BROKEN.PNX") << "1 2 3";
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"--mode 12", "--mode takes a run mode"},
      {"--dir kit --bogus", "unknown argument"},
      {"--dir nowhere", "cannot work in the folder \"nowhere\""},
      {"", "PNX.PRM"},  // no kit in the current folder
      {"--dir kit --proposal MISSING", "MISSING.PNX could not be read"},
      {"--dir kit --proposal BROKEN", "BROKEN.PNX is not a sound proposal file"},
      {"--dir kit --json no/such/folder/out.json", "could not be written"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    // Nothing may reach standard output on a failure, even in the last case, where the calculation
    // succeeds and the writing fails. A script reading the output then cannot mistake part of it
    // for a result.
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
}

TEST_F(CalcCommand, HelpExplainsAndSucceeds) {
  // Run without --dir in a folder that holds no kit of its own, so help must be answered before
  // anything is loaded.
  Outcome r = run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: pnxcalc"), std::string::npos);
  EXPECT_NE(r.out.find("--json"), std::string::npos);
}

}  // namespace
}  // namespace pnx
