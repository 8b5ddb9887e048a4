// Moving bars on the real board over the demo database with the ERP stand-in
// in model mode: the ERP reschedules, the database and the board follow it;
// every refusal and No puts the bar back and writes nothing.
#include "support/board_e2e.h"
#include "support/forwarding_user_interface.h"

#include "actions/action_strings.h"
#include "app/erp_link.h"
#include "app/wait_window.h"
#include "board/board_values.h"
#include "commands/board_strings.h"
#include "data/write_messages.h"
#include "dialogs/progress_dlg.h"
#include "erp/erp_session.h"
#include "platform/ui/user_interface.h"
#include "queue/queue_list_ctrl.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"
#include "standins/common/standin.h"
#include "support/test_time.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using board::ParseDateText;

QString Text(const CDateTime& t) { return board::DateText(t); }
std::string Seconds(const CDateTime& t) { return std::to_string(static_cast<long>(ToCTime(t))); }

// Counts the progress windows shown while it lives.
class CProgressWatch : public QObject {
public:
    CProgressWatch() { qApp->installEventFilter(this); }
    ~CProgressWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<CProgressDlg*>(object)) ++shown;
        return false;
    }
};

class BoardMoveEndToEnd : public testsupport::BoardEndToEnd {
protected:
    // What a bar shows, to compare before and after.
    struct SBarPlace {
        int row;
        QString start, finish;
        bool operator==(const SBarPlace&) const = default;
    };
    SBarPlace Place(int bar) { return {Board().GetBarRow(bar), Board().GetBarStart(bar), Board().GetBarFinish(bar)}; }

    // The control's events of a gesture that left the bar in row at start
    // and finish, in the order the control raises them.
    void Gesture(int bar, int row, const CDateTime& start, const CDateTime& finish, bool finishEdge = false)
    {
        View().OnBarMoveBegin(bar);
        Board().SetBarRow(bar, row);
        Board().SetBarStart(bar, Text(start));
        Board().SetBarFinish(bar, Text(finish));
        if (finishEdge) View().OnBarFinishChange(bar);
        View().OnBarMoved(bar);
        View().OnBarMoveEnd(bar);
    }
    // The same gesture shifting the bar by minutes.
    void Shift(int bar, int row, int minutes)
    {
        const double d = minutes / 1440.0;
        const CDateTime s = ParseDateText(Board().GetBarStart(bar)), f = ParseDateText(Board().GetBarFinish(bar));
        Gesture(bar, row, CDateTime(s.Value() + d, EDateStatus::Valid), CDateTime(f.Value() + d, EDateStatus::Valid));
    }
    int OtherRow(int bar)
    {
        const int row = Board().GetBarRow(bar);
        return row + 1 < Board().GetRowCount() ? row + 1 : row - 1;
    }
    // The first bar of the first planned activity of the list.
    int FirstPlannedBar()
    {
        for (const CPlannedActivityRecord& p : Doc().m_plannedActivities) {
            const std::vector<int> bars = Board().BarsWithKey1(QString::fromStdString(p.ccfg));
            if (!bars.empty()) return bars.front();
        }
        return -1;
    }
    bool Called(const std::string& function) { return !ErpCalls(function).empty(); }
    bool Shown(int id)
    {
        const std::vector<int> ids = m_script.MessageIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

// The same moves with the board loaded in either dialect (true: Oracle):
// each reads the item again before it asks the ERP, and reads back what
// the ERP then holds.
class BoardMoveInDialect : public BoardMoveEndToEnd, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BoardMoveEndToEnd::SetUp();
        if (!HasFatalFailure() && GetParam()) SpeakOracle();
    }
};

} // namespace

