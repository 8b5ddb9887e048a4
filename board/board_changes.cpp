// The board's side of Get Latest Data: the bars of the records others changed
// come off the board, and the records read again go back onto their rows.
// Removing a bar lowers every later index by one, in the control and in the
// flash sets alike.
//
// A refresh writes no audit rows: the changes it applies are others' and
// already audited; writing them again would make two planning boards keep
// refreshing each other's changes.
#include "board/board_values.h"
#include "board/sched_board.h"
#include "records/view_type.h"

#include <QMultiHash>

#include <algorithm>
#include <utility>
#include <vector>

using namespace board;

void CSchedBoardCtrl::RemoveBar(int bar)
{
    SetBarDeleted(bar, 1);
    --m_nBars;
    BarRemoved(bar);
}

void CSchedBoardCtrl::BarRemoved(int bar)
{
    ForgetFlashOfRemovedBar(bar);
    if (m_barRemoved) m_barRemoved(bar);
}

void CSchedBoardCtrl::ForgetFlashOfRemovedBar(int bar)
{
    if (m_flashingBars.Find(bar))
        m_flashingBars.Remove(bar);
    else if (m_stoppedFlash.Find(bar))
        m_stoppedFlash.Remove(bar);
    m_flashingBars.Renumber(bar);
    m_stoppedFlash.Renumber(bar);
}

namespace {
// The bars of the first count whose key 1, trailing blanks cut as every
// other search compares keys, is one of keys and which match accepts, in
// ascending order: one walk over the board for all changed keys.
template <class Match>
std::vector<int> BarsWithKeys(const CGanttModel& model, int count, const QSet<QString>& keys, Match match)
{
    std::vector<int> found = model.BarsWithKey1In(keys, count);
    std::erase_if(found, [&](int bar) {
        const SGanttBar& b = model.Bar(bar);
        return !match(CutView(b.key[0]).toString(), b);
    });
    return found;
}
} // namespace

// An untrimmed key would leave the stale bar and add the fresh one beside it.
void CSchedBoardCtrl::RemoveChangedOrderBars(const QSet<QString>& ornos)
{
    if (ornos.isEmpty()) return;
    RemoveBars(BarsWithKeys(Model(), std::min(m_nBars, Model().BarCount()), ornos,
                            [](const QString&, const SGanttBar&) { return true; }));
}

void CSchedBoardCtrl::RemoveChangedActivityBars(const std::vector<CActivityRecord>& activities)
{
    if (activities.empty()) return;
    QMultiHash<QString, std::pair<int, int>> lines;  // cut order number -> (activity line, assignment line)
    for (const CActivityRecord& a : activities) lines.insert(Cut(a.orno), {a.acln, a.asln});
    const auto onLine = [&lines](const QString& orno, const SGanttBar& b) {
        const std::pair<int, int> line{KeyNumber(b.key[1]), KeyNumber(b.key[3])};
        for (auto [it, end] = lines.equal_range(orno); it != end; ++it)
            if (*it == line) return true;
        return false;
    };
    RemoveBars(BarsWithKeys(Model(), std::min(m_nBars, Model().BarCount()),
                            QSet<QString>(lines.keyBegin(), lines.keyEnd()), onLine));
}

void CSchedBoardCtrl::RemoveBars(const std::vector<int>& bars)
{
    if (bars.empty()) return;
    DeleteBars(bars);
    m_nBars -= static_cast<int>(bars.size());
    // From the highest down, so each renumbering sees the indices as they
    // stood before the bars above it went.
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) BarRemoved(*it);
}

