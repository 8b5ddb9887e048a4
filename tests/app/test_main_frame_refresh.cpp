// Reload All Data and Get Latest Data on the real main window, its board and
// queue panes, against the test database: what others changed reaches the
// board and the queue, and the view after a refresh is the view a full
// reload shows.
#include "doc_data_fixture.h"

#include "app/availability_bar.h"
#include "app/frame_ids.h"
#include "app/main_frame.h"
#include "app/status_bar.h"
#include "board/sched_board.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/convert.h"

#include <algorithm>
#include <ctime>
#include <set>
#include <gtest/gtest.h>

namespace {

class CQuietClock : public ITimerClock {
public:
    void SetTimer(unsigned, int) override {}
    void KillTimer(unsigned) override {}
};

std::string NowUtc(int offsetSeconds = 0) { return FormatUtcTime(std::time(nullptr) + offsetSeconds); }

// One planning board: a document on the test database and its main window.
struct CBoardInstance {
    CAppCommandLineInfo cmd;
    CActivityLog log{"/dev/null"};
    std::unique_ptr<CSkedraDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::function<CDateTime()> now;  // the frame's clock; the system's when empty

    bool Open(const std::string& database)
    {
        doc = std::make_unique<CSkedraDoc>(cmd, log, nullptr);
        if (!doc->m_data.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(),
                                           database, "1"))
            return false;
        doc->m_data.m_nDatabaseType = kSqlServer;
        if (!doc->m_data.ChangeSettingsForDatabase(database)) return false;
        CUserSettings& s = doc->m_settings;
        s.seco = "PLAN";
        s.scse = "^AMS";
        s.sase = s.skse = s.avse = "";
        s.pbst = CDateTime(2024, 3, 1, 0, 0, 0);
        s.pbet = CDateTime(2024, 3, 31, 23, 59, 59);
        s.vfro = s.vplo = 1;
        s.vrlo = s.vcmo = s.vcoo = s.vcao = s.vclo = 0;
        s.flyn = 0, s.aurf = 0;
        CFrameParts parts;
        parts.clock = std::make_unique<CQuietClock>();
        parts.now = now;
        frame = std::make_unique<CMainFrame>(*doc, false, std::move(parts));
        return true;
    }

    void Show(int viewType)
    {
        frame->m_nViewType = viewType;
        frame->OnReloadAllData();
        // The planner's dates inside the planning period.
        frame->m_wndAvailabilityBar->SetPeriod(doc->m_settings.pbst, doc->m_settings.pbet);
    }

    CSchedBoardCtrl& Board() { return *frame->findChild<CSchedBoardCtrl*>("board"); }

    // "key@engineer" of every bar, sorted; the key is the order number, with
    // the activity line in the activity views.
    std::vector<std::string> Bars()
    {
        CSchedBoardCtrl& b = Board();
        std::vector<std::string> bars;
        for (int bar = 0; bar < b.GetBarCount(); ++bar) {
            std::string key = Trim(b.GetBarKey(bar).toStdString());
            if (frame->m_nViewType != 0) key += "/" + std::to_string(StrToInt(b.GetBarKey2(bar).toStdString()));
            bars.push_back(key + "@" + Trim(b.GetRowKey(b.GetBarRow(bar)).toStdString()));
        }
        std::sort(bars.begin(), bars.end());
        return bars;
    }

    // The queue's rows in list order.
    std::vector<std::string> Queue()
    {
        std::vector<std::string> rows;
        IQueueView& q = *frame->m_pListView;
        for (int row = 0; row < q.GetItemCount(); ++row) {
            std::string key = Trim(q.GetItemText(row, 2));
            if (frame->m_nViewType != 0) key += "/" + q.GetItemText(row, 3);
            rows.push_back(key);
        }
        return rows;
    }

