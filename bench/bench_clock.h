#pragma once
// The time since a moment, in seconds: what each benchmark keeps the best of.
#include <chrono>

namespace bench {

inline double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace bench
