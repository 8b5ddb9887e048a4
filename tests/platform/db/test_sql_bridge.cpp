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
        // Two of them, with another join and a word that starts alike between.
        {"FROM tssoc200 LEFT OUTER JOIN tssoc210 ON (tssoc210.orno = tssoc200.orno AND tssoc210.acln = (SELECT "
         "MIN(tssoc210.acln) FROM tssoc210 WHERE tssoc210.orno = tssoc200.orno)) LEFT JOIN LEFTS ON 1 = 1 LEFT OUTER "
         "JOIN tssoc210 ON (tssoc210.orno = tssoc200.orno AND tssoc210.acln = (SELECT MIN(tssoc210.acln) FROM "
         "tssoc210 WHERE tssoc210.orno = tssoc200.orno)) WHERE LEFT(a, 1) = 'LEFT'",
         "FROM tssoc200 " + lateral + " LEFT JOIN LEFTS ON 1 = 1 " + lateral + " WHERE LEFT(a, 1) = 'LEFT'"},
    };
    for (const Case& c : cases) EXPECT_EQ(sqlbridge::FirstLineJoins(c.in), c.out) << c.in;
}

// The statements' Oracle outer joins become explicit joins: each marked
// table a LEFT OUTER JOIN whose ON holds its marked conditions, the other
// conditions kept in the WHERE; a statement of any other shape is refused
// whole.
TEST(SqlBridge, OracleOuterJoinsBecomeExplicitJoins)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        // A single order: two outer tables, the caller's condition after them.
        {"SELECT tssoc200.orno, tccom130.nama, tscfg220.dsca FROM tssoc200, tccom130, tscfg220 WHERE tssoc200.lcad = "
         "tccom130.cadr(+) AND tssoc200.ccfg = tscfg220.ccfg(+) AND tssoc200.orno = N'SO''1'",
         "SELECT tssoc200.orno, tccom130.nama, tscfg220.dsca FROM tssoc200 LEFT OUTER JOIN tccom130 ON tssoc200.lcad = "
         "tccom130.cadr LEFT OUTER JOIN tscfg220 ON tssoc200.ccfg = tscfg220.ccfg WHERE tssoc200.orno = N'SO''1'"},
        // The order views: no condition of their own may be left, the ORDER BY follows.
        {"SELECT a FROM tssoc200, tccom130, tscfg220 WHERE tssoc200.ccfg = tscfg220.ccfg(+) AND tssoc200.lcad = "
         "tccom130.cadr(+)  AND ( tssoc200.osta = 5  OR tssoc200.osta = 10 ) ORDER BY tssoc200.ccfg",
         "SELECT a FROM tssoc200 LEFT OUTER JOIN tccom130 ON tssoc200.lcad = tccom130.cadr LEFT OUTER JOIN tscfg220 ON "
         "tssoc200.ccfg = tscfg220.ccfg WHERE ( tssoc200.osta = 5  OR tssoc200.osta = 10 ) ORDER BY tssoc200.ccfg"},
        {"SELECT a FROM tssoc200, tccom130 WHERE tssoc200.lcad = tccom130.cadr(+) ",
         "SELECT a FROM tssoc200 LEFT OUTER JOIN tccom130 ON tssoc200.lcad = tccom130.cadr"},
        // Planned activities: the mark on the left, two conditions in
        // parentheses make one ON, the inner table stays joined by the WHERE.
        {" SELECT tsspc200.* , tssoc210.asta FROM tsspc200, tssoc210, tscfg220 WHERE (tssoc210.orno (+)= "
         "tsspc200.orno AND tssoc210.acln (+)= tsspc200.acln) AND  tsspc200.ccfg = tscfg220.ccfg  AND ( ( "
         "tsspc200.asta = 1 ) ) ORDER BY tsspc200.ccfg",
         " SELECT tsspc200.* , tssoc210.asta FROM tsspc200 CROSS JOIN tscfg220 LEFT OUTER JOIN tssoc210 ON "
         "tssoc210.orno = tsspc200.orno AND tssoc210.acln = tsspc200.acln WHERE tsspc200.ccfg = tscfg220.ccfg AND ( ( "
         "tsspc200.asta = 1 ) ) ORDER BY tsspc200.ccfg"},
        // A constant's condition belongs to the ON; a literal that looks
        // like a mark or a keyword is no mark; aliases name their tables.
        {"select x.a from t1 x, t2 y where x.k = y.k(+) and y.z (+) = 'a(+) AND b' and x.c = 'OR (+)'",
         "select x.a from t1 x LEFT OUTER JOIN t2 y ON x.k = y.k AND y.z = 'a(+) AND b' WHERE x.c = 'OR (+)'"},
        // A chain of outer joins is joined in its order, whatever the FROM's.
        {"SELECT 1 FROM c, b, a WHERE b.y = c.y(+) AND a.x = b.x(+)",
         "SELECT 1 FROM a LEFT OUTER JOIN b ON a.x = b.x LEFT OUTER JOIN c ON b.y = c.y"},
        // Refused: an OR beside the marks, a mark in a function or on both
        // sides, a table that is not in the FROM, a join already written,
        // a subquery, outer tables waiting on each other, an open literal.
        {"SELECT 1 FROM a, b WHERE a.x = b.x(+) OR a.y = 1", nullptr},
        {"SELECT 1 FROM a, b WHERE UPPER(b.x(+)) = a.x", nullptr},
        {"SELECT 1 FROM a, b WHERE a.x(+) = b.x(+)", nullptr},
        {"SELECT 1 FROM a, b WHERE a.x = c.x(+)", nullptr},
        {"SELECT 1 FROM a LEFT JOIN d ON a.k = d.k, b WHERE a.x = b.x(+)", nullptr},
        {"SELECT 1 FROM a, (SELECT x FROM b) b WHERE a.x = b.x(+)", nullptr},
        {"SELECT 1 FROM a, b WHERE a.x = b.x(+) AND a.y IN (SELECT c.y FROM c, d WHERE c.k = d.k(+))", nullptr},
        {"SELECT 1 FROM a, b, c WHERE a.x = b.x(+) AND b.y(+) = c.y(+)", nullptr},
        {"SELECT 1 FROM b, c WHERE b.y = c.y(+) AND c.z = b.z(+)", nullptr},
        {"SELECT 1 FROM a, b WHERE a.x = b.x(+) AND a.y = 'open", nullptr},
        {"UPDATE a SET x = 1 WHERE a.x = b.x(+)", nullptr},
        {"SELECT 1 FROM a, b WHERE a.x = b.x ORDER BY 1", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(sqlbridge::OracleOuterJoins(c.in), c.out ? c.out : c.in) << c.in;
}

