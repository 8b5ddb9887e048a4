// The heap handed back after a view load: once the program is idle, never
// inside the load or a busy scope, and once for loads in quick succession.
#include "app/idle_heap_trim.h"
#include "frame_fixture.h"
#include "support/test_time.h"

#include <QTest>

#include <chrono>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until the trim has run `runs` times or the patience ends.
bool WaitForRuns(const CIdleHeapTrim& trim, int runs)
{
    for (const auto until = testsupport::Deadline(std::chrono::seconds(5));
         trim.Runs() < runs && std::chrono::steady_clock::now() < until;)
        QTest::qWait(20);
    return trim.Runs() >= runs;
}

TEST(IdleHeapTrim, RunsOnceWhenIdleAndWaitsOutABusyScope)
{
    bool busy = false;
    int trims = 0;
    CIdleHeapTrim trim([&busy] { return busy; }, [&trims] { ++trims; });
    EXPECT_FALSE(trim.Pending());

    // Two loads in a row: the wait starts again, one trim follows both.
    trim.Schedule();
    trim.Schedule();
    EXPECT_TRUE(trim.Pending());
    EXPECT_EQ(trims, 0) << "nothing is trimmed before the event loop has run";
    ASSERT_TRUE(WaitForRuns(trim, 1));
    QTest::qWait(2 * CIdleHeapTrim::kIdleMs);
    EXPECT_EQ(trims, 1);
    EXPECT_FALSE(trim.Pending());

    // Busy when the wait ends (a progress dialog runs the event loop inside a
    // fill): the trim waits again and runs once the scope has ended.
    busy = true;
    trim.Schedule();
    QTest::qWait(3 * CIdleHeapTrim::kIdleMs);
    EXPECT_EQ(trims, 1);
    EXPECT_TRUE(trim.Pending());
    busy = false;
    ASSERT_TRUE(WaitForRuns(trim, 2));
    EXPECT_EQ(trims, 2);
}

TEST(IdleHeapTrim, AViewLoadHandsTheHeapBackAfterItHasEnded)
{
    CFrameFixture f;
    const CIdleHeapTrim& trim = f.frame->IdleHeapTrim();
    EXPECT_FALSE(trim.Pending());
    f.frame->OnViewOrdersByEngineer();
    EXPECT_TRUE(trim.Pending()) << "the view load asks for a trim";
    EXPECT_EQ(trim.Runs(), 0) << "and none runs inside it";
    ASSERT_TRUE(WaitForRuns(trim, 1));
    f.frame->OnViewActivitiesByEngineer();
    EXPECT_TRUE(trim.Pending()) << "the next view load asks again";
    EXPECT_EQ(trim.Runs(), 1);
    ASSERT_TRUE(WaitForRuns(trim, 2));
}

} // namespace
