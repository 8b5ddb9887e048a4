// Placing an order or activity on an engineer row: the ERP reschedules first;
// only when it has accepted do the database, the document's lists, the board
// and the queue follow it. The drop of a queue row, the paste of a queue
// record and the paste of a board record onto an engineer all end here.
#include "view/skedra_view.h"

#include "commands/queue_rows.h"

#include "board/board_values.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/timescale.h"
#include "view/erp_wait.h"
#include "view/placing_strings.h"
#include "view/skedra_view_replan.h"

using namespace board;

void RegisterPlacingStrings()
{
    RegisterMoveStrings();
    static const bool once = [] {
        strings::RegisterMissing({
            {IDS_ORDER_ALREADY_ASSIGNED, "Order is already assigned to the Engineer."},
            {IDS_ORDER_STAFFING, "For service order %s it is recommended that %s people are assigned. Currently, the "
                                 "order is assigned to %s engineers."},
            {IDS_ACTIVITY_STAFFING, "For service activity %s - %s it is recommended that %s people are assigned. "
                                    "Currently, the activity is assigned to %s of engineers."},
            {IDS_ACTIVITY_NOT_SAVED, "Activity not saved."},
            {IDS_PLANNED_NOT_SAVED, "Planned Activity not saved"},
            {IDS_ACTIVITY_NOT_SAVED_ON_ROW, "Activity not saved."},
        });
        return true;
    }();
    (void)once;
}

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

} // namespace

// ---- the target ------------------------------------------------------------------------------

CDateTime CSkedraView::PlannedTime(const CDateTime& at) const
{
    if (m_session.Timescale() != kTimescaleToday || m_doc.CurrentSettings().grid <= 0 || !at.IsValid()) return at;
    const int grid = GetGridMinutes();
    CDateTime t;
    t.SetDateTime(at.GetYear(), at.GetMonth(), at.GetDay(), at.GetHour(), at.GetMinute() / grid * grid, 0);
    return t;
}

std::string CSkedraView::EngineerOfRow(int row)
{
    if (row < 0 || row >= m_board.GetRowCount()) return {};
    CEngineerRecord engineer;
    m_board.GetEngineerRow(row, &engineer);
    return TrimLeft(engineer.emno);
}

// ---- the shared steps after the question -------------------------------------------------------

EPlaceResult CSkedraView::RescheduleOrderOnRow(COrderRecord& order, const SPlacing& p)
{
    CErpSession* erp = m_session.Erp();
    if (!erp || !m_session.Data()) return EPlaceResult::kDeclined;
    CErpWait wait(this);
    std::string details, second;
    const std::string answer = erp->RescheduleOrder(order, p.oldEngineer, p.newEngineer, ToCTime(p.start),
                                                    ToCTime(p.finish), p.actualTimes, &details, &second);
    if (!CErpReply(answer).Accepted()) {
        wait.End();
        ShowMessageId2(IDS_ORDER_NOT_SAVED, ui::kExclamation, ui::kMbOk);
        return EPlaceResult::kRefused;
    }
    order.FromErpString(details);
    replan::WriteOrderFollowingErp(m_session, order, p.engineerAssignments);
    // The list holds the order once, as the ERP now has it.
    if (p.betweenPanes) replan::ListFollowsErp(m_doc.BoardOrders(), order, order, true);
    m_board.SetRedraw(false);
    const int shown = m_board.FindOrderBarInRow(order, p.targetRow);
    if (shown >= 0)
        m_board.UpdateOrderBar(shown, order);
    else
        m_board.AddOrderBarToRow(order, p.targetRow);
    if (p.betweenPanes) RemoveFromQueue(&order, nullptr, p.queueRow);
    m_board.RelayoutRow(p.sourceRow < 0 ? p.targetRow : p.sourceRow, p.targetRow);
    m_board.SetRedraw(true);

    if (p.staffing) {
        int recommended = 0, current = 0;
        erp->GetEfficiencyFactorForServiceOrder(order, &recommended, &current);
        wait.End();
        if (recommended > current && recommended > 1)
            ShowMessage(Format(IDS_ORDER_STAFFING, {Cut(order.orno).toStdString(), std::to_string(recommended),
                                                    std::to_string(current)}),
                        ui::kInformation, ui::kMbOk);
    }
    return EPlaceResult::kPlaced;
}

