// Opening, dialect set-up, the company check, the purge at open and the
// error log, against the private PostgreSQL in the SQL Server dialect.
#include "data_fixture.h"

#include <cctype>
#include <thread>
#include <vector>

using testsupport::CPgTestDatabase;

namespace {
// Splits on line ends. A final newline adds no empty element, so "a\nb\n" gives two lines and an
// empty log gives none; the tests rely on this to count log entries.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}
// Locale date and time (C locale: 03/01/24 08:09:10; the date alone at midnight), the name, the text.
bool IsEntry(const std::string& line, const std::string& name)
{
    // In a shape, 9 stands for any digit and every other character for itself. A line that ends
    // too early does not fit. The cast is needed because isdigit is undefined for negative char
    // values.
    const auto fits = [&](size_t at, const char* shape) {
        for (size_t i = 0; shape[i]; ++i) {
            if (at + i >= line.size()) return false;
            const char c = line[at + i];
            if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
        }
        return true;
    };
    if (!fits(0, "99/99/99")) return false;
    // The date takes 8 characters and the optional time, with its leading blank, another 9, so the
    // name starts at 17 or at 8.
    const size_t at = fits(8, " 99:99:99") ? 17 : 8;
    const std::string tail = name + ": ";
    // Callers pass the name with its leading blank, as in " GetCompany". The date check has
    // already ensured 8 characters, so compare cannot start past the end. The last condition asks
    // for at least one character of text after the colon.
    return line.compare(at, tail.size(), tail) == 0 && line.size() > at + tail.size();
}
} // namespace

TEST_F(DataFixture, CompanyAndBackEndVersionFromTsparameters)
{
    auto check = Check();
    struct Case { const char* comp; const char* version; int company; int backend; };
    // Numbers are read from the leading digits: "6abc" gives 6, and "x1" has none and gives 0,
    // which still counts as a successful read.
    const Case cases[] = {{"100", "6", 100, 6}, {"100", "6abc", 100, 6}, {"x1", "5", 0, 5}};
    for (const auto& c : cases) {
        ASSERT_TRUE(check.Exec("DELETE FROM tsparameters"));
        ASSERT_TRUE(check.Exec(std::string("INSERT INTO tsparameters VALUES ('") + c.comp + "','" + c.version + "')"));
        // Starting from -1 shows up a value that GetCompany left unset, which a start of 0 would
        // hide in the "x1" case.
        int company = -1, backend = -1;
        ASSERT_TRUE(da.GetCompany(company, backend)) << ErrLog();
        EXPECT_EQ(company, c.company) << c.comp;
        EXPECT_EQ(backend, c.backend) << c.version;
    }
    // A null version and a missing row both make the call fail. Each adds one log entry while the
    // successful reads above add none, hence exactly two lines.
    ASSERT_TRUE(check.Exec("UPDATE tsparameters SET backendversion = NULL"));
    int company = 0, backend = 0;
    EXPECT_FALSE(da.GetCompany(company, backend));
    ASSERT_TRUE(check.Exec("DELETE FROM tsparameters"));
    EXPECT_FALSE(da.GetCompany(company, backend));
    const auto lines = Lines(ErrLog());
    ASSERT_EQ(lines.size(), 2u) << ErrLog();
    EXPECT_TRUE(IsEntry(lines[0], " GetCompany")) << lines[0];
    EXPECT_TRUE(IsEntry(lines[1], " GetCompany")) << lines[1];
}

TEST_F(DataFixture, FailedOpensAppendOneEntryEachAndKeepEarlierLines)
{
    { std::ofstream("errlog.txt") << "an earlier line that stays\n"; }
    // The first open fails on the data source name, the second on a database that does not exist
    // behind a valid one. Both must leave the connection closed and the older log line in place.
    CDataAccess other;
    EXPECT_FALSE(other.OpenCommunication(CUserSettings(), "skedra", "skedra", "no_such_dsn", "", "1"));
    EXPECT_FALSE(other.OpenCommunication(CUserSettings(), "skedra", "skedra", CPgTestDatabase::Dsn(), "no_such_db", "1"));
    EXPECT_FALSE(other.Connection().IsOpen());
    const auto lines = Lines(ErrLog());
    ASSERT_EQ(lines.size(), 3u) << ErrLog();
    EXPECT_EQ(lines[0], "an earlier line that stays");
    EXPECT_TRUE(IsEntry(lines[1], " OpenCommunication")) << lines[1];
    EXPECT_TRUE(IsEntry(lines[2], " OpenCommunication")) << lines[2];
    // The entry must name the database, so that the log tells which one could not be opened.
    EXPECT_NE(lines[2].find("no_such_db"), std::string::npos) << lines[2];
}

