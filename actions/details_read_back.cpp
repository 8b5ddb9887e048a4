#include "actions/details_read_back.h"

#include "actions/replan.h"
#include "commands/session.h"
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

EReadBack OrderDetailsReadBackWithLines(ISkedraSession& session, CErpSession& erp, COrderRecord& order)
{
    std::string details;
    if (!IsDetailsAnswer(erp.ShowOrderDetails(order, &details), details)) return EReadBack::kNotAnswered;
    // Untrimmed: a blank first field is a field.
    order.FromErpString(details);
    return WriteOrderWithLines(session, order);
}

EReadBack WriteOrderWithLines(ISkedraSession& session, COrderRecord& order)
{
    switch (replan::FollowAnswerHeld(session, order, kErpOrderLines)) {
    case replan::EHeldFollow::kRefused: return EReadBack::kRefused;
    case replan::EHeldFollow::kNotStored: return EReadBack::kWriteFailed;
    case replan::EHeldFollow::kStored: break;
    }
    return EReadBack::kWritten;
}

EReadBack ActivityDetailsReadBack(CErpSession& erp, CDataAccess& data, CActivityRecord& activity)
{
    std::string details;
    if (!IsDetailsAnswer(erp.ShowActivityDetails(activity, &details), details)) return EReadBack::kNotAnswered;
    return WriteAnswer(data, activity, details);
}

EReadBack ActivityDetailsReadBackWithOrder(ISkedraSession& session, CErpSession& erp, CActivityRecord& activity)
{
    std::string details;
    if (!IsDetailsAnswer(erp.ShowActivityDetails(activity, &details), details)) return EReadBack::kNotAnswered;
    activity.FromErpString(details);
    COrderRecord order;
    order.orno = activity.orno;
    const bool stored =
        replan::WriteStepFollowingErp(session, order, kErpOrderRow, [&](CDataAccess& data) { data.Update(activity); });
    return stored ? EReadBack::kWritten : EReadBack::kWriteFailed;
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
