// The database layer against the private PostgreSQL through unixODBC and
// psqlODBC: opening, executing, reading by field and by row shape, errors,
// the bridged forms, quoted login values, kept prepared statements and
// one connection shared by several threads.
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using testsupport::COdbcTestConnection;
using testsupport::CPgTestDatabase;

namespace {
struct Fixture : ::testing::Test {
    CPgTestDatabase db;
    CDbConnection con;
    CDbError err;
    void SetUp() override
    {
        ASSERT_TRUE(db.IsReady()) << db.Error();
        ASSERT_TRUE(con.Open(db.ConnectionString(), err)) << err.text;
        ASSERT_TRUE(con.IsPostgreSql());
    }
};
} // namespace

TEST_F(Fixture, ExecutesAndReadsFieldsByNameAndPosition)
{
    ASSERT_TRUE(con.Execute("CREATE TABLE t (k char(6), n integer, d timestamp, r float8, v varchar(40))", err)) << err.text;
    long rows = 0;
    ASSERT_TRUE(con.Execute("INSERT INTO t VALUES (N'AB', 7, {Ts '2024-03-01 08:09:10'}, 2.5, N'Ærø ''x'''), "
                            "(N'CD', NULL, NULL, NULL, NULL)", err, &rows)) << err.text;
    EXPECT_EQ(rows, 2);
    ASSERT_TRUE(con.Execute("UPDATE t SET n = 8 WHERE k = N'none'", err, &rows)) << err.text;
    EXPECT_EQ(rows, 0);

    auto rs = con.Query("SELECT * FROM t ORDER BY k", err);
    ASSERT_TRUE(rs) << err.text;
    ASSERT_FALSE(rs->IsEOF());
    std::string text;
    ASSERT_TRUE(rs->GetText("k", text, err)) << err.text;
    EXPECT_EQ(text, "AB    ");  // char(n) comes padded, as fixed-width ERP columns do
    ASSERT_TRUE(rs->GetText(4, text, err));
    EXPECT_EQ(text, "Ærø 'x'");
    CDbVariant v;
    ASSERT_TRUE(rs->GetField("N", v, err));
    long long n = 0;
    ASSERT_TRUE(v.ToInteger(n));
    EXPECT_EQ(n, 7);
    ASSERT_TRUE(rs->GetField(2, v, err));
    CDateTime d;
    ASSERT_TRUE(v.ToDate(d));
    EXPECT_EQ(d.Iso(), "2024-03-01 08:09:10");
    ASSERT_TRUE(rs->GetText("n", text, err));
    EXPECT_EQ(text, "7");

    ASSERT_TRUE(rs->MoveNext(err));
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_FALSE(rs->GetText("n", text, err));  // a null read as text is an error
    EXPECT_EQ(err.code, kDbNullValue);
    EXPECT_FALSE(rs->GetField("nope", v, err));
    EXPECT_EQ(err.code, kDbNoSuchField);
    ASSERT_TRUE(rs->MoveNext(err));
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_FALSE(rs->GetField(0, v, err));
}

TEST_F(Fixture, BindsRowsByOrdinalWithStatuses)
{
    ASSERT_TRUE(con.Execute("CREATE TABLE t (a varchar(40), b integer, c timestamp, e float8, f char(1))", err));
    ASSERT_TRUE(con.Execute("INSERT INTO t VALUES (N'Ærøskøbing', 1, {Ts '2024-03-01 00:00:00'}, 1.25, N'x'), "
                            "(NULL, NULL, NULL, NULL, NULL)", err));
    CRecordBinding shape({BindText(1, 5), BindInt(2), BindDate(3), BindDouble(4), BindText(1, 40), BindInt(5)});
    auto rs = con.Query("SELECT a, b, c, e, f FROM t ORDER BY b", err);
    ASSERT_TRUE(rs) << err.text;
    ASSERT_TRUE(rs->Bind(shape, err)) << err.text;
    // Longer than its buffer, as a column wider than the program knows it:
    // read whole, since a record writes its texts back.
    EXPECT_EQ(shape.Status(1), kBindOK);
    EXPECT_EQ(shape.Text(1), "Ærøskøbing");
    EXPECT_EQ(shape.Status(5), kBindOK);
    EXPECT_EQ(shape.Text(5), "Ærøskøbing");
    EXPECT_EQ(shape.Integer(2), 1);
    EXPECT_EQ(shape.Date(3).Iso(), "2024-03-01 00:00:00");
    EXPECT_DOUBLE_EQ(shape.Double(4), 1.25);
    EXPECT_EQ(shape.Status(6), kBindCantConvert);
    ASSERT_TRUE(rs->MoveNext(err));
    ASSERT_TRUE(rs->Bind(shape, err));
    for (size_t r = 1; r <= shape.Size(); ++r) EXPECT_EQ(shape.Status(r), kBindNull) << r;
    ASSERT_TRUE(rs->MoveNext(err));
    EXPECT_TRUE(rs->IsEOF());

    CRecordBinding wide({BindInt(9)});
    auto rs2 = con.Query("SELECT b FROM t", err);
    ASSERT_TRUE(rs2);
    EXPECT_FALSE(rs2->Bind(wide, err));
    EXPECT_EQ(err.code, kDbNoSuchField);
}

