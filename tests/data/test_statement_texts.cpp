// Statement texts as both dialects build them, checked as exact text.
#include "data/data_access.h"
#include "data/settings_write.h"

#include <gtest/gtest.h>

namespace {
// Sets up da to build texts for one dialect without a server. It changes the object passed in and
// returns the same one, so callers may ignore the result.
CDataAccess& Dialect(CDataAccess& da, int type)
{
    // The log goes to /dev/null first because the call below fails without a connection. The type
    // must also be set before that call, which chooses the texts by it.
    da.SetLogFile("/dev/null");
    da.m_nDatabaseType = type;
    da.ChangeSettingsForDatabase("");  // no connection: only the texts are set (its statement fails)
    return da;
}
} // namespace

TEST(DialectTexts, AreSetByDatabaseType)
{
    CDataAccess ss, ora;
    Dialect(ss, kSqlServer);
    Dialect(ora, kOracle);
    // The opening text already ends in a blank and the test adds another, hence the two blanks
    // after {d. The later expected texts have them too.
    EXPECT_EQ(ss.m_sqlDateOpen + " '2024-03-01'" + ss.m_sqlClose, "{d  '2024-03-01'}");
    // Oracle's closing text carries the format mask, so it fits a full date with time.
    EXPECT_EQ(ora.m_sqlTimestampOpen + "'x'" + ora.m_sqlClose, "TO_DATE('x', 'yyyy-mm-dd HH24:MI:SS')");
    EXPECT_EQ(ss.m_sqlN, "N");
    EXPECT_EQ(ora.m_sqlN, "N");
    EXPECT_EQ(CDataAccess::DatabaseTypeFromPlatform("0"), 2);
    EXPECT_EQ(CDataAccess::DatabaseTypeFromPlatform("1"), 1);
    EXPECT_EQ(CDataAccess::DatabaseTypeFromPlatform("2"), 2);
}

TEST(CodeLists, InListsAndCounts)
{
    CDataAccess ss, ora;
    Dialect(ss, kSqlServer);
    Dialect(ora, kOracle);
    struct Case { const char* list; const char* sqlServer; const char* oracle; const char* plain; const char* count; };
    // A list without a leading ^ gives no IN text, yet counts as "1". A lone ^ is one empty item,
    // which Oracle gets as a blank because it treats '' as NULL. Empty and blank items are left
    // out of the count: "^A^ ^B" gives three literals but counts "2".
    const Case cases[] = {
        {"", "", "", "", ""},
        {"AMS", "", "", "", "1"},
        {"^", "(N'')", "(N' ')", "('')", "0"},
        {"^AMS^RTM", "(N'AMS',N'RTM')", "(N'AMS',N'RTM')", "('AMS','RTM')", "2"},
        {"^O'Hara", "(N'O''Hara')", "(N'O''Hara')", "('O''Hara')", "1"},
        {"^^X", "(N'',N'X')", "(N' ',N'X')", "('','X')", "1"},
        {"^AMS  ", "(N'AMS  ')", "(N'AMS  ')", "('AMS  ')", "1"},
        {"^A^ ^B", "(N'A',N' ',N'B')", "(N'A',N' ',N'B')", "('A',' ','B')", "2"},
        {"^a\"b", "(N'a\"b')", "(N'a\"b')", "('a\"b')", "1"},  // only single quotes end a literal
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ss.MakeInList(c.list), c.sqlServer) << c.list;
        EXPECT_EQ(ora.MakeInList(c.list), c.oracle) << c.list;
        EXPECT_EQ(ss.MakeInListWithoutPrefix(c.list), c.plain) << c.list;
        EXPECT_EQ(ss.CountInListItems(c.list), c.count) << c.list;
    }
}

