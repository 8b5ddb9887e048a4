#pragma once
// The one object through which the system reads and writes the ERP
// database. Statements are built as text per SQL dialect and run through
// the ODBC layer; every method catches its own database error, appends a
// line to "errlog.txt" and returns its failure value.
#include "data/hold_book.h"
#include "data/write_messages.h"
#include "platform/db/connection.h"
#include "records/activity_list.h"
#include "records/activity_record.h"
#include "records/address.h"
#include "records/audit.h"
#include "records/calendar_line.h"
#include "records/configuration.h"
#include "records/engineer.h"
#include "records/erp_lines.h"
#include "records/filter_records.h"
#include "records/general_lists.h"
#include "records/order_from_erp.h"
#include "records/order_list.h"
#include "records/order_record.h"
#include "records/planned_activity.h"
#include "records/reference.h"
#include "records/user_settings.h"
#include "records/view_type.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum DatabaseType { kSqlServer = 1, kOracle = 2 };

// The list load modes of the order and activity loaders.
enum ListLoadMode { kLoadAll = 10, kLoadPlanned = 20, kLoadQueue = 30 };

class CDataAccess {
    // Groups of methods that serve one caller each live beside this class
    // and run their statements through its session and write groups.
    friend class CFilterEdits;
    friend class CSettingCodeWrites;

public:
    CDataAccess();
    ~CDataAccess();
    CDataAccess(const CDataAccess&) = delete;
    CDataAccess& operator=(const CDataAccess&) = delete;

    // "0" is Oracle (2); any other text its decimal value ("1" SQL Server).
    static int DatabaseTypeFromPlatform(const std::string& platform);

    // Connection and session (connection.cpp).
    bool OpenCommunication(CUserSettings settings, std::string userId, std::string password, std::string dataSource,
                           std::string schema, std::string platform);
    // After an OpenCommunication that failed: the database's own words when
    // the connection opened but refused the platform's session set-up (the
    // database or schema switch); "" when the connection itself did not open.
    const std::string& SessionSetUpFault() const { return m_sessionSetUpFault; }
    bool ChangeSettingsForDatabase(std::string schema);
    bool GetCompany(int& company, int& backendVersion);

    // Purge of audit rows older than two days (purge.cpp); run by the open.
    void DeleteOldAuditRows();

    // Code lists and the selection clause (selection.cpp).
    std::string MakeInList(std::string list) const;
    std::string MakeInListWithoutPrefix(std::string list) const;
    std::string CountInListItems(std::string list) const;
    // The selection of the service-order list loader after its head: location,
    // status group, day window, mode condition and order. False when no status
    // flag is set (the loader then runs nothing).
    bool AppendOrderSelection(std::string& sql, int mode, const CUserSettings& settings, const CDateTime& begin,
                              const CDateTime& end) const;
    // The same selection without its order clause. bareWhere: nothing
    // stands between WHERE and it; andBeforeStatus: the status group is
    // joined with AND whatever the text before it holds.
    bool AppendOrderConditions(std::string& sql, int mode, const CUserSettings& settings, const CDateTime& begin,
                               const CDateTime& end, bool bareWhere, bool andBeforeStatus) const;
    // What selects an engineer's orders for the board after the engineer's
    // own condition: the statuses, the period, planned and not interrupted.
    // False when no status flag is set (nothing is selected then).
    bool AppendAssignedOrderConditions(std::string& sql, const CUserSettings& settings, const CDateTime& begin,
                                       const CDateTime& end) const;
    // The selections of the other list loaders after their heads, shared
    // with Get Latest Data so that a refresh selects what a load selects.
    // False when no status flag is set. Orders by Configuration's loader
    // without its order clause:
    bool AppendOrdersByConfigurationSelection(std::string& sql, int mode, const CUserSettings& settings,
                                              const CDateTime& begin, const CDateTime& end) const;
    // LaodServiceActivities' (the queue's in mode kLoadQueue):
    bool AppendActivitySelection(std::string& sql, int mode, const CUserSettings& settings, const CDateTime& begin,
                                 const CDateTime& end, int viewType, const COrderRecord& viewOrder) const;
    // LoadServiceActivitiesByObjects' without its order clause:
    bool AppendObjectActivitySelection(std::string& sql, const CUserSettings& settings,
                                       const CConfigurationRecord& configuration, const CDateTime& begin,
                                       const CDateTime& end) const;
    // LoadAssignedServiceActivities' after the engineer's own condition,
    // without its order clause: not interrupted, the statuses, the line
    // inside the period.
    bool AppendAssignedActivityConditions(std::string& sql, const CUserSettings& settings, const CDateTime& begin,
                                          const CDateTime& end) const;

