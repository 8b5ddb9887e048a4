// Parsing the board's date texts: a 20,000-bar fill parses about 80,000 of
// them, so 100,000 parses are timed, with the board's own parser and with a
// generic one (std::get_time over a stream) side by side. The board's parser
// should take a small share of a fill (goal: under 100 ms for 100,000 texts,
// about 1 ms in a Release build); the ratio shows what the hand-written
// parser buys.
#include "records/board_date.h"

#include "bench/bench_clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr int kTexts = 100000;

std::vector<std::string> MakeTexts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < 16; ++i)
        texts.push_back(FormatBoardDate(MakeBoardTime(2024, 1 + i % 12, 1 + i, i, 2 * i, 3 * i)));
    return texts;
}

long long ParseWithBoardParser(const std::vector<std::string>& texts)
{
    long long sum = 0;
    for (int i = 0; i < kTexts; ++i) {
        BoardTime t = 0;
        ParseBoardDate(std::string_view(texts[static_cast<size_t>(i) % texts.size()]), t);
        sum += t;
    }
    return sum;
}

long long ParseWithGenericParser(const std::vector<std::string>& texts)
{
    long long sum = 0;
    for (int i = 0; i < kTexts; ++i) {
        std::istringstream in(texts[static_cast<size_t>(i) % texts.size()]);
        std::tm tm{};
        in >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
        if (!in.fail())
            sum += MakeBoardTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    }
    return sum;
}

void BM_ParseBoardDates(benchmark::State& state)
{
    const std::vector<std::string> texts = MakeTexts();
    for (auto _ : state) benchmark::DoNotOptimize(ParseWithBoardParser(texts));
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_ParseBoardDates)->Unit(benchmark::kMillisecond);

void BM_ParseDatesGenerically(benchmark::State& state)
{
    const std::vector<std::string> texts = MakeTexts();
    for (auto _ : state) benchmark::DoNotOptimize(ParseWithGenericParser(texts));
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_ParseDatesGenerically)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const std::vector<std::string> texts = MakeTexts();
    long long sink = 0;
    const double board = bench::BestMillis([&] { sink += ParseWithBoardParser(texts); }, 7);
    const double generic = bench::BestMillis([&] { sink += ParseWithGenericParser(texts); }, 3);
    benchmark::DoNotOptimize(sink);
    std::printf("%d board date texts: %.2f ms with the board's parser (goal under 100), %.2f ms generically, "
                "generic / board %.1f\n",
                kTexts, board, generic, generic / board);
    return 0;
}
