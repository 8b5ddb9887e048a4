// Change detection for the incremental refresh: the synchroniser's states,
// the audit lists, and the reloads of changed orders and activities, which
// must select what a full load of the view selects.
#include "writeback_fixture.h"

#include "records/convert.h"

#include <algorithm>
#include <ctime>
#include <set>

namespace {
using Rows = std::vector<std::vector<std::string>>;

// The local date and time of a moment, in whole seconds, as the main window keeps its refresh time.
CDateTime Local(std::time_t t) { return FromCTime(t); }
std::string Utc(std::time_t t) { return FormatUtcTime(t); }

std::vector<std::string> Keys(CAuditList& list)
{
    std::vector<std::string> out;
    CAuditEntry e;
    for (bool more = list.GetFirst(e); more; more = list.GetNext(e))
        out.push_back(TrimRight(e.orno) + "/" + std::to_string(e.acln) + "/" + std::to_string(e.asln) + "/" + e.action);
    return out;
}
} // namespace

TEST_F(WritebackFixture, ChangeAtThePreviousRefreshSecondIsNotLost)
{
    // The previous refresh read the tables at second P; a write stamped in
    // that same second after the read must show up in the next refresh. A
    // comparison strictly after P (whole seconds) never lists it.
    const std::time_t p = std::time(nullptr) - 60;
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200_audit VALUES ('SAME', '" + Utc(p) + "', 'U'), ('EARLY', '" + Utc(p - 1)
                           + "', 'U'), ('OLD', '" + Utc(p - 3) + "', 'U'), ('LATER', '" + Utc(p + 1) + "', 'I')"));
    EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc200_audit WHERE time > '" + Utc(p) + "'"), "1");  // the miss
    CAuditList list;
    EXPECT_TRUE(da.GetOrderAuditList(&list, Local(p)));
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"EARLY/0/0/U", "SAME/0/0/U", "LATER/0/0/I"}));
    EXPECT_EQ(seen.back(), "SELECT tssoc200_audit.* FROM tssoc200_audit WHERE tssoc200_audit.time >= {Ts 'T'} ORDER BY "
                           "tssoc200_audit.time");
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(WritebackFixture, AuditListTextsUseTheTimestampEscapeInBothDialects)
{
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Amsterdam", 1);
    tzset();
    std::vector<std::string> raw;
    da.SetStatementObserver([&](const std::string& s) { raw.push_back(s); });
    ora.SetStatementObserver([&](const std::string& s) { raw.push_back(s); });
    CAuditList list;
    const CDateTime previous(2024, 7, 1, 10, 30, 0);  // 08:30:00 UTC, less the two seconds of overlap
    EXPECT_TRUE(da.GetActivityAuditList(&list, previous));
    ora.GetActivityAuditList(&list, previous);
    // One statement a dialect, both audit tables bound by the same time.
    const auto statement = [](const std::string& since) {
        return "SELECT tssoc210_audit.orno, tssoc210_audit.acln, 0 AS asln, tssoc210_audit.action, "
               "tssoc210_audit.time, 0 AS part FROM tssoc210_audit WHERE tssoc210_audit.time >= " +
               since +
               " UNION ALL SELECT tssoc206_audit.orno, tssoc206_audit.acln, tssoc206_audit.asln, "
               "tssoc206_audit.action, tssoc206_audit.time, 1 FROM tssoc206_audit WHERE tssoc206_audit.time >= " +
               since + " ORDER BY 6, 5";
    };
    EXPECT_EQ(raw, (std::vector<std::string>{statement("{Ts '2024-07-01 08:29:58'}"),
                                             statement("TO_DATE('2024-07-01 08:29:58', 'yyyy-mm-dd HH24:MI:SS')")}));
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

TEST_F(WritebackFixture, ActivityAuditListHoldsActivitiesThenLinesEachInTimeOrder)
{
    auto check = Check();
    const std::time_t p = std::time(nullptr) - 100;
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210_audit VALUES ('B', 2, '" + Utc(p + 9) + "', 'U'), ('A', 1, '" + Utc(p + 5)
                           + "', 'U'), ('Z', 1, '" + Utc(p - 50) + "', 'U')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206_audit VALUES ('C', 3, 1, '" + Utc(p + 1) + "', 'D'), ('A', 4, 1, '"
                           + Utc(p + 2) + "', 'I')"));
    CAuditList list;
    list.AddTail(CAuditEntry{"U", 0, 0, "KEPT"});  // appended to, never emptied
    EXPECT_TRUE(da.GetActivityAuditList(&list, Local(p)));
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"KEPT/0/0/U", "A/1/0/U", "B/2/0/U", "C/1/3/D", "A/1/4/I"}));

    // A row that cannot be read ends the list: the entries before it are kept.
    // A row without its order number, as only a table without its key can hold.
    ASSERT_TRUE(check.Exec("ALTER TABLE tssoc206_audit DROP CONSTRAINT tssoc206_audit_pkey, "
                           "ALTER COLUMN orno DROP NOT NULL"));
    ASSERT_TRUE(check.Exec("UPDATE tssoc206_audit SET orno = NULL WHERE asln = 4"));
    CAuditList partial;
    EXPECT_FALSE(da.GetActivityAuditList(&partial, Local(p)));
    EXPECT_EQ(Keys(partial), (std::vector<std::string>{"A/1/0/U", "B/2/0/U", "C/1/3/D"}));
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" GetActivityAuditList: "), std::string::npos);
}

