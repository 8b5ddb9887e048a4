#pragma once
// What the capacity calculator and the overtime dialogs need of the session:
// the engineers loaded for the current view, the settings' selections and
// the ERP's figures. The application implements these over its document;
// the dialogs never see the document itself.
//
// Every ERP question answers true only when the ERP computed the figure
// (the call went through and the function returned 0); on false the
// outputs mean nothing and a dialog must not show them.
#include "records/engineer.h"
#include "records/user_settings.h"

#include <string>
#include <vector>

class ICapacityHost {
public:
    virtual ~ICapacityHost() = default;

    // The engineers of the current view, in list order.
    virtual std::vector<CEngineerRecord> Engineers() = 0;
    virtual CUserSettings Settings() = 0;
    // The ERP back-end version, 5 or 6.
    virtual int ErpVersion() = 0;
    // "^a^b" as the SQL list "('a','b')", quotes doubled.
    virtual std::string MakeInListWithoutPrefix(const std::string& list) = 0;

    // Fields separated by chr(1); the first is the unit of durations.
    virtual bool GetParameterData(std::string& data) = 0;
    // Items separated by chr(1): availability type chr(2) hours.
    virtual bool GetActualCapacity(const CEngineerRecord& engineer, long start, long end, std::string& text) = 0;
    // One number per week, separated by chr(1) or chr(2).
    virtual bool GetActualCapacityPerWeek(const CEngineerRecord& engineer, long start, long end,
                                          const std::string& availabilityType, std::string& text) = 0;
    virtual bool GetWeekNumbers(long time, int& week, int& year) = 0;
    // The week numbers of the period, separated by chr(1) or chr(2).
    virtual bool GetActualWeeks(long start, long end, std::string& text) = 0;
    virtual bool GetStartOfFirstWeek(int week, int year, long& start, long& end) = 0;
    virtual bool GetCumulativeOrderDuration(const std::string& orderCondition, const std::string& skillCondition,
                                            long start, long end, double& work, double& travel) = 0;
    virtual bool GetCumulativePlansDuration(const std::string& plannedCondition, long start, long end, double& work,
                                            double& travel) = 0;
};

class IOvertimeHost {
public:
    virtual ~IOvertimeHost() = default;

    virtual std::vector<CEngineerRecord> Engineers() = 0;
    // The spent normal time, the spent overtime, and the figure that times the
    // working days per week gives the total overtime.
    virtual bool GetOvertimeActualTime(const CEngineerRecord& engineer, int year, int week, double& normal,
                                       double& overtime, double& third) = 0;
    virtual bool GetLaborRateTimeUnit(std::string& unit) = 0;
};