int CSchedBoardCtrl::ApplyChangedRecords(unsigned viewType, const CAuditList& keys)
{
    if (IsOrderView(viewType)) {
        COrderList& onBoard = m_pDoc->BoardOrders();
        QSet<QString> changed;
        for (const CAuditEntry& entry : keys) {
            COrderRecord order;
            order.orno = entry.orno;
            if (onBoard.Find(order)) onBoard.Remove(order);
            changed.insert(Cut(entry.orno));
        }
        RemoveChangedOrderBars(changed);
    } else if (IsActivityView(viewType)) {
        CActivityList& onBoard = m_pDoc->BoardActivities();
        std::vector<CActivityRecord> changed;
        for (const CAuditEntry& entry : keys) {
            CActivityRecord activity;
            activity.orno = entry.orno;
            activity.acln = entry.acln;
            // An object view shows an activity once, whatever its lines: a
            // line's entry takes the activity's bar off.
            activity.asln = IsActivityQueueView(static_cast<int>(viewType)) ? entry.asln : 0;
            // The very line found goes, from the list and from the board: an
            // entry of the activity itself names no assignment line, and
            // removing by activity line alone could take another engineer's
            // line of the activity off the list.
            const POSITION found = onBoard.FindByKey(activity.orno, [&](const CActivityRecord& r) {
                return r.acln == activity.acln && (activity.asln <= 0 || r.asln == activity.asln);
            });
            if (found != kNoPosition) {
                activity.asln = onBoard.GetAt(found).asln;
                onBoard.RemoveAt(found);
            }
            changed.push_back(std::move(activity));
        }
        RemoveChangedActivityBars(changed);
    }
    return 1;
}

void CSchedBoardCtrl::AddChangedOrders(COrderList orders, int viewType)
{
    SetRedraw(false);
    // Changed orders of one configuration ask its description once.
    CFillScope scope(*this);
    COrderList& onBoard = m_pDoc->BoardOrders();
    std::vector<int> rows;
    // An order has one bar: one still on the board is replaced, never drawn
    // beside the fresh one, and its row laid out again.
    QSet<QString> keys;
    for (const COrderRecord& o : orders) {
        keys.insert(Cut(o.orno));
        while (onBoard.FindByKey(o.orno) != kNoPosition) onBoard.Remove(o);
    }
    const std::vector<int> stale = BarsWithKeys(Model(), std::min(m_nBars, Model().BarCount()), keys,
                                                [](const QString&, const SGanttBar&) { return true; });
    for (const int bar : stale)
        if (std::find(rows.begin(), rows.end(), GetBarRow(bar)) == rows.end()) rows.push_back(GetBarRow(bar));
    RemoveBars(stale);
    for (const COrderRecord& o : orders) {
        m_nCurRow = -1;
        // Where the view's fill puts it: an order without a configuration
        // row is on the text row.
        m_nCurRow = viewType == kOrdersByEngineer ? FindEngineerRow(o.emno) : ConfigurationRowOrZero(o);
        if (m_nCurRow == -1) continue;
        AddOrderBar(o);
        if (std::find(rows.begin(), rows.end(), m_nCurRow) == rows.end()) rows.push_back(m_nCurRow);
        onBoard.Add(o);
    }
    // The fresh bars join their rows' overlap tracks as a fill would lay them.
    for (const int row : rows) RelayoutRow(row, row);
    m_pDoc->SetPeriodOverride(false);
    SetRedraw(true);
}

void CSchedBoardCtrl::AddChangedActivities(CActivityList activities, int viewType)
{
    SetRedraw(false);
    CFillScope scope(*this);
    CActivityList& onBoard = m_pDoc->BoardActivities();
    std::vector<int> rows;
    for (const CActivityRecord& a : activities) {
        m_nCurRow = -1;
        if (IsActivityQueueView(viewType)) {
            m_nCurRow = FindEngineerRow(a.emno);
        } else if (viewType == kActivitiesByObjects) {
            m_nCurRow = ObjectRowOrZero(a);
        }
        if (m_nCurRow == -1) continue;
        if (IsActivityQueueView(viewType)) {
            const int old = FindActivityBarInRow(m_nCurRow, a);
            if (old >= 0) RemoveBar(old);
        }
        AddActivityBar(a);
        if (std::find(rows.begin(), rows.end(), m_nCurRow) == rows.end()) rows.push_back(m_nCurRow);
        CActivityRecord known = a;
        if (!onBoard.Find(known)) onBoard.Add(a);
    }
    // Each changed row is laid out once, with all its fresh bars: a row of
    // an object holds many bars, and laying it out per bar cost more than
    // the rest of the refresh.
    for (const int row : rows) RelayoutRow(row, row);
    m_pDoc->SetPeriodOverride(false);
    SetRedraw(true);
}
