// The scheduling worker: the job code reaches its job, one job at a time,
// the outside work off the GUI thread and its result applied on it, the
// GUI thread's events served meanwhile, the thread joined.
#include "app/doc.h"
#include "app/qro_thread.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/string_table.h"
#include "support/test_time.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Serves the GUI thread's events until pred holds; false after 10 seconds.
template <class Pred>
bool ServeUntil(Pred pred)
{
    const auto until = testsupport::Deadline(std::chrono::seconds(10));
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Where each half of a job ran.
struct CJobTrace {
    std::mutex mutex;
    std::vector<int> worked;   // job codes whose work ran off the GUI thread
    std::vector<int> applied;  // job codes whose result was applied on the GUI thread
    std::vector<std::string> faults;

    void Worked(int job)
    {
        std::lock_guard lock(mutex);
        if (std::this_thread::get_id() == gui) faults.push_back("work on the GUI thread");
        worked.push_back(job);
    }
    void Applied(int job)
    {
        std::lock_guard lock(mutex);
        if (std::this_thread::get_id() != gui) faults.push_back("result applied off the GUI thread");
        applied.push_back(job);
    }
    std::thread::id gui = std::this_thread::get_id();
};

class QroThread : public ::testing::Test {
protected:
    ui::CScriptedUserInterface script;
    QObject context;
    CJobTrace trace;
    CAppCommandLineInfo cmd;
    CActivityLog log{"/dev/null"};
    CSkedraDoc doc{cmd, log, nullptr};
    CQroJobs jobs{doc};

    void SetUp() override { ui::SetUserInterface(&script); }
    void TearDown() override { ui::SetUserInterface(nullptr); }

    // A view job that records its halves, its work waiting for gate when given.
    void Register(int job, std::shared_future<void> gate = {})
    {
        jobs.SetJob(job, [this, job, gate] {
            return CQroWork([this, job, gate]() -> CQroApply {
                if (gate.valid()) gate.wait();
                trace.Worked(job);
                return [this, job] { trace.Applied(job); };
            });
        });
    }
};

TEST_F(QroThread, EachJobCodeReachesItsJobAndOtherCodesRunNothing)
{
    for (int job : {kJobNewEngineerOnBoard, kJobNewOrder, kJobNewEngineerInQueue}) Register(job);
    CQROThread worker(jobs);
    for (int job : {2, 0, 1, 5, -1, 1}) {
        ASSERT_TRUE(worker.Start(job)) << job;
        EXPECT_EQ(worker.Job(), job);
        ASSERT_TRUE(ServeUntil([&] { return !worker.IsBusy(); })) << job;
    }
    EXPECT_EQ(trace.worked, (std::vector<int>{2, 0, 1, 1}));
    EXPECT_EQ(trace.applied, (std::vector<int>{2, 0, 1, 1}));
    EXPECT_TRUE(trace.faults.empty()) << trace.faults.front();
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(QroThread, ASecondJobIsRefusedWhileOneIsBusyAndTheGuiThreadGoesOn)
{
    std::promise<void> open;
    Register(kJobNewEngineerOnBoard, open.get_future().share());
    Register(kJobNewOrder);
    CQROThread worker(jobs);

    ASSERT_TRUE(worker.Start(kJobNewEngineerOnBoard));
    EXPECT_TRUE(worker.IsBusy());
    // The GUI thread serves its events while the job is at work.
    bool served = false;
    QTimer::singleShot(0, &context, [&] { served = true; });
    EXPECT_TRUE(ServeUntil([&] { return served; }));

    EXPECT_FALSE(worker.Start(kJobNewOrder));
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].request.text, strings::Load(IDS_ASSISTANT_BUSY));
    EXPECT_NE(script.Messages()[0].request.text.find("still working"), std::string::npos);
    EXPECT_EQ(worker.Job(), kJobNewEngineerOnBoard);

    open.set_value();
    ASSERT_TRUE(ServeUntil([&] { return !worker.IsBusy(); }));
    EXPECT_EQ(trace.worked, std::vector<int>{kJobNewEngineerOnBoard});
    EXPECT_EQ(trace.applied, std::vector<int>{kJobNewEngineerOnBoard});

    // Busy lasts until the result is applied, then the next job may start.
    ASSERT_TRUE(worker.Start(kJobNewOrder));
    ASSERT_TRUE(ServeUntil([&] { return !worker.IsBusy(); }));
    EXPECT_EQ(trace.applied, (std::vector<int>{kJobNewEngineerOnBoard, kJobNewOrder}));
    EXPECT_TRUE(trace.faults.empty()) << trace.faults.front();
}

TEST_F(QroThread, TheJobCopiesItsInputsWhenItStarts)
{
    // What the GUI thread changes after the start does not reach the job.
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    std::string seen;
    doc.m_settings.seco = "FIRST";
    jobs.SetJob(kJobNewOrder, [&] {
        std::string code = doc.m_settings.seco;
        return CQroWork([&, code, gate]() -> CQroApply {
            gate.wait();
            return [&, code] { seen = code; };
        });
    });
    CQROThread worker(jobs);
    ASSERT_TRUE(worker.Start(kJobNewOrder));
    doc.m_settings.seco = "SECOND";
    open.set_value();
    ASSERT_TRUE(ServeUntil([&] { return !worker.IsBusy(); }));
    EXPECT_EQ(seen, "FIRST");
}

TEST_F(QroThread, ClosingWaitsForTheJobAndDropsItsResult)
{
    std::promise<void> open;
    Register(kJobNewEngineerInQueue, open.get_future().share());
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        open.set_value();
    });
    {
        CQROThread worker(jobs);
        ASSERT_TRUE(worker.Start(kJobNewEngineerInQueue));
    }
    release.join();
    // The result was handed over, but its window had gone.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(trace.worked, std::vector<int>{kJobNewEngineerInQueue});
    EXPECT_TRUE(trace.applied.empty());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
