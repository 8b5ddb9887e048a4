// Going to an item (Find, the overlapped-bars submenu, the fills of the
// engineer views), the calendars that follow the visible window, and
// Update Calendar.
#include "view/skedra_view.h"

#include "board/board_values.h"
#include "commands/action_codes.h"
#include "records/view_type.h"
#include "res/command_ids.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cctype>

using namespace board;

namespace {

CDateTime AddDays(const CDateTime& d, double days) { return CDateTime(d.Value() + days, d.GetStatus()); }

// The unsigned char parameter matters: toupper is undefined for negative values other than EOF,
// which a plain char can hold for letters outside ASCII.
std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

int Number(const std::string& text) { return KeyNumber(Q(text)); }

// The database pads keys to their columns' widths while Find and the planner
// type them bare: keys compare with trailing blanks cut.
bool SameKey(const std::string& a, const std::string& b) { return CutView(Q(a)) == CutView(Q(b)); }

// Tries the list's own Find, then a scan that ignores trailing blanks, so a typed "A12" finds a
// stored "A12   ". On a match the whole stored record replaces the argument, key included, and
// callers look up the bars with that stored key. When the scan finds nothing it leaves the
// argument alone.
bool FindOrder(COrderList& list, COrderRecord& order)
{
    if (list.Find(order)) return true;
    for (const COrderRecord& o : list)
        if (SameKey(o.orno, order.orno)) {
            order = o;
            return true;
        }
    return false;
}

// Works as FindOrder does, on order number and line together. Only the order number may differ in
// trailing blanks; the line must be equal.
bool FindActivity(CActivityList& list, CActivityRecord& activity)
{
    if (list.Find(activity)) return true;
    for (const CActivityRecord& a : list)
        if (a.acln == activity.acln && SameKey(a.orno, activity.orno)) {
            activity = a;
            return true;
        }
    return false;
}

bool FindPlanned(CPlannedActivityList& list, CPlannedActivityRecord& planned)
{
    if (list.Find(planned)) return true;
    for (const CPlannedActivityRecord& p : list)
        if (p.aseq == planned.aseq && SameKey(p.ccfg, planned.ccfg) && SameKey(p.crac, planned.crac)) {
            planned = p;
            return true;
        }
    return false;
}

} // namespace

// ---- going to an item ----------------------------------------------------------------------------

void CSkedraView::SelectFoundBar(int bar, bool highlight)
{
    const int style = m_board.GetBarStyle(bar);
    m_nSelectedBar = bar;
    m_nSelectedRow = m_board.GetBarRow(bar);
    // UpdateActionStates reads the bar through m_nSelectedBar and then tells the host, so the
    // selection has to be set before this call.
    UpdateActionStates();
    if (highlight) {
        // SelectBar takes the style saved at the last highlight beside the new bar's own. The
        // saved style and the board's index are replaced after the call, so they still describe
        // the former bar when it starts.
        m_board.SelectBar(m_nSelectedStyle, style);
        m_board.m_nSelectedBar = bar;
        m_nSelectedStyle = style;
    }
    m_board.SetTopRow(m_nSelectedRow);
}

