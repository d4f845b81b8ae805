// The compare command's page: one self-contained file (no scripts, no
// fetched parts) for a whole class, projected or printed on A4 or letter.
// With many teams the tables turn (proposals as rows), the base year is one
// column, and the charts are small multiples: each team's line drawn over
// the others in grey, so no legend is needed and none can be cut. The
// scoreboard puts one labelled point per team, its shape telling union from
// management, so it reads in black and white too.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "calc/calc_compare.h"
#include "calc/class_folder.h"

namespace pnx {

namespace {

// Escapes both kinds of quote as well, so the result fits element text and quoted attributes
// alike. Bytes from 0x80 up pass unchanged, which keeps UTF-8 names whole.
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

// --- axes ----------------------------------------------------------------------------

// A step of 1, 2 or 5 times a power of ten that cuts the range into about
// `parts` parts.
double TickStep(double range, double parts = 5) {
  // Written as a negated test so that NaN is caught along with zero and negative ranges; none of
  // them may reach log10.
  if (!(range > 0)) return 1;
  // The step is rounded up, never down, so the range takes no more than about `parts` steps. A
  // range of 37 in 5 parts gives rough 7.4 and power 1; 1, 2 and 5 are all too small, so the step
  // is 10. A range of 12 gives rough 2.4 and step 5.
  const double rough = range / parts;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= rough) return m * power;
  return 10 * power;
}

std::string TickText(double v, double step) {
  char buf[48];
  // Decimals follow the step, so all labels of one axis have the same precision: step 20 shows
  // none, 0.5 shows one, 0.05 shows two.
  const int decimals = step >= 1 ? 0 : step >= 0.1 ? 1 : 2;
  // Ticks are reached by repeated addition, so zero can arrive as a tiny remainder, perhaps
  // negative; it is set to 0.0 to avoid a label such as "-0".
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v) < step / 1000 ? 0.0 : v);
  return buf;
}

// A value range cut at round ticks; an amount's range always holds zero,
// so lengths compare as the amounts do.
struct Axis {
  double lo = 0, hi = 1, step = 1;
};

Axis AxisOver(double lo, double hi, bool fromZero, double parts = 5) {
  // The callers start from lo = INFINITY and hi = -INFINITY, so a range without a finite value
  // arrives here still infinite and becomes 0 to 1.
  if (!std::isfinite(lo) || !std::isfinite(hi)) lo = 0, hi = 1;
  if (fromZero) lo = std::min(lo, 0.0), hi = std::max(hi, 0.0);
  // A flat range is widened by one on each side, because the drawing code divides by hi - lo.
  if (hi - lo < 1e-9) lo -= 1, hi += 1;
  Axis a;
  a.step = TickStep(hi - lo, parts);
  // Both ends move outwards to whole steps, so no value falls outside the axis. For 98.2 to 104.7
  // in 4 parts the step is 2, and the axis runs from 98 to 106.
  a.lo = std::floor(lo / a.step) * a.step;
  a.hi = std::ceil(hi / a.step) * a.step;
  return a;
}

// Outer size of a drawing and the margins inside it. The plot area is what the margins leave, so a
// wider margin shrinks the plot and not the picture.
struct Frame {
  double width, height, left, right, top, bottom;
  double plotW() const { return width - left - right; }
  double plotH() const { return height - top - bottom; }
};

// Leaves the svg element open: the caller adds the content and the closing tag. The white
// rectangle comes first because SVG paints in document order and it would cover anything written
// before it.
std::string SvgOpen(const Frame& f, const std::string& title, const char* kind, int fontSize) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"" + std::string(kind) + "\" width=\"" +
         Coordinate(f.width) + "\" height=\"" + Coordinate(f.height) + "\" viewBox=\"0 0 " + Coordinate(f.width) +
         " " + Coordinate(f.height) + "\" role=\"img\" font-family=\"sans-serif\" font-size=\"" + IntText(fontSize) +
         "\">\n<title>" + Escaped(title) + "</title>\n<rect x=\"0\" y=\"0\" width=\"" + Coordinate(f.width) +
         "\" height=\"" + Coordinate(f.height) + "\" fill=\"#ffffff\"/>\n";
}

