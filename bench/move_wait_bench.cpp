// One order bar moved on the main window in Orders by Engineer over about
// 100,000 order bars (500 engineers, 133,334 generated orders, three quarters
// of them planned), through the real road: the ERP stand-in in model mode
// reschedules it and the database follows, from a private PostgreSQL.
// The stand-in's model is seeded with the orders of the moved bar's engineer
// only (a copy of the database trimmed to them): it scans every line it
// holds on each call, which a real ERP does not, and seeded with all of them
// it would be most of the handler's time and hide the window's share.
//
// What is timed is the move's handler, as the board raises it when a drag
// is released (barMoved: the checks, the question the scripted planner
// answers, the stale check, the ERP wait, the reschedule, the write group
// and the bar's update), and separately the handler together with the paint
// the event loop does after it. Before each move a window of a question's
// size over the board is shown and closed, untimed, as the planner's answer
// to a question closes it. The same bar goes an hour later and back
// again, alternately with the ERP wait and without it; "without" holds an
// outer wait scope on no window, so the road's own scope is an inner one
// that shows nothing and paints nothing. The pairs alternate which goes
// first. The ratio of the medians with / without is printed (goal: at most
// 1.1), and that of the best times.
//
// With --activity, an activity bar of the same engineer is moved in
// Activities by Engineer instead, over the same data: an activity's step
// holds the database against more of what the ERP holds (the activity and
// its lines as well as the order's row), so its cost is measured apart from
// the order's. Each case prints the median and the best of the handler with
// the ERP wait, and how many hold sessions the timed moves opened: a held
// step reuses the one kept session, and one opened per step would cost a
// connection each time.
//
// Runs by hand against a private cluster (a Release build gives the figures):
//   scripts/pg-harness start /tmp/skedra-bench
//   ODBCINI=/tmp/skedra-bench/odbc.ini ODBCSYSINI=/tmp/skedra-bench build/bench/bench/bench_move_wait
//   scripts/pg-harness stop /tmp/skedra-bench
// One run measures offscreen, then starts itself again under xvfb-run with
// QT_QPA_PLATFORM=xcb, for a window system that really exposes and flushes,
// and prints both halves' ratios side by side. With QT_QPA_PLATFORM set, it
// measures on that platform alone.
#include "app/doc.h"
#include "app/erp_link.h"
#include "app/erp_wait.h"
#include "app/main_frame.h"
#include "bench/bench_clock.h"
#include "bench/demo_data.h"
#include "bench/main_window.h"
#include "board/board_values.h"
#include "board/sched_board.h"
#include "erp/configuration.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/status.h"
#include "records/view_type.h"
#include "res/resource.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"
#include "support/standin_process.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
constexpr int kEngineers = 500;
constexpr int kOrders = 133334;
constexpr int kPairs = 100;
constexpr const char* kMovedEngineer = "E00001";
// --activity: an activity bar in Activities by Engineer, not an order bar.
bool g_activity = false;

// A copy of the benchmark's database for the ERP stand-in's seed, dropped
// with the object.
class CSeedCopy {
public:
    CSeedCopy(const testsupport::CPgTestDatabase& from, std::string& error) : m_name(from.Name() + "_erp")
    {
        testsupport::COdbcTestConnection admin(testsupport::CPgTestDatabase::AdminConnectionString());
        m_ready = admin.Exec("CREATE DATABASE " + m_name + " TEMPLATE " + from.Name());
        if (!m_ready) error = admin.LastError();
    }
    ~CSeedCopy()
    {
        if (!m_ready) return;
        testsupport::COdbcTestConnection admin(testsupport::CPgTestDatabase::AdminConnectionString());
        admin.Exec("DROP DATABASE IF EXISTS " + m_name + " WITH (FORCE)");
    }
    CSeedCopy(const CSeedCopy&) = delete;
    CSeedCopy& operator=(const CSeedCopy&) = delete;
    bool IsReady() const { return m_ready; }
    std::string ConnectionString() const
    {
        return "dsn=" + testsupport::CPgTestDatabase::Dsn() + ";uid=skedra;pwd=skedra;database=" + m_name + ";";
    }

private:
    std::string m_name;
    bool m_ready = false;
};

