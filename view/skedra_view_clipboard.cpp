// What Cut and Copy read of the selected bar, and the bars that leave the
// board when work is taken off an engineer.
#include "view/skedra_view.h"

#include "board/board_values.h"
#include "commands/clipboard_fill.h"
#include "records/view_type.h"

using namespace board;

// The engineer comes from the row the bar lies on, not from the bar's own record. Without a row
// the engineer record stays as constructed and its emno is returned.
std::string CSkedraView::RowEngineer(int bar) const
{
    CEngineerRecord engineer;
    const int row = m_board.GetBarRow(bar);
    if (row >= 0) m_board.GetEngineerRow(row, &engineer);
    return engineer.emno;
}

// Which fields are written depends on the view type. The rest keep what the caller put in them,
// and with no selected bar the whole record is left as it was.
void CSkedraView::FillClipboardRecord(CClipboardRecord& record)
{
    if (m_nSelectedBar < 0) return;
    const SBarRecords r = ReadBar(m_nSelectedBar);
    switch (m_doc.ViewType()) {
    case kOrdersByEngineer:
    case kOrdersByConfiguration:
        TakeOrder(record, r.order);
        // In Orders by Configuration the rows are configurations: the
        // order's own engineer stands for the row's.
        record.m_strEngineer = m_doc.ViewType() == kOrdersByEngineer ? RowEngineer(m_nSelectedBar) : r.order.emno;
        if (m_doc.ViewType() == kOrdersByConfiguration) record.m_strConfiguration = r.order.ccfg;
        break;
    case kActivitiesByEngineer:
    case kActivitiesByOrder:
        TakeActivityLine(record, r.activity);
        record.m_strEngineer = RowEngineer(m_nSelectedBar);
        record.m_nAssignmentLine = r.activity.asln;
        break;
    // These bars yield no engineer and no assignment line, so both fields stay as the caller set
    // them.
    case kActivitiesByObjects:
        record.m_strOrder = r.activity.orno;
        record.m_nActivityLine = r.activity.acln;
        record.m_dtStart = r.activity.pstm.Value();
        record.m_dtFinish = r.activity.pftm.Value();
        record.m_nActivityStatus = r.activity.asta;
        record.m_strConfiguration = r.activity.ccfg;
        record.m_strObject = r.activity.crob;
        record.m_strObjectSequence = r.activity.oseq;
        break;
    case kPlannedActivitiesByConfiguration:
    case kPlannedActivitiesByObjects:
        record.m_dtStart = r.planned.psct.Value();
        record.m_dtFinish = r.planned.pfct.Value();
        record.m_strConfiguration = r.planned.ccfg;
        record.m_strActivityCode = r.planned.crac;
        record.m_nPlanSequence = r.planned.aseq;
        record.m_nPlanStatus = r.planned.stat;
        // The two planned views share the fields above; the object and its sequence are added only
        // where the rows are objects.
        if (m_doc.ViewType() == kPlannedActivitiesByObjects) {
            record.m_strObject = r.planned.crob;
            record.m_strObjectSequence = r.planned.oseq;
        }
        break;
    default: break;
    }
}

// On false both outputs are untouched. On true the order's own emno and rowEngineer come from
// different places, the bar and its row, so they need not agree.
bool CSkedraView::GetSelectedOrderOnRow(COrderRecord& order, std::string& rowEngineer)
{
    if (m_nSelectedBar < 0 || !IsOrderView(m_doc.ViewType())) return false;
    order = ReadBar(m_nSelectedBar).order;
    rowEngineer = RowEngineer(m_nSelectedBar);
    return true;
}

bool CSkedraView::GetSelectedActivityOnRow(CActivityRecord& activity, std::string& rowEngineer)
{
    if (m_nSelectedBar < 0 || !IsActivityView(m_doc.ViewType())) return false;
    activity = ReadBar(m_nSelectedBar).activity;
    rowEngineer = RowEngineer(m_nSelectedBar);
    return true;
}

// The index must be valid, which both callers check first. Bars after it move down by one, so an
// index held from before is stale: once bar 4 is gone, the former bar 7 is bar 6.
void CSkedraView::RemoveBarKeepingSelection(int bar)
{
    // The selection follows the renumbering (ForgetRemovedBar).
    m_board.SetRedraw(false);
    m_board.RemoveBar(bar);
    m_board.SetRedraw(true);
}

// The search is limited to the engineer's row, so a bar of the same order on another row stays.
// One call removes at most one bar, and false means that the board was not changed.
bool CSkedraView::RemoveOrderBarOfEngineer(const std::string& orno, const std::string& engineer)
{
    const int row = m_board.FindEngineerRow(engineer);
    if (row < 0) return false;
    COrderRecord order;
    order.orno = orno;
    const int bar = m_board.FindOrderBarInRow(row, order);
    if (bar < 0) return false;
    RemoveBarKeepingSelection(bar);
    return true;
}

// The caller's whole record goes into the row search here, where the order variant builds one from
// the order number alone.
bool CSkedraView::RemoveActivityBarOfEngineer(const CActivityRecord& activity, const std::string& engineer)
{
    const int row = m_board.FindEngineerRow(engineer);
    if (row < 0) return false;
    const int bar = m_board.FindActivityBarInRow(row, activity);
    if (bar < 0) return false;
    RemoveBarKeepingSelection(bar);
    return true;
}

void CSkedraView::ClearCutFlag() { m_flags.cut = false; }