// The style is a run of ready attributes and goes in unescaped, so it must be well-formed markup
// and never text from a file.
std::string Line(double x1, double y1, double x2, double y2, const std::string& style) {
  return "<line x1=\"" + Coordinate(x1) + "\" y1=\"" + Coordinate(y1) + "\" x2=\"" + Coordinate(x2) + "\" y2=\"" +
         Coordinate(y2) + "\" " + style + "/>\n";
}

// Only `text` is escaped. `extra` is raw attributes and must begin with a space, as it directly
// follows the closing quote of text-anchor.
std::string Text(double x, double y, const std::string& anchor, const std::string& text, const std::string& extra = "") {
  return "<text x=\"" + Coordinate(x) + "\" y=\"" + Coordinate(y) + "\" text-anchor=\"" + anchor + "\"" + extra +
         ">" + Escaped(text) + "</text>\n";
}

// Grid lines and tick labels of the value axis; a zero line drawn darker.
std::string ValueGrid(const Frame& f, const Axis& a, int fontSize) {
  std::string svg;
  // Runs half a step past the end: the added steps may overshoot a.hi by a rounding error, and an
  // exact bound would then lose the top line.
  for (double v = a.lo; v <= a.hi + a.step / 2; v += a.step) {
    // SVG's y grows downwards, so the distance is measured from the top value: a.hi lands on f.top
    // and a.lo on the bottom edge of the plot.
    const double y = f.top + f.plotH() * (a.hi - v) / (a.hi - a.lo);
    const bool zero = std::fabs(v) < a.step / 1000;
    svg += Line(f.left, y, f.left + f.plotW(), y, zero ? "stroke=\"#555\" stroke-width=\"1.5\"" : "stroke=\"#d0d0d0\"");
    // A label is placed by its baseline; a third of the font size lower, its digits stand centred
    // on the grid line.
    svg += Text(f.left - 4, y + fontSize / 3.0, "end", TickText(v, a.step));
  }
  return svg;
}

// --- small multiples -------------------------------------------------------------------

struct Series {
  std::string name;
  OfferSide side;
  std::vector<double> values;  // years 0..contract
};

struct Chart {
  std::string title;
  std::string unit;
  bool amount;  // the axis starts at zero
  std::vector<Series> series;
};

// In the order of Frame's fields, this leaves a plot of 174 by 102 units: 230 - 46 - 10 across and
// 150 - 26 - 22 down.
constexpr Frame kSmall{230, 150, 46, 10, 26, 22};
const char* SideColour(OfferSide side);

// One small chart per team: every team's line in light grey, this team's in
// colour and thick, with its name as the title; one axis for all of them.
std::string SmallMultiples(const Chart& chart, int lastYear) {
  // One range over every team's values, so that the same height means the same amount in each
  // small chart. Values that are not finite do not stretch it.
  double lo = INFINITY, hi = -INFINITY;
  for (const Series& s : chart.series)
    for (double v : s.values)
      if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  const Axis axis = AxisOver(lo, hi, chart.amount, 4);
  // At least one, since xAt divides by it.
  const int years = std::max(lastYear, 1);
  const Frame f = kSmall;
  auto xAt = [&](std::size_t year) { return f.left + f.plotW() * static_cast<double>(year) / years; };
  auto yAt = [&](double v) { return f.top + f.plotH() * (axis.hi - v) / (axis.hi - axis.lo); };
  auto polyline = [&](const Series& s, const std::string& style) {
    std::string points;
    // The index in `values` is the year itself, so a team with a shorter contract simply has a
    // line that ends earlier.
    for (std::size_t year = 0; year < s.values.size(); ++year)
      points += (year ? " " : "") + Coordinate(xAt(year)) + "," + Coordinate(yAt(s.values[year]));
    return "<polyline points=\"" + points + "\" fill=\"none\" " + style + "/>\n";
  };
  std::string out = "<div class=\"multiples\">\n";
  for (const Series& team : chart.series) {
    std::string svg = SvgOpen(f, chart.title + ": " + team.name, "small", 11);
    svg += Text(f.left, 15, "start", team.name, " font-weight=\"bold\" font-size=\"13\"");
    svg += ValueGrid(f, axis, 11);
    for (int year = 0; year <= years; ++year)
      svg += Text(xAt(static_cast<std::size_t>(year)), f.height - 6, "middle", "Y" + IntText(year));
    // Compares addresses and not names, so two proposals with the same name still see each other's
    // line. The team's own line follows after the loop and therefore lies on top of the grey ones.
    for (const Series& other : chart.series)
      if (&other != &team) svg += polyline(other, "stroke=\"#c4c4c4\" stroke-width=\"1.2\"");
    const std::string colour = SideColour(team.side);
    svg += polyline(team, "class=\"team\" stroke=\"" + colour + "\" stroke-width=\"3\"");
    // The dots mark the single years, and they keep a series with only one value visible, as a
    // polyline through one point draws nothing.
    for (std::size_t year = 0; year < team.values.size(); ++year)
      svg += "<circle cx=\"" + Coordinate(xAt(year)) + "\" cy=\"" + Coordinate(yAt(team.values[year])) +
             "\" r=\"3\" fill=\"" + colour + "\"/>\n";
    out += svg + "</svg>\n";
  }
  return out + "</div>\n";
}

