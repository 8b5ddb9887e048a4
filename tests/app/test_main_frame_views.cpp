// View loads of the main window over recorders: the order of the steps per
// view type, the splitter rules, the filter reset, the first fill and the
// round trip through Activities by Order.
#include "app/availability_bar.h"
#include "app/selection_bar.h"
#include "app/splitter_wnd_ex.h"
#include "frame_fixture.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// A view load begins with these steps: the refresh timer (1002), the flash timer (1000) and the
// one-second flash tick (1001) are stopped, then flashing and highlighting are cleared, so no tick
// can fall into the load.
const CLog kStop = {"timer.kill 1002", "timer.kill 1000", "timer.kill 1001", "board.stopflash", "queue.clearhl"};

CLog Join(std::initializer_list<CLog> parts)
{
    CLog all;
    for (const CLog& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// One view switch: view is the number expected in m_nViewType afterwards and from the value it has
// before. steps is the whole log, compared exactly, so a step added or moved anywhere in a load
// shows up here.
struct CSwitchCase {
    int view;
    int from;
    CLog steps;
    int hiddenRow;  // after the switch, starting with both rows shown
    bool filterReset;
};

void RunView(CMainFrame& frame, int view)
{
    switch (view) {
    case 0: frame.OnViewOrdersByEngineer(); break;
    case 1: frame.OnViewOrdersByConfiguration(); break;
    case 2: frame.OnViewActivitiesByEngineer(); break;
    case 3: frame.OnViewActivitiesByObjects(); break;
    case 4: frame.OnViewPlannedActivitiesByConfiguration(); break;
    case 5: frame.OnViewPlannedActivitiesByObjects(); break;
    default: frame.OnViewActivitiesByOrder(); break;
    }
}

const CLog kTimers = {"timer.set 1002 300000", "timer.set 1000 120000"};
// The two planned-activities views start the refresh timer but no flash timer, as cases 4 and 5
// below show.
const CLog kRefreshOnly = {"timer.set 1002 300000"};

// Views 0, 2 and 6 show both rows and reset the filter when the view type changes; going from 0 to
// 0 keeps it. Views 1, 3, 4 and 5 hide the queue and leave the filter alone. View 6 logs the stop
// steps twice, once before it looks up the order and once in the load proper.
TEST(MainFrameViews, EachViewRunsItsStepsInOrder)
{
    const std::vector<CSwitchCase> cases = {
        {0, 1,
         Join({kStop,
               {"queue.setup 0", "board.columns 0", "load 0", "queue.ordercolumns", "queue.clearflags", "board.reset",
                "board.fill 0", "queue.trim", "queue.fillorders"},
               kTimers}),
         -1, true},
        {0, 0,
         Join({kStop,
               {"queue.setup 0", "board.columns 0", "load 0", "queue.ordercolumns", "queue.clearflags", "board.reset",
                "board.fill 0", "queue.trim", "queue.fillorders"},
               kTimers}),
         -1, false},
        {1, 0,
         Join({kStop, {"queue.setup 1", "load 1", "board.reset", "board.columns 1", "board.fill 1"}, kTimers}), 1,
         false},
        {2, 0,
         Join({kStop,
               {"queue.setup 2", "board.columns 2", "load 2", "queue.activitycolumns", "queue.clearflags",
                "board.reset", "board.fill 2", "queue.trim", "queue.fillactivities"},
               kTimers}),
         -1, true},
        {3, 0,
         Join({kStop,
               {"queue.setup 3", "load configurations", "board.reset", "load 3", "board.columns 3", "board.fill 3"},
               kTimers}),
         1, false},
        {4, 0, Join({kStop, {"load 4", "board.reset", "board.columns 4", "board.fill 4"}, kRefreshOnly}), 1, false},
        // No configuration chosen: the object columns on an empty board.
        {5, 0, Join({kStop, {"queue.setup 5", "load configurations", "board.reset", "board.columns 5"}, kRefreshOnly}),
         1, false},
        {6, 1,
         Join({kStop,
               {"get order O1"},
               kStop,
               {"queue.setup 2", "board.columns 6", "load 6 O1", "queue.activitycolumns", "queue.clearflags",
                "board.reset", "board.fill 6", "queue.trim", "queue.fillactivities"},
               kTimers,
               {"board.timescale 5", "board.calendar"}}),
         -1, true},
    };
    for (const CSwitchCase& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.view) + " from " + std::to_string(c.from));
        CFrameFixture f;
        // Only view 3 gets a configuration, which is why it loads and fills the board while view 5
        // stops after the columns.
        f.doc.m_settings.cfse = c.view == 3 ? "CFG1" : "";
        COrderRecord order;
        order.orno = "O1";
        f.data->orders["O1"] = order;
        f.frame->m_nViewType = c.from;
        // Names O1 as if it had been chosen in the Find dialog, so view 6 needs no order selected
        // on the board.
        f.frame->m_bOrderFromFind = 1;
        f.frame->m_workOrder.orno = "O1";
        f.doc.m_nCurrentFilter = 4;
        RunView(*f.frame, c.view);
        EXPECT_EQ(f.log, c.steps);
        EXPECT_EQ(f.frame->m_nViewType, c.view);
        EXPECT_EQ(f.frame->m_nPrevViewType, c.from);
        EXPECT_EQ(f.frame->m_wndSplitter->m_nHiddenRow, c.hiddenRow);
        EXPECT_EQ(f.frame->m_bQueueShown, c.hiddenRow == 1 ? 0 : 1);
        EXPECT_EQ(f.doc.m_nCurrentFilter, c.filterReset ? -1 : 4);
        EXPECT_EQ(f.frame->m_bBusy, 0);
        if (c.view == 3) {
            EXPECT_EQ(f.doc.m_currentConfiguration.ccfg, "CFG1");
        }
    }
}

