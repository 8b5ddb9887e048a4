// The database and the document's lists after the ERP released a whole
// order with one of its activities, over a recording session (whose ERP
// answers are the test's records) and a data access on the private
// PostgreSQL: each activity is completed from its own record, and the
// order's row, its assignment lines and its activities are one write group.
#include "actions/release.h"

#include "data/data_access.h"
#include "data/write_messages.h"
#include "platform/ui/scripted_user_interface.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"
#include "support/recording_session.h"
#include "support/standin_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const CDateTime kMarch5At8(2024, 3, 5, 8, 0, 0);
const CDateTime kMarch5At10(2024, 3, 5, 10, 0, 0);

using Rows = std::vector<std::vector<std::string>>;

class ReleaseFollowsErp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.IsReady()) << db.Error();
        // The data layer's error log goes to the test's own folder.
        char buf[4096];
        m_oldDir = getcwd(buf, sizeof buf) ? buf : ".";
        ASSERT_EQ(chdir(m_logFolder.Path().c_str()), 0);
        ASSERT_TRUE(data.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(),
                                           db.Name(), "1"));
        data.m_nDatabaseType = CDataAccess::DatabaseTypeFromPlatform("1");
        ASSERT_TRUE(data.ChangeSettingsForDatabase(db.Name()));
        Exec("INSERT INTO tssoc200 (orno, ccfg, osta, cwoc, csar, emno, ityn, blyn, emer, pstm, pftm) VALUES "
             "('SO1','CF1',10,'AMS','N1','E1',0,0,0,NULL,NULL)");
        Exec("INSERT INTO tssoc210 (orno, acln, dsca, asta, ccfg, crob, oseq, pstm, pftm) VALUES "
             "('SO1',10,'Inspect',5,'CF1','OB1','1',NULL,NULL), ('SO1',20,'Repair',5,'CF1','OB2','2',NULL,NULL), "
             "('SO1',30,'Test',5,'CF1','OB1','1',NULL,NULL)");
        ui::SetUserInterface(&ui);
        session.data = &data;
    }
    void TearDown() override
    {
        ui::SetUserInterface(nullptr);
        if (!m_oldDir.empty()) (void)chdir(m_oldDir.c_str());
    }

    void Exec(const std::string& sql)
    {
        testsupport::COdbcTestConnection check(db.ConnectionString());
        ASSERT_TRUE(check.Exec(sql)) << check.LastError() << "\n" << sql;
    }
    Rows Query(const std::string& sql) { return testsupport::COdbcTestConnection(db.ConnectionString()).Query(sql); }
    int NotStoredMessages() const
    {
        const std::vector<int> ids = ui.MessageIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), IDS_ERP_CHANGE_NOT_IN_DATABASE));
    }
    int NotReadMessages() const
    {
        const std::vector<int> ids = ui.MessageIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), IDS_ERP_RESULT_NOT_READ));
    }

    static CActivityRecord Entry(int acln, const CDateTime& pstm)
    {
        CActivityRecord a;
        a.orno = "SO1";
        a.acln = acln;
        a.asta = 15;
        a.pstm = pstm;
        a.pftm = CDateTime(pstm.Value() + 1.0 / 24, EDateStatus::Valid);
        a.estm = a.lftm = CDateTime::Invalid();
        return a;
    }
    static CActivityRecord Listed(int acln, const char* dsca)
    {
        CActivityRecord a;
        a.orno = "SO1";
        a.acln = acln;
        a.dsca = dsca;
        a.ccfg = "CF1";
        a.crob = "OB9";
        a.oseq = "9";
        return a;
    }

    testsupport::CPgTestDatabase db;
    testsupport::CTempFolder m_logFolder;
    std::string m_oldDir;
    CDataAccess data;
    ui::CScriptedUserInterface ui;
    testsupport::CRecordingSession session;
};

