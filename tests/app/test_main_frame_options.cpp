// The main window's option and dialog commands and their enable state over
// recorders: which commands each view type and ERP version offers, the
// splitter switches, Save, the colour procedures, Order Progress, Modify
// User Settings, View Planned Progress, the reloads that keep the view, and
// the synchroniser's status pane.
#include "app/dlg_host_progress.h"
#include "app/frame_ids.h"
#include "app/splitter_wnd_ex.h"
#include "app/status_bar.h"
#include "frame_fixture.h"
#include "res/command_ids.h"
#include "temp_dir.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

bool Logged(const CLog& log, const std::string& entry) { return std::find(log.begin(), log.end(), entry) != log.end(); }

class FrameOptions : public ::testing::Test {
protected:
    CTempDir dir;  // the unopened database logs its errors here
    CFrameFixture f;

    void View(int viewType)
    {
        f.frame->m_nViewType = viewType;
        f.frame->UpdateCommandUI();
    }
    bool Enabled(int id) { return f.frame->Command(id)->isEnabled(); }
    bool Checked(int id) { return f.frame->Command(id)->isChecked(); }
};

TEST_F(FrameOptions, CommandStateOverTheViewTypesAndBothErpVersions)
{
    // Get Latest Data, Reload All Data, Reload Calendar, Save, Synchronize,
    // Capacity Calculator, Sort Unassigned View, Overtime Info, Show Gantt,
    // Show Unassigned Queue, View Planned Progress, Service Type.
    const int ids[] = {ID_GET_LATEST_DATA,
                       ID_RELOAD_ALL_DATA,
                       ID_RELOAD_CALENDAR,
                       ID_USER_SETTINGS_SAVE,
                       ID_SYNCHRONIZE_PLANNING_DATA,
                       ID_OPTIONS_CAPACITY_CALCULATOR,
                       ID_OPTIONS_SORT_UNASSIGNED_VIEW,
                       ID_OPTIONS_OVERTIME_INFO,
                       ID_SHOW_GANTT,
                       ID_SHOW_UNASSIGNED_QUEUE,
                       ID_VIEW_PLANNED_PROGRESS,
                       ID_COLOR_PROCEDURE_SERVICE_TYPE};
    struct Case { int erp; int view; const char* enabled; };
    const Case cases[] = {
        {5, 0, "111111111110"}, {5, 1, "110110000000"}, {5, 2, "111111111111"}, {5, 3, "110110000001"},
        {5, 4, "010110000001"}, {5, 5, "010110000001"}, {5, 6, "111011111111"},
        {6, 0, "111101111111"}, {6, 1, "110100000001"}, {6, 2, "111101111111"}, {6, 3, "110100000001"},
        {6, 4, "010100000000"}, {6, 5, "010100000000"}, {6, 6, "111001111111"},
    };
    for (const Case& c : cases) {
        f.doc.m_nErpVersion = c.erp;
        View(c.view);
        std::string got;
        for (int id : ids) got += Enabled(id) ? '1' : '0';
        EXPECT_EQ(got, c.enabled) << "ERP " << c.erp << ", view " << c.view;
    }
}

TEST_F(FrameOptions, ColourProcedureMarks)
{
    struct Case { int erp; int view; int crla; int prsh; const char* marks; };  // Status, 4 priorities, Service Type
    const Case cases[] = {
        {5, 2, 0, 10, "100000"}, {5, 2, 1, 20, "001000"}, {5, 2, 1, 40, "000010"}, {5, 2, 2, 10, "000001"},
        // Service Type is not offered: Status stands for it in the order views of version 5.
        {5, 0, 2, 10, "100000"}, {5, 1, 2, 10, "100000"}, {6, 4, 2, 10, "000000"}, {6, 0, 2, 10, "000001"},
    };
    for (const Case& c : cases) {
        f.doc.m_nErpVersion = c.erp;
        f.doc.m_settings.crla = c.crla;
        f.doc.m_settings.prsh = c.prsh;
        View(c.view);
        std::string got;
        for (int id :
             {ID_COLOR_PROCEDURE_STATUS, ID_PRIORITY_PLANNED_START_TIME, ID_PRIORITY_PLANNED_FINISH_TIME,
              ID_PRIORITY_LATEST_FINISH_TIME, ID_PRIORITY_EARLIEST_START_TIME, ID_COLOR_PROCEDURE_SERVICE_TYPE})
            got += Checked(id) ? '1' : '0';
        EXPECT_EQ(got, c.marks) << "ERP " << c.erp << ", view " << c.view << ", crla " << c.crla;
    }
}

