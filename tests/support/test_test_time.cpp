// The suite's time factor: a setting that is no number of at least 1 must
// never shorten a wait, one past the largest is the largest (as ctest's
// time-out takes it), and a scaled patience is the quiet one times it.
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TestTime, TheFactorIsANumberOfAtLeastOne)
{
    const struct {
        const char* text;
        double factor;
    } cases[] = {
        {nullptr, 1.0}, {"", 1.0},  {"1", 1.0},    {"3", 3.0},     {"2.5", 2.5},
        {"0.5", 1.0},   {"0", 1.0}, {"-4", 1.0},   {"nan", 1.0},   {"inf", 1.0},
        {"3x", 1.0},    {" ", 1.0}, {"1e3", 1000}, {"1001", 1000}, {"250000", 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testsupport::TimeFactorFrom(c.text), c.factor) << (c.text ? c.text : "(unset)");
}

TEST(TestTime, APatienceIsTheQuietOneTimesTheSuitesFactor)
{
    using namespace std::chrono_literals;
    const double factor = testsupport::TimeFactor();
    EXPECT_EQ(testsupport::ScaledTimeout(10s).count(), std::llround(10000 * factor));
    EXPECT_EQ(testsupport::ScaledMs(600ms), static_cast<int>(std::llround(600 * factor)));
    EXPECT_GE(testsupport::Deadline(1s) - std::chrono::steady_clock::now(), 900ms * factor);
}

} // namespace
