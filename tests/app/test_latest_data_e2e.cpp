// Get Latest Data against Reload All Data on the demo database with the ERP
// stand-in in model mode: after another planner's move, the incremental
// refresh shows what a full reload shows.
#include "support/board_e2e.h"

#include "app/availability_bar.h"
#include "commands/action_codes.h"
#include "queue/list_ctrl_view.h"
#include "records/view_type.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class LatestDataEndToEnd : public testsupport::BoardEndToEnd {
protected:
    // Each bar as its order, its row's engineer and its start; then each
    // order of the queue list.
    static std::vector<std::string> Shown(SSecondBoard& board)
    {
        std::vector<std::string> shown;
        CSchedBoardCtrl& b = board.Board();
        for (int bar = 0; bar < b.GetBarCount(); ++bar)
            shown.push_back(b.GetBarKey(bar).trimmed().toStdString() + " on "
                            + b.GetRowKey(b.GetBarRow(bar)).trimmed().toStdString() + " at "
                            + b.GetBarStart(bar).toStdString());
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> queued;
        for (const COrderRecord& order : board.doc->m_queueOrders)
            queued.push_back("queued " + QString::fromStdString(order.orno).trimmed().toStdString());
        std::sort(queued.begin(), queued.end());
        shown.insert(shown.end(), queued.begin(), queued.end());
        return shown;
    }
    static size_t BarsOf(SSecondBoard& board, const char* orno, const char* emno)
    {
        size_t n = 0;
        for (int bar : board.Board().BarsWithKey1(QString::fromLatin1(orno)))
            n += board.Board().GetRowKey(board.Board().GetBarRow(bar)).trimmed() == QLatin1String(emno);
        return n;
    }
};

} // namespace

// The other planner keeps to Rotterdam, the centre of engineer E00002, and
// so sees none of Amsterdam's orders. This planner moves Amsterdam's XR2 to
// E00002 and then on to E00003 of Utrecht: after each move the other
// planner's Get Latest Data shows XR2 where a reload shows it, on E00002's
// row and then nowhere.
TEST_F(LatestDataEndToEnd, AnOrderOfAnotherCentreFollowsItsEngineerAsAReloadShowsIt)
{
    Show(kOrdersByEngineer);
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(other);
    other->doc->m_settings.scse = "^RTM";
    other->frame->OnReloadAllData();
    ASSERT_GE(other->Board().FindEngineerRow("E00002"), 0);
    ASSERT_LT(other->Board().FindEngineerRow("E00001"), 0);
    ASSERT_TRUE(other->Board().BarsWithKey1(QStringLiteral("XR2")).empty());

    struct SStep {
        const char* emno;
        CDateTime start;
        size_t onE00002;
    };
    const SStep steps[] = {{"E00002", CDateTime(2024, 3, 5, 14, 0, 0), 1}, {"E00003", CDateTime(2024, 3, 5, 8, 0, 0), 0}};
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.emno);
        DragBar(FindBar("XR2"), Board().FindEngineerRow(step.emno), step.start);
        ASSERT_EQ(QString::fromStdString(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR2'")).trimmed().toStdString(),
                  step.emno);

        other->frame->OnGetLatestData();
        EXPECT_EQ(BarsOf(*other, "XR2", "E00002"), step.onE00002);
        const std::vector<std::string> refreshed = Shown(*other);
        other->frame->OnReloadAllData();
        EXPECT_EQ(refreshed, Shown(*other));
    }
    EXPECT_EQ(other->frame->m_bBusy, 0);
}

