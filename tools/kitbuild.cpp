// kitbuild <kit source folder> <output folder>
//
// Builds the sample exercise from its readable sources: jobs.txt, classes.txt,
// wagebase.txt and parameters.txt become JOBS.REC, CLASS.REC, WBase.rec and
// PNX.PRM (with PNXM.PRM and PNXU.PRM for the team disks); each
// proposals/NAME.txt becomes the sample proposal NAME.PNX; the help texts in
// help/ and the copy lists *.LST are copied with DOS line ends. Every bad
// source line is reported with its file and line number, and nothing is
// written unless all sources are sound.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "formats/proposal_file.h"
#include "formats/company_files.h"
#include "platform/dosfiles.h"
#include "variables/catalogue.h"
#include "variables/items.h"
#include "formats/parameter_file.h"

namespace fs = std::filesystem;
using namespace pnx;

namespace {

// Everything wrong with the sources, reported together at the end.
struct Problems {
  // Kept in the order found. Reading goes on after a problem, so that one run tells as many as it
  // can.
  std::vector<std::string> messages;
  void add(const std::string& where, const std::string& what) { messages.push_back(where + ": " + what); }
  bool any() const { return !messages.empty(); }
};

struct SourceLine {
  std::string where;  // "jobs.txt line 12"
  // Trimmed, and possibly empty: "1 || 2" has an empty second field.
  std::vector<std::string> fields;
};

// CR counts as a blank here, so sources with CR LF line ends read the same as those with LF. The
// second search always finds something, because the first one did.
std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The data lines of a source file: blank lines and lines starting with "#"
// are comments; fields are separated by "|".
std::vector<SourceLine> ReadSource(const fs::path& file, Problems& problems) {
  std::vector<SourceLine> lines;
  std::ifstream in(file);
  if (!in) {
    problems.add(file.filename().string(), "cannot be read");
    return lines;
  }
  std::string text;
  // Counts comments and blank lines too, so the number in a message is the line's place in the
  // source file.
  for (int n = 1; std::getline(in, text); ++n) {
    std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    SourceLine line{file.filename().string() + " line " + std::to_string(n), {}};
    std::stringstream fields(text);
    // A separator at the very end of the text opens no further field: "1|2|" gives two fields, but
    // "1|2| " gives three, the last one empty.
    for (std::string field; std::getline(fields, field, '|');) line.fields.push_back(Trim(field));
    lines.push_back(std::move(line));
  }
  return lines;
}

// Must succeed before a caller picks fields by index; a line with another count is reported and
// then left out.
bool HasFields(const SourceLine& line, std::size_t count, Problems& problems) {
  if (line.fields.size() == count) return true;
  problems.add(line.where, "has " + std::to_string(line.fields.size()) + " fields separated by \"|\"; " +
                               std::to_string(count) + " are needed");
  return false;
}

std::optional<double> Number(const SourceLine& line, const std::string& field, const char* name,
                             Problems& problems) {
  const char* begin = field.c_str();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so an old value would look like a
  // failure of this number.
  errno = 0;
  double v = std::strtod(begin, &end);
  // An empty field must be tested for itself, since strtod reads it as 0 and stops at the end of
  // the text. The test of *end refuses "12x", and isfinite refuses "inf" and "nan", which strtod
  // accepts.
  if (field.empty() || *end != '\0' || errno != 0 || !std::isfinite(v)) {
    problems.add(line.where, std::string(name) + " \"" + field + "\" is not a number");
    return std::nullopt;
  }
  return v;
}

std::optional<int> Whole(const SourceLine& line, const std::string& field, const char* name, int lo, int hi,
                         Problems& problems) {
  auto v = Number(line, field, name, problems);
  if (!v) return std::nullopt;
  // The range is checked before the conversion to int, which is undefined for a value that does
  // not fit. "3.0" passes as 3; "3.5" is refused.
  if (*v != std::floor(*v) || *v < lo || *v > hi) {
    problems.add(line.where, std::string(name) + " " + field + " is not a whole number from " +
                                 std::to_string(lo) + " to " + std::to_string(hi));
    return std::nullopt;
  }
  return static_cast<int>(*v);
}

// Plain text that fits goes into field, padded with blanks to the width.
bool TakeText(const SourceLine& line, const std::string& text, std::size_t width, const char* name,
              std::string& field, Problems& problems) {
  bool printable = true;
  // Bytes outside 32 to 126 are refused, which shuts out tabs and accented letters.
  for (unsigned char c : text) printable = printable && c >= 32 && c < 127;
  if (text.size() > width || !printable) {
    problems.add(line.where, std::string(name) + " \"" + text + "\" must be plain text of at most " +
                                 std::to_string(width) + " characters");
    return false;
  }
  // Set after the checks, so refused text leaves the field unchanged. The resize can then only
  // lengthen it: with a width of 4, "AB" becomes "AB" and two blanks.
  field = text;
  field.resize(width, ' ');
  return true;
}

// Rows numbered 1..count in order, each exactly once.
bool InOrder(const SourceLine& line, int number, int expected, const char* what, Problems& problems) {
  if (number == expected) return true;
  // The message is the result that matters to the callers here: they store the row by its place in
  // the file, whatever number it carries.
  problems.add(line.where, std::string(what) + " " + std::to_string(number) + " where " + what + " " +
                               std::to_string(expected) + " is due (one line each, in order)");
  return false;
}

void CheckCount(const std::string& file, std::size_t got, int want, const char* what, Problems& problems) {
  if (got != static_cast<std::size_t>(want))
    problems.add(file, "holds " + std::to_string(got) + " " + what + "; " + std::to_string(want) +
                           " are needed");
}

// Fills the table by position: the n-th data line becomes job n, and its written number is merely
// checked against n. A field that fails its check leaves that part of the record as it was, and
// the problem noted keeps the files from being written.
JobTable ReadJobs(const fs::path& dir, Problems& problems) {
  JobTable jobs;
  auto lines = ReadSource(dir / "jobs.txt", problems);
  int j = 0;
  for (const SourceLine& line : lines) {
    // Counted before a faulty line is skipped, so that line still takes its place and the numbers
    // after it are not reported as out of order.
    ++j;
    // Lines beyond the table's size are passed over here; the count check after the loop reports
    // them.
    if (j > kJobs || !HasFields(line, 8, problems)) continue;
    const auto& f = line.fields;
    auto number = Whole(line, f[0], "job", 1, kJobs, problems);
    if (number) InOrder(line, *number, j, "job", problems);
    JobRecord& job = jobs(j);
    // A title needs four characters without a blank, a blank, then at least one more. "AB12 Clerk"
    // passes, while "AB1 Clerk" fails because its fifth character is 'C'. The size is tested first
    // so that index 4 exists.
    if (TakeText(line, f[1], 30, "title", job.title, problems) &&
        (f[1].size() < 6 || f[1][4] != ' ' || f[1].substr(0, 4).find(' ') != std::string::npos))
      problems.add(line.where, "title \"" + f[1] + "\" must start with a four-character job code and a name");
    TakeText(line, f[2], 4, "skill", job.skill, problems);
    if (auto v = Whole(line, f[3], "group", 1, 5, problems)) job.group = static_cast<int16_t>(*v);
    // 32767 is the largest value an int16_t holds, so the narrowing cannot change a number that
    // passed.
    if (auto v = Whole(line, f[4], "head count", 0, 32767, problems)) job.employed = static_cast<int16_t>(*v);
    if (auto v = Whole(line, f[5], "average age", 0, 99, problems)) job.avgAge = static_cast<int16_t>(*v);
    if (auto v = Whole(line, f[6], "average tenure", 0, 99, problems)) job.avgTenure = static_cast<int16_t>(*v);
    if (auto v = Whole(line, f[7], "rate class", 1, kClasses, problems)) job.rateClass = static_cast<int16_t>(*v);
  }
  CheckCount("jobs.txt", lines.size(), kJobs, "jobs", problems);
  // The labour cost divides by each group's number of jobs.
  for (int g = 1; g <= 5 && lines.size() == kJobs; ++g) {
    bool found = false;
    for (int k = 1; k <= kJobs; ++k) found = found || jobs(k).group == g;
    if (!found) problems.add("jobs.txt", "no job is in group " + std::to_string(g) + "; every group needs one");
  }
  return jobs;
}

// Most cent amounts have no exact binary form, so a small distance is allowed. 12.35 * 100 is
// within rounding error of 1235 and passes; 12.345 * 100 is about half a cent away from a whole
// number and fails.
bool WholeCents(double rate) { return std::fabs(rate * 100 - std::nearbyint(rate * 100)) < 1e-6; }

// Needs the jobs read first, because the number of employees in a class is summed from their head
// counts.
ClassTable ReadClasses(const fs::path& dir, const JobTable& jobs, Problems& problems) {
  ClassTable classes;
  auto lines = ReadSource(dir / "classes.txt", problems);
  int c = 0;
  for (const SourceLine& line : lines) {
    ++c;
    if (c > kClasses || !HasFields(line, 5, problems)) continue;
    const auto& f = line.fields;
    auto number = Whole(line, f[0], "class", 1, kClasses, problems);
    if (number) InOrder(line, *number, c, "class", problems);
    RateClass& rc = classes(c);
    TakeText(line, f[1], 30, "description", rc.description, problems);
    TakeText(line, f[2], 4, "skill", rc.skill, problems);
    auto lo = Number(line, f[3], "minimum rate", problems);
    auto hi = Number(line, f[4], "maximum rate", problems);
    // Both rates have been tried by now, so a line with two bad rates gets two messages.
    if (!lo || !hi) continue;
    if (*lo <= 0 || *hi < *lo || *hi >= 100 || !WholeCents(*lo) || !WholeCents(*hi)) {
      problems.add(line.where, "wage range " + f[3] + " - " + f[4] +
                                   " must be whole cents with 0 < minimum <= maximum < 100");
      continue;
    }
    rc.minRate = rc.minRate1 = f32(*lo);
    rc.maxRate = rc.maxRate1 = f32(*hi);
  }
  CheckCount("classes.txt", lines.size(), kClasses, "rate classes", problems);
  for (int j = 1; j <= kJobs; ++j) {
    int16_t k = jobs(j).rateClass;
    // A job whose rate class was refused may hold a number outside the table, so the index is
    // checked before use.
    if (k >= 1 && k <= kClasses) classes(k).employees = static_cast<int16_t>(classes(k).employees + jobs(j).employed);
  }
  return classes;
}

// The wage scale as the base-wage update derives it: the highest maximum
// rate over the reference wage, rounded to hundredths in single precision.
float WageScale(const ClassTable& classes, float w0) {
  // With a highest rate of 14.50 and a reference wage of 12.00 the quotient is 1.2083; times 100
  // and rounded it is 121, so the scale is 1.21. The reference wage must be above 0, which
  // ReadWageBase checks before it calls this.
  float maxv = 0;
  for (int c = 1; c <= kClasses; ++c) maxv = classes(c).maxRate > maxv ? classes(c).maxRate : maxv;
  return f32(nearest32(maxv / w0 * 100.0f) / 100.0f);
}

// Expects one data line of two fields, of which the second, the reference wage, is used. Each way
// of returning nothing has first noted a problem, and main relies on that.
std::optional<WageBase> ReadWageBase(const fs::path& dir, const ClassTable& classes, Problems& problems) {
  auto lines = ReadSource(dir / "wagebase.txt", problems);
  CheckCount("wagebase.txt", lines.size(), 1, "data lines", problems);
  if (lines.size() != 1 || !HasFields(lines[0], 2, problems)) return std::nullopt;
  auto w0 = Number(lines[0], lines[0].fields[1], "reference wage", problems);
  if (!w0) return std::nullopt;
  if (*w0 <= 0) {
    problems.add(lines[0].where, "the reference wage must be above 0");
    return std::nullopt;
  }
  // The update rebuilds each rate as multiple x W0 x scale (W0 and the scale
  // in single precision), so the multiples are taken against that product.
  const float w0f = f32(*w0);
  // With a wage of 12.00 and a scale of 1.21 the unit is about 14.52, so a maximum rate of 14.50
  // is stored as about 0.9986. Multiplying back by the same unit gives the rate again.
  const double unit = static_cast<double>(w0f) * WageScale(classes, w0f);
  WageBase wb;
  wb.d[0] = *w0;
  for (int c = 1; c <= kClasses; ++c) {
    // Place 0 holds the reference wage, places from 1 the minimum rates and places from 26 the
    // maximum rates. The two runs would overlap if kClasses were above 25.
    wb.d[static_cast<std::size_t>(c)] = classes(c).minRate / unit;
    wb.d[static_cast<std::size_t>(c + 25)] = classes(c).maxRate / unit;
  }
  return wb;
}

ParameterGroups ReadParameters(const fs::path& dir, Problems& problems) {
  ParameterGroups params;
  // The group and item pairs accepted so far. It serves twice: to refuse a second line for a pair
  // and, at the end, to find the pairs without a line.
  std::set<std::pair<int, int>> seen;
  for (const SourceLine& line : ReadSource(dir / "parameters.txt", problems)) {
    if (!HasFields(line, 4, problems)) continue;
    auto g = Whole(line, line.fields[0], "group", 1, 6, problems);
    // The group must be known first, since the highest item number allowed depends on it.
    if (!g) continue;
    auto i = Whole(line, line.fields[1], "item", 1, ParameterGroup(*g).count, problems);
    auto v = Number(line, line.fields[2], "value", problems);
    if (!i || !v) continue;
    // Reached by sound lines only, so a parameter whose value was refused is also listed as
    // missing below. On a repeat the first value stays.
    if (!seen.insert({*g, *i}).second) {
      problems.add(line.where, "parameter " + std::to_string(*g) + "," + std::to_string(*i) + " is given twice");
      continue;
    }
    params(*g, *i) = f32(*v);
  }
  for (int g = 1; g <= 6; ++g)
    for (int i = 1; i <= ParameterGroup(g).count; ++i)
      if (!seen.count({g, i}))
        problems.add("parameters.txt", "parameter " + std::to_string(g) + "," + std::to_string(i) + " is missing");
  return params;
}

constexpr int kMultiplierParameter = 12;  // miscellaneous group

// The income statement multiplier must be the wage scale, or the first
// base-wage update would change the year-0 income statement by itself.
void CheckMultiplier(const ParameterGroups& params, const ClassTable& classes, const WageBase& wb,
                     Problems& problems) {
  // An exact comparison works because both sides are single precision: a scale of 121 / 100 and a
  // source value of 1.21 give the same float.
  const float scale = WageScale(classes, f32(wb.d[0]));
  if (params(kMiscGroup, kMultiplierParameter) != scale)
    problems.add("parameters.txt",
                 "the I/S Adjustment Multiplier (6,12) is" + NumberText(params(kMiscGroup, kMultiplierParameter)) +
                     " but the class rates and reference wage give" + NumberText(scale));
}

// Takes the groups by value, so the configuration is set in a copy and main can make three files
// from one set of parameters.
Bytes ParameterFile(ParameterGroups params, float configuration) {
  params(kMiscGroup, kConfigurationParameter) = configuration;
  // Sized in advance because the encoder is handed a bare pointer and cannot enlarge the record.
  Bytes record(kParameterRecordSize);
  EncodeParameterRecord(params, record.data());
  return record;
}

// A text for DOS: lines of at most 80 plain characters, ending in CR LF.
std::optional<std::string> DosText(const fs::path& file, Problems& problems) {
  // Opened as binary so that a CR is seen and dropped by the code below. Sources with LF and with
  // CR LF then give the same output.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problems.add(file.filename().string(), "cannot be read");
    return std::nullopt;
  }
  std::string out, text;
  // A bad line does not end the loop, so the remaining lines are checked and reported as well
  // before the text is refused.
  bool sound = true;
  for (int n = 1; std::getline(in, text); ++n) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::string where = file.filename().string() + " line " + std::to_string(n);
    bool printable = true;
    // The form feed is let through as the one control character, for page breaks.
    for (unsigned char c : text) printable = printable && ((c >= 32 && c < 127) || c == '\f');
    if (!printable) {
      problems.add(where, "holds a character other than plain text");
      sound = false;
    }
    if (text.size() > 80) {
      problems.add(where, "is " + std::to_string(text.size()) + " columns wide; 80 at most");
      sound = false;
    }
    // The last line gets its CR LF even when the source ends without a line end.
    out += text + "\r\n";
  }
  if (!sound) return std::nullopt;
  return out;
}

