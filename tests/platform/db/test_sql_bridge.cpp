// The statement bridge rewrites exactly the forms PostgreSQL lacks or plans
// badly, and
// connection-string values that would split the string are quoted.
#include "platform/db/connection_string.h"
#include "platform/db/sql_bridge.h"

#include <gtest/gtest.h>

TEST(SqlBridge, AnsiWarningsOffIsRecognisedInAnySpacingAndCase)
{
    EXPECT_TRUE(sqlbridge::IsAnsiWarningsOff("SET ANSI_WARNINGS OFF"));
    EXPECT_TRUE(sqlbridge::IsAnsiWarningsOff("  set  ansi_warnings\toff ;"));
    EXPECT_FALSE(sqlbridge::IsAnsiWarningsOff("SET ANSI_WARNINGS ON"));
    EXPECT_FALSE(sqlbridge::IsAnsiWarningsOff("SET ANSI_WARNINGS OFF; DROP TABLE x"));
}

TEST(SqlBridge, UpdateTargetsLoseTheirTableOnly)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {" UPDATE tssoc200 SET tssoc200.ityn = 1 WHERE tssoc200.orno = N'O1'",
         " UPDATE tssoc200 SET ityn = 1 WHERE tssoc200.orno = N'O1'"},
        {"UPDATE t SET t.a = t.b, t.c=N'x, t.d = 1', t.e = isnull(t.f, 2) WHERE t.k = 1",
         "UPDATE t SET a = t.b, c=N'x, t.d = 1', e = isnull(t.f, 2) WHERE t.k = 1"},
        {"UPDATE t SET t.p = {Ts '2024-03-01 08:00:00'}, t.q = 'it''s t.r = 1' where t.k = 1",
         "UPDATE t SET p = {Ts '2024-03-01 08:00:00'}, q = 'it''s t.r = 1' where t.k = 1"},
        {"UPDATE  tsvrq001 SET  dsca = N' ', vers = 1 WHERE seco = N'A'",
         "UPDATE  tsvrq001 SET  dsca = N' ', vers = 1 WHERE seco = N'A'"},
        {"SELECT t.a FROM t WHERE t.a = 1", "SELECT t.a FROM t WHERE t.a = 1"},
        {"INSERT INTO t (a) VALUES (N'UPDATE t SET t.a = 1')", "INSERT INTO t (a) VALUES (N'UPDATE t SET t.a = 1')"},
    };
    for (const auto& c : cases) EXPECT_EQ(sqlbridge::UnqualifyUpdateTargets(c.in), c.out) << c.in;
}

// PostgreSQL reads N'...' as a blank-padded type, whose trailing blanks a
// text column drops: assigned, a text is written as a plain literal; the
// WHERE's comparisons and every other statement keep the national form.
TEST(SqlBridge, AssignedNationalTextsBecomePlainLiterals)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {" UPDATE tssoc210 SET  tssoc210.dsca = N'ab ', tssoc210.crob = N'O''N ''x' WHERE tssoc210.orno = N'O1'",
         " UPDATE tssoc210 SET  tssoc210.dsca = 'ab ', tssoc210.crob = 'O''N ''x' WHERE tssoc210.orno = N'O1'"},
        {"update t set a = isnull(N'x', N'y'), b = IN'z' where k = N'k'",
         "update t set a = isnull('x', 'y'), b = IN'z' where k = N'k'"},
        {"UPDATE t SET a = 'N''x' WHERE k = 1", "UPDATE t SET a = 'N''x' WHERE k = 1"},
        {"INSERT INTO t (a) VALUES (N'ab ')", "INSERT INTO t (a) VALUES (N'ab ')"},
        {"SELECT a FROM t WHERE a = N'x'", "SELECT a FROM t WHERE a = N'x'"},
    };
    for (const auto& c : cases) EXPECT_EQ(sqlbridge::AssignedTextsKeepBlanks(c.in), c.out) << c.in;
}

