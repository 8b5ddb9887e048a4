// Two board-wide passes: where the visible part begins after an engineer
// fill (and the calendars around it when the engineers were read again), and
// the recolouring of every bar after the colour procedure changed.
#include "board/board_values.h"
#include "board/sched_board.h"
#include "records/view_type.h"

using namespace board;

void CSchedBoardCtrl::SyncVisibleWindow()
{
    SCalendarWindow& w = m_pDoc->CalendarWindow();
    const CUserSettings& s = m_pDoc->CurrentSettings();
    w.m_visibleStart = ParseDateText(GetScaleStart(0));
    if (s.pbet < w.m_visibleStart)
        w.m_visibleStart = s.pbet;
    else if (s.pbst > w.m_visibleStart)
        w.m_visibleStart = s.pbst;
    SetRedraw(false);
    SetScrollStep(10);
    if (m_pDoc->ReloadEngineers()) {
        ClearTimeBlocks();
        w.m_loadedPeriods.RemoveAll();
        UpdateCalendarDays();
        const int d = w.m_nCalendarDays;
        // Both sides alike here; later refreshes look further ahead than back.
        if (GetDateWindow(w.m_visibleStart, 0, d, d, w.m_calendarStart, w.m_calendarEnd, s.pbst, s.pbet)) {
            LoadCalendars();
            w.m_loadedPeriods.Insert({w.m_calendarStart, w.m_calendarEnd});
        }
        m_pDoc->SetReloadEngineers(false);
    }
    SetRedraw(true);
}

void CSchedBoardCtrl::RecolorAllBars(int viewType)
{
    for (int bar = 0; bar < m_nBars; ++bar) {
        switch (viewType) {
        case kOrdersByEngineer:
        case kOrdersByConfiguration: {
            COrderRecord o;
            GetOrderBar(bar, &o);
            RecolorOrderBar(bar, o);
            break;
        }
        case kActivitiesByEngineer:
        case kActivitiesByObjects:
        case kActivitiesByOrder: {
            CActivityRecord a;
            GetActivityBar(bar, &a);
            RecolorActivityBar(bar, a);
            break;
        }
        case kPlannedActivitiesByConfiguration:
        case kPlannedActivitiesByObjects: {
            CPlannedActivityRecord p;
            GetPlannedActivityBar(bar, &p);
            RecolorPlannedActivityBar(bar, p);
            break;
        }
        default: return;
        }
    }
}