struct Output {
  // A map, so files are written in the order of their names, and a name set twice keeps the later
  // contents. Names differing in case are different entries.
  std::map<std::string, Bytes> files;  // name in the output folder -> contents
};

// --- sample proposals: "TABLE | PAGE | ITEM | VALUE | what it is" lines over
// the catalogue defaults, and "wage unit | percent" or "wage unit | dollars"
// before them.

struct TableName {
  const char* name;
  ItemTable table;
};
// The words a proposal line may begin with; they are compared exactly, in lower case.
constexpr TableName kItemTables[] = {{"proposal", ItemTable::Proposal},
                                     {"assumption", ItemTable::Assumption},
                                     {"option", ItemTable::Option},
                                     {"single", ItemTable::Single}};

// Gives null when the catalogue has no such item, which is how numbers within range but without an
// item are told apart.
const ItemEntry* CatalogueEntry(ItemTable table, int page, int item) {
  for (const ItemEntry& e : CatalogueItems())
    if (e.table == table && e.page == page && e.item == item) return &e;
  return nullptr;
}

// The limits the input window enforces: the item's own, else its page's.
InputItem EffectiveItem(VariablesState& vars, ItemTable table, int page, int item) {
  // A copy, so the limits worked out below do not change the item held in vars.
  InputItem shown = CatalogueItem(vars, table, page, item);
  const InputPage* pageOf = table == ItemTable::Proposal     ? &vars.ProposalPages(page)
                            : table == ItemTable::Assumption ? &vars.AssumptionPages(page)
                            : table == ItemTable::Option     ? &vars.OptionPages(page)
                                                             : nullptr;
  // Items of the single table belong to no page and keep their own limits.
  if (pageOf) ApplyEffectiveLimits(shown, *pageOf, 7, 0);
  return shown;
}

