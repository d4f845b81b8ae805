// The compare command's workbook, as a costing template keeps it: a sheet
// per contract year and one for the life of the contract with the proposals
// as rows, the item costs of each proposal, and the scoreboard with a native
// scatter chart. Figures are numbers under $ and % formats, heads frozen.
#include "calc/calc_compare.h"
#include "calc/class_folder.h"

#ifdef PNX_HAVE_XLSXWRITER
#include <xlsxwriter.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "core/numbers.h"
#include "platform/output_file.h"
#endif

namespace pnx {

#ifndef PNX_HAVE_XLSXWRITER

Failure WriteCompareWorkbook(const ComparedSet&, const std::filesystem::path&) {
  return Failure::Of("this pnxcalc was built without libxlsxwriter (install libxlsxwriter-dev and build again)");
}

#else

namespace {

struct Formats {
  lxw_format* head;
  lxw_format* dollars;
  lxw_format* cents;
  lxw_format* millions;
  lxw_format* percent;
  lxw_format* index;
  lxw_format* count;
};

Formats MakeFormats(lxw_workbook* book) {
  auto number = [book](const char* picture) {
    lxw_format* f = workbook_add_format(book);
    format_set_num_format(f, picture);
    return f;
  };
  lxw_format* head = workbook_add_format(book);
  format_set_bold(head);
  format_set_text_wrap(head);
  format_set_align(head, LXW_ALIGN_VERTICAL_BOTTOM);
  format_set_bottom(head, LXW_BORDER_THIN);
  return {head,          number("$#,##0"), number("$#,##0.00"), number("\"$\"#,##0.00\"M\""),
          number("0.00%"), number("0.0"),    number("#,##0")};
}

// The cell's number and its format: a percent is kept as a fraction, so the
// % format shows it as the text does.
std::pair<double, lxw_format*> Cell(double value, CompareUnit unit, const Formats& f) {
  switch (unit) {
    case CompareUnit::Dollars:
    case CompareUnit::Thousands: return {value, f.dollars};
    case CompareUnit::PerHour: return {value, f.cents};
    case CompareUnit::Millions: return {value, f.millions};
    case CompareUnit::Percent: return {value / 100, f.percent};
    case CompareUnit::Index: return {value, f.index};
    case CompareUnit::Count: break;
  }
  return {value, f.count};
}

void WriteNumber(lxw_worksheet* sheet, int row, int col, double value, CompareUnit unit, const Formats& f) {
  const auto [number, format] = Cell(value, unit, f);
  worksheet_write_number(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), number, format);
}

void WriteText(lxw_worksheet* sheet, int row, int col, const std::string& text, lxw_format* format = nullptr) {
  worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), text.c_str(), format);
}

// Proposal and side in the first columns, then one column per measure.
lxw_worksheet* ProposalSheet(lxw_workbook* book, const std::string& name, const std::vector<std::string>& heads,
                             const Formats& f) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
  WriteText(sheet, 0, 0, "Proposal", f.head);
  WriteText(sheet, 0, 1, "Side", f.head);
  for (std::size_t c = 0; c < heads.size(); ++c) WriteText(sheet, 0, static_cast<int>(c) + 2, heads[c], f.head);
  worksheet_set_row(sheet, 0, 45, nullptr);
  worksheet_set_column(sheet, 0, 0, 14, nullptr);
  worksheet_set_column(sheet, 1, 1, 12, nullptr);
  worksheet_set_column(sheet, 2, static_cast<lxw_col_t>(heads.size() + 1), 14, nullptr);
  worksheet_freeze_panes(sheet, 1, 1);
  return sheet;
}

template <typename Row>
std::vector<std::string> Heads(const std::vector<Row>& rows) {
  std::vector<std::string> heads;
  for (const Row& row : rows) heads.push_back(MeasureLabel(row.name, row.unit, false));
  return heads;
}

void YearSheet(lxw_workbook* book, const ComparedSet& set, int year, const Formats& f) {
  lxw_worksheet* sheet = ProposalSheet(book, YearTitle(year).substr(0, 6), Heads(YearMeasures()), f);
  int row = 1;
  for (const ComparedProposal& p : set.proposals) {
    if (year > p.measures.contractYears) continue;
    WriteText(sheet, row, 0, p.name);
    WriteText(sheet, row, 1, OfferSideName(p.side));
    int col = 2;
    for (const YearMeasure& m : YearMeasures()) {
      if (const std::optional<double> v = YearValue(p, m, year)) WriteNumber(sheet, row, col, *v, m.unit, f);
      ++col;
    }
    ++row;
  }
}

