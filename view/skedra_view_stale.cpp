// The board's half of the check for work another planner changed
// (stale_check.h): the one key shown again as the database holds it.
#include "view/skedra_view.h"

#include "board/board_values.h"
#include "data/data_access.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <QSet>

#include <vector>

using namespace board;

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
        COrderList* queue = &m_session.QueueOrders();
        if (queue && !queue->Find(queued)) m_session.AppendQueueOrder(stored);
    }
    m_board.SetRedraw(true);
}

void CSkedraView::ShowActivityAsStored(const CActivityRecord& held, bool line)
{
    CDataAccess* data = m_session.Data();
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
