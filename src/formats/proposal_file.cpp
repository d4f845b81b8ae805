#include "formats/proposal_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "core/bounds.h"
#include "core/numbers.h"
#include "core/safe_text.h"
#include "formats/company_files.h"
#include "platform/dosfiles.h"
#include "platform/file_set.h"
#include "variables/catalogue.h"

namespace pnx {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr char kEndOfFile = 26;  // DOS editors may leave one at the end
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // some editors begin a text with it

// --- writing -----------------------------------------------------------------

// A value that is not a number (from a damaged parameter file, say) is saved
// as 0, so that every saved proposal can be read back.
void putFloat(std::string& out, float v) {
  out += NumberText(finiteOr0(v));
  out += ' ';
}

void putInt(std::string& out, long long v) {
  out += IntText(v);
  out += ' ';
}

// --- reading -----------------------------------------------------------------

// Between numbers: blanks and line ends. After the last number only these
// may follow, and then end-of-file bytes (26) that DOS editors leave.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Tokens {
  std::vector<std::string_view> numbers;
  bool tailAfterEnd = false;  // something other than end-of-file bytes after the first one
};

Tokens splitNumbers(std::string_view text, std::size_t expected) {
  Tokens tokens;
  tokens.numbers.reserve(expected + 1);
  std::size_t eof = text.find(kEndOfFile);
  if (eof != std::string_view::npos) {
    tokens.tailAfterEnd = text.find_first_not_of(kEndOfFile, eof) != std::string_view::npos;
    text = text.substr(0, eof);
  }
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (i > start) tokens.numbers.push_back(text.substr(start, i - start));
  }
  return tokens;
}

// A decimal number as the program writes them: optional sign, digits with an
// optional point (".5" and "5." both count), optional exponent "E+07".
// Nothing else (no "inf", "nan" or hexadecimal forms) is a number here.
bool looksDecimal(std::string_view t) {
  std::size_t i = 0, n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && isDigit(t[i])) ++i, ++digits;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && isDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < n && isDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

// A decimal of at most 15 digits without an exponent, as the program writes
// most numbers: its digits as a whole number are exact in a double, and so
// is the power of ten that places the point, so one division gives the
// correctly rounded value, the one from_chars gives. False for any other
// token (it goes to from_chars).
bool exactDecimal(std::string_view t, double& v) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr int kMostDigits = 15;
  std::size_t i = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) ++i;
  std::uint64_t whole = 0;
  int digits = 0, fraction = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (t[i] == '.' && !point) {
      point = true;
      continue;
    }
    if (!isDigit(t[i]) || ++digits > kMostDigits) return false;
    whole = whole * 10 + static_cast<std::uint64_t>(t[i] - '0');
    if (point) ++fraction;
  }
  if (digits == 0) return false;
  v = static_cast<double>(whole) / kTens[fraction];
  if (negative) v = -v;
  return true;
}

// A token as a message shows it: cut short, its bytes made safe to print.
std::string quoted(std::string_view t) {
  constexpr std::size_t kShown = 20;
  std::string s = EscapedText(t.substr(0, kShown));
  if (t.size() > kShown) s += "...";
  return "\"" + s + "\"";
}

// Walks the tokens in order, turning each into a finite number of the kind
// the slot needs; the first fault stops it with a message.
class NumberCursor {
 public:
  NumberCursor(std::string_view text, std::size_t needed) : split_(splitNumbers(text, needed)), needed_(needed) {}

  bool nextFloat(float& out) {
    double v;
    if (!nextFinite(v)) return false;
    if (std::fabs(v) > std::numeric_limits<float>::max()) return reject("is too large");
    out = static_cast<float>(v);
    return true;
  }

  bool nextInt16(int16_t& out) {
    double v;
    if (!nextFinite(v)) return false;
    if (v != std::floor(v)) return reject("is not a whole number");
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
      return reject("is out of range");
    out = static_cast<int16_t>(v);
    return true;
  }