    // The document's lists agree with the panes.
    std::vector<std::string> QueueList()
    {
        std::vector<std::string> keys;
        if (frame->m_nViewType == 0)
            for (const COrderRecord& o : doc->m_queueOrders) keys.push_back(Trim(o.orno));
        else
            for (const CActivityRecord& a : doc->m_queueActivities)
                keys.push_back(Trim(a.orno) + "/" + std::to_string(a.acln));
        return keys;
    }

    QString Pane(int i) { return frame->m_wndStatusBar->GetPaneText(i); }
};

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

class MainFrameRefresh : public DocDataFixture {
protected:
    ui::CScriptedUserInterface script;
    CBoardInstance a;

    void SetUp() override
    {
        ui::SetUserInterface(&script);
        ASSERT_TRUE(db.IsReady()) << db.Error();
        Exec({
            "INSERT INTO tsmdm100 (cwoc, dsca) VALUES ('AMS','Amsterdam'), ('RTM','Rotterdam')",
            "INSERT INTO tsmdm140 (emno, dsca, cwoc) VALUES ('E1','Anna','AMS'), ('E2','Bram','AMS')",
            "INSERT INTO tssoc200 (orno, osta, cwoc, emno, ityn, pstm, pftm) VALUES "
            "('P1',10,'AMS','E1',0,'2024-03-05 08:00','2024-03-05 09:00'), "
            "('P2',10,'AMS','E2',0,'2024-03-06 08:00','2024-03-06 09:00'), "
            "('P3',10,'AMS','E2',0,'2024-03-07 08:00','2024-03-07 09:00'), "
            "('Q1',5,'AMS','',0,NULL,NULL), ('Q2',5,'AMS','',0,NULL,NULL), ('Q3',5,'AMS','',0,NULL,NULL)",
            "INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm) VALUES "
            "('P1',1,10,'E1','2024-03-05 08:00','2024-03-05 09:00'), "
            "('P2',1,10,'E2','2024-03-06 08:00','2024-03-06 09:00'), "
            "('P3',1,10,'E2','2024-03-07 08:00','2024-03-07 09:00')",
            "INSERT INTO tssoc210 (orno, acln, dsca, asta, pstm, pftm) VALUES "
            "('P1',10,'Inspect',10,'2024-03-05 08:00','2024-03-05 09:00'), "
            "('P2',10,'Check',10,'2024-03-06 08:00','2024-03-06 09:00'), "
            "('P3',10,'Fix',10,'2024-03-07 08:00','2024-03-07 09:00'), "
            "('Q1',10,'Look',5,NULL,NULL), ('Q2',10,'Look',5,NULL,NULL), ('Q3',10,'Look',5,NULL,NULL)",
            // The synchroniser's tables, none being written.
            "INSERT INTO tstables VALUES ('tssoc200', 0), ('tssoc206', 0), ('tssoc210', 0), ('tcccp030', 0)",
        });
        ASSERT_TRUE(a.Open(db.Name()));
    }
    void TearDown() override { ui::SetUserInterface(nullptr); }

    std::string Scalar(const std::string& sql)
    {
        testsupport::COdbcTestConnection check(db.ConnectionString());
        return check.Scalar(sql);
    }

    // An order changed by another planner, with its audit row.
    void OrderChanged(const std::string& orno, const std::string& action = "U")
    {
        Exec({"INSERT INTO tssoc200_audit VALUES ('" + orno + "', '" + NowUtc() + "', '" + action + "')"});
    }
    void ActivityChanged(const std::string& orno, int acln, const std::string& action = "U")
    {
        Exec({"INSERT INTO tssoc210_audit (orno, acln, time, action) VALUES ('" + orno + "', " + std::to_string(acln)
              + ", '" + NowUtc() + "', '" + action + "')"});
    }
};

