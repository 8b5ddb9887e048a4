// The board view in the real main window on the demo database with the ERP
// stand-in in model mode: what a planner's mouse and menus do, and that
// none of it writes or calls the ERP.
#include "support/board_e2e.h"

#include "commands/action_codes.h"
#include "commands/action_table.h"
#include "commands/board_strings.h"
#include "dialogs/find_dlg.h"
#include "records/view_type.h"
#include "res/command_ids.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <set>

namespace {

QAction* Item(const QMenu& menu, int id)
{
    for (QAction* a : menu.actions()) {
        if (a->menu()) {
            if (QAction* inner = Item(*a->menu(), id)) return inner;
        } else if (a->data().toInt() == id) {
            return a;
        }
    }
    return nullptr;
}

class BoardViewEndToEnd : public testsupport::BoardEndToEnd {
protected:
    void SetUp() override
    {
        BoardEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        Show(kOrdersByEngineer);
        ClearErpCalls();
        m_shown = MarkWrites();
    }
    // Nothing the board view does here writes or asks the ERP.
    void ExpectNothingWrittenNorAsked()
    {
        EXPECT_TRUE(NothingWrittenSince(m_shown));
        EXPECT_TRUE(ErpCalls().empty()) << ::testing::PrintToString(ErpCalls());
    }
    SWriteMark m_shown;
};

} // namespace

TEST_F(BoardViewEndToEnd, TheMenuOfAReleasedInterruptedOrderLeadsToAnOverlappingOne)
{
    const int released = FindBar("XR1");
    const int overlapping = FindBar("XR2");
    ASSERT_GE(released, 0);
    ASSERT_GE(overlapping, 0);
    MarkInterrupted("XR1");
    QMenu menu;
    RightClickMenu(released, menu);
    EXPECT_EQ(View().m_nSelectedBar, released);
    ASSERT_NE(Item(menu, ID_ACTIONS_REMOVE_INTERRUPTION), nullptr);
    EXPECT_TRUE(Item(menu, ID_ACTIONS_REMOVE_INTERRUPTION)->isEnabled());
    EXPECT_FALSE(Item(menu, ID_ACTIONS_INTERRUPT)->isEnabled());
    QMenu* overlapped = menu.findChild<QMenu*>("overlapped");
    ASSERT_NE(overlapped, nullptr);
    QStringList texts;
    for (QAction* a : overlapped->actions()) texts << a->text().trimmed();
    EXPECT_TRUE(texts.contains("XR1")) << texts.join(",").toStdString();
    ASSERT_TRUE(texts.contains("XR2")) << texts.join(",").toStdString();

    // Picking the other order: the board scrolls to it and selects it.
    Board().SetScaleStart(0, QStringLiteral("2024-03-08 08:00:00"));
    QAction* pick = overlapped->actions()[static_cast<int>(texts.indexOf("XR2"))];
    View().OnCommand(pick->data().toInt());
    EXPECT_EQ(View().m_nSelectedBar, overlapping);
    EXPECT_EQ(Board().GetStyleEffect(Board().GetBarStyle(overlapping)), 11);
    EXPECT_EQ(Board().GetScaleStart(0), QStringLiteral("2024-03-05 11:00:00"));
    EXPECT_EQ(View().m_nSelectedRow, Board().GetBarRow(overlapping));
    ExpectNothingWrittenNorAsked();
}