// The planner drags an order to another engineer at 14:00 and answers Yes.
TEST_P(BoardMoveInDialect, AnOrderDraggedToAnotherEngineerFollowsTheErpIntoTheDatabaseAndTheBoard)
{
    Show(kOrdersByEngineer);
    const int bar = FindBar("XR2");
    ASSERT_GE(bar, 0);
    const int target = Board().FindEngineerRow("E00002");
    ASSERT_GE(target, 0);
    // Another planner has the same board open.
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(other);
    ClearErpCalls();

    // Press on the bar, move to the other row and three hours later, release.
    Board().SetTopRow(0);
    const QPoint from = BarPoint(bar);
    Board().SetTopRow(0);
    QCoreApplication::processEvents();
    const QPoint press(from.x(), Board().RowTop(Board().GetBarRow(bar)) + Board().RowHeightPx() / 2);
    const int y = Board().RowTop(target) + Board().RowHeightPx() / 2;
    const CDateTime t0 = ParseDateText(Board().DateFromPoint(press.x(), press.y()));
    // The drag moves in half hours: the pixel nearest three hours later lands on 14:00.
    ASSERT_TRUE(Board().SetGridIntervalText(QStringLiteral("30 Min")));
    int x = -1;
    double best = 1.0;
    for (int cx = press.x(); cx < Board().viewport()->width(); ++cx) {
        const double off = std::abs(ParseDateText(Board().DateFromPoint(cx, y)).Value() - t0.Value() - 3.0 / 24);
        if (off < best) best = off, x = cx;
    }
    ASSERT_LT(best, 0.25 / 24) << "three hours are not on screen";
    Board().StartFlashing(bar);
    ASSERT_TRUE(Board().IsFlashing(bar));
    QTest::mousePress(Board().viewport(), Qt::LeftButton, Qt::NoModifier, press);
    const QPoint to(x, y);
    for (int step = 1; step <= 4; ++step) MoveTo(press + (to - press) * step / 4);
    Release(to);

    const CDateTime start(2024, 3, 5, 14, 0, 0), finish(2024, 3, 5, 16, 0, 0);
    const std::vector<std::string> calls = ErpCalls("rescheduleorder");
    ASSERT_FALSE(calls.empty()) << ::testing::PrintToString(ErpCalls());
    const std::string& call = calls.back();
    for (const std::string& part : {std::string("XR2"), std::string("E00001"), std::string("E00002"), Seconds(start),
                                    Seconds(finish), std::to_string(Doc().m_erp->Session()->GetCompany())})
        EXPECT_NE(call.find(part), std::string::npos) << part << " in " << call;

    // The database holds what the ERP holds, with the audit rows.
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(Column("SELECT to_char(pstm, 'HH24:MI') || to_char(pftm, '-HH24:MI') FROM tssoc200 WHERE orno = 'XR2'"),
              "14:00-16:00");
    EXPECT_EQ(Column("SELECT action FROM tssoc200_audit WHERE orno = 'XR2'"), "U");
    EXPECT_EQ(Column("SELECT abs(extract(epoch FROM time - (now() AT TIME ZONE 'UTC'))) < 300 FROM tssoc200_audit "
                     "WHERE orno = 'XR2'"),
              "1");
    EXPECT_EQ(Column("SELECT count(*) FROM tssoc206 WHERE orno = 'XR2' AND emno = 'E00002' AND "
                     "to_char(pstm, 'HH24:MI') = '14:00'"),
              "1");
    EXPECT_NE(Column("SELECT count(*) FROM tssoc206_audit WHERE orno = 'XR2'"), "0");

    // The board shows the ERP's answer, and the document's list holds it.
    EXPECT_EQ(Board().GetBarRow(bar), target);
    EXPECT_EQ(Board().GetBarStart(bar), Text(start));
    EXPECT_EQ(Board().GetBarFinish(bar), Text(finish));
    // A stored move leaves the flashing alone: the planner or the next view
    // layout stops it.
    EXPECT_TRUE(Board().IsFlashing(bar));
    COrderRecord listed;
    listed.orno = Board().GetBarKey(bar).toStdString();
    ASSERT_TRUE(Doc().m_boardOrders.Find(listed));
    EXPECT_EQ(QString::fromStdString(listed.emno).trimmed(), "E00002");
    EXPECT_FALSE(Shown(IDS_ORDER_NOT_SAVED));

    // The other planner sees it after Get Latest Data, exactly once.
    ASSERT_EQ(other->Board().BarsWithKey1(QStringLiteral("XR2")).size(), 1u);
    other->frame->OnGetLatestData();
    QCoreApplication::processEvents();
    const std::vector<int> seen = other->Board().BarsWithKey1(QStringLiteral("XR2"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(other->Board().GetBarRow(seen[0]), other->Board().FindEngineerRow("E00002"))
        << ::testing::PrintToString(m_script.MessageIds()) << " "
        << Scalar("SELECT string_agg(orno || ' ' || time || ' ' || action, ',') FROM tssoc200_audit");
    EXPECT_EQ(other->Board().GetBarStart(seen[0]), Text(start));
    EXPECT_EQ(other->frame->m_bBusy, 0);
}

// The column keeps trailing blanks as data: a move writes the order's
// activities back with their descriptions as they were read.
TEST_F(BoardMoveEndToEnd, AMovedOrdersActivitiesKeepTheirDescriptionsAsStored)
{
    ASSERT_TRUE(Exec("UPDATE tssoc210 SET dsca = 'ab ' WHERE orno = 'XR2'"));
    Show(kOrdersByEngineer);
    const CDateTime start(2024, 3, 5, 14, 0, 0);
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), start);
    ASSERT_TRUE(Called("rescheduleorder"));
    ASSERT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_NE(Column("SELECT count(*) FROM tssoc210_audit WHERE orno = 'XR2'"), "0");
    EXPECT_EQ(Scalar("SELECT string_agg(dsca || '|', '') FROM tssoc210 WHERE orno = 'XR2'"), "ab |");
}

