// The status predicates the actions, the board and the queue decide by, over
// every status the ERP gives work and a few it might store without a name.
#include "records/status.h"
#include "records/timescale.h"

#include <gtest/gtest.h>

#include <string>

TEST(WorkStatus, EachStatusFallsInOneStage)
{
    struct SCase {
        int status;
        bool freeOrPlanned, open, done;
    };
    const SCase cases[] = {
        {0, false, false, false},  // an empty column
        {kWorkFree, true, true, false},
        {kWorkPlanned, true, true, false},
        {kWorkReleased, false, true, false},
        {16, false, false, false},  // past release, short of completion
        {kWorkCompleted, false, false, true},
        {kWorkCosted, false, false, true},
        {kWorkClosed, false, false, true},
        {kWorkCanceled, false, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status));
        EXPECT_EQ(IsFreeOrPlanned(c.status), c.freeOrPlanned);
        EXPECT_EQ(IsOpenWork(c.status), c.open);
        EXPECT_EQ(IsDoneWork(c.status), c.done);
    }
}

TEST(WorkStatus, APlannedActivitysStatusesAreOpenWorkByNumber)
{
    // The colour procedure asks IsOpenWork of a planned activity's status too.
    for (int status : {kPlanFree, kPlanReleased, kPlanFinal}) EXPECT_TRUE(IsOpenWork(status)) << status;
}

TEST(Timescale, OnlyTheFiveWindowsAroundTodayArePresets)
{
    for (int code = kTimescaleToday; code <= kTimescaleYear; ++code) EXPECT_TRUE(IsPresetTimescale(code)) << code;
    for (int code : {-1, static_cast<int>(kTimescaleCustom), 6}) EXPECT_FALSE(IsPresetTimescale(code)) << code;
}
