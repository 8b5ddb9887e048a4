// The view loads: the first fill from the settings, the seven View commands
// and Activities by Order with its own timescale.
#include "app/availability_bar.h"
#include "app/doc.h"
#include "app/frame_ids.h"
#include "app/main_frame.h"
#include "app/read_failure_watch.h"
#include "app/selection_bar.h"
#include "app/splash_wnd.h"
#include "app/splitter_wnd_ex.h"
#include "app/status_bar.h"
#include "data/write_messages.h"
#include "dialogs/wait_cursor.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/timescale.h"
#include "records/view_type.h"
#include "res/resource.h"

#include <QApplication>
#include <QFontInfo>

#include <cmath>

namespace {

// Dates are counted in days, so a fraction moves the time of day: 0.5 adds twelve hours. The
// result is marked valid whatever the status of the date passed in.
CDateTime AddDays(const CDateTime& date, double days) { return CDateTime(date.Value() + days, EDateStatus::Valid); }

// What Activities by Order changes in the settings, and only that, goes
// back when the view is left: the selections, the planning period and the
// custom timescale. Other settings changed meanwhile stay.
void RestoreActivitiesByOrderFields(CUserSettings& settings, const CUserSettings& saved)
{
    // These are the fields that OnViewActivitiesByOrder and ChooseActivitiesByOrderTimeUnit write.
    // A further setting changed there has to be copied back here too, or it stays behind in the
    // next view.
    settings.pbst = saved.pbst;
    settings.pbet = saved.pbet;
    settings.scse = saved.scse;
    settings.sase = saved.sase;
    settings.skse = saved.skse;
    settings.avse = saved.avse;
    settings.cvst = saved.cvst;
    settings.cvma = saved.cvma;
    settings.vmaf = saved.vmaf;
    settings.cvmi = saved.cvmi;
    settings.vmif = saved.vmif;
    settings.cvmt = saved.cvmt;
    settings.cvmc = saved.cvmc;
}

} // namespace

// Points the frame at its queue and board and gives the queue the columns of the list type. The
// columns of the board are not touched here; ViewSwitch and LoadObjectsView set those.
void CMainFrame::SetupViews(int listType)
{
    m_pListView = m_queue.get();
    m_pListView->SetupColumns(listType);
    m_pBoardView = m_board.get();
    // The strings behind the c_str() calls are temporaries that live until the end of this
    // statement, so the text must be built in one expression.
    const QString text = QString::asprintf("%s %s  ,  %s %d", strings::Load(IDS_HOST).c_str(), m_doc.m_strHost.c_str(),
                                           strings::Load(IDS_COMPANY).c_str(), m_doc.m_nCompany);
    m_wndStatusBar->SetPaneText(1, text);
}

// Works in a fixed order: the planning period, the flags ViewSwitch reads, the view pointers, the
// timescale and last the view command that loads the data.
void CMainFrame::LoadInitialView()
{
    CBusyGuard busy(*this);
    CUserSettings& settings = m_doc.m_settings;
    // Only the first fill moves the period to the current time. The flag is cleared below, so a
    // later call keeps the period the settings hold by then.
    if (settings.plmd == 1 && m_bFirstFill == 1) {
        // The relative horizon: now minus the days back, now plus the days
        // forward and the rest of that day's last second.
        const CDateTime now = Now();
        settings.pbst = AddDays(now, -settings.rlst);
        // The fraction is 86399 of 86400 seconds, so the end lies one second short of rlen + 1
        // days after now. With rlen 7 at 10:00 on the 1st it is 09:59:59 on the 9th.
        settings.pbet = AddDays(now, settings.rlen + (23 * 3600 + 59 * 60 + 59) / 86400.0);
        m_data->UpdateSettings(settings);
    }
    m_bFirstFill = 0;
    m_bQueueFlashing = 0;
    m_bRefreshTimerOn = 0;
    m_wndAvailabilityBar->m_pDoc = &m_doc;
    // Sets the pointers tested on the next line. The columns are provisional, as the saved view is
    // chosen further down.
    SetupViews(kOrdersByEngineer);
    if (!m_pListView || !m_pBoardView) return;

    m_doc.m_bReloadEngineers = 1;
    m_doc.m_bRebuildRows = 0;
    // ViewSwitch sets up the queue columns of an engineer view only when this flag and
    // m_bRefreshQueueOnly are both zero, so both are cleared before the first load.
    m_doc.m_bPeriodOverride = 0;
    m_doc.m_bUseLoadedPeriod = 0;
    m_pListView->m_bRefreshQueueOnly = 0;

    // QFontInfo gives the family really in use, which can differ from the one requested. The
    // string table supplies a name when there is none.
    const QString face = QFontInfo(QApplication::font("QMessageBox")).family();
    m_doc.m_strFontFace = face.isEmpty() ? strings::Load(IDS_DEFAULT_FONT) : face.toStdString();

    switch (settings.vitt) {
    case kTimescaleWeek: OnTimescale(kTimescaleWeek); break;
    case kTimescaleMonth: OnTimescale(kTimescaleMonth); break;
    case kTimescaleQuarter: OnTimescale(kTimescaleQuarter); break;
    case kTimescaleYear: OnTimescale(kTimescaleYear); break;
    case kTimescaleCustom: OnCustomTimescale(); break;
    // A stored timescale with no case of its own is shown as today.
    default: OnTimescale(kTimescaleToday); break;
    }
    switch (settings.vidt) {
    case kOrdersByConfiguration: OnViewOrdersByConfiguration(); break;
    case kActivitiesByEngineer: OnViewActivitiesByEngineer(); break;
    case kActivitiesByObjects: OnViewActivitiesByObjects(); break;
    case kPlannedActivitiesByConfiguration: OnViewPlannedActivitiesByConfiguration(); break;
    case kPlannedActivitiesByObjects: OnViewPlannedActivitiesByObjects(); break;
    case kActivitiesByOrder: OnViewActivitiesByOrder(); break;
    // An unknown stored view type falls back to Orders by Engineer, so the first fill still has a
    // view to load.
    default: OnViewOrdersByEngineer(); break;
    }
    // The splash screen stays up through the view load above and is closed once; the flag keeps a
    // later call from closing it again.
    if (m_bSplashShown == 1) {
        CSplashWnd::CloseSplash();
        m_bSplashShown = 0;
    }
}

