// The road of a moved bar over a recording session and board, with a real
// data access on the test database and the ERP stand-in over its socket:
// what the board is told, which refreshes are asked and that nothing else
// happens, for each way the planner and the ERP can answer.
#include "actions/move_bar.h"

#include "commands/board_edit.h"
#include "commands/board_strings.h"
#include "data/data_access.h"
#include "erp/erp_protocol.h"
#include "erp/erp_session.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/string_table.h"
#include "records/view_type.h"
#include "support/data_on_test_db.h"
#include "support/pg_test_database.h"
#include "support/recording_board.h"
#include "support/recording_session.h"
#include "support/standin_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Hm(const CDateTime& t)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t.GetHour(), t.GetMinute());
    return text;
}

using testsupport::CRecordingBoard;
using testsupport::SBoardChange;

// What the road tells the board of the moved bar, in this test's words.
std::string Told(const SBoardChange& c)
{
    switch (c.kind) {
    case SBoardChange::EKind::kSetBarPlace:
        return "put back " + std::to_string(c.bar) + " row " + std::to_string(c.row) + " " + Hm(c.start) + "-" +
               Hm(c.finish);
    case SBoardChange::EKind::kUpdateOrderBar: return "redraw " + std::to_string(c.bar) + " " + c.order.emno;
    case SBoardChange::EKind::kRelayoutBarRows:
        return "relayout " + std::to_string(c.otherRow) + " " + std::to_string(c.row);
    default: return testsupport::DescribeBoardChange(c);
    }
}

class MoveBarRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dataOnDb.Open(db)) << m_dataOnDb.Error();

        ASSERT_TRUE(standin.Start()) << standin.Error();
        erp.SetClassRegistryPath(standin.WriteClassRegistry({"Vorn.Application"}));
        erp.SetVersion(CErpSession::VersionText(6));
        erp.SetCompany(100);

        ui::SetUserInterface(&script);
        script.SetDefaultQuestionAnswer(ui::kIdYes);
        RegisterMoveStrings();

        // One order bar (bar 0) on a board of E1 and E2, moved by the test
        // from row 0 to row 1.
        shown.orno = "SO1";
        shown.emno = "E1";
        shown.pstm = CDateTime(2024, 3, 5, 14, 0, 0);
        shown.pftm = CDateTime(2024, 3, 5, 16, 0, 0);
        board.rows = {"E1", "E2"};
        board.describe = Told;
        session.viewType = kOrdersByEngineer;
        session.board = &board;
        session.data = &data;
        session.erp = &erp;
        move.bar = 0;
        move.savedRow = 0;
        move.savedStart = CDateTime(2024, 3, 5, 10, 0, 0);
        move.savedFinish = CDateTime(2024, 3, 5, 12, 0, 0);
    }
    void TearDown() override
    {
        ui::SetUserInterface(nullptr);
        standin.Stop();
    }
    std::vector<std::string> ErpCalls()
    {
        std::vector<std::string> out;
        for (const standin::CStandinCall& call : standin.Control().Calls())
            if (call.verb == erpwire::kExecute) out.push_back(call.key);
        return out;
    }

    testsupport::CPgTestDatabase db;
    testsupport::CDataOnTestDatabase m_dataOnDb;
    CDataAccess& data = m_dataOnDb.Data();
    testsupport::CStandinProcess standin{SKEDRA_ERP_STANDIN};
    CErpSession erp;
    ui::CScriptedUserInterface script;
    COrderRecord shown;
    CRecordingBoard board;
    testsupport::CRecordingSession session;
    SBarMove move;
};

} // namespace

TEST_F(MoveBarRoad, TheBoardFollowsOnlyTheErpsYes)
{
    const std::string putBack = "put back 0 row 0 10:00-12:00";
    // The ERP's answer for the order: now on E2.
    const std::string answered = std::string("C1\x01") + "10\x01" + "WC\x01" + "SA\x01" + "E2";
    struct SRow {
        const char* name;
        bool withData;
        int answer;             // to "Save Order?"
        const char* erpReturn;  // nullptr: the ERP is not asked
        bool saved;
        std::vector<std::string> board;
        std::vector<std::string> refreshes;
        std::vector<int> messages;  // string ids, in order
    };
    const SRow rows[] = {
        {"no data access", false, ui::kIdYes, nullptr, false, {putBack}, {}, {}},
        {"No", true, ui::kIdNo, nullptr, false, {putBack}, {}, {IDS_SAVE_ORDER}},
        {"ERP refuses", true, ui::kIdYes, "1", false, {putBack}, {}, {IDS_SAVE_ORDER, IDS_ORDER_NOT_SAVED}},
        {"ERP failed", true, ui::kIdYes, "-1", false, {putBack}, {}, {IDS_SAVE_ORDER, IDS_ORDER_NOT_SAVED}},
        {"blank answer", true, ui::kIdYes, "", false, {putBack}, {}, {IDS_SAVE_ORDER, IDS_ORDER_NOT_SAVED}},
        {"accepted",
         true,
         ui::kIdYes,
         "0",
         true,
         {"redraw 0 E2", "relayout 0 1"},
         {"refresh order SO1", "refresh activities SO1", "refresh assignments SO1"},
         {IDS_SAVE_ORDER}},
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(r.name);
        board.calls.clear();
        board.bars = {{.row = 1, .order = shown}};
        session.calls.clear();
        session.data = r.withData ? &data : nullptr;
        standin.Control().ClearScript();
        standin.Control().ClearCalls();
        const size_t shown = script.Messages().size();
        if (r.erpReturn) {
            standin::CScriptStep step;
            step.key = "rescheduleorder";
            step.values["return"] = r.erpReturn;
            step.values["out.8"] = answered;
            ASSERT_TRUE(standin.Control().Script(step));
        }
        // A question answered No is the one that asks; the rest answer Yes.
        if (r.answer != ui::kIdYes) script.AnswerNextMessage(r.answer);

        EXPECT_EQ(barmove::MoveBar(session, move), r.saved);

        EXPECT_EQ(board.calls, r.board);
        EXPECT_EQ(session.calls, r.refreshes);
        // The question is put together from its texts: compared as shown.
        const std::vector<ui::CScriptedUserInterface::CShownMessage> all = script.Messages();
        std::vector<std::string> texts, expected;
        for (size_t i = shown; i < all.size(); ++i) texts.push_back(all[i].request.text);
        for (int id : r.messages) expected.push_back(strings::Load(id));
        EXPECT_EQ(texts, expected);
        const std::vector<std::string> calls = ErpCalls();
        EXPECT_EQ(calls.size(), r.erpReturn ? 1u : 0u) << ::testing::PrintToString(calls);
        EXPECT_EQ(session.busy, 0);
        EXPECT_EQ(session.waits, 0);
    }
}
