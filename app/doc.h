#pragma once
// The session document: owns the data access, the ERP link, the settings in
// use and the reference lists for the whole session. StartSession is the
// session start (login, company, setting code, reference data, ERP); the
// session end writes the settings file back. It reaches the planner only
// through the platform's user-interface layer and includes no widget.
#include "app/activity_log.h"
#include "app/assigned_prefetch.h"
#include "app/board_merge.h"
#include "app/command_line.h"
#include "app/erp_link.h"
#include "app/queue_prefetch.h"
#include "app/settings_file.h"
#include "board/board_host.h"
#include "data/data_access.h"
#include "platform/ui/user_interface.h"
#include "records/activity_list.h"
#include "records/configuration.h"
#include "records/engineer.h"
#include "records/erp_lines.h"
#include "records/filter_records.h"
#include "records/general_lists.h"
#include "records/order_from_erp.h"
#include "records/order_list.h"
#include "records/planned_activity.h"
#include "records/reference.h"
#include "records/time_interval.h"
#include "records/user_settings.h"
#include "records/view_type.h"

#include <memory>
#include <string>
#include <utility>

class CSkedraDoc : public ui::CSettingIdHost {
public:
    CSkedraDoc(const CAppCommandLineInfo& cmdInfo, const CActivityLog& log, std::unique_ptr<CErpLink> erp);
    ~CSkedraDoc() override;
    CSkedraDoc(const CSkedraDoc&) = delete;
    CSkedraDoc& operator=(const CSkedraDoc&) = delete;

    // The whole session start. 0 when the session is usable; otherwise the
    // exit code the process ends with (the planner has been told why).
    int StartSession();
    bool IsStarted() const { return m_bStarted; }

    bool ReadIniFile(const std::string& fileName);
    bool WriteIniFile(const std::string& fileName);

    // The ERP client configuration file of the settings, or one the planner
    // picks; false when the start cannot go on.
    bool CheckErpConfigurationFile(std::string& progId);
    void LoadMasterData();

    // The User Settings ID dialog's view of the document.
    void LoadSettingIds() override;
    std::vector<std::string> SettingIds() const override;
    std::string CurrentSettingCode() const override { return m_settings.seco; }
    void SelectSettingCode(const std::string& code) override;
    bool InsertSettings(const CUserSettings& settings) override;
    bool DeleteSettings(const CUserSettings& settings) override;
    std::string StartDirectory() const override { return m_strStartDir; }

    CDataAccess m_data;
    std::unique_ptr<CErpLink> m_erp;
    CServiceCenterList m_serviceCenters;
    CServiceAreaList m_serviceAreas;
    CSkillList m_skills;
    CAvailabilityTypeList m_availabilityTypes;
    CTimeScaleList m_timeScales;
    CResponseTimeList m_responseTimes;
    CServiceTypeList m_serviceTypes;
    CUserSettingsList m_settingsList;
    CTextList m_settingIds;
    int m_nCurrentFilter = -1;
    CUserSettings m_settings;
    std::string m_strLogin;
    std::string m_strPassword;
    std::string m_strDsn;
    std::string m_strDatabase;
    std::string m_strSetting;
    std::string m_strPlatform;
    std::string m_strDbServerName;
    int m_nPlanningMethod = 0;
    // Hours, asked from the ERP each time flashing is switched on.
    double m_dMaxInterruption = 0;
    int m_nCompany = 0;
    std::string m_strHost;
    int m_nFirstDayOfWeek2 = 0;
    int m_nFirstDayOfWeek = 0;
    // The directory current at the start; "vrq.ini" is always written there.
    std::string m_strStartDir;
    int m_nErpVersion = 0;
    std::string m_strParameterData;

    // ---- View data: the loads of each view type, the refresh from the ERP,
    //      colours and bar symbols (doc_loads.cpp, doc_refresh.cpp, doc_colours.cpp) ----
    void LoadConfigurations();
    void ClearViewData();
    // How an engineer view's load reads the queue's list: at once, or on a
    // session of its own while the board fills, into the queue list only by
    // TakeQueueReadAhead (queue_prefetch.h).
    enum class EQueueRead { kNow, kAhead };
    void LoadOrdersByEngineer(EQueueRead queue = EQueueRead::kNow);
    void LoadOrdersByConfiguration();
    // Views 2 and 6; the queue of Activities by Order (6) keeps to the order that view shows.
    void LoadActivitiesByEngineer(int viewType = kActivitiesByEngineer, const COrderRecord& viewOrder = COrderRecord(),
                                  EQueueRead queue = EQueueRead::kNow);
    // The queue's list the last view load read ahead, into the queue list;
    // nothing when it read none.
    void TakeQueueReadAhead();
    void LoadActivitiesByObjects();
    void LoadPlannedActivitiesByConfiguration();
    void LoadPlannedActivitiesByObjects();
    // One engineer row of the board fill: list gets the engineer's own work,
    // which is merged into the board list in ascending planned start.
    void LoadAssignedOrders(CEngineerRecord engineer, COrderList* list);
    void LoadAssignedActivities(CEngineerRecord engineer, CActivityList* list);
    // The board fill is over: what was read ahead for it is let go.
    void EndReadAhead();