// Finds a record by the keys its view type needs, moves the time scale to its start and selects
// its first bar. Order views use the first key, activity views add the line, planned-activity
// views need all three. The result is false for a missing key, an unknown record or a record
// without a bar; in that last case the scale has already moved.
bool CSkedraView::GoToItem(const std::string& first, const std::string& second, const std::string& third)
{
    const int v = m_doc.ViewType();
    const bool planned = m_doc.PlannedProgress();
    CDateTime start;
    std::vector<int> bars;
    if (IsOrderView(v)) {
        if (first.empty()) return false;
        COrderRecord order;
        order.orno = first;
        if (!FindOrder(m_doc.BoardOrders(), order)) return false;
        // The actual start counts only with a valid actual finish and Planned Progress off. An
        // order started at 8:00 and not yet finished is shown at its planned start.
        const bool actual = v == kOrdersByEngineer && order.astm.IsValid() && order.aftm.IsValid() && !planned;
        start = actual ? order.astm : order.pstm;
        bars = m_board.BarsWithKey1(Q(order.orno));
    } else if (IsActivityView(v)) {
        if (first.empty() || second.empty()) return false;
        CActivityRecord activity;
        activity.orno = first;
        activity.acln = Number(second);
        if (!FindActivity(m_doc.BoardActivities(), activity)) return false;
        if (v == kActivitiesByObjects)
            start = activity.pstm;
        else
            start = activity.asgAstm.IsValid() && activity.asgAftm.IsValid() && !planned ? activity.asgAstm
                                                                                           : activity.asgPstm;
        for (int bar : m_board.BarsWithKey1(Q(activity.orno)))
            if (KeyNumber(m_board.GetBarKey2(bar)) == activity.acln) bars.push_back(bar);
    } else if (IsPlannedActivityView(v)) {
        if (first.empty() || second.empty() || third.empty()) return false;
        CPlannedActivityRecord item;
        item.ccfg = first;
        // Only this key is raised to upper case: "ab1" is searched as "AB1", the configuration as
        // typed.
        item.crac = Upper(second);
        item.aseq = Number(third);
        if (!FindPlanned(m_doc.PlannedActivities(), item)) return false;
        start = item.psct;
        const QString crac = Cut(item.crac);
        for (int bar : m_board.BarsWithKey1(Q(item.ccfg)))
            if (CutView(m_board.GetBarKey2(bar)) == crac && KeyNumber(m_board.GetBarKey3(bar)) == item.aseq)
                bars.push_back(bar);
    } else {
        return false;
    }
    m_board.SetScaleStart(0, DateText(start));
    // The calendars are judged by the scale's start and end as read from the board, so this has to
    // follow SetScaleStart.
    if (IsEngineerView(v)) CatchUpVisibleCalendars();
    if (bars.empty()) return false;
    SelectFoundBar(bars.front(), true);
    return true;
}

// Unlike GoToItem, this serves two engineer views only, goes to the planned start even when actual
// times exist, and leaves the highlight alone. The view's selected bar and row and the top row
// still change. It returns 1 when a bar was selected, otherwise 0.
int CSkedraView::GoToItemAfterFill(const std::string& orno, const std::string& acln)
{
    const int v = m_doc.ViewType();
    CDateTime start;
    std::vector<int> bars;
    if (v == kOrdersByEngineer) {
        if (orno.empty()) return 0;
        COrderRecord order;
        order.orno = orno;
        if (!FindOrder(m_doc.BoardOrders(), order)) return 0;
        start = order.pstm;
        bars = m_board.BarsWithKey1(Q(order.orno));
    } else if (v == kActivitiesByEngineer) {
        if (orno.empty() || acln.empty()) return 0;
        CActivityRecord activity;
        activity.orno = orno;
        activity.acln = Number(acln);
        if (!FindActivity(m_doc.BoardActivities(), activity)) return 0;
        start = activity.asgPstm;
        for (int bar : m_board.BarsWithKey1(Q(activity.orno)))
            if (KeyNumber(m_board.GetBarKey2(bar)) == activity.acln) bars.push_back(bar);
    } else {
        return 0;
    }
    m_board.SetScaleStart(0, DateText(start));
    CatchUpVisibleCalendars();
    if (bars.empty()) return 0;
    SelectFoundBar(bars.front(), false);
    return 1;
}

void CSkedraView::OnOverlappedItem(int id)
{
    // The menu's items carry 63001 and up; an id it did not hand out names
    // no bar and goes nowhere.
    const int bar = m_board.GetMenuBar(id);
    if (bar < 0) return;
    m_nSelectedBar = bar;
    const SBarRecords r = ReadBar(bar);
    const int v = m_doc.ViewType();
    if (IsOrderView(v))
        GoToItem(r.order.orno, "", "");
    else if (IsActivityView(v))
        GoToItem(r.activity.orno, std::to_string(r.activity.acln), "");
    else if (IsPlannedActivityView(v))
        GoToItem(r.planned.ccfg, r.planned.crac, std::to_string(r.planned.aseq));
}

