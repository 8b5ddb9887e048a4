// Flashing: unreleased work whose planned start is near and released work
// whose planned finish is overdue. Each bar has a style of its own, so a bar
// flashes by its style's effect. A bar the planner stopped stays still until
// all flashing ends with the next view layout.
#include "board/board_values.h"
#include "board/sched_board.h"
#include "records/status.h"
#include "records/view_type.h"

using namespace board;

namespace {
constexpr int kEffectNormal = 0;
constexpr int kEffectFlash = 7;
constexpr int kEffectSelected = 11;
constexpr int kEffectSelectedDark = 4;

CDateTime Minutes(const CDateTime& d, int minutes) { return CDateTime(d.Value() + minutes / 1440.0, d.GetStatus()); }

// Free and Planned work flashes when it starts before now + ahead; Released
// work when it should have finished before now - overdue.
bool Due(int status, const CDateTime& start, const CDateTime& finish, const CDateTime& soon,
         const CDateTime& late)
{
    if (IsFreeOrPlanned(status)) return start < soon;
    if (status == kWorkReleased) return finish < late;
    return false;
}
} // namespace

void CSchedBoardCtrl::UpdateFlashing(int viewType)
{
    const CUserSettings& s = m_pDoc->CurrentSettings();
    const CDateTime now = m_pDoc->Now();
    const CDateTime soon = Minutes(now, s.fonr), late = Minutes(now, -s.fonc);
    for (int bar = 0; bar < m_nBars; ++bar) {
        bool due = false;
        if (IsOrderView(viewType)) {
            COrderRecord o;
            GetOrderBar(bar, &o);
            due = Due(o.osta, o.pstm, o.pftm, soon, late);
        } else if (IsActivityQueueView(viewType)) {
            CActivityRecord a;
            GetActivityBar(bar, &a);
            due = Due(a.asta, a.asgPstm, a.asgPftm, soon, late);
        } else if (viewType == kActivitiesByObjects) {
            CActivityRecord a;
            GetActivityBar(bar, &a);
            due = Due(a.asta, a.pstm, a.pftm, soon, late);
        } else {
            return;
        }
        if (due) StartFlashing(bar);
    }
}

void CSchedBoardCtrl::StartFlashing(int bar)
{
    if (m_stoppedFlash.Find(bar) || m_flashingBars.Find(bar)) return;
    m_flashingBars.AddHead(bar);
}

void CSchedBoardCtrl::StopFlashing(int bar)
{
    if (!m_flashingBars.Find(bar)) return;
    m_stoppedFlash.AddHead(bar);
    m_flashingBars.Remove(bar);
}

void CSchedBoardCtrl::FlashTick()
{
    m_nFlashPhase = m_nFlashPhase == kEffectNormal ? kEffectFlash : kEffectNormal;
    SetRedraw(false);
    for (const int bar : m_flashingBars) {
        const int style = GetBarStyle(bar);
        int effect = m_nFlashPhase;
        if (bar == m_nSelectedBar)
            effect = GetStyleEffect(style) == kEffectSelectedDark ? kEffectSelected : kEffectSelectedDark;
        SetStyleEffect(style, effect);
    }
    SetRedraw(true);
}

bool CSchedBoardCtrl::IsFlashing(int bar) { return m_flashingBars.Find(bar); }

void CSchedBoardCtrl::StopAllFlashing()
{
    // One last tick into the normal phase leaves no bar in its flash look.
    m_nFlashPhase = kEffectFlash;
    FlashTick();
    m_nFlashPhase = kEffectNormal;
    m_flashingBars.RemoveAll();
    m_stoppedFlash.RemoveAll();
}