namespace {
// Some status flags are on in a new record, vfro for one, so all of them are cleared here and each
// test turns on just those it needs.
CUserSettings Selection(const char* centres, const char* areas)
{
    CUserSettings s;
    s.scse = centres;
    s.sase = areas;
    s.vfro = s.vplo = s.vrlo = s.vcmo = s.vcoo = s.vcao = s.vclo = 0;
    return s;
}
const CDateTime kMarch1(2024, 3, 1, 0, 0, 0);
// This is midnight at the start of the last day, so a plain comparison with it would drop the
// orders later on that day.
const CDateTime kMarch31(2024, 3, 31, 0, 0, 0);
} // namespace

TEST(OrderSelection, SqlServerQueueExampleIncludesTheWholeLastDay)
{
    CDataAccess da;
    Dialect(da, kSqlServer);
    CUserSettings s = Selection("^AMS", "");
    // The two flags together select the states 5 and 15, joined by OR in one bracket.
    s.vfro = s.vrlo = 1;
    std::string sql = "SELECT ... WHERE 1 = 1 ";
    ASSERT_TRUE(da.AppendOrderSelection(sql, kLoadQueue, s, kMarch1, kMarch31));
    // The upper bound is moved to the next day and compared with <, so an order at 17:00 on 31
    // March is still inside. Orders without a start time pass both bounds, and the empty area list
    // adds no condition.
    EXPECT_EQ(sql,
              "SELECT ... WHERE 1 = 1  AND tssoc200.cwoc IN (N'AMS') AND ( tssoc200.osta = 5  OR  tssoc200.osta = 15  )"
              " AND ((  ( tssoc200.pstm IS NULL OR  tssoc200.pstm >= {d  '2024-03-01'}) "
              " AND ( tssoc200.pstm IS NULL OR  tssoc200.pstm < {d  '2024-04-01'})) ) "
              " AND (tssoc200.pstm IS NULL OR tssoc200.ityn = 1 OR tssoc200.emno = '')"
              " ORDER BY tssoc200.pstm ");
}

TEST(OrderSelection, OracleForms)
{
    CDataAccess da;
    Dialect(da, kOracle);
    CUserSettings s = Selection("", "^N1");
    s.vplo = 1;
    // The text ends in a bare WHERE, so the first condition must come without AND. After "1 = 1"
    // above it needs one.
    std::string sql = "SELECT tssoc200.* FROM tssoc200 WHERE ";
    ASSERT_TRUE(da.AppendOrderSelection(sql, kLoadPlanned, s, kMarch1, kMarch31));
    // Oracle compares the day as text, so <= with the last day already covers all of it. Planned
    // orders must have a start time and ityn = 0, while the queue also takes those without a time.
    EXPECT_EQ(sql, "SELECT tssoc200.* FROM tssoc200 WHERE tssoc200.csar IN (N'N1') AND ( tssoc200.osta = 10  )"
                   " AND TO_CHAR( tssoc200.pstm, 'yyyy-mm-dd') >= '2024-03-01'"
                   " AND TO_CHAR( tssoc200.pstm, 'yyyy-mm-dd') <= '2024-03-31'"
                   " AND tssoc200.pstm IS NOT NULL   AND tssoc200.ityn = 0  ORDER BY tssoc200.pstm ");

    CUserSettings none = Selection("", "");
    none.vcao = 1;
    // The text is set anew because the call appends to what is there.
    sql = "SELECT tssoc200.* FROM tssoc200 WHERE ";
    // Default dates stand for no period, so no bounds on pstm appear in the text.
    ASSERT_TRUE(da.AppendOrderSelection(sql, kLoadQueue, none, CDateTime(), CDateTime()));
    EXPECT_EQ(sql, "SELECT tssoc200.* FROM tssoc200 WHERE  ( tssoc200.osta = 35  )"
                   " AND (tssoc200.pstm IS NULL OR tssoc200.ityn = 1 OR (tssoc200.emno = N' ' OR tssoc200.emno IS NULL) )"
                   " ORDER BY tssoc200.pstm ");
}