Chart ChartOf(const std::vector<ComparedProposal>& proposals, const std::string& title, const std::string& unit,
              bool amount, double scale, double (*get)(const CostingYear&)) {
  Chart chart{title, unit, amount, {}};
  for (const ComparedProposal& p : proposals) {
    Series s{p.name, p.side, {}};
    // Gives contractYears + 1 values, the base year first. The scale turns the source figure into
    // the chart's unit: with 1e-6, 12,500,000 dollars are plotted as 12.5.
    for (int year = 0; year <= p.measures.contractYears; ++year) s.values.push_back(get(p.measures.year(year)) * scale);
    chart.series.push_back(std::move(s));
  }
  return chart;
}

// --- the scoreboard --------------------------------------------------------------------

constexpr Frame kBoard{560, 420, 64, 20, 16, 50};
// The text cannot be measured here, so label sizes are estimates: a name of ten characters counts
// as 66 units wide. They belong to the scoreboard's font size of 12 and must change with it.
constexpr double kLabelHeight = 13, kCharWidth = 6.6;

const char* SideColour(OfferSide side) {
  return side == OfferSide::Union ? "#1b4f9c" : side == OfferSide::Management ? "#b3261e" : "#555555";
}

// Union a filled circle, management a filled square, the rest an open diamond.
std::string SideMarker(OfferSide side, double x, double y, double size, const std::string& extra = "") {
  const std::string colour = SideColour(side);
  if (side == OfferSide::Union)
    return "<circle cx=\"" + Coordinate(x) + "\" cy=\"" + Coordinate(y) + "\" r=\"" + Coordinate(size) +
           "\" fill=\"" + colour + "\"" + extra + "/>\n";
  if (side == OfferSide::Management)
    return "<rect x=\"" + Coordinate(x - size) + "\" y=\"" + Coordinate(y - size) + "\" width=\"" +
           Coordinate(2 * size) + "\" height=\"" + Coordinate(2 * size) + "\" fill=\"" + colour + "\"" + extra + "/>\n";
  // Reaches one unit further than the other markers, as a diamond with the same reach covers only
  // half the area of the square.
  return "<polygon points=\"" + Coordinate(x) + "," + Coordinate(y - size - 1) + " " + Coordinate(x + size + 1) + "," +
         Coordinate(y) + " " + Coordinate(x) + "," + Coordinate(y + size + 1) + " " + Coordinate(x - size - 1) + "," +
         Coordinate(y) + "\" fill=\"#fff\" stroke=\"" + colour + "\" stroke-width=\"2\"" + extra + "/>\n";
}

// The room a label takes: x is its left edge, y its baseline and w its width. The height is not
// stored, being kLabelHeight for all.
struct Placed {
  double x, y, w;
};

