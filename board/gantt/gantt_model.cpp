/*
 * Stores the Gantt chart's rows, bars, styles and time blocks, and answers which bars and blocks
 * fall in a time window. A bar number is a position in m_barSlot, which leads to a slot in
 * m_slots; deleting a bar moves the numbers down but not the bar data. m_key1Prints runs parallel
 * to m_barSlot, and each row keeps its bar numbers ascending, so an edit has to keep these in
 * step. Paint order, block order and the key 1 index are derived data: setters mark them stale,
 * drop them or patch them, and queries rebuild them when needed.
 */
#include "board/gantt/gantt_model.h"

#include <algorithm>
#include <array>

namespace {
// Only these six characters count as white; a no-break space at the end of a key, for instance,
// stays part of the key.
bool IsTrailingWhite(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f';
}

void EraseSorted(std::vector<int>& v, int value)
{
    // Taking bars off from the highest number down hits this case each time, so no search or shift
    // is needed.
    if (!v.empty() && v.back() == value) {
        v.pop_back();
        return;
    }
    auto it = std::lower_bound(v.begin(), v.end(), value);
    // A value that is not in the list leaves it unchanged.
    if (it != v.end() && *it == value) v.erase(it);
}

// Keeps the list ascending and free of repeats: a value already present is not added again.
void InsertSorted(std::vector<int>& v, int value)
{
    if (v.empty() || v.back() < value) {
        v.push_back(value);
        return;
    }
    auto it = std::lower_bound(v.begin(), v.end(), value);
    if (it == v.end() || *it != value) v.insert(it, value);
}

} // namespace

namespace {
qsizetype LengthWithoutTrailingWhite(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && IsTrailingWhite(text[n - 1])) --n;
    return n;
}
} // namespace

QString TrimTrailingWhite(QStringView text) { return text.first(LengthWithoutTrailingWhite(text)).toString(); }

namespace {
// Key 1's length and its last seven characters (low bytes), trailing white
// space cut: order and activity numbers differ mostly at their end, so
// keys that print alike are few.
std::uint64_t Key1Print(QStringView key)
{
    // Keys that differ only in trailing white space must give the same print, as searches treat
    // them as equal.
    const qsizetype n = LengthWithoutTrailingWhite(key);
    // The length is capped at 255 to fit the top byte, above the seven character bytes. "AB12 "
    // has length 4 after the cut and gives 0x0400000041423132, its last character in the lowest
    // byte.
    std::uint64_t print = static_cast<std::uint64_t>(std::min<qsizetype>(n, 255)) << 56;
    for (qsizetype i = 0; i < 7 && i < n; ++i)
        print |= static_cast<std::uint64_t>(key[n - 1 - i].unicode() & 0xFF) << (8 * i);
    return print;
}
} // namespace

// ---- rows -------------------------------------------------------------------

void CGanttModel::SetRowCount(int n)
{
    if (n < 0) return;
    // The revision goes up for each accepted call, even when the count stays the same.
    ++m_rowRevision;
    if (n >= RowCount()) {
        m_rows.resize(static_cast<std::size_t>(n));
        m_rowIndex.resize(static_cast<std::size_t>(n));
        return;
    }
    // Bars on the rows to be cut go with them, and the bars that remain are renumbered. If no bar
    // is affected, bar numbers and the key index stay as they are.
    std::vector<char> doomed(m_barSlot.size(), 0);
    bool any = false;
    for (int i = 0; i < BarCount(); ++i)
        if (At(i).row >= n) {
            doomed[static_cast<std::size_t>(i)] = 1;
            any = true;
        }
    if (any) RemoveBarsWhere(doomed);
    m_rows.resize(static_cast<std::size_t>(n));
    m_rowIndex.resize(static_cast<std::size_t>(n));
    // Comes after the resize, because it drops the blocks whose row no longer exists.
    RebuildBlocks();
}

void CGanttModel::ClearRows()
{
    ++m_rowRevision;
    m_rows.clear();
    m_rowIndex.clear();
    m_slots.clear();
    m_barSlot.clear();
    m_freeSlots.clear();
    m_key1Prints.clear();
    m_blocks.clear();
    m_keyIndex.clear();
    m_keyIndexBuilt = false;
}

