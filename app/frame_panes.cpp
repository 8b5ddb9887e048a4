#include "app/frame_panes.h"

#include "app/doc.h"
#include "app/main_frame.h"
#include "board/sched_board.h"
#include "records/board_date.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <QHeaderView>

// ---- the document's loads ----------------------------------------------------

void CDocViewData::LoadOrdersByEngineer() { m_doc.LoadOrdersByEngineer(); }
void CDocViewData::LoadOrdersByConfiguration() { m_doc.LoadOrdersByConfiguration(); }
void CDocViewData::LoadActivitiesByEngineer(int viewType, const COrderRecord& order)
{
    m_doc.LoadActivitiesByEngineer(viewType, order);
}
void CDocViewData::LoadActivitiesByObjects() { m_doc.LoadActivitiesByObjects(); }
void CDocViewData::LoadPlannedActivitiesByConfiguration() { m_doc.LoadPlannedActivitiesByConfiguration(); }
void CDocViewData::LoadPlannedActivitiesByObjects() { m_doc.LoadPlannedActivitiesByObjects(); }
void CDocViewData::LoadConfigurations() { m_doc.LoadConfigurations(); }

void CDocViewData::ReloadQueueOrders()
{
    m_doc.m_queueOrders.RemoveAll();
    m_doc.m_data.LoadServiceOrders(kLoadQueue, m_doc.m_settings, &m_doc.m_queueOrders, m_doc.m_settings.pbst,
                                   m_doc.m_settings.pbet);
}

void CDocViewData::ReloadQueueActivities(int viewType, const COrderRecord& order)
{
    m_doc.m_queueActivities.RemoveAll();
    m_doc.m_data.LaodServiceActivities(kLoadQueue, m_doc.m_settings, &m_doc.m_queueActivities, m_doc.m_settings.pbst,
                                       m_doc.m_settings.pbet, viewType, order);
}

bool CDocViewData::GetOrder(COrderRecord& order) { return m_doc.m_data.GetOrder(&order); }

std::vector<std::string> CDocViewData::ServiceCentersOfEngineers(const std::string& orno)
{
    CIdTextList list;
    m_doc.m_data.LoadServiceCentersofEngineers(&list, orno);
    std::vector<std::string> centres;
    for (const CIdTextPair& pair : list) centres.push_back(Trim(pair.text));
    return centres;
}

bool CDocViewData::UpdateSettings(const CUserSettings& settings) { return m_doc.m_data.Update(settings); }

// ---- the board's host -------------------------------------------------------------