    // Setting codes (settings_read.cpp); their writes are CSettingCodeWrites'
    // (settings_write.h).
    bool LoadSettingCodeList(CTextList* list);
    bool LoadSettingCodeDetails(std::string code, CUserSettings& settings);

    // A text literal: m_sqlN + quote + value with its quotes doubled + quote.
    std::string Text(const std::string& value) const;

    // Reference data (reference_data.cpp).
    bool LoadServiceTypes(CServiceTypeList* list);
    bool LoadPriorityTimeScales(CTimeScaleList* list);
    bool LoadResponseTimes(CResponseTimeList* list);
    bool LoadSkills(CSkillList* list);
    bool LoadAvailabilityType(CAvailabilityTypeList* list);
    bool LoadConfigurations(CUserSettings settings, CConfigurationList* list);
    bool LoadObjects(CUserSettings settings, CConfigurationRecord configuration, CObjectList* list);
    bool LoadServiceCenters(CServiceCenterList* list);
    bool LoadServiceCentersofEngineers(CIdTextList* list, std::string orno);
    bool LoadServiceAreas(CServiceAreaList* list);

    // Saved filters (filters.cpp); their editing is CFilterEdits' (filter_edits.h).
    bool LoadFilters(CUserSettings settings, CFilterList* list, int viewType);

    // The error-log entry: local date and time, the method's name text (" Name: "), the error text.
    void LogError(const std::string& methodName, const CDbError& error);
    // An entry of its own (the method's name and the text, as LogError puts
    // them), with the time now; no hold keeps it (error_log_hold.h).
    void WriteLogEntry(const std::string& methodAndText);
    // Where the entries go; "errlog.txt" in the current directory unless changed.
    void SetLogFile(std::string path);

    // Every statement text, as built, before it runs (for checks of the texts).
    void SetStatementObserver(std::function<void(const std::string&)> observer);

    CDbConnection& Connection() { return m_connection; }
    int CommandTimeout() const { return m_connection.CommandTimeout(); }

    // A second session that reads alongside this one (reading_session.cpp):
    // CopySessionFrom takes like's login, database and SQL dialect without
    // opening anything, on the thread that uses like; OpenCopiedSession then
    // opens it, on the thread that will use this one. Its statements are not
    // observed: the one it reads for tells like's observer through
    // NoteStatement when it uses the result.
    void CopySessionFrom(const CDataAccess& like);
    bool OpenCopiedSession();
    void NoteStatement(const std::string& sql) const
    {
        if (m_observer) m_observer(sql);
    }
    // Statements run through Execute so far: a read made for later use is
    // stale once this has moved.
    std::uint64_t ExecutedCount() const { return m_executed.load(std::memory_order_relaxed); }

    // Whether a write-back failure is told to the planner (on by default);
    // and whether one was told since the last write-back that succeeded.
    void SetReportWriteFailures(bool on) { m_reportWriteFailures = on; }
    bool WriteFailureReported() const { return m_writeFailureReported; }
    // The planner begins a step of their own (a gesture, a command). One
    // message covers the several writes of one step; a later step whose
    // change the database does not take is told again, also while the
    // database stays away. Work the planner did not start (a worker's job)
    // is told once until a write-back succeeds.
    void BeginPlannerStep() { m_writeFailureReported = false; }
    // Work that follows up a failure the planner was told of already (the
    // catch-up with the ERP, every few seconds while the database refuses)
    // only logs its own failures: the pointer's moves open a planner step,
    // and the same box would come back at every tick and cut into a drag.
    void TakeWriteFailureAsTold() { m_writeFailureReported = true; }
    // Errors written to the error log so far: a load or refresh that saw it
    // move could not read everything it asked for.
    std::uint64_t LoggedErrors() const { return m_loggedErrors.load(std::memory_order_relaxed); }
    // The ERP accepted a change that could not be stored for a reason
    // outside the data layer's write groups: told as a failed write-back is.
    void ReportErpChangeNotStored() { ReportWriteBackFailure(); }
    // The ERP accepted a change whose result it could not hand back, so
    // nothing of the step was written: told under the same gate, one
    // message for the step whichever of the two it is.
    void ReportErpResultNotRead() { ReportWriteBackFailure(IDS_ERP_RESULT_NOT_READ); }

