// Every road that sends an item's engineer, times or status to the ERP, run
// from a board (or with a clipboard record) another planner has outdated:
// the other planner's change is made in the database first, as a second
// data access would, while this board still shows the item as it read it.
// Nothing may be sent or written and nothing asked; the planner is told, and
// the board and the queue show the item as the database holds it.
#include "support/board_e2e.h"

#include "actions/action_strings.h"
#include "actions/place_on_row.h"
#include "actions/schedule_from_queue.h"
#include "actions/system_clipboard.h"
#include "app/frame_session.h"
#include "board/board_values.h"
#include "commands/action_codes.h"
#include "commands/board_strings.h"
#include "commands/clipboard_record.h"
#include "data/write_messages.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs user actions on board bars, queue rows and clipboard records through one parameterized
// GoogleTest body, one case for each row of kRoads. A case prepares the database, loads the board,
// lets Change() alter the stored rows behind it, runs the road, and then compares ERP calls,
// writes, message boxes and both panes with what is stored. The order matters: rows prepared
// before the load are known to the board, those altered after it are not. Rows with kNone are the
// counterpart, where the same roads must reach the ERP.
std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// Where the other planner put the item: engineer E00002, Tuesday 14:00-16:00.
const char* const kOtherEngineer = "E00002";
// The same instant as pstm in kOtherTimes. Change() writes the text and the test compares bar
// starts with this value, so the two have to be changed together.
const CDateTime kOtherStart(2024, 3, 5, 14, 0, 0);
// Spliced into the SET lists of tssoc200, tssoc206 and tssoc210, so each of them needs both
// columns. The INSERT statements in Change() repeat these times as literals and must stay in step.
const char* const kOtherTimes = "pstm = '2024-03-05 14:00', pftm = '2024-03-05 16:00'";

// Declared ahead because SRoad holds a function pointer taking a StaleRoads&, while StaleRoads in
// turn needs the complete SRoad as its parameter type.
class StaleRoads;

// The test body uses this to tell board from queue: whether a bar or a queue row is selected and
// whether QueueItem() picks the work. Order or activity is decided by SRoad::viewType, so a row
// must keep the two in agreement.
enum class ESubject { kBoardOrder, kBoardActivity, kQueueOrder, kQueueActivity };
// What the other planner did before this board's road ran.
enum class EChange {
    // Gave the order and all of its lines another engineer and other times; the statuses stay as
    // they were.
    kMoved,
    // Deleted the activity's lines and set its status back to 5, which makes it queue work again.
    kUnassigned,
    // Cleared the order's interruption and then did the same as kMoved, so a queued order becomes
    // a bar of the other engineer.
    kResumedAndMoved,
    // Planned queue work: status 10, the other engineer's times and a new line for that engineer.
    kPlanned,
    // Interrupted the order, and nothing else.
    kInterrupted,
    // Set the activity's appointment, and nothing else.
    kAppointed,
    // Deleted the order, its activities and their lines.
    kDeleted,
    // Gave the queue's activity, planned (10) without an engineer, a line
    // of an engineer: its status stays as it was.
    kLined,
    // Nothing; the server ended this board's session and takes no new
    // ones while the road runs.
    kDatabaseAway,
    // Nothing at all: the road goes through to the ERP.
    kNone,
};

// An aggregate filled by position in kRoads, so the order of the members is part of the table's
// format. The last two have defaults and may be left out of a row.
struct SRoad {
    // Becomes the last part of the test's name, so it must be unique in the table and hold letters
    // and digits only; GoogleTest rejects other names.
    const char* name;
    // Besides choosing the board's view, decides whether the item is a whole order
    // (kOrdersByEngineer) or one activity line (the other views).
    int viewType;
    ESubject subject;
    EChange change;
    // The Actions or Start command run on the item's bar or queue row, or
    // else the road run on this board for the item (order number, activity line).
    unsigned code;
    // When null, the test sends code through Action(). When set, this function runs instead and
    // the rows give code as 0.
    void (*run)(StaleRoads&, const std::string&, int) = nullptr;
    // The board's data access speaks the Oracle dialect from its load on.
    bool oracle = false;
};

