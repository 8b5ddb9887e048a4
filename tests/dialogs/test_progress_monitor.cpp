// The progress window as long operations hold it: its range and percentage,
// Cancel by button, Escape and close box, Enter doing nothing, and its owner
// disabled while it is up and enabled again however it goes.
#include "dialogs/progress_dlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <thread>
#include <gtest/gtest.h>

namespace {

// A main window with a board view in it, as the program has them.
class ProgressMonitor : public ::testing::Test, public IProgressOwnerHost {
protected:
    void SetUp() override
    {
        board = new QWidget;
        frame.setCentralWidget(board);
        frame.show();
    }
    QWidget* MainWindow() override { return &frame; }
    QWidget* BoardView() override { return board; }

    static QString Percent(CProgressMonitor& m) { return m.Dialog()->findChild<QLabel*>("percent")->text(); }
    static QString Status(CProgressMonitor& m) { return m.Dialog()->findChild<QLabel*>("status")->text(); }
    static QProgressBar* Bar(CProgressMonitor& m) { return m.Dialog()->findChild<QProgressBar*>("progress"); }

    QMainWindow frame;
    QWidget* board = nullptr;
};

TEST_F(ProgressMonitor, PercentagesFollowTheStepsAndWrapPastTheEnd)
{
    CProgressMonitor monitor(this);
    monitor.StartOverBoard(2, 1, "Loading");
    ASSERT_TRUE(monitor.Dialog()->isVisible());
    EXPECT_EQ(Status(monitor), "Loading");
    EXPECT_EQ(Percent(monitor), "0 %");
    EXPECT_EQ(Bar(monitor)->minimum(), 0);
    EXPECT_EQ(Bar(monitor)->maximum(), 2);
    EXPECT_EQ(monitor.Dialog()->windowTitle().toStdString(), "QRO Service Skedra ");

    const struct {
        const char* status;
        const char* percent;
        int position;
    } steps[] = {{"first", "50%", 1}, {"second", "100%", 2}, {"third", "50%", 1}, {"fourth", "100%", 2}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.status);
        EXPECT_TRUE(monitor.Step(s.status));
        EXPECT_EQ(Status(monitor), s.status);
        EXPECT_EQ(Percent(monitor), s.percent);
        EXPECT_EQ(Bar(monitor)->value(), s.position);
    }
}

TEST_F(ProgressMonitor, RowsOfABoardLoadCountInWholePercents)
{
    CProgressMonitor monitor(this);
    monitor.StartOverBoard(3, 1, "Loading Engineers . . .");
    std::vector<QString> shown;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(monitor.Step("row"));
        shown.push_back(Percent(monitor));
    }
    EXPECT_EQ(shown, (std::vector<QString>{"33%", "66%", "100%"}));
}

// A bar of many steps is not repainted at each one (hundreds a second), but
// whenever the window is served the bar shows where the work stands.
TEST_F(ProgressMonitor, ABarOfManyStepsShowsThePositionWhenTheWindowIsServed)
{
    CProgressMonitor monitor(this);
    monitor.StartOverBoard(100, 1, "Loading Engineers . . .");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(monitor.Step("row"));
    EXPECT_EQ(Percent(monitor), "5%");
    // The next step comes after the window's pace: it is served first. Its
    // serving is slow, as a busy machine's first repaint is; the step's own
    // cancel check right after must not serve the window a second time.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    QMetaObject::invokeMethod(
        &frame, [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }, Qt::QueuedConnection);
    EXPECT_TRUE(monitor.Step("row"));
    EXPECT_EQ(Bar(monitor)->value(), 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_FALSE(monitor.Dialog()->CheckCancelButton());
    EXPECT_EQ(Bar(monitor)->value(), 6);
    EXPECT_EQ(monitor.Dialog()->Position(), 6);
}

// A window of a few steps lets the waiting events through at every step, so
// its text is on the screen before the work after the step holds the screen.
TEST_F(ProgressMonitor, EachOfAFewStepsLetsTheWaitingEventsThrough)
{
    CProgressMonitor monitor(this);
    monitor.Start(2, 1, "Updating...");
    EXPECT_TRUE(monitor.Step("Updating Data..."));
    int delivered = 0;
    QMetaObject::invokeMethod(&frame, [&delivered] { ++delivered; }, Qt::QueuedConnection);
    EXPECT_TRUE(monitor.Step("Updating Screen..."));
    EXPECT_EQ(delivered, 1);
}