TEST(OrderSelection, NoStatusFlagMeansNoStatement)
{
    CDataAccess da;
    Dialect(da, kSqlServer);
    std::string sql = "x WHERE 1 = 1 ";
    // With every status flag off the result is false, and the caller must not run the text.
    EXPECT_FALSE(da.AppendOrderSelection(sql, kLoadAll, Selection("^A", ""), kMarch1, kMarch31));
}

namespace {
// The values are picked to show the special forms: a quote in the key and in tobe, a text of
// blanks only, an empty text, and flag bytes other than 0 and 1. pbst has a time of day, which its
// date literal leaves out.
CUserSettings Sample()
{
    CUserSettings s;
    s.seco = "O'X";
    s.dsca = "   ";
    s.pbst = CDateTime(2024, 3, 1, 8, 0, 0);
    s.pbet = CDateTime(2024, 3, 31, 0, 0, 0);
    s.tost = CDateTime(1899, 12, 30, 8, 0, 0);
    s.toet = CDateTime(1899, 12, 30, 17, 30, 0);
    s.uset = 255;
    s.aurf = 2;
    s.obdc = "";
    s.cvst = CDateTime(2024, 3, 1, 8, 0, 0);
    s.tobe = "01'02";
    return s;
}
} // namespace

TEST(SettingTexts, InsertFormsPerDialect)
{
    CDataAccess ss, ora;
    Dialect(ss, kSqlServer);
    Dialect(ora, kOracle);
    const auto a = CSettingCodeWrites(ss).InsertStatements(Sample());
    ASSERT_EQ(a.size(), 3u);
    // The 9 is the length of " VALUES (", so the first check ends just after the bracket and the
    // second starts with the first value.
    EXPECT_EQ(a[0].substr(0, a[0].find(" VALUES (") + 9),
              "INSERT INTO tsvrq001 (seco,dsca,vers,pbst,pbet,tost,toet,uset,vidt,vitt,scse, sase, skse, dspr, aurf, rein, "
              "obdc, abdc, grid, plmd, rlst, rlen) VALUES (");
    // Empty texts are not all treated alike: the lists scse, sase and skse become one blank, while
    // obdc stays N''.
    EXPECT_EQ(a[0].substr(a[0].find(" VALUES (") + 9),
              "N'O''X',N'   ',1,{d  '2024-03-01'},{d  '2024-03-31'},{t  '08:00:00'},{t  '17:30:00'},1,0,0,N' ',N' ',N' ',"
              "1,0,0,N'',N'1',0,0,0,0)");
    EXPECT_NE(a[1].find(",N'01''02',"), std::string::npos) << a[1];
    EXPECT_NE(a[1].find(",{Ts  '2024-03-01 08:00:00'})"), std::string::npos) << a[1];
    const auto o = CSettingCodeWrites(ora).InsertStatements(Sample());
    EXPECT_NE(o[0].find(",TO_DATE( '2024-03-01', 'yyyy-mm-dd'),"), std::string::npos) << o[0];
    EXPECT_NE(o[0].find(",TO_DATE( '08:00:00', 'HH24:MI:SS'),"), std::string::npos) << o[0];
    EXPECT_NE(o[1].find(",TO_DATE( '2024-03-01 08:00:00', 'yyyy-mm-dd HH24:MI:SS'))"), std::string::npos) << o[1];
}

