// The fills of the configuration and object views: rows from the document's
// installed base, one walk over the work sorted by the row's key, overlap
// tracks per run of equal group keys (so the interval list never holds more
// than one group).
#include "board/board_values.h"
#include "board/sched_board.h"

#include <QHash>

#include <utility>

using namespace board;

namespace {
std::string TrimLeading(const std::string& s)
{
    const auto p = s.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : s.substr(p);
}

std::string TrimBoth(const std::string& s)
{
    const auto p = s.find_first_not_of(' ');
    if (p == std::string::npos) return {};
    return s.substr(p, s.find_last_not_of(' ') - p + 1);
}

// Lays out the run that ends when the group key changes.
class CGroupRuns {
public:
    explicit CGroupRuns(CSchedBoardCtrl& board) : m_board(board) {}
    void Next(const std::string& key, const CDateTime& start, const CDateTime& end, int bar)
    {
        if (key != m_key) {
            Flush();
            m_key = key;
        }
        CBarInterval iv;
        iv.start = start;
        iv.end = end;
        iv.barNumber = bar;
        m_intervals.Add(iv);
    }
    void Flush()
    {
        if (m_intervals.IsEmpty()) return;
        m_board.LayoutRowTracks(m_intervals, false);
        m_intervals.RemoveAll();
    }

private:
    CSchedBoardCtrl& m_board;
    CBarIntervalList m_intervals;
    std::string m_key;
};

// The configuration rows by key, for a fill that places every bar: the row a
// walk over the rows would find (the first of its key), without the walk.
class CConfigurationRows {
public:
    explicit CConfigurationRows(const CSchedBoardCtrl& board)
    {
        for (int row = 0; row < board.GetRowCount(); ++row) {
            QString key = CutView(board.GetRowKey(row)).toString();
            if (!m_rows.contains(key)) m_rows.insert(std::move(key), row);
        }
    }
    // -1 when no row has the configuration.
    int Find(const std::string& ccfg) const
    {
        const auto it = m_rows.constFind(Cut(ccfg));
        return it == m_rows.cend() ? -1 : it.value();
    }
    // As ConfigurationRowOrZero: the empty row for no or an unknown configuration.
    int RowOrZero(const COrderRecord& order) const
    {
        const std::string ccfg = TrimLeading(order.ccfg);
        const int row = ccfg.empty() ? 0 : Find(ccfg);
        return row < 0 ? 0 : row;
    }

private:
    QHash<QString, int> m_rows;
};

int ObjectRowOf(const CSchedBoardCtrl& board, const std::string& ccfg, const std::string& crob, const std::string& oseq)
{
    CObjectRecord key;
    key.ccfg = TrimBoth(ccfg);
    key.crob = TrimBoth(crob);
    key.oseq = oseq;
    if (key.crob.empty()) return 0;
    const int row = board.FindObjectRow(key);
    return row < 0 ? 0 : row;
}
} // namespace

int CSchedBoardCtrl::ConfigurationRowOrZero(const COrderRecord& order) const
{
    CConfigurationRecord key;
    key.ccfg = TrimLeading(order.ccfg);
    const int row = key.ccfg.empty() ? 0 : FindConfigurationRow(key);
    return row < 0 ? 0 : row;
}

int CSchedBoardCtrl::ObjectRowOrZero(const CActivityRecord& activity) const
{
    return ObjectRowOf(*this, activity.ccfg, activity.crob, activity.oseq);
}

void CSchedBoardCtrl::FillOrdersByConfiguration()
{
    SetRedraw(false);
    CFillScope scope(*this);
    AddTextRow(" ", "Empty Configuration");
    for (const CConfigurationRecord& c : m_pDoc->Configurations()) AddConfigurationRow(c);
    const CConfigurationRows rows(*this);
    CGroupRuns runs(*this);
    for (const COrderRecord& o : m_pDoc->BoardOrders()) {
        m_nCurRow = rows.RowOrZero(o);
        const int before = m_nBars;
        AddOrderBar(o);
        if (m_nBars == before) continue;
        runs.Next(o.ccfg, o.pstm, o.pftm, m_nLastBar);
    }
    runs.Flush();
    m_pDoc->SetPeriodOverride(false);
    SetRedraw(true);
}

void CSchedBoardCtrl::FillActivitiesByObjects()
{
    SetRedraw(false);
    CFillScope scope(*this);
    AddTextRow(" ", "All Objects");
    for (const CObjectRecord& ob : m_pDoc->Objects()) AddObjectRow(ob);
    CGroupRuns runs(*this);
    for (const CActivityRecord& a : m_pDoc->BoardActivities()) {
        m_nCurRow = ObjectRowOrZero(a);
        const int before = m_nBars;
        AddActivityBar(a);
        if (m_nBars == before) continue;
        runs.Next(a.crob + '\x01' + a.oseq, a.pstm, a.pftm, m_nLastBar);
    }
    runs.Flush();
    m_pDoc->SetPeriodOverride(false);
    SetRedraw(true);
}

void CSchedBoardCtrl::FillPlannedActivitiesByConfiguration()
{
    SetRedraw(false);
    CFillScope scope(*this);
    for (const CConfigurationRecord& c : m_pDoc->Configurations()) AddConfigurationRow(c);
    const CConfigurationRows rows(*this);
    CGroupRuns runs(*this);
    for (const CPlannedActivityRecord& p : m_pDoc->PlannedActivities()) {
        m_nCurRow = rows.Find(p.ccfg);
        // This view has no row for work outside its configurations.
        if (m_nCurRow < 0) continue;
        const int before = m_nBars;
        AddPlannedActivityBar(p);
        if (m_nBars == before) continue;
        runs.Next(p.ccfg, p.psct, p.pfct, m_nLastBar);
    }
    runs.Flush();
    m_pDoc->SetPeriodOverride(false);
    SetRedraw(true);
}

void CSchedBoardCtrl::FillPlannedActivitiesByObjects()
{
    SetRedraw(false);
    CFillScope scope(*this);
    AddTextRow(" ", "All Objects");
    for (const CObjectRecord& ob : m_pDoc->Objects()) AddObjectRow(ob);
    CGroupRuns runs(*this);
    for (const CPlannedActivityRecord& p : m_pDoc->PlannedActivities()) {
        m_nCurRow = ObjectRowOf(*this, p.ccfg, p.crob, p.oseq);
        const int before = m_nBars;
        AddPlannedActivityBar(p);
        if (m_nBars == before) continue;
        runs.Next(p.crob + '\x01' + p.oseq, p.psct, p.pfct, m_nLastBar);
    }
    runs.Flush();
    m_pDoc->SetPeriodOverride(false);
    SetRedraw(true);
}
