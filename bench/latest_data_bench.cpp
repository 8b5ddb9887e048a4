// Get Latest Data against Reload All Data on the main window, its board and
// its queue, over a private PostgreSQL: 500 engineers with 200 planned orders
// each in the planning period (100,000 order bars in Orders by Engineer) and
// 2,000 orders in the queue. Every measured refresh follows ten orders
// changed by another planner through a second connection: seven moved to
// another engineer, one moved in time, one taken off its engineer (to the
// queue) and one queue order planned, each with its audit row at the current
// UTC time. The ratio of the best times Get Latest Data / Reload All Data is
// printed (goal: under 0.01), and Reload All Data against its statements
// replayed through the driver (goal: at most 1.3).
//
// A refresh lists again what was stamped within the overlap before the
// previous one; each round therefore waits, untimed, past that overlap
// after writing its changes, so that every refresh reads exactly ten keys.
//
// Runs by hand against a private cluster (a Release build gives the figures):
//   scripts/pg-harness start /tmp/skedra-bench
//   ODBCINI=/tmp/skedra-bench/odbc.ini QT_QPA_PLATFORM=offscreen build/bench/bench_latest_data
//   scripts/pg-harness stop /tmp/skedra-bench
#include "app/availability_bar.h"
#include "bench/bench_clock.h"
#include "bench/main_window.h"
#include "bench/statement_replay.h"
#include "records/convert.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr int kEngineers = 500;
constexpr int kOrdersPerEngineer = 200;
constexpr int kPlanned = kEngineers * kOrdersPerEngineer;
constexpr int kQueued = 2000;
constexpr int kChanged = 10;

std::string Code(const char* prefix, int n, int width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%0*d", prefix, width, n);
    return buf;
}
std::string Engineer(int n) { return Code("E", n, 5); }
std::string PlannedOrder(int n) { return Code("SO", n, 7); }
std::string QueueOrder(int n) { return Code("SQ", n, 7); }

