// Synchronize Planning Data against the synchroniser stand-in: what the
// planner ticks reaches the server through the thread owner, OK starts one
// synchronisation of its own each time, Cancel none; and the threads'
// questions, shown as boxes, give up at once when the threads are stopped.
#include "app/dlg_host_progress.h"
#include "app/doc.h"
#include "outside/sync_fixture.h"
#include "platform/ui/scripted_user_interface.h"
#include "res/resource.h"
#include "support/test_time.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

using Strings = std::vector<std::string>;

namespace {

class SyncDataDialog : public SyncFixture {
protected:
    void SetUp() override
    {
        res::RegisterStrings();
        SyncFixture::SetUp();
        // The database, server and company set here come back in the arguments of the open-session
        // call, which is how the cases see that the document's values were used.
        doc.m_strStartDir = start.Path();
        doc.m_strDatabase = "erpdb";
        doc.m_strDbServerName = "dbhost";
        doc.m_nCompany = 100;
        threads.SetClassRegistryPath(registryPath);
        threads.SetCallTimeout(10000);
    }
    void TearDown() override
    {
        // The threads have to end before the base class takes down what they are still using.
        threads.StopAll();
        SyncFixture::TearDown();
    }

    template <class T>
    static T* Child(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // The job kinds and modes the server was asked for, without the session.
    Strings Jobs()
    {
        Strings jobs;
        // Drops everything up to the first comma, the session: "7,12,2" becomes "12,2". Without a
        // comma, find gives npos, which wraps to 0 when 1 is added, so the whole text is kept.
        for (const auto& args : CallArgs(syncwire::kStartTableJob)) jobs.push_back(args.substr(args.find(',') + 1));
        return jobs;
    }
    // Polls until the condition holds or the time is up, and returns false in the latter case.
    // Waiting with qWait keeps this thread's event loop running; a plain sleep would hold up the
    // boxes and callbacks that have to arrive here.
    static bool WaitFor(const std::function<bool()>& done, int ms = 20000)
    {
        const auto deadline = testsupport::Deadline(std::chrono::milliseconds(ms));
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QTest::qWait(10);
        }
        return true;
    }

    CAppCommandLineInfo cmd;
    CActivityLog log{"/dev/null"};
    CSkedraDoc doc{cmd, log, nullptr};
    // Declared before the host, which refers to both the document and the threads, so they are
    // built earlier and destroyed later than it.
    CSyncThreads threads{prompts, status};
    CSyncDataHost host{doc, threads};
};

TEST_F(SyncDataDialog, OpensWithEveryTableTickedAndTheMethodHidden)
{
    CSyncDataDlg dlg(host);
    // Children of a window that is not shown always count as invisible, so the checks on the two
    // radio buttons would prove nothing without this.
    dlg.show();
    for (const char* box : {"orders", "activities", "assignments"}) EXPECT_TRUE(Child<QCheckBox>(dlg, box)->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dlg, "fullTable")->isVisible());
    EXPECT_FALSE(Child<QRadioButton>(dlg, "changedData")->isVisible());
    const CSyncDataParam choices = dlg.Choices();
    EXPECT_EQ(choices.m_bChangedData, 1) << "a synchronisation from the dialog always asks for the changed data";
    EXPECT_EQ(choices.m_bFullTable, 0);
}

TEST_F(SyncDataDialog, TheTablesTickedReachTheServerWithTheDocumentsValues)
{
    // Each ticked table adds one job, in the fixed sequence orders 12, activities 15, assignments
    // 14, with mode 2 throughout. Ticking just the last two therefore gives "15,2" and then
    // "14,2".
    const struct {
        bool orders, activities, assignments;
        Strings jobs;
    } cases[] = {
        {true, true, true, {"12,2", "15,2", "14,2"}},
        {true, false, false, {"12,2"}},
        {false, true, true, {"15,2", "14,2"}},
        {false, false, true, {"14,2"}},
        {false, false, false, {}},
    };
    size_t sessions = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.jobs));
        // Forgets the calls of the previous round, so that the session and job lists below belong
        // to this dialog alone.
        standin.Control().ClearCalls();
        CSyncDataDlg dlg(host);
        dlg.show();
        Child<QCheckBox>(dlg, "orders")->setChecked(c.orders);
        Child<QCheckBox>(dlg, "activities")->setChecked(c.activities);
        QTest::mouseClick(Child<QCheckBox>(dlg, "assignments"), Qt::LeftButton);  // a real click
        // The box starts ticked, so the first click clears it and a second one ticks it again when
        // the row wants it on.
        if (c.assignments) QTest::mouseClick(Child<QCheckBox>(dlg, "assignments"), Qt::LeftButton);
        Child<QPushButton>(dlg, "ok")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.isVisible()) << "the dialog does not wait for the server";
        // The dialog is already closed while the work goes on in its thread; calls and status are
        // complete only after this wait.
        threads.WaitAll();
        ++sessions;
        // One session is opened in every round, even when no table is ticked and no job follows.
        EXPECT_EQ(CallArgs(syncwire::kOpenSession), Strings{"1028,erpdb,dbhost,100"});
        EXPECT_EQ(Jobs(), c.jobs);
        EXPECT_EQ(status.Get(), "Synchronization Done");
    }
    EXPECT_EQ(sessions, std::size(cases));
}

