#include "app/command_host.h"

#include "app/doc.h"
#include "app/main_frame.h"

int CFrameCommandHost::ViewType() const { return m_frame.m_nViewType; }
int CFrameCommandHost::ErpVersion() const { return m_doc.m_nErpVersion; }
int CFrameCommandHost::PlanningMethod() const { return m_doc.m_nPlanningMethod; }
CDateTime CFrameCommandHost::Now() const { return m_frame.Now(); }
CDataAccess* CFrameCommandHost::Data() { return &m_doc.m_data; }
CErpSession* CFrameCommandHost::Erp() { return m_doc.m_erp ? m_doc.m_erp->Session() : nullptr; }
IBoardView& CFrameCommandHost::Board() { return *m_frame.m_board; }
IQueueView& CFrameCommandHost::Queue() { return *m_frame.m_queue; }
int CFrameCommandHost::IsListViewActive() const { return m_frame.IsListViewActive(); }
bool CFrameCommandHost::QueueFlashing() const
{
    return m_doc.m_settings.flyn != 0 && m_frame.m_bQueueFlashing != 0;
}
COrderList& CFrameCommandHost::BoardOrders() { return m_doc.m_boardOrders; }
COrderList& CFrameCommandHost::QueueOrders() { return m_doc.m_queueOrders; }
CActivityList& CFrameCommandHost::BoardActivities() { return m_doc.m_boardActivities; }
CActivityList& CFrameCommandHost::QueueActivities() { return m_doc.m_queueActivities; }
CPlannedActivityList& CFrameCommandHost::PlannedActivities() { return m_doc.m_plannedActivities; }
CEngineerList& CFrameCommandHost::Engineers() { return m_doc.m_engineers; }
