#include "actions/unassign.h"

#include "actions/field_compare.h"
#include "actions/held_step.h"
#include "commands/board_edit.h"
#include "actions/action_strings.h"
#include "actions/action_support.h"
#include "commands/session.h"
#include "actions/queue_moves.h"
#include "actions/replan.h"
#include "actions/stale_check.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/order_answers.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/status.h"
#include "records/view_type.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

bool ActivityRemovalAccepted(int answer)
{
    return std::ranges::find(kActivityRemovalAccepted, answer) != kActivityRemovalAccepted.end();
}

// The activity lines of the order the board lists besides the engineer's
// own assignment: with answer 10 the ERP took them off as well.
std::vector<int> OtherActivityLinesOnBoard(ISkedraSession& session, const CActivityRecord& activity)
{
    std::vector<int> lines;
    CActivityList& listed = session.BoardActivities();
    const std::string orno = Trim(activity.orno);
    for (const CActivityRecord* a = listed.GetFirst(); a; a = listed.GetNext()) {
        // Line 0 would name every line of the order.
        if (a->acln <= 0 || Trim(a->orno) != orno) continue;
        if (a->acln == activity.acln && a->asln == activity.asln) continue;
        if (std::ranges::find(lines, a->acln) == lines.end()) lines.push_back(a->acln);
    }
    return lines;
}

void UnassignSelectedOrder(ISkedraSession& session)
{
    COrderRecord order;
    std::string rowEngineer;
    if (!session.Board().GetSelectedOrderOnRow(order, rowEngineer) || !IsOpenWork(order.osta)) return;
    // A released order keeps its header engineer unless the planner takes
    // it off that engineer's own bar: any other row's engineer is not the
    // header engineer, and the header engineer's removal is all the ERP
    // offers for a released order.
    if (order.osta == kWorkReleased && !SameEngineer(rowEngineer, order.emno)) {
        ShowMessageId(IDS_HEADER_ENGINEER_OF_RELEASED_ORDER, ui::kExclamation, ui::kMbOk);
        return;
    }
    // The engineers the ERP is asked to take off are the board's.
    // Held from the check until the step's writes have committed.
    const held::CHeldStep step(session, held::ItemOfSelection(session, held::ESelectionPane::kBoard),
                               [&] { return stale::RefuseIfSelectionChangedElsewhere(session, false); });
    if (step.Refused()) return;
    if (!UnassignOrder(session, order)) return;
    order.preferredEngineer.clear();
    session.Data()->LoadAssignedOrder(&order);
    MoveOrderToQueue(session, order);
}

void UnassignSelectedActivity(ISkedraSession& session)
{
    CActivityRecord activity;
    std::string engineer;
    if (!session.Board().GetSelectedActivityOnRow(activity, engineer) || !IsOpenWork(activity.asta)) return;
    // Held from the check until the step's writes have committed.
    const held::CHeldStep step(session, held::ItemOfSelection(session, held::ESelectionPane::kBoard),
                               [&] { return stale::RefuseIfSelectionChangedElsewhere(session, false); });
    if (step.Refused()) return;
    const int answer = UnassignActivity(session, activity, engineer);
    if (!ActivityRemovalAccepted(answer)) {
        TellNotDone(session, IDS_ACTIVITY_NOT_SAVED);
        return;
    }
    TakeActivityOffBoard(session, activity, engineer);
    if (answer == kStillPlannedWithOthers) return;
    CActivityRecord queued = activity;
    CDataAccess* data = session.Data();
    if (answer == kRemovedWithOrderActivities) data->GetPreferredEngineerForActivity(queued, queued.preferredEngineer);
    data->LoadStoredActivity(&queued);
    ListActivityInQueue(session, queued);
    if (answer == kRemovedWithOrderActivities) MoveOrderActivitiesToQueue(session, activity.orno);
}

} // namespace