    // What the ERP now holds of the order's parts (EOrderParts), read into
    // answers and not written; the order's row is completed from the
    // database's. False when the ERP could not answer one of them.
    bool AskErpForOrder(const COrderRecord& order, unsigned parts, SOrderFromErp& answers);
    // The database follows what the ERP now holds for the order: asked
    // first, then written as one write group. Callable from a worker
    // thread: they touch only the data access and the ERP. False when the
    // ERP could not answer, so nothing was written (an order without
    // activities or lines is an answer).
    bool UpdateOrderFromErp(COrderRecord order);
    bool UpdateOrderFromErp2(COrderRecord order) { return UpdateOrderFromErp(std::move(order)); }
    bool UpdateActivitiesFromErp(COrderRecord order);
    bool UpdateAssignmentsFromErp(COrderRecord order);
    bool UpdateEngineerAssignmentsFromErp(COrderRecord order);

    // Colour numbers; -1 when the settings give the key no colour.
    int GetServiceTypeColor(const std::string& code) const;
    int GetPriorityColor(const CDateTime& due, double* hours) const;
    int GetPriorityColorForSpan(const CDateTime& end, const CDateTime& start, double* hours) const;
    // The board control's symbol numbers of the settings' symbol choices.
    int GetBlockSymbol() const;
    int GetBlockSymbol2() const { return GetBlockSymbol(); }
    int GetEmergencySymbol() const;
    int GetEmergencySymbol2() const { return GetEmergencySymbol(); }
    int GetAppointmentSymbol() const;
    int GetAppointmentSymbol2() const { return GetAppointmentSymbol(); }
    int GetEmergencyAppointmentSymbol() const;
    int GetEmergencyAppointmentSymbol2() const { return GetEmergencyAppointmentSymbol(); }

    CEngineerList m_engineers;
    CConfigurationList m_configurations;
    CObjectList m_objects;
    COrderList m_boardOrders;
    COrderList m_queueOrders;
    CActivityList m_activities;
    CActivityList m_queueActivities;
    CActivityList m_boardActivities;
    CAssignmentList m_assignments;
    CPlannedActivityList m_plannedActivities;
    CFilterList m_filters;
    CConfigurationRecord m_currentConfiguration;
    int m_bReloadEngineers = 0;
    int m_bUseLoadedPeriod = 0;
    CDateTime m_loadedPeriodEnd;
    CDateTime m_loadedPeriodStart;
    int m_bPeriodOverride = 0;
    // ---- end of view data ----

    // ---- state of the view loads and timescales (main window, main_frame_*.cpp) ----
    CUserSettings m_savedSettings;  // the settings before Activities by Order
    int m_nSavedTimescale = 0;
    int m_nCurTimescale = 0;
    int m_nPrevTimescale = 0;
    CDateTime m_lastRefresh;
    int m_bRebuildRows = 0;
    // The engineer calendars' window and the periods already drawn.
    SCalendarWindow m_calendar;
    std::string m_strFontFace;
    std::string m_strSyncStatus;
    // ---- end of main window state ----

private:
    // Logs in with up to three attempts; false when the start ends.
    bool Login();
    void EndSession();
    CIniValues IniValues() const;
    // The Update...FromErp: the parts asked, then written as one group.
    bool FollowErp(const COrderRecord& order, unsigned parts);

    const CAppCommandLineInfo& m_cmdInfo;
    const CActivityLog& m_log;
    bool m_bStarted = false;
    // Why "vrq.ini"'s lines did not read as written; "" when they did.
    std::string m_strIniLineEndFault;
    // Where the board lists' planned starts stand, from one engineer row's merge to the next.
    CBoardMergeIndex m_boardOrderIndex;
    CBoardMergeIndex m_boardActivityIndex;
    // The engineer rows' board lists, read ahead from the view load on.
    void StartReadAhead(CAssignedWorkPrefetch::EKind kind);
    // What the read-ahead did with the row; an ended one is let go.
    template <class List>
    CAssignedWorkPrefetch::ETake TakeReadAhead(const CEngineerRecord& engineer, const CDateTime& begin,
                                               const CDateTime& end, List& list);
    // A view's board list read in one statement on a reading session, whose
    // answers come in portions: taken whole on the document's session, the
    // answer's memory stayed resident, freed, below the list it was read
    // into. On the document's session when no reading session opens.
    template <class Read>
    void ReadOnReadingSession(const Read& read);
    // Before the read-aheads: they give their sessions back when they end.
    CReadingSessions m_readingSessions;
    std::unique_ptr<CAssignedWorkPrefetch> m_readAhead;
    std::unique_ptr<CQueuePrefetch> m_queueReadAhead;
};
