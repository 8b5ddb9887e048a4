// The write-back on a server that would read backslashes as escapes, on a
// session that the server ends in the middle of a write group, and on a
// database that keeps refusing: what is written, what is told to the planner.
#include "writeback_fixture.h"

#include "data/filter_edits.h"
#include "data/settings_write.h"
#include "data/write_messages.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/convert.h"
#include "support/pg_test_database.h"
#include "support/test_time.h"

#include <chrono>
#include <thread>

namespace {
using Rows = std::vector<std::vector<std::string>>;

class ScriptedUi {
public:
    ScriptedUi() { ui::SetUserInterface(&script); }
    ~ScriptedUi() { ui::SetUserInterface(nullptr); }
    ui::CScriptedUserInterface script;
};

// The session of `who` ends the first time a row goes into `table`; the
// sequence counts outside the transaction that the end rolls back.
void EndSessionOnFirstInsert(testsupport::COdbcTestConnection& check, const std::string& table)
{
    ASSERT_TRUE(check.Exec("CREATE SEQUENCE ends_" + table)) << check.LastError();
    ASSERT_TRUE(check.Exec("CREATE FUNCTION end_" + table + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF nextval('ends_" + table + "') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); "
                           "PERFORM pg_sleep(5); END IF; RETURN NEW; END $$"))
        << check.LastError();
    ASSERT_TRUE(check.Exec("CREATE TRIGGER end_" + table + " BEFORE INSERT ON " + table
                           + " FOR EACH ROW EXECUTE FUNCTION end_" + table + "()"))
        << check.LastError();
}
} // namespace

// With standard_conforming_strings off a backslash in '...' escapes the
// next character; the session turns it on, so texts ending in a backslash
// or holding \' stay texts, and no other row is touched.
TEST_F(WritebackFixture, BackslashesStayTextsOnADatabaseThatTreatsThemAsEscapes)
{
    auto admin = Check();
    ASSERT_TRUE(admin.Exec("ALTER DATABASE \"" + db.Name() + "\" SET standard_conforming_strings = off"));
    ASSERT_EQ(Check().Scalar("SHOW standard_conforming_strings"), "off");  // what a plain session gets
    CDataAccess off;
    ASSERT_TRUE(off.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(),
                                      db.Name(), "1"));
    off.m_nDatabaseType = kSqlServer;
    ASSERT_TRUE(off.ChangeSettingsForDatabase(db.Name()));

    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta, emno, crit) VALUES ('A1', 5, 'E1', 'C1'), "
                           "('A2', 5, 'E2', 'C2')"));
    const char* texts[] = {"\\';--", "ab\\", "\\\\'", "\\"};
    for (const std::string text : texts) {
        COrderRecord o;
        o.orno = "A1";
        o.osta = 10;
        o.emno = text;
        o.crit = text.substr(0, 6);
        ASSERT_TRUE(off.Update(o)) << text << ErrLog();
        EXPECT_EQ(check.Query("SELECT trim(emno), trim(crit), osta FROM tssoc200 ORDER BY orno"),
                  (Rows{{text, text, "10"}, {"E2", "C2", "5"}}))
            << text;
        COrderRecord back;
        back.orno = "A1";
        ASSERT_TRUE(off.GetOrder(&back)) << text;
        EXPECT_EQ(TrimRight(back.emno), text);

        // A key holding a backslash finds its own row only.
        const std::string key = "K" + text;
        CUserSettings s;
        s.seco = key;
        s.dsca = text;
        ASSERT_TRUE(CSettingCodeWrites(off).Insert(s)) << text << ErrLog();
        CUserSettings read;
        ASSERT_TRUE(off.LoadSettingCodeDetails(key, read)) << text;
        EXPECT_EQ(TrimRight(read.dsca), text);
    }
    EXPECT_EQ(check.Scalar("SELECT count(*) FROM tsvrq001"), std::to_string(std::size(texts)));
    EXPECT_EQ(AuditRows("tssoc200_audit", ""), std::vector<std::string>{"A1/U"});
    EXPECT_EQ(ErrLog(), "");
}

// The server ends the session between the order's UPDATE and its audit
// row: the group runs again on a new session with the same login and
// database, both rows are written, nothing is told, and later statements
// need no restart.
TEST_F(WritebackFixture, AGroupWhoseSessionEndsMidwayRunsAgainOnANewSession)
{
    ScriptedUi ui;
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta) VALUES ('A1', 5), ('A2', 5)"));
    EndSessionOnFirstInsert(check, "tssoc200_audit");

    COrderRecord o;
    o.orno = "A1";
    o.osta = 10;
    EXPECT_TRUE(da.Update(o)) << ErrLog();
    EXPECT_EQ(check.Scalar("SELECT osta FROM tssoc200 WHERE orno = 'A1'"), "10");
    EXPECT_EQ(AuditRows("tssoc200_audit", ""), std::vector<std::string>{"A1/U"});
    EXPECT_EQ(check.Scalar("SELECT last_value FROM ends_tssoc200_audit"), "2");  // ran twice, ended once

    o.orno = "A2";
    EXPECT_TRUE(da.Update(o));
    EXPECT_EQ(AuditRows("tssoc200_audit", ""), (std::vector<std::string>{"A1/U", "A2/U"}));
    EXPECT_TRUE(ui.script.MessageIds().empty());
    EXPECT_EQ(ErrLog(), "");
}