TEST_F(Fixture, DriverErrorsCarryCodeAndText)
{
    EXPECT_FALSE(con.Execute("SELEC 1", err));
    EXPECT_NE(err.code, 0);
    EXPECT_NE(err.text.find("syntax error"), std::string::npos) << err.text;
    err = {};
    EXPECT_FALSE(con.Query("SELECT * FROM no_such_table", err));
    EXPECT_NE(err.text.find("no_such_table"), std::string::npos) << err.text;
    CDbConnection closed;
    EXPECT_FALSE(closed.Execute("SELECT 1", err));
    EXPECT_EQ(err.code, kDbNotOpen);
    CDbConnection wrong;
    EXPECT_FALSE(wrong.Open("dsn=no_such_dsn;uid=x;pwd=y;", err));
    EXPECT_FALSE(err.text.empty());
}

TEST_F(Fixture, BridgesTheTwoSqlServerFormsOnly)
{
    EXPECT_TRUE(con.Execute("SET ANSI_WARNINGS OFF", err)) << err.text;
    ASSERT_TRUE(con.Execute("CREATE TABLE t (k integer, a varchar(10))", err));
    ASSERT_TRUE(con.Execute("INSERT INTO t VALUES (1, N'x')", err));
    long rows = 0;
    ASSERT_TRUE(con.Execute(" UPDATE t SET t.a = N't.a = 1' WHERE t.k = 1", err, &rows)) << err.text;
    EXPECT_EQ(rows, 1);
    COdbcTestConnection check(db.ConnectionString());
    EXPECT_EQ(check.Scalar("SELECT a FROM t"), "t.a = 1");
    EXPECT_FALSE(con.Execute("SET ANSI_NULLS OFF", err));  // nothing else is rewritten
}

// The first-line join reads, through the bridge, the rows the statement
// as written reads: the lowest line however the lines were numbered, and
// nulls for an order without lines.
TEST_F(Fixture, FirstLineJoinsReadTheRowsTheStatementAsWrittenReads)
{
    ASSERT_TRUE(con.Execute("CREATE TABLE h (orno varchar(9) PRIMARY KEY)", err));
    ASSERT_TRUE(con.Execute("CREATE TABLE l (orno varchar(9), acln integer, dsca varchar(9), "
                            "PRIMARY KEY (orno, acln))",
                            err));
    ASSERT_TRUE(con.Execute("INSERT INTO h VALUES ('A'), ('B'), ('C')", err));
    ASSERT_TRUE(con.Execute("INSERT INTO l VALUES ('A', 30, 'a30'), ('A', 7, 'a7'), ('A', 12, 'a12'), "
                            "('C', 1, 'c1')",
                            err));
    const std::string sql = "SELECT h.orno, l.acln, l.dsca FROM h LEFT OUTER JOIN l ON (l.orno = h.orno AND l.acln = "
                            "(SELECT MIN(l.acln) FROM l WHERE l.orno = h.orno)) ORDER BY h.orno";
    COdbcTestConnection written(db.ConnectionString());
    const auto expected = written.Query(sql);
    ASSERT_EQ(expected.size(), 3u) << written.LastError();
    EXPECT_EQ(expected[0][2], "a7");
    auto rs = con.Query(sql, err);
    ASSERT_TRUE(rs) << err.text;
    std::vector<std::vector<std::string>> read;
    while (!rs->IsEOF()) {
        std::vector<std::string> row;
        for (int c = 0; c < 3; ++c) {
            CDbVariant v;
            ASSERT_TRUE(rs->GetField(c, v, err));
            std::string text = "<NULL>";
            if (!v.IsNull()) {
                ASSERT_TRUE(v.ToText(text));
            }
            row.push_back(text);
        }
        read.push_back(row);
        ASSERT_TRUE(rs->MoveNext(err)) << err.text;
    }
    EXPECT_EQ(read, expected);
}