  // Fails on the number just read.
  bool reject(const char* why) {
    error_ = "number " + std::to_string(pos_) + " (" + quoted(tokens_[pos_ - 1]) + ") " + why;
    return false;
  }
  // Fails when anything but blanks, line ends and end-of-file bytes follows
  // the last number the file holds.
  bool finish() {
    if (pos_ < tokens_.size()) {
      error_ = "it holds more than its " + std::to_string(needed_) + " numbers: number " +
               std::to_string(pos_ + 1) + " (" + quoted(tokens_[pos_]) + ") follows the last";
      return false;
    }
    if (split_.tailAfterEnd) {
      error_ = "bytes follow its end-of-file mark";
      return false;
    }
    return true;
  }
  // Fails naming the number at `position` (from 1) and what is wrong with it.
  bool fault(std::size_t position, const std::string& what) {
    error_ = "number " + std::to_string(position) + ", " + what;
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  bool nextFinite(double& v) {
    if (pos_ >= tokens_.size()) {
      error_ = "it holds " + std::to_string(tokens_.size()) + " numbers where " + std::to_string(needed_) +
               " are needed";
      return false;
    }
    std::string_view t = tokens_[pos_++];
    if (pos_ == 1 && t.starts_with(kByteOrderMark)) {
      error_ = "it begins with a UTF-8 byte-order mark (\\xEF\\xBB\\xBF), which the program never writes; "
               "save the file as plain text without one";
      return false;
    }
    if (!looksDecimal(t)) return reject("is not a number");
    std::string_view digits = t.front() == '+' ? t.substr(1) : t;
    if (exactDecimal(digits, v)) return true;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec == std::errc::result_out_of_range) return reject("is out of range");
    if (ec != std::errc() || end != digits.data() + digits.size()) return reject("is not a number");
    if (!std::isfinite(v)) return reject("is out of range");
    return true;
  }

  Tokens split_;
  const std::vector<std::string_view>& tokens_ = split_.numbers;
  std::size_t needed_;
  std::size_t pos_ = 0;
  std::string error_;
};

template <typename Table>
bool readFloats2(NumberCursor& in, Table& t) {
  for (int p = Table::rowLo; p <= Table::rowHi; ++p)
    for (int i = Table::colLo; i <= Table::colHi; ++i)
      if (!in.nextFloat(t(p, i))) return false;
  return true;
}

template <typename Table>
void writeFloats2(std::string& out, const Table& t) {
  for (int p = Table::rowLo; p <= Table::rowHi; ++p)
    for (int i = Table::colLo; i <= Table::colHi; ++i) putFloat(out, t(p, i));
  out += kLineEnd;
}

std::string fileName(const std::string& name, const char* extension) { return name + extension; }

Failure failed(std::string message) { return Failure::Of(std::move(message)); }

Failure writeFile(const std::string& file, const Bytes& data, platform::WriteCall write) {
  int code = platform::WriteWholeFile(file, data, write);
  if (code != 0) return Failure::Of(code, {file + " could not be written: " + platform::KitErrorText(code)});
  return {};
}

bool readFile(const std::string& file, Bytes& data, Failure& outcome, std::size_t maxBytes) {
  int code = 0;
  auto bytes = platform::ReadWholeFile(file, &code, maxBytes);
  if (!bytes) {
    outcome = Failure::Of(code, {file + " could not be read: " + platform::ReadFailureText(code, maxBytes)});
    return false;
  }
  data = std::move(*bytes);
  return true;
}

std::string_view asText(const Bytes& data) {
  return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

bool fileExists(const std::string& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::ResolveName(file), ec);
}

// The files of one save replaced as one: a kill or a failed write at any
// moment leaves the old files or the new ones, never a new file beside an
// old one.
Failure writeSet(const std::vector<platform::FileSetMember>& members, platform::WriteCall write) {
  if (members.size() == 1) return writeFile(members.front().name, members.front().data, write);
  const platform::FileSetOutcome written = platform::WriteFileSet(members, write);
  if (written.code == 0) return {};
  return Failure::Of(written.code,
                     {written.failedName + " could not be written: " + platform::KitErrorText(written.code)});
}