// The observing planner's selection after Get Latest Data took XR2's bar
// off and laid it in on its new row: one on another order's bar stays on
// that bar, one on XR2's bar moves to XR2's new bar, highlight and all.
TEST_F(LatestDataEndToEnd, TheSelectionStaysOnItsOrderWhenItsBarComesBack)
{
    Show(kOrdersByEngineer);
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(other);
    other->frame->OnReloadAllData();
    CSchedBoardCtrl& board = other->Board();
    const auto barOf = [&board](const QString& orno) {
        const std::vector<int> bars = board.BarsWithKey1(orno);
        return bars.size() == 1 ? bars.front() : -1;
    };
    const auto selectedOrder = [&] {
        const int bar = other->View().SelectedBar();
        return bar < 0 ? QString() : board.GetBarKey(bar).trimmed();
    };
    const int xr2 = barOf(QStringLiteral("XR2"));
    ASSERT_GE(xr2, 0);
    // A bar after XR2's: its index moves down when XR2's goes.
    ASSERT_GT(board.GetBarCount(), xr2 + 1);
    const QString later = board.GetBarKey(xr2 + 1).trimmed();
    ASSERT_EQ(barOf(later), xr2 + 1);
    other->View().OnBarClick(xr2 + 1);
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    other->frame->OnGetLatestData();
    EXPECT_EQ(other->View().SelectedBar(), barOf(later));
    EXPECT_EQ(selectedOrder(), later);

    other->View().OnBarClick(barOf(QStringLiteral("XR2")));
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 8, 0, 0));
    other->frame->OnGetLatestData();
    const int moved = barOf(QStringLiteral("XR2"));
    ASSERT_GE(moved, 0);
    EXPECT_EQ(board.GetRowKey(board.GetBarRow(moved)).trimmed(), QStringLiteral("E00003"));
    EXPECT_EQ(other->View().SelectedBar(), moved);
    EXPECT_EQ(board.m_nSelectedBar, moved);
}

// Another planner moves XR2; while the observing planner's Get Latest Data
// reads the changed orders, after it has read their keys, a third change
// moves a planned order of E00001 an hour on. Every order keeps exactly one
// bar, and the next run shows that order where a reload shows it.
TEST_F(LatestDataEndToEnd, AnOrderChangedWhileTheRunReadsKeepsOneBar)
{
    Show(kOrdersByEngineer);
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(other);
    other->frame->OnReloadAllData();
    const std::string later = QString::fromStdString(Scalar("SELECT min(orno) FROM tssoc200 WHERE emno = 'E00001' "
                                                            "AND osta = 10 AND orno LIKE 'SO%'"))
                                  .trimmed()
                                  .toStdString();
    ASSERT_EQ(BarsOf(*other, later.c_str(), "E00001"), 1u);
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));

    bool moved = false;
    other->doc->m_data.SetStatementObserver([&](const std::string& sql) {
        if (moved || sql.find("SELECT DISTINCT tssoc200_audit.orno") == std::string::npos) return;
        moved = Exec("UPDATE tssoc200 SET pstm = pstm + interval '1 hour', pftm = pftm + interval '1 hour' "
                     "WHERE orno = '" +
                     later + "'") &&
                Exec("INSERT INTO tssoc200_audit SELECT '" + later + "', max(time), 'U' FROM tssoc200_audit");
    });
    other->frame->OnGetLatestData();
    other->doc->m_data.SetStatementObserver(nullptr);
    ASSERT_TRUE(moved);
    std::vector<QString> keys;
    for (int bar = 0; bar < other->Board().GetBarCount(); ++bar)
        keys.push_back(other->Board().GetBarKey(bar).trimmed());
    std::sort(keys.begin(), keys.end());
    const auto twice = std::adjacent_find(keys.begin(), keys.end());
    EXPECT_TRUE(twice == keys.end()) << twice->toStdString() << " drawn twice";
    EXPECT_EQ(BarsOf(*other, "XR2", "E00002"), 1u);

    other->frame->OnGetLatestData();
    const std::vector<std::string> refreshed = Shown(*other);
    other->frame->OnReloadAllData();
    EXPECT_EQ(refreshed, Shown(*other));
    EXPECT_EQ(other->frame->m_bBusy, 0);
}

