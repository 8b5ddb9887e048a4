// Assignment lines mirrored from the ERP, their deletion audit rows, failed
// write groups (nothing of the group stays written), and awkward texts
// through every writer.
#include "writeback_fixture.h"

#include "records/convert.h"

namespace {
using Rows = std::vector<std::vector<std::string>>;

// Builds a report for one assignment line, with planned times from 08:00 to 10:00 and the other
// times empty. The numbers are activity first and then line, the reverse of CAssignmentRecord, and
// both are ints, so a mix-up compiles without complaint.
CActivityRecord Line(const char* orno, int acln, int asln, const char* emno)
{
    CActivityRecord r;
    r.orno = orno;
    r.acln = acln;
    r.asln = asln;
    r.emno = emno;
    // Set to null explicitly because the expected INSERT and UPDATE write these dates as NULL.
    r.dltm = r.actm = r.rjtm = r.jctm = r.ltct = r.asgAstm = r.asgAftm = CDateTime::Null();
    r.asgPstm = CDateTime(2008, 5, 1, 8, 0, 0);
    r.asgPftm = CDateTime(2008, 5, 1, 10, 0, 0);
    return r;
}
} // namespace

// The same report is sent three times. The first time the line is missing and gets inserted; after
// that it exists and gets updated. Just the update path copies the planned times to the other
// lines of the activity.
TEST_F(WritebackFixture, FullLineInsertThenUpdateSpreadsTheTimes)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES ('SO1', 1, 10, 'E1')"));
    const std::string insert =
        "INSERT INTO tssoc206 (orno,asln,acln,emno,dltm,actm,rjtm,pstm,pftm,astm,aftm,jctm,ltct) VALUES "
        "(N'SO1',2,10,N'E7', NULL, NULL, NULL, {Ts  '2008-05-01 08:00:00'}, {Ts  '2008-05-01 10:00:00'}, NULL, NULL, "
        "NULL, NULL)";
    const std::string update =
        " UPDATE tssoc206 SET  tssoc206.emno = N'E7', tssoc206.dltm = NULL, tssoc206.actm = NULL, tssoc206.rjtm = "
        "NULL, tssoc206.pstm = {Ts  '2008-05-01 08:00:00'}, tssoc206.pftm = {Ts  '2008-05-01 10:00:00'}, "
        "tssoc206.astm = NULL, tssoc206.aftm = NULL, tssoc206.jctm = NULL, tssoc206.ltct = NULL WHERE tssoc206.orno "
        "= N'SO1' AND tssoc206.acln = 10 AND tssoc206.asln = 2";
    const std::string select = "SELECT * FROM tssoc206 WHERE tssoc206.orno = N'SO1' AND tssoc206.acln = 10 AND "
                               "tssoc206.asln = 2";

    // A new line: written, audited 'I', the other line keeps its (empty) times.
    EXPECT_TRUE(da.GetAndUpdateAssignments(Line("SO1", 10, 2, "E7")));
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], select);
    EXPECT_EQ(seen[1], insert);
    EXPECT_EQ(seen.size(), 4u);  // then the audit row's SELECT and INSERT
    EXPECT_EQ(check.Query("SELECT asln, pstm FROM tssoc206 ORDER BY asln"),
              (Rows{{"1", "<NULL>"}, {"2", "2008-05-01 08:00:00"}}));
    EXPECT_EQ(AuditRows("tssoc206_audit", ", asln, acln"), (std::vector<std::string>{"SO1/2/10/I"}));

    // Again: the UPDATE, its audit row 'U', then the times into every line of the activity.
    EXPECT_TRUE(ora.GetAndUpdateAssignments(Line("SO1", 10, 2, "E7")));
    // oraSeen[0] is the lookup, which finds the line inserted above, so the statement after it is
    // the UPDATE and not another INSERT.
    ASSERT_GE(oraSeen.size(), 2u);
    EXPECT_EQ(oraSeen[1], Ora(update));
    seen.clear();
    // Repeated so that the UPDATE is also checked in the dialect the expected text is written in.
    // The stored values are the same as after the call before.
    EXPECT_TRUE(da.GetAndUpdateAssignments(Line("SO1", 10, 2, "E7")));
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1], update);
    EXPECT_EQ(check.Query("SELECT asln, pstm, pftm FROM tssoc206 ORDER BY asln"),
              (Rows{{"1", "2008-05-01 08:00:00", "2008-05-01 10:00:00"},
                    {"2", "2008-05-01 08:00:00", "2008-05-01 10:00:00"}}));
    EXPECT_EQ(AuditRows("tssoc206_audit", ", asln, acln"), (std::vector<std::string>{"SO1/1/10/U", "SO1/2/10/U"}));
    EXPECT_EQ(ErrLog(), "");
}

