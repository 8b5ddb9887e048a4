// The Orders by Engineer view load: the board's share against the document's.
//
// - Document: what the document reads for the view from the database: the
//   engineers, each engineer's assigned orders (one query per engineer, as
//   the fill asks for them) and the calendar lines of the calendar window
//   (one query per calendar code).
// - Board: the column layout, the fill of the 500 engineer rows with the same
//   orders (those of the 20,000 generated that are assigned; overlap tracks
//   included), the timescale and the calendars
//   of the visible window, behind a fixture document that hands the records
//   read above over from memory.
// The ratio Board / Document of the best times is printed (goal: at most 2).
//
// Runs by hand against a private cluster (a Release build gives the figures):
//   scripts/pg-harness start /tmp/skedra-bench
//   ODBCINI=/tmp/skedra-bench/odbc.ini build/bench/bench_board_views
//   scripts/pg-harness stop /tmp/skedra-bench
#include "bench/bench_clock.h"
#include "bench/demo_data.h"
#include "board/fixture/fixture_host.h"
#include "board/sched_board.h"
#include "data/data_access.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kEngineers = 500;
constexpr int kOrders = 20000;

struct Fixture {
    testsupport::CPgTestDatabase db;
    CDataAccess da;
    CUserSettings settings;  // every status, no centre or area: all orders
    CDateTime windowStart = CDateTime(2024, 2, 26, 0, 0, 0);
    CDateTime windowEnd = CDateTime(2024, 3, 24, 0, 0, 0);
    std::string error;
};

std::string Generate() { return GenerateDemoSql(kEngineers, kOrders, 1); }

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
        f->da.SetLogFile("/dev/null");
        if (!f->da.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(),
                                     f->db.Name(), "1")) {
            f->error = "cannot open the data-access object";
            return f;
        }
        f->da.m_nDatabaseType = kSqlServer;
        f->da.ChangeSettingsForDatabase(f->db.Name());
        return f;
    }();
    return *f;
}

// The engineer's calendar: the own one, else the service centre's.
std::string CalendarOf(const CEngineerRecord& e) { return e.ccal.empty() ? e.centreCalendar : e.ccal; }

// The document's reads of the view; the records land in the fixture document.
void DocumentLoad(Fixture& f, CFixtureBoardHost& host)
{
    host.engineers.RemoveAll();
    host.assignedOrders.clear();
    host.calendarLines.clear();
    CEngineerList engineers;
    f.da.LaodServiceEmployees(f.settings, &engineers, CDateTime(), CDateTime());
    std::vector<std::string> calendars;
    for (const CEngineerRecord& e : engineers) {
        CEngineerRecord row = e;
        row.ccal = CalendarOf(e);
        host.engineers.Add(row);
        COrderList orders;
        f.da.LoadAssignedServiceOrders(e, f.settings, &orders, CDateTime(), CDateTime());
        auto& mine = host.assignedOrders[e.emno];
        for (const COrderRecord& o : orders) mine.push_back(o);
        if (std::find(calendars.begin(), calendars.end(), row.ccal) == calendars.end()) calendars.push_back(row.ccal);
    }
    for (const std::string& code : calendars) {
        CCalendarLineList lines;
        f.da.LoadCalendarLines(code, f.settings, &lines, f.windowStart, f.windowEnd);
        auto& mine = host.calendarLines[code];
        for (const CCalendarLineRecord& l : lines) mine.push_back(l);
    }
}

double g_bestDocument = std::numeric_limits<double>::max();
double g_bestBoard = std::numeric_limits<double>::max();

size_t OrderCount(const CFixtureBoardHost& host)
{
    size_t n = 0;
    for (const auto& [emno, list] : host.assignedOrders) n += list.size();
    return n;
}

void BM_DocumentLoad(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    CFixtureBoardHost host;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DocumentLoad(f, host);
        g_bestDocument = std::min(g_bestDocument, bench::Seconds(start));
    }
    // The generated queue (unassigned orders) is not part of the view.
    state.counters["engineers"] = static_cast<double>(host.engineers.GetCount());
    state.counters["orders"] = static_cast<double>(OrderCount(host));
    if (host.engineers.GetCount() != size_t(kEngineers) || OrderCount(host) == 0)
        state.SkipWithError("the database did not give the generated engineers and their orders");
}
BENCHMARK(BM_DocumentLoad)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoardViewLoad(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    CFixtureBoardHost host;
    DocumentLoad(f, host);
    host.settings.obdc.assign(1, '1');
    host.settings.pbst = CDateTime(2024, 2, 1, 0, 0, 0);
    host.settings.pbet = CDateTime(2024, 5, 1, 0, 0, 0);
    host.settings.cavb = "\x01WORK\x02" "16777215\x01";
    host.timescale = kTimescaleWeek;
    host.now = CDateTime(2024, 3, 6, 10, 0, 0);
    CSchedBoardCtrl b;
    b.resize(1600, 900);
    b.m_pDoc = &host;
    for (auto _ : state) {
        host.boardOrders.RemoveAll();
        host.calendar.m_loadedPeriods.RemoveAll();
        host.reloadEngineers = true;
        host.progress.clear();
        const auto start = std::chrono::steady_clock::now();
        b.SetupOrdersByEngineer();
        b.FillOrdersByEngineer();
        b.SetupTimescale(host.timescale);
        b.RefreshCalendarWindow();
        g_bestBoard = std::min(g_bestBoard, bench::Seconds(start));
    }
    state.counters["bars"] = b.m_nBars;
    state.counters["blocks"] = b.GetTimeBlockCount();
    if (b.m_nBars != static_cast<int>(OrderCount(host))) state.SkipWithError("not every order became a bar");
}
BENCHMARK(BM_BoardViewLoad)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bestDocument < std::numeric_limits<double>::max() && g_bestBoard < std::numeric_limits<double>::max())
        std::printf("Orders by Engineer: board %.0f ms, document's load %.0f ms: ratio %.2f (goal at most 2)\n",
                    g_bestBoard * 1000, g_bestDocument * 1000, g_bestBoard / g_bestDocument);
    return 0;
}