const CUserSettings& CFrameBoardHost::CurrentSettings() const { return m_doc.m_settings; }
std::string CFrameBoardHost::FontFace() const { return m_doc.m_strFontFace; }
int CFrameBoardHost::GetPriorityColor(const CDateTime& date, double& hours)
{
    return m_doc.GetPriorityColor(date, &hours);
}
int CFrameBoardHost::GetPriorityColorForSpan(const CDateTime& later, const CDateTime& earlier, double& hours)
{
    return m_doc.GetPriorityColorForSpan(later, earlier, &hours);
}
int CFrameBoardHost::GetServiceTypeColor(const std::string& serviceType)
{
    return m_doc.GetServiceTypeColor(serviceType);
}
int CFrameBoardHost::GetBlockSymbol() { return m_doc.GetBlockSymbol(); }
int CFrameBoardHost::GetEmergencySymbol() { return m_doc.GetEmergencySymbol(); }
int CFrameBoardHost::GetAppointmentSymbol() { return m_doc.GetAppointmentSymbol(); }
int CFrameBoardHost::GetEmergencyAppointmentSymbol() { return m_doc.GetEmergencyAppointmentSymbol(); }
COrderList& CFrameBoardHost::BoardOrders() { return m_doc.m_boardOrders; }
CActivityList& CFrameBoardHost::BoardActivities() { return m_doc.m_boardActivities; }
CPlannedActivityList& CFrameBoardHost::PlannedActivities() { return m_doc.m_plannedActivities; }
bool CFrameBoardHost::GetOrder(COrderRecord& order) { return m_doc.m_data.GetOrder(&order); }
bool CFrameBoardHost::GetConfigurationDesc(const std::string& code, std::string& text)
{
    return m_doc.m_data.GetConfigurationDesc(code, &text);
}
bool CFrameBoardHost::GetObjectDesc(const CActivityRecord& activity, std::string& text)
{
    return m_doc.m_data.GetObjectDesc(activity, &text);
}
bool CFrameBoardHost::GetActivitySpecificEngineer(const CActivityRecord& activity, std::string& text)
{
    return m_doc.m_data.GetActivitySpecificEngineer(activity, &text);
}
bool CFrameBoardHost::GetEngineerFromOrder(const CActivityRecord& activity, std::string& text)
{
    return m_doc.m_data.GetEngineerFromOrder(activity, &text);
}
bool CFrameBoardHost::ReloadEngineers() const { return m_doc.m_bReloadEngineers == 1; }
bool CFrameBoardHost::RebuildRows() const { return m_doc.m_bRebuildRows == 1; }
bool CFrameBoardHost::PeriodOverride() const { return m_doc.m_bPeriodOverride == 1; }
int CFrameBoardHost::ViewType() const { return m_frame.m_nViewType; }
bool CFrameBoardHost::PlannedProgress() const { return m_frame.m_bPlannedProgress != 0; }
std::string CFrameBoardHost::WorkOrderNumber() const { return m_frame.m_workOrder.orno; }
CDateTime CFrameBoardHost::Now() const { return m_frame.Now(); }
int CFrameBoardHost::CurrentTimescale() const { return m_doc.m_nCurTimescale; }
int CFrameBoardHost::FirstWeekOfYear() const { return m_doc.m_nFirstDayOfWeek2; }
int CFrameBoardHost::FirstDayOfWeek() const { return m_doc.m_nFirstDayOfWeek; }
std::string CFrameBoardHost::DurationUnit() const { return {}; }
CEngineerList& CFrameBoardHost::Engineers() { return m_doc.m_engineers; }
CConfigurationList& CFrameBoardHost::Configurations() { return m_doc.m_configurations; }
CObjectList& CFrameBoardHost::Objects() { return m_doc.m_objects; }
void CFrameBoardHost::LoadAssignedOrders(const CEngineerRecord& engineer, COrderList& list)
{
    m_doc.LoadAssignedOrders(engineer, &list);
}
void CFrameBoardHost::LoadAssignedActivities(const CEngineerRecord& engineer, CActivityList& list)
{
    m_doc.LoadAssignedActivities(engineer, &list);
}
void CFrameBoardHost::SetPeriodOverride(bool on) { m_doc.m_bPeriodOverride = on ? 1 : 0; }
void CFrameBoardHost::SetReloadEngineers(bool on) { m_doc.m_bReloadEngineers = on ? 1 : 0; }
bool CFrameBoardHost::LoadCalendarLines(const std::string& calendar, CCalendarLineList& lines, const CDateTime& start,
                                        const CDateTime& end)
{
    return m_doc.m_data.LoadCalendarLines(calendar, m_doc.m_settings, &lines, start, end);
}
SCalendarWindow& CFrameBoardHost::CalendarWindow() { return m_doc.m_calendar; }
CAuditList& CFrameBoardHost::OrderAudit() { return m_doc.m_orderAudit; }
CAuditList& CFrameBoardHost::ActivityAudit() { return m_doc.m_activityAudit; }
void CFrameBoardHost::LogError(const std::string& text) { m_doc.m_data.LogError(" ", CDbError{0, {}, text}); }

// ---- the board pane -----------------------------------------------------------------


CBoardPane::CBoardPane(CSkedraDoc& doc, CMainFrame& frame)
    : m_doc(doc), m_host(doc, frame), m_board(new CSchedBoardCtrl)
{
    m_board->setObjectName("board");
    m_board->m_pDoc = &m_host;
}

CBoardPane::~CBoardPane() = default;

QWidget* CBoardPane::Widget() { return m_board; }