Failure writePair(const std::string& first, const Bytes& firstData, const std::string& second,
                  const Bytes& secondData, platform::WriteCall write) {
  return writeSet({{first, firstData}, {second, secondData}}, write);
}

// A pair a killed writer left half replaced is finished before it is read.
void finishInterruptedWrites(const std::string& file) {
  platform::FinishInterruptedWrites(platform::FolderOf(file));
}

}  // namespace

// --- NAME.PNX ------------------------------------------------------------------

std::string EncodeProposalText(const ProposalValues& v) {
  std::string out;
  putInt(out, v.wageUnit);
  out += kLineEnd;
  writeFloats2(out, v.proposal);
  writeFloats2(out, v.assumption);
  writeFloats2(out, v.option);
  for (int k = 1; k <= 6; ++k) putFloat(out, v.single(k));
  out += kLineEnd;
  for (int y = 1; y <= 3; ++y) {
    for (int j = 1; j <= kJobs; ++j) putInt(out, v.employment(j, y));
    out += kLineEnd;
  }
  return out;
}

namespace {

// Where each value sits among the numbers of NAME.PNX (from 1).
constexpr int kProposalFirst = 2, kAssumptionFirst = 82, kOptionFirst = 90, kSingleFirst = 120,
              kEmploymentFirst = 126;

// CatalogueItemLimits of every slot a proposal file holds, looked up once
// for each wage unit: every file read checks all its items against them.
const ItemLimits* SlotLimits(ItemTable table, int page, int item, int16_t wageUnit) {
  constexpr int kTables = 4, kPages = 11, kItems = 9;  // pages 0..10, items 0..8
  using Slots = std::array<const ItemLimits*, kTables * kPages * kItems>;
  auto at = [](int t, int p, int i) { return static_cast<std::size_t>((t * kPages + p) * kItems + i); };
  static const std::array<Slots, 2> units = [&at] {
    std::array<Slots, 2> filled{};
    for (int16_t unit : {1, 2})
      for (int t = 0; t < kTables; ++t)
        for (int p = 0; p < kPages; ++p)
          for (int i = 0; i < kItems; ++i)
            filled[unit - 1][at(t, p, i)] = CatalogueItemLimits(static_cast<ItemTable>(t), p, i, unit);
    return filled;
  }();
  if (page < 0 || page >= kPages || item < 0 || item >= kItems) return CatalogueItemLimits(table, page, item, wageUnit);
  return units[wageUnit == 2 ? 1 : 0][at(static_cast<int>(table), page, item)];
}

// A value of a catalogue item outside the item's limits: what the message
// says about it; empty when it is within (or the slot holds no item).
std::string ItemValueFault(const char* tableName, ItemTable table, int page, int item, float value,
                           int16_t wageUnit) {
  const ItemLimits* limits = SlotLimits(table, page, item, wageUnit);
  if (!limits || limits->bounds.holds(value)) return "";
  const std::string where = table == ItemTable::Single
                                ? std::string(tableName) + " " + IntText(item)
                                : std::string(tableName) + " (" + IntText(page) + "," + IntText(item) + ")";
  return where + " \"" + EscapedText(limits->label) + "\" " + OutsideText(value, limits->bounds);
}

template <typename Table>
bool checkItems(NumberCursor& in, const Table& t, const char* tableName, ItemTable table, int first,
                int16_t wageUnit) {
  int position = first;
  for (int p = Table::rowLo; p <= Table::rowHi; ++p)
    for (int i = Table::colLo; i <= Table::colHi; ++i, ++position)
      if (std::string f = ItemValueFault(tableName, table, p, i, t(p, i), wageUnit); !f.empty())
        return in.fault(static_cast<std::size_t>(position), f);
  return true;
}

// Every item value within its item's limits, every head count 0..32767.
bool checkProposalBounds(NumberCursor& in, const ProposalValues& v) {
  if (!checkItems(in, v.proposal, "proposal item", ItemTable::Proposal, kProposalFirst, v.wageUnit) ||
      !checkItems(in, v.assumption, "assumption item", ItemTable::Assumption, kAssumptionFirst, v.wageUnit) ||
      !checkItems(in, v.option, "option item", ItemTable::Option, kOptionFirst, v.wageUnit))
    return false;
  for (int k = 1; k <= 6; ++k)
    if (std::string f = ItemValueFault("single item", ItemTable::Single, 0, k, v.single(k), v.wageUnit); !f.empty())
      return in.fault(static_cast<std::size_t>(kSingleFirst + k - 1), f);
  for (int y = 1; y <= 3; ++y)
    for (int j = 1; j <= kJobs; ++j)
      if (std::string f = BoundsFault("head count", v.employment(j, y), kHeadCountBounds); !f.empty())
        return in.fault(static_cast<std::size_t>(kEmploymentFirst + (y - 1) * kJobs + j - 1),
                        "job " + IntText(j) + " year " + IntText(y) + " " + f);
  return true;
}

}  // namespace