TEST_F(Fixture, CommandTimeoutIsKeptAndApplied)
{
    EXPECT_EQ(con.CommandTimeout(), 30);
    ASSERT_TRUE(con.SetCommandTimeout(1, err));
    EXPECT_EQ(con.CommandTimeout(), 1);
    EXPECT_FALSE(con.Execute("SELECT pg_sleep(5)", err));
    EXPECT_FALSE(err.text.empty());
    // A new session of the connection keeps the limit.
    ASSERT_TRUE(con.Reopen(err)) << err.text;
    EXPECT_FALSE(con.Execute("SELECT pg_sleep(5)", err));
    ASSERT_TRUE(con.SetCommandTimeout(120, err));
    EXPECT_TRUE(con.Execute("SELECT 1", err)) << err.text;
    ASSERT_TRUE(con.SetCommandTimeout(0, err));
    EXPECT_TRUE(con.Execute("SELECT pg_sleep(0.1)", err)) << err.text;
}

TEST_F(Fixture, PasswordsWithSemicolonsAndBracesStayOneValue)
{
    // The cluster trusts its users, so a wrong password would still log in;
    // what shows the quoting is that the password's text never turns into
    // further keywords (here a second uid naming a role that does not exist).
    const std::string password = "p;uid=nobody;w{d}}";
    const std::string cs = "dsn=" + CPgTestDatabase::Dsn() + ";uid=skedra;pwd=" + OdbcConnectionValue(password)
        + ";database=" + db.Name() + ";";
    CDbConnection other;
    ASSERT_TRUE(other.Open(cs, err)) << err.text;
    auto rs = other.Query("SELECT current_user", err);
    ASSERT_TRUE(rs) << err.text;
    std::string who;
    ASSERT_TRUE(rs->GetText(0, who, err));
    EXPECT_EQ(who, "skedra");

    CDbConnection unquoted;
    EXPECT_FALSE(unquoted.Open("dsn=" + CPgTestDatabase::Dsn() + ";uid=skedra;pwd=" + password + ";database="
                               + db.Name() + ";", err));
}

TEST_F(Fixture, ThreadsShareOneConnection)
{
    ASSERT_TRUE(con.Execute("CREATE TABLE t (w integer, i integer)", err));
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int w = 0; w < 4; ++w) {
        threads.emplace_back([&, w] {
            for (int i = 0; i < 25; ++i) {
                CDbError e;
                if (!con.Execute("INSERT INTO t VALUES (" + std::to_string(w) + "," + std::to_string(i) + ")", e))
                    ++failures[w];
                auto rs = con.Query("SELECT count(*) FROM t WHERE w = " + std::to_string(w), e);
                std::string count;
                if (!rs || !rs->GetText(0, count, e) || count != std::to_string(i + 1)) ++failures[w];
            }
        });
    }
    for (auto& t : threads) t.join();
    for (int w = 0; w < 4; ++w) EXPECT_EQ(failures[w], 0) << w;
}

TEST_F(Fixture, DefaultDatabaseReachesTheNamedDatabase)
{
    CDbConnection viaDsn;
    ASSERT_TRUE(viaDsn.Open("dsn=" + CPgTestDatabase::Dsn() + ";uid=skedra;pwd=skedra;", err)) << err.text;
    const auto current = [&](CDbConnection& c) {
        std::string name;
        auto rs = c.Query("SELECT current_database()", err);
        if (rs) rs->GetText(0, name, err);
        return name;
    };
    EXPECT_EQ(current(viaDsn), "postgres");
    EXPECT_TRUE(viaDsn.SetDefaultDatabase("", err)) << err.text;
    EXPECT_EQ(current(viaDsn), "postgres");
    ASSERT_TRUE(viaDsn.SetDefaultDatabase(db.Name(), err)) << err.text;
    EXPECT_EQ(current(viaDsn), db.Name());
    EXPECT_FALSE(viaDsn.SetDefaultDatabase("no_such_db", err));
    EXPECT_NE(err.text.find("no_such_db"), std::string::npos) << err.text;
    EXPECT_TRUE(viaDsn.IsOpen());

    // Opened on the database at once: there, a switch back to the login's
    // own database still works, and a missing one fails the open.
    CDbConnection onDatabase;
    const std::string login = "dsn=" + CPgTestDatabase::Dsn() + ";uid=skedra;pwd=skedra;";
    ASSERT_TRUE(onDatabase.Open(login, db.Name(), err)) << err.text;
    EXPECT_EQ(current(onDatabase), db.Name());
    EXPECT_TRUE(onDatabase.SetDefaultDatabase(db.Name(), err)) << err.text;
    ASSERT_TRUE(onDatabase.SetDefaultDatabase("postgres", err)) << err.text;
    EXPECT_EQ(current(onDatabase), "postgres");
    EXPECT_FALSE(onDatabase.Open(login, "no_such_db", err));
    EXPECT_NE(err.text.find("no_such_db"), std::string::npos) << err.text;
    EXPECT_FALSE(onDatabase.IsOpen());
}

