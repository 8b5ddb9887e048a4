// Overlap tracks: bars of a row that overlap in time share the row's bar
// height, one track each; in the planned-activity views a group of more than
// ten overlapping bars is also marked with an over-capacity time block.
#include "board/sched_board.h"

#include "board/board_values.h"
#include "records/view_type.h"

#include <algorithm>
#include <iterator>

using namespace board;

namespace {
constexpr int kFullHeight = 60;
constexpr int kTopOffset = 20;
constexpr int kMaxTracks = 60;
constexpr int kOverCapacityKind = 8;

void PutTrack(CSchedOCX& b, int style, int height, int offset)
{
    // Laying a row out again leaves most of its bars where they were: a bar
    // already on its track is not written again.
    const CGanttModel& model = b.Model();
    if (model.IsStyle(style)) {
        const SGanttLayer(&layer)[3] = model.Style(style).layer;
        if (std::all_of(std::begin(layer), std::end(layer),
                        [&](const SGanttLayer& l) { return l.height == height && l.offset == offset; }))
            return;
    }
    b.SetStyleHeight(style, height);
    b.SetStyleOffset(style, offset);
    b.SetStyleHeight2(style, height);
    b.SetStyleOffset2(style, offset);
    b.SetStyleHeight3(style, height);
    b.SetStyleOffset3(style, offset);
}
} // namespace

bool CSchedBoardCtrl::PlannedActivityView() const
{
    const int view = m_pDoc->ViewType();
    return IsPlannedActivityView(view);
}

void CSchedBoardCtrl::AddOverCapacityBlock(int row, const CDateTime& start, const CDateTime& finish)
{
    AddTimeBlock(0, kOverCapacityKind, 0, DateText(start), DateText(finish), SpanText(start, finish), 0, row,
                 OverCapacityColour(m_pDoc->CurrentSettings().bcsa));
}

void CSchedBoardCtrl::LayoutRowTracks(CBarIntervalList& intervals, bool forced)
{
    const bool blocks = PlannedActivityView();
    if (blocks) {
        // The blocks of a row are recomputed whole, so a layout run twice or a
        // group that shrank leaves no block behind.
        std::vector<int> rows;
        for (const CBarInterval& iv : intervals) {
            const int row = GetBarRow(iv.barNumber);
            if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
        }
        for (int row : rows) RemoveTimeBlocks(row, kOverCapacityKind);
    }
    CDateTime blockStart, blockFinish;
    for (const CBarInterval& iv : intervals) {
        int n = iv.trackCount;
        if (n == 0) {
            if (!forced) continue;  // a lone bar keeps the look the fill gave it
            n = 1;
        }
        const int group = n;
        n = std::min(n, kMaxTracks);
        const int height = kFullHeight / n;
        const int track = std::min<int>(iv.trackIndex, kMaxTracks - 1);
        PutTrack(*this, GetBarStyle(iv.barNumber), height, height * track + kTopOffset);
        if (!blocks) continue;
        if (iv.trackIndex == 0) {
            blockStart = iv.start;
            blockFinish = iv.end;
        } else if (iv.end > blockFinish) {
            blockFinish = iv.end;
        }
        // One block per group, at its last bar; the group's own size decides,
        // not the track count the height was limited to.
        if (group > kOverCapacity && iv.trackIndex == group - 1)
            AddOverCapacityBlock(GetBarRow(iv.barNumber), blockStart, blockFinish);
    }
}

void CSchedBoardCtrl::CollectRow(int row, CBarIntervalList& layout) const
{
    struct SPeriod {
        BoardTime start, finish;
        int bar;
    };
    // The control's own times, as its date text would give them back (a
    // time it cannot write as a text reads as none): a row of thousands of
    // bars is laid out without a text per time, and a range check stands in
    // for taking every time apart into calendar parts, which Get Latest Data
    // paid twice a bar for every bar of a changed row.
    const auto asText = [](BoardTime t) { return IsWritableBoardTime(t) ? t : kNoBoardTime; };
    const CGanttModel& model = Model();
    if (!model.IsRow(row)) return;
    const std::vector<int>& bars = model.BarsOfRow(row);  // in bar order
    std::vector<SPeriod> periods;
    periods.reserve(bars.size());
    for (const int bar : bars) {
        const SGanttBar& b = model.Bar(bar);
        periods.push_back({asText(b.start), asText(b.finish), bar});
    }
    // In order of start, equal starts in bar order. A row comes in order of
    // start from its load, the bars a refresh added last: only those are
    // sorted, and merged in behind the equal starts before them, as a stable
    // sort of the whole row would place them.
    const auto byStart = [](const SPeriod& a, const SPeriod& b) { return a.start < b.start; };
    const auto unsorted = std::is_sorted_until(periods.begin(), periods.end(), byStart);
    std::stable_sort(unsorted, periods.end(), byStart);
    std::inplace_merge(periods.begin(), unsorted, periods.end(), byStart);
    for (const SPeriod& p : periods) {
        CBarInterval iv;
        iv.start = DateFromBoardTime(p.start);
        iv.end = DateFromBoardTime(p.finish);
        iv.barNumber = p.bar;
        layout.Add(iv);
    }
}

void CSchedBoardCtrl::LayoutCollectedRow(int row, CBarIntervalList& layout)
{
    if (PlannedActivityView()) RemoveTimeBlocks(row, kOverCapacityKind);
    if (layout.GetCount() > 1) {
        LayoutRowTracks(layout, true);
    } else if (layout.GetCount() == 1) {
        const CBarInterval& iv = *layout.begin();
        PutTrack(*this, GetBarStyle(iv.barNumber), kFullHeight, kFullHeight * iv.trackIndex + kTopOffset);
    }
    layout.RemoveAll();
}

bool CSchedBoardCtrl::RelayoutRow(int oldRow, int newRow)
{
    CBarIntervalList layout;
    CollectRow(newRow, layout);
    LayoutCollectedRow(newRow, layout);
    if (oldRow != newRow) {
        CollectRow(oldRow, layout);
        LayoutCollectedRow(oldRow, layout);
    }
    return true;
}

bool CSchedBoardCtrl::RelayoutRowWithBlocks(int oldRow, int newRow, int /*movedBar*/)
{
    // Laying a row out recomputes its over-capacity blocks whatever the
    // moved bar's group, so the old and the new row end with one block per
    // group over the limit and the other rows' blocks stay as they are.
    return RelayoutRow(oldRow, newRow);
}

void CSchedBoardCtrl::ApplyGridInterval()
{
    static const char* const kTexts[] = {"1 Min", "5 Min", "10 Min", "15 Min", "20 Min", "30 Min"};
    const int grid = m_pDoc->CurrentSettings().grid;
    if (grid >= 0 && grid <= 5) SetGridInterval(QString::fromLatin1(kTexts[grid]));
}