    // What this data access knows of the orders its planner's steps hold
    // (hold_book.h): the kept session of the holds, the held orders, the
    // steps the database does not hold and the calls the ERP left unanswered.
    CHoldBook& Holds() { return m_holds; }
    const CHoldBook& Holds() const { return m_holds; }

    // Fields, as the rest of the system reads and sets them.
    int m_nDatabaseType = 0;
    std::string m_sqlN;
    std::string m_sqlTimestampOpen;
    std::string m_sqlDateOpen;
    std::string m_sqlTimeOpen;
    std::string m_sqlClose;
    std::string m_sqlTimestampFormat;
    std::string m_sqlDateFormat;
    int m_nCommandTimeout = 0;
    CAddressCache m_addressCache;

    // --- Engineers, calendar lines, skill counts and planned activities
    // (engineers.cpp, calendar_lines.cpp, planned_activity_queries.cpp).
    bool LaodServiceEmployees(CUserSettings settings, CEngineerList* list, CDateTime from, CDateTime to);
    bool LoadCalendarLines(std::string calendar, CUserSettings settings, CCalendarLineList* list, CDateTime start,
                           CDateTime end);
    // The lines of many calendars in one statement: lists[i] holds those of
    // calendars[i], as the one-calendar read gives them. False, and every
    // list empty, when the read failed.
    bool LoadCalendarLines(const std::vector<std::string>& calendars, const CUserSettings& settings,
                           std::vector<CCalendarLineList>& lists, const CDateTime& start, const CDateTime& end);
    bool GetSkillCountOfEngineer(CUserSettings settings, CEngineerRecord engineer, int& count);
    bool LoadSPCPlans(CUserSettings settings, CPlannedActivityList* list, CDateTime start, CDateTime end);
    bool LoadSPCPlansByObjects(CUserSettings settings, CConfigurationRecord configuration,
                               CPlannedActivityList* list, CDateTime start, CDateTime end);
    // --- end of engineers, calendar lines, skill counts and planned activities