// Ended from outside while idle: the next read and the next write each find
// a new session by themselves.
TEST_F(WritebackFixture, StatementsAfterTheServerEndedTheSessionNeedNoRestart)
{
    ScriptedUi ui;
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta) VALUES ('A1', 5)"));
    const auto endSessions = [&] {
        const std::string others = std::string(testsupport::kClientSessions) + " AND pid <> pg_backend_pid()";
        ASSERT_TRUE(check.Exec("SELECT pg_terminate_backend(pid)" + others));
        // Wait until the server has really let them go.
        for (int i = 0; i < 100 && check.Scalar("SELECT count(*)" + others) != "0"; ++i) usleep(20000);
    };
    endSessions();
    COrderRecord o;
    o.orno = "A1";
    ASSERT_TRUE(da.GetOrder(&o)) << ErrLog();
    EXPECT_EQ(o.osta, 5);
    endSessions();
    o.osta = 10;
    EXPECT_TRUE(da.Update(o)) << ErrLog();
    EXPECT_EQ(check.Scalar("SELECT osta FROM tssoc200"), "10");
    EXPECT_EQ(AuditRows("tssoc200_audit", ""), std::vector<std::string>{"A1/U"});
    // The new session is on the test's database, with backslashes ordinary.
    EXPECT_TRUE(da.UpdateInterrupt(o, 1));
    EXPECT_TRUE(ui.script.MessageIds().empty());
}

// A write-back that still fails after the ERP accepted the change is told
// once for a run of failures (one move writes several groups), again after
// a write-back went through; the error log keeps every entry. Local writes
// (settings, filters) have their own messages and tell nothing here.
TEST_F(WritebackFixture, AWriteBackThatStillFailsIsToldOnceAndLogged)
{
    ScriptedUi ui;
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta) VALUES ('A1', 5)"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES ('A1', 1, 10, 'E1')"));
    FailWrites("tssoc200_audit", "true");
    FailWrites("tssoc206_audit", "true");

    COrderRecord o;
    o.orno = "A1";
    o.osta = 10;
    EXPECT_FALSE(da.Update(o));
    CActivityRecord line;
    line.orno = "A1";
    line.acln = 10;
    EXPECT_FALSE(da.UpdateActivityAssignmentsTimes(line));
    EXPECT_FALSE(da.DeleteAllAssignments("A1", 10));
    EXPECT_EQ(ui.script.MessageIds(), std::vector<int>{IDS_ERP_CHANGE_NOT_IN_DATABASE});
    EXPECT_EQ(check.Scalar("SELECT osta FROM tssoc200"), "5");
    EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc206"), "1");
    EXPECT_EQ(LogLines().size(), 3u) << ErrLog();

    ASSERT_TRUE(check.Exec("DROP TRIGGER fail_tssoc200_audit ON tssoc200_audit"));
    EXPECT_TRUE(da.Update(o));
    EXPECT_FALSE(da.UpdateActivityAssignmentsTimes(line));
    EXPECT_EQ(ui.script.MessageIds(), (std::vector<int>{IDS_ERP_CHANGE_NOT_IN_DATABASE, IDS_ERP_CHANGE_NOT_IN_DATABASE}));

    ASSERT_TRUE(check.Exec("ALTER TABLE tsvrq003 ADD CONSTRAINT no_bad CHECK (seco <> 'BAD')"));
    CUserSettings s;
    s.seco = "BAD";
    EXPECT_FALSE(CSettingCodeWrites(da).Insert(s));
    EXPECT_EQ(ui.script.MessageIds().size(), 2u);
}

