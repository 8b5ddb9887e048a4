// A bar moved or resized on the board: the checks and questions, the ERP's
// reschedule, and then either the bar goes back or the database, the lists
// and the bar follow the ERP. Also the grid snap of a left press in Today.
#include "view/skedra_view.h"
#include "view/stale_check.h"

#include "board/board_values.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/timescale.h"
#include "records/view_type.h"
#include "view/erp_wait.h"
#include "view/progress_scope.h"
#include "view/skedra_view_replan.h"
#include "view/view_strings.h"

using namespace board;

// The progress window over the board for one move.
class CMoveProgress : public CProgressScope<ISchedBoardHost> {
public:
    using CProgressScope::CProgressScope;
};

// One home for the texts of moving, placing and dragging bars.
void RegisterMoveStrings()
{
    static const bool once = [] {
        strings::RegisterMissing({
            {IDS_ORDER_BETWEEN_CONFIGURATIONS, "Order cannot be moved between different configurations"},
            {IDS_SAVE_ORDER, "Save Order?"},
            {IDS_CHECKING_OVERLAP, "Checking Overlap"},
            {IDS_SAVING_ORDER, "Saving Order"},
            {IDS_ORDER_NOT_SAVED, "Order not saved."},
            {IDS_SAVE_ACTIVITY, "Save Activity?"},
            {IDS_SAVE_PLANNED_ACTIVITY, "Save Planned Activity?"},
            {IDS_ACTIVITY_BETWEEN_OBJECTS, "Activity cannot be moved between different objects."},
            {IDS_PLANNED_BETWEEN_OBJECTS, "Planned Activity cannot be moved between different objects"},
            {IDS_PLANNED_BETWEEN_CONFIGURATIONS, "Planned Activity cannot be moved between different configurations"},
            {IDS_ORDER_CANNOT_BE_MOVED, "Order cannot be moved."},
            {IDS_START_BEFORE_EARLIEST, "The Planned Start Time occurs earlier than the Earliest Start Time.\n"},
            {IDS_FINISH_AFTER_LATEST, "The Planned Finish Time occurs later than the Latest Finish Time.\n"},
            {IDS_ACTIVITY_ALREADY_ASSIGNED, "Activity is already assigned to the Engineer."},
            {IDS_ACTIVITY_CANNOT_BE_MOVED, "Activity cannot be moved."},
        });
        return true;
    }();
    (void)once;
}

namespace {

bool SameObject(const CObjectRecord& a, const CObjectRecord& b)
{
    return a.ccfg == b.ccfg && a.crob == b.crob && a.oseq == b.oseq;
}

long Seconds(const CDateTime& time) { return static_cast<long>(ToCTime(time)); }

} // namespace

// ---- the gesture's events -------------------------------------------------------------------

void CSkedraView::OnBarMoveBegin(int bar)
{
    m_strSavedStart = m_board.GetBarStart(bar);
    m_strSavedFinish = m_board.GetBarFinish(bar);
    m_nSavedRow = m_board.GetBarRow(bar);
}

void CSkedraView::OnBarStartChange(int) { m_bStartChanged = 1; }
void CSkedraView::OnBarFinishChange(int) { m_bFinishChanged = 1; }

// The busy count is held by OnBarMoved's own scope; nothing is left to clear.
void CSkedraView::OnBarMoveEnd(int) {}

void CSkedraView::RestoreMovedBar(int bar)
{
    if (bar < 0 || m_strSavedStart.isEmpty()) return;
    m_board.SetBarRow(bar, m_nSavedRow);
    m_board.SetBarStart(bar, m_strSavedStart);
    m_board.SetBarFinish(bar, m_strSavedFinish);
}

void CSkedraView::OnBarMoved(int bar)
{
    RegisterMoveStrings();
    CMoveProgress progress(m_doc);
    m_bMoveHandled = 0;
    {
        CSessionBusy busy(m_session);
        if (bar >= 0 && (!m_session.Data() || !m_session.Erp())) {
            // No session to reschedule and store a move in: nothing may change.
            RestoreMovedBar(bar);
        } else if (bar >= 0) {
            const int view = m_doc.ViewType();
            if (IsOrderView(view))
                MoveOrderBar(bar, progress);
            else if (IsActivityView(view))
                MoveActivityBar(bar, progress);
            else if (IsPlannedActivityView(view))
                MovePlannedActivityBar(bar, progress);
        }
    }
    m_bStartChanged = 0;
    m_bFinishChanged = 0;
}

