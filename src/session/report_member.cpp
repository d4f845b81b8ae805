/*
 * Sets up to three pay stubs side by side, in one block of rows per contract year. The first
 * stands alone, and each later one has a column of differences from it. Sentences comparing net
 * pay follow the table, and proposals that did not fit are named at the end.
 */
#include "session/report_member.h"

#include <algorithm>

#include "session/report_common.h"
#include "session/report_costing.h"

namespace pnx {

namespace {

constexpr const char* kIndex = "###.#";

// The Employee Paystub window's pictures: cents for an hour or a week, whole
// dollars for a month or a year (index 0 the unset period, read as hourly).
constexpr const char* kPeriodMoney[] = {"#####.##", "#####.##", "#####.##", "###,###", "####,###"};

// The index row is not money and keeps one picture for any period. A period outside 1 to 4 uses
// entry 0, so the array is never read past its end.
const char* RowPicture(int row, int payPeriod) {
  if (row == kRealNetRow) return kIndex;
  return kPeriodMoney[payPeriod >= 1 && payPeriod <= 4 ? payPeriod : 0];
}

// The report's head shows 10 characters of a name.
std::string ColumnName(const std::string& name) { return name.substr(0, 10); }

}  // namespace

// An empty list gives one year of labels without figures: the loops over the pay stubs then do
// nothing, and the first stub is not touched.
ReportTable MemberViewReport(const std::vector<MemberPaystub>& all, const std::string& selectionName,
                             int payPeriod) {
  const std::vector<MemberPaystub> stubs(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), kMemberViewColumns)));
  // The longest contract among the proposals shown sets the number of year blocks; those left out
  // do not count.
  const int years = stubs.empty() ? 1 : std::max_element(stubs.begin(), stubs.end(), [](const auto& a, const auto& b) {
                                          return a.contractYears < b.contractYears;
                                        })->contractYears;
  // Column of each proposal: the first alone, each later one with its difference.
  const int lastColumn = stubs.empty() ? 0 : 2 * static_cast<int>(stubs.size()) - 2;
  // Each year takes a heading and kPaystubRows rows below row 0, and the footnote takes the row
  // after the last block.
  const int footnoteRow = years * (kPaystubRows + 1) + 1;
  ReportTable t = ReportTable::Sized(footnoteRow, lastColumn);
  t.rowLabels[0] = PeriodName(payPeriod) + " Pay*";
  for (std::size_t p = 0; p < stubs.size(); ++p) {
    // Three proposals stand in columns 0, 1 and 3, with the differences in 2 and 4, which makes 4
    // the last column. The same formula places the figures below.
    const int c = p == 0 ? 0 : 2 * static_cast<int>(p) - 1;
    t.set(0, c, 0, ColumnName(stubs[p].name));
    if (p > 0) t.set(0, c + 1, 0, std::string(1, kDelta));
  }
  const std::array<const char*, kPaystubRows + 1>& labels = PaystubRowLabels();
  for (int y = 1; y <= years; ++y) {
    const int head = (y - 1) * (kPaystubRows + 1) + 1;
    t.rowLabels[static_cast<std::size_t>(head)] = "!Year " + std::to_string(y);
    for (int row = 1; row <= kPaystubRows; ++row) {
      const int r = head + row;
      t.rowLabels[static_cast<std::size_t>(r)] = labels[static_cast<std::size_t>(row)];
      for (std::size_t p = 0; p < stubs.size(); ++p) {
        // A proposal with a shorter contract leaves its cells blank in the later years.
        if (y > stubs[p].contractYears) continue;
        const int c = p == 0 ? 0 : 2 * static_cast<int>(p) - 1;
        t.set(r, c, static_cast<float>(stubs[p].at(row, y)), RowPicture(row, payPeriod));
        // A difference needs the year in the first proposal as well. If that one runs two years
        // and this one three, year 3 shows a figure without a difference.
        if (p > 0 && y <= stubs[0].contractYears)
          t.set(r, c + 1, static_cast<float>(stubs[p].at(row, y) - stubs[0].at(row, y)), std::string("+") + RowPicture(row, payPeriod));
      }
    }
  }
  t.rowLabels[static_cast<std::size_t>(footnoteRow)] =
      "!* " + selectionName + "; deductions negative; " + std::string(1, kDelta) + " from the first.";
  // Starts at 1, as the first proposal is what the others are compared with; only the opening
  // sentence of each comparison gets the @ mark.
  for (std::size_t p = 1; p < stubs.size(); ++p) {
    const std::vector<std::string> sentences = NetPaySentences(stubs[0], stubs[p], payPeriod);
    for (std::size_t i = 0; i < sentences.size(); ++i) t.notes.push_back((i == 0 ? "@" : "") + sentences[i]);
  }
  std::string leftOut;
  // Reads the full list, not the shortened one: with five proposals it names the fourth and fifth,
  // separated by a comma.
  for (std::size_t p = kMemberViewColumns; p < all.size(); ++p) leftOut += (leftOut.empty() ? "" : ", ") + all[p].name;
  if (!leftOut.empty()) AppendNote(t, "Left out, as only three fit across: " + leftOut + ".");
  return t;
}

}  // namespace pnx
