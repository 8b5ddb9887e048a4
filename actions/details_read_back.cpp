#include "actions/details_read_back.h"

#include "data/data_access.h"
#include "erp/erp_session.h"
#include "records/convert.h"
#include "records/order_list.h"

bool IsDetailsAnswer(const std::string& returnValue, const std::string& details)
{
    // A call that failed answers "-1" and leaves the output unread; the
    // ERP's own screens answer -1 when they could not run.
    return Trim(returnValue) != CErpSession::FailureReturnValue() && !Trim(details).empty();
}

namespace {

template <class Record>
EReadBack WriteAnswer(CDataAccess& data, Record& record, const std::string& details)
{
    // Untrimmed: a blank first field is a field.
    record.FromErpString(details);
    return data.Update(record) ? EReadBack::kWritten : EReadBack::kWriteFailed;
}

} // namespace

EReadBack OrderDetailsReadBack(CErpSession& erp, CDataAccess& data, COrderRecord& order)
{
    std::string details;
    if (!IsDetailsAnswer(erp.ShowOrderDetails(order, &details), details)) return EReadBack::kNotAnswered;
    return WriteAnswer(data, order, details);
}

EReadBack ActivityDetailsReadBack(CErpSession& erp, CDataAccess& data, CActivityRecord& activity)
{
    std::string details;
    if (!IsDetailsAnswer(erp.ShowActivityDetails(activity, &details), details)) return EReadBack::kNotAnswered;
    return WriteAnswer(data, activity, details);
}

EReadBack PlannedActivityDetailsReadBack(CErpSession& erp, CDataAccess& data, CPlannedActivityRecord& planned)
{
    std::string details;
    if (!IsDetailsAnswer(erp.ShowPlannedActivityDetails(planned, &details), details))
        return EReadBack::kNotAnswered;
    return WriteAnswer(data, planned, details);
}

bool CompleteOrder(CDataAccess& data, COrderList* list, COrderRecord& order)
{
    if (Trim(order.orno).empty()) return false;
    if (list && list->Find(order)) return true;
    return data.GetOrder(&order);
}
