// Write-back of orders, activities, planned activities and assignment lines
// with their audit rows: statement texts in both dialects, and the effect of
// the SQL Server dialect on the real database.
#include "writeback_fixture.h"

#include "records/convert.h"

#include <cstdlib>
#include <ctime>

namespace {
// Fixed moments instead of the current time, because the tests compare whole statement texts. They
// show up below as {Ts  '2008-03-01 10:30:00'} and {Ts  '2008-03-01 12:00:00'}.
const CDateTime kStart(2008, 3, 1, 10, 30, 0);
const CDateTime kFinish(2008, 3, 1, 12, 0, 0);

// Builds an order whose values each strain one part of the formatting: quotes in the key and in
// crit, a number that rounds, an invalid date beside null dates. Fields left alone here still
// appear in the expected UPDATE, as N'' for emno and 0 for otim and rsrp, so a changed record
// default breaks that text.
COrderRecord SampleOrder()
{
    COrderRecord o;
    o.orno = "O'1";
    o.ccfg = "CFG1";
    o.osta = 10;
    o.cwoc = "AMS";
    o.csar = "A1";
    o.blyn = 255;
    o.crit = "O'K";
    o.emer = 1;
    o.ordu = 2.5;
    o.tvdu = 0.055;  // 0.05 from its float form, where the double would round to 0.06
    o.pstm = kStart;
    o.pftm = kFinish;
    // Invalid rather than Null on purpose: the expected UPDATE has estm = NULL, so an invalid date
    // has to end up as NULL just like the null dates on the next line.
    o.estm = CDateTime::Invalid();
    o.lftm = o.ract = o.tstm = o.astm = o.aftm = CDateTime::Null();
    o.appo = 1;
    o.cstp = "REP";
    return o;
}

// Builds the activity used by several tests. Its key is plain, so the quoting is tested through
// crac, while the blanks behind dsca and crob show that the UPDATE sends texts untrimmed.
CActivityRecord SampleActivity()
{
    CActivityRecord a;
    a.orno = "SO1";
    a.acln = 10;
    a.asta = 15;
    a.dsca = "Repair  \t";
    a.crac = "CR'1";
    a.crob = "OBJ  ";
    a.prpr = 3;
    // The counterpart of tvdu in the order. As a float 0.045 lies just above the half and gives
    // the expected 0.05, while the double lies just below it and would print 0.04.
    a.acdu = 0.045;
    a.appo = 1;
    a.estm = CDateTime::Null();
    a.pstm = kStart;
    a.pftm = kFinish;
    a.lftm = CDateTime::Null();
    a.astm = kStart;
    a.aftm = kFinish;
    return a;
}
} // namespace