// A CAssignmentRecord carries no times. A new line takes them from its activity if that exists,
// and an existing line keeps its own.
TEST_F(WritebackFixture, EngineerLineTakesItsActivitysTimesOrNone)
{
    auto check = Check();
    // The finish is NULL on purpose: the new line must take over the 08:00 start and the missing
    // finish alike.
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210 (orno, acln, pstm, pftm) VALUES ('SO1', 10, '2008-05-01 08:00', NULL)"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno, pstm) VALUES ('SO1', 5, 10, 'E1', "
                           "'2008-01-01 07:00')"));
    CAssignmentRecord l{"SO1", 3, 10, "E'2"};
    EXPECT_TRUE(da.GetAndUpdate(l)) << ErrLog();
    // Five statements per insert, with the line lookup second, the write third and the audit pair
    // last. The next two calls thus have their writes at index 7 and 12.
    ASSERT_EQ(seen.size(), 5u);
    // The lookup uses order and line without the activity. That is how a line that moved to
    // another activity is still found further down, instead of being inserted again.
    EXPECT_EQ(seen[1], "SELECT * FROM tssoc206 WHERE tssoc206.orno = N'SO1' AND tssoc206.asln = 3");
    EXPECT_EQ(seen[2], "INSERT INTO tssoc206 (orno,asln,acln,emno,pstm,pftm) VALUES (N'SO1',3,10,N'E''2',{Ts  "
                       "'2008-05-01 08:00:00'},NULL)");

    // An activity that is not there: the new line gets no times, not a made-up 1899-12-30.
    CAssignmentRecord orphan{"SO1", 4, 99, "E3"};
    EXPECT_TRUE(da.GetAndUpdate(orphan)) << ErrLog();
    EXPECT_EQ(seen[7], "INSERT INTO tssoc206 (orno,asln,acln,emno,pstm,pftm) VALUES (N'SO1',4,99,N'E3',NULL,NULL)");

    // A line the ERP moved to another activity: engineer and activity change, its times stay.
    CAssignmentRecord moved{"SO1", 5, 20, "E9"};
    EXPECT_TRUE(da.GetAndUpdate(moved));
    EXPECT_EQ(seen[12], "UPDATE tssoc206 SET  tssoc206.emno = N'E9', tssoc206.acln = 20 WHERE tssoc206.orno = N'SO1' "
                        "AND tssoc206.asln = 5");
    EXPECT_EQ(check.Query("SELECT asln, acln, trim(emno), pstm, pftm FROM tssoc206 ORDER BY asln"),
              (Rows{{"3", "10", "E'2", "2008-05-01 08:00:00", "<NULL>"},
                    {"4", "99", "E3", "<NULL>", "<NULL>"},
                    {"5", "20", "E9", "2008-01-01 07:00:00", "<NULL>"}}));
    EXPECT_EQ(AuditRows("tssoc206_audit", ", asln, acln"),
              (std::vector<std::string>{"SO1/3/10/I", "SO1/4/99/I", "SO1/5/20/I"}));
    EXPECT_LT(WorstAuditSkew("tssoc206_audit"), 5.0);
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(WritebackFixture, DeletionsLeaveOneDeletionRowPerLine)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES ('O''1', 1, 10, 'E1'), "
                           "('O''1', 2, 10, 'E2'), ('O''1', 3, 20, 'E1'), ('O''1', 4, 20, 'E2'), ('SO2', 1, 10, 'E1')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206_audit VALUES ('O''1', 1, 10, '2000-01-01', 'U')"));

    CActivityRecord one = Line("O'1", 10, 1, "E1");
    EXPECT_TRUE(da.Delete(one));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "DELETE FROM tssoc206 WHERE tssoc206.orno = N'O''1' AND tssoc206.acln = 10 AND tssoc206.asln = 1",
                        " SELECT tssoc206_audit.orno FROM tssoc206_audit WHERE tssoc206_audit.orno = N'O''1' AND "
                        "tssoc206_audit.asln = 1 AND tssoc206_audit.acln = 10",
                        "UPDATE tssoc206_audit SET time = {Ts 'T'}, action = N'D' WHERE tssoc206_audit.orno = N'O''1' "
                        "AND tssoc206_audit.asln = 1 AND tssoc206_audit.acln = 10"}));

    // The engineer E1 on every activity of the order; an engineer without lines changes nothing.
    seen.clear();
    EXPECT_TRUE(da.DeleteEngineer("O'1", 0, "E1"));
    // The lines are listed before the DELETE because their keys are needed for the audit rows and
    // could not be read afterwards.
    EXPECT_EQ(seen[0], "SELECT tssoc206.orno, tssoc206.asln, tssoc206.acln FROM tssoc206 WHERE tssoc206.orno = "
                       "N'O''1' AND tssoc206.emno = N'E1'");
    EXPECT_EQ(seen[1], "DELETE FROM tssoc206 WHERE tssoc206.orno = N'O''1' AND tssoc206.emno = N'E1'");
    // The key is padded to nine characters because it comes from the listing and not from the
    // caller's argument.
    EXPECT_EQ(seen[3], "INSERT INTO tssoc206_audit (orno, asln, acln, time, action) VALUES (N'O''1      ', 3, 20, "
                       "{Ts 'T'}, N'D')");
    seen.clear();
    EXPECT_TRUE(da.DeleteEngineer("O'1", 10, "NOBODY"));
    // The listing and the DELETE are sent even when no line matches; with an empty listing no
    // audit statement follows.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(ora.DeleteEngineer("O'1", 20, "E9"));
    EXPECT_EQ(oraSeen[0], "SELECT tssoc206.orno, tssoc206.asln, tssoc206.acln FROM tssoc206 WHERE tssoc206.orno = "
                          "N'O''1' AND tssoc206.emno = N'E9' AND tssoc206.acln = 20");

    // Every remaining line of the order, one time for all.
    seen.clear();
    EXPECT_TRUE(da.DeleteAllAssignments("O'1", 0));
    EXPECT_EQ(seen[0], "SELECT * FROM tssoc206 WHERE tssoc206.orno = N'O''1'");
    EXPECT_EQ(seen[1], "DELETE FROM tssoc206 WHERE tssoc206.orno = N'O''1'");
    EXPECT_TRUE(da.DeleteAllAssignments("SO2", 10));
    EXPECT_EQ(seen[6], "SELECT * FROM tssoc206 WHERE tssoc206.orno = N'SO2' AND tssoc206.acln = 10");

    EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc206"), "0");
    EXPECT_EQ(AuditRows("tssoc206_audit", ", asln, acln"),
              (std::vector<std::string>{"O'1/1/10/D", "O'1/2/10/D", "O'1/3/20/D", "O'1/4/20/D", "SO2/1/10/D"}));
    EXPECT_EQ(check.Scalar("SELECT count(DISTINCT time) FROM tssoc206_audit WHERE asln IN (2, 4)"), "1");
    EXPECT_LT(WorstAuditSkew("tssoc206_audit"), 5.0);
    EXPECT_EQ(ErrLog(), "");
}