// Moving between a configuration view and an engineer view sets the rows, while moving between two
// engineer views keeps what the planner hid. m_bQueueShown and m_bBoardShown have to follow the
// splitter.
TEST(MainFrameViews, SplitterRowsFollowTheViewOrStayAsThePlannerLeftThem)
{
    CFrameFixture f;
    // A configuration view hides the queue; an engineer view brings it back.
    f.frame->OnViewOrdersByConfiguration();
    EXPECT_EQ(f.frame->m_wndSplitter->m_nHiddenRow, 1);
    f.frame->OnViewOrdersByEngineer();
    EXPECT_EQ(f.frame->m_wndSplitter->m_nHiddenRow, -1);
    EXPECT_EQ(f.frame->m_bQueueShown, 1);
    // Hidden by the planner in one engineer view, it stays hidden in the next.
    f.frame->OnViewActivitiesByEngineer();
    f.frame->m_wndSplitter->HideRow(1);
    f.frame->m_bQueueShown = 0;
    f.frame->OnViewOrdersByEngineer();
    EXPECT_EQ(f.frame->m_wndSplitter->m_nHiddenRow, 1);
    // A hidden board comes back in a configuration view, which hides the queue.
    f.frame->m_wndSplitter->ShowRow();
    // The queue row had to be shown first, because HideRow() ignores a request while the other row
    // is hidden.
    f.frame->m_wndSplitter->HideRow(0);
    f.frame->m_bBoardShown = 0;
    f.frame->OnViewPlannedActivitiesByConfiguration();
    EXPECT_EQ(f.frame->m_wndSplitter->m_nHiddenRow, 1);
    EXPECT_EQ(f.frame->m_bBoardShown, 1);
}