// The label's baseline near (x, y) that overlaps no label placed before:
// tried beside the point, then further down and up in steps of a line.
double FreeBaseline(std::vector<Placed>& placed, double x, double y, double w, double top, double bottom) {
  for (int step = 0; step < 60; ++step) {
    // Integer division makes the offsets 0, -13, +13, -26, +26 and so on, a negative one being
    // upwards. Sixty tries reach 390 units up and 377 down, more than the plot's height of 354, so
    // the search covers the plot from any point in it.
    const double offset = (step % 2 ? -1 : 1) * kLabelHeight * ((step + 1) / 2);
    // Four units below the point centres the text on it. The clamp keeps the label inside the
    // plot, so near an edge several steps may try the same baseline.
    const double baseline = std::clamp(y + 4 + offset, top + kLabelHeight, bottom);
    // Two labels collide when their widths overlap and their baselines are less than 12 units
    // apart; labels exactly one line apart are accepted.
    const bool clear = std::none_of(placed.begin(), placed.end(), [&](const Placed& p) {
      return x < p.x + p.w && p.x < x + w && std::fabs(p.y - baseline) < kLabelHeight - 1;
    });
    if (clear) {
      placed.push_back({x, baseline, w});
      return baseline;
    }
  }
  // With no free place left the label goes beside its point and may overlap, as a team without a
  // name would be worse. It is recorded all the same, so later labels count it.
  placed.push_back({x, y + 4, w});
  return y + 4;
}

// `proposal` points into the caller's vector, which must stay alive and unchanged while the boards
// are drawn.
struct BoardPoint {
  const ComparedProposal* proposal;
  ScorePoint now;
  std::vector<ScorePoint> earlier;  // oldest first
};