bool UnassignOrder(ISkedraSession& session, COrderRecord& order)
{
    CDataAccess* data = session.Data();
    CErpSession* erp = session.Erp();
    if (!data || !erp) return false;
    RegisterActionStrings();
    if (IsFreeOrPlanned(order.osta)) {
        // The wait holds through the reads of what the ERP then holds, and
        // goes before the write, whose failure is a message to answer.
        CSessionErpWait wait(session);
        // A refusal is told as for a released order: the planner's
        // gesture must not just come to nothing.
        if (!CErpReply(erp->RemoveAllEngineers(order)).Accepted()) {
            wait.End();
            TellNotDone(session, IDS_ORDER_NOT_UNASSIGNED);
            return false;
        }
        COrderRecord listed = order;
        if (session.BoardOrders().Find(listed)) order = listed;
        const auto readOrder = [&] {
            std::string details;
            const std::string returnValue = erp->GetFullOrderDetails(order, &details);
            return erpanswer::Order(order, returnValue, details);
        };
        // A read that did not count is asked once more, as the refreshes
        // are; one still unanswered leaves the order as the board had it,
        // and is told: the database does not follow the ERP then.
        std::optional<COrderRecord> fromErp = readOrder();
        if (!fromErp) fromErp = readOrder();
        if (fromErp) {
            const std::string orno = order.orno;
            order = *fromErp;
            order.orno = orno;
        }
        // Every line of the order goes (with its audit row); the lines the
        // ERP still holds are written again from its answer, and the
        // activities take the status the ERP gave them back. The order's row
        // and all of its lines are one write group.
        SOrderFromErp answers;
        bool answered = session.AskErpForOrder(order, kErpActivities | kErpAssignmentLines, answers);
        answered = fromErp && answered;
        wait.End();
        replan::WriteAnswersFollowingErp(session, answered, answers, [&](CDataAccess& d) {
            d.Update(order);
            d.DeleteAllAssignments(order.orno, 0);
        });
        return true;
    }
    if (order.osta == kWorkReleased) {
        if (!CErpReply(WhileErpAnswers(session, [&] { return erp->RemoveOnlyHeaderEngineer(order); })).Accepted()) {
            TellNotDone(session, IDS_ORDER_NOT_UNASSIGNED);
            return false;
        }
        // The header engineer's lines and the order without its engineer
        // are one write group.
        const std::string headerEngineer = order.emno;
        order.emno.clear();
        data->WriteFollowingErp(" UnassignOrder: ", [&] {
            data->DeleteEngineer(order.orno, 0, headerEngineer);
            data->Update(order);
        });
        return true;
    }
    return true;
}

int UnassignActivity(ISkedraSession& session, const CActivityRecord& activity, const std::string& engineer)
{
    CDataAccess* data = session.Data();
    CErpSession* erp = session.Erp();
    if (!data || !erp || !IsOpenWork(activity.asta)) return -1;
    std::string output;
    // A blank or unreadable answer is the failed call it stands for, never
    // the 0 of a removal.
    // The wait holds through the read of what the ERP then holds, and goes
    // before the write, whose failure is a message to answer.
    CSessionErpWait wait(session);
    const CErpReply reply(erp->RemoveEngineerForActivity(activity, engineer, &output), kActivityRemovalAccepted);
    const int answer = static_cast<int>(reply.Code());
    if (!reply.Accepted()) return answer;
    // Whichever way the ERP accepted, the engineer's line is gone there:
    // kept here it would come back with the next load. It goes in one write
    // group with the engineer lines and the order's row the ERP then holds,
    // and after 10 with every line of the order's other activities on the
    // board: a lost connection never keeps some of them.
    COrderRecord order;
    order.orno = activity.orno;
    const std::vector<int> goneWithIt =
        answer == kRemovedWithOrderActivities ? OtherActivityLinesOnBoard(session, activity) : std::vector<int>{};
    SOrderFromErp answers;
    const bool answered = session.AskErpForOrder(order, kErpEngineerLines | kErpOrderRow, answers);
    wait.End();
    // The ERP has said those lines went: what it lists of them is not
    // written back.
    std::erase_if(answers.engineerLines, [&](const CAssignmentRecord& line) {
        return std::ranges::find(goneWithIt, line.acln) != goneWithIt.end();
    });
    replan::WriteAnswersFollowingErp(session, answered, answers, [&](CDataAccess& d) {
        d.Delete(activity);
        for (int acln : goneWithIt) d.DeleteAllAssignments(activity.orno, acln);
    });
    return answer;
}

void Unassign(ISkedraSession& session)
{
    // The wait shows while the ERP answers (WhileErpAnswers), never over a
    // message the planner must read and answer.
    CSessionBusy busy(session);
    RegisterActionStrings();
    if (!session.Data() || !session.Erp()) return;
    const int v = session.ViewType();
    if (v == kOrdersByEngineer)
        UnassignSelectedOrder(session);
    else if (IsActivityQueueView(v))
        UnassignSelectedActivity(session);
}