TEST_F(MainFrameRefresh, OrdersChangedElsewhereMoveBetweenBoardAndQueueAsAReloadShowsThem)
{
    a.Show(0);
    ASSERT_EQ(a.Bars(), (std::vector<std::string>{"P1@E1", "P2@E2", "P3@E2"}));
    ASSERT_EQ(a.Queue(), (std::vector<std::string>{"Q1", "Q2", "Q3"}));

    Exec({
        // P1 lost its engineer: off the board, to the end of the queue.
        "UPDATE tssoc200 SET emno = '', pstm = NULL, pftm = NULL WHERE orno = 'P1'",
        "DELETE FROM tssoc206 WHERE orno = 'P1'",
        // Q1 and Q2, next to each other in the queue: one planned, one closed.
        "UPDATE tssoc200 SET emno = 'E1', pstm = '2024-03-08 08:00', pftm = '2024-03-08 10:00' WHERE orno = 'Q1'",
        "INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm) VALUES "
        "('Q1',1,10,'E1','2024-03-08 08:00','2024-03-08 10:00')",
        "UPDATE tssoc200 SET osta = 25 WHERE orno = 'Q2'",
        // P3 moved to the other engineer.
        "UPDATE tssoc200 SET emno = 'E1' WHERE orno = 'P3'",
        "UPDATE tssoc206 SET emno = 'E1' WHERE orno = 'P3'",
        // New work: one of this centre, one of another.
        "INSERT INTO tssoc200 (orno, osta, cwoc, emno, ityn) VALUES ('N1',5,'AMS','',0), ('N2',5,'RTM','',0)",
    });
    for (const char* orno : {"P1", "Q1", "Q2", "P3"}) OrderChanged(orno);
    OrderChanged("N1", "I");
    OrderChanged("N2", "I");

    a.frame->OnGetLatestData();
    const std::vector<std::string> bars = a.Bars();
    const std::vector<std::string> queue = a.Queue();
    EXPECT_EQ(bars, (std::vector<std::string>{"P2@E2", "P3@E1", "Q1@E1"}));
    // Q1 and Q2 gone, P1 and N1 appended (both unplanned: in either order).
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue.front(), "Q3");
    EXPECT_EQ(Sorted(queue), (std::vector<std::string>{"N1", "P1", "Q3"}));
    EXPECT_EQ(a.QueueList(), queue);
    EXPECT_EQ(a.Pane(2), " ");
    EXPECT_EQ(a.doc->m_bPeriodOverride, 0);
    EXPECT_EQ(a.frame->m_bBusy, 0);

    // The invariant: a full reload shows the same.
    a.Show(0);
    EXPECT_EQ(a.Bars(), bars);
    EXPECT_EQ(Sorted(a.Queue()), Sorted(queue));
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(MainFrameRefresh, ActivitiesChangedElsewhereMoveBetweenBoardAndQueueAsAReloadShowsThem)
{
    a.Show(2);
    ASSERT_EQ(a.Bars(), (std::vector<std::string>{"P1/10@E1", "P2/10@E2", "P3/10@E2"}));
    ASSERT_EQ(a.Queue(), (std::vector<std::string>{"Q1/10", "Q2/10", "Q3/10"}));
    Exec({
        "DELETE FROM tssoc206 WHERE orno = 'P1'",
        "UPDATE tssoc210 SET pstm = NULL, pftm = NULL WHERE orno = 'P1'",
        "UPDATE tssoc210 SET pstm = '2024-03-08 08:00', pftm = '2024-03-08 10:00', asta = 10 WHERE orno = 'Q1'",
        "INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm) VALUES "
        "('Q1',1,10,'E2','2024-03-08 08:00','2024-03-08 10:00')",
        "DELETE FROM tssoc210 WHERE orno = 'Q2'",
    });
    ActivityChanged("P1", 10);
    Exec({"INSERT INTO tssoc206_audit (orno, acln, asln, time, action) VALUES ('P1', 10, 1, '" + NowUtc() + "', 'D')"});
    ActivityChanged("Q1", 10);
    ActivityChanged("Q2", 10, "D");
    const std::string auditBefore = Scalar("SELECT count(*) FROM tssoc210_audit");

    a.frame->OnGetLatestData();
    const std::vector<std::string> bars = a.Bars();
    const std::vector<std::string> queue = a.Queue();
    EXPECT_EQ(bars, (std::vector<std::string>{"P2/10@E2", "P3/10@E2", "Q1/10@E2"}));
    EXPECT_EQ(queue, (std::vector<std::string>{"Q3/10", "P1/10"}));
    EXPECT_EQ(a.QueueList(), queue);
    // Taking rows out of the queue writes no audit rows: the changes are
    // others' and another board would read them as new ones.
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc210_audit"), auditBefore);

    a.Show(2);
    EXPECT_EQ(a.Bars(), bars);
    EXPECT_EQ(Sorted(a.Queue()), Sorted(queue));
}