// Two sessions: one writes through the write-back methods, the other's
// refreshes list each change once, also at the second boundary, and a full
// synchronisation since the previous refresh invalidates the lists.
TEST_F(WritebackFixture, AnotherSessionSeesEachWriteOnce)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta, ityn) VALUES ('SO1', 5, 0)"));
    // The reader's refresh begins at the start of a second...
    const std::time_t start = std::time(nullptr) + 1;
    while (std::time(nullptr) < start) {
    }
    const CDateTime firstRefresh = Local(start);
    EXPECT_TRUE(ora.CheckLogTableForChangedData(1, firstRefresh));
    EXPECT_TRUE(ora.GetInterruptionFromOrder("SO1") == 0);

    COrderRecord o;
    o.orno = "SO1";
    o.osta = 10;
    EXPECT_TRUE(da.Update(o));  // ...and the writer writes within that same second
    EXPECT_TRUE(da.Update(o));
    EXPECT_TRUE(da.UpdateInterrupt(o, 1));

    CDataAccess reader;
    reader.SetLogFile("errlog.txt");
    ASSERT_TRUE(reader.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(),
                                         db.Name(), "1"));
    reader.m_nDatabaseType = kSqlServer;
    ASSERT_TRUE(reader.ChangeSettingsForDatabase(db.Name()));
    EXPECT_TRUE(reader.CheckLogTableForChangedData(1, firstRefresh));
    CAuditList list;
    EXPECT_TRUE(reader.GetOrderAuditList(&list, firstRefresh));
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"SO1/0/0/U"}));
    EXPECT_EQ(reader.GetInterruptionFromOrder("SO1"), 1);
    EXPECT_EQ(Check().Scalar("SELECT time FROM tssoc200_audit"), Utc(start));  // the boundary second itself
    CUserSettings s;  // every status, no period
    s.pbst = s.pbet = CDateTime();
    COrderList orders;
    EXPECT_TRUE(reader.GetLatestOrders(&orders, list, s, firstRefresh, ""));
    EXPECT_EQ(orders.GetCount(), 1u);

    // A full synchronisation of the orders that finished after the refresh: the list cannot be trusted.
    ASSERT_TRUE(check.Exec("INSERT INTO tsfullsyncs VALUES ('tssoc200', '" + Utc(start - 30) + "', '" + Utc(start + 1)
                           + "')"));
    EXPECT_FALSE(reader.CheckLogTableForChangedData(1, firstRefresh));
    EXPECT_FALSE(reader.CheckLogTableForChangedData(2, firstRefresh));
    // The next refresh, after it: valid again, and the change is still listed once.
    const CDateTime secondRefresh = Local(start + 10);
    EXPECT_TRUE(reader.CheckLogTableForChangedData(1, secondRefresh));
    CAuditList again;
    EXPECT_TRUE(reader.GetOrderAuditList(&again, Local(start - 1)));
    EXPECT_EQ(Keys(again), (std::vector<std::string>{"SO1/0/0/U"}));
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(WritebackFixture, FullSynchronisationsDecideOnEveryRow)
{
    auto check = Check();
    const std::time_t now = std::time(nullptr);
    const CDateTime previous = Local(now - 3600);
    const std::string prev = Utc(now - 3600);
    struct Case { const char* name; std::string rows; bool mode1; bool mode2; };
    const auto row = [](const char* table, const std::string& start, const std::string& finish) {
        return std::string("('") + table + "', " + start + ", " + finish + ")";
    };
    const auto at = [](std::time_t t) { return "'" + FormatUtcTime(t) + "'"; };
    const Case cases[] = {
        {"no rows", "", true, true},
        {"finished long before", row("tssoc200", at(now - 7200), at(now - 7000)), true, true},
        {"running (no finish)", row("tssoc200", at(now - 7200), "NULL"), false, false},
        {"finished after the refresh", row("tssoc200", at(now - 7200), at(now - 60)), false, false},
        {"finished in the refresh's second", row("tssoc200", at(now - 7200), "'" + prev + "'"), false, false},
        {"other table running: only the activity views care", row("tssoc210", at(now - 7200), "NULL"), true, false},
        {"starts in the future", row("tssoc200", at(now + 3600), "NULL"), true, true},
        {"no start, then a running one",
         row("tssoc200", "NULL", "NULL") + ", " + row("tssoc200", at(now - 7200), "NULL"), false, false},
        {"an old finished one, then a running one",
         row("tssoc200", at(now - 9000), at(now - 8000)) + ", " + row("tssoc200", at(now - 100), "NULL"), false, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(check.Exec("DELETE FROM tsfullsyncs"));
        if (!c.rows.empty()) {
            ASSERT_TRUE(check.Exec("INSERT INTO tsfullsyncs VALUES " + c.rows)) << check.LastError();
        }
        EXPECT_EQ(da.CheckLogTableForChangedData(1, previous), c.mode1) << c.name;
        EXPECT_EQ(da.CheckLogTableForChangedData(2, previous), c.mode2) << c.name;
    }
    EXPECT_EQ(seen[0], "SELECT tsfullsyncs.starttime, tsfullsyncs.finishtime FROM tsfullsyncs WHERE "
                       "tsfullsyncs.tablename = N'tssoc200'");
    EXPECT_EQ(seen[1], "SELECT tsfullsyncs.starttime, tsfullsyncs.finishtime FROM tsfullsyncs ");
    EXPECT_EQ(ErrLog(), "");

    // A lost table reads as "not valid": the caller offers a full reload.
    ASSERT_TRUE(check.Exec("DROP TABLE tsfullsyncs"));
    EXPECT_FALSE(da.CheckLogTableForChangedData(2, previous));
    EXPECT_EQ(LogLines().size(), 1u);
}

// The check and the audit list read in one statement answer what the two
// reads answer, entry for entry (the order numbers as stored, padding and
// all), in both dialects; a table that cannot be read fails as the read of
// that table does.
TEST_F(WritebackFixture, ChangedDataInOneStatementAnswersAsTheTwoReads)
{
    auto check = Check();
    const std::time_t now = std::time(nullptr);
    const CDateTime previous = Local(now - 3600);
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200_audit VALUES ('B', '" + Utc(now - 10) + "', 'U'), ('A', '" +
                           Utc(now - 20) + "', 'I'), ('OLD', '" + Utc(now - 7200) + "', 'U')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210_audit VALUES ('C', 2, '" + Utc(now - 5) + "', 'U')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206_audit VALUES ('D', 3, 1, '" + Utc(now - 30) + "', 'D')"));
    const auto Entries = [](const CAuditList& list) {
        std::vector<std::string> out;
        for (const CAuditEntry& e : list)
            out.push_back(e.orno + "/" + std::to_string(e.acln) + "/" + std::to_string(e.asln) + "/" + e.action);
        return out;
    };
    using E = CDataAccess::EChangedData;
    struct Case {
        const char* name;
        const char* syncs;
        E orders;
        E activities;
    };
    const Case cases[] = {
        {"no synchronisation", "", E::kListed, E::kListed},
        {"an old one of the orders", "('tssoc200', '2000-01-01 00:00:00', '2000-01-01 01:00:00')", E::kListed,
         E::kListed},
        {"the orders' running", "('tssoc200', '2000-01-01 00:00:00', NULL)", E::kFullSynchronisation,
         E::kFullSynchronisation},
        {"another table's running", "('tssoc210', '2000-01-01 00:00:00', NULL)", E::kListed, E::kFullSynchronisation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(check.Exec("DELETE FROM tsfullsyncs"));
        if (*c.syncs) ASSERT_TRUE(check.Exec(std::string("INSERT INTO tsfullsyncs VALUES ") + c.syncs));
        for (CDataAccess* data : {&da, &ora})
            for (const bool orders : {true, false}) {
                CAuditList one, two;
                one.AddTail(CAuditEntry{"U", 0, 0, "KEPT"});
                two.AddTail(CAuditEntry{"U", 0, 0, "KEPT"});
                const std::size_t statements = seen.size() + oraSeen.size();
                const E answer = data->GetChangedData(orders, previous, &one);
                EXPECT_EQ(seen.size() + oraSeen.size(), statements + 1);
                EXPECT_EQ(answer, orders ? c.orders : c.activities) << orders;
                if (answer == E::kListed)
                    EXPECT_TRUE(orders ? data->GetOrderAuditList(&two, previous)
                                       : data->GetActivityAuditList(&two, previous));
                EXPECT_EQ(Entries(one), Entries(two)) << orders;
            }
    }
    ASSERT_TRUE(check.Exec("DELETE FROM tsfullsyncs"));
    EXPECT_EQ(ErrLog(), "");

    const struct {
        const char* table;
        bool orders;
        E answer;
        const char* logged;
    } failures[] = {
        {"tsfullsyncs", true, E::kCheckFailed, " CheckLogTableForChangedData: "},
        {"tssoc200_audit", true, E::kListFailed, " GetOrderAuditList: "},
        {"tssoc206_audit", false, E::kListFailed, " GetActivityAuditList: "},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.table);
        ASSERT_TRUE(check.Exec(std::string("ALTER TABLE ") + f.table + " RENAME TO gone"));
        const std::size_t logged = LogLines().size();
        CAuditList list;
        EXPECT_EQ(da.GetChangedData(f.orders, previous, &list), f.answer);
        const auto lines = LogLines();
        ASSERT_EQ(lines.size(), logged + 1);
        EXPECT_NE(lines.back().find(f.logged), std::string::npos) << lines.back();
        ASSERT_TRUE(check.Exec(std::string("ALTER TABLE gone RENAME TO ") + f.table));
    }
}

