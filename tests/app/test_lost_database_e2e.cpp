// The planning board when the database goes away and comes back, on the
// demo database with the ERP stand-in in model mode: the sessions are ended
// by the server and new ones refused for a while, as a restarted or
// overloaded server does.
#include "support/forwarding_user_interface.h"
#include "support/board_e2e.h"

#include "actions/action_strings.h"
#include "app/selection_bar.h"
#include "dialogs/check_combo_box.h"
#include "data/write_messages.h"
#include "records/convert.h"
#include "records/view_type.h"
#include "support/odbc_test_connection.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// Answers as the test's scripted interface does, and runs a hook once when
// the first Yes/No question is asked: something happens while the planner
// reads "Save Order?".
class CQuestionHook : public testsupport::CForwardingUserInterface {
public:
    CQuestionHook(ui::CScriptedUserInterface& script, std::function<void()> hook)
        : CForwardingUserInterface(script), m_script(script), m_hook(std::move(hook))
    {
        ui::SetUserInterface(this);
    }
    ~CQuestionHook() override { ui::SetUserInterface(&m_script); }

    int MessageBox(const ui::CMessageBoxRequest& request) override
    {
        if (request.flags == ui::kMbYesNo && m_hook) std::exchange(m_hook, nullptr)();
        return m_script.MessageBox(request);
    }

private:
    ui::CScriptedUserInterface& m_script;
    std::function<void()> m_hook;
};

class LostDatabaseEndToEnd : public testsupport::BoardEndToEnd {
protected:
    void GoAway() { DatabaseGoesAway(); }
    void Refuse(bool refuse) { RefuseDatabaseConnections(refuse); }

    std::string Planned(const std::string& orno)
    {
        return Scalar("SELECT trim(emno) || ' ' || to_char(pstm, 'YYYY-MM-DD HH24:MI') FROM tssoc200 WHERE orno = '"
                               + orno + "'");
    }
};

} // namespace

// While "Save Order?" is open the server ends the board's sessions and
// refuses new ones. The move is checked again right before its call, which
// cannot read the database: nothing is sent, and the planner is told why;
// so is a second move while the database stays away: nothing can say
// whether another planner changed the order meanwhile.
// Once the server answers again, the next move is stored and the board
// loads again; a reload while it is away says that it could not read.
TEST_F(LostDatabaseEndToEnd, EveryUnstoredMoveIsToldAndTheSessionComesBackWithTheServer)
{
    Show(kOrdersByEngineer);
    const int e2 = Board().FindEngineerRow("E00002");
    const int e3 = Board().FindEngineerRow("E00003");
    ASSERT_GE(e2, 0);
    ASSERT_GE(e3, 0);
    const std::string xr2Before = Planned("XR2");
    const SWriteMark writes = MarkWrites();

    {
        CQuestionHook hook(m_script, [this] { GoAway(); });
        ClearErpCalls();
        DragBar(FindBar("XR2"), e3, CDateTime(2024, 3, 5, 14, 0, 0));
    }
    EXPECT_EQ(Told(IDS_DATABASE_NOT_REACHED), 1);
    EXPECT_TRUE(ErpCalls("*").empty()) << ::testing::PrintToString(ErpCalls("*"));
    ClearErpCalls();
    DragBar(FindBar("XR2"), e3, CDateTime(2024, 3, 5, 16, 0, 0));
    EXPECT_EQ(Told(IDS_DATABASE_NOT_REACHED), 2);
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0);
    EXPECT_TRUE(ErpCalls("*").empty()) << ::testing::PrintToString(ErpCalls("*"));

    // A reload that cannot read says so rather than showing an empty board as the plan.
    EXPECT_EQ(Told(IDS_DATA_NOT_READ), 0);
    Show(kOrdersByEngineer);
    EXPECT_EQ(Told(IDS_DATA_NOT_READ), 1);

    Refuse(false);
    EXPECT_EQ(Planned("XR2"), xr2Before);
    EXPECT_TRUE(NothingWrittenSince(writes));
    Show(kOrdersByEngineer);
    EXPECT_EQ(Told(IDS_DATA_NOT_READ), 1);
    const int bar = FindBar("XR2");
    ASSERT_GE(bar, 0) << "the board loads again once the server answers";
    ASSERT_TRUE(Board().SetGridIntervalText(QStringLiteral("30 Min")));  // lands on the half hour
    DragBar(bar, e2, CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_EQ(Planned("XR2"), "E00002 2024-03-05 15:00");
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0);
}

// Orders by Engineer narrowed to the North area by the planner's tick. A
// reload while the server refuses connections says it could not read; the
// reload after it shows the North engineers again with the tick in place,
// and Save stores North, not an empty selection over the planner's.
TEST_F(LostDatabaseEndToEnd, AReloadThatCouldNotReadLosesNoSelection)
{
    Show(kOrdersByEngineer);
    CSelectionBar& bar = *Frame().m_wndSelectionBar;
    const auto tickedAreas = [&bar] {
        std::vector<int> ticked;
        for (int i = 0; i < bar.m_comboAreas->count(); ++i)
            if (bar.m_comboAreas->GetCheck(i)) ticked.push_back(i);
        return ticked;
    };
    const auto rows = [this] {
        std::vector<std::string> keys;
        for (int row = 0; row < Board().GetRowCount(); ++row)
            keys.push_back(Board().GetRowKey(row).trimmed().toStdString());
        return keys;
    };
    int north = -1;
    for (int i = 0; i < bar.m_comboAreas->count(); ++i)
        if (bar.m_comboAreas->itemText(i).startsWith(QStringLiteral("[N1"))) north = i;
    ASSERT_GE(north, 0);
    bar.m_comboAreas->showPopup();
    bar.m_comboAreas->SetCheck(north, true);
    bar.m_comboAreas->hidePopup();
    ASSERT_EQ(Trim(Doc().m_settings.sase), "^N1");
    Frame().OnReloadAllData();
    const std::vector<std::string> northRows = rows();
    ASSERT_FALSE(northRows.empty());
    ASSERT_LT(northRows.size(), 4u);
    const CUserSettings chosen = Doc().m_settings;

    GoAway();
    Frame().OnReloadAllData();
    EXPECT_EQ(Told(IDS_DATA_NOT_READ), 1);
    EXPECT_EQ(Doc().m_settings.scse, chosen.scse);
    EXPECT_EQ(Doc().m_settings.sase, chosen.sase);

    Refuse(false);
    Frame().OnReloadAllData();
    EXPECT_EQ(Told(IDS_DATA_NOT_READ), 1);
    EXPECT_EQ(Doc().m_settings.scse, chosen.scse);
    EXPECT_EQ(Doc().m_settings.sase, chosen.sase);
    EXPECT_EQ(tickedAreas(), std::vector<int>{north});
    EXPECT_EQ(rows(), northRows);

    Frame().OnUserSettingsSave();
    EXPECT_EQ(Scalar("SELECT trim(sase) || '|' || trim(scse) FROM tsvrq001 WHERE seco = 'DEMO'"),
              Trim(chosen.sase) + "|" + Trim(chosen.scse));
}
