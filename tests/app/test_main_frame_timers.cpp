// Timers, the busy count and closing of the main window, on a clock the
// test moves by hand.
#include "app/availability_bar.h"
#include "dialogs/check_combo_box.h"
#include "app/frame_ids.h"
#include "app/qro_thread.h"
#include "app/selection_bar.h"
#include "app/sort_class.h"
#include "app/splitter_wnd_ex.h"
#include "frame_fixture.h"
#include "res/resource.h"
#include "support/test_time.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The cap is the largest whole number of minutes whose milliseconds fit a 32-bit int: 35791 *
// 60000 is 2147460000, just below INT_MAX at 2147483647, while 35792 minutes would overflow.
// Longer intervals are cut to that value instead of wrapping round.
TEST(FrameTimers, PeriodsInMinutesAreCappedAndZeroOrLessIsOff)
{
    EXPECT_EQ(TimerPeriodMs(0), 0);
    EXPECT_EQ(TimerPeriodMs(-5), 0);
    EXPECT_EQ(TimerPeriodMs(1), 60000);
    EXPECT_EQ(TimerPeriodMs(35791), 35791 * 60000);
    EXPECT_EQ(TimerPeriodMs(35792), 35791 * 60000);
    EXPECT_EQ(TimerPeriodMs(INT_MAX), 35791 * 60000);
}

// Each row sets the two switches and the two intervals before a view load, because the load is
// what starts the timers. Expected periods are in milliseconds: 2 minutes give 120000, 5 give
// 300000, and 0 stands for a timer that isn't running.
TEST(FrameTimers, TimersStartByTheSettings)
{
    struct CCase {
        unsigned char flyn;
        int flin;
        unsigned char aurf;
        int rein;
        int flashPeriod, refreshPeriod;
    };
    const CCase cases[] = {
        {1, 2, 1, 5, 120000, 300000},
        {1, 0, 1, 0, 0, 0},    // on, but no interval: off
        {1, -3, 1, -1, 0, 0},  // negative intervals: off
        {0, 2, 0, 5, 0, 0},    // off
        {1, 100000, 1, INT_MAX, 35791 * 60000, 35791 * 60000},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.flin);
        CFrameFixture f;
        CUserSettings& s = f.doc.m_settings;
        s.flyn = c.flyn, s.flin = c.flin, s.aurf = c.aurf, s.rein = c.rein;
        f.frame->OnViewOrdersByEngineer();
        EXPECT_EQ(f.clock->Period(kFlashTimer), c.flashPeriod);
        EXPECT_EQ(f.clock->Period(kRefreshTimer), c.refreshPeriod);
        EXPECT_EQ(f.frame->m_bRefreshTimerOn, c.refreshPeriod ? 1 : 0);
    }
}

// The clock stops at 119999, 120000, 122000 and 300000 ms. The flash period ends at 120000, which
// recomputes both panes and starts the one-second tick timer; two ticks follow by 122000, and the
// refresh period ends at 300000.
TEST(FrameTimers, FlashRecomputeThenTicksEverySecondAndRefreshEveryPeriod)
{
    CFrameFixture f;
    f.frame->OnViewOrdersByEngineer();
    // Drops the steps of the view load, so that the comparisons below see only what the timers do.
    f.log.clear();
    f.clock->Advance(119999, *f.frame);
    EXPECT_TRUE(f.log.empty());
    f.clock->Advance(1, *f.frame);
    EXPECT_EQ(f.log, (CLog{"timer.kill 1001", "board.flash 0", "queue.flash 0", "timer.set 1001 1000"}));
    EXPECT_EQ(f.frame->m_bQueueFlashing, 1);
    f.log.clear();
    f.clock->Advance(2000, *f.frame);
    EXPECT_EQ(f.log, (CLog{"board.tick", "queue.tick", "board.tick", "queue.tick"}));
    f.clock->Advance(300000 - 122000, *f.frame);
    EXPECT_EQ(f.frame->latestDataRuns, 1);
    EXPECT_EQ(f.frame->m_bBusy, 0);
}

// The reload has to come between the two recomputes, so that the queue works out its flashing on
// the fresh orders. The orders view in the test above has no such step.
TEST(FrameTimers, ActivitiesByEngineerReloadsTheQueueOrdersOnEachRecompute)
{
    CFrameFixture f;
    f.frame->OnViewActivitiesByEngineer();
    f.log.clear();
    f.frame->OnTimer(kFlashTimer);
    EXPECT_EQ(f.log, (CLog{"timer.kill 1001", "board.flash 2", "reload queue orders", "queue.flash 2",
                           "timer.set 1001 1000"}));
}

