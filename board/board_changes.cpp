// The one step by which bars follow the database (sched_board.h: keys shown
// as stored): the bars of the keys come off the board, and the records read
// for them go back onto their rows. Removing a bar lowers every later index
// by one, in the control and in the flash sets alike.
//
// A refresh writes no audit rows: the changes it applies are others' and
// already audited; writing them again would make two planning boards keep
// refreshing each other's changes.
#include "board/board_values.h"
#include "board/sched_board.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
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

void CSchedBoardCtrl::RemoveBars(const std::vector<int>& bars)
{
    if (bars.empty()) return;
    DeleteBars(bars);
    m_nBars -= static_cast<int>(bars.size());
    // From the highest down, so each renumbering sees the indices as they
    // stood before the bars above it went.
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) BarRemoved(*it);
}

namespace {
// An activity key as the bars carry it: the order number cut, then the line.
std::pair<QString, int> ActivityLineKey(const std::string& orno, int acln) { return {Cut(orno), acln}; }

bool IsOrderKey(const QSet<QString>& ornos, const std::string& orno) { return ornos.contains(Cut(orno)); }

} // namespace

std::vector<int> CSchedBoardCtrl::KeyBars(const CAuditList& keys, int viewType) const
{
    const int count = std::min(m_nBars, Model().BarCount());
    QSet<QString> ornos;
    QSet<std::pair<QString, int>> lines;
    for (const CAuditEntry& entry : keys) {
        ornos.insert(Cut(entry.orno));
        lines.insert(ActivityLineKey(entry.orno, entry.acln));
    }
    if (ornos.isEmpty()) return {};
    if (IsOrderView(viewType))
        return BarsWithKeys(Model(), count, ornos, [](const QString&, const SGanttBar&) { return true; });
    if (IsActivityView(viewType))
        return BarsWithKeys(Model(), count, ornos, [&lines](const QString& orno, const SGanttBar& b) {
            return lines.contains({orno, KeyNumber(b.key[1])});
        });
    return {};
}

std::vector<int> CSchedBoardCtrl::ApplyChangedRecords(unsigned viewType, const CAuditList& keys)
{
    const int view = static_cast<int>(viewType);
    const std::vector<int> bars = KeyBars(keys, view);
    // The keys' lines of each order number.
    std::unordered_map<std::string_view, std::vector<int>> lines;
    for (const CAuditEntry& entry : keys) lines[TrimmedView(entry.orno)].push_back(entry.acln);
    // Each key's records are found through the list's index: the board's
    // list holds thousands of wide records, and a walk over them all cost
    // more than the rest of a refresh of ten keys.
    if (IsOrderView(view)) {
        COrderList& onBoard = m_pDoc->BoardOrders();
        for (const auto& [orno, unused] : lines)
            for (const POSITION at : onBoard.PositionsOfTrimmedKey(orno)) onBoard.RemoveAt(at);
    } else if (IsActivityView(view)) {
        CActivityList& onBoard = m_pDoc->BoardActivities();
        for (const auto& [orno, aclns] : lines)
            for (const POSITION at : onBoard.PositionsOfTrimmedKey(orno))
                if (std::find(aclns.begin(), aclns.end(), onBoard.GetAt(at).acln) != aclns.end()) onBoard.RemoveAt(at);
    }
    RemoveBars(bars);
    return bars;
}

std::vector<int> CSchedBoardCtrl::AddChangedOrders(const COrderList& orders, int viewType)
{
    SetRedraw(false);
    // Changed orders of one configuration ask its description once.
    CFillScope scope(*this);
    COrderList& onBoard = m_pDoc->BoardOrders();
    std::vector<int> added;
    std::vector<int> rows;
    for (const COrderRecord& o : orders) {
        // Where the view's fill puts it: an order without a configuration
        // row is on the text row.
        m_nCurRow = viewType == kOrdersByEngineer ? FindEngineerRow(o.emno) : ConfigurationRowOrZero(o);
        if (m_nCurRow == -1) continue;
        const int before = m_nBars;
        AddOrderBar(o);
        if (m_nBars != before) added.push_back(m_nLastBar);
        if (std::find(rows.begin(), rows.end(), m_nCurRow) == rows.end()) rows.push_back(m_nCurRow);
        if (onBoard.FindByKey(o.orno) == kNoPosition) onBoard.Add(o);
    }
    // The fresh bars join their rows' overlap tracks as a fill would lay them.
    for (const int row : rows) RelayoutRow(row, row);
    m_pDoc->SetPeriodOverride(false);
    SetRedraw(true);
    return added;
}