// Changes vars in its last statement alone, so a line refused at one of the checks leaves the item
// at its earlier value.
void SetProposalItem(const SourceLine& line, VariablesState& vars, Problems& problems) {
  const TableName* table = nullptr;
  for (const TableName& t : kItemTables)
    if (line.fields[0] == t.name) table = &t;
  if (!table) {
    problems.add(line.where, "\"" + line.fields[0] + "\" is none of proposal, assumption, option, single");
    return;
  }
  auto page = Whole(line, line.fields[1], "page", 0, 10, problems);
  auto item = Whole(line, line.fields[2], "item", 1, 8, problems);
  auto value = Number(line, line.fields[3], "value", problems);
  // The three numbers are read before this test, so a line with several bad ones gets a message
  // for each.
  if (!page || !item || !value) return;
  // Must come before the item is looked up below: page and item can each be in range without the
  // catalogue having that pair.
  if (!CatalogueEntry(table->table, *page, *item)) {
    problems.add(line.where, line.fields[0] + " " + line.fields[1] + "," + line.fields[2] + " is not a catalogue item");
    return;
  }
  InputItem shown = EffectiveItem(vars, table->table, *page, *item);
  // The limits themselves are allowed values.
  if (*value < shown.minimum || *value > shown.maximum) {
    problems.add(line.where, "value " + line.fields[3] + " lies outside " + Trim(NumberText(shown.minimum)) +
                                 " to " + Trim(NumberText(shown.maximum)));
    return;
  }
  CatalogueItem(vars, table->table, *page, *item).value = static_cast<float>(*value);
}

