// The row fetch a block at a time (bound columns, a row array) against the
// field-by-field fetch (one SQLGetData per field), both in one run on the
// same connection, through the readers the board uses: every order of
// 50,000 in both dialects' statement shapes (the PostgreSQL one reads its
// dates as texts of unknown length), and each engineer's assigned orders
// as the board fill reads them. Prints the ratio of the best times new /
// present for each.
//
// Runs by hand against a private cluster (a Release build gives the figures):
//   scripts/pg-harness start /tmp/skedra-bench
//   ODBCINI=/tmp/skedra-bench/odbc.ini build/bench/bench_db_fetch
//   scripts/pg-harness stop /tmp/skedra-bench
#include "bench/bench_clock.h"
#include "bench/demo_data.h"
#include "data/data_access.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {
constexpr int kOrders = 50000;
constexpr int kEngineers = 200;
constexpr int kRounds = 3;

std::string Generate() { return GenerateDemoSql(kEngineers, kOrders, 2); }

struct CCase {
    const char* name;
    std::function<size_t()> read;  // the number of records read
};

} // namespace

int main()
{
    // Each figure as soon as it is known: a slow (sanitizer) build may be stopped before the end.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    testsupport::CPgTestDatabase db;
    if (!db.IsReady()) {
        std::fprintf(stderr, "no test database: %s\n", db.Error().c_str());
        return 1;
    }
    {
        testsupport::COdbcTestConnection check(db.ConnectionString());
        if (std::string error; !RunDemoSql(check, Generate(), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        check.Exec("ANALYZE");
    }
    CDataAccess da;
    da.SetLogFile("/dev/null");
    if (!da.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(), db.Name(), "1")) {
        std::fprintf(stderr, "cannot open the data-access object\n");
        return 1;
    }
    da.ChangeSettingsForDatabase(db.Name());
    const CUserSettings all;  // every status, no centre or area
    CEngineerList engineers;
    da.LaodServiceEmployees(all, &engineers, CDateTime(), CDateTime());

    const auto orders = [&](int dialect) {
        return [&, dialect] {
            da.m_nDatabaseType = dialect;
            COrderList list;
            da.LoadServiceOrders(kLoadAll, all, &list, CDateTime(), CDateTime());
            return list.GetCount();
        };
    };
    const std::vector<CCase> cases = {
        {"every order, joined statement (SQL Server shape)", orders(kSqlServer)},
        {"every order, dates as texts (PostgreSQL shape)", orders(kOracle)},
        {"assigned orders of each engineer (board fill)",
         [&] {
             da.m_nDatabaseType = kOracle;
             size_t n = 0;
             for (const CEngineerRecord& e : engineers) {
                 COrderList list;
                 da.LoadAssignedServiceOrders(e, all, &list, CDateTime(), CDateTime());
                 n += list.GetCount();
             }
             return n;
         }},
    };
    CDbConnection& connection = da.Connection();
    const int blockRows = connection.FetchRows();
    std::printf("%d orders, %zu engineers; best of %d runs each, alternating\n", kOrders, engineers.GetCount(), kRounds);
    for (const CCase& c : cases) {
        double best[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
        size_t count[2] = {0, 0};
        for (int round = 0; round < kRounds; ++round) {
            for (int mode = 0; mode < 2; ++mode) {
                connection.SetFetchRows(mode == 0 ? blockRows : 1);
                const auto start = std::chrono::steady_clock::now();
                count[mode] = c.read();
                best[mode] = std::min(best[mode], bench::Seconds(start));
            }
        }
        connection.SetFetchRows(blockRows);
        if (count[0] != count[1]) std::printf("  the two fetches read %zu and %zu records!\n", count[0], count[1]);
        std::printf("%s: %zu records, block fetch %.0f ms, field by field %.0f ms: ratio %.2f\n", c.name, count[0],
                    best[0] * 1000, best[1] * 1000, best[0] / best[1]);
    }
    return 0;
}
