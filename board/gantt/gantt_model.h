#pragma once
// The data of the Gantt control: rows, bars, styles and time blocks in flat
// vectors, with the per-row indices the control needs:
//   - per row, its bars in ascending bar index (NextBarInRow in O(log k));
//   - per row, a paint index of its drawable bars sorted by start, with the
//     row's longest bar, rebuilt lazily for rows that changed only, so the
//     bars of a time window are found by binary search;
//   - per row, its time blocks, sorted by start lazily the same way;
//   - on demand, key 1 (trailing white space cut) -> bars, kept up to date
//     once built.
// Bars are numbered 0..count-1; deleting bar b renumbers every bar above it
// down by one, in every index. Rows are only appended or all removed.
#include "records/board_date.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// A colour is 0x00BBGGRR from 0 to 0xFFFFFF; anything else is "no colour".
inline bool IsGanttColour(std::int64_t v) { return v >= 0 && v <= 0xFFFFFF; }
inline constexpr int kNoGanttColour = -1;

struct SGanttRow {
    QString name;         // display text, SetRow argument 2
    int arg3 = 0;         // SetRow argument 3, stored
    QString userText[4];  // user texts 1-4; 1-3 are the row's keys
    int lineHeight = 20;
    int colour = kNoGanttColour;  // own cell background
    int fontColour = 0;
    QString fontFace;
    int fontSize = 100;  // per cent of the base font
    bool bold = false;
    bool italic = false;
};

struct SGanttBar {
    int row = -1;
    BoardTime start = kNoBoardTime;
    BoardTime finish = kNoBoardTime;
    QString text5;      // SetBar argument 5, stored
    int style = 0;
    int secondBar = 0;  // SetBar argument 7, stored
    QString key[4];
    int group = 0;      // SetBarGroup, stored
    bool active = false;

    // Drawn and hit-tested only once active with a row and a start; the row's
    // validity is checked by the model.
    bool Drawable() const { return active && row >= 0 && start != kNoBoardTime; }
    // A finish before the start, or none, is drawn as the instant at the start.
    BoardTime DrawFinish() const { return finish != kNoBoardTime && finish > start ? finish : start; }
};

struct SGanttLayer {
    int height = 60;  // per cent of the row height
    int offset = 20;  // per cent of the row height, from the row top
    int colour = 0xC0C0C0;
    int pattern = 0;  // layer 1: fill pattern 0/2/4; layers 2, 3: hatch symbol
    int value = 0;    // layers 2, 3: SetStyle arguments 18 and 23, stored
};

struct SGanttStyle {
    QString text;  // drawn on the bar
    SGanttLayer layer[3];
    int effect = 0;
    int fixed8 = 0, fixed9 = 0;  // SetStyle arguments 8 and 9, stored
    QString text2;               // argument 10, stored
    bool flag11 = false;         // argument 11, stored
    int colourValue = 0;         // argument 12, stored
    QString fontFace;
    int fontSize = 100;
    bool bold = false;
    bool italic = false;
};

struct SGanttTimeBlock {
    int arg1 = 0;
    int kind = 0;  // 4 calendar line, 8 over-capacity
    int arg3 = 0;
    BoardTime start = kNoBoardTime;
    BoardTime finish = kNoBoardTime;
    QString text;
    int arg7 = 0;
    int row = -1;
    int colour = 0;
};

QString TrimTrailingWhite(QStringView text);

