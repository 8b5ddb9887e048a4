// Benchmarks of the Gantt control (issue: the board widget).
//
//   bench_board                     all of them; prints the paint cost ratio
//   bench_board --benchmark_filter=Repaint
//
// - Fill: bars added through CSchedOCX the way the board fills add them (bar and
//   style counts, SetStyle, SetBar, SetBarActive, SetBarStart, SetBarFinish,
//   texts and keys included), with redraw off as the fills have it.
// - Repaint: one full paint of a 1600x900 board with 10,000 or 100,000
//   loaded bars over 1,000 rows. The loaded period grows with the bar count
//   and the window shows the same day, so what is on screen is the same; the
//   ratio of the two costs is printed and should stay at most 1.3.
// - RepaintPreset: 500 rows, 20,000 bars and 30,000 calendar blocks at each
//   timescale preset.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "board/sched_ocx.h"
#include "records/board_date.h"
#include "records/timescale.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {
constexpr int Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
const int kColours[] = {Rgb(255, 230, 120), Rgb(120, 180, 250), Rgb(110, 200, 120), Rgb(170, 170, 170)};
const BoardTime kBase = MakeBoardTime(2024, 3, 4);

QString Text(BoardTime t) { return QString::fromLatin1(FormatBoardDate(t).c_str()); }

void Rows(CSchedOCX& b, int rows)
{
    b.SetRedraw(false);
    b.ClearRows();
    b.SetBarCount(0);
    b.SetStyleCount(2);
    for (int i = 0; i < rows; ++i) {
        b.SetRowCount(i + 1);
        const int row = b.GetLastRow();
        b.SetRow(row, QStringLiteral("Engineer %1").arg(i), 0, QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0')),
                 QStringLiteral("CW1"), QStringLiteral("AR1"), QStringLiteral("CAL"), 20, Rgb(245, 245, 240), 0,
                 QStringLiteral("DejaVu Sans"), 90, false, false);
    }
}

// Per row, bars of 2 hours every 3 hours from the base: the loaded period
// grows with the number of bars, the density stays.
struct SBarTexts {
    QString start, finish, text, key1, key4;
};
std::vector<SBarTexts> MakeTexts(int bars, int rows)
{
    std::vector<SBarTexts> out(static_cast<std::size_t>(bars));
    for (int i = 0; i < bars; ++i) {
        const int k = i / rows;
        const BoardTime s = kBase + static_cast<BoardTime>(k) * 3 * 3600 + (i % 7) * 300;
        auto& t = out[static_cast<std::size_t>(i)];
        t.start = Text(s);
        t.finish = Text(s + 2 * 3600);
        t.key1 = QStringLiteral("SO%1").arg(100000 + i);
        t.text = t.key1 + QStringLiteral(" Amsterdam");
        t.key4 = QStringLiteral("2.00");
    }
    return out;
}

void AddBars(CSchedOCX& b, const std::vector<SBarTexts>& texts, int rows)
{
    const QString face = QStringLiteral("DejaVu Sans");
    int nBars = b.GetBarCount(), nStyles = b.GetStyleCount();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& t = texts[i];
        const int row = static_cast<int>(i) % rows;
        const int colour = kColours[i % 4];
        b.SetBarCount(++nBars);
        b.SetStyleCount(++nStyles);
        const int bar = b.GetLastBar();
        const int style = nStyles - 1;
        b.SetStyle(style, t.text, 60, 20, colour, 0, i % 3 == 0 ? 2 : 0, 5, 14, QString(), true, 0, face, 90, false,
                   false, i % 11 == 0 ? 5 : 0, 0, colour, 60, 20, 0, 0, colour, 60, 20);
        b.SetBar(bar, row, t.start, t.finish, QString(), style, bar, t.key1, QStringLiteral("E1"), t.text, t.key4);
        b.SetBarActive(bar, 1);
        b.SetBarStart(bar, t.start);
        b.SetBarFinish(bar, t.finish);
    }
}

void Blocks(CSchedOCX& b, int rows, int days)
{
    for (int r = 0; r < rows; ++r)
        for (int d = 0; d < days; ++d)
            b.AddTimeBlock(0, 4, 0, Text(kBase + d * 86400 + 8 * 3600), Text(kBase + d * 86400 + 17 * 3600),
                           QStringLiteral("9 hrs"), 0, r, Rgb(250, 250, 250));
}

