// The compare command's page: one self-contained file (no scripts, no
// fetched parts) that reads the same printed in black and white as it does
// projected: every line has its own dash pattern and marker as well as its
// colour, and the figures are in tables beside the charts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "calc/calc_compare.h"

namespace pnx {

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        // Control characters are not allowed in XML at all.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') out += '?';
        else out += c;
    }
  }
  return out;
}

std::string Coordinate(double v) { return FixedText(v, 1); }

// --- charts ------------------------------------------------------------------------

struct Series {
  std::string name;
  std::vector<double> values;  // years 0..contract
};

struct Chart {
  std::string title;
  std::string unit;
  std::vector<Series> series;
};

constexpr double kWidth = 720, kHeight = 380;
constexpr double kLeft = 90, kRight = 170, kTop = 24, kBottom = 56;

constexpr const char* kColours[] = {"#1b4f9c", "#b3261e", "#1e7b34", "#7b3fa0", "#c25e00", "#00707a", "#5d4037",
                                    "#000000"};
constexpr const char* kDashes[] = {"", "10 5", "3 4", "14 4 3 4", "6 3 6 9", "2 8", "18 6", "8 3 2 3 2 3"};
constexpr std::size_t kStyles = std::size(kColours);

// A step of 1, 2 or 5 times a power of ten that cuts the range into about
// five parts.
double TickStep(double range) {
  if (!(range > 0)) return 1;
  const double rough = range / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= rough) return m * power;
  return 10 * power;
}

std::string TickText(double v, double step) {
  char buf[48];
  const int decimals = step >= 1 ? 0 : step >= 0.1 ? 1 : 2;
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v) < step / 1000 ? 0.0 : v);
  return buf;
}

std::string Marker(std::size_t style, double x, double y, const char* colour) {
  const std::string cx = Coordinate(x), cy = Coordinate(y);
  const std::string paint = std::string(" fill=\"") + colour + "\" stroke=\"" + colour + "\"";
  switch (style % 4) {
    case 0: return "<circle cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"5\"" + paint + "/>";
    case 1:
      return "<rect x=\"" + Coordinate(x - 4.5) + "\" y=\"" + Coordinate(y - 4.5) +
             "\" width=\"9\" height=\"9\"" + paint + "/>";
    case 2:
      return "<polygon points=\"" + Coordinate(x) + "," + Coordinate(y - 6) + " " + Coordinate(x + 6) + "," +
             Coordinate(y + 5) + " " + Coordinate(x - 6) + "," + Coordinate(y + 5) + "\"" + paint + "/>";
    default:
      return "<polygon points=\"" + Coordinate(x) + "," + Coordinate(y - 6) + " " + Coordinate(x + 6) + "," + cy +
             " " + Coordinate(x) + "," + Coordinate(y + 6) + " " + Coordinate(x - 6) + "," + cy + "\" fill=\"#fff\"" +
             " stroke=\"" + colour + "\" stroke-width=\"2\"/>";
  }
}

