// The play-test's page and its charts.
#include "ui/playtest_report.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/report_text.h"
#include "platform/files.h"

namespace zb {

namespace {

namespace fs = std::filesystem;

// In pixels. The chart's geometry, the image and both rectangles of the rendering share this size,
// so the picture is drawn at scale 1 with nothing cut off.
constexpr int kChartWidth = 560, kChartHeight = 320;

// The value with exactly that many decimals, rounded: fixed(12.34, 1) gives "12.3", and 0 places
// leaves out the decimal point too.
std::string fixed(double v, int places = 2)
{
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(places);
    s << v;
    return s.str();
}

// A chart drawn on a picture: a chart in a scene of its size, never through a view that was
// not shown. The scene owns the chart.
bool savePicture(QChart* chart, const std::string& path)
{
    // addItem hands the chart to this local scene, which deletes it on return. The caller's
    // pointer is dead afterwards, whether or not the save worked.
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(QRectF(0, 0, kChartWidth, kChartHeight));
    chart->legend()->setAlignment(Qt::AlignBottom);
    QImage image(kChartWidth, kChartHeight, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it needs a background before anything is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(0, 0, kChartWidth, kChartHeight),
                 QRectF(0, 0, kChartWidth, kChartHeight));
    // Painting has to be over before the image is saved.
    painter.end();
    return image.save(QString::fromStdString(path), "PNG");
}

QChart* newChart(const std::string& title)
{
    auto* chart = new QChart;
    chart->setTitle(QString::fromStdString(title));
    // The chart is rendered once, straight after it is built; an animated one would be caught part
    // of the way through its movement.
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

// Axes of round numbers, named.
void nameAxes(QChart* chart, const char* x, const char* y, double yMax = 0)
{
    // Works on the axes the chart has already, so call it once they are added. A yMax of 0 keeps
    // the vertical range as it is. Category axes get a title only, as the cast to QValueAxis gives
    // null for them.
    for (QAbstractAxis* axis : chart->axes()) {
        const bool horizontal = axis->orientation() == Qt::Horizontal;
        axis->setTitleText(horizontal ? x : y);
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            if (!horizontal && yMax > 0)
                values->setRange(0, yMax);
            // Comes after setRange, because it rounds the range then in force to even steps.
            values->applyNiceNumbers();
        }
    }
}

// The win rate per level with its interval's ends as a second and third line.
QChart* winRateChart(const Json& c)
{
    QChart* chart = newChart("Win rate by level (95 % interval)");
    auto* rate = new QLineSeries;
    auto* low = new QLineSeries;
    auto* high = new QLineSeries;
    rate->setName("win rate");
    low->setName("interval low");
    high->setName("interval high");
    for (const Json& l : c["levels"]) {
        const double level = l["level"].get<double>();
        rate->append(level, l["win_rate"].get<double>());
        low->append(level, l["win_rate_low"].get<double>());
        high->append(level, l["win_rate_high"].get<double>());
    }
    for (QLineSeries* s : {rate, low, high}) {
        s->setPointsVisible(true); // a single level is a point
        chart->addSeries(s);
    }
    // Read after addSeries, when the chart's theme has given the series its pen: the copy keeps
    // the theme's width and changes only the style and the colour. The win rate keeps its solid
    // theme colour and so stands out from the two ends of its interval.
    QPen dashed = low->pen();
    dashed.setStyle(Qt::DashLine);
    dashed.setColor(Qt::gray);
    low->setPen(dashed);
    high->setPen(dashed);
    // Builds the axes from the series in the chart, so it has to follow addSeries, and nameAxes
    // has to follow it.
    chart->createDefaultAxes();
    nameAxes(chart, "level", "share of games won", 1);
    return chart;
}

// One line per level of a survival curve's series ("alive" or "hazard") over the level's time.
QChart* overTimeChart(const Json& c, const char* series, const std::string& title, const char* what,
                      double yMax)
{
    // The series argument is the key read under each level's "survival". A value is placed at the
    // start of its stretch: with bin_seconds 5 the first three points stand at 0, 5 and 10
    // seconds.
    QChart* chart = newChart(title);
    for (const Json& l : c["levels"]) {
        auto* s = new QLineSeries;
        s->setName(QString("level %1").arg(l["level"].get<int>()));
        const double step = l["survival"]["bin_seconds"].get<double>();
        int b = 0;
        for (const Json& v : l["survival"][series])
            s->append(step * b++, v.get<double>());
        chart->addSeries(s);
    }
    chart->createDefaultAxes();
    nameAxes(chart, "seconds of the level", what, yMax);
    return chart;
}

// This and the other chart makers taking just a case share one signature, which lets
// WritePlaytestPage keep them in a table. A share cannot pass 1, so the axis is fixed there and
// cases can be compared by eye.
QChart* survivalChart(const Json& c)
{
    return overTimeChart(c, "alive", "Survival over the level's time", "share alive", 1);
}

// The deaths in each stretch over the games still playing at its start: the difficulty curve.
QChart* hazardChart(const Json& c)
{
    // The yMax of 0 leaves the height of the axis to the data.
    return overTimeChart(
        c, "hazard", "Hazard over the level's time (deaths per 5 s of those playing)", "hazard", 0);
}

// Hits and deaths by where the wizard stood along the bottom edge, all levels together.
QChart* positionChart(const Json& c)
{
    QChart* chart = newChart("Where the wizard was hit and died (left to right)");
    auto* hits = new QBarSet("hits");
    auto* deaths = new QBarSet("deaths");
    // Sums by position over the levels: hits of 1, 0 and then 2, 3 give bars of 3 and 3. Places
    // added by resize start at zero. The levels are expected to have the same number of positions,
    // since the last one sets the length.
    std::vector<double> h, d;
    for (const Json& l : c["levels"]) {
        const Json& hp = l["hit_positions"];
        const Json& dp = l["death_positions"];
        h.resize(hp.size());
        d.resize(dp.size());
        for (size_t i = 0; i < hp.size(); ++i)
            h[i] += hp[i].get<double>();
        for (size_t i = 0; i < dp.size(); ++i)
            d[i] += dp[i].get<double>();
    }
    QStringList bins;
    for (size_t i = 0; i < h.size(); ++i) {
        *hits << h[i];
        *deaths << (i < d.size() ? d[i] : 0);
        // The labels count from 1, the positions from 0.
        bins << QString::number(i + 1);
    }
    auto* series = new QBarSeries;
    series->append(hits);
    series->append(deaths);
    chart->addSeries(series);
    // The axes are made by hand so that the bars carry these labels. Each axis must be in the
    // chart before the series is attached to it.
    auto* x = new QBarCategoryAxis;
    x->append(bins);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    nameAxes(chart, "sixteenths of the bottom edge, left to right", "count");
    return chart;
}

// Where the shots that hit were first seen, all levels together: the field in 8 x 6 cells,
// darker for more.
std::string originsTable(const Json& c)
{
    // Rows first, then the cells of a row, in the report's own order; the table below keeps that
    // order.
    std::vector<std::vector<int64_t>> cells;
    int64_t most = 0;
    for (const Json& l : c["levels"]) {
        const Json& grid = l["hit_origins"];
        cells.resize(grid.size());
        for (size_t r = 0; r < grid.size(); ++r) {
            cells[r].resize(grid[r].size());
            // The += gives back the cell's new total, so one pass both adds up the levels and
            // finds the largest total. That holds because counts only grow: the last value of a
            // cell is its highest.
            for (size_t k = 0; k < grid[r].size(); ++k)
                most = std::max(most, cells[r][k] += grid[r][k].get<int64_t>());
        }
    }
    std::ostringstream t;
    t << "<h3>Where the shots that hit came from (the field, top to bottom)</h3>\n<table>\n";
    for (const auto& row : cells) {
        t << "<tr>";
        for (int64_t n : row) {
            // Red stays at 255 while green and blue fall together, from white at 0 to 55 in the
            // fullest cell. With most at 8, a count of 2 gives 255 - 400 / 8 = 205. The test for
            // zero avoids a division by zero when nothing hit.
            const int shade = most > 0 ? static_cast<int>(255 - 200 * n / most) : 255;
            t << "<td style=\"background:rgb(255," << shade << "," << shade << ")\">" << n
              << "</td>";
        }
        t << "</tr>\n";
    }
    t << "</table>\n";
    return t.str();
}

// Turns an object of names and shares into one line: 0.25 under "a" and 0.75 under "b" read "a 25
// %, b 75 %". The names are escaped here, so callers must not escape them again.
std::string sharesText(const Json& shares)
{
    std::string out;
    for (const auto& [name, share] : shares.items())
        out += (out.empty() ? "" : ", ") + HtmlEscaped(name) + " " +
               fixed(share.get<double>() * 100, 0) + " %";
    return out.empty() ? "none" : out;
}

// The median with the 10th and 90th percentiles behind it, as in "12.5 (8.0 to 20.1)". The three
// figures must be numbers even for a level without games, since callers build this text before
// cell() decides whether to show it.
std::string spreadText(const Json& s)
{
    return fixed(s["median"].get<double>(), 1) + " (" + fixed(s["p10"].get<double>(), 1) + " to " +
           fixed(s["p90"].get<double>(), 1) + ")";
}

// Why a figure of a level's row has no games behind it, told once under the table.
constexpr const char* kNoGameReached = "no game reached this level";
constexpr const char* kNoGameWon = "no game won this level, so none has a time to clear";

// A cell of a level's row: its figure, or a dash whose tooltip says why there is none.
std::string cell(const std::string& figure, const char* missing = nullptr)
{
    // The figure and the reason go into the page unescaped, so pass only numbers and fixed texts,
    // and no double quote in a reason.
    if (missing == nullptr)
        return "<td>" + figure + "</td>";
    return std::string("<td title=\"") + missing + "\">&mdash;</td>";
}

} // namespace

// Builds the page in memory, saves the pictures along the way and writes the page last. False
// means a picture or the page could not be written; pictures saved before that stay on the disk.
bool WritePlaytestPage(const Json& report, const std::string& path)
{
    const fs::path page(path);
    // For "out/run.html" the pictures go to "out/run-pictures". The page links to them by the
    // folder's name alone, so page and folder can be moved together.
    const std::string picturesName = page.stem().string() + "-pictures";
    const fs::path pictures = page.parent_path() / picturesName;
    std::error_code ec;
    // The error is not looked at here: without the folder, the first savePicture fails and ends
    // the function with false.
    fs::create_directories(pictures, ec);

    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Play-test of "
         << HtmlEscaped(report["mod"].get<std::string>())
         << "</title>\n<style>body{font-family:sans-serif;max-width:70em;margin:1em auto}"
            "table{border-collapse:collapse}td,th{border:1px solid #999;padding:2px 6px;"
            "text-align:right;white-space:nowrap}th{background:#eee}.flag{color:"
            "#a00}.note{font-size:small}</style></"
            "head><body>\n";
    html << "<h1>Play-test of " << HtmlEscaped(report["mod"].get<std::string>()) << "</h1>\n<p>"
         << report["games_per_case"].get<int>() << " games per case, "
         << (report["levels"].get<int>() == 1
                 ? std::string("the first level")
                 : "the first " + std::to_string(report["levels"].get<int>()) + " levels")
         << ", seed " << report["seed"].get<uint64_t>() << ", " << report["frames"].get<int64_t>()
         << " frames simulated; a level is cut after "
         << fixed(report["cap_seconds"].get<double>(), 0) << " s of game time."
         << (report["complete"].get<bool>() ? "" : " The run was stopped: this is what was done.")
         << "</p>\n<h2>Flags</h2>\n";
    if (report["flags"].empty())
        html << "<p>None.</p>\n";
    else {
        html << "<ul>\n";
        for (const Json& f : report["flags"])
            html << "<li class=\"flag\"><b>" << HtmlEscaped(f["kind"].get<std::string>())
                 << "</b>: " << HtmlEscaped(f["message"].get<std::string>()) << "</li>\n";
        html << "</ul>\n";
    }
    int c = 0;
    for (const Json& cs : report["cases"]) {
        // Counts from 1 and goes into the picture names, which keeps the cases from overwriting
        // each other's charts.
        ++c;
        html << "<h2>" << HtmlEscaped(cs["setup"].get<std::string>()) << " at difficulty "
             << cs["difficulty"].get<int>() << ", " << HtmlEscaped(cs["player"].get<std::string>())
             << "</h2>\n<p>" << cs["games"].get<int>() << " games, " << cs["games_won"].get<int>()
             << " won whole.</p>\n<table><tr><th>level</th><th>games</th><th>reached</th>"
                "<th>win rate (95 %)</th><th>cut</th><th>seconds to clear (10th to 90th)</th>"
                "<th>health lost</th><th>mana spent</th><th>coins caught / dropped</th>"
                "<th>score</th></tr>\n";
        std::vector<const char*> reasons;
        for (const Json& l : cs["levels"]) {
            // A level nobody reached has no figures at all; one reached but never won lacks only
            // the time to clear. The first reason also serves as the second, so 0 games put the
            // same text in both, while 10 games with 0 wins set only unwon.
            const char* unplayed = l["games"].get<int>() == 0 ? kNoGameReached : nullptr;
            const char* unwon = unplayed                    ? unplayed
                                : l["wins"].get<int>() == 0 ? kNoGameWon
                                                            : nullptr;
            for (const char* reason : {unplayed, unwon})
                if (reason && std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
                    reasons.push_back(reason);
            html << "<tr><td>" << l["level"].get<int>() << "</td><td>" << l["games"].get<int>()
                 << "</td><td>" << fixed(l["reach_share"].get<double>() * 100, 0) << " %</td>"
                 << cell(fixed(l["win_rate"].get<double>() * 100, 0) + " % (" +
                             fixed(l["win_rate_low"].get<double>() * 100, 0) + " to " +
                             fixed(l["win_rate_high"].get<double>() * 100, 0) + ")",
                         unplayed)
                 << cell(std::to_string(l["cut"].get<int>()), unplayed)
                 << cell(spreadText(l["clear_seconds"]), unwon)
                 << cell(fixed(l["health_lost_mean"].get<double>(), 1), unplayed)
                 << cell(fixed(l["mana_spent_mean"].get<double>(), 0), unplayed)
                 << cell(std::to_string(l["coins"]["caught"].get<int>()) + " / " +
                             std::to_string(l["coins"]["dropped"].get<int>()),
                         unplayed)
                 << cell(spreadText(l["score"]), unplayed) << "</tr>\n";
        }
        html << "</table>\n";
        for (const char* reason : reasons)
            html << "<p class=\"note\">&mdash; " << reason << ".</p>\n";
        html << "<h3>What hurt the wizard</h3>\n<table><tr><th>level</th><th>by "
                "weapon</th><th>by enemy</th></tr>\n";
        for (const Json& l : cs["levels"])
            html << "<tr><td>" << l["level"].get<int>() << "</td><td style=\"text-align:left\">"
                 << sharesText(l["damage_by_weapon"]) << "</td><td style=\"text-align:left\">"
                 << sharesText(l["damage_by_enemy"]) << "</td></tr>\n";
        html << "</table>\n<p>";
        // The name goes into the file name and the alt text, as in "case2-hazard.png". Each chart
        // is made only when its turn comes and passes straight to savePicture, which frees it.
        const std::pair<const char*, QChart* (*)(const Json&)> charts[] = {
            {"winrate", winRateChart},
            {"survival", survivalChart},
            {"hazard", hazardChart},
            {"positions", positionChart}};
        for (const auto& [name, make] : charts) {
            const std::string file = "case" + std::to_string(c) + "-" + name + ".png";
            if (!savePicture(make(cs), (pictures / file).string()))
                return false;
            html << "<img src=\"" << HtmlEscaped(picturesName + "/" + file) << "\" alt=\"" << name
                 << "\"> ";
        }
        html << "</p>\n" << originsTable(cs) << "<h3>The deadliest moments</h3>\n<ol>\n";
        for (const Json& m : cs["deadliest"]) {
            // The report numbers games from 0 and the page from 1; the level and the frame are
            // printed as they stand.
            html << "<li>game " << m["game"].get<int>() + 1 << ", level " << m["level"].get<int>()
                 << ", frame " << m["game_frame"].get<int64_t>() << ": "
                 << fixed(m["damage"].get<double>(), 1) << " health by "
                 << HtmlEscaped(m["weapon"].get<std::string>()) << " of "
                 << HtmlEscaped(m["enemy"].get<std::string>());
            // The replay is optional, but an entry that has one must have watch_from_frame as
            // well.
            if (m.contains("replay"))
                html << " — <a href=\"" << HtmlEscaped(m["replay"].get<std::string>())
                     << "\">replay</a> (watch from frame " << m["watch_from_frame"].get<int64_t>()
                     << ")";
            html << "</li>\n";
        }
        html << "</ol>\n";
    }
    html << "</body></html>\n";
    // Reached only when all pictures are saved, so a failed picture leaves whatever page was at
    // this path untouched.
    return writeFileAtomically(path, html.str());
}

} // namespace zb
