// What a step's hold adds to the database's share of a move: the move's
// write groups (the order's row and audit row, its activity's assignment
// lines) alone, under a hold asked on the data access's kept session, and
// under a hold asked on a session opened for the step and closed after it,
// as the hold was before it kept its session. The three alternate, round
// by round; the medians are printed with the statements and the sessions
// each hold cost (the kept session: the lock, a check before each write
// group, the unlock). A move on a quiet machine costs about 8.5 ms in all.
//
// Runs by hand against a private cluster (a Release build gives the figures):
//   scripts/pg-harness start /tmp/skedra-bench
//   ODBCINI=/tmp/skedra-bench/odbc.ini ODBCSYSINI=/tmp/skedra-bench build/bench/bench_order_hold
//   scripts/pg-harness stop /tmp/skedra-bench
#include "bench/bench_clock.h"
#include "data/data_access.h"
#include "data/order_hold.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr int kRounds = 200;
constexpr int kLines = 3;
constexpr const char* kOrno = "SO1";

struct Fixture {
    testsupport::CPgTestDatabase db;
    CDataAccess da;
    std::string error;
    int pass = 0;
    std::size_t statements = 0;
};

bool WriteMove(CDataAccess& da, int pass)
{
    COrderRecord order;
    order.orno = kOrno;
    order.osta = 10;
    order.emno = "E1";
    order.pstm = CDateTime(2024, 3, 4, 8 + pass % 10, 0, 0);
    order.pftm = CDateTime(2024, 3, 4, 10 + pass % 10, 0, 0);
    CActivityRecord activity;
    activity.orno = order.orno;
    activity.acln = 10;
    activity.asgPstm = order.pstm;
    activity.asgPftm = order.pftm;
    return da.Update(order) && da.UpdateActivityAssignmentsTimes(activity);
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
        std::string sql = std::string("INSERT INTO tssoc200 (orno, osta) VALUES ('") + kOrno + "', 5);" +
                          "INSERT INTO tssoc210 (orno, acln) VALUES ('" + kOrno + "', 10);";
        for (int l = 1; l <= kLines; ++l)
            sql += "INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES ('" + std::string(kOrno) + "', " +
                   std::to_string(l) + ", 10, 'E1');";
        if (!check.Exec(sql)) {
            f->error = check.LastError();
            return f;
        }
        f->da.SetLogFile("/dev/null");
        f->da.SetReportWriteFailures(false);
        if (!f->da.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(),
                                     f->db.Name(), "1")) {
            f->error = "cannot open the data-access object";
            return f;
        }
        f->da.m_nDatabaseType = kSqlServer;
        f->da.ChangeSettingsForDatabase(f->db.Name());
        // Every audit row exists from here on; the statements of one move counted.
        if (!WriteMove(f->da, f->pass++)) f->error = "a write-back failed";
        f->da.SetStatementObserver([&f = *f](const std::string&) { ++f.statements; });
        if (!WriteMove(f->da, f->pass++)) f->error = "a write-back failed";
        f->da.SetStatementObserver(nullptr);
        return f;
    }();
    return *f;
}

std::vector<double> g_unheld, g_kept, g_perStep;
std::uint64_t g_keptSessions = 0, g_perStepSessions = 0;

void BM_HeldMoveWrites(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    const std::uint64_t keptBefore = f.da.Holds().Locks().SessionsOpened();
    for (auto _ : state) {
        bool ok = true;
        auto start = std::chrono::steady_clock::now();
        ok = WriteMove(f.da, f.pass++) && ok;
        g_unheld.push_back(bench::Seconds(start));

        start = std::chrono::steady_clock::now();
        {
            const COrderHold hold(f.da, kOrno);
            ok = hold.State() == EOrderHold::kHeld && WriteMove(f.da, f.pass++) && ok;
        }
        g_kept.push_back(bench::Seconds(start));

        start = std::chrono::steady_clock::now();
        {
            // A data access of the step's own: its hold opens a session and
            // closes it with the step.
            CDataAccess step;
            step.CopySessionFrom(f.da);
            step.SetLogFile("/dev/null");
            const COrderHold hold(step, kOrno);
            ok = hold.State() == EOrderHold::kHeld && WriteMove(f.da, f.pass++) && ok;
            g_perStepSessions += step.Holds().Locks().SessionsOpened();
        }
        g_perStep.push_back(bench::Seconds(start));
        if (!ok) {
            state.SkipWithError("a hold or a write-back failed");
            return;
        }
    }
    g_keptSessions = f.da.Holds().Locks().SessionsOpened() - keptBefore;
}
BENCHMARK(BM_HeldMoveWrites)->Iterations(kRounds)->Unit(benchmark::kMillisecond)->UseRealTime();

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2] * 1000;
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_unheld.empty() || g_unheld.size() != g_perStep.size()) return 0;
    const double unheld = Median(g_unheld), kept = Median(g_kept), perStep = Median(g_perStep);
    const double rounds = static_cast<double>(g_unheld.size());
    std::printf("A move's write groups (%zu statements), medians of %zu rounds:\n"
                "  without a hold                          %6.2f ms\n"
                "  held on the kept session                %6.2f ms: +%.2f ms, %.2f sessions opened a step\n"
                "  held on a session of the step's own     %6.2f ms: +%.2f ms, %.2f sessions opened a step\n",
                Data().statements, g_unheld.size(), unheld, kept, kept - unheld,
                static_cast<double>(g_keptSessions) / rounds, perStep, perStep - unheld,
                static_cast<double>(g_perStepSessions) / rounds);
    return 0;
}
