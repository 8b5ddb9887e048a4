// Both dialects over generated demo data: every list that PostgreSQL can run
// in the Oracle form fills the same records as the SQL Server form.
#include "order_activity_fixture.h"

#include <cstdio>
#include <cstdlib>

namespace {
// The generator's SQL for a small planning window, as one text.
std::string GeneratedSql()
{
    // Without the variable the script path starts from the working directory of the test run.
    const char* source = std::getenv("SKEDRA_SOURCE_DIR");
    const std::string command = std::string("python3 ") + (source ? source : ".")
        + "/db/generate_demo.py --engineers 6 --orders 60 --activities 3 --days 14 --start 2024-03-04";
    std::string out;
    // If the pipe cannot be opened, out stays empty, the same result as a failed run.
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        // The exit status is known only once the pipe is closed. A non-zero one discards what was
        // already read, so half a script is never executed and the caller needs just one test for
        // empty.
        if (pclose(p) != 0) out.clear();
    }
    return out;
}
} // namespace

TEST_F(OrderActivityFixture, GeneratedDataReadsAlikeInBothDialects)
{
    const std::string sql = GeneratedSql();
    ASSERT_FALSE(sql.empty()) << "the demo-data generator did not run";
    auto check = Check();
    size_t from = 0;
    // A statement ends at a semicolon directly followed by a newline, so a semicolon inside a line
    // does not split it. For "A;\nB;\n" the first match is at 1, "A" runs, and from becomes 3,
    // past both separator characters. Text after the last separator is not run.
    for (size_t end; (end = sql.find(";\n", from)) != std::string::npos; from = end + 2)
        ASSERT_TRUE(check.Exec(sql.substr(from, end - from))) << check.LastError();

    CUserSettings s;
    // The loads below take their period from s.pbst and s.pbet, so a failure here ends the test.
    ASSERT_TRUE(da.LoadSettingCodeDetails("DEMO", s)) << ErrLog();
    const auto orders = [](COrderList& l) {
        return Fields<COrderList, COrderRecord>(l, [](const COrderRecord& o) { return OrderFields(o); });
    };
    // Both sides of a comparison must be given the same two flags, since these go on to
    // ActivityFields and shape the text compared.
    const auto activities = [](CActivityList& l, bool names, bool line) {
        return Fields<CActivityList, CActivityRecord>(
            l, [&](const CActivityRecord& a) { return ActivityFields(a, names, line); });
    };

    for (int mode : {kLoadQueue, kLoadPlanned}) {
        COrderList a, b;
        ASSERT_TRUE(da.LoadServiceOrders(mode, s, &a, s.pbst, s.pbet));
        ASSERT_TRUE(ora.LoadServiceOrders(mode, s, &b, s.pbst, s.pbet));
        // Two empty lists would compare equal, so at least six rows are required first.
        EXPECT_GT(a.GetCount(), 5u) << mode;
        EXPECT_EQ(orders(a), orders(b)) << mode;

        CActivityList x, y;
        ASSERT_TRUE(da.LaodServiceActivities(mode, s, &x, s.pbst, s.pbet, 2, COrderRecord()));
        ASSERT_TRUE(ora.LaodServiceActivities(mode, s, &y, s.pbst, s.pbet, 2, COrderRecord()));
        EXPECT_GT(x.GetCount(), 5u) << mode;
        EXPECT_EQ(activities(x, true, false), activities(y, true, false)) << mode;
    }
    // No minimum count here: a configuration without activities passes if both dialects return
    // nothing.
    for (const char* code : {"CF00001", "CF00002", "CF00007"}) {
        CConfigurationRecord cfg;
        cfg.ccfg = code;
        CActivityList x, y;
        ASSERT_TRUE(da.LoadServiceActivitiesByObjects(s, cfg, &x, s.pbst, s.pbet));
        ASSERT_TRUE(ora.LoadServiceActivitiesByObjects(s, cfg, &y, s.pbst, s.pbet));
        EXPECT_EQ(activities(x, false, false), activities(y, false, false)) << code;
    }
    size_t lines = 0, assigned = 0;
    // Each engineer's lists read alone, and then for all of them at once;
    // E00009 has no work and E00002 is asked twice.
    std::vector<CEngineerRecord> engineers;
    std::vector<std::vector<std::string>> ownLines, ownOrders;
    // The number is appended to "E0000", so this form of the code fits single digits only.
    for (int i : {1, 2, 3, 4, 5, 6, 9, 2}) {
        CEngineerRecord engineer;
        engineer.emno = "E0000" + std::to_string(i);
        engineers.push_back(engineer);
        CActivityList x, y;
        ASSERT_TRUE(da.LoadAssignedServiceActivities(engineer, s, &x, s.pbst, s.pbet));
        ASSERT_TRUE(ora.LoadAssignedServiceActivities(engineer, s, &y, s.pbst, s.pbet));
        EXPECT_EQ(activities(x, false, true), activities(y, false, true)) << engineer.emno;
        lines += x.GetCount();
        // Kept by position, not by engineer number, so the repeated E00002 has entries at both 1
        // and 7.
        ownLines.push_back(activities(x, false, true));
        // Oracle's assigned-orders statement joins in a form this server does not take.
        COrderList o;
        ASSERT_TRUE(da.LoadAssignedServiceOrders(engineer, s, &o, s.pbst, s.pbet));
        assigned += o.GetCount();
        ownOrders.push_back(orders(o));
    }
    // The minimum applies to the total, because a single engineer's list may rightly be empty.
    // E00002 counts twice in it.
    EXPECT_GT(lines, 10u);
    EXPECT_GT(assigned, 10u);
    for (CDataAccess* dialect : {&da, &ora}) {
        std::vector<CActivityList> lineLists;
        ASSERT_TRUE(dialect->LoadAssignedServiceActivities(engineers, s, lineLists, s.pbst, s.pbet));
        // The loop below indexes lineLists by engineer position, so a size mismatch has to stop
        // the test here.
        ASSERT_EQ(lineLists.size(), engineers.size());
        for (size_t i = 0; i < engineers.size(); ++i)
            EXPECT_EQ(activities(lineLists[i], false, true), ownLines[i]) << engineers[i].emno;
    }
    std::vector<COrderList> orderLists;
    ASSERT_TRUE(da.LoadAssignedServiceOrders(engineers, s, orderLists, s.pbst, s.pbet));
    ASSERT_EQ(orderLists.size(), engineers.size());
    for (size_t i = 0; i < engineers.size(); ++i) EXPECT_EQ(orders(orderLists[i]), ownOrders[i]) << engineers[i].emno;
    // One address query per code over all the Oracle lists.
    std::vector<std::string> addressQueries;
    for (const auto& q : oracleSent)
        if (q.find("FROM tccom130") != std::string::npos) addressQueries.push_back(q);
    const size_t count = addressQueries.size();
    // std::unique drops only neighbouring duplicates, hence the sort. Queries a, b, a sort to a,
    // a, b and shrink from 3 to 2, which fails the comparison with count.
    std::sort(addressQueries.begin(), addressQueries.end());
    addressQueries.erase(std::unique(addressQueries.begin(), addressQueries.end()), addressQueries.end());
    EXPECT_EQ(addressQueries.size(), count);
    EXPECT_EQ(ErrLog(), "");
}
