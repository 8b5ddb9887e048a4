// LoadServiceOrders (SQL Server dialect) of 50,000 generated orders against a
// bare ODBC fetch of the same statement's rows through the same driver, both
// in one run; the ratio of the best times is printed (goal: at most 1.5).
//
// Runs by hand against a private cluster (a Release build gives the figures):
//   scripts/pg-harness start /tmp/skedra-bench
//   ODBCINI=/tmp/skedra-bench/odbc.ini build/bench/bench_data_reads
//   scripts/pg-harness stop /tmp/skedra-bench
#include "bench/bench_clock.h"
#include "bench/demo_data.h"
#include "data/data_access.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>

namespace {
constexpr int kOrders = 50000;

// One instance serves both benchmarks. A non-empty error means setup failed, and each benchmark
// then skips itself with that text. db is declared before da, so da is destroyed first, while the
// database object still exists.
struct Fixture {
    testsupport::CPgTestDatabase db;
    CDataAccess da;
    CUserSettings settings;  // every status, no centre or area, no period: all orders
    std::string sql;
    std::string error;
};

// 200 engineers and two activities per order. An empty result, when the generator fails, is turned
// into an error text by RunDemoSql.
std::string Generate() { return GenerateDemoSql(200, kOrders, 2); }

// The static is initialised on the first call only, so the costly generation happens once, and a
// failed setup is remembered rather than tried again. Both benchmarks call this before their timed
// loop, which keeps setup out of the figures.
Fixture& Data()
{
    static const std::unique_ptr<Fixture> f = [] {
        auto f = std::make_unique<Fixture>();
        if (!f->db.IsReady()) {
            f->error = f->db.Error();
            return f;
        }
        testsupport::COdbcTestConnection check(f->db.ConnectionString());
        if (!RunDemoSql(check, Generate(), f->error)) return f;
        // Refreshes the planner's statistics, as the rows have only just been inserted.
        check.Exec("ANALYZE");
        f->da.SetLogFile("/dev/null");
        if (!f->da.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(),
                                     f->db.Name(), "1")) {
            f->error = "cannot open the data-access object";
            return f;
        }
        f->da.m_nDatabaseType = kSqlServer;
        f->da.ChangeSettingsForDatabase(f->db.Name());
        // Each call overwrites sql, so it ends up with the last statement the probe load reports.
        // The capture binds the Fixture itself, not the local unique_ptr. The observer is removed
        // after the probe, so the timed loads run without it.
        f->da.SetStatementObserver([&f = *f](const std::string& text) { f.sql = text; });
        COrderList probe;
        f->da.LoadServiceOrders(kLoadAll, f->settings, &probe, CDateTime(), CDateTime());
        f->da.SetStatementObserver(nullptr);
        if (probe.GetCount() != static_cast<size_t>(kOrders))
            f->error = "expected " + std::to_string(kOrders) + " orders, read " + std::to_string(probe.GetCount());
        return f;
    }();
    return *f;
}

// In seconds. The maximum marks a benchmark that took no measurement, for instance because it was
// filtered out or skipped; main tests for it.
double g_bestLoad = std::numeric_limits<double>::max();
double g_bestBare = std::numeric_limits<double>::max();

void BM_LoadServiceOrders(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    for (auto _ : state) {
        // The clock covers building and filling the list. Its destruction and the count check come
        // after the reading for g_bestLoad.
        const auto start = std::chrono::steady_clock::now();
        COrderList list;
        f.da.LoadServiceOrders(kLoadAll, f.settings, &list, CDateTime(), CDateTime());
        g_bestLoad = std::min(g_bestLoad, bench::Seconds(start));
        if (list.GetCount() != static_cast<size_t>(kOrders)) state.SkipWithError("wrong number of orders");
    }
}
BENCHMARK(BM_LoadServiceOrders)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same statement through the driver alone: every column of every row read as text.
void BM_BareOdbcFetch(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    SQLHENV env = nullptr;
    SQLHDBC dbc = nullptr;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // ODBC wants the version declared before a connection handle is allocated from the
    // environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    // A local copy, because SQLDriverConnect takes a non-const buffer.
    std::string connection = f.db.ConnectionString();
    if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()), SQL_NTS, nullptr,
                                        0, nullptr, SQL_DRIVER_NOPROMPT))) {
        state.SkipWithError("bare connection failed");
    } else {
        for (auto _ : state) {
            // Allocating, executing, fetching and freeing the statement all count; the connection
            // is made once, outside the loop.
            const auto start = std::chrono::steady_clock::now();
            SQLHSTMT stmt = nullptr;
            SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
            SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(f.sql.data()), SQL_NTS);
            SQLSMALLINT columns = 0;
            SQLNumResultCols(stmt, &columns);
            long rows = 0;
            char buf[4096];
            SQLLEN indicator = 0;
            // The loop ends at the last row and on a fetch error alike; the row count check below
            // tells them apart.
            while (SQL_SUCCEEDED(SQLFetch(stmt))) {
                // Columns count from 1. Each value overwrites the last in buf, since only the cost
                // of reading matters.
                for (SQLUSMALLINT c = 1; c <= columns; ++c) SQLGetData(stmt, c, SQL_C_CHAR, buf, sizeof buf, &indicator);
                ++rows;
            }
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
            g_bestBare = std::min(g_bestBare, bench::Seconds(start));
            if (rows != kOrders) state.SkipWithError("wrong number of rows");
        }
        // A connection must be closed before its handle can be freed, and only a successful
        // connect gets here.
        SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}
BENCHMARK(BM_BareOdbcFetch)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The ratio needs both figures; 300 ms against 200 ms prints 1.50.
    if (g_bestLoad < std::numeric_limits<double>::max() && g_bestBare < std::numeric_limits<double>::max())
        std::printf("LoadServiceOrders %.0f ms, bare ODBC fetch %.0f ms: ratio %.2f (goal at most 1.5)\n",
                    g_bestLoad * 1000, g_bestBare * 1000, g_bestLoad / g_bestBare);
    return 0;
}