// A proposal as the program saves it after a fresh start: the catalogue's
// defaults but for the lines of the source, head counts of the year-0 jobs.
std::optional<Bytes> ReadProposal(const fs::path& file, const JobTable& jobs, Problems& problems) {
  VariablesState vars;
  // The blank state is reset first, then filled with the catalogue's defaults, then fitted to the
  // wage unit. The source lines must come after these steps, or the defaults would overwrite them.
  ResetItems(vars, ItemColours{});
  LoadCatalogue(vars);
  // 1 is percent and 2 is dollars, so a source line asking for percent needs no change.
  int16_t wageUnit = 1;
  ApplyWageUnitRule(vars, wageUnit);
  // The list of problems is shared by the whole run, so this file's own are recognised by the list
  // having grown since here.
  const std::size_t before = problems.messages.size();
  bool itemsSet = false;
  for (const SourceLine& line : ReadSource(file, problems)) {
    if (!line.fields.empty() && line.fields[0] == "wage unit") {
      if (!HasFields(line, 2, problems)) continue;
      if (itemsSet) problems.add(line.where, "the wage unit must come before the items");
      if (line.fields[1] == "dollars")
        ChangeWageUnit(vars, wageUnit, 2);
      else if (line.fields[1] != "percent")
        problems.add(line.where, "the wage unit is \"percent\" or \"dollars\", not \"" + line.fields[1] + "\"");
      continue;
    }
    if (!HasFields(line, 5, problems)) continue;
    SetProposalItem(line, vars, problems);
    // Set even when the item was refused, so that a wage unit line after it is still reported as
    // late.
    itemsSet = true;
  }
  if (problems.messages.size() != before) return std::nullopt;
  ResultTables results;
  // The year-0 head count of each job is carried unchanged into years 1, 2 and 3.
  for (int j = 1; j <= kJobs; ++j)
    for (int y = 1; y <= 3; ++y) results.Employment(j, y) = jobs(j).employed;
  std::string text = EncodeProposalText(GatherProposalValues(vars, wageUnit, results));
  return Bytes(text.begin(), text.end());
}

