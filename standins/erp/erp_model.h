#pragma once
// A small in-memory ERP for the stand-in's model mode: service orders, their
// activities and assignment lines, and planned activities, seeded from the
// ERP database. It answers every library call the planning board makes,
// plausibly, and changes itself as the calls ask: a reschedule moves an
// order to its new engineer and times, a release releases it, an interrupt
// interrupts it, and so on. Screens are answered with success (and, where
// the call has an output, the item as the ERP now holds it).
//
// Answers are texts in the forms the board's record conversions read:
// entries separated by the character 1, fields by the character 2 (the
// activity detail text by the character 1 alone); an empty text field is
// written as one blank, since the readers merge runs of separators.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "records/activity_record.h"
#include "records/order_record.h"
#include "records/planned_activity.h"
#include "records/status.h"
#include "standins/erp/work_span.h"

class CCallTextTokens;

// One assignment line (tssoc206).
struct CErpModelAssignment {
    std::string orno;
    int asln = 0;
    int acln = 0;
    std::string emno;
    CDateTime dltm, actm, rjtm, pstm, pftm, astm, aftm, jctm, ltct;
};

// What the model answers to one call.
struct CErpModelAnswer {
    // 0 the call ran; -1 it could not: the text is unreadable (error 1), the
    // library is not the call's or not one of the back-end version (2), the
    // function is unknown (3).
    int status = 0;
    int error = 0;
    std::string returnValue = "0";
    std::string returnedCallText;
};

class CErpModel {
public:
    void SetCompany(int company);
    void SetVersion(int version);
    int Company() const;

    void AddOrder(const COrderRecord& order);
    void AddActivity(const CActivityRecord& activity);
    void AddAssignment(const CErpModelAssignment& assignment);
    void AddPlannedActivity(const CPlannedActivityRecord& plannedActivity);

    // Reads company, back-end version, orders, activities, assignment lines
    // and planned activities from the ERP database, with the record readers
    // the board itself uses.
    bool LoadFromDatabase(const std::string& connectionString, std::string* error);

    // Runs one call on a library ("o" + the library of the call text).
    CErpModelAnswer Execute(const std::string& library, const std::string& callText);
    // Whether the answer the caller will really receive, given the model's
    // own, leaves the call's change made.
    using KeepChange = std::function<bool(const CErpModelAnswer& own)>;
    // Runs one call as above, and puts the model back as it was before the
    // call when keep says the change was not made.
    CErpModelAnswer Execute(const std::string& library, const std::string& callText, const KeepChange& keep);

    // What the model holds now, for tests and the demo.
    bool GetOrder(const std::string& orno, COrderRecord* order) const;
    bool GetActivity(const std::string& orno, int acln, CActivityRecord* activity) const;
    bool GetPlannedActivity(const std::string& ccfg, const std::string& crac, int aseq,
                            CPlannedActivityRecord* plannedActivity) const;
    std::vector<CErpModelAssignment> Assignments(const std::string& orno) const;
    size_t OrderCount() const;

    // The answer texts.
    static std::string OrderDetailText(const COrderRecord& order);
    static std::string ActivityDetailText(const CActivityRecord& activity, const CErpModelAssignment* assignment);
    static std::string ActivityLine(const CActivityRecord& activity);
    static std::string AssignmentLine(const CErpModelAssignment& assignment);
    static std::string EngineerLine(const CErpModelAssignment& assignment);
    static std::string PlannedActivityDetailText(const CPlannedActivityRecord& plannedActivity);

private:
    using Args = std::vector<std::string>;
    struct CCall {
        const Args& args;
        CErpModelAnswer& answer;
        std::map<int, std::string>& outputs;
    };
    using Handler = void (CErpModel::*)(CCall& call);

    static const std::map<std::string, Handler>& Handlers();
    static std::string Key(const std::string& text);

    COrderRecord* FindOrder(const std::string& orno);
    CActivityRecord* FindActivity(const std::string& orno, int acln);
    CErpModelAssignment* FindAssignment(const std::string& orno, int asln);
    CPlannedActivityRecord* FindPlanned(const std::string& ccfg, const std::string& crac, int aseq);
    int NextAssignmentLine(const std::string& orno) const;
    void SetOrderEngineer(COrderRecord& order, const std::string& emno, long start, long finish, bool keepOld,
                          const std::string& oldEngineer);
    // Where the order's activities and assignment lines go when the order
    // moves from `before` (none: it had no times) to its new times.
    void PlaceOrderWork(const std::string& orno, const std::optional<erpmodel::SWorkSpan>& before,
                        const erpmodel::SWorkSpan& now);
    // The length in seconds the ERP plans for work when the board leaves it
    // open; 0 when none is known.
    long OrderLength(const COrderRecord& order) const;
    static long ActivityLength(const CActivityRecord& activity);

    // One handler per ERP function (both back-end versions' names lead here).
    void Screen(CCall& call);
    void ShowOrderDetails(CCall& call);
    void ShowActivityDetails(CCall& call);
    void ShowPlannedActivityDetails(CCall& call);
    void RescheduleOrder(CCall& call);
    void RescheduleOrderForCopy(CCall& call);
    void RescheduleActivity(CCall& call);
    void RescheduleActivityWithCopy(CCall& call);
    void ReleaseOrder(CCall& call);
    void ReleaseActivity(CCall& call);
    void InterruptOrder(CCall& call);
    void SetAppointment(CCall& call);
    void RemoveAllEngineers(CCall& call);
    void RemoveOnlyHeaderEngineer(CCall& call);
    void ReschedulePlannedActivity(CCall& call);
    void ReschedulePlannedActivityWithDuration(CCall& call);
    void RemoveEngineerForActivity(CCall& call);
    void TransferPlans(CCall& call);
    void GetFullOrderDetails(CCall& call);
    void GetAllActivitiesDetails(CCall& call);
    void GetAllAssignmentsDetails(CCall& call);
    void GetAllEngineerDetails(CCall& call);
    void GetFullActivityDetails(CCall& call);
    void GetActualCapacity(CCall& call);
    void GetActualCapacityPerWeek(CCall& call);
    void GetActualWeeks(CCall& call);
    void GetStartOfFirstWeek(CCall& call);
    void GetWeekNumbers(CCall& call);
    void GetCumulativeOrderDuration(CCall& call);
    void GetCumulativePlansDuration(CCall& call);
    void GetOvertimeActualTime(CCall& call);
    void GetActivityProgress(CCall& call);
    void GetFirstDayWeek(CCall& call);
    void GetParameterData(CCall& call);
    void GetLaborRateTimeUnit(CCall& call);
    void GetMaximumInterruption(CCall& call);
    void GetPlanningMethod(CCall& call);
    void GetEfficiencyForOrder(CCall& call);
    void GetEfficiencyForActivity(CCall& call);

    // What the calls change, as one copy to put back.
    struct SState;
    SState Snapshot() const;
    void Restore(SState state);

    mutable std::mutex m_mutex;
    int m_nCompany = 0;
    int m_nVersion = 6;
    std::map<std::string, COrderRecord> m_orders;                           // by order number
    std::map<std::pair<std::string, int>, CActivityRecord> m_activities;    // by order number, line
    std::map<std::pair<std::string, int>, CErpModelAssignment> m_assignments;  // by order number, line
    std::map<std::tuple<std::string, std::string, int>, CPlannedActivityRecord> m_planned;
};
