/*
 * Joins the view loads and the planning board to the session document and the main window. Most
 * calls pass straight through: lists, settings and colours come from the document, while the view
 * type, the clock and the work order come from the window. The logic of its own lies in the queue
 * reloads, which first take in a running read-ahead, and in the progress window, which lives from
 * StartProgress to EndProgress. Lists are handed out by reference, so what the board changes in
 * them changes the document.
 */
#include "app/frame_panes.h"

#include "app/dlg_host_progress.h"
#include "app/doc.h"
#include "app/main_frame.h"
#include "data/settings_write.h"
#include "records/convert.h"
#include "records/view_type.h"


// ---- the document's loads ----------------------------------------------------

void CDocViewData::LoadOrdersByEngineer() { m_doc.LoadOrdersByEngineer(CSkedraDoc::EQueueRead::kAhead); }
void CDocViewData::LoadOrdersByConfiguration() { m_doc.LoadOrdersByConfiguration(); }
// Asks for the queue's part with kAhead, as LoadOrdersByEngineer does, so the queue's activities
// are to be used only after TakeQueueList.
void CDocViewData::LoadActivitiesByEngineer(int viewType, const COrderRecord& order)
{
    m_doc.LoadActivitiesByEngineer(viewType, order, CSkedraDoc::EQueueRead::kAhead);
}
void CDocViewData::LoadActivitiesByObjects() { m_doc.LoadActivitiesByObjects(); }
void CDocViewData::LoadPlannedActivitiesByConfiguration() { m_doc.LoadPlannedActivitiesByConfiguration(); }
void CDocViewData::LoadPlannedActivitiesByObjects() { m_doc.LoadPlannedActivitiesByObjects(); }
void CDocViewData::LoadConfigurations() { m_doc.LoadConfigurations(); }
void CDocViewData::TakeQueueList() { m_doc.TakeQueueReadAhead(); }

// A queue list still being read ahead is not to land over the one read here.
void CDocViewData::ReloadQueueOrders()
{
    m_doc.TakeQueueReadAhead();
    // The old rows go before the read, so none of them is left in the queue when the read brings
    // nothing. This comes after the take above, which may still put rows into the list.
    m_doc.m_queueOrders.RemoveAll();
    // The period is the current settings' own, pbst to pbet, so a changed period must be in
    // m_settings before the reload.
    m_doc.m_data.LoadServiceOrders(kLoadQueue, m_doc.m_settings, &m_doc.m_queueOrders, m_doc.m_settings.pbst,
                                   m_doc.m_settings.pbet);
}

void CDocViewData::ReloadQueueActivities(int viewType, const COrderRecord& order)
{
    // The same order as in ReloadQueueOrders: take the read-ahead, empty the list, then read.
    // Emptying first would let the rows read ahead come back in front of the new ones or over
    // them.
    m_doc.TakeQueueReadAhead();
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
    // Only the text of a pair is used, without its padding. The result has one entry for each pair
    // in the list's order, so a centre listed twice comes back twice.
    for (const CIdTextPair& pair : list) centres.push_back(Trim(pair.text));
    return centres;
}

bool CDocViewData::UpdateSettings(const CUserSettings& settings)
{
    return CSettingCodeWrites(m_doc.m_data).Update(settings);
}

// ---- the board's host -------------------------------------------------------------

CFrameBoardHost::CFrameBoardHost(CSkedraDoc& doc, CMainFrame& frame)
    : m_doc(doc), m_frame(frame), m_progressOwner(std::make_unique<CFrameProgressOwner>(frame))
{
}

// Defined here and not in the header, because destroying the two unique_ptr members needs the full
// types, which the header only declares.
CFrameBoardHost::~CFrameBoardHost() = default;

void CFrameBoardHost::StartProgress(int count, const std::string& text)
{
    // A second start without an end replaces the monitor: the new one is built before the old one
    // is destroyed, so both exist for a moment.
    m_progress = std::make_unique<CProgressMonitor>(m_progressOwner.get());
    m_progress->StartOverBoard(count, 1, text);
}

// Without a monitor, before StartProgress or after EndProgress, the answer is true, so a caller
// may step without asking whether a progress window is up. Otherwise the monitor's own answer goes
// back.
bool CFrameBoardHost::StepProgress(const std::string& text) { return !m_progress || m_progress->Step(text); }

void CFrameBoardHost::EndProgress()
{
    // Does nothing when no monitor is there, while the read-ahead is ended in either case. A
    // caller that never started the progress can therefore still call EndProgress.
    m_progress.reset();
    m_doc.EndReadAhead();
}

const CUserSettings& CFrameBoardHost::CurrentSettings() const { return m_doc.m_settings; }
std::string CFrameBoardHost::FontFace() const { return m_doc.m_strFontFace; }
// The document takes the hours by pointer and the board by reference, so one call gives back both
// the colour and the hours.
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
// The document keeps its flags as whole numbers, and only exactly 1 counts as set in these three:
// a 2 would read as false. PlannedProgress below differs, as there anything but 0 is true.
bool CFrameBoardHost::ReloadEngineers() const { return m_doc.m_bReloadEngineers == 1; }
bool CFrameBoardHost::RebuildRows() const { return m_doc.m_bRebuildRows == 1; }
bool CFrameBoardHost::PeriodOverride() const { return m_doc.m_bPeriodOverride == 1; }
int CFrameBoardHost::ViewType() const { return m_frame.m_nViewType; }
bool CFrameBoardHost::PlannedProgress() const { return m_frame.m_bPlannedProgress != 0; }
std::string CFrameBoardHost::WorkOrderNumber() const { return m_frame.m_workOrder.orno; }
// The window's clock, which the queue's host uses too, so board and queue reckon from the same
// time source.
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
// Writes exactly 1 or 0, which the getter's test for 1 relies on.
void CFrameBoardHost::SetPeriodOverride(bool on) { m_doc.m_bPeriodOverride = on ? 1 : 0; }
void CFrameBoardHost::SetReloadEngineers(bool on) { m_doc.m_bReloadEngineers = on ? 1 : 0; }
bool CFrameBoardHost::LoadCalendarLines(const std::string& calendar, CCalendarLineList& lines, const CDateTime& start,
                                        const CDateTime& end)
{
    // The caller names the calendar and the span; the document's current settings are added here,
    // so the same call can give other lines after a change of settings.
    return m_doc.m_data.LoadCalendarLines(calendar, m_doc.m_settings, &lines, start, end);
}
bool CFrameBoardHost::LoadCalendarLines(const std::vector<std::string>& calendars,
                                        std::vector<CCalendarLineList>& lists, const CDateTime& start,
                                        const CDateTime& end)
{
    return m_doc.m_data.LoadCalendarLines(calendars, m_doc.m_settings, lists, start, end);
}
// The document's own window, not a copy: what the board writes into it outlasts the board's call.
SCalendarWindow& CFrameBoardHost::CalendarWindow() { return m_doc.m_calendar; }
// The log takes a database error, so the plain text is wrapped in one, with 0 and an empty member
// in front of it.
void CFrameBoardHost::LogError(const std::string& text) { m_doc.m_data.LogError(" ", CDbError{0, {}, text}); }