// The whole data set in a few set-based statements.
std::vector<std::string> Generate()
{
    const std::string planned = std::to_string(kPlanned);
    return {
        "INSERT INTO tsparameters (comp, backendversion) VALUES ('100', '6')",
        "INSERT INTO tsmdm100 (cwoc, dsca, wctp, cmwc, ccal) VALUES ('AMS', 'Amsterdam', 1, 'AMS', 'CALAMS')",
        "INSERT INTO tstables VALUES ('tssoc200', 0), ('tssoc206', 0), ('tssoc210', 0), ('tcccp030', 0)",
        "INSERT INTO tcccp001 (ract, dsca) VALUES ('WORK', 'Working time')",
        "INSERT INTO tcccp030 (ccal, ract, stdt, endt, ustm, uftm, ahrs) SELECT 'CALAMS', 'WORK', d, d + interval '1 "
        "day', d + interval '8 hours', d + interval '17 hours', '9 hrs' FROM generate_series(timestamp '2024-03-01', "
        "timestamp '2024-03-31', interval '1 day') d WHERE extract(isodow FROM d) < 6",
        "INSERT INTO tsmdm140 (emno, dsca, cwoc, rate) SELECT 'E' || lpad(e::text, 5, '0'), 'Engineer ' || e, 'AMS', "
        "1.0 FROM generate_series(1, " + std::to_string(kEngineers) + ") e",
        "INSERT INTO tccom130 (cadr, nama, namc, hono, name, pstc, ccty) SELECT 'A' || lpad(a::text, 6, '0'), "
        "'Site ' || a, 'Damrak', a::text, 'Amsterdam', '1012 AB', 'NL' FROM generate_series(1, 1000) a",
        "INSERT INTO tscfg220 (ccfg, dsca, cwoc, teca, tecb, tecr, cadr) SELECT 'CF' || lpad(c::text, 5, '0'), "
        "'Installation ' || c, 'AMS', 'E' || lpad(((c - 1) % 500 + 1)::text, 5, '0'), "
        "'E' || lpad(((c + 1) % 500 + 1)::text, 5, '0'), '', 'A' || lpad(c::text, 6, '0') "
        "FROM generate_series(1, 1000) c",
        "INSERT INTO tscfg200 (ccfg, crob, oseq, dsca, cwoc, emno, cdel) SELECT ccfg, 'OBJ-1', '1', 'Unit', cwoc, "
        "teca, cadr FROM tscfg220",
        // Each engineer's orders: ten a day, 54 minutes apart, over twenty days from 4 March.
        "INSERT INTO tssoc200 (orno, ccfg, lcad, ordt, osta, cwoc, csar, emno, blyn, ityn, crit, ordu, tvdu, pstm, "
        "pftm, estm, lftm, otim, appo, rsrp, emer, stna, cstp) SELECT 'SO' || lpad(n::text, 7, '0'), "
        "'CF' || lpad(((n - 1) % 1000 + 1)::text, 5, '0'), 'A' || lpad(((n - 1) % 1000 + 1)::text, 6, '0'), "
        "timestamp '2024-02-20', 10, 'AMS', '', 'E' || lpad(((n - 1) / " + std::to_string(kOrdersPerEngineer)
            + " + 1)::text, 5, '0'), 0, 0, '', 0.75, 0.5, t, t + interval '45 minutes', date_trunc('day', t) + "
              "interval '7 hours', date_trunc('day', t) + interval '18 hours', 0, 0, 0, 0, 'Customer ' || n % 97, "
              "'REP' FROM (SELECT n, timestamp '2024-03-04 08:00' + ((n - 1) % 200 / 10) * interval '1 day' + "
              "((n - 1) % 10) * interval '54 minutes' AS t FROM generate_series(1, " + planned + ") n) s",
        "INSERT INTO tssoc200 (orno, ccfg, lcad, ordt, osta, cwoc, csar, emno, blyn, ityn, crit, ordu, tvdu, estm, "
        "lftm, otim, appo, rsrp, emer, stna, cstp) SELECT 'SQ' || lpad(n::text, 7, '0'), "
        "'CF' || lpad(((n - 1) % 1000 + 1)::text, 5, '0'), 'A' || lpad(((n - 1) % 1000 + 1)::text, 6, '0'), "
        "timestamp '2024-02-20', 5, 'AMS', '', '', 0, 0, '', 1.0, 0.5, timestamp '2024-03-04 07:00', "
        "timestamp '2024-03-29 18:00', 0, 0, 0, 0, 'Customer ' || n % 97, 'REP' FROM generate_series(1, "
            + std::to_string(kQueued) + ") n",
        "INSERT INTO tssoc210 (orno, acln, crac, dsca, cstp, ccfg, crob, oseq, crtc, asta, acdu, appo, pstm, pftm, "
        "estm, lftm) SELECT orno, 10, 'ACT-1', 'Step 1', cstp, ccfg, 'OBJ-1', '1', 'R4', osta, ordu, 0, pstm, pftm, "
        "estm, lftm FROM tssoc200",
        "INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm) SELECT orno, 1, 10, emno, pstm, pftm FROM tssoc200 "
        "WHERE emno <> ''",
        "ANALYZE",
    };
}

struct Fixture {
    testsupport::CPgTestDatabase db;
    std::unique_ptr<testsupport::COdbcTestConnection> other;  // the other planner's connection
    bench::CMainWindow window;
    int round = 0;
    std::string error;

    int Bars() const { return window.Bars(); }
    int QueueRows() const { return window.frame->m_pListView->GetItemCount(); }

    // Reload All Data on Orders by Engineer, the planner's dates inside the period.
    void Reload()
    {
        window.frame->m_nViewType = 0;
        window.frame->OnReloadAllData();
        window.frame->m_wndAvailabilityBar->SetPeriod(window.doc->m_settings.pbst, window.doc->m_settings.pbet);
    }

