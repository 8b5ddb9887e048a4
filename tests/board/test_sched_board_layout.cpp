// Overlap tracks, over-capacity blocks, the grid interval and the look-ups
// of a fill, on the real widget.
#include "sched_board_fixture.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
// 2024-03-04 09:00 plus minutes, as a full board date text.
std::string Minute(int minutes)
{
    char buf[32];
    const int m = 9 * 60 + minutes;
    std::snprintf(buf, sizeof buf, "2024-03-04 %02d:%02d:00", m / 60, m % 60);
    return buf;
}

struct STrack {
    int height, offset;
    bool operator==(const STrack&) const = default;
};
std::ostream& operator<<(std::ostream& os, const STrack& t) { return os << t.height << "@" << t.offset; }

std::vector<int> KindEight(const CSchedBoardCtrl& b, int row)
{
    std::vector<int> out;
    for (int i = 0; i < b.GetTimeBlockCount(); ++i)
        if (b.Model().TimeBlock(i).kind == 8 && b.Model().TimeBlock(i).row == row) out.push_back(i);
    return out;
}
} // namespace

class SchedBoardLayoutTest : public SchedBoardTest {
protected:
    // n planned-activity bars on the current row, each a minute after the
    // last, all ending at 14:30: one group.
    void Group(int n, int row)
    {
        board->m_nCurRow = row;
        for (int i = 0; i < n; ++i) {
            const std::string start = Minute(i);
            board->AddPlannedActivityBar(Planned("CFG1", "INS", i, start.c_str(), "14:30"));
        }
    }
    STrack Track(int bar, int layer = 0) const
    {
        const SGanttLayer& l = StyleOf(bar).layer[layer];
        return {l.height, l.offset};
    }
};