// Both methods read a line number into the caller's variable. They return false and leave it
// unchanged when no line matches, and a missing line is not logged.
TEST_F(WritebackFixture, LineNumberReadsEscapeTheOrderNumber)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES ('O''1', 7, 10, 'E''1')"));
    CActivityRecord a;
    a.orno = "O'1";
    a.acln = 10;
    // A quote in the order number reads the line instead of breaking the statement.
    EXPECT_TRUE(da.LoadAssignmentLine(&a));
    EXPECT_EQ(a.asln, 7);
    EXPECT_EQ(seen[0], "SELECT tssoc206.asln FROM tssoc206 WHERE tssoc206.orno = N'O''1' AND  tssoc206.acln = 10");
    // Starts at 0 so that the 7 can come from nowhere but the read.
    int asln = 0;
    EXPECT_TRUE(ora.GetEngineerAssignent(a, "E'1", &asln));
    EXPECT_EQ(asln, 7);
    EXPECT_EQ(oraSeen[0], "SELECT tssoc206.asln FROM tssoc206 WHERE tssoc206.orno = N'O''1' AND  tssoc206.acln = 10 "
                          "AND tssoc206.emno = N'E''1'");

    // A value no line has, so that any write to it by the failing read would show.
    asln = -5;
    EXPECT_FALSE(da.GetEngineerAssignent(a, "E2", &asln));
    EXPECT_EQ(asln, -5);
    a.acln = 11;
    // Same idea for the record: 3 must still be there after the read for activity 11, which has no
    // line.
    a.asln = 3;
    EXPECT_FALSE(da.LoadAssignmentLine(&a));
    EXPECT_EQ(a.asln, 3);
    EXPECT_EQ(ErrLog(), "");

    // A null line number (only a table without its key can hold one) is a
    // database error of the read.
    ASSERT_TRUE(check.Exec("ALTER TABLE tssoc206 DROP CONSTRAINT tssoc206_pkey, ALTER COLUMN asln DROP NOT NULL"));
    ASSERT_TRUE(check.Exec("UPDATE tssoc206 SET asln = NULL"));
    // Back to the activity that has a row, so this read fails over the null value and not because
    // nothing was found.
    a.acln = 10;
    EXPECT_FALSE(da.LoadAssignmentLine(&a));
    EXPECT_EQ(a.asln, 3);
    const auto lines = LogLines();
    // One entry, where the reads without a match above left none. That is how a failed read
    // differs from a missing line, since both return false.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" LoadAssignmentLine: "), std::string::npos);
}