namespace {

struct SViewCase {
    int viewType;
    bool narrowed;
};

std::string CaseName(const ::testing::TestParamInfo<SViewCase>& info)
{
    static const char* const names[] = {"OrdersByEngineer",    "OrdersByConfiguration",  "ActivitiesByEngineer",
                                        "ActivitiesByObjects", "PlannedByConfiguration", "PlannedByObjects",
                                        "ActivitiesByOrder"};
    return std::string(names[info.param.viewType]) + (info.param.narrowed ? "Narrowed" : "All");
}

class LatestDataEveryView : public testsupport::BoardEndToEnd, public ::testing::WithParamInterface<SViewCase> {
protected:
    // The view as a planner sees it: each bar as its keys, its row's keys
    // and its times; then, in the views with a queue, each queue row, with
    // every column under its title.
    static std::vector<std::string> Dump(SSecondBoard& board)
    {
        std::vector<std::string> bars;
        CSchedBoardCtrl& b = board.Board();
        for (int bar = 0; bar < b.GetBarCount(); ++bar) {
            const int row = b.GetBarRow(bar);
            bars.push_back(
                b.GetBarKey(bar).trimmed().toStdString() + "/" + b.GetBarKey2(bar).trimmed().toStdString() + " on " +
                (b.GetRowKey(row) + "|" + b.GetRowKey2(row) + "|" + b.GetRowKey3(row)).trimmed().toStdString() + " " +
                b.GetBarStart(bar).toStdString() + " - " + b.GetBarFinish(bar).toStdString());
        }
        std::sort(bars.begin(), bars.end());
        if (!IsEngineerView(board.frame->m_nViewType)) return bars;
        std::vector<std::string> rows;
        CListCtrlView& queue = *board.frame->findChild<CListCtrlView*>("queueView");
        for (int row = 0; row < queue.GetItemCount(); ++row) {
            std::string shown = "queued " + QString::fromStdString(queue.GetItemText(row, 2)).trimmed().toStdString() +
                                "/" + QString::fromStdString(queue.GetItemText(row, 3)).trimmed().toStdString();
            for (int column = 0; column < queue.GetColumnCount(); ++column)
                shown += " | " + queue.GetColumnTitle(column) + ": " + queue.GetItemText(row, column);
            rows.push_back(shown);
        }
        std::sort(rows.begin(), rows.end());
        bars.insert(bars.end(), rows.begin(), rows.end());
        return bars;
    }

    // The observing planner's view, narrowed to Amsterdam or showing every
    // centre; Activities by Order shows XR2, its queue narrowed to that order
    // and, unless narrowed, its board to no centre.
    std::unique_ptr<SSecondBoard> OpenObserver(const SViewCase& c)
    {
        const bool byOrder = c.viewType == kActivitiesByOrder;
        std::unique_ptr<SSecondBoard> other = OpenSecondBoard(byOrder ? kOrdersByConfiguration : c.viewType);
        if (!other) return nullptr;
        if (byOrder) {
            other->frame->m_workOrder.orno = "XR2";
            other->frame->OnViewActivitiesByOrder();
            if (!c.narrowed) other->doc->m_settings.scse.clear();
        } else {
            other->doc->m_settings.scse = c.narrowed ? "^AMS" : "";
        }
        other->frame->OnReloadAllData();
        other->frame->m_wndAvailabilityBar->SetPeriod(other->doc->m_settings.pbst, other->doc->m_settings.pbet);
        QCoreApplication::processEvents();
        return other;
    }

    void Select(int bar)
    {
        ASSERT_GE(bar, 0);
        Frame().SetActivePane(0);
        View().OnBarClick(bar);
    }
    std::string First(const std::string& sql) { return QString::fromStdString(Scalar(sql)).trimmed().toStdString(); }
};

} // namespace

