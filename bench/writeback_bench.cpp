// The write-back of a moved order (its row and audit row, then its
// activity's assignment lines with theirs), each group in its transaction,
// against the very same statements run one by one without a transaction,
// as they ran before the write groups; both in one run, interleaved. The
// ratio of the best passes is printed (goal: at most 1.2).
//
// Runs by hand against a private cluster (a Release build gives the figures):
//   scripts/pg-harness start /tmp/skedra-bench
//   ODBCINI=/tmp/skedra-bench/odbc.ini ODBCSYSINI=/tmp/skedra-bench build/bench/bench_writeback
//   scripts/pg-harness stop /tmp/skedra-bench
#include "bench/bench_clock.h"
#include "data/data_access.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace {
constexpr int kOrders = 200;
constexpr int kLines = 3;

struct Fixture {
    testsupport::CPgTestDatabase db;
    CDataAccess da;
    std::vector<std::string> statements;  // one pass of moves, as they were sent
    std::string error;
    int pass = 0;
};

std::string Orno(int i) { return "SO" + std::to_string(i); }

// One move of every order: a later pass writes later times.
void MoveAll(CDataAccess& da, int pass, bool& ok)
{
    for (int i = 0; i < kOrders; ++i) {
        COrderRecord order;
        order.orno = Orno(i);
        order.osta = 10;
        order.emno = "E" + std::to_string(i % 20);
        order.pstm = CDateTime(2024, 3, 4, 8 + pass % 10, 0, 0);
        order.pftm = CDateTime(2024, 3, 4, 10 + pass % 10, 0, 0);
        CActivityRecord activity;
        activity.orno = order.orno;
        activity.acln = 10;
        activity.asgPstm = order.pstm;
        activity.asgPftm = order.pftm;
        ok = da.Update(order) && da.UpdateActivityAssignmentsTimes(activity) && ok;
    }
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
        for (int i = 0; i < kOrders; ++i) {
            std::string sql = "INSERT INTO tssoc200 (orno, osta) VALUES ('" + Orno(i) + "', 5);"
                + "INSERT INTO tssoc210 (orno, acln) VALUES ('" + Orno(i) + "', 10);";
            for (int l = 1; l <= kLines; ++l)
                sql += "INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES ('" + Orno(i) + "', " + std::to_string(l)
                    + ", 10, 'E1');";
            if (!check.Exec(sql)) {
                f->error = check.LastError();
                return f;
            }
        }
        for (const char* index : {"CREATE INDEX ON tssoc200 (orno)", "CREATE INDEX ON tssoc206 (orno, acln)",
                                  "CREATE INDEX ON tssoc200_audit (orno)", "CREATE INDEX ON tssoc206_audit (orno, asln, acln)",
                                  "ANALYZE"})
            check.Exec(index);
        f->da.SetLogFile("/dev/null");
        f->da.SetReportWriteFailures(false);
        if (!f->da.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(),
                                     f->db.Name(), "1")) {
            f->error = "cannot open the data-access object";
            return f;
        }
        f->da.m_nDatabaseType = kSqlServer;
        f->da.ChangeSettingsForDatabase(f->db.Name());
        bool ok = true;
        MoveAll(f->da, f->pass++, ok);  // every audit row exists from here on
        f->da.SetStatementObserver([&f = *f](const std::string& text) { f.statements.push_back(text); });
        MoveAll(f->da, f->pass++, ok);
        f->da.SetStatementObserver(nullptr);
        if (!ok) f->error = "a write-back failed";
        return f;
    }();
    return *f;
}

double g_bestGroups = std::numeric_limits<double>::max();
double g_bestSingle = std::numeric_limits<double>::max();

// The same statements, each on its own: what the write-back cost before.
bool RunSingly(Fixture& f)
{
    CDbConnection& connection = f.da.Connection();
    for (const std::string& sql : f.statements) {
        CDbError error;
        if (sql.find("SELECT") < 3) {
            auto rs = connection.Query(sql, error);
            if (!rs) return false;
            while (!rs->IsEOF())
                if (!rs->MoveNext(error)) return false;
        } else if (!connection.Execute(sql, error)) {
            return false;
        }
    }
    return true;
}

void BM_MovesInWriteGroups(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool ok = true;
        MoveAll(f.da, f.pass++, ok);
        g_bestGroups = std::min(g_bestGroups, bench::Seconds(start));
        if (!ok) state.SkipWithError("a write-back failed");

        const auto single = std::chrono::steady_clock::now();
        if (!RunSingly(f)) state.SkipWithError("a single statement failed");
        g_bestSingle = std::min(g_bestSingle, bench::Seconds(single));
    }
    state.counters["moves"] = kOrders;
}
BENCHMARK(BM_MovesInWriteGroups)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bestGroups < std::numeric_limits<double>::max() && g_bestSingle < std::numeric_limits<double>::max())
        std::printf("%d moves (order, audit row, %d assignment lines): in write groups %.0f ms, statement by "
                    "statement %.0f ms: ratio %.2f (goal at most 1.2)\n",
                    kOrders, kLines, g_bestGroups * 1000, g_bestSingle * 1000, g_bestGroups / g_bestSingle);
    return 0;
}
