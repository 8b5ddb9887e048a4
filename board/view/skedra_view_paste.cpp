// Pastes of a record made on the board: onto an engineer's row (an order of
// Orders by Engineer, a cut activity of the activity views), which moves the
// item to that engineer at the time under the last mouse-down point.
#include "board/view/skedra_view.h"

#include "board/board_values.h"
#include "board/view/placing_strings.h"
#include "commands/clipboard_record.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/view_type.h"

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
    CViewBusy busy(m_host);
    CDataAccess* data = m_host.Data();
    if (!data || !m_host.Erp()) return;
    const int target = m_nSelectedRow;
    if (target < 0 || target >= m_board.GetRowCount()) return;

    SPlacing p;
    p.targetRow = target;
    p.sourceRow = m_nMenuBarRow < 0 ? target : m_nMenuBarRow;
    p.oldEngineer.emno = record.m_strEngineer;
    m_board.GetEngineerRow(target, &p.newEngineer);
    const bool sameEngineer = Cut(p.oldEngineer.emno) == Cut(p.newEngineer.emno);
    const int oldRow = m_board.FindEngineerRow(record.m_strEngineer);
    // The rows whose bar of the item came off before the ERP was asked, to
    // put back when it refuses.
    std::vector<int> removed;
    auto takeOff = [&](int bar, int row) {
        if (bar < 0) return;
        m_board.SetRedraw(false);
        m_board.RemoveBar(bar);
        m_board.SetRedraw(true);
        // The bars after it move down one place: no index held stays right.
        m_nSelectedBar = -1;
        m_board.m_nSelectedBar = -1;
        removed.push_back(row);
    };

    if (record.m_nViewType == kOrdersByEngineer) {
        COrderRecord order;
        order.orno = record.m_strOrder;
        data->GetOrder(&order);
        data->LoadAssignedOrder(&order);
        if (!Yes(IDS_SAVE_ORDER)) return;
        if (ChangedElsewhere(record)) return;
        if (m_board.FindOrderBarInRowByRecord(target, order)) {
            if (!sameEngineer) {
                ShowMessageId2(IDS_ORDER_ALREADY_ASSIGNED, ui::kInformation, ui::kMbOk);
                return;
            }
            takeOff(m_board.FindOrderBarInRow(order, target), target);
        }
        if (oldRow >= 0) takeOff(m_board.FindOrderBarInRow(order, oldRow), oldRow);
        p.start = m_dtTarget;
        p.finish = Plus(m_dtTarget, order.pstm, order.pftm);
        p.actualTimes = order.astm.IsValid() && order.aftm.IsValid() && !m_doc.PlannedProgress() ? 1 : 0;
        const COrderRecord before = order;
        if (RescheduleOrderOnRow(order, p) == EPlaceResult::kRefused) {
            m_board.SetRedraw(false);
            for (int row : removed) m_board.AddOrderBarToRow(before, row);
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
    if (ChangedElsewhere(record)) return;
    if (m_board.FindActivityBarInRowByRecord(target, activity)) {
        if (!sameEngineer) {
            ShowMessageId2(IDS_ACTIVITY_ALREADY_ASSIGNED, ui::kInformation, ui::kMbOk);
            return;
        }
        takeOff(m_board.FindActivityBarInRow(activity, target), target);
    }
    if (oldRow >= 0) {
        // A row may show the assignment twice.
        takeOff(m_board.FindActivityBarInRow(activity, oldRow), oldRow);
        takeOff(m_board.FindActivityBarInRow(activity, oldRow), oldRow);
    }
    list.FindExact(activity);
    p.start = m_dtTarget;
    p.finish = Plus(m_dtTarget, activity.asgPstm, activity.asgPftm);
    const CActivityRecord before = activity;
    if (RescheduleActivityOnRow(activity, p, IDS_ACTIVITY_NOT_SAVED_ON_ROW) == EPlaceResult::kRefused) {
        m_board.SetRedraw(false);
        for (int row : removed) m_board.AddActivityBarToRow(before, row);
        m_board.SetRedraw(true);
    }
}