// A row and its audit rows are one write group: a statement that fails
// anywhere in it leaves nothing of it written, and the method leaves
// exactly one entry under its own name.
TEST_F(WritebackFixture, AFailedGroupLeavesNeitherTheRowsNorTheirAuditRows)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta) VALUES ('BAD', 5), ('OK', 5)"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES ('SO1', 1, 10, 'E1'), "
                           "('SO1', 2, 10, 'E2'), ('SO1', 3, 10, 'E3')"));
    // The condition looks at the new audit row, so the statement on the main table succeeds first
    // and has to be undone. trim is needed because orno is padded to its column width.
    FailWrites("tssoc200_audit", "trim(NEW.orno) = 'BAD'");
    FailWrites("tssoc206_audit", "NEW.asln = 2");

    COrderRecord order;
    order.orno = "BAD";
    order.osta = 10;
    EXPECT_FALSE(da.Update(order));
    EXPECT_FALSE(da.UpdateInterrupt(order, 1));
    // osta is 5 again and ityn is still NULL, so both calls lost their main UPDATE along with the
    // refused audit row.
    EXPECT_EQ(check.Query("SELECT osta, ityn FROM tssoc200 WHERE orno = 'BAD'"), (Rows{{"5", "<NULL>"}}));
    EXPECT_EQ(AuditRows("tssoc200_audit", ""), std::vector<std::string>{});

    // Line 1's audit row went in before line 2's failed: it goes again with the times.
    CActivityRecord a = Line("SO1", 10, 0, "");
    EXPECT_FALSE(da.UpdateActivityAssignmentsTimes(a));
    EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc206 WHERE pstm IS NOT NULL"), "0");
    EXPECT_EQ(AuditRows("tssoc206_audit", ", asln, acln"), std::vector<std::string>{});

    EXPECT_FALSE(da.DeleteAllAssignments("SO1", 10));
    // The DELETE had removed the three lines before the audit row was refused, and they are back.
    EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc206"), "3");
    EXPECT_EQ(AuditRows("tssoc206_audit", ", asln, acln"), std::vector<std::string>{});

    // The line's own audit row is refused, so the line is not written either.
    EXPECT_FALSE(da.GetAndUpdateAssignments(Line("SO1", 10, 2, "E9")));
    EXPECT_EQ(check.Scalar("SELECT trim(emno) FROM tssoc206 WHERE asln = 2"), "E2");

    // The other order is untouched by all of it and still writes.
    order.orno = "OK";
    // Shows that a failed group does not stay open: the next one on the same object is written as
    // usual.
    EXPECT_TRUE(da.Update(order));
    EXPECT_EQ(AuditRows("tssoc200_audit", ""), std::vector<std::string>{"OK/U"});

    // Five calls failed but six entries are expected, because GetAndUpdateAssignments writes its
    // audit row through SetAssignmentAudit. The inner method logs first, so its name stands before
    // the outer one.
    const auto lines = LogLines();
    // The audit method inside the last group logs under its own name too.
    const char* names[] = {" Update: ", " UpdateInterrupt: ", " UpdateActivityAssignmentsTimes: ",
                           " DeleteAllAssignments: ", " SetAssignmentAudit: ", " GetAndUpdateAssignments: "};
    // Ends the test on a different count, since the loop below uses the same index for both lists.
    ASSERT_EQ(lines.size(), std::size(names)) << ErrLog();
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(names[i]), std::string::npos) << lines[i];
        // The text of the refusal must reach the log, which shows that the entry reports the
        // database's own error.
        EXPECT_NE(lines[i].find("refused by test"), std::string::npos) << lines[i];
    }
}

