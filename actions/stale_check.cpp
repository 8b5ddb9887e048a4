// The checks of work another planner changed (stale_check.h).
#include "actions/stale_check.h"

#include "actions/action_strings.h"
#include "actions/action_support.h"
#include "actions/field_compare.h"
#include "actions/show_as_stored.h"
#include "commands/board_edit.h"
#include "commands/clipboard_record.h"
#include "commands/queue_rows.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/order_from_erp.h"
#include "records/view_type.h"

#include <cstdint>
#include <functional>

namespace {

// What the database said of the item the road would send.
enum class EStored {
    kSame,
    kChanged,
    // No row of it: deleted since the board read it.
    kGone,
    // A read failed: nothing can be said, so nothing may be sent.
    kUnread,
    // Changed, because this planner's last step on the order was accepted
    // by the ERP but not stored: the board shows the ERP's answer, the
    // database what it held before. Nobody else changed it.
    kNotStored,
};

// A difference on an order whose last held step the database does not hold
// is that step's while the database lags behind the ERP; once it holds what
// the ERP holds, the ERP has moved on since (another planner's step, stored
// and synchronised), and the difference is theirs. followsErp asks the ERP;
// a question it does not answer leaves the step's mark standing.
EStored NotStoredIfMarked(ISkedraSession& session, EStored stored, const std::string& orno,
                          const std::function<bool()>& followsErp)
{
    if (stored != EStored::kChanged) return stored;
    CDataAccess* data = session.Data();
    if (!data || !data->Holds().LastStepNotStored(orno)) return stored;
    if (!followsErp || !followsErp()) return EStored::kNotStored;
    data->Holds().ForgetUnstoredStep(orno);
    return stored;
}

// A read that logged an error could not read; one that found no row and
// logged nothing says the row is not there.
class CReads {
public:
    explicit CReads(CDataAccess& data) : m_data(data), m_errors(data.LoggedErrors()) {}
    bool Failed() const { return m_data.LoggedErrors() != m_errors; }

private:
    CDataAccess& m_data;
    std::uint64_t m_errors;
};

// A status the record does not know (0) is not compared.
bool SameStatus(int sent, int stored) { return sent == 0 || sent == stored; }

// The records hold the yes/no columns as 0 or 1; any other non-zero value
// the database holds is a yes as well.
bool SameFlag(unsigned char sent, unsigned char stored) { return (sent != 0) == (stored != 0); }

// A board's clipboard record carries the item's engineer and times; one
// that does not (made by another program) leaves those to the ERP to judge.
// A queue's record without an engineer says the work is nobody's.
bool SameCarriedEngineer(const std::string& stored, const std::string& sent, bool carriedOnly)
{
    return (carriedOnly && Trim(sent).empty()) || SameEngineer(stored, sent);
}
bool SameCarriedTime(const CDateTime& stored, const CDateTime& sent, bool carriedOnly)
{
    return (carriedOnly && !HasDate(sent)) || SameTime(stored, sent);
}

EStored Compared(bool same) { return same ? EStored::kSame : EStored::kChanged; }

// flags: the record carries the order's interruption and appointment (a
// board's or a queue's list does, a clipboard record does not); they decide
// where the order shows and what the planner may do with it.
EStored CompareOrder(ISkedraSession& session, const COrderRecord& sent, bool carriedOnly, bool flags)
{
    CDataAccess* data = session.Data();
    if (!data) return EStored::kSame;
    const CReads reads(*data);
    COrderRecord stored;
    stored.orno = sent.orno;
    const bool found = data->GetOrder(&stored);
    if (reads.Failed()) return EStored::kUnread;
    if (!found) return EStored::kGone;
    return Compared(SameCarriedEngineer(stored.emno, sent.emno, carriedOnly) &&
                    SameCarriedTime(stored.pstm, sent.pstm, carriedOnly) &&
                    SameCarriedTime(stored.pftm, sent.pftm, carriedOnly) && SameStatus(sent.osta, stored.osta) &&
                    (!flags || (SameFlag(sent.ityn, stored.ityn) && SameFlag(sent.appo, stored.appo))));
}

// What the record says of the activity besides its status and flags.
enum class EActivityShown {
    // A bar of an engineer row: its engineer's assignment line (engineer
    // and line times), and its order not interrupted, as the board loads it.
    kLine,
    // A bar of the objects view: the activity's own planned times.
    kOwnTimes,
    // A queue row, nobody's work: no line anyone holds, unless its order
    // is interrupted (the queue lists those with their lines); with times
    // also its own planned times.
    kQueued,
    kQueuedWithTimes,
};

EStored CompareActivity(ISkedraSession& session, const CActivityRecord& sent, EActivityShown shown, bool carriedOnly,
                        bool flags)
{
    CDataAccess* data = session.Data();
    if (!data) return EStored::kSame;
    const CReads reads(*data);
    CActivityRecord stored;
    stored.orno = sent.orno;
    stored.acln = sent.acln;
    const bool found = data->LoadStoredActivity(&stored);
    if (reads.Failed()) return EStored::kUnread;
    if (!found) return EStored::kGone;
    if (!SameStatus(sent.asta, stored.asta)) return EStored::kChanged;
    if (flags && !SameFlag(sent.appo, stored.appo)) return EStored::kChanged;
    const bool ownTimes = shown == EActivityShown::kOwnTimes || shown == EActivityShown::kQueuedWithTimes;
    if (ownTimes &&
        !(SameCarriedTime(stored.pstm, sent.pstm, carriedOnly) && SameCarriedTime(stored.pftm, sent.pftm, carriedOnly)))
        return EStored::kChanged;
    if (shown == EActivityShown::kOwnTimes) return EStored::kSame;

    // The stored read found the activity with its order; of the order only
    // its interruption counts, read in a form every dialect runs.
    const bool interrupted = data->GetInterruptionFromOrder(sent.orno) != 0;
    if (reads.Failed()) return EStored::kUnread;
    if (shown != EActivityShown::kLine) {
        CActivityRecord anyLine = stored;
        const bool held = data->LoadAssignmentLine(&anyLine);
        if (reads.Failed()) return EStored::kUnread;
        return Compared(!held || interrupted);
    }
    if (interrupted) return EStored::kChanged;
    // Gone, another engineer's or at other times all mean someone else
    // re-planned it. A record naming no line is left to the ERP.
    if (sent.asln <= 0) return EStored::kSame;
    CActivityRecord lineStored = sent;
    lineStored.emno.clear();
    lineStored.asgPstm = CDateTime::Invalid();
    lineStored.asgPftm = CDateTime::Invalid();
    data->GetRemainingActyFields(&lineStored, 1);
    if (reads.Failed()) return EStored::kUnread;
    return Compared(SameCarriedEngineer(lineStored.emno, sent.emno, carriedOnly) &&
                    SameCarriedTime(lineStored.asgPstm, sent.asgPstm, carriedOnly) &&
                    SameCarriedTime(lineStored.asgPftm, sent.asgPftm, carriedOnly));
}

// What the ERP holds of the order now; false when it did not answer.
bool AskErp(ISkedraSession& session, const std::string& orno, unsigned parts, SOrderFromErp& answers)
{
    if (!session.Erp()) return false;
    COrderRecord order;
    order.orno = orno;
    return WhileErpAnswers(session, [&] { return session.AskErpForOrder(order, parts, answers); });
}

bool OrderFollowsErp(ISkedraSession& session, const std::string& orno)
{
    SOrderFromErp answers;
    if (!AskErp(session, orno, kErpOrderRow, answers) || !answers.order) return false;
    return CompareOrder(session, *answers.order, false, false) == EStored::kSame;
}

// The activity as the ERP holds it, compared as the check compared the
// board's record: a line by its assignment line, otherwise the activity's
// own status and times.
bool ActivityFollowsErp(ISkedraSession& session, const CActivityRecord& sent, EActivityShown shown)
{
    SOrderFromErp answers;
    const bool line = shown == EActivityShown::kLine;
    if (!AskErp(session, sent.orno, line ? kErpAssignmentLines : kErpActivities, answers)) return false;
    for (const CActivityRecord& held : line ? answers.assignmentLines : answers.activities) {
        if (held.acln != sent.acln || (line && held.asln != sent.asln)) continue;
        CActivityRecord inErp = held;
        inErp.orno = sent.orno;
        return CompareActivity(session, inErp, line ? shown : EActivityShown::kOwnTimes, false, false) ==
               EStored::kSame;
    }
    return false;
}

void Tell(int id)
{
    RegisterActionStrings();
    ShowMessageId(id, ui::kExclamation, ui::kMbOk);
}

// A difference the check found, told as this planner's own unstored step
// while the database lags behind the ERP (NotStoredIfMarked). Reads only:
// the ERP is asked, nothing is written.
EStored OrderOrOwnUnstoredStep(ISkedraSession& session, EStored stored, const std::string& orno)
{
    return NotStoredIfMarked(session, stored, orno, [&] { return OrderFollowsErp(session, orno); });
}

EStored ActivityOrOwnUnstoredStep(ISkedraSession& session, EStored stored, const CActivityRecord& sent,
                                  EActivityShown shown)
{
    return NotStoredIfMarked(session, stored, sent.orno, [&] { return ActivityFollowsErp(session, sent, shown); });
}

// Where the board keeps what it shows, only the planner is told: a read
// that failed says nothing new, and after this planner's unstored step the
// board shows the ERP's answer, which is true of the ERP.
bool ToldWithoutShowing(EStored stored)
{
    switch (stored) {
    case EStored::kUnread: Tell(IDS_DATABASE_NOT_REACHED); return true;
    case EStored::kNotStored: Tell(IDS_LAST_STEP_NOT_STORED); return true;
    default: return false;
    }
}

bool ShowAndTellActivity(ISkedraSession& session, EStored stored, const CActivityRecord& sent)
{
    if (stored == EStored::kSame) return false;
    if (ToldWithoutShowing(stored)) return true;
    if (stored == EStored::kChanged) {
        stale::ShowAsStoredAndTellChanged(session, sent.orno, sent.acln);
        return true;
    }
    stale::ShowActivityAsStored(session, sent.orno, sent.acln);
    Tell(IDS_ACTIVITY_NO_LONGER_EXISTS);
    return true;
}

bool ShowAndTellOrder(ISkedraSession& session, EStored stored, const std::string& orno)
{
    if (stored == EStored::kSame) return false;
    if (ToldWithoutShowing(stored)) return true;
    if (stored == EStored::kChanged) {
        stale::ShowAsStoredAndTellChanged(session, orno, 0);
        return true;
    }
    stale::ShowOrderAsStored(session, orno);
    Tell(IDS_ORDER_NO_LONGER_EXISTS);
    return true;
}

// True when the road must stop: the planner is told why, and what the
// database holds (nothing, for a deleted item) is shown; a database that
// could not be read shows nothing new.
bool RefuseActivity(ISkedraSession& session, EStored stored, const CActivityRecord& sent, EActivityShown shown)
{
    return ShowAndTellActivity(session, ActivityOrOwnUnstoredStep(session, stored, sent, shown), sent);
}

bool RefuseOrder(ISkedraSession& session, EStored stored, const std::string& orno)
{
    return ShowAndTellOrder(session, OrderOrOwnUnstoredStep(session, stored, orno), orno);
}

// The record's times as a date: a record of unplanned work carries 0.
CDateTime RecordTime(double value) { return value == 0 ? CDateTime::Invalid() : CDateTime(value, EDateStatus::Valid); }

} // namespace

