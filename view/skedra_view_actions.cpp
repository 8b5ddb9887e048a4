// What the planning actions (interrupt, appointment, release) ask of the
// board: the records of bars, the rows of engineers, the other bars of an
// order or activity, and the bars' removal, addition and repaint.
#include "view/skedra_view.h"

#include "board/board_values.h"
#include "records/view_type.h"

#include <algorithm>
#include <functional>

void CSkedraView::GetOrderBar(int bar, COrderRecord& order)
{
    if (bar >= 0) m_board.GetOrderBar(bar, &order);
}

void CSkedraView::GetActivityBar(int bar, CActivityRecord& activity)
{
    if (bar >= 0) m_board.GetActivityBar(bar, &activity);
}

int CSkedraView::GetBarRow(int bar) const { return bar >= 0 ? m_board.GetBarRow(bar) : -1; }

CEngineerRecord CSkedraView::GetEngineerRow(int row) const
{
    CEngineerRecord engineer;
    if (row >= 0 && row < m_board.GetRowCount() && IsEngineerView(m_doc.ViewType()))
        m_board.GetEngineerRow(row, &engineer);
    return engineer;
}

int CSkedraView::FindActivityBarInRow(const CActivityRecord& activity, int row) const
{
    return row >= 0 ? m_board.FindActivityBarInRow(row, activity) : -1;
}

std::vector<int> CSkedraView::OtherBarsOf(int bar, bool sameActivity)
{
    std::vector<int> bars;
    if (bar < 0) return bars;
    const int n = m_board.FindSiblingBars(bar, sameActivity ? 2 : 1);
    for (int k = 0; k < n; ++k)
        if (const int b = m_board.GetFoundBar(k); b >= 0) bars.push_back(b);
    return bars;
}

std::vector<CActivityRecord> CSkedraView::RemoveOrderBars(const std::string& orno)
{
    COrderRecord order;
    order.orno = orno;
    const int n = m_board.FindOrderBars(order);
    std::vector<int> bars;
    for (int k = 0; k < n; ++k)
        if (const int b = m_board.GetFoundBar(k); b >= 0) bars.push_back(b);
    // Each removal lowers the later indices by one: the highest goes first.
    std::sort(bars.begin(), bars.end(), std::greater<>());
    std::vector<CActivityRecord> removed;
    for (int bar : bars) {
        // The keys as the document's lists hold them (the bar's texts are cut).
        const SBarRecords r = ReadBar(bar);
        CActivityRecord key;
        if (IsActivityView(m_doc.ViewType())) {
            key.orno = r.activity.orno;
            key.acln = r.activity.acln;
            key.asln = r.activity.asln;
        } else {
            key.orno = r.order.orno;
        }
        if (key.orno.empty()) key.orno = board::S(m_board.GetBarKey(bar));
        removed.push_back(key);
        m_board.RemoveBar(bar);
    }
    m_board.SetRedraw(true);
    return removed;
}

void CSkedraView::AddOrderBarToRow(const COrderRecord& order, int row)
{
    if (row < 0) return;
    m_board.SetRedraw(false);
    m_board.AddOrderBarToRow(row, order);
    m_board.SetRedraw(true);
}

void CSkedraView::AddActivityBarToRow(const CActivityRecord& activity, int row)
{
    if (row < 0) return;
    m_board.SetRedraw(false);
    m_board.AddActivityBarToRow(row, activity);
    m_board.SetRedraw(true);
}

void CSkedraView::UpdateOrderBar(int bar, const COrderRecord& order)
{
    if (bar >= 0) m_board.UpdateOrderBar(bar, order);
}

void CSkedraView::UpdateActivityBar(int bar, const CActivityRecord& activity)
{
    if (bar >= 0) m_board.UpdateActivityBar(bar, activity);
}

void CSkedraView::StopFlashing(int bar)
{
    if (bar >= 0) m_board.StopFlashing(bar);
}