// ---- bars -------------------------------------------------------------------

void CGanttModel::Link(int bar)
{
    const int row = At(bar).row;
    if (!IsRow(row)) return;
    // The row's list is sorted by bar number, not by time; the time order is made later in
    // EnsurePaint.
    InsertSorted(m_rowIndex[static_cast<std::size_t>(row)].bars, bar);
    Touch(row);
}

// Finds the list through the bar's current row, so it must run before that row is changed or the
// slot is reset.
void CGanttModel::Unlink(int bar)
{
    const int row = At(bar).row;
    if (!IsRow(row)) return;
    EraseSorted(m_rowIndex[static_cast<std::size_t>(row)].bars, bar);
    Touch(row);
}

void CGanttModel::Touch(int row)
{
    if (IsRow(row)) m_rowIndex[static_cast<std::size_t>(row)].paintDirty = true;
}

void CGanttModel::SetBarCount(int n)
{
    if (n < 0 || n == BarCount()) return;
    if (n > BarCount()) {
        const int first = BarCount();
        AppendBars(n - first);
        // The new bars have blank keys, so each gets the print of an empty key; without this the
        // prints would no longer line up with the bar numbers.
        m_key1Prints.resize(static_cast<std::size_t>(n), Key1Print(QStringView()));
        if (m_keyIndexBuilt) {
            auto& blank = m_keyIndex[QString()];
            // The new numbers are higher than those already listed, so appending keeps the list
            // ascending.
            for (int i = first; i < n; ++i) blank.push_back(i);
        }
        return;
    }
    // Every bar going (a reload): nothing is unlinked or kept for reuse one by one.
    if (n == 0) {
        ClearBars();
        return;
    }
    // Going from the top down, the bar is the last entry of its lists, and no remaining bar needs
    // a new number. Unlink and KeyIndexRemove read the bar's row and key, so the slot is freed
    // last.
    for (int b = BarCount() - 1; b >= n; --b) {
        Unlink(b);
        if (m_keyIndexBuilt) KeyIndexRemove(b);
        FreeSlot(m_barSlot[static_cast<std::size_t>(b)]);
    }
    m_barSlot.resize(static_cast<std::size_t>(n));
    m_key1Prints.resize(static_cast<std::size_t>(n));
}

void CGanttModel::AppendBars(int count)
{
    for (int i = 0; i < count; ++i) {
        if (!m_freeSlots.empty()) {
            // A freed slot was reset by FreeSlot, so the reused one starts with default values
            // like a new one.
            m_barSlot.push_back(m_freeSlots.back());
            m_freeSlots.pop_back();
            continue;
        }
        m_barSlot.push_back(static_cast<std::uint32_t>(m_slots.size()));
        m_slots.emplace_back();
    }
}

void CGanttModel::FreeSlot(std::uint32_t slot)
{
    m_slots[slot] = SGanttBar();
    m_freeSlots.push_back(slot);
}

// Rows and time blocks stay. The paint lists are emptied along with the bar lists and so are
// already correct, which is why they are not marked stale.
void CGanttModel::ClearBars()
{
    m_slots.clear();
    m_barSlot.clear();
    m_freeSlots.clear();
    m_key1Prints.clear();
    for (auto& r : m_rowIndex) {
        r.bars.clear();
        r.paint.clear();
        r.longest = 0;
        r.paintDirty = false;
    }
    m_keyIndex.clear();
    m_keyIndexBuilt = false;
}

void CGanttModel::SetBar(int bar, int row, BoardTime start, BoardTime finish, const QString& text5, int style,
                         int secondBar, const QString& key1, const QString& key2, const QString& key3,
                         const QString& key4)
{
    SGanttBar& b = At(bar);
    // Compares the keys without trailing white space, as the index does; while no index is built
    // there is nothing to keep up to date.
    const bool keyChanged = m_keyIndexBuilt && TrimTrailingWhite(b.key[0]) != TrimTrailingWhite(key1);
    // Must happen before key 1 is overwritten, since the index entry is found through the stored
    // key. The matching add follows once the new key is in place.
    if (keyChanged) KeyIndexRemove(bar);
    // An unknown row leaves the bar on its present row, while the other values are still taken
    // over.
    if (IsRow(row) && row != b.row) {
        Unlink(bar);
        b.row = row;
        Link(bar);
    }
    // kNoBoardTime means "keep the present time", so a bar's time cannot be blanked this way.
    if (start != kNoBoardTime) b.start = start;
    if (finish != kNoBoardTime) b.finish = finish;
    // Needed even when the row stays the same, because a new start or finish can change the paint
    // order and the longest period.
    Touch(b.row);
    b.text5 = text5;
    b.style = style;
    b.secondBar = secondBar;
    b.key[0] = key1;
    m_key1Prints[static_cast<std::size_t>(bar)] = Key1Print(key1);
    b.key[1] = key2;
    b.key[2] = key3;
    b.key[3] = key4;
    if (keyChanged) KeyIndexAdd(bar);
}