Failure DecodeProposalText(std::string_view text, ProposalValues& out) {
  NumberCursor in(text, kProposalNumbers);
  ProposalValues v;
  bool ok = in.nextInt16(v.wageUnit);
  // The model reads any unit but 2 as percent, so a stray unit would quietly
  // turn dollar changes into percentages: refuse it. A unit of 0 is the
  // unset unit, which the wage unit rule turns into percent.
  if (ok && (v.wageUnit < 0 || v.wageUnit > 2)) ok = in.reject("is not a wage unit (1 or 2)");
  ok = ok && readFloats2(in, v.proposal) && readFloats2(in, v.assumption) && readFloats2(in, v.option);
  for (int k = 1; ok && k <= 6; ++k) ok = in.nextFloat(v.single(k));
  for (int y = 1; ok && y <= 3; ++y)
    for (int j = 1; ok && j <= kJobs; ++j) ok = in.nextInt16(v.employment(j, y));
  ok = ok && in.finish() && checkProposalBounds(in, v);
  if (!ok) return Failure::Of(in.error());
  out = v;
  return {};
}

// --- NAME.nid ------------------------------------------------------------------

void EncodeUserItem(const UserItem& item, uint8_t* r) {
  putI16(r, item.unused0);
  putText(r + 2, 30, item.description);
  for (int y = 1; y <= 3; ++y) {
    putF32(r + 32 + 4 * (y - 1), item.lumpSum(y));
    putF32(r + 44 + 4 * (y - 1), item.perWorker(y));
    putF32(r + 56 + 4 * (y - 1), item.perHour(y));
  }
}

UserItem DecodeUserItem(const uint8_t* r) {
  UserItem item;
  item.unused0 = getI16(r);
  item.description = getText(r + 2, 30);
  for (int y = 1; y <= 3; ++y) {
    item.lumpSum(y) = getF32(r + 32 + 4 * (y - 1));
    item.perWorker(y) = getF32(r + 44 + 4 * (y - 1));
    item.perHour(y) = getF32(r + 56 + 4 * (y - 1));
  }
  return item;
}

Bytes EncodeUserItemFile(const UserItems& items) {
  Bytes data(kUserItemRecordSize * kUserItemRecords);
  for (int m = 1; m <= kUserItemRecords; ++m) EncodeUserItem(items(m), &data[kUserItemRecordSize * (m - 1)]);
  return data;
}

