// Synchronize Planning Data against the synchroniser stand-in, run on the
// test's own thread with a poll interval of 100 ms.
#include "outside/sync_fixture.h"
#include "outside/sync_messages.h"
#include "outside/sync_planning_thread.h"

#include <gtest/gtest.h>

#include <functional>

using Strings = std::vector<std::string>;

namespace {

class SyncPlanning : public SyncFixture {
protected:
    // The flags are 1 or 0 per table. Changed data or full table is left at the parameter's own
    // default, which the first test shows to be changed data.
    CSyncDataParam Param(int orders, int activities, int assignments)
    {
        CSyncDataParam param;
        param.m_bOrders = orders;
        param.m_bActivities = activities;
        param.m_bAssignments = assignments;
        param.m_doc = DocumentValues();
        return param;
    }
    // The procedure returns 0 after a failure or a time-out as well, so the outcome has to be read
    // from the status and the prompts.
    void Run(const CSyncDataParam& param)
    {
        EXPECT_EQ(SyncPlanningDataThreadProc(stopSource.get_token(), param, Context()), 0);
    }
};

} // namespace

TEST_F(SyncPlanning, DoneStartsOneJobPerTableInOrder)
{
    Run(Param(1, 1, 1));
    EXPECT_EQ(status.Get(), "Synchronization Done");
    // Success raises no message and no question, only the nudge.
    EXPECT_EQ(prompts.Events(), Strings{"nudge"});
    EXPECT_EQ(CallArgs(syncwire::kOpenSession), Strings{"1028,erpdb,dbhost,100"});
    // Orders, activities, assignments; the changed data only.
    EXPECT_EQ(CallArgs(syncwire::kStartTableJob), (Strings{"1,12,2", "1,15,2", "1,14,2"}));
    // Jobs are numbered in the order they were started, so 1, 2 and 3 pair the polls with orders,
    // activities and assignments.
    EXPECT_EQ(CallArgs(syncwire::kGetJobStatus), (Strings{"1,1", "1,2", "1,3"}));
}

// A start reply sent twice must not give the next job the previous job's
// number: each poll asks for the job that its own start made.
TEST_F(SyncPlanning, AStartAnsweredTwiceGivesEveryJobItsOwnNumber)
{
    Script(syncwire::kStartTableJob, {"copies=2"});
    // The open comes before the first start, so its spare reply could be mistaken for that
    // start's.
    Script(syncwire::kOpenSession, {"copies=2"});
    Run(Param(1, 1, 1));
    EXPECT_EQ(status.Get(), "Synchronization Done");
    EXPECT_EQ(CallArgs(syncwire::kStartTableJob), (Strings{"1,12,2", "1,15,2", "1,14,2"}));
    // A leftover reply taken for the next start would show here as a repeated job number.
    EXPECT_EQ(CallArgs(syncwire::kGetJobStatus), (Strings{"1,1", "1,2", "1,3"}));
}

TEST_F(SyncPlanning, FullTablesWhenChangedDataIsOff)
{
    CSyncDataParam param = Param(0, 1, 0);
    param.m_bChangedData = 0;
    param.m_bFullTable = 1;
    Run(param);
    // Table 15 is the same as for changed data; only the last argument differs, 1 here against 2
    // there.
    EXPECT_EQ(CallArgs(syncwire::kStartTableJob), Strings{"1,15,1"});
    EXPECT_EQ(status.Get(), "Synchronization Done");
}