struct Fixture {
    testsupport::CPgTestDatabase db;
    testsupport::CTempFolder dir;
    std::unique_ptr<CSeedCopy> seed;
    testsupport::CStandinProcess erp{SKEDRA_ERP_STANDIN, {"--mode", "model"}};
    bench::CMainWindow window;
    ui::CScriptedUserInterface& script = window.script;
    std::unique_ptr<CSkedraDoc>& doc = window.doc;
    std::unique_ptr<CMainFrame>& frame = window.frame;
    CSchedBoardCtrl*& board = window.board;
    int bar = -1;
    std::string orno;
    bool later = true;  // the next move's direction
    std::string error;

    bool Fill()
    {
        testsupport::COdbcTestConnection check(db.ConnectionString());
        if (!RunDemoSql(check, GenerateDemoSql(kEngineers, kOrders, 2), error)) return false;
        if (!check.Exec("UPDATE tsvrq003 SET kwpa = '" + dir.File("demo.kwc") + "' WHERE seco = 'DEMO'") ||
            !check.Exec("ANALYZE")) {
            error = check.LastError();
            return false;
        }
        return true;
    }

    // The copy the stand-in is seeded from: the moved engineer's orders alone.
    bool Seed()
    {
        seed = std::make_unique<CSeedCopy>(db, error);
        if (!seed->IsReady()) return false;
        testsupport::COdbcTestConnection trim(seed->ConnectionString());
        const std::string engineer = kMovedEngineer;
        for (const std::string& sql :
             {"DELETE FROM tssoc200 WHERE emno <> '" + engineer + "'",
              std::string("DELETE FROM tssoc210 WHERE orno NOT IN (SELECT orno FROM tssoc200)"),
              std::string("DELETE FROM tssoc206 WHERE orno NOT IN (SELECT orno FROM tssoc200)"),
              std::string("DELETE FROM tsspc200 WHERE orno NOT IN (SELECT orno FROM tssoc200)")}) {
            if (!trim.Exec(sql)) {
                error = trim.LastError();
                return false;
            }
        }
        return true;
    }

    bool Start()
    {
        // The document writes its settings and logs into the current directory.
        if (chdir(dir.Path().c_str()) != 0) {
            error = "cannot enter " + dir.Path();
            return false;
        }
        erp.SetEnvironment({"SKEDRA_ERP_STANDIN_DB=" + seed->ConnectionString()});
        if (!erp.Start()) {
            error = erp.Error();
            return false;
        }
        setenv("SKEDRA_CLASSES", erp.WriteClassRegistry({"Vorn.Application"}).c_str(), 1);
        CErpConfiguration configuration;
        configuration.SetProgId("Vorn.Application");
        configuration.SetHost("demo-erp");
        configuration.Save(dir.File("demo.kwc"));
        res::RegisterStrings();
        script.AddLogin({"skedra", "", testsupport::CPgTestDatabase::Dsn(), db.Name(), "1", "localhost"});
        script.AddSettingChoice("DEMO");
        doc = std::make_unique<CSkedraDoc>(window.cmd, window.log, CreateErpLink());
        if (doc->StartSession() != 0) {
            error = "the session did not start";
            return false;
        }
        window.OpenFrame([] { return CDateTime(2024, 3, 4, 6, 0, 0); });
        frame->resize(1400, 900);
        frame->show();
        if (!QTest::qWaitForWindowExposed(frame.get())) {
            error = "the main window was not shown";
            return false;
        }
        if (g_activity) frame->OnViewActivitiesByEngineer();
        frame->m_nViewType = g_activity ? kActivitiesByEngineer : kOrdersByEngineer;
        frame->OnReloadAllData();
        QCoreApplication::processEvents();
        if (!board || board->GetBarCount() < 99000) {
            error = "the board shows " + std::to_string(board ? board->GetBarCount() : 0) + " bars";
            return false;
        }
        return PickBar();
    }

