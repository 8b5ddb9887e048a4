// The real program from start to a filled board, launched as a child
// instance (offscreen) on generated databases of 100 engineers x 4,000
// orders, 500 x 20,000 and 1,000 x 40,000 (three quarters of them planned
// on the board in Orders by Engineer, the rest in the queue). For each size
// it prints the launch (the fastest of three) against the same statements
// replayed through the same driver (every row and field read as text; the
// fastest of three runs, each on a new session as the launch's is), the launch above the empty database's against the
// same replay, the resident memory per order (above a launch on an empty
// database), and the board's scroll steps, page by page down the rows and
// along the time axis: the worst and the median. The child reports its statements, the filled moment and the
// steps through SKEDRA_LAUNCH_REPORT.
//
//   bench_launch [ENGINEERSxORDERS ...]      (default: the three sizes)
//
// Runs by hand against a private cluster; a Release build gives the
// figures (a sanitizer build inflates the launch and the memory):
//   scripts/pg-harness start /tmp/skedra-bench
//   ODBCINI=/tmp/skedra-bench/odbc.ini build/bench/bench_launch
//   scripts/pg-harness stop /tmp/skedra-bench
#include "bench/demo_data.h"
#include "bench/statement_replay.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"
#include "support/standin_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kLaunchSeconds = 900;

struct CSize {
    int engineers;
    int orders;
};

long long SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool Fill(const testsupport::CPgTestDatabase& db, const CSize& size, std::string& error)
{
    testsupport::COdbcTestConnection check(db.ConnectionString());
    if (!RunDemoSql(check, GenerateDemoSql(size.engineers, size.orders, 2), error)) return false;
    check.Exec("ANALYZE");
    return true;
}

// What the child reported.
struct CReport {
    std::vector<std::string> statements;
    long long filledAt = 0;  // steady clock, ns
    long residentKiB = 0;
    double worstStep = 0, medianStep = 0;
    int steps = 0;
    bool ended = false;
};

CReport ReadReport(const std::string& path)
{
    CReport r;
    std::ifstream in(path, std::ios::binary);
    for (std::string tag; in >> tag;) {
        if (tag == "S") {
            size_t n = 0;
            in >> n;
            in.get();
            std::string sql(n, '\0');
            in.read(sql.data(), static_cast<std::streamsize>(n));
            r.statements.push_back(std::move(sql));
        } else if (tag == "F") {
            in >> r.filledAt >> r.residentKiB;
        } else if (tag == "W") {
            in >> r.worstStep >> r.medianStep >> r.steps;
        } else if (tag == "E") {
            r.ended = true;
        }
    }
    return r;
}

