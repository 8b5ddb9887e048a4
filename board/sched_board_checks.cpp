// The checks before a re-planned bar is saved: overlap with the other bars of
// its row, and the work's time window. They classify only; the caller asks.
#include "board/sched_board.h"

#include "board/board_values.h"
#include "records/view_type.h"
#include "res/translate.h"

using namespace board;

bool CSchedBoardCtrl::PeriodsOverlap(CDateTime s1, CDateTime f1, CDateTime s2, CDateTime f2)
{
    // Periods that only touch do not overlap.
    return (s1 <= s2 && f1 > s2) || (s1 > s2 && f2 > s1);
}

bool CSchedBoardCtrl::CheckBarOverlap(int bar, QString& message) const
{
    const CDateTime start = ParseDateText(GetBarStart(bar)), finish = ParseDateText(GetBarFinish(bar));
    const int row = GetBarRow(bar);
    for (int other = NextBarInRow(-1, row); other != -1; other = NextBarInRow(other, row)) {
        if (other == bar) continue;
        if (PeriodsOverlap(start, finish, ParseDateText(GetBarStart(other)), ParseDateText(GetBarFinish(other)))) {
            // The planner reads it in a message box, after the box's own words were translated.
            message = QStringLiteral("%1 %2").arg(res::Tr(res::kWindowTexts, QStringLiteral("Overlapped with ")),
                                                  GetBarKey(other));
            return true;
        }
    }
    return false;
}

namespace {
int TimeWindow(const CDateTime& start, const CDateTime& finish, const CDateTime& earliest, const CDateTime& latest)
{
    if (start.IsValid() && earliest.IsValid() && start < earliest) return 1;
    if (finish.IsValid() && latest.IsValid() && finish > latest) return 2;
    return 0;
}
} // namespace

int CSchedBoardCtrl::CheckOrderTimeWindow(COrderRecord o) const { return TimeWindow(o.pstm, o.pftm, o.estm, o.lftm); }

int CSchedBoardCtrl::CheckActivityTimeWindow(CActivityRecord a) const
{
    // Activities by Objects shows the activity's own times, the other views
    // an engineer's assignment line.
    if (m_pDoc->ViewType() == kActivitiesByObjects) return TimeWindow(a.pstm, a.pftm, a.estm, a.lftm);
    return TimeWindow(a.asgPstm, a.asgPftm, a.estm, a.lftm);
}

int CSchedBoardCtrl::CheckPlannedActivityTimeWindow(CPlannedActivityRecord p) const
{
    return TimeWindow(p.psct, p.pfct, p.esct, p.lfct);
}