void CGanttModel::SetBarRow(int bar, int row)
{
    SGanttBar& b = At(bar);
    if (!IsRow(row) || row == b.row) return;
    // The order matters: Unlink looks in the old row's list, Link in the new one's.
    Unlink(bar);
    b.row = row;
    Link(bar);
}

void CGanttModel::SetBarStart(int bar, BoardTime start)
{
    SGanttBar& b = At(bar);
    // Passing over an unchanged time spares the row a new sort at the next paint.
    if (start == kNoBoardTime || start == b.start) return;
    b.start = start;
    Touch(b.row);
}

void CGanttModel::SetBarFinish(int bar, BoardTime finish)
{
    SGanttBar& b = At(bar);
    if (finish == kNoBoardTime || finish == b.finish) return;
    b.finish = finish;
    Touch(b.row);
}

void CGanttModel::SetBarActive(int bar, bool active)
{
    SGanttBar& b = At(bar);
    if (b.active == active) return;
    b.active = active;
    Touch(b.row);
}

void CGanttModel::DeleteBar(int bar) { DeleteBars({bar}); }

// The list must be ascending, without repeats, and hold existing bars only: its front and back
// serve as the lowest and highest deleted number, and it is searched by halving.
void CGanttModel::DeleteBars(const std::vector<int>& bars)
{
    if (bars.empty()) return;
    // Bar numbers do not move during this loop, so the given numbers stay valid throughout. Unlink
    // also marks the row's paint list stale, which matters for the renumbering below.
    for (int b : bars) {
        Unlink(b);
        if (m_keyIndexBuilt) KeyIndexRemove(b);
        FreeSlot(m_barSlot[static_cast<std::size_t>(b)]);
    }
    // The numbers between two deleted bars move down as one block.
    auto out = static_cast<std::ptrdiff_t>(bars.front());
    // With 8 bars and {2, 5} deleted, entries 3 and 4 move to 2 and 3, then 6 and 7 move to 4 and
    // 5, leaving 6. The target lies before the source, so copying forwards overwrites nothing
    // still needed.
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const auto from = static_cast<std::ptrdiff_t>(bars[k]) + 1;
        const auto to = k + 1 < bars.size() ? static_cast<std::ptrdiff_t>(bars[k + 1])
                                            : static_cast<std::ptrdiff_t>(m_barSlot.size());
        std::copy(m_barSlot.begin() + from, m_barSlot.begin() + to, m_barSlot.begin() + out);
        std::copy(m_key1Prints.begin() + from, m_key1Prints.begin() + to, m_key1Prints.begin() + out);
        out += to - from;
    }
    m_barSlot.resize(static_cast<std::size_t>(out));
    m_key1Prints.resize(static_cast<std::size_t>(out));
    // Each remaining index drops by the number of deleted bars below it. Most
    // rows lie wholly below the first deleted bar or wholly above the last:
    // they are passed over, or lowered alike, without a search per index.
    // The ends of an ascending list bound it, and a row's paint order (while
    // it is not stale) holds a part of the row's bars, so no list is scanned
    // to learn where it lies.
    const auto lower = [&bars](std::vector<int>& v, int low, int high, bool ascending) {
        if (v.empty() || high < bars.front()) return;
        if (low > bars.back()) {
            for (int& i : v) i -= static_cast<int>(bars.size());
            return;
        }
        // Paint order follows the start time, so each number needs its own search. With {2, 5}
        // deleted, 4 becomes 3 and 7 becomes 5.
        if (!ascending) {
            for (int& i : v) i -= static_cast<int>(std::lower_bound(bars.begin(), bars.end(), i) - bars.begin());
            return;
        }
        // Both lists ascend, so the count only grows and one pass through them is enough.
        std::size_t below = 0;  // deleted bars below the current index
        for (int& i : v) {
            while (below < bars.size() && bars[below] < i) ++below;
            i -= static_cast<int>(below);
        }
    };
    for (auto& r : m_rowIndex) {
        if (r.bars.empty()) continue;
        const int low = r.bars.front();
        const int high = r.bars.back();
        lower(r.bars, low, high, true);
        // A stale list may still hold deleted bars and is rebuilt from r.bars anyway. In the
        // others, lowering keeps the numbers in the same relative order, so bars with equal starts
        // need no new sort.
        if (!r.paintDirty) lower(r.paint, low, high, false);
    }
    if (m_keyIndexBuilt)
        for (auto it = m_keyIndex.begin(); it != m_keyIndex.end(); ++it)
            if (!it.value().empty()) lower(it.value(), it.value().front(), it.value().back(), true);
}

