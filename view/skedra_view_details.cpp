// The ERP's own screens of a board row (engineer, configuration, object) and
// of a bar (order, activity, planned activity), opened from the board's
// context menus and a double-click on a row. The screens run in the ERP
// client; two of the bar commands take the item back when the planner
// closes the screen and bring the database, the document and the bar up to
// date, and only when the ERP really answered.
#include "view/skedra_view.h"

#include "view/details_read_back.h"
#include "view/skedra_view_replan.h"
#include "data/data_access.h"
#include "erp/erp_session.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <algorithm>

namespace {

// The engineer, configuration or object row sessions by view type.
enum class ERowKind { kNone, kEngineer, kConfiguration, kObject };

ERowKind RowKindOf(int viewType)
{
    if (IsEngineerView(viewType)) return ERowKind::kEngineer;
    if (IsConfigurationView(viewType)) return ERowKind::kConfiguration;
    if (IsObjectView(viewType)) return ERowKind::kObject;
    return ERowKind::kNone;
}

} // namespace

// ---- row sessions --------------------------------------------------------------------------------

bool CSkedraView::OpenRowDetails(int row)
{
    CErpSession* erp = m_session.Erp();
    if (!erp || row < 0) return false;
    CSessionBusy busy(m_session);
    switch (RowKindOf(m_doc.ViewType())) {
    case ERowKind::kEngineer: {
        CEngineerRecord engineer;
        m_board.GetEngineerRow(row, &engineer);
        erp->ShowEngineerDetails(engineer);
        return true;
    }
    case ERowKind::kConfiguration: {
        CConfigurationRecord configuration;
        m_board.GetConfigurationRow(row, &configuration);
        erp->ShowConfigurationDetails(configuration);
        return true;
    }
    case ERowKind::kObject: {
        CObjectRecord object;
        m_board.GetObjectRow(row, &object);
        erp->ShowClusterLineDetail(object);
        return true;
    }
    case ERowKind::kNone: break;
    }
    return false;
}

void CSkedraView::OnEmployeeDetails()
{
    if (RowKindOf(m_doc.ViewType()) == ERowKind::kEngineer) OpenRowDetails(m_nSelectedRow);
}

void CSkedraView::OnConfigurationDetails()
{
    if (RowKindOf(m_doc.ViewType()) == ERowKind::kConfiguration) OpenRowDetails(m_nSelectedRow);
}

void CSkedraView::OnObjectDetails()
{
    if (RowKindOf(m_doc.ViewType()) == ERowKind::kObject) OpenRowDetails(m_nSelectedRow);
}

// The row of the event, whatever row was selected before.
void CSkedraView::OnRowDblClick(int row) { OpenRowDetails(row); }

void CSkedraView::OpenEngineerRowSession(std::string (CErpSession::*call)(CEngineerRecord))
{
    CErpSession* erp = m_session.Erp();
    if (!erp || m_nSelectedRow < 0 || RowKindOf(m_doc.ViewType()) != ERowKind::kEngineer) return;
    CSessionBusy busy(m_session);
    CEngineerRecord engineer;
    m_board.GetEngineerRow(m_nSelectedRow, &engineer);
    (erp->*call)(engineer);
}

void CSkedraView::OnSkills() { OpenEngineerRowSession(&CErpSession::ShowSkillsByEngineer); }
void CSkedraView::OnEmployeeHoursAccounting() { OpenEngineerRowSession(&CErpSession::ShowHoursAccountingByEmno); }

void CSkedraView::OnEmployeeGeneralHoursAccounting()
{
    OpenEngineerRowSession(&CErpSession::ShowGeneralHoursAccountingByEmno);
}

void CSkedraView::OnConfigurationObjects()
{
    // Leaves the busy count alone, as the row's other configuration command does.
    CErpSession* erp = m_session.Erp();
    if (!erp || m_nSelectedRow < 0 || RowKindOf(m_doc.ViewType()) != ERowKind::kConfiguration) return;
    CConfigurationRecord configuration;
    m_board.GetConfigurationRow(m_nSelectedRow, &configuration);
    erp->ShowObjects(configuration);
}

void CSkedraView::OnObjectConfiguration()
{
    CErpSession* erp = m_session.Erp();
    if (!erp || m_nSelectedRow < 0 || RowKindOf(m_doc.ViewType()) != ERowKind::kObject) return;
    CSessionBusy busy(m_session);
    CObjectRecord object;
    m_board.GetObjectRow(m_nSelectedRow, &object);
    CConfigurationRecord configuration;
    configuration.ccfg = object.ccfg;
    erp->ShowConfigurationDetails(configuration);
}