TEST(SettingTexts, UpdateFormsPerDialect)
{
    CDataAccess ss, ora;
    Dialect(ss, kSqlServer);
    Dialect(ora, kOracle);
    const auto a = CSettingCodeWrites(ss).UpdateStatements(Sample());
    ASSERT_EQ(a.size(), 3u);
    // The three blanks of dsca are trimmed to N'' here, though the insert above keeps them.
    EXPECT_EQ(a[0].substr(0, 61), "UPDATE  tsvrq001 SET  dsca = N'', vers = 1, pbst = {d  '2024-");
    EXPECT_NE(a[0].find(" tost = {t  '08:00:00'},"), std::string::npos);
    EXPECT_EQ(a[0].substr(a[0].find(" WHERE")), " WHERE seco = N'O''X'");  // the key escaped, as everywhere
    EXPECT_EQ(a[1].substr(0, 34), "UPDATE tsvrq002 SET  vfro = 1, vpl");
    EXPECT_NE(a[1].find(" fonc = 0, fint = 0, bcna ="), std::string::npos);
    EXPECT_NE(a[1].find(" tobe = N'01''02',"), std::string::npos);
    EXPECT_EQ(a[2].substr(0, 27), "UPDATE  tsvrq003 SET  cfse ");
    const auto o = CSettingCodeWrites(ora).UpdateStatements(Sample());
    // The update puts no blank between the value and the mask, while the insert does, so the two
    // need separate expected texts.
    EXPECT_NE(o[0].find(" pbst = TO_DATE( '2024-03-01','yyyy-mm-dd'),"), std::string::npos) << o[0];
    EXPECT_NE(o[0].find(" tost = TO_DATE( '08:00:00','HH24:MI:SS'),"), std::string::npos) << o[0];
    EXPECT_NE(o[1].find(" cvst = TO_DATE( '2024-03-01 08:00:00','yyyy-mm-dd HH24:MI:SS') WHERE"), std::string::npos);
}

TEST(SettingTexts, BlankAndEmptyTextsAndFlags)
{
    CDataAccess da;
    Dialect(da, kSqlServer);
    CUserSettings s = Sample();
    // The 1 after the text is vers, the next column, which ties the match to dsca.
    EXPECT_NE(CSettingCodeWrites(da).InsertStatements(s)[0].find(",N'   ',1,"),
              std::string::npos);  // insert keeps the blanks
    // A text of blanks is not empty, so it misses the one-blank replacement and is then trimmed to
    // nothing. A truly empty text gives N' ' instead.
    EXPECT_NE(CSettingCodeWrites(da).UpdateStatements(s)[0].find(" dsca = N'',"),
              std::string::npos);  // update trims them
    s.dsca = "";
    EXPECT_NE(CSettingCodeWrites(da).InsertStatements(s)[0].find(",N' ',1,"),
              std::string::npos);  // empty is one blank in both
    EXPECT_NE(CSettingCodeWrites(da).UpdateStatements(s)[0].find(" dsca = N' ',"), std::string::npos);
    s.dsca = "O'Neil  ";
    EXPECT_NE(CSettingCodeWrites(da).UpdateStatements(s)[0].find(" dsca = N'O''Neil',"), std::string::npos);
    const std::string u = CSettingCodeWrites(da).UpdateStatements(s)[0];
    EXPECT_NE(u.find(" uset = 1,"), std::string::npos);  // a flag byte of 255 is written 1
    EXPECT_NE(u.find(" aurf = 0,"), std::string::npos);  // and one of 2 is written 0
}

TEST(SettingTexts, UpdateTimeOfDayTakesSqlServerFormOnlyForTypeOne)
{
    CDataAccess da;
    Dialect(da, kSqlServer);
    // The type is changed after the texts were set, so the stored texts stay those of SQL Server
    // and only code that tests the type itself sees 3.
    da.m_nDatabaseType = 3;  // neither: insert literals follow SQL Server, the update's time follows Oracle
    const auto u = CSettingCodeWrites(da).UpdateStatements(Sample());
    // The opening {t comes from the stored texts and the mask from the test on the type. pbst on
    // the next check uses the stored texts alone and so closes with a brace.
    EXPECT_NE(u[0].find(" tost = {t  '08:00:00','HH24:MI:SS'),"), std::string::npos) << u[0];
    EXPECT_NE(u[0].find(" pbst = {d  '2024-03-01'},"), std::string::npos) << u[0];
}