TEST_F(SyncPlanning, OutcomesOfTheJobStatuses)
{
    struct Case {
        const char* what;
        int orders, activities, assignments;
        // One list serves all jobs across the rounds. In "orders run on", {2, 4, 2, 4} gives
        // orders 2 and activities 4 in the first round, then orders alone 2 and 4, which makes
        // four polls.
        std::vector<int> statuses;  // as polled: orders, activities, assignments
        std::string status;
        // Statuses 4 and 12 count as success, 20 and 28 lead to message 59447, and 7 and 0 to
        // 59443. When both kinds of failure occur, as in {7, 20}, only 59447 is shown.
        Strings events;
        size_t polls;
    } cases[] = {
        {"orders only, 12", 1, 0, 0, {12}, "Synchronization Done", {"nudge"}, 1},
        {"12, 4 and 4", 1, 1, 1, {12, 4, 4}, "Synchronization Done", {"nudge"}, 3},
        {"activities 28", 1, 1, 1, {4, 28, 4}, "Synchronization Failed", {"message 59447 1", "nudge"}, 3},
        {"assignments 20", 1, 1, 1, {4, 4, 20}, "Synchronization Failed", {"message 59447 1", "nudge"}, 3},
        {"errors outweigh other failures", 1, 1, 0, {7, 20}, "Synchronization Failed", {"message 59447 1", "nudge"}, 2},
        {"status 7", 1, 0, 0, {7}, "Synchronization Failed", {"message 59443 1", "nudge"}, 1},
        {"status 0", 0, 0, 1, {0}, "Synchronization Failed", {"message 59443 1", "nudge"}, 1},
        // A job still running is asked again; finished ones are not.
        {"orders run on", 1, 1, 0, {2, 4, 2, 4}, "Synchronization Done", {"nudge"}, 4},
        {"nothing chosen", 0, 0, 0, {}, "Synchronization Done", {"nudge"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(standin.Control().ClearCalls());
        ASSERT_TRUE(standin.Control().ClearScript());
        CScriptedSyncPrompts fresh;
        ScriptStatuses(c.statuses);
        CSyncContext context = Context();
        // Run() builds its own context, so the loop calls the procedure directly to put in this
        // case's prompts.
        context.m_pPrompts = &fresh;
        SyncPlanningDataThreadProc(stopSource.get_token(), Param(c.orders, c.activities, c.assignments), context);
        EXPECT_EQ(status.Get(), c.status);
        EXPECT_EQ(fresh.Events(), c.events);
        EXPECT_EQ(Calls(syncwire::kGetJobStatus).size(), c.polls);
        // The flags are 0 or 1, so their sum is the number of jobs that should start.
        EXPECT_EQ(Calls(syncwire::kStartTableJob).size(),
                  static_cast<size_t>(c.orders + c.activities + c.assignments));
    }
}

TEST_F(SyncPlanning, AFailedPollCountsAsNotFinished)
{
    Script(syncwire::kGetJobStatus, {"fail=server busy"});
    Run(Param(1, 0, 0));
    EXPECT_EQ(status.Get(), "Synchronization Failed");
    // A failed poll gets the same message as statuses 7 and 0, not the one for 20 and 28.
    EXPECT_EQ(prompts.Events(), (Strings{"message 59443 1", "nudge"}));
}

TEST_F(SyncPlanning, StillRunningAfterTenPollsAsksAndNoTimesOut)
{
    // With a count of 0 the reply does not run out, unlike the 15 in the next test.
    Script(syncwire::kGetJobStatus, {"status=2"}, 0);
    Run(Param(1, 0, 0));
    EXPECT_EQ(Calls(syncwire::kGetJobStatus).size(), 10u);
    EXPECT_EQ(prompts.Events(), (Strings{"ask 59446 2 no", "nudge"}));
    EXPECT_EQ(status.Get(), "Synchronization Timeout");
}

TEST_F(SyncPlanning, YesWaitsTenPollsMore)
{
    prompts.AnswerNext(true);
    Script(syncwire::kGetJobStatus, {"status=2"}, 15);
    // Queued behind the fifteen running replies, so the sixteenth poll gets it.
    ScriptStatuses({4});
    Run(Param(1, 0, 0));
    // Ten polls, Yes, five more still running, the sixth finished.
    EXPECT_EQ(Calls(syncwire::kGetJobStatus).size(), 16u);
    // The job finishes within the second ten polls, so there is no second question.
    EXPECT_EQ(prompts.Events(), (Strings{"ask 59446 2 yes", "nudge"}));
    EXPECT_EQ(status.Get(), "Synchronization Done");
}

TEST_F(SyncPlanning, FailuresBeforeTheWait)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // None of these cases expects a nudge, unlike the runs that got as far as polling.
        Strings events;
        size_t calls;  // requests the stand-in received
    } cases[] = {
        {"no VRQSRV.INI", [&] { RemoveIni(); }, {"message 59442 1"}, 0},
        {"not registered", [&] { UnregisterServer(); }, {"text Class not registered 1", "message 59444 1"}, 0},
        {"session 0", [&] { Script(syncwire::kOpenSession, {"session=0"}); }, {"message 59615 -1"}, 1},
        {"session -1", [&] { Script(syncwire::kOpenSession, {"session=-1"}); }, {"message 59615 -1"}, 1},
        {"open fails", [&] { Script(syncwire::kOpenSession, {"fail=no licence"}); }, {"message 59615 -1"}, 1},
        // The third job is never started.
        {"second start fails", [&] { Script(syncwire::kStartTableJob, {}); Script(syncwire::kStartTableJob, {"fail=locked"}); },
         {"message 59444 1"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(standin.Control().ClearCalls());
        ASSERT_TRUE(standin.Control().ClearScript());
        // An earlier case may have removed the file or the registration, so both are put back and
        // each case breaks one thing only.
        WriteIni("syncmachine 1");
        registryPath = standin.WriteClassRegistry({syncwire::kClassId});
        CScriptedSyncPrompts fresh;
        // Must follow the resets above, which would otherwise wipe out what it sets up.
        c.arrange();
        CSyncContext context = Context();
        context.m_pPrompts = &fresh;
        // The previous case left the failed text behind; blanking it proves that this run set it.
        status.Set("");
        SyncPlanningDataThreadProc(stopSource.get_token(), Param(1, 1, 1), context);
        EXPECT_EQ(status.Get(), "Synchronization Failed");
        EXPECT_EQ(fresh.Events(), c.events);
        EXPECT_EQ(Calls().size(), c.calls);
        // Holds for the failed second start too: the job already started is not polled.
        EXPECT_TRUE(Calls(syncwire::kGetJobStatus).empty());
    }
}

TEST_F(SyncPlanning, UnreachableServerShowsTheReasonThenTheMessage)
{
    RegisterDeadServer();
    Run(Param(1, 1, 1));
    const Strings events = prompts.Events();
    ASSERT_EQ(events.size(), 2u);
    // Searching backwards from position 0 makes this a prefix test; the rest of the reason is left
    // open.
    EXPECT_EQ(events[0].rfind("text The server is unavailable: ", 0), 0u) << events[0];
    EXPECT_EQ(events[1], "message 59444 1");
    EXPECT_EQ(status.Get(), "Synchronization Failed");
}

TEST_F(SyncPlanning, ServerNameOfAnyLength)
{
    WriteIni(std::string(5000, 's') + " 1");
    Run(Param(1, 0, 0));
    EXPECT_EQ(status.Get(), "Synchronization Done");
}