// These six commands need no preparation and differ only in the type they pass. Activities by
// Order has its own handler because it must find an order first.
void CMainFrame::OnViewOrdersByEngineer() { ViewSwitch(kOrdersByEngineer); }
void CMainFrame::OnViewOrdersByConfiguration() { ViewSwitch(kOrdersByConfiguration); }
void CMainFrame::OnViewActivitiesByEngineer() { ViewSwitch(kActivitiesByEngineer); }
void CMainFrame::OnViewActivitiesByObjects() { ViewSwitch(kActivitiesByObjects); }
void CMainFrame::OnViewPlannedActivitiesByConfiguration() { ViewSwitch(kPlannedActivitiesByConfiguration); }
void CMainFrame::OnViewPlannedActivitiesByObjects() { ViewSwitch(kPlannedActivitiesByObjects); }

// One view load. viewType 6 arrives here from OnViewActivitiesByOrder,
// which has already set the view types and saved the settings.
void CMainFrame::ViewSwitch(int viewType)
{
    CBusyGuard busy(*this);
    CWaitCursor wait;
    CReadFailureWatch unread(m_doc.m_data, [] { ShowMessageId(IDS_DATA_NOT_READ, ui::kExclamation, ui::kMbOk); });
    // The timers stay off until the end of the load, because a tick in between could meet lists
    // that are only partly replaced.
    StopRefreshTimer();
    StopFlashTimers();
    if (IsEngineerView(viewType)) m_doc.m_lastRefresh = Now();

    // Both values are taken before ClearCommandFlags is called on the queue below, so each later
    // step works with the state on entry. An object or configuration view is not a queue-only
    // load, even with the flag set.
    const bool queueOnly = IsEngineerView(viewType) && m_queue->m_bRefreshQueueOnly != 0;
    const bool fullList = m_doc.m_bPeriodOverride == 0 && m_queue->m_bRefreshQueueOnly == 0;
    switch (viewType) {
    case kOrdersByEngineer:
        if (fullList) SetupViews(kOrdersByEngineer);
        break;
    case kActivitiesByEngineer:
    // Activities by Order uses the queue columns of Activities by Engineer, hence the type passed
    // on.
    case kActivitiesByOrder:
        if (fullList) SetupViews(kActivitiesByEngineer);
        break;
    case kPlannedActivitiesByConfiguration: break;
    default: SetupViews(viewType); break;
    }

    // For Activities by Order the types have already moved. Moving them again would make it both
    // the current and the previous view and lose the view the planner came from.
    if (viewType != kActivitiesByOrder) {
        m_nPrevViewType = m_nViewType;
        m_nViewType = viewType;
        // The settings go back before any data is loaded below, so the new view reads with the
        // planner's own selections and period. The board gets the restored timescale only at the
        // end.
        if (m_nPrevViewType == kActivitiesByOrder) {
            RestoreActivitiesByOrderFields(m_doc.m_settings, m_doc.m_savedSettings);
            m_doc.m_nCurTimescale = m_doc.m_nSavedTimescale;
            m_nTimescale = m_doc.m_nSavedTimescale;
        }
        // The filter is dropped on a change to one of these views; loading the same view again
        // keeps it.
        if ((viewType == kOrdersByEngineer || viewType == kActivitiesByEngineer) && m_nPrevViewType != viewType)
            m_doc.m_nCurrentFilter = -1;
    }
    // When a view is loaded again, prev equals viewType, so the steps for a change between kinds
    // of view are skipped.
    const int prev = m_nPrevViewType;

    // Splitter rows: the engineer views bring the queue back when a
    // configuration view hid it; the other views hide the queue.
    if (IsEngineerView(viewType)) {
        if (!IsEngineerView(prev)) {
            // Row 0 is the board and row 1 the queue; -1 means that no row is hidden.
            if (m_wndSplitter->m_nHiddenRow == 1) {
                m_bQueueShown = 1;
                m_wndSplitter->ShowRow();
            }
            m_bPlannedProgress = 0;
        }
    } else {
        if (m_wndSplitter->m_nHiddenRow == 0) {
            m_wndSplitter->ShowRow();
            m_bBoardShown = 1;
        }
        // The hidden row is read again after ShowRow, so a board just brought back and a queue
        // still to be hidden can be handled in one pass. The queue is hidden only while no row is.
        if (m_wndSplitter->m_nHiddenRow == -1) {
            m_wndSplitter->HideRow(1);
            m_bQueueShown = 0;
        }
        m_bPlannedProgress = 0;
        if (viewType == kOrdersByConfiguration || viewType == kActivitiesByObjects) m_doc.m_lastRefresh = Now();
    }

    if (IsEngineerView(viewType)) {
        m_doc.m_bReloadEngineers = 1;
    } else {
        m_doc.m_bRebuildRows = 1;
        m_doc.m_calendar.m_loadedPeriods.RemoveAll();
    }

    // A queue-only load leaves the selection bar, the availability bar and the board as they are.
    if (queueOnly) {
        if (viewType == kOrdersByEngineer)
            m_data->ReloadQueueOrders();
        else
            m_data->ReloadQueueActivities(viewType, m_workOrder);
    } else {
        m_wndSelectionBar->m_pDoc = &m_doc;
        m_wndAvailabilityBar->m_pDoc = &m_doc;
        // The configurations are loaded before the selection bar of an object view is set up.
        if (IsObjectView(viewType)) LoadConfigurations(viewType);
        switch (viewType) {
        case kOrdersByEngineer: m_wndSelectionBar->SetupOrdersByEngineer(); break;
        case kOrdersByConfiguration: m_wndSelectionBar->SetupOrdersByConfiguration(); break;
        case kActivitiesByEngineer: m_wndSelectionBar->SetupActivitiesByEngineer(); break;
        case kActivitiesByObjects: m_wndSelectionBar->SetupActivitiesByObjects(); break;
        case kPlannedActivitiesByConfiguration: m_wndSelectionBar->SetupPlannedByConfiguration(); break;
        case kPlannedActivitiesByObjects: m_wndSelectionBar->SetupPlannedByObjects(); break;
        default: m_wndSelectionBar->SetupActivitiesByOrder(); break;
        }
        if (IsEngineerView(viewType))
            m_wndAvailabilityBar->ShowAvailabilityTypes();
        else
            m_wndAvailabilityBar->HideAvailabilityTypes();
        // Engineer views get their board columns before the data is loaded, the other views only
        // afterwards, just before the board is filled.
        if (IsEngineerView(viewType)) m_board->SetupColumns(viewType);
        switch (viewType) {
        case kOrdersByEngineer: m_data->LoadOrdersByEngineer(); break;
        case kOrdersByConfiguration: m_data->LoadOrdersByConfiguration(); break;
        // The empty order record means that no single order is asked for; Activities by Order
        // passes m_workOrder to the same loader.
        case kActivitiesByEngineer: m_data->LoadActivitiesByEngineer(kActivitiesByEngineer, COrderRecord()); break;
        case kPlannedActivitiesByConfiguration: m_data->LoadPlannedActivitiesByConfiguration(); break;
        case kActivitiesByOrder: m_data->LoadActivitiesByEngineer(kActivitiesByOrder, m_workOrder); break;
        default: break;  // 3 and 5: by the configuration, below
        }
    }

    // While the period is overridden, the queue keeps its columns and rows: this block and the
    // matching fill below are both skipped.
    if (IsEngineerView(viewType) && m_doc.m_bPeriodOverride == 0) {
        if (viewType == kOrdersByEngineer)
            m_queue->SetupOrderColumns();
        else
            m_queue->SetupActivityColumns();
        m_queue->ClearCommandFlags();
    }
    if (!queueOnly) m_board->ResetSelection();
    // A pending cut or copy ends with every load, even a queue-only one that keeps the board
    // selection.
    m_bCut = 0;
    m_bCopied = 0;
    if (!queueOnly) {
        if (IsObjectView(viewType)) {
            LoadObjectsView(viewType);
        } else {
            if (!IsEngineerView(viewType)) m_board->SetupColumns(viewType);
            m_board->Fill(viewType);
        }
    }
    if (IsEngineerView(viewType) && m_doc.m_bPeriodOverride == 0) {
        // The list is taken over before the rows are built from it, and the columns were set up
        // above.
        m_data->TakeQueueList();
        m_queue->TrimImageList();
        if (viewType == kOrdersByEngineer)
            m_queue->FillOrders();
        else
            m_queue->FillActivities();
    }

    StartRefreshTimer();
    if (!IsPlannedActivityView(viewType)) StartFlashTimer();

    // Leaving Activities by Order put the old timescale back in m_nTimescale near the top; the
    // board, now filled, is switched to it here.
    if (viewType != kActivitiesByOrder && prev == kActivitiesByOrder) {
        m_board->SetupTimescale(m_nTimescale);
        if (!IsListViewActive()) m_board->RefreshCalendarWindow();
    }
}

