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

EReadBack ReadBackOf(replan::EHeldFollow followed)
{
    switch (followed) {
    case replan::EHeldFollow::kRefused: return EReadBack::kRefused;
    case replan::EHeldFollow::kNotStored: return EReadBack::kWriteFailed;
    case replan::EHeldFollow::kStored: break;
    }
    return EReadBack::kWritten;
}

// The fields of the activity the ERP's read of the order's activities
// gives; the screen's answer is older than that read.
void TakeActivityAnswer(CActivityRecord& activity, const SOrderFromErp& answers)
{
    for (const CActivityRecord& answer : answers.activities) {
        if (answer.acln != activity.acln) continue;
        activity.asta = answer.asta;
        activity.estm = answer.estm;
        activity.pstm = answer.pstm;
        activity.pftm = answer.pftm;
        activity.lftm = answer.lftm;
        return;
    }
}

// The activity as the screen answered, with the parts of its order (its
// activities at least) read under the order's hold and written with its row
// as one write group.
EReadBack FollowActivityHeld(ISkedraSession& session, CActivityRecord& activity, unsigned parts)
{
    COrderRecord order;
    order.orno = activity.orno;
    replan::SHeldFollow follow;
    follow.parts = parts | kErpActivities;
    follow.ownRows = [&activity](CDataAccess& data, const SOrderFromErp& answers) {
        CActivityRecord row = activity;
        TakeActivityAnswer(row, answers);
        data.Update(row);
    };
    SOrderFromErp answers;
    const replan::EHeldFollow followed = replan::FollowHeld(session, order, follow, answers);
    if (followed != replan::EHeldFollow::kRefused) TakeActivityAnswer(activity, answers);
    return ReadBackOf(followed);
}

} // namespace

EReadBack OrderDetailsReadBack(ISkedraSession& session, CErpSession& erp, COrderRecord& order)
{
    std::string details;
    if (!IsDetailsAnswer(erp.ShowOrderDetails(order, &details), details)) return EReadBack::kNotAnswered;
    // Untrimmed: a blank first field is a field.
    order.FromErpString(details);
    return ReadBackOf(replan::FollowAnswerHeld(session, order, 0));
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
    return ReadBackOf(replan::FollowAnswerHeld(session, order, kErpOrderLines));
}

EReadBack ActivityDetailsReadBack(ISkedraSession& session, CErpSession& erp, CActivityRecord& activity)
{
    std::string details;
    if (!IsDetailsAnswer(erp.ShowActivityDetails(activity, &details), details)) return EReadBack::kNotAnswered;
    activity.FromErpString(details);
    return FollowActivityHeld(session, activity, 0);
}

EReadBack ActivityDetailsReadBackWithOrder(ISkedraSession& session, CErpSession& erp, CActivityRecord& activity)
{
    std::string details;
    if (!IsDetailsAnswer(erp.ShowActivityDetails(activity, &details), details)) return EReadBack::kNotAnswered;
    activity.FromErpString(details);
    // The order's row and its lines: the screen may have moved the activity
    // to another engineer, and a row read apart from its lines can disagree
    // with them.
    return FollowActivityHeld(session, activity, kErpOrderRow | kErpOrderLines);
}

EReadBack PlannedActivityDetailsReadBack(CErpSession& erp, CDataAccess& data, CPlannedActivityRecord& planned)
{
    std::string details;
    if (!IsDetailsAnswer(erp.ShowPlannedActivityDetails(planned, &details), details))
        return EReadBack::kNotAnswered;
    // Untrimmed: a blank first field is a field.
    planned.FromErpString(details);
    return data.Update(planned) ? EReadBack::kWritten : EReadBack::kWriteFailed;
}

bool CompleteOrder(CDataAccess& data, COrderList* list, COrderRecord& order)
{
    if (Trim(order.orno).empty()) return false;
    if (list && list->Find(order)) return true;
    return data.GetOrder(&order);
}
