// Laying out the overlap tracks of a board: 1,000 rows whose bars overlap
// heavily (each row's bars fall within one week), added row by row in start
// order and read back. The time must grow linearly with the bar count: the
// ratio of 100,000 bars to 10,000 bars is printed and should be near 10.
#include "records/bar_interval.h"

#include "bench/bench_clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {
constexpr int kRows = 1000;

using Rows = std::vector<std::vector<CBarInterval>>;

Rows MakeRows(int bars)
{
    std::mt19937 rng(11);
    Rows rows(kRows);
    for (int i = 0; i < bars; ++i) {
        CBarInterval b;
        const double start = 46000.0 + (rng() % 7000) / 1000.0;
        b.start = CDateTime(start, EDateStatus::Valid);
        b.end = CDateTime(start + 1.0 + (rng() % 2000) / 1000.0, EDateStatus::Valid);
        b.barNumber = static_cast<std::int16_t>(i / kRows);
        rows[static_cast<size_t>(i % kRows)].push_back(b);
    }
    for (auto& r : rows) std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return rows;
}

long LayOut(const Rows& rows)
{
    long tracks = 0;
    for (const auto& row : rows) {
        CBarIntervalList l;
        for (CBarInterval b : row) l.Add(b);
        CBarInterval b;
        for (bool ok = l.GetFirst(b); ok; ok = l.GetNext(b)) tracks += b.trackCount;
    }
    return tracks;
}

void BM_LayOutTracks(benchmark::State& state)
{
    const Rows rows = MakeRows(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(LayOut(rows));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayOutTracks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const Rows small = MakeRows(10000);
    const Rows large = MakeRows(100000);
    long sink = 0;
    const double a = bench::BestMillis([&] { sink += LayOut(small); }, 7);
    const double b = bench::BestMillis([&] { sink += LayOut(large); }, 7);
    benchmark::DoNotOptimize(sink);
    std::printf("overlap tracks, 100000 bars / 10000 bars over %d rows: %.2f (goal near 10)\n", kRows, b / a);
    return 0;
}