// Every way a move can end without the ERP's yes leaves the bar where it was
// saved, writes nothing and leaves the main window idle.
TEST_F(BoardMoveEndToEnd, APutBackLeavesTheBarAtItsSavedPlaceAndWritesNothing)
{
    enum EMove { kOtherEngineer, kSameRow, kOtherRow };
    struct SCase {
        const char* name;
        int viewType;
        const char* orno;  // nullptr: the first planned activity
        int acln;
        EMove move;
        std::vector<int> answers;  // to the questions, in order; then Yes
        const char* erpFunction;   // scripted answer of this call, or nullptr
        const char* erpReturn;
        int message;  // string id shown, 0 none expected
        bool erpCalled;
    };
    const SCase cases[] = {
        {"No to Save Order?", kOrdersByEngineer, "XR2", -1, kOtherEngineer, {ui::kIdNo}, nullptr, nullptr, 0, false},
        {"No to the overlap",
         kOrdersByEngineer,
         "XR2",
         -1,
         kSameRow,
         {ui::kIdYes, ui::kIdNo},
         nullptr,
         nullptr,
         0,
         false},
        {"ERP -1",
         kOrdersByEngineer,
         "XR2",
         -1,
         kOtherEngineer,
         {},
         "rescheduleorder",
         "-1",
         IDS_ORDER_NOT_SAVED,
         true},
        {"ERP 1", kOrdersByEngineer, "XR2", -1, kOtherEngineer, {}, "rescheduleorder", "1", IDS_ORDER_NOT_SAVED, true},
        {"ERP 7", kOrdersByEngineer, "XR2", -1, kOtherEngineer, {}, "rescheduleorder", "7", IDS_ORDER_NOT_SAVED, true},
        {"ERP blank",
         kOrdersByEngineer,
         "XR2",
         -1,
         kOtherEngineer,
         {},
         "rescheduleorder",
         "",
         IDS_ORDER_NOT_SAVED,
         true},
        {"row change",
         kOrdersByConfiguration,
         "XR2",
         -1,
         kOtherRow,
         {},
         nullptr,
         nullptr,
         IDS_ORDER_BETWEEN_CONFIGURATIONS,
         false},
        {"other object",
         kActivitiesByObjects,
         "XR1",
         10,
         kOtherRow,
         {},
         nullptr,
         nullptr,
         IDS_ACTIVITY_BETWEEN_OBJECTS,
         false},
        {"ERP 10 in objects",
         kActivitiesByObjects,
         "XR1",
         10,
         kSameRow,
         {},
         "rescheduleactivity",
         "10",
         IDS_ORDER_NOT_SAVED,
         true},
        {"other configuration",
         kPlannedActivitiesByConfiguration,
         nullptr,
         0,
         kOtherRow,
         {},
         nullptr,
         nullptr,
         IDS_PLANNED_BETWEEN_CONFIGURATIONS,
         false},
        {"other object",
         kPlannedActivitiesByObjects,
         nullptr,
         0,
         kOtherRow,
         {},
         nullptr,
         nullptr,
         IDS_PLANNED_BETWEEN_OBJECTS,
         false},
    };
    int shown = -1;
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in view type " + std::to_string(c.viewType));
        if (c.viewType != shown) Show(shown = c.viewType);
        const int bar = c.orno ? FindBar(c.orno, c.acln) : FirstPlannedBar();
        ASSERT_GE(bar, 0);
        const int row = c.move == kOtherEngineer ? Board().FindEngineerRow("E00002")
                        : c.move == kOtherRow    ? OtherRow(bar)
                                                 : Board().GetBarRow(bar);
        ASSERT_GE(row, 0);
        for (int answer : c.answers) m_script.AnswerNextMessage(answer);
        if (c.erpFunction) ScriptErp(c.erpFunction, {{"return", c.erpReturn}});
        ClearErpCalls();
        const size_t messagesBefore = m_script.Messages().size();
        const SWriteMark writes = MarkWrites();
        const SBarPlace before = Place(bar);

        Shift(bar, row, c.move == kSameRow ? 30 : 180);

        EXPECT_TRUE(Place(bar) == before) << Place(bar).row << " " << Place(bar).start.toStdString();
        EXPECT_TRUE(NothingWrittenSince(writes));
        EXPECT_EQ(Frame().m_bBusy, 0);
        EXPECT_EQ(View().m_bStartChanged + View().m_bFinishChanged, 0);
        EXPECT_EQ(!ErpCalls().empty(), c.erpCalled) << ::testing::PrintToString(ErpCalls());
        const std::vector<ui::CScriptedUserInterface::CShownMessage> messages = m_script.Messages();
        ASSERT_GT(messages.size(), messagesBefore);
        if (c.message) {
            EXPECT_EQ(messages.back().request.id, c.message);
        }
        ClearErpScript();
    }
}

// A bar that shows the actual times is asked about and sent to the ERP like
// any other, with the planned times; the bar then shows what the ERP holds.
TEST_F(BoardMoveEndToEnd, ABarShowingActualTimesIsMovedLikeAnyOther)
{
    struct SCase {
        int viewType;
        int acln;
        int question;
        const char* call;
    };
    const SCase cases[] = {{kOrdersByEngineer, -1, IDS_SAVE_ORDER, "rescheduleorder"},
                           {kActivitiesByEngineer, 10, IDS_SAVE_ACTIVITY, "rescheduleactivity"}};
    const CDateTime plannedStart(2024, 3, 5, 14, 0, 0), plannedFinish(2024, 3, 5, 16, 0, 0);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.viewType);
        Show(c.viewType);
        const int bar = FindBar("XC1", c.acln);
        ASSERT_GE(bar, 0);
        ASSERT_EQ(Board().GetBarFinish(bar), Text(CDateTime(2024, 3, 5, 15, 0, 0))) << "the bar shows the actual times";
        ClearErpCalls();
        const size_t before = m_script.Messages().size();

        Shift(bar, Board().FindEngineerRow("E00002"), 60);

        const std::vector<ui::CScriptedUserInterface::CShownMessage> messages = m_script.Messages();
        ASSERT_GT(messages.size(), before);
        EXPECT_NE(messages[before].request.text.find(strings::Load(c.question)), std::string::npos)
            << messages[before].request.text;
        EXPECT_FALSE(Shown(IDS_ORDER_CANNOT_BE_MOVED) || Shown(IDS_ACTIVITY_CANNOT_BE_MOVED));
        const std::vector<std::string> calls = ErpCalls(c.call);
        ASSERT_FALSE(calls.empty()) << ::testing::PrintToString(ErpCalls());
        const std::string& call = calls.back();
        EXPECT_NE(call.find(Seconds(plannedStart) + "," + Seconds(plannedFinish)), std::string::npos) << call;
        EXPECT_EQ(Frame().m_bBusy, 0);
    }
}

// A bar let go over the engineer table, the header or the queue pane chose
// no row and time of the chart: it goes back as Escape puts it back, with no
// question, no ERP call and nothing written.
TEST_F(BoardMoveEndToEnd, ABarDroppedOutsideTheChartGoesBackAndAsksNothing)
{
    Show(kOrdersByEngineer);
    const int bar = FindBar("XR2");
    ASSERT_GE(bar, 0);
    const int row = Board().FindEngineerRow("E00002");
    ASSERT_GE(row, 0);
    const SBarPlace before = Place(bar);
    const SWriteMark writes = MarkWrites();
    const size_t messages = m_script.Messages().size();
    Board().SetTopRow(0);
    QCoreApplication::processEvents();
    const int rowY = Board().RowTop(row) + Board().RowHeightPx() / 2;
    QWidget* queue = Queue().List()->viewport();
    const std::pair<const char*, QPoint> drops[] = {
        {"engineer table", QPoint(Board().ChartLeft() / 2, rowY)},
        {"header", QPoint(Board().ChartLeft() + 200, 10)},
        {"queue pane", Board().viewport()->mapFromGlobal(queue->mapToGlobal(queue->rect().center()))},
    };
    for (const auto& [name, to] : drops) {
        SCOPED_TRACE(name);
        ClearErpCalls();
        DragBarTo(bar, to);
        EXPECT_TRUE(Place(bar) == before) << Place(bar).row << " " << Place(bar).start.toStdString();
        EXPECT_EQ(m_script.Messages().size(), messages);
        EXPECT_TRUE(ErpCalls().empty()) << ::testing::PrintToString(ErpCalls());
        EXPECT_TRUE(NothingWrittenSince(writes));
        EXPECT_EQ(Frame().m_bBusy, 0);
    }
}

