#pragma once
// The time since a moment, in seconds: what each benchmark keeps the best of.
#include <algorithm>
#include <chrono>
#include <functional>

namespace bench {

inline double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The best of reps runs of f, in milliseconds.
inline double BestMillis(const std::function<void()>& f, int reps)
{
    double best = 1e300;
    for (int i = 0; i < reps; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, Seconds(t0) * 1000.0);
    }
    return best;
}

} // namespace bench
