#include "app/frame_panes.h"

#include "app/doc.h"
#include "app/main_frame.h"
#include "board/sched_board.h"
#include "records/board_date.h"
#include "records/convert.h"

#include <ctime>

#include <QDate>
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
CDateTime CFrameBoardHost::Now() const { return FromCTime(std::time(nullptr)); }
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

namespace {

const char* const kRowTitles[] = {"Engineers",      "Configurations", "Engineers", "Objects",
                                  "Configurations", "Objects",        "Engineers"};

CDateTime Today()
{
    const QDate d = QDate::currentDate();
    return CDateTime(d.year(), d.month(), d.day(), 0, 0, 0);
}

} // namespace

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
    m_board->ClearBoard(kRowTitles[viewType < 0 || viewType > 6 ? 0 : viewType]);
}

void CBoardPane::Fill(int viewType)
{
    CSchedBoardCtrl::CFillScope scope(*m_board);
    CSchedBoardCtrl& b = *m_board;
    switch (viewType) {
    case 0:
    case 2:
    case 6:
        for (const CEngineerRecord& engineer : CEngineerList(m_doc.m_engineers)) {
            b.AddEngineerRow(engineer);
            const int row = b.GetRowCount() - 1;
            if (viewType == 0) {
                COrderList orders;
                m_doc.LoadAssignedOrders(engineer, &orders);
                for (const COrderRecord& order : orders) b.AddOrderBarToRow(row, order);
            } else {
                CActivityList activities;
                m_doc.LoadAssignedActivities(engineer, &activities);
                for (const CActivityRecord& activity : activities) b.AddActivityBarToRow(row, activity);
            }
            b.RelayoutRow(row, row);
        }
        break;
    case 1:
    case 4:
        for (const CConfigurationRecord& configuration : m_doc.m_configurations) b.AddConfigurationRow(configuration);
        if (viewType == 1)
            for (const COrderRecord& order : COrderList(m_doc.m_boardOrders)) {
                CConfigurationRecord key;
                key.ccfg = order.ccfg;
                const int row = b.FindConfigurationRow(key);
                if (row >= 0) b.AddOrderBarToRow(row, order);
            }
        else
            for (const CPlannedActivityRecord& planned : CPlannedActivityList(m_doc.m_plannedActivities)) {
                CConfigurationRecord key;
                key.ccfg = planned.ccfg;
                b.m_nCurRow = b.FindConfigurationRow(key);
                if (b.m_nCurRow >= 0) b.AddPlannedActivityBar(planned);
            }
        for (int row = 0; row < b.GetRowCount(); ++row) b.RelayoutRow(row, row);
        break;
    default:
        for (const CObjectRecord& object : m_doc.m_objects) b.AddObjectRow(object);
        break;
    }
    b.SetRedraw(true);
}

void CBoardPane::ResetSelection() { m_board->m_nSelectedBar = -1; }

void CBoardPane::SetupTimescale(int timescale)
{
    CSchedBoardCtrl& b = *m_board;
    const CUserSettings& s = m_doc.m_settings;
    const CDateTime today = Today();
    CDateTime start = today;
    int columns = 12, perColumn = 2, major = 4, majorFormat = 4, minor = 5, minorFormat = 7;
    switch (timescale) {
    case 1:
        start = CDateTime(today.Value() - (today.GetDayOfWeek() - 1), EDateStatus::Valid);
        columns = 7, perColumn = 1, major = 3, majorFormat = 11, minor = 4, minorFormat = 3;
        break;
    case 2:
        start = CDateTime(today.GetYear(), today.GetMonth(), 1, 0, 0, 0);
        columns = 5, perColumn = 1, major = 2, majorFormat = 1, minor = 3, minorFormat = 2;
        break;
    case 3:
        start = CDateTime(today.GetYear(), (today.GetMonth() - 1) / 3 * 3 + 1, 1, 0, 0, 0);
        columns = 3, perColumn = 1, major = 1, majorFormat = 1, minor = 2, minorFormat = 1;
        break;
    case 4:
        start = CDateTime(today.GetYear(), 1, 1, 0, 0, 0);
        columns = 4, perColumn = 1, major = 0, majorFormat = 0, minor = 1, minorFormat = 0;
        break;
    case 5:
        start = s.cvst;
        columns = s.cvmt, perColumn = s.cvmc, major = s.cvma, majorFormat = s.vmaf, minor = s.cvmi,
        minorFormat = s.vmif;
        break;
    default:
        break;
    }
    b.SetRedraw(false);
    b.SetScaleStart(0, QString::fromStdString(start.Iso()));
    b.SetScaleColumns(0, columns);
    b.SetMinorUnitsPerColumn(0, perColumn);
    b.SetMajorScaleUnit(0, major);
    b.SetMajorScaleFormat(0, majorFormat);
    b.SetMinorScaleUnit(0, minor);
    b.SetMinorScaleFormat(0, minorFormat);
    b.SetRedraw(true);
}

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
    if (viewType == 0 || viewType == 1) {
        COrderRecord order;
        m_board->GetOrderBar(bar, &order);
        orno = order.orno;
    } else if (viewType == 4 || viewType == 5) {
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