TEST_F(SchedBoardLayoutTest, TrackHeightsByGroupSize)
{
    struct Case {
        int bars;
        std::vector<STrack> first;  // of the first bars, in order of start
    } const cases[] = {
        {1, {{60, 20}}},
        {3, {{20, 20}, {20, 40}, {20, 60}}},
        {7, {{8, 20}, {8, 28}, {8, 36}, {8, 44}, {8, 52}, {8, 60}, {8, 68}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bars);
        Reset(0);
        Group(c.bars, 1);
        for (int bar = 0; bar < c.bars; ++bar) board->SetStyleHeight(board->GetBarStyle(bar), 33);
        EXPECT_TRUE(board->RelayoutRow(1, 1));
        for (int bar = 0; bar < c.bars; ++bar)
            for (int layer = 0; layer < 3; ++layer)
                EXPECT_EQ(Track(bar, layer), c.first[static_cast<std::size_t>(bar)]);
    }
    // More than 60: height 1, and every track from 59 on at offset 79.
    Reset(0);
    Group(63, 1);
    board->RelayoutRow(-1, 1);
    EXPECT_EQ(Track(0), (STrack{1, 20}));
    EXPECT_EQ(Track(58), (STrack{1, 78}));
    for (int bar : {59, 60, 62}) EXPECT_EQ(Track(bar), (STrack{1, 79}));
    EXPECT_EQ(board->GetTimeBlockCount(), 0);  // no blocks outside the planned-activity views
}

TEST_F(SchedBoardLayoutTest, FreshBarsJoinTheirRowInOrderOfStartBehindEqualStarts)
{
    // A refresh adds its bars after the row's loaded ones: laid out again,
    // the row is in order of start, equal starts in bar order.
    Group(3, 1);  // bars 0, 1, 2 at 09:00, 09:01, 09:02
    for (const int minute : {1, 0}) {
        const std::string start = Minute(minute);
        board->AddPlannedActivityBar(Planned("CFG1", "INS", 10 + minute, start.c_str(), "14:30"));
    }
    board->RelayoutRow(1, 1);
    const int inOrder[] = {0, 4, 1, 3, 2};
    for (int track = 0; track < 5; ++track) EXPECT_EQ(Track(inOrder[track]), (STrack{12, 20 + 12 * track})) << track;
    // Laid out again unchanged, every bar keeps its track.
    board->RelayoutRow(1, 1);
    for (int track = 0; track < 5; ++track) EXPECT_EQ(Track(inOrder[track], 2), (STrack{12, 20 + 12 * track})) << track;
}

TEST_F(SchedBoardLayoutTest, TouchingBarsAndLoneBarsOfAFill)
{
    board->AddOrderBar(Order("SO1", "09:00", "10:00"));
    board->AddOrderBar(Order("SO2", "10:00", "11:00"));  // starts as the first ends
    board->AddOrderBar(Order("SO3", "10:30", "12:00"));
    for (int bar = 0; bar < 3; ++bar) board->SetStyleHeight(board->GetBarStyle(bar), 33);
    // A fill lays out without force: the bar alone keeps its look.
    CBarIntervalList list;
    for (int bar = 0; bar < 3; ++bar) {
        CBarInterval iv;
        iv.start = At(board->GetBarStart(bar).toStdString().c_str());
        iv.end = At(board->GetBarFinish(bar).toStdString().c_str());
        iv.barNumber = bar;
        list.Add(iv);
    }
    board->LayoutRowTracks(list, false);
    EXPECT_EQ(Track(0), (STrack{33, 20}));
    EXPECT_EQ(Track(1), (STrack{30, 20}));
    EXPECT_EQ(Track(2), (STrack{30, 50}));
    board->LayoutRowTracks(list, true);
    EXPECT_EQ(Track(0), (STrack{60, 20}));
    // Moved away: the row left behind is laid out again, a lone bar full height.
    board->SetBarRow(2, 0);
    board->RelayoutRow(2, 0);
    EXPECT_EQ(Track(1), (STrack{60, 20}));
    EXPECT_EQ(Track(2), (STrack{60, 20}));
}

TEST_F(SchedBoardLayoutTest, OverCapacityBlockPerGroupOverTen)
{
    struct Case {
        int view, bars, blocks;
    } const cases[] = {{4, 11, 1}, {5, 11, 1}, {4, 10, 0}, {0, 11, 0}, {3, 11, 0}, {6, 11, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << ", " << c.bars << " bars");
        Reset(c.view);
        Group(c.bars, 1);
        board->RelayoutRow(-1, 1);
        ASSERT_EQ(static_cast<int>(KindEight(*board, 1).size()), c.blocks);
    }
    Reset(4);
    host.settings.bcsa = Rgb(192, 192, 192);
    Group(11, 1);
    board->RelayoutRow(1, 1);
    const SGanttTimeBlock& b = board->Model().TimeBlock(0);
    EXPECT_EQ(board->GetTimeBlockStart(0), QStringLiteral("2024-03-04 09:00:00"));
    EXPECT_EQ(board->GetTimeBlockFinish(0), QStringLiteral("2024-03-04 14:30:00"));
    EXPECT_EQ(b.text, QStringLiteral("0 Days 05 Hours 30 Minutes"));
    EXPECT_EQ(b.colour, Rgb(192 - 0x5C, 192 - 0x0F, 192 - 0x0D));
}

TEST_F(SchedBoardLayoutTest, OverCapacityColourStaysInEveryChannel)
{
    struct Case {
        int area, colour;
    } const cases[] = {
        {Rgb(0x10, 0x05, 0xFF), Rgb(0, 0, 0xF2)},  // red and green would borrow from the next channel
        {Rgb(0, 0, 0), Rgb(0, 0, 0)},
        {Rgb(0x5C, 0x0F, 0x0D), Rgb(0, 0, 0)},
        {Rgb(0xFF, 0xFF, 0xFF), Rgb(0xA3, 0xF0, 0xF2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        Reset(5);
        host.settings.bcsa = c.area;
        Group(11, 0);
        board->RelayoutRow(0, 0);
        ASSERT_EQ(board->GetTimeBlockCount(), 1);
        EXPECT_EQ(board->Model().TimeBlock(0).colour, c.colour);
    }
}

TEST_F(SchedBoardLayoutTest, RelayoutRecomputesTheBlocksOfBothRows)
{
    Reset(4);
    board->AddTimeBlock(0, 4, 0, "2024-03-04 08:00:00", "2024-03-04 17:00:00", "9 hrs", 0, 2, Rgb(250, 250, 250));
    Group(11, 0);
    Group(12, 1);
    board->RelayoutRow(0, 1);
    board->RelayoutRow(0, 1);  // again: still one block per row
    EXPECT_EQ(KindEight(*board, 0).size(), 1u);
    EXPECT_EQ(KindEight(*board, 1).size(), 1u);

    // One bar leaves row 0: its group of 10 has no block any more.
    const int moved = board->NextBarInRow(-1, 0);
    board->SetBarRow(moved, 2);
    board->RelayoutRowWithBlocks(0, 2, moved);
    EXPECT_TRUE(KindEight(*board, 0).empty());
    EXPECT_TRUE(KindEight(*board, 2).empty());
    EXPECT_EQ(KindEight(*board, 1).size(), 1u);  // other rows keep theirs
    // The calendar block of the target row stays what it was.
    ASSERT_EQ(board->GetTimeBlockCount(), 2);
    const int calendar = board->Model().TimeBlock(0).kind == 4 ? 0 : 1;
    EXPECT_EQ(board->Model().TimeBlock(calendar).kind, 4);
    EXPECT_EQ(board->Model().TimeBlock(calendar).row, 2);
    EXPECT_EQ(board->Model().TimeBlock(calendar).colour, Rgb(250, 250, 250));

    // Two groups over the limit on one row: two blocks, each its own period.
    Reset(4);
    Group(11, 0);
    board->m_nCurRow = 0;
    for (int i = 0; i < 11; ++i) {
        const std::string start = "2024-03-04 16:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00";
        board->AddPlannedActivityBar(Planned("CFG1", "INS", 100 + i, start.c_str(), "18:00"));
    }
    board->RelayoutRow(0, 0);
    ASSERT_EQ(KindEight(*board, 0).size(), 2u);
    EXPECT_EQ(board->GetTimeBlockStart(1), QStringLiteral("2024-03-04 16:00:00"));
    EXPECT_EQ(board->GetTimeBlockFinish(1), QStringLiteral("2024-03-04 18:00:00"));
}

TEST_F(SchedBoardLayoutTest, AGroupOverSixtyGetsOneBlockFromItsOwnStart)
{
    Reset(5);
    Group(63, 1);
    board->RelayoutRow(1, 1);
    ASSERT_EQ(board->GetTimeBlockCount(), 1);
    EXPECT_EQ(board->GetTimeBlockStart(0), QStringLiteral("2024-03-04 09:00:00"));
    EXPECT_EQ(board->GetTimeBlockFinish(0), QStringLiteral("2024-03-04 14:30:00"));
}

TEST_F(SchedBoardLayoutTest, GridInterval)
{
    const char* texts[] = {"1 Min", "5 Min", "10 Min", "15 Min", "20 Min", "30 Min"};
    const int minutes[] = {1, 5, 10, 15, 20, 30};
    for (int grid = 0; grid <= 5; ++grid) {
        host.settings.grid = grid;
        board->ApplyGridInterval();
        EXPECT_EQ(board->GridMinutes(), minutes[grid]) << texts[grid];
    }
    host.settings.grid = 6;
    board->ApplyGridInterval();
    EXPECT_EQ(board->GridMinutes(), 30);  // nothing put
}

TEST_F(SchedBoardLayoutTest, AFillAsksEachLookUpOnce)
{
    host.configurations["CFG1"] = "Plant North";
    host.settings.abdc = "3";
    const auto fill = [&] {
        for (int i = 0; i < 40; ++i) {
            CActivityRecord a = Activity(i % 2 ? "SO1" : "SO2", 10, 1, "09:00", "10:00");
            a.blyn = i % 2;                        // SO1 is blocked
            a.ccfg = i % 4 < 2 ? "CFG1" : "CFG9";  // CFG9 is not in the database
            board->AddActivityBar(a);
        }
    };
    fill();
    EXPECT_EQ(host.calls.size(), 40u);  // without a fill scope every bar asks
    std::vector<QString> texts;
    std::vector<int> hatches;
    for (int bar = 0; bar < 40; ++bar) {
        texts.push_back(board->GetBarKey3(bar));
        hatches.push_back(StyleOf(bar).layer[1].pattern);
    }
    Reset(0);
    host.calls.clear();
    {
        CSchedBoardCtrl::CFillScope scope(*board);
        fill();
    }
    std::vector<std::string> calls = host.calls;
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"configuration(CFG1)", "configuration(CFG9)"}));
    for (int bar = 0; bar < 40; ++bar) {
        EXPECT_EQ(board->GetBarKey3(bar), texts[static_cast<std::size_t>(bar)]);
        EXPECT_EQ(StyleOf(bar).layer[1].pattern, hatches[static_cast<std::size_t>(bar)]);
    }
    EXPECT_EQ(texts[1], QStringLiteral("Plant North"));
    EXPECT_EQ(texts[2], QString());
    // After the scope the database is asked again.
    host.calls.clear();
    CActivityRecord after = Activity("SO1", 10, 1, "09:00", "10:00");
    after.ccfg = "CFG1";
    board->AddActivityBar(after);
    EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(SchedBoardLayoutTest, TracksOfBarsNumberedBeyondSixteenBits)
{
    board->m_nCurRow = 0;
    const COrderRecord filler = Order("SO1", "06:00", "06:30");
    for (int i = 0; i < 32768; ++i) board->AddOrderBar(filler);
    board->m_nCurRow = 1;
    board->AddOrderBar(Order("SO2", "09:00", "11:00"));
    board->AddOrderBar(Order("SO3", "10:00", "12:00"));
    ASSERT_EQ(board->m_nLastBar, 32769);
    board->RelayoutRow(1, 1);
    EXPECT_EQ(Track(32768), (STrack{30, 20}));
    EXPECT_EQ(Track(32769), (STrack{30, 50}));
}