TEST_F(DataFixture, LoginValuesAreTrimmedAndQuoted)
{
    CDataAccess other;
    // Blanks around the data source go, trailing blanks of the password go, and a
    // password holding ';' stays one value instead of adding keywords.
    EXPECT_TRUE(other.OpenCommunication(CUserSettings(), "skedra", "p;uid=nobody{x}  ",
                                        "  " + CPgTestDatabase::Dsn() + " ", db.Name(), "1"))
        << ErrLog();
    int company = 0, backend = 0;
    other.m_nDatabaseType = 1;
    // Selects the test database again on the open connection, so that the read below goes to the
    // table filled through check.
    ASSERT_TRUE(other.ChangeSettingsForDatabase(db.Name()));
    auto check = Check();
    check.Exec("INSERT INTO tsparameters VALUES ('7','5')");
    EXPECT_TRUE(other.GetCompany(company, backend)) << ErrLog();
    // Getting 7 back proves that the login with the awkward values reached the right database and
    // not merely some server.
    EXPECT_EQ(company, 7);
}

TEST_F(DataFixture, OracleSchemaMustBeAnIdentifier)
{
    std::vector<std::string> seen;
    CDataAccess other;
    // The observer sees statements as they are sent, so an empty vector after the first open means
    // the schema text was turned down before anything reached the server.
    other.SetStatementObserver([&](const std::string& s) { seen.push_back(s); });
    EXPECT_FALSE(other.OpenCommunication(CUserSettings(), "skedra", "skedra", CPgTestDatabase::Dsn(),
                                         "X; DROP TABLE tsparameters", "0"));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(other.Connection().IsOpen());
    auto lines = Lines(ErrLog());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(IsEntry(lines[0], " OpenCommunication")) << lines[0];
    // The table named in the rejected text must still exist.
    EXPECT_EQ(Check().Scalar("SELECT count(*) FROM pg_tables WHERE tablename = 'tsparameters'"), "1");

    // A plain identifier is sent; PostgreSQL has no ALTER SESSION, so the open fails here.
    EXPECT_FALSE(other.OpenCommunication(CUserSettings(), "skedra", "skedra", CPgTestDatabase::Dsn(), " SKEDRA ", "0"));
    // The schema name goes into the statement without quotes, which is why it has to be a plain
    // identifier; the blanks around it are trimmed first.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "ALTER SESSION SET CURRENT_SCHEMA = SKEDRA");

    // On an open connection the same check guards ChangeSettingsForDatabase.
    da.m_nDatabaseType = kOracle;
    EXPECT_FALSE(da.ChangeSettingsForDatabase("a'b"));
    EXPECT_EQ(da.m_sqlTimestampOpen, "TO_DATE(");  // the dialect texts set before the failure stay
    // Two entries come from the failed opens of the other object and one from this call; both
    // objects write to the same log.
    EXPECT_EQ(Lines(ErrLog()).size(), 3u);
}