std::vector<int> CSchedBoardCtrl::AddChangedActivities(const CActivityList& activities, int viewType)
{
    SetRedraw(false);
    CFillScope scope(*this);
    CActivityList& onBoard = m_pDoc->BoardActivities();
    std::vector<int> added;
    std::vector<int> rows;
    for (const CActivityRecord& a : activities) {
        m_nCurRow = -1;
        if (IsActivityQueueView(viewType)) {
            m_nCurRow = FindEngineerRow(a.emno);
        } else if (viewType == kActivitiesByObjects) {
            m_nCurRow = ObjectRowOrZero(a);
        }
        if (m_nCurRow == -1) continue;
        // A read may bring a line twice; its row shows it once.
        if (IsActivityQueueView(viewType) && FindActivityBarInRow(m_nCurRow, a) >= 0) continue;
        const int before = m_nBars;
        AddActivityBar(a);
        if (m_nBars != before) added.push_back(m_nLastBar);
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
    return added;
}

namespace {
// The selection after the key's bars went (gone, ascending, numbered as
// before) and its new bars came (added): see ShowOrderKeysAsStored.
struct SSelectionBefore {
    bool onKey = false;
    int row = -1;
    int renumbered = -1;
};

SSelectionBefore SelectionBefore(const CSchedBoardCtrl& board, const std::vector<int>& gone, int selectedBar)
{
    if (selectedBar < 0) return {};
    if (std::binary_search(gone.begin(), gone.end(), selectedBar))
        return {.onKey = true, .row = board.GetBarRow(selectedBar)};
    const auto below = std::lower_bound(gone.begin(), gone.end(), selectedBar) - gone.begin();
    return {.renumbered = selectedBar - static_cast<int>(below)};
}
} // namespace

template <class List, class Lay>
int CSchedBoardCtrl::ShowKeysAsStored(const CAuditList& keys, const List& stored, int viewType, int selectedBar,
                                      Lay lay)
{
    SetRedraw(false);
    // Which bars the keys hold, and where, before any goes.
    const std::vector<int> gone = KeyBars(keys, viewType);
    const SSelectionBefore selection = SelectionBefore(*this, gone, selectedBar);
    std::vector<int> emptied;
    for (const int bar : gone)
        if (std::find(emptied.begin(), emptied.end(), GetBarRow(bar)) == emptied.end())
            emptied.push_back(GetBarRow(bar));
    ApplyChangedRecords(static_cast<unsigned>(viewType), keys);
    const std::vector<int> added = lay(stored);
    // A row the lay-in filled again is laid out already.
    for (const int bar : added) std::erase(emptied, GetBarRow(bar));
    for (const int row : emptied) RelayoutRow(row, row);
    SetRedraw(true);
    if (!selection.onKey) return selection.renumbered;
    for (const int bar : added)
        if (GetBarRow(bar) == selection.row) return bar;
    return added.empty() ? -1 : added.front();
}

int CSchedBoardCtrl::ShowOrderKeysAsStored(const CAuditList& keys, const COrderList& stored, int viewType,
                                           int selectedBar)
{
    // Only the keys' records: another's old bars would stay beside it.
    QSet<QString> ornos;
    for (const CAuditEntry& entry : keys) ornos.insert(Cut(entry.orno));
    COrderList ofKeys;
    for (const COrderRecord& o : stored)
        if (IsOrderKey(ornos, o.orno)) ofKeys.AddTail(o);
    return ShowKeysAsStored(keys, ofKeys, viewType, selectedBar,
                            [&](const COrderList& orders) { return AddChangedOrders(orders, viewType); });
}

int CSchedBoardCtrl::ShowActivityKeysAsStored(const CAuditList& keys, const CActivityList& stored, int viewType,
                                              int selectedBar)
{
    QSet<std::pair<QString, int>> lines;
    for (const CAuditEntry& entry : keys) lines.insert(ActivityLineKey(entry.orno, entry.acln));
    CActivityList ofKeys;
    for (const CActivityRecord& a : stored)
        if (lines.contains(ActivityLineKey(a.orno, a.acln))) ofKeys.AddTail(a);
    return ShowKeysAsStored(keys, ofKeys, viewType, selectedBar, [&](const CActivityList& activities) {
        return AddChangedActivities(activities, viewType);
    });
}
