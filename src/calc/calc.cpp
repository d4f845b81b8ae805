/*
 * Runs the cost model for one exercise kit, with a proposal when one is named, and writes the
 * outcome as result tables, a report, costing figures or a workbook. RunTables drives it: it makes
 * output paths absolute, enters the kit's folder, loads the kit and proposal into a KitSession,
 * sets the selections and then takes one of those branches. For the tables it runs the model
 * first, then ResultTableList pairs views of the results with titles and labels, and the JSON and
 * text writers walk those views. Numbers that are not finite still reach the output, and Written
 * afterwards turns them into a failure that names the tables.
 */
#include "calc/calc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <ostream>

#include "core/safe_text.h"
#include "core/numbers.h"
#include "platform/cp437.h"
#include "platform/output_file.h"
#include "calc/calc_compare.h"
#include "calc/calc_costing.h"
#include "session/kit_session.h"
#include "session/report_kinds.h"
#include "variables/pay_period.h"

namespace pnx {

namespace {

// --- labels ------------------------------------------------------------------------

std::vector<std::string> Heads(std::initializer_list<const char*> heads) { return {heads.begin(), heads.end()}; }

// Columns indexed by the year itself.
std::vector<std::string> YearHeads(int first, int last) {
  // Both ends are included, so YearHeads(0, 3) gives four heads, "year 0" to "year 3". Label
  // passes the view's own column bounds, which keeps one head for each column.
  std::vector<std::string> heads;
  for (int y = first; y <= last; ++y) heads.push_back("year " + IntText(y));
  return heads;
}

// Column 0 year 0, column 2y-1 year y, column 2y its change.
std::vector<std::string> ValueChangeHeads() {
  return Heads({"year 0", "year 1", "change %", "year 2", "change %", "year 3", "change %"});
}

// Texts from the company files are blank-padded code page 437.
std::string CompanyText(const std::string& text) {
  std::string out;
  for (char c : text) {
    // The cast to uint8_t matters where char is signed: without it a byte above 0x7F would arrive
    // as a negative number instead of its code 128 to 255.
    char32_t u = platform::Cp437ToUnicode(static_cast<uint8_t>(c));
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      // Two-byte UTF-8: byte 0x82 is U+00E9, which gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      // Three bytes are enough, since code page 437 maps to no character above U+FFFF. The
      // line-drawing byte 0xC4 is U+2500 and becomes E2 94 80.
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  // Trimming after the conversion is sound because a blank byte never occurs inside a multi-byte
  // UTF-8 character. A text of blanks finds no end and becomes empty.
  std::size_t end = out.find_last_not_of(' ');
  out.resize(end == std::string::npos ? 0 : end + 1);
  return out;
}

// The labels are in job order from job 1, so label 0 is job 1 and fits the first row of a table
// whose rows start at job 1. The number comes before the title, which keeps jobs with equal or
// blank titles apart.
std::vector<std::string> JobLabels(const JobTable& jobs) {
  std::vector<std::string> labels;
  for (int j = 1; j <= kJobs; ++j) labels.push_back("job " + IntText(j) + " " + CompanyText(jobs(j).title));
  return labels;
}

// Built like JobLabels, with label 0 for class 1. The minRate1 and maxRate1 tables start at row 1,
// so RowLabel finds class c at index c - 1.
std::vector<std::string> ClassLabels(const ClassTable& classes) {
  std::vector<std::string> labels;
  for (int c = 1; c <= kClasses; ++c)
    labels.push_back("class " + IntText(c) + " " + CompanyText(classes(c).description));
  return labels;
}

// What each table's rows stand for: the labels listed, or the jobs or the
// rate classes of the company files.
enum class Rows { Listed, Jobs, Classes };

// The tables' titles, their rows' meanings and column heads; no heads: the
// columns are the years of the table's own index.
struct TableText {
  // The key that Label compares with NamedTable::name. It must be spelled exactly as in
  // ResultTableList, or the table is printed without a title and with bare row and column numbers.
  const char* name;
  const char* title;
  Rows rows;
  // Labels go by position, counted from the table's first row or column. Row labels are read just
  // for Rows::Listed; for the other two kinds Label builds them from the model.
  std::vector<std::string> rowLabels = {}, columnHeads = {};
};

// Adds an eighth head to the seven of ValueChangeHeads, for the real net pay that the Wages table
// keeps in its last column.
std::vector<std::string> WagesHeads() {
  std::vector<std::string> heads = ValueChangeHeads();
  heads.push_back("real net year 0");
  return heads;
}

const std::vector<TableText>& TableTexts() {
  // Built once at the first call and shared from then on, so it may hold nothing that depends on a
  // model. That is why job and class rows are marked by kind here and get their titles in Label.
  // The order of the entries does not matter, as they are found by name. Adding a row to a result
  // table means adding its label here at the same position, since later labels would otherwise
  // shift.
  static const std::vector<TableText> texts = {
      {"Employment", "head count of each Grandville job at the end of the year", Rows::Jobs},
      {"Wages", "hourly wage of each job, $; last column the job's year-0 real net pay per hour", Rows::Jobs, {},
       WagesHeads()},
      {"Cola", "year-0 consumer price index, then each year's cost-of-living adjustment, $ per hour", Rows::Listed,
       Heads({"CPI, then COLA"}), Heads({"CPI year 0", "COLA year 1", "COLA year 2", "COLA year 3"})},
      {"EmpDist", "employment", Rows::Listed,
       Heads({"Grandville employment", "Grandville share of the total", "Newton employment", "Newton share",
              "company total"})},
      {"Layoffs", "layoffs and attrition", Rows::Listed,
       Heads({"layoffs Skilled Trades", "layoffs Machine Operators", "layoffs Assemblers", "layoffs Inspectors",
              "layoffs General Help", "total layoffs", "attrition"})},
      {"VSPEmp", "voluntary severance", Rows::Listed, Heads({"eligible", "accepting", "cost, $"})},
      {"AvgTenure", "average tenure, years", Rows::Listed,
       Heads({"all Grandville", "skilled", "unskilled", "job selected for the pay stub"})},
      {"Hours", "annual Grandville hours", Rows::Listed,
       Heads({"straight-time hours scheduled", "overtime hours scheduled", "total hours scheduled",
              "hours lost to absenteeism", "hours present (paid)", "paid rest-break hours",
              "paid holiday, sick and personal-day hours", "paid vacation hours", "hours actually worked",
              "hours worked as a share of hours present"})},
      {"LabCost", "hourly labour cost, $ per hour present unless stated", Rows::Listed,
       Heads({"average wage, skilled", "average wage, other workers", "average wage with overtime premium", "COLA",
              "IMPROSHARE bonus", "company health plan cost", "company pension cost", "SUB funding",
              "fringe total", "total cost per hour present", "total cost per hour worked",
              "total Grandville labour cost, $ millions", "severance and voluntary severance cost, $",
              "user item 1 cost, $", "user item 2 cost, $", "user item 3 cost, $", "user item 4 cost, $",
              "user item 5 cost, $"}), ValueChangeHeads()},
      {"ProductivityGain", "skill-mix effect plus productivity forecast", Rows::Listed, Heads({"productivity gain"})},
      {"Produce", "output and sales, index units", Rows::Listed,
       Heads({"(not used)", "Grandville base", "change from hours worked", "change from skill mix and tenure",
              "change from automated equipment", "change from the productivity forecast", "Grandville output",
              "growth of Grandville output per hour worked", "growth of Grandville output per hour present",
              "growth of Grandville output per labour dollar", "Newton base", "Newton change from employment",
              "Newton change from automated equipment", "Newton output", "total output",
              "growth of total output over the two bases", "unit demand", "unit sales", "unmet demand",
              "inventory change", "ending inventory"})},
      {"IncomeS", "income statement, $ millions", Rows::Listed,
       Heads({"net sales", "Grandville labour with overhead", "Newton labour", "materials and other",
              "new contract items", "inventory change", "depreciation", "total cost of goods sold", "gross profit",
              "gross margin, % of sales", "S&A expense", "non-recurring expense", "pretax net I",
              "pretax margin I, % of sales", "shared profits", "pretax net II", "pretax margin II, % of sales",
              "income taxes", "profit after tax", "net margin, % of sales"}), ValueChangeHeads()},
      {"ALabCost", "annual Grandville labour costs, $ a year", Rows::Listed,
       Heads({"total wage bill", "COLA (included above)", "gainsharing", "health and pension", "SUB", "total",
              "including overhead", "per hour worked, $ per hour"}), ValueChangeHeads()},
      {"Paystub", "pay stub of the selected job and pay period, $", Rows::Listed,
       Heads({"hours present in the period", "straight-time pay", "overtime pay with premium", "gainsharing",
              "gross pay", "federal, state and FICA withholding", "health plan share", "pension contribution",
              "union dues", "net pay", "real net pay (year 0 = 100)"})},
      {"BenefitSummary", "benefits, $ per hour present", Rows::Listed,
       Heads({"value of paid time off", "company health contribution", "company pension contribution", "total"})},
      {"SeverancePay", "severance and pension for one employee of the selection", Rows::Listed,
       Heads({"annual SUB funding per employee, $", "total severance pay, $", "VSP total, $",
              "approximate monthly pension, $"})},
      {"RealNetBase", "year-0 real net pay per hour, $", Rows::Listed, Heads({"real net pay per hour"}),
       Heads({"average", "skilled", "unskilled"})},
      {"minRate1", "minimum hourly rate of each rate class, $", Rows::Classes, {}, Heads({"year 1"})},
      {"maxRate1", "maximum hourly rate of each rate class, $", Rows::Classes, {}, Heads({"year 1"})},
  };
  return texts;
}

// The table's title, row labels and column heads from the texts above.
void Label(NamedTable& t, const ModelState& model) {
  // A table with no entry keeps its empty title and labels, and RowLabel and ColumnHead then fall
  // back to numbers. The view's bounds must already be set, because the year heads are made from
  // them.
  for (const TableText& text : TableTexts()) {
    if (t.name != text.name) continue;
    t.title = text.title;
    t.rowLabels = text.rows == Rows::Jobs      ? JobLabels(model.jobs)
                  : text.rows == Rows::Classes ? ClassLabels(model.classes)
                                               : text.rowLabels;
    t.columnHeads = text.columnHeads.empty() ? YearHeads(t.view.colLo, t.view.colHi) : text.columnHeads;
  }
}

// --- output ------------------------------------------------------------------------

void appendJsonNumber(std::string& out, double value, int& nonFinite) {
  // JSON has no spelling for NaN or infinity, so a 0 stands in to keep the text valid, and the
  // count lets the caller tell the user. The count is added to, not reset, so one counter can
  // serve a whole document.
  if (!std::isfinite(value)) {
    ++nonFinite;
    out += '0';
    return;
  }
  // The tables hold floats (or head counts): the shortest text that reads
  // back as the same float, which is always valid JSON.
  char buf[32];
  // The cast back to float is what keeps the text short: 0.1f widened to double would print as
  // 0.10000000149011612, while as a float it prints as 0.1. Head counts pass through unchanged up
  // to 16,777,216, beyond which a float no longer holds each whole number.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
  out.append(buf, ec == std::errc() ? end : buf);
}

void appendJsonStrings(std::string& out, const std::vector<std::string>& texts) {
  out += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ',';
    appendJsonString(out, texts[i]);
  }
  out += ']';
}

// Every digit of the stored float, without an exponent.
std::string CellText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  float f = static_cast<float>(value);
  if (f == 0) f = 0;  // no "-0"
  // Fixed notation can be long: the largest float has 39 digits before the point and the smallest
  // needs about 45 places after it. The buffer leaves room for both.
  char buf[96];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : "?";
}

// A column of cells lined up on their points under a head.
struct TextColumn {
  std::string head;
  std::vector<std::string> cells;
  std::size_t whole = 0, fraction = 0;  // widest part before the point, and from it

