// Schedule New Engineer for a board bar and Schedule New Order for an
// engineer row. The command takes the subject's keys from the board and
// hands the assistant's run to the main window's worker; the proposal comes
// back to the GUI thread minutes later and goes to its road
// (IPlanningRoads), which finds the bar and the row again by their keys.
#include "view/skedra_view.h"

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
    // The assistant plans the item the board holds: changed elsewhere since,
    // it is shown as stored instead.
    if (m_roads.RefuseIfBarChangedElsewhere(m_nSelectedBar)) return;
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
    // The roads outlive the view: the proposal may come back after it has gone.
    m_session.StartAssistantJob(
        kJobNewEngineerOnBoard, request,
        [&roads = m_roads, subject](const SAssistantProposal& p) { roads.ScheduleNewEngineerJob(subject, p); });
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
    m_session.StartAssistantJob(kJobNewOrder, request, [&roads = m_roads, subject](const SAssistantProposal& p) {
        roads.ScheduleNewOrderJob(subject, p);
    });
}