void CBoardPane::SetupColumns(int viewType)
{
    CSchedBoardCtrl& b = *m_board;
    switch (viewType) {
    case kOrdersByConfiguration: b.SetupOrdersByConfiguration(); break;
    case kActivitiesByEngineer:
    case kActivitiesByOrder: b.SetupActivitiesByEngineer(); break;
    case kActivitiesByObjects: b.SetupActivitiesByObjects(); break;
    case kPlannedActivitiesByConfiguration: b.SetupPlannedActivitiesByConfiguration(); break;
    case kPlannedActivitiesByObjects: b.SetupPlannedActivitiesByObjects(); break;
    default: b.SetupOrdersByEngineer(); break;
    }
}

void CBoardPane::Fill(int viewType)
{
    CSchedBoardCtrl& b = *m_board;
    switch (viewType) {
    case kOrdersByConfiguration: b.FillOrdersByConfiguration(); break;
    case kActivitiesByEngineer:
    case kActivitiesByOrder: b.FillActivitiesByEngineer(); break;
    case kActivitiesByObjects: b.FillActivitiesByObjects(); break;
    case kPlannedActivitiesByConfiguration: b.FillPlannedActivitiesByConfiguration(); break;
    case kPlannedActivitiesByObjects: b.FillPlannedActivitiesByObjects(); break;
    default: b.FillOrdersByEngineer(); break;
    }
}

void CBoardPane::ResetSelection() { m_board->m_nSelectedBar = -1; }

void CBoardPane::SetupTimescale(int timescale) { m_board->SetupTimescale(timescale); }

CDateTime CBoardPane::GetScaleStart()
{
    BoardTime time = kNoBoardTime;
    BoardTimeParts p{};
    if (!ParseBoardDate(m_board->GetScaleStart(0).toStdString(), time) || !SplitBoardTime(time, p))
        return CDateTime::Invalid();
    return CDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

void CBoardPane::RefreshCalendarWindow() { m_board->RefreshCalendarWindow(); }
void CBoardPane::UpdateFlashing(int viewType) { m_board->UpdateFlashing(viewType); }
void CBoardPane::FlashTick() { m_board->FlashTick(); }
void CBoardPane::StopAllFlashing() { m_board->StopAllFlashing(); }
void CBoardPane::ClearTimeBlocks() { m_board->ClearTimeBlocks(); }
void CBoardPane::UpdateCalendarDays() { m_board->UpdateCalendarDays(); }
void CBoardPane::LoadCalendars() { m_board->LoadCalendars(); }
void CBoardPane::ApplyChangedRecords(int viewType) { m_board->ApplyChangedRecords(static_cast<unsigned>(viewType)); }
void CBoardPane::AddChangedOrders(const COrderList& orders, int viewType) { m_board->AddChangedOrders(orders, viewType); }
void CBoardPane::AddChangedActivities(const CActivityList& activities, int viewType)
{
    m_board->AddChangedActivities(activities, viewType);
}
void CBoardPane::RecolorAllBars(int viewType) { m_board->RecolorAllBars(viewType); }
void CBoardPane::ShowOrderProgress() { m_board->ShowOrderProgress(); }
void CBoardPane::ShowActivityProgress() { m_board->ShowActivityProgress(); }

void CBoardPane::RelayoutRows()
{
    m_board->SetRedraw(false);
    for (int row = 0; row < m_board->GetRowCount(); ++row) m_board->RelayoutRow(row, row);
    m_board->SetRedraw(true);
}

bool CBoardPane::IsActive() const { return m_board->hasFocus(); }
bool CBoardPane::HasSelectedBar() const { return m_board->m_nSelectedBar >= 0; }

bool CBoardPane::GetSelectedOrderNumber(std::string& orno)
{
    const int bar = m_board->m_nSelectedBar;
    if (bar < 0) return false;
    const int viewType = m_host.ViewType();
    if (IsOrderView(viewType)) {
        COrderRecord order;
        m_board->GetOrderBar(bar, &order);
        orno = order.orno;
    } else if (IsPlannedActivityView(viewType)) {
        // The bar carries the planned activity's key; its order is in the
        // document's list.
        CPlannedActivityRecord planned;
        m_board->GetPlannedActivityBar(bar, &planned);
        orno = m_doc.m_plannedActivities.Find(planned) ? planned.orno : std::string();
    } else {
        CActivityRecord activity;
        m_board->GetActivityBar(bar, &activity);
        orno = activity.orno;
    }
    return !orno.empty();
}
