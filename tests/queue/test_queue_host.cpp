// The queue view over the main window's host: the document's lists and
// settings, the frame's view type, busy count, pane flags and commands.
#include "app/frame_fixture.h"
#include "app/frame_queue_host.h"
#include "commands/action_table.h"
#include "queue/list_ctrl_view.h"
#include "queue/queue_list_ctrl.h"
#include "queue/queue_ids.h"
#include "support/record_builders.h"

#include <QAction>
#include <gtest/gtest.h>

using testsupport::OrderRecord;

namespace {

struct HostFixture : CFrameFixture {
    CFrameQueueHost host{doc, *frame};
    CListCtrlView view{host};
};

TEST(QueueHost, ViewReadsTheDocumentAndTheFrame)
{
    HostFixture f;
    f.doc.m_nErpVersion = 6;
    f.doc.m_nPlanningMethod = 10;
    f.doc.m_settings.dspr = 1;
    f.doc.m_settings.dsuo = "0";
    f.doc.m_queueOrders.Add(OrderRecord("B", {.osta = 5}));
    f.doc.m_queueOrders.Add(OrderRecord("A", {.osta = 15}));
    f.frame->m_nViewType = 0;
    f.view.SetupColumns(0);
    f.view.SetupOrderColumns();
    f.view.FillOrders();
    EXPECT_EQ(f.view.GetColumnCount(), 37);  // the document's ERP version
    EXPECT_EQ(f.view.GetColumnTitle(21), "Order Duration()");  // no ERP: no unit
    ASSERT_EQ(f.view.GetItemCount(), 2);
    EXPECT_EQ(f.view.GetItemText(0, 2), "A");  // sorted by the document's settings
    EXPECT_EQ(f.view.GetImageColour(f.view.GetItemImage(0, 0)), f.doc.m_settings.crlo);

    f.view.List()->SelectRow(1);
    EXPECT_TRUE(f.view.AllowedActions().release);
    EXPECT_FALSE(f.view.PasteOffered());
    EXPECT_EQ(f.frame->m_bBusy, 0);

    // The user settings' Save takes the queue's column order.
    EXPECT_EQ(f.view.GetOrderColumnOrder(), f.doc.m_settings.orpo.substr(0, 74));
}

TEST(QueueHost, ActionsAndFrameCommands)
{
    HostFixture f;
    // The queue's planning items run the main window's one action of each
    // command (here without the window's dispatcher behind it).
    for (const SActionRow& row : ActionTable())
        EXPECT_EQ(f.host.PlanningAction(row.id), f.frame->PlanningAction(row.id)) << row.id;
    EXPECT_EQ(f.host.PlanningAction(ID_SHOW_GANTT), nullptr);
    std::vector<int> ran;
    for (int id : {ID_ACTIONS_RELEASE, ID_OPTIONS_ORDER_PROGRESS}) {
        QAction* command = f.frame->PlanningAction(id);
        ASSERT_NE(command, nullptr);
        QObject::disconnect(command, &QAction::triggered, f.frame.get(), nullptr);
        QObject::connect(command, &QAction::triggered, [&ran, id] { ran.push_back(id); });
    }
    f.view.OnCommand(ID_ACTIONS_RELEASE);
    f.view.OnCommand(ID_OPTIONS_ORDER_PROGRESS);
    EXPECT_EQ(ran, (std::vector<int>{ID_ACTIONS_RELEASE, ID_OPTIONS_ORDER_PROGRESS}));

    // Show Gantt runs the frame's own command.
    int shown = 0;
    QAction* gantt = f.frame->Command(ID_SHOW_GANTT);
    if (gantt) {
        gantt->setEnabled(true);  // a disabled command does not run
        QObject::connect(gantt, &QAction::triggered, [&shown] { ++shown; });
        f.view.OnCommand(ID_ORDER_ACTIVITY_SHOW_GANTT);
        EXPECT_EQ(shown, 1);
    }

    f.doc.m_filters.Add(CFilterItem{0, 1, "Mine"});
    f.doc.m_nCurrentFilter = 0;
    EXPECT_EQ(f.host.FilterNames(), std::vector<std::string>{"Mine"});
    EXPECT_EQ(f.host.CurrentFilter(), 0);
    EXPECT_FALSE(f.host.ClipboardOffers("VRQ 2.1 OBE"));
    f.frame->m_bQueueFlashing = 1;
    EXPECT_TRUE(f.host.FlashingActive());
}

} // namespace
