// A link without an ERP behind it answers every figure as a failed call, so
// no dialog ever shows a figure it did not get.
#include "app/erp_link.h"

std::string CErpLink::GetLaborRateTimeUnit(std::string*) { return kFailedCall; }
std::string CErpLink::GetActualCapacity(const CEngineerRecord&, long, long, std::string*) { return kFailedCall; }
std::string CErpLink::GetActualCapacityPerWeek(const CEngineerRecord&, long, long, const std::string&, std::string*)
{
    return kFailedCall;
}
std::string CErpLink::GetActualWeeks(long, long, std::string*) { return kFailedCall; }
std::string CErpLink::GetWeekNumbers(long, int*, int*) { return kFailedCall; }
std::string CErpLink::GetStartOfFirstWeek(int, int, long*, long*) { return kFailedCall; }
std::string CErpLink::GetCumulativeOrderDurationByWeek(const std::string&, const std::string&, long, long, double*,
                                                       double*)
{
    return kFailedCall;
}
std::string CErpLink::GetCumulativePlansDurationByWeek(const std::string&, long, long, double*, double*)
{
    return kFailedCall;
}
std::string CErpLink::GetOvertimeActualTime(const CEngineerRecord&, int, int, double*, double*, double*)
{
    return kFailedCall;
}
std::string CErpLink::GetActivityProgress(const CActivityRecord&, double*, double*) { return kFailedCall; }