class CGanttModel {
public:
    // Rows.
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }
    // Growing appends blank rows; shrinking removes rows >= n with their bars and blocks.
    void SetRowCount(int n);
    void ClearRows();  // every row, bar and time block
    const SGanttRow& Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    SGanttRow& EditRow(int row)
    {
        ++m_rowRevision;
        return m_rows[static_cast<std::size_t>(row)];
    }
    // Changes whenever rows are added, removed or may have been edited, so
    // that an index of the rows' texts can tell it is out of date.
    std::uint64_t RowRevision() const { return m_rowRevision; }

    // Bars.
    int BarCount() const { return static_cast<int>(m_barSlot.size()); }
    bool IsBar(int bar) const { return bar >= 0 && bar < BarCount(); }
    const SGanttBar& Bar(int bar) const { return At(bar); }
    // Growing appends blank bars (row -1, inactive); shrinking removes bars >= n.
    void SetBarCount(int n);
    void ClearBars();
    // Sets every field SetBar carries; the active flag and the group stay.
    void SetBar(int bar, int row, BoardTime start, BoardTime finish, const QString& text5, int style, int secondBar,
                const QString& key1, const QString& key2, const QString& key3, const QString& key4);
    void SetBarRow(int bar, int row);
    void SetBarStart(int bar, BoardTime start);
    void SetBarFinish(int bar, BoardTime finish);
    void SetBarActive(int bar, bool active);
    void SetBarGroup(int bar, int group) { At(bar).group = group; }
    void DeleteBar(int bar);
    // Several bars at once, by ascending index without repeats: one pass
    // over the bars and the indexes, where one at a time is a pass per bar.
    void DeleteBars(const std::vector<int>& bars);
    // The next bar of the row above prev in ascending index; -1 after the last.
    int NextBarInRow(int prev, int row) const;
    const std::vector<int>& BarsOfRow(int row) const { return m_rowIndex[static_cast<std::size_t>(row)].bars; }
    // Bars whose key 1, trailing white space cut, equals the key (also cut), ascending.
    const std::vector<int>& BarsWithKey1(QStringView key) const;
    // Bars below count whose key 1, trailing white space cut, is one of keys
    // (given cut), ascending: one pass over a compact print of every bar's
    // key 1 (its length and last characters), comparing the text only of
    // bars printed as one of the keys. For a few keys on a full board, where
    // the index above would cost more to build and to keep.
    std::vector<int> BarsWithKey1In(const QSet<QString>& keys, int count) const;

    // Drawable bars of the row that may show in [from, to] (a bar counts from
    // its start to its draw finish), appended to out in start order.
    void BarsInWindow(int row, BoardTime from, BoardTime to, std::vector<int>& out) const;

    // Styles: ids 0..count-1 are slots.
    int StyleCount() const { return static_cast<int>(m_styles.size()); }
    bool IsStyle(int id) const { return id >= 0 && id < StyleCount(); }
    void SetStyleCount(int n);
    const SGanttStyle& Style(int id) const { return m_styles[static_cast<std::size_t>(id)]; }
    SGanttStyle& EditStyle(int id) { return m_styles[static_cast<std::size_t>(id)]; }

    // Time blocks, in insertion order. A block whose row is not a row is
    // dropped; the result tells whether it was stored.
    int TimeBlockCount() const { return static_cast<int>(m_blocks.size()); }
    bool IsTimeBlock(int i) const { return i >= 0 && i < TimeBlockCount(); }
    const SGanttTimeBlock& TimeBlock(int i) const { return m_blocks[static_cast<std::size_t>(i)]; }
    bool AddTimeBlock(const SGanttTimeBlock& block);
    void ClearTimeBlocks();
    // Removes the row's blocks of one kind; the blocks after them move down.
    // Returns how many went.
    int RemoveTimeBlocks(int row, int kind);
    // Blocks of the row that may show in [from, to], appended in start order.
    void BlocksInWindow(int row, BoardTime from, BoardTime to, std::vector<int>& out) const;

private:
    struct RowIndex {
        std::vector<int> bars;          // ascending bar index
        mutable std::vector<int> paint; // drawable bars by (start, index)
        mutable BoardTime longest = 0;  // longest drawn span among them
        mutable bool paintDirty = false;
        std::vector<int> blocks;        // insertion order until sorted
        mutable std::vector<int> blocksByStart;
        mutable BoardTime longestBlock = 0;
        mutable bool blocksDirty = false;
    };
    SGanttBar& At(int bar) { return m_slots[m_barSlot[static_cast<std::size_t>(bar)]]; }
    const SGanttBar& At(int bar) const { return m_slots[m_barSlot[static_cast<std::size_t>(bar)]]; }
    void AppendBars(int count);
    void FreeSlot(std::uint32_t slot);
    void Unlink(int bar);          // takes the bar out of its row's list
    void Link(int bar);            // puts it into its row's list
    void Touch(int row);           // the row's paint index needs a rebuild
    void EnsurePaint(int row) const;
    void EnsureBlocks(int row) const;
    void KeyIndexRemove(int bar);
    void KeyIndexAdd(int bar);
    void RemoveBarsWhere(const std::vector<char>& doomed);  // compaction with renumbering
    void RebuildBlocks();

    std::vector<SGanttRow> m_rows;
    std::uint64_t m_rowRevision = 0;
    std::vector<RowIndex> m_rowIndex;
    // A bar's number is its place in m_barSlot; its fields stay in one slot
    // for its life. Deleting bars below the end of a full board then moves
    // four bytes per later bar instead of the bar itself.
    std::vector<SGanttBar> m_slots;
    std::vector<std::uint32_t> m_barSlot;
    std::vector<std::uint32_t> m_freeSlots;  // blank, for the next bars made
    std::vector<SGanttStyle> m_styles;
    std::vector<SGanttTimeBlock> m_blocks;
    std::vector<std::uint64_t> m_key1Prints;  // per bar number, beside m_barSlot
    mutable bool m_keyIndexBuilt = false;
    mutable QHash<QString, std::vector<int>> m_keyIndex;
};
