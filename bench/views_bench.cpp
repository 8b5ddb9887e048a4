// The seven views on the main window over the demo generator's data: 500
// engineers, 20,000 orders with five activity lines each (100,000 lines),
// planned activities and configurations with their objects. For each view,
// side by side in one table:
// - the switch to the view, and Reload All Data (the best of two);
// - Reload All Data against its own statements replayed through the
//   program's database layer (a block of rows a fetch, as the program
//   reads): on one session, and as the program runs them, the engineer
//   views' read-ahead on sessions of their own beside the rest (goal: the
//   reload at most 1.3 times the replay);
// - Get Latest Data after ten keys changed by another planner (orders in the
//   order views, activity lines in the activity views, each with its audit
//   row) against Reload All Data (goal: at most 0.02); the planned-activity
//   views have no Get Latest Data. Its refresh statement is kept prepared
//   on the session and planned once, at its first run: the first runs of a
//   session ("F8 1st") and the runs after that (the rest of a planner's
//   day, "F8") are shown apart;
// - the resident memory the view holds per bar: the growth of the process's
//   resident size from an empty board to the view reloaded, as the reload
//   left it ("u") and once the program has been left idle for two seconds;
//   and in a table of their own, the longest the window's thread went
//   without running its event loop in those two seconds, with the memory
//   as the reload left it and one second later.
//
// Each view is switched to from an empty board (Planned Activities by
// Objects without a configuration), untimed, so that its figures are its own
// whatever ran before it; Activities by Order shows its order as the Find
// dialog's Order Activities button opens it.
//
// A refresh lists again what was stamped within the overlap before the
// previous one; each round therefore waits, untimed, past that overlap after
// writing its changes, so that every refresh reads exactly ten keys.
//
// The view numbers on the command line choose the views (all seven without).
// Runs by hand against a private cluster (a Release build gives the figures):
//   scripts/pg-harness start /tmp/skedra-bench
//   ODBCINI=/tmp/skedra-bench/odbc.ini QT_QPA_PLATFORM=offscreen build/rel/bench/bench_views [2 ...]
//   scripts/pg-harness stop /tmp/skedra-bench
// --orders N generates N orders instead of 20,000 (engineers and lines per
// order stay), to see how a reload grows with the data; --no-latest leaves
// Get Latest Data out (its rounds wait out the refresh overlap); --scale N
// measures the same views again over N orders in a database of their own and
// prints each reload's growth (at five times the orders, goal: at most 5.5
// times). The main thread's CPU of the reload ("cpu s") is shown beside its
// time: on a shared machine it tells the client's own work apart from
// waiting. A view measured after others should cost what it costs when it is
// the only one measured: a view named again (e.g. 3 5 0 2 6 3 5) is shown
// again after others against its first figures.
#include "app/availability_bar.h"
#include "bench/bench_clock.h"
#include "bench/demo_data.h"
#include "bench/main_window.h"
#include "bench/statement_replay.h"
#include "records/convert.h"
#include "records/view_type.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
constexpr int kEngineers = 500;
constexpr int kDefaultOrders = 20000;
constexpr int kActivitiesPerOrder = 5;
constexpr int kChanged = 10;
constexpr int kLatestRounds = 3;
// Runs between the first ones and the settled ones, untimed: a PostgreSQL
// session left to choose plans a prepared statement afresh for its first
// five runs.
constexpr int kSettlingRounds = 3;
// Every tenth order is on the first configuration: the object views show it.
const char* const kShownConfiguration = "CF00001";
// An order of that configuration, for Activities by Order.
const char* const kShownOrder = "SO0000006";

const char* const kViewNames[] = {"Orders by Engineer",    "Orders by Configuration",  "Activities by Engineer",
                                  "Activities by Objects", "Planned by Configuration", "Planned by Objects",
                                  "Activities by Order"};

double ResidentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The CPU the calling thread has used, in seconds.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double TrimmedResidentBytes()
{
    QCoreApplication::processEvents();
    malloc_trim(0);
    return ResidentBytes();
}

// The window's thread after a load: the longest it went without running its
// event loop in the two seconds that follow (a 5 ms timer's longest gap),
// and the resident memory per bar as the load left it and one second later,
// with the program left idle. Nothing but the program's own work runs
// meanwhile: a stall here is what a planner's click or drag waits out.
struct SAfterLoad {
    double longestGapMs = 0;
    double bytesPerBarLeft = 0, bytesPerBarLater = 0;
};

SAfterLoad WatchAfterLoad(double emptyResident, int bars)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto kWatch = std::chrono::seconds(2);
    constexpr auto kLater = std::chrono::seconds(1);
    constexpr int kTickMs = 5;
    const auto perBar = [&](double resident) { return bars > 0 ? (resident - emptyResident) / bars : 0; };
    SAfterLoad a;
    a.bytesPerBarLeft = perBar(ResidentBytes());
    const auto start = Clock::now();
    auto last = start;
    bool laterTaken = false;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const auto now = Clock::now();
        a.longestGapMs = std::max(a.longestGapMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        if (!laterTaken && now - start >= kLater) {
            a.bytesPerBarLater = perBar(ResidentBytes());
            laterTaken = true;
        }
        if (now - start >= kWatch) loop.quit();
    });
    tick.start();
    loop.exec();
    return a;
}

void PrintAfterLoad(const std::vector<std::pair<int, SAfterLoad>>& watched)
{
    std::printf("%-25s %10s %10s %10s\n", "after the reload", "gap ms", "B/bar now", "B/bar 1 s");
    for (const auto& [view, a] : watched)
        std::printf("%-25s %10.1f %10.0f %10.0f\n", kViewNames[view], a.longestGapMs, a.bytesPerBarLeft,
                    a.bytesPerBarLater);
    std::printf("gap: the longest the window's thread went without running its event loop in the 2 s after the "
                "reload; B/bar: resident growth per bar as the reload left it and 1 s later (goals: gap at most 50 ms, "
                "B/bar 1 s at most 4096)\n");
}

struct SFigures {
    double switchSeconds = 0, reloadSeconds = 0, reloadCpuSeconds = 0, replaySeconds = 0, parallelSeconds = 0,
           firstLatestSeconds = -1, latestSeconds = -1;
    size_t statements = 0, latestStatements = 0;
    int bars = 0;
    double bytesPerBar = 0, untrimmedBytesPerBar = 0;
};

// The statements of an engineer view's reload as the program runs them: the
// engineers' lists read ahead on two sessions of their own (each taking
// every second statement), the queue's list on a third, the rest on the
// document's session. Another view runs everything on the document's.
std::vector<std::vector<std::string>> BySession(int view, const std::vector<std::string>& statements)
{
    if (!IsEngineerView(view)) return {statements};
    std::vector<std::vector<std::string>> sessions(4);
    size_t assigned = 0;
    for (const std::string& sql : statements) {
        const bool assignedOrders =
            sql.find("tssoc200.tvdu") != std::string::npos && sql.find("tssoc200.emno ") != std::string::npos;
        const bool assignedLines =
            sql.find("tssoc206.* ") != std::string::npos && sql.find("tssoc206.emno ") != std::string::npos;
        const bool queue = sql.rfind(" SELECT tssoc200.*,tccom130.*", 0) == 0 ||
                           sql.rfind(" SELECT tssoc210.*, tssoc200.blyn, tssoc200.emer, tssoc200.lcad, tssoc200.stna,"
                                     "tssoc200.ccfg,x.dsca",
                                     0) == 0;
        if (assignedOrders || assignedLines)
            sessions[1 + assigned++ % 2].push_back(sql);
        else if (queue)
            sessions[3].push_back(sql);
        else
            sessions[0].push_back(sql);
    }
    return sessions;
}