namespace {
// Every field of every row as text (null as "<null>") with its kind.
std::vector<std::string> ReadRest(CDbRecordset& rs)
{
    std::vector<std::string> out;
    CDbError err;
    while (!rs.IsEOF()) {
        for (int i = 0; i < rs.FieldCount(); ++i) {
            CDbVariant v;
            EXPECT_TRUE(rs.GetField(i, v, err)) << err.text;
            std::string text = "<null>";
            v.ToText(text);
            out.push_back(std::to_string(static_cast<int>(v.Kind())) + ":" + text);
        }
        EXPECT_TRUE(rs.MoveNext(err)) << err.text;
    }
    return out;
}

std::vector<std::string> ReadAll(CDbConnection& con, const std::string& sql)
{
    CDbError err;
    auto rs = con.Query(sql, err);
    EXPECT_TRUE(rs) << err.text;
    return rs ? ReadRest(*rs) : std::vector<std::string>{};
}

// The one value a statement reads, without its kind.
std::string ReadValue(CDbConnection& con, const std::string& sql)
{
    const std::vector<std::string> fields = ReadAll(con, sql);
    return fields.size() == 1 ? fields[0].substr(fields[0].find(':') + 1) : "no single value";
}

std::vector<std::string> ReadKept(CDbConnection& con, const std::string& sql, const std::vector<std::string>& times)
{
    CDbError err;
    auto rs = con.QueryKept(sql, times, err);
    EXPECT_TRUE(rs) << err.text;
    return rs ? ReadRest(*rs) : std::vector<std::string>{};
}

// 300 rows of every type the reads meet, nulls and long texts among them.
void MakeTableOfEveryType(CDbConnection& con)
{
    CDbError err;
    ASSERT_TRUE(con.Execute("CREATE TABLE b (k char(4), n integer, big bigint, d timestamp, t time, r float8, "
                            "m numeric(9,2), w numeric(7,0), v varchar(3), x text, y varchar)", err)) << err.text;
    ASSERT_TRUE(con.Execute("INSERT INTO b SELECT lpad(i::text, 4, '0'), CASE WHEN i % 5 = 0 THEN NULL ELSE i END, "
                            "i * 10000000000, TIMESTAMP '2024-03-01 08:00' + i * INTERVAL '61 minutes', "
                            "TIME '07:00' + i * INTERVAL '1 second', i / 3.0, i / 4.0, i, "
                            "CASE WHEN i % 2 = 0 THEN 'øæå' ELSE 'a' END, "
                            "CASE WHEN i % 7 = 0 THEN NULL ELSE repeat('é', i * 37) END, repeat('z', i * 50) "
                            "FROM generate_series(1, 300) i", err)) << err.text;
}

} // namespace

// Rows fetched a block at a time read as the field-by-field fetch reads
// them: every type, nulls, multi-byte texts filling their declared width,
// texts longer than any buffer (sized or not), and results that end inside,
// at and past a block.
TEST_F(Fixture, BlockFetchReadsWhatTheFieldByFieldFetchReads)
{
    MakeTableOfEveryType(con);
    if (HasFatalFailure()) return;
    ASSERT_GT(con.FetchRows(), 1);
    const std::vector<std::string> queries = {
        "SELECT * FROM b ORDER BY k",
        "SELECT k, TO_CHAR(d, 'YYYY-MM-DD HH24:MI:SS'), x FROM b ORDER BY k",
        "SELECT * FROM b WHERE n IS NULL ORDER BY k",
        "SELECT * FROM b WHERE k < '0065' ORDER BY k",
        "SELECT * FROM b WHERE k < '0002'",
        "SELECT * FROM b WHERE k = 'none'",
        // No text longer than its buffer: each block is fetched while the
        // one before is read, and the last comes out even.
        "SELECT k, n, big, d, t, r, m, w, v FROM b ORDER BY k",
        "SELECT k, n FROM b WHERE k <= '0128' ORDER BY k",
    };
    for (const std::string& sql : queries) {
        const std::vector<std::string> block = ReadAll(con, sql);
        con.SetFetchRows(1);
        const std::vector<std::string> single = ReadAll(con, sql);
        con.SetFetchRows(64);
        EXPECT_EQ(block, single) << sql;
    }
    // The long texts came whole.
    const std::vector<std::string> longest = ReadAll(con, "SELECT x, y FROM b WHERE k = '0300'");
    ASSERT_EQ(longest.size(), 2u);
    EXPECT_EQ(longest[1], "1:" + std::string(300 * 50, 'z'));
    EXPECT_EQ(longest[0].size(), 2 + 300 * 37 * 2);
}