// The combined read is kept on the session and run again with each
// refresh's bound: a later run with an earlier or later bound lists what its
// own bound selects, the row stamped at the overlapped bound included, and
// never a previous run's rows.
TEST_F(WritebackFixture, ChangedDataKeptOnTheSessionFollowsEachRunsBound)
{
    auto check = Check();
    const std::time_t p = std::time(nullptr) - 600;
    const long overlap = CDataAccess::kRefreshOverlapSeconds;
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200_audit VALUES ('AT', '" + Utc(p - overlap) + "', 'U'), ('BEFORE', '" +
                           Utc(p - overlap - 1) + "', 'U'), ('LATER', '" + Utc(p + 100) + "', 'I')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210_audit VALUES ('L', 1, '" + Utc(p - overlap) + "', 'U')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206_audit (orno, acln, asln, time, action) VALUES ('M', 2, 1, '" +
                           Utc(p + 100) + "', 'D')"));
    const struct {
        std::time_t previous;
        std::vector<std::string> orders, activities;
    } runs[] = {
        {p, {"AT/0/0/U", "LATER/0/0/I"}, {"L/1/0/U", "M/2/1/D"}},
        {p + 100, {"LATER/0/0/I"}, {"M/2/1/D"}},
        {p + 200, {}, {}},
        {p, {"AT/0/0/U", "LATER/0/0/I"}, {"L/1/0/U", "M/2/1/D"}},
    };
    for (CDataAccess* data : {&da, &ora})
        for (const auto& run : runs) {
            SCOPED_TRACE(std::to_string(run.previous - p) + (data == &ora ? " oracle" : ""));
            CAuditList orders, activities;
            EXPECT_EQ(data->GetChangedData(true, Local(run.previous), &orders), CDataAccess::EChangedData::kListed);
            EXPECT_EQ(data->GetChangedData(false, Local(run.previous), &activities),
                      CDataAccess::EChangedData::kListed);
            EXPECT_EQ(Keys(orders), run.orders);
            EXPECT_EQ(Keys(activities), run.activities);
        }
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(WritebackFixture, InUseAndInterruptionReadsEscapeTheirValues)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tstables VALUES ('tssoc200', 1), ('tssoc206', 2), ('tssoc210', 0), "
                           "('o''dd', 1), ('nul', NULL)"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, ityn) VALUES ('O''1', 1), ('SO2', 0)"));
    EXPECT_TRUE(da.CheckInUse("tssoc200"));
    EXPECT_FALSE(da.CheckInUse("tssoc206"));
    EXPECT_FALSE(da.CheckInUse("tssoc210"));
    EXPECT_TRUE(ora.CheckInUse("o'dd"));
    EXPECT_EQ(oraSeen[0], " SELECT tstables.in_use FROM tstables WHERE tstables.tablename = N'o''dd'");
    EXPECT_EQ(da.GetInterruptionFromOrder("O'1"), 1);
    EXPECT_EQ(da.GetInterruptionFromOrder("SO2"), 0);
    EXPECT_EQ(seen.back(), "SELECT tssoc200.ityn FROM tssoc200 where tssoc200.orno = N'SO2'");
    EXPECT_EQ(ErrLog(), "");
    // Missing rows and nulls are logged failures: FALSE and 0.
    EXPECT_FALSE(da.CheckInUse("tcccp030"));
    EXPECT_FALSE(da.CheckInUse("nul"));
    EXPECT_EQ(da.GetInterruptionFromOrder("NONE"), 0);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(" CheckInUse: "), std::string::npos);
    EXPECT_NE(lines[2].find(" GetInterruptionFromOrder: "), std::string::npos);
}