  // A cell without a point, such as "12" or "nan", counts as lying wholly before it, so whole
  // numbers line up with the integer part of their neighbours.
  static std::size_t pointAt(const std::string& cell) {
    std::size_t p = cell.find('.');
    return p == std::string::npos ? cell.size() : p;
  }
  // Cells must all be added before the first call of laid or width, because each one can widen the
  // column.
  void add(std::string cell) {
    whole = std::max(whole, pointAt(cell));
    fraction = std::max(fraction, cell.size() - pointAt(cell));
    cells.push_back(std::move(cell));
  }
  std::size_t width() const { return std::max(head.size(), whole + fraction); }
  // Pads on both sides so that the points meet, then on the left up to the head's width. With
  // cells "12.5" and "3", whole is 2 and fraction is 2, so "3" becomes " 3  "; under a head of
  // five letters it gets one more blank in front. The cell must be one that went through add: for
  // a wider one the unsigned subtractions would wrap round.
  std::string laid(const std::string& cell) const {
    std::size_t p = pointAt(cell);
    std::string text = std::string(whole - p, ' ') + cell + std::string(fraction - (cell.size() - p), ' ');
    return std::string(width() - text.size(), ' ') + text;
  }
};

// Text that is already wide enough is returned whole, never cut.
std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Works in two passes, because a column's width is known only when its last cell is in. The first
// pass collects labels and cells column by column, the second lays them out row by row.
std::string TableAsText(const NamedTable& t) {
  const TableView& v = t.view;
  std::vector<std::string> labels;
  std::size_t labelWidth = 0;
  for (int r = v.rowLo; r <= v.rowHi; ++r) {
    labels.push_back(RowLabel(t, r));
    labelWidth = std::max(labelWidth, labels.back().size());
  }
  std::vector<TextColumn> columns;
  for (int c = v.colLo; c <= v.colHi; ++c) {
    TextColumn column;
    column.head = ColumnHead(t, c);
    for (int r = v.rowLo; r <= v.rowHi; ++r) column.add(CellText(v.at(r, c)));
    columns.push_back(std::move(column));
  }
  constexpr const char* kGap = "  ";
  auto trimmed = [](std::string line) {
    // On a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the line
    // becomes empty instead of failing.
    line.resize(line.find_last_not_of(' ') + 1);
    return line + "\n";
  };
  std::string out = t.name + (t.title.empty() ? "" : ": " + t.title) + "\n";
  std::string heads = Padded("", labelWidth);
  for (const TextColumn& column : columns) heads += kGap + std::string(column.width() - column.head.size(), ' ') + column.head;
  out += trimmed(heads);
  // Here r counts from 0, as labels and cells are vectors; the table's own numbering from rowLo
  // was used up in the pass above.
  for (std::size_t r = 0; r < labels.size(); ++r) {
    std::string line = Padded(labels[r], labelWidth);
    for (const TextColumn& column : columns) line += kGap + column.laid(column.cells[r]);
    out += trimmed(line);
  }
  return out;
}

}  // namespace