// Expects one flag per bar, by bar number. Unlike DeleteBars it rebuilds the row lists from the
// remaining bars instead of adjusting them.
void CGanttModel::RemoveBarsWhere(const std::vector<char>& doomed)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_barSlot.size(); ++i) {
        if (doomed[i]) {
            FreeSlot(m_barSlot[i]);
            continue;
        }
        // The write position never passes the read position, so this works in place; with flags 0,
        // 1, 0, bar 2 becomes bar 1.
        m_key1Prints[out] = m_key1Prints[i];
        m_barSlot[out++] = m_barSlot[i];
    }
    m_barSlot.resize(out);
    m_key1Prints.resize(out);
    for (auto& r : m_rowIndex) {
        r.bars.clear();
        r.paintDirty = true;
    }
    // Visiting the bars in ascending order leaves each row's list sorted without a sort.
    for (int i = 0; i < BarCount(); ++i) {
        const int row = At(i).row;
        if (IsRow(row)) m_rowIndex[static_cast<std::size_t>(row)].bars.push_back(i);
    }
    // The numbers in the index are out of date now; the next BarsWithKey1 builds it afresh.
    m_keyIndex.clear();
    m_keyIndexBuilt = false;
}

int CGanttModel::NextBarInRow(int prev, int row) const
{
    if (!IsRow(row)) return -1;
    const auto& v = m_rowIndex[static_cast<std::size_t>(row)].bars;
    // The previous bar need not be in the row. For a row holding 3, 7 and 9, -1 gives 3, 7 gives
    // 9, and 9 gives -1.
    auto it = std::upper_bound(v.begin(), v.end(), prev);
    return it == v.end() ? -1 : *it;
}

void CGanttModel::KeyIndexRemove(int bar)
{
    auto it = m_keyIndex.find(TrimTrailingWhite(At(bar).key[0]));
    // The entry stays in the index with an empty list when its last bar goes, so users of the
    // index must allow for empty lists.
    if (it != m_keyIndex.end()) EraseSorted(it.value(), bar);
}

void CGanttModel::KeyIndexAdd(int bar) { InsertSorted(m_keyIndex[TrimTrailingWhite(At(bar).key[0])], bar); }

// The result refers to a list inside the index, which later bar changes can alter or discard; copy
// it before changing bars while walking through it.
const std::vector<int>& CGanttModel::BarsWithKey1(QStringView key) const
{
    if (!m_keyIndexBuilt) {
        m_keyIndex.clear();
        for (int i = 0; i < BarCount(); ++i) m_keyIndex[TrimTrailingWhite(At(i).key[0])].push_back(i);
        m_keyIndexBuilt = true;
    }
    static const std::vector<int> none;
    // constFind is used so that asking for an unknown key adds no entry to the index.
    auto it = m_keyIndex.constFind(TrimTrailingWhite(key));
    return it == m_keyIndex.constEnd() ? none : it.value();
}