// ---- the building blocks every road shares ------------------------------------------------------

void CSkedraView::RefuseMove(int bar, int messageId)
{
    ShowMessageId(messageId, ui::kExclamation, ui::kMbOk);
    RestoreMovedBar(bar);
}

bool CSkedraView::ConfirmMove(int bar, int window, int questionId)
{
    std::string text;
    if (window == 1) text = strings::Load(IDS_START_BEFORE_EARLIEST);
    if (window == 2) text = strings::Load(IDS_FINISH_AFTER_LATEST);
    text += strings::Load(questionId);
    if (ShowMessage(text, ui::kInformation, ui::kMbYesNo) == ui::kIdYes) return true;
    RestoreMovedBar(bar);
    return false;
}

bool CSkedraView::ConfirmOverlap(int bar)
{
    QString overlap;
    if (!m_board.CheckBarOverlap(bar, overlap)) return true;
    if (ShowMessage(S(overlap), ui::kExclamation, ui::kMbYesNo) == ui::kIdYes) return true;
    RestoreMovedBar(bar);
    return false;
}

bool CSkedraView::RescheduleAccepted(int bar, const std::string& returnValue, std::span<const long> accepted,
                                     CErpWait& wait)
{
    if (CErpReply(returnValue, accepted).Accepted()) return true;
    wait.End();
    RefuseMove(bar, IDS_ORDER_NOT_SAVED);
    return false;
}

void CSkedraView::MoveSaved(int bar, bool withBlocks)
{
    replan::BarFollowsErp(m_board, bar, m_nSavedRow, withBlocks);
    m_bMoveHandled = 1;
}

// ---- order bars (Orders by Engineer, Orders by Configuration) -------------------------------------

void CSkedraView::MoveOrderBar(int bar, CMoveProgress& progress)
{
    const int view = m_doc.ViewType();
    COrderRecord order;
    m_board.GetOrderBar(bar, &order);
    CEngineerRecord newEngineer, oldEngineer;
    if (view == kOrdersByEngineer) {
        // A bar that shows the actual times moves like any other: the ERP
        // gets the planned times, and the bar then shows what it answered.
        m_board.GetEngineerRow(m_board.GetBarRow(bar), &newEngineer);
        m_board.GetEngineerRow(m_nSavedRow, &oldEngineer);
        if (!ConfirmMove(bar, m_board.CheckOrderTimeWindow(order), IDS_SAVE_ORDER)) return;
        if (!ConfirmOverlap(bar)) return;
    } else {
        CConfigurationRecord configuration;
        m_board.GetConfigurationRow(m_board.GetBarRow(bar), &configuration);
        if (Q(configuration.ccfg) != m_board.GetRowKey(m_nSavedRow))
            return RefuseMove(bar, IDS_ORDER_BETWEEN_CONFIGURATIONS);
        if (!ConfirmMove(bar, m_board.CheckOrderTimeWindow(order), IDS_SAVE_ORDER)) return;
        progress.Start(2, IDS_CHECKING_OVERLAP);
        if (!ConfirmOverlap(bar)) return;
        progress.Step(IDS_SAVING_ORDER);
        // The order keeps its engineer.
        newEngineer.emno = order.emno;
        oldEngineer.emno = order.emno;
    }
    COrderRecord held = order;
    if (m_doc.BoardOrders().Find(held) && stale::OrderChangedElsewhere(m_session, held)) return;
    CErpWait wait(this);
    std::string details, second;
    const std::string result = m_session.Erp()->RescheduleOrder(order, oldEngineer, newEngineer, Seconds(order.pstm),
                                                                Seconds(order.pftm), 0, &details, &second);
    if (!RescheduleAccepted(bar, result, kChangeDone, wait)) return;

    const COrderRecord key = order;
    order.FromErpString(details);
    m_board.UpdateOrderBar(bar, order);
    replan::WriteOrderFollowingErp(m_session, order, view == kOrdersByConfiguration);
    replan::ListFollowsErp(m_doc.BoardOrders(), key, order, false);
    MoveSaved(bar, false);
}