namespace {

std::string estimatesFault(const UserItem& item) {
  for (const UserAmountKind& kind : kUserAmountKinds)
    for (int y = 1; y <= 3; ++y)
      if (std::string f = BoundsFault(std::string(kind.label) + ", year " + IntText(y), (item.*kind.amounts)(y),
                                      kind.bounds);
          !f.empty())
        return f;
  return "";
}

// count records of recordSize bytes into table(1..count), each checked; the
// file is refused whole when it is short or one record is at fault.
template <typename Record, typename Table>
Failure DecodeCheckedRecords(const Bytes& data, std::size_t recordSize, int count, const char* record,
                             Record (*decode)(const uint8_t*), std::string (*fault)(const Record&), Table& out) {
  const std::size_t needed = recordSize * static_cast<std::size_t>(count);
  if (data.size() < needed)
    return Failure::Of("it holds " + std::to_string(data.size()) + " bytes where " + std::to_string(needed) +
                       " are needed");
  Table table;
  for (int n = 1; n <= count; ++n) {
    table(n) = decode(&data[recordSize * static_cast<std::size_t>(n - 1)]);
    if (std::string f = fault(table(n)); !f.empty())
      return Failure::Of(std::string(record) + " " + std::to_string(n) + ": " + f);
  }
  out = table;
  return {};
}

}  // namespace

Failure DecodeUserItemFile(const Bytes& data, UserItems& out) {
  return DecodeCheckedRecords(data, kUserItemRecordSize, kUserItemRecords, "user item", DecodeUserItem, estimatesFault,
                              out);
}

// --- NAME.JCD and NAME.CJD -------------------------------------------------------

Bytes EncodeClassRecordsFile(const ClassTable& classes) {
  Bytes data(kJobClassRecordsSize);
  for (int c = 1; c <= kClasses; ++c) EncodeClass(classes(c), &data[kClassRecordSize * (c - 1)]);
  return data;
}

Failure DecodeClassRecordsFile(const Bytes& data, ClassTable& out) {
  return DecodeCheckedRecords(data, kClassRecordSize, kClasses, "rate class", DecodeClass, ClassFault, out);
}

std::string EncodeJobClassText(const Table1<int16_t, 1, kJobs>& rateClass) {
  std::string out;
  for (int j = 1; j <= kJobs; ++j) putInt(out, rateClass(j));
  return out;
}

Failure DecodeJobClassText(std::string_view text, Table1<int16_t, 1, kJobs>& out) {
  NumberCursor in(text, kJobs);
  Table1<int16_t, 1, kJobs> classes;
  bool ok = true;
  for (int j = 1; ok && j <= kJobs; ++j) {
    ok = in.nextInt16(classes(j));
    // Every job's wage is looked up through its class: a number outside
    // 1..24 would point at no class at all.
    if (ok && (classes(j) < 1 || classes(j) > kClasses)) ok = in.reject("is not a rate class (1 to 24)");
  }
  ok = ok && in.finish();
  if (!ok) return Failure::Of(in.error());
  out = classes;
  return {};
}

// --- files -------------------------------------------------------------------------

bool UserItemFileExists(const std::string& name) { return fileExists(fileName(name, ".nid")); }

namespace {

constexpr char kRecoveryMark[] = "PNX kept this proposal when it was told to end; it was not retrieved yet.\r\n";

Failure writeProposalSet(const std::string& name, const ProposalValues& values, const UserItems& userItems,
                         bool writeUserItems, bool markRecovery, platform::WriteCall write) {
  const std::string text = EncodeProposalText(values);
  std::vector<platform::FileSetMember> members{{fileName(name, ".PNX"), Bytes(text.begin(), text.end())}};
  if (writeUserItems) members.push_back({fileName(name, ".nid"), EncodeUserItemFile(userItems)});
  if (markRecovery)
    members.push_back({fileName(name, kRecoveryMarkExtension),
                       Bytes(kRecoveryMark, kRecoveryMark + sizeof kRecoveryMark - 1)});
  return writeSet(members, write);
}

// A recovery saved over or retrieved by the user is an ordinary proposal.
void forgetRecoveryMark(const std::string& name) {
  const std::string mark = fileName(name, kRecoveryMarkExtension);
  if (!fileExists(mark)) return;
  std::error_code ec;
  const platform::FolderChange change;
  std::filesystem::remove(platform::ResolveName(mark), ec);
}

}  // namespace