TEST_F(MainFrameRefresh, NothingChangedAFullSynchronisationAndATableInUse)
{
    a.Show(0);
    const auto bars = a.Bars();
    a.frame->OnGetLatestData();
    EXPECT_EQ(a.Pane(0).toStdString(), "There is no changed data at the moment.");
    EXPECT_EQ(a.Bars(), bars);

    // A full synchronisation since the last refresh: F8 offers the reload,
    // the timer says nothing; neither applies the changed order.
    Exec({"UPDATE tssoc200 SET emno = '', pstm = NULL WHERE orno = 'P2'", "DELETE FROM tssoc206 WHERE orno = 'P2'",
          "INSERT INTO tsfullsyncs VALUES ('tssoc200', '" + NowUtc(-3600) + "', NULL)"});
    OrderChanged("P2");
    script.AnswerNextMessage(ui::kIdNo);
    a.frame->OnGetLatestData();
    EXPECT_EQ(script.MessageIds(), std::vector<int>{IDS_RELOAD_AFTER_FULL_SYNC});
    EXPECT_EQ(a.Bars(), bars);
    a.frame->m_bRefreshTimerOn = 1;
    a.frame->OnGetLatestData();
    EXPECT_EQ(script.MessageIds().size(), 1u);
    a.frame->m_bRefreshTimerOn = 0;
    script.AnswerNextMessage(ui::kIdYes);
    a.frame->OnGetLatestData();  // Yes reloads
    EXPECT_EQ(a.Bars(), (std::vector<std::string>{"P1@E1", "P3@E2"}));

    // A table the synchroniser is writing: the reload goes on, with a warning.
    Exec({"UPDATE tstables SET in_use = 1 WHERE tablename = 'tssoc206'"});
    a.Show(0);
    EXPECT_EQ(a.Pane(0).toStdString(), "Dataset might be incomplete due to the last Synchronization.");
    a.frame->m_nViewType = 1;  // no test in the configuration view
    a.frame->m_wndStatusBar->SetPaneText(0, "");
    a.frame->OnReloadAllData();
    EXPECT_EQ(a.Pane(0), "");
}

