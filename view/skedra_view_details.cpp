// The ERP's own screens of a board row (engineer, configuration, object) and
// of a bar (order, activity, planned activity), opened from the board's
// context menus and a double-click on a row. The screens run in the ERP
// client; what two of the bar commands take back when the planner closes
// the screen is the read-backs' road (actions/read_back.h), and the view
// answers what that road asks of the board.
#include "view/skedra_view.h"

#include "erp/erp_session.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <algorithm>

namespace {

// The engineer, configuration or object row sessions by view type.
enum class ERowKind { kNone, kEngineer, kConfiguration, kObject };

// The tests run in this order and the first match wins. The row commands below compare against the
// result before they read a row, because the view type decides which kind of record a row index
// stands for.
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
    // Refused calls leave before the busy count is touched. A true result says that a screen was
    // asked for, not how it ended.
    CErpSession* erp = m_session.Erp();
    if (!erp || row < 0) return false;
    // Held until the function returns, so the session counts as busy for the whole ERP call in
    // each case below.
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
    // Reached only when the view's rows are of none of the three kinds; the other cases have
    // already returned.
    return false;
}

// OpenRowDetails opens whatever kind of row the view has, so the kind is tested here first:
// without it this command would open a configuration's or object's screen in those views. The next
// two commands guard themselves the same way.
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

// The ERP method comes in as a member pointer, so the checks, the busy count and the reading of
// the row are written once for several commands. A method passed here must take the engineer
// record by value and return a string; that string is dropped.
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

// Goes from an object row to the screen of the configuration the object belongs to, so the record
// read from the board and the one sent to the ERP are of different types.
void CSkedraView::OnObjectConfiguration()
{
    CErpSession* erp = m_session.Erp();
    if (!erp || m_nSelectedRow < 0 || RowKindOf(m_doc.ViewType()) != ERowKind::kObject) return;
    CSessionBusy busy(m_session);
    CObjectRecord object;
    m_board.GetObjectRow(m_nSelectedRow, &object);
    CConfigurationRecord configuration;
    // Only ccfg is carried over; the other fields go to the ERP as constructed.
    configuration.ccfg = object.ccfg;
    erp->ShowConfigurationDetails(configuration);
}

// Loads another view in the session instead of opening an ERP screen, which is why no ERP session
// is asked for.
void CSkedraView::OnConfigurationViewActivitiesByObjects()
{
    if (m_nSelectedRow < 0 || RowKindOf(m_doc.ViewType()) != ERowKind::kConfiguration) return;
    CConfigurationRecord configuration;
    m_board.GetConfigurationRow(m_nSelectedRow, &configuration);
    const int v = m_doc.ViewType();
    // The start view stays with the same kind of work: from orders by configuration it is
    // activities by objects, from planned activities by configuration it is planned activities by
    // objects. A configuration view other than these two passes -1.
    const int startView = v == kOrdersByConfiguration              ? kActivitiesByObjects
                          : v == kPlannedActivitiesByConfiguration ? kPlannedActivitiesByObjects
                                                                   : -1;
    m_session.LoadConfigurationView(configuration.ccfg, startView);
}

// ---- bar sessions ---------------------------------------------------------------------------------
// The screens and what comes back from them are roads (IPlanningRoads); the
// view keeps the selection's look after them.

void CSkedraView::OnOrderActivityDetails()
{
    // The index is passed on as it stands, negative when nothing is selected. The selection rule
    // has to follow the road, since it judges the bar as the screen left it.
    m_roads.OrderActivityDetails(m_nSelectedBar);
    ApplyDetailsSelectionRule();
    m_board.SetRedraw(true);
}

void CSkedraView::OnPlannedActivityDetails()
{
    m_roads.PlannedActivityDetails(m_nSelectedBar);
    ApplyDetailsSelectionRule();
}