    // A planned order of the moved engineer that an hour later still ends
    // inside its day's window.
    bool PickBar()
    {
        if (g_activity) return PickActivityBar();
        for (const COrderRecord& order : doc->m_boardOrders) {
            if (QString::fromStdString(order.emno).trimmed() != kMovedEngineer) continue;
            if (order.osta != 10 || !order.pstm.IsValid() || !order.pftm.IsValid()) continue;
            if (order.pstm.GetHour() < 9 || order.pftm.GetHour() > 15) continue;
            const std::vector<int> bars = board->BarsWithKey1(QString::fromStdString(order.orno));
            if (bars.size() != 1) continue;
            bar = bars.front();
            orno = order.orno;
            board->SetTopRow(board->GetBarRow(bar));
            board->SetScaleStart(0, board->GetBarStart(bar));
            QCoreApplication::processEvents();
            return true;
        }
        error = "no planned order to move";
        return false;
    }

    // The same for a planned activity on the moved engineer's row, by its
    // assignment line's times (what its bar shows).
    bool PickActivityBar()
    {
        const int row = board->FindEngineerRow(kMovedEngineer);
        for (const CActivityRecord& activity : doc->m_boardActivities) {
            if (QString::fromStdString(activity.emno).trimmed() != kMovedEngineer) continue;
            if (activity.asta != kWorkPlanned || !activity.asgPstm.IsValid() || !activity.asgPftm.IsValid()) continue;
            if (activity.asgPstm.GetHour() < 9 || activity.asgPftm.GetHour() > 15) continue;
            std::vector<int> bars;
            for (const int each : board->BarsWithKey1(QString::fromStdString(activity.orno)))
                if (board->GetBarKey2(each).trimmed().toInt() == activity.acln && board->GetBarRow(each) == row)
                    bars.push_back(each);
            if (bars.size() != 1) continue;
            bar = bars.front();
            orno = activity.orno + " activity " + std::to_string(activity.acln);
            board->SetTopRow(row);
            board->SetScaleStart(0, board->GetBarStart(bar));
            QCoreApplication::processEvents();
            return true;
        }
        error = "no planned activity to move";
        return false;
    }

