#pragma once
// The system's one ERP session: the application-server client plus the
// company, the back-end version and the seven ERP libraries of that
// version, the wait cursor and the lost-connection message, and the reading
// of a call's output arguments. The call builders are methods of this class.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "erp/automation_session.h"
#include "erp/call_text.h"
#include "records/activity_record.h"
#include "records/configuration.h"
#include "records/engineer.h"
#include "records/order_record.h"
#include "records/planned_activity.h"
#include "records/step_asked.h"

// What the session needs of the user interface; the GUI installs one.
class IErpSessionHost {
public:
    virtual ~IErpSessionHost() = default;
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // An OK message box captioned with the application title. Called with
    // no session lock held.
    virtual void ShowLostConnection(const std::string& text) = 0;
    // The same for a call that went out and was never answered: the ERP may
    // have carried it out. A host whose callers tell the planner that
    // themselves (LastCallUnanswered) may say nothing here.
    virtual void ShowLostAnswer(const std::string& text) { ShowLostConnection(text); }
    // Every so often while a call waits for the ERP's answer, on the calling
    // thread, with the session's lock held: it must not call the session.
    virtual void WhileWaiting() {}
};

// The ERP libraries by their role.
enum ErpLibrary {
    kLibServiceOrders = 1,  // orders and activities, re-planning, progress, capacity
    kLibConfigurations = 2, // configurations and objects
    kLibMasterData = 3,     // engineers, skills, parameters, modeller browser
    kLibPlannedActivities = 4,
    kLibCalls = 5,
    kLibCalendars = 6,
    kLibHoursAccounting = 7,
};

class CErpSession : public CErpAutomationSession {
public:
    static constexpr const char* kLostConnectionText = "Lost connection with server. Can not perform operation.";

    CErpSession();
    ~CErpSession() override;

    void SetHost(IErpSessionHost* host);
    void SetCompany(int company);
    int GetCompany() const;
    // The version as a one-character text whose character code is the
    // version number (5 or 6), as VersionText gives it.
    void SetVersion(const std::string& version);
    static std::string VersionText(int version) { return std::string(1, static_cast<char>(version)); }
    bool IsVersion5() const;
    bool IsVersion6() const;
    // The library of a role (kLibServiceOrders .. kLibHoursAccounting); ""
    // before the version is set or for an unknown role.
    std::string GetLibrary(int role) const;

    int Execute(CErpRequest* request) override;
    void OnConnectionLost() override;
    void OnWaiting() override;

    // Runs a call text on a library ("o" + library name) with a time-out,
    // one retry allowed, and returns the status.
    int CallFunction(const std::string& callText, const std::string& library, int timeout);
    // Argument n of the last returned call text: 0 read, 1 the text cannot
    // be read, 2 no argument n; on 1 and 2 *text is left as it was.
    int GetOutputArgument(int n, std::string* text);
    // N-1 blanks and a terminating zero; size must be at least 1.
    static void FillOutputBuffer(char* buffer, int size);
    // The blanks of an output of size N (N-1 of them), as a text.
    static std::string OutputPlaceholder(int size);

    int m_nCallTimeout = 600000;

    // What the last call this thread ran on the session asked of an order,
    // when it gave the order's row or an activity line to an engineer from
    // a start time (a move, a copy, a release); none after any other call.
    std::optional<SStepAsked> LastStepAsked() const;

    // The call builders. Each writes one call text for the library of its
    // role, runs it, reads its outputs into the caller's variables and
    // returns the call's return value ("-1" when the call failed). The call
    // lock is held from the call to the last output read. An output that
    // cannot be read (a failed call, a short returned text) leaves the
    // caller's variable as it was.

    // ERP screens.
    std::string ShowOrderDetails(COrderRecord order, std::string* details);
    std::string ShowServiceOrders(COrderRecord order);
    std::string ShowActivities(CActivityRecord activity);
    std::string ShowEstimatedMaterialLines(COrderRecord order);
    std::string ShowActualMaterialLines(COrderRecord order);
    std::string ShowEstimatedLaborLines(COrderRecord order);
    std::string ShowActualLaborLines(COrderRecord order);
    std::string ShowEstimatedOtherLines(COrderRecord order);
    std::string ShowActualOtherLines(COrderRecord order);
    std::string ShowOrderEngineers(COrderRecord order);
    std::string ShowHoursAccounting(COrderRecord order);
    std::string ShowHoursAccountingByEmno(CEngineerRecord engineer);
    std::string ShowGeneralHoursAccountingByEmno(CEngineerRecord engineer);
    std::string ShowActivityDetails(CActivityRecord activity, std::string* details);
    std::string ShowObjects(CConfigurationRecord configuration);
    std::string ShowConfigurationDetails(CConfigurationRecord configuration);
    std::string ShowEngineerDetails(CEngineerRecord engineer);
    std::string ShowSkillsByEngineer(CEngineerRecord engineer);
    std::string ShowPlannedActivityDetails(CPlannedActivityRecord plannedActivity, std::string* details);
    std::string ShowTsclm1100();
    std::string ShowMaterialRequirementsPlannedActivity(CPlannedActivityRecord plannedActivity);
    std::string ShowLaborRequirementsPlannedActivity(CPlannedActivityRecord plannedActivity);
    std::string ShowOtherRequirementsPlannedActivity(CPlannedActivityRecord plannedActivity);
    std::string ShowPlannedActivities();
    std::string ShowClusterLineDetail(CObjectRecord object);
    std::string ShowDSRP();
    std::string ShowGSRP(COrderRecord order, std::string* output);
    std::string StartCalenders();
    std::string StartRvmBrowser();