void AddProposals(const fs::path& dir, const JobTable& jobs, Output& out, Problems& problems) {
  // The folder may be absent; the kit then simply has no sample proposals.
  if (!fs::is_directory(dir / "proposals")) return;
  for (const auto& e : fs::directory_iterator(dir / "proposals")) {
    if (e.path().extension() != ".txt") continue;
    std::string name = e.path().stem().string();
    // toupper is defined for unsigned char values and EOF, hence the inner cast: a plain char may
    // be negative.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.empty() || name.size() > 8) {
      problems.add(e.path().filename().string(), "a proposal name has 1 to 8 characters");
      continue;
    }
    if (auto data = ReadProposal(e.path(), jobs, problems)) out.files[name + ".PNX"] = *data;
  }
}

// Takes each entry of help/ whatever its extension, but from the kit folder itself only names
// ending in .LST in capitals. A text that is refused is not added, so a copy list naming it gets a
// message too.
void AddTexts(const fs::path& dir, Output& out, Problems& problems) {
  std::vector<fs::path> texts;
  if (fs::is_directory(dir / "help"))
    for (const auto& e : fs::directory_iterator(dir / "help")) texts.push_back(e.path());
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".LST") texts.push_back(e.path());
  for (const fs::path& p : texts)
    if (auto text = DosText(p, problems)) out.files[p.filename().string()] = Bytes(text->begin(), text->end());
}

