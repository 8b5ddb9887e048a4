// The queue's saved-filter commands: create, edit, remove and apply a filter,
// and undo the applied one. A filter narrows the rows to the document's
// unassigned records that satisfy its conditions, as the lists are now.
#include "queue/filter_match.h"
#include "queue/list_ctrl_view.h"
#include "queue/queue_ids.h"
#include "records/view_type.h"

#include <utility>
#include <vector>

namespace {
constexpr int kEditorNew = 1, kEditorEdit = 2;
constexpr int kChooserEdit = 2, kChooserRemove = 3, kChooserApply = 4;
} // namespace

int CListCtrlView::GetFilterViewKind() const
{
    switch (m_host.ViewType()) {
    case kOrdersByEngineer:
    case kOrdersByConfiguration: return 1;
    case kActivitiesByEngineer:
    case kActivitiesByObjects:
    case kActivitiesByOrder: return 2;
    default: return 0;
    }
}

void CListCtrlView::OnFilterNew()
{
    if (!m_filterHost) return;
    CFilterItem filter;
    filter.cflt = -1;
    filter.name = "<Enter the filter name here>";
    const bool applied = m_filterHost->RunFilterEditor(kEditorNew, filter);
    m_filterHost->ReloadFilters();
    // The list is in ascending filter-number order: the newest is the last.
    const int count = m_filterHost->FilterCount();
    if (applied && count > 0) OnCascadingFilter(static_cast<unsigned>(ID_FILTER_FIRST - 1 + count));
}

void CListCtrlView::OnFilterEdit()
{
    if (!m_filterHost) return;
    const int index = m_filterHost->RunFilterChooser(kChooserEdit);
    CFilterItem filter;
    if (index < 0 || !m_filterHost->GetFilter(index, filter)) return;
    const bool applied = m_filterHost->RunFilterEditor(kEditorEdit, filter);
    m_filterHost->ReloadFilters();
    if (applied) OnCascadingFilter(static_cast<unsigned>(ID_FILTER_FIRST + index));
}

void CListCtrlView::OnFilterRemove()
{
    if (!m_filterHost) return;
    if (m_filterHost->RunFilterChooser(kChooserRemove) >= 0) m_filterHost->ReloadFilters();
}

void CListCtrlView::OnFilterMore()
{
    if (!m_filterHost) return;
    const int index = m_filterHost->RunFilterChooser(kChooserApply);
    if (index >= 0) OnCascadingFilter(static_cast<unsigned>(ID_FILTER_FIRST + index));
}

void CListCtrlView::OnFilterUndo()
{
    if (m_filterHost) m_filterHost->SetCurrentFilter(-1);
    if (GetFilterViewKind() == 1)
        FillOrders();
    else
        FillActivities();
}

void CListCtrlView::OnCascadingFilter(unsigned id)
{
    if (!m_filterHost) return;
    const int index = static_cast<int>(id) - ID_FILTER_FIRST;
    // The list may have changed since the menu was built: an index that names
    // no filter any more means no filter, and every record is shown.
    if (index < 0 || index >= m_filterHost->FilterCount()) {
        OnFilterUndo();
        return;
    }
    m_filterHost->SetCurrentFilter(index);
    const int kind = GetFilterViewKind();
    if (kind == 1)
        ApplyOrderFilter(index);
    else if (kind == 2)
        ApplyActivityFilter(index);
}

void CListCtrlView::ApplyOrderFilter(int index)
{
    CFilterConditionList conditions;
    CFilterItem filter;
    if (m_filterHost && m_filterHost->GetFilter(index, filter)) m_filterHost->LoadFilterConditions(filter, conditions);
    const CFilterColumns columns{&m_columns, m_nColumns};
    std::vector<CQueueRow> rows;
    for (const COrderRecord& order : m_host.QueueOrders())
        if (MatchOrderFilter(conditions, columns, order)) rows.push_back(OrderRow(order));
    ShowRows(std::move(rows), false);
}

void CListCtrlView::ApplyActivityFilter(int index)
{
    CFilterConditionList conditions;
    CFilterItem filter;
    if (m_filterHost && m_filterHost->GetFilter(index, filter)) m_filterHost->LoadFilterConditions(filter, conditions);
    const CFilterColumns columns{&m_columns, m_nColumns};
    std::vector<CQueueRow> rows;
    for (const CActivityRecord& activity : m_host.QueueActivities())
        if (MatchActivityFilter(conditions, columns, activity)) rows.push_back(ActivityRow(activity));
    ShowRows(std::move(rows), true);
}
