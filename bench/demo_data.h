#pragma once
// The demo data generator's SQL for a benchmark's database: the engineers,
// the orders and the activities per order over four weeks from 4 March 2024
// (the benchmarks' fixed clock). Empty when the generator failed. The
// benchmark target defines SKEDRA_SOURCE_DIR.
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