std::string ScatterSvg(const std::vector<BoardPoint>& points, int year, bool profit) {
  std::string yName = profit ? "Profit after tax, $ millions" : "Real net pay, index (year 0 = 100)";
  auto yOf = [profit](const ScorePoint& p) { return profit ? p.profit : p.realNetPay; };
  // With no points at all these stay infinite: AxisOver then draws the cost from 0 to 1, while the
  // index, always taken together with 100, runs from 99 to 101.
  double xlo = INFINITY, xhi = -INFINITY, ylo = INFINITY, yhi = -INFINITY;
  for (const BoardPoint& b : points) {
    // The earlier versions count towards the ranges too; otherwise their paths could run out of
    // the plot.
    std::vector<ScorePoint> all = b.earlier;
    all.push_back(b.now);
    for (const ScorePoint& p : all) {
      xlo = std::min(xlo, p.cost), xhi = std::max(xhi, p.cost);
      ylo = std::min(ylo, yOf(p)), yhi = std::max(yhi, yOf(p));
    }
  }
  // Cost and profit are amounts: from zero. The index is drawn around 100.
  const Axis xa = AxisOver(xlo, xhi, true), ya = profit ? AxisOver(ylo, yhi, true) : AxisOver(std::min(ylo, 100.0), std::max(yhi, 100.0), false);
  // The index axis need not start at zero: its title says where it starts.
  if (!profit && ya.lo > 0) yName += ", from " + TickText(ya.lo, ya.step);
  const Frame f = kBoard;
  auto xAt = [&](double v) { return f.left + f.plotW() * (v - xa.lo) / (xa.hi - xa.lo); };
  auto yAt = [&](double v) { return f.top + f.plotH() * (ya.hi - v) / (ya.hi - ya.lo); };
  std::string svg = SvgOpen(f, ScoreTitle(year) + ": package cost against " + yName, "scoreboard", 12);
  svg += ValueGrid(f, ya, 12);
  for (double v = xa.lo; v <= xa.hi + xa.step / 2; v += xa.step) {
    const double x = xAt(v);
    const bool zero = std::fabs(v) < xa.step / 1000;
    svg += Line(x, f.top, x, f.top + f.plotH(), zero ? "stroke=\"#555\" stroke-width=\"1.5\"" : "stroke=\"#e0e0e0\"");
    svg += Text(x, f.top + f.plotH() + 16, "middle", TickText(v, xa.step));
  }
  svg += "<rect x=\"" + Coordinate(f.left) + "\" y=\"" + Coordinate(f.top) + "\" width=\"" + Coordinate(f.plotW()) +
         "\" height=\"" + Coordinate(f.plotH()) + "\" fill=\"none\" stroke=\"#000\"/>\n";
  svg += Text(f.left + f.plotW() / 2, f.height - 10, "middle", "Package cost over the base year, % of base-year compensation");
  // Turned about its own anchor point, so the title stays at x = 14, centred on the plot's height.
  // The rotation must use the same coordinates as the text.
  svg += "<text x=\"14\" y=\"" + Coordinate(f.top + f.plotH() / 2) + "\" text-anchor=\"middle\" transform=\"rotate(-90 14 " +
         Coordinate(f.top + f.plotH() / 2) + ")\">" + Escaped(yName) + "</text>\n";
  // The paths over the rounds first, under the points.
  for (const BoardPoint& b : points) {
    if (b.earlier.empty()) continue;
    std::string path;
    for (const ScorePoint& p : b.earlier) path += Coordinate(xAt(p.cost)) + "," + Coordinate(yAt(yOf(p))) + " ";
    // The current offer closes the path, so the dashed line ends under the team's main marker,
    // which is drawn later.
    path += Coordinate(xAt(b.now.cost)) + "," + Coordinate(yAt(yOf(b.now)));
    svg += "<polyline class=\"round-path\" points=\"" + path + "\" fill=\"none\" stroke=\"" + SideColour(b.proposal->side) +
           "\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"/>\n";
    for (const ScorePoint& p : b.earlier) svg += SideMarker(b.proposal->side, xAt(p.cost), yAt(yOf(p)), 2.5, " opacity=\"0.6\"");
  }
  // Sorted as a copy, highest value first. FreeBaseline gives each label the first free place, so
  // this order decides which labels stay beside their points and which move.
  std::vector<BoardPoint> order = points;
  std::sort(order.begin(), order.end(), [&](const BoardPoint& a, const BoardPoint& b) { return yOf(a.now) > yOf(b.now); });
  // Labels keep off every team's marker as well as off each other.
  std::vector<Placed> placed;
  // Each marker is entered as a label 10 units wide around its point. All go in before the first
  // label is placed, so a label also avoids the teams that come after it. A team's own marker does
  // not block its label, which starts 8 units away while the marker's box ends at 5.
  for (const BoardPoint& b : order) placed.push_back({xAt(b.now.cost) - 5, yAt(yOf(b.now)) + 4, 10});
  for (const BoardPoint& b : order) {
    const double x = xAt(b.now.cost), y = yAt(yOf(b.now));
    const std::string& name = b.proposal->name;
    const double w = kCharWidth * static_cast<double>(name.size());
    // The label changes to the left side when its estimated width would cross the plot's right
    // edge, at 540. A name of ten characters needs 8 + 66 units, so it flips for points beyond x =
    // 466.
    const bool left = x + 8 + w > f.left + f.plotW();
    const double lx = left ? x - 8 - w : x + 8;
    const double baseline = FreeBaseline(placed, lx, y, w, f.top, f.top + f.plotH());
    svg += "<g class=\"team-point\">" + SideMarker(b.proposal->side, x, y, 4.5);
    // baseline - 4 is the middle of the label, equal to y when the label was not moved. A label
    // moved by more than 2 units gets a thin line from its point to its nearer end, to show whose
    // it is.
    if (std::fabs(baseline - 4 - y) > 2)
      svg += Line(x, y, left ? lx + w : lx, baseline - 4, "stroke=\"#888\" stroke-width=\"0.8\"");
    svg += Text(lx, baseline, "start", name, " class=\"team-label\"") + "</g>\n";
  }
  return svg + "</svg>\n";
}

std::string SideKey() {
  std::string key = "<p class=\"key\">";
  for (OfferSide side : {OfferSide::Union, OfferSide::Management, OfferSide::Unknown}) {
    // Drawn by the same SideMarker as the boards, so a change of shape or colour reaches the key
    // as well.
    key += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">" +
           SideMarker(side, 8, 8, 5) + "</svg> ";
    key += side == OfferSide::Unknown ? std::string("side not known") : OfferSideName(side);
    // The non-breaking space is written as a number because the name nbsp is not defined in plain
    // XML.
    key += " &#160; ";
  }
  return key + "</p>\n";
}