// The configurations of the selection an object view offers; with ERP
// version 6, Activities by Objects also offers the activities of no
// configuration, as an empty entry at the head.
void CMainFrame::LoadConfigurations(int viewType)
{
    m_data->LoadConfigurations();
    // The empty entry is added after the load so that it stands before the configurations just
    // read.
    if (viewType == kActivitiesByObjects && m_doc.m_nErpVersion == 6)
        m_doc.m_configurations.AddHead(CConfigurationRecord());
}

// The board of an object view for the configuration of the settings: loaded
// and filled when one is chosen (or, with ERP version 6, for the empty one
// in Activities by Objects), else only the columns.
void CMainFrame::LoadObjectsView(int viewType)
{
    // A code of blanks counts as no configuration.
    const std::string code = Trim(m_doc.m_settings.cfse);
    const bool fill = !code.empty() || (viewType == kActivitiesByObjects && m_doc.m_nErpVersion == 6);
    if (!fill) {
        m_board->SetupColumns(viewType);
        return;
    }
    // Set before the load. For the empty entry the code becomes empty, which replaces the
    // configuration shown before.
    m_doc.m_currentConfiguration.ccfg = code;
    if (viewType == kActivitiesByObjects)
        m_data->LoadActivitiesByObjects();
    else
        m_data->LoadPlannedActivitiesByObjects();
    m_board->SetupColumns(viewType);
    m_board->Fill(viewType);
}

