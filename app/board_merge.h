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
#include <iterator>
#include <map>
#include <string>

// Where a merge's forward walk stops, by planned start: for each distinct
// start among the board list's running highest starts (each position whose
// start is not below any start before it), the first such position of that
// start in list order. Work that went in out of start order is left out,
// and a merge's forward walk never stops at it: a start before it is later
// than its own, so the walk has stopped there already. The first later start
// in the index is therefore where the walk would stop, out of order work or
// not; dropping the index for a plain walk once one engineer's work came out
// of order made the rest of that fill walk the board list once per engineer.
// One entry per distinct start, not per position: a board list of hundreds
// of thousands of lines has a few thousand starts, so a search for each line
// merged stays in a small tree rather than descending through one node per
// line, which grew faster than the list.
class CBoardMergeIndex {
public:
    using Entries = std::map<double, POSITION>;
    using Entry = Entries::iterator;

    bool Describes(std::uint64_t revision) const { return m_revision == revision; }

    template <class Merge, class List>
    void Rebuild(const List& board)
    {
        m_byStart.clear();
        for (auto it = board.begin(); it != board.end(); ++it) {
            const double start = Merge::Start(*it).Value();
            if (m_byStart.empty() || start > std::prev(m_byStart.end())->first)
                m_byStart.emplace_hint(m_byStart.end(), start, it.Position());
        }
    }

    // The head's entry: the head starts no later than itself.
    Entry First() { return m_byStart.begin(); }
    // The first entry whose start is later than start, or the end.
    Entry FirstLaterThan(double start) { return m_byStart.upper_bound(start); }
    POSITION PositionOf(Entry entry) const { return entry == m_byStart.end() ? kNoPosition : entry->second; }
    // pos went into the list with start just before next's position (or at
    // the list's end for the index's end), next's start being later: it
    // opens its start in the index unless a start before it is as late or
    // later (then it follows the first of its start, or the walk never
    // stops at it).
    void Added(Entry next, double start, POSITION pos)
    {
        if (next != m_byStart.begin() && std::prev(next)->first >= start) return;
        m_byStart.emplace_hint(next, start, pos);
    }
    void SetRevision(std::uint64_t revision) { m_revision = revision; }

private:
    std::uint64_t m_revision = 0;
    Entries m_byStart;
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
    // The cursor and its entry move together: the cursor is always a
    // position the index holds, or the end.
    POSITION cursor = board.GetHeadPosition();
    auto cursorEntry = index.First();
    for (const auto& record : loaded) {
        const CDateTime start = Merge::Start(record);
        const POSITION present = board.FindByKey(Merge::Key(record), [&](const auto& onBoard) {
            return Merge::Start(onBoard) == start && Merge::Same(onBoard, record);
        });
        if (present != kNoPosition) continue;
        // The walk would stop at the later of the cursor and the first later start.
        const auto laterEntry = index.FirstLaterThan(start.Value());
        const POSITION later = index.PositionOf(laterEntry);
        if (cursor != kNoPosition && (later == kNoPosition || board.IsBefore(cursor, later))) {
            cursor = later;
            cursorEntry = laterEntry;
        }
        const POSITION added = board.InsertBefore(cursor, record);
        index.Added(cursorEntry, start.Value(), added);
    }
    index.SetRevision(board.Revision());
}