// Another planner moves, pastes and unassigns orders and activities of
// several centres; each view's Get Latest Data then shows what its Reload All
// Data shows, with the selection narrowed to one centre and with none.
TEST_P(LatestDataEveryView, ShowsWhatAReloadShowsAfterAnotherPlannersChanges)
{
    const SViewCase c = GetParam();
    std::unique_ptr<SSecondBoard> other = OpenObserver(c);
    ASSERT_TRUE(other);
    ASSERT_EQ(other->frame->m_nViewType, c.viewType);

    // Orders: XR2 of Amsterdam moved to Rotterdam's engineer, a planned order
    // of Amsterdam unassigned, an unplanned one of Rotterdam pasted on
    // Amsterdam's engineer.
    Show(kOrdersByEngineer);
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    ASSERT_EQ(First("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    const std::string unassigned = First("SELECT min(orno) FROM tssoc200 WHERE emno = 'E00001' AND osta = 10 AND "
                                         "cwoc = 'AMS' AND orno LIKE 'SO%'");
    ASSERT_FALSE(unassigned.empty());
    Select(FindBar(unassigned));
    Frame().DoAction(kActionUnassign);
    ASSERT_EQ(First("SELECT emno FROM tssoc200 WHERE orno = '" + unassigned + "'"), "");
    const std::string pasted = First("SELECT min(orno) FROM tssoc200 WHERE osta = 5 AND cwoc = 'RTM'");
    ASSERT_FALSE(pasted.empty());
    ClickQueueRow(QueueRow(pasted));
    Frame().SetActivePane(1);
    Frame().DoAction(kActionCut);
    RightClickRow(Board().FindEngineerRow("E00001"), CDateTime(2024, 3, 6, 9, 0, 0));
    Frame().SetActivePane(0);
    Frame().DoAction(kActionPaste);
    ASSERT_EQ(First("SELECT emno FROM tssoc200 WHERE orno = '" + pasted + "'"), "E00001");

    // Activities: XT2's line of Rotterdam's engineer moved to Utrecht's, and
    // an activity of a Rotterdam order unassigned.
    Show(kActivitiesByEngineer);
    DragBar(BarOfEngineer("XT2", "E00002", 10), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 7, 9, 0, 0));
    ASSERT_EQ(First("SELECT count(*) FROM tssoc206 WHERE orno = 'XT2' AND emno = 'E00003'"), "1");
    const std::string freed = First("SELECT min(orno) FROM tssoc206 WHERE emno = 'E00002' AND orno LIKE 'SO%' AND "
                                    "orno IN (SELECT orno FROM tssoc200 WHERE cwoc = 'RTM' AND osta = 10)");
    ASSERT_FALSE(freed.empty());
    Select(BarOfEngineer(freed, "E00002", 10));
    Frame().DoAction(kActionUnassign);
    ASSERT_EQ(First("SELECT count(*) FROM tssoc206 WHERE orno = '" + freed + "' AND acln = 10"), "0");

    other->frame->OnGetLatestData();
    const std::vector<std::string> refreshed = Dump(*other);
    other->frame->OnReloadAllData();
    EXPECT_EQ(refreshed, Dump(*other));
    EXPECT_EQ(other->frame->m_bBusy, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SevenViews, LatestDataEveryView,
    ::testing::Values(SViewCase{kOrdersByEngineer, false}, SViewCase{kOrdersByEngineer, true},
                      SViewCase{kOrdersByConfiguration, false}, SViewCase{kOrdersByConfiguration, true},
                      SViewCase{kActivitiesByEngineer, false}, SViewCase{kActivitiesByEngineer, true},
                      SViewCase{kActivitiesByObjects, false}, SViewCase{kActivitiesByObjects, true},
                      SViewCase{kPlannedActivitiesByConfiguration, false},
                      SViewCase{kPlannedActivitiesByConfiguration, true}, SViewCase{kPlannedActivitiesByObjects, false},
                      SViewCase{kPlannedActivitiesByObjects, true}, SViewCase{kActivitiesByOrder, false},
                      SViewCase{kActivitiesByOrder, true}),
    CaseName);
