// The Timescale menu: five presets around today and the custom timescale of
// the settings.
#include "app/availability_bar.h"
#include "app/doc.h"
#include "app/main_frame.h"
#include "records/timescale.h"
#include "records/view_type.h"

namespace {

CDateTime FirstOfMonth(int year, int month, int monthsLater)
{
    const int index = year * 12 + (month - 1) + monthsLater;
    return CDateTime(index / 12, index % 12 + 1, 1, 0, 0, 0);
}

// The last day a preset shows, from its first: the day itself, the sixth day
// after it, or the last day of the calendar month, quarter or year begun on
// From (a fixed count of days misses the quarter's last day).
CDateTime PresetPeriodEnd(int code, const CDateTime& from)
{
    constexpr int kMonths[] = {0, 0, 1, 3, 12};  // by preset code
    if (code == kTimescaleToday) return from;
    if (code == kTimescaleWeek) return CDateTime(from.Value() + 6, EDateStatus::Valid);
    const CDateTime next = FirstOfMonth(from.GetYear(), from.GetMonth(), kMonths[code]);
    return CDateTime(next.Value() - 1, EDateStatus::Valid);
}

CDateTime Clamp(const CDateTime& d, const CDateTime& low, const CDateTime& high)
{
    if (d < low) return low;
    if (d > high) return high;
    return d;
}

} // namespace

void CMainFrame::OnTimescale(int code)
{
    if (!IsPresetTimescale(code)) return;
    CBusyGuard busy(*this);
    m_nTimescale = code;
    m_doc.m_nPrevTimescale = m_doc.m_nCurTimescale;
    m_doc.m_nCurTimescale = code;
    m_board->SetupTimescale(code);
    const bool engineerView = IsEngineerView(m_nViewType);
    if (m_doc.m_nPrevTimescale != m_doc.m_nCurTimescale && m_doc.m_bReloadEngineers == 0 && engineerView &&
        !IsListViewActive())
        m_board->RefreshCalendarWindow();
    CDateTime from = m_board->GetScaleStart();
    if (from.IsValid() && from.Value() != 0) {
        CDateTime to = PresetPeriodEnd(code, from);
        // Inside the planning period: Get Latest Data warns only about
        // dates the planner typed, never about the part of a month, quarter
        // or year that the board shows beyond the period.
        const CUserSettings& s = m_doc.m_settings;
        if (s.pbst.IsValid() && s.pbet.IsValid() && !(s.pbet < s.pbst)) {
            from = Clamp(from, s.pbst, s.pbet);
            to = Clamp(to, s.pbst, s.pbet);
        }
        m_wndAvailabilityBar->SetPeriod(from, to);
    }
    OnReloadCalendar();
}

void CMainFrame::OnCustomTimescale()
{
    CBusyGuard busy(*this);
    // While the splash is up (the first fill) the settings' values are used.
    const bool ok = m_bSplashShown == 1 || !m_customTimescaleDialog || m_customTimescaleDialog();
    m_nTimescale = kTimescaleCustom;
    if (!ok) {
        if (m_doc.m_nCurTimescale != kTimescaleCustom) {
            m_doc.m_nPrevTimescale = kTimescaleCustom;
            m_nTimescale = m_doc.m_nCurTimescale;
            m_board->SetupTimescale(m_nTimescale);
        }
        return;
    }
    m_doc.m_nPrevTimescale = m_doc.m_nCurTimescale;
    m_doc.m_nCurTimescale = kTimescaleCustom;
    m_board->SetupTimescale(kTimescaleCustom);
    const bool engineerView = IsEngineerView(m_nViewType);
    if (m_doc.m_nPrevTimescale != kTimescaleCustom && m_doc.m_bReloadEngineers == 0 && engineerView &&
        !IsListViewActive())
        m_board->RefreshCalendarWindow();
}

