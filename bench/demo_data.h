#pragma once
// The demo data generator's SQL for a benchmark's database: the engineers,
// the orders and the activities per order over four weeks from 4 March 2024
// (the benchmarks' fixed clock). Empty when the generator failed. The
// benchmark target defines SKEDRA_SOURCE_DIR.
#include "support/odbc_test_connection.h"

#include <cstdio>
#include <string>

inline std::string GenerateDemoSql(int engineers, int orders, int activities)
{
    const std::string command = std::string("python3 ") + SKEDRA_SOURCE_DIR + "/db/generate_demo.py --engineers " +
                                std::to_string(engineers) + " --orders " + std::to_string(orders) +
                                " --activities " + std::to_string(activities) + " --days 28 --start 2024-03-04";
    std::string out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buf[1 << 16];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        if (pclose(p) != 0) out.clear();
    }
    return out;
}

// The generator's statements run one by one on the connection; false, with
// the reason, when there are none or at the first one the database refuses.
inline bool RunDemoSql(testsupport::COdbcTestConnection& db, const std::string& sql, std::string& error)
{
    if (sql.empty()) {
        error = "the demo data could not be generated";
        return false;
    }
    size_t from = 0;
    for (size_t end; (end = sql.find(";\n", from)) != std::string::npos; from = end + 2) {
        if (!db.Exec(sql.substr(from, end - from))) {
            error = db.LastError();
            return false;
        }
    }
    return true;
}