// The time-window line stands above the question in one box, and Yes saves.
TEST_F(BoardMoveEndToEnd, ATimeWindowWarningAsksOnceAndYesStillSaves)
{
    Show(kOrdersByEngineer);
    struct SCase {
        CDateTime start, finish;
        const char* warning;
    };
    const SCase cases[] = {
        {CDateTime(2024, 3, 5, 6, 0, 0), CDateTime(2024, 3, 5, 8, 0, 0), "earlier than the Earliest Start Time."},
        {CDateTime(2024, 3, 5, 17, 0, 0), CDateTime(2024, 3, 5, 19, 0, 0), "later than the Latest Finish Time."},
    };
    for (const SCase& c : cases) {
        const int bar = FindBar("XR2");
        ASSERT_GE(bar, 0);
        const size_t before = m_script.Messages().size();
        Gesture(bar, Board().FindEngineerRow("E00003"), c.start, c.finish);
        const std::vector<ui::CScriptedUserInterface::CShownMessage> messages = m_script.Messages();
        ASSERT_GT(messages.size(), before);
        const std::string question = messages[before].request.text;
        EXPECT_NE(question.find(c.warning), std::string::npos) << question;
        EXPECT_NE(question.find("\nSave Order?"), std::string::npos) << question;
        EXPECT_EQ(Column("SELECT to_char(pstm, 'HH24:MI') FROM tssoc200 WHERE orno = 'XR2'"),
                  Text(c.start).mid(11, 5).toStdString());
        EXPECT_EQ(Board().GetBarStart(bar), Text(c.start));
    }
}

TEST_P(BoardMoveInDialect, ActivitiesAreHandedOverWithTheErpsAnswer)
{
    Show(kActivitiesByEngineer);
    // A return of 10 saves in the engineer rows: the line goes to E00002.
    int bar = FindBar("XR2", 10);
    ASSERT_GE(bar, 0);
    const int target = Board().FindEngineerRow("E00002");
    ScriptErp("rescheduleactivity", {{"return", "10"}});
    ClearErpCalls();
    CProgressWatch progress;
    Shift(bar, target, 180);
    EXPECT_TRUE(Called("rescheduleactivity"));
    EXPECT_FALSE(Shown(IDS_ORDER_NOT_SAVED));
    EXPECT_EQ(progress.shown, 0);
    EXPECT_EQ(Board().GetBarRow(bar), target);
    EXPECT_EQ(Board().GetBarStart(bar), Text(CDateTime(2024, 3, 5, 14, 0, 0)));
    EXPECT_EQ(Column("SELECT emno FROM tssoc206 WHERE orno = 'XR2' AND acln = 10"), "E00002");
    EXPECT_EQ(Column("SELECT to_char(pstm, 'HH24:MI') FROM tssoc206 WHERE orno = 'XR2' AND acln = 10"), "14:00");
    EXPECT_EQ(Column("SELECT action FROM tssoc210_audit WHERE orno = 'XR2' AND acln = 10"), "U");
    CActivityRecord listed;
    listed.orno = Board().GetBarKey(bar).toStdString();
    listed.acln = 10;
    ASSERT_TRUE(Doc().m_boardActivities.Find(listed));
    EXPECT_EQ(QString::fromStdString(listed.emno).trimmed(), "E00002");

    // An engineer who already holds a line of the activity: told, and the
    // ERP is not asked.
    bar = FindBar("XT1", 10);
    ASSERT_GE(bar, 0);
    const SBarPlace before = Place(bar);
    const int other = Board().GetBarRow(bar) == Board().FindEngineerRow("E00001") ? Board().FindEngineerRow("E00002")
                                                                                  : Board().FindEngineerRow("E00001");
    ClearErpCalls();
    const SWriteMark writes = MarkWrites();
    Shift(bar, other, 60);
    EXPECT_TRUE(Shown(IDS_ACTIVITY_ALREADY_ASSIGNED));
    EXPECT_TRUE(ErpCalls().empty()) << ::testing::PrintToString(ErpCalls());
    EXPECT_TRUE(Place(bar) == before);
    EXPECT_TRUE(NothingWrittenSince(writes));

    // The object rows open the progress window while they check.
    Show(kActivitiesByObjects);
    bar = FindBar("XR1", 10);
    ASSERT_GE(bar, 0);
    Shift(bar, Board().GetBarRow(bar), 60);
    EXPECT_EQ(progress.shown, 1);
    EXPECT_EQ(Column("SELECT to_char(pstm, 'HH24:MI') FROM tssoc210 WHERE orno = 'XR1' AND acln = 10"), "11:00");
    EXPECT_EQ(Board().GetBarStart(bar), Text(CDateTime(2024, 3, 5, 11, 0, 0)));
}