void LifeSheet(lxw_workbook* book, const ComparedSet& set, const Formats& f) {
  lxw_worksheet* sheet = ProposalSheet(book, "Life of contract", Heads(LifeMeasures()), f);
  int row = 1;
  for (const ComparedProposal& p : set.proposals) {
    WriteText(sheet, row, 0, p.name);
    WriteText(sheet, row, 1, OfferSideName(p.side));
    int col = 2;
    for (const LifeMeasure& m : LifeMeasures())
      if (const std::optional<double> v = LifeValue(p, m)) WriteNumber(sheet, row, col++, *v, m.unit, f);
    ++row;
  }
}

const char* BasisName(CostBasis basis) { return basis == CostBasis::Dynamic ? "dynamic" : "static"; }

// One line per proposal, basis and item of the cost by item (what the item
// costs over the base year), then what the items cost together beyond
// their sum, the items at their defaults and the package; $ a year and the
// life of the contract, and the life as % of base-year compensation.
void ItemSheet(lxw_workbook* book, const ComparedSet& set, int lastYear, const Formats& f) {
  std::vector<std::string> heads = {"Item", "Basis"};
  for (int y = 1; y <= lastYear; ++y) heads.push_back("Year " + IntText(y) + ", $");
  heads.push_back("Life of contract, $");
  heads.push_back("Life of contract, % of base-year compensation");
  lxw_worksheet* sheet = ProposalSheet(book, "Item costs", heads, f);
  int row = 1;
  auto line = [&](const ComparedProposal& p, const ItemCostTable& t, const std::string& item, const YearCosts& dollars) {
    WriteText(sheet, row, 0, p.name);
    WriteText(sheet, row, 1, OfferSideName(p.side));
    WriteText(sheet, row, 2, item);
    WriteText(sheet, row, 3, BasisName(t.basis));
    for (int y = 1; y <= t.contractYears; ++y) WriteNumber(sheet, row, 3 + y, dollars[static_cast<std::size_t>(y)], CompareUnit::Dollars, f);
    WriteNumber(sheet, row, 4 + lastYear, dollars[kLifeOfContract], CompareUnit::Dollars, f);
    WriteNumber(sheet, row, 5 + lastYear, t.percentOfBase(dollars[kLifeOfContract]), CompareUnit::Percent, f);
    ++row;
  };
  for (const ComparedProposal& p : set.proposals)
    for (const ItemCostTable& t : p.itemCosts) {
      for (const ItemCost& item : t.items) line(p, t, item.name, item.dollars);
      line(p, t, "Items together, beyond their sum", t.together);
      line(p, t, "Every item at its default", t.defaults);
      line(p, t, "Package", t.package);
    }
  worksheet_set_column(sheet, 2, 2, 30, nullptr);
}

