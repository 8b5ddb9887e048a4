#pragma once
// The tests' patience, scaled for the machine they run on.
//
// A test that waits on another process, a server or the event loop waits for
// a condition up to a deadline. How long a busy or slow machine needs is not
// the product's business, so every such deadline is the quiet machine's
// figure times one factor for the whole suite: SKEDRA_TEST_TIME_FACTOR in
// the environment (default 1; scripts/test raises it when the machine is
// loaded, CI may set it). The same factor scales ctest's own time-out
// (cmake/SkedraTest.cmake).
//
// A time-out the product itself keeps (a call's limit, a pace, a delay the
// planner sees) is product behaviour and stays as it is: only the test's
// waiting for it is scaled.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace testsupport {

// The largest factor; ctest's time-out takes the same (cmake/SkedraTest.cmake).
inline constexpr double kMaxTimeFactor = 1000.0;

// The factor a setting's text says: a number of at least 1, and a larger one
// than kMaxTimeFactor counts as that, as it does for ctest; anything else
// (none, a typo, less than 1: a test never hurries) counts as 1.
inline double TimeFactorFrom(const char* text)
{
    if (text == nullptr || *text == '\0') return 1.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value >= 1.0) || !std::isfinite(value)) return 1.0;
    return std::min(value, kMaxTimeFactor);
}

// The suite's factor, read once from the environment.
inline double TimeFactor()
{
    static const double factor = TimeFactorFrom(std::getenv("SKEDRA_TEST_TIME_FACTOR"));
    return factor;
}

// A test's patience of `quiet` (what a quiet machine needs, with margin),
// scaled by the factor.
template <class Rep, class Period>
std::chrono::milliseconds ScaledTimeout(std::chrono::duration<Rep, Period> quiet)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(quiet).count();
    return std::chrono::milliseconds(std::llround(static_cast<double>(ms) * TimeFactor()));
}

// The same in milliseconds as an int, for the Qt and wire calls that take one.
template <class Rep, class Period>
int ScaledMs(std::chrono::duration<Rep, Period> quiet)
{
    return static_cast<int>(std::min<long long>(ScaledTimeout(quiet).count(), 0x7fffffff));
}

// The moment `quiet` (scaled) from now, for a loop that polls a condition.
template <class Rep, class Period>
std::chrono::steady_clock::time_point Deadline(std::chrono::duration<Rep, Period> quiet)
{
    return std::chrono::steady_clock::now() + ScaledTimeout(quiet);
}

// "10 s" for a failure message, so that it says the patience it really had.
template <class Rep, class Period>
std::string TimeoutText(std::chrono::duration<Rep, Period> quiet)
{
    const auto ms = ScaledTimeout(quiet).count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

} // namespace testsupport