std::string ChartSvg(const Chart& chart, int lastYear) {
  double lo = INFINITY, hi = -INFINITY;
  for (const Series& s : chart.series)
    for (double v : s.values)
      if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  if (!std::isfinite(lo)) lo = 0, hi = 1;
  if (hi - lo < 1e-9) lo -= 1, hi += 1;
  const double step = TickStep(hi - lo);
  lo = std::floor(lo / step) * step;
  hi = std::ceil(hi / step) * step;
  const int years = std::max(lastYear, 1);
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  auto xAt = [&](int year) { return kLeft + plotW * year / years; };
  auto yAt = [&](double v) { return kTop + plotH * (hi - v) / (hi - lo); };

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Coordinate(kWidth) + "\" height=\"" +
                    Coordinate(kHeight) + "\" viewBox=\"0 0 " + Coordinate(kWidth) + " " + Coordinate(kHeight) +
                    "\" role=\"img\" font-family=\"sans-serif\" font-size=\"15\">\n";
  svg += "<title>" + Escaped(chart.title) + "</title>\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + Coordinate(kWidth) + "\" height=\"" + Coordinate(kHeight) +
         "\" fill=\"#ffffff\"/>\n";
  for (double v = lo; v <= hi + step / 2; v += step) {
    const std::string y = Coordinate(yAt(v));
    svg += "<line x1=\"" + Coordinate(kLeft) + "\" y1=\"" + y + "\" x2=\"" + Coordinate(kLeft + plotW) + "\" y2=\"" +
           y + "\" stroke=\"#c8c8c8\" stroke-width=\"1\"/>\n";
    svg += "<text x=\"" + Coordinate(kLeft - 8) + "\" y=\"" + Coordinate(yAt(v) + 5) + "\" text-anchor=\"end\">" +
           TickText(v, step) +
           "</text>\n";
  }
  for (int year = 0; year <= years; ++year) {
    const std::string x = Coordinate(xAt(year));
    svg += "<line x1=\"" + x + "\" y1=\"" + Coordinate(kTop + plotH) + "\" x2=\"" + x + "\" y2=\"" +
           Coordinate(kTop + plotH + 6) + "\" stroke=\"#000\"/>\n";
    svg += "<text x=\"" + x + "\" y=\"" + Coordinate(kTop + plotH + 24) + "\" text-anchor=\"middle\">Year " +
           IntText(year) + "</text>\n";
  }
  svg += "<rect x=\"" + Coordinate(kLeft) + "\" y=\"" + Coordinate(kTop) + "\" width=\"" + Coordinate(plotW) +
         "\" height=\"" + Coordinate(plotH) + "\" fill=\"none\" stroke=\"#000\"/>\n";
  svg += "<text x=\"" + Coordinate(kLeft + plotW / 2) + "\" y=\"" + Coordinate(kHeight - 8) +
         "\" text-anchor=\"middle\">" + Escaped(chart.unit) + "</text>\n";
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const Series& s = chart.series[i];
    const char* colour = kColours[i % kStyles];
    const char* dash = kDashes[i % kStyles];
    std::string points;
    for (std::size_t year = 0; year < s.values.size(); ++year)
      points += (year ? " " : "") + Coordinate(xAt(static_cast<int>(year))) + "," + Coordinate(yAt(s.values[year]));
    svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"3\"" +
           (*dash ? std::string(" stroke-dasharray=\"") + dash + "\"" : "") + "/>\n";
    for (std::size_t year = 0; year < s.values.size(); ++year)
      svg += Marker(i, xAt(static_cast<int>(year)), yAt(s.values[year]), colour) + "\n";
    // The legend, one line per proposal in the same style.
    const double ly = kTop + 12 + 24.0 * static_cast<double>(i);
    const double lx = kLeft + plotW + 16;
    svg += "<line x1=\"" + Coordinate(lx) + "\" y1=\"" + Coordinate(ly) + "\" x2=\"" + Coordinate(lx + 44) +
           "\" y2=\"" + Coordinate(ly) + "\" stroke=\"" + colour + "\" stroke-width=\"3\"" +
           (*dash ? std::string(" stroke-dasharray=\"") + dash + "\"" : "") + "/>\n";
    svg += Marker(i, lx + 22, ly, colour) + "\n";
    svg += "<text x=\"" + Coordinate(lx + 52) + "\" y=\"" + Coordinate(ly + 5) + "\">" + Escaped(s.name) +
           "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

Chart ChartOf(const std::vector<ComparedProposal>& proposals, const std::string& title, const std::string& unit,
              double scale, double (*get)(const CostingYear&)) {
  Chart chart{title, unit, {}};
  for (const ComparedProposal& p : proposals) {
    Series s{p.name, {}};
    for (int year = 0; year <= p.measures.contractYears; ++year) s.values.push_back(get(p.measures.year(year)) * scale);
    chart.series.push_back(std::move(s));
  }
  return chart;
}

// --- tables -------------------------------------------------------------------------

std::string HeadRow(const std::vector<ComparedProposal>& proposals, const std::string& title) {
  std::string row = "<tr><th scope=\"col\">" + Escaped(title) + "</th>";
  for (std::size_t p = 0; p < proposals.size(); ++p) {
    row += "<th scope=\"col\">" + Escaped(proposals[p].name) + "</th>";
    if (p > 0) row += "<th scope=\"col\" class=\"diff\">" + Escaped(proposals[p].name) + " vs " +
                      Escaped(proposals.front().name) + "</th>";
  }
  return row + "</tr>\n";
}

template <typename Row, typename Value>
std::string TableHtml(const std::vector<ComparedProposal>& proposals, const std::string& title,
                      const std::vector<Row>& rows, Value value) {
  std::string out = "<table>\n" + HeadRow(proposals, title);
  for (const Row& row : rows) {
    out += "<tr><th scope=\"row\">" + Escaped(MeasureLabel(row.name, row.unit, true)) + "</th>";
    for (std::size_t p = 0; p < proposals.size(); ++p) {
      out += "<td>" + Escaped(ShownFigure(value(proposals[p], row), row.unit, false)) + "</td>";
      if (p > 0)
        out += "<td class=\"diff\">" +
               Escaped(ShownFigure(Difference(value(proposals[p], row), value(proposals.front(), row)), row.unit, true)) +
               "</td>";
    }
    out += "</tr>\n";
  }
  return out + "</table>\n";
}

constexpr const char* kStyle =
    "body { font-family: sans-serif; font-size: 16px; color: #000; background: #fff; margin: 1.5em; }\n"
    "h1 { font-size: 1.6em; } h2 { font-size: 1.3em; margin-top: 1.6em; }\n"
    "table { border-collapse: collapse; margin: 0.6em 0; }\n"
    "th, td { border: 1px solid #777; padding: 0.25em 0.6em; text-align: right; }\n"
    "th[scope=row] { text-align: left; font-weight: normal; }\n"
    ".diff { font-style: italic; background: #f2f2f2; }\n"
    "figure { margin: 1em 0; page-break-inside: avoid; break-inside: avoid; }\n"
    "figcaption { font-weight: bold; margin-bottom: 0.3em; }\n"
    "svg { max-width: 100%; height: auto; }\n"
    "@media print { body { margin: 0; font-size: 12pt; } h2 { page-break-before: auto; } }\n";

}  // namespace