TEST_F(SyncDataDialog, CancelEscapeAndTheCloseBoxStartNothing)
{
    // Button, Escape key and window close take different routes through Qt, yet each has to end as
    // Rejected with no thread started.
    const std::function<void(CSyncDataDlg&)> ways[] = {
        [](CSyncDataDlg& d) { d.findChild<QPushButton*>("cancel")->click(); },
        [](CSyncDataDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](CSyncDataDlg& d) { d.close(); },
    };
    for (const auto& way : ways) {
        CSyncDataDlg dlg(host);
        dlg.show();
        way(dlg);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(threads.Running(), 0);
    }
    threads.WaitAll();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(status.Get(), "");
}

TEST_F(SyncDataDialog, EachOkStartsOneSynchronisationOfItsOwnWhileAnEarlierOneRuns)
{
    // The first session is slow to open: the second OK comes while it runs.
    standin::CScriptStep slow;
    slow.key = syncwire::kOpenSession;
    // Half a second is enough for the second dialog to be opened and confirmed while the first
    // session is still being opened.
    slow.delayMs = 500;
    ASSERT_TRUE(standin.Control().Script(slow)) << standin.Control().LastError();

    CSyncDataDlg first(host);
    first.show();
    Child<QCheckBox>(first, "activities")->setChecked(false);
    Child<QCheckBox>(first, "assignments")->setChecked(false);
    Child<QPushButton>(first, "ok")->click();
    EXPECT_EQ(threads.Running(), 1);

    CSyncDataDlg second(host);
    second.show();
    Child<QCheckBox>(second, "orders")->setChecked(false);
    Child<QCheckBox>(second, "activities")->setChecked(false);
    Child<QPushButton>(second, "ok")->click();
    // The second OK neither waits for the first run nor joins it, so two threads are alive at
    // once.
    EXPECT_EQ(threads.Running(), 2);

    threads.WaitAll();
    EXPECT_EQ(CallArgs(syncwire::kOpenSession).size(), 2u);
    Strings jobs = Jobs();
    // The two sessions run side by side and their jobs may arrive in either order, so they are
    // sorted before comparing.
    std::sort(jobs.begin(), jobs.end());
    EXPECT_EQ(jobs, (Strings{"12,2", "14,2"}));
    EXPECT_EQ(status.Get(), "Synchronization Done");
}

// The program's own prompts in place of the scripted ones.
class SyncMessageBoxes : public SyncDataDialog {
protected:
    // Finds the question box by its object name among the top-level windows, since it has no
    // parent to search from. A box that has been closed but not yet deleted does not count, so
    // null means that nothing is on screen.
    static QMessageBox* Box()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->objectName() == "syncMessage")
                return box;
        return nullptr;
    }
    CSyncMessagePrompts gui;
    // A second thread owner that asks through real boxes but writes to the same status as the
    // scripted one. It refers to the prompts above, so they must be declared first.
    CSyncThreads guiThreads{gui, status};
    CSyncDataHost guiHost{doc, guiThreads};

    // Leaves a synchronisation waiting at its question. Only orders stays ticked, so there is one
    // job, and ten scripted "running" answers use up the polls before the thread asks. The dialog
    // is gone when this returns, but its thread goes on.
    void StartStuckJob()
    {
        // The fixture's setup gives the path only to its own thread owner, so this one needs it as
        // well.
        guiThreads.SetClassRegistryPath(registryPath);
        ScriptStatuses(std::vector<int>(10, syncwire::kStatusRunning));
        CSyncDataDlg dlg(guiHost);
        dlg.show();
        Child<QCheckBox>(dlg, "activities")->setChecked(false);
        Child<QCheckBox>(dlg, "assignments")->setChecked(false);
        Child<QPushButton>(dlg, "ok")->click();
        ASSERT_TRUE(WaitFor([] { return Box() != nullptr; })) << "the question after ten busy polls";
    }
};