// Runs the same update three times against one database. The first call finds no audit row and
// inserts it, and the two later calls find that row and update it, so the order of the calls
// decides which of the two expected lists applies.
TEST_F(WritebackFixture, OrderUpdateTextsAndOneAuditRowPerOrder)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta, ityn) VALUES ('O''1', 5, 0)"));
    const std::string update =
        " UPDATE tssoc200 SET tssoc200.ccfg = N'CFG1', tssoc200.osta = 10, tssoc200.cwoc = N'AMS', tssoc200.csar = "
        "N'A1', tssoc200.emno = N'', tssoc200.blyn = 255, tssoc200.ityn = 0, tssoc200.crit = N'O''K', tssoc200.emer = "
        "1, tssoc200.ordu = 2.50, tssoc200.tvdu = 0.05, tssoc200.pstm = {Ts  '2008-03-01 10:30:00'}, tssoc200.pftm = "
        "{Ts  '2008-03-01 12:00:00'}, tssoc200.estm = NULL, tssoc200.lftm = NULL, tssoc200.otim = 0, tssoc200.appo = "
        "1, tssoc200.rsrp = 0, tssoc200.cstp = N'REP', tssoc200.ract = NULL, tssoc200.tstm = NULL, tssoc200.astm = "
        "NULL, tssoc200.aftm = NULL WHERE tssoc200.orno = N'O''1'";
    const std::string select = " SELECT tssoc200_audit.orno FROM tssoc200_audit WHERE tssoc200_audit.orno = N'O''1'";
    // The audit time is the moment of the call and cannot be predicted, so the recorded statements
    // carry T in its place. The order's own dates stay readable and are compared in full.
    const std::vector<std::string> first = {
        update, select, "INSERT INTO tssoc200_audit (orno, time, action) VALUES (N'O''1', {Ts 'T'}, N'U')"};
    // The WHERE holds the key as the SELECT before it read it from a nine character column: O'1
    // plus six blanks. The SET part still uses the record's own unpadded text.
    const std::vector<std::string> again = {update, select,
                                            "UPDATE tssoc200_audit SET orno = N'O''1', time = {Ts 'T'}, action = N'U' "
                                            "WHERE tssoc200_audit.orno = N'O''1      '"};

    EXPECT_TRUE(da.Update(SampleOrder())) << ErrLog();
    EXPECT_EQ(seen, first);
    // The audit row of the first call is already there, so this call takes the update path. Ora()
    // rewrites the expected texts into the other dialect, which lets one list serve both.
    EXPECT_TRUE(ora.Update(SampleOrder())) << ErrLog();
    EXPECT_EQ(oraSeen, Ora(again));
    seen.clear();
    EXPECT_TRUE(da.Update(SampleOrder())) << ErrLog();
    EXPECT_EQ(seen, again);

    EXPECT_EQ(AuditRows("tssoc200_audit", ""), (std::vector<std::string>{"O'1/U"}));
    // The text comparison hides the audit time behind T, so its real value has to be checked
    // separately, with some room for the time the test itself takes.
    EXPECT_LT(WorstAuditSkew("tssoc200_audit"), 5.0);
    // crit comes back as O'K with three blanks, because its column is six characters wide and
    // pads. The two stored numbers read 2.5 and 0.05, so the rounding done in the statement text
    // is what reaches the table.
    EXPECT_EQ(check.Query("SELECT osta, blyn, crit, ordu, tvdu, pstm, pftm, estm FROM tssoc200"),
              (std::vector<std::vector<std::string>>{
                  {"10", "255", "O'K   ", "2.5", "0.05", "2008-03-01 10:30:00", "2008-03-01 12:00:00", "<NULL>"}}));

    // An order without a row: nothing to change, the audit row all the same.
    COrderRecord ghost;
    // Just the key is set. An UPDATE that matches no row still succeeds in SQL, so the method
    // returns true. GHOST sorts before O'1 and therefore comes first in the list below.
    ghost.orno = "GHOST";
    EXPECT_TRUE(da.Update(ghost));
    EXPECT_EQ(AuditRows("tssoc200_audit", ""), (std::vector<std::string>{"GHOST/U", "O'1/U"}));
    EXPECT_EQ(ErrLog(), "");
}

// Checks that the flag argument decides what is stored, and that 1 is the one value in the list
// kept as 1. The record holds ityn = 1 throughout, so the zeros for 2, 0 and -1 can't have come
// from it.
TEST_F(WritebackFixture, InterruptStoresOneForYesAndZeroForAnythingElse)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, ityn) VALUES ('SO1', 0)"));
    COrderRecord o;
    o.orno = "SO1";
    o.ityn = 1;  // the record's own flag is never written here
    struct Case { int flag; const char* stored; };
    // The ERP's "no" is 2; stored as such every reader would take it for "interrupted".
    for (const Case c : {Case{1, "1"}, Case{2, "0"}, Case{1, "1"}, Case{0, "0"}, Case{-1, "0"}}) {
        // Emptied for each case so that seen[0] is this case's UPDATE. The stored values run 1, 0,
        // 1, 0, 0: the second 1 sets the column again, which gives the 0 after it something to
        // clear.
        seen.clear();
        EXPECT_TRUE(da.UpdateInterrupt(o, c.flag));
        EXPECT_EQ(check.Scalar("SELECT ityn FROM tssoc200"), c.stored) << c.flag;
        // Ends the test here if nothing was recorded, since seen[0] on an empty vector would be
        // undefined behaviour.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen[0], std::string(" UPDATE tssoc200 SET tssoc200.ityn = ") + c.stored
                               + " WHERE tssoc200.orno = N'SO1'");
    }
    EXPECT_EQ(AuditRows("tssoc200_audit", ""), (std::vector<std::string>{"SO1/U"}));
    EXPECT_EQ(ErrLog(), "");
}