TEST_F(BoardViewEndToEnd, ClicksSelectTheBarAndTheRowAndADraggedBarGoesBack)
{
    const int bar = FindBar("XR2");
    ASSERT_GE(bar, 0);
    Click(bar);
    EXPECT_EQ(View().m_nSelectedBar, bar);
    EXPECT_EQ(Board().GetStyleEffect(Board().GetBarStyle(bar)), 11);
    EXPECT_EQ(View().m_dtTarget, m_now);
    EXPECT_EQ(Frame().IsListViewActive(), 0);
    // The Actions menu follows the selection once its handlers exist.
    EXPECT_FALSE(Frame().Command(ID_ACTIONS_CUT)->isEnabled());

    const int row = Board().GetBarRow(bar);
    QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, Board().RowTop(row) + Board().RowHeightPx() / 2));
    EXPECT_EQ(View().m_nSelectedBar, bar);
    EXPECT_EQ(View().m_nSelectedRow, row);

    // A drag to the next row answered No: shown while dragging, put back on
    // release because nothing may change that the ERP did not accept.
    const QString start = Board().GetBarStart(bar);
    const QPoint from = BarPoint(bar);
    m_script.AnswerNextMessage(ui::kIdNo);
    Press(bar);
    const QPoint to(from.x() + 60, from.y() + Board().RowHeightPx());
    for (int step = 1; step <= 4; ++step) MoveTo(from + (to - from) * step / 4);
    Release(to);
    EXPECT_EQ(Board().GetBarRow(bar), row);
    EXPECT_EQ(Board().GetBarStart(bar), start);
    ExpectNothingWrittenNorAsked();
}

TEST_F(BoardViewEndToEnd, AllowedActionsOfRecordsFromTheDatabase)
{
    struct SCase {
        const char* orno;
        int viewType;
        int acln;
        unsigned code;
        bool allowed;
    };
    const SCase cases[] = {
        {"XR1", kOrdersByEngineer, -1, kActionRemoveInterruption, true},
        {"XR1", kOrdersByEngineer, -1, kActionInterrupt, false},
        {"XR2", kOrdersByEngineer, -1, kActionRelease, true},
        {"XC1", kOrdersByEngineer, -1, kActionCut, false},
        {"XC1", kOrdersByEngineer, -1, kActionUnassign, false},
        {"XJ1", kActivitiesByEngineer, 10, kActionCut, true},       // rejected after delivery
        {"XJ1", kActivitiesByEngineer, 10, kActionUnassign, false},
        {"XC1", kActivitiesByEngineer, 10, kActionCut, false},      // accepted, with actual times
    };
    int shown = -1;
    for (const SCase& c : cases) {
        if (c.viewType != shown) {
            Show(shown = c.viewType);
            if (shown == kOrdersByEngineer) MarkInterrupted("XR1");
        }
        const int bar = FindBar(c.orno, c.acln);
        ASSERT_GE(bar, 0) << c.orno;
        View().OnBarClick(bar);
        EXPECT_EQ(AllowedBy(*ActionRowByCode(c.code), View().AllowedActions()), c.allowed) << c.orno << " " << c.code;
    }
    // Two engineers on one activity: a bar in each of their rows.
    const int first = FindBar("XT1", 10);
    ASSERT_GE(first, 0);
    std::set<int> rows;
    for (int bar : Board().BarsWithKey1("XT1")) rows.insert(Board().GetBarRow(bar));
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(BoardViewEndToEnd, FindSelectsABoardBarAndCloses)
{
    const int bar = FindBar("XR2");
    ASSERT_GE(bar, 0);
    bool typed = false;
    // The planner types into the dialog once it is up.
    QTimer planner;
    QObject::connect(&planner, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = qobject_cast<CFindDlg*>(w);
            if (!dlg || !dlg->isVisible()) continue;
            if (typed) {
                dlg->done(QDialog::Rejected);  // still open: the search failed
                continue;
            }
            typed = true;
            dlg->findChild<QLineEdit*>("key1")->setText("xr2");
            dlg->findChild<QAbstractButton*>("ok")->click();
        }
    });
    planner.start(50);
    Frame().OnFind();
    planner.stop();
    EXPECT_TRUE(typed);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(View().m_nSelectedBar, bar);
    EXPECT_TRUE(m_script.MessageIds().empty()) << ::testing::PrintToString(m_script.MessageIds());
}