// Returns, ascending, the bars numbered below count whose key 1 is in the set. The set's keys must
// already be without trailing white space, because the final comparison cuts only the bar's key.
// It neither needs nor builds the key index.
std::vector<int> CGanttModel::BarsWithKey1In(const QSet<QString>& keys, int count) const
{
    std::vector<std::uint64_t> prints;
    for (const QString& key : keys) prints.push_back(Key1Print(key));
    std::sort(prints.begin(), prints.end());
    prints.erase(std::unique(prints.begin(), prints.end()), prints.end());
    // One bit per wanted print, at a place mixed from all its bits: nearly
    // every other bar is passed over after a single test.
    constexpr int kPlaceBits = 12;
    const auto place = [](std::uint64_t print) {
        // The top 12 bits of the product give a place from 0 to 4095; place 130, for example, is
        // bit 2 of word 2 in the filter.
        return static_cast<std::size_t>((print * 0x9E3779B97F4A7C15ull) >> (64 - kPlaceBits));
    };
    std::array<std::uint64_t, (std::size_t{1} << kPlaceBits) / 64> filter{};
    for (const std::uint64_t print : prints) filter[place(print) / 64] |= std::uint64_t{1} << (place(print) % 64);
    std::vector<int> found;
    const int n = std::min(count, BarCount());
    for (int bar = 0; bar < n; ++bar) {
        const std::uint64_t print = m_key1Prints[static_cast<std::size_t>(bar)];
        const std::size_t at = place(print);
        // A clear bit proves that the print is not wanted; a set bit may be shared by another
        // print, so the sorted list decides.
        if (!(filter[at / 64] >> (at % 64) & 1)) continue;
        if (!std::binary_search(prints.begin(), prints.end(), print)) continue;
        // Different keys can share a print, as it holds only the last seven characters and a
        // capped length, so the full key is compared.
        if (keys.contains(TrimTrailingWhite(At(bar).key[0]))) found.push_back(bar);
    }
    return found;
}

// Rebuilds the row's paint list if it is stale. It runs from const queries, so the first query
// after a change does the sorting. The row must exist.
void CGanttModel::EnsurePaint(int row) const
{
    const RowIndex& r = m_rowIndex[static_cast<std::size_t>(row)];
    if (!r.paintDirty) return;
    r.paint.clear();
    r.longest = 0;
    for (int b : r.bars) {
        const SGanttBar& bar = At(b);
        if (!bar.Drawable()) continue;
        r.paint.push_back(b);
        // The longest drawn period tells BarsInWindow how far before the window a bar may start
        // and still reach into it.
        r.longest = std::max(r.longest, bar.DrawFinish() - bar.start);
    }
    std::sort(r.paint.begin(), r.paint.end(), [this](int a, int b) {
        const BoardTime sa = At(a).start;
        const BoardTime sb = At(b).start;
        // Equal starts are ordered by bar number, so the order is the same after each rebuild.
        return sa != sb ? sa < sb : a < b;
    });
    r.paintDirty = false;
}

// Appends to out without clearing it, in order of start. Bars that merely touch either end of the
// window are included.
void CGanttModel::BarsInWindow(int row, BoardTime from, BoardTime to, std::vector<int>& out) const
{
    if (!IsRow(row)) return;
    EnsurePaint(row);
    const RowIndex& r = m_rowIndex[static_cast<std::size_t>(row)];
    // With a window from 100 and a longest period of 30, a bar starting before 70 has ended before
    // 100, so the search can begin at 70.
    const BoardTime lowest = from - r.longest;
    auto it = std::lower_bound(r.paint.begin(), r.paint.end(), lowest,
                               [this](int b, BoardTime t) { return At(b).start < t; });
    for (; it != r.paint.end(); ++it) {
        const SGanttBar& bar = At(*it);
        // The list is sorted by start, so the bars after this one start too late as well.
        if (bar.start > to) break;
        if (bar.DrawFinish() >= from) out.push_back(*it);
    }
}

// ---- styles -----------------------------------------------------------------

void CGanttModel::SetStyleCount(int n)
{
    if (n < 0) return;
    m_styles.resize(static_cast<std::size_t>(n));
}

// ---- time blocks ------------------------------------------------------------