// The audit key has two columns here, orno and acln. The first call inserts the audit row and the
// second finds and updates it. Unlike for orders, the audit UPDATE uses the record's own key
// without padding.
TEST_F(WritebackFixture, ActivityUpdateTextsAndAuditRow)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210 (orno, acln, asta) VALUES ('SO1', 10, 5)"));
    const std::string update =
        " UPDATE tssoc210 SET  tssoc210.asta = 15, tssoc210.dsca = N'Repair  \t', tssoc210.crac = N'CR''1', "
        "tssoc210.cstp = N'', tssoc210.cagr = N'', tssoc210.ccfg = N'', tssoc210.crob = N'OBJ  ', tssoc210.oseq = N'', "
        "tssoc210.ccll = N'', tssoc210.crtc = N'', tssoc210.prpr = 3, tssoc210.cupr = 0, tssoc210.obpr = 0, "
        "tssoc210.cprl = N'', tssoc210.cstn = N'', tssoc210.skla = N'', tssoc210.sklb = N'', tssoc210.sklc = N'', "
        "tssoc210.acdu = 0.05, tssoc210.appo = 1, tssoc210.estm = NULL, tssoc210.pstm = {Ts  '2008-03-01 10:30:00'}, "
        "tssoc210.pftm = {Ts  '2008-03-01 12:00:00'}, tssoc210.lftm = NULL, tssoc210.astm = {Ts  '2008-03-01 "
        "10:30:00'}, tssoc210.aftm = {Ts  '2008-03-01 12:00:00'} WHERE tssoc210.orno = N'SO1' AND tssoc210.acln = 10";
    const std::string select =
        " SELECT tssoc210_audit.orno FROM tssoc210_audit WHERE tssoc210_audit.orno = N'SO1' AND tssoc210_audit.acln = 10";
    EXPECT_TRUE(da.Update(SampleActivity()));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        update, select,
                        "INSERT INTO tssoc210_audit (orno, acln, time, action) VALUES (N'SO1', 10, {Ts 'T'}, N'U')"}));
    EXPECT_TRUE(ora.Update(SampleActivity()));
    EXPECT_EQ(oraSeen, Ora(std::vector<std::string>{
                           update, select,
                           "UPDATE tssoc210_audit SET orno = N'SO1', acln = 10, time = {Ts 'T'}, action = N'U' WHERE "
                           "tssoc210_audit.orno = N'SO1' AND  tssoc210_audit.acln = 10"}));
    // The second argument names further key columns, which are shown between the order number and
    // the action: SO1/10/U is order SO1, activity 10, action U.
    EXPECT_EQ(AuditRows("tssoc210_audit", ", acln"), (std::vector<std::string>{"SO1/10/U"}));
    // crob was sent as OBJ with two blanks and comes back without them, because joining a
    // fixed-width column to a text drops its padding. dsca keeps its blanks and its tab.
    EXPECT_EQ(check.Scalar("SELECT dsca || '|' || crob || '|' || asta FROM tssoc210"), "Repair  \t|OBJ|15");
    EXPECT_EQ(ErrLog(), "");
}