void CSkedraView::OnConfigurationViewActivitiesByObjects()
{
    if (m_nSelectedRow < 0 || RowKindOf(m_doc.ViewType()) != ERowKind::kConfiguration) return;
    CConfigurationRecord configuration;
    m_board.GetConfigurationRow(m_nSelectedRow, &configuration);
    const int v = m_doc.ViewType();
    const int startView = v == kOrdersByConfiguration              ? kActivitiesByObjects
                          : v == kPlannedActivitiesByConfiguration ? kPlannedActivitiesByObjects
                                                                   : -1;
    m_session.LoadConfigurationView(configuration.ccfg, startView);
}

// ---- bar sessions ---------------------------------------------------------------------------------

bool CSkedraView::ReadBackOrderBar(int bar, bool withLines)
{
    CErpSession* erp = m_session.Erp();
    CDataAccess* data = m_session.Data();
    if (!erp || !data || bar < 0) return false;
    COrderRecord order;
    m_board.GetOrderBar(bar, &order);
    if (OrderDetailsReadBack(*erp, *data, order) == EReadBack::kNotAnswered) return false;
    if (withLines) FollowOrderLines(order);
    m_doc.BoardOrders().Replace(order.orno, order);
    m_board.UpdateOrderBar(bar, order);
    return true;
}

bool CSkedraView::ReadBackActivityBar(int bar, bool refreshOrder, bool siblings)
{
    CErpSession* erp = m_session.Erp();
    CDataAccess* data = m_session.Data();
    if (!erp || !data || bar < 0) return false;
    CActivityRecord activity;
    m_board.GetActivityBar(bar, &activity);
    const CActivityRecord key = activity;
    if (ActivityDetailsReadBack(*erp, *data, activity) == EReadBack::kNotAnswered) return false;
    m_doc.BoardActivities().Replace(key, activity);
    if (refreshOrder) {
        COrderRecord order;
        order.orno = activity.orno;
        if (!m_session.UpdateOrderFromErp(order)) replan::ReportNotStored(m_session);
    }
    m_board.UpdateActivityBar(bar, activity);
    if (siblings) SpreadActivityStatus(bar, activity);
    return true;
}

bool CSkedraView::ReadBackPlannedActivityBar(int bar)
{
    CErpSession* erp = m_session.Erp();
    CDataAccess* data = m_session.Data();
    if (!erp || !data || bar < 0) return false;
    CPlannedActivityRecord planned;
    m_board.GetPlannedActivityBar(bar, &planned);
    const CPlannedActivityRecord key = planned;
    if (PlannedActivityDetailsReadBack(*erp, *data, planned) == EReadBack::kNotAnswered) return false;
    m_doc.PlannedActivities().Replace(key, planned);
    m_board.UpdatePlannedActivityBar(bar, planned);
    return true;
}

void CSkedraView::FollowOrderLines(const COrderRecord& order)
{
    bool asked = m_session.UpdateActivitiesFromErp(order);
    asked = m_session.UpdateAssignmentsFromErp(order) && asked;
    if (!(m_session.UpdateEngineerAssignmentsFromErp(order) && asked)) replan::ReportNotStored(m_session);
}

void CSkedraView::SpreadActivityStatus(int bar, const CActivityRecord& activity)
{
    // Copied first: redrawing a bar searches the board again and would
    // overwrite the control's list of found bars.
    std::vector<int> siblings;
    const int count = m_board.FindSiblingBars(bar, 2);
    for (int i = 0; i < count; ++i)
        if (const int found = m_board.GetFoundBar(i); found != -1) siblings.push_back(found);
    CActivityList& list = m_doc.BoardActivities();
    for (int sibling : siblings) {
        CActivityRecord line;
        line.orno = m_board.GetBarKey(sibling).toStdString();
        line.acln = StrToInt(m_board.GetBarKey2(sibling).toStdString());
        line.asln = StrToInt(m_board.GetBarKey4(sibling).toStdString());
        const CActivityRecord key = line;
        if (!list.Find(line)) continue;
        // The status is the activity's, shared by all its assignment lines;
        // the list keeps it too, or the next read-back of the bar would
        // bring the old one back. Each line keeps its own times.
        line.asta = activity.asta;
        list.Replace(key, line);
        m_board.UpdateActivityBar(sibling, line);
        m_board.StopFlashing(sibling);
    }
}