TEST_F(SyncMessageBoxes, AQuestionIsABoxOfTheApplicationAndItsAnswerCounts)
{
    StartStuckJob();
    QMessageBox* box = Box();
    // A failed ASSERT in the helper leaves only the helper, so the box is checked again here
    // before it is used.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle().toStdString(), "QRO Service Skedra ");
    EXPECT_EQ(box->text().toStdString(),
              "The task of synchronizing planning data is not yet complete.\nWait a little longer?");
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->parentWidget(), nullptr) << "owned by no window";
    // No ends the waiting: the thread finishes and the status becomes a timeout.
    box->button(QMessageBox::No)->click();
    ASSERT_TRUE(WaitFor([this] { return guiThreads.Running() == 0; }));
    EXPECT_EQ(status.Get(), "Synchronization Timeout");
}

TEST_F(SyncMessageBoxes, StoppingTheThreadsGivesUpTheQuestionAndTakesTheBoxAway)
{
    StartStuckJob();
    // The box is answered on this thread only: a stop that waited for its
    // answer would never return. That it gave the question up, not answered
    // No, is the status left alone.
    guiThreads.StopAll();
    // The box is taken away by events on this thread, possibly after StopAll has returned, so the
    // event loop has to run until it is gone.
    EXPECT_TRUE(WaitFor([] { return Box() == nullptr; }));
    EXPECT_EQ(status.Get(), "Synchronization Busy") << "a stop leaves the status alone";
}

TEST_F(SyncMessageBoxes, TheEndOfASynchronisationReachesTheGuiThread)
{
    guiThreads.SetClassRegistryPath(registryPath);
    int finished = 0;
    // The callback has to run on the GUI thread; the counter depends on that too, as it is changed
    // and read without a lock.
    gui.SetOnFinished([&] {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        ++finished;
    });
    CSyncDataDlg dlg(guiHost);
    dlg.show();
    Child<QPushButton>(dlg, "ok")->click();
    // The notice is delivered through this thread's event loop, which runs inside the wait.
    EXPECT_TRUE(WaitFor([&] { return finished == 1; }));
    EXPECT_EQ(status.Get(), "Synchronization Done");
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(SyncMessageBoxes, AFailureMessageWaitsForItsOkThenTheStatusIsSet)
{
    // Without the ini the server's name cannot be found, so the run fails before its first call,
    // as the empty call list at the end confirms.
    RemoveIni();
    guiThreads.SetClassRegistryPath(registryPath);
    CSyncDataDlg dlg(guiHost);
    dlg.show();
    Child<QPushButton>(dlg, "ok")->click();
    ASSERT_TRUE(WaitFor([] { return Box() != nullptr; }));
    EXPECT_EQ(Box()->text().toStdString(), "No  QRO Service Syncora name found.");
    EXPECT_EQ(Box()->icon(), QMessageBox::Warning);
    EXPECT_EQ(guiThreads.Running(), 1) << "the thread waits for the planner";
    // Until this click the thread stays blocked in the message; only afterwards does it set the
    // failed status and end.
    Box()->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(WaitFor([this] { return guiThreads.Running() == 0; }));
    EXPECT_EQ(status.Get(), "Synchronization Failed");
    EXPECT_TRUE(Calls().empty());
}

// A default-constructed stop token can never signal a stop. For such a wait the prompts use the
// common message helpers, here answered by the script, and no box of their own appears.
TEST_F(SyncMessageBoxes, AWaitThatCannotBeStoppedGoesThroughTheMessageHelpers)
{
    ui::CScriptedUserInterface script;
    script.SetDefaultQuestionAnswer(ui::kIdNo);
    ui::SetUserInterface(&script);
    // Starts as true so that the false checked below can only have come from the scripted No.
    bool yes = true;
    std::thread worker([&] {
        gui.ShowMessageId(59442, ISyncPrompts::kExclamation, std::stop_token());
        yes = gui.AskYesNo(59446, ISyncPrompts::kInformation, std::stop_token());
    });
    // join blocks this thread without running its event loop, so both prompts must be able to
    // finish on the worker alone.
    worker.join();
    // The script is local to this case, so the global pointer is cleared before it goes out of
    // scope.
    ui::SetUserInterface(nullptr);
    EXPECT_EQ(script.MessageIds(), (std::vector<int>{59442, 59446}));
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].request.caption, "QRO Service Skedra ");
    EXPECT_EQ(script.Messages()[1].request.flags, ui::kMbYesNo);
    EXPECT_FALSE(yes);
    EXPECT_EQ(Box(), nullptr);
}

} // namespace
