// Get Latest Data's road over a recording session, board and queue, with a
// real data access on the test database: what the road tells the status bar,
// asks the planner and hands the board and the queue for each answer of its
// reads (a full synchronisation, no changed key, a read that fails, changes).
#include "actions/latest_data.h"

#include "actions/action_strings.h"
#include "commands/queue_rows.h"
#include "data/data_access.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/convert.h"
#include "records/view_type.h"
#include "support/data_on_test_db.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"
#include "support/recording_board.h"
#include "support/recording_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::SBoardChange;

std::string NowUtc(int offsetSeconds = 0) { return FormatUtcTime(std::time(nullptr) + offsetSeconds); }

// What the road asks of the board, in this test's words: "off" the keys
// whose bars go, ", add" the records laid in their place.
std::string Told(const SBoardChange& c)
{
    if (c.kind != SBoardChange::EKind::kShowOrderKeysAsStored &&
        c.kind != SBoardChange::EKind::kShowActivityKeysAsStored)
        return testsupport::DescribeBoardChange(c);
    std::string text = "off";
    for (const std::string& key : c.keys) text += " " + key;
    text += ", add";
    for (const std::string& record : c.stored) text += " " + record;
    return text;
}

// A queue of (order number, activity line) rows.
class CListedRows : public IQueueRows {
public:
    int GetItemCount() const override { return static_cast<int>(rows.size()); }
    std::string GetItemText(int row, int column) const override
    {
        return column == 2 ? rows[row].first : column == 3 ? rows[row].second : "";
    }
    void DeleteItem(int row) override { rows.erase(rows.begin() + row); }
    void InsertOrderRow(int, COrderRecord order) override { rows.emplace_back(Trim(order.orno), ""); }
    void InsertActivityRow(int, CActivityRecord a) override { rows.emplace_back(Trim(a.orno), std::to_string(a.acln)); }
    void UpdateItem(int) override {}
    void SortFromSettings() override {}
    void ApplyColorProcedure(int) override {}
    void UpdateFlashRows(int) override {}
    std::vector<std::pair<std::string, std::string>> rows;
};

class LatestDataRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dataOnDb.Open(db)) << m_dataOnDb.Error();
        // P1 and P2 planned on E1 and E2, Q1 free; every one of Amsterdam.
        ASSERT_TRUE(Exec("INSERT INTO tssoc200 (orno, osta, cwoc, emno, ityn, pstm, pftm) VALUES "
                         "('P1',10,'AMS','E1',0,'2024-03-05 08:00','2024-03-05 09:00'), "
                         "('P2',10,'AMS','E2',0,'2024-03-06 08:00','2024-03-06 09:00'), "
                         "('Q1',5,'AMS','',0,NULL,NULL)"));
        ASSERT_TRUE(Exec("INSERT INTO tssoc210 (orno, acln, dsca, asta, pstm, pftm) VALUES "
                         "('P1',10,'Inspect',10,'2024-03-05 08:00','2024-03-05 09:00'), "
                         "('P2',10,'Check',10,'2024-03-06 08:00','2024-03-06 09:00'), "
                         "('Q1',10,'Look',5,NULL,NULL)"));
        ASSERT_TRUE(Exec("INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm) VALUES "
                         "('P1',1,10,'E1','2024-03-05 08:00','2024-03-05 09:00'), "
                         "('P2',1,10,'E2','2024-03-06 08:00','2024-03-06 09:00')"));
        ui::SetUserInterface(&script);
        session.data = &data;
        session.board = &board;
        session.queue = &queue;
        board.rows = {"E1", "E2"};
        board.describe = Told;
        for (const char* emno : {"E1", "E2"}) {
            CEngineerRecord engineer;
            engineer.emno = emno;
            session.engineers.Add(engineer);
        }
        CUserSettings& s = run.settings;
        s.scse = "^AMS";
        s.pbst = CDateTime(2024, 3, 1, 0, 0, 0);
        s.pbet = CDateTime(2024, 3, 31, 23, 59, 59);
        s.vfro = s.vplo = 1;
        run.previousRefresh = FromCTime(std::time(nullptr) - 60);
        run.status = [this](int pane, int text) {
            status.push_back(std::to_string(pane) + " " + std::to_string(text));
        };
    }
    void TearDown() override { ui::SetUserInterface(nullptr); }
    bool Exec(const std::string& sql)
    {
        testsupport::COdbcTestConnection check(db.ConnectionString());
        const bool done = check.Exec(sql);
        EXPECT_TRUE(done) << check.LastError();
        return done;
    }

    testsupport::CPgTestDatabase db;
    testsupport::CDataOnTestDatabase m_dataOnDb;
    CDataAccess& data = m_dataOnDb.Data();
    ui::CScriptedUserInterface script;
    testsupport::CRecordingBoard board;
    CListedRows queue;
    testsupport::CRecordingSession session;
    latest::SLatestDataRun run;
    std::vector<std::string> status;
};

