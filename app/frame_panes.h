/*
 * Declares two adapters over one session document: one runs the loads and reads that a view load
 * asks for, the other answers the planning board's questions. Neither owns the document or the
 * window, so both must be gone before these are. The board's adapter has a state of its own, the
 * progress window, and its three progress calls belong together in the order start, step, end.
 */
#pragma once
// The document's side of the view loads and the planning board's host, as
// the main window and the board view (view/skedra_view.h) use them.
#include "app/frame_services.h"
#include "board/board_host.h"

#include <memory>

// Declared only, which is enough for the references and the unique_ptr members below as long as
// the code that creates and destroys them stays in the .cpp file.
class CFrameProgressOwner;
class CMainFrame;
class CProgressMonitor;
class CSchedBoardCtrl;
class CSkedraDoc;

// Keeps nothing but the reference: what a load brings stays in the document's lists, and the views
// read it from there.
class CDocViewData : public IViewData {
public:
    explicit CDocViewData(CSkedraDoc& doc) : m_doc(doc) {}
    void LoadOrdersByEngineer() override;
    void LoadOrdersByConfiguration() override;
    void LoadActivitiesByEngineer(int viewType, const COrderRecord& order) override;
    void LoadActivitiesByObjects() override;
    void LoadPlannedActivitiesByConfiguration() override;
    void LoadPlannedActivitiesByObjects() override;
    void LoadConfigurations() override;
    void TakeQueueList() override;
    // Touches the queue's list only; the board's orders and activities stay as they are.
    void ReloadQueueOrders() override;
    void ReloadQueueActivities(int viewType, const COrderRecord& order) override;
    bool GetOrder(COrderRecord& order) override;
    std::vector<std::string> ServiceCentersOfEngineers(const std::string& orno) override;
    bool UpdateSettings(const CUserSettings& settings) override;

private:
    CSkedraDoc& m_doc;
};

// What the board reads of the document and the main window.
class CFrameBoardHost : public ISchedBoardHost {
public:
    // Makes the progress owner at once, but the monitor only when StartProgress is called.
    CFrameBoardHost(CSkedraDoc& doc, CMainFrame& frame);
    ~CFrameBoardHost() override;
    const CUserSettings& CurrentSettings() const override;
    std::string FontFace() const override;
    int GetPriorityColor(const CDateTime& date, double& hours) override;
    int GetPriorityColorForSpan(const CDateTime& later, const CDateTime& earlier, double& hours) override;
    int GetServiceTypeColor(const std::string& serviceType) override;
    int GetBlockSymbol() override;
    int GetEmergencySymbol() override;
    int GetAppointmentSymbol() override;
    int GetEmergencyAppointmentSymbol() override;
    // This and the other list getters give the document's live list. A reference stays good across
    // a reload, but the rows in it may have been replaced.
    COrderList& BoardOrders() override;
    CActivityList& BoardActivities() override;
    CPlannedActivityList& PlannedActivities() override;
    bool GetConfigurationDesc(const std::string& code, std::string& text) override;
    bool GetObjectDesc(const CActivityRecord& activity, std::string& text) override;
    bool GetActivitySpecificEngineer(const CActivityRecord& activity, std::string& text) override;
    bool GetEngineerFromOrder(const CActivityRecord& activity, std::string& text) override;
    bool ReloadEngineers() const override;
    // The board can read this flag but has no setter for it here, unlike the two flags beside it.
    bool RebuildRows() const override;
    bool PeriodOverride() const override;
    int ViewType() const override;
    bool PlannedProgress() const override;
    std::string WorkOrderNumber() const override;
    CDateTime Now() const override;
    int CurrentTimescale() const override;
    int FirstWeekOfYear() const override;
    int FirstDayOfWeek() const override;
    std::string DurationUnit() const override;
    CEngineerList& Engineers() override;
    CConfigurationList& Configurations() override;
    CObjectList& Objects() override;
    void LoadAssignedOrders(const CEngineerRecord& engineer, COrderList& list) override;
    void LoadAssignedActivities(const CEngineerRecord& engineer, CActivityList& list) override;
    void SetPeriodOverride(bool on) override;
    void SetReloadEngineers(bool on) override;
    // The progress window over the board ("Loading Engineers . . ."); while
    // it is up the main window takes no command.
    void StartProgress(int count, const std::string& text) override;
    bool StepProgress(const std::string& text) override;
    // Does more than close the window: it also ends the document's read-ahead, so it has to be
    // called on the way out of a stopped load too.
    void EndProgress() override;
    SCalendarWindow& CalendarWindow() override;
    bool LoadCalendarLines(const std::string& calendar, CCalendarLineList& lines, const CDateTime& start,
                           const CDateTime& end) override;
    bool LoadCalendarLines(const std::vector<std::string>& calendars, std::vector<CCalendarLineList>& lists,
                           const CDateTime& start, const CDateTime& end) override;
    void LogError(const std::string& text) override;

private:
    CSkedraDoc& m_doc;
    CMainFrame& m_frame;
    // Must stay declared before m_progress. Members are destroyed in reverse order, so the monitor
    // goes while the owner it was given still exists.
    std::unique_ptr<CFrameProgressOwner> m_progressOwner;
    // Null while no progress is shown, which is what StepProgress tests.
    std::unique_ptr<CProgressMonitor> m_progress;
};
