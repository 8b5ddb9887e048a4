// Schedule New Engineer for a board bar and Schedule New Order for an
// engineer row. The command takes the subject's keys from the board and
// hands the assistant's run to the main window's worker; the proposal comes
// back to the GUI thread minutes later, when the planner may have moved on:
// the bar and the row are found again by their keys, and what has gone is
// left alone. The database follows the ERP whatever the screen shows.
#include "view/skedra_view.h"

#include "commands/queue_rows.h"

#include "view/job_support.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/view_type.h"

namespace {

constexpr int kJobNewEngineerOnBoard = 0;
constexpr int kJobNewOrder = 1;

} // namespace

// ---- the commands --------------------------------------------------------------------------------

void CSkedraView::OnScheduleNewEngineer()
{
    SJobSubject subject;
    subject.viewType = m_doc.ViewType();
    if (m_nSelectedBar < 0 || !(IsActivityQueueView(subject.viewType) || subject.viewType == kOrdersByEngineer))
        return;
    SAssistantRequest request;
    request.startDate = m_dtTarget;
    if (subject.viewType == kOrdersByEngineer) {
        COrderRecord order;
        m_board.GetOrderBar(m_nSelectedBar, &order);
        subject.order = order.orno;
        subject.engineer = order.emno;
        request.type = 2;
    } else {
        CActivityRecord activity;
        m_board.GetActivityBar(m_nSelectedBar, &activity);
        CEngineerRecord row;
        m_board.GetEngineerRow(m_board.GetBarRow(m_nSelectedBar), &row);
        subject.order = activity.orno;
        subject.activity = activity.acln;
        subject.assignment = activity.asln;
        subject.engineer = row.emno;
        request.type = 1;
    }
    // The engine looks the order up by its number, not by the column's padding.
    request.order = TrimRight(subject.order);
    request.activity = subject.activity;
    m_session.StartAssistantJob(kJobNewEngineerOnBoard, request,
                                [this, subject](const SAssistantProposal& p) { ScheduleNewEngineerJob(subject, p); });
}

void CSkedraView::OnScheduleNewOrder()
{
    if (m_nSelectedRow < 0) return;
    SJobSubject subject;
    subject.viewType = m_doc.ViewType();
    CEngineerRecord row;
    m_board.GetEngineerRow(m_nSelectedRow, &row);
    subject.engineer = row.emno;
    SAssistantRequest request;
    if (IsActivityQueueView(subject.viewType))
        request.type = 3;
    else if (subject.viewType == kOrdersByEngineer)
        request.type = 4;
    else
        return;
    request.startDate = m_dtTarget;
    request.engineer = TrimRight(subject.engineer);
    m_session.StartAssistantJob(kJobNewOrder, request,
                                [this, subject](const SAssistantProposal& p) { ScheduleNewOrderJob(subject, p); });
}

// ---- finding the subject again -------------------------------------------------------------------------

int CSkedraView::FindSubjectBar(const SJobSubject& subject)
{
    if (m_doc.ViewType() != subject.viewType) return -1;
    const int row = m_board.FindEngineerRow(subject.engineer);
    if (row < 0) return -1;
    for (int bar : m_board.BarsWithKey1(QString::fromStdString(subject.order))) {
        if (m_board.GetBarRow(bar) != row) continue;
        if (subject.viewType == kOrdersByEngineer) return bar;
        if (m_board.GetBarKey2(bar).trimmed().toInt() == subject.activity &&
            m_board.GetBarKey4(bar).trimmed().toInt() == subject.assignment)
            return bar;
    }
    return -1;
}

// ---- job 0 ---------------------------------------------------------------------------------------------------

