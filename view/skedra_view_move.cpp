// A bar moved or resized on the board: the gesture handed to the road of a
// moved bar (actions/move_bar.h, reached through IPlanningRoads), and what
// that road asks of the board in board texts. Also the grid snap of a left
// press in Today.
#include "view/skedra_view.h"

#include "board/board_values.h"
#include "commands/board_strings.h"
#include "records/timescale.h"

using namespace board;

// ---- the gesture's events -------------------------------------------------------------------

void CSkedraView::OnBarMoveBegin(int bar)
{
    m_strSavedStart = m_board.GetBarStart(bar);
    m_strSavedFinish = m_board.GetBarFinish(bar);
    m_nSavedRow = m_board.GetBarRow(bar);
}

void CSkedraView::OnBarStartChange(int) { m_bStartChanged = 1; }
void CSkedraView::OnBarFinishChange(int) { m_bFinishChanged = 1; }

// The busy count is held by the road's own scope; nothing is left to clear.
void CSkedraView::OnBarMoveEnd(int) {}

void CSkedraView::OnBarMoved(int bar)
{
    SBarMove move;
    move.bar = bar;
    move.savedRow = m_nSavedRow;
    move.savedStart = ParseDateText(m_strSavedStart);
    move.savedFinish = ParseDateText(m_strSavedFinish);
    move.startChanged = m_bStartChanged != 0;
    move.finishChanged = m_bFinishChanged != 0;
    m_bMoveHandled = m_roads.MoveBar(move) ? 1 : 0;
    m_bStartChanged = 0;
    m_bFinishChanged = 0;
}

// ---- what the road of a moved bar asks of the board -------------------------------------------

void CSkedraView::SetBarPlace(int bar, int row, const CDateTime& start, const CDateTime& finish)
{
    if (bar < 0) return;
    m_board.SetBarRow(bar, row);
    m_board.SetBarStart(bar, DateText(start));
    m_board.SetBarFinish(bar, DateText(finish));
}

void CSkedraView::GetPlannedActivityBar(int bar, CPlannedActivityRecord& planned)
{
    if (bar >= 0) m_board.GetPlannedActivityBar(bar, &planned);
}

void CSkedraView::UpdatePlannedActivityBar(int bar, const CPlannedActivityRecord& planned)
{
    if (bar >= 0) m_board.UpdatePlannedActivityBar(bar, planned);
}

CConfigurationRecord CSkedraView::GetConfigurationRow(int row) const
{
    CConfigurationRecord configuration;
    if (row >= 0 && row < m_board.GetRowCount()) m_board.GetConfigurationRow(row, &configuration);
    return configuration;
}

CObjectRecord CSkedraView::GetObjectRow(int row) const
{
    CObjectRecord object;
    if (row >= 0 && row < m_board.GetRowCount()) m_board.GetObjectRow(row, &object);
    return object;
}

bool CSkedraView::CheckBarOverlap(int bar, std::string& message) const
{
    QString overlap;
    if (bar < 0 || !m_board.CheckBarOverlap(bar, overlap)) return false;
    message = S(overlap);
    return true;
}

// Laying a row out computes its over-capacity blocks again as well.
void CSkedraView::RelayoutBarRows(int oldRow, int newRow) { m_board.RelayoutRow(oldRow, newRow); }

// ---- the grid snap of a press in Today -------------------------------------------------------------

void CSkedraView::SnapBarToGrid(int bar)
{
    m_nSnappedBar = -1;
    if (m_doc.CurrentTimescale() != kTimescaleToday || m_doc.CurrentSettings().grid <= 0) return;
    const QString start = m_board.GetBarStart(bar), finish = m_board.GetBarFinish(bar);
    const CDateTime parsed = ParseDateText(start);
    if (!parsed.IsValid()) return;
    const int grid = GetGridMinutes();
    const CDateTime snapped(parsed.GetYear(), parsed.GetMonth(), parsed.GetDay(), parsed.GetHour(),
                            parsed.GetMinute() - parsed.GetMinute() % grid, 0);
    // The whole bar moves with its start: a snap must not stretch it.
    const double shift = snapped.Value() - parsed.Value();
    m_strSnapStart = start;
    m_strSnapFinish = finish;
    m_board.SetBarStart(bar, DateText(snapped));
    const CDateTime end = ParseDateText(finish);
    if (end.IsValid()) m_board.SetBarFinish(bar, DateText(CDateTime(end.Value() + shift, EDateStatus::Valid)));
    m_bMoveHandled = 0;
    m_nSnappedBar = bar;
}

void CSkedraView::UndoGridSnap()
{
    // A snapped bar that no saved move took over goes back exactly, in every
    // view: the board never keeps a time nobody stored.
    if (m_nSnappedBar >= 0 && m_bMoveHandled == 0) {
        m_board.SetBarStart(m_nSnappedBar, m_strSnapStart);
        if (!m_strSnapFinish.isEmpty()) m_board.SetBarFinish(m_nSnappedBar, m_strSnapFinish);
    }
    m_nSnappedBar = -1;
}

void CSkedraView::OnBoardMouseUp(int, int, int, int)
{
    UndoGridSnap();
    m_bMoveHandled = 0;
}