// The order Activities by Order shows, read afresh from the database
// whichever way it was chosen, so that its times and centre are its own.
bool CMainFrame::FindWorkOrder(std::string& centres)
{
    std::string orno;
    // The number comes from one of three places: the last find, the selection in an engineer view,
    // or the order shown last.
    if (m_bOrderFromFind == 1) {
        orno = m_workOrder.orno;
        if (m_nViewType == kOrdersByEngineer) {
            COrderRecord probe;
            probe.orno = orno;
            // A found order has to be in the list that was searched, the queue or the board. The
            // probe carries nothing but the order number.
            const bool listed = m_bFindInQueue == 1 ? m_doc.m_queueOrders.Find(probe) : m_doc.m_boardOrders.Find(probe);
            if (!listed) orno.clear();
        }
    } else if (m_nViewType == kOrdersByEngineer || m_nViewType == kActivitiesByEngineer) {
        if (IsListViewActive())
            m_queue->GetSelectedOrderNumber(orno);
        else
            m_board->GetSelectedOrderNumber(orno);
        // A number selected in the queue must still be in the queue's order list; one from the
        // board is checked only by GetOrder below.
        if (m_nViewType == kOrdersByEngineer && IsListViewActive() && !orno.empty()) {
            COrderRecord probe;
            probe.orno = orno;
            if (!m_doc.m_queueOrders.Find(probe)) orno.clear();
        }
    } else {
        // From the other views, Activities by Order included, the last order is used again, so a
        // reload shows the same one.
        orno = m_workOrder.orno;
    }
    COrderRecord order;
    order.orno = orno;
    // An empty number is refused before the database is asked. On failure m_workOrder and centres
    // keep their values.
    if (Trim(orno).empty() || !m_data->GetOrder(order)) {
        ShowMessageId(IDS_ORDER_NOT_FOUND, ui::kInformation, ui::kMbOk);
        return false;
    }
    m_workOrder = order;
    // Each centre is led by a caret and the caller appends more in the same form, so centres A and
    // B give "^A^B".
    centres = "^" + Trim(order.cwoc);
    return true;
}