// --- the run --------------------------------------------------------------------

namespace fs = std::filesystem;

namespace {

// RunTables calls this after the kit and the proposal are loaded and before a costing, report or
// model run, so that they see the user's choices. The casts assume options already within the
// small ranges the usage text gives.
void SetSelections(const CalcOptions& o, KitSession& s) {
  s.config.equipmentChoice = static_cast<int16_t>(o.equipment);
  s.selections.jobSelection = static_cast<int16_t>(o.jobSelection);
  SelectPayPeriod(s.selections, static_cast<int16_t>(o.payPeriod), s.vars);
}


// The tables are written first; then, should any value not be a finite
// number, the command names the tables and fails.
int Written(int status, const std::vector<NamedTable>& tables, std::ostream& err) {
  // A failed write keeps its own status, and the tables are then not examined. The output is
  // already delivered when the check runs, so a user gets both the tables and a failing status.
  if (status != kCalcDone) return status;
  const std::vector<std::string> names = NonFiniteTables(tables);
  if (names.empty()) return kCalcDone;
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return FailOutput(err, "values that are not finite numbers in " + list);
}


// A report's text for a reader: the layout's mark gone, its fillers blanks,
// trimmed, in UTF-8.
std::string ReportLabelText(const std::string& label) {
  // The steps depend on their order. The mark is looked for at the very first character, fillers
  // must be blanks before the trim can remove them, and the conversion comes last because the
  // comparisons are made on code page 437 bytes.
  std::string text = label;
  if (!text.empty() && (text[0] == '@' || text[0] == '!')) text.erase(0, 1);
  for (char& c : text)
    if (c == kFiller) c = ' ';
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return platform::Cp437TextToUtf8(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A cell shows a figure when its picture holds digits, or the sign of a zero.
bool ShowsFigure(const ReportTable& t, int r, int c) {
  // ReportAsJson writes null for a cell that fails this test, which lets a reader tell an empty
  // cell from a figure of zero.
  const std::string picture = CellPicture(t.picture(r, c));
  return picture.find('#') != std::string::npos || picture == kNoFigure;
}

// The report, as the program's state stands after the Reports menu's model run.
int RunReport(const CalcOptions& options, ReportKind kind, KitSession& session, const fs::path& outPath,
              std::ostream& out, std::ostream& err) {
  // The stage is fixed at 7 whatever options.mode says, and the run must come before
  // BuildSessionReport, which reads its results from the session.
  RunSession(session, 7);
  const ReportTable table = BuildSessionReport(session, kind);
  std::string text;
  if (!options.json.empty()) {
    text = ReportAsJson(options.report, table);
  } else {
    text = ReportFileText(LayOutReport(table));
    // The laid-out report is in code page 437. The JSON text needs no such step, since
    // ReportLabelText has already converted its labels.
    if (!options.cp437) text = platform::Cp437TextToUtf8(text);
  }
  const std::string& target = options.json.empty() ? options.out : options.json;
  if (target.empty() || target == "-") return WriteOut(out, text, err);
  const Failure written = platform::WriteOutputFile(outPath, PrintableText(text));
  if (!written.ok)
    return FailOutput(err, "the report file " + outPath.string() + " could not be written: " + written.text());
  return kCalcDone;
}

}  // namespace

std::string ReportAsJson(std::string_view name, const ReportTable& table) {
  // In the net pay report each row also carries its row number as "selection", starting at 1, so a
  // program need not derive it from the label.
  const bool netPay = name == ReportKindName(ReportKind::NetPay);
  int nonFinite = 0;
  std::string out = "{\"report\":";
  appendJsonString(out, std::string(name));
  out += ",\"title\":";
  // Row 0 of a report table is its heading: its label is the title and its pictures are the column
  // heads. The figures therefore start at row 1 in the loop below. A table without rows gets an
  // empty title.
  appendJsonString(out, table.lastRow() >= 0 ? ReportLabelText(table.rowLabels[0]) : "");
  std::vector<std::string> heads;
  for (int c = 0; c <= table.lastColumn(); ++c) heads.push_back(ReportLabelText(table.picture(0, c)));
  out += ",\"columnHeads\":";
  appendJsonStrings(out, heads);
  out += ",\"rows\":[";
  for (int r = 1; r <= table.lastRow(); ++r) {
    out += r > 1 ? ",\n{" : "\n{";
    if (netPay) out += "\"selection\":" + IntText(r) + ",";
    out += "\"label\":";
    appendJsonString(out, ReportLabelText(table.rowLabels[r]));
    out += ",\"values\":[";
    for (int c = 0; c <= table.lastColumn(); ++c) {
      if (c) out += ',';
      if (ShowsFigure(table, r, c)) appendJsonNumber(out, table.cellValues[r][c], nonFinite);
      else out += "null";
    }
    out += "]}";
  }
  out += "\n]}\n";
  return out;
}

const std::string& CalcUsage() {
  // Some of these promises are kept in this file and must change together with it: the fixed mode
  // 7 of a report is set in RunReport, and the failure for values that are not finite comes from
  // Written.
  static const std::string text =
      "Usage: pnxcalc [--dir DIR] [--proposal NAME] [--equipment 1|2|3] [--job S]\n"
      "               [--period P] [--mode M] [--json FILE|-]\n"
      "       pnxcalc --report summary|income|options|netpay|classes|costing|items|\n"
      "               takehome|explained [--out FILE] [--cp437] [--json FILE|-] ...\n"
      "       pnxcalc --costing [--json FILE|-] [--format text|csv|json] [--dir DIR]\n"
      "               [--proposal NAME] ...\n"
      "       pnxcalc compare NAME|FOLDER ... [--all] [--html FILE] [--xlsx FILE] ... (compare --help)\n"
      "       pnxcalc compare NAME [NAME ...] --job S [--period P] ... (a member's view)\n"
      "       pnxcalc seek --target V [--unit percent|dollars] [--year Y|life]\n"
      "               [--move 1,2,3] [--skill both|skilled|unskilled] ... (seek --help)\n"
      "       pnxcalc history [NAME|FOLDER ...] ... (history --help)\n"
      "\n"
      "Loads the exercise kit in DIR (PNX.PRM, JOBS.REC, CLASS.REC; default: the\n"
      "current folder) as the program does at start-up, retrieves the proposal\n"
      "NAME.PNX (and NAME.nid when present) from DIR, runs the cost model once and\n"
      "prints every result table.\n"
      "\n"
      "  --dir DIR         folder of the kit and the proposal files\n"
      "  --proposal NAME   proposal to retrieve, without extension\n"
      "  --equipment E     automated equipment: 1 don't invest (default),\n"
      "                    2 Grandville, 3 Newton\n"
      "  --job S           pay stub selection: 0 or 1 average employee, 2 average\n"
      "                    skilled, 3 average unskilled, 4..53 job 1..50 (default 0)\n"
      "  --period P        pay period: 0 or 1 hourly, 2 weekly, 3 monthly,\n"
      "                    4 yearly (default 0)\n"
      "  --mode M          the stages to run (default 8): 1 wages, 2 + workforce,\n"
      "                    3 + hours, 4 + hourly labour cost, 5 + output and\n"
      "                    sales, 6 + income statement, 7 + pay stub and annual\n"
      "                    labour costs, 8 + benefits and severance; 10 the pay\n"
      "                    stub alone; 9 runs every stage\n"
      "  --json FILE       write the tables as one JSON object to FILE, or to\n"
      "                    standard output with \"-\"; without it the tables are\n"
      "                    printed as text, each row labelled\n"
      "  --report R        instead of the tables, the text of report R as the\n"
      "                    program writes it to Report.txt, after the model run of\n"
      "                    the Reports menu (mode 7; --mode is not used): summary\n"
      "                    (contract proposal summary), income (income statement),\n"
      "                    options (management options), netpay (real net pay by\n"
      "                    job), classes (rate classification), costing (costing\n"
      "                    summary), items (cost by item), takehome (the proposal\n"
      "                    beside every proposal file of DIR for --job and\n"
      "                    --period, weekly by default) or explained (the costing\n"
      "                    measures explained); with --json its figures as numbers\n"
      "  --out FILE        write the report text to FILE, not standard output\n"
      "  --cp437           the report text in code page 437, byte for byte as in\n"
      "                    Report.txt (default: UTF-8); both keep its CR LF line\n"
      "                    ends and form feeds\n"
      "  --costing         instead of the tables, what the proposal costs: cost over\n"
      "                    the base year, life-of-contract cost, one cent per hour\n"
      "                    with and without roll-up, real net pay, then the cost of\n"
      "                    each item in use, dynamic and static (with --json as\n"
      "                    JSON; --format csv the cost by item as CSV)\n"
      "  --format F        with --costing: text (default), csv or json on standard\n"
      "                    output\n"
      "  --xlsx FILE       with --costing, also the workbook compare --xlsx writes,\n"
      "                    for this one proposal\n"
      "  --help            this text (pnxcalc compare --help: the compare command's)\n"
      "  --version         the version\n"
      "\n"
      "Options may come before or after the command word, as \"--opt VALUE\" or\n"
      "\"--opt=VALUE\".\n"
      "\n"
      "Exit status: 0 done, 1 the tables or the report could not be written, or a\n"
      "table holds a value that is not a finite number (the message names the\n"
      "tables), 2 bad arguments or unreadable files.\n";
  return text;
}

std::vector<NamedTable> ResultTableList(const ModelState& model) {
  const ResultTables& r = model.results;
  // The order here is the order of the tables in both the text and the JSON. A new result table
  // needs an entry here and one of the same name in TableTexts.
  std::vector<NamedTable> tables = {
      {"Employment", viewOf(r.Employment)},
      {"Wages", viewOf(r.Wages)},
      {"Cola", viewOf(r.Cola)},
      {"EmpDist", viewOf(r.EmpDist)},
      {"Layoffs", viewOf(r.Layoffs)},
      {"VSPEmp", viewOf(r.VSPEmp)},
      {"AvgTenure", viewOf(r.AvgTenure)},
      {"Hours", viewOf(r.Hours)},
      {"LabCost", viewOf(r.LabCost)},
      {"ProductivityGain", viewOf(r.ProductivityGain)},
      {"Produce", viewOf(r.Produce)},
      {"IncomeS", viewOf(r.IncomeS)},
      {"ALabCost", viewOf(r.ALabCost)},
      {"Paystub", viewOf(r.Paystub)},
      {"BenefitSummary", viewOf(r.BenefitSummary)},
      {"SeverancePay", viewOf(r.SeverancePay)},
      {"RealNetBase", viewOf(r.RealNetBase)},
  };
  // The two views below hold this reference and read the rates when a cell is asked for, so the
  // list must not outlive the model it was made from.
  const ClassTable& classes = model.classes;
  tables.push_back({"minRate1", {1, kClasses, 1, 1, [&classes](int c, int) { return double{classes(c).minRate1}; }}});
  tables.push_back({"maxRate1", {1, kClasses, 1, 1, [&classes](int c, int) { return double{classes(c).maxRate1}; }}});
  // Labelling comes last so that it also reaches the two rate tables, and because it needs the
  // finished views.
  for (NamedTable& t : tables) Label(t, model);
  return tables;
}

std::string RowLabel(const NamedTable& table, int r) {
  // Turns the table's own row number into a vector index: with rowLo 1, row 3 is label 2. A row
  // below rowLo would wrap to a huge index, which the tests on the next line refuse. A row without
  // a label is shown by its number.
  std::size_t i = static_cast<std::size_t>(r - table.view.rowLo);
  return r >= table.view.rowLo && i < table.rowLabels.size() ? table.rowLabels[i] : IntText(r);
}

std::string ColumnHead(const NamedTable& table, int c) {
  // The same reckoning as in RowLabel. With colLo 0 and the heads of ValueChangeHeads, column 4 is
  // the change of year 2.
  std::size_t i = static_cast<std::size_t>(c - table.view.colLo);
  return c >= table.view.colLo && i < table.columnHeads.size() ? table.columnHeads[i] : IntText(c);
}

std::vector<std::string> NonFiniteTables(const std::vector<NamedTable>& tables) {
  std::vector<std::string> names;
  for (const NamedTable& table : tables) {
    const TableView& v = table.view;
    bool finite = true;
    // Both loops also test finite, so the search of a table ends at its first bad value and its
    // name is listed once at most.
    for (int r = v.rowLo; finite && r <= v.rowHi; ++r)
      for (int c = v.colLo; finite && c <= v.colHi; ++c) finite = std::isfinite(v.at(r, c));
    if (!finite) names.push_back(table.name);
  }
  return names;
}

// Each table becomes one member of the object, keyed by its name. The rows are plain arrays
// counted from 0, so firstRow and firstColumn are written along with them: a reader adds these to
// an array position to get the table's own indices. The caller sets nonFinite to 0 beforehand.
std::string TablesAsJson(const std::vector<NamedTable>& tables, int& nonFinite) {
  std::string out = "{";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const NamedTable& table = tables[t];
    const TableView& v = table.view;
    out += t ? ",\n" : "\n";
    appendJsonString(out, table.name);
    out += ":{\"title\":";
    appendJsonString(out, table.title);
    out += ",\"firstRow\":" + IntText(v.rowLo) + ",\"firstColumn\":" + IntText(v.colLo) + ",\"rowLabels\":";
    std::vector<std::string> labels, heads;
    for (int r = v.rowLo; r <= v.rowHi; ++r) labels.push_back(RowLabel(table, r));
    for (int c = v.colLo; c <= v.colHi; ++c) heads.push_back(ColumnHead(table, c));
    appendJsonStrings(out, labels);
    out += ",\"columnHeads\":";
    appendJsonStrings(out, heads);
    out += ",\"rows\":[";
    for (int r = v.rowLo; r <= v.rowHi; ++r) {
      out += r > v.rowLo ? ",[" : "[";
      for (int c = v.colLo; c <= v.colHi; ++c) {
        if (c > v.colLo) out += ',';
        appendJsonNumber(out, v.at(r, c), nonFinite);
      }
      out += ']';
    }
    out += "]}";
  }
  out += "\n}\n";
  return out;
}

std::string TablesAsText(const std::vector<NamedTable>& tables) {
  std::string out;
  // Each table's text already ends its last line, so one more line end makes a blank line between
  // tables and none after the last.
  for (std::size_t t = 0; t < tables.size(); ++t) out += (t ? "\n" : "") + TableAsText(tables[t]);
  return out;
}

// The order of the steps matters. File names are resolved first, since entering the kit's folder
// changes what a relative name means. The kit is loaded before the proposal, which is retrieved
// into the same session, and the selections follow. Of the outputs, costing is tested first, then
// a report, and the tables are what remains.
int RunTables(const CalcOptions& options, std::ostream& out, std::ostream& err) {
  // A JSON file is named from where the command was given, not from the kit.
  fs::path jsonPath;
  if (!options.json.empty() && options.json != "-") {
    std::error_code ec;
    jsonPath = fs::absolute(options.json, ec);
    if (ec) return Fail(err, "cannot use the JSON file name \"" + options.json + "\"");
  }
  fs::path xlsxPath;
  if (!options.xlsx.empty()) {
    std::error_code ec;
    xlsxPath = fs::absolute(options.xlsx, ec);
    if (ec) return Fail(err, "cannot use the workbook's file name \"" + options.xlsx + "\"");
  }
  // RunReport receives a single path. Starting from the JSON path lets a report asked for as JSON
  // reach its file when options.out names none.
  fs::path outPath = jsonPath;
  if (!options.out.empty() && options.out != "-") {
    std::error_code ec;
    outPath = fs::absolute(options.out, ec);
    if (ec) return Fail(err, "cannot use the report file name \"" + options.out + "\"");
  }

  WorkingFolder folder;
  if (Failure entered = folder.enter(options.dir); !entered.ok) return Fail(err, entered.text());
  KitSession session;
  std::error_code ec;
  // Kit file messages would not say which folder was searched, so it is added here. The error_code
  // form of current_path does not throw when the folder cannot be read; it gives an empty path.
  const std::string inFolder = " (in the folder \"" + fs::current_path(ec).string() + "\")";
  if (Failure loaded = LoadKit(session); !loaded.ok) return Fail(err, loaded.text() + inFolder);
  // Without a proposal name the session stays as LoadKit left it, and the run shows the kit
  // itself.
  if (!options.proposal.empty()) {
    Failure retrieved = RetrieveIntoSession(session, ProposalBaseName(options.proposal));
    if (!retrieved.ok) return Fail(err, retrieved.text() + inFolder);
  }
  SetSelections(options, session);
  if (options.costing && !options.xlsx.empty()) {
    // The one proposal's workbook, as compare writes one for many.
    ComparedSet one;
    const HeldItemCosts costs = CostHeldProposalByItem(session);
    one.proposals.push_back({options.proposal.empty() ? kBaseName : ProposalBaseName(options.proposal),
                             MeasureHeldProposal(session), {costs.dynamic, costs.statics}});
    const Failure written = WriteCompareWorkbook(one, xlsxPath);
    if (!written.ok) return FailOutput(err, "the workbook " + xlsxPath.string() + " could not be written: " + written.text());
    // With no JSON asked for, the workbook is the whole output. Otherwise the run goes on and
    // writes the costing as JSON too.
    if (options.json.empty()) return kCalcDone;
  }
  if (options.costing) {
    if (options.format == CompareFormat::Csv) return WriteOut(out, ItemCostsAsCsv(CostHeldProposalByItem(session)), err);
    // JSON chosen as the format is passed on as "-", the spelling that means standard output. In
    // other cases options.json goes through as given, and is empty when no JSON was wanted.
    const std::string json = options.format == CompareFormat::Json ? "-" : options.json;
    return WriteCosting(session, options.proposal, json, jsonPath, out, err);
  }
  if (std::optional<ReportKind> kind = ReportKindNamed(options.report))
    return RunReport(options, *kind, session, outPath, out, err);
  RunSession(session, options.mode);

  // Taken after the run, so that the tables show its results.
  std::vector<NamedTable> tables = ResultTableList(session.model);
  if (options.json.empty()) return Written(WriteOut(out, TablesAsText(tables), err), tables, err);
  int nonFinite = 0;
  std::string json = TablesAsJson(tables, nonFinite);
  // The notice goes to err, which keeps the JSON on standard output readable by a program. It
  // gives the number of replaced values; Written later names the tables and sets the failing
  // status.
  if (nonFinite > 0) Tell(err, IntText(nonFinite) + " value(s) were not finite numbers and are written as 0");
  if (options.json == "-") return Written(WriteOut(out, json, err), tables, err);
  const Failure written = platform::WriteOutputFile(jsonPath, PrintableText(json));
  if (!written.ok)
    return FailOutput(err, "the JSON file " + jsonPath.string() + " could not be written: " + written.text());
  // The file is complete at this point, so kCalcDone stands for the successful write and the check
  // of the values alone decides the result.
  return Written(kCalcDone, tables, err);
}

}  // namespace pnx