TEST(MainFrameViews, QueueRefreshReloadsOnlyTheQueueList)
{
    CFrameFixture f;
    f.frame->m_nViewType = 2;
    // With this flag set and view 2 already current, the load skips the setup and every board
    // step. It reloads and refills the queue alone, but still stops the timers before and restarts
    // them after.
    f.queue->m_bRefreshQueueOnly = 1;
    f.frame->OnViewActivitiesByEngineer();
    EXPECT_EQ(f.log, Join({kStop,
                           {"reload queue activities 2", "queue.activitycolumns", "queue.clearflags", "queue.trim",
                            "queue.fillactivities"},
                           kTimers}));
}

// The order Activities by Order shows is the order as it is now, also when
// the Find dialog named it in a view that does no look-up of its own.
TEST(MainFrameViews, ActivitiesByOrderReadsTheOrderAfreshOrSaysItIsMissing)
{
    CFrameFixture f;
    COrderRecord fresh;
    fresh.orno = "O7";
    fresh.cwoc = "NORTH";
    fresh.pstm = CDateTime(2026, 12, 10, 8, 0, 0);
    fresh.pftm = CDateTime(2026, 12, 12, 17, 0, 0);
    f.data->orders["O7"] = fresh;
    f.frame->m_nViewType = 1;
    f.frame->m_bOrderFromFind = 1;
    f.frame->m_workOrder.orno = "O7";
    // Stale values on purpose: if the view kept the order as the dialog left it, the centre and
    // dates checked below would still be these.
    f.frame->m_workOrder.cwoc = "OLD";
    f.frame->m_workOrder.pstm = CDateTime(2025, 1, 1, 0, 0, 0);
    f.frame->m_workOrder.pftm = CDateTime(2025, 3, 1, 0, 0, 0);
    f.frame->OnViewActivitiesByOrder();
    EXPECT_EQ(f.frame->m_nViewType, 6);
    EXPECT_EQ(f.frame->m_workOrder.cwoc, "NORTH");
    EXPECT_EQ(f.frame->m_workOrder.pstm, fresh.pstm);
    EXPECT_EQ(f.doc.m_settings.scse, "^NORTH");
    EXPECT_EQ(f.doc.m_settings.cvst, fresh.pstm);
    EXPECT_TRUE(f.script.MessageIds().empty());

    // No order GONE exists in the data. The planner gets message 59448, and the entry is given up
    // before the view type changes or a refresh timer starts.
    CFrameFixture g;
    g.frame->m_nViewType = 4;
    g.frame->m_bOrderFromFind = 1;
    g.frame->m_workOrder.orno = "GONE";
    g.frame->OnViewActivitiesByOrder();
    EXPECT_EQ(g.script.MessageIds(), std::vector<int>{59448});
    EXPECT_EQ(g.frame->m_nViewType, 4);
    EXPECT_FALSE(g.clock->Running(kRefreshTimer));
}