bool CGanttModel::AddTimeBlock(const SGanttTimeBlock& block)
{
    if (!IsRow(block.row)) return false;
    m_blocks.push_back(block);
    RowIndex& r = m_rowIndex[static_cast<std::size_t>(block.row)];
    // The new block has the highest number, so the row's list stays in the order of adding.
    r.blocks.push_back(TimeBlockCount() - 1);
    r.blocksDirty = true;
    return true;
}

void CGanttModel::ClearTimeBlocks()
{
    m_blocks.clear();
    for (auto& r : m_rowIndex) {
        r.blocks.clear();
        r.blocksByStart.clear();
        r.longestBlock = 0;
        r.blocksDirty = false;
    }
}

int CGanttModel::RemoveTimeBlocks(int row, int kind)
{
    if (!IsRow(row)) return 0;
    const auto& mine = m_rowIndex[static_cast<std::size_t>(row)].blocks;
    const bool any = std::any_of(mine.begin(), mine.end(),
                                 [&](int i) { return m_blocks[static_cast<std::size_t>(i)].kind == kind; });
    if (!any) return 0;  // the common case costs only the row's own blocks
    const std::size_t before = m_blocks.size();
    // Erasing shifts the numbers of later blocks, also those of other rows, so the lists of all
    // rows have to be rebuilt.
    std::erase_if(m_blocks, [&](const SGanttTimeBlock& b) { return b.row == row && b.kind == kind; });
    RebuildBlocks();
    return static_cast<int>(before - m_blocks.size());
}

void CGanttModel::RebuildBlocks()
{
    std::vector<SGanttTimeBlock> kept;
    kept.reserve(m_blocks.size());
    // Dropping blocks without a row first makes the row index below valid for each block that is
    // left; their relative order is kept.
    for (auto& b : m_blocks)
        if (IsRow(b.row)) kept.push_back(std::move(b));
    m_blocks.swap(kept);
    for (auto& r : m_rowIndex) {
        r.blocks.clear();
        r.blocksDirty = true;
    }
    for (int i = 0; i < TimeBlockCount(); ++i)
        m_rowIndex[static_cast<std::size_t>(m_blocks[static_cast<std::size_t>(i)].row)].blocks.push_back(i);
}

void CGanttModel::EnsureBlocks(int row) const
{
    const RowIndex& r = m_rowIndex[static_cast<std::size_t>(row)];
    if (!r.blocksDirty) return;
    r.blocksByStart.clear();
    r.longestBlock = 0;
    for (int i : r.blocks) {
        const SGanttTimeBlock& b = m_blocks[static_cast<std::size_t>(i)];
        // A block without a start has no place in the time order, so window queries do not return
        // it, though it still counts as a block of the row.
        if (b.start == kNoBoardTime) continue;
        r.blocksByStart.push_back(i);
        // A block without a finish adds no length, which matches BlocksInWindow treating it as a
        // single moment.
        if (b.finish != kNoBoardTime) r.longestBlock = std::max(r.longestBlock, b.finish - b.start);
    }
    // The stable sort keeps blocks with equal starts in the order they were added.
    std::stable_sort(r.blocksByStart.begin(), r.blocksByStart.end(), [this](int a, int b) {
        return m_blocks[static_cast<std::size_t>(a)].start < m_blocks[static_cast<std::size_t>(b)].start;
    });
    r.blocksDirty = false;
}

void CGanttModel::BlocksInWindow(int row, BoardTime from, BoardTime to, std::vector<int>& out) const
{
    if (!IsRow(row)) return;
    EnsureBlocks(row);
    const RowIndex& r = m_rowIndex[static_cast<std::size_t>(row)];
    const BoardTime lowest = from - r.longestBlock;
    auto it = std::lower_bound(r.blocksByStart.begin(), r.blocksByStart.end(), lowest, [this](int i, BoardTime t) {
        return m_blocks[static_cast<std::size_t>(i)].start < t;
    });
    for (; it != r.blocksByStart.end(); ++it) {
        const SGanttTimeBlock& b = m_blocks[static_cast<std::size_t>(*it)];
        if (b.start > to) break;
        // A missing finish, or one not after the start, makes the block a point at its start:
        // start 50 with finish 40 is found only by windows that contain 50.
        const BoardTime f = b.finish != kNoBoardTime && b.finish > b.start ? b.finish : b.start;
        if (f >= from) out.push_back(*it);
    }
}