Failure WriteProposalFiles(const std::string& name, const ProposalValues& values,
                               const UserItems& userItems, bool writeUserItems, platform::WriteCall write) {
  return writeProposalSet(name, values, userItems, writeUserItems, false, write);
}

Failure ReadProposalFiles(const std::string& name, ProposalValues& values, UserItems& userItems,
                              bool& userItemsRead) {
  Failure outcome;
  const std::string pnxName = fileName(name, ".PNX");
  finishInterruptedWrites(pnxName);
  Bytes text;
  if (!readFile(pnxName, text, outcome, kProposalTextBound)) return outcome;
  ProposalValues parsed;
  if (Failure decoded = DecodeProposalText(asText(text), parsed); !decoded.ok)
    return failed(pnxName + " is not a sound proposal file: " + decoded.text());

  const std::string nidName = fileName(name, ".nid");
  UserItems items;
  // A NAME.nid that is no regular file (a pipe, a device) is refused, not passed over.
  std::error_code ec;
  bool haveItems = std::filesystem::exists(platform::ResolveName(nidName), ec);
  if (haveItems) {
    Bytes data;
    if (!readFile(nidName, data, outcome, kRecordFileBound)) return outcome;
    if (Failure decoded = DecodeUserItemFile(data, items); !decoded.ok)
      return failed(nidName + " is not a sound user item file: " + decoded.text());
  }
  values = parsed;
  if (haveItems) userItems = items;
  userItemsRead = haveItems;
  return {};
}

Failure WriteJobClassFiles(const std::string& name, const ClassTable& classes, const JobTable& jobs,
                               platform::WriteCall write) {
  Table1<int16_t, 1, kJobs> rateClass;
  for (int j = 1; j <= kJobs; ++j) rateClass(j) = jobs(j).rateClass;
  const std::string text = EncodeJobClassText(rateClass);
  return writePair(fileName(name, ".JCD"), EncodeClassRecordsFile(classes), fileName(name, ".CJD"),
                   Bytes(text.begin(), text.end()), write);
}

Failure ReadJobClassFiles(const std::string& name, ClassTable& classes, JobTable& jobs) {
  Failure outcome;
  const std::string jcdName = fileName(name, ".JCD"), cjdName = fileName(name, ".CJD");
  finishInterruptedWrites(jcdName);
  Bytes data, text;
  if (!readFile(jcdName, data, outcome, kRecordFileBound)) return outcome;
  ClassTable parsedClasses;
  if (Failure decoded = DecodeClassRecordsFile(data, parsedClasses); !decoded.ok)
    return failed(jcdName + " is not a sound rate class file: " + decoded.text());
  if (!readFile(cjdName, text, outcome, kProposalTextBound)) return outcome;
  Table1<int16_t, 1, kJobs> rateClass;
  if (Failure decoded = DecodeJobClassText(asText(text), rateClass); !decoded.ok)
    return failed(cjdName + " is not a sound job assignment file: " + decoded.text());
  classes = parsedClasses;
  for (int j = 1; j <= kJobs; ++j) jobs(j).rateClass = rateClass(j);
  return {};
}

// --- the program's state ------------------------------------------------------------

namespace {

template <typename Values, typename Items>
void copyValuesOut(Values& values, const Items& items) {
  for (int p = Items::rowLo; p <= Items::rowHi; ++p)
    for (int i = Items::colLo; i <= Items::colHi; ++i) values(p, i) = items(p, i).value;
}

template <typename Values, typename Items>
void copyValuesIn(const Values& values, Items& items) {
  for (int p = Items::rowLo; p <= Items::rowHi; ++p)
    for (int i = Items::colLo; i <= Items::colHi; ++i) items(p, i).value = values(p, i);
}

}  // namespace