// The order locks of both dialects become the advisory lock of the same
// number, answering as the dialect does; a text that only mentions them is
// left alone.
TEST(SqlBridge, ApplicationLocksOfBothDialectsBecomeAdvisoryLocks)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"SET NOCOUNT ON; DECLARE @granted INT; EXEC @granted = sp_getapplock @Resource = N'skedra.order.42', "
         "@LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 0; "
         "SELECT CASE WHEN @granted >= 0 THEN 0 ELSE 1 END",
         "SELECT CASE WHEN pg_try_advisory_lock(42) THEN 0 ELSE 1 END"},
        {"SET NOCOUNT ON; DECLARE @released INT; EXEC @released = sp_releaseapplock @Resource = "
         "N'skedra.order.42', @LockOwner = 'Session'; SELECT @released",
         "SELECT CASE WHEN pg_advisory_unlock(42) THEN 0 ELSE 4 END"},
        {"SELECT DBMS_LOCK.REQUEST(1073741823, 6, 0) FROM DUAL",
         "SELECT CASE WHEN pg_try_advisory_lock(1073741823) THEN 0 ELSE 1 END"},
        {"SELECT DBMS_LOCK.RELEASE(7) FROM DUAL", "SELECT CASE WHEN pg_advisory_unlock(7) THEN 0 ELSE 4 END"},
        {"SELECT CASE WHEN applock_mode('public', N'skedra.order.42', 'Session') = 'Exclusive' THEN 0 ELSE 1 END",
         "SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid() "
         "AND classid = 0 AND objid = 42 AND objsubid = 1 AND granted) THEN 0 ELSE 1 END"},
        {"SELECT CASE WHEN COUNT(*) > 0 THEN 0 ELSE 1 END FROM V$LOCK WHERE TYPE = 'UL' AND ID1 = 7 "
         "AND SID = SYS_CONTEXT('USERENV', 'SID')",
         "SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid() "
         "AND classid = 0 AND objid = 7 AND objsubid = 1 AND granted) THEN 0 ELSE 1 END"},
        {"SELECT * FROM tsparameters", "SELECT * FROM tsparameters"},
        {"UPDATE tssoc200 SET stna = N'sp_getapplock' WHERE orno = N'X'",
         "UPDATE tssoc200 SET stna = N'sp_getapplock' WHERE orno = N'X'"},
    };
    for (const Case& c : cases) EXPECT_EQ(sqlbridge::ApplicationLocks(c.in), c.out) << c.in;
}

// The join to an order's first line, in the spacings the statements write
// it, becomes the lateral join to that line; a MIN over another column, or
// of another table, is another question and stays.
TEST(SqlBridge, FirstLineJoinsBecomeLateralJoins)
{
    const std::string lateral = "LEFT OUTER JOIN LATERAL (SELECT * FROM tssoc210 first_line WHERE first_line.orno = "
                                "tssoc200.orno ORDER BY first_line.acln LIMIT 1) tssoc210 ON TRUE";
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"SELECT a FROM tssoc200 LEFT OUTER JOIN tssoc210 ON (tssoc210.orno = tssoc200.orno AND tssoc210.acln = "
         "(SELECT MIN(tssoc210.acln) FROM tssoc210 WHERE tssoc210.orno = tssoc200.orno)) LEFT OUTER JOIN tscfg200 ON "
         "tssoc210.ccfg = tscfg200.ccfg WHERE 1 = 1",
         "SELECT a FROM tssoc200 " + lateral +
             " LEFT OUTER JOIN tscfg200 ON tssoc210.ccfg = tscfg200.ccfg WHERE 1 = 1"},
        {" LEFT OUTER JOIN tssoc210 ON  (tssoc210.orno = tssoc200.orno AND tssoc210.acln = (SELECT "
         "MIN(tssoc210.acln) FROM tssoc210 WHERE tssoc210.orno = tssoc200.orno))  LEFT",
         " " + lateral + "  LEFT"},
        {"LEFT OUTER JOIN tssoc210 ON (tssoc210.orno = tssoc200.orno AND tssoc210.acln = (SELECT MIN(tssoc210.pstm) "
         "FROM tssoc210 WHERE tssoc210.orno = tssoc200.orno))",
         "LEFT OUTER JOIN tssoc210 ON (tssoc210.orno = tssoc200.orno AND tssoc210.acln = (SELECT MIN(tssoc210.pstm) "
         "FROM tssoc210 WHERE tssoc210.orno = tssoc200.orno))"},
        {"LEFT OUTER JOIN tssoc210 ON (tssoc210.orno = tssoc200.orno AND tssoc210.acln = (SELECT MIN(tssoc206.acln) "
         "FROM tssoc206 WHERE tssoc206.orno = tssoc200.orno))",
         "LEFT OUTER JOIN tssoc210 ON (tssoc210.orno = tssoc200.orno AND tssoc210.acln = (SELECT MIN(tssoc206.acln) "
         "FROM tssoc206 WHERE tssoc206.orno = tssoc200.orno))"},
        {"SELECT MIN(acln) FROM tssoc210", "SELECT MIN(acln) FROM tssoc210"},
    };
    for (const Case& c : cases) EXPECT_EQ(sqlbridge::FirstLineJoins(c.in), c.out) << c.in;
}

TEST(ConnectionString, ValuesThatWouldSplitTheStringAreBraced)
{
    EXPECT_EQ(OdbcConnectionValue("skedra"), "skedra");
    EXPECT_EQ(OdbcConnectionValue(""), "");
    EXPECT_EQ(OdbcConnectionValue("a;b"), "{a;b}");
    EXPECT_EQ(OdbcConnectionValue("x}y{z"), "{x}}y{z}");
    EXPECT_EQ(OdbcConnectionValue(" lead"), "{ lead}");
}