    // One move an hour on or back; the handler's time and that with the
    // paint after it, or false when the move was not taken.
    bool Move(bool withWait, double& handler, double& painted)
    {
        // The question answered: its place shows the window again.
        QWidget question(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
        const QPoint middle = board->mapToGlobal(board->rect().center());
        question.setGeometry(QRect(middle - QPoint(210, 70), QSize(420, 140)));
        question.show();
        QCoreApplication::processEvents();
        question.hide();
        emit board->barMoveBegin(bar, 0, 0);
        const CDateTime start = board::ParseDateText(board->GetBarStart(bar));
        const CDateTime finish = board::ParseDateText(board->GetBarFinish(bar));
        const double shift = later ? 1.0 / 24 : -1.0 / 24;
        later = !later;
        const CDateTime to(start.Value() + shift, EDateStatus::Valid);
        board->SetBarStart(bar, board::DateText(to));
        board->SetBarFinish(bar, board::DateText(CDateTime(finish.Value() + shift, EDateStatus::Valid)));
        std::optional<CErpWait> quiet;
        if (!withWait) quiet.emplace(nullptr);
        const auto begin = std::chrono::steady_clock::now();
        emit board->barMoved(bar);
        handler = bench::Seconds(begin);
        quiet.reset();
        emit board->barMoveEnded(bar, false);
        QCoreApplication::processEvents();
        painted = bench::Seconds(begin);
        // A refused move puts the bar back where it was.
        return board::ParseDateText(board->GetBarStart(bar)).Value() != start.Value();
    }
};

// Built on first use; main drops it while the QApplication still stands.
std::unique_ptr<Fixture> g_fixture;

Fixture& Data()
{
    if (!g_fixture)
        g_fixture = [] {
            auto f = std::make_unique<Fixture>();
            if (!f->db.IsReady()) {
                f->error = f->db.Error();
                return f;
            }
            const auto begin = std::chrono::steady_clock::now();
            if (!f->Fill() || !f->Seed() || !f->Start()) return f;
            std::fprintf(stderr, "data generated and loaded in %.1f s: %d bars, moving %s\n", bench::Seconds(begin),
                         f->board->GetBarCount(), f->orno.c_str());
            return f;
        }();
    return *g_fixture;
}

struct Samples {
    std::vector<double> handler, painted;
};
Samples g_with, g_without;
// Hold sessions opened before the timed moves (the warm-up's first hold)
// and during them.
std::uint64_t g_sessionsBefore = 0, g_sessionsTimed = 0;

void BM_MoveWithAndWithoutWait(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    // One move of each, untimed: the statements are prepared and the pages warm.
    double handler = 0, painted = 0;
    if (!f.Move(true, handler, painted) || !f.Move(false, handler, painted)) {
        state.SkipWithError("the ERP or the road refused the move");
        return;
    }
    g_sessionsBefore = f.doc->m_data.Holds().Locks().SessionsOpened();
    int pair = 0;
    for (auto _ : state) {
        const bool withFirst = pair++ % 2 == 0;
        for (const bool withWait : {withFirst, !withFirst}) {
            if (!f.Move(withWait, handler, painted)) {
                state.SkipWithError("the ERP or the road refused the move");
                return;
            }
            Samples& s = withWait ? g_with : g_without;
            s.handler.push_back(handler);
            s.painted.push_back(painted);
        }
    }
    g_sessionsTimed = f.doc->m_data.Holds().Locks().SessionsOpened() - g_sessionsBefore;
    state.counters["bars"] = f.board->GetBarCount();
}
BENCHMARK(BM_MoveWithAndWithoutWait)->Iterations(kPairs)->Unit(benchmark::kMillisecond)->UseRealTime();

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
double Best(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

void Print(const char* what, const std::vector<double>& with, const std::vector<double>& without)
{
    std::printf("%s: with the ERP wait %.1f ms, without %.1f ms (medians of %zu): ratio %.2f (goal at most 1.1); "
                "best %.1f / %.1f ms: ratio %.2f\n",
                what, Median(with) * 1000, Median(without) * 1000, with.size(), Median(with) / Median(without),
                Best(with) * 1000, Best(without) * 1000, Best(with) / Best(without));
}

// One half's medians, as the child under Xvfb hands them to the run that
// started it.
struct Half {
    std::string platform;
    double handlerWith = 0, handlerWithout = 0, paintedWith = 0, paintedWithout = 0;
    size_t pairs = 0;
};

Half ThisHalf()
{
    return {QApplication::platformName().toStdString(),
            Median(g_with.handler),
            Median(g_without.handler),
            Median(g_with.painted),
            Median(g_without.painted),
            g_with.handler.size()};
}

void PrintSideBySide(const std::vector<Half>& halves)
{
    std::printf("Side by side, one order bar moved (ms with the ERP wait / without: ratio of the medians, goal at "
                "most 1.1):\n  %-10s %6s  %-28s %s\n",
                "platform", "pairs", "the move's handler", "the handler and the paint after it");
    for (const Half& h : halves)
        std::printf("  %-10s %6zu  %5.1f / %5.1f: %.2f %10s %5.1f / %5.1f: %.2f\n", h.platform.c_str(), h.pairs,
                    h.handlerWith * 1000, h.handlerWithout * 1000, h.handlerWith / h.handlerWithout, "",
                    h.paintedWith * 1000, h.paintedWithout * 1000, h.paintedWith / h.paintedWithout);
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted.append("'\\''");
        else
            quoted.push_back(c);
    }
    quoted.push_back('\'');
    return quoted;
}

// The same benchmark again under Xvfb with the window system's own platform,
// where exposing and flushing really reach a server; its medians come back
// through a file. Empty when it could not run.
std::optional<Half> RunUnderXvfb(const std::vector<std::string>& args)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        std::printf("The Xvfb half did not run: xvfb-run is not installed.\n");
        return std::nullopt;
    }
    std::error_code error;
    char path[] = "/tmp/skedra-move-wait-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return std::nullopt;
    close(fd);
    std::string command = "QT_QPA_PLATFORM=xcb SKEDRA_BENCH_HALF=";
    command.append(Quoted(path)).append(" xvfb-run -a -s '-screen 0 1600x1000x24' ");
    command.append(Quoted(std::filesystem::read_symlink("/proc/self/exe", error).string()));
    for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
    std::fflush(stdout);
    const int status = std::system(command.c_str());
    Half h;
    char platform[64] = {};
    FILE* in = std::fopen(path, "r");
    const bool read = in && std::fscanf(in, "%63s %lf %lf %lf %lf %zu", platform, &h.handlerWith, &h.handlerWithout,
                                        &h.paintedWith, &h.paintedWithout, &h.pairs) == 6;
    if (in) std::fclose(in);
    std::remove(path);
    if (status != 0 || !read || h.pairs == 0) {
        std::printf("The Xvfb half gave no figures (exit status %d).\n", status);
        return std::nullopt;
    }
    h.platform = platform;
    return h;
}
} // namespace

