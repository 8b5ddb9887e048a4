#pragma once
// The board lists gather the work of every engineer row in ascending planned
// start, one engineer's list at a time. A merge must not walk the board list
// from its head for each engineer (that made a fill quadratic in its size):
// an index of the planned starts, kept beside the board list from one merge
// to the next, finds each insertion point.
#include "records/activity_list.h"
#include "records/order_list.h"
#include "records/value_list.h"

#include <cstdint>
#include <map>
#include <string>

// The positions of a board list by planned start, in list order within one
// start. It describes the list at one revision and only while that list is
// in ascending start; otherwise a merge walks as the list's cursor would.
class CBoardMergeIndex {
public:
    bool Describes(std::uint64_t revision) const { return m_revision == revision; }

    template <class Merge, class List>
    void Rebuild(const List& board)
    {
        m_byStart.clear();
        m_sorted = true;
        double previous = 0;
        bool first = true;
        for (auto it = board.begin(); it != board.end(); ++it) {
            const double start = Merge::Start(*it).Value();
            if (!first && start < previous) m_sorted = false;
            first = false;
            previous = start;
            if (m_sorted) m_byStart.emplace_hint(m_byStart.end(), start, it.Position());
        }
        if (!m_sorted) m_byStart.clear();
    }

    bool Sorted() const { return m_sorted; }
    // The first position whose start is later than start, or none.
    POSITION FirstLaterThan(double start) const
    {
        auto it = m_byStart.upper_bound(start);
        return it == m_byStart.end() ? kNoPosition : it->second;
    }
    // pos now holds start and stands after every position of that start.
    void Add(double start, POSITION pos) { m_byStart.emplace(start, pos); }
    void Unsort()
    {
        m_sorted = false;
        m_byStart.clear();
    }
    void SetRevision(std::uint64_t revision) { m_revision = revision; }

private:
    std::uint64_t m_revision = 0;
    bool m_sorted = false;
    std::multimap<double, POSITION> m_byStart;
};

struct COrderMerge {
    static CDateTime Start(const COrderRecord& o) { return o.pstm; }
    static const std::string& Key(const COrderRecord& o) { return o.orno; }
    static bool Same(const COrderRecord& a, const COrderRecord& b) { return a.orno == b.orno; }
};

struct CActivityMerge {
    // The board lists compare planned starts as valid whenever they hold a date.
    static CDateTime Start(const CActivityRecord& a)
    {
        CDateTime date = a.asgPstm;
        if (date.Value() > 0) date.SetStatus(EDateStatus::Valid);
        return date;
    }
    static const std::string& Key(const CActivityRecord& a) { return a.orno; }
    static bool Same(const CActivityRecord& a, const CActivityRecord& b)
    {
        return a.acln == b.acln && a.asln == b.asln && a.orno == b.orno;
    }
};

// Merges one engineer's work, itself in ascending planned start, into the
// board list kept in ascending planned start. The insertion point only moves
// forward; new work goes after the existing work of equal start; work with
// the same start and key anywhere on the board (another engineer's row holds
// it) is not added again. The first list into an empty board is appended as
// it comes.
template <class Merge, class List>
void MergeIntoBoard(List& board, const List& loaded, CBoardMergeIndex& index)
{
    if (board.IsEmpty()) {
        for (const auto& record : loaded) board.AddTail(record);
        return;
    }
    if (!index.Describes(board.Revision())) index.template Rebuild<Merge>(board);
    POSITION cursor = board.GetHeadPosition();
    for (const auto& record : loaded) {
        const CDateTime start = Merge::Start(record);
        const POSITION present = board.FindByKey(Merge::Key(record), [&](const auto& onBoard) {
            return Merge::Start(onBoard) == start && Merge::Same(onBoard, record);
        });
        if (present != kNoPosition) continue;
        if (index.Sorted()) {
            // In a sorted list the walk would stop at the later of the two.
            const POSITION later = index.FirstLaterThan(start.Value());
            if (cursor != kNoPosition && (later == kNoPosition || board.IsBefore(cursor, later))) cursor = later;
        } else {
            while (cursor != kNoPosition && !(Merge::Start(board.GetAt(cursor)) > start)) cursor = board.NextOf(cursor);
        }
        const POSITION added = board.InsertBefore(cursor, record);
        if (!index.Sorted()) continue;
        const POSITION before = board.PrevOf(added);
        if (before != kNoPosition && Merge::Start(board.GetAt(before)) > start)
            index.Unsort();  // work out of start order went in at the cursor
        else
            index.Add(start.Value(), added);
    }
    index.SetRevision(board.Revision());
}