std::string Scoreboard(const std::vector<ComparedProposal>& proposals, int lastYear) {
  std::string out = "<h2 id=\"scoreboard\">Scoreboard</h2>\n<p>One point per team: how much its package costs over the base "
                    "year (across) against what the members gain (real net pay) and what the company keeps (profit after "
                    "tax). For the life of the contract the cost is summed over the contract, real net pay is the mean of "
                    "its years and profit after tax their sum.";
  bool paths = false;
  for (const ComparedProposal& p : proposals) paths = paths || !p.earlier.empty();
  if (paths) out += " Dashed lines lead from each team's earlier versions (small marks) to its offer now.";
  out += "</p>\n" + SideKey();
  std::vector<int> years;
  for (int y = 1; y <= lastYear; ++y) years.push_back(y);
  // The life of the contract is handled as one more year: ScoreOf and ScoreTitle take this
  // constant in place of a year number, so the loop below needs no second branch.
  years.push_back(kLifeOfContract);
  for (int year : years) {
    std::vector<BoardPoint> points;
    for (const ComparedProposal& p : proposals) {
      // A proposal whose name IsBaseName accepts is kept off the life board only; it can still
      // have a point on the boards of single years.
      if (IsBaseName(p.name) && year == kLifeOfContract) continue;
      std::optional<ScorePoint> now = ScoreOf(p.measures, year);
      // A proposal without a score for this year is missing from this board but stays on the
      // others.
      if (!now) continue;
      BoardPoint b{&p, *now, {}};
      // An earlier version without a score for this year is skipped, and the path joins its
      // neighbours directly. The order of `earlier` is kept, as it is the direction of the path.
      for (const EarlierRound& r : p.earlier)
        if (std::optional<ScorePoint> then = ScoreOf(r.measures, year)) b.earlier.push_back(*then);
      points.push_back(std::move(b));
    }
    out += "<div class=\"board\">\n<h3>" + Escaped(ScoreTitle(year)) + "</h3>\n";
    for (bool profit : {false, true})
      out += "<figure class=\"scatter\">\n" + ScatterSvg(points, year, profit) + "</figure>\n";
    out += "</div>\n";
  }
  return out;
}

// --- tables -------------------------------------------------------------------------

// Proposals as columns while they fit a printed page beside their
// differences; more are rows, the measures columns.
constexpr std::size_t kColumnsUpTo = 5;

// Row needs a name and a unit; `value` is called with a proposal and a row. This lets the yearly
// and the life-of-contract measures share one table.
template <typename Row, typename Value>
std::string ColumnsTable(const std::vector<ComparedProposal>& proposals, const std::vector<Row>& rows, Value value) {
  std::string out = "<table class=\"by-proposal\">\n<thead><tr><th scope=\"col\">Measure</th>";
  // Every proposal after the first brings two columns, its figure and its difference from the
  // first: five proposals make 1 + 5 + 4 = 10 columns. The body repeats the same p > 0 test, and
  // both must agree or the cells shift under the wrong heads.
  for (std::size_t p = 0; p < proposals.size(); ++p) {
    out += "<th scope=\"col\">" + Escaped(proposals[p].name) + "</th>";
    if (p > 0) out += "<th scope=\"col\" class=\"diff\">" + Escaped(proposals[p].name) + " vs " +
                      Escaped(proposals.front().name) + "</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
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
  return out + "</tbody>\n</table>\n";
}

// The same figures turned round, one row per proposal, without differences. It takes the same
// arguments as ColumnsTable, so TableHtml can choose by the number of proposals alone.
template <typename Row, typename Value>
std::string RowsTable(const std::vector<ComparedProposal>& proposals, const std::vector<Row>& rows, Value value) {
  std::string out = "<table class=\"by-measure\">\n<thead><tr><th scope=\"col\">Proposal</th>";
  for (const Row& row : rows) out += "<th scope=\"col\">" + Escaped(MeasureLabel(row.name, row.unit, true)) + "</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (const ComparedProposal& p : proposals) {
    out += "<tr><th scope=\"row\">" + Escaped(p.name) + "</th>";
    for (const Row& row : rows) out += "<td>" + Escaped(ShownFigure(value(p, row), row.unit, false)) + "</td>";
    out += "</tr>\n";
  }
  return out + "</tbody>\n</table>\n";
}

template <typename Row, typename Value>
std::string TableHtml(const std::vector<ComparedProposal>& proposals, const std::vector<Row>& rows, Value value) {
  return proposals.size() <= kColumnsUpTo ? ColumnsTable(proposals, rows, value) : RowsTable(proposals, rows, value);
}