// While the guard is held the clock passes 600000 ms, which is five flash periods and two refresh
// periods, and none of them may leave a step or a run. After the release one more refresh period
// gives exactly one run; had the ticks been queued, the count would be higher.
TEST(FrameTimers, TicksWhileBusyAreDroppedWithoutQueuing)
{
    CFrameFixture f;
    f.frame->OnViewOrdersByEngineer();
    f.log.clear();
    {
        CBusyGuard outer(f.frame->m_bBusy);
        {
            // A nested handler ending does not end the outer one's guard.
            CBusyGuard inner(f.frame->m_bBusy);
        }
        // Idle processing reads the busy count and leaves it alone.
        f.frame->UpdateCommandUI();
        EXPECT_EQ(f.frame->m_bBusy, 1);
        f.clock->Advance(600000, *f.frame);
        EXPECT_TRUE(f.log.empty());
        EXPECT_EQ(f.frame->latestDataRuns, 0);
    }
    EXPECT_EQ(f.frame->m_bBusy, 0);
    f.clock->Advance(300000, *f.frame);
    EXPECT_EQ(f.frame->latestDataRuns, 1);
}

// The refresh's tick comes while the planner's button is down on the board:
// it waits, and runs as soon as the gesture has ended, not a period later.
TEST(FrameTimers, ARefreshTickInTheMiddleOfAGestureRunsOnceItHasEnded)
{
    CFrameFixture f;
    f.frame->OnViewOrdersByEngineer();
    f.board->gesture = true;
    // The handler is called directly and the test's clock never moves here, so the later run comes
    // from the frame's own waiting and not from a next period.
    f.frame->OnTimer(kRefreshTimer);
    QTest::qWait(3 * kGestureWaitMs);
    EXPECT_EQ(f.frame->latestDataRuns, 0);
    f.board->gesture = false;
    const auto until = testsupport::Deadline(std::chrono::seconds(5));
    while (f.frame->latestDataRuns == 0 && std::chrono::steady_clock::now() < until) QTest::qWait(10);
    EXPECT_EQ(f.frame->latestDataRuns, 1);
    EXPECT_EQ(f.frame->m_bBusy, 0);
}

// The flash timer fires once first, so that flashing is under way when the option is switched off.
// Switching off must stop both timers and clear the queue's flag; switching on again starts a full
// period.
TEST(FrameTimers, FlashingOptionTurnsTheFlashTimersOnAndOff)
{
    CFrameFixture f;
    f.frame->OnViewOrdersByEngineer();
    f.frame->OnTimer(kFlashTimer);
    f.frame->OnOptionsFlashing();
    EXPECT_EQ(f.doc.m_settings.flyn, 0);
    EXPECT_FALSE(f.clock->Running(kFlashTimer));
    EXPECT_FALSE(f.clock->Running(kFlashTickTimer));
    EXPECT_EQ(f.frame->m_bQueueFlashing, 0);
    f.frame->OnOptionsFlashing();
    EXPECT_EQ(f.doc.m_settings.flyn, 1);
    EXPECT_EQ(f.clock->Period(kFlashTimer), 120000);
}