// The GUI thread and a worker share one connection: a group holds the
// statement lock from its first statement to its commit, so another
// thread's write can neither slip into it nor be rolled back with it.
TEST_F(WritebackFixture, AnotherThreadsWriteWaitsForTheGroupAndSurvivesItsRollback)
{
    ScriptedUi ui;
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta) VALUES ('SLOW', 5), ('FAST', 5)"));
    ASSERT_TRUE(check.Exec("CREATE FUNCTION slow_fail() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF trim(NEW.orno) = 'SLOW' THEN PERFORM pg_sleep(0.5); RAISE EXCEPTION 'refused by test'; "
                           "END IF; RETURN NEW; END $$"));
    ASSERT_TRUE(check.Exec("CREATE TRIGGER slow_fail BEFORE INSERT ON tssoc200_audit FOR EACH ROW EXECUTE FUNCTION "
                           "slow_fail()"));
    bool slow = true;
    std::thread gui([&] {
        COrderRecord o;
        o.orno = "SLOW";
        o.osta = 10;
        slow = da.Update(o);
    });
    // The other write starts once the slow group sleeps in its trigger.
    const auto until = testsupport::Deadline(std::chrono::seconds(10));
    while (check.Scalar("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep'") != "1" &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    COrderRecord o;
    o.orno = "FAST";
    o.osta = 10;
    EXPECT_TRUE(da.Update(o));
    gui.join();
    EXPECT_FALSE(slow);
    EXPECT_EQ(check.Query("SELECT trim(orno), osta FROM tssoc200 ORDER BY 1"), (Rows{{"FAST", "10"}, {"SLOW", "5"}}));
    EXPECT_EQ(AuditRows("tssoc200_audit", ""), std::vector<std::string>{"FAST/U"});
    EXPECT_EQ(ui.script.MessageIds(), std::vector<int>{IDS_ERP_CHANGE_NOT_IN_DATABASE});
}

// A setting code's rows and a filter's conditions are written whole or not
// at all: a failure in the last statement leaves what was stored before.
TEST_F(WritebackFixture, SettingCodesAndFilterConditionsAreWrittenWhole)
{
    auto check = Check();
    CUserSettings s;
    s.seco = "PLAN";
    s.dsca = "before";
    s.scse = "^C1";
    ASSERT_TRUE(CSettingCodeWrites(da).Insert(s));
    FailWrites("tsvrq003", "true");
    s.dsca = "after";
    s.scse = "^C2";
    EXPECT_FALSE(CSettingCodeWrites(da).Update(s));
    EXPECT_EQ(check.Query("SELECT trim(dsca) FROM tsvrq001"), (Rows{{"before"}}));

    CFilterItem f;
    f.name = "Mine";
    ASSERT_EQ(CFilterEdits(da).InsertUpdateFilter("PLAN", 1, &f, true), 0);
    CFilterConditionList conditions;
    CFilterCondition c;
    c.seqn = 1;
    c.cfld = 2;
    c.oper = 3;
    c.valu = "old";
    conditions.AddTail(c);
    ASSERT_TRUE(CFilterEdits(da).UpdateFilterConditions(f, conditions));
    FailWrites("filterconditions", "NEW.seqn = 2");
    c.valu = "new";
    CFilterConditionList twice;
    twice.AddTail(c);
    c.seqn = 2;
    twice.AddTail(c);
    EXPECT_FALSE(CFilterEdits(da).UpdateFilterConditions(f, twice));
    EXPECT_EQ(check.Query("SELECT seqn, trim(valu) FROM filterconditions"), (Rows{{"1", "old"}}));
}

// An ERP installation may keep a text wider than the program binds it (an
// activity description of more than 30 characters here): a move's re-read
// and the board's own record keep it whole, and the write-back stores it
// unchanged rather than cut or emptied.
TEST_F(WritebackFixture, TextsWiderThanTheProgramKnowsThemAreWrittenBackWhole)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("ALTER TABLE tssoc210 ALTER COLUMN dsca TYPE varchar(80)"));
    const std::string text = "Replace the pressure valve, then test the whole circuit";
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta) VALUES ('SO1', 10)"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210 (orno, acln, asta, dsca) VALUES ('SO1', 10, 5, '" + text + "')"));

    CActivityRecord reported;
    reported.orno = "SO1";
    reported.acln = 10;
    reported.asta = 10;
    reported.pstm = CDateTime(2024, 3, 5, 10, 0, 0);
    reported.pftm = CDateTime(2024, 3, 5, 12, 0, 0);
    EXPECT_TRUE(da.GetAndUpdate(reported)) << ErrLog();
    EXPECT_EQ(check.Scalar("SELECT dsca || '|' || asta FROM tssoc210"), text + "|10");

    CActivityRecord listed;
    listed.orno = "SO1";
    listed.acln = 10;
    ASSERT_TRUE(da.LoadActivity(&listed)) << ErrLog();
    EXPECT_EQ(TrimRight(listed.dsca), text);
    listed.asta = 15;
    EXPECT_TRUE(da.Update(listed)) << ErrLog();
    EXPECT_EQ(check.Scalar("SELECT dsca || '|' || asta FROM tssoc210"), text + "|15");
    EXPECT_EQ(ErrLog(), "");
}
