#pragma once
// The real board view over a fixture document and a recording main window:
// three engineer rows E1..E3 and a day timescale of 2024-03-04 from 06:00,
// records given with the few fields a test names (times "HH:MM").
#include "actions/board_gesture_roads.h"
#include "board/fixture/fixture_host.h"
#include "sched_board_fixture.h"
#include "support/planning_actions.h"
#include "support/recording_session.h"
#include "view/skedra_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CRecViewHost : public ISkedraViewHost {
public:
    bool CutOrCopied() const override { return cut || copied; }
    void ClearCut() override { cut = false; }
    bool ClipboardOffers(const std::string& format) const override { return format == clipboard; }
    bool BoardShown() const override { return boardShown; }
    bool QueueShown() const override { return queueShown; }
    QAction* PlanningAction(int commandId) override { return planning.Action(commandId); }
    void ActivitiesByOrder() override { calls.push_back("activities by order"); }
    void RunFrameCommand(int id) override { calls.push_back("command " + std::to_string(id)); }
    void StartCalendarUpdate(const std::string& engineer) override { calls.push_back("calendar " + engineer); }

    bool cut = false;
    bool copied = false;
    std::string clipboard;
    bool boardShown = true;
    bool queueShown = true;
    std::vector<std::string> calls;
    CPlanningActions planning{[this](unsigned code) { calls.push_back("action " + std::to_string(code)); }};
};

class SkedraViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows E1..E3 of the view type's layout, no bars.
    void Reset(int viewType);
    // A bar of the record in the row (0-based), the record also in the
    // document's board list; returns the bar.
    int AddOrder(const COrderRecord& order, int row);
    int AddActivity(const CActivityRecord& activity, int row);
    int AddPlanned(const CPlannedActivityRecord& planned, int row);
    QPoint Centre(int bar) const;
    // A view so low that one row shows, so that scrolling a row to the top shows.
    void ShowOneRow();
    QWidget* Port() const;
    CSchedBoardCtrl& Board() const { return view->m_board; }

    CFixtureBoardHost doc;
    testsupport::CRecordingSession session;
    CBoardGestureRoads roads{session};
    CRecViewHost host;
    std::unique_ptr<CSkedraView> view;
};