// Runs the event loop for at least the given real time, so that Qt timers and posted events, such
// as a deferred close, get their turn. The 20 ms limit keeps one pass from overrunning the end by
// much.
void Pump(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A busy child refuses close() but closes by itself once the guard is gone, without a message. A
// busy main window just refuses: it takes a new close() after the guard has ended, and that one
// asks for confirmation.
TEST(FrameClosing, ABusyChildClosesOnceIdleAndABusyMainRefuses)
{
    CFrameFixture child(true);
    child.frame->show();
    {
        CBusyGuard busy(child.frame->m_bBusy);
        EXPECT_FALSE(child.frame->close());
        Pump(300);
        EXPECT_TRUE(child.frame->isVisible());
    }
    Pump(500);
    EXPECT_FALSE(child.frame->isVisible());
    EXPECT_TRUE(child.script.MessageIds().empty());

    CFrameFixture main;
    main.frame->show();
    {
        CBusyGuard busy(main.frame->m_bBusy);
        EXPECT_FALSE(main.frame->close());
        EXPECT_TRUE(main.script.MessageIds().empty());
    }
    main.script.AnswerNextMessage(ui::kIdNo);
    EXPECT_FALSE(main.frame->close());
    EXPECT_EQ(main.script.MessageIds(), std::vector<int>{59544});
    EXPECT_TRUE(main.frame->isVisible());
}

TEST(FrameClosing, NoCloseWhileASchedulingJobRuns)
{
    // A main instance that closes asks every child of this user to close:
    // only the children of a private socket folder here.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    for (bool child : {false, true}) {
        SCOPED_TRACE(child);
        CFrameFixture f(child);
        // The worker polls this flag and the test's thread sets it, hence atomic. It keeps the job
        // running for as long as the checks need.
        std::atomic<bool> release{false};
        f.frame->show();
        ASSERT_TRUE(f.frame->StartJob(kJobGlobalOrders, [&release] {
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return CQroApply();
        }));
        EXPECT_FALSE(f.frame->close());
        Pump(300);
        EXPECT_TRUE(f.frame->isVisible());
        // The planner is told why the window stays; a child closes by itself later.
        EXPECT_EQ(f.script.MessageIds(), child ? std::vector<int>{} : std::vector<int>{IDS_CLOSE_WHILE_JOB_RUNS});
        release = true;
        QElapsedTimer t;
        t.start();
        while (f.frame->JobRuns() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (child) {
            Pump(500);  // the deferred close
        } else {
            f.script.AnswerNextMessage(ui::kIdYes);
            EXPECT_TRUE(f.frame->close());
        }
        EXPECT_FALSE(f.frame->isVisible());
    }
}

// A selection is stored with a caret before each code, so a lone caret means that one blank code
// is chosen. The test follows such strings into the ticks of the combos and, when a list closes,
// back into the settings.
TEST(FrameBars, SelectionTextsAndTicks)
{
    EXPECT_EQ(SplitSelection("^A^B"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(SplitSelection("^"), (std::vector<std::string>{""}));
    EXPECT_TRUE(SplitSelection("").empty());

    CFrameFixture f;
    CServiceAreaRecord area;
    area.csar = "A1";
    f.doc.m_serviceAreas.Add(area);
    CServiceCenterRecord centre;
    centre.cwoc = "C1  ";
    f.doc.m_serviceCenters.Add(centre);
    f.doc.m_settingsList.Add(f.doc.m_settings);
    f.doc.m_settings.sase = "^";
    f.doc.m_settings.scse = "^C1";
    CSelectionBar& bar = *f.frame->m_wndSelectionBar;
    bar.m_pDoc = &f.doc;
    bar.SetupPlannedByConfiguration();
    // Row 0 of the areas is a blank entry placed before the records, and the lone caret ticks it;
    // A1 therefore sits at row 1. The centres have no such entry, so C1 is at row 0.
    EXPECT_TRUE(bar.m_comboAreas->GetCheck(0));   // "[ ] - "
    EXPECT_FALSE(bar.m_comboAreas->GetCheck(1));
    EXPECT_TRUE(bar.m_comboCenters->GetCheck(0));  // blanks cut
    EXPECT_TRUE(bar.m_comboSkills->isHidden());
    EXPECT_EQ(bar.m_comboSkills->count(), 1);
    bar.m_comboCenters->SetCheck(0, false);
    bar.OnCloseupCenters();
    EXPECT_EQ(f.doc.m_settings.scse, "");
    EXPECT_EQ(f.doc.m_bReloadEngineers, 1);
    CUserSettings stored;
    stored.seco = "PLAN";
    ASSERT_TRUE(f.doc.m_settingsList.Find(stored));
    EXPECT_EQ(stored.scse, "");

    CAvailabilityTypeRecord a, ab;
    a.ract = "A";
    ab.ract = "AB";
    f.doc.m_availabilityTypes.Add(a);
    f.doc.m_availabilityTypes.Add(ab);
    f.doc.m_settings.avse = "^AB";
    CAvailabilityBar& avail = *f.frame->m_wndAvailabilityBar;
    avail.m_pDoc = &f.doc;
    avail.ShowAvailabilityTypes();
    EXPECT_TRUE(avail.m_comboAvailability->GetCheck(0));  // ^A is found inside ^AB
    EXPECT_TRUE(avail.m_comboAvailability->GetCheck(1));
    // Hiding also empties this combo, unlike the skills combo above, which keeps its entry while
    // hidden.
    avail.HideAvailabilityTypes();
    EXPECT_TRUE(avail.m_comboAvailability->isHidden());
    EXPECT_EQ(avail.m_comboAvailability->count(), 0);
}

// The planner ticks service centres in the open list with the mouse: each
// click flips one tick and the list stays open; closing it stores the ticks.
TEST(FrameBars, ClicksInTheOpenCentreListTickOnceAndTheClosedBoxSaysWhatIsTicked)
{
    CFrameFixture f;
    for (const char* code : {"C1", "C2", "C3"}) {
        CServiceCenterRecord centre;
        centre.cwoc = code;
        centre.dsca = std::string("Centre ") + code;
        f.doc.m_serviceCenters.Add(centre);
    }
    f.doc.m_settingsList.Add(f.doc.m_settings);
    // C2 starts ticked. The clicks below switch rows 0 and 2 on and row 1 off, and the double
    // click flips row 0 off and on again, which leaves C1 and C3.
    f.doc.m_settings.scse = "^C2";
    CSelectionBar& bar = *f.frame->m_wndSelectionBar;
    bar.m_pDoc = &f.doc;
    bar.SetupOrdersByEngineer();
    f.frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.frame.get()));
    CCheckComboBox& centres = *bar.m_comboCenters;
    EXPECT_EQ(centres.DisplayText().toStdString(), "[C2] - Centre C2");

    centres.showPopup();
    QAbstractItemView* list = centres.view();
    ASSERT_TRUE(list->isVisible());
    // Item views take the mouse on their viewport, and visualRect() is in viewport coordinates, so
    // the click goes there and not to the list itself.
    const auto click = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    };
    click(0);
    click(2);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(centres.GetCheck(0));
    EXPECT_TRUE(centres.GetCheck(1));
    EXPECT_TRUE(centres.GetCheck(2));
    EXPECT_EQ(centres.DisplayText().toStdString(), "[C1] - Centre C1, [C2] - Centre C2, [C3] - Centre C3");
    click(1);
    // A double click is two clicks: the tick ends where it was.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_TRUE(centres.GetCheck(0));
    EXPECT_FALSE(centres.GetCheck(1));
    EXPECT_EQ(f.doc.m_settings.scse, "^C2");  // nothing stored while the list is open

    // Escape is no cancel here: it closes the list, and closing stores the ticks as they stand.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(f.doc.m_settings.scse, "^C1^C3");
    EXPECT_EQ(f.doc.m_bReloadEngineers, 1);
    EXPECT_EQ(centres.DisplayText().toStdString(), "[C1] - Centre C1, [C3] - Centre C3");
}