// One child instance of the program on the database; false when it did not report a filled board.
bool Launch(const testsupport::CPgTestDatabase& db, const std::string& kwc, const std::string& classes,
            CReport& report, double& seconds, std::string& error)
{
    testsupport::CTempFolder folder;
    const std::string work = folder.File("work");
    const std::string runtime = folder.File("run");
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const std::string reportPath = folder.File("report");
    // The start directory's settings file names the database and the SQL Server dialect, as scripts/demo writes it.
    std::ofstream(work + "/vrq.ini") << "# login\r\nlogin = skedra\r\n\r\n# dsn\r\ndsn = " << testsupport::CPgTestDatabase::Dsn()
                                     << "\r\n\r\n# database \r\ndatabase = " << db.Name()
                                     << "\r\n# setting\r\nsetting = DEMO\r\n# platform\r\nplatform = 1\r\n"
                                        "dbservername = localhost\r\n";

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        for (const char* name : {"QT_QPA_PLATFORM=", "SKEDRA_LAUNCH_REPORT=", "SKEDRA_CLASSES=", "XDG_RUNTIME_DIR=",
                                 "XDG_CONFIG_HOME=", "XDG_CONFIG_DIRS="})
            if (entry.rfind(name, 0) == 0) goto skip;
        env.push_back(entry);
    skip:;
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("SKEDRA_LAUNCH_REPORT=" + reportPath);
    env.push_back("SKEDRA_CLASSES=" + classes);
    env.push_back("XDG_RUNTIME_DIR=" + runtime);
    env.push_back("XDG_CONFIG_HOME=" + folder.File("config"));
    env.push_back("XDG_CONFIG_DIRS=" + folder.File("none"));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // login, DSN, database, password, view type, setting code, ERP configuration, database server
    std::vector<std::string> args = {SKEDRA_PROGRAM, "skedra", testsupport::CPgTestDatabase::Dsn(), db.Name(), "skedra",
                                     "0", "DEMO", kwc, "localhost"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, folder.File("out").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, folder.File("out").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t pid = -1;
    const long long started = SteadyNanoseconds();
    const int rc = posix_spawn(&pid, SKEDRA_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = "the program could not be started";
        return false;
    }
    int status = 0;
    bool ended = false;
    for (int i = 0; i < kLaunchSeconds * 20; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    report = ReadReport(reportPath);
    if (report.filledAt == 0) {
        std::ifstream out(folder.File("out"));
        std::stringstream text;
        text << out.rdbuf();
        error = "no filled board reported (" + std::string(ended ? "ended" : "killed") + "): " + text.str().substr(0, 2000);
        return false;
    }
    seconds = static_cast<double>(report.filledAt - started) / 1e9;
    return true;
}

// The fastest of a few launches, as the replay is the fastest of its runs:
// both sides then measure the work, not the noise of the machine.
bool BestLaunch(const testsupport::CPgTestDatabase& db, const std::string& kwc, const std::string& classes,
                CReport& report, double& seconds, std::string& error)
{
    constexpr int kLaunches = 3;
    seconds = std::numeric_limits<double>::max();
    for (int i = 0; i < kLaunches; ++i) {
        CReport r;
        double s = 0;
        if (!Launch(db, kwc, classes, r, s, error)) return false;
        if (s < seconds) {
            seconds = s;
            report = std::move(r);
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<CSize> sizes;
    for (int i = 1; i < argc; ++i) {
        CSize s{};
        if (std::sscanf(argv[i], "%dx%d", &s.engineers, &s.orders) == 2) sizes.push_back(s);
    }
    if (sizes.empty()) sizes = {{100, 4000}, {500, 20000}, {1000, 40000}};

    testsupport::CStandinProcess erp(SKEDRA_ERP_STANDIN, {}, "erp.sock");
    if (!erp.Start()) {
        std::fprintf(stderr, "the ERP stand-in did not start: %s\n", erp.Error().c_str());
        return 1;
    }
    const std::string classes = erp.WriteClassRegistry({"Vorn.Application"});
    const std::string kwc = erp.Folder().File("bench.kwc");
    std::ofstream(kwc) << "[Vorn]\nProgID = Vorn.Application\nHost = bench-erp\n";

    // The memory of the program itself: a launch on a database without orders.
    long baseKiB = 0;
    double baseSeconds = 0;
    {
        testsupport::CPgTestDatabase db;
        std::string error;
        CReport report;
        double seconds = 0;
        if (!db.IsReady() || !Fill(db, {1, 0}, error) || !BestLaunch(db, kwc, classes, report, seconds, error)) {
            std::fprintf(stderr, "baseline launch failed: %s %s\n", db.Error().c_str(), error.c_str());
            return 1;
        }
        baseKiB = report.residentKiB;
        baseSeconds = seconds;
        std::printf("empty database: launch %.3f s, resident %.1f MiB\n", seconds, baseKiB / 1024.0);
    }
    for (const CSize& size : sizes) {
        testsupport::CPgTestDatabase db;
        std::string error;
        CReport report;
        double seconds = 0;
        if (!db.IsReady() || !Fill(db, size, error)) {
            std::printf("%d x %d: no database: %s %s\n", size.engineers, size.orders, db.Error().c_str(), error.c_str());
            continue;
        }
        if (!BestLaunch(db, kwc, classes, report, seconds, error)) {
            std::printf("%d x %d: %s\n", size.engineers, size.orders, error.c_str());
            continue;
        }
        const double replay = bench::ReplayStatements(db.ConnectionString(), report.statements, 3,
                                                     bench::ESession::kFreshEachRun);
        std::printf("%d x %d: launch to filled board %.3f s, its %zu statements replayed %.3f s: ratio %.2f (goal at "
                    "most 1.3)\n",
                    size.engineers, size.orders, seconds, report.statements.size(), replay, seconds / replay);
        // What the program does before its first statement and around its
        // window costs the same at any size; above it, the launch grows with
        // the data as its statements do.
        std::printf("  above the empty database's launch %.3f s: ratio %.2f to the replay\n", seconds - baseSeconds,
                    (seconds - baseSeconds) / replay);
        std::printf("  resident %.1f MiB, %.2f KiB per order above the empty database's (goal at most 2 at 500 x "
                    "20000)\n",
                    report.residentKiB / 1024.0, static_cast<double>(report.residentKiB - baseKiB) / size.orders);
        if (report.steps > 0)
            std::printf("  scroll steps: worst %.1f ms, median %.1f ms of %d (goal: worst within 16 ms)\n",
                        report.worstStep, report.medianStep, report.steps);
        else
            std::printf("  no scroll steps reported%s\n", report.ended ? "" : " (the child did not finish)");
        std::fflush(stdout);
    }
    return 0;
}
