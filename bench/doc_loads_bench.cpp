// The Orders by Engineer view load of 500 engineers and 20,000 generated
// orders, as the frame runs it (the view load, then one engineer row after
// the other gathering the board's orders), against a bare ODBC fetch of
// every statement that load sends, through the same driver, in one run; the
// ratio of the best times is printed (goal: at most 1.5).
//
// Runs by hand against a private cluster (a Release build gives the figures):
//   scripts/pg-harness start /tmp/skedra-bench
//   ODBCINI=/tmp/skedra-bench/odbc.ini build/bench/bench_doc_loads
//   scripts/pg-harness stop /tmp/skedra-bench
#include "bench/bench_clock.h"
#include "bench/demo_data.h"
#include "app/doc.h"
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
constexpr int kEngineers = 500;
constexpr int kOrders = 20000;

struct Fixture {
    testsupport::CPgTestDatabase db;
    CAppCommandLineInfo cmd;
    CActivityLog log{"/dev/null"};
    CSkedraDoc doc{cmd, log, nullptr};
    std::vector<std::string> statements;  // what one view load sends, in order
    size_t boardOrders = 0;
    std::string error;
};

std::string Generate() { return GenerateDemoSql(kEngineers, kOrders, 1); }

// The view load and the board fill's engineer rows.
void LoadView(CSkedraDoc& doc)
{
    doc.m_bReloadEngineers = 1;
    doc.LoadOrdersByEngineer();
    COrderList row;
    for (const CEngineerRecord& engineer : doc.m_engineers) doc.LoadAssignedOrders(engineer, &row);
}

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
        check.Exec("ANALYZE");
        CDataAccess& da = f->doc.m_data;
        da.SetLogFile("/dev/null");
        if (!da.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(),
                                  f->db.Name(), "1")) {
            f->error = "cannot open the data-access object";
            return f;
        }
        da.m_nDatabaseType = kSqlServer;
        da.ChangeSettingsForDatabase(f->db.Name());
        da.LoadSettingCodeDetails("DEMO", f->doc.m_settings);
        // No centre selection: every engineer and order of the window.
        f->doc.m_settings.scse = f->doc.m_settings.sase = f->doc.m_settings.skse = f->doc.m_settings.avse = "";
        da.SetStatementObserver([&f = *f](const std::string& text) { f.statements.push_back(text); });
        LoadView(f->doc);
        da.SetStatementObserver(nullptr);
        f->boardOrders = f->doc.m_boardOrders.GetCount();
        if (f->doc.m_engineers.GetCount() != static_cast<size_t>(kEngineers))
            f->error = "expected " + std::to_string(kEngineers) + " engineers, read "
                + std::to_string(f->doc.m_engineers.GetCount());
        else if (f->boardOrders < kOrders / 4)
            f->error = "only " + std::to_string(f->boardOrders) + " orders on the board";
        return f;
    }();
    return *f;
}

double g_bestLoad = std::numeric_limits<double>::max();
double g_bestBare = std::numeric_limits<double>::max();

void BM_OrdersByEngineerViewLoad(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LoadView(f.doc);
        g_bestLoad = std::min(g_bestLoad, bench::Seconds(start));
        if (f.doc.m_boardOrders.GetCount() != f.boardOrders) state.SkipWithError("another board list");
    }
    state.counters["statements"] = static_cast<double>(f.statements.size());
    state.counters["boardOrders"] = static_cast<double>(f.boardOrders);
}
BENCHMARK(BM_OrdersByEngineerViewLoad)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same statements through the driver alone: every column of every row read as text.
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
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::string connection = f.db.ConnectionString();
    if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()), SQL_NTS, nullptr,
                                        0, nullptr, SQL_DRIVER_NOPROMPT))) {
        state.SkipWithError("bare connection failed");
    } else {
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            for (std::string& sql : f.statements) {
                SQLHSTMT stmt = nullptr;
                SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
                SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
                SQLSMALLINT columns = 0;
                SQLNumResultCols(stmt, &columns);
                char buf[4096];
                SQLLEN indicator = 0;
                while (SQL_SUCCEEDED(SQLFetch(stmt)))
                    for (SQLUSMALLINT c = 1; c <= columns; ++c)
                        SQLGetData(stmt, c, SQL_C_CHAR, buf, sizeof buf, &indicator);
                SQLFreeHandle(SQL_HANDLE_STMT, stmt);
            }
            g_bestBare = std::min(g_bestBare, bench::Seconds(start));
        }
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
    if (g_bestLoad < std::numeric_limits<double>::max() && g_bestBare < std::numeric_limits<double>::max())
        std::printf("Orders by Engineer view load %.0f ms, bare ODBC fetch of its %zu statements %.0f ms: "
                    "ratio %.2f (goal at most 1.5)\n",
                    g_bestLoad * 1000, Data().statements.size(), g_bestBare * 1000, g_bestLoad / g_bestBare);
    return 0;
}