TEST_F(FrameOptions, ShowGanttAndQueueKeepOneRowShown)
{
    View(0);
    f.frame->OnShowUnassignedQueue();
    f.frame->UpdateCommandUI();
    EXPECT_EQ(f.frame->m_wndSplitter->m_nHiddenRow, 1);
    EXPECT_EQ(f.frame->m_bQueueShown, 0);
    EXPECT_TRUE(Checked(ID_SHOW_GANTT));
    EXPECT_FALSE(Enabled(ID_SHOW_GANTT));  // the board is the only row left
    EXPECT_FALSE(Checked(ID_SHOW_UNASSIGNED_QUEUE));
    EXPECT_TRUE(Enabled(ID_SHOW_UNASSIGNED_QUEUE));
    f.frame->OnShowGantt();  // refused: the queue is hidden
    EXPECT_EQ(f.frame->m_wndSplitter->m_nHiddenRow, 1);
    f.frame->OnShowUnassignedQueue();
    EXPECT_EQ(f.frame->m_wndSplitter->m_nHiddenRow, -1);
    f.frame->OnShowGantt();
    EXPECT_EQ(f.frame->m_wndSplitter->m_nHiddenRow, 0);
    EXPECT_EQ(f.frame->m_bBoardShown, 0);
    f.frame->OnShowGantt();
    EXPECT_EQ(f.frame->m_wndSplitter->m_nHiddenRow, -1);
    EXPECT_EQ(f.frame->m_bBoardShown, 1);
}

TEST_F(FrameOptions, SaveStoresTheQueueColumnsViewAndTimescale)
{
    CUserSettings& s = f.doc.m_settings;
    s.orpo = s.acpo = "";
    f.frame->m_nTimescale = 3;
    View(0);
    f.frame->OnUserSettingsSave();
    ASSERT_EQ(f.data->written.size(), 1u);
    EXPECT_EQ(f.data->written[0].orpo, "0201");
    EXPECT_EQ(f.data->written[0].acpo, "");
    EXPECT_EQ(f.data->written[0].vidt, 0);
    EXPECT_EQ(f.data->written[0].vitt, 3);
    View(2);
    f.frame->OnUserSettingsSave();
    ASSERT_EQ(f.data->written.size(), 2u);
    EXPECT_EQ(f.data->written[1].acpo, "0302");
    EXPECT_EQ(f.data->written[1].vidt, 2);
    View(6);  // Activities by Order runs on settings of its own
    f.frame->OnUserSettingsSave();
    EXPECT_EQ(f.data->written.size(), 2u);
}

TEST_F(FrameOptions, ColourProcedureRecoloursBoardAndQueue)
{
    View(1);
    f.log.clear();
    f.frame->OnColorProcedureStatus();
    EXPECT_EQ(f.log, (CLog{"board.recolour 1"}));
    f.log.clear();
    f.frame->OnColorProcedureServiceType();  // by service type the queue follows in every view
    EXPECT_EQ(f.log, (CLog{"board.recolour 1", "queue.recolour 1"}));
    EXPECT_EQ(f.doc.m_settings.crla, 2);
    View(0);
    f.log.clear();
    f.frame->OnPriorityLatestFinishTime();
    EXPECT_EQ(f.log, (CLog{"board.recolour 0", "queue.recolour 0"}));
    EXPECT_EQ(f.doc.m_settings.crla, 1);
    EXPECT_EQ(f.doc.m_settings.prsh, 30);
    EXPECT_TRUE(f.data->written.empty());  // in memory until Save
}

