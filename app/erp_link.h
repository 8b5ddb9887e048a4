#pragma once
// What the session start and end ask of the ERP client: the check of its
// configuration file and the first calls of the ERP session. The document
// talks to the ERP session library only through this, so the start-up can
// be driven in tests without an ERP behind it.
#include "records/activity_record.h"
#include "records/engineer.h"
#include "records/order_record.h"

#include <memory>
#include <string>

class CErpSession;

class CErpLink {
public:
    virtual ~CErpLink() = default;

    // The session the ERP calls go through; null when the link has no ERP
    // behind it. The views call its builders by name.
    virtual CErpSession* Session() { return nullptr; }

    // Loads a ".kwc" configuration file; true with the ProgID and host it names.
    virtual bool LoadConfiguration(const std::string& path, std::string& progId, std::string& host) = 0;
    // 0 connected; 1 not registered, 2 no memory, 3 cannot be created.
    virtual int Connect(const std::string& progId) = 0;
    // After a failed Connect: the file and the line or value of the set-up
    // that is at fault, for the planner; empty when none is known.
    // After a call that lost its server, the same for that server.
    virtual std::string ConnectFault() const { return {}; }
    // Where the class registry says the ProgID's server answers; "" when
    // it names no endpoint.
    virtual std::string Endpoint(const std::string& /*progId*/) const { return {}; }
    // While the session starts no wait on the ERP takes longer than this,
    // and a server that stops answering is told by the start's own message
    // rather than the lost-connection box; 0 ends it, and each call has its
    // own time-out again.
    virtual void LimitStartWaits(int /*milliseconds*/) {}
    // A planning step waits on the ERP from BeginStepWait to the matching
    // EndStepWait (nested pairs count as one): while one of its calls waits
    // the window stays painted, the planner's input is held and a window
    // names the server after a while; and a call whose answer never came
    // is told by the step (its outcome is not known), not by the
    // lost-connection box. GUI thread only.
    virtual void BeginStepWait() {}
    virtual void EndStepWait() {}
    virtual void SetVersion(const std::string& version) = 0;
    virtual void SetCompany(int company) = 0;
    // Each false when the call failed, in whatever way.
    virtual bool GetFirstDayWeek(int& firstDayOfWeek, int& secondValue) = 0;
    virtual bool GetPlanningMethod(long& method) = 0;
    virtual bool GetParameterData(std::string& data) = 0;
    virtual void Disconnect() = 0;

    // ---- What the ERP now holds of an order, for the document's refresh.
    // Each gives the call's return value as text ("-1" when the call
    // failed) and the answer in *output, left as it was when there is none.
    // Called from the scheduling worker too: a link serialises its calls.
    virtual std::string GetFullOrderDetails(const COrderRecord& order, std::string* output);
    virtual std::string GetAllActivitiesDetails(const COrderRecord& order, std::string* output);
    virtual std::string GetAllAssignmentsDetails(const COrderRecord& order, std::string* output);
    virtual std::string GetAllEngineerDetails(const COrderRecord& order, std::string* output);
    // ---- end of the refresh queries

    // The maximum interruption in hours (0 with back-end version 6, which
    // has none); false when the call failed, hours then 0.
    virtual bool GetMaximumInterruption(double& hours);

    // ---- Capacity, week and overtime figures for the analysis dialogs.
    // Each gives the call's return value as text ("-1" when the call failed
    // or the link has no ERP); an output that was not answered stays as it was.
    virtual std::string GetLaborRateTimeUnit(std::string* output);
    virtual std::string GetActualCapacity(const CEngineerRecord& engineer, long start, long finish,
                                          std::string* output);
    virtual std::string GetActualCapacityPerWeek(const CEngineerRecord& engineer, long start, long finish,
                                                 const std::string& availabilityType, std::string* output);
    virtual std::string GetActualWeeks(long start, long finish, std::string* output);
    virtual std::string GetWeekNumbers(long time, int* week, int* year);
    virtual std::string GetStartOfFirstWeek(int week, int year, long* start, long* finish);
    virtual std::string GetCumulativeOrderDurationByWeek(const std::string& condition,
                                                         const std::string& skillCondition, long start,
                                                         long finish, double* work, double* travel);
    virtual std::string GetCumulativePlansDurationByWeek(const std::string& condition, long start, long finish,
                                                         double* work, double* travel);
    virtual std::string GetOvertimeActualTime(const CEngineerRecord& engineer, int year, int week,
                                              double* normal, double* overtime, double* third);
    // The planned and the actual duration of an order activity (line 0: the whole order).
    virtual std::string GetActivityProgress(const CActivityRecord& activity, double* planned, double* actual);
    // ---- end of the figures

protected:
    // What a link without an ERP behind it answers: a failed call.
    static constexpr const char* kFailedCall = "-1";
};

// The link to the ERP client this program is built with.
std::unique_ptr<CErpLink> CreateErpLink();