// The using declarations make the base's helpers public here, because the roads below are free
// functions that get the fixture by reference and could not call protected members.
class StaleRoads : public testsupport::BoardEndToEnd, public ::testing::WithParamInterface<SRoad> {
public:
    using BoardEndToEnd::Board;
    using BoardEndToEnd::Doc;
    using BoardEndToEnd::DragBar;
    using BoardEndToEnd::Frame;
    using BoardEndToEnd::QueueRow;
    using BoardEndToEnd::SelectBar;
    using BoardEndToEnd::SelectQueueRow;
    using BoardEndToEnd::View;
    // Looks on E00001, where the board shows the item before the road runs. An order's bar is
    // asked for with line -1, because acln is 0 in that view and names no activity. The test takes
    // a negative result as not found.
    int BarOf(const std::string& orno, int acln)
    {
        return BarOfEngineer(orno, "E00001", GetParam().viewType == kOrdersByEngineer ? -1 : acln);
    }
    // The bytes another instance put on the display's clipboard.
    void OtherInstanceOffers(const CClipboardRecord& record)
    {
        // The format name tells the two kinds of record apart, so it is derived from the record's
        // own view and not from the test parameter.
        const char* format = record.m_nViewType == kOrdersByEngineer ? "VRQ 2.1 OBE" : "VRQ 2.1 ABE";
        PutClipboardBlock(format, WriteClipboardRecord(record));
    }
    // A record of the item as another instance's board made it by Cut,
    // before the other planner's change: on E00001, Tuesday 11:00-13:00.
    CClipboardRecord BoardRecord(const std::string& orno, int acln)
    {
        // Built from constants and not from the database, so it can be made after Change() has run
        // and still describe the older state. With kNone the same values match the stored item,
        // and the paste is expected to go through.
        CClipboardRecord r;
        r.m_nViewType = GetParam().viewType;
        r.m_nSourcePane = CClipboardRecord::kFromBoard;
        r.m_nCut = 1;
        r.m_strOrder = orno;
        r.m_strEngineer = "E00001";
        r.m_dtStart = CDateTime(2024, 3, 5, 11, 0, 0).Value();
        r.m_dtFinish = CDateTime(2024, 3, 5, 13, 0, 0).Value();
        if (r.m_nViewType == kOrdersByEngineer) {
            r.m_strOrderEngineer = "E00001";
            r.m_nOrderStatus = 10;
        } else {
            // Lines and activity status are filled in for activity records only; an order record
            // carries the order's engineer and status instead.
            r.m_nActivityLine = acln;
            r.m_nAssignmentLine = 1;
            r.m_nActivityStatus = 10;
        }
        return r;
    }
    // A queue's record as another instance made it by Copy, while the work
    // was nobody's: the database's row at that time.
    CClipboardRecord QueueRecord(const std::string& orno, int acln)
    {
        CClipboardRecord r;
        r.m_nViewType = GetParam().viewType;
        r.m_nSourcePane = CClipboardRecord::kFromQueue;
        r.m_strOrder = orno;
        if (r.m_nViewType == kOrdersByEngineer) {
            r.m_nOrderStatus = 5;
        } else {
            r.m_nActivityLine = acln;
            r.m_nActivityStatus = 5;
            // The status comes from the document as loaded, not from a fixed 5. In the kLined rows
            // the activity was loaded with status 10, and a record saying 5 would be outdated by
            // its status too, hiding whether the new line alone is noticed.
            for (const CActivityRecord& a : Doc().m_queueActivities)
                if (Trimmed(a.orno) == orno && a.acln == acln) r.m_nActivityStatus = a.asta;
        }
        return r;
    }
    // Sets the target row and time directly on the view, in place of a click, before the command
    // runs. Wednesday 09:00 differs from both the loaded and the other planner's times, so a paste
    // that wrongly took effect would show.
    void PasteOnBoardAt(const std::string& engineer)
    {
        View().m_nSelectedRow = Board().FindEngineerRow(engineer);
        View().m_dtTarget = CDateTime(2024, 3, 6, 9, 0, 0);
        Frame().SetActivePane(0);
        Frame().DoAction(kActionPaste);
    }
    // Sends the same command as PasteOnBoardAt(); the active pane, 1 here and 0 there, is what
    // tells the two roads apart.
    void PasteInQueue()
    {
        Frame().SetActivePane(1);
        Frame().DoAction(kActionPaste);
    }
    // Fills in by hand what a mouse drag would deliver and calls the drop handler. The row number
    // is looked up at this moment, so the queue must still show the item as it was loaded.
    void DropQueueRow(const std::string& orno, int acln)
    {
        SQueueDrop drop;
        drop.queueRow = QueueRow(orno, GetParam().viewType == kOrdersByEngineer ? -1 : acln);
        // Read from the row's own cell, as the drop describes the row shown; the orno argument
        // only serves to find that row.
        drop.orno = Queue().GetItemText(drop.queueRow, 2);
        drop.acln = acln;
        drop.targetRow = Board().FindEngineerRow("E00003");
        drop.engineer = "E00003";
        drop.when = CDateTime(2024, 3, 6, 9, 0, 0);
        CFrameSession session(Doc(), Frame());
        DropOnBoard(session, drop);
    }

protected:
    void SetUp() override
    {
        BoardEndToEnd::SetUp();
        // A fatal assertion in the base's SetUp() returns from that function only, so this one has
        // to stop by itself before touching a display that may not be there.
        if (HasFatalFailure()) return;
        // Keeps a record offered in an earlier case from being pasted in this one.
        EmptyClipboard();
    }
    // Unplanned work the queue lists: an order of status 5 (view 0), or an
    // activity of one (views 2 and 6).
    bool QueueItem(std::string& orno, int& acln)
    {
        if (GetParam().viewType == kOrdersByEngineer) {
            // An order qualifies only if the document holds it and the queue also lists it. The
            // first match wins; if there is none the result is false and the arguments keep their
            // values. A line of 0 stands for the whole order in Change() and StoredEngineers().
            for (const COrderRecord& o : Doc().m_queueOrders)
                if (o.osta == 5 && Trim(o.emno).empty() && QueueRow(Trimmed(o.orno)) >= 0) {
                    orno = Trimmed(o.orno);
                    acln = 0;
                    return true;
                }
            return false;
        }
        for (const CActivityRecord& a : Doc().m_queueActivities)
            if (a.asta == 5 && Trim(a.emno).empty() && QueueRow(Trimmed(a.orno), a.acln) >= 0) {
                orno = Trimmed(a.orno);
                acln = a.acln;
                return true;
            }
        return false;
    }
    // Returns void because GoogleTest's ASSERT macros can only be used in void functions.
    void Change(EChange change, const std::string& orno, int acln)
    {
        const std::string key = "orno = '" + orno + "'";
        const std::string line = key + (acln > 0 ? " AND acln = " + std::to_string(acln) : "");
        const std::string emno = std::string("emno = '") + kOtherEngineer + "'";
        switch (change) {
        case EChange::kResumedAndMoved: ASSERT_TRUE(Exec("UPDATE tssoc200 SET ityn = 0 WHERE " + key)); [[fallthrough]];
        case EChange::kMoved:
            // The order row and its lines get the same values because the test looks at both: the
            // engineer in the document's order record, and the engineers stored in tssoc206. The
            // key has no activity line, so every line of the order moves.
            ASSERT_TRUE(Exec("UPDATE tssoc200 SET " + emno + ", " + kOtherTimes + " WHERE " + key));
            ASSERT_TRUE(Exec("UPDATE tssoc206 SET " + emno + ", " + kOtherTimes + " WHERE " + key));
            break;
        case EChange::kUnassigned:
            // Removing the line takes the engineer away and status 5 makes the work unplanned; the
            // test then expects no bar and a queue row.
            ASSERT_TRUE(Exec("DELETE FROM tssoc206 WHERE " + line));
            ASSERT_TRUE(Exec("UPDATE tssoc210 SET asta = 5 WHERE " + line));
            break;
        // Engineer, times and status all stay equal to what the board read, so a comparison of
        // those alone would miss this. In the activity rows it is even another table than the
        // activity's own that changes.
        case EChange::kInterrupted: ASSERT_TRUE(Exec("UPDATE tssoc200 SET ityn = 1 WHERE " + key)); break;
        // The bar neither moves nor leaves the board, so the test has to look at the document's
        // appo value to see that the activity was read again.
        case EChange::kAppointed: ASSERT_TRUE(Exec("UPDATE tssoc210 SET appo = 1 WHERE " + line)); break;
        case EChange::kDeleted:
            // Lines and activities are deleted before their order, so no step leaves them behind
            // without it.
            for (const char* table : {"tssoc206", "tssoc210", "tssoc200"})
                ASSERT_TRUE(Exec(std::string("DELETE FROM ") + table + " WHERE " + key));
            break;
        case EChange::kLined:
            // tssoc210 is left alone, so the difference from what the board read exists in
            // tssoc206 only.
            ASSERT_TRUE(Exec("INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm) VALUES ('" + orno + "', 901, " +
                             std::to_string(acln) + ", '" + kOtherEngineer +
                             "', '2024-03-05 14:00', '2024-03-05 16:00')"));
            break;
        // Nothing is written here. The test allows connections again after the road, before it
        // queries the database.
        case EChange::kDatabaseAway: DatabaseGoesAway(); break;
        case EChange::kNone: break;
        case EChange::kPlanned: {
            const std::string ownLine = acln > 0 ? " AND acln = " + std::to_string(acln) : "";
            ASSERT_TRUE(Exec("UPDATE tssoc200 SET " + emno + ", osta = 10, " + kOtherTimes + " WHERE " + key));
            ASSERT_TRUE(Exec("UPDATE tssoc210 SET asta = 10, " + std::string(kOtherTimes) + " WHERE " + key + ownLine));
            ASSERT_TRUE(Exec("INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm) VALUES ('" + orno + "', 901, " +
                             std::to_string(acln) + ", '" + kOtherEngineer +
                             "', '2024-03-05 14:00', '2024-03-05 16:00')"));
            break;
        }
        }
    }
    // The engineers of the item's lines as the database holds them now.
    std::set<std::string> StoredEngineers(const std::string& orno, int acln)
    {
        // Gathers all engineers into one value, since Scalar() gives back a single text. Trimming
        // inside DISTINCT makes differently padded copies of a number count once, so two lines on
        // E00002 give one name.
        std::string sql = "SELECT string_agg(DISTINCT trim(emno), ',') FROM tssoc206 WHERE orno = '" + orno + "'";
        if (acln > 0) sql += " AND acln = " + std::to_string(acln);
        std::set<std::string> engineers;
        const QString list = QString::fromStdString(Scalar(sql));
        // Skipping empty parts turns an empty answer into an empty set and not into a set holding
        // one empty name.
        for (const QString& e : list.split(',', Qt::SkipEmptyParts)) engineers.insert(e.trimmed().toStdString());
        return engineers;
    }
    // Goes from each bar to its row and from the row to its engineer, so it reports whom the board
    // shows and not what the document's records say. Several bars of one engineer count once.
    std::set<std::string> BarEngineers(const std::string& orno, int acln)
    {
        std::set<std::string> engineers;
        for (int bar : Bars(orno, acln)) {
            CEngineerRecord engineer;
            Board().GetEngineerRow(Board().GetBarRow(bar), &engineer);
            engineers.insert(Trimmed(engineer.emno));
        }
        return engineers;
    }
};