// ---- calendars -----------------------------------------------------------------------------------

void CSkedraView::LoadMissingCalendarPeriods(const CDateTime& start, const CDateTime& end)
{
    m_board.LoadMissingCalendarPeriods(start, end);
}

void CSkedraView::CatchUpVisibleCalendars()
{
    SCalendarWindow& w = m_doc.CalendarWindow();
    const CUserSettings& s = m_doc.CurrentSettings();
    const CDateTime first = ScaleDate(m_board.GetScaleStart(0));
    const CDateTime last = ScaleDate(m_board.GetScaleEnd(0));
    if (!IsIntervalUncovered(first, last, w.m_loadedPeriods)) return;
    // m_nCalendarDays is read after this call, so that a count the call refreshes is the one that
    // sizes the window.
    m_board.UpdateCalendarDays();
    const int n = w.m_nCalendarDays;
    CDateTime from, to;
    if (GetDateWindow(first, 0, n, n, from, to, s.pbst, s.pbet)) LoadMissingCalendarPeriods(from, to);
}

void CSkedraView::OnTimescaleMoved(const QString& date, int code)
{
    // Qt stacks override cursors, so each set needs its restore. A return added before the end of
    // this method would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CSessionBusy busy(m_session);
    const int v = m_doc.ViewType();
    if (IsEngineerView(v)) {
        const CDateTime first = ScaleDate(m_board.GetScaleStart(0));
        const CDateTime last = ScaleDate(m_board.GetScaleEnd(0));
        // The window keeps its width as it moves: with 14 days visible and a new start of 1 May,
        // the period checked is 1 to 15 May.
        const double span = last.Value() - first.Value();
        const CDateTime d = ScaleDate(date);
        SCalendarWindow& w = m_doc.CalendarWindow();
        const CUserSettings& s = m_doc.CurrentSettings();
        CDateTime from, to;
        if (d.IsValid() && (code == 0 || code == 2)) {
            const CDateTime end = AddDays(d, span);
            // Codes 0 and 2 anchor the period to load on the new window's end, codes 1 and 3 on
            // its start. Here a start at or before pbst loads nothing.
            if (d > s.pbst && IsIntervalUncovered(d, end, w.m_loadedPeriods)) {
                m_board.UpdateCalendarDays();
                if (GetDateWindow(end, 1, w.m_nCalendarDays, 0, from, to, s.pbst, s.pbet))
                    LoadMissingCalendarPeriods(from, to);
            }
        } else if (d.IsValid() && (code == 1 || code == 3)) {
            // The end is held at pbet, so days past it are not counted as uncovered: with pbet on
            // 10 May, a window of 1 to 15 May is checked up to the 10th.
            const CDateTime end = std::min(AddDays(d, span), s.pbet);
            if (d < s.pbet && IsIntervalUncovered(d, end, w.m_loadedPeriods)) {
                m_board.UpdateCalendarDays();
                if (GetDateWindow(d, 2, 0, w.m_nCalendarDays, from, to, s.pbst, s.pbet))
                    LoadMissingCalendarPeriods(from, to);
            }
        } else if (d.IsValid() && code == 4) {
            // Code 4 tests the whole period around the date, margins included, where the other
            // codes first test just the visible window.
            m_board.UpdateCalendarDays();
            const int n = w.m_nCalendarDays;
            if (GetDateWindow(d, 0, n, n, from, to, s.pbst, s.pbet) && IsIntervalUncovered(from, to, w.m_loadedPeriods))
                LoadMissingCalendarPeriods(from, to);
        }
    }
    QApplication::restoreOverrideCursor();
}

void CSkedraView::OnUpdateCalendar()
{
    // Without a selected row there is no engineer to bring up to date.
    if (m_nSelectedRow < 0 || m_nSelectedRow >= m_board.GetRowCount()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CEngineerRecord engineer;
    m_board.GetEngineerRow(m_nSelectedRow, &engineer);
    m_host.StartCalendarUpdate(engineer.emno);
    QApplication::restoreOverrideCursor();
}