TEST_P(BoardMoveInDialect, PlannedActivitiesMoveOrResizeThroughTheirOwnCalls)
{
    Show(kPlannedActivitiesByConfiguration);
    const int bar = FirstPlannedBar();
    ASSERT_GE(bar, 0);
    CPlannedActivityRecord planned;
    Board().GetPlannedActivityBar(bar, &planned);
    const std::string where = "FROM tsspc200 WHERE ccfg = '" + planned.ccfg + "' AND crac = '" + planned.crac +
                              "' AND aseq = " + std::to_string(planned.aseq);
    const int auditRows = static_cast<int>(AuditRows("tssoc200_audit").size() + AuditRows("tssoc210_audit").size());
    const CDateTime start = ParseDateText(Board().GetBarStart(bar)), finish = ParseDateText(Board().GetBarFinish(bar));
    const double hour = 1.0 / 24;

    // The finish edge dragged an hour later: the ERP keeps the new span.
    ClearErpCalls();
    Gesture(bar, Board().GetBarRow(bar), start, CDateTime(finish.Value() + hour, EDateStatus::Valid), true);
    EXPECT_TRUE(Called("rescheduleplannedactivitywithduration")) << ::testing::PrintToString(ErpCalls());
    EXPECT_EQ(Board().GetBarFinish(bar), Text(CDateTime(finish.Value() + hour, EDateStatus::Valid)));
    EXPECT_EQ(Column("SELECT to_char(pfct, 'YYYY-MM-DD HH24:MI:SS') " + where),
              Text(CDateTime(finish.Value() + hour, EDateStatus::Valid)).toStdString());

    // A move of the whole bar keeps its duration.
    ClearErpCalls();
    Shift(bar, Board().GetBarRow(bar), 60);
    EXPECT_TRUE(Called("rescheduleplannedactivity")) << ::testing::PrintToString(ErpCalls());
    for (const std::string& call : ErpCalls()) EXPECT_EQ(call.find("withduration("), std::string::npos) << call;
    EXPECT_EQ(Column("SELECT to_char(psct, 'YYYY-MM-DD HH24:MI:SS') " + where),
              Text(CDateTime(start.Value() + hour, EDateStatus::Valid)).toStdString());
    EXPECT_EQ(static_cast<int>(AuditRows("tssoc200_audit").size() + AuditRows("tssoc210_audit").size()), auditRows);
    CPlannedActivityRecord listed = planned;
    ASSERT_TRUE(Doc().m_plannedActivities.Find(listed));
    EXPECT_EQ(Text(listed.psct), Text(CDateTime(start.Value() + hour, EDateStatus::Valid)));
}