TEST_F(ProgressMonitor, EveryWayOfCancellingIsReportedOnceAndLeavesTheWindowUp)
{
    struct Way {
        const char* name;
        std::function<void(CProgressDlg&)> press;
    } ways[] = {
        {"button", [](CProgressDlg& d) { d.findChild<QPushButton*>("cancel")->click(); }},
        {"escape", [](CProgressDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](CProgressDlg& d) { d.close(); }},
        {"twice", [](CProgressDlg& d) {
             d.findChild<QPushButton*>("cancel")->click();
             d.findChild<QPushButton*>("cancel")->click();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        CProgressMonitor monitor(this);
        monitor.Start(5, 1, "Working");
        EXPECT_TRUE(monitor.Step("one"));
        way.press(*monitor.Dialog());
        EXPECT_FALSE(monitor.Step("two"));
        EXPECT_TRUE(monitor.Dialog()->isVisible());
        EXPECT_TRUE(monitor.Step("three"));
    }
}

TEST_F(ProgressMonitor, EnterDoesNothing)
{
    CProgressMonitor monitor(this);
    monitor.Start(5, 1, "Working");
    monitor.Dialog()->findChild<QPushButton*>("cancel")->setFocus();
    QTest::keyClick(monitor.Dialog(), Qt::Key_Return);
    QTest::keyClick(monitor.Dialog()->findChild<QPushButton*>("cancel"), Qt::Key_Return);
    EXPECT_TRUE(monitor.Step("one"));
    EXPECT_TRUE(monitor.Dialog()->isVisible());
}

TEST_F(ProgressMonitor, TheOwnerIsDisabledWhileShownAndEnabledAfter)
{
    {
        CProgressMonitor monitor(this);
        EXPECT_TRUE(frame.isEnabled()) << "constructing shows nothing";
        monitor.StartOverBoard(2, 1, "Moving");
        EXPECT_EQ(monitor.Dialog()->Owner(), &frame);
        EXPECT_FALSE(frame.isEnabled());
        EXPECT_FALSE(board->isEnabled());
        EXPECT_TRUE(monitor.Dialog()->isEnabled()) << "the window itself answers";
        monitor.Step("one");
        EXPECT_FALSE(board->isEnabled());
    }
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_TRUE(board->isEnabled());

    {
        // Without a parent the owner is the main window.
        CProgressMonitor monitor(this);
        monitor.Start(2, 1, "Scheduling");
        EXPECT_FALSE(frame.isEnabled());
    }
    EXPECT_TRUE(frame.isEnabled());
}

TEST_F(ProgressMonitor, AnOwnerDisabledBeforeStaysDisabled)
{
    frame.setEnabled(false);
    {
        CProgressMonitor monitor(this);
        monitor.StartOverBoard(2, 1, "Nested");
    }
    EXPECT_FALSE(frame.isEnabled());
    frame.setEnabled(true);

    // Two monitors at once: the owner comes back only when the outer one goes.
    CProgressMonitor outer(this);
    outer.StartOverBoard(2, 1, "Outer");
    {
        CProgressMonitor inner(this);
        inner.StartOverBoard(2, 1, "Inner");
    }
    EXPECT_FALSE(frame.isEnabled());
}

TEST_F(ProgressMonitor, AMonitorNeverStartedOrWithAnEmptyRangeIsHarmless)
{
    {
        CProgressMonitor monitor(this);
        EXPECT_TRUE(monitor.Step("not started")) << "no window, no cancel";
        EXPECT_FALSE(monitor.Dialog()->isVisible());
    }
    EXPECT_TRUE(frame.isEnabled());

    CProgressMonitor empty(this);
    empty.Start(0, 1, "Nothing to do");
    EXPECT_TRUE(empty.Step("a step with no range"));
    EXPECT_EQ(Percent(empty), "0 %");
}

TEST_F(ProgressMonitor, OffTheGuiThreadItShowsNothingAndNeverCancels)
{
    bool stepped = false;
    bool hasWindow = true;
    std::thread worker([&] {
        CProgressMonitor monitor(this);
        hasWindow = monitor.Dialog() != nullptr;
        monitor.Start(2, 1, "Worker");
        stepped = monitor.Step("one");
    });
    worker.join();
    EXPECT_FALSE(hasWindow);
    EXPECT_TRUE(stepped);
    EXPECT_TRUE(frame.isEnabled());
}

} // namespace