    // ---- Orders and activities: list queries, single reads, completion, addresses, look-ups ----
    // Order lists (order_queries.cpp).
    bool LoadServiceOrders(int mode, CUserSettings settings, COrderList* list, CDateTime begin, CDateTime end);
    bool LoadServiceOrdersByConfiguration(int mode, CUserSettings settings, COrderList* list, CDateTime begin,
                                          CDateTime end);
    bool LoadAssignedServiceOrders(CEngineerRecord engineer, CUserSettings settings, COrderList* list,
                                   CDateTime begin, CDateTime end);
    // Each order read again by its number as the queue's load reads it (the
    // joined row: address, configuration description, engineers' names), so
    // that a row put in the queue after a load carries what the load's rows
    // carry. An order not found keeps its values and is not counted in found.
    // False after an error logged under " GetOrdersAsLoaded: ", every order
    // keeping its values.
    bool GetOrdersAsLoaded(std::vector<COrderRecord>& orders, std::size_t* found = nullptr);
    // Single orders and their completion from separate queries (order_reads.cpp).
    bool GetOrder(COrderRecord* order);
    // The same row for a step that holds the order (order_hold.h): when this
    // data access read it since it took the hold and has run no statement
    // through Execute since, that read serves, as nobody else's step can
    // have changed the row meanwhile; otherwise GetOrder.
    bool GetHeldOrder(COrderRecord* order);
    // Each order read again by its number, as GetOrder reads one, keeping
    // its project (which that row does not carry); an order not found keeps
    // its values. False after an error logged under
    // " GetOrders: ", the orders read before it already fresh.
    bool GetOrders(std::vector<COrderRecord>& orders);
    bool LoadAssignedOrder(COrderRecord* order);
    bool GetPreferrredEngineerForOrder(COrderRecord order, std::string& name);
    // Mode 1: address, configuration description and engineer names; mode 2: engineer names only.
    bool GetRemainingOrderFields(COrderRecord* order, int mode);
    // Activity lists (activity_queries.cpp). The queue load of the Activities
    // by Order view (view type 6) keeps to viewOrder's activities; the caller
    // passes what its window shows, so this also runs on a worker thread.
    bool LaodServiceActivities(int mode, CUserSettings settings, CActivityList* list, CDateTime begin,
                               CDateTime end, int viewType, COrderRecord viewOrder);
    bool LoadServiceActivitiesByObjects(CUserSettings settings, CConfigurationRecord configuration,
                                        CActivityList* list, CDateTime begin, CDateTime end);
    bool LoadAssignedServiceActivities(CEngineerRecord engineer, CUserSettings settings, CActivityList* list,
                                       CDateTime begin, CDateTime end);
    // Each engineer's list as the one-engineer loads above read it, into
    // lists (one per engineer, in the given order), from one statement for
    // all of them: a board of engineers is read in a few statements instead
    // of one per row. Oracle's activity rows are completed per engineer, so
    // there each engineer has a statement of its own. False after an error
    // logged under the one-engineer load's name; the lists are then empty.
    bool LoadAssignedServiceOrders(const std::vector<CEngineerRecord>& engineers, const CUserSettings& settings,
                                   std::vector<COrderList>& lists, const CDateTime& begin, const CDateTime& end);
    bool LoadAssignedServiceActivities(const std::vector<CEngineerRecord>& engineers, const CUserSettings& settings,
                                       std::vector<CActivityList>& lists, const CDateTime& begin, const CDateTime& end);
    // The order's activity numbers, each followed by the character 1.
    bool GetActivitiesForOrder(COrderRecord order, std::string& lines);
    // Single activities and their completion (activity_reads.cpp). Mode 1:
    // the assignment line of the record's engineer (or of its asln), then
    // everything of mode 2: order header, names, descriptions, addresses.
    bool GetRemainingActyFields(CActivityRecord* activity, int mode);
    // The record it is handed, read again: on SQL Server every joined field
    // from the stored row (its line number kept, the rest of its line
    // cleared); on Oracle, which has no joined form, CompleteListedActivity.
    // False when the activity is gone, and after an error logged.
    bool LoadActivity(CActivityRecord* activity);
    // A record a list, a queue row or the ERP gave, completed: its joined
    // fields read (GetRemainingActyFields), its tssoc210 columns left as
    // handed, once the activity is found still stored (false when gone). A
    // key a road built (no status, no configuration) would come back with
    // joined fields around empty columns: it is refused, false and an error
    // logged. A road that holds only the key reads LoadStoredActivity.
    bool CompleteListedActivity(CActivityRecord* activity);
    // The activity (its orno and acln) as the database stores it, in every
    // dialect: each tssoc210 column read again, then the order header,
    // names, descriptions and addresses, as the SQL Server form of
    // LoadActivity reads them (its line number kept, the rest of its line
    // cleared). A road that holds only the key, or must compare with or
    // write from the stored row, reads this; on Oracle LoadActivity only
    // completes the record it is handed (CompleteListedActivity). False, the record as it was, when
    // there is no such row or its order's, and after an error logged.
    bool LoadStoredActivity(CActivityRecord* activity);
    // Every assignment line of the order (tssoc206): its activity line,
    // assignment line, engineer and planned times, in line order. False
    // after an error logged; an order without lines reads as none.
    bool LoadOrderAssignmentLines(const std::string& orno, std::vector<CActivityRecord>& lines);
    // Every activity of the order (tssoc210): its line, status and planned
    // times, in line order. False after an error logged.
    bool LoadOrderActivities(const std::string& orno, std::vector<CActivityRecord>& activities);
    bool GetPreferredEngineerForActivity(CActivityRecord activity, std::string& name);
    // One tccom130 row (addresses.cpp); false for an empty code and after an error.
    bool GetAddressDetails(std::string code, CAddressRecord* address);
    // Texts for the bars (lookups.cpp).
    bool GetObjectDesc(CActivityRecord activity, std::string* text);
    bool GetConfigurationDesc(std::string code, std::string* text);
    bool GetActivitySpecificEngineer(CActivityRecord activity, std::string* text);
    bool GetEngineerFromOrder(CActivityRecord activity, std::string* text);

private:
    // The address of a code through m_addressCache: read once per code and
    // session; empty fields for an empty code.
    CAddressRecord CachedAddress(std::string code);
    // The tssoc206 row of the record's asln into its line fields; found
    // false (and the record untouched) when there is none.
    bool ReadAssignmentLine(CActivityRecord& activity, bool& found, CDbError& error);
    // Runs a query and binds each row to the shape before handing it on.
    bool ForEachRow(const std::string& sql, CRecordBinding& shape, const std::function<void(CDbRecordset&)>& perRow,
                    CDbError& error);
    std::mutex m_addressMutex;
    // ---- end of orders and activities ----

public:
    // ---- Write-back with audit rows (audit.cpp, writeback_orders.cpp, writeback_activities.cpp,
    //      writeback_planned.cpp, writeback_assignments.cpp) ----
    // Audit rows of the incremental refresh stamped with the caller's local time (as UTC).
    bool SetActivityAudit(std::string orno, int acln, CDateTime time);
    bool SetAssignmentAudit(std::string orno, int acln, int asln, CDateTime time);
    // Service orders: the planning fields, then the order's audit row.
    bool Update(COrderRecord order);
    // Stores 1 for an interrupted order (flag 1) and 0 for anything else.
    bool UpdateInterrupt(COrderRecord order, int flag);
    // Order activities.
    bool Update(CActivityRecord activity);
    bool GetAndUpdate(CActivityRecord activity);
    bool UpdateActivityAssignmentsTimes(CActivityRecord activity);
    // Planned activities: false when the row does not exist; no audit row.
    bool Update(CPlannedActivityRecord activity);
    // Assignment lines (tssoc206) as the ERP reports them.
    bool GetAndUpdateAssignments(CActivityRecord activity);
    bool GetAndUpdate(CAssignmentRecord line);
    bool Delete(CActivityRecord activity);
    bool DeleteAllAssignments(std::string orno, int acln);
    bool DeleteEngineer(std::string orno, int acln, std::string emno);
    bool LoadAssignmentLine(CActivityRecord* activity);
    // The record's assignment line (its asln) as stored: the engineer, the
    // line's times and its dates, as a load of the engineer views reads
    // them (activity_reads.cpp). False when there is no such line, and after
    // an error logged.
    bool LoadAssignmentLineFields(CActivityRecord* activity);
    bool GetEngineerAssignent(CActivityRecord activity, std::string emno, int* asln);
    // Every assignment line of the activity (tssoc206 of its orno and acln),
    // in line order: each a copy of activity with the line's number,
    // engineer, times and dates as LoadAssignmentLineFields reads one. False
    // after an error logged, with none; an activity without lines has none.
    bool LoadActivityAssignmentLines(const CActivityRecord& activity, std::vector<CActivityRecord>& lines);

