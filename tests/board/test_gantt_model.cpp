// The Gantt model's bars through the changes that renumber them: each keeps
// its own fields under its new number, a bar made after deletions starts
// blank, and the search for bars by several keys at once agrees with a plain
// comparison of every bar's key.
#include "board/gantt/gantt_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> EveryBarWithKey(const CGanttModel& model, const QSet<QString>& keys, int count)
{
    std::vector<int> found;
    for (int bar = 0; bar < std::min(count, model.BarCount()); ++bar)
        if (keys.contains(TrimTrailingWhite(model.Bar(bar).key[0]))) found.push_back(bar);
    return found;
}

void SetKey(CGanttModel& model, int bar, const QString& key, int row = 0)
{
    model.SetBar(bar, row, 0, 60, QString(), 0, 0, key, QString(), QString(), QString());
}

TEST(GanttModel, BarsWithSeveralKeysAreTheBarsWhoseCutKeyIsOne)
{
    // Keys that share a length and their last characters with a wanted one,
    // a wanted key with trailing blanks, and blank bars.
    const QString keys[] = {"SO0000527", "XO0000527", "SO0000527  ", "SO000527", "SO1000527", "Q1",
                            "Q1\t",      "",          "SO0000527",   "AQ1",      "Q11",       "ZZ0000527"};
    CGanttModel model;
    model.SetRowCount(3);
    model.SetBarCount(15);
    for (int i = 0; i < 12; ++i) SetKey(model, i, keys[i], i % 3);
    const QSet<QString> wanted{"SO0000527", "Q1"};
    const auto check = [&](const char* step, int count = 1000) {
        EXPECT_EQ(model.BarsWithKey1In(wanted, count), EveryBarWithKey(model, wanted, count)) << step;
    };
    EXPECT_EQ(model.BarsWithKey1In(wanted, 1000), (std::vector<int>{0, 2, 5, 6, 8})) << "first";
    check("only the first six bars", 6);
    EXPECT_EQ(model.BarsWithKey1In(QSet<QString>{QString()}, 1000), (std::vector<int>{7, 12, 13, 14})) << "blank bars";

    model.DeleteBars({1, 2, 9});
    check("after deleting three");
    SetKey(model, 0, "Q1");
    SetKey(model, 3, "SO0000527");
    check("after keys changed");
    model.SetRowCount(2);  // the bars of row 2 go
    check("after removing a row");
    model.SetBarCount(5);
    check("after shrinking");
    model.SetBarCount(9);
    SetKey(model, 8, "Q1 ");
    check("after growing");
    EXPECT_EQ(model.BarsWithKey1In(QSet<QString>{}, 1000), std::vector<int>{});
    model.ClearBars();
    EXPECT_EQ(model.BarsWithKey1In(wanted, 1000), std::vector<int>{});
}

TEST(GanttModel, DeletedBarsRenumberTheRestAndNewBarsStartBlank)
{
    CGanttModel model;
    model.SetRowCount(2);
    model.SetBarCount(6);
    for (int i = 0; i < 6; ++i) {
        model.SetBar(i, i % 2, 10 * i, 10 * i + 5, QString::number(i), i, 0, "K" + QString::number(i), "B", "C", "D");
        model.SetBarActive(i, true);
        model.SetBarGroup(i, 100 + i);
    }
    const auto origins = [&] {
        std::vector<int> from;
        for (int b = 0; b < model.BarCount(); ++b) from.push_back(model.Bar(b).text5.toInt());
        return from;
    };

    model.DeleteBars({1, 4});
    EXPECT_EQ(origins(), (std::vector<int>{0, 2, 3, 5}));
    for (int b = 0; b < model.BarCount(); ++b) {
        const int i = origins()[static_cast<std::size_t>(b)];
        const SGanttBar& bar = model.Bar(b);
        EXPECT_EQ(bar.row, i % 2);
        EXPECT_EQ(bar.start, 10 * i);
        EXPECT_EQ(bar.group, 100 + i);
        EXPECT_EQ(bar.key[0], "K" + QString::number(i));
        EXPECT_TRUE(bar.active);
    }
    EXPECT_EQ(model.BarsOfRow(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(model.BarsOfRow(1), (std::vector<int>{2, 3}));

    // The places the deleted bars held are used again, blank.
    model.SetBarCount(7);
    for (int b = 4; b < 7; ++b) {
        const SGanttBar& bar = model.Bar(b);
        EXPECT_EQ(bar.row, -1) << b;
        EXPECT_FALSE(bar.active) << b;
        EXPECT_EQ(bar.group, 0) << b;
        EXPECT_TRUE(bar.text5.isEmpty() && bar.key[0].isEmpty() && bar.key[3].isEmpty()) << b;
    }
    model.SetBar(5, 1, 70, 75, "new", 0, 0, "K6", {}, {}, {});
    EXPECT_EQ(model.BarsOfRow(1), (std::vector<int>{2, 3, 5}));

    model.SetRowCount(1);  // row 1's bars go, the new one with them
    EXPECT_EQ(origins(), (std::vector<int>{0, 2, 0, 0}));
    EXPECT_EQ(model.Bar(1).key[0], "K2");
    EXPECT_EQ(model.BarsOfRow(0), (std::vector<int>{0, 1}));

    model.SetBarCount(0);  // every bar goes, as on a reload
    EXPECT_TRUE(model.BarsOfRow(0).empty());
    model.SetBarCount(2);
    EXPECT_EQ(model.Bar(0).row, -1);
    EXPECT_TRUE(model.Bar(1).key[0].isEmpty());
    EXPECT_TRUE(model.BarsOfRow(0).empty());
}

TEST(GanttModel, IndexesBuiltBeforeADeletionFollowTheNewNumbers)
{
    // Row 0 holds bars on both sides of the deleted one, row 1 the deleted
    // one itself, row 2 only bars above it.
    CGanttModel model;
    model.SetRowCount(3);
    model.SetBarCount(6);
    const int rowOf[] = {0, 1, 1, 1, 0, 2};
    for (int i = 0; i < 6; ++i) {
        model.SetBar(i, rowOf[i], 10 * i, 10 * i + 5, QString(), 0, 0, i % 2 ? "odd" : "even", {}, {}, {});
        model.SetBarActive(i, true);
    }
    const auto inWindow = [&](int row) {
        std::vector<int> out;
        model.BarsInWindow(row, 0, 100, out);
        return out;
    };
    for (int row = 0; row < 3; ++row) inWindow(row);
    EXPECT_EQ(model.BarsWithKey1(u"even"), (std::vector<int>{0, 2, 4}));  // the key index, built now
    model.DeleteBars({2});
    EXPECT_EQ(inWindow(0), (std::vector<int>{0, 3}));
    EXPECT_EQ(inWindow(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(inWindow(2), (std::vector<int>{4}));
    EXPECT_EQ(model.BarsWithKey1(u"even"), (std::vector<int>{0, 3}));
    EXPECT_EQ(model.BarsWithKey1(u"odd"), (std::vector<int>{1, 2, 4}));
}

} // namespace
