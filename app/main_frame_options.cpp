// The main window's commands that open a dialog or change a display option:
// user settings, the Options menu, Find, Synchronize Planning Data, Help and
// the three toolbar switches. A dialog runs with the busy count held, so no
// timer starts a refresh under it.
#include "app/doc.h"
#include "app/frame_ids.h"
#include "app/language.h"
#include "app/main_frame.h"
#include "app/selection_bar.h"
#include "app/splitter_wnd_ex.h"
#include "dialogs/wait_cursor.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/view_type.h"
#include "res/command_ids.h"
#include "res/translate.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Changes the settings in m_doc.m_settings and what the board and the queue show, in part through
// the dialog hooks of m_dialogs. A hook may be unset; its dialog is then left out, and only OnHelp
// has a viewer of its own to fall back on. Handlers bound to certain views or ERP versions test
// that before they take the busy count. UpdateOptionCommandUI turns the same tests into enabled
// states and check marks, so a condition changed in a handler has to be changed there too.
void CMainFrame::OnUserSettingsModify()
{
    CBusyGuard busy(*this);
    // Any result but 1 ends the command here, as does an unset hook, so the selection bar is
    // checked only after the editor reported 1.
    if (!m_dialogs.settingsEditor || m_dialogs.settingsEditor(m_doc.m_settings.seco, 10) != 1) return;
    m_wndSelectionBar->CheckServiceCenters();
    m_wndSelectionBar->CheckServiceAreas();
    m_wndSelectionBar->CheckSkills();
    // The checks above have run whatever the answer; No only leaves the view loaded as it was.
    if (ShowMessageId2(IDS_REFRESH_DATA, ui::kQuestion, ui::kMbYesNo) == ui::kIdYes) LoadInitialView();
}

void CMainFrame::OnUserSettingsCreateDeleteId()
{
    CBusyGuard busy(*this);
    ui::UserInterface().RunUserSettingsIdDialog(m_doc, ui::kSettingIdFromMenu);
}

void CMainFrame::OnUserSettingsSave()
{
    // Activities by Order runs on settings of its own making.
    if (m_nViewType == kActivitiesByOrder) return;
    CBusyGuard busy(*this);
    CUserSettings& s = m_doc.m_settings;
    // Only the open view's column order is taken over: saving in Orders by Engineer leaves acpo as
    // it was, and the other way round.
    if (m_nViewType == kOrdersByEngineer) s.orpo = m_queue->GetOrderColumnOrder();
    if (m_nViewType == kActivitiesByEngineer) s.acpo = m_queue->GetActivityColumnOrder();
    s.vidt = m_nViewType;
    s.vitt = m_nTimescale;
    // The settings list follows only when UpdateSettings reports success. s refers to the
    // document's own settings, so the values set above stay there in either case.
    if (m_data->UpdateSettings(s)) StoreSettingsInList(m_doc);
}

void CMainFrame::OnSynchronizePlanningData()
{
    if (m_doc.m_nErpVersion == 6) return;
    CBusyGuard busy(*this);
    if (m_dialogs.synchronize) m_dialogs.synchronize();
}

void CMainFrame::OnFind()
{
    CBusyGuard busy(*this);
    if (m_dialogs.find) m_dialogs.find();
}

void CMainFrame::OnOptionsColors()
{
    CBusyGuard busy(*this);
    // The result is not used: unlike OnUserSettingsModify, nothing is checked or reloaded
    // afterwards.
    if (m_dialogs.settingsEditor) m_dialogs.settingsEditor(m_doc.m_settings.seco, 20);
}

// Stores the procedure and then repaints. The board and the queue are handed only the view, not
// the procedure, so the settings have to be written first. A priorityBase of 0 keeps prsh: after
// Latest Finish Time (1, 30), choosing Status (0, 0) sets crla to 0 and leaves prsh at 30.
void CMainFrame::SetColorProcedure(int procedure, int priorityBase)
{
    CBusyGuard busy(*this);
    CUserSettings& s = m_doc.m_settings;
    s.crla = static_cast<unsigned char>(procedure);
    if (priorityBase != 0) s.prsh = priorityBase;
    m_board->RecolorAllBars(m_nViewType);
    // By service type every view's queue shows the colour; the other two
    // procedures colour the queue of the order and activity engineer views.
    if (procedure == 2 || m_nViewType == kOrdersByEngineer || m_nViewType == kActivitiesByEngineer)
        m_queue->ApplyColorProcedure(m_nViewType);
}