// This command and the next leave the selection's look alone: they do not apply the rule that the
// two details commands above do.
void CSkedraView::OnPlannedActivityStartDetails() { m_roads.PlannedActivityStartDetails(m_nSelectedBar); }

void CSkedraView::OnPlannedActivityOrderDetails() { m_roads.PlannedActivityOrderDetails(m_nSelectedBar); }

// Acts only when the selected item's span is exactly 0.0; any other value, however small, keeps
// the highlight. Only the look is dropped: m_nSelectedBar is not changed, so later commands still
// find the bar.
void CSkedraView::ApplyDetailsSelectionRule()
{
    if (GetSelectedItemSpan() != 0.0) return;
    m_board.SetSelectFlag(0);
    m_board.SetStyleEffect(m_nSelectedStyle, 0);
}

// ---- the selected bar, for the main window's Start commands -----------------------------------------

bool CSkedraView::GetSelectedOrder(COrderRecord& order)
{
    // How much is filled in depends on the view: an order view gives the bar's whole record, any
    // other view only the order number.
    if (m_nSelectedBar < 0) return false;
    const int v = m_doc.ViewType();
    if (IsOrderView(v)) {
        m_board.GetOrderBar(m_nSelectedBar, &order);
        return true;
    }
    // Outside the order views only orno is set, so a caller must not take the other fields for the
    // order's data; they hold what was passed in.
    std::string orno;
    if (!GetSelectedOrderNumber(orno)) return false;
    order.orno = orno;
    return true;
}

// The view type is checked as well as the selection, because a bar index alone does not tell which
// kind of record the bar holds. On false the caller's record is unchanged.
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

// Does nothing, without telling the caller, when no bar is selected or the view does not show
// orders. The two updates below do the same for their own kinds.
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

// The row is found by the order's emno, not by the selection. When that engineer has no row on the
// board, the result is false and nothing is added.
bool CSkedraView::AddOrderBarToEngineerRow(const COrderRecord& order)
{
    const int row = m_board.FindEngineerRow(order.emno);
    if (row < 0) return false;
    m_board.AddOrderBarToRow(row, order);
    // The row holds one more bar now, so it is laid out again before the repaint.
    m_board.RelayoutRow(row, row);
    m_board.SetRedraw(true);
    return true;
}

// ---- what the read-backs ask of the board ----------------------------------------------------------

CActivityRecord CSkedraView::GetActivityBarKey(int bar) const
{
    // The key is rebuilt from the texts the board keeps with the bar: the first, second and
    // fourth. Texts "1200", "10" and "2" give orno "1200", acln 10 and asln 2. A negative bar
    // returns the record as constructed.
    CActivityRecord key;
    if (bar < 0) return key;
    key.orno = m_board.GetBarKey(bar).toStdString();
    key.acln = StrToInt(m_board.GetBarKey2(bar).toStdString());
    key.asln = StrToInt(m_board.GetBarKey4(bar).toStdString());
    return key;
}

int CSkedraView::FindOrderBar(const COrderRecord& order) const { return m_board.FindOrderBar(order); }

void CSkedraView::RemoveBars(std::vector<int> bars)
{
    // The highest index goes first, because a removal lowers the later ones. For 3, 7, 3 the bars
    // go as 7, then 3; starting with 3 would turn the old bar 7 into 6 and the wrong bar would
    // leave. The list is a copy, so the caller's order is kept.
    std::sort(bars.begin(), bars.end(), std::greater<>());
    // std::unique drops only neighbouring duplicates, so it relies on the sort above. A repeated 3
    // would otherwise also remove the bar that had just moved into that place.
    bars.erase(std::unique(bars.begin(), bars.end()), bars.end());
    for (int bar : bars)
        if (bar >= 0) m_board.RemoveBar(bar);
}

// Both indices must be non-negative; otherwise the bar stays on its row and the caller is not
// told.
void CSkedraView::SetBarRow(int bar, int row)
{
    if (bar >= 0 && row >= 0) m_board.SetBarRow(bar, row);
}
