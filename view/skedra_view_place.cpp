// What the roads of placing (actions/place_on_row.h, actions/paste_record.h)
// ask of the board: the target row and time, the rows' engineers,
// configurations and objects, bars taken off before the ERP is asked, and
// the placed item's bar once it has accepted.
#include "view/skedra_view.h"

#include "board/board_values.h"
#include "commands/placing_strings.h"
#include "records/convert.h"
#include "records/timescale.h"

using namespace board;

// ---- the target ------------------------------------------------------------------------------

CDateTime CSkedraView::PlannedTime(const CDateTime& at) const
{
    if (m_session.Timescale() != kTimescaleToday || m_doc.CurrentSettings().grid <= 0 || !at.IsValid()) return at;
    const int grid = GetGridMinutes();
    CDateTime t;
    t.SetDateTime(at.GetYear(), at.GetMonth(), at.GetDay(), at.GetHour(), at.GetMinute() / grid * grid, 0);
    return t;
}

std::string CSkedraView::EngineerOfRow(int row)
{
    if (row < 0 || row >= m_board.GetRowCount()) return {};
    CEngineerRecord engineer;
    m_board.GetEngineerRow(row, &engineer);
    return TrimLeft(engineer.emno);
}

// ---- the placed item and the bars it leaves ------------------------------------------------------

bool CSkedraView::PlannedProgress() const { return m_doc.PlannedProgress(); }

int CSkedraView::FindOrderBarInRow(const COrderRecord& order, int row) const
{
    return row >= 0 ? m_board.FindOrderBarInRow(order, row) : -1;
}

bool CSkedraView::RowShowsOrder(int row, const COrderRecord& order)
{
    return m_board.FindOrderBarInRowByRecord(row, order);
}

bool CSkedraView::RowShowsActivity(int row, const CActivityRecord& activity)
{
    return m_board.FindActivityBarInRowByRecord(row, activity);
}

bool CSkedraView::TakeOffOrderBar(int bar, int& row, COrderRecord& shown)
{
    if (bar < 0) return false;
    row = m_board.GetBarRow(bar);
    m_board.GetOrderBar(bar, &shown);
    m_board.SetRedraw(false);
    m_board.RemoveBar(bar);
    m_board.SetRedraw(true);
    // The bars after it move down one place: no index held stays right.
    m_nSelectedBar = -1;
    m_board.m_nSelectedBar = -1;
    return true;
}

bool CSkedraView::TakeOffActivityBar(int bar, int& row, CActivityRecord& shown)
{
    if (bar < 0) return false;
    row = m_board.GetBarRow(bar);
    // The bar's times come back as its assignment line's, which a bar put
    // back on the row shows again.
    m_board.GetActivityBar(bar, &shown);
    m_board.SetRedraw(false);
    m_board.RemoveBar(bar);
    m_board.SetRedraw(true);
    m_nSelectedBar = -1;
    m_board.m_nSelectedBar = -1;
    return true;
}

template <class Update, class Add>
void CSkedraView::ShowPlacedBar(int shown, int targetRow, int sourceRow, Update update, Add add)
{
    m_board.SetRedraw(false);
    if (shown >= 0)
        update(shown);
    else
        add();
    m_board.RelayoutRow(sourceRow < 0 ? targetRow : sourceRow, targetRow);
    m_board.SetRedraw(true);
}

void CSkedraView::ShowPlacedOrder(const COrderRecord& order, int targetRow, int sourceRow)
{
    ShowPlacedBar(
        m_board.FindOrderBarInRow(order, targetRow), targetRow, sourceRow,
        [&](int bar) { m_board.UpdateOrderBar(bar, order); }, [&] { m_board.AddOrderBarToRow(order, targetRow); });
}

void CSkedraView::ShowPlacedActivity(const CActivityRecord& activity, int targetRow, int sourceRow)
{
    ShowPlacedBar(
        m_board.FindActivityBarInRow(activity, targetRow), targetRow, sourceRow,
        [&](int bar) { m_board.UpdateActivityBar(bar, activity); },
        [&] { m_board.AddActivityBarToRow(activity, targetRow); });
}

void CSkedraView::ShowPlacedPlannedActivity(const CPlannedActivityRecord& planned, int row)
{
    m_board.SetRedraw(false);
    const int bar = m_board.FindPlannedActivityBarInRow(row, planned);
    if (bar >= 0) {
        m_board.UpdatePlannedActivityBar(bar, planned);
    } else {
        m_board.m_nCurRow = row;
        m_board.AddPlannedActivityBar(planned);
    }
    m_board.RelayoutRowWithBlocks(row, row, bar);
    m_board.SetRedraw(true);
}
