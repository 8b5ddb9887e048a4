// Work another planner changed since this board read it. A re-planning step
// names the item's old engineer and times to the ERP; taken from a record
// the board read before another planner's change, it would undo that change
// in the ERP without a word and leave the database with lines of both. So
// the step first compares what the board holds with what the database holds
// now, and when they differ it changes nothing: the board shows the item as
// stored (as Get Latest Data would for that one key) and the planner is told.
#include "view/skedra_view.h"

#include "board/board_values.h"
#include "view/view_strings.h"
#include "commands/clipboard_record.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace board;

namespace {

bool SameEngineer(const std::string& a, const std::string& b) { return Trim(a) == Trim(b); }

// To the second: the database keeps no finer time than the ERP hands over.
bool SameTime(const CDateTime& a, const CDateTime& b)
{
    if (a.IsValid() != b.IsValid()) return false;
    return !a.IsValid() || std::abs(a.Value() - b.Value()) * 86400.0 < 1.0;
}

void TellChangedElsewhere()
{
    static const bool once = [] {
        strings::RegisterMissing({{IDS_CHANGED_ELSEWHERE,
                                   "Another planner has changed this order since it was read. The board now shows "
                                   "it as it is stored; nothing was changed."}});
        return true;
    }();
    (void)once;
    ShowMessageId(IDS_CHANGED_ELSEWHERE, ui::kExclamation, ui::kMbOk);
}

} // namespace

bool CSkedraView::OrderChangedElsewhere(const COrderRecord& held)
{
    CDataAccess* data = m_host.Data();
    COrderRecord stored;
    stored.orno = held.orno;
    // An order the database cannot give is left to the ERP to judge.
    if (!data || !data->GetOrder(&stored)) return false;
    if (SameEngineer(stored.emno, held.emno) && SameTime(stored.pstm, held.pstm) && SameTime(stored.pftm, held.pftm))
        return false;
    ShowOrderAsStored(stored);
    TellChangedElsewhere();
    return true;
}

bool CSkedraView::ActivityChangedElsewhere(const CActivityRecord& held, bool line)
{
    CDataAccess* data = m_host.Data();
    if (!data) return false;
    CActivityRecord stored = held;
    if (line) {
        // The engineer's assignment line: gone, another engineer's or at
        // other times all mean someone else re-planned it.
        if (held.asln <= 0) return false;
        stored.emno.clear();
        stored.asgPstm = CDateTime::Invalid();
        stored.asgPftm = CDateTime::Invalid();
        if (!data->GetRemainingActyFields(&stored, 1)) return false;
        if (SameEngineer(stored.emno, held.emno) && SameTime(stored.asgPstm, held.asgPstm) &&
            SameTime(stored.asgPftm, held.asgPftm))
            return false;
    } else {
        if (!data->LoadActivity(&stored)) return false;
        if (SameTime(stored.pstm, held.pstm) && SameTime(stored.pftm, held.pftm)) return false;
    }
    ShowActivityAsStored(held, line);
    TellChangedElsewhere();
    return true;
}

bool CSkedraView::ChangedElsewhere(const CClipboardRecord& record)
{
    // What this board holds of the record's item; an item it does not hold
    // (a record of another instance) is left to the ERP to judge.
    switch (record.m_nViewType) {
    case kOrdersByEngineer:
    case kOrdersByConfiguration: {
        COrderRecord held;
        held.orno = record.m_strOrder;
        return m_doc.BoardOrders().Find(held) && OrderChangedElsewhere(held);
    }
    case kActivitiesByEngineer:
    case kActivitiesByOrder: {
        CActivityRecord held;
        held.orno = record.m_strOrder;
        held.acln = record.m_nActivityLine;
        held.asln = record.m_nAssignmentLine;
        return m_doc.BoardActivities().FindExact(held) && ActivityChangedElsewhere(held, true);
    }
    case kActivitiesByObjects: {
        CActivityRecord held;
        held.orno = record.m_strOrder;
        held.acln = record.m_nActivityLine;
        return m_doc.BoardActivities().Find(held) && ActivityChangedElsewhere(held, false);
    }
    default: return false;
    }
}

// ---- the one key as the database holds it ------------------------------------------------------

void CSkedraView::ForgetSelectionAfterRefresh()
{
    // The bars after the ones taken off moved down: no index held stays right.
    m_nSelectedBar = -1;
    m_board.m_nSelectedBar = -1;
    m_nToolTipBar = -1;
    m_nSnappedBar = -1;
    m_flags = SAllowedActions{};
}

void CSkedraView::ShowOrderAsStored(const COrderRecord& stored)
{
    m_board.SetRedraw(false);
    std::vector<int> rows;
    for (int bar : m_board.BarsWithKey1(Cut(stored.orno))) rows.push_back(m_board.GetBarRow(bar));
    m_board.RemoveChangedOrderBars(QSet<QString>{Cut(stored.orno)});
    COrderRecord listed = stored;
    if (m_doc.BoardOrders().Find(listed)) m_doc.BoardOrders().Remove(listed);
    ForgetSelectionAfterRefresh();
    for (int row : rows) m_board.RelayoutRow(row, row);
    if (!Trim(stored.emno).empty() && stored.ityn == 0 && stored.pstm.IsValid()) {
        COrderList one;
        one.AddTail(stored);
        m_board.AddChangedOrders(one, m_doc.ViewType());
    } else {
        // Unplanned now: the queue shows it, once.
        COrderRecord queued = stored;
        COrderList* queue = m_host.QueueOrderList();
        if (queue && !queue->Find(queued)) m_host.AppendQueueOrder(stored);
    }
    m_board.SetRedraw(true);
}

void CSkedraView::ShowActivityAsStored(const CActivityRecord& held, bool line)
{
    CDataAccess* data = m_host.Data();
    CActivityList& onBoard = m_doc.BoardActivities();
    // Every line of the activity this board holds goes, with its bars.
    std::vector<CActivityRecord> gone;
    for (const CActivityRecord& r : onBoard)
        if (Trim(r.orno) == Trim(held.orno) && r.acln == held.acln) gone.push_back(r);
    if (gone.empty()) gone.push_back(held);
    m_board.SetRedraw(false);
    std::vector<int> rows;
    for (int bar : m_board.BarsWithKey1(Cut(held.orno)))
        if (KeyNumber(m_board.GetBarKey2(bar)) == held.acln) rows.push_back(m_board.GetBarRow(bar));
    m_board.RemoveChangedActivityBars(gone);
    for (const CActivityRecord& r : gone) onBoard.Remove(r);
    ForgetSelectionAfterRefresh();
    for (int row : rows) m_board.RelayoutRow(row, row);

    // The activity as stored: on the engineer rows, each engineer's line.
    CActivityList fresh;
    CActivityRecord activity;
    activity.orno = held.orno;
    activity.acln = held.acln;
    if (data && data->LoadActivity(&activity)) {
        if (!line) {
            fresh.AddTail(activity);
        } else {
            for (const CEngineerRecord& engineer : m_doc.Engineers()) {
                int asln = 0;
                if (!data->GetEngineerAssignent(activity, engineer.emno, &asln) || asln <= 0) continue;
                CActivityRecord r = activity;
                r.asln = asln;
                if (data->GetRemainingActyFields(&r, 1)) fresh.AddTail(r);
            }
        }
    }
    if (!fresh.IsEmpty())
        m_board.AddChangedActivities(fresh, m_doc.ViewType());
    else
        m_board.SetRedraw(true);
}
