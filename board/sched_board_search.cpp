// Bar searches: in one row by key, over the whole board by record, and the
// collecting searches for the other bars of a bar's order or activity. Every
// search over the whole board starts from the control's index on key 1, so it
// reads only the bars of that order.
#include "board/sched_board.h"

#include "board/board_values.h"
#include "records/view_type.h"

using namespace board;

namespace {
// Key 1 of every bar is the order number (the configuration for planned
// activities): the bars that share a cut key 1 with the text.
const std::vector<int>& WithKey1(const CSchedOCX& b, const QString& key) { return b.Model().BarsWithKey1(key); }
} // namespace

int CSchedBoardCtrl::Collect(const std::vector<int>& bars)
{
    if (m_foundBars.size() < bars.size()) m_foundBars.resize(bars.size(), -1);
    std::copy(bars.begin(), bars.end(), m_foundBars.begin());
    return static_cast<int>(bars.size());
}

int CSchedBoardCtrl::GetFoundBar(int index) const
{
    return index >= 0 && index < static_cast<int>(m_foundBars.size()) ? m_foundBars[static_cast<std::size_t>(index)]
                                                                       : -1;
}

// ---- one row -------------------------------------------------------------------------------

int CSchedBoardCtrl::FindOrderBarInRow(int row, COrderRecord order) const
{
    const QString orno = Cut(order.orno);
    for (int bar = NextBarInRow(-1, row); bar != -1; bar = NextBarInRow(bar, row))
        if (CutView(GetBarKey(bar)) == orno) return bar;
    return -1;
}

int CSchedBoardCtrl::FindActivityBarInRow(int row, CActivityRecord activity) const
{
    const QString orno = Cut(activity.orno);
    const int view = m_pDoc->ViewType();
    const bool byLine = IsActivityQueueView(view);  // one bar per engineer's assignment line
    for (int bar = NextBarInRow(-1, row); bar != -1; bar = NextBarInRow(bar, row))
        if (CutView(GetBarKey(bar)) == orno && KeyNumber(GetBarKey2(bar)) == activity.acln &&
            (!byLine || KeyNumber(GetBarKey4(bar)) == activity.asln))
            return bar;
    return -1;
}

int CSchedBoardCtrl::FindPlannedActivityBarInRow(int row, CPlannedActivityRecord planned) const
{
    const QString ccfg = Cut(planned.ccfg), crac = Cut(planned.crac);
    for (int bar = NextBarInRow(-1, row); bar != -1; bar = NextBarInRow(bar, row))
        if (CutView(GetBarKey(bar)) == ccfg && CutView(GetBarKey2(bar)) == crac &&
            KeyNumber(GetBarKey3(bar)) == planned.aseq)
            return bar;
    return -1;
}

bool CSchedBoardCtrl::FindOrderBarInRowByRecord(int row, COrderRecord order)
{
    for (int bar = NextBarInRow(-1, row); bar != -1; bar = NextBarInRow(bar, row)) {
        COrderRecord shown;
        GetOrderBar(bar, &shown);
        if (shown.orno == order.orno) return true;
    }
    return false;
}

bool CSchedBoardCtrl::FindActivityBarInRowByRecord(int row, CActivityRecord activity)
{
    for (int bar = NextBarInRow(-1, row); bar != -1; bar = NextBarInRow(bar, row)) {
        CActivityRecord shown;
        GetActivityBar(bar, &shown);
        if (shown.orno == activity.orno && shown.acln == activity.acln) return true;
    }
    return false;
}

// ---- the other bars of a bar --------------------------------------------------------------------

int CSchedBoardCtrl::FindOtherBarsOfActivity(int bar, CActivityRecord)
{
    const int line = KeyNumber(GetBarKey2(bar));
    const QString assignment = GetBarKey4(bar);
    std::vector<int> found;
    for (int i : WithKey1(*this, GetBarKey(bar)))
        if (i != bar && KeyNumber(GetBarKey2(i)) == line && GetBarKey4(i) == assignment) found.push_back(i);
    return Collect(found);
}

int CSchedBoardCtrl::FindSiblingBars(int bar, int mode)
{
    const int line = KeyNumber(GetBarKey2(bar));
    std::vector<int> found;
    for (int i : WithKey1(*this, GetBarKey(bar)))
        if (i != bar && (mode == 1 || KeyNumber(GetBarKey2(i)) == line)) found.push_back(i);
    return Collect(found);
}

int CSchedBoardCtrl::FindOtherBarsOfOrder(int bar, COrderRecord)
{
    std::vector<int> found;
    for (int i : WithKey1(*this, GetBarKey(bar)))
        if (i != bar) found.push_back(i);
    return Collect(found);
}

// ---- the whole board by record ----------------------------------------------------------------------

int CSchedBoardCtrl::FindOrderBar(COrderRecord order) const
{
    const auto& bars = WithKey1(*this, Q(order.orno));
    return bars.empty() ? -1 : bars.front();
}

int CSchedBoardCtrl::FindActivityBar(CActivityRecord activity) const
{
    for (int i : WithKey1(*this, Q(activity.orno)))
        if (KeyNumber(GetBarKey2(i)) == activity.acln && KeyNumber(GetBarKey4(i)) == activity.asln) return i;
    return -1;
}

int CSchedBoardCtrl::FindOrderBars(COrderRecord order) { return Collect(WithKey1(*this, Q(order.orno))); }

int CSchedBoardCtrl::FindActivityBars(CActivityRecord activity)
{
    std::vector<int> found;
    for (int i : WithKey1(*this, Q(activity.orno)))
        if (KeyNumber(GetBarKey2(i)) == activity.acln) found.push_back(i);
    return Collect(found);
}

// ---- selection ------------------------------------------------------------------------------------------

void CSchedBoardCtrl::SelectBar(int previousStyle, int newStyle)
{
    // Style ids run from 1 to the style count - 1; a flashing phase of the
    // previous bar stays.
    if (previousStyle >= 1 && previousStyle < GetStyleCount() && GetStyleEffect(previousStyle) == 11)
        SetStyleEffect(previousStyle, 0);
    SetStyleEffect(newStyle, 11);
    SetRedraw(true);
}