    // Writes that follow one change the ERP accepted, as one write group
    // (follow_erp.cpp): every statement they run is stored, or none is. What
    // a write answers for itself (a row that is not there) is its own
    // business; a statement that fails fails the group. After a lost
    // connection the writes run again from the first, so they write only
    // what was read before the group: never ask the ERP inside one. A
    // failure is told as every write-back's is; inside another group this
    // one is part of it.
    bool WriteFollowingErp(const char* methodName, const std::function<void()>& writes);
    // The same for a step that can take its hold again and read the ERP
    // afresh: a group refused only because the hold's session was lost
    // (order_hold.h) sets holdLost and is logged, not told; the caller then
    // writes again under the hold taken again, or tells it
    // (ReportErpChangeNotStored).
    bool WriteFollowingErp(const char* methodName, const std::function<void()>& writes, bool& holdLost);
    // The ERP's answers about an order: its row, then its activities,
    // assignment lines and engineer lines, as one write group. Nothing runs
    // for answers that hold nothing.
    bool Write(const SOrderFromErp& answers);

    // The UTC text an audit row keeps for a local time, and for the current moment.
    static std::string AuditTimeText(const CDateTime& localTime);
    static std::string AuditTimeNow();

private:
    std::string AuditStamp(const std::string& utcText) const;
    std::string DateValue(const CDateTime& date) const;
    bool UpsertOrderAudit(const std::string& orno, CDbError& error);
    bool UpsertActivityAudit(const std::string& orno, int acln, CDbError& error);
    bool UpsertAssignmentAudit(const CAuditEntry& line, const std::string& utcText, CDbError& error);
    bool WriteDeletionAudit(const CAuditEntry& line, const std::string& utcText, CDbError& error);
    bool SetAssignmentAuditText(const std::string& orno, int acln, int asln, const std::string& utcText);
    // ---- end of write-back with audit rows ----

public:
    // ---- Change detection and reloading changed records (change_detection.cpp, latest_reads.cpp) ----
    // Seconds by which the reads of a refresh reach back before the previous
    // refresh: a change stamped in that refresh's second after its read is
    // listed again rather than lost; a key listed twice is applied twice.
    static constexpr long kRefreshOverlapSeconds = 2;
    // TRUE only when the synchroniser is writing the table (in_use 1).
    bool CheckInUse(std::string tableName);
    // FALSE when a full synchronisation that started before now had not
    // finished before the previous refresh (mode kSyncOfOrderTable: of
    // tssoc200 only; kSyncOfEveryTable: of any table).
    static constexpr int kSyncOfOrderTable = 1;
    static constexpr int kSyncOfEveryTable = 2;
    bool CheckLogTableForChangedData(int mode, CDateTime previousRefresh);
    // The audit keys written since the previous refresh, oldest first
    // (activities: tssoc210_audit, then tssoc206_audit); appended.
    bool GetOrderAuditList(CAuditList* list, CDateTime previousRefresh);
    bool GetActivityAuditList(CAuditList* list, CDateTime previousRefresh);
    // Both of the above in one statement: the check of the orders' table
    // and tssoc200_audit (orders), or of every table and the activities'
    // audit tables. The list is appended to only when kListed; a failed
    // read is run again as the two reads, which log their own failure (a
    // failed audit read may have appended the rows before it).
    enum class EChangedData { kListed, kFullSynchronisation, kCheckFailed, kListFailed };
    EChangedData GetChangedData(bool orders, CDateTime previousRefresh, CAuditList* list);
    // Its text, kept on the session: each audit table's time bound is a
    // parameter marker, as the refresh's record reads take it.
    std::string ChangedDataStatement(bool orders) const;
    // The order's ityn; 0 when it has no row.
    int GetInterruptionFromOrder(std::string orno);
    // The view whose loads a refresh follows: its type, and what its load
    // is narrowed to besides the settings (the configuration of Activities
    // by Objects, the order of Activities by Order's queue).
    struct SRefreshedView {
        int viewType = kOrdersByEngineer;
        CConfigurationRecord configuration;
        COrderRecord order;
    };
    // The changed orders and activities among keys (orders: the numbers;
    // activities: the numbers and lines, whatever the assignment line) as a
    // full load of the view selects them, under the settings' selection and
    // planning period; engineers is the list of quoted codes ('E1','E2') of
    // an engineer view's rows. No key reads nothing. Keys are read
    // kLatestKeys at a time, each run's rows in the statement's order. The
    // forms without a view follow Orders by Engineer and Activities by
    // Engineer.
    static constexpr std::size_t kLatestKeys = 32;
    bool GetLatestOrders(COrderList* list, CAuditList keys, CUserSettings settings, CDateTime previousRefresh,
                         std::string engineers, const SRefreshedView& view);
    bool GetLatestOrders(COrderList* list, CAuditList keys, CUserSettings settings, CDateTime previousRefresh,
                         std::string engineers);
    // interrupted, when given, receives for each activity listed, in the
    // list's order, whether its order is interrupted (tssoc200.ityn).
    bool GetLatestActivities(CActivityList* list, CAuditList keys, CUserSettings settings, CDateTime previousRefresh,
                             std::string engineers, const SRefreshedView& view,
                             std::vector<bool>* interrupted = nullptr);
    bool GetLatestActivities(CActivityList* list, CAuditList keys, CUserSettings settings, CDateTime previousRefresh,
                             std::string engineers);

private:
    std::string ChangedSinceText(const CDateTime& previousRefresh) const;
    // The same bound as a bare UTC text, for a parameter marker.
    static std::string ChangedSinceUtc(const CDateTime& previousRefresh);
    bool EngineerInList(const std::string& engineers, std::string& inList) const;
    // The values as text literals for InListCondition; false when one holds
    // the mark of a cut.
    bool LiteralInList(const std::vector<std::string>& values, std::string& inList) const;
    // The places of each distinct key (blanks on the right trimmed) among
    // keys, and the distinct keys as an IN list; false as LiteralInList.
    struct SKeyPlaces {
        std::unordered_map<std::string, std::vector<std::size_t>> at;
        std::string inList;
    };
    bool PlacesByKey(const std::vector<std::string>& keys, SKeyPlaces& places) const;
    // The calendar-lines statement for the calendars the condition chooses.
    std::string CalendarLinesStatement(const std::string& calendarCondition, CUserSettings settings,
                                       const CDateTime& start, const CDateTime& end) const;
    // One list of rows for each of many keys, lists[i] that of keys[i], read
    // in one statement (data/keyed_reads.h): statement
    // makes it from the IN condition on column ("": the settings leave
    // nothing to read), and each row goes into the list of every place among
    // keys of its record's key. When a key holds a character no statement may
    // carry, nothing is sent and unquotable answers. The lists are left empty
    // after an error, which is logged under name.
    template <class Record, class Binding, class List>
    bool ReadListPerKey(const std::vector<std::string>& keys, std::string Record::*key, std::vector<List>& lists,
                        const std::string& column, const std::function<std::string(const std::string&)>& statement,
                        const std::function<bool()>& unquotable, const char* name);
    // Work assigned to many engineers: the places are the engineers', and a
    // code no statement may carry is logged as an error.
    template <class Record, class Binding, class List>
    bool ReadForEngineers(const std::vector<CEngineerRecord>& engineers, std::vector<List>& lists,
                          const std::string& column, const std::function<std::string(const std::string&)>& statement,
                          const char* name);
    // The orders read again by number in one statement: head is the
    // statement up to the condition on tssoc200.orno, each row is read
    // through shape into a record by fromRow and handed to apply with the
    // places in orders of its number, while the result is still open.
    // False after an error logged under name.
    bool ReadOrdersByNumber(const std::vector<COrderRecord>& orders, const std::string& head, CRecordBinding& shape,
                            const std::function<void(COrderRecord&)>& fromRow,
                            const std::function<void(const COrderRecord&, const std::vector<std::size_t>&)>& apply,
                            const char* name);
    std::string OrderColumnsSelect() const;
    // The assigned-orders statement up to the condition on the engineer.
    std::string AssignedOrdersHead() const;
    static constexpr std::size_t kMaxInList = 1000;
    // Marks where LiteralInList cut its list; a literal never holds it.
    static constexpr std::string_view kInListBreak = "\x1f";
    static std::string InListCondition(const std::string& column, const std::string& inList);
    // since: the time bound's expression, a literal or a parameter marker.
    std::string LatestOrdersStatement(const CUserSettings& settings, const std::string& since,
                                      const std::string& engineers, const SRefreshedView& view) const;
    // The loads an activity refresh follows, each read by its load's own row.
    enum class EActivityLoad { Queue, Objects, Assigned };
    // A load's statement up to its first condition, which every selection
    // joins with " AND ". changed: a table of changed keys (orno, acln)
    // named "changed" to start from, or "" for the load itself.
    std::string ActivityLoadHead(EActivityLoad load, const std::string& changed) const;
    struct SLatestStatement {
        EActivityLoad load;
        std::string sql;
    };
    // The board's statement (an engineer view with engineers), then the
    // queue's or the objects view's; none when no status is shown.
    std::vector<SLatestStatement> LatestActivitiesStatements(const CUserSettings& settings, const std::string& since,
                                                             const std::string& engineers,
                                                             const SRefreshedView& view) const;
    // ---- end of change detection ----

private:
    // One run of a refresh statement, its rows appended.
    bool ReadLatestOrders(COrderList* list, const std::string& sql, const std::vector<SDbParameter>& parameters);
    bool ReadLatestActivities(CActivityList* list, const SLatestStatement& statement,
                              const std::vector<SDbParameter>& parameters, std::vector<bool>* interrupted);
    // A statement outside a write group whose session was lost is run once
    // more on a new session; inside a group a failure dooms the group.
    bool Execute(const std::string& sql, CDbError& error, long* rowsAffected = nullptr);
    std::unique_ptr<CDbRecordset> Query(const std::string& sql, CDbError& error);
    // A query whose every parameter marker stands for the one UTC time, on a
    // statement the session keeps prepared (see CDbConnection::QueryKept).
    // The observer sees it with the time written in, as Query would run it.
    std::unique_ptr<CDbRecordset> QueryKept(const std::string& sql, const std::string& utcTime, CDbError& error);
    // The same with a value for each marker, in order (keys as well as times).
    std::unique_ptr<CDbRecordset> QueryKept(const std::string& sql, const std::vector<SDbParameter>& parameters,
                                            CDbError& error);
    // A statement that returns no rows, kept prepared the same way: the
    // write-back's updates and inserts of audit rows, the same text at every
    // step with only its keys and time moved on.
    bool ExecuteKept(const std::string& sql, const std::vector<SDbParameter>& parameters, CDbError& error,
                     long* rowsAffected = nullptr);
    // sql with each parameter marker replaced by its value as Query would
    // have been sent it: what the observer sees of a kept statement.
    std::string AsRun(const std::string& sql, const std::vector<SDbParameter>& parameters) const;
    // The parameter markers outside quoted texts (literals and quoted names),
    // as the driver counts them.
    static std::size_t Markers(const std::string& sql);
    // Values for QueryKept's markers: a key column's text, a line number.
    static SDbParameter KeyValue(const std::string& key) { return {SDbParameter::EType::kKey, key}; }
    static SDbParameter NumberValue(int number) { return {SDbParameter::EType::kNumber, std::to_string(number)}; }
    static SDbParameter TimeValue(const std::string& utcText) { return {SDbParameter::EType::kTime, utcText}; }
    // The policy of the three above around run, under the statement lock;
    // run reports into error and gives false or null when it failed.
    template <class Run>
    auto RunOnceMoreOnNewSession(CDbError& error, Run run) -> decltype(run());

