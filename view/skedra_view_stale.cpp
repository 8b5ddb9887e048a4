// The board's half of showing a key another planner changed
// (actions/show_as_stored.h): the key's bars drawn again from the records
// the road read for it; and Get Latest Data's many keys.
#include "view/skedra_view.h"

#include "board/board_values.h"
#include "records/convert.h"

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

void CSkedraView::ShowOrderBarsAsStored(const std::string& orno, const COrderList& stored)
{
    m_board.SetRedraw(false);
    std::vector<int> rows;
    for (int bar : m_board.BarsWithKey1(Cut(orno))) rows.push_back(m_board.GetBarRow(bar));
    m_board.RemoveChangedOrderBars(QSet<QString>{Cut(orno)});
    // The list's numbers are padded as the database pads them; the key may not be.
    std::vector<COrderRecord> listed;
    for (const COrderRecord& o : m_doc.BoardOrders())
        if (Trim(o.orno) == Trim(orno)) listed.push_back(o);
    for (const COrderRecord& o : listed) m_doc.BoardOrders().Remove(o);
    ForgetSelectionAfterRefresh();
    for (int row : rows) m_board.RelayoutRow(row, row);
    if (!stored.IsEmpty())
        m_board.AddChangedOrders(stored, m_doc.ViewType());
    else
        m_board.SetRedraw(true);
}

void CSkedraView::ShowActivityBarsAsStored(const CActivityRecord& key, const CActivityList& stored)
{
    CActivityList& onBoard = m_doc.BoardActivities();
    // Every line of the activity this board holds goes, with its bars.
    std::vector<CActivityRecord> gone;
    for (const CActivityRecord& r : onBoard)
        if (Trim(r.orno) == Trim(key.orno) && r.acln == key.acln) gone.push_back(r);
    if (gone.empty()) gone.push_back(key);
    m_board.SetRedraw(false);
    std::vector<int> rows;
    for (int bar : m_board.BarsWithKey1(Cut(key.orno)))
        if (KeyNumber(m_board.GetBarKey2(bar)) == key.acln) rows.push_back(m_board.GetBarRow(bar));
    m_board.RemoveChangedActivityBars(gone);
    for (const CActivityRecord& r : gone) onBoard.Remove(r);
    ForgetSelectionAfterRefresh();
    for (int row : rows) m_board.RelayoutRow(row, row);
    if (!stored.IsEmpty())
        m_board.AddChangedActivities(stored, m_doc.ViewType());
    else
        m_board.SetRedraw(true);
}

// ---- Get Latest Data's keys --------------------------------------------------------------------

void CSkedraView::TakeOffChangedRecords(const CAuditList& changed)
{
    m_board.ApplyChangedRecords(static_cast<unsigned>(m_doc.ViewType()), changed);
}

void CSkedraView::AddChangedOrders(const COrderList& stored) { m_board.AddChangedOrders(stored, m_doc.ViewType()); }

void CSkedraView::AddChangedActivities(const CActivityList& stored)
{
    m_board.AddChangedActivities(stored, m_doc.ViewType());
}