// ---- activity bars (Activities by Engineer, by Order, by Objects) -----------------------------------

void CSkedraView::MoveActivityBar(int bar, CMoveProgress& progress)
{
    const int view = m_doc.ViewType();
    CActivityRecord activity;
    m_board.GetActivityBar(bar, &activity);
    CErpSession& erp = *m_session.Erp();
    std::string details, second;

    if (view != kActivitiesByObjects) {
        CEngineerRecord newEngineer, oldEngineer;
        m_board.GetEngineerRow(m_board.GetBarRow(bar), &newEngineer);
        m_board.GetEngineerRow(m_nSavedRow, &oldEngineer);
        if (newEngineer.emno == oldEngineer.emno && activity.rjtm.IsValid()) return RestoreMovedBar(bar);
        if (newEngineer.emno != oldEngineer.emno) {
            int line = activity.asln;
            if (m_session.Data()->GetEngineerAssignent(activity, newEngineer.emno, &line) == 1) {
                ShowMessageId2(IDS_ACTIVITY_ALREADY_ASSIGNED, ui::kInformation, ui::kMbOk);
                return RestoreMovedBar(bar);
            }
        }
        if (!ConfirmMove(bar, m_board.CheckActivityTimeWindow(activity), IDS_SAVE_ACTIVITY)) return;
        if (!ConfirmOverlap(bar)) return;
        CActivityRecord held = activity;
        if (m_doc.BoardActivities().FindExact(held) && stale::ActivityChangedElsewhere(m_session, held, true)) return;
        CErpWait wait(this);
        const std::string result = erp.RescheduleActivity(activity, oldEngineer, newEngineer, Seconds(activity.asgPstm),
                                                          Seconds(activity.asgPftm), &details, &second);
        if (!RescheduleAccepted(bar, result, kActivityOnEngineerRowPlaced, wait)) return;

        const CActivityRecord key = activity;
        activity.FromErpString(details);
        m_board.UpdateActivityBar(bar, activity);
        replan::WriteActivityFollowingErp(m_session, activity, replan::EActivityRows::kEngineers);
        replan::ListFollowsErp(m_doc.BoardActivities(), key, activity, true, false);
        return MoveSaved(bar, false);
    }

    CObjectRecord newObject, oldObject;
    m_board.GetObjectRow(m_board.GetBarRow(bar), &newObject);
    m_board.GetObjectRow(m_nSavedRow, &oldObject);
    if (!SameObject(newObject, oldObject)) return RefuseMove(bar, IDS_ACTIVITY_BETWEEN_OBJECTS);
    if (!ConfirmMove(bar, m_board.CheckActivityTimeWindow(activity), IDS_SAVE_ACTIVITY)) return;
    progress.Start(2, IDS_CHECKING_OVERLAP);
    if (!ConfirmOverlap(bar)) return;
    CActivityRecord held = activity;
    if (m_doc.BoardActivities().Find(held) && stale::ActivityChangedElsewhere(m_session, held, false)) return;
    CErpWait wait(this);
    // No engineer changes here: the activity moves in time only.
    const CEngineerRecord none;
    const std::string result =
        erp.RescheduleActivity(activity, none, none, Seconds(activity.pstm), Seconds(activity.pftm), &details, &second);
    if (!RescheduleAccepted(bar, result, kChangeDone, wait)) return;

    const CActivityRecord key = activity;
    activity.FromErpString(details);
    replan::WriteActivityFollowingErp(m_session, activity, replan::EActivityRows::kObjects);
    replan::ListFollowsErp(m_doc.BoardActivities(), key, activity, false, false);
    m_board.UpdateActivityBar(bar, activity);
    MoveSaved(bar, false);
}

// ---- planned-activity bars (by Configuration, by Objects) --------------------------------------------