// The bases 10 to 40 appear again in the priorities table of UpdateOptionCommandUI; the two must
// agree or the wrong command is marked.
void CMainFrame::OnColorProcedureStatus() { SetColorProcedure(0, 0); }
void CMainFrame::OnPriorityPlannedStartTime() { SetColorProcedure(1, 10); }
void CMainFrame::OnPriorityPlannedFinishTime() { SetColorProcedure(1, 20); }
void CMainFrame::OnPriorityLatestFinishTime() { SetColorProcedure(1, 30); }
void CMainFrame::OnPriorityEarliestStartTime() { SetColorProcedure(1, 40); }
void CMainFrame::OnColorProcedureServiceType() { SetColorProcedure(2, 0); }

void CMainFrame::OnOptionsCapacityCalculator()
{
    if (!IsEngineerView(m_nViewType)) return;
    CBusyGuard busy(*this);
    if (m_dialogs.capacityCalculator) m_dialogs.capacityCalculator();
}

void CMainFrame::OnOptionsToolTips()
{
    CBusyGuard busy(*this);
    if (m_dialogs.toolTips) m_dialogs.toolTips();
}

void CMainFrame::OnOptionsSortUnassignedView()
{
    if (!IsEngineerView(m_nViewType)) return;
    CBusyGuard busy(*this);
    if (m_dialogs.sortUnassigned) m_dialogs.sortUnassigned();
    // Runs whatever the dialog returned, and also when the hook is unset.
    m_queue->SortFromSettings();
}

bool CMainFrame::OrderProgressAvailable() const
{
    if (IsPlannedActivityView(m_nViewType)) return false;
    // Only the active view counts: a bar selected on the board does not enable the command while
    // the list is active.
    return IsListViewActive() ? m_queue->HasSelectedRow() : m_board->HasSelectedBar();
}

void CMainFrame::OnOptionsOrderProgress()
{
    CBusyGuard busy(*this);
    std::string orno;
    if (IsListViewActive())
        m_queue->GetSelectedOrderNumber(orno);
    else
        m_board->GetSelectedOrderNumber(orno);
    // The command may run with nothing selected; a blank number ends it before the database is
    // asked.
    if (Trim(orno).empty()) return;
    COrderRecord order;
    order.orno = orno;
    // The order as the database holds it; its number alone still lets the
    // dialog ask the ERP when the read fails.
    m_data->GetOrder(order);
    if (m_dialogs.orderProgress) m_dialogs.orderProgress(order);
}

void CMainFrame::OnOptionsOvertimeInfo()
{
    if (!IsEngineerView(m_nViewType)) return;
    if (m_dialogs.overtimeInfo) m_dialogs.overtimeInfo();
}

void CMainFrame::OnHelp()
{
    const std::string path = Trim(GetHelpFilePath(CurrentLocaleId()));
    if (path.empty()) return;
    if (m_dialogs.help) {
        m_dialogs.help(path);
        return;
    }
    // Opened only to test that it can be read; the browser loads the page itself by its URL.
    // Testing first means a failure neither creates nor changes the viewer.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(res::Tr(res::kWindowTexts, QStringLiteral("The help file %1 cannot be opened."))
                        .arg(QString::fromStdString(path))
                        .toStdString(),
                    ui::kExclamation, ui::kMbOk);
        return;
    }
    // Found again by its object name, so one viewer serves every call. The frame is its parent and
    // deletes it; closing the dialog merely hides it.
    auto* viewer = findChild<QDialog*>("helpViewer");
    if (!viewer) {
        viewer = new QDialog(this);
        viewer->setObjectName("helpViewer");
        viewer->resize(700, 600);
        auto* layout = new QVBoxLayout(viewer);
        layout->addWidget(new QTextBrowser(viewer));
    }
    auto* browser = viewer->findChild<QTextBrowser*>();
    // Read from its own place, so that its pictures and jumps resolve beside it.
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    // Reloading picks up a file changed since the last call. If the planner has followed a jump,
    // the source differs and setSource leads back to the help file.
    if (browser->source() == url)
        browser->reload();
    else
        browser->setSource(url);
    // The title comes from the loaded page, so it is read after the load; a page without one shows
    // the path.
    const QString title = browser->documentTitle();
    viewer->setWindowTitle(title.isEmpty() ? QString::fromStdString(path) : title);
    viewer->show();
    viewer->raise();
}

// m_nHiddenRow is -1 with both rows shown, 0 with the board hidden and 1 with the queue hidden. At
// 1 neither branch applies, so the board cannot be hidden as well.
void CMainFrame::OnShowGantt()
{
    if (!IsEngineerView(m_nViewType)) return;
    if (m_wndSplitter->m_nHiddenRow == 0) {
        m_wndSplitter->ShowRow();
        m_bBoardShown = 1;
    } else if (m_wndSplitter->m_nHiddenRow == -1) {
        m_wndSplitter->HideRow(0);
        m_bBoardShown = 0;
    }
}