// Entering view 6 replaces the horizon, the selections and the timescale by values taken from the
// order, and keeps copies of the old ones. Leaving for another view puts those copies back, but a
// setting that view 6 doesn't replace, such as crla, keeps what the planner made of it.
TEST(MainFrameViews, LeavingActivitiesByOrderRestoresOnlyWhatItChanged)
{
    CFrameFixture f;
    CUserSettings& s = f.doc.m_settings;
    s.scse = "^C1";
    s.sase = "^A1";
    s.skse = "^S1";
    s.avse = "^AV";
    s.crla = 0;
    // s is a reference into the document and changes with the view loads, so the comparison needs
    // this copy.
    const CUserSettings before = s;
    f.frame->OnTimescale(1);
    COrderRecord order;
    order.orno = "O1";
    order.cwoc = "C9";
    order.pstm = CDateTime(2026, 11, 20, 8, 0, 0);
    order.pftm = CDateTime(2026, 11, 30, 8, 0, 0);
    f.data->orders["O1"] = order;
    f.data->engineerCentres = {"C7"};
    f.board->selectedOrder = "O1";
    f.frame->OnViewActivitiesByOrder();
    ASSERT_EQ(f.frame->m_nViewType, 6);
    EXPECT_EQ(s.pbst, order.pstm);
    // The order's own centre C9 comes first, followed by C7 from engineerCentres.
    EXPECT_EQ(s.scse, "^C9^C7");
    EXPECT_EQ(s.sase, "");
    EXPECT_EQ(f.frame->m_nTimescale, 5);
    // The order lasts 10 days, from 20 to 30 November, which makes 11 columns, one for each
    // calendar day it touches.
    EXPECT_EQ(s.cvmt, 11);

    // A second entry from view 6 keeps the copies made on the first.
    f.frame->OnViewActivitiesByOrder();
    f.frame->SetActivePane(1);
    // Changed by the planner while in the view: kept on the way out.
    s.crla = 2;
    f.log.clear();
    f.frame->OnViewActivitiesByEngineer();
    EXPECT_EQ(s.pbst, before.pbst);
    EXPECT_EQ(s.pbet, before.pbet);
    EXPECT_EQ(s.scse, "^C1");
    EXPECT_EQ(s.sase, "^A1");
    EXPECT_EQ(s.skse, "^S1");
    EXPECT_EQ(s.avse, "^AV");
    EXPECT_EQ(s.cvmt, before.cvmt);
    EXPECT_EQ(s.crla, 2);
    EXPECT_EQ(f.frame->m_nTimescale, 1);
    EXPECT_EQ(f.doc.m_nCurTimescale, 1);
    // The old timescale is put back as the last step, after the new view has been filled.
    EXPECT_EQ(f.log.back(), "board.timescale 1");
}

// The units depend on the order's length. Between 19.5 and 20 days they change from 3 and 4 to 2
// and 3, and the columns drop from 20 to 4. The short orders get 12 columns, and only perColumn
// varies: 2 days are 48 hours, so 12 columns of 4; 3 days give 12 of 6; half a day still gets 2 in
// each.
TEST(MainFrameViews, ActivitiesByOrderFitsTheCustomTimescaleToTheOrder)
{
    struct CCase {
        double days;
        int major, minor, columns, perColumn;
    };
    const CCase cases[] = {
        {10, 3, 4, 11, 1}, {25, 2, 3, 5, 1}, {19.5, 3, 4, 20, 1}, {20, 2, 3, 4, 1},
        {2, 4, 5, 12, 4},  {0.5, 4, 5, 12, 2}, {3, 4, 5, 12, 6},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.days);
        CFrameFixture f;
        f.frame->m_workOrder.pstm = CDateTime(2026, 12, 1, 8, 0, 0);
        // The date's value counts days, so a fraction such as 0.5 adds twelve hours.
        f.frame->m_workOrder.pftm = CDateTime(f.frame->m_workOrder.pstm.Value() + c.days, EDateStatus::Valid);
        f.frame->ChooseActivitiesByOrderTimeUnit();
        const CUserSettings& s = f.doc.m_settings;
        EXPECT_EQ(s.cvma, c.major);
        EXPECT_EQ(s.cvmi, c.minor);
        EXPECT_EQ(s.cvmt, c.columns);
        EXPECT_EQ(s.cvmc, c.perColumn);
    }
}