// The base year is the same for every proposal run on one kit: one column then.
bool BaseYearShared(const std::vector<ComparedProposal>& proposals) {
  // Compares the unrounded values exactly, so even a difference too small to show in the table
  // brings back one entry per proposal. The measures that BaseYearTable leaves out are compared
  // too.
  for (const ComparedProposal& p : proposals)
    for (const YearMeasure& m : YearMeasures())
      if (YearValue(p, m, 0) != YearValue(proposals.front(), m, 0)) return false;
  return true;
}

std::string BaseYearTable(const std::vector<ComparedProposal>& proposals) {
  // Measures marked contractOnly have no place in the base year's table, so they are dropped
  // before either layout is chosen.
  std::vector<YearMeasure> shown;
  for (const YearMeasure& m : YearMeasures())
    if (!m.contractOnly) shown.push_back(m);
  if (!BaseYearShared(proposals))
    return TableHtml(proposals, shown, [](const ComparedProposal& p, const YearMeasure& m) { return YearValue(p, m, 0); });
  std::string out = "<p>The same for every proposal.</p>\n<table class=\"by-proposal\">\n<thead><tr><th scope=\"col\">Measure</th>"
                    "<th scope=\"col\">Every proposal</th></tr></thead>\n<tbody>\n";
  for (const YearMeasure& m : shown)
    out += "<tr><th scope=\"row\">" + Escaped(MeasureLabel(m.name, m.unit, true)) + "</th><td>" +
           Escaped(ShownFigure(YearValue(proposals.front(), m, 0), m.unit, false)) + "</td></tr>\n";
  return out + "</tbody>\n</table>\n";
}

// On screen the page fills the projector's width; printed, it is landscape
// with small type, each block on a page of its own, tables split between
// rows with their heads repeated, and no chart or table wider than the page.
constexpr const char* kStyle =
    "body { font-family: sans-serif; font-size: 18px; color: #000; background: #fff; margin: 1em; }\n"
    "h1 { font-size: 1.6em; } h2 { font-size: 1.35em; margin-top: 1.4em; } h3 { font-size: 1.1em; margin: 0.6em 0 0.2em; }\n"
    "table { border-collapse: collapse; margin: 0.6em 0; max-width: 100%; }\n"
    "table.by-measure { width: 100%; table-layout: fixed; font-size: 0.8em; }\n"
    "th, td { border: 1px solid #777; padding: 0.2em 0.4em; text-align: right; overflow-wrap: anywhere; }\n"
    "th[scope=row] { text-align: left; font-weight: normal; }\n"
    "thead th { vertical-align: bottom; background: #eee; }\n"
    "table.by-measure thead th { font-size: 0.78em; overflow-wrap: break-word; hyphens: auto; }\n"
    ".diff { font-style: italic; background: #f2f2f2; }\n"
    ".leftout { color: #b3261e; }\n"
    "figure { margin: 0.4em 0.6em 0.4em 0; display: inline-block; vertical-align: top; break-inside: avoid; }\n"
    ".multiples { display: flex; flex-wrap: wrap; gap: 4px; }\n"
    ".board { break-inside: avoid; }\n"
    "svg { max-width: 100%; height: auto; }\n"
    "svg.scoreboard { width: 560px; }\n"
    "svg.small { width: 230px; }\n"
    ".key svg { vertical-align: middle; }\n"
    "@page { size: landscape; margin: 10mm; }\n"
    "@media print {\n"
    "  body { margin: 0; font-size: 9pt; }\n"
    "  section.block { break-before: page; }\n"
    "  section.block:first-of-type { break-before: auto; }\n"
    "  thead { display: table-header-group; }\n"
    "  tr, figure, .board { break-inside: avoid; }\n"
    "  table { font-size: 8pt; width: 100%; }\n"
    "  svg.scoreboard { width: 125mm; } svg.small { width: 50mm; }\n"
    "}\n";

}  // namespace

