#pragma once
// The capacity calculator's and the overtime dialogs' view of the session
// document: its engineers, settings and data layer, and the ERP link's
// figures, each answered as a success only when the ERP returned 0.
#include "dialogs/capacity_host.h"

class CSkedraDoc;

class CCapacityDlgHost : public ICapacityHost, public IOvertimeHost {
public:
    explicit CCapacityDlgHost(CSkedraDoc& doc) : m_doc(doc) {}

    std::vector<CEngineerRecord> Engineers() override;
    CUserSettings Settings() override;
    int ErpVersion() override;
    std::string MakeInListWithoutPrefix(const std::string& list) override;

    bool GetParameterData(std::string& data) override;
    bool GetActualCapacity(const CEngineerRecord& engineer, long start, long end, std::string& text) override;
    bool GetActualCapacityPerWeek(const CEngineerRecord& engineer, long start, long end,
                                  const std::string& availabilityType, std::string& text) override;
    bool GetWeekNumbers(long time, int& week, int& year) override;
    bool GetActualWeeks(long start, long end, std::string& text) override;
    bool GetStartOfFirstWeek(int week, int year, long& start, long& end) override;
    bool GetCumulativeOrderDuration(const std::string& orderCondition, const std::string& skillCondition, long start,
                                    long end, double& work, double& travel) override;
    bool GetCumulativePlansDuration(const std::string& plannedCondition, long start, long end, double& work,
                                    double& travel) override;

    bool GetOvertimeActualTime(const CEngineerRecord& engineer, int year, int week, double& normal,
                               double& overtime, double& third) override;
    bool GetLaborRateTimeUnit(std::string& unit) override;

private:
    CSkedraDoc& m_doc;
};
