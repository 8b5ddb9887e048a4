// A bar moved or resized on the board: the checks and questions, the ERP's
// reschedule, and then either the bar goes back or the database, the lists
// and the bar follow the ERP.
#include "actions/move_bar.h"

#include "actions/action_support.h"
#include "actions/held_step.h"
#include "actions/read_back.h"
#include "actions/replan.h"
#include "actions/stale_check.h"
#include "commands/board_edit.h"
#include "commands/board_strings.h"
#include "commands/progress_scope.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"

namespace barmove {

namespace {

// All three fields must match: rows that agree in ccfg and crob but have oseq 1 and 2 are
// different objects. The fields are compared, not the row numbers, so a bar may go to another row
// that shows the same object.
bool SameObject(const CObjectRecord& a, const CObjectRecord& b)
{
    return a.ccfg == b.ccfg && a.crob == b.crob && a.oseq == b.oseq;
}

// The form in which the ERP's reschedule calls take a time. A bar from 08:00 to 09:30 gives two
// numbers 5400 apart.
long Seconds(const CDateTime& time) { return static_cast<long>(ToCTime(time)); }

} // namespace

// Picks the road by the kind of view; the bar has already been moved on the board when this runs.
// True means the ERP accepted the reschedule and the board was made to follow it. False means the
// move was not accepted. A negative bar, or a view of none of the three kinds, ends here with
// nothing put back.
bool MoveBar(ISkedraSession& session, const SBarMove& move)
{
    RegisterMoveStrings();
    CMoveProgress progress(session);
    CSessionBusy busy(session);
    if (move.bar < 0) return false;
    if (!session.Data() || !session.Erp()) {
        // No session to reschedule and store a move in: nothing may change.
        PutBack(session, move);
        return false;
    }
    const int view = session.ViewType();
    if (IsOrderView(view)) return MoveOrderBar(session, move, progress);
    if (IsActivityView(view)) return MoveActivityBar(session, move, progress);
    if (IsPlannedActivityView(view)) return MovePlannedActivityBar(session, move, progress);
    return false;
}

// ---- the building blocks every road shares ------------------------------------------------------

void PutBack(ISkedraSession& session, const SBarMove& move)
{
    // Without a valid saved start there is no place to return to, and the bar stays where it is.
    // The check sits here so that the refusing roads can call this without testing the move
    // themselves.
    if (move.bar < 0 || !move.savedStart.IsValid()) return;
    session.Board().SetBarPlace(move.bar, move.savedRow, move.savedStart, move.savedFinish);
}

void RefuseMove(ISkedraSession& session, const SBarMove& move, int messageId)
{
    ShowMessageId(messageId, ui::kExclamation, ui::kMbOk);
    PutBack(session, move);
}

// Asks once, in one box: window 1 puts the early-start warning before the question, window 2 the
// late-finish warning, and any other value leaves the question alone. Any answer but Yes puts the
// bar back, so a caller only has to return on false.
bool ConfirmMove(ISkedraSession& session, const SBarMove& move, int window, int questionId)
{
    std::string text;
    if (window == 1) text = strings::Load(IDS_START_BEFORE_EARLIEST);
    if (window == 2) text = strings::Load(IDS_FINISH_AFTER_LATEST);
    text += strings::Load(questionId);
    if (ShowMessage(text, ui::kInformation, ui::kMbYesNo) == ui::kIdYes) return true;
    PutBack(session, move);
    return false;
}

// No overlap means no question and true at once. Otherwise the text the board filled in is itself
// the question, and any answer but Yes puts the bar back.
bool ConfirmOverlap(ISkedraSession& session, const SBarMove& move)
{
    std::string overlap;
    if (!session.Board().CheckBarOverlap(move.bar, overlap)) return true;
    if (ShowMessage(overlap, ui::kExclamation, ui::kMbYesNo) == ui::kIdYes) return true;
    PutBack(session, move);
    return false;
}

// Each road passes the answer codes that count as success for its own call:
// kActivityOnEngineerRowPlaced for an activity on an engineer's row, kChangeDone for the others.
// The wait is ended before the planner is told, and the bar goes back last. On success the wait is
// left running for the caller's writes.
bool RescheduleAccepted(ISkedraSession& session, const SBarMove& move, const std::string& returnValue,
                        std::span<const long> accepted, CSessionErpWait& wait)
{
    if (CErpReply(returnValue, accepted).Accepted()) return true;
    wait.End();
    TellNotDone(session, IDS_ORDER_NOT_SAVED);
    PutBack(session, move);
    return false;
}

// ---- order bars (Orders by Engineer, Orders by Configuration) -------------------------------------

bool MoveOrderBar(ISkedraSession& session, const SBarMove& move, CMoveProgress& progress)
{
    IBoardEdit& board = session.Board();
    const int bar = move.bar;
    const int view = session.ViewType();
    // The item as the board read it, before anything is asked about it.
    if (stale::RefuseIfBarChangedElsewhere(session, bar, [&] { PutBack(session, move); })) return false;
    // Read from the bar in its new place, so the planned times in this record are the ones sent to
    // the ERP below. It is not read again after the questions, which is why the check has to run a
    // second time under the hold.
    COrderRecord order;
    board.GetOrderBar(bar, order);
    CEngineerRecord newEngineer, oldEngineer;
    if (view == kOrdersByEngineer) {
        // A bar that shows the actual times moves like any other: the ERP
        // gets the planned times, and the bar then shows what it answered.
        newEngineer = board.GetEngineerRow(board.GetBarRow(bar));
        // The bar already stands in the new row, so the engineer it came from can only be found
        // through the saved row. A move in time alone gives the same engineer twice.
        oldEngineer = board.GetEngineerRow(move.savedRow);
        if (!ConfirmMove(session, move, board.OrderTimeWindow(order), IDS_SAVE_ORDER)) return false;
        if (!ConfirmOverlap(session, move)) return false;
    } else {
        // Configuration codes are compared, not row numbers. This refusal comes before any
        // question, so the planner is not asked to confirm a move that cannot be made.
        if (board.GetConfigurationRow(board.GetBarRow(bar)).ccfg != board.GetConfigurationRow(move.savedRow).ccfg) {
            RefuseMove(session, move, IDS_ORDER_BETWEEN_CONFIGURATIONS);
            return false;
        }
        if (!ConfirmMove(session, move, board.OrderTimeWindow(order), IDS_SAVE_ORDER)) return false;
        progress.Start(2, IDS_CHECKING_OVERLAP);
        if (!ConfirmOverlap(session, move)) return false;
        progress.Step(IDS_SAVING_ORDER);
        // The order keeps its engineer.
        newEngineer.emno = order.emno;
        oldEngineer.emno = order.emno;
    }
    // Checked again after the questions, and held until the writes below
    // have committed: the call names what the database holds now.
    const auto putBack = [&] { PutBack(session, move); };
    // The check gets putBack to restore the bar when it refuses, and the step gets it for a
    // refused hold. That is why the return below does not put the bar back itself.
    held::CHeldStep step(
        session, order.orno, [&] { return stale::RefuseIfBarChangedElsewhere(session, bar, putBack); }, putBack);
    if (step.Refused()) return false;
    CSessionErpWait wait(session);
    std::string details, second;
    const std::string result = session.Erp()->RescheduleOrder(order, oldEngineer, newEngineer, Seconds(order.pstm),
                                                              Seconds(order.pftm), 0, &details, &second);
    if (!RescheduleAccepted(session, move, result, kChangeDone, wait)) return false;

    // The answer overwrites the record next, so the copy keeps it as it was sent; the list below
    // needs both, the old one as key and the new one as content.
    const COrderRecord key = order;
    order.FromErpString(details);
    board.UpdateOrderBar(bar, order);
    replan::WriteOrderFollowingErp(session, order, view == kOrdersByConfiguration);
    // Written or told: what follows is this board's own.
    step.End();
    // List and bar come after the write and after the hold has ended: they touch only this
    // planner's board, and other planners need not wait for them.
    replan::ListFollowsErp(session.BoardOrders(), key, order, false);
    replan::BarFollowsErp(session.Board(), move.bar, move.savedRow);
    return true;
}

// ---- activity bars (Activities by Engineer, by Order, by Objects) -----------------------------------

bool MoveActivityBar(ISkedraSession& session, const SBarMove& move, CMoveProgress& progress)
{
    IBoardEdit& board = session.Board();
    const int bar = move.bar;
    const int view = session.ViewType();
    if (stale::RefuseIfBarChangedElsewhere(session, bar, [&] { PutBack(session, move); })) return false;
    CActivityRecord activity;
    board.GetActivityBar(bar, activity);
    CErpSession& erp = *session.Erp();
    std::string details, second;
    // The check again after the questions, under the hold of the step.
    const auto putBack = [&] { PutBack(session, move); };
    // Shared by the engineer and the object road, each of which runs it only inside its own held
    // step, after its last question.
    const auto recheck = [&] { return stale::RefuseIfBarChangedElsewhere(session, bar, putBack); };

    if (view != kActivitiesByObjects) {
        const CEngineerRecord newEngineer = board.GetEngineerRow(board.GetBarRow(bar));
        const CEngineerRecord oldEngineer = board.GetEngineerRow(move.savedRow);
        // Once rjtm is set, the activity can still go to another engineer, but a move or resize
        // within the same engineer's row is put back without a message.
        if (newEngineer.emno == oldEngineer.emno && activity.rjtm.IsValid()) {
            PutBack(session, move);
            return false;
        }
        if (newEngineer.emno != oldEngineer.emno) {
            // A local copy receives the line number that the lookup finds, so the record keeps the
            // asln of the assignment being moved. The lookup is made only when the engineer
            // changes; on the same engineer it would find the very line that is moving.
            int line = activity.asln;
            if (session.Data()->GetEngineerAssignent(activity, newEngineer.emno, &line) == 1) {
                ShowMessageId2(IDS_ACTIVITY_ALREADY_ASSIGNED, ui::kInformation, ui::kMbOk);
                PutBack(session, move);
                return false;
            }
        }
        if (!ConfirmMove(session, move, board.ActivityTimeWindow(activity), IDS_SAVE_ACTIVITY)) return false;
        if (!ConfirmOverlap(session, move)) return false;
        held::CHeldStep step(session, {activity.orno, activity.acln}, recheck, putBack);
        if (step.Refused()) return false;
        CSessionErpWait wait(session);
        // This road sends the assignment's times, asgPstm and asgPftm, with both engineers; the
        // object road below sends the activity's own pstm and pftm.
        const std::string result = erp.RescheduleActivity(activity, oldEngineer, newEngineer, Seconds(activity.asgPstm),
                                                          Seconds(activity.asgPftm), &details, &second);
        if (!RescheduleAccepted(session, move, result, kActivityOnEngineerRowPlaced, wait)) return false;

        const CActivityRecord key = activity;
        activity.FromErpString(details);
        board.UpdateActivityBar(bar, activity);
        replan::WriteActivityFollowingErp(session, activity, replan::EActivityRows::kEngineers);
        step.End();
        replan::ListFollowsErp(session.BoardActivities(), key, activity, true, false);
        replan::BarFollowsErp(session.Board(), move.bar, move.savedRow);
        // Runs last, once the database, the list and the bar carry the ERP's answer, and works
        // from the record filled with that answer.
        readback::SpreadPlacedActivity(session, move.bar, activity);
        return true;
    }

    // From here on the view is Activities by Objects, whose rows are objects: the bar may move in
    // time, but not to a row of another object.
    if (!SameObject(board.GetObjectRow(board.GetBarRow(bar)), board.GetObjectRow(move.savedRow))) {
        RefuseMove(session, move, IDS_ACTIVITY_BETWEEN_OBJECTS);
        return false;
    }
    if (!ConfirmMove(session, move, board.ActivityTimeWindow(activity), IDS_SAVE_ACTIVITY)) return false;
    progress.Start(2, IDS_CHECKING_OVERLAP);
    if (!ConfirmOverlap(session, move)) return false;
    held::CHeldStep step(session, {activity.orno, activity.acln}, recheck, putBack);
    if (step.Refused()) return false;
    CSessionErpWait wait(session);
    // No engineer changes here: the activity moves in time only.
    const CEngineerRecord none;
    const std::string result =
        erp.RescheduleActivity(activity, none, none, Seconds(activity.pstm), Seconds(activity.pftm), &details, &second);
    if (!RescheduleAccepted(session, move, result, kChangeDone, wait)) return false;

    const CActivityRecord key = activity;
    activity.FromErpString(details);
    // The rows written are those of the object view, where the engineer road writes kEngineers.
    // The hold ends only after this call, since the write is what it protects.
    replan::WriteActivityFollowingErp(session, activity, replan::EActivityRows::kObjects);
    step.End();
    replan::ListFollowsErp(session.BoardActivities(), key, activity, false, false);
    board.UpdateActivityBar(bar, activity);
    replan::BarFollowsErp(session.Board(), move.bar, move.savedRow);
    return true;
}

// ---- planned-activity bars (by Configuration, by Objects) --------------------------------------------

bool MovePlannedActivityBar(ISkedraSession& session, const SBarMove& move, CMoveProgress& progress)
{
    IBoardEdit& board = session.Board();
    const int bar = move.bar;
    CPlannedActivityRecord planned;
    board.GetPlannedActivityBar(bar, planned);
    // The row the bar stands in now. It is compared with the saved row by configuration code in
    // one view and by object in the other, each with its own message.
    const int row = board.GetBarRow(bar);
    if (session.ViewType() == kPlannedActivitiesByConfiguration) {
        if (board.GetConfigurationRow(row).ccfg != board.GetConfigurationRow(move.savedRow).ccfg) {
            RefuseMove(session, move, IDS_PLANNED_BETWEEN_CONFIGURATIONS);
            return false;
        }
    } else if (!SameObject(board.GetObjectRow(row), board.GetObjectRow(move.savedRow))) {
        RefuseMove(session, move, IDS_PLANNED_BETWEEN_OBJECTS);
        return false;
    }
    if (!ConfirmMove(session, move, board.PlannedActivityTimeWindow(planned), IDS_SAVE_PLANNED_ACTIVITY)) return false;
    progress.Start(2, IDS_CHECKING_OVERLAP);
    if (!ConfirmOverlap(session, move)) return false;

    CErpSession& erp = *session.Erp();
    CSessionErpWait wait(session);
    std::string details;
    // A resize asks the ERP to keep the new span; a move keeps the duration.
    const bool resized = move.startChanged || move.finishChanged;
    // Either edge changed is enough to count as a resize: with only the finish dragged, the call
    // with duration is used. Both calls get the start and the finish, and both are judged by the
    // same accepted codes.
    const std::string result =
        resized
            ? erp.ReschedulePlannedActivityWithDuration(planned, Seconds(planned.psct), Seconds(planned.pfct), &details)
            : erp.ReschedulePlannedActivity(planned, Seconds(planned.psct), Seconds(planned.pfct), &details);
    if (!RescheduleAccepted(session, move, result, kChangeDone, wait)) return false;

    // Kept before the answer overwrites the record, so the list can find the entry under its old
    // content. Bar, database and list then all take the ERP's values, not the ones the planner
    // dropped.
    const CPlannedActivityRecord key = planned;
    planned.FromErpString(details);
    board.UpdatePlannedActivityBar(bar, planned);
    replan::WritePlannedFollowingErp(session, planned);
    replan::ListFollowsErp(session.PlannedActivities(), key, planned, false);
    replan::BarFollowsErp(session.Board(), move.bar, move.savedRow);
    return true;
}

} // namespace barmove