// A full synchronisation that finished since the last refresh is answered
// once: the timer stays silent, F8 asks, and later runs go on incrementally.
TEST_F(MainFrameRefresh, AfterAFullSynchronisationLaterChangesAreAppliedWithoutAskingAgain)
{
    a.Show(0);
    const auto fullSyncSinceLastRefresh = [&] {
        a.doc->m_lastRefresh = FromCTime(ToCTime(a.doc->m_lastRefresh) - 60);
        Exec({"INSERT INTO tsfullsyncs VALUES ('tssoc200', '" + NowUtc(-3600) + "', '" + NowUtc(-10) + "')"});
    };

    fullSyncSinceLastRefresh();
    a.frame->m_bRefreshTimerOn = 1;
    a.frame->OnGetLatestData();
    EXPECT_TRUE(script.MessageIds().empty());
    Exec({"UPDATE tssoc200 SET emno = '', pstm = NULL, pftm = NULL WHERE orno = 'P2'",
          "DELETE FROM tssoc206 WHERE orno = 'P2'"});
    OrderChanged("P2");
    a.frame->OnGetLatestData();
    EXPECT_TRUE(script.MessageIds().empty());
    EXPECT_EQ(a.Bars(), (std::vector<std::string>{"P1@E1", "P3@E2"}));
    EXPECT_EQ(a.Queue(), (std::vector<std::string>{"Q1", "Q2", "Q3", "P2"}));

    // F8: the planner declines the reload, and is not asked again.
    a.frame->m_bRefreshTimerOn = 0;
    fullSyncSinceLastRefresh();
    script.AnswerNextMessage(ui::kIdNo);
    a.frame->OnGetLatestData();
    EXPECT_EQ(script.MessageIds(), std::vector<int>{IDS_RELOAD_AFTER_FULL_SYNC});
    Exec({"UPDATE tssoc200 SET emno = 'E1' WHERE orno = 'P3'", "UPDATE tssoc206 SET emno = 'E1' WHERE orno = 'P3'"});
    OrderChanged("P3");
    a.frame->OnGetLatestData();
    EXPECT_EQ(script.MessageIds().size(), 1u);
    EXPECT_EQ(a.Bars(), (std::vector<std::string>{"P1@E1", "P3@E1"}));
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(MainFrameRefresh, TwoBoardsOnOneDatabaseSeeEachOthersMovesOnce)
{
    CBoardInstance b;
    ASSERT_TRUE(b.Open(db.Name()));
    a.Show(0);
    b.Show(0);
    // Board A moves P2 from E2 to E1 and writes it back with its audit row.
    COrderRecord order;
    order.orno = "P2";
    ASSERT_TRUE(a.doc->m_data.GetOrder(&order));
    order.emno = "E1";
    ASSERT_TRUE(a.doc->m_data.Update(order));
    Exec({"UPDATE tssoc206 SET emno = 'E1' WHERE orno = 'P2'"});

    b.frame->OnGetLatestData();
    EXPECT_EQ(b.Bars(), (std::vector<std::string>{"P1@E1", "P2@E1", "P3@E2"}));
    // A second run inside the overlap second lists P2 again: still one bar.
    b.frame->OnGetLatestData();
    EXPECT_EQ(b.Bars(), (std::vector<std::string>{"P1@E1", "P2@E1", "P3@E2"}));
    // Board A's refresh finds its own change and nothing written by B.
    a.frame->OnGetLatestData();
    EXPECT_EQ(a.Bars(), b.Bars());
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc200_audit"), "1");
}

TEST_F(MainFrameRefresh, AvailabilityDatesOutsideThePlanningPeriod)
{
    a.Show(0);
    Exec({"UPDATE tssoc200 SET emno = '', pstm = NULL, pftm = NULL WHERE orno = 'P1'",
          "DELETE FROM tssoc206 WHERE orno = 'P1'"});
    OrderChanged("P1");
    // From before the period's start: F8 says so, resets From and goes on.
    a.frame->m_wndAvailabilityBar->SetPeriod(CDateTime(2024, 2, 20, 0, 0, 0), CDateTime(2024, 3, 10, 0, 0, 0));
    a.frame->OnGetLatestData();
    EXPECT_EQ(script.MessageIds(), std::vector<int>{IDS_FROM_BEFORE_START});
    CDateTime from, to;
    a.frame->m_wndAvailabilityBar->GetPeriod(from, to);
    EXPECT_EQ(from, CDateTime(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(a.Bars(), (std::vector<std::string>{"P2@E2", "P3@E2"}));
    EXPECT_EQ(a.Queue(), (std::vector<std::string>{"Q1", "Q2", "Q3", "P1"}));
    EXPECT_EQ(a.doc->m_bPeriodOverride, 0);
    EXPECT_EQ(a.frame->m_bBusy, 0);

    // The planning period is March; messages only under the period override.
    struct Case { CDateTime from, to; int usable; CDateTime loadedFrom, loadedTo; };
    const CDateTime start(2024, 3, 1, 0, 0, 0), end(2024, 3, 31, 23, 59, 59);
    const Case cases[] = {
        {start, CDateTime(2024, 3, 31, 0, 0, 0), 1, start, end},  // the period itself
        {CDateTime(2024, 3, 5, 0, 0, 0), CDateTime(2024, 3, 10, 0, 0, 0), 1,
         CDateTime(2024, 3, 5, 0, 0, 0), CDateTime(2024, 3, 10, 23, 59, 59)},  // inside
        {CDateTime(2024, 2, 1, 0, 0, 0), CDateTime(2024, 4, 30, 0, 0, 0), 1, start, end},  // around it
        {CDateTime(2024, 2, 20, 0, 0, 0), CDateTime(2024, 3, 10, 0, 0, 0), 1, start,
         CDateTime(2024, 3, 10, 23, 59, 59)},  // From before the start: reset
        {CDateTime(2024, 3, 20, 0, 0, 0), CDateTime(2024, 4, 10, 0, 0, 0), 1,
         CDateTime(2024, 3, 20, 0, 0, 0), end},  // To past the end: reset
        {CDateTime(2024, 3, 20, 0, 0, 0), CDateTime(2024, 3, 5, 0, 0, 0), 1,
         CDateTime(2024, 3, 5, 23, 59, 59), CDateTime(2024, 3, 20, 0, 0, 0)},  // the wrong way round: swapped
        {CDateTime(2024, 2, 1, 0, 0, 0), CDateTime(2024, 2, 10, 0, 0, 0), 0,
         CDateTime(2024, 2, 10, 23, 59, 59), start},  // wholly before it
        {CDateTime(2024, 4, 5, 0, 0, 0), CDateTime(2024, 4, 10, 0, 0, 0), 0, end,
         CDateTime(2024, 4, 5, 0, 0, 0)},  // wholly after it
    };
    for (const Case& c : cases) {
        a.frame->m_wndAvailabilityBar->SetPeriod(c.from, c.to);
        EXPECT_EQ(a.frame->ClampAvailabilityDates(), c.usable) << c.from.Iso() << " " << c.to.Iso();
        EXPECT_EQ(a.doc->m_loadedPeriodStart, c.loadedFrom) << c.from.Iso() << " " << c.to.Iso();
        EXPECT_EQ(a.doc->m_loadedPeriodEnd, c.loadedTo) << c.from.Iso() << " " << c.to.Iso();
    }
    EXPECT_EQ(script.MessageIds().size(), 1u);
}

// The timescales put the period the board shows, inside the planning
// period, on the availability bar: F8 has nothing to warn about. The period
// starts and ends at a time of day, as a relative horizon does.
TEST_F(MainFrameRefresh, TimescalesLeaveNoDatesToWarnAbout)
{
    CBoardInstance b;
    b.now = [] { return CDateTime(2024, 3, 13, 10, 0, 0); };  // a Wednesday
    ASSERT_TRUE(b.Open(db.Name()));
    b.doc->m_settings.pbst = CDateTime(2024, 3, 1, 14, 23, 0);
    b.doc->m_settings.pbet = CDateTime(2024, 3, 31, 14, 22, 59);
    b.Show(0);
    struct Case { int code; CDateTime from, to; };
    const CDateTime march1(2024, 3, 1, 0, 0, 0), march31(2024, 3, 31, 23, 59, 59);
    const Case cases[] = {
        {1, CDateTime(2024, 3, 10, 0, 0, 0), CDateTime(2024, 3, 16, 23, 59, 59)},  // Sunday to Saturday
        {2, march1, march31},                                                      // the month
        {3, march1, march31},                                                      // January to March, cut
        {4, march1, march31},                                                      // the year, cut
        {0, CDateTime(2024, 3, 13, 0, 0, 0), CDateTime(2024, 3, 13, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        b.frame->OnTimescale(c.code);
        CDateTime from, to;
        b.frame->m_wndAvailabilityBar->GetPeriod(from, to);
        EXPECT_EQ(from, c.from) << c.code;
        EXPECT_EQ(to, c.to) << c.code;
        b.frame->OnGetLatestData();
        EXPECT_EQ(script.MessageIds(), std::vector<int>{}) << c.code;
    }
    EXPECT_EQ(ErrLog(), "");
}

// Reload Calendar draws the engineers' calendars for the window around the
// board's visible start inside the planning period, afresh each time.
TEST_F(MainFrameRefresh, ReloadCalendarRedrawsTheWindowAroundTheVisibleStart)
{
    Exec({"UPDATE tsmdm140 SET ccal = 'CAL1' WHERE emno = 'E1'",
          "INSERT INTO tcccp030 (ccal, ract, ustm, uftm, ahrs) SELECT 'CAL1', 'WORK', d + interval '8 hours', "
          "d + interval '17 hours', '9 hrs' FROM generate_series(timestamp '2024-02-01', timestamp '2024-04-30', "
          "interval '1 day') d"});
    a.Show(0);
    CUserSettings& s = a.doc->m_settings;
    s.cvst = CDateTime(2024, 3, 15, 0, 0, 0);
    s.cvma = 3, s.vmaf = 6, s.cvmi = 4, s.vmif = 1, s.cvmt = 7, s.cvmc = 1;
    a.frame->OnCustomTimescale();
    CSchedBoardCtrl& board = a.Board();
    const auto blocks = [&] {
        std::set<int> rows;
        for (int i = 0; i < board.GetTimeBlockCount(); ++i) rows.insert(board.GetTimeBlockRow(i));
        return std::make_pair(board.GetTimeBlockCount(), rows);
    };
    a.frame->OnReloadCalendar();
    const auto first = blocks();
    // Days around the 15th only, on E1's row only: E2 has no calendar.
    EXPECT_GT(first.first, 5);
    EXPECT_LT(first.first, 20);
    EXPECT_EQ(first.second, std::set<int>{board.FindEngineerRow("E1")});
    a.frame->OnReloadCalendar();  // drawn again, not twice
    EXPECT_EQ(blocks(), first);

    // A planning period beside the window leaves no blocks.
    s.pbst = CDateTime(2024, 4, 10, 0, 0, 0);
    s.pbet = CDateTime(2024, 4, 30, 23, 59, 59);
    a.frame->OnReloadCalendar();
    EXPECT_EQ(blocks().first, 0);

    // The synchroniser writing the calendar lines: drawn all the same, with a warning.
    s.pbst = CDateTime(2024, 3, 1, 0, 0, 0);
    Exec({"UPDATE tstables SET in_use = 1 WHERE tablename = 'tcccp030'"});
    a.frame->OnReloadCalendar();
    EXPECT_EQ(blocks(), first);
    EXPECT_EQ(a.Pane(0).toStdString(), "Dataset might be incomplete due to the last Synchronization.");
    EXPECT_EQ(ErrLog(), "");
}

TEST(EngineerCodeList, QuotedEscapedAndTrimmed)
{
    CAppCommandLineInfo cmd;
    CActivityLog log{"/dev/null"};
    CSkedraDoc doc(cmd, log, nullptr);
    CFrameParts parts;
    parts.clock = std::make_unique<CQuietClock>();
    CMainFrame frame(doc, false, std::move(parts));
    EXPECT_EQ(frame.GetEngineerCodeList(), "");
    for (const char* emno : {"E1  ", "O'Neil", "Q\"2"}) {
        CEngineerRecord e;
        e.emno = emno;
        doc.m_engineers.AddTail(e);
    }
    EXPECT_EQ(frame.GetEngineerCodeList(), "'E1','O''Neil','Q\"2'");
}

TEST(ServiceCentreSelection, WholeCodesOnly)
{
    struct Case { const char* selection; const char* centre; bool selected; };
    const Case cases[] = {
        {"^C1", "C1", true}, {"^C10", "C1", false}, {"^C1^C2", "C2  ", true},
        {"", "C1", false},   {"^AC1", "C1", false}, {"^C2^C1", "C1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServiceCenterSelected(c.selection, c.centre), c.selected) << c.selection << " " << c.centre;
}

} // namespace