ProposalValues GatherProposalValues(const VariablesState& vars, int16_t wageUnit, const ResultTables& results) {
  ProposalValues v;
  // The unit as the wage unit rule would read it, so a saved file always
  // names a unit the reader accepts.
  v.wageUnit = wageUnit == 2 ? 2 : 1;
  copyValuesOut(v.proposal, vars.ProposalItems);
  copyValuesOut(v.assumption, vars.AssumptionItems);
  copyValuesOut(v.option, vars.OptionItems);
  for (int k = 1; k <= 6; ++k) v.single(k) = vars.SingleItems(k).value;
  for (int y = 1; y <= 3; ++y)
    for (int j = 1; j <= kJobs; ++j) v.employment(j, y) = results.Employment(j, y);
  return v;
}

void ApplyProposalValues(const ProposalValues& v, VariablesState& vars, ConfigurationState& config,
                         ResultTables& results) {
  config.wageUnit = v.wageUnit;
  copyValuesIn(v.proposal, vars.ProposalItems);
  copyValuesIn(v.assumption, vars.AssumptionItems);
  copyValuesIn(v.option, vars.OptionItems);
  for (int k = 1; k <= 6; ++k) vars.SingleItems(k).value = v.single(k);
  for (int y = 1; y <= 3; ++y)
    for (int j = 1; j <= kJobs; ++j) results.Employment(j, y) = v.employment(j, y);
  ApplyWageUnitRule(vars, config.wageUnit);
  ApplyContractLength(vars, config.contractYears);
}

bool UserItemsToSave(const std::string& name, const VariablesState& vars) {
  if (UserItemFileExists(name) || vars.nextUserItem > 1) return true;
  // Items retrieved from another proposal are kept under the new name too.
  for (int m = UserItems::lo; m <= UserItems::hi; ++m)
    if (vars.userItems(m).inUse()) return true;
  return false;
}

Failure SaveProposal(const std::string& name, const VariablesState& vars, const ConfigurationState& config,
                     const ResultTables& results, platform::WriteCall write) {
  Failure outcome = WriteProposalFiles(name, GatherProposalValues(vars, config.wageUnit, results), vars.userItems,
                                       UserItemsToSave(name, vars), write);
  if (outcome.ok) forgetRecoveryMark(name);
  return outcome;
}

Failure SaveRecoveredProposal(const std::string& name, const VariablesState& vars,
                              const ConfigurationState& config, const ResultTables& results,
                              platform::WriteCall write) {
  return writeProposalSet(name, GatherProposalValues(vars, config.wageUnit, results), vars.userItems,
                          UserItemsToSave(name, vars), true, write);
}

bool RecoveryPending(const std::string& name) {
  return fileExists(fileName(name, kRecoveryMarkExtension)) && fileExists(fileName(name, ".PNX"));
}

bool ProposalNameFree(const std::string& name) {
  return !fileExists(fileName(name, ".PNX")) && !fileExists(fileName(name, ".nid"));
}

Failure ReadProposalInto(const std::string& name, VariablesState& vars, ConfigurationState& config,
                         ResultTables& results) {
  ProposalValues values;
  UserItems items = vars.userItems;
  bool itemsRead = false;
  Failure outcome = ReadProposalFiles(name, values, items, itemsRead);
  if (!outcome.ok) return outcome;
  ApplyProposalValues(values, vars, config, results);
  // A proposal saved without user items has none: the last one's must not stay.
  vars.userItems = itemsRead ? items : UserItems{};
  if (!itemsRead) vars.nextUserItem = 0;
  return outcome;
}

Failure RetrieveProposal(const std::string& name, VariablesState& vars, ConfigurationState& config,
                             ResultTables& results) {
  Failure outcome = ReadProposalInto(name, vars, config, results);
  if (outcome.ok) forgetRecoveryMark(name);
  return outcome;
}

Failure SaveJobClassification(const std::string& name, const ModelState& model, platform::WriteCall write) {
  return WriteJobClassFiles(name, model.classes, model.jobs, write);
}

Failure RetrieveJobClassification(const std::string& name, ModelState& model) {
  Failure outcome = ReadJobClassFiles(name, model.classes, model.jobs);
  // The classes' head counts must follow the assignment just read.
  if (outcome.ok) model.recountClasses = true;
  return outcome;
}

}  // namespace pnx