// The two rows with key 10, a and c, show that the sort is stable. Descending by number gives 100,
// 10, 10, 9, so d, a, c, b; merely reversing a stable ascending sort would swap a and c. Ascending
// by text then gives 10, 10, 100, 9, so a, c, d, b.
TEST(FrameBars, SortClassKeepsEqualKeysInOrderAndComparesNumbersAsNumbers)
{
    QTreeWidget list;
    for (auto [key, name] : {std::pair{"10", "a"}, {"9", "b"}, {"10", "c"}, {"100", "d"}})
        new QTreeWidgetItem(&list, {key, name});
    CSortClass(&list, 0).Sort(false, CSortClass::kNumber);
    QStringList order;
    for (int i = 0; i < list.topLevelItemCount(); ++i) order << list.topLevelItem(i)->text(1);
    EXPECT_EQ(order.join(""), "dacb");
    CSortClass(&list, 0).Sort(true, CSortClass::kText);
    order.clear();
    for (int i = 0; i < list.topLevelItemCount(); ++i) order << list.topLevelItem(i)->text(1);
    EXPECT_EQ(order.join(""), "acdb");
}

// The odd height of 301 can't be split evenly, hence the tolerance of one pixel. m_nHiddenRow
// holds the index of the hidden row, or -1 when both show, and a request to hide the second row is
// ignored.
TEST(FrameBars, SplitterHalvesAndHidesOneRowAtATime)
{
    CSplitterWndEx splitter;
    splitter.resize(400, 301);
    splitter.CreateStatic(new QWidget, new QWidget, 301);
    // Each row asks for the integer half; the handle's pixels come off one.
    const QList<int> sizes = splitter.sizes();
    EXPECT_LE(std::abs(sizes[0] - sizes[1]), 1);
    splitter.HideRow(1);
    splitter.HideRow(0);  // one row always shows
    EXPECT_EQ(splitter.m_nHiddenRow, 1);
    EXPECT_FALSE(splitter.widget(0)->isHidden());
    splitter.ShowRow();
    EXPECT_EQ(splitter.m_nHiddenRow, -1);
}

} // namespace