// Builds the page from top to bottom in one string. The markup is kept valid as XML as well as
// HTML, so every element is closed and attributes are quoted. Each section of class "block" starts
// a new page in print.
std::string CompareAsHtml(const ComparedSet& set) {
  const std::vector<ComparedProposal>& proposals = set.proposals;
  std::string page =
      "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
      "<meta charset=\"utf-8\"/>\n<meta name=\"viewport\" content=\"width=device-width\"/>\n"
      "<title>PNX: proposals compared</title>\n<style>\n";
  // Goes in unescaped, so a rule added to the style must hold neither < nor &, which would break
  // the page as XML.
  page += kStyle;
  page += "</style>\n</head>\n<body>\n<section class=\"block\">\n<h1>Proposals compared</h1>\n<p>";
  if (!set.folder.empty()) page += "Proposals of the folder " + Escaped(set.folder) + " (" + IntText(static_cast<int>(proposals.size())) + "): ";
  for (std::size_t p = 0; p < proposals.size(); ++p) {
    page += (p ? ", " : "") + Escaped(proposals[p].name);
    if (proposals[p].side != OfferSide::Unknown) page += std::string(" (") + OfferSideName(proposals[p].side) + ")";
  }
  page += ".";
  // Must use the same limit as TableHtml, since only the layout with proposals as columns shows
  // differences.
  if (proposals.size() > 1 && proposals.size() <= kColumnsUpTo)
    page += " Each proposal after the first, " + Escaped(proposals.front().name) +
            ", is followed by its difference from it (in italics).";
  page += " Labor costs are before overhead; real net pay is an index, year 0 = 100.</p>\n";
  if (!set.leftOut.empty()) {
    page += "<p class=\"leftout\">Left out, as they could not be used:</p>\n<ul class=\"leftout\">\n";
    for (const LeftOutFile& f : set.leftOut) page += "<li>" + Escaped(f.file) + ": " + Escaped(f.reason) + "</li>\n";
    page += "</ul>\n";
  }
  // Sets the extent of the whole page: the boards, the year axis of the small charts and the
  // yearly tables all run to this year.
  const int lastYear = LastYear(proposals);
  page += Scoreboard(proposals, lastYear) + "</section>\n";

  // Labor cost is scaled from dollars to millions, while profit is already in millions and keeps a
  // scale of 1. Real net pay is an index, so its axis need not hold zero.
  const Chart charts[] = {
      ChartOf(proposals, "Real net pay, average employee", "index, year 0 = 100", false, 1,
              [](const CostingYear& y) { return y.realNet[kRealNetAll]; }),
      ChartOf(proposals, "Total labor cost", "$ millions a year, before overhead", true, 1e-6,
              [](const CostingYear& y) { return y.totalLabourCost; }),
      ChartOf(proposals, "Profit after tax", "$ millions a year", true, 1,
              [](const CostingYear& y) { return y.profitAfterTax; }),
  };
  for (const Chart& chart : charts)
    page += "<section class=\"block\">\n<h2>" + Escaped(chart.title) + "</h2>\n<p>" + Escaped(chart.unit) +
            (chart.amount ? ", from zero" : "") + "; each team in its side's colour over the others in grey.</p>\n" +
            SmallMultiples(chart, lastYear) + "</section>\n";

  page += "<section class=\"block\">\n<h2>" + YearTitle(0) + "</h2>\n" + BaseYearTable(proposals) + "</section>\n";
  for (int year = 1; year <= lastYear; ++year) {
    page += "<section class=\"block\">\n<h2>" + YearTitle(year) + "</h2>\n" +
            TableHtml(proposals, YearMeasures(), [year](const ComparedProposal& p, const YearMeasure& m) {
              return YearValue(p, m, year);
            }) + "</section>\n";
  }
  // This section stays open for the notes that follow and is closed together with the page.
  page += "<section class=\"block\">\n<h2>Life of contract</h2>\n" + TableHtml(proposals, LifeMeasures(), LifeValue);
  page += "<h2>What the measures mean</h2>\n<ul>\n";
  for (const std::string& note : CostingNotes()) page += "<li>" + Escaped(note) + "</li>\n";
  page += "<li>Union and management are told apart by the configuration of the PNX.PRM beside a team's files "
          "(a management or union disk); where there is none, a name beginning with U is the union's and one "
          "beginning with M management's.</li>\n";
  page += "</ul>\n</section>\n</body>\n</html>\n";
  return page;
}

// For callers without a list of left-out files: that list is empty, so the page shows no such
// paragraph.
std::string CompareAsHtml(const std::vector<ComparedProposal>& proposals, const std::string& folder) {
  return CompareAsHtml(ComparedSet{proposals, {}, folder});
}

}  // namespace pnx