// A copy list may only name files the kit holds.
void CheckCopyLists(const Output& out, Problems& problems) {
  // Looks names up in the finished collection, so it must run after the last file has been added.
  // The spelling must match exactly, capitals included.
  for (const auto& [name, data] : out.files) {
    if (fs::path(name).extension() != ".LST") continue;
    std::stringstream lines(std::string(data.begin(), data.end()));
    int n = 0;
    for (std::string entry; std::getline(lines, entry);) {
      ++n;
      // The texts were stored with CR LF and getline removes the LF, so the trimming also takes
      // off the CR, without which no name would be found.
      entry = Trim(entry);
      if (entry.empty())
        problems.add(name + " line " + std::to_string(n), "is empty");
      else if (!out.files.count(entry))
        problems.add(name + " line " + std::to_string(n), "names " + entry + ", which the kit does not hold");
    }
  }
}

}  // namespace

// Collects the complete output in memory and writes it only when no problem was found. It returns
// 2 for a wrong call, 1 for bad sources or a failed write, and 0 when the files are written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kitbuild <kit source folder> <output folder>\n");
    return 2;
  }
  const fs::path source = argv[1], target = argv[2];
  Problems problems;
  JobTable jobs = ReadJobs(source, problems);
  ClassTable classes = ReadClasses(source, jobs, problems);
  // Taken at this point, so it speaks for the jobs and classes alone. The wage base divides by
  // values derived from the classes, and the proposals use the head counts, so both wait for sound
  // tables.
  const bool companySound = !problems.any();
  ParameterGroups params = ReadParameters(source, problems);
  std::optional<WageBase> wb;
  if (companySound) wb = ReadWageBase(source, classes, problems);
  if (wb) CheckMultiplier(params, classes, *wb, problems);

  Output out;
  AddTexts(source, out, problems);
  if (companySound) AddProposals(source, jobs, out, problems);
  // Encoded even when problems are known, so that the copy lists can be checked against the full
  // set of names; the contents are dropped if the run fails.
  out.files["JOBS.REC"] = EncodeJobsFile(jobs);
  out.files["CLASS.REC"] = EncodeClassesFile(classes);
  // The empty contents just hold the name. Without a wage base a problem has been noted, so they
  // are not written.
  out.files["WBase.rec"] = wb ? EncodeWageBaseFile(*wb) : Bytes{};
  // Keeps the configuration given in parameters.txt, while the two files after it set theirs to 1
  // and 2.
  out.files["PNX.PRM"] = ParameterFile(params, params(kMiscGroup, kConfigurationParameter));
  out.files["PNXM.PRM"] = ParameterFile(params, 1);
  out.files["PNXU.PRM"] = ParameterFile(params, 2);
  CheckCopyLists(out, problems);
  if (problems.any()) {
    for (const std::string& m : problems.messages) std::fprintf(stderr, "kitbuild: %s\n", m.c_str());
    std::fprintf(stderr, "kitbuild: nothing written\n");
    return 1;
  }

  // The error is not examined here: without the folder the first write below fails and is
  // reported.
  std::error_code ec;
  fs::create_directories(target, ec);
  for (const auto& [name, data] : out.files) {
    // Stops at the first file that cannot be written; those written before it stay in the output
    // folder.
    if (int err = platform::WriteWholeFile((target / name).string(), data)) {
      std::fprintf(stderr, "kitbuild: cannot write %s (DOS Error %d)\n", (target / name).c_str(), err);
      return 1;
    }
  }
  return 0;
}
