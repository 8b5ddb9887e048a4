/*
 * Answers the queue view's questions from the session document and passes its commands on to the
 * main window. Orders, activities, filters and colours come from the document; what is shown, the
 * clock and the planning actions come from the window. Values are read at the moment of the call
 * and nothing is kept here, so the queue sees a change at its next question.
 */
#include "app/frame_queue_host.h"

#include "app/clipboard_formats.h"
#include "app/doc.h"
#include "app/frame_timers.h"
#include "app/main_frame.h"
#include "records/convert.h"

#include <QAction>

const CUserSettings& CFrameQueueHost::Settings() const { return m_doc.m_settings; }
COrderList& CFrameQueueHost::QueueOrders() { return m_doc.m_queueOrders; }
CActivityList& CFrameQueueHost::QueueActivities() { return m_doc.m_queueActivities; }
int CFrameQueueHost::ErpVersion() const { return m_doc.m_nErpVersion; }
int CFrameQueueHost::PlanningMethod() const { return m_doc.m_nPlanningMethod; }

std::string CFrameQueueHost::DurationUnit()
{
    // Asked each time the columns are built: the ERP's parameters may change.
    std::string data;
    // Without an ERP connection, or when the call fails, the unit is empty.
    if (!m_doc.m_erp || !m_doc.m_erp->GetParameterData(data)) return {};
    // The unit is the part before the first \x01: "h\x01x" gives "h". Without that separator find
    // returns npos, and substr then keeps the whole text.
    return data.substr(0, data.find('\x01'));
}

int CFrameQueueHost::GetPriorityColor(const CDateTime& date, double& hours)
{
    return m_doc.GetPriorityColor(date, &hours);
}

int CFrameQueueHost::GetPriorityColorForSpan(const CDateTime& later, const CDateTime& earlier, double& hours)
{
    return m_doc.GetPriorityColorForSpan(later, earlier, &hours);
}

int CFrameQueueHost::GetServiceTypeColor(const std::string& serviceType)
{
    return m_doc.GetServiceTypeColor(serviceType);
}

bool CFrameQueueHost::GetOrders(std::vector<COrderRecord>& orders) { return m_doc.m_data.GetOrders(orders); }

std::vector<std::string> CFrameQueueHost::FilterNames() const
{
    // The names keep the order of m_filters, because a filter's command id is built from its
    // index: the third name, index 2, belongs to 59457 + 2 = 59459.
    std::vector<std::string> names;
    for (const CFilterItem& filter : m_doc.m_filters) names.push_back(filter.name);
    return names;
}

int CFrameQueueHost::CurrentFilter() const { return m_doc.m_nCurrentFilter; }
int CFrameQueueHost::ViewType() const { return m_frame.m_nViewType; }
void CFrameQueueHost::BeginBusy() { BeginPlannerBusy(m_frame.m_bBusy, m_doc.m_data); }
void CFrameQueueHost::EndBusy() { m_frame.EndBusy(); }
void CFrameQueueHost::SelectionChanged() { m_frame.CommandStateChanged(); }
bool CFrameQueueHost::FlashingActive() const { return m_frame.m_bQueueFlashing != 0; }
bool CFrameQueueHost::BoardShown() const { return m_frame.m_bBoardShown != 0; }
bool CFrameQueueHost::QueueShown() const { return m_frame.m_bQueueShown != 0; }
CDateTime CFrameQueueHost::Now() const { return m_frame.Now(); }

bool CFrameQueueHost::ClipboardOffers(const std::string& format) const { return ClipboardOffersFormat(format); }

QAction* CFrameQueueHost::PlanningAction(int commandId) { return m_frame.PlanningAction(commandId); }

void CFrameQueueHost::RunFrameCommand(int id)
{
    // An id the window has no action for is ignored. Triggering the action runs what its menu
    // entry runs.
    if (QAction* command = m_frame.Command(id)) command->trigger();
}

void CFrameQueueHost::ActivitiesByOrder()
{
    // Cleared before the call, so the view command runs with 0 here whatever an earlier command
    // left.
    m_frame.m_bOrderFromFind = 0;
    m_frame.OnViewActivitiesByOrder();
}

// The cast cuts the fraction off and does not round: 7.9 hours become 7.
int CFrameQueueHost::MaxInterruptionHours() const { return static_cast<int>(m_doc.m_dMaxInterruption); }

void CFrameQueueHost::ScheduleNewEngineer(const std::string& orno, int acln)
{
    m_frame.OnScheduleNewEngineerInQueue(orno, acln);
}