// A block fetched ahead hands out the rows before a failing one and then
// the failure; a result left part-read while the next block was on its way
// closes, and its session reads on.
TEST_F(Fixture, ABlockFetchedAheadEndsInItsFailureOrWhereTheReaderLeavesIt)
{
    CDbConnection portions;
    portions.CopyLoginFrom(con);
    portions.ReadInPortions(50);
    ASSERT_TRUE(portions.Reopen(err)) << err.text;
    for (CDbConnection* on : {&con, &portions}) {
        auto rs = on->Query("SELECT i, 1 / (250 - i) FROM generate_series(1, 300) i", err);
        if (!rs) {
            // A whole answer fails before its first row.
            EXPECT_EQ(on, &con);
            EXPECT_NE(err.text.find("division by zero"), std::string::npos) << err.text;
            continue;
        }
        long long read = 0;
        CDbError failed;
        while (!rs->IsEOF()) {
            CDbVariant v;
            long long i = 0;
            ASSERT_TRUE(rs->GetField(0, v, err) && v.ToInteger(i)) << err.text;
            ASSERT_EQ(i, ++read);
            if (!rs->MoveNext(failed)) break;
        }
        EXPECT_GE(read, 64);
        EXPECT_LT(read, 250);
        EXPECT_NE(failed.text.find("division by zero"), std::string::npos) << failed.text;
    }
    MakeTableOfEveryType(con);
    if (HasFatalFailure()) return;
    const std::string sql = "SELECT k, n, d FROM b ORDER BY k";
    const std::string kept = "SELECT k, d FROM b WHERE d >= ? ORDER BY k";
    for (CDbConnection* on : {&con, &portions}) {
        for (const std::string& text : {sql, kept}) {
            auto rs = text == kept ? on->QueryKept(text, {"2024-03-01 00:00:00"}, err) : on->Query(text, err);
            ASSERT_TRUE(rs) << err.text;
            for (int row = 0; row < 70; ++row) ASSERT_TRUE(rs->MoveNext(err)) << err.text;
        }
        EXPECT_EQ(ReadAll(*on, sql), ReadAll(con, sql));
        EXPECT_EQ(ReadKept(*on, kept, {"2024-03-01 00:00:00"}).size(), 300u * 2);
    }
}

// A session that has the server send its answers in portions reads what a
// session that takes each answer whole reads, kept statements too, has its
// statements planned as a whole answer's are, and is left outside any
// transaction once a result is closed, read to its end or not.
TEST_F(Fixture, ASessionReadingInPortionsReadsWhatAWholeAnswerReads)
{
    MakeTableOfEveryType(con);
    if (HasFatalFailure()) return;
    CDbConnection portions;
    portions.CopyLoginFrom(con);
    portions.ReadInPortions(7);
    ASSERT_TRUE(portions.Reopen(err)) << err.text;
    const std::string pid = ReadValue(portions, "SELECT pg_backend_pid()");
    // Planned for every row, as a whole answer is, not for the first few.
    EXPECT_EQ(ReadValue(portions, "SELECT current_setting('cursor_tuple_fraction')"), "1");
    const auto state = [&] {
        return ReadValue(con, "SELECT state || ' ' || (query LIKE 'fetch %') FROM pg_stat_activity WHERE pid = " + pid);
    };
    for (const std::string& sql :
         {std::string("SELECT * FROM b ORDER BY k"), std::string("SELECT * FROM b WHERE k < '0008' ORDER BY k"),
          std::string("SELECT * FROM b WHERE k = 'none'")})
        EXPECT_EQ(ReadAll(portions, sql), ReadAll(con, sql)) << sql;
    const std::string kept = "SELECT k, d FROM b WHERE d >= ? ORDER BY k";
    EXPECT_EQ(ReadKept(portions, kept, {"2024-03-10 00:00:00"}), ReadKept(con, kept, {"2024-03-10 00:00:00"}));

    {
        auto rs = portions.Query("SELECT k FROM b ORDER BY k", err);
        ASSERT_TRUE(rs) << err.text;
        for (int row = 0; row < 10; ++row) ASSERT_TRUE(rs->MoveNext(err)) << err.text;
        // Between two portions the answer is held open on the server.
        EXPECT_EQ(state(), "idle in transaction true");
    }
    EXPECT_EQ(state(), "idle false");
}