// GetAndUpdate reads the stored row, replaces some of its fields with the reported ones and writes
// the row back. Here asta, pstm and pftm come from the report, while dsca, crac, appo, astm and
// aftm keep their stored values although the report differs.
TEST_F(WritebackFixture, GetAndUpdateLaysTheReportedFieldsOverTheStoredRow)
{
    auto check = Check();
    // The NULLs in ccll and prpr are there to show what the round trip through a record does to
    // them. The blanks behind Fix check that the read does not trim dsca before it is written
    // back.
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210 (orno, acln, asta, dsca, crac, ccll, prpr, appo, astm, aftm) VALUES "
                           "('SO1', 10, 5, 'Fix  ', 'CR', NULL, NULL, 0, '2008-01-01 08:00', NULL)"));
    CActivityRecord reported;
    reported.orno = "SO1";
    reported.acln = 10;
    reported.asta = 10;
    reported.appo = 1;
    reported.pstm = kStart;
    reported.pftm = kFinish;
    reported.estm = reported.lftm = CDateTime::Null();
    reported.astm = kStart;
    reported.dsca = "ignored";
    EXPECT_TRUE(da.GetAndUpdate(reported)) << ErrLog();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "SELECT * FROM tssoc210 WHERE tssoc210.orno = N'SO1' AND tssoc210.acln = 10");
    // A NULL text read from the row is written back as N'' and a NULL number as 0. The write-back
    // therefore changes columns the report never mentioned.
    EXPECT_NE(seen[1].find(" tssoc210.ccll = N'', tssoc210.crtc = N'', tssoc210.prpr = 0,"), std::string::npos);
    // crac is padded to sixteen characters, CR plus fourteen blanks. The last column is an empty
    // text and not <NULL>, which is the rewritten ccll. aftm was NULL and stays so, since null
    // dates survive the round trip.
    EXPECT_EQ(
        check.Query("SELECT asta, dsca, crac, appo, pstm, pftm, astm, aftm, trim(ccll) FROM tssoc210"),
        (std::vector<std::vector<std::string>>{{"10", "Fix  ", "CR" + std::string(14, ' '), "0", "2008-03-01 10:30:00",
                                                "2008-03-01 12:00:00", "2008-01-01 08:00:00", "<NULL>", ""}}));
    EXPECT_EQ(AuditRows("tssoc210_audit", ", acln"), (std::vector<std::string>{"SO1/10/U"}));

    // An activity without a row: false and nothing written, not even an audit row.
    reported.acln = 20;
    EXPECT_FALSE(da.GetAndUpdate(reported));
    EXPECT_EQ(AuditRows("tssoc210_audit", ", acln"), (std::vector<std::string>{"SO1/10/U"}));
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(WritebackFixture, AssignmentTimesGoToEveryLineWithOneAuditTime)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES ('SO1', 1, 10, 'E1'), "
                           "('SO1', 2, 10, 'E2'), ('SO1', 3, 20, 'E3')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206_audit VALUES ('SO1', 2, 10, '2000-01-01', 'D')"));
    CActivityRecord a = SampleActivity();
    // The times come from asgPstm and asgPftm, not from the activity's own pstm and pftm.
    // SampleActivity sets pftm to noon, so the NULL expected for pftm proves the source.
    a.asgPstm = kStart;
    a.asgPftm = CDateTime::Null();
    EXPECT_TRUE(da.UpdateActivityAssignmentsTimes(a));
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], "UPDATE tssoc206 SET  tssoc206.pstm = {Ts  '2008-03-01 10:30:00'}, tssoc206.pftm = NULL "
                       "WHERE tssoc206.orno = N'SO1' AND tssoc206.acln = 10");
    EXPECT_EQ(seen[1], " SELECT tssoc206.orno, tssoc206.acln, tssoc206.asln FROM tssoc206 WHERE tssoc206.orno = "
                       "N'SO1'  AND tssoc206.acln = 10");
    EXPECT_EQ(seen[2], " SELECT tssoc206_audit.orno FROM tssoc206_audit WHERE tssoc206_audit.orno = N'SO1      ' "
                       "AND tssoc206_audit.asln = 1 AND tssoc206_audit.acln = 10");
    EXPECT_EQ(seen[3], "INSERT INTO tssoc206_audit (orno, asln, acln, time, action) VALUES (N'SO1      ', 1, 10, "
                       "{Ts 'T'}, N'U')");  // the key as the listing read it
    EXPECT_EQ(seen[5], "UPDATE tssoc206_audit SET time = {Ts 'T'}, action = N'U' WHERE tssoc206_audit.orno = "
                       "N'SO1      ' AND  tssoc206_audit.acln = 10 AND tssoc206_audit.asln = 2");
    EXPECT_EQ(AuditRows("tssoc206_audit", ", asln, acln"), (std::vector<std::string>{"SO1/1/10/U", "SO1/2/10/U"}));
    EXPECT_EQ(check.Scalar("SELECT count(DISTINCT time) FROM tssoc206_audit"), "1");
    EXPECT_EQ(check.Query("SELECT asln, pstm, pftm FROM tssoc206 ORDER BY asln"),
              (std::vector<std::vector<std::string>>{{"1", "2008-03-01 10:30:00", "<NULL>"},
                                                     {"2", "2008-03-01 10:30:00", "<NULL>"},
                                                     {"3", "<NULL>", "<NULL>"}}));

    // No lines: the UPDATE and the listing only.
    seen.clear();
    a.acln = 30;
    EXPECT_TRUE(da.UpdateActivityAssignmentsTimes(a));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(ErrLog(), "");
}