// With plmd 1 the first fill moves the horizon relative to the current time and writes the
// settings once. The timescale from vitt is put on the board before the view from vidt is loaded.
TEST(MainFrameViews, FirstFillMovesARelativeHorizonOnceAndRunsTheStartTimescaleAndView)
{
    CFrameFixture f;
    CUserSettings& s = f.doc.m_settings;
    s.plmd = 1, s.rlst = 3, s.rlen = 10;
    s.vitt = 5, s.vidt = 1;
    f.frame->LoadInitialView();
    EXPECT_EQ(s.pbst, CDateTime(2026, 12, 6, 10, 30, 0));
    // The horizon is 14 days less one second long. The tolerance of 1e-6 day is about 0.09 second,
    // so it absorbs rounding but not a missing second.
    EXPECT_NEAR(s.pbet.Value(), CDateTime(2026, 12, 20, 10, 29, 59).Value(), 1e-6);
    ASSERT_EQ(f.data->written.size(), 1u);
    EXPECT_EQ(f.data->written[0].pbst, s.pbst);
    EXPECT_EQ(f.frame->m_nTimescale, 5);
    EXPECT_EQ(f.frame->m_nViewType, 1);
    EXPECT_EQ(f.log[0], "update settings");
    EXPECT_EQ(f.log[2], "board.timescale 5");  // after SetupViews, before the view

    // The clock moves on and the first fill is asked for again: the horizon must stay where it is
    // and nothing more may be written.
    f.now = CDateTime(2026, 12, 11, 9, 0, 0);
    f.frame->LoadInitialView();
    EXPECT_EQ(s.pbst, CDateTime(2026, 12, 6, 10, 30, 0));
    EXPECT_EQ(f.data->written.size(), 1u);
}

// The period is a week from the board's first day at midnight: 6 December to 12 December, with the
// end at 23:59:59 so that the last day counts in full.
TEST(MainFrameViews, PresetTimescaleSetsTheAvailabilityPeriodFromTheBoard)
{
    CFrameFixture f;
    f.board->scaleStart = CDateTime(2026, 12, 6, 0, 0, 0);
    f.frame->OnTimescale(1);
    EXPECT_EQ(f.frame->m_nTimescale, 1);
    EXPECT_EQ(f.doc.m_nCurTimescale, 1);
    CDateTime from, to;
    f.frame->m_wndAvailabilityBar->GetPeriod(from, to);
    EXPECT_EQ(from, CDateTime(2026, 12, 6, 0, 0, 0));
    EXPECT_EQ(to, CDateTime(2026, 12, 12, 23, 59, 59));
    // Cancelling the custom dialog keeps the week.
    f.frame->m_customTimescaleDialog = [] { return false; };
    f.frame->OnCustomTimescale();
    EXPECT_EQ(f.frame->m_nTimescale, 1);
    EXPECT_EQ(f.doc.m_nCurTimescale, 1);
    EXPECT_EQ(f.log.back(), "board.timescale 1");
}