int main(int argc, char** argv)
{
    // With no platform named, one run gives both halves side by side:
    // offscreen here, then the same under Xvfb in a child.
    const bool bothHalves = !std::getenv("QT_QPA_PLATFORM");
    const char* childFile = std::getenv("SKEDRA_BENCH_HALF");
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Ours, not the benchmark library's: taken out before it reads the rest.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--activity") == 0)
            g_activity = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // The fixture works in a folder of its own, gone when it is.
    std::error_code cwdError;
    const std::filesystem::path startedIn = std::filesystem::current_path(cwdError);
    if (bothHalves) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<Half> halves;
    {
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (!g_with.handler.empty() && g_with.handler.size() == g_without.handler.size()) {
            std::printf("One %s bar moved on %d bars (%s):\n", g_activity ? "activity" : "order",
                        g_fixture->board->GetBarCount(), QApplication::platformName().toUtf8().constData());
            Print("  the move's handler", g_with.handler, g_without.handler);
            Print("  the handler and the paint after it", g_with.painted, g_without.painted);
            std::printf("CASE %s handler with the ERP wait: median %.2f ms, best %.2f ms (%zu moves); hold sessions "
                        "opened: %llu before the timed moves, %llu during them\n",
                        g_activity ? "activity" : "order", Median(g_with.handler) * 1000, Best(g_with.handler) * 1000,
                        g_with.handler.size(), static_cast<unsigned long long>(g_sessionsBefore),
                        static_cast<unsigned long long>(g_sessionsTimed));
            const Half half = ThisHalf();
            halves.push_back(half);
            if (FILE* out = childFile ? std::fopen(childFile, "w") : nullptr) {
                std::fprintf(out, "%s %.9f %.9f %.9f %.9f %zu\n", half.platform.c_str(), half.handlerWith,
                             half.handlerWithout, half.paintedWith, half.paintedWithout, half.pairs);
                std::fclose(out);
            }
        }
        if (g_fixture) {
            g_fixture->frame.reset();
            g_fixture->doc.reset();
            QCoreApplication::processEvents();
        }
        g_fixture.reset();
    }
    if (bothHalves && !halves.empty()) {
        std::filesystem::current_path(startedIn, cwdError);
        if (const std::optional<Half> xvfb = RunUnderXvfb(args)) {
            halves.push_back(*xvfb);
            PrintSideBySide(halves);
        }
    }
    return 0;
}