// Finds the order, saves what the view will change, widens the period and narrows the selection to
// the order, then lets ViewSwitch load. The timescale is fitted to the order after that.
void CMainFrame::OnViewActivitiesByOrder()
{
    CBusyGuard busy(*this);
    {
        // The wait cursor ends with this block, before FindWorkOrder can open a message box.
        CWaitCursor wait;
        StopRefreshTimer();
        StopFlashTimers();
    }
    m_doc.m_lastRefresh = Now();
    std::string centres;
    // Must run before the view types change, because FindWorkOrder chooses its source by the
    // current m_nViewType.
    if (!FindWorkOrder(centres)) return;

    m_nPrevViewType = m_nViewType;
    m_nViewType = kActivitiesByOrder;
    const bool entering = m_nPrevViewType != kActivitiesByOrder;
    // Saved only on entering and before anything below is changed. Saving on a reload would
    // overwrite the planner's settings with those of this view, and leaving it would restore the
    // wrong ones.
    if (entering) {
        m_doc.m_nCurrentFilter = -1;
        m_doc.m_nSavedTimescale = m_doc.m_nCurTimescale;
        m_doc.m_savedSettings = m_doc.m_settings;
    }
    m_doc.m_nCurTimescale = kTimescaleCustom;
    m_nTimescale = kTimescaleCustom;

    CUserSettings& settings = m_doc.m_settings;
    // The period only grows: 10th to 20th with an order from the 8th to the 15th becomes 8th to
    // 20th. Invalid times are passed over.
    if (m_workOrder.pstm.IsValid() && m_workOrder.pstm < settings.pbst) settings.pbst = m_workOrder.pstm;
    if (m_workOrder.pftm.IsValid() && m_workOrder.pftm > settings.pbet) settings.pbet = m_workOrder.pftm;
    // On a reload the selections stay as they are, so a choice made inside this view is kept.
    if (entering) {
        for (const std::string& centre : m_data->ServiceCentersOfEngineers(m_workOrder.orno)) centres += "^" + centre;
        settings.scse = centres;
        settings.sase.clear();
        settings.skse.clear();
        settings.avse.clear();
    }
    ViewSwitch(kActivitiesByOrder);
    // Writes the custom timescale fields, so it has to come before the board is set to the custom
    // timescale.
    ChooseActivitiesByOrderTimeUnit();
    m_board->SetupTimescale(m_nTimescale);
    if (!IsListViewActive()) m_board->RefreshCalendarWindow();
}

// Chooses one of three sets of custom timescale values by the length of the order in whole days.
// When the start or finish is zero, the fields stay unchanged.
void CMainFrame::ChooseActivitiesByOrderTimeUnit()
{
    const CDateTime start = m_workOrder.pstm, finish = m_workOrder.pftm;
    if (start.Value() == 0 || finish.Value() == 0) return;
    CUserSettings& s = m_doc.m_settings;
    s.cvst = start;
    // Part days are dropped: 4 days and 23 hours count as 4.
    const int d = static_cast<int>(std::floor(finish.Value() - start.Value()));
    if (d > 19) {
        s.cvma = 2, s.vmaf = 0, s.cvmi = 3, s.vmif = 6;
        // Weeks are rounded up and one is added: 20 days give 3 + 1 = 4, 22 days give 4 + 1 = 5.
        // Dividing by 7.0 keeps the fraction that ceil needs.
        s.cvmt = static_cast<int>(std::ceil(d / 7.0)) + 1;
        s.cvmc = 1;
    } else if (d >= 4) {
        s.cvma = 3, s.vmaf = 6, s.cvmi = 4, s.vmif = 1;
        // One more than the whole days makes up for the dropped part day, so 4 to 19 days give 5
        // to 20.
        s.cvmt = d + 1;
        s.cvmc = 1;
    } else {
        s.cvma = 4, s.vmaf = 4, s.cvmi = 5, s.vmif = 7;
        s.cvmt = 12;
        // cvmt stays at 12 here and the count grows with the length: up to 1 day gives 2, 2 days
        // give 4 and 3 days give 6.
        s.cvmc = d <= 1 ? 2 : d == 2 ? 4 : 6;
    }
}