// Per team the scoreboard's three figures for each year and the life; the
// chart plots the life of the contract, one series per side, each point
// labelled with its team.
void ScoreSheet(lxw_workbook* book, const ComparedSet& set, int lastYear, const Formats& f) {
  std::vector<int> years;
  for (int y = 1; y <= lastYear; ++y) years.push_back(y);
  years.push_back(kLifeOfContract);
  std::vector<std::string> heads;
  for (int year : years)
    for (const char* what : {"package cost, %", "real net pay", "profit after tax, $M"})
      heads.push_back(ScoreTitle(year) + ": " + what);
  lxw_worksheet* sheet = ProposalSheet(book, "Scoreboard", heads, f);
  // Rows grouped by side, so each side's series is one range.
  std::vector<const ComparedProposal*> rows;
  for (OfferSide side : {OfferSide::Union, OfferSide::Management, OfferSide::Unknown})
    for (const ComparedProposal& p : set.proposals)
      if (p.side == side && !IsBaseName(p.name)) rows.push_back(&p);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    WriteText(sheet, row, 0, rows[r]->name);
    WriteText(sheet, row, 1, OfferSideName(rows[r]->side));
    int col = 2;
    for (int year : years) {
      if (const std::optional<ScorePoint> s = ScoreOf(rows[r]->measures, year)) {
        WriteNumber(sheet, row, col, s->cost, CompareUnit::Percent, f);
        WriteNumber(sheet, row, col + 1, s->realNetPay, CompareUnit::Index, f);
        WriteNumber(sheet, row, col + 2, s->profit, CompareUnit::Millions, f);
      }
      col += 3;
    }
  }
  if (rows.empty()) return;  // BASE alone: nothing to chart
  const int lifeCol = 2 + 3 * (static_cast<int>(years.size()) - 1);
  lxw_chart* chart = workbook_add_chart(book, LXW_CHART_SCATTER);
  chart_title_set_name(chart, "Scoreboard, life of contract");
  chart_axis_set_name(chart->x_axis, "Package cost over the base year, % of base-year compensation");
  chart_axis_set_name(chart->y_axis, "Real net pay, index (year 0 = 100)");
  std::size_t first = 0;
  // Every label's text must outlive the workbook's close.
  static thread_local std::vector<std::unique_ptr<std::vector<lxw_chart_data_label>>> labels;
  labels.clear();
  for (OfferSide side : {OfferSide::Union, OfferSide::Management, OfferSide::Unknown}) {
    std::size_t last = first;
    while (last < rows.size() && rows[last]->side == side) ++last;
    if (last > first) {
      const lxw_row_t top = static_cast<lxw_row_t>(first + 1), bottom = static_cast<lxw_row_t>(last);
      lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
      chart_series_set_categories(series, "Scoreboard", top, static_cast<lxw_col_t>(lifeCol), bottom,
                                  static_cast<lxw_col_t>(lifeCol));
      chart_series_set_values(series, "Scoreboard", top, static_cast<lxw_col_t>(lifeCol + 1), bottom,
                              static_cast<lxw_col_t>(lifeCol + 1));
      chart_series_set_name(series, side == OfferSide::Unknown ? "side not known" : OfferSideName(side));
      chart_series_set_marker_type(series, side == OfferSide::Union        ? LXW_CHART_MARKER_CIRCLE
                                           : side == OfferSide::Management ? LXW_CHART_MARKER_SQUARE
                                                                           : LXW_CHART_MARKER_DIAMOND);
      auto custom = std::make_unique<std::vector<lxw_chart_data_label>>(last - first + 1);
      for (std::size_t i = first; i < last; ++i)
        (*custom)[i - first].value = const_cast<char*>(rows[i]->name.c_str());
      std::vector<lxw_chart_data_label*> pointers;
      for (std::size_t i = 0; i + 1 < custom->size(); ++i) pointers.push_back(&(*custom)[i]);
      pointers.push_back(nullptr);
      chart_series_set_labels_custom(series, pointers.data());
      chart_series_set_labels_position(series, LXW_CHART_LABEL_POSITION_RIGHT);
      labels.push_back(std::move(custom));
    }
    first = last;
  }
  worksheet_insert_chart(sheet, static_cast<lxw_row_t>(rows.size() + 3), 0, chart);
}

}  // namespace

Failure WriteCompareWorkbook(const ComparedSet& set, const std::filesystem::path& path) {
  // The library writes a file of its own; its bytes then go through the one
  // whole-file writer, so a failed write leaves what was there.
  std::error_code ec;
  const std::filesystem::path temporary =
      std::filesystem::temp_directory_path(ec) / ("pnxcalc-" + std::to_string(::getpid()) + ".xlsx");
  lxw_workbook* book = workbook_new(temporary.c_str());
  if (!book) return Failure::Of("no room for the workbook's temporary file");
  const Formats f = MakeFormats(book);
  const int lastYear = LastYear(set.proposals);
  for (int year = 0; year <= lastYear; ++year) YearSheet(book, set, year, f);
  LifeSheet(book, set, f);
  ItemSheet(book, set, lastYear, f);
  ScoreSheet(book, set, lastYear, f);
  const lxw_error closed = workbook_close(book);
  if (closed != LXW_NO_ERROR) {
    std::filesystem::remove(temporary, ec);
    return Failure::Of(lxw_strerror(closed));
  }
  std::ifstream in(temporary, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(temporary, ec);
  return platform::WriteOutputFile(path, bytes);
}

#endif

}  // namespace pnx