void CSkedraView::MovePlannedActivityBar(int bar, CMoveProgress& progress)
{
    const int view = m_doc.ViewType();
    CPlannedActivityRecord planned;
    m_board.GetPlannedActivityBar(bar, &planned);
    const int row = m_board.GetBarRow(bar);
    if (view == kPlannedActivitiesByConfiguration) {
        CConfigurationRecord configuration;
        m_board.GetConfigurationRow(row, &configuration);
        if (Q(configuration.ccfg) != m_board.GetRowKey(m_nSavedRow))
            return RefuseMove(bar, IDS_PLANNED_BETWEEN_CONFIGURATIONS);
    } else {
        CObjectRecord newObject, oldObject;
        m_board.GetObjectRow(row, &newObject);
        m_board.GetObjectRow(m_nSavedRow, &oldObject);
        if (!SameObject(newObject, oldObject)) return RefuseMove(bar, IDS_PLANNED_BETWEEN_OBJECTS);
    }
    if (!ConfirmMove(bar, m_board.CheckPlannedActivityTimeWindow(planned), IDS_SAVE_PLANNED_ACTIVITY)) return;
    progress.Start(2, IDS_CHECKING_OVERLAP);
    if (!ConfirmOverlap(bar)) return;

    CErpSession& erp = *m_session.Erp();
    CErpWait wait(this);
    std::string details;
    // A resize asks the ERP to keep the new span; a move keeps the duration.
    const bool resized = m_bStartChanged != 0 || m_bFinishChanged != 0;
    const std::string result =
        resized
            ? erp.ReschedulePlannedActivityWithDuration(planned, Seconds(planned.psct), Seconds(planned.pfct), &details)
            : erp.ReschedulePlannedActivity(planned, Seconds(planned.psct), Seconds(planned.pfct), &details);
    if (!RescheduleAccepted(bar, result, kChangeDone, wait)) return;

    const CPlannedActivityRecord key = planned;
    planned.FromErpString(details);
    m_board.UpdatePlannedActivityBar(bar, planned);
    replan::WritePlannedFollowingErp(m_session, planned);
    replan::ListFollowsErp(m_doc.PlannedActivities(), key, planned, false);
    MoveSaved(bar, true);
}

// ---- the grid snap of a press in Today -------------------------------------------------------------

void CSkedraView::SnapBarToGrid(int bar)
{
    m_nSnappedBar = -1;
    if (m_doc.CurrentTimescale() != kTimescaleToday || m_doc.CurrentSettings().grid <= 0) return;
    const QString start = m_board.GetBarStart(bar), finish = m_board.GetBarFinish(bar);
    const CDateTime parsed = ParseDateText(start);
    if (!parsed.IsValid()) return;
    const int grid = GetGridMinutes();
    const CDateTime snapped(parsed.GetYear(), parsed.GetMonth(), parsed.GetDay(), parsed.GetHour(),
                            parsed.GetMinute() - parsed.GetMinute() % grid, 0);
    // The whole bar moves with its start: a snap must not stretch it.
    const double shift = snapped.Value() - parsed.Value();
    m_strSnapStart = start;
    m_strSnapFinish = finish;
    m_board.SetBarStart(bar, DateText(snapped));
    const CDateTime end = ParseDateText(finish);
    if (end.IsValid()) m_board.SetBarFinish(bar, DateText(CDateTime(end.Value() + shift, EDateStatus::Valid)));
    m_bMoveHandled = 0;
    m_nSnappedBar = bar;
}

void CSkedraView::UndoGridSnap()
{
    // A snapped bar that no saved move took over goes back exactly, in every
    // view: the board never keeps a time nobody stored.
    if (m_nSnappedBar >= 0 && m_bMoveHandled == 0) {
        m_board.SetBarStart(m_nSnappedBar, m_strSnapStart);
        if (!m_strSnapFinish.isEmpty()) m_board.SetBarFinish(m_nSnappedBar, m_strSnapFinish);
    }
    m_nSnappedBar = -1;
}

void CSkedraView::OnBoardMouseUp(int, int, int, int)
{
    UndoGridSnap();
    m_bMoveHandled = 0;
}
