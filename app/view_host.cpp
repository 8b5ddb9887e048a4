#include "app/view_host.h"

#include "app/clipboard_formats.h"
#include "app/dlg_host_progress.h"
#include "app/doc.h"
#include "app/frame_timers.h"
#include "app/main_frame.h"
#include "queue/queue_view_interface.h"
#include "records/convert.h"
#include "app/status_bar.h"
#include "queue/queue_view_interface.h"

#include <QAction>
#include <QApplication>

int CFrameViewHost::ErpVersion() const { return m_doc.m_nErpVersion; }
int CFrameViewHost::PlanningMethod() const { return m_doc.m_nPlanningMethod; }
CDataAccess* CFrameViewHost::Data() { return &m_doc.m_data; }
CErpSession* CFrameViewHost::Erp() { return m_doc.m_erp ? m_doc.m_erp->Session() : nullptr; }
bool CFrameViewHost::UpdateOrderFromErp(const COrderRecord& order) { return m_doc.UpdateOrderFromErp(order); }
bool CFrameViewHost::UpdateActivitiesFromErp(const COrderRecord& order) { return m_doc.UpdateActivitiesFromErp(order); }
bool CFrameViewHost::UpdateAssignmentsFromErp(const COrderRecord& order)
{
    return m_doc.UpdateAssignmentsFromErp(order);
}
bool CFrameViewHost::UpdateEngineerAssignmentsFromErp(const COrderRecord& order)
{
    return m_doc.UpdateEngineerAssignmentsFromErp(order);
}
void CFrameViewHost::BeginBusy() { BeginPlannerBusy(m_frame.m_bBusy, m_doc.m_data); }
void CFrameViewHost::EndBusy() { --m_frame.m_bBusy; }
bool CFrameViewHost::CutOrCopied() const { return m_frame.m_bCut != 0 || m_frame.m_bCopied != 0; }
void CFrameViewHost::ClearCut() { m_frame.m_bCut = 0; }
bool CFrameViewHost::ClipboardOffers(const std::string& format) const { return ClipboardOffersFormat(format); }
bool CFrameViewHost::BoardShown() const { return m_frame.m_bBoardShown != 0; }
bool CFrameViewHost::QueueShown() const { return m_frame.m_bQueueShown != 0; }
QAction* CFrameViewHost::PlanningAction(int commandId) { return m_frame.PlanningAction(commandId); }

void CFrameViewHost::ActivitiesByOrder()
{
    m_frame.m_bOrderFromFind = 0;
    m_frame.OnViewActivitiesByOrder();
}

void CFrameViewHost::RunFrameCommand(int id)
{
    if (QAction* command = m_frame.Command(id)) command->trigger();
}

void CFrameViewHost::StartCalendarUpdate(const std::string& engineer)
{
    if (!m_frame.m_sync) return;
    CCalendarUpdateParam param;
    param.m_doc = SyncDocumentValuesOf(m_doc);
    param.m_strEngineer = engineer;
    m_frame.m_sync->threads.StartCalendarUpdate(std::move(param));
}

void CFrameViewHost::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void CFrameViewHost::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

void CFrameViewHost::AppendQueueOrder(const COrderRecord& order)
{
    m_doc.m_queueOrders.Add(order);
    IQueueView& queue = *m_frame.m_queue;
    const int row = queue.GetItemCount();
    queue.InsertOrderRow(row, order);
    queue.UpdateItem(row);
}

void CFrameViewHost::LoadConfigurationView(const std::string& configuration, int startView)
{
    // In memory only: the settings reach the database when the planner saves them.
    m_doc.m_settings.cfse = Trim(configuration);
    if (startView >= 0) m_doc.m_settings.vidt = startView;
    m_frame.LoadInitialView();
}

// ---- placing work on the board ----------------------------------------------------------

int CFrameViewHost::Timescale() const { return m_frame.m_nTimescale; }
COrderList* CFrameViewHost::QueueOrderList() { return &m_doc.m_queueOrders; }
CActivityList* CFrameViewHost::QueueActivityList() { return &m_doc.m_queueActivities; }

void CFrameViewHost::RemoveDraggedQueueRow(int row, const std::string& orno, int acln)
{
    if (m_frame.m_pListView) m_frame.m_pListView->RemoveDraggedRow(row, orno, acln);
}

std::string CFrameViewHost::QueueDragOrigin() const
{
    return m_frame.m_pListView ? m_frame.m_pListView->DragOrigin() : std::string();
}

int CFrameViewHost::RemoveQueueOrderRow(const std::string& orno)
{
    return m_frame.m_pListView ? m_frame.m_pListView->RemoveOrderRow(orno) : 0;
}

int CFrameViewHost::RemoveQueueActivityRow(const CActivityRecord& activity)
{
    return m_frame.m_pListView ? m_frame.m_pListView->RemoveActivityRow(activity) : 0;
}

void CFrameViewHost::ClearQueueFlashImages()
{
    if (m_frame.m_pListView) m_frame.m_pListView->ClearFlashImages();
}

void CFrameViewHost::UpdateQueueFlashRows(int viewType)
{
    if (m_frame.m_pListView && m_doc.m_settings.flyn != 0 && m_frame.m_bQueueFlashing != 0)
        m_frame.m_pListView->UpdateFlashRows(viewType);
}

void CFrameViewHost::SetPromptText(const std::string& text)
{
    if (m_frame.m_wndStatusBar) m_frame.m_wndStatusBar->SetPaneText(0, QString::fromStdString(text));
}

bool CFrameViewHost::StartAssistantJob(int job, const SAssistantRequest& request,
                                       std::function<void(const SAssistantProposal&)> done)
{
    return m_frame.StartAssistantJob(job, request, std::move(done));
}

bool CFrameViewHost::QueueFlashing() const { return m_frame.m_bQueueFlashing == 1; }