// Oracle's dates keep their time of day on the test server: TO_DATE calls
// read as timestamps, a literal or another name that holds the word does not.
TEST(SqlBridge, OracleDatesKeepTheirTimeOfDay)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"UPDATE t SET pstm = TO_DATE( '2024-03-05 14:00:00', 'yyyy-mm-dd HH24:MI:SS') WHERE k = 'TO_DATE('",
         "UPDATE t SET pstm = TO_TIMESTAMP( '2024-03-05 14:00:00', 'yyyy-mm-dd HH24:MI:SS') WHERE k = 'TO_DATE('"},
        {"SELECT 1 FROM t WHERE a >= to_date ('x', 'y') AND my_to_date('x') = 1 AND TO_DATE_X = 2",
         "SELECT 1 FROM t WHERE a >= TO_TIMESTAMP ('x', 'y') AND my_to_date('x') = 1 AND TO_DATE_X = 2"},
        {"SELECT TO_CHAR(a, 'yyyy') FROM t", "SELECT TO_CHAR(a, 'yyyy') FROM t"},
    };
    for (const Case& c : cases) EXPECT_EQ(sqlbridge::OracleDateTimes(c.in), c.out) << c.in;
}

TEST(ConnectionString, ValuesThatWouldSplitTheStringAreBraced)
{
    EXPECT_EQ(OdbcConnectionValue("skedra"), "skedra");
    EXPECT_EQ(OdbcConnectionValue(""), "");
    EXPECT_EQ(OdbcConnectionValue("a;b"), "{a;b}");
    EXPECT_EQ(OdbcConnectionValue("x}y{z"), "{x}}y{z}");
    EXPECT_EQ(OdbcConnectionValue(" lead"), "{ lead}");
}
