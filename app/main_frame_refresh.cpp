// Reload All Data, Reload Calendar and Get Latest Data: the two reloads that
// keep the view, and the entry of the incremental refresh from the audit
// tables, whose road is actions/latest_data.h.
//
// A reload that cannot read keeps the reference lists and the planner's
// selection as they were (CSkedraDoc::LoadMasterData), so Save stores no
// empty selection over the planner's and the next reload shows it again.
//
// A Get Latest Data run whose reads failed leaves the refresh time, so the
// next run repeats it in full. After a full synchronisation the time moves
// on all the same: the planner was offered the reload (or the timer stayed
// silent once), and later runs go on incrementally from there.
#include "actions/latest_data.h"
#include "app/availability_bar.h"
#include "app/dlg_host_progress.h"
#include "app/doc.h"
#include "app/frame_session.h"
#include "app/frame_ids.h"
#include "app/main_frame.h"
#include "app/read_failure_watch.h"
#include "app/status_bar.h"
#include "data/write_messages.h"
#include "dialogs/wait_cursor.h"
#include "outside/sync_messages.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"

#include <QApplication>

#include <vector>

namespace {

// The period override of a refresh, cleared on every way out.
class CPeriodOverride {
public:
    explicit CPeriodOverride(int& flag) : m_flag(flag) { m_flag = 1; }
    ~CPeriodOverride() { m_flag = 0; }
    CPeriodOverride(const CPeriodOverride&) = delete;
    CPeriodOverride& operator=(const CPeriodOverride&) = delete;

private:
    int& m_flag;
};

QString Text(int id) { return QString::fromStdString(strings::Load(id)); }

CDateTime StartOfDay(const CDateTime& d) { return CDateTime(d.GetYear(), d.GetMonth(), d.GetDay(), 0, 0, 0); }

} // namespace

bool ServiceCenterSelected(const std::string& selection, const std::string& centre)
{
    // Whole codes only: "C1" is not selected by "^C10".
    const std::string code = Trim(centre);
    for (const std::string& selected : SplitSelection(selection))
        if (Trim(selected) == code) return true;
    return false;
}

std::string CMainFrame::GetEngineerCodeList() const { return latest::EngineerCodeList(m_doc.m_engineers); }

int CMainFrame::ClampAvailabilityDates()
{
    CDateTime from, to;
    m_wndAvailabilityBar->GetPeriod(from, to);
    const CUserSettings& s = m_doc.m_settings;
    const CDateTime start = s.pbst, end = s.pbet;
    // The pickers hold days: the planning period's first or last day is a
    // day the planner may pick, clamped to the period's time without a word
    // (a relative horizon starts and ends at the time of day it was made).
    if (from < start) {
        const bool dayBefore = from < StartOfDay(start);
        from = start;
        if (m_doc.m_bPeriodOverride == 1 && dayBefore)
            ShowMessageId(IDS_FROM_BEFORE_START, ui::kExclamation, ui::kMbOk);
        m_wndAvailabilityBar->SetPeriod(from, CDateTime::Invalid());
    }
    if (to > end) {
        const bool dayAfter = StartOfDay(to) > end;
        to = end;
        if (m_doc.m_bPeriodOverride == 1 && dayAfter) ShowMessageId(IDS_TO_AFTER_END, ui::kExclamation, ui::kMbOk);
        m_wndAvailabilityBar->SetPeriod(CDateTime::Invalid(), to);
    }
    // Decided after clamping and swapping: a From before the start is reset
    // and the run goes on; only a period wholly before or wholly after the
    // planning period, which the swap turns inside out, is refused.
    if (from > to) std::swap(from, to);
    m_doc.m_loadedPeriodStart = from;
    m_doc.m_loadedPeriodEnd = to;
    const bool unusable = (from < start && to < end) || (from > start && to > end);
    return unusable ? 0 : 1;
}