struct Fixture {
    testsupport::CPgTestDatabase db;
    std::unique_ptr<testsupport::COdbcTestConnection> other;  // the other planner's connection
    bench::CMainWindow window;
    int round = 0;
    std::vector<std::pair<int, SAfterLoad>> watched;
    int orders = kDefaultOrders;
    bool latest = true;
    std::string error;

    CSkedraDoc& Doc() { return *window.doc; }
    CMainFrame& Frame() { return *window.frame; }

    bool Open()
    {
        if (!db.IsReady()) {
            error = db.Error();
            return false;
        }
        other = std::make_unique<testsupport::COdbcTestConnection>(db.ConnectionString());
        const auto start = std::chrono::steady_clock::now();
        if (!RunDemoSql(*other, GenerateDemoSql(kEngineers, orders, kActivitiesPerOrder), error)) return false;
        other->Exec("ANALYZE");
        std::fprintf(stderr, "data generated in %.1f s: %s orders, %s activity lines, %s planned activities\n",
                     bench::Seconds(start), other->Scalar("SELECT count(*) FROM tssoc200").c_str(),
                     other->Scalar("SELECT count(*) FROM tssoc210").c_str(),
                     other->Scalar("SELECT count(*) FROM tsspc200").c_str());
        if (!window.OpenDocument(db, error)) return false;
        CUserSettings& s = Doc().m_settings;
        s.scse = "^AMS^RTM^UTR^EIN";
        s.cfse = kShownConfiguration;
        s.vfro = s.vplo = s.vrlo = s.vcmo = 1;
        s.vcoo = s.vcao = s.vclo = 0;
        s.vfrp = s.vrlp = s.vfip = s.vtrp = s.vcmp = 1;
        window.OpenFrame();
        return true;
    }

    // An empty board (Planned Activities by Objects without a configuration
    // shows only its columns) and none of the previous view's lists.
    void Empty()
    {
        CUserSettings& s = Doc().m_settings;
        const std::string shown = s.cfse;
        s.cfse.clear();
        Frame().OnViewPlannedActivitiesByObjects();
        s.cfse = shown;
        Doc().ClearViewData();
        QCoreApplication::processEvents();
    }

    void Switch(int view)
    {
        switch (view) {
        case kOrdersByEngineer: Frame().OnViewOrdersByEngineer(); break;
        case kOrdersByConfiguration: Frame().OnViewOrdersByConfiguration(); break;
        case kActivitiesByEngineer: Frame().OnViewActivitiesByEngineer(); break;
        case kActivitiesByObjects: Frame().OnViewActivitiesByObjects(); break;
        case kPlannedActivitiesByConfiguration: Frame().OnViewPlannedActivitiesByConfiguration(); break;
        case kPlannedActivitiesByObjects: Frame().OnViewPlannedActivitiesByObjects(); break;
        default:
            // The Find dialog's Order Activities button.
            Frame().m_workOrder.orno = kShownOrder;
            Frame().m_bOrderFromFind = 1;
            Frame().m_bFindInQueue = 0;
            Frame().OnViewActivitiesByOrder();
            break;
        }
        QCoreApplication::processEvents();
    }

    void Reload()
    {
        Frame().OnReloadAllData();
        Frame().m_wndAvailabilityBar->SetPeriod(Doc().m_settings.pbst, Doc().m_settings.pbet);
        QCoreApplication::processEvents();
    }