TEST_F(DataFixture, SqlServerSessionRunsAnsiWarningsOffWithOrWithoutSchema)
{
    std::vector<std::string> seen;
    da.SetStatementObserver([&](const std::string& s) { seen.push_back(s); });
    // An empty schema is accepted and still sends the session setting. With a name the observer
    // sees the same single statement, so no second one appears for the schema.
    EXPECT_TRUE(da.ChangeSettingsForDatabase(""));
    EXPECT_TRUE(da.ChangeSettingsForDatabase(db.Name()));
    EXPECT_EQ(seen, (std::vector<std::string>{"SET ANSI_WARNINGS OFF", "SET ANSI_WARNINGS OFF"}));
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(DataFixture, PurgeAtOpenRemovesAuditRowsOlderThanTwoDays)
{
    auto check = Check();
    for (const char* table : {"tssoc200_audit (orno, time, action)", "tssoc210_audit (orno, time, action, acln)",
                              "tssoc206_audit (orno, time, action, acln, asln)"}) {
        // The asln test must come first, because the list with asln also contains acln. The added
        // values follow the column order above: 10 for acln, then 1 for asln.
        const std::string lines = std::string(table).find("asln") != std::string::npos ? ", 10, 1"
            : std::string(table).find("acln") != std::string::npos                    ? ", 10"
                                                                                         : "";
        // The three rows surround the limit. EDGE is exactly two days old when inserted and the
        // purge compares with <=, so it must go along with OLD; NEW has an hour to spare, enough
        // for a slow run.
        ASSERT_TRUE(check.Exec(std::string("INSERT INTO ") + table + " VALUES "
                               "('OLD', localtimestamp - interval '2 days 1 minute', 'U'" + lines + "), "
                               "('EDGE', localtimestamp - interval '2 days', 'U'" + lines + "), "
                               "('NEW', localtimestamp - interval '1 day 23 hours', 'U'" + lines + ")"))
            << check.LastError();
    }
    std::vector<std::string> seen;
    CDataAccess other;
    other.SetStatementObserver([&](const std::string& s) { seen.push_back(s); });
    ASSERT_TRUE(other.OpenCommunication(CUserSettings(), "skedra", "skedra", CPgTestDatabase::Dsn(), db.Name(), "1"));
    // The order counts too: 200, 206, then 210. The next test relies on it to show that a failure
    // stops the tables that follow.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        " DELETE FROM tssoc200_audit WHERE tssoc200_audit.time <= (select GETDATE()-2)",
                        " DELETE FROM tssoc206_audit WHERE tssoc206_audit.time <= (select GETDATE()-2)",
                        " DELETE FROM tssoc210_audit WHERE tssoc210_audit.time <= (select GETDATE()-2)"}));
    for (const char* t : {"tssoc200_audit", "tssoc206_audit", "tssoc210_audit"})
        EXPECT_EQ(check.Scalar(std::string("SELECT string_agg(trim(orno), ',') FROM ") + t), "NEW") << t;
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(DataFixture, FailingPurgeCostsOnlyItsEntry)
{
    auto check = Check();
    // This row is old enough to be purged, so finding it afterwards shows that its delete did not
    // run.
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206_audit (orno, asln, acln, time, action) VALUES "
                           "('OLD', 1, 10, localtimestamp - 9, 'U')"));
    // Removes the table that the purge handles first.
    ASSERT_TRUE(check.Exec("DROP TABLE tssoc200_audit"));
    CDataAccess other;
    // The open succeeds although the purge fails; the failure shows only in the log.
    EXPECT_TRUE(other.OpenCommunication(CUserSettings(), "skedra", "skedra", CPgTestDatabase::Dsn(), db.Name(), "1"));
    EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc206_audit"), "1");  // the later tables were not reached
    const auto lines = Lines(ErrLog());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(IsEntry(lines[0], " DeleteOldAuditRows")) << lines[0];

    // Oracle's form is sent as it is (and fails here, which the open survives).
    std::vector<std::string> seen;
    CDataAccess oracle;
    oracle.SetStatementObserver([&](const std::string& s) { seen.push_back(s); });
    // Type 2 takes the Oracle form of the purge, with sysdate, but sends no ALTER SESSION as type
    // 0 does. Just one statement is seen because the purge stops at the missing first table.
    EXPECT_TRUE(oracle.OpenCommunication(CUserSettings(), "skedra", "skedra", CPgTestDatabase::Dsn(), db.Name(), "2"));
    EXPECT_EQ(oracle.m_nDatabaseType, 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], " DELETE FROM tssoc200_audit WHERE tssoc200_audit.time <= (sysdate-2)");
}

TEST_F(DataFixture, ThreadsShareTheObjectAndItsLog)
{
    auto check = Check();
    check.Exec("INSERT INTO tsparameters VALUES ('100','6')");
    check.Exec("DROP TABLE tsmdm130");
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed, and the checks run on the main
    // thread after the joins.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while threads are running. The rest
        // is captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                int company = 0, backend = 0;
                if (!da.GetCompany(company, backend) || company != 100 || backend != 6) ++wrong[t];
                CSkillList skills;
                if (da.LoadSkills(&skills)) ++wrong[t];  // the table is gone: each failure logs one entry
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(wrong[t], 0) << t;
    const auto lines = Lines(ErrLog());
    // 4 threads with 20 rounds each make 80 failed loads and so 80 entries. Lost writes would
    // lower the count, and entries mixed into one another would fail the check of each line.
    ASSERT_EQ(lines.size(), 80u);
    for (const auto& line : lines) EXPECT_TRUE(IsEntry(line, " LoadSkills")) << line;
}