namespace stale {

void ShowAsStoredAndTellChanged(ISkedraSession& session, const std::string& orno, int acln)
{
    if (acln > 0)
        ShowActivityAsStored(session, orno, acln);
    else
        ShowOrderAsStored(session, orno);
    Tell(acln > 0 ? IDS_ACTIVITY_CHANGED_ELSEWHERE : IDS_CHANGED_ELSEWHERE);
}

bool RefuseIfOrderChangedElsewhere(ISkedraSession& session, const COrderRecord& sent)
{
    return RefuseOrder(session, CompareOrder(session, sent, false, true), sent.orno);
}

bool RefuseIfActivityChangedElsewhere(ISkedraSession& session, const CActivityRecord& sent, bool line)
{
    const EActivityShown shown = line ? EActivityShown::kLine : EActivityShown::kOwnTimes;
    return RefuseActivity(session, CompareActivity(session, sent, shown, false, true), sent, shown);
}

bool RefuseIfQueuedActivityChangedElsewhere(ISkedraSession& session, const CActivityRecord& sent, bool times)
{
    const EActivityShown shown = times ? EActivityShown::kQueuedWithTimes : EActivityShown::kQueued;
    return RefuseActivity(session, CompareActivity(session, sent, shown, !times, true), sent, shown);
}

bool RefuseIfRecordChangedElsewhere(ISkedraSession& session, const CClipboardRecord& record)
{
    const bool fromQueue = record.m_nSourcePane == CClipboardRecord::kFromQueue;
    const bool carriedOnly = !fromQueue;
    // A clipboard record carries no interruption or appointment.
    constexpr bool kFlags = false;
    switch (record.m_nViewType) {
    case kOrdersByEngineer:
    case kOrdersByConfiguration: {
        COrderRecord sent;
        sent.orno = record.m_strOrder;
        sent.emno = record.m_strOrderEngineer;
        sent.pstm = RecordTime(record.m_dtStart);
        sent.pftm = RecordTime(record.m_dtFinish);
        sent.osta = record.m_nOrderStatus;
        return RefuseOrder(session, CompareOrder(session, sent, carriedOnly, kFlags), sent.orno);
    }
    case kActivitiesByEngineer:
    case kActivitiesByOrder: {
        CActivityRecord sent;
        sent.orno = record.m_strOrder;
        sent.acln = record.m_nActivityLine;
        sent.asta = record.m_nActivityStatus;
        // The queue's record carries no times of the activity's own.
        if (fromQueue)
            return RefuseActivity(session, CompareActivity(session, sent, EActivityShown::kQueued, true, kFlags), sent,
                                  EActivityShown::kQueued);
        sent.asln = record.m_nAssignmentLine;
        sent.emno = record.m_strEngineer;
        sent.asgPstm = RecordTime(record.m_dtStart);
        sent.asgPftm = RecordTime(record.m_dtFinish);
        return RefuseActivity(session, CompareActivity(session, sent, EActivityShown::kLine, true, kFlags), sent,
                              EActivityShown::kLine);
    }
    case kActivitiesByObjects: {
        CActivityRecord sent;
        sent.orno = record.m_strOrder;
        sent.acln = record.m_nActivityLine;
        sent.asta = record.m_nActivityStatus;
        sent.pstm = RecordTime(record.m_dtStart);
        sent.pftm = RecordTime(record.m_dtFinish);
        return RefuseActivity(session, CompareActivity(session, sent, EActivityShown::kOwnTimes, true, kFlags), sent,
                              EActivityShown::kOwnTimes);
    }
    default: return false;
    }
}

bool RefuseIfBarChangedElsewhere(ISkedraSession& session, int bar, const std::function<void()>& putBack)
{
    if (bar < 0) return false;
    IBoardEdit& board = session.Board();
    const int v = session.ViewType();
    // What leaves the board as it was also leaves the dragged bar where
    // the board read it.
    const auto putBackUnlessShown = [&](EStored stored) {
        if (stored != EStored::kSame && stored != EStored::kChanged && stored != EStored::kGone && putBack) putBack();
        return stored;
    };
    if (IsOrderView(v)) {
        COrderRecord held;
        board.GetOrderBar(bar, held);
        if (!session.BoardOrders().Find(held)) return false;
        const EStored stored = OrderOrOwnUnstoredStep(session, CompareOrder(session, held, false, true), held.orno);
        return ShowAndTellOrder(session, putBackUnlessShown(stored), held.orno);
    }
    if (!IsActivityView(v)) return false;
    CActivityRecord held;
    board.GetActivityBar(bar, held);
    const bool line = v != kActivitiesByObjects;
    const bool listed = line ? session.BoardActivities().FindExact(held) : session.BoardActivities().Find(held);
    if (!listed) return false;
    const EActivityShown shown = line ? EActivityShown::kLine : EActivityShown::kOwnTimes;
    const EStored stored =
        ActivityOrOwnUnstoredStep(session, CompareActivity(session, held, shown, false, true), held, shown);
    return ShowAndTellActivity(session, putBackUnlessShown(stored), held);
}

bool RefuseIfQueueRowChangedElsewhere(ISkedraSession& session, int row)
{
    if (row < 0) return false;
    const int v = session.ViewType();
    if (v == kOrdersByEngineer) {
        COrderRecord held;
        return QueueRowOrder(session, row, held) && RefuseIfOrderChangedElsewhere(session, held);
    }
    if (!IsActivityQueueView(v)) return false;
    CActivityRecord held;
    return QueueRowActivity(session, row, held) && RefuseIfQueuedActivityChangedElsewhere(session, held, true);
}

bool RefuseIfSelectionChangedElsewhere(ISkedraSession& session, bool queueWhenActive)
{
    if (queueWhenActive && session.IsListViewActive())
        return RefuseIfQueueRowChangedElsewhere(session, session.Queue().GetFirstSelectedRow());
    return RefuseIfBarChangedElsewhere(session, session.Board().SelectedBar());
}

} // namespace stale