TEST_F(FrameOptions, OrderProgressTakesTheSelectedOrder)
{
    std::vector<std::string> shown;
    f.frame->m_dialogs.orderProgress = [&](const COrderRecord& order) { shown.push_back(order.orno); };
    View(0);
    f.frame->OnOptionsOrderProgress();  // nothing selected: nothing shown
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(Enabled(ID_OPTIONS_ORDER_PROGRESS));
    f.board->selectedOrder = "P1";
    COrderRecord p1;
    p1.orno = "P1";
    f.data->orders["P1"] = p1;
    f.frame->UpdateCommandUI();
    EXPECT_TRUE(Enabled(ID_OPTIONS_ORDER_PROGRESS));
    f.frame->OnOptionsOrderProgress();
    EXPECT_EQ(shown, std::vector<std::string>{"P1"});
    View(4);
    EXPECT_FALSE(Enabled(ID_OPTIONS_ORDER_PROGRESS));
}

TEST_F(FrameOptions, ModifyUserSettingsAsksToRefreshOnlyAfterOk)
{
    int result = 2;
    std::vector<int> modes;
    f.frame->m_dialogs.settingsEditor = [&](const std::string&, int mode) {
        modes.push_back(mode);
        EXPECT_GT(f.frame->m_bBusy, 0);  // no timer runs under the dialog
        return result;
    };
    f.frame->OnUserSettingsModify();  // cancelled: no question
    EXPECT_TRUE(f.script.MessageIds().empty());
    result = 1;
    f.script.AnswerNextMessage(ui::kIdNo);
    f.frame->OnUserSettingsModify();
    EXPECT_EQ(f.script.MessageIds(), std::vector<int>{IDS_REFRESH_DATA});
    EXPECT_FALSE(Logged(f.log, "board.reset"));  // No: the view stays
    f.frame->OnOptionsColors();
    EXPECT_EQ(modes, (std::vector<int>{10, 10, 20}));
    EXPECT_EQ(f.frame->m_bBusy, 0);
}

TEST_F(FrameOptions, ViewPlannedProgressRedrawsAndRelaysTheBars)
{
    View(0);
    f.log.clear();
    f.frame->OnViewPlannedProgress();
    EXPECT_EQ(f.frame->m_bPlannedProgress, 1);
    EXPECT_EQ(f.log, (CLog{"board.orderprogress", "board.relayout"}));
    View(6);
    f.log.clear();
    f.frame->OnViewPlannedProgress();
    EXPECT_EQ(f.frame->m_bPlannedProgress, 0);
    EXPECT_EQ(f.log, (CLog{"board.activityprogress", "board.relayout"}));
    View(4);
    f.log.clear();
    f.frame->OnViewPlannedProgress();
    EXPECT_TRUE(f.log.empty());
}

TEST_F(FrameOptions, ReloadsKeepTheViewAndTheFilter)
{
    // Reload Calendar outside the engineer views changes nothing.
    View(1);
    f.log.clear();
    f.frame->OnReloadCalendar();
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.frame->m_bBusy, 0);

    // In Activities by Engineer the applied filter is applied again.
    View(2);
    f.doc.m_nCurrentFilter = 3;
    f.log.clear();
    f.frame->OnReloadAllData();
    EXPECT_TRUE(Logged(f.log, "load 2"));
    EXPECT_EQ(f.log.back(), "queue.filter " + std::to_string(kFirstFilterCommand + 3));
    EXPECT_EQ(f.doc.m_nCurrentFilter, 3);

    // In the configuration view: the view again, no filter.
    View(1);
    f.log.clear();
    f.frame->OnReloadAllData();
    EXPECT_TRUE(Logged(f.log, "load 1"));
    EXPECT_FALSE(Logged(f.log, "queue.filter " + std::to_string(kFirstFilterCommand + 3)));

    // A synchroniser status other than busy leaves the status bar.
    f.doc.m_strSyncStatus = "Synchronization Done";
    f.frame->OnReloadAllData();
    EXPECT_EQ(f.doc.m_strSyncStatus, "");
}

TEST_F(FrameOptions, TheSynchroniserStatusReachesItsPaneAsAThreadWritesIt)
{
    // A calendar update ends without a word to the window: only its status changes.
    std::thread([this] { f.frame->m_sync->status.Set("Synchronization Failed"); }).join();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.frame->m_wndStatusBar->GetPaneText(2), "Synchronization Failed");
    EXPECT_EQ(f.doc.m_strSyncStatus, "Synchronization Failed");
}

} // namespace