    // Write groups (write_group.cpp). The statements of body run in one
    // transaction under the statement lock, from the first to the commit:
    // all of them are written or none. A group whose session was lost
    // reconnects once and runs again. A group inside another joins it. On
    // failure the error is logged under methodName; a group that follows an
    // accepted ERP change also tells the planner (once a planner's step, see
    // BeginPlannerStep, and once until a write-back succeeds again).
    // A group that follows the ERP under a hold is committed only while the
    // hold's session still holds it, asked after its last statement. With
    // holdLost, a group refused for that alone is logged and not told:
    // *holdLost is set, and the caller takes the hold again or tells it.
    enum EGroupKind { kLocalWrite, kFollowsErp };
    bool WriteGroup(const char* methodName, EGroupKind kind, const std::function<bool(CDbError&)>& body,
                    bool* holdLost = nullptr);
    bool RunGroup(const std::function<bool(CDbError&)>& body, CDbError& error, bool& outermost);
    // A new session with the login and the session statements of this one.
    bool Reconnect(CDbError& error);
    void NoteStatementFailure(const CDbError& error);
    // For a write-back that failed before its group ran.
    void ReportWriteBackFailure(int messageId = IDS_ERP_CHANGE_NOT_IN_DATABASE);
    void NoteWriteBackDone() { m_writeFailureReported = false; }

