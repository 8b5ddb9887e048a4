// The synchroniser threads as the program runs them: owned, several at
// once, read by another thread while they write, and stopped promptly.
#include "outside/sync_fixture.h"
#include "outside/sync_threads.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

using Strings = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

namespace {

class SyncThreads : public SyncFixture {
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        threads.SetClassRegistryPath(registryPath);
        threads.SetCallTimeout(10000);
    }
    CSyncDataParam SyncParam()
    {
        CSyncDataParam param;
        param.m_bOrders = param.m_bActivities = param.m_bAssignments = 1;
        param.m_doc = DocumentValues();
        return param;
    }
    CCalendarUpdateParam CalendarParam(const std::string& engineer)
    {
        CCalendarUpdateParam param;
        param.m_doc = DocumentValues();
        param.m_strEngineer = engineer;
        return param;
    }
    // Waits until the stand-in has received count requests of a verb.
    bool WaitForCalls(const std::string& verb, size_t count)
    {
        const auto deadline = testsupport::Deadline(std::chrono::seconds(20));
        while (Clock::now() < deadline) {
            if (Calls(verb).size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    CSyncThreads threads{prompts, status};
};

} // namespace

TEST_F(SyncThreads, SeveralRunAtOnceWhileTheStatusIsRead)
{
    const auto cwd = std::filesystem::current_path();
    Script(syncwire::kGetJobStatus, {"status=2"}, 6);

    std::atomic<bool> reading{true};
    std::set<std::string> seen;
    std::thread gui([&] {
        // The status pane's reads on the GUI thread, beside the writers.
        while (reading) {
            seen.insert(status.Get());
            std::this_thread::yield();
        }
    });
    threads.StartSyncPlanningData(SyncParam());
    for (const char* engineer : {"ENG01", "ENG02", "ENG03"}) threads.StartCalendarUpdate(CalendarParam(engineer));
    threads.WaitAll();
    reading = false;
    gui.join();

    EXPECT_EQ(threads.Running(), 0);
    EXPECT_EQ(status.Get(), "Synchronization Done");
    EXPECT_TRUE(seen.count("Synchronization Busy"));
    EXPECT_EQ(prompts.Events(), Strings{"nudge"});
    Strings engineers;
    for (const auto& call : Calls(syncwire::kStartCalendarJob)) engineers.push_back(call.args.at(1));
    std::sort(engineers.begin(), engineers.end());
    EXPECT_EQ(engineers, (Strings{"ENG01", "ENG02", "ENG03"}));
    EXPECT_EQ(Calls(syncwire::kStartTableJob).size(), 3u);
    EXPECT_EQ(std::filesystem::current_path(), cwd);
}

TEST_F(SyncThreads, ClosingStopsThreadsWaitingForTheirNextPoll)
{
    WriteIni("syncmachine 3000");  // five minutes between polls
    threads.StartSyncPlanningData(SyncParam());
    threads.StartCalendarUpdate(CalendarParam("ENG01"));
    ASSERT_TRUE(WaitForCalls(syncwire::kStartTableJob, 3));
    ASSERT_TRUE(WaitForCalls(syncwire::kStartCalendarJob, 1));
    EXPECT_EQ(threads.Running(), 2);

    // The next poll is minutes away: a stop that waited for it would have
    // polled, which the checks below catch; the deadline is only the test's
    // patience, scaled for a busy machine.
    const auto deadline = testsupport::Deadline(std::chrono::seconds(30));
    threads.StopAll();
    EXPECT_LT(Clock::now(), deadline);
    EXPECT_EQ(threads.Running(), 0);
    // A stopped thread says nothing more and polls no more.
    EXPECT_TRUE(prompts.Events().empty());
    EXPECT_TRUE(Calls(syncwire::kGetJobStatus).empty());
    EXPECT_EQ(status.Get(), "Synchronization Busy");
}

TEST_F(SyncThreads, ClosingEndsAnOpenQuestion)
{
    Script(syncwire::kGetJobStatus, {"status=2"}, 0);
    prompts.HoldQuestions();
    threads.StartCalendarUpdate(CalendarParam("ENG01"));
    ASSERT_TRUE(prompts.WaitForEvents(1, 20000));
    EXPECT_EQ(prompts.Events(), Strings{"ask 59561 2 held"});

    threads.StopAll();
    EXPECT_EQ(prompts.Events(), (Strings{"ask 59561 2 held", "ask 59561 2 stopped"}));
    // Stopped is not the planner's No: no time-out is reported.
    EXPECT_EQ(status.Get(), "Synchronization Busy");
}

TEST_F(SyncThreads, TheOwnerJoinsWhatIsStillRunning)
{
    WriteIni("syncmachine 3000");
    {
        CSyncThreads owner(prompts, status);
        owner.SetClassRegistryPath(registryPath);
        owner.StartCalendarUpdate(CalendarParam("ENG07"));
        ASSERT_TRUE(WaitForCalls(syncwire::kStartCalendarJob, 1));
    }
    EXPECT_TRUE(prompts.Events().empty());
}
