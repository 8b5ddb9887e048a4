// Placing an order or activity on an engineer row: the ERP reschedules first;
// only when it has accepted do the database, the document's lists, the board
// and the queue follow it.
#include "actions/action_support.h"
#include "actions/place_on_row.h"

#include "actions/held_step.h"
#include "actions/read_back.h"
#include "actions/replan.h"
#include "actions/stale_check.h"
#include "commands/session.h"
#include "commands/board_edit.h"
#include "commands/placing_strings.h"
#include "commands/queue_rows.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/engineer.h"
#include "records/status.h"
#include "records/string_table.h"
#include "records/view_type.h"

#include <initializer_list>
#include <string>

namespace {

// The string's "%s" filled in order.
std::string Format(int id, std::initializer_list<std::string> values)
{
    std::string text = strings::Load(id);
    std::size_t at = 0;
    for (const std::string& v : values) {
        at = text.find("%s", at);
        if (at == std::string::npos) break;
        text.replace(at, 2, v);
        at += v.size();
    }
    return text;
}

// The time-window warning in front of the question; Yes is true.
bool AskWithWindow(int window, int question)
{
    std::string text;
    if (window == 1) text = strings::Load(IDS_START_BEFORE_EARLIEST);
    if (window == 2) text = strings::Load(IDS_FINISH_AFTER_LATEST);
    text += strings::Load(question);
    return ShowMessage(text, ui::kInformation, ui::kMbYesNo) == ui::kIdYes;
}

// Queue entries and the row texts may differ in trailing blanks.
bool SameOrder(const std::string& a, const std::string& b) { return TrimRight(a) == TrimRight(b); }

bool FindQueueOrder(COrderList& list, const std::string& orno, COrderRecord& out)
{
    for (const COrderRecord& o : list)
        if (SameOrder(o.orno, orno)) {
            out = o;
            return true;
        }
    return false;
}

bool FindQueueActivity(CActivityList& list, const std::string& orno, int acln, CActivityRecord& out)
{
    for (const CActivityRecord& a : list)
        if (a.acln == acln && SameOrder(a.orno, orno)) {
            out = a;
            return true;
        }
    return false;
}

} // namespace

// ---- the shared steps after the question -------------------------------------------------------

EPlaceResult RescheduleOrderOnRow(ISkedraSession& session, COrderRecord& order, const SPlacing& p)
{
    CErpSession* erp = session.Erp();
    if (!erp || !session.Data()) return EPlaceResult::kDeclined;
    CSessionErpWait wait(session);
    std::string details, second;
    const std::string answer = erp->RescheduleOrder(order, p.oldEngineer, p.newEngineer, ToCTime(p.start),
                                                    ToCTime(p.finish), p.actualTimes, &details, &second);
    if (!CErpReply(answer).Accepted()) {
        wait.End();
        TellNotDone(session, IDS_ORDER_NOT_SAVED);
        return EPlaceResult::kRefused;
    }
    order.FromErpString(details);
    replan::WriteOrderFollowingErp(session, order, p.engineerAssignments);
    // The list holds the order once, as the ERP now has it.
    if (p.betweenPanes) replan::ListFollowsErp(session.BoardOrders(), order, order, true);
    session.Board().ShowPlacedOrder(order, p.targetRow, p.sourceRow);
    if (p.betweenPanes) RemoveOrderFromQueue(session, order, p.queueRow);

    if (p.staffing) {
        int recommended = 0, current = 0;
        erp->GetEfficiencyFactorForServiceOrder(order, &recommended, &current);
        wait.End();
        if (recommended > current && recommended > 1)
            ShowMessage(Format(IDS_ORDER_STAFFING,
                               {TrimRight(order.orno), std::to_string(recommended), std::to_string(current)}),
                        ui::kInformation, ui::kMbOk);
    }
    return EPlaceResult::kPlaced;
}

EPlaceResult RescheduleActivityOnRow(ISkedraSession& session, CActivityRecord& activity, const SPlacing& p,
                                     int refusalId)
{
    CErpSession* erp = session.Erp();
    if (!erp || !session.Data()) return EPlaceResult::kDeclined;
    const CActivityRecord before = activity;
    CSessionErpWait wait(session);
    std::string details, second;
    const std::string answer = erp->RescheduleActivity(activity, p.oldEngineer, p.newEngineer, ToCTime(p.start),
                                                       ToCTime(p.finish), &details, &second);
    if (!CErpReply(answer, kActivityOnEngineerRowPlaced).Accepted()) {
        wait.End();
        TellNotDone(session, refusalId);
        return EPlaceResult::kRefused;
    }
    activity.FromErpString(details);
    replan::WriteActivityFollowingErp(session, activity,
                                      p.ownLines ? replan::EActivityRows::kEngineers : replan::EActivityRows::kObjects);
    // The entry the item came from takes the ERP's record (or the entry of
    // its new line); one is added only when the list holds neither.
    replan::ListFollowsErp(session.BoardActivities(), before.asln > 0 ? before : activity, activity, true, true);
    session.Board().ShowPlacedActivity(activity, p.targetRow, p.sourceRow);
    readback::SpreadPlacedActivity(session, session.Board().FindActivityBarInRow(activity, p.targetRow), activity);
    RemoveActivityFromQueue(session, activity, p.queueRow);

    if (p.staffing) {
        int recommended = 0, current = 0;
        erp->GetEfficiencyFactorForServiceActivity(activity, &recommended, &current);
        wait.End();
        if (recommended > current)
            ShowMessage(Format(IDS_ACTIVITY_STAFFING, {TrimRight(activity.orno), std::to_string(activity.acln),
                                                       std::to_string(recommended), std::to_string(current)}),
                        ui::kInformation, ui::kMbOk);
    }
    return EPlaceResult::kPlaced;
}