// No session lets the server compile its queries to machine code: at the
// large boards' sizes the compiling outlasted the read. A session opened
// again, and one reading in portions, alike.
TEST_F(Fixture, EverySessionRunsItsQueriesUncompiled)
{
    const auto jit = [](CDbConnection& on) { return ReadValue(on, "SELECT current_setting('jit')"); };
    EXPECT_EQ(jit(con), "off");
    ASSERT_TRUE(con.Reopen(err)) << err.text;
    EXPECT_EQ(jit(con), "off");
    CDbConnection portions;
    portions.CopyLoginFrom(con);
    portions.ReadInPortions(7);
    ASSERT_TRUE(portions.Reopen(err)) << err.text;
    EXPECT_EQ(jit(portions), "off");
}

// The columns of a statement are remembered between runs with other values,
// but not across databases, where the same statement may read other types.
TEST_F(Fixture, ColumnsRememberedForAStatementDoNotOutliveItsDatabase)
{
    CPgTestDatabase other;
    ASSERT_TRUE(other.IsReady()) << other.Error();
    ASSERT_TRUE(con.Execute("CREATE TABLE s (a integer, b text)", err)) << err.text;
    ASSERT_TRUE(con.Execute("INSERT INTO s VALUES (7, 'x'), (8, 'y')", err)) << err.text;
    {
        COdbcTestConnection setup(other.ConnectionString());
        ASSERT_TRUE(setup.Exec("CREATE TABLE s (a text, b text)"));
        ASSERT_TRUE(setup.Exec("INSERT INTO s VALUES ('seven', 'x')"));
    }
    EXPECT_EQ(ReadAll(con, "SELECT a FROM s WHERE b = 'x'"), std::vector<std::string>{"2:7"});
    EXPECT_EQ(ReadAll(con, "SELECT a FROM s WHERE b = 'y'"), std::vector<std::string>{"2:8"});
    ASSERT_TRUE(con.SetDefaultDatabase(other.Name(), err)) << err.text;
    EXPECT_EQ(ReadAll(con, "SELECT a FROM s WHERE b = 'x'"), std::vector<std::string>{"1:seven"});
}

// A kept statement answers as the same statement with its times written in
// would: run after run (past the point where the server plans it for good),
// read again while an earlier run is still being read, after a column was
// added under it, and on a new session.
// A kept statement is planned once for every run, not once a run: on a
// new session too, after the connection was opened again.
TEST_F(Fixture, KeptStatementsArePlannedOnce)
{
    ASSERT_TRUE(con.Execute("CREATE TABLE p (k integer PRIMARY KEY, at timestamp)", err)) << err.text;
    ASSERT_TRUE(con.Execute("INSERT INTO p SELECT i, TIMESTAMP '2024-03-01 00:00' + i * INTERVAL '1 hour' "
                            "FROM generate_series(1, 300) i",
                            err))
        << err.text;
    const std::string kept = "SELECT k FROM p WHERE at >= ? ORDER BY k";
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened" : "first session");
        if (reopened) ASSERT_TRUE(con.Reopen(err)) << err.text;
        for (int run = 0; run < 8; ++run) EXPECT_EQ(ReadKept(con, kept, {"2024-03-13 00:00:00"}).size(), 13u);
        EXPECT_EQ(ReadAll(con, "SELECT generic_plans, custom_plans FROM pg_prepared_statements WHERE "
                               "statement LIKE 'SELECT k FROM p%'"),
                  (std::vector<std::string>{"2:8", "2:0"}));
    }
}