// Today with a 15-minute grid: a left press aligns the bar down (start and
// finish together); without a saved move the release puts it back exactly.
TEST_F(BoardMoveEndToEnd, TheGridSnapOfAPressIsUndoneByTheReleaseInEveryView)
{
    struct SSnap {
        const char* start;
        const char* snapped;
    };
    const SSnap snaps[] = {{"2024-03-05 10:07:30", "2024-03-05 10:00:00"},
                           {"2024-03-05 10:15:00", "2024-03-05 10:15:00"},
                           {"2024-03-05 10:29:59", "2024-03-05 10:15:00"}};
    for (int view : {kOrdersByEngineer, kOrdersByConfiguration, kActivitiesByEngineer, kActivitiesByObjects,
                     kPlannedActivitiesByConfiguration, kPlannedActivitiesByObjects}) {
        SCOPED_TRACE(view);
        Show(view);
        Doc().m_nCurTimescale = 0;
        Doc().m_settings.grid = 3;
        const int bar = IsPlannedActivityView(view) ? FirstPlannedBar() : FindBar("XR2", IsOrderView(view) ? -1 : 10);
        ASSERT_GE(bar, 0);
        const SWriteMark writes = MarkWrites();
        for (const SSnap& s : snaps) {
            SCOPED_TRACE(s.start);
            Board().SetBarStart(bar, s.start);
            Board().SetBarFinish(bar, "2024-03-05 12:00:00");
            const QPoint p = BarPoint(bar);
            const double shift = ParseDateText(QString(s.snapped)).Value() - ParseDateText(QString(s.start)).Value();
            QTest::mousePress(Board().viewport(), Qt::LeftButton, Qt::NoModifier, p);
            EXPECT_EQ(Board().GetBarStart(bar), s.snapped);
            EXPECT_EQ(Board().GetBarFinish(bar),
                      Text(CDateTime(ParseDateText(QStringLiteral("2024-03-05 12:00:00")).Value() + shift,
                                     EDateStatus::Valid)));
            QTest::mouseRelease(Board().viewport(), Qt::LeftButton, Qt::NoModifier, p);
            EXPECT_EQ(Board().GetBarStart(bar), s.start);
            EXPECT_EQ(Board().GetBarFinish(bar), "2024-03-05 12:00:00");
        }
        // The right button never snaps.
        Board().SetBarStart(bar, "2024-03-05 10:07:30");
        const QPoint p = BarPoint(bar);
        QTest::mousePress(Board().viewport(), Qt::RightButton, Qt::NoModifier, p);
        EXPECT_EQ(Board().GetBarStart(bar), "2024-03-05 10:07:30");
        QTest::mouseRelease(Board().viewport(), Qt::RightButton, Qt::NoModifier, p);
        EXPECT_TRUE(NothingWrittenSince(writes));
    }
    // Another timescale, or no grid: no snap.
    Show(kOrdersByEngineer);
    const int bar = FindBar("XR2");
    ASSERT_GE(bar, 0);
    for (auto [timescale, grid] : {std::pair{1, 3}, std::pair{0, 0}}) {
        Doc().m_nCurTimescale = timescale;
        Doc().m_settings.grid = grid;
        Board().SetBarStart(bar, "2024-03-05 10:07:30");
        const QPoint p = BarPoint(bar);
        QTest::mousePress(Board().viewport(), Qt::LeftButton, Qt::NoModifier, p);
        EXPECT_EQ(Board().GetBarStart(bar), "2024-03-05 10:07:30") << timescale << " " << grid;
        QTest::mouseRelease(Board().viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
}

// Once the ERP has said yes there is no way back: a write the database
// refuses, or a refresh the ERP does not answer, is told to the planner once,
// and the board still shows the ERP's plan.
TEST_F(BoardMoveEndToEnd, AFailureAfterTheErpAcceptedIsToldAndNothingIsUndone)
{
    Show(kOrdersByEngineer);
    const int target = Board().FindEngineerRow("E00003");
    ASSERT_GE(target, 0);
    struct SCase {
        const char* name;
        bool refuseOrderRows;        // the database refuses the order's row
        const char* unansweredCall;  // the ERP fails this refresh every time it is asked, or nullptr
        int told;                    // what the planner is told
    };
    const SCase cases[] = {{"database refuses", true, nullptr, IDS_ERP_CHANGE_NOT_IN_DATABASE},
                           {"refresh unanswered", false, "Get.All.Activities.Details", IDS_ERP_RESULT_NOT_READ}};
    int hours = 1;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the board as the database holds it: after a
        // refused write the board shows a plan the database lacks, and a
        // move from there starts from a record nobody stored.
        Show(kOrdersByEngineer);
        ASSERT_TRUE(Exec(c.refuseOrderRows
                             ? "CREATE OR REPLACE FUNCTION e2e_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ "
                               "BEGIN RAISE EXCEPTION 'refused'; END $$; "
                               "CREATE TRIGGER e2e_refuse BEFORE UPDATE ON tssoc200 FOR EACH ROW "
                               "EXECUTE FUNCTION e2e_refuse()"
                             : "DROP TRIGGER IF EXISTS e2e_refuse ON tssoc200"));
        if (&c != &cases[0]) {
            // The case before left the database behind the ERP: this one
            // starts from the database as the ERP holds it.
            COrderRecord xr2;
            xr2.orno = "XR2";
            SOrderFromErp inErp;
            ASSERT_TRUE(Doc().AskErpForOrder(xr2, kErpOrderRow | kErpOrderLines, inErp));
            ASSERT_TRUE(Doc().m_data.Write(inErp));
            Show(kOrdersByEngineer);
        }
        if (c.unansweredCall) ScriptErp(c.unansweredCall, {{"return", "-1"}}, 0);
        const int bar = FindBar("XR2");
        ASSERT_GE(bar, 0);
        const CDateTime start(2024, 3, 5, 12 + hours, 0, 0), finish(2024, 3, 5, 14 + hours, 0, 0);
        ++hours;
        const size_t before = m_script.Messages().size();
        Gesture(bar, target, start, finish);
        int told = 0;
        const std::vector<ui::CScriptedUserInterface::CShownMessage> messages = m_script.Messages();
        for (size_t i = before; i < messages.size(); ++i) told += messages[i].request.id == c.told;
        EXPECT_EQ(told, 1);
        EXPECT_EQ(Board().GetBarRow(bar), target);
        EXPECT_EQ(Board().GetBarStart(bar), Text(start));
        EXPECT_EQ(View().m_bMoveHandled, 1);
        ClearErpScript();
    }
}

TEST_F(BoardMoveEndToEnd, ActivitiesByOrderSavesAReturnOfTenAsTheEngineerRowsDo)
{
    Show(kOrdersByEngineer);
    View().OnBarClick(FindBar("XR1"));
    Frame().m_bOrderFromFind = 0;
    Frame().OnViewActivitiesByOrder();
    QCoreApplication::processEvents();
    ASSERT_EQ(Frame().m_nViewType, kActivitiesByOrder);
    const int bar = FindBar("XR1", 10);
    ASSERT_GE(bar, 0);
    ScriptErp("rescheduleactivity", {{"return", "10"}});
    Shift(bar, Board().GetBarRow(bar), 60);
    EXPECT_FALSE(Shown(IDS_ORDER_NOT_SAVED));
    EXPECT_EQ(Board().GetBarStart(bar), Text(CDateTime(2024, 3, 5, 11, 0, 0)));
    EXPECT_EQ(Column("SELECT to_char(pstm, 'HH24:MI') FROM tssoc206 WHERE orno = 'XR1' AND asln = 2"), "11:00");
}

// A planned activity moved into a crowd of ten: its row gets the
// over-capacity block at once, without a reload.
TEST_F(BoardMoveEndToEnd, AMovedPlannedActivityRecomputesTheOverCapacityBlocks)
{
    Show(kPlannedActivitiesByConfiguration);
    int bar = FirstPlannedBar();
    ASSERT_GE(bar, 0);
    const QString ccfg = Board().GetBarKey(bar), crac = Board().GetBarKey2(bar), aseq = Board().GetBarKey3(bar);
    // Ten more of its configuration on Thursday 10:00-12:00 (only the board knows them).
    ASSERT_TRUE(Exec("CREATE TEMP TABLE cap AS SELECT * FROM tsspc200 WHERE ccfg = '" + ccfg.toStdString() +
                     "' AND crac = '" + crac.toStdString() + "' AND aseq = " + aseq.toStdString() +
                     "; UPDATE cap SET esct = '2024-03-07 00:00', psct = '2024-03-07 10:00', "
                     "pfct = '2024-03-07 12:00', lfct = '2024-03-08 00:00'; "
                     "INSERT INTO tsspc200 SELECT ccfg, 'CAP' || g, g, dsca, px05, cagr, cstp, cwoc, px09, crob, oseq, "
                     "esct, psct, pfct, lfct, clst, px17, px18, adur, trtm, skla, sklb, sklc, px24, appo, stat, px27, "
                     "px28, px29, px30, px31, px32, px33, orno, acln, px36 FROM cap, generate_series(1, 10) g"));
    Show(kPlannedActivitiesByConfiguration);
    bar = -1;
    for (int b : Board().BarsWithKey1(ccfg))
        if (Board().GetBarKey2(b) == crac && Board().GetBarKey3(b) == aseq) bar = b;
    ASSERT_GE(bar, 0);
    const int row = Board().GetBarRow(bar);
    const CDateTime from(2024, 3, 7, 10, 0, 0), to(2024, 3, 7, 12, 0, 0);
    auto blocksAtCrowd = [&] {
        int n = 0;
        for (int i = 0; i < Board().GetTimeBlockCount(); ++i)
            if (Board().GetTimeBlockRow(i) == row && ParseDateText(Board().GetTimeBlockStart(i)).Value() < to.Value() &&
                ParseDateText(Board().GetTimeBlockFinish(i)).Value() > from.Value())
                ++n;
        return n;
    };
    ASSERT_EQ(blocksAtCrowd(), 0);
    Gesture(bar, row, from, to);
    ASSERT_EQ(Board().GetBarStart(bar), Text(from));
    EXPECT_GE(blocksAtCrowd(), 1);
}

// Planner A moves an order; planner B, whose board still shows it where it
// was, moves it too. B's move must not undo A's in the ERP.
TEST_F(BoardMoveEndToEnd, AMoveFromABoardAnotherPlannerOutdatedChangesNothingAndShowsTheOrderAsStored)
{
    Show(kOrdersByEngineer);
    std::unique_ptr<SSecondBoard> b = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(b);
    b->frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b->frame.get()));
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    ASSERT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");

    ClearErpCalls();
    const SWriteMark writes = MarkWrites();
    const std::vector<int> stale = b->Board().BarsWithKey1(QStringLiteral("XR2"));
    ASSERT_EQ(stale.size(), 1u);
    ASSERT_EQ(b->Board().GetBarRow(stale[0]), b->Board().FindEngineerRow("E00001"));
    b->DragBar(stale[0], b->Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));

    ASSERT_FALSE(m_script.MessageIds().empty());
    EXPECT_EQ(m_script.MessageIds().back(), IDS_CHANGED_ELSEWHERE);
    EXPECT_FALSE(Called("rescheduleorder")) << ::testing::PrintToString(ErpCalls());
    EXPECT_TRUE(NothingWrittenSince(writes));
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(Column("SELECT string_agg(DISTINCT trim(emno), ',') FROM tssoc206 WHERE orno = 'XR2'"), "E00002");
    // B's board shows A's move, as Get Latest Data would.
    const std::vector<int> shown = b->Board().BarsWithKey1(QStringLiteral("XR2"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(b->Board().GetBarRow(shown[0]), b->Board().FindEngineerRow("E00002"));
    const CDateTime shownStart = ParseDateText(b->Board().GetBarStart(shown[0]));
    EXPECT_EQ(QString::asprintf("%02d:%02d", shownStart.GetHour(), shownStart.GetMinute()).toStdString(),
              Column("SELECT to_char(pstm, 'HH24:MI') FROM tssoc200 WHERE orno = 'XR2'"));
    COrderRecord listed;
    listed.orno = b->Board().GetBarKey(shown[0]).toStdString();
    ASSERT_TRUE(b->doc->m_boardOrders.Find(listed));
    EXPECT_EQ(QString::fromStdString(listed.emno).trimmed(), "E00002");
    EXPECT_EQ(b->frame->m_bBusy, 0);

    // From there B's move is an ordinary one.
    b->DragBar(shown[0], b->Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_TRUE(Called("rescheduleorder"));
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00003");
}

// The same for an engineer's line of an activity.
TEST_F(BoardMoveEndToEnd, AnActivityLineMovedFromAnOutdatedBoardChangesNothingAndShowsTheLineAsStored)
{
    Show(kActivitiesByEngineer);
    std::unique_ptr<SSecondBoard> b = OpenSecondBoard(kActivitiesByEngineer);
    ASSERT_TRUE(b);
    b->frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b->frame.get()));
    DragBar(FindBar("XR2", 10), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    ASSERT_EQ(Column("SELECT string_agg(trim(emno), ',') FROM tssoc206 WHERE orno = 'XR2' AND acln = 10"), "E00002");

    ClearErpCalls();
    const SWriteMark writes = MarkWrites();
    const std::vector<int> stale = b->Board().BarsWithKey1(QStringLiteral("XR2"));
    ASSERT_EQ(stale.size(), 1u);
    b->DragBar(stale[0], b->Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));

    ASSERT_FALSE(m_script.MessageIds().empty());
    EXPECT_EQ(m_script.MessageIds().back(), IDS_ACTIVITY_CHANGED_ELSEWHERE);
    EXPECT_FALSE(Called("rescheduleactivity")) << ::testing::PrintToString(ErpCalls());
    EXPECT_TRUE(NothingWrittenSince(writes));
    EXPECT_EQ(Column("SELECT string_agg(trim(emno), ',') FROM tssoc206 WHERE orno = 'XR2' AND acln = 10"), "E00002");
    const std::vector<int> shown = b->Board().BarsWithKey1(QStringLiteral("XR2"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(b->Board().GetBarRow(shown[0]), b->Board().FindEngineerRow("E00002"));
    int lines = 0;
    for (const CActivityRecord& a : b->doc->m_boardActivities)
        if (QString::fromStdString(a.orno).trimmed() == "XR2" && a.acln == 10) {
            ++lines;
            EXPECT_EQ(QString::fromStdString(a.emno).trimmed(), "E00002");
        }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(b->frame->m_bBusy, 0);
}

namespace {

// What the window looked like at each ERP call, taken on the window's thread
// just before the call goes out, and after each answered question.
class CWaitWatch : public QObject, public IErpSessionHost, public testsupport::CForwardingUserInterface {
public:
    struct SAtCall {
        bool waitCursor;
        std::string status;
        int paintsSinceAnswer;
    };
    CWaitWatch(QWidget& window, ui::CUserInterface& answers) : CForwardingUserInterface(answers), m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~CWaitWatch() override { qApp->removeEventFilter(this); }

    void BeginWaitCursor() override
    {
        const QCursor* cursor = QApplication::overrideCursor();
        auto* frame = qobject_cast<CMainFrame*>(&m_window);
        calls.push_back({cursor && cursor->shape() == Qt::WaitCursor,
                         frame ? testsupport::StatusMessage(*frame) : std::string(), m_paints - m_paintsAtAnswer});
    }
    void ShowLostConnection(const std::string&) override {}

    int MessageBox(const ui::CMessageBoxRequest& request) override
    {
        const int answer = m_answers.MessageBox(request);
        m_paintsAtAnswer = m_paints;
        return answer;
    }

    std::vector<SAtCall> calls;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Paint && widget && widget->window() == &m_window) ++m_paints;
        return false;
    }

private:
    QWidget& m_window;
    int m_paints = 0;
    int m_paintsAtAnswer = 0;
};

} // namespace