    // Kept under the statement lock.
    int m_groupDepth = 0;
    bool m_groupFailed = false;
    CDbError m_groupError;
    // What the session statements of a new session need.
    std::string m_sessionPlatform;
    std::string m_sessionSchema;
    std::string m_sessionSetUpFault;
    bool m_ansiWarningsOff = false;
    std::atomic<bool> m_reportWriteFailures{true};
    std::atomic<bool> m_writeFailureReported{false};
    CHoldBook m_holds{*this};

    // The binding loop every loader shares: one work record filled per row and appended.
    template <class Record, class Shape, class List>
    bool LoadRows(const std::string& sql, List& list, CDbError& error);
    CDbConnection m_connection;
    mutable std::mutex m_logMutex;
    std::string m_logFile = "errlog.txt";
    std::function<void(const std::string&)> m_observer;
    std::atomic<std::uint64_t> m_executed{0};
    std::atomic<std::uint64_t> m_loggedErrors{0};
};

template <class Record, class Shape, class List>
bool CDataAccess::LoadRows(const std::string& sql, List& list, CDbError& error)
{
    auto rs = Query(sql, error);
    if (!rs) return false;
    Shape shape;
    while (!rs->IsEOF()) {
        if (!rs->Bind(shape, error)) return false;
        // A fresh record per row: nothing an earlier row set may leak into this one.
        Record record;
        record.FromBinding(shape);
        list.AddTail(record);
        if (!rs->MoveNext(error)) return false;
    }
    return true;
}
