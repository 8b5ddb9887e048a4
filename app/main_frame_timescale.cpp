// The Timescale menu: five presets around today and the custom timescale of
// the settings.
#include "app/availability_bar.h"
#include "app/doc.h"
#include "app/main_frame.h"
#include "records/view_type.h"

namespace {

// To date = From date plus these days, by preset code.
constexpr int kPresetDays[] = {0, 6, 30, 90, 365};

} // namespace

void CMainFrame::OnTimescale(int code)
{
    if (code < 0 || code > 4) return;
    CBusyGuard busy(m_bBusy);
    m_nTimescale = code;
    m_doc.m_nPrevTimescale = m_doc.m_nCurTimescale;
    m_doc.m_nCurTimescale = code;
    m_board->SetupTimescale(code);
    const bool engineerView = IsEngineerView(m_nViewType);
    if (m_doc.m_nPrevTimescale != m_doc.m_nCurTimescale && m_doc.m_bReloadEngineers == 0 && engineerView &&
        m_board->IsActive())
        m_board->RefreshCalendarWindow();
    const CDateTime from = m_board->GetScaleStart();
    if (from.IsValid() && from.Value() != 0)
        m_wndAvailabilityBar->SetPeriod(from, CDateTime(from.Value() + kPresetDays[code], EDateStatus::Valid));
    OnReloadCalendar();
}

void CMainFrame::OnCustomTimescale()
{
    CBusyGuard busy(m_bBusy);
    // While the splash is up (the first fill) the settings' values are used.
    const bool ok = m_bSplashShown == 1 || !m_customTimescaleDialog || m_customTimescaleDialog();
    m_nTimescale = 5;
    if (!ok) {
        if (m_doc.m_nCurTimescale != 5) {
            m_doc.m_nPrevTimescale = 5;
            m_nTimescale = m_doc.m_nCurTimescale;
            m_board->SetupTimescale(m_nTimescale);
        }
        return;
    }
    m_doc.m_nPrevTimescale = m_doc.m_nCurTimescale;
    m_doc.m_nCurTimescale = 5;
    m_board->SetupTimescale(5);
    const bool engineerView = IsEngineerView(m_nViewType);
    if (m_doc.m_nPrevTimescale != 5 && m_doc.m_bReloadEngineers == 0 && engineerView && m_board->IsActive())
        m_board->RefreshCalendarWindow();
}