// The mirror of OnShowGantt for row 1: with the board hidden (0) it does nothing.
void CMainFrame::OnShowUnassignedQueue()
{
    if (!IsEngineerView(m_nViewType)) return;
    if (m_wndSplitter->m_nHiddenRow == 1) {
        m_wndSplitter->ShowRow();
        m_bQueueShown = 1;
    } else if (m_wndSplitter->m_nHiddenRow == -1) {
        m_wndSplitter->HideRow(1);
        m_bQueueShown = 0;
    }
}

void CMainFrame::OnViewPlannedProgress()
{
    if (!IsEngineerView(m_nViewType)) return;
    CBusyGuard busy(*this);
    CWaitCursor wait;
    // Flipped before the board is called, so that the new state is in place when the bars are
    // redrawn.
    m_bPlannedProgress = m_bPlannedProgress ? 0 : 1;
    if (m_nViewType == kOrdersByEngineer)
        m_board->ShowOrderProgress();
    else
        m_board->ShowActivityProgress();
    m_board->RelayoutRows();
}

// Command's result is used without a check, so each id named here needs an existing action.
void CMainFrame::UpdateOptionCommandUI()
{
    const int v = m_nViewType;
    const bool engineerView = IsEngineerView(v);
    const CUserSettings& s = m_doc.m_settings;
    Command(ID_USER_SETTINGS_SAVE)->setEnabled(v != kActivitiesByOrder);
    Command(ID_SYNCHRONIZE_PLANNING_DATA)->setEnabled(m_doc.m_nErpVersion != 6);
    Command(ID_GET_LATEST_DATA)->setEnabled(!IsPlannedActivityView(v));
    for (int id : {ID_RELOAD_CALENDAR, ID_OPTIONS_CAPACITY_CALCULATOR, ID_OPTIONS_SORT_UNASSIGNED_VIEW,
                   ID_OPTIONS_OVERTIME_INFO})
        Command(id)->setEnabled(engineerView);
    Command(ID_OPTIONS_ORDER_PROGRESS)->setEnabled(OrderProgressAvailable());

    // The colour procedure's radio marks; Service Type is not offered where
    // the ERP version has no service types for the view's records.
    const bool erp5 = m_doc.m_nErpVersion == 5, erp6 = m_doc.m_nErpVersion == 6;
    const bool serviceTypeOff = (IsOrderView(v) && erp5) || (IsPlannedActivityView(v) && erp6);
    // In an order view under version 5, crla 2 marks Status instead of Service Type. crla itself
    // stays 2, so Service Type is marked again in a view that offers it.
    Command(ID_COLOR_PROCEDURE_STATUS)->setChecked(s.crla == 0 || (s.crla == 2 && IsOrderView(v) && erp5));
    const std::pair<int, int> priorities[] = {{ID_PRIORITY_PLANNED_START_TIME, 10},
                                              {ID_PRIORITY_PLANNED_FINISH_TIME, 20},
                                              {ID_PRIORITY_LATEST_FINISH_TIME, 30},
                                              {ID_PRIORITY_EARLIEST_START_TIME, 40}};
    // Both values must match: crla 1 with prsh 30 marks Latest Finish Time alone, while a prsh
    // kept under another procedure marks none.
    for (auto [id, base] : priorities) Command(id)->setChecked(s.crla == 1 && s.prsh == base);
    Command(ID_COLOR_PROCEDURE_SERVICE_TYPE)->setEnabled(!serviceTypeOff);
    Command(ID_COLOR_PROCEDURE_SERVICE_TYPE)->setChecked(!serviceTypeOff && s.crla == 2);

    Command(ID_VIEW_PLANNED_PROGRESS)->setEnabled(engineerView);
    Command(ID_VIEW_PLANNED_PROGRESS)->setChecked(m_bPlannedProgress != 0);
    if (!m_wndSplitter) return;  // before the client area exists
    // At least one splitter row stays: the shown row's button is disabled
    // while the other row is hidden.
    QAction* gantt = Command(ID_SHOW_GANTT);
    QAction* queue = Command(ID_SHOW_UNASSIGNED_QUEUE);
    // With m_nHiddenRow 1 the board's button is checked but disabled, and the queue's is unchecked
    // and enabled, ready to bring the row back.
    gantt->setChecked(m_wndSplitter->m_nHiddenRow != 0);
    queue->setChecked(m_wndSplitter->m_nHiddenRow != 1);
    gantt->setEnabled(engineerView && m_wndSplitter->m_nHiddenRow != 1);
    queue->setEnabled(engineerView && m_wndSplitter->m_nHiddenRow != 0);
}
