// Whether the ERP's answers hold what a step it left unanswered asked: until
// they do, the ERP may still carry the step out, and the catch-up goes on.
#include "actions/catch_up.h"

#include "records/convert.h"

#include <gtest/gtest.h>

namespace {

CActivityRecord Line(int acln, const std::string& emno, long start)
{
    CActivityRecord line;
    line.orno = "XR2";
    line.acln = acln;
    line.emno = emno;
    line.pstm = FromCTime(start);
    return line;
}

} // namespace

TEST(CatchUp, TheErpHoldsAStepWhenItsRowOrLineHasTheEngineerAndTheStartSent)
{
    constexpr long kStart = 1709640000;
    SOrderFromErp answers;
    COrderRecord order;
    order.orno = "XR2";
    order.emno = "E00002  ";
    order.pstm = FromCTime(kStart);
    answers.order = order;
    answers.activities = {Line(10, "", kStart), Line(20, "", kStart + 3600)};
    answers.assignmentLines = {Line(10, "E00003", kStart), Line(20, "E00001", kStart + 3600)};

    struct SCase {
        const char* name;
        SStepAsked asked;
        bool held;
    };
    const SCase cases[] = {
        {"the order's row", {"XR2", 0, "E00002", kStart}, true},
        {"the row on another engineer", {"XR2", 0, "E00001", kStart}, false},
        {"the row at another start", {"XR2", 0, "E00002", kStart + 60}, false},
        {"an activity's line", {"XR2", 10, "E00003", kStart}, true},
        {"the engineer on another line of the order", {"XR2", 20, "E00003", kStart + 3600}, false},
        {"a move in time only", {"XR2", 20, "", kStart + 3600}, true},
        {"an activity the ERP does not list", {"XR2", 30, "E00003", kStart}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(catchup::ErpHolds(answers, c.asked), c.held);
    }
    EXPECT_FALSE(catchup::ErpHolds(SOrderFromErp{}, SStepAsked{"XR2", 0, "E00002", kStart})) << "no row answered";
}

// While the database or the ERP refuses, each try of an order waits twice as
// long as the one before, up to a minute; a success starts over, and an ERP
// that does not answer is not asked again sooner than the least wait given.
TEST(CatchUpRetry, ARefusedTryWaitsTwiceAsLongAsTheOneBeforeUpToAMinute)
{
    using namespace std::chrono_literals;
    catchup::CRetrySchedule retry;
    auto now = std::chrono::steady_clock::now();
    EXPECT_TRUE(retry.Due(now));
    for (const auto wait : {2s, 4s, 8s, 16s, 32s, 60s, 60s}) {
        SCOPED_TRACE(wait.count());
        retry.Tried(now, "refused");
        EXPECT_FALSE(retry.Due(now + wait - 1ms));
        EXPECT_TRUE(retry.Due(now + wait));
        now += wait;
    }
    retry.Tried(now, "");
    EXPECT_TRUE(retry.Due(now));
    retry.Tried(now, "refused");
    EXPECT_TRUE(retry.Due(now + 2s)) << "a success starts over";
    retry.Tried(now, "not answered", 30s);
    EXPECT_FALSE(retry.Due(now + 29s));
    EXPECT_TRUE(retry.Due(now + 30s));
    retry.TryNow();
    EXPECT_TRUE(retry.Due(now));
}

// A failure is logged when its cause is new, and a run of one cause that
// ends (another cause, or a success) is logged with its count.
TEST(CatchUpRetry, AFailureIsLoggedOncePerCauseWithTheCountWhenItChanges)
{
    struct SStep {
        const char* cause;
        int endedRun;
        bool newCause;
    };
    const SStep steps[] = {
        {"", 0, false}, {"database", 0, true}, {"database", 0, false}, {"database", 0, false}, {"erp", 3, true},
        {"", 1, false}, {"", 0, false},        {"database", 0, true},  {"database", 0, false}, {"", 2, false},
    };
    catchup::CRetrySchedule retry;
    const auto now = std::chrono::steady_clock::now();
    int i = 0;
    for (const SStep& step : steps) {
        SCOPED_TRACE(i++);
        const catchup::CRetrySchedule::SToLog toLog = retry.Tried(now, step.cause);
        EXPECT_EQ(toLog.endedRun, step.endedRun);
        EXPECT_EQ(toLog.newCause, step.newCause);
    }
}

// An hour of refusal on the timer's two-second ticks: 64 tries (at 0, 2, 6,
// 14, 30, 62 s, then one a minute) where a try at every tick made 1800, and
// one log of the cause where every try logged it.
TEST(CatchUpRetry, AnHourOfRefusalIsSixtyFourTriesAndOneLog)
{
    using namespace std::chrono_literals;
    catchup::CRetrySchedule retry;
    const auto start = std::chrono::steady_clock::now();
    int tries = 0;
    int logs = 0;
    for (auto elapsed = 0s; elapsed < 1h; elapsed += 2s) {
        if (!retry.Due(start + elapsed)) continue;
        ++tries;
        logs += retry.Tried(start + elapsed, "refused").newCause;
    }
    EXPECT_EQ(tries, 64);
    EXPECT_EQ(logs, 1);
}