EPlaceResult CSkedraView::RescheduleActivityOnRow(CActivityRecord& activity, const SPlacing& p, int refusalId)
{
    CErpSession* erp = m_session.Erp();
    if (!erp || !m_session.Data()) return EPlaceResult::kDeclined;
    const CActivityRecord before = activity;
    CErpWait wait(this);
    std::string details, second;
    const std::string answer = erp->RescheduleActivity(activity, p.oldEngineer, p.newEngineer, ToCTime(p.start),
                                                       ToCTime(p.finish), &details, &second);
    if (!CErpReply(answer, kActivityOnEngineerRowPlaced).Accepted()) {
        wait.End();
        ShowMessageId2(refusalId, ui::kExclamation, ui::kMbOk);
        return EPlaceResult::kRefused;
    }
    activity.FromErpString(details);
    replan::WriteActivityFollowingErp(m_session, activity,
                                      p.ownLines ? replan::EActivityRows::kEngineers : replan::EActivityRows::kObjects);
    // The entry the item came from takes the ERP's record (or the entry of
    // its new line); one is added only when the list holds neither.
    replan::ListFollowsErp(m_doc.BoardActivities(), before.asln > 0 ? before : activity, activity, true, true);
    m_board.SetRedraw(false);
    const int shown = m_board.FindActivityBarInRow(activity, p.targetRow);
    if (shown >= 0)
        m_board.UpdateActivityBar(shown, activity);
    else
        m_board.AddActivityBarToRow(activity, p.targetRow);
    RemoveFromQueue(nullptr, &activity, p.queueRow);
    m_board.RelayoutRow(p.sourceRow < 0 ? p.targetRow : p.sourceRow, p.targetRow);
    m_board.SetRedraw(true);

    if (p.staffing) {
        int recommended = 0, current = 0;
        erp->GetEfficiencyFactorForServiceActivity(activity, &recommended, &current);
        wait.End();
        if (recommended > current)
            ShowMessage(Format(IDS_ACTIVITY_STAFFING, {Cut(activity.orno).toStdString(), std::to_string(activity.acln),
                                                       std::to_string(recommended), std::to_string(current)}),
                        ui::kInformation, ui::kMbOk);
    }
    return EPlaceResult::kPlaced;
}

void CSkedraView::RemoveFromQueue(const COrderRecord* order, const CActivityRecord* activity, int queueRow)
{
    // The dragged row goes by its keys too: a refresh while the button was
    // held may have put another item at the index the drag began with.
    if (order) {
        if (COrderList* queue = &m_session.QueueOrders()) {
            COrderRecord key = *order;
            if (queue->Find(key)) queue->Remove(key);
        }
        if (queueRow >= 0)
            m_session.Queue().RemoveDraggedRow(queueRow, order->orno, 0);
        else
            m_session.Queue().RemoveOrderRow(order->orno);
    } else if (activity) {
        if (CActivityList* queue = &m_session.QueueActivities()) {
            // Queue entries carry no assignment line.
            CActivityRecord key;
            key.orno = activity->orno;
            key.acln = activity->acln;
            if (queue->Find(key)) queue->Remove(key);
        }
        if (queueRow >= 0)
            m_session.Queue().RemoveDraggedRow(queueRow, activity->orno, activity->acln);
        else
            m_session.Queue().RemoveActivityRow(*activity);
    }
}

// ---- work from the queue ---------------------------------------------------------------------------

EPlaceResult CSkedraView::PlaceOrder(COrderRecord order, const SPlacing& placing)
{
    RegisterPlacingStrings();
    CSessionBusy busy(m_session);
    SPlacing p = placing;
    p.start = order.pstm;
    p.finish = order.pftm;
    if (!AskWithWindow(m_board.CheckOrderTimeWindow(order), IDS_SAVE_ORDER)) return EPlaceResult::kDeclined;
    if (order.ityn != 0) {
        CErpSession* erp = m_session.Erp();
        CDataAccess* data = m_session.Data();
        if (!erp || !data) return EPlaceResult::kDeclined;
        // kErpNo: the ERP removed the interruption; kErpYes: the order
        // stays interrupted; -1: the call failed.
        CErpWait wait(this);
        const CErpReply answer(erp->InterruptOrder(order, order.osta, 0), kDroppedOrderResumed);
        wait.End();
        if (!answer.Accepted()) {
            ShowMessageId2(IDS_ORDER_NOT_SAVED, ui::kExclamation, ui::kMbOk);
            return EPlaceResult::kRefused;
        }
        order.ityn = 0;
        if (answer.Code() == kErpNo) data->UpdateInterrupt(order, 0);
    }
    return RescheduleOrderOnRow(order, p);
}

EPlaceResult CSkedraView::PlaceActivity(CActivityRecord activity, const SPlacing& placing)
{
    RegisterPlacingStrings();
    CSessionBusy busy(m_session);
    SPlacing p = placing;
    p.start = activity.asgPstm;
    p.finish = activity.asgPftm;
    if (!AskWithWindow(m_board.CheckActivityTimeWindow(activity), IDS_SAVE_ACTIVITY)) return EPlaceResult::kDeclined;
    return RescheduleActivityOnRow(activity, p, IDS_ACTIVITY_NOT_SAVED);
}