// The ERP answers on the window's thread: until it has, the window shows what
// it showed when the call went out.
TEST_F(BoardMoveEndToEnd, WhileTheErpIsAskedTheQuestionIsGoneAndTheWindowSaysItWaits)
{
    Show(kOrdersByEngineer);
    CWaitWatch watch(Frame(), m_script);
    CErpSession& erp = *Doc().m_erp->Session();
    struct SWatching {
        CErpSession& erp;
        ui::CUserInterface& script;
        ~SWatching()
        {
            ui::SetUserInterface(&script);
            erp.SetHost(nullptr);
        }
    } watching{erp, m_script};
    ui::SetUserInterface(&watch);
    erp.SetHost(&watch);
    const std::string statusBefore = testsupport::StatusMessage(Frame());
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));

    ASSERT_TRUE(Called("rescheduleorder"));
    ASSERT_FALSE(watch.calls.empty());
    for (const CWaitWatch::SAtCall& call : watch.calls) {
        EXPECT_TRUE(call.waitCursor);
        EXPECT_EQ(call.status, "Waiting for the ERP system...");
    }
    // The window was painted after "Save Order?" was answered, before the ERP
    // was asked.
    EXPECT_GT(watch.calls.front().paintsSinceAnswer, 0);
    // Both go with the answer: the status bar says again what it said before.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(testsupport::StatusMessage(Frame()), statusBefore);
}

