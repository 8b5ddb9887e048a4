#include "actions/action_support.h"

#include "view/board_view_interface.h"
#include "actions/action_strings.h"
#include "actions/command_host.h"
#include "commands/activity_line_fields.h"
#include "data/data_access.h"
#include "data/write_messages.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "queue/queue_view_interface.h"
#include "records/convert.h"

void ShowActionMessage(int id)
{
    RegisterActionStrings();
    ShowMessageId(id, ui::kExclamation, ui::kMbOk);
}

void ReportIfNotStored(ICommandHost& host, bool stored)
{
    if (stored) return;
    if (CDataAccess* data = host.Data()) {
        data->ReportErpChangeNotStored();
        return;
    }
    ShowActionMessage(IDS_ERP_CHANGE_NOT_IN_DATABASE);
}

bool QueueRowOrder(ICommandHost& host, int row, COrderRecord& order)
{
    order = COrderRecord();
    order.orno = host.Queue().GetItemText(row, 2);
    return !order.orno.empty() && host.QueueOrders().Find(order);
}

bool QueueRowActivity(ICommandHost& host, int row, CActivityRecord& activity)
{
    activity = CActivityRecord();
    activity.orno = host.Queue().GetItemText(row, 2);
    activity.acln = StrToInt(host.Queue().GetItemText(row, 3));
    return !activity.orno.empty() && host.QueueActivities().Find(activity);
}

void RefreshBoardActions(ICommandHost& host)
{
    if (host.Board().SelectedBar() >= 0) host.Board().UpdateActionStates();
}

void RepaintOtherLines(ICommandHost& host, int bar, const CActivityRecord& changed, bool stopFlashing)
{
    IBoardView& board = host.Board();
    for (int other : board.OtherBarsOf(bar, true)) {
        CActivityRecord line;
        board.GetActivityBar(other, line);
        const CActivityRecord merged = WithActivityFieldsOf(line, changed);
        host.BoardActivities().Replace(line, merged);
        board.UpdateActivityBar(other, merged);
        if (stopFlashing) board.StopFlashing(other);
    }
}