// The dragged row goes by its keys too: a refresh while the button was held
// may have put another item at the index the drag began with.
void RemoveOrderFromQueue(ISkedraSession& session, const COrderRecord& order, int queueRow)
{
    COrderList& queue = session.QueueOrders();
    COrderRecord key = order;
    if (queue.Find(key)) queue.Remove(key);
    if (queueRow >= 0)
        session.Queue().RemoveDraggedRow(queueRow, order.orno, 0);
    else
        session.Queue().RemoveOrderRow(order.orno);
}

void RemoveActivityFromQueue(ISkedraSession& session, const CActivityRecord& activity, int queueRow)
{
    CActivityList& queue = session.QueueActivities();
    // Queue entries carry no assignment line.
    CActivityRecord key;
    key.orno = activity.orno;
    key.acln = activity.acln;
    if (queue.Find(key)) queue.Remove(key);
    if (queueRow >= 0)
        session.Queue().RemoveDraggedRow(queueRow, activity.orno, activity.acln);
    else
        session.Queue().RemoveActivityRow(activity);
}

// ---- work from the queue ---------------------------------------------------------------------------

EPlaceResult PlaceOrder(ISkedraSession& session, COrderRecord order, const SPlacing& placing,
                        const std::function<bool()>& checkedAgain)
{
    RegisterPlacingStrings();
    CSessionBusy busy(session);
    SPlacing p = placing;
    p.start = order.pstm;
    p.finish = order.pftm;
    if (!AskWithWindow(session.Board().OrderTimeWindow(order), IDS_SAVE_ORDER)) return EPlaceResult::kDeclined;
    // Held once the planner has answered, not while the question stands:
    // checked again, and kept until the placing's writes have committed.
    const held::CHeldStep step(session, order.orno, checkedAgain);
    if (step.Refused()) return EPlaceResult::kRefused;
    if (order.ityn != 0) {
        CErpSession* erp = session.Erp();
        CDataAccess* data = session.Data();
        if (!erp || !data) return EPlaceResult::kDeclined;
        // kErpNo: the ERP removed the interruption; kErpYes: the order
        // stays interrupted; -1: the call failed.
        const CErpReply answer(WhileErpAnswers(session, [&] { return erp->InterruptOrder(order, order.osta, 0); }),
                               kDroppedOrderResumed);
        if (!answer.Accepted()) {
            TellNotDone(session, IDS_ORDER_NOT_SAVED);
            return EPlaceResult::kRefused;
        }
        order.ityn = 0;
        if (answer.Code() == kErpNo) data->UpdateInterrupt(order, 0);
    }
    return RescheduleOrderOnRow(session, order, p);
}

EPlaceResult PlaceActivity(ISkedraSession& session, CActivityRecord activity, const SPlacing& placing,
                           const std::function<bool()>& checkedAgain)
{
    RegisterPlacingStrings();
    CSessionBusy busy(session);
    SPlacing p = placing;
    p.start = activity.asgPstm;
    p.finish = activity.asgPftm;
    if (!AskWithWindow(session.Board().ActivityTimeWindow(activity), IDS_SAVE_ACTIVITY)) return EPlaceResult::kDeclined;
    const held::CHeldStep step(session, {activity.orno, activity.acln}, checkedAgain);
    if (step.Refused()) return EPlaceResult::kRefused;
    return RescheduleActivityOnRow(session, activity, p, IDS_ACTIVITY_NOT_SAVED);
}

void DropOnBoard(ISkedraSession& session, const SQueueDrop& drop)
{
    CSessionBusy busy(session);
    SPlacing p;
    p.targetRow = drop.targetRow;
    p.newEngineer.emno = drop.engineer;
    p.oldEngineer.emno = kNoEngineer;
    p.queueRow = drop.queueRow;
    p.staffing = true;
    const int viewType = session.ViewType();
    if (viewType == kOrdersByEngineer) {
        COrderRecord order;
        // A row whose order the queue's list no longer holds plans nothing.
        if (!FindQueueOrder(session.QueueOrders(), drop.orno, order)) return;
        if (order.osta == kWorkCompleted || order.osta == kWorkCosted) return;
        // Planned or changed by another planner since the queue read it:
        // checked before the question, and again under the placing's hold,
        // both times the queue's record as it was read, not the dropped times.
        const COrderRecord queued = order;
        const auto changed = [&session, queued] { return stale::RefuseIfOrderChangedElsewhere(session, queued); };
        if (changed()) return;
        order.pstm = order.pftm = drop.when;
        p.oldEngineer.emno = order.emno;
        PlaceOrder(session, order, p, changed);
    } else if (viewType == kActivitiesByEngineer || viewType == kActivitiesByOrder) {
        CActivityRecord activity;
        if (!FindQueueActivity(session.QueueActivities(), drop.orno, drop.acln, activity)) return;
        const CActivityRecord queued = activity;
        const auto changed = [&session, queued] {
            return stale::RefuseIfQueuedActivityChangedElsewhere(session, queued, true);
        };
        if (changed()) return;
        activity.asgPstm = activity.asgPftm = drop.when;
        PlaceActivity(session, activity, p, changed);
    }
    if (session.QueueFlashing()) session.Queue().UpdateFlashRows(viewType);
}