void CMainFrame::OnReloadAllData()
{
    CBusyGuard busy(*this);
    // Every order is read again: the board shows what the database holds,
    // and a step of this planner's it did not store is no longer shown.
    m_doc.m_data.Holds().ForgetUnstoredSteps();
    CReadFailureWatch unread(m_doc.m_data, [] { ShowMessageId(IDS_DATA_NOT_READ, ui::kExclamation, ui::kMbOk); });
    if (m_doc.m_strSyncStatus != strings::Load(syncmsg::kStatusBusy)) {
        m_doc.m_strSyncStatus.clear();
        if (m_sync) m_sync->status.Set("");
        m_strLastSyncStatus.clear();
    }
    m_doc.LoadMasterData();
    auto anyInUse = [this](std::initializer_list<const char*> tables) {
        bool inUse = false;
        for (const char* table : tables) inUse = m_doc.m_data.CheckInUse(table) || inUse;
        return inUse;
    };
    auto usePeriod = [this] {
        if (!m_doc.m_settings.avse.empty()) {
            m_doc.m_bUseLoadedPeriod = 1;
            ClampAvailabilityDates();
        } else {
            m_doc.m_bUseLoadedPeriod = 0;
        }
    };
    switch (m_nViewType) {
    case kOrdersByEngineer:
        if (anyInUse({"tssoc200", "tssoc206"})) m_wndStatusBar->SetPaneText(0, Text(IDS_INCOMPLETE_DATASET));
        usePeriod();
        OnViewOrdersByEngineer();
        break;
    case kActivitiesByEngineer:
    case kActivitiesByOrder:
        if (anyInUse({"tssoc210", "tssoc206", "tssoc200"}))
            m_wndStatusBar->SetPaneText(0, Text(IDS_INCOMPLETE_DATASET));
        usePeriod();
        if (m_nViewType == kActivitiesByEngineer)
            OnViewActivitiesByEngineer();
        else
            OnViewActivitiesByOrder();
        break;
    case kOrdersByConfiguration: OnViewOrdersByConfiguration(); break;
    case kActivitiesByObjects: OnViewActivitiesByObjects(); break;
    case kPlannedActivitiesByConfiguration: OnViewPlannedActivitiesByConfiguration(); break;
    case kPlannedActivitiesByObjects: OnViewPlannedActivitiesByObjects(); break;
    default: break;
    }
    if (IsEngineerView(m_nViewType) && m_doc.m_nCurrentFilter != -1)
        m_queue->OnCascadingFilter(kFirstFilterCommand + static_cast<unsigned>(m_doc.m_nCurrentFilter));
}

void CMainFrame::OnReloadCalendar()
{
    CWaitCursor wait;
    CBusyGuard busy(*this);
    if (!IsEngineerView(m_nViewType)) return;
    m_board->ClearTimeBlocks();
    if (m_doc.m_data.CheckInUse("tcccp030")) m_wndStatusBar->SetPaneText(0, Text(IDS_INCOMPLETE_DATASET));
    SCalendarWindow& w = m_doc.m_calendar;
    w.m_loadedPeriods.RemoveAll();
    m_board->UpdateCalendarDays();
    w.m_visibleStart = m_board->GetScaleStart();
    const CUserSettings& s = m_doc.m_settings;
    CDateTime from, to;
    if (!GetDateWindow(w.m_visibleStart, 0, w.m_nCalendarDays, w.m_nCalendarDays, from, to, s.pbst, s.pbet)) return;
    // A planning period beside the window leaves nothing to draw.
    if (!(from < to)) return;
    CTimeIntervalList missing;
    GetMissingIntervals(from, to, w.m_loadedPeriods, missing, s.pbst, s.pbet);
    for (const CTimeInterval& part : missing) {
        w.m_calendarStart = part.start;
        w.m_calendarEnd = part.end;
        m_board->LoadCalendars();
        w.m_loadedPeriods.Insert(part);
    }
}

void CMainFrame::OnGetLatestData()
{
    CWaitCursor wait;
    CBusyGuard busy(*this);
    CPeriodOverride override(m_doc.m_bPeriodOverride);
    // With the automatic refresh on, a run that could not read leaves the
    // word in the status bar rather than a box every few minutes; otherwise
    // the planner is told.
    CReadFailureWatch unread(m_doc.m_data, [this] {
        if (m_bRefreshTimerOn == 1)
            m_wndStatusBar->SetPaneText(0, Text(IDS_DATA_NOT_READ));
        else
            ShowMessageId(IDS_DATA_NOT_READ, ui::kExclamation, ui::kMbOk);
    });
    const CDateTime previous = m_doc.m_lastRefresh;
    const CDateTime started = Now();
    if (!ClampAvailabilityDates()) return;
    const bool moveOn = latest::GetLatestData(
        *m_session, {previous, m_bRefreshTimerOn == 1, m_doc.m_settings, m_doc.m_currentConfiguration, m_workOrder,
                     [this](int pane, int text) { m_wndStatusBar->SetPaneText(pane, Text(text)); }});
    // A reload run from the full-synchronisation question has set its own,
    // later time.
    if (moveOn && m_doc.m_lastRefresh == previous) m_doc.m_lastRefresh = started;
    m_wndStatusBar->SetPaneText(2, Text(IDS_BLANK));
}