// The reverse of the previous test: here the main statement is refused, so the audit step must not
// be reached. Rows exist in both tables, so the calls have something to update.
TEST_F(WritebackFixture, FailedMainStatementWritesNoAuditRow)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210 (orno, acln) VALUES ('SO1', 10)"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES ('SO1', 1, 10, 'E1')"));
    // The condition true refuses each write to the table. Reads still work, so the methods that
    // look up the row first get as far as their write.
    FailWrites("tssoc210", "true");
    FailWrites("tssoc206", "true");
    CActivityRecord a = Line("SO1", 10, 1, "E1");
    EXPECT_FALSE(da.Update(a));
    EXPECT_FALSE(da.UpdateActivityAssignmentsTimes(a));
    EXPECT_FALSE(da.GetAndUpdateAssignments(a));
    EXPECT_FALSE(da.GetAndUpdate(CAssignmentRecord{"SO1", 1, 10, "E2"}));
    // Two counts joined as texts, so "00" means both audit tables are empty.
    EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc210_audit") + check.Scalar("SELECT count(*) FROM tssoc206_audit"),
              "00");
    const auto lines = LogLines();
    // One name per failed call. SetAssignmentAudit is absent, unlike in the previous test, because
    // the group stopped before it came to the audit row.
    const char* names[] = {" Update: ", " UpdateActivityAssignmentsTimes: ", " GetAndUpdateAssignments: ",
                           " GetAndUpdate: "};
    ASSERT_EQ(lines.size(), std::size(names)) << ErrLog();
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(names[i]), std::string::npos) << lines[i];
}