// The planner works in the queue, then finds an order on the board: the
// Actions and their shortcuts now act on the bar Find selected.
TEST_F(BoardViewEndToEnd, AfterFindTheActionsActOnTheFoundBarNotOnTheQueue)
{
    ASSERT_GT(Queue().GetItemCount(), 0);
    // The planner's window has the keyboard, so a click gives the queue the focus.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ClickQueueRow(0);
    ASSERT_EQ(Frame().IsListViewActive(), 1);
    const int bar = FindBar("XR2");
    ASSERT_GE(bar, 0);
    QTimer planner;
    QObject::connect(&planner, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = qobject_cast<CFindDlg*>(w);
            if (!dlg || !dlg->isVisible()) continue;
            dlg->findChild<QLineEdit*>("key1")->setText("XR2");
            dlg->findChild<QAbstractButton*>("ok")->click();
        }
    });
    planner.start(50);
    Frame().OnFind();
    planner.stop();
    QCoreApplication::processEvents();
    ASSERT_EQ(View().m_nSelectedBar, bar);

    EXPECT_EQ(Frame().IsListViewActive(), 0);
    Frame().UpdateCommandUI();
    QAction* unassign = Frame().Command(ID_ACTIONS_UNASSIGN);
    ASSERT_TRUE(unassign->isEnabled());
    unassign->trigger();
    EXPECT_TRUE(Bars("XR2").empty());
    EXPECT_GE(QueueRow("XR2"), 0);
    EXPECT_EQ(Scalar("SELECT trim(emno) FROM tssoc200 WHERE orno = 'XR2'"), "");
    EXPECT_TRUE(m_script.MessageIds().empty()) << ::testing::PrintToString(m_script.MessageIds());
}

TEST_F(BoardViewEndToEnd, TheDispatcherRunsWhatIsBuiltAndNothingElse)
{
    std::vector<std::string> progress;
    Frame().m_dialogs.orderProgress = [&progress](const COrderRecord& order) { progress.push_back(QString::fromStdString(order.orno).trimmed().toStdString()); };
    View().OnBarClick(FindBar("XR2"));
    for (unsigned code : {0u, 35u, 200u}) Frame().DoAction(code);
    EXPECT_TRUE(progress.empty());
    Frame().DoAction(kActionOrderProgress);
    EXPECT_EQ(progress, std::vector<std::string>{"XR2"});
    Frame().UpdateCommandUI();
    EXPECT_FALSE(Frame().Command(ID_ACTIONS_PASTE)->isEnabled());
    // Built and allowed by the selected planned order.
    for (int id : {ID_ACTIONS_RELEASE, ID_START_ORDER_DETAILS}) EXPECT_TRUE(Frame().Command(id)->isEnabled()) << id;
    ExpectNothingWrittenNorAsked();
}

// With SKEDRA_SCREENSHOT_DIR set: the picture of the board with a bar
// selected and its context menu open (docs/screenshots/board-context-menu.png).
TEST_F(BoardViewEndToEnd, PictureOfTheContextMenu)
{
    const char* dir = std::getenv("SKEDRA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "SKEDRA_SCREENSHOT_DIR not set";
    const int bar = FindBar("XR1");
    ASSERT_GE(bar, 0);
    MarkInterrupted("XR1");
    Click(bar);
    Board().SetScaleStart(0, QStringLiteral("2024-03-05 07:00:00"));
    QCoreApplication::processEvents();
    QMenu menu;
    RightClickMenu(bar, menu);
    Board().SetScaleStart(0, QStringLiteral("2024-03-05 07:00:00"));
    QCoreApplication::processEvents();
    QTest::qWait(200);
    menu.adjustSize();
    QPixmap image = Frame().grab();
    QPainter painter(&image);
    const QPoint where = Board().viewport()->mapTo(&Frame(), Board().BarRect(bar).center());
    painter.drawPixmap(where, menu.grab());
    if (QMenu* overlapped = menu.findChild<QMenu*>("overlapped")) {
        overlapped->adjustSize();
        const QRect item = menu.actionGeometry(overlapped->menuAction());
        painter.drawPixmap(where + QPoint(menu.width() - 4, item.top()), overlapped->grab());
    }
    painter.end();
    EXPECT_TRUE(image.save(QString::fromUtf8(dir) + "/board-context-menu.png"));
}