// ---- the roads --------------------------------------------------------------------------

void Action(StaleRoads& t, unsigned code, bool queue, const std::string& orno, int acln)
{
    // DoAction() is given no item, so the bar or queue row has to be selected first.
    if (queue)
        t.SelectQueueRow(t.QueueRow(orno, t.GetParam().viewType == kOrdersByEngineer ? -1 : acln));
    else
        t.SelectBar(t.BarOf(orno, acln));
    t.Frame().DoAction(code);
}

// The drop target, E00003 on Wednesday 09:00, is neither the bar's place nor where the other
// planner put the item, so a bar left lying where it was dropped fails the later checks in both
// cases.
void MoveBar(StaleRoads& t, const std::string& orno, int acln)
{
    t.DragBar(t.BarOf(orno, acln), t.Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 6, 9, 0, 0));
}
// Calls the view's handler, which takes no arguments, so the selected bar is what names the item.
void ScheduleNewEngineer(StaleRoads& t, const std::string& orno, int acln)
{
    t.SelectBar(t.BarOf(orno, acln));
    t.View().OnScheduleNewEngineer();
}
// The queue's counterpart is a free function: it gets the order and line as arguments, with a
// session that lives for this call only.
void ScheduleNewEngineerInQueue(StaleRoads& t, const std::string& orno, int acln)
{
    t.SelectQueueRow(t.QueueRow(orno, t.GetParam().viewType == kOrdersByEngineer ? -1 : acln));
    CFrameSession session(t.Doc(), t.Frame());
    OnScheduleNewEngineer(session, orno, acln);
}
// Runs after Change(), yet offers the item on E00001 at its earlier times, so the record and the
// database disagree in every row but the kNone and kDatabaseAway ones.
void PasteBoardRecordOnEngineer(StaleRoads& t, const std::string& orno, int acln)
{
    t.OtherInstanceOffers(t.BoardRecord(orno, acln));
    t.PasteOnBoardAt("E00003");
}
// Offers the same record as the paste on an engineer, but gives no target row or time.
void PasteBoardRecordInQueue(StaleRoads& t, const std::string& orno, int acln)
{
    t.OtherInstanceOffers(t.BoardRecord(orno, acln));
    t.PasteInQueue();
}
// The record is made from the document, which still holds the queue as it was before Change().
void PasteQueueRecordOnEngineer(StaleRoads& t, const std::string& orno, int acln)
{
    t.OtherInstanceOffers(t.QueueRecord(orno, acln));
    t.PasteOnBoardAt("E00003");
}
// Wraps the fixture's method as a free function so that it fits SRoad::run.
void DropQueueRow(StaleRoads& t, const std::string& orno, int acln) { t.DropQueueRow(orno, acln); }