// Month, quarter and year end on their calendar's last day, not after a
// fixed count of days.
TEST(MainFrameViews, PresetTimescalesPutTheirCalendarPeriod)
{
    CFrameFixture f;
    f.doc.m_settings.pbst = CDateTime(2025, 1, 1, 0, 0, 0);
    f.doc.m_settings.pbet = CDateTime(2028, 12, 31, 23, 59, 59);
    // Codes 0 to 4 are day, week, month, quarter and year. February 2026 ends on the 28th and
    // February 2028 on the 29th; with a fixed 30 days both periods would run into March.
    struct Case { int code; CDateTime start, lastDay; } const cases[] = {
        {0, CDateTime(2026, 12, 9, 0, 0, 0), CDateTime(2026, 12, 9, 0, 0, 0)},
        {1, CDateTime(2026, 12, 7, 0, 0, 0), CDateTime(2026, 12, 13, 0, 0, 0)},
        {2, CDateTime(2026, 2, 1, 0, 0, 0), CDateTime(2026, 2, 28, 0, 0, 0)},
        {2, CDateTime(2028, 2, 1, 0, 0, 0), CDateTime(2028, 2, 29, 0, 0, 0)},
        {3, CDateTime(2026, 10, 1, 0, 0, 0), CDateTime(2026, 12, 31, 0, 0, 0)},
        {3, CDateTime(2026, 4, 1, 0, 0, 0), CDateTime(2026, 6, 30, 0, 0, 0)},
        {4, CDateTime(2026, 1, 1, 0, 0, 0), CDateTime(2026, 12, 31, 0, 0, 0)},
        {4, CDateTime(2028, 1, 1, 0, 0, 0), CDateTime(2028, 12, 31, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        f.board->scaleStart = c.start;
        f.frame->OnTimescale(c.code);
        CDateTime from, to;
        f.frame->m_wndAvailabilityBar->GetPeriod(from, to);
        EXPECT_EQ(from, c.start) << c.code << " " << c.start.Iso();
        EXPECT_EQ(to, CDateTime(c.lastDay.GetYear(), c.lastDay.GetMonth(), c.lastDay.GetDay(), 23, 59, 59))
            << c.code << " " << c.start.Iso();
    }
}

// Every date picker's calendar, the availability bar's and any made later,
// begins its weeks on the ERP's first day of the week.
TEST(MainFrameViews, DatePickerCalendarsStartOnTheErpsFirstDayOfWeek)
{
    CFrameFixture f;
    // The ERP counts Sunday as 0, while Qt counts from Monday as 1 to Sunday as 7, so Sunday is
    // the value that can't be passed on unchanged.
    const std::pair<int, Qt::DayOfWeek> cases[] = {{1, Qt::Monday}, {0, Qt::Sunday}, {6, Qt::Saturday}};
    for (const auto& [day, expected] : cases) {
        f.doc.m_nFirstDayOfWeek = day;
        QDateEdit later;
        // Without the popup, calendarWidget() returns null.
        later.setCalendarPopup(true);
        for (QDateEdit* picker : {f.frame->m_wndAvailabilityBar->m_dtFrom, &later}) {
            QCalendarWidget* calendar = picker->calendarWidget();
            // The weekday is read while the calendar is on screen, after the document's value has
            // changed, so a value applied only once at start-up would fail here.
            calendar->window()->show();
            EXPECT_EQ(calendar->firstDayOfWeek(), expected) << day;
            calendar->window()->hide();
        }
    }
}

TEST(MainFrameViews, OpensAtTheAvailableScreenSize)
{
    CFrameFixture f;
    f.frame->ShowAtScreenSize();
    EXPECT_EQ(f.frame->size(), QGuiApplication::primaryScreen()->availableGeometry().size());
}

TEST(MainFrameViews, LeavingTheConfigurationComboReloadsTheObjectBoard)
{
    CFrameFixture f;
    CConfigurationRecord cfg;
    cfg.ccfg = "CFG2";
    f.doc.m_configurations.Add(cfg);
    f.frame->OnViewActivitiesByObjects();
    f.log.clear();
    CSelectionBar& bar = *f.frame->m_wndSelectionBar;
    bar.m_comboConfiguration->setCurrentIndex(0);
    // Called directly, in place of the focus really leaving the combo. The chosen code is stored
    // in the settings and the object board is loaded again; the log shows that timers and queue
    // are left alone.
    bar.OnKillfocusConfiguration();
    EXPECT_EQ(f.doc.m_settings.cfse, "CFG2");
    EXPECT_EQ(f.log, (CLog{"load 3", "board.columns 3", "board.fill 3"}));
}

TEST(MainFrameViews, TheStoredConfigurationIsShownChosenWhateverItsPadding)
{
    CFrameFixture f;
    for (const char* code : {"CFG1    ", "CFG2    "}) {
        CConfigurationRecord cfg;
        cfg.ccfg = code;  // as the ERP's fixed-width column holds it
        f.doc.m_configurations.Add(cfg);
    }
    f.doc.m_settings.cfse = "CFG2";  // the settings read it back trimmed
    f.frame->OnViewPlannedActivitiesByObjects();
    CSelectionBar& bar = *f.frame->m_wndSelectionBar;
    // Codes are compared without their trailing blanks, so CFG2 finds the padded second entry. A
    // code with no entry, such as CFG3, leaves nothing chosen, index -1, rather than the previous
    // choice.
    EXPECT_EQ(bar.m_comboConfiguration->currentIndex(), 1);
    f.doc.m_settings.cfse = "CFG3";
    f.frame->OnViewPlannedActivitiesByObjects();
    EXPECT_EQ(bar.m_comboConfiguration->currentIndex(), -1);
}

} // namespace