    // Re-planning. Times are seconds since 1970; of an engineer record only
    // the code is sent.
    std::string RescheduleOrder(COrderRecord order, CEngineerRecord oldEngineer, CEngineerRecord newEngineer,
                                long start, long finish, int flag, std::string* details, std::string* second);
    std::string RescheduleOrderForCopy(COrderRecord order, CEngineerRecord oldEngineer, CEngineerRecord newEngineer,
                                       long start, long finish, std::string* details, std::string* second);
    std::string RescheduleActivity(CActivityRecord activity, CEngineerRecord oldEngineer,
                                   CEngineerRecord newEngineer, long start, long finish, std::string* details,
                                   std::string* second);
    std::string RescheduleActivityWithCopy(CActivityRecord activity, CEngineerRecord oldEngineer,
                                           CEngineerRecord newEngineer, long start, long finish,
                                           std::string* details, std::string* second);
    std::string ReleaseOrder(COrderRecord order, CEngineerRecord engineer, long start, long finish,
                             std::string* details, std::string* second);
    std::string ReleaseActivity(CActivityRecord activity, CEngineerRecord engineer, long start, long finish,
                                std::string* details, std::string* second);
    std::string InterruptOrder(COrderRecord order, int status, int flag);
    std::string SetAppointment(COrderRecord order, int activityLine, int status, int flag);
    std::string RemoveAllEngineers(COrderRecord order);
    std::string RemoveOnlyHeaderEngineer(COrderRecord order);
    std::string ReschedulePlannedActivity(CPlannedActivityRecord plannedActivity, long start, long finish,
                                          std::string* details);
    std::string ReschedulePlannedActivityWithDuration(CPlannedActivityRecord plannedActivity, long start,
                                                      long finish, std::string* details);
    std::string RemoveEngineerForActivity(CActivityRecord activity, std::string engineer, std::string* output);
    std::string TransferPlansToServiceOrder();

    // Data queries.
    std::string GetFullOrderDetails(COrderRecord order, std::string* output);
    std::string GetAllActivitiesDetails(COrderRecord order, std::string* output);
    std::string GetAllAssignmentsDetails(COrderRecord order, std::string* output);
    std::string GetAllEngineerDetails(COrderRecord order, std::string* output);
    std::string GetFullActivityDetails(CActivityRecord activity, std::string* output);
    std::string GetActualCapacity(CEngineerRecord engineer, long start, long finish, std::string* output);
    std::string GetActualCapacityPerWeek(CEngineerRecord engineer, long start, long finish, std::string value,
                                         std::string* output);
    std::string GetActualWeeks(long start, long finish, std::string* output);
    std::string GetStartOfFirstWeek(int first, int second, long* firstResult, long* secondResult);
    std::string GetWeekNumbers(long time, int* firstResult, int* secondResult);
    std::string GetCumulativeOrderDurationByWeek(std::string condition, std::string secondCondition, long start,
                                                 long finish, double* firstResult, double* secondResult);
    std::string GetCumulativePlansDurationByWeek(std::string condition, long start, long finish,
                                                 double* firstResult, double* secondResult);
    std::string GetOvertimeActualTime(CEngineerRecord engineer, long start, long finish, double* first,
                                      double* second, double* third);
    std::string GetActivityProgress(CActivityRecord activity, double* first, double* second);
    std::string GetFirstDayWeek(int* firstDayOfWeek, int* second);
    std::string GetParameterData(std::string* output);
    std::string GetLaborRateTimeUnit(std::string* output);
    std::string GetMaximumInterruption(double* result);
    std::string GetPlanningMethod(long* result);
    std::string GetEfficiencyFactorForServiceOrder(COrderRecord order, int* first, int* second);
    std::string GetEfficiencyFactorForServiceActivity(CActivityRecord activity, int* first, int* second);

protected:
    // Runs a call text with the session's call time-out, reads the text
    // outputs (argument index, variable) in order, and returns the return
    // value; the lock is held throughout.
    std::string RunCall(const std::string& callText,
                        std::initializer_list<std::pair<int, std::string*>> outputs = {});
    // Output n as a text, or nullopt when it cannot be read.
    std::optional<std::string> ReadOutput(int n);
    // What the next call this thread runs asks of an order (the re-planning
    // builders, before their call).
    void Asking(SStepAsked asked);
    int m_nCompany = 0;
    std::array<std::string, 7> m_szLibrary;
    IErpSessionHost* m_pHost = nullptr;
};