const std::string kReading = "2 " + std::to_string(IDS_GETTING_LATEST_DATA);
const std::string kCleared = "0 " + std::to_string(IDS_STATUS_BLANK);
const std::string kNothing = "0 " + std::to_string(IDS_NO_CHANGED_DATA);

} // namespace

// Each way the reads before the changes can answer: what the road returns,
// says, asks and hands the board. Nothing reaches the board or the queue
// before every read has answered.
TEST_F(LatestDataRoad, WhatEachAnswerOfTheReadsLeadsTo)
{
    struct SCase {
        const char* name;
        std::vector<std::string> setUp;  // statements on the test database
        bool refreshTimerOn;
        int answer;  // to the reload question; 0 when none is expected
        bool moveOn;
        std::vector<std::string> status;
        std::vector<int> asked;
        std::vector<std::string> calls;  // the session's
    };
    const std::string fullSync = "INSERT INTO tsfullsyncs VALUES ('tssoc200', '" + NowUtc(-3600) + "', NULL)";
    const std::string changed = "INSERT INTO tssoc200_audit VALUES ('P1', '" + NowUtc() + "', 'U')";
    const SCase cases[] = {
        {"no changed key", {}, false, 0, true, {kReading, kCleared, kNothing}, {}, {}},
        {"full synchronisation, reload declined",
         {fullSync, changed},
         false,
         ui::kIdNo,
         true,
         {},
         {IDS_RELOAD_AFTER_FULL_SYNC},
         {}},
        {"full synchronisation, reload",
         {fullSync, changed},
         false,
         ui::kIdYes,
         true,
         {},
         {IDS_RELOAD_AFTER_FULL_SYNC},
         {"reload all data"}},
        {"full synchronisation, the automatic refresh on", {fullSync, changed}, true, 0, true, {}, {}, {}},
        {"the log cannot be read",
         {"ALTER TABLE tsfullsyncs RENAME TO tsfullsyncs_gone", changed},
         false,
         0,
         false,
         {},
         {},
         {}},
        {"the changed keys cannot be read",
         {"ALTER TABLE tssoc200_audit RENAME TO tssoc200_audit_gone"},
         false,
         0,
         false,
         {kReading, kCleared},
         {},
         {}},
        {"the changed orders cannot be read",
         {changed, "ALTER TABLE tssoc200 RENAME TO tssoc200_gone"},
         false,
         0,
         false,
         {kReading, kCleared},
         {},
         {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Exec("DELETE FROM tssoc200_audit"));
        for (const std::string& sql : c.setUp) ASSERT_TRUE(Exec(sql));
        status.clear();
        const std::vector<int> shownBefore = script.MessageIds();
        board.calls.clear();
        session.calls.clear();
        queue.rows = {{"Q1", ""}};
        if (c.answer) script.AnswerNextMessage(c.answer);

        run.refreshTimerOn = c.refreshTimerOn;
        EXPECT_EQ(latest::GetLatestData(session, run), c.moveOn);
        EXPECT_EQ(status, c.status);
        const std::vector<int> shown = script.MessageIds();
        EXPECT_EQ(std::vector<int>(shown.begin() + static_cast<long>(shownBefore.size()), shown.end()), c.asked);
        EXPECT_EQ(session.calls, c.calls);
        EXPECT_TRUE(board.calls.empty()) << ::testing::PrintToString(board.calls);
        EXPECT_EQ(queue.rows.size(), 1u);
        for (const std::string& sql : c.setUp)
            if (sql.find("RENAME") != std::string::npos) {
                const std::string gone = sql.substr(sql.find("TO ") + 3);
                const std::string table = sql.substr(12, sql.find(' ', 12) - 12);
                ASSERT_TRUE(Exec("ALTER TABLE " + gone + " RENAME TO " + table));
            }
        ASSERT_TRUE(Exec("DELETE FROM tsfullsyncs"));
    }
}

// Changed orders come off the board and out of the queue in one step, and
// each comes back where a load shows it: a planned one on the board, an
// unplanned one in the queue with the columns a load's row carries.
TEST_F(LatestDataRoad, ChangedOrdersGoWhereALoadShowsThem)
{
    ASSERT_TRUE(Exec("INSERT INTO tscfg220 (ccfg, dsca) VALUES ('CF1', 'Boiler room')"));
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET emno = '', pstm = NULL, pftm = NULL, ccfg = 'CF1' WHERE orno = 'P1'"));
    ASSERT_TRUE(Exec("DELETE FROM tssoc206 WHERE orno = 'P1'"));
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET emno = 'E1' WHERE orno = 'P2'"));
    ASSERT_TRUE(
        Exec("INSERT INTO tssoc200_audit VALUES ('P1', '" + NowUtc(-2) + "', 'U'), ('P2', '" + NowUtc(-1) + "', 'U')"));
    queue.rows = {{"Q1", ""}, {"P2", ""}};
    COrderRecord listed;
    listed.orno = "P2";
    session.queueOrders.Add(listed);

    EXPECT_TRUE(latest::GetLatestData(session, run));
    EXPECT_EQ(board.calls, (std::vector<std::string>{"off P1 P2, add P2"}));
    // The queue's row of P2 went; the session lists P1 and adds its row.
    EXPECT_EQ(queue.rows, (std::vector<std::pair<std::string, std::string>>{{"Q1", ""}}));
    ASSERT_EQ(session.queueOrders.GetCount(), 1u);
    EXPECT_EQ(Trim(session.queueOrders.begin()->orno), "P1");
    EXPECT_EQ(session.queueOrders.begin()->cfgDescription, "Boiler room");
    EXPECT_EQ(status, (std::vector<std::string>{kReading, kCleared}));
    EXPECT_TRUE(script.MessageIds().empty());
}

// In Activities by Engineer an activity nobody plans now goes to the queue
// as well; every changed line goes to the board, which draws those it has
// a row for.
TEST_F(LatestDataRoad, ChangedActivitiesGoWhereALoadShowsThem)
{
    session.viewType = kActivitiesByEngineer;
    ASSERT_TRUE(Exec("DELETE FROM tssoc206 WHERE orno = 'P1'"));
    ASSERT_TRUE(Exec("UPDATE tssoc210 SET asta = 5, pstm = NULL, pftm = NULL WHERE orno = 'P1'"));
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET emno = '', pstm = NULL, pftm = NULL WHERE orno = 'P1'"));
    ASSERT_TRUE(
        Exec("INSERT INTO tssoc210_audit (orno, acln, time, action) VALUES ('P1', 10, '" + NowUtc() + "', 'U')"));
    ASSERT_TRUE(Exec("INSERT INTO tssoc206_audit (orno, acln, asln, time, action) VALUES ('P1', 10, 1, '" + NowUtc() +
                     "', 'D')"));
    queue.rows = {{"Q1", "10"}};

    EXPECT_TRUE(latest::GetLatestData(session, run));
    EXPECT_EQ(board.calls, (std::vector<std::string>{"off P1/10 P1/10, add P1/10/0"}));
    EXPECT_EQ(queue.rows, (std::vector<std::pair<std::string, std::string>>{{"Q1", "10"}, {"P1", "10"}}));
    ASSERT_EQ(session.queueActivities.GetCount(), 1u);
    EXPECT_EQ(Trim(session.queueActivities.begin()->orno), "P1");

    // The planned-activity views have no refresh: nothing is read or shown.
    session.viewType = kPlannedActivitiesByConfiguration;
    board.calls.clear();
    status.clear();
    EXPECT_FALSE(latest::GetLatestData(session, run));
    EXPECT_TRUE(board.calls.empty());
    EXPECT_TRUE(status.empty());
}

// Another planner changes P2 after the run has read its keys and before it
// reads their records: the record read finds P2 too, but P2 was not taken
// off, so the run shows only the keys it took off; the next run has P2's.
TEST_F(LatestDataRoad, AKeyChangedBetweenTheReadsWaitsForTheNextRun)
{
    struct SCase {
        int viewType;
        std::string changed;     // P1's audit row before the run
        std::string recordRead;  // a text of the record read's statement
        std::string meanwhile;   // P2's audit row, written as that read starts
        std::vector<std::string> told;
        std::vector<std::string> toldNext;
    };
    const SCase cases[] = {
        {kOrdersByEngineer,
         "INSERT INTO tssoc200_audit VALUES ('P1', '" + NowUtc(-1) + "', 'U')",
         "SELECT DISTINCT tssoc200_audit.orno",
         "INSERT INTO tssoc200_audit VALUES ('P2', '" + NowUtc() + "', 'U')",
         {"off P1, add P1"},
         {"off P1 P2, add P1 P2"}},
        {kActivitiesByEngineer,
         "INSERT INTO tssoc210_audit (orno, acln, time, action) VALUES ('P1', 10, '" + NowUtc(-1) + "', 'U')",
         "(SELECT tssoc210_audit.orno, tssoc210_audit.acln FROM",
         "INSERT INTO tssoc210_audit (orno, acln, time, action) VALUES ('P2', 10, '" + NowUtc() + "', 'U')",
         {"off P1/10, add P1/10/1"},
         {"off P1/10 P2/10, add P1/10/1 P2/10/1"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.viewType);
        ASSERT_TRUE(Exec("DELETE FROM tssoc200_audit; DELETE FROM tssoc210_audit"));
        ASSERT_TRUE(Exec(c.changed));
        session.viewType = c.viewType;
        bool written = false;
        data.SetStatementObserver([&](const std::string& sql) {
            if (!written && sql.find(c.recordRead) != std::string::npos) written = Exec(c.meanwhile);
        });
        board.calls.clear();
        EXPECT_TRUE(latest::GetLatestData(session, run));
        EXPECT_TRUE(written);
        EXPECT_EQ(board.calls, c.told);

        data.SetStatementObserver(nullptr);
        board.calls.clear();
        EXPECT_TRUE(latest::GetLatestData(session, run));
        EXPECT_EQ(board.calls, c.toldNext);
    }
}

// The refresh's own statement tells whether each changed activity's order is
// interrupted (such an activity is the queue's too): the road reads no
// order per activity.
TEST_F(LatestDataRoad, EachChangedActivityComesWithItsOrdersInterruption)
{
    session.viewType = kActivitiesByEngineer;
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET ityn = 1 WHERE orno = 'Q1'"));
    ASSERT_TRUE(Exec("UPDATE tssoc206 SET pstm = '2024-03-06 10:00', pftm = '2024-03-06 11:00' WHERE orno = 'P2'"));
    ASSERT_TRUE(Exec("INSERT INTO tssoc210_audit (orno, acln, time, action) VALUES ('Q1', 10, '" + NowUtc() +
                     "', 'U'), ('P2', 10, '" + NowUtc() + "', 'U')"));

    CActivityList latest;
    std::vector<bool> interrupted;
    CAuditList keys;
    ASSERT_TRUE(data.GetActivityAuditList(&keys, run.previousRefresh));
    ASSERT_TRUE(data.GetLatestActivities(&latest, keys, run.settings, run.previousRefresh, "'E1','E2'",
                                         {kActivitiesByEngineer, {}, {}}, &interrupted));
    ASSERT_EQ(interrupted.size(), latest.GetCount());
    std::vector<std::string> told;
    size_t row = 0;
    for (const CActivityRecord& a : latest) told.push_back(Trim(a.orno) + (interrupted[row++] ? " interrupted" : ""));
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<std::string>{"P2", "Q1 interrupted"}));

    std::vector<std::string> sent;
    data.SetStatementObserver([&sent](const std::string& sql) { sent.push_back(sql); });
    EXPECT_TRUE(latest::GetLatestData(session, run));
    data.SetStatementObserver(nullptr);
    for (const std::string& sql : sent) EXPECT_EQ(sql.find("SELECT tssoc200.ityn FROM tssoc200"), std::string::npos);
    EXPECT_EQ(queue.rows, (std::vector<std::pair<std::string, std::string>>{{"Q1", "10"}}));
}