TEST_F(WritebackFixture, AwkwardTextsRoundTripThroughEveryWriter)
{
    auto check = Check();
    // Single and double quotes, letters of more than one byte, and a text that would end the
    // literal and start a comment if its quotes were not doubled. That one already holds two
    // quotes in a row, and both must come back.
    const char* texts[] = {"O'Brien", "say \"hi\"", "Müller", "x'';--", "ĳsselß"};
    int n = 0;
    for (const std::string text : texts) {
        ++n;
        // The key has a quote and an accented letter as well, so it is tested in each WHERE. The
        // counter keeps the keys apart, which lets the counts at the end of the loop refer to one
        // round.
        const std::string orno = "K" + std::to_string(n) + "'é";
        seen.clear();
        // The setup statements are built by hand, so the key is escaped here. The records below
        // get the raw text, and escaping it is up to the writers.
        ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno) VALUES ('" + EscapeSql(orno) + "')"));
        ASSERT_TRUE(check.Exec("INSERT INTO tssoc210 (orno, acln) VALUES ('" + EscapeSql(orno) + "', 1)"));
        ASSERT_TRUE(check.Exec("INSERT INTO tsspc200 (ccfg, crac, aseq) VALUES ('" + EscapeSql(orno) + "', 'A''ö', 1)"));

        COrderRecord o;
        o.orno = orno;
        // substr counts bytes, not letters. In UTF-8 the cut at six falls between letters for
        // these texts, for example Mülle from Müller; a new text has to keep to that or half a
        // letter is sent.
        o.crit = text.substr(0, 6);
        o.emno = text.substr(0, 9);
        EXPECT_TRUE(da.Update(o)) << text << ErrLog();
        CActivityRecord a;
        a.orno = orno;
        a.acln = 1;
        a.dsca = text;
        a.crob = text;
        EXPECT_TRUE(da.Update(a)) << text;
        CPlannedActivityRecord p;
        p.ccfg = orno;
        p.crac = "A'ö";
        p.aseq = 1;
        p.dsca = text;
        p.orno = orno;
        EXPECT_TRUE(da.Update(p)) << text;
        // The temporary text behind c_str() lives until the end of the whole statement, so the
        // pointer stays valid while Line copies from it and the call runs.
        EXPECT_TRUE(da.GetAndUpdateAssignments(Line(orno.c_str(), 1, 1, text.substr(0, 9).c_str()))) << text;
        EXPECT_TRUE(da.GetAndUpdate(CAssignmentRecord{orno, 2, 1, text.substr(0, 9)})) << text;

        const std::string key = "'" + EscapeSql(orno) + "'";
        EXPECT_EQ(check.Query("SELECT trim(crit), trim(emno) FROM tssoc200 WHERE orno = " + key),
                  (Rows{{TrimRight(text.substr(0, 6)), TrimRight(text.substr(0, 9))}}));
        // Compared without trim: dsca has to come back exactly as it was sent. The fixed-width
        // columns around it are trimmed first, to take off their padding.
        EXPECT_EQ(check.Scalar("SELECT dsca FROM tssoc210 WHERE orno = " + key), text);
        EXPECT_EQ(check.Scalar("SELECT trim(crob) FROM tssoc210 WHERE orno = " + key), text);
        EXPECT_EQ(check.Scalar("SELECT dsca || '|' || trim(orno) FROM tsspc200 WHERE ccfg = " + key), text + "|" + orno);
        // Joins the engineers of both lines in line order, so one comparison covers the two insert
        // paths.
        EXPECT_EQ(check.Scalar("SELECT string_agg(trim(emno), '|' ORDER BY asln) FROM tssoc206 WHERE orno = " + key),
                  TrimRight(text.substr(0, 9)) + "|" + TrimRight(text.substr(0, 9)));
        EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc200_audit WHERE orno = " + key), "1");
        EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc210_audit WHERE orno = " + key), "1");
        // Two rows, one for each line inserted in this round.
        EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc206_audit WHERE orno = " + key), "2");
    }
    EXPECT_EQ(ErrLog(), "");
}