void CSkedraView::OnOrderActivityDetails()
{
    const int v = m_doc.ViewType();
    if (IsOrderView(v))
        ReadBackOrderBar(m_nSelectedBar, false);
    else if (IsActivityView(v))
        ReadBackActivityBar(m_nSelectedBar, false, true);
    else if (IsPlannedActivityView(v))
        ReadBackPlannedActivityBar(m_nSelectedBar);
    ApplyDetailsSelectionRule();
    m_board.SetRedraw(true);
}

void CSkedraView::OnPlannedActivityDetails()
{
    const int v = m_doc.ViewType();
    if (IsOrderView(v))
        ReadBackOrderBar(m_nSelectedBar, false);
    else if (IsActivityView(v))
        ReadBackActivityBar(m_nSelectedBar, false, false);
    else if (IsPlannedActivityView(v))
        ReadBackPlannedActivityBar(m_nSelectedBar);
    ApplyDetailsSelectionRule();
}

void CSkedraView::OnPlannedActivityStartDetails()
{
    CErpSession* erp = m_session.Erp();
    if (!erp || m_nSelectedBar < 0) return;
    CPlannedActivityRecord planned;
    m_board.GetPlannedActivityBar(m_nSelectedBar, &planned);
    std::string details;
    erp->ShowPlannedActivityDetails(planned, &details);  // a look only: nothing is read back
}

void CSkedraView::OnPlannedActivityOrderDetails()
{
    CErpSession* erp = m_session.Erp();
    if (!erp || m_nSelectedBar < 0) return;
    CPlannedActivityRecord planned;
    m_board.GetPlannedActivityBar(m_nSelectedBar, &planned);
    COrderRecord order;
    order.orno = planned.orno;
    std::string details;
    erp->ShowOrderDetails(order, &details);  // a look only: nothing is read back
}

void CSkedraView::ApplyDetailsSelectionRule()
{
    if (GetSelectedItemSpan() != 0.0) return;
    m_board.SetSelectFlag(0);
    m_board.SetStyleEffect(m_nSelectedStyle, 0);
}

// ---- the selected bar, for the main window's Start commands -----------------------------------------

bool CSkedraView::GetSelectedOrder(COrderRecord& order)
{
    if (m_nSelectedBar < 0) return false;
    const int v = m_doc.ViewType();
    if (IsOrderView(v)) {
        m_board.GetOrderBar(m_nSelectedBar, &order);
        return true;
    }
    std::string orno;
    if (!GetSelectedOrderNumber(orno)) return false;
    order.orno = orno;
    return true;
}

bool CSkedraView::GetSelectedActivity(CActivityRecord& activity)
{
    if (m_nSelectedBar < 0 || !IsActivityView(m_doc.ViewType())) return false;
    m_board.GetActivityBar(m_nSelectedBar, &activity);
    return true;
}

bool CSkedraView::GetSelectedPlannedActivity(CPlannedActivityRecord& planned)
{
    if (m_nSelectedBar < 0 || !IsPlannedActivityView(m_doc.ViewType())) return false;
    m_board.GetPlannedActivityBar(m_nSelectedBar, &planned);
    return true;
}

void CSkedraView::UpdateSelectedOrderBar(const COrderRecord& order)
{
    if (m_nSelectedBar >= 0 && IsOrderView(m_doc.ViewType())) m_board.UpdateOrderBar(m_nSelectedBar, order);
}

void CSkedraView::UpdateSelectedActivityBar(const CActivityRecord& activity)
{
    if (m_nSelectedBar >= 0 && IsActivityView(m_doc.ViewType())) m_board.UpdateActivityBar(m_nSelectedBar, activity);
}

void CSkedraView::UpdateSelectedPlannedActivityBar(const CPlannedActivityRecord& planned)
{
    if (m_nSelectedBar >= 0 && IsPlannedActivityView(m_doc.ViewType()))
        m_board.UpdatePlannedActivityBar(m_nSelectedBar, planned);
}

bool CSkedraView::AddOrderBarToEngineerRow(const COrderRecord& order)
{
    const int row = m_board.FindEngineerRow(order.emno);
    if (row < 0) return false;
    m_board.AddOrderBarToRow(row, order);
    m_board.RelayoutRow(row, row);
    m_board.SetRedraw(true);
    return true;
}

void CSkedraView::RemoveBars(std::vector<int> bars)
{
    std::sort(bars.begin(), bars.end(), std::greater<>());
    bars.erase(std::unique(bars.begin(), bars.end()), bars.end());
    for (int bar : bars)
        if (bar >= 0) m_board.RemoveBar(bar);
}