// A planned activity is read before it is written, so a missing row gives false, where the order's
// Update gives true for a missing row. No audit rows in the order or activity audit tables come
// with it.
TEST_F(WritebackFixture, PlannedActivityUpdateTextsAndMissingRow)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tsspc200 (ccfg, crac, aseq, stat) VALUES ('C''1', 'INSP', 2, 5)"));
    CPlannedActivityRecord p;
    p.ccfg = "C'1";
    p.crac = "INSP";
    p.aseq = 2;
    p.dsca = "Check  ";
    p.oseq = "S1  ";
    p.esct = CDateTime::Null();
    p.psct = kStart;
    p.pfct = kFinish;
    p.lfct = CDateTime::Null();
    p.adur = 1.5;
    p.orno = "O'9";
    p.stat = 10;
    p.appo = 1;
    // Shared by the SELECT and the UPDATE. The texts are compared character by character, so the
    // missing blank before each equals sign matters.
    const std::string where = " WHERE tsspc200.ccfg= N'C''1' AND tsspc200.crac= N'INSP' AND tsspc200.aseq= 2";
    const std::string update =
        " UPDATE tsspc200 SET  tsspc200.dsca = N'Check  ', tsspc200.cagr = N'', tsspc200.cstp = N'', tsspc200.cwoc = "
        "N'', tsspc200.crob = N'', tsspc200.oseq = N'S1  ', tsspc200.esct = NULL, tsspc200.psct = {Ts  '2008-03-01 "
        "10:30:00'}, tsspc200.pfct = {Ts  '2008-03-01 12:00:00'}, tsspc200.lfct = NULL, tsspc200.adur = 1.50, "
        "tsspc200.trtm = 0.00, tsspc200.skla = N'', tsspc200.sklb = N'', tsspc200.sklc = N'', tsspc200.orno = "
        "N'O''9', tsspc200.acln = 0, tsspc200.stat = 10, tsspc200.appo = 1" +
        where;
    EXPECT_TRUE(da.Update(p));
    EXPECT_EQ(seen, (std::vector<std::string>{"SELECT * FROM tsspc200" + where, update}));
    EXPECT_EQ(
        check.Scalar("SELECT dsca || '|' || oseq || '|' || trim(orno) || '|' || stat || '|' || psct FROM tsspc200"),
        "Check  |S1|O'9|10|2008-03-01 10:30:00");
    EXPECT_TRUE(ora.Update(p));
    // seen was checked against the literal texts above, so it can now serve as the expected list
    // for the other dialect.
    EXPECT_EQ(oraSeen, Ora(seen));
    // The two counts are joined as texts, not added: 0 and 0 give "00".
    EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc200_audit") + check.Scalar("SELECT count(*) FROM tssoc210_audit"),
              "00");

    seen.clear();
    p.aseq = 3;
    EXPECT_FALSE(da.Update(p));
    // Just the SELECT was sent; with no row found, the UPDATE is skipped.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(ErrLog(), "");  // a missing row is no error
}

