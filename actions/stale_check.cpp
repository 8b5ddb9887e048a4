// The checks of work another planner changed (stale_check.h).
#include "actions/stale_check.h"

#include "actions/action_support.h"
#include "actions/show_as_stored.h"
#include "commands/board_edit.h"
#include "commands/board_strings.h"
#include "commands/clipboard_record.h"
#include "commands/queue_rows.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"

#include <cmath>

namespace {

bool SameEngineer(const std::string& a, const std::string& b) { return Trim(a) == Trim(b); }

// A record's unset date is a valid 0: no date, as an invalid or null one is.
bool HasDate(const CDateTime& d) { return d.IsValid() && d.Value() != 0; }

// To the second: the database keeps no finer time than the ERP hands over.
bool SameTime(const CDateTime& a, const CDateTime& b)
{
    if (HasDate(a) != HasDate(b)) return false;
    return !HasDate(a) || std::abs(a.Value() - b.Value()) * 86400.0 < 1.0;
}

// A status the record does not know (0) is not compared.
bool SameStatus(int sent, int stored) { return sent == 0 || sent == stored; }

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

bool OrderDiffers(ISkedraSession& session, const COrderRecord& sent, bool carriedOnly)
{
    CDataAccess* data = session.Data();
    COrderRecord stored;
    stored.orno = sent.orno;
    if (!data || !data->GetOrder(&stored)) return false;
    return !(SameCarriedEngineer(stored.emno, sent.emno, carriedOnly) &&
             SameCarriedTime(stored.pstm, sent.pstm, carriedOnly) &&
             SameCarriedTime(stored.pftm, sent.pftm, carriedOnly) && SameStatus(sent.osta, stored.osta));
}

// line: the engineer's assignment line (its engineer and times), else the
// activity's own planned times; with either the status.
bool ActivityDiffers(ISkedraSession& session, const CActivityRecord& sent, bool line, bool carriedOnly)
{
    CDataAccess* data = session.Data();
    if (!data) return false;
    CActivityRecord stored;
    stored.orno = sent.orno;
    stored.acln = sent.acln;
    if (!data->LoadActivity(&stored)) return false;
    if (!SameStatus(sent.asta, stored.asta)) return true;
    if (!line)
        return !(SameCarriedTime(stored.pstm, sent.pstm, carriedOnly) &&
                 SameCarriedTime(stored.pftm, sent.pftm, carriedOnly));
    // Gone, another engineer's or at other times all mean someone else
    // re-planned it. A record naming no line is left to the ERP.
    if (sent.asln <= 0) return false;
    CActivityRecord lineStored = sent;
    lineStored.emno.clear();
    lineStored.asgPstm = CDateTime::Invalid();
    lineStored.asgPftm = CDateTime::Invalid();
    if (!data->GetRemainingActyFields(&lineStored, 1)) return false;
    return !(SameCarriedEngineer(lineStored.emno, sent.emno, carriedOnly) &&
             SameCarriedTime(lineStored.asgPstm, sent.asgPstm, carriedOnly) &&
             SameCarriedTime(lineStored.asgPftm, sent.asgPftm, carriedOnly));
}

void Tell(int id)
{
    static const bool once = [] {
        strings::RegisterMissing(
            {{IDS_CHANGED_ELSEWHERE, "Another planner has changed this order since it was read. The board now shows "
                                     "it as it is stored; nothing was changed."},
             {IDS_ACTIVITY_CHANGED_ELSEWHERE, "Another planner has changed this activity since it was read. The "
                                              "board now shows it as it is stored; nothing was changed."}});
        return true;
    }();
    (void)once;
    ShowMessageId(id, ui::kExclamation, ui::kMbOk);
}

bool ActivityChanged(ISkedraSession& session, const std::string& orno, int acln)
{
    stale::ShowActivityAsStored(session, orno, acln);
    Tell(IDS_ACTIVITY_CHANGED_ELSEWHERE);
    return true;
}

bool OrderChanged(ISkedraSession& session, const std::string& orno)
{
    stale::ShowOrderAsStored(session, orno);
    Tell(IDS_CHANGED_ELSEWHERE);
    return true;
}

// The record's times as a date: a record of unplanned work carries 0.
CDateTime RecordTime(double value) { return value == 0 ? CDateTime::Invalid() : CDateTime(value, EDateStatus::Valid); }

} // namespace