// Short names for work on the board; rows about queue work spell the subject out.
constexpr ESubject kOrder = ESubject::kBoardOrder;
constexpr ESubject kActivity = ESubject::kBoardActivity;

// Two kinds of row: "ReleaseOrder" gives a command and no function, so Action() selects XR2's bar
// and sends kActionRelease; "MoveOrder" gives code 0 and MoveBar. A command row for the Oracle
// dialect has to write nullptr for run to reach the flag behind it. A kNone row may only name a
// road that reaches the ERP with this fixture, because the test demands a call.
const SRoad kRoads[] = {
    {"MoveOrder", kOrdersByEngineer, kOrder, EChange::kMoved, 0, MoveBar},
    {"MoveActivity", kActivitiesByEngineer, kActivity, EChange::kMoved, 0, MoveBar},
    {"ReleaseOrder", kOrdersByEngineer, kOrder, EChange::kMoved, kActionRelease},
    {"ReleaseQueueOrder", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kPlanned, kActionRelease},
    {"ReleaseActivity", kActivitiesByEngineer, kActivity, EChange::kMoved, kActionRelease},
    {"ReleaseActivityUnassignedElsewhere", kActivitiesByEngineer, kActivity, EChange::kUnassigned, kActionRelease},
    {"AppointmentOrder", kOrdersByEngineer, kOrder, EChange::kMoved, kActionAppointment},
    {"AppointmentActivity", kActivitiesByEngineer, kActivity, EChange::kMoved, kActionAppointment},
    {"AppointmentQueueOrder", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kPlanned, kActionAppointment},
    {"AppointmentQueueActivity", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kPlanned,
     kActionAppointment},
    {"RemoveAppointmentOrder", kOrdersByEngineer, kOrder, EChange::kMoved, kActionRemoveAppointment},
    {"RemoveAppointmentActivity", kActivitiesByEngineer, kActivity, EChange::kMoved, kActionRemoveAppointment},
    {"InterruptOrder", kOrdersByEngineer, kOrder, EChange::kMoved, kActionInterrupt},
    {"RemoveInterruptionQueueOrder", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kResumedAndMoved,
     kActionRemoveInterruption},
    {"UnassignOrder", kOrdersByEngineer, kOrder, EChange::kMoved, kActionUnassign},
    {"UnassignActivity", kActivitiesByEngineer, kActivity, EChange::kMoved, kActionUnassign},
    {"ScheduleNewEngineerOrder", kOrdersByEngineer, kOrder, EChange::kMoved, 0, ScheduleNewEngineer},
    {"ScheduleNewEngineerActivity", kActivitiesByEngineer, kActivity, EChange::kMoved, 0, ScheduleNewEngineer},
    {"ScheduleNewEngineerQueueOrder", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kPlanned, 0,
     ScheduleNewEngineerInQueue},
    {"ScheduleNewEngineerQueueActivity", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kPlanned, 0,
     ScheduleNewEngineerInQueue},
    {"DropQueueOrder", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kPlanned, 0, DropQueueRow},
    {"DropQueueActivity", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kPlanned, 0, DropQueueRow},
    {"PasteOrderOnEngineer", kOrdersByEngineer, kOrder, EChange::kMoved, 0, PasteBoardRecordOnEngineer},
    {"PasteActivityOnEngineer", kActivitiesByEngineer, kActivity, EChange::kMoved, 0, PasteBoardRecordOnEngineer},
    {"PasteOrderInQueue", kOrdersByEngineer, kOrder, EChange::kMoved, 0, PasteBoardRecordInQueue},
    {"PasteActivityInQueue", kActivitiesByEngineer, kActivity, EChange::kMoved, 0, PasteBoardRecordInQueue},
    {"PasteQueueOrderOnEngineer", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kPlanned, 0,
     PasteQueueRecordOnEngineer},
    {"PasteQueueActivityOnEngineer", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kPlanned, 0,
     PasteQueueRecordOnEngineer},
    // What the other planner changed besides engineer, times and status.
    {"MoveOrderInterruptedElsewhere", kOrdersByEngineer, kOrder, EChange::kInterrupted, 0, MoveBar},
    {"AppointmentOrderInterruptedElsewhere", kOrdersByEngineer, kOrder, EChange::kInterrupted, kActionAppointment},
    {"MoveActivityOrderInterruptedElsewhere", kActivitiesByEngineer, kActivity, EChange::kInterrupted, 0, MoveBar},
    {"MoveActivityAppointedElsewhere", kActivitiesByEngineer, kActivity, EChange::kAppointed, 0, MoveBar},
    {"PasteQueueActivityLinedElsewhere", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kLined, 0,
     PasteQueueRecordOnEngineer},
    {"DropQueueActivityLinedElsewhere", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kLined, 0,
     DropQueueRow},
    {"AppointmentQueueActivityLinedElsewhere", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kLined,
     kActionAppointment},
    // Work the database no longer holds.
    {"MoveOrderDeletedElsewhere", kOrdersByEngineer, kOrder, EChange::kDeleted, 0, MoveBar},
    {"MoveActivityDeletedElsewhere", kActivitiesByEngineer, kActivity, EChange::kDeleted, 0, MoveBar},
    {"ReleaseQueueOrderDeletedElsewhere", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kDeleted, kActionRelease},
    {"PasteActivityOnEngineerDeletedElsewhere", kActivitiesByEngineer, kActivity, EChange::kDeleted, 0,
     PasteBoardRecordOnEngineer},
    // A database that cannot be read while the road checks.
    {"MoveOrderDatabaseAway", kOrdersByEngineer, kOrder, EChange::kDatabaseAway, 0, MoveBar},
    {"MoveActivityDatabaseAway", kActivitiesByEngineer, kActivity, EChange::kDatabaseAway, 0, MoveBar},
    {"ReleaseOrderDatabaseAway", kOrdersByEngineer, kOrder, EChange::kDatabaseAway, kActionRelease},
    {"PasteOrderOnEngineerDatabaseAway", kOrdersByEngineer, kOrder, EChange::kDatabaseAway, 0,
     PasteBoardRecordOnEngineer},
    {"DropQueueActivityDatabaseAway", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kDatabaseAway, 0,
     DropQueueRow},
    // The Oracle dialect reads the activity as it is stored: a current
    // board's activity goes through to the ERP, and an outdated one is
    // refused and shown as stored as in the other dialect.
    {"OracleMoveActivity", kActivitiesByEngineer, kActivity, EChange::kNone, 0, MoveBar, true},
    {"OracleReleaseActivity", kActivitiesByEngineer, kActivity, EChange::kNone, kActionRelease, nullptr, true},
    {"OracleAppointmentActivity", kActivitiesByEngineer, kActivity, EChange::kNone, kActionAppointment, nullptr, true},
    {"OracleUnassignActivity", kActivitiesByEngineer, kActivity, EChange::kNone, kActionUnassign, nullptr, true},
    {"OracleAppointmentQueueActivity", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kNone,
     kActionAppointment, nullptr, true},
    {"OracleDropQueueActivity", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kNone, 0, DropQueueRow, true},
    {"OraclePasteActivityOnEngineer", kActivitiesByEngineer, kActivity, EChange::kNone, 0, PasteBoardRecordOnEngineer,
     true},
    {"OraclePasteActivityInQueue", kActivitiesByEngineer, kActivity, EChange::kNone, 0, PasteBoardRecordInQueue, true},
    {"OraclePasteQueueActivityOnEngineer", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kNone, 0,
     PasteQueueRecordOnEngineer, true},
    {"OracleMoveActivityMovedElsewhere", kActivitiesByEngineer, kActivity, EChange::kMoved, 0, MoveBar, true},
    {"OracleDropQueueActivityPlannedElsewhere", kActivitiesByEngineer, ESubject::kQueueActivity, EChange::kPlanned, 0,
     DropQueueRow, true},
    {"OraclePasteActivityOnEngineerDeletedElsewhere", kActivitiesByEngineer, kActivity, EChange::kDeleted, 0,
     PasteBoardRecordOnEngineer, true},
    // The orders: the Oracle dialect reads an order with its address and
    // configuration joined, as it reads the activity.
    {"OracleMoveOrder", kOrdersByEngineer, kOrder, EChange::kNone, 0, MoveBar, true},
    {"OracleReleaseOrder", kOrdersByEngineer, kOrder, EChange::kNone, kActionRelease, nullptr, true},
    {"OracleAppointmentOrder", kOrdersByEngineer, kOrder, EChange::kNone, kActionAppointment, nullptr, true},
    {"OracleInterruptOrder", kOrdersByEngineer, kOrder, EChange::kNone, kActionInterrupt, nullptr, true},
    {"OracleRemoveAppointmentOrder", kOrdersByEngineer, kOrder, EChange::kNone, kActionRemoveAppointment, nullptr,
     true},
    {"OracleUnassignOrder", kOrdersByEngineer, kOrder, EChange::kNone, kActionUnassign, nullptr, true},
    {"OracleAppointmentQueueOrder", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kNone, kActionAppointment,
     nullptr, true},
    {"OracleDropQueueOrder", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kNone, 0, DropQueueRow, true},
    {"OraclePasteOrderOnEngineer", kOrdersByEngineer, kOrder, EChange::kNone, 0, PasteBoardRecordOnEngineer, true},
    {"OraclePasteOrderInQueue", kOrdersByEngineer, kOrder, EChange::kNone, 0, PasteBoardRecordInQueue, true},
    {"OraclePasteQueueOrderOnEngineer", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kNone, 0,
     PasteQueueRecordOnEngineer, true},
    {"OracleMoveOrderMovedElsewhere", kOrdersByEngineer, kOrder, EChange::kMoved, 0, MoveBar, true},
    // Schedule New Engineer asks the assistant, which this board has not,
    // before the ERP: only its check of the order is tried here.
    {"OracleScheduleNewEngineerOrderMovedElsewhere", kOrdersByEngineer, kOrder, EChange::kMoved, 0, ScheduleNewEngineer,
     true},
    {"OracleScheduleNewEngineerQueueOrderPlannedElsewhere", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kPlanned,
     0, ScheduleNewEngineerInQueue, true},
    {"OracleMoveOrderInterruptedElsewhere", kOrdersByEngineer, kOrder, EChange::kInterrupted, 0, MoveBar, true},
    {"OracleDropQueueOrderPlannedElsewhere", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kPlanned, 0,
     DropQueueRow, true},
    {"OraclePasteOrderOnEngineerDeletedElsewhere", kOrdersByEngineer, kOrder, EChange::kDeleted, 0,
     PasteBoardRecordOnEngineer, true},
    // Every other order road of the other dialect's rows above, from a board
    // loaded in the Oracle dialect.
    {"OracleReleaseOrderMovedElsewhere", kOrdersByEngineer, kOrder, EChange::kMoved, kActionRelease, nullptr, true},
    {"OracleReleaseQueueOrderPlannedElsewhere", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kPlanned,
     kActionRelease, nullptr, true},
    {"OracleAppointmentOrderMovedElsewhere", kOrdersByEngineer, kOrder, EChange::kMoved, kActionAppointment, nullptr,
     true},
    {"OracleAppointmentQueueOrderPlannedElsewhere", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kPlanned,
     kActionAppointment, nullptr, true},
    {"OracleRemoveAppointmentOrderMovedElsewhere", kOrdersByEngineer, kOrder, EChange::kMoved, kActionRemoveAppointment,
     nullptr, true},
    {"OracleInterruptOrderMovedElsewhere", kOrdersByEngineer, kOrder, EChange::kMoved, kActionInterrupt, nullptr, true},
    {"OracleRemoveInterruptionQueueOrder", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kResumedAndMoved,
     kActionRemoveInterruption, nullptr, true},
    {"OracleUnassignOrderMovedElsewhere", kOrdersByEngineer, kOrder, EChange::kMoved, kActionUnassign, nullptr, true},
    {"OraclePasteOrderOnEngineerMovedElsewhere", kOrdersByEngineer, kOrder, EChange::kMoved, 0,
     PasteBoardRecordOnEngineer, true},
    {"OraclePasteOrderInQueueMovedElsewhere", kOrdersByEngineer, kOrder, EChange::kMoved, 0, PasteBoardRecordInQueue,
     true},
    {"OraclePasteQueueOrderOnEngineerPlannedElsewhere", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kPlanned, 0,
     PasteQueueRecordOnEngineer, true},
    {"OracleAppointmentOrderInterruptedElsewhere", kOrdersByEngineer, kOrder, EChange::kInterrupted, kActionAppointment,
     nullptr, true},
    {"OracleMoveOrderDeletedElsewhere", kOrdersByEngineer, kOrder, EChange::kDeleted, 0, MoveBar, true},
    {"OracleReleaseQueueOrderDeletedElsewhere", kOrdersByEngineer, ESubject::kQueueOrder, EChange::kDeleted,
     kActionRelease, nullptr, true},
    {"OracleMoveOrderDatabaseAway", kOrdersByEngineer, kOrder, EChange::kDatabaseAway, 0, MoveBar, true},
    {"OracleReleaseOrderDatabaseAway", kOrdersByEngineer, kOrder, EChange::kDatabaseAway, kActionRelease, nullptr,
     true},
    {"OraclePasteOrderOnEngineerDatabaseAway", kOrdersByEngineer, kOrder, EChange::kDatabaseAway, 0,
     PasteBoardRecordOnEngineer, true},
};

} // namespace