    // Ten keys of the shown configuration's work changed by another planner,
    // an hour later each, with their audit rows; false with error set.
    bool ChangeKeys(int view)
    {
        const std::string offset = std::to_string(round++ * kChanged);
        const std::string now = FormatUtcTime(std::time(nullptr));
        std::vector<std::string> sql;
        if (IsOrderView(view)) {
            const std::string keys = "(SELECT orno FROM tssoc200 WHERE ccfg = '" + std::string(kShownConfiguration) +
                                     "' AND emno <> '' ORDER BY orno OFFSET " + offset + " LIMIT " +
                                     std::to_string(kChanged) + ")";
            sql = {"UPDATE tssoc206 SET pstm = pstm + interval '1 hour', pftm = pftm + interval '1 hour' WHERE orno "
                   "IN " +
                       keys,
                   "UPDATE tssoc200 SET pstm = pstm + interval '1 hour', pftm = pftm + interval '1 hour' WHERE orno "
                   "IN " +
                       keys,
                   "INSERT INTO tssoc200_audit (orno, time, action) SELECT orno, '" + now + "', 'U' FROM " + keys +
                       " k ON CONFLICT (orno) DO UPDATE SET time = EXCLUDED.time, action = EXCLUDED.action"};
        } else {
            const std::string keys =
                "(SELECT orno, acln FROM tssoc206 WHERE orno IN (SELECT orno FROM tssoc200 WHERE ccfg = '" +
                std::string(kShownConfiguration) + "') ORDER BY orno, acln OFFSET " + offset + " LIMIT " +
                std::to_string(kChanged) + ")";
            sql = {"UPDATE tssoc206 SET pstm = pstm + interval '1 hour', pftm = pftm + interval '1 hour' WHERE (orno, "
                   "acln) IN " +
                       keys,
                   "UPDATE tssoc210 SET pstm = pstm + interval '1 hour', pftm = pftm + interval '1 hour' WHERE (orno, "
                   "acln) IN " +
                       keys,
                   "INSERT INTO tssoc210_audit (orno, acln, time, action) SELECT orno, acln, '" + now + "', 'U' FROM " +
                       keys +
                       " k ON CONFLICT (orno, acln) DO UPDATE SET time = EXCLUDED.time, action = "
                       "EXCLUDED.action"};
        }
        for (const std::string& statement : sql) {
            if (!other->Exec(statement)) {
                error = other->LastError() + "\n" + statement;
                return false;
            }
        }
        return true;
    }

    bool Measure(int view, SFigures& f)
    {
        Empty();
        const double emptyResident = TrimmedResidentBytes();
        auto start = std::chrono::steady_clock::now();
        Switch(view);
        f.switchSeconds = bench::Seconds(start);
        if (Frame().m_nViewType != view) {
            error = std::string("the main window did not switch to ") + kViewNames[view];
            return false;
        }
        f.reloadSeconds = f.reloadCpuSeconds = std::numeric_limits<double>::max();
        std::vector<std::string> statements;
        for (int run = 0; run < 2; ++run) {
            statements.clear();
            Doc().m_data.SetStatementObserver([&statements](const std::string& sql) { statements.push_back(sql); });
            const double cpu = ThreadCpuSeconds();
            start = std::chrono::steady_clock::now();
            Reload();
            f.reloadSeconds = std::min(f.reloadSeconds, bench::Seconds(start));
            f.reloadCpuSeconds = std::min(f.reloadCpuSeconds, ThreadCpuSeconds() - cpu);
            Doc().m_data.SetStatementObserver(nullptr);
        }
        f.statements = statements.size();
        f.bars = window.Bars();
        f.untrimmedBytesPerBar = f.bars > 0 ? (ResidentBytes() - emptyResident) / f.bars : 0;
        watched.emplace_back(view, WatchAfterLoad(emptyResident, f.bars));
        f.bytesPerBar = f.bars > 0 ? (ResidentBytes() - emptyResident) / f.bars : 0;
        f.replaySeconds = bench::ReplayAsTheProgramReads(db.ConnectionString(), {statements}, 3);
        f.parallelSeconds = bench::ReplayAsTheProgramReads(db.ConnectionString(), BySession(view, statements), 3);

        if (IsPlannedActivityView(view) || !latest) return true;
        // The refresh time starts now: the keys changed before it count.
        Reload();
        f.firstLatestSeconds = f.latestSeconds = std::numeric_limits<double>::max();
        for (int run = 0; run < 2 * kLatestRounds + kSettlingRounds; ++run) {
            if (!ChangeKeys(view)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 * (CDataAccess::kRefreshOverlapSeconds + 1)));
            size_t sent = 0;
            Doc().m_data.SetStatementObserver([&sent](const std::string&) { ++sent; });
            start = std::chrono::steady_clock::now();
            Frame().OnGetLatestData();
            QCoreApplication::processEvents();
            const double seconds = bench::Seconds(start);
            if (run < kLatestRounds)
                f.firstLatestSeconds = std::min(f.firstLatestSeconds, seconds);
            else if (run >= kLatestRounds + kSettlingRounds)
                f.latestSeconds = std::min(f.latestSeconds, seconds);
            Doc().m_data.SetStatementObserver(nullptr);
            f.latestStatements = sent;
        }
        return true;
    }
};