std::string CompareAsHtml(const std::vector<ComparedProposal>& proposals, const std::string& folder) {
  std::string page =
      "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
      "<meta charset=\"utf-8\"/>\n<title>PNX: proposals compared</title>\n<style>\n";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n<h1>Proposals compared</h1>\n<p>";
  if (!folder.empty()) page += "Proposals of the folder " + Escaped(folder) + ": ";
  for (std::size_t p = 0; p < proposals.size(); ++p) page += (p ? ", " : "") + Escaped(proposals[p].name);
  page += ".";
  if (proposals.size() > 1)
    page += " Each proposal after the first, " + Escaped(proposals.front().name) +
            ", is followed by its difference from it (in italics).";
  page += " Labor costs are before overhead; real net pay is an index, year 0 = 100.</p>\n";

  const Chart charts[] = {
      ChartOf(proposals, "Real net pay, average employee", "index, year 0 = 100", 1,
              [](const CostingYear& y) { return y.realNet[kRealNetAll]; }),
      ChartOf(proposals, "Total labor cost", "$ millions a year, before overhead", 1e-6,
              [](const CostingYear& y) { return y.totalLabourCost; }),
      ChartOf(proposals, "Profit after tax", "$ millions a year", 1,
              [](const CostingYear& y) { return y.profitAfterTax; }),
  };
  const int lastYear = LastYear(proposals);
  for (const Chart& chart : charts)
    page += "<figure>\n<figcaption>" + Escaped(chart.title) + "</figcaption>\n" + ChartSvg(chart, lastYear) +
            "</figure>\n";

  for (int year = 0; year <= lastYear; ++year) {
    page += "<h2>" + YearTitle(year) + "</h2>\n" +
            TableHtml(proposals, "Measure", YearMeasures(), [year](const ComparedProposal& p, const YearMeasure& m) {
              return YearValue(p, m, year);
            });
  }
  page += "<h2>Life of contract</h2>\n" + TableHtml(proposals, "Measure", LifeMeasures(), LifeValue);
  page += "<h2>What the measures mean</h2>\n<ul>\n";
  for (const std::string& note : CostingNotes()) page += "<li>" + Escaped(note) + "</li>\n";
  page += "</ul>\n</body>\n</html>\n";
  return page;
}

}  // namespace pnx