TEST_F(WritebackFixture, AuditStampsAreUtcOfTheLocalTimeAcrossDaylightSaving)
{
    const char* old = std::getenv("TZ");
    // Copied before setenv runs, because the text getenv points to may change with the
    // environment. After this, old serves just to tell whether TZ was set at all.
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Amsterdam", 1);
    // Makes the C library take over the changed TZ; the conversions below depend on it.
    tzset();
    struct Case { CDateTime local; const char* utc; };
    // Clocks in Amsterdam jump from 02:00 to 03:00 on 2024-03-31, so 03:30 is already two hours
    // ahead of UTC and gives 01:30. Using the winter offset would give 02:30.
    const Case cases[] = {
        {CDateTime(2008, 3, 1, 10, 30, 0), "2008-03-01 09:30:00"},   // winter, one hour east
        {CDateTime(2024, 7, 1, 10, 30, 0), "2024-07-01 08:30:00"},   // summer time, two hours
        {CDateTime(2024, 3, 31, 3, 30, 0), "2024-03-31 01:30:00"},   // just after the spring change
        {CDateTime::Null(), "1970-01-01 00:01:01"},                   // clamped to 1970-01-01 01:01:01 local
    };
    for (const auto& c : cases) EXPECT_EQ(CDataAccess::AuditTimeText(c.local), c.utc);
    EXPECT_TRUE(da.SetActivityAudit("SO1", 10, cases[1].local));
    EXPECT_EQ(Check().Scalar("SELECT time FROM tssoc210_audit"), "2024-07-01 08:30:00");
    // The row inserted by the call before is found, so this one updates it. The two recorded
    // statements are the lookup and the write, whose time is wrapped in TO_DATE in this dialect.
    EXPECT_TRUE(ora.SetActivityAudit("SO1", 10, cases[0].local));
    ASSERT_EQ(oraSeen.size(), 2u);
    EXPECT_EQ(oraSeen[1], "UPDATE tssoc210_audit SET time = TO_DATE('T', 'yyyy-mm-dd HH24:MI:SS'), action = N'U' WHERE "
                          "orno = N'SO1' AND acln = 10");
    // The current moment: the UTC clock, whatever the zone.
    EXPECT_TRUE(da.Update(SampleActivity()));
    // The stamp left by the previous call is from 2008, so the check passes just when Update has
    // written a fresh one.
    EXPECT_LT(WorstAuditSkew("tssoc210_audit"), 5.0);
    // A TZ that was not set before is removed again instead of being set to an empty text, which
    // is a different setting.
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

// Each call sends a lookup and then a write, so call n writes at index 2n - 1: seen[5] belongs to
// the third call and seen[9] to the fifth.
TEST_F(WritebackFixture, PublicAuditMethodsInsertThenUpdate)
{
    const CDateTime t(2024, 1, 15, 12, 0, 0);
    EXPECT_TRUE(da.SetAssignmentAudit("O'1", 10, 2, t));
    EXPECT_TRUE(da.SetAssignmentAudit("O'1", 10, 3, t));
    EXPECT_EQ(AuditRows("tssoc206_audit", ", asln, acln"), (std::vector<std::string>{"O'1/2/10/I", "O'1/3/10/I"}));
    EXPECT_TRUE(da.SetAssignmentAudit("O'1", 10, 2, t));
    // Puts a deletion row in place of the insert row. The next call must turn it into U, as an
    // existing audit row is reused whatever its action was.
    Check().Exec("UPDATE tssoc206_audit SET action = 'D' WHERE asln = 3");
    EXPECT_TRUE(da.SetAssignmentAudit("O'1", 10, 3, t));
    EXPECT_EQ(AuditRows("tssoc206_audit", ", asln, acln"), (std::vector<std::string>{"O'1/2/10/U", "O'1/3/10/U"}));
    EXPECT_EQ(seen[0], "SELECT tssoc206_audit.* FROM tssoc206_audit WHERE tssoc206_audit.orno = N'O''1' AND "
                       "tssoc206_audit.acln = 10 AND tssoc206_audit.asln = 2");
    EXPECT_EQ(seen[1], "INSERT INTO tssoc206_audit (orno, acln, asln,time, action) VALUES (N'O''1', 10, 2, {Ts 'T'}, "
                       "N'I')");
    EXPECT_EQ(seen[5], "UPDATE tssoc206_audit SET time = {Ts 'T'}, action = N'U' WHERE orno = N'O''1' AND acln = 10 "
                       "AND asln = 2");

    // Activities differ from assignment lines: even the first call, which inserts the row, records
    // U and not I.
    EXPECT_TRUE(da.SetActivityAudit("O'1", 10, t));
    EXPECT_TRUE(da.SetActivityAudit("O'1", 10, t));
    EXPECT_EQ(AuditRows("tssoc210_audit", ", acln"), (std::vector<std::string>{"O'1/10/U"}));
    EXPECT_EQ(seen[9], "INSERT INTO tssoc210_audit (orno, acln, time, action) VALUES (N'O''1', 10, {Ts 'T'}, N'U')");
    EXPECT_EQ(ErrLog(), "");
}