// The board holds 10, the queue 20; 30 is only in the database, 40 nowhere.
TEST_F(ReleaseFollowsErp, EachActivityIsCompletedFromItsOwnRecord)
{
    COrderRecord released;
    released.orno = "SO1";
    released.ccfg = "CF1";
    released.osta = 15;
    released.emno = "E1";
    session.erpAnswers.order = released;
    session.erpAnswers.activities = {Entry(10, kMarch5At8), Entry(20, kMarch5At8), Entry(30, kMarch5At10),
                                     Entry(40, kMarch5At10)};
    CActivityRecord line;
    line.orno = "SO1";
    line.acln = 10;
    line.asln = 1;
    line.emno = "E1";
    session.erpAnswers.assignmentLines = {line};
    using R = std::vector<std::string>;
    for (const bool queueList : {true, false}) {
        SCOPED_TRACE(queueList);
        session.boardActivities.RemoveAll();
        session.queueActivities.RemoveAll();
        session.boardActivities.AddTail(Listed(10, "Board version"));
        session.queueActivities.AddTail(Listed(20, "Queue version"));
        session.calls.clear();
        OrderReleaseFollowsErp(session, released, queueList);

        EXPECT_EQ(session.calls,
                  (std::vector<std::string>{"refresh order SO1", "refresh activities SO1", "refresh assignments SO1"}));
        CActivityRecord onBoard = Listed(10, "");
        ASSERT_TRUE(session.boardActivities.Find(onBoard));
        EXPECT_EQ(onBoard.dsca, "Board version");
        EXPECT_EQ(onBoard.asta, 15);
        EXPECT_EQ(onBoard.pstm, kMarch5At8);
        CActivityRecord inQueue = Listed(20, "");
        ASSERT_TRUE(session.queueActivities.Find(inQueue));
        // Only the views whose queue shows activities take the release there.
        EXPECT_EQ(inQueue.asta, queueList ? 15 : 0);

        // 30 keeps its own columns, never the ones of the entry before it;
        // 40 has no row to complete, so nothing is written for it.
        const Rows rows =
            Query("SELECT acln, trim(dsca), asta, trim(crob) FROM tssoc210 WHERE orno = 'SO1' ORDER BY acln");
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], (R{"10", "Board version", "15", "OB9"}));
        EXPECT_EQ(rows[1], (queueList ? R{"20", "Queue version", "15", "OB9"} : R{"20", "Repair", "15", "OB2"}));
        EXPECT_EQ(rows[2], (R{"30", "Test", "15", "OB1"}));
        EXPECT_EQ(Query("SELECT acln FROM tssoc210_audit WHERE orno = 'SO1' ORDER BY acln"),
                  (Rows{R{"10"}, R{"20"}, R{"30"}}));
        // The order's row and its assignment line went with them.
        EXPECT_EQ(Query("SELECT osta FROM tssoc200 WHERE orno = 'SO1'"), (Rows{R{"15"}}));
        EXPECT_EQ(Query("SELECT acln, asln, trim(emno) FROM tssoc206 WHERE orno = 'SO1'"), (Rows{R{"10", "1", "E1"}}));
        EXPECT_EQ(NotStoredMessages(), 0);
        Exec("UPDATE tssoc210 SET dsca = 'Repair', crob = 'OB2', oseq = '2' WHERE acln = 20");
    }
}

// The ERP could not answer: nothing of the order is written, and the
// planner is told once.
TEST_F(ReleaseFollowsErp, AnUnansweredRefreshWritesNothingAndIsTold)
{
    session.refreshesSucceed = false;
    session.boardActivities.AddTail(Listed(10, "Board version"));
    std::vector<std::string> statements;
    data.SetStatementObserver([&statements](const std::string& sql) { statements.push_back(sql); });
    COrderRecord order;
    order.orno = "SO1";
    OrderReleaseFollowsErp(session, order, true);
    const auto written = std::count_if(statements.begin(), statements.end(), [](const std::string& sql) {
        return sql.find("UPDATE") != std::string::npos || sql.find("INSERT") != std::string::npos;
    });
    EXPECT_EQ(written, 0) << statements.front();
    EXPECT_EQ(NotReadMessages(), 1);
    EXPECT_EQ(NotStoredMessages(), 0);
    EXPECT_TRUE(Query("SELECT * FROM tssoc210_audit").empty());
    CActivityRecord onBoard = Listed(10, "");
    ASSERT_TRUE(session.boardActivities.Find(onBoard));
    EXPECT_EQ(onBoard.asta, 0);
}

} // namespace