void CSkedraView::ScheduleNewEngineerJob(const SJobSubject& subject, const SAssistantProposal& proposal)
{
    RegisterJobStrings();
    CDataAccess* data = m_session.Data();
    if (!proposal.taken || !data) return;
    CJobProgress<ISchedBoardHost> progress(m_doc);
    progress.Start();
    progress.Step(IDS_JOB_UPDATING_DATA);
    const bool orders = subject.viewType == kOrdersByEngineer;
    COrderRecord order;
    CActivityRecord activity;
    if (orders) {
        // Read whole: the write takes every planning field from the record.
        order.orno = subject.order;
        ReadFullOrder(*data, order);
        order.orno = subject.order;
        order.emno = proposal.engineer;
        order.pstm = proposal.start;
        order.pftm = proposal.finish;
        data->Update(order);
        RefreshFromErp(m_session, order, kRefreshActivities | kRefreshAssignments | kRefreshEngineerAssignments);
    } else {
        activity = ReadActivity(*data, subject.order, subject.activity);
        activity.asgPstm = proposal.start;
        activity.asgPftm = proposal.finish;
        data->Update(activity);
        RefreshFromErp(m_session, OrderKey(subject.order), kRefreshOrder | kRefreshEngineerAssignments);
    }
    progress.Step(IDS_JOB_UPDATING_SCREEN);

    // The bar the planner chose may have gone while the assistant ran.
    const int bar = FindSubjectBar(subject);
    if (bar < 0) return;
    // The board's record becomes what was written, so the bar reads it back.
    CActivityRecord listed;
    if (orders) {
        m_doc.BoardOrders().Replace(subject.order, order);
    } else {
        listed.orno = subject.order;
        listed.acln = subject.activity;
        listed.asln = subject.assignment;
        if (m_doc.BoardActivities().FindExact(listed)) {
            activity.asln = listed.asln;
            activity.emno = proposal.engineer;
        }
    }
    // The codes compared without the column's padding the board's texts carry.
    if (TrimRight(proposal.engineer) == TrimRight(subject.engineer)) {
        if (orders) {
            m_board.UpdateOrderBar(bar, order);
        } else {
            m_doc.BoardActivities().Replace(listed, activity);
            m_board.UpdateActivityBar(bar, activity);
        }
        return;
    }
    const int row = m_board.FindEngineerRow(proposal.engineer);
    if (row < 0) {
        ShowMessageId2(IDS_ENGINEER_NOT_SELECTED, ui::kInformation, ui::kMbOk);
        return;
    }
    m_board.SetRedraw(false);
    if (orders) {
        m_board.AddOrderBarToRow(row, order);
    } else {
        // The line to the engineer the ERP gave, as the refresh wrote it.
        CActivityRecord moved = activity;
        moved.emno = proposal.engineer;
        data->GetEngineerAssignent(moved, proposal.engineer, &moved.asln);
        m_doc.BoardActivities().Remove(listed);
        m_doc.BoardActivities().Add(moved);
        m_board.AddActivityBarToRow(row, moved);
    }
    // The bars behind the removed one move up by one, and the view's
    // indices with them (ForgetRemovedBar).
    m_board.RemoveBar(bar);
    m_board.SetRedraw(true);
}

// ---- job 1 ---------------------------------------------------------------------------------------------------

void CSkedraView::ScheduleNewOrderJob(const SJobSubject& subject, const SAssistantProposal& proposal)
{
    RegisterJobStrings();
    CDataAccess* data = m_session.Data();
    if (!proposal.taken || !data) return;
    const COrderRecord key = OrderKey(proposal.order);
    CJobProgress<ISchedBoardHost> progress(m_doc);
    if (IsActivityQueueView(subject.viewType)) {
        RefreshFromErp(m_session, key, kRefreshOrder | kRefreshAssignments);
        CActivityRecord activity = ReadActivity(*data, proposal.order, proposal.activity);
        activity.emno = subject.engineer;
        if (!data->GetEngineerAssignent(activity, subject.engineer, &activity.asln) || activity.asln <= 0) return;
        data->LoadAssignmentLine(&activity);
        progress.Start();
        progress.Step(IDS_JOB_UPDATING_DATA);
        progress.Step(IDS_JOB_UPDATING_SCREEN);
        // Out of the queue's list and rows, onto the board's.
        m_session.Queue().RemoveActivityRow(activity);
        if (CActivityList* queue = &m_session.QueueActivities()) {
            CActivityRecord queued = activity;
            queued.asln = 0;
            queue->Remove(queued);
        }
        if (m_doc.ViewType() != subject.viewType) return;
        const int row = m_board.FindEngineerRow(subject.engineer);
        if (row < 0) return;
        m_doc.BoardActivities().Add(activity);
        m_board.AddActivityBarToRow(row, activity);
        return;
    }
    RefreshFromErp(m_session, key, kRefreshOrder);
    COrderRecord order = key;
    ReadFullOrder(*data, order);
    const std::string engineer = TrimRight(order.emno);
    // A proposal the ERP does not bear out changes nothing on screen.
    if (engineer.empty() || engineer != TrimRight(subject.engineer)) return;
    progress.Start();
    progress.Step(IDS_JOB_UPDATING_DATA);
    RefreshFromErp(m_session, order, kRefreshActivities | kRefreshAssignments | kRefreshEngineerAssignments);
    progress.Step(IDS_JOB_UPDATING_SCREEN);
    m_session.Queue().RemoveOrderRow(order.orno);
    if (COrderList* queue = &m_session.QueueOrders()) queue->Remove(order);
    if (m_doc.ViewType() != subject.viewType) return;
    const int row = m_board.FindEngineerRow(subject.engineer);
    if (row < 0) return;
    if (!m_doc.BoardOrders().Replace(order.orno, order)) m_doc.BoardOrders().Add(order);
    m_board.AddOrderBarToRow(row, order);
}
