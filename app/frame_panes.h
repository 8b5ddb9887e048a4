#pragma once
// The program's board pane and the document's side of the view loads, as the
// main window calls them. The board pane fills the planning board with the
// rows and bars the document loaded; the full board view with its events and
// menus builds on it.
#include "app/frame_services.h"
#include "board/board_host.h"

#include <memory>

class CMainFrame;
class CSchedBoardCtrl;
class CSkedraDoc;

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
    CFrameBoardHost(CSkedraDoc& doc, CMainFrame& frame) : m_doc(doc), m_frame(frame) {}
    const CUserSettings& CurrentSettings() const override;
    std::string FontFace() const override;
    int GetPriorityColor(const CDateTime& date, double& hours) override;
    int GetPriorityColorForSpan(const CDateTime& later, const CDateTime& earlier, double& hours) override;
    int GetServiceTypeColor(const std::string& serviceType) override;
    int GetBlockSymbol() override;
    int GetEmergencySymbol() override;
    int GetAppointmentSymbol() override;
    int GetEmergencyAppointmentSymbol() override;
    COrderList& BoardOrders() override;
    CActivityList& BoardActivities() override;
    CPlannedActivityList& PlannedActivities() override;
    bool GetOrder(COrderRecord& order) override;
    bool GetConfigurationDesc(const std::string& code, std::string& text) override;
    bool GetObjectDesc(const CActivityRecord& activity, std::string& text) override;
    bool GetActivitySpecificEngineer(const CActivityRecord& activity, std::string& text) override;
    bool GetEngineerFromOrder(const CActivityRecord& activity, std::string& text) override;
    bool ReloadEngineers() const override;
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
    void StartProgress(int, const std::string&) override {}
    bool StepProgress(const std::string&) override { return true; }
    void EndProgress() override {}
    SCalendarWindow& CalendarWindow() override;
    bool LoadCalendarLines(const std::string& calendar, CCalendarLineList& lines, const CDateTime& start,
                           const CDateTime& end) override;
    void LogError(const std::string& text) override;
    CAuditList& OrderAudit() override;
    CAuditList& ActivityAudit() override;

private:
    CSkedraDoc& m_doc;
    CMainFrame& m_frame;
};

class CBoardPane : public IBoardView {
public:
    CBoardPane(CSkedraDoc& doc, CMainFrame& frame);
    ~CBoardPane() override;
    QWidget* Widget() override;
    void SetupColumns(int viewType) override;
    void Fill(int viewType) override;
    void ResetSelection() override;
    void SetupTimescale(int timescale) override;
    void RefreshCalendarWindow() override;
    CDateTime GetScaleStart() override;
    void UpdateFlashing(int viewType) override;
    void FlashTick() override;
    void StopAllFlashing() override;
    void ClearTimeBlocks() override;
    void UpdateCalendarDays() override;
    void LoadCalendars() override;
    void ApplyChangedRecords(int viewType) override;
    void AddChangedOrders(const COrderList& orders, int viewType) override;
    void AddChangedActivities(const CActivityList& activities, int viewType) override;
    void RecolorAllBars(int viewType) override;
    void ShowOrderProgress() override;
    void ShowActivityProgress() override;
    void RelayoutRows() override;
    bool IsActive() const override;
    bool HasSelectedBar() const override;
    bool GetSelectedOrderNumber(std::string& orno) override;

private:
    CSkedraDoc& m_doc;
    CFrameBoardHost m_host;
    CSchedBoardCtrl* m_board;  // owned by the splitter
};
