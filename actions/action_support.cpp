/*
 * Steps the action roads share: telling the planner why a change did not go through, filling a
 * record from a queue row or a key, and repainting what a change touched. The message helpers
 * judge by the ERP session's last call, so they have to run before another call is made.
 */
#include "actions/action_support.h"

#include "actions/action_strings.h"
#include "actions/catch_up.h"
#include "commands/activity_line_fields.h"
#include "commands/board_edit.h"
#include "commands/queue_rows.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"

#include <cstdint>

void ShowActionMessage(int id)
{
    RegisterActionStrings();
    ShowMessageId(id, ui::kExclamation, ui::kMbOk);
}

void TellNotDone(ISkedraSession& session, int refusalId)
{
    if (!TellIfUnanswered(session)) ShowActionMessage(refusalId);
}

bool TellIfUnanswered(ISkedraSession& session)
{
    // With no ERP session there was no call to wait for, so this counts as answered.
    const CErpSession* erp = session.Erp();
    if (!erp || !erp->LastCallUnanswered()) return false;
    // Must run while the step still holds its order, because the note is made for the orders held
    // at this moment. It comes before the box since its deadline counts from now.
    catchup::NoteUnansweredStep(session);
    ShowActionMessage(IDS_ERP_OUTCOME_UNKNOWN);
    return true;
}

bool QueueRowOrder(ISkedraSession& session, int row, COrderRecord& order)
{
    order = COrderRecord();
    order.orno = session.Queue().GetItemText(row, 2);
    // Find gets a record with only the key set; on false the caller must not use the rest.
    return !order.orno.empty() && session.QueueOrders().Find(order);
}

bool QueueRowActivity(ISkedraSession& session, int row, CActivityRecord& activity)
{
    activity = CActivityRecord();
    activity.orno = session.Queue().GetItemText(row, 2);
    activity.acln = StrToInt(session.Queue().GetItemText(row, 3));
    return !activity.orno.empty() && session.QueueActivities().Find(activity);
}

bool ReadActivityToSend(ISkedraSession& session, CActivityRecord& activity)
{
    CDataAccess* data = session.Data();
    if (!data) return false;
    // The count before the read tells two failures apart: if it has moved, the database failed and
    // the planner is told; if not, the row is gone and false is the only sign.
    const std::uint64_t errors = data->LoggedErrors();
    if (data->LoadStoredActivity(&activity)) return true;
    // A record the read could not fill would send blank fields in the
    // activity's name.
    if (data->LoggedErrors() != errors) ShowActionMessage(IDS_DATABASE_NOT_REACHED);
    return false;
}

void RefreshBoardActions(ISkedraSession& session)
{
    if (session.Board().SelectedBar() >= 0) session.Board().UpdateActionStates();
}

void RepaintOtherLines(ISkedraSession& session, int bar, const CActivityRecord& changed, bool stopFlashing)
{
    IBoardEdit& board = session.Board();
    for (int other : board.OtherBarsOf(bar, true)) {
        CActivityRecord line;
        board.GetActivityBar(other, line);
        const CActivityRecord merged = WithActivityFieldsOf(line, changed);
        // The line as read from the bar is the key to the entry being replaced, so it is kept
        // unmerged until here.
        session.BoardActivities().Replace(line, merged);
        board.UpdateActivityBar(other, merged);
        if (stopFlashing) board.StopFlashing(other);
    }
}