namespace {

// Counts the planner's presses and keys that reach a widget.
class CInputCount : public QObject {
public:
    explicit CInputCount(QWidget& widget) : m_widget(widget) { m_widget.installEventFilter(this); }
    ~CInputCount() override { m_widget.removeEventFilter(this); }
    int reached = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::KeyPress || t == QEvent::Wheel) ++reached;
        return false;
    }

private:
    QWidget& m_widget;
};

CWaitWindow* ShownWaitWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* wait = qobject_cast<CWaitWindow*>(w); wait && wait->isVisible()) return wait;
    return nullptr;
}

} // namespace

// The ERP takes the move and its answer never comes (a short wait stands
// for its ten minutes, both tries included); it carries the move out later.
// Meanwhile the window is painted, names the ERP and how long it waited,
// and takes no input; afterwards the planner is told once that the outcome
// is not known, nothing is written, and the next move of the order starts
// from what the ERP then holds.
TEST_F(BoardMoveEndToEnd, AMoveTheErpNeverAnswersIsNeitherSavedNorNotSaved)
{
    Show(kOrdersByEngineer);
    const int bar = FindBar("XR2");
    ASSERT_GE(bar, 0);
    CErpSession& erp = *Doc().m_erp->Session();
    erp.SetWaitLimit(2500);
    standin::CScriptStep late;
    late.key = "rescheduleorder";
    late.delayMs = 6500;
    ASSERT_TRUE(m_erp.Control().Script(late));
    const SWriteMark writes = MarkWrites();
    const size_t messagesBefore = m_script.MessageIds().size();

    CInputCount board(Board()), viewport(*Board().viewport());
    std::vector<QString> shown;
    int paintsWhileWaiting = 0;
    int inputWhileWaiting = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        CWaitWindow* window = ShownWaitWindow();
        if (!window) return;
        if (shown.empty() || shown.back() != window->Text()) shown.push_back(window->Text());
        ++paintsWhileWaiting;
        const int before = board.reached + viewport.reached;
        QTest::keyClick(Board().viewport(), Qt::Key_Delete);
        QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, BarPoint(bar));
        inputWhileWaiting += board.reached + viewport.reached - before;
    });
    probe.start(300);
    DragBar(bar, Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    probe.stop();
    erp.SetWaitLimit(0);

    ASSERT_FALSE(shown.empty()) << "no window while the ERP did not answer";
    EXPECT_NE(shown.front().indexOf(QString::fromStdString(m_erp.Endpoint())), -1) << shown.front().toStdString();
    EXPECT_NE(shown.front().indexOf("No answer for 2 seconds"), -1) << shown.front().toStdString();
    // The seconds go on while it waits.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const QString& text) {
        return text.contains("No answer for 4 seconds");
    })) << shown.back().toStdString();
    EXPECT_GT(paintsWhileWaiting, 3);
    EXPECT_EQ(inputWhileWaiting, 0);
    EXPECT_EQ(ShownWaitWindow(), nullptr);

    const std::vector<int> all = m_script.MessageIds();
    const std::vector<int> ids(all.begin() + static_cast<long>(messagesBefore), all.end());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), IDS_ERP_OUTCOME_UNKNOWN), 1) << ::testing::PrintToString(ids);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), IDS_ORDER_NOT_SAVED), 0) << ::testing::PrintToString(ids);
    for (const auto& message : m_script.Messages())
        EXPECT_EQ(message.request.text.find("Lost connection"), std::string::npos);
    EXPECT_TRUE(NothingWrittenSince(writes));
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    EXPECT_EQ(Board().GetBarRow(bar), Board().FindEngineerRow("E00001"));
    EXPECT_EQ(Frame().m_bBusy, 0);

    // The ERP carries the move out after all.
    QElapsedTimer waited;
    waited.start();
    while (QString::fromStdString(ErpOrder("XR2").emno).trimmed() != "E00002" &&
           waited.elapsed() < testsupport::ScaledMs(std::chrono::seconds(5)))
        QTest::qWait(100);
    ASSERT_EQ(QString::fromStdString(ErpOrder("XR2").emno).trimmed(), "E00002");

    // The database lags behind the ERP: the next move sends nothing, and
    // the database and the board take what the ERP holds.
    ClearErpScript();
    ClearErpCalls();
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 14, 0, 0));
    EXPECT_TRUE(ErpCalls("rescheduleorder").empty());
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00002"));
    // The move after it goes through the ERP, and the database follows
    // what the ERP holds after it.
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 14, 0, 0));
    EXPECT_EQ(QString::fromStdString(ErpOrder("XR2").emno).trimmed(), "E00003");
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00003");
}

INSTANTIATE_TEST_SUITE_P(Dialects, BoardMoveInDialect, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Oracle" : "SqlServer");
                         });
