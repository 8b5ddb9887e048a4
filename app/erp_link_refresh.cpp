// A link without an ERP behind it answers every refresh query as a failed
// call, so nothing is written from it.
#include "app/erp_link.h"

std::string CErpLink::GetFullOrderDetails(const COrderRecord&, std::string*) { return kFailedCall; }
std::string CErpLink::GetAllActivitiesDetails(const COrderRecord&, std::string*) { return kFailedCall; }
std::string CErpLink::GetAllAssignmentsDetails(const COrderRecord&, std::string*) { return kFailedCall; }
std::string CErpLink::GetAllEngineerDetails(const COrderRecord&, std::string*) { return kFailedCall; }

bool CErpLink::GetMaximumInterruption(double& hours)
{
    hours = 0;
    return false;
}