void Timescale(CSchedOCX& b, int preset)
{
    struct P {
        int days, columns, units, major, majorFormat, minor, minorFormat;
    } const p[] = {
        {0, 12, 2, 4, 4, 5, 7},   // Today, 12 columns of 2 hours
        {-1, 7, 1, 3, 11, 4, 3},  // Week (from the Sunday before)
        {0, 5, 1, 2, 1, 3, 2},    // Month
        {0, 3, 1, 1, 1, 2, 1},    // Quarter
        {0, 4, 1, 0, 0, 1, 0},    // Year
        {0, 14, 1, 3, 6, 4, 0},   // Custom: 14 days under week numbers
    };
    const P& q = p[preset];
    b.SetScaleStart(0, Text(kBase + q.days * 86400));
    b.SetScaleColumns(0, q.columns);
    b.SetMinorUnitsPerColumn(0, q.units);
    b.SetMajorScaleUnit(0, q.major);
    b.SetMajorScaleFormat(0, q.majorFormat);
    b.SetMinorScaleUnit(0, q.minor);
    b.SetMinorScaleFormat(0, q.minorFormat);
    b.SetMajorScaleLabel(0, QStringLiteral("Week %W - %y"));
}

std::unique_ptr<CSchedOCX> Board()
{
    auto b = std::make_unique<CSchedOCX>();
    b->resize(1600, 900);
    const int font = b->GetFontIndex(QStringLiteral("DejaVu Sans"));
    b->SetFontIndex(font);
    b->SetFontIndex2(font);
    for (int c = 2; c <= 5; ++c) b->SetResourceColumnVisible(c, 1);
    b->SetResourceColumnWidth(1, 130);
    b->SetChartBackColor(Rgb(200, 200, 200));
    b->show();
    QApplication::processEvents();
    return b;
}

void BM_Fill(benchmark::State& state)
{
    const int bars = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    auto b = Board();
    const auto texts = MakeTexts(bars, rows);
    for (auto _ : state) {
        state.PauseTiming();
        Rows(*b, rows);
        state.ResumeTiming();
        AddBars(*b, texts, rows);
        b->SetRedraw(true);
        benchmark::DoNotOptimize(b->GetBarCount());
    }
    state.counters["bars"] = bars;
    state.counters["per_bar"] =
        benchmark::Counter(static_cast<double>(bars) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Fill)->Args({20000, 500})->Args({100000, 1000})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Repaint(benchmark::State& state)
{
    const int bars = static_cast<int>(state.range(0));
    const int rows = 1000;
    auto b = Board();
    Rows(*b, rows);
    AddBars(*b, MakeTexts(bars, rows), rows);
    Timescale(*b, kTimescaleToday);
    b->SetTopRow(400);
    b->SetRedraw(true);
    b->viewport()->repaint();  // indices built
    for (auto _ : state) b->viewport()->repaint();
    state.counters["bars"] = bars;
}
BENCHMARK(BM_Repaint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RepaintPreset(benchmark::State& state)
{
    const int rows = 500;
    auto b = Board();
    Rows(*b, rows);
    AddBars(*b, MakeTexts(20000, rows), rows);
    Blocks(*b, rows, 60);  // 30,000 calendar blocks
    Timescale(*b, static_cast<int>(state.range(0)));
    b->SetRedraw(true);
    b->viewport()->repaint();
    for (auto _ : state) b->viewport()->repaint();
}
BENCHMARK(BM_RepaintPreset)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

class CCapture : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(9);
    QApplication::setFont(base);
    benchmark::Initialize(&argc, argv);
    CCapture reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto small = reporter.ms.find("BM_Repaint/10000/real_time");
    const auto large = reporter.ms.find("BM_Repaint/100000/real_time");
    if (small != reporter.ms.end() && large != reporter.ms.end() && small->second > 0) {
        const double ratio = large->second / small->second;
        std::printf("paint cost ratio, 100,000 / 10,000 loaded bars: %.2f (at most 1.30: %s)\n", ratio,
                    ratio <= 1.3 ? "yes" : "NO");
    }
    benchmark::Shutdown();
    return 0;
}