TEST_F(Fixture, KeptStatementsAnswerAsTheirLiteralForm)
{
    ASSERT_TRUE(con.Execute("CREATE TABLE t (k integer, at timestamp, note text)", err)) << err.text;
    ASSERT_TRUE(con.Execute("INSERT INTO t SELECT i, TIMESTAMP '2024-03-01 00:00' + i * INTERVAL '1 hour', 'n?' "
                            "FROM generate_series(1, 300) i", err)) << err.text;
    // The quoted marker is text, not a parameter.
    const std::string kept = "SELECT k, note FROM t WHERE at >= ? AND at < ? AND note = 'n?' ORDER BY k";
    const auto literal = [](const std::string& from, const std::string& to) {
        return "SELECT k, note FROM t WHERE at >= '" + from + "' AND at < '" + to + "' AND note = 'n?' ORDER BY k";
    };
    const auto day = [](int d) { return "2024-03-" + std::string(d < 10 ? "0" : "") + std::to_string(d) + " 00:00:00"; };
    for (int d = 1; d <= 9; ++d) {
        const std::vector<std::string> rows = ReadKept(con, kept, {day(d), day(d + 3)});
        EXPECT_EQ(rows, ReadAll(con, literal(day(d), day(d + 3)))) << d;
        EXPECT_EQ(rows.size(), d == 1 ? 2u * 71 : 2u * 72) << d;
    }

    auto outer = con.QueryKept(kept, {day(1), day(14)}, err);
    ASSERT_TRUE(outer) << err.text;
    EXPECT_EQ(ReadKept(con, kept, {day(2), day(3)}), ReadAll(con, literal(day(2), day(3))));
    EXPECT_EQ(ReadRest(*outer), ReadAll(con, literal(day(1), day(14))));
    outer.reset();

    EXPECT_FALSE(con.QueryKept(kept, {day(1)}, err));

    // A column added under a kept SELECT * changes what it returns: the server refuses the old statement.
    const std::string all = "SELECT * FROM t WHERE at >= ? AND at < ? ORDER BY k";
    EXPECT_EQ(ReadKept(con, all, {day(4), day(5)}).size(), 3u * 24);
    ASSERT_TRUE(con.Execute("ALTER TABLE t ADD COLUMN extra integer DEFAULT 5", err)) << err.text;
    const std::vector<std::string> widened = ReadKept(con, all, {day(4), day(5)});
    EXPECT_EQ(widened.size(), 4u * 24);
    EXPECT_EQ(widened.back(), "2:5");

    ASSERT_TRUE(con.Reopen(err)) << err.text;
    EXPECT_EQ(ReadKept(con, kept, {day(6), day(8)}), ReadAll(con, literal(day(6), day(8))));

    // A kept statement that runs out of time is not run a second time.
    ASSERT_TRUE(con.Execute("CREATE SEQUENCE runs", err)) << err.text;
    ASSERT_TRUE(con.SetCommandTimeout(1, err)) << err.text;
    const std::string slow = "SELECT nextval('runs'), CASE WHEN ? > now() THEN pg_sleep(3) END";
    EXPECT_EQ(ReadKept(con, slow, {"2000-01-01 00:00:00"}).size(), 2u);
    EXPECT_FALSE(con.QueryKept(slow, {"2999-01-01 00:00:00"}, err));
    EXPECT_EQ(err.sqlState, "57014");
    ASSERT_TRUE(con.SetCommandTimeout(30, err)) << err.text;
    EXPECT_EQ(ReadAll(con, "SELECT last_value FROM runs"), std::vector<std::string>{"2:2"});
}