namespace stale {

bool OrderChangedElsewhere(ISkedraSession& session, const COrderRecord& sent)
{
    return OrderDiffers(session, sent, false) && OrderChanged(session, sent.orno);
}

bool ActivityChangedElsewhere(ISkedraSession& session, const CActivityRecord& sent, bool line)
{
    return ActivityDiffers(session, sent, line, false) && ActivityChanged(session, sent.orno, sent.acln);
}

bool QueuedActivityChangedElsewhere(ISkedraSession& session, const CActivityRecord& sent, bool times)
{
    return ActivityDiffers(session, sent, false, !times) && ActivityChanged(session, sent.orno, sent.acln);
}

bool ChangedElsewhere(ISkedraSession& session, const CClipboardRecord& record)
{
    const bool fromQueue = record.m_nSourcePane == CClipboardRecord::kFromQueue;
    const bool carriedOnly = !fromQueue;
    switch (record.m_nViewType) {
    case kOrdersByEngineer:
    case kOrdersByConfiguration: {
        COrderRecord sent;
        sent.orno = record.m_strOrder;
        sent.emno = record.m_strOrderEngineer;
        sent.pstm = RecordTime(record.m_dtStart);
        sent.pftm = RecordTime(record.m_dtFinish);
        sent.osta = record.m_nOrderStatus;
        return OrderDiffers(session, sent, carriedOnly) && OrderChanged(session, sent.orno);
    }
    case kActivitiesByEngineer:
    case kActivitiesByOrder: {
        CActivityRecord sent;
        sent.orno = record.m_strOrder;
        sent.acln = record.m_nActivityLine;
        sent.asta = record.m_nActivityStatus;
        // The queue's record carries no times of the activity's own.
        if (fromQueue) return QueuedActivityChangedElsewhere(session, sent, false);
        sent.asln = record.m_nAssignmentLine;
        sent.emno = record.m_strEngineer;
        sent.asgPstm = RecordTime(record.m_dtStart);
        sent.asgPftm = RecordTime(record.m_dtFinish);
        return ActivityDiffers(session, sent, true, true) && ActivityChanged(session, sent.orno, sent.acln);
    }
    case kActivitiesByObjects: {
        CActivityRecord sent;
        sent.orno = record.m_strOrder;
        sent.acln = record.m_nActivityLine;
        sent.asta = record.m_nActivityStatus;
        sent.pstm = RecordTime(record.m_dtStart);
        sent.pftm = RecordTime(record.m_dtFinish);
        return ActivityDiffers(session, sent, false, true) && ActivityChanged(session, sent.orno, sent.acln);
    }
    default: return false;
    }
}

bool BarChangedElsewhere(ISkedraSession& session, int bar)
{
    if (bar < 0) return false;
    IBoardEdit& board = session.Board();
    const int v = session.ViewType();
    if (IsOrderView(v)) {
        COrderRecord held;
        board.GetOrderBar(bar, held);
        return session.BoardOrders().Find(held) && OrderChangedElsewhere(session, held);
    }
    if (!IsActivityView(v)) return false;
    CActivityRecord held;
    board.GetActivityBar(bar, held);
    const bool line = v != kActivitiesByObjects;
    const bool listed = line ? session.BoardActivities().FindExact(held) : session.BoardActivities().Find(held);
    return listed && ActivityChangedElsewhere(session, held, line);
}

bool QueueRowChangedElsewhere(ISkedraSession& session, int row)
{
    if (row < 0) return false;
    const int v = session.ViewType();
    if (v == kOrdersByEngineer) {
        COrderRecord held;
        return QueueRowOrder(session, row, held) && OrderChangedElsewhere(session, held);
    }
    if (!IsActivityQueueView(v)) return false;
    CActivityRecord held;
    return QueueRowActivity(session, row, held) && QueuedActivityChangedElsewhere(session, held, true);
}

bool SelectionChangedElsewhere(ISkedraSession& session, bool queueWhenActive)
{
    if (queueWhenActive && session.IsListViewActive())
        return QueueRowChangedElsewhere(session, session.Queue().GetFirstSelectedRow());
    return BarChangedElsewhere(session, session.Board().SelectedBar());
}

} // namespace stale