struct SMeasured {
    int view = 0;
    SFigures figures;
};

// Measures the views in their order, one line of the table each; false with
// the table's line for a view that could not be measured.
bool MeasureViews(Fixture& f, const std::vector<int>& views, std::vector<SMeasured>& measured)
{
    std::printf("%-25s %8s %9s %9s %8s %6s %9s %6s %9s %6s %9s %9s %8s %5s %7s %7s\n", "view", "bars", "switch s",
                "reload s", "cpu s", "stmts", "replay s", "ratio", "par s", "ratio", "F8 1st ms", "F8 ms", "F8/rel",
                "F8 st", "B/bar", "B/bar u");
    bool ok = true;
    for (const int view : views) {
        SFigures figures;
        if (!f.Measure(view, figures)) {
            std::printf("%-25s %s\n", kViewNames[view], f.error.c_str());
            ok = false;
            continue;
        }
        char first[32] = "-", latest[32] = "-", share[32] = "-";
        if (figures.latestSeconds >= 0) {
            std::snprintf(first, sizeof first, "%.1f", figures.firstLatestSeconds * 1000);
            std::snprintf(latest, sizeof latest, "%.1f", figures.latestSeconds * 1000);
            std::snprintf(share, sizeof share, "%.4f", figures.latestSeconds / figures.reloadSeconds);
        }
        std::printf("%-25s %8d %9.2f %9.2f %8.2f %6zu %9.2f %6.2f %9.2f %6.2f %9s %9s %8s %5zu %7.0f %7.0f\n",
                    kViewNames[view], figures.bars, figures.switchSeconds, figures.reloadSeconds,
                    figures.reloadCpuSeconds, figures.statements, figures.replaySeconds,
                    figures.reloadSeconds / figures.replaySeconds, figures.parallelSeconds,
                    figures.reloadSeconds / figures.parallelSeconds, first, latest, share, figures.latestStatements,
                    figures.bytesPerBar, figures.untrimmedBytesPerBar);
        std::fflush(stdout);
        measured.push_back({view, figures});
    }
    return ok;
}

// A view named again after others: its later figures against its first,
// when nothing but the views before it in the list had run.
void PrintAfterOthers(const std::vector<SMeasured>& measured)
{
    bool header = false;
    for (size_t later = 0; later < measured.size(); ++later) {
        for (size_t first = 0; first < later; ++first) {
            if (measured[first].view != measured[later].view) continue;
            if (!header) {
                std::printf("%-25s %9s %9s %8s %8s %8s %8s\n", "again after others", "first s", "again s", "ratio",
                            "cpu 1st", "cpu agn", "ratio");
                header = true;
            }
            const SFigures& a = measured[first].figures;
            const SFigures& b = measured[later].figures;
            std::printf("%-25s %9.2f %9.2f %8.2f %8.2f %8.2f %8.2f\n", kViewNames[measured[later].view],
                        a.reloadSeconds, b.reloadSeconds, b.reloadSeconds / a.reloadSeconds, a.reloadCpuSeconds,
                        b.reloadCpuSeconds, b.reloadCpuSeconds / a.reloadCpuSeconds);
            break;
        }
    }
}