// The setup and the road are common to all rows; the checks then branch on the change, and each
// branch returns. What is left at the end serves the changes that put the item on the other
// engineer: kMoved, kResumedAndMoved, kPlanned and kLined.
TEST_P(StaleRoads, NothingIsSentOrWrittenNothingAskedThePlannerToldAndTheItemShownAsStored)
{
    const SRoad& road = GetParam();
    const bool orders = road.viewType == kOrdersByEngineer;
    // XR2 is planned on E00001, Tuesday 11:00-13:00; XR1 released there 10:00-12:00.
    const bool released = road.code == kActionInterrupt || road.code == kActionRemoveInterruption;
    // Interrupting and resuming need the released order. For most queue rows this choice is only a
    // starting value that QueueItem() replaces.
    std::string orno = released ? "XR1" : "XR2";
    int acln = orders ? 0 : 10;
    // Interrupted in the database, a load puts the order in the queue.
    if (road.code == kActionRemoveInterruption) {
        ASSERT_TRUE(Exec("UPDATE tssoc200 SET ityn = 1 WHERE orno = 'XR1'"));
    }
    if (road.code == kActionRemoveAppointment) {
        // Gives the road an appointment to remove, on the order or on its activities according to
        // the view. It is set before the load so that the board knows of it.
        ASSERT_TRUE(Exec("UPDATE " + std::string(orders ? "tssoc200" : "tssoc210") + " SET appo = 1 WHERE orno = '" +
                         orno + "'"));
    }
    // Has to precede Show(), so that the load itself already runs in this dialect.
    if (road.oracle) SpeakOracle();
    Show(road.viewType);
    const bool queued = road.subject == ESubject::kQueueOrder || road.subject == ESubject::kQueueActivity;
    // Needs the loaded document to search in. The resumed order is left out because it is XR1
    // itself, which its interruption put in the queue; a search would pick some other order of
    // status 5.
    if (queued && road.change != EChange::kResumedAndMoved) {
        ASSERT_TRUE(QueueItem(orno, acln));
    }
    // QueueItem() finds work of status 5 only, so the status is raised after the pick. The second
    // load makes the board aware of it; otherwise the status would be outdated as well as the
    // line.
    if (road.change == EChange::kLined) {
        // Planned without an engineer: still the queue's.
        ASSERT_TRUE(
            Exec("UPDATE tssoc210 SET asta = 10 WHERE orno = '" + orno + "' AND acln = " + std::to_string(acln)));
        Show(road.viewType);
    }
    // The item must be visible before the road runs. With nothing to act on, "nothing sent" would
    // hold without testing the road.
    if (queued) {
        ASSERT_GE(QueueRow(orno, orders ? -1 : acln), 0) << orno;
    } else {
        ASSERT_GE(BarOf(orno, acln), 0) << orno;
    }
    const std::string ownColumns = "SELECT dsca || '|' || crac || '|' || acdu FROM tssoc210 WHERE orno = '" + orno +
                                   "' AND acln = " + std::to_string(acln);
    // Only an activity has these columns to compare; with an order the line is 0 and the expected
    // text is empty.
    const std::string columnsBefore = orders ? "" : Scalar(ownColumns);
    const bool away = road.change == EChange::kDatabaseAway;
    // Bars() and QueueRow() take -1 for a whole order, while Change() and StoredEngineers() take
    // 0, so both forms are kept.
    const int barLine = orders ? -1 : acln;
    // Engineers and start times are noted before the change, for the cases where the bar must end
    // up exactly where it was.
    const std::set<std::string> barsBefore = BarEngineers(orno, barLine);
    std::vector<QString> startsBefore;
    for (int bar : Bars(orno, barLine)) startsBefore.push_back(Board().GetBarStart(bar));
    SWriteMark writes;
    // The mark is taken first when the database is about to go away. In the other cases it is
    // taken after Change(), so that the other planner's updates are not counted as writes of the
    // road.
    if (away) writes = MarkWrites();
    Change(road.change, orno, acln);
    ClearErpCalls();
    if (!away) writes = MarkWrites();
    // The script keeps every message of the case, so the road's own are those from this index on.
    const std::size_t shownBefore = m_script.Messages().size();

    if (road.run)
        road.run(*this, orno, acln);
    else
        Action(*this, road.code, queued, orno, acln);
    // Lets pending Qt events run, so that work the road has posted is done before the results are
    // checked.
    QCoreApplication::processEvents();
    // The checks below query the database themselves, so connections must be possible again.
    if (away) RefuseDatabaseConnections(false);

    // Checked ahead of all branches: the frame may not stay busy, whether the road went through or
    // was refused.
    EXPECT_EQ(Frame().m_bBusy, 0);
    if (road.change == EChange::kNone) {
        // Shows that the road really gets to the ERP when the item is current, which gives the
        // empty call lists of the other rows their meaning.
        EXPECT_FALSE(ErpCalls("*").empty());
        const auto told = m_script.Messages();
        for (std::size_t i = shownBefore; i < told.size(); ++i) {
            const int id = told[i].request.id;
            EXPECT_TRUE(id != IDS_ACTIVITY_CHANGED_ELSEWHERE && id != IDS_ACTIVITY_NO_LONGER_EXISTS &&
                        id != IDS_DATABASE_NOT_REACHED && id != IDS_ERP_CHANGE_NOT_IN_DATABASE)
                << id;
        }
        // Written or not, the row keeps the columns the ERP does not plan.
        EXPECT_EQ(Scalar(ownColumns), columnsBefore);
        return;
    }
    EXPECT_TRUE(ErpCalls("*").empty()) << ::testing::PrintToString(ErpCalls("*"));
    EXPECT_TRUE(NothingWrittenSince(writes));
    // One box, the one that tells: no question came before it.
    const auto shown = m_script.Messages();
    // Fatal on failure, because the checks after it read the last message.
    ASSERT_EQ(shown.size(), shownBefore + 1) << ::testing::PrintToString(m_script.MessageIds());
    // The general answer is that the item was changed; a deleted item and an unreachable database
    // each have their own message and replace it.
    int told = orders ? IDS_CHANGED_ELSEWHERE : IDS_ACTIVITY_CHANGED_ELSEWHERE;
    if (road.change == EChange::kDeleted) told = orders ? IDS_ORDER_NO_LONGER_EXISTS : IDS_ACTIVITY_NO_LONGER_EXISTS;
    if (away) told = IDS_DATABASE_NOT_REACHED;
    EXPECT_EQ(shown.back().request.id, told);
    EXPECT_EQ(shown.back().request.flags, ui::kMbOk);

    // The board and the queue as the database holds the item now.
    const std::set<std::string> stored = StoredEngineers(orno, orders ? 0 : acln);
    // Both changes turn the item into queue work: it must leave the board and be listed in the
    // queue. An interrupted order takes its activities along in the activity view.
    if (road.change == EChange::kUnassigned || road.change == EChange::kInterrupted) {
        EXPECT_TRUE(Bars(orno, barLine).empty());
        EXPECT_GE(QueueRow(orno, barLine), 0);
        return;
    }
    // Asks for the whole order, not just the line, since all its activities were deleted. The
    // document's four lists are searched too, because a record could remain there without a bar or
    // row.
    if (road.change == EChange::kDeleted) {
        EXPECT_TRUE(Bars(orno).empty());
        EXPECT_EQ(QueueRow(orno), -1);
        for (const COrderRecord& o : Doc().m_boardOrders) EXPECT_NE(Trimmed(o.orno), orno);
        for (const COrderRecord& o : Doc().m_queueOrders) EXPECT_NE(Trimmed(o.orno), orno);
        for (const CActivityRecord& a : Doc().m_boardActivities) EXPECT_NE(Trimmed(a.orno), orno);
        for (const CActivityRecord& a : Doc().m_queueActivities) EXPECT_NE(Trimmed(a.orno), orno);
        return;
    }
    if (road.change == EChange::kDatabaseAway || road.change == EChange::kAppointed) {
        // Where the board read it: a dragged bar is back in its place.
        EXPECT_EQ(BarEngineers(orno, barLine), barsBefore);
        std::vector<QString> starts;
        for (int bar : Bars(orno, barLine)) starts.push_back(Board().GetBarStart(bar));
        EXPECT_EQ(starts, startsBefore);
        // The item stays in the pane it was in: a queued one is still listed, and one from the
        // board has not slipped into the queue.
        EXPECT_EQ(QueueRow(orno, barLine) >= 0, queued);
        if (road.change == EChange::kAppointed) {
            for (const CActivityRecord& a : Doc().m_boardActivities)
                if (Trimmed(a.orno) == orno && a.acln == acln) {
                    // The bar looks the same as before, so this value is the sign that the
                    // activity was read again.
                    EXPECT_EQ(a.appo, 1);
                }
        }
        return;
    }
    // Checked against the engineer Change() was meant to write and then against the lines actually
    // stored, so a change that did not take is told apart from a board that was not refreshed.
    EXPECT_EQ(BarEngineers(orno, barLine), std::set<std::string>{kOtherEngineer});
    EXPECT_EQ(BarEngineers(orno, barLine), stored);
    // Bar starts are kept as text, so they are parsed and compared as values: each must be Tuesday
    // 14:00.
    for (int bar : Bars(orno, barLine))
        EXPECT_EQ(board::ParseDateText(Board().GetBarStart(bar)).Value(), kOtherStart.Value());
    // For queue work this is the other half of the refresh: its row goes when its bar appears.
    EXPECT_EQ(QueueRow(orno, barLine), -1);
    if (orders) {
        COrderRecord listed;
        // If the document's board orders lack the order, this record keeps its initial engineer
        // and the comparison fails instead of being skipped.
        listed.orno = orno;
        for (const COrderRecord& o : Doc().m_boardOrders)
            if (Trimmed(o.orno) == orno) listed = o;
        EXPECT_EQ(Trimmed(listed.emno), kOtherEngineer);
    } else {
        for (const CActivityRecord& a : Doc().m_boardActivities)
            if (Trimmed(a.orno) == orno && a.acln == acln) {
                EXPECT_EQ(Trimmed(a.emno), kOtherEngineer);
            }
    }
}

// Names each case after its row, so that a single road can be picked with a filter, for example
// one ending in "/MoveOrder".
INSTANTIATE_TEST_SUITE_P(EveryRoad, StaleRoads, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<SRoad>& info) { return std::string(info.param.name); });