    // Ten orders changed by another planner, with their audit rows; false with error set.
    bool ChangeOrders()
    {
        const int r = round++;
        std::vector<std::string> ornos;
        std::vector<std::string> sql;
        auto planned = [&](int i) {
            // Every order at most once over all rounds: 997 and 100,000 share no factor.
            const int n = 1 + static_cast<int>((static_cast<long long>(r) * kChanged + i) * 997 % kPlanned);
            ornos.push_back(PlannedOrder(n));
            return std::make_pair(ornos.back(), (n - 1) / kOrdersPerEngineer + 1);
        };
        for (int i = 0; i < 7; ++i) {
            const auto [orno, engineer] = planned(i);
            const std::string to = Engineer((engineer - 1 + kEngineers / 2) % kEngineers + 1);
            sql.push_back("UPDATE tssoc200 SET emno = '" + to + "' WHERE orno = '" + orno + "'");
            sql.push_back("UPDATE tssoc206 SET emno = '" + to + "' WHERE orno = '" + orno + "'");
        }
        {
            const auto [orno, engineer] = planned(7);
            sql.push_back("UPDATE tssoc200 SET pstm = pstm + interval '1 hour', pftm = pftm + interval '1 hour' "
                          "WHERE orno = '" + orno + "'");
            sql.push_back("UPDATE tssoc206 SET pstm = pstm + interval '1 hour', pftm = pftm + interval '1 hour' "
                          "WHERE orno = '" + orno + "'");
        }
        {
            const auto [orno, engineer] = planned(8);
            sql.push_back("UPDATE tssoc200 SET emno = '', pstm = NULL, pftm = NULL, osta = 5 WHERE orno = '" + orno
                          + "'");
            sql.push_back("DELETE FROM tssoc206 WHERE orno = '" + orno + "'");
        }
        {
            const std::string orno = QueueOrder(r % kQueued + 1);
            ornos.push_back(orno);
            const std::string engineer = Engineer(r % kEngineers + 1);
            sql.push_back("UPDATE tssoc200 SET emno = '" + engineer + "', osta = 10, pstm = timestamp "
                          "'2024-03-25 17:30', pftm = timestamp '2024-03-25 18:30' WHERE orno = '" + orno + "'");
            sql.push_back("INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm) VALUES ('" + orno + "', 1, 10, '"
                          + engineer + "', '2024-03-25 17:30', '2024-03-25 18:30')");
        }
        const std::string now = FormatUtcTime(std::time(nullptr));
        std::string audit = "INSERT INTO tssoc200_audit (orno, time, action) VALUES ";
        for (size_t i = 0; i < ornos.size(); ++i) audit += (i ? ", ('" : "('") + ornos[i] + "', '" + now + "', 'U')";
        // One audit row per key, as the board writes them.
        sql.push_back(audit + " ON CONFLICT (orno) DO UPDATE SET time = EXCLUDED.time, action = EXCLUDED.action");
        for (const std::string& statement : sql) {
            if (!other->Exec(statement)) {
                error = other->LastError() + "\n" + statement;
                return false;
            }
        }
        return true;
    }
};

// Built on first use; main drops it while the QApplication still stands.
std::unique_ptr<Fixture>& Holder()
{
    static std::unique_ptr<Fixture> f = [] {
        auto f = std::make_unique<Fixture>();
        if (!f->db.IsReady()) {
            f->error = f->db.Error();
            return f;
        }
        f->other = std::make_unique<testsupport::COdbcTestConnection>(f->db.ConnectionString());
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& sql : Generate()) {
            if (!f->other->Exec(sql)) {
                f->error = f->other->LastError() + "\n" + sql;
                return f;
            }
        }
        std::fprintf(stderr, "data generated in %.1f s\n",
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!f->window.OpenDocument(f->db, f->error)) return f;
        CUserSettings& s = f->window.doc->m_settings;
        s.scse = "^AMS";
        s.vfro = s.vplo = 1;
        s.vrlo = s.vcmo = s.vcoo = s.vcao = s.vclo = 0;
        f->window.OpenFrame();
        f->Reload();
        if (f->Bars() != kPlanned)
            f->error = "expected " + std::to_string(kPlanned) + " bars, the board shows " + std::to_string(f->Bars());
        else if (f->QueueRows() != kQueued)
            f->error = "expected " + std::to_string(kQueued) + " queue rows, the queue shows "
                + std::to_string(f->QueueRows());
        return f;
    }();
    return f;
}