// Each view's reload at the larger data against the smaller.
void PrintScale(int smallOrders, const std::vector<SMeasured>& small, int largeOrders,
                const std::vector<SMeasured>& large)
{
    std::printf("%-25s %9s %9s %8s %8s %8s %8s  (%d against %d orders)\n", "growth", "small s", "large s", "ratio",
                "cpu sm", "cpu lg", "ratio", largeOrders, smallOrders);
    for (size_t i = 0; i < small.size() && i < large.size() && small[i].view == large[i].view; ++i) {
        const SFigures& a = small[i].figures;
        const SFigures& b = large[i].figures;
        std::printf("%-25s %9.2f %9.2f %8.2f %8.2f %8.2f %8.2f\n", kViewNames[small[i].view], a.reloadSeconds,
                    b.reloadSeconds, b.reloadSeconds / a.reloadSeconds, a.reloadCpuSeconds, b.reloadCpuSeconds,
                    b.reloadCpuSeconds / a.reloadCpuSeconds);
    }
}

void PrintNotes(const Fixture& f)
{
    std::printf("cpu: the main thread's; B/bar: resident growth per bar once the program was left idle for 2 s, u: as "
                "the reload left it\n");
    std::printf("replay: on one session; par: the read-ahead on its own sessions beside the rest, as the program "
                "runs it\n");
    std::printf("F8 1st: the best of a session's first %d runs of Get Latest Data; F8: of runs %d to %d, once the "
                "server keeps one plan for its refresh statement\n",
                kLatestRounds, kLatestRounds + kSettlingRounds + 1, 2 * kLatestRounds + kSettlingRounds);
    std::printf("goals: reload / its statements replayed as run at most 1.3; Get Latest Data of %d keys (F8) / "
                "reload at most 0.02; a view again after others / first at most 1; growth at five times the "
                "orders at most 5.5\n",
                kChanged);
    for (const auto& shown : f.window.script.Messages()) std::printf("message shown: %s\n", shown.request.text.c_str());
}

std::unique_ptr<Fixture> OpenFixture(int orders, bool latest)
{
    auto f = std::make_unique<Fixture>();
    f->orders = orders;
    f->latest = latest;
    if (!f->Open()) {
        std::fprintf(stderr, "%s\n", f->error.c_str());
        return nullptr;
    }
    return f;
}
} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::vector<int> views;
    int orders = kDefaultOrders;
    int scaleOrders = 0;
    bool latest = true;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-latest")
            latest = false;
        else if (std::string(argv[i]) == "--orders" && i + 1 < argc)
            orders = std::max(1, std::atoi(argv[++i]));
        else if (std::string(argv[i]) == "--scale" && i + 1 < argc)
            scaleOrders = std::max(1, std::atoi(argv[++i]));
        else if (const int v = std::atoi(argv[i]); IsValidViewType(v))
            views.push_back(v);
    }
    if (views.empty())
        for (int v = kOrdersByEngineer; v <= kActivitiesByOrder; ++v) views.push_back(v);

    auto f = OpenFixture(orders, latest);
    if (!f) return 1;
    std::vector<SMeasured> measured;
    bool ok = MeasureViews(*f, views, measured);
    PrintAfterOthers(measured);
    PrintAfterLoad(f->watched);
    PrintNotes(*f);
    f.reset();
    if (scaleOrders > 0) {
        // The same views over more orders, in a database of their own.
        auto large = OpenFixture(scaleOrders, false);
        if (!large) return 1;
        std::printf("\n%d orders:\n", scaleOrders);
        std::vector<SMeasured> measuredLarge;
        ok = MeasureViews(*large, views, measuredLarge) && ok;
        PrintAfterLoad(large->watched);
        PrintScale(orders, measured, scaleOrders, measuredLarge);
    }
    return ok ? 0 : 1;
}