// A kept write counts its rows as a literal one does and is planned once.
// Inside a transaction a failed kept statement is not run a second time,
// even where it would then go through: the driver rolls the transaction
// back with the failure, and a second run would start a new one without
// the statements before it.
TEST_F(Fixture, KeptWritesCountTheirRowsAndAFailureInATransactionIsNotRunAgain)
{
    using EType = SDbParameter::EType;
    ASSERT_TRUE(con.Execute("CREATE TABLE w (k char(9) PRIMARY KEY, n integer, at timestamp)", err)) << err.text;
    long rows = -1;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(con.ExecuteKept("INSERT INTO w (k, n, at) VALUES (?, ?, ?)",
                                    {{EType::kKey, "K" + std::to_string(i)},
                                     {EType::kNumber, std::to_string(i)},
                                     {EType::kTime, "2024-03-01 08:00:00"}},
                                    err, &rows))
            << err.text;
        EXPECT_EQ(rows, 1);
    }
    const std::string update = "UPDATE w SET n = ?, at = ? WHERE k = ?";
    const auto set = [&](const std::string& key, int n) {
        return con.ExecuteKept(
            update, {{EType::kNumber, std::to_string(n)}, {EType::kTime, "2024-03-02 09:30:00"}, {EType::kKey, key}},
            err, &rows);
    };
    ASSERT_TRUE(set("K1", 10)) << err.text;
    EXPECT_EQ(rows, 1);
    ASSERT_TRUE(set("NONE", 11)) << err.text;
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(ReadAll(con, "SELECT n, TO_CHAR(at, 'YYYY-MM-DD HH24:MI') FROM w WHERE k = 'K1'"),
              (std::vector<std::string>{"2:10", "1:2024-03-02 09:30"}));
    EXPECT_EQ(ReadAll(con, "SELECT generic_plans, custom_plans FROM pg_prepared_statements WHERE "
                           "statement LIKE 'UPDATE w%'"),
              (std::vector<std::string>{"2:2", "2:0"}));

    // A kept SELECT * whose table gained a column since is refused once by
    // the server; outside a transaction it is prepared again and answers.
    const std::string all = "SELECT * FROM w WHERE k = ?";
    const auto readAll = [&] { return con.QueryKept(all, {{EType::kKey, "K2"}}, err); };
    ASSERT_TRUE(readAll()) << err.text;
    ASSERT_TRUE(con.Execute("ALTER TABLE w ADD COLUMN extra integer DEFAULT 5", err)) << err.text;
    ASSERT_TRUE(con.BeginTransaction(err)) << err.text;
    ASSERT_TRUE(set("K2", 20)) << err.text;
    EXPECT_FALSE(readAll());
    con.Rollback();
    EXPECT_EQ(ReadAll(con, "SELECT n FROM w WHERE k = 'K2'"), std::vector<std::string>{"2:2"});
    auto widened = readAll();
    ASSERT_TRUE(widened) << err.text;
    EXPECT_EQ(widened->FieldCount(), 4);
    widened.reset();

    // A duplicate key fails the write; the transaction's earlier write goes with it.
    ASSERT_TRUE(con.BeginTransaction(err)) << err.text;
    ASSERT_TRUE(set("K3", 30)) << err.text;
    EXPECT_FALSE(con.ExecuteKept("INSERT INTO w (k, n, at) VALUES (?, ?, ?)",
                                 {{EType::kKey, "K1"}, {EType::kNumber, "1"}, {EType::kTime, "2024-03-01 08:00:00"}},
                                 err));
    EXPECT_EQ(err.sqlState, "23505");
    con.Rollback();
    EXPECT_EQ(ReadAll(con, "SELECT n FROM w WHERE k = 'K3'"), std::vector<std::string>{"2:3"});
}

// Past its limit the session frees the idle kept statement run longest ago:
// one run all along is never prepared again (every run is on its one
// plan), the one that ran once long ago is gone, one still being read is
// left alone, and no more than the limit stay prepared.
TEST_F(Fixture, KeptStatementsPastTheLimitFreeTheOneRunLongestAgo)
{
    ASSERT_TRUE(con.Execute("CREATE TABLE q (k integer)", err)) << err.text;
    ASSERT_TRUE(con.Execute("INSERT INTO q SELECT i FROM generate_series(1, 3) i", err)) << err.text;
    const auto text = [](const std::string& name) { return "SELECT k FROM q WHERE k >= ? AND 'n-" + name + "' <> ''"; };
    const auto prepared = [&](const std::string& name) {
        return ReadAll(con,
                       "SELECT generic_plans FROM pg_prepared_statements WHERE statement LIKE '%''n-" + name + "''%'");
    };
    const auto from = [&](const std::string& name, int k) {
        auto rs = con.QueryKept(text(name),
                                std::vector<SDbParameter>{{SDbParameter::EType::kNumber, std::to_string(k)}}, err);
        EXPECT_TRUE(rs) << err.text;
        return rs;
    };
    const auto read = [&](const std::string& name, int k) {
        auto rs = from(name, k);
        return rs ? ReadRest(*rs) : std::vector<std::string>{};
    };
    const std::vector<std::string> all = {"2:1", "2:2", "2:3"};
    auto reading = from("reading", 1);
    ASSERT_TRUE(reading);
    EXPECT_EQ(read("first", 1), all);
    EXPECT_EQ(read("once", 1), all);
    constexpr int kOthers = 40;
    for (int i = 0; i < kOthers; ++i) {
        EXPECT_EQ(read(std::to_string(i), 2).size(), 2u) << i;
        EXPECT_EQ(read("first", 1), all) << i;
    }
    EXPECT_EQ(ReadRest(*reading), all);
    reading.reset();
    EXPECT_EQ(prepared("first"), std::vector<std::string>{"2:" + std::to_string(kOthers + 1)});
    EXPECT_EQ(prepared("once"), std::vector<std::string>{});
    EXPECT_EQ(prepared(std::to_string(kOthers - 1)), std::vector<std::string>{"2:1"});
    EXPECT_EQ(ReadAll(con, "SELECT count(*)::integer FROM pg_prepared_statements"), std::vector<std::string>{"2:32"});
}
