// Pastes of a record made on the board: onto an engineer's row (an order of
// Orders by Engineer, a cut activity of the activity views), which moves the
// item to that engineer at the time under the last mouse-down point.
#include "view/skedra_view.h"
#include "view/stale_check.h"

#include "board/board_values.h"
#include "view/placing_strings.h"
#include "commands/clipboard_record.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/view_type.h"

#include <utility>
#include <vector>

using namespace board;

namespace {

CDateTime Plus(const CDateTime& start, const CDateTime& from, const CDateTime& to)
{
    return CDateTime(start.Value() + (to.Value() - from.Value()), EDateStatus::Valid);
}

bool Yes(int question) { return ShowMessageId2(question, ui::kInformation, ui::kMbYesNo) == ui::kIdYes; }

} // namespace

void CSkedraView::PasteRecordToEngineer(const CClipboardRecord& record)
{
    RegisterPlacingStrings();
    CSessionBusy busy(m_session);
    CDataAccess* data = m_session.Data();
    if (!data || !m_session.Erp()) return;
    const int target = m_nSelectedRow;
    if (target < 0 || target >= m_board.GetRowCount()) return;

    SPlacing p;
    p.targetRow = target;
    p.oldEngineer.emno = record.m_strEngineer;
    m_board.GetEngineerRow(target, &p.newEngineer);
    const bool sameEngineer = Cut(p.oldEngineer.emno) == Cut(p.newEngineer.emno);
    const int oldRow = m_board.FindEngineerRow(record.m_strEngineer);
    // The row the item leaves is the record's engineer's, whichever bar a
    // context menu was last opened on.
    p.sourceRow = oldRow < 0 ? target : oldRow;
    // The bars taken off before the ERP was asked, each as it was shown and
    // in its row, to put back as they were when the ERP refuses.
    std::vector<std::pair<int, COrderRecord>> takenOrders;
    std::vector<std::pair<int, CActivityRecord>> takenActivities;
    auto takeOff = [&](int bar) {
        if (bar < 0) return;
        const int row = m_board.GetBarRow(bar);
        if (record.m_nViewType == kOrdersByEngineer) {
            COrderRecord shown;
            m_board.GetOrderBar(bar, &shown);
            takenOrders.emplace_back(row, shown);
        } else {
            CActivityRecord shown;
            m_board.GetActivityBar(bar, &shown);
            // A bar added to a row is drawn over the activity's own planned
            // times, which span all its assignment lines: this bar's own go
            // there.
            shown.pstm = ParseDateText(m_board.GetBarStart(bar));
            shown.pftm = ParseDateText(m_board.GetBarFinish(bar));
            takenActivities.emplace_back(row, shown);
        }
        m_board.SetRedraw(false);
        m_board.RemoveBar(bar);
        m_board.SetRedraw(true);
        // The bars after it move down one place: no index held stays right.
        m_nSelectedBar = -1;
        m_board.m_nSelectedBar = -1;
    };

    if (record.m_nViewType == kOrdersByEngineer) {
        COrderRecord order;
        order.orno = record.m_strOrder;
        data->GetOrder(&order);
        data->LoadAssignedOrder(&order);
        if (!Yes(IDS_SAVE_ORDER)) return;
        if (stale::ChangedElsewhere(m_session, record)) return;
        if (m_board.FindOrderBarInRowByRecord(target, order)) {
            if (!sameEngineer) {
                ShowMessageId2(IDS_ORDER_ALREADY_ASSIGNED, ui::kInformation, ui::kMbOk);
                return;
            }
            takeOff(m_board.FindOrderBarInRow(order, target));
        }
        if (oldRow >= 0) takeOff(m_board.FindOrderBarInRow(order, oldRow));
        p.start = m_dtTarget;
        p.finish = Plus(m_dtTarget, order.pstm, order.pftm);
        p.actualTimes = order.astm.IsValid() && order.aftm.IsValid() && !m_doc.PlannedProgress() ? 1 : 0;
        // Whatever kept the placing from happening, the board shows what it did.
        if (RescheduleOrderOnRow(order, p) != EPlaceResult::kPlaced) {
            m_board.SetRedraw(false);
            for (const auto& [row, shown] : takenOrders) m_board.AddOrderBarToRow(shown, row);
            m_board.SetRedraw(true);
        }
        return;
    }
    if (!IsActivityQueueView(record.m_nViewType)) return;

    CActivityRecord activity;
    activity.orno = record.m_strOrder;
    activity.acln = record.m_nActivityLine;
    data->LoadActivity(&activity);
    activity.asln = record.m_nAssignmentLine;
    CActivityList& list = m_doc.BoardActivities();
    if (sameEngineer) {
        list.FindExact(activity);
        // An assignment the engineer rejected does not go back to him.
        if (activity.rjtm.IsValid()) return;
    }
    if (!Yes(IDS_SAVE_ACTIVITY)) return;
    if (stale::ChangedElsewhere(m_session, record)) return;
    if (m_board.FindActivityBarInRowByRecord(target, activity)) {
        if (!sameEngineer) {
            ShowMessageId2(IDS_ACTIVITY_ALREADY_ASSIGNED, ui::kInformation, ui::kMbOk);
            return;
        }
        takeOff(m_board.FindActivityBarInRow(activity, target));
    }
    if (oldRow >= 0) {
        // A row may show the assignment twice.
        takeOff(m_board.FindActivityBarInRow(activity, oldRow));
        takeOff(m_board.FindActivityBarInRow(activity, oldRow));
    }
    list.FindExact(activity);
    p.start = m_dtTarget;
    p.finish = Plus(m_dtTarget, activity.asgPstm, activity.asgPftm);
    if (RescheduleActivityOnRow(activity, p, IDS_ACTIVITY_NOT_SAVED_ON_ROW) != EPlaceResult::kPlaced) {
        m_board.SetRedraw(false);
        for (const auto& [row, shown] : takenActivities) m_board.AddActivityBarToRow(shown, row);
        m_board.SetRedraw(true);
    }
}