Fixture& Data() { return *Holder(); }

double g_bestReload = std::numeric_limits<double>::max();
double g_bestLatest = std::numeric_limits<double>::max();

void BM_ReloadAllData(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    const int bars = f.Bars();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f.Reload();
        g_bestReload = std::min(g_bestReload, bench::Seconds(start));
    }
    state.counters["bars"] = f.Bars();
    state.counters["queue"] = f.QueueRows();
    if (f.Bars() != bars) state.SkipWithError("the reload changed the number of bars");
}
BENCHMARK(BM_ReloadAllData)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetLatestData(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    const int bars = f.Bars();
    const int queue = f.QueueRows();
    CAuditList changedKeys;
    for (auto _ : state) {
        state.PauseTiming();
        const bool changed = f.ChangeOrders();
        // Past the overlap: the previous round's audit rows are not listed again.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 * (CDataAccess::kRefreshOverlapSeconds + 1)));
        state.ResumeTiming();
        if (!changed) {
            state.SkipWithError(f.error.c_str());
            break;
        }
        const CDateTime previous = f.window.doc->m_lastRefresh;
        const auto start = std::chrono::steady_clock::now();
        f.window.frame->OnGetLatestData();
        g_bestLatest = std::min(g_bestLatest, bench::Seconds(start));
        state.PauseTiming();
        // The keys the run read, read again as it read them.
        changedKeys.RemoveAll();
        f.window.doc->m_data.GetOrderAuditList(&changedKeys, previous);
        state.ResumeTiming();
        // One order left the board and one came on: the counts stand.
        if (changedKeys.GetCount() != static_cast<size_t>(kChanged) || f.Bars() != bars || f.QueueRows() != queue) {
            state.SkipWithError(("changed keys " + std::to_string(changedKeys.GetCount()) + ", bars " +
                                 std::to_string(f.Bars()) + ", queue rows " + std::to_string(f.QueueRows()))
                                    .c_str());
            break;
        }
    }
    state.counters["changedKeys"] = static_cast<double>(changedKeys.GetCount());
    state.counters["bars"] = f.Bars();
    state.counters["queue"] = f.QueueRows();
    if (!f.window.script.Messages().empty()) state.SkipWithError("a message box was shown");
}
// A planner refreshes all day: past the fifth run the server may plan the
// kept statement once for good, and the best run shows that steady state.
BENCHMARK(BM_GetLatestData)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bestReload < std::numeric_limits<double>::max() && Data().error.empty()) {
        // Reload All Data against its own statements replayed through the driver.
        Fixture& f = Data();
        std::vector<std::string> statements;
        f.window.doc->m_data.SetStatementObserver([&statements](const std::string& sql) { statements.push_back(sql); });
        f.Reload();
        f.window.doc->m_data.SetStatementObserver(nullptr);
        const double replay = bench::ReplayStatements(f.db.ConnectionString(), statements, 3);
        std::printf("Orders by Engineer, %d bars: Reload All Data %.0f ms, its %zu statements replayed %.0f ms: "
                    "ratio %.2f (goal at most 1.3)\n",
                    kPlanned, g_bestReload * 1000, statements.size(), replay * 1000, g_bestReload / replay);
    }
    if (g_bestReload < std::numeric_limits<double>::max() && g_bestLatest < std::numeric_limits<double>::max())
        std::printf("Orders by Engineer, %d bars: Get Latest Data with %d changed orders %.1f ms, Reload All Data "
                    "%.0f ms: ratio %.4f (goal under 0.01)\n",
                    kPlanned, kChanged, g_bestLatest * 1000, g_bestReload * 1000, g_bestLatest / g_bestReload);
    Holder().reset();
    return 0;
}
